// SPDX-License-Identifier: MIT
// A picture of a whole level, painted as the editor's canvas paints its boxes, at full size or
// smaller.
#pragma once

#include "Kasten.h"
#include "MapObjekt.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QStringList>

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

// What a picture shows: the world X range Von..Bis (whole numbers, Von < Bis) of the strip, and
// how many picture pixels a pixel of the level gets along each side, 0 < Massstab <= 1.
struct Bildausschnitt {
    double Von = 0;
    double Bis = 0;
    double Massstab = 1;
};

// The picture's size: the range's width and the strip's 500 pixels times the scale, each at
// least 1, where a part of a pixel counts as a whole one (a width beyond 10^9 as 10^9).
QSize Bildgroesse(const Bildausschnitt& ausschnitt);

// PNG readers built on libpng refuse wider pictures; the tool makes none wider in any format.
inline constexpr int MaxBildbreite = 1'000'000;

// The widest picture that this format (a name of QImageWriter's, such as "jpeg") can hold: JPEG
// stops at 65 500 pixels a side, WebP at 16 383; MaxBildbreite for the others.
int Hoechste_Bildbreite(const QByteArray& format);

// The format of Qt's image writers that a picture file's name asks for by its extension, in any
// case: "png" for a name without one and for "-" (standard output); empty where no writer of
// this Qt knows the extension.
QByteArray Bildformat(const QString& name);

// The extensions that Bildformat knows, for telling the user: ".bmp", ".jpg", ...
QStringList Bildformate();

// The level in that range and at that scale, in that format (Bildformat's), on this background
// colour. At scale 1 it is what the canvas paints at scroll offset ausschnitt.Von, pixel for
// pixel. Smaller, a picture pixel has the colour of the last box in map order that covers any
// part of it, so every box in the range keeps at least one pixel. Empty when the writer fails.
QByteArray Level_Bild(const MapObjekte& objekte, const Bildausschnitt& ausschnitt,
                      const QColor& hintergrund, const QByteArray& format);
