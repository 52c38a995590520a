// SPDX-License-Identifier: MIT
#include "Typkatalog.h"

#include "TextNumbers.h"
#include "Win1252.h"

#include <cassert>

namespace {

// Answers questions about an object type from constant tables: its caption, creation defaults,
// colour and sort rank. Captions and defaults are indexed by type minus 1, colours by the type
// modulo 15, and a rank is found by searching the order table. The text overloads first turn the
// type text into a number and then hand it to the number overloads, with a marked caption or red
// for texts they cannot place. Nothing here changes the tables, so calls may come in any order.
constexpr std::string_view Beschriftungen[AnzahlTypen] = {"1-Start",
                                                          "2-BewegtesHinderniss",
                                                          "3-Zorp",
                                                          "4-MG",
                                                          "5-Laser",
                                                          "6-Heiltrank",
                                                          "7-Hinderniss",
                                                          "8-Munition",
                                                          "9-PlusEinLeben",
                                                          "10-Respawn",
                                                          "11-Schluessel",
                                                          "12-TeleporterStart",
                                                          "13-TeleporterZiel",
                                                          "14-offene Tür",
                                                          "15-TZiel",
                                                          "16-Gegner",
                                                          "17-geschlossene Tür",
                                                          "18-Minigun",
                                                          "19-Raketenwerfer"};

// The creation defaults of one type; Width to VY as in the record, the ID apart since it
// depends on the new index.
struct Vorgabe {
    const char* Width;
    // Divisor for Width: the tests expect a box of Width 71 and DivWidth 4 to be 17 wide, the
    // fraction dropped.
    const char* DivWidth;
    const char* Height;
    const char* DivHeight;
    const char* Kapazitaet;
    const char* Toetlich;
    const char* Textur;
    // When set, Typ_Vorgaben writes the new object's index minus 1 as its ID; otherwise it leaves
    // ID untouched.
    bool IdAusIndex;
    const char* VX;
    const char* VY;
};

// Row typ - 1 belongs to type typ, in the order of Beschriftungen. A missing row would still
// compile but leave null pointers, which the std::string fields of MapObjekt cannot be assigned
// from; "no value" is therefore written as "".
constexpr Vorgabe Vorgaben[AnzahlTypen] = {
    {"100", "10", "100", "10", "", "", "start", false, "", ""},
    {"100", "1", "50", "1", "", "false", "b_hinderniss", true, "0", "0"},
    {"71", "4", "47", "4", "128", "", "Zorp", false, "", ""},
    {"158", "2", "53", "2", "30", "", "mg", false, "", ""},
    {"154", "2", "94", "3", "10", "", "laser", false, "", ""},
    {"62", "3", "78", "3", "", "", "Heiltrank", false, "", ""},
    {"500", "1", "50", "1", "", "false", "boden", true, "", ""},
    {"70", "3", "93", "3", "20", "", "mg", false, "", ""},
    {"23", "1", "22", "1", "", "", "Leben", false, "", ""},
    {"121", "2", "121", "2", "", "", "respawn", false, "", ""},
    {"174", "7", "73", "7", "1", "", "schluessel_gelb", false, "", ""},
    {"100", "1", "100", "1", "1", "", "portal", false, "", ""},
    {"100", "1", "100", "1", "1", "", "portal", false, "", ""},
    {"100", "1", "100", "1", "1", "", "tuer", true, "", ""},
    {"200", "2", "200", "2", "", "", "Flagge", false, "", ""},
    {"100", "1", "100", "1", "", "", "gegner1", false, "3", "3"},
    {"100", "1", "100", "1", "1", "", "tuer", false, "", ""},
    {"80", "1", "30", "1", "30", "", "mini", false, "", ""},
    {"75", "1", "34", "1", "30", "", "rocket", false, "", ""},
};

// With NDEBUG the asserts vanish and nothing calls this, hence maybe_unused; callers must keep to
// 1..19 themselves.
[[maybe_unused]] bool istTyp(int typ) { // for the asserts
    return typ >= 1 && typ <= AnzahlTypen;
}

} // namespace

// The position is the remainder of the type modulo 15, so reordering recolours boxes: types 3 and
// 18 both take {0, 128, 128}.
const std::array<Farbe, 16> Palette = {{{0, 0, 0},
                                        {0, 0, 128},
                                        {0, 128, 0},
                                        {0, 128, 128},
                                        {128, 0, 0},
                                        {128, 0, 128},
                                        {128, 128, 0},
                                        {192, 192, 192},
                                        {128, 128, 128},
                                        {0, 0, 255},
                                        {0, 255, 0},
                                        {0, 255, 255},
                                        {255, 0, 0},
                                        {255, 0, 255},
                                        {255, 255, 0},
                                        {255, 255, 255}}};

// Must hold each type once: Sortrang takes the first match and gives 0 for a type that is absent.
const std::array<int, AnzahlTypen> KanonischeOrdnung = {1, 2, 7,  17, 3,  4,  5,  18, 19, 6,
                                                        8, 9, 10, 11, 13, 12, 14, 15, 16};

std::string_view Typ_Beschriftung(int typ) {
    assert(istTyp(typ));
    return Beschriftungen[typ - 1];
}

// Katalogtyp's 0 doubles as "not found". Only the unknown text is converted, since the captions
// are UTF-8 already; an empty text becomes "-unbekannt".
std::string Typ_Beschriftung(std::string_view typText) {
    if (const int typ = Katalogtyp(typText)) return std::string(Typ_Beschriftung(typ));
    return win1252ToUtf8(typText) + "-unbekannt";
}

Farbe Typ_Farbe(int typ) {
    // C++ remainders keep the sign of the dividend, so -1 % 15 is -1; adding 15 and reducing again
    // gives 14.
    return Palette[static_cast<size_t>(((typ % 15) + 15) % 15)];
}

// Does not go through Katalogtyp, so numbers outside the catalogue are coloured too: "20" gives
// entry 5. Red is also entry 12, so it does not by itself mark a bad text.
Farbe Typ_Farbe(std::string_view typText) {
    int32_t typ = 0;
    if (!parseWhole32(typText, typ)) return {255, 0, 0};
    return Typ_Farbe(typ);
}

int Sortrang(int typ) {
    assert(istTyp(typ));
    for (size_t rang = 0; rang < KanonischeOrdnung.size(); ++rang)
        if (KanonischeOrdnung[rang] == typ) return static_cast<int>(rang) + 1;
    // Reached only when typ is not in the order table; real ranks start at 1.
    return 0;
}

MapObjekt Typ_Vorgaben(int typ, int16_t n, int16_t aktX) {
    assert(istTyp(typ));
    const Vorgabe& v = Vorgaben[typ - 1];
    MapObjekt o;
    o.Typ = formatNumber(int32_t{typ});
    o.X = formatNumber(int32_t{aktX});
    o.Y = "500";
    o.Width = v.Width;
    o.DivWidth = v.DivWidth;
    o.Height = v.Height;
    o.DivHeight = v.DivHeight;
    o.Kapazitaet = v.Kapazitaet;
    o.Toetlich = v.Toetlich;
    o.Textur = v.Textur;
    // The subtraction is done in int, so even the smallest int16_t does not wrap; n = 5 gives "4".
    if (v.IdAusIndex) o.ID = formatNumber(int32_t{n - 1});
    o.VX = v.VX;
    o.VY = v.VY;
    return o;
}
