// SPDX-License-Identifier: MIT
// A picture of a whole level, painted as the editor's canvas paints its boxes.
#pragma once

#include "Kasten.h"
#include "MapObjekt.h"

#include <QByteArray>
#include <QColor>

#include <optional>

// The world X range that a map's boxes cover, in whole pixels: from the left edge of the leftmost
// box to the right edge of the rightmost.
struct XBereich {
    double Von = 0;
    double Bis = 0;
};

// The range of the boxes that have pixels; nullopt when no object has one.
std::optional<XBereich> X_Bereich(const MapObjekte& objekte);

// Widens bereich to the box of this geometry when it has pixels.
void Bereich_Erweitern(std::optional<XBereich>& bereich, const Geometrie& geometrie);

// PNG readers built on libpng refuse wider pictures.
inline constexpr int MaxBildbreite = 1'000'000;

// The level from world X von on, breite pixels wide (1..MaxBildbreite) and 500 high, as the canvas
// paints it at scroll offset von with this background colour; as PNG bytes.
QByteArray Level_Bild(const MapObjekte& objekte, double von, int breite, const QColor& hintergrund);
