// SPDX-License-Identifier: MIT
#include "Lesevorpruefung.h"

#include "MapDatei.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// The syntax of parseReal: a sign, digits with a point, an exponent, spaces after it.
std::optional<Lesevorpruefung::Zahl> Lesevorpruefung::Naechste(Zahl z, char c) {
    const bool vorzeichen = c == '+' || c == '-';
    const bool e = c == 'e' || c == 'E';
    switch (z) {
    case Zahl::Anfang:
        if (vorzeichen) return Zahl::Vorzeichen;
        [[fallthrough]];
    case Zahl::Vorzeichen:
        if (ziffer(c)) return Zahl::Ganz;
        if (c == '.') return Zahl::Punkt;
        return std::nullopt;
    case Zahl::Ganz:
        if (ziffer(c)) return Zahl::Ganz;
        if (c == '.') return Zahl::Bruch;
        break;
    case Zahl::Punkt:
        if (ziffer(c)) return Zahl::Bruch;
        return std::nullopt;
    case Zahl::Bruch:
        if (ziffer(c)) return Zahl::Bruch;
        break;
    case Zahl::E:
        if (vorzeichen) return Zahl::EVorzeichen;
        [[fallthrough]];
    case Zahl::EVorzeichen:
        if (ziffer(c)) return Zahl::Exponent;
        return std::nullopt;
    case Zahl::Exponent:
        if (ziffer(c)) return Zahl::Exponent;
        if (c == ' ') return Zahl::Leer;
        return std::nullopt;
    case Zahl::Leer:
        if (c == ' ') return Zahl::Leer;
        return std::nullopt;
    case Zahl::Cr:
        return std::nullopt;
    }
    // After the digits of the number: its exponent or the spaces that end it.
    if (e) return Zahl::E;
    if (c == ' ') return Zahl::Leer;
    return std::nullopt;
}

namespace {

// The first CR LF whose LF lies in [von, bis): the index of its CR, or bis. The CR may lie just
// before von.
size_t zeilenende(std::string_view b, size_t von, size_t bis) {
    while (von < bis) {
        const void* lf = std::memchr(b.data() + von, '\n', bis - von);
        if (!lf) return bis;
        const auto i = static_cast<size_t>(static_cast<const char*>(lf) - b.data());
        if (i > 0 && b[i - 1] == '\r') return i - 1;
        von = i + 1;
    }
    return bis;
}

// Whether [von, bis) holds a byte that ends no text at the file's end: not a space (the end's
// spaces are trimmed), nor a CR or LF (the background's are).
bool festesZeichen(std::string_view b, size_t von, size_t bis) {
    return von < bis && std::any_of(b.begin() + static_cast<std::ptrdiff_t>(von),
                                    b.begin() + static_cast<std::ptrdiff_t>(bis),
                                    [](char c) { return c != ' ' && c != '\r' && c != '\n'; });
}

} // namespace

bool Lesevorpruefung::Weiter(std::string_view bisher) {
    // In pieces shorter than a text may be: a line that no piece holds whole then runs past a
    // piece's end, and no other line can hold a text too long.
    while (!abgelehnt && geprueft < bisher.size()) {
        const std::string_view stueck =
            bisher.substr(0, std::min(bisher.size(), geprueft + Stueck));
        if (anzahl < 0) abgelehnt = !Anzahlzeile(stueck);
        if (!abgelehnt && anzahl >= 0) abgelehnt = !Objektzeilen(stueck);
        geprueft = stueck.size();
    }
    return !abgelehnt;
}

// The count line, up to its CR LF; then the count as Map_Lesen takes it.
bool Lesevorpruefung::Anzahlzeile(std::string_view bisher) {
    for (size_t i = geprueft; i < bisher.size(); ++i) {
        const char c = bisher[i];
        if (anzahlAnfang == Keine) {
            // The content's spaces at its start are trimmed before the count line is taken.
            if (c == ' ') continue;
            anzahlAnfang = i;
        }
        if (zahl == Zahl::Cr) {
            if (c != '\n') return false;
            const std::optional<int16_t> n =
                Objektanzahl_Lesen(bisher.substr(anzahlAnfang, i - 1 - anzahlAnfang));
            if (!n) return false;
            anzahl = *n;
            zeilenAnfang = i + 1;
            gezaehltBis = i + 1;
            geprueft = i + 1;
            return true;
        }
        if (c == '\r') {
            zahl = Zahl::Cr;
            continue;
        }
        const std::optional<Zahl> danach = Naechste(zahl, c);
        if (!danach) return false;
        zahl = *danach;
    }
    return true;
}

// The object lines' fields, as Map_Lesen measures them: a line's text between two commas or
// its ends, spaces included. Only a line longer than a text may be can hold one that is too
// long, and only a line that runs past the bytes read before can be one, so each piece looks at
// its first and its last line end alone, and for the commas of such a line.
bool Lesevorpruefung::Objektzeilen(std::string_view bisher) {
    const size_t n = bisher.size();
    const size_t ende = zeilenende(bisher, geprueft, n);
    if (langeZeile || ende - zeilenAnfang > MaxTextlaenge) {
        // The line's new bytes; all of it when it has just become long. (The CR of its end may
        // be the last byte before them.)
        size_t von = std::min(geprueft, ende);
        if (!langeZeile) {
            langeZeile = true;
            feldAnfang = zeilenAnfang;
            von = zeilenAnfang;
        }
        for (;;) {
            const void* k = std::memchr(bisher.data() + von, ',', ende - von);
            const size_t feldEnde =
                k ? static_cast<size_t>(static_cast<const char*>(k) - bisher.data()) : ende;
            // A field that its comma or its line's end closes has its length; one that the bytes
            // read end is too long once a byte past the limit is sure to stay.
            const bool zu =
                feldEnde < n
                    ? feldEnde - feldAnfang > MaxTextlaenge
                    : festesZeichen(bisher, std::max(feldAnfang + MaxTextlaenge, von), feldEnde);
            if (zu) return false;
            if (!k) break;
            feldAnfang = feldEnde + 1;
            von = feldAnfang;
        }
    }
    if (ende < n) {
        // The lines between this one and the last that the new bytes end are shorter than they.
        size_t letztes = bisher.rfind('\n');
        while (letztes != ende + 1 && bisher[letztes - 1] != '\r')
            letztes = bisher.rfind('\n', letztes - 1);
        zeilenAnfang = letztes + 1;
        langeZeile = false;
    }
    return Hintergrund(bisher);
}

// The background name is all that follows the count's object lines, line ends and commas
// included: too long once a byte past the limit is sure to stay in it. Where it starts, the
// lines tell; they are counted only in a file larger than most maps, where reading on costs
// more than counting, and only till the background starts.
bool Lesevorpruefung::Hintergrund(std::string_view bisher) {
    const size_t n = bisher.size();
    if (hintergrundAnfang == Keine) {
        if (anzahl > 0 && n <= Zaehlschwelle) return true;
        size_t von = gezaehltBis;
        while (zeilen < anzahl) {
            const size_t ende = zeilenende(bisher, von, n);
            if (ende == n) {
                gezaehltBis = n;
                return true;
            }
            ++zeilen;
            von = ende + 2;
        }
        hintergrundAnfang = von;
        hintergrundGeprueft = von;
    }
    const bool zuLang =
        festesZeichen(bisher, std::max(hintergrundAnfang + MaxTextlaenge, hintergrundGeprueft), n);
    hintergrundGeprueft = n;
    return !zuLang;
}
