// SPDX-License-Identifier: MIT
#include "Kasten.h"

#include "TextNumbers.h"
#include "Typkatalog.h"

#include <cmath>
#include <cstdint>

namespace {

// Beyond this a place no longer fits the box's single-precision coordinate after the scroll
// offset and the 500 of the top edge are applied.
constexpr double GroesstePosition = 1e38;

// The numbers come back through references: see parseWhole32 for why.
bool position(const std::string& text, double& wert) {
    return parseReal(text, wert) && std::abs(wert) <= GroesstePosition;
}

// whole(mass) \ whole(teiler), truncated toward zero; false for a text that is no 32-bit whole
// number, a divisor of 0 or a negative or oversized result.
bool groesse(const std::string& mass, const std::string& teiler, int32_t& wert) {
    int32_t a = 0;
    int32_t b = 0;
    if (!parseWhole32(mass, a) || !parseWhole32(teiler, b) || b == 0) return false;
    const int64_t quotient = int64_t{a} / int64_t{b};
    if (quotient < 0 || quotient > INT32_MAX) return false;
    wert = static_cast<int32_t>(quotient);
    return true;
}

} // namespace

Geometrie Geometrie_Aus(const MapObjekt& objekt) {
    Geometrie g;
    const Farbe farbe = Typ_Farbe(objekt.Typ);
    g.Farbe = QColor(farbe.Rot, farbe.Gruen, farbe.Blau);
    double x = 0;
    double y = 0;
    int32_t breite = 0;
    int32_t hoehe = 0;
    const bool xGilt = position(objekt.X, x);
    const bool yGilt = position(objekt.Y, y);
    g.X = xGilt ? x : 0;
    g.Y = yGilt ? y : 0;
    if (xGilt && yGilt && groesse(objekt.Width, objekt.DivWidth, breite) &&
        groesse(objekt.Height, objekt.DivHeight, hoehe)) {
        g.Breite = breite;
        g.Hoehe = hoehe;
        g.Lesbar = true;
    }
    return g;
}

void Kasten_Setzen(Kasten& kasten, const Geometrie& geometrie, double aktX) {
    kasten.Farbe = geometrie.Farbe;
    kasten.Left = Links_Im_Bild(geometrie.X, aktX);
    kasten.Top = Oben_Im_Bild(geometrie.Y);
    kasten.Width = geometrie.Breite;
    kasten.Height = geometrie.Hoehe;
}
