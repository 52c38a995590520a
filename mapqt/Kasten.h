// SPDX-License-Identifier: MIT
// An object box on the canvas, and how a record's geometry becomes one.
#pragma once

#include "MapObjekt.h"

#include <QColor>

#include <cstdint>

// A box as the canvas shows it; the defaults are those of the hidden template box pic1(0).
struct Kasten {
    float Left = 456;
    float Top = 0;
    int32_t Width = 49;
    int32_t Height = 25;
    QColor Farbe = QColor(255, 0, 0);
    bool Sichtbar = false;

    friend bool operator==(const Kasten&, const Kasten&) = default;
};

// The numbers the redraw needs from one record, parsed once per change of the record rather
// than once per redraw (a list click can redraw sixteen times).
struct Geometrie {
    double X = 0;
    double Y = 0;
    int32_t Breite = 0;
    int32_t Hoehe = 0;
    QColor Farbe = QColor(255, 0, 0);
    bool Lesbar = false; // the six geometry texts gave a place and a size
};

// Never fails: a value that cannot be converted, a divisor of 0 or a negative size gives a box
// of zero size, so that a record from any file still has its place in the list and on the canvas.
Geometrie Geometrie_Aus(const MapObjekt& objekt);

// The canvas shows a strip of the level this high: a world Y of Streifenhoehe is its top edge,
// whatever the canvas's own size. Its drawing area, inside a 1-pixel border, is Leinwandbreite
// wide and Streifenhoehe high.
inline constexpr int Streifenhoehe = 500;
inline constexpr int Leinwandbreite = 500;

// World to canvas: where a box's left and top edges lie for a world place at scroll offset aktX
// (X grows to the right, Y upward)...
inline float Links_Im_Bild(double x, double aktX) {
    return static_cast<float>(x - aktX);
}
inline float Oben_Im_Bild(double y) {
    return static_cast<float>(Streifenhoehe - y);
}
// ...and back, in the box's single precision, for a box the mouse moved.
inline float Welt_X(float links, int16_t aktX) {
    return static_cast<float>(aktX) + links;
}
inline float Welt_Y(float oben) {
    return static_cast<float>(Streifenhoehe) - oben;
}

// Places, sizes and colours a box from a record's geometry at scroll offset aktX (the window's is
// 16-bit; a picture of the whole level may start anywhere).
void Kasten_Setzen(Kasten& kasten, const Geometrie& geometrie, double aktX);
