// SPDX-License-Identifier: MIT
// The map object record and the object array of a map.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One map object: its type number and its sixteen properties, every one held as text exactly as
// typed or read (Windows-1252 bytes). A field that nothing has set is empty.
struct MapObjekt {
    std::string Typ;
    std::string X, Y, Width, DivWidth, Height, DivHeight, Kapazitaet, Toetlich, Textur, ID,
        MaxLinks, MaxRechts, MaxUnten, MaxOben, VX, VY;

    friend bool operator==(const MapObjekt&, const MapObjekt&) = default;
};

// The sixteen properties by index 0..15, in record order (the order of the property panel).
inline constexpr std::array<std::string MapObjekt::*, 16> Eigenschaften = {
    &MapObjekt::X,        &MapObjekt::Y,         &MapObjekt::Width,    &MapObjekt::DivWidth,
    &MapObjekt::Height,   &MapObjekt::DivHeight, &MapObjekt::Kapazitaet, &MapObjekt::Toetlich,
    &MapObjekt::Textur,   &MapObjekt::ID,        &MapObjekt::MaxLinks, &MapObjekt::MaxRechts,
    &MapObjekt::MaxUnten, &MapObjekt::MaxOben,   &MapObjekt::VX,       &MapObjekt::VY};

// The objects of a map: slot 0 never holds an object, the objects are at 1..N in map order.
using MapObjekte = std::vector<MapObjekt>;

// A map holds at most this many objects, one fewer than the largest 16-bit index.
inline constexpr int16_t MaxObjekte = 32766;

// The empty map: slot 0 alone.
inline MapObjekte Leere_Map() { return MapObjekte(1); }

// N, the object count (the upper bound of the array).
inline int16_t Anzahl(const MapObjekte& objekte) { return static_cast<int16_t>(objekte.size() - 1); }
