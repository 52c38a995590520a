// SPDX-License-Identifier: MIT
// A map file read and saved exactly as the editor's "Map Laden" and "Map Speichern" do.
#pragma once

#include "MapDatei.h"
#include "Meldungen.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

// A map file that the editor loads: its bytes and what they hold.
struct GeladeneMap {
    std::string Bytes;
    MapInhalt Inhalt;
};

// Reads the file of that name (its bytes as given; "-" is standard input) through the editor's
// file edge and reader. Exactly the files that the editor loads give a GeladeneMap; for every other
// file befund says why. beiObjekt sees each record as it is read, as the window's load does.
std::optional<GeladeneMap> Map_Oeffnen(const QByteArray& name, Befund& befund,
                                       const Lesebeobachter& beiObjekt = {});
// The same with the reason as the line that reports it (Befund_Zeile).
std::optional<GeladeneMap> Map_Oeffnen(const QByteArray& name, QString& meldung,
                                       const Lesebeobachter& beiObjekt = {});

// The bytes that "Map Speichern" writes for this map: sorted in the game's order, link numbers
// renewed, type-2 VX and VY filled. nullopt when the editor refuses to save it (a Typ that is
// not a number); then typFehler is the index of the first such object, which the sort has not
// moved. The map is left sorted as the save sorts it.
std::optional<std::string> Normalform(MapInhalt& inhalt, int16_t& typFehler);

// True when the file's bytes are its normal form, the bytes that "Map Speichern" writes for it.
// The map is left sorted as the save sorts it.
bool In_Normalform(GeladeneMap& map);

// How a file differs from its normal form: the first line that the save changes, as the file
// holds it and as the save writes it (each without its CR LF), and what the sort changes.
struct Abweichung {
    int32_t Zeile = 0; // 0: the file is its normal form
    size_t Spalte = 0; // where in that line the two first differ
    std::string Ist;
    std::string Wird;
    bool IstFehlt = false;  // the file ends before that line...
    bool WirdFehlt = false; // ...or the saved bytes do
    bool IstOhneCrLf = false;
    int32_t Bewegt = 0; // objects that the sort puts in another place
    int32_t Neu = 0;    // link numbers that it changes
};

// Compares the file with the bytes "Map Speichern" writes for it, as they are made, and stops at
// the first line that differs: the whole map is written only for a file in normal form. nullopt
// where Normalform is; the map is left sorted.
std::optional<Abweichung> Normalform_Vergleichen(GeladeneMap& map, int16_t& typFehler);
