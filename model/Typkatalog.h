// SPDX-License-Identifier: MIT
// The catalogue of the nineteen object types: captions, colours, order, link numbers, defaults.
#pragma once

#include "MapObjekt.h"
#include "TextNumbers.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int AnzahlTypen = 19;

struct Farbe {
    uint8_t Rot, Gruen, Blau;
    friend bool operator==(const Farbe&, const Farbe&) = default;
};

// The 16-colour palette; the colour rule never yields index 15 (white).
extern const std::array<Farbe, 16> Palette;

// The canonical sort order: 1, 2, 7, 17, 3, 4, 5, 18, 19, 6, 8, 9, 10, 11, 13, 12, 14, 15, 16.
extern const std::array<int, AnzahlTypen> KanonischeOrdnung;

// The catalogue type 1..19 that a type text names by its rounded value ("07" and "7.4" name 7),
// or 0 for any other text. Inline, with the number through a reference (see parseWhole32): the
// object list asks it of every record a load reads.
inline int Katalogtyp(std::string_view typText) {
    int32_t typ = 0;
    return parseWhole32(typText, typ) && typ >= 1 && typ <= AnzahlTypen ? typ : 0;
}

// Caption of type 1..19, e.g. "14-offene Tür", as UTF-8 (it labels a button and a list entry).
std::string_view Typ_Beschriftung(int typ);

// Caption for any type text, as the object list shows it, as UTF-8: the caption of the type the
// text names (Katalogtyp: "07" -> "7-Hinderniss"); for anything else the type
// text itself (Windows-1252, converted), marked as unknown (e.g. "20-unbekannt", "abc-unbekannt").
std::string Typ_Beschriftung(std::string_view typText);

// Colour rule for a type number: palette entry (typ modulo 15, into 0..14 also when negative).
Farbe Typ_Farbe(int typ);

// Colour of an object box for any type text: the colour rule on its 32-bit rounded value, taken
// modulo 15 into 0..14 also for negative values; a text that is not a whole number gets pure red,
// the colour of a box that no record has coloured.
Farbe Typ_Farbe(std::string_view typText);

// Position 1..19 of type 1..19 in the canonical order.
int Sortrang(int typ);

// True for the exact type texts "2", "7" and "17", whose ID is their link number. Inline: the sort
// asks it of every record.
inline bool Traegt_Linknummer(std::string_view typText) {
    return typText == "2" || typText == "7" || typText == "17";
}

// A new object of type 1..19 at index n, created at scroll offset aktX: all seventeen texts set.
MapObjekt Typ_Vorgaben(int typ, int16_t n, int16_t aktX);
