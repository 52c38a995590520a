// SPDX-License-Identifier: MIT
#include "Schreibfehler.h"

#include "Dateien.h"

#include <QFileInfo>

#include <array>
#include <cerrno>
#include <initializer_list>

namespace {

// What a reason's %1 stands for.
enum class Nennt { Nichts, Datei, Ordner };

struct Grund {
    std::initializer_list<int> fehler;
    const char16_t* text;
    Nennt nennt;
};

const std::array<Grund, 8> Gruende = {{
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
}};

const Grund Sonst = {{}, u"„%1“ kann nicht geschrieben werden", Nennt::Datei};

} // namespace

QString Schreibfehler_Grund(int fehler, const QString& pfad) {
    const Grund* gefunden = &Sonst;
    for (const Grund& grund : Gruende)
        for (const int f : grund.fehler)
            if (f == fehler) gefunden = &grund;
    const QString text = QString::fromUtf16(gefunden->text);
    switch (gefunden->nennt) {
    case Nennt::Datei:
        return text.arg(pfad);
    case Nennt::Ordner:
        return text.arg(QFileInfo(pfad).path());
    case Nennt::Nichts:
        break;
    }
    return text;
}
