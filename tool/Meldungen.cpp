// SPDX-License-Identifier: MIT
#include "Meldungen.h"

#include "Textwandlung.h"

using namespace Qt::StringLiterals;

namespace {

enum class Grund {
    DateiFehlt,
    KeineDatei,
    ZuGross,
    Unlesbar,
    Leer,
    AnzahlKeineZahl,
    NurLf,
    AnzahlAusserhalb,
    ZuWenigZeilen,
    LeereZeile,
    ZuWenigKommas,
    TextZuLang,
    TypKeineZahl,
};

// Every reason's text; %1 and on are filled in by the functions below.
struct Grundtext {
    Grund grund;
    const char16_t* text;
};
constexpr Grundtext Gruende[] = {
    {Grund::DateiFehlt, u"Datei nicht gefunden"},
    {Grund::KeineDatei, u"keine gewöhnliche Datei"},
    {Grund::ZuGross, u"Datei größer als 1 GiB"},
    {Grund::Unlesbar, u"Datei nicht lesbar"},
    {Grund::Leer, u"Datei ist leer"},
    {Grund::AnzahlKeineZahl, u"Objektanzahl ist keine Zahl"},
    {Grund::NurLf, u"Zeilen enden nur mit LF statt mit CR LF"},
    {Grund::AnzahlAusserhalb, u"Objektanzahl liegt außerhalb von 0 bis 32766"},
    {Grund::ZuWenigZeilen, u"zu wenige Zeilen: Objektzeile %1 fehlt"},
    {Grund::LeereZeile, u"Objektzeile %1 ist leer"},
    {Grund::ZuWenigKommas, u"zu wenige Kommas in Objektzeile %1 (Typ „%2“): %3 nötig, %4 gefunden"},
    {Grund::TextZuLang, u"ein Text ist länger als 1 MiB (1 048 576 Zeichen)"},
    {Grund::TypKeineZahl, u"Typ „%1“ ist keine Zahl: der Editor speichert diese Map nicht"},
};

QString text(Grund grund) {
    for (const Grundtext& g : Gruende)
        if (g.grund == grund) return QString::fromUtf16(g.text);
    Q_UNREACHABLE();
}

// A value from the file as the designer would see it; a long one shortened, so that a line of
// the report stays one line.
QString wert(std::string_view bytes) {
    constexpr size_t Laenge = 40;
    if (bytes.size() <= Laenge) return ausWin1252(bytes);
    return ausWin1252(bytes.substr(0, Laenge)) + u"…"_s;
}

Grund grund(Lesefehler fehler) {
    switch (fehler) {
    case Lesefehler::Leer:
        return Grund::Leer;
    case Lesefehler::AnzahlKeineZahl:
        return Grund::AnzahlKeineZahl;
    case Lesefehler::NurLf:
        return Grund::NurLf;
    case Lesefehler::AnzahlAusserhalb:
        return Grund::AnzahlAusserhalb;
    case Lesefehler::ZuWenigZeilen:
        return Grund::ZuWenigZeilen;
    case Lesefehler::LeereZeile:
        return Grund::LeereZeile;
    case Lesefehler::ZuWenigKommas:
        return Grund::ZuWenigKommas;
    case Lesefehler::TextZuLang:
        return Grund::TextZuLang;
    }
    Q_UNREACHABLE();
}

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

QString Meldung_Datei_Fehlt(const QString& pfad) {
    return pfad + u": "_s + text(Grund::DateiFehlt);
}

QString Meldung_Datei(const QString& pfad, Dateifehler fehler) {
    return pfad + u": "_s + text(grund(fehler));
}

QString Meldung_Lesen(const QString& pfad, const MapFehler& fehler) {
    QString grundText = text(grund(fehler.Grund));
    switch (fehler.Grund) {
    case Lesefehler::ZuWenigZeilen:
    case Lesefehler::LeereZeile:
        grundText = grundText.arg(fehler.Objekt);
        break;
    case Lesefehler::ZuWenigKommas:
        grundText = grundText.arg(QString::number(fehler.Objekt), wert(fehler.Typ),
                                  QString::number(fehler.KommasNoetig),
                                  QString::number(fehler.KommasGefunden));
        break;
    default:
        break;
    }
    return u"%1:%2: %3"_s.arg(pfad, QString::number(fehler.Zeile), grundText);
}

QString Meldung_Typ_Keine_Zahl(const QString& pfad, int32_t zeile, std::string_view typ) {
    return u"%1:%2: %3"_s.arg(pfad, QString::number(zeile),
                              text(Grund::TypKeineZahl).arg(wert(typ)));
}
