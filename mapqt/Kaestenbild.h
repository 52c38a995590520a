// SPDX-License-Identifier: MIT
// A drawing area of boxes: which pixels a box covers, which box a point hits, and the painting.
// The editor's canvas and kwelmor-map's picture of a whole level paint through the same code.
#pragma once

#include "Kasten.h"

#include <QColor>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <vector>

class QPainter;

// The boxes of a drawing area: [0] is the hidden template, [i] shows object i.
using Kaesten = std::vector<Kasten>;

// The pixels a box covers within the canvas's drawing area and just around it, in drawing-area
// coordinates; empty for a hidden or zero-sized box.
QRect Kasten_Pixel(const Kasten& kasten);

// The visible box under a point of the canvas's drawing area, 0 for the background. Boxes are
// painted in index order, so of an overlap the one with the highest index is hit.
int16_t Kasten_Bei(const Kaesten& kaesten, QPointF punkt);

// Paints the part bereich of a drawing area whose top-left corner is the painter's origin: the
// background, then the boxes kaesten[1..] in index order, each over those before it.
void Kaesten_Malen(QPainter& painter, const QRect& bereich, const Kaesten& kaesten,
                   const QColor& hintergrund);
