// SPDX-License-Identifier: MIT
#include "Karte.h"

#include "Dateien.h"
#include "Dokument.h"
#include "Meldungen.h"
#include "TextNumbers.h"
#include "Typkatalog.h"

#include <QFileInfo>

std::optional<Karte> Karte_Laden(const QString& pfad, QString& meldung,
                                 const Lesebeobachter& beiObjekt) {
    // The editor reads a missing file as empty content, which the reader refuses; saying that
    // the file is missing tells the designer more than "Datei ist leer".
    if (!QFileInfo::exists(pfad)) {
        meldung = Meldung_Datei_Fehlt(pfad);
        return std::nullopt;
    }
    Dateifehler dateifehler{};
    std::optional<std::string> bytes = Alles_Einlesen(pfad, &dateifehler);
    if (!bytes) {
        meldung = Meldung_Datei(pfad, dateifehler);
        return std::nullopt;
    }
    Karte karte{std::move(*bytes), {}};
    MapFehler lesefehler;
    if (!Map_Lesen(karte.Bytes, karte.Inhalt, &lesefehler, beiObjekt)) {
        meldung = Meldung_Lesen(pfad, lesefehler);
        return std::nullopt;
    }
    return karte;
}

namespace {

// A Typ's place in the canonical order as the sort reads Typ, as a number equal to a type;
// AnzahlTypen for another number (the passes never take it), nullopt for no number.
std::optional<int> Rang(const std::string& typ) {
    const std::optional<double> wert = parseReal(typ);
    if (!wert) return std::nullopt;
    int rang = 0;
    while (rang < AnzahlTypen && *wert != KanonischeOrdnung[static_cast<size_t>(rang)])
        ++rang;
    return rang;
}

// True when the sort would move no object: every Typ a number, the types in the canonical order,
// numbers outside the catalogue last.
bool Geordnet(const MapObjekte& objekte) {
    int vorher = 0;
    for (size_t i = 1; i < objekte.size(); ++i) {
        const std::optional<int> rang = Rang(objekte[i].Typ);
        if (!rang || *rang < vorher) return false;
        vorher = *rang;
    }
    return true;
}

} // namespace

std::optional<std::string> Normalform(MapInhalt inhalt, int32_t& typFehler) {
    // The sort stops at the first Typ in map order that is not a number; found here, before
    // its swaps move objects.
    typFehler = 0;
    for (int32_t i = 1; i <= Anzahl(inhalt.Objekte) && typFehler == 0; ++i)
        if (!isNumeric(inhalt.Objekte[static_cast<size_t>(i)].Typ)) typFehler = i;
    if (!Objekte_Ordnen(inhalt.Objekte)) return std::nullopt;
    // The window passes its background box's text, which holds the file's background name
    // byte for byte (Windows-1252 both ways).
    return Map_Schreiben(inhalt.Objekte, inhalt.Hintergrund);
}

bool In_Normalform(Karte& karte) {
    // Where the sort moves an object, a line of the saved file starts with another type than the
    // file's line: such a map is not in normal form. On a map that it does not reorder the sort
    // only renumbers the link numbers, and the saved bytes tell whether that changed any.
    if (!Geordnet(karte.Inhalt.Objekte) || !Objekte_Ordnen(karte.Inhalt.Objekte)) return false;
    return Map_Schreiben(karte.Inhalt.Objekte, karte.Inhalt.Hintergrund) == karte.Bytes;
}
