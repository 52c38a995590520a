// SPDX-License-Identifier: MIT
#include "Kasten.h"

Geometrie Geometrie_Aus(const MapObjekt&) { return {}; }
void Kasten_Setzen(Kasten&, const Geometrie&, int16_t) {}
