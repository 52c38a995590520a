// SPDX-License-Identifier: MIT
// A map file read and saved exactly as the editor's "Map Laden" and "Map Speichern" do.
#pragma once

#include "MapDatei.h"

#include <QString>

#include <optional>
#include <string>

// A map file that the editor loads: its bytes and what they hold.
struct Karte {
    std::string Bytes;
    MapInhalt Inhalt;
};

// Reads the file at pfad through the editor's file edge and reader. Exactly the files that the
// editor loads give a Karte; for every other file meldung is the line that says why. beiObjekt
// sees each record as it is read, as the window's load does.
std::optional<Karte> Karte_Laden(const QString& pfad, QString& meldung,
                                 const Lesebeobachter& beiObjekt = {});

// The bytes that "Map Speichern" writes for this map: sorted in the game's order, link numbers
// renewed, type-2 VX and VY filled. nullopt when the editor refuses to save it (a Typ that is
// not a number); then typFehler is the index of the first such object.
std::optional<std::string> Normalform(MapInhalt inhalt, int32_t& typFehler);

// True when the file's bytes are its normal form, the bytes that "Map Speichern" writes for it.
// The map is left sorted as the save sorts it.
bool In_Normalform(Karte& karte);
