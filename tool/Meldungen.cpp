// SPDX-License-Identifier: MIT
#include "Meldungen.h"

#include "Namen.h"
#include "Schreibfehler.h"
#include "Textwandlung.h"
#include "Typkatalog.h"

#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace {

// Every reason's code and text; %1 and on are filled in by the functions below.
struct Grundtext {
    Grund grund;
    const char16_t* code;
    const char16_t* text;
};
// Rows are found by their Grund, never by position or code, so their order matters only to
// Alle_Codes. A code need not be unique: both reasons for an empty first line carry
// count-line-empty, so scripts see one case where the text tells two apart.
constexpr Grundtext Gruende[] = {
    {Grund::DateiFehlt, u"file-not-found", u"Datei nicht gefunden"},
    {Grund::KeineDatei, u"not-a-regular-file", u"keine gewöhnliche Datei"},
    {Grund::ZuGross, u"file-too-large", u"Datei größer als 1 GiB"},
    {Grund::Unlesbar, u"file-unreadable", u"Datei nicht lesbar"},
    {Grund::OrdnerUnlesbar, u"folder-unreadable", u"Ordner nicht lesbar"},
    {Grund::OrdnerOhneMaps, u"folder-without-maps", u"keine Datei in diesem Ordner endet auf .txt"},
    {Grund::Leer, u"file-empty", u"Datei ist leer"},
    {Grund::Utf16, u"utf16", u"Die Datei ist UTF-16; eine Map ist Windows-1252"},
    {Grund::Utf8Bom, u"utf8-bom",
     u"Die Datei beginnt mit einem UTF-8-BOM (EF BB BF); eine Map ist Windows-1252"},
    {Grund::NurLf, u"lf-line-ends", u"Zeilen enden nur mit LF statt mit CR LF"},
    {Grund::NurCr, u"cr-line-ends", u"Zeilen enden nur mit CR statt mit CR LF"},
    {Grund::Zeilenende, u"mixed-line-ends",
     u"Zeile %1 endet nur mit %2 statt mit CR LF: der Editor liest sie mit der nächsten als eine"},
    {Grund::ErsteZeileLeer, u"count-line-empty", u"Zeile 1 ist leer statt der Objektanzahl"},
    {Grund::AnzahlFolgtLeererZeile, u"count-line-empty",
     u"Zeile 1 ist leer; die Objektanzahl steht erst in Zeile %1"},
    {Grund::AnzahlKeineZahl, u"count-not-numeric", u"Objektanzahl „%1“ ist keine Zahl"},
    {Grund::AnzahlAusserhalb, u"count-out-of-range",
     u"Objektanzahl liegt außerhalb von 0 bis 32766"},
    {Grund::ZuWenigZeilen, u"object-line-missing", u"zu wenige Zeilen: Objektzeile %1 fehlt"},
    {Grund::LeereZeile, u"object-line-empty", u"Objektzeile %1 ist leer"},
    {Grund::ZuWenigKommas, u"too-few-commas",
     u"zu wenige Kommas in Objektzeile %1 (Typ „%2“): %3 nötig, %4 gefunden"},
    {Grund::TextZuLang, u"text-too-long", u"ein Text ist länger als 1 MiB (1 048 576 Zeichen)"},
    {Grund::TypKeineZahl, u"type-not-numeric",
     u"Typ „%1“ ist keine Zahl: der Editor speichert diese Map nicht"},
    {Grund::TypNichtImKatalog, u"type-not-in-catalogue",
     u"Typ „%1“ steht nicht im Katalog (1 bis 19): der Editor zeigt das Objekt als „%2“"},
    {Grund::GeometrieKeineZahl, u"geometry-not-numeric",
     u"Geometrie ist keine Zahl: %1; der Editor zeigt das Objekt ohne Kasten"},
    {Grund::HintergrundWieObjekt, u"count-too-small",
     u"die Hintergrundzeile „%1“ sieht aus wie eine Objektzeile: die Objektanzahl %2 ist kleiner "
     u"als die Zahl der Objektzeilen (%3)"},
    {Grund::HintergrundFehlt, u"background-missing",
     u"die Hintergrundzeile fehlt: die Datei endet nach dem letzten Objekt"},
    {Grund::NameUtf8, u"utf8-name",
     u"%1 „%2“ ist UTF-8 für „%3“: das Spiel liest die Bytes als Windows-1252"},
    {Grund::NichtNormalform, u"not-normal-form",
     u"nicht in Normalform (nicht so, wie \"Map Speichern\" sie schreibt): die Sortierung stellt "
     u"%1 um und vergibt %2 neu"},
    {Grund::Schreiben, u"write-failed", u"kann nicht geschrieben werden: %1"},
};

// Looks the reason up by a linear search and returns a reference into the constant table, which
// stays valid for the whole run. Every Grund needs a row: Q_UNREACHABLE promises the compiler that
// the loop finds one, so a new enumerator without a row is undefined behaviour, not an empty text.
const Grundtext& eintrag(Grund grund) {
    for (const Grundtext& g : Gruende)
        if (g.grund == grund) return g;
    Q_UNREACHABLE();
}

// The text is a fresh QString made from the table's template, so callers fill its %-places on
// their own copy. Where the template has places, the caller must fill them before handing the
// Befund on. A zeile left at 0 means the file or folder as a whole.
Befund befund(Art art, Grund grund, int32_t zeile = 0) {
    return Befund{art, grund, zeile, QString::fromUtf16(eintrag(grund).text)};
}

Befund fehler(Grund grund, int32_t zeile = 0) {
    return befund(Art::Fehler, grund, zeile);
}

// Only exactly 1 takes the singular: 1 gives "1 Objekt", while 0 gives "0 Objekte".
QString anzahl(int32_t n, const QString& eins, const QString& mehrere) {
    return u"%1 %2"_s.arg(n).arg(n == 1 ? eins : mehrere);
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when Dateifehler grows. A value that no case handles would run into Q_UNREACHABLE.
Grund grund(Dateifehler fehler) {
    switch (fehler) {
    case Dateifehler::KeineDatei:
        return Grund::KeineDatei;
    case Dateifehler::ZuGross:
        return Grund::ZuGross;
    case Dateifehler::Unlesbar:
        return Grund::Unlesbar;
    }
    Q_UNREACHABLE();
}

} // namespace

Befund Befund_Datei_Fehlt() {
    return fehler(Grund::DateiFehlt);
}

// The parameter cannot take the name fehler that the header gives it: that would hide the helper
// fehler() which the body calls.
Befund Befund_Datei(Dateifehler dateifehler) {
    return fehler(grund(dateifehler));
}

Befund Befund_Ordner_Unlesbar() {
    return fehler(Grund::OrdnerUnlesbar);
}

// As a warning this does not make normalize fail: its exit code turns to Fehlschlag only for
// findings of Art::Fehler and for deviations.
Befund Befund_Ordner_Ohne_Maps() {
    return befund(Art::Warnung, Grund::OrdnerOhneMaps);
}

Befund Befund_Zeilenende(Art art, const Zeilenende& ende) {
    Befund b = befund(art, Grund::Zeilenende, ende.Zeile);
    // Both values go into one arg call, whose overload takes strings, hence QString::number. With
    // Zeile 7 and Cr false the text begins "Zeile 7 endet nur mit LF".
    b.text = b.text.arg(QString::number(ende.Zeile), ende.Cr ? u"CR"_s : u"LF"_s);
    return b;
}

// Turns the map reader's refusal into an error on the line where it stopped. Reasons whose text
// has no %-place return directly; the others fill their places from the fields of f that belong to
// that reason.
Befund Befund_Lesen(const MapFehler& f) {
    switch (f.Grund) {
    case Lesefehler::Leer:
        return fehler(Grund::Leer, f.Zeile);
    case Lesefehler::Utf16:
        return fehler(Grund::Utf16, f.Zeile);
    case Lesefehler::Utf8Bom:
        return fehler(Grund::Utf8Bom, f.Zeile);
    case Lesefehler::NurLf:
        return fehler(Grund::NurLf, f.Zeile);
    case Lesefehler::NurCr:
        return fehler(Grund::NurCr, f.Zeile);
    // Both stray line ends share one reason and differ only in the Cr flag, which the comparison
    // below derives from the Lesefehler. They go through Befund_Zeilenende so that error and
    // warning read alike.
    case Lesefehler::EinzelnesLf:
    case Lesefehler::EinzelnesCr:
        return Befund_Zeilenende(Art::Fehler,
                                 Zeilenende{f.Zeile, f.Grund == Lesefehler::EinzelnesCr});
    case Lesefehler::ErsteZeileLeer: {
        if (f.AnzahlZeile == 0) return fehler(Grund::ErsteZeileLeer, f.Zeile);
        Befund b = fehler(Grund::AnzahlFolgtLeererZeile, f.Zeile);
        b.text = b.text.arg(f.AnzahlZeile);
        return b;
    }
    case Lesefehler::AnzahlKeineZahl: {
        Befund b = fehler(Grund::AnzahlKeineZahl, f.Zeile);
        // The quoted text comes from the file, so Sichtbar masks what could break the one-line
        // message and cuts it after 40 bytes.
        b.text = b.text.arg(Sichtbar(f.Zeilentext));
        return b;
    }
    case Lesefehler::AnzahlAusserhalb:
        return fehler(Grund::AnzahlAusserhalb, f.Zeile);
    case Lesefehler::ZuWenigZeilen: {
        Befund b = fehler(Grund::ZuWenigZeilen, f.Zeile);
        // The number in the text is that of the object, whereas the finding's zeile is f.Zeile,
        // the line in the file.
        b.text = b.text.arg(f.Objekt);
        return b;
    }
    case Lesefehler::LeereZeile: {
        Befund b = fehler(Grund::LeereZeile, f.Zeile);
        b.text = b.text.arg(f.Objekt);
        return b;
    }
    case Lesefehler::ZuWenigKommas: {
        Befund b = fehler(Grund::ZuWenigKommas, f.Zeile);
        // All four values must go in with a single arg call. The Typ is file content and may
        // itself hold something like "%3"; in a chain of calls a later one would replace that,
        // while here it is quoted as it stands.
        b.text = b.text.arg(QString::number(f.Objekt), Sichtbar(f.Typ),
                            QString::number(f.KommasNoetig), QString::number(f.KommasGefunden));
        return b;
    }
    case Lesefehler::TextZuLang:
        return fehler(Grund::TextZuLang, f.Zeile);
    }
    Q_UNREACHABLE();
}

Befund Befund_Typ_Keine_Zahl(Art art, int32_t zeile, std::string_view typ) {
    Befund b = befund(art, Grund::TypKeineZahl, zeile);
    b.text = b.text.arg(Sichtbar(typ));
    return b;
}

Befund Befund_Sortierhalt(const MapObjekte& objekte, int16_t halt) {
    // The object the sort stopped at is still in its place, the line after the count.
    return Befund_Typ_Keine_Zahl(Art::Fehler, halt + 1, objekte[static_cast<size_t>(halt)].Typ);
}

Befund Befund_Typ_Nicht_Im_Katalog(int32_t zeile, std::string_view typ) {
    Befund b = befund(Art::Warnung, Grund::TypNichtImKatalog, zeile);
    // The two texts have different encodings: the Typ is Windows-1252 from the map, the label from
    // the catalogue is decoded as UTF-8.
    b.text = b.text.arg(Sichtbar(typ), ausUtf8(Typ_Beschriftung(typ)));
    return b;
}

Befund Befund_Geometrie(int32_t zeile, const QStringList& felder) {
    Befund b = befund(Art::Warnung, Grund::GeometrieKeineZahl, zeile);
    b.text = b.text.arg(felder.join(u", "_s));
    return b;
}

Befund Befund_Hintergrund_Wie_Objekt(int32_t zeile, std::string_view hintergrundzeile,
                                     int32_t anzahl, int32_t objektzeilen) {
    Befund b = befund(Art::Warnung, Grund::HintergrundWieObjekt, zeile);
    // The line's text is quoted from the file, so it shares one arg call with the two numbers and
    // cannot swallow them through a %-place of its own.
    b.text = b.text.arg(Sichtbar(hintergrundzeile), QString::number(anzahl),
                        QString::number(objektzeilen));
    return b;
}

Befund Befund_Hintergrund_Fehlt(int32_t zeile) {
    return befund(Art::Warnung, Grund::HintergrundFehlt, zeile);
}

Befund Befund_Name_Utf8(int32_t zeile, const QString& feld, std::string_view name) {
    Befund b = befund(Art::Warnung, Grund::NameUtf8, zeile);
    // The same bytes are decoded twice, first as Windows-1252, then as UTF-8, to set what the game
    // reads beside what was meant: the bytes C3 A4 appear as "Ã¤" and as "ä".
    b.text = b.text.arg(feld, Sichtbar(name), ausUtf8(name));
    return b;
}

Befund Befund_Nicht_Normal(int32_t zeile, int32_t bewegt, int32_t neu) {
    Befund b = fehler(Grund::NichtNormalform, zeile);
    // With bewegt 1 and neu 3 the text ends "stellt 1 Objekt um und vergibt 3 Linknummern neu".
    b.text = b.text.arg(anzahl(bewegt, u"Objekt"_s, u"Objekte"_s),
                        anzahl(neu, u"Linknummer"_s, u"Linknummern"_s));
    return b;
}

Befund Befund_Schreiben(int schreibfehler, const QString& ziel) {
    // No line is given, so zeile is 0 and the message concerns the file as a whole.
    Befund b = fehler(Grund::Schreiben);
    b.text = b.text.arg(Schreibfehler_Grund(schreibfehler, ziel));
    return b;
}

QString Befund_Zeile(const QString& datei, const Befund& befund) {
    const QString art = befund.art == Art::Fehler ? u"Fehler"_s : u"Warnung"_s;
    if (befund.zeile == 0) return u"%1: %2: %3"_s.arg(datei, art, befund.text);
    return u"%1:%2: %3: %4"_s.arg(datei, QString::number(befund.zeile), art, befund.text);
}

QJsonObject Befund_Json(const QString& datei, const Befund& befund) {
    // QJsonObject keeps its keys sorted, so the order written here does not decide the order in
    // the output. The values of art are lower case, unlike the words in Befund_Zeile.
    return QJsonObject{
        {u"datei"_s, datei},
        {u"zeile"_s, befund.zeile == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(befund.zeile)},
        {u"art"_s, befund.art == Art::Fehler ? u"fehler"_s : u"warnung"_s},
        {u"grund"_s, befund.text},
        {u"code"_s, Grund_Code(befund.grund)}};
}

QString Grund_Code(Grund grund) {
    return QString::fromUtf16(eintrag(grund).code);
}

// Codes come in the order of their first row in the table; the contains test drops the repeat of a
// code that two reasons share.
QStringList Alle_Codes() {
    QStringList codes;
    for (const Grundtext& g : Gruende)
        if (!codes.contains(QString::fromUtf16(g.code))) codes << QString::fromUtf16(g.code);
    return codes;
}

QString Sichtbar(std::string_view bytes, size_t laenge) {
    QString text;
    // Cutting before decoding is harmless because Windows-1252 has one byte per character. The
    // limit counts bytes of input, not characters of output: 40 tabs become 80 characters.
    for (const QChar zeichen : ausWin1252(bytes.substr(0, laenge))) {
        // The true also masks the no-break space and the soft hyphen, which a reader could not
        // spot in a quotation. An empty result means the character stands for itself.
        const QString maskiert = Zeichen_Maskiert(zeichen, true);
        if (maskiert.isEmpty())
            text += zeichen;
        else
            text += maskiert;
    }
    // Exactly laenge bytes get no ellipsis; with the default of 40 it first appears at 41.
    if (bytes.size() > laenge) text += u"…"_s;
    return text;
}

// Two maps with getan "geprüft" give "2 Maps geprüft: " followed by the parts, joined by commas in
// the order given.
QString Summe(int maps, const QString& getan, const QStringList& teile) {
    return u"%1 %2: %3"_s.arg(anzahl(maps, u"Map"_s, u"Maps"_s), getan, teile.join(u", "_s));
}
