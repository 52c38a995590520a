// SPDX-License-Identifier: MIT
#include "Karte.h"

#include "Dateien.h"
#include "Dokument.h"
#include "Meldungen.h"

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

std::optional<std::string> Normalform(MapInhalt inhalt, int32_t& typFehler) {
    const Sortierergebnis geordnet = Objekte_Ordnen(inhalt.Objekte);
    typFehler = geordnet.Halt;
    if (!geordnet) return std::nullopt;
    // The window passes its background box's text, which holds the file's background name
    // byte for byte (Windows-1252 both ways).
    return Map_Schreiben(inhalt.Objekte, inhalt.Hintergrund);
}

bool In_Normalform(Karte& karte) {
    // Where the sort moves an object, a line of the saved file starts with another type than the
    // file's line: such a map is not in normal form, and it need not be written to tell. On a
    // map that it does not reorder the sort only renews the link numbers, and the saved bytes
    // tell whether that changed any.
    bool bewegt = false;
    if (!Objekte_Ordnen(karte.Inhalt.Objekte,
                        [&bewegt](int16_t a, int16_t b) { bewegt = bewegt || a != b; }) ||
        bewegt)
        return false;
    return Map_Schreiben(karte.Inhalt.Objekte, karte.Inhalt.Hintergrund) == karte.Bytes;
}
