// SPDX-License-Identifier: MIT
// The map file format, as bytes: reading a whole file's content and writing one.
#pragma once

#include "MapObjekt.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What a map file holds: the objects (slot 0 unused) and the background image name.
struct MapInhalt {
    MapObjekte Objekte;
    std::string Hintergrund;
};

// Reads the complete content of a map file (Windows-1252 bytes, CR LF line ends). All or
// nothing: any fault (empty content, a count that is not a number or lies outside 0..32766, too
// few lines, a line with too few commas) gives nullopt, and the caller keeps its open map.
std::optional<MapInhalt> Map_Lesen(std::string_view inhalt);

// Called with each object's index (1..N) and record as soon as it has been read, while its
// texts are still in the cache: a caller derives its own data from every record (the window's
// box geometry) without a second pass over the map.
using Lesebeobachter = std::function<void(int16_t index, const MapObjekt& objekt)>;

// The same reading into ziel, whose records are overwritten in place: a map that a load replaced
// lends its memory to the next one, so that no record is made or freed where the counts agree.
// True on success; after a failure ziel holds an unspecified map, and beiObjekt may have seen
// some of its objects.
bool Map_Lesen(std::string_view inhalt, MapInhalt& ziel, const Lesebeobachter& beiObjekt = {});

// The bytes of the map file for these objects and background name, CR LF after every line.
// Fails with nullopt, changing nothing, when a record cannot be written so that it reads back
// the same: a Typ that is not a number, or a value holding a comma or a CR LF pair. On success,
// the empty VX and VY of every type-2 object are set to "0" in the records themselves.
std::optional<std::string> Map_Schreiben(MapObjekte& objekte, std::string_view hintergrund);
