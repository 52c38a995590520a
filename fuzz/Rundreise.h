// SPDX-License-Identifier: MIT
// The properties of the map file's reading that the fuzzer and the corpus test check.
#pragma once

#include <string>
#include <string_view>

// Checks one file's bytes: when they load, saving the map and loading the result again must
// give the same background and the same records, except the properties that the reading or the
// writing layout of a record does not store (those come back empty; "02" is read generic and
// written type-2), and saving that second map must give the same bytes. A map that does not
// save must hold a Typ that is not a number. Returns what went wrong, empty when nothing did.
std::string roundTripFault(std::string_view file);

// Checks one file's bytes against the check that ends a load early (Lesevorpruefung), fed in
// pieces of several sizes: where it refuses the bytes read so far, Map_Lesen must refuse the
// whole file, and refuse those bytes at the same line for the same reason. Returns what went
// wrong, empty when nothing did.
std::string earlyRefusalFault(std::string_view file);
