// SPDX-License-Identifier: MIT
#include "Kasten.h"

#include "TextNumbers.h"
#include "Typkatalog.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Beyond this a place no longer fits the box's single-precision coordinate after the scroll
// offset and the 500 of the top edge are applied.
constexpr double GroesstePosition = 1e38;

std::optional<double> position(const std::string& text) {
    const std::optional<double> wert = parseReal(text);
    if (!wert || std::abs(*wert) > GroesstePosition) return std::nullopt;
    return wert;
}

// whole(mass) \ whole(teiler), truncated toward zero; nullopt for a text that is no 32-bit whole
// number, a divisor of 0 or a negative or oversized result.
std::optional<int32_t> groesse(const std::string& mass, const std::string& teiler) {
    const std::optional<int32_t> a = parseWhole32(mass);
    const std::optional<int32_t> b = parseWhole32(teiler);
    if (!a || !b || *b == 0) return std::nullopt;
    const int64_t quotient = int64_t{*a} / int64_t{*b};
    if (quotient < 0 || quotient > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(quotient);
}

} // namespace

Geometrie Geometrie_Aus(const MapObjekt& objekt) {
    Geometrie g;
    const Farbe farbe = Typ_Farbe(objekt.Typ);
    g.Farbe = QColor(farbe.Rot, farbe.Gruen, farbe.Blau);
    const std::optional<double> x = position(objekt.X);
    const std::optional<double> y = position(objekt.Y);
    const std::optional<int32_t> breite = groesse(objekt.Width, objekt.DivWidth);
    const std::optional<int32_t> hoehe = groesse(objekt.Height, objekt.DivHeight);
    g.X = x.value_or(0);
    g.Y = y.value_or(0);
    if (x && y && breite && hoehe) {
        g.Breite = *breite;
        g.Hoehe = *hoehe;
    }
    return g;
}

void Kasten_Setzen(Kasten& kasten, const Geometrie& geometrie, int16_t aktX) {
    kasten.Farbe = geometrie.Farbe;
    kasten.Left = Links_Im_Bild(geometrie.X, aktX);
    kasten.Top = Oben_Im_Bild(geometrie.Y);
    kasten.Width = geometrie.Breite;
    kasten.Height = geometrie.Hoehe;
}
