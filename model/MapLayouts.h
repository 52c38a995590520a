// SPDX-License-Identifier: MIT
// What the map file's reader and writer share, for those two files only: the five line layouts
// and the line end.
#pragma once

#include "MapObjekt.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Mapformat {

using Feld = std::string MapObjekt::*;

// The positions after Typ of one layout; nullptr is a position that is always empty.
struct Layout {
    std::array<Feld, 16> Felder;
    size_t Anzahl;
};

inline constexpr Layout LayoutTyp2 = {
    {&MapObjekt::X, &MapObjekt::Y, &MapObjekt::Width, &MapObjekt::DivWidth, &MapObjekt::Height,
     &MapObjekt::DivHeight, nullptr, &MapObjekt::Toetlich, &MapObjekt::Textur, &MapObjekt::ID,
     &MapObjekt::MaxLinks, &MapObjekt::MaxRechts, &MapObjekt::MaxUnten, &MapObjekt::MaxOben,
     &MapObjekt::VX, &MapObjekt::VY},
    16};
inline constexpr Layout LayoutTyp7 = {
    {&MapObjekt::X, &MapObjekt::Y, &MapObjekt::Width, &MapObjekt::DivWidth, &MapObjekt::Height,
     &MapObjekt::DivHeight, nullptr, &MapObjekt::Toetlich, &MapObjekt::Textur, &MapObjekt::ID},
    10};
inline constexpr Layout LayoutTyp17 = {{&MapObjekt::X, &MapObjekt::Y, &MapObjekt::Width,
                                        &MapObjekt::DivWidth, &MapObjekt::Height,
                                        &MapObjekt::DivHeight, &MapObjekt::Kapazitaet,
                                        &MapObjekt::Toetlich, &MapObjekt::Textur, &MapObjekt::ID},
                                       10};
inline constexpr Layout LayoutTyp16 = {
    {&MapObjekt::X, &MapObjekt::Y, &MapObjekt::Width, &MapObjekt::DivWidth, &MapObjekt::Height,
     &MapObjekt::DivHeight, nullptr, nullptr, &MapObjekt::Textur, &MapObjekt::VX, &MapObjekt::VY},
    11};
inline constexpr Layout LayoutAllgemein = {
    {&MapObjekt::X, &MapObjekt::Y, &MapObjekt::Width, &MapObjekt::DivWidth, &MapObjekt::Height,
     &MapObjekt::DivHeight, &MapObjekt::Kapazitaet, &MapObjekt::Toetlich, &MapObjekt::Textur},
    9};

// The reader walks a layout alongside the record's properties.
constexpr bool inRecordOrder(const Layout& layout) {
    size_t k = 0;
    for (size_t p = 0; p < layout.Anzahl; ++p) {
        if (!layout.Felder[p]) continue;
        while (k < Eigenschaften.size() && Eigenschaften[k] != layout.Felder[p])
            ++k;
        if (k == Eigenschaften.size()) return false;
        ++k;
    }
    return true;
}
static_assert(inRecordOrder(LayoutTyp2) && inRecordOrder(LayoutTyp7) &&
              inRecordOrder(LayoutTyp17) && inRecordOrder(LayoutTyp16) &&
              inRecordOrder(LayoutAllgemein));

// The reader chooses by the exact text of Typ...
inline const Layout& Leselayout(std::string_view typ) {
    if (typ == "2") return LayoutTyp2;
    if (typ == "7") return LayoutTyp7;
    if (typ == "17") return LayoutTyp17;
    if (typ == "16") return LayoutTyp16;
    return LayoutAllgemein;
}

// ...the writer by its numeric value, so that "02" is written as type 2.
inline const Layout& Schreiblayout(double typ) {
    if (typ == 2) return LayoutTyp2;
    if (typ == 7) return LayoutTyp7;
    if (typ == 17) return LayoutTyp17;
    if (typ == 16) return LayoutTyp16;
    return LayoutAllgemein;
}

inline constexpr std::string_view CrLf = "\r\n";

} // namespace Mapformat
