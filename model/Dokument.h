// SPDX-License-Identifier: MIT
// Operations on the objects of a map: create, delete, swap, move, sort and renumber.
// Indices are 1..N (16-bit); an index held elsewhere (the selection) is never adjusted here.
#pragma once

#include "MapObjekt.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Appends an object of type 1..19 with its creation defaults at scroll offset aktX and returns
// its index N + 1; on a map that already holds MaxObjekte objects it creates nothing (nullopt).
std::optional<int16_t> Objekt_Erstellen(MapObjekte& objekte, int typ, int16_t aktX);

// Removes object k (1 <= k <= N); the objects behind it move one place forward.
void Objekt_Loeschen(MapObjekte& objekte, int16_t k);

// Puts an object back at index k (1 <= k <= N + 1, on a map that is not full), where a deletion
// took it from: the objects from k on move one place back.
void Objekt_Zuruecklegen(MapObjekte& objekte, int16_t k, MapObjekt objekt);

// Exchanges the records at a and b (each 1..N).
void Objekte_Tauschen(MapObjekte& objekte, int16_t a, int16_t b);

// The move rules: k is the object whose list entry is selected, 0 when none is. Swaps it with
// its neighbour and returns its new index, or changes nothing and returns nullopt where the rule
// does not apply (nothing selected, first object up, last object down).
std::optional<int16_t> Nach_Oben(MapObjekte& objekte, int16_t k);
std::optional<int16_t> Nach_Unten(MapObjekte& objekte, int16_t k);

// Called with the two indices of every swap the sort makes, in order, so that a caller can keep
// data of its own that follows the records (the window's parsed box geometry) in step.
using Tauschbeobachter = std::function<void(int16_t a, int16_t b)>;

// How a sort ended: true when the whole map was sorted and renumbered; otherwise Halt is the
// index of the object whose Typ is not a number, where it stopped.
struct Sortierergebnis {
    int16_t Halt = 0;
    explicit operator bool() const { return Halt == 0; }
};

// What a sort changed, to put the map back as it was before: the order it started from and each
// ID it renumbered. The IDs are kept by the object's index after the sort, their old texts one
// after another (text k ends at IDEnden[k]): a sort renews thousands of them, and one text each
// would be a string to make and free apiece.
struct Sortierstand {
    std::vector<uint16_t> Ordnung;
    std::vector<int16_t> IDIndizes;
    std::vector<size_t> IDEnden;
    std::string IDTexte;
};

// Sorts into the canonical type order by one selection pass per type (not stable; the exact
// arrangement is what the file and the link numbers depend on), then renumbers (IDs_Vergeben):
// every object whose Typ is exactly "2", "7" or "17" gets its index - 1 as its ID. At the first
// object in map order whose Typ is not a number it stops there: the swaps made before stay (none
// of them moves that object), nothing is renumbered. The caller rebuilds its list afterwards.
// vorher, when given, receives what the sort changed (an ID it sets to the text it had is no
// change).
Sortierergebnis Objekte_Ordnen(MapObjekte& objekte, const Tauschbeobachter& beiTausch = {},
                               Sortierstand* vorher = nullptr);

// Puts back the map that a sort of these objects reported in vorher: the old IDs, then the order.
void Ordnen_Zuruecknehmen(MapObjekte& objekte, const Sortierstand& vorher);
