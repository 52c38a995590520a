// SPDX-License-Identifier: MIT
#include "Schreibfehler.h"

#include "Dateien.h"

#include <QFileInfo>

#include <array>
#include <cerrno>
#include <initializer_list>

namespace {

// What a reason's %1 stands for: nothing, the file, its folder, or the object (%1 its number, %2
// its list entry).
enum class Nennt { Nichts, Datei, Ordner, Objekt };

// The list only refers to its numbers and doesn't own them, so rows belong in static tables like
// those below, whose numbers live as long as they do.
struct Grund {
    std::initializer_list<int> fehler;
    const char16_t* text;
    Nennt nennt;
};

// A code belongs in one row only: the search runs on after a match, so a later row would win.
// ENOENT names the folder, since a file still to be written may well be missing.
const std::array<Grund, 9> Gruende = {{
    {{EISDIR}, u"„%1“ ist ein Ordner", Nennt::Datei},
    {{ENOENT, ENOTDIR}, u"Der Ordner „%1“ existiert nicht", Nennt::Ordner},
    {{EACCES, EPERM}, u"Keine Schreibberechtigung für „%1“", Nennt::Datei},
    {{ENOSPC, EDQUOT}, u"Der Datenträger ist voll", Nennt::Nichts},
    {{EROFS}, u"Das Dateisystem ist schreibgeschützt", Nennt::Nichts},
    {{ENAMETOOLONG}, u"Der Name ist zu lang", Nennt::Nichts},
    {{KeineGewoehnlicheDatei},
     u"„%1“ ist ein Gerät, eine Pipe oder ein Socket, keine Datei",
     Nennt::Datei},
    {{InhaltAbgelehnt},
     u"Die Map enthält einen Wert, der sich nicht schreiben lässt",
     Nennt::Nichts},
    {{TypKeineZahl}, u"Ein Typ der Map ist keine Zahl", Nennt::Nichts},
}};

// Without codes of its own it matches no search; it is what remains when the tables don't know the
// number.
const Grund Sonst = {{}, u"„%1“ kann nicht geschrieben werden", Nennt::Datei};

// The reasons that name the object which stopped the writing.
const std::array<Grund, 2> Objektgruende = {{
    {{InhaltAbgelehnt},
     u"Objekt %1, „%2“, hat eine Eigenschaft mit einem Komma oder einem Zeilenumbruch, die sich "
     u"nicht schreiben lässt",
     Nennt::Objekt},
    {{TypKeineZahl}, u"Der Typ von Objekt %1, „%2“, ist keine Zahl", Nennt::Objekt},
}};

} // namespace

QString Schreibfehler_Grund(int fehler, const QString& pfad, const Fehlerobjekt& objekt) {
    const Grund* gefunden = &Sonst;
    // The last match wins, so the second search overrides the first. TypKeineZahl with Nummer 3
    // first finds the general sentence, then the one naming object 3; EACCES with an object keeps
    // its sentence from Gruende.
    const auto suchen = [&](const auto& gruende) {
        for (const Grund& grund : gruende)
            for (const int f : grund.fehler)
                if (f == fehler) gefunden = &grund;
    };
    suchen(Gruende);
    if (objekt.Nummer != 0) suchen(Objektgruende);
    const QString text = QString::fromUtf16(gefunden->text);
    switch (gefunden->nennt) {
    case Nennt::Datei:
        return text.arg(pfad);
    case Nennt::Ordner:
        // Worked out from the text of pfad alone: "maps/a.map" gives "maps", a bare "a.map" gives
        // ".".
        return text.arg(QFileInfo(pfad).path());
    case Nennt::Objekt:
        return text.arg(QString::number(objekt.Nummer), objekt.Eintrag);
    case Nennt::Nichts:
        break;
    }
    return text;
}
