// SPDX-License-Identifier: MIT
// A map file's bytes checked while they are read, so that a load that can only fail stops early.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Follows a map file's bytes as they arrive and tells as soon as they show that Map_Lesen
// refuses the file whatever follows: the count line can no longer be a count (a character that
// no number holds at its place, or a whole line that is none), or a text as Map_Lesen measures
// it is longer than MaxTextlaenge. Then Map_Lesen refuses the bytes read so far as well, at the
// same line for the same reason; only a count line that a lone LF ends further on than was read
// reads there as "not a number" rather than "bare LF". It never refuses the beginning of a file
// that Map_Lesen accepts, and leaves every other fault to Map_Lesen.
class Lesevorpruefung {
public:
    // bisher: all bytes read so far, the ones after the previous call's end being new. False
    // once they show that the file cannot be read.
    bool Weiter(std::string_view bisher);

private:
    // Where the count line's text stands in the syntax of a number.
    enum class Zahl : uint8_t {
        Anfang,      // nothing yet
        Vorzeichen,  // a sign
        Ganz,        // digits
        Punkt,       // a point without digits before it
        Bruch,       // digits after the point
        E,           // the exponent's letter
        EVorzeichen, // its sign
        Exponent,    // its digits
        Leer,        // spaces after the number
        Cr,          // a CR, which only the LF of the line's end may follow
    };
    static constexpr size_t Keine = size_t(-1);

    // Where the count line stands after c; nullopt where no number can go on with it.
    static std::optional<Zahl> Naechste(Zahl z, char c);

    // The steps of one piece, which ends bisher; false where it shows the file unreadable.
    bool Anzahlzeile(std::string_view bisher);
    bool Objektzeilen(std::string_view bisher);
    bool Hintergrund(std::string_view bisher);

    // The most that one step looks at: less than a text may be long.
    static constexpr size_t Stueck = size_t{1} << 16;
    // From this size of file on, the lines are counted to tell where the background starts.
    static constexpr size_t Zaehlschwelle = size_t{64} << 20;

    size_t geprueft = 0;              // the bytes looked at so far
    size_t anzahlAnfang = Keine;      // where the count line starts, after the spaces before it
    Zahl zahl = Zahl::Anfang;         // the count line so far
    int32_t anzahl = -1;              // the count, once its line is read
    size_t zeilenAnfang = 0;          // where the line of the last byte looked at starts
    bool langeZeile = false;          // that line is longer than a text may be
    size_t feldAnfang = 0;            // in a long line: where its current field starts
    int32_t zeilen = 0;               // the object lines counted
    size_t gezaehltBis = 0;           // the end of the bytes they were counted in
    size_t hintergrundAnfang = Keine; // where the background starts, once the lines tell
    size_t hintergrundGeprueft = 0;   // the end of the bytes looked at for its length
    bool abgelehnt = false;
};
