// SPDX-License-Identifier: MIT
#include "MapDatei.h"

#include "TextNumbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using Feld = std::string MapObjekt::*;

// The positions after Typ of one layout; nullptr is a position that is always empty.
struct Layout {
    std::array<Feld, 16> Felder;
    size_t Anzahl;
};

constexpr Layout LayoutTyp2 = {{&MapObjekt::X, &MapObjekt::Y, &MapObjekt::Width,
                                &MapObjekt::DivWidth, &MapObjekt::Height, &MapObjekt::DivHeight,
                                nullptr, &MapObjekt::Toetlich, &MapObjekt::Textur, &MapObjekt::ID,
                                &MapObjekt::MaxLinks, &MapObjekt::MaxRechts, &MapObjekt::MaxUnten,
                                &MapObjekt::MaxOben, &MapObjekt::VX, &MapObjekt::VY},
                               16};
constexpr Layout LayoutTyp7 = {{&MapObjekt::X, &MapObjekt::Y, &MapObjekt::Width,
                                &MapObjekt::DivWidth, &MapObjekt::Height, &MapObjekt::DivHeight,
                                nullptr, &MapObjekt::Toetlich, &MapObjekt::Textur, &MapObjekt::ID},
                               10};
constexpr Layout LayoutTyp17 = {{&MapObjekt::X, &MapObjekt::Y, &MapObjekt::Width,
                                 &MapObjekt::DivWidth, &MapObjekt::Height, &MapObjekt::DivHeight,
                                 &MapObjekt::Kapazitaet, &MapObjekt::Toetlich, &MapObjekt::Textur,
                                 &MapObjekt::ID},
                                10};
constexpr Layout LayoutTyp16 = {
    {&MapObjekt::X, &MapObjekt::Y, &MapObjekt::Width, &MapObjekt::DivWidth, &MapObjekt::Height,
     &MapObjekt::DivHeight, nullptr, nullptr, &MapObjekt::Textur, &MapObjekt::VX, &MapObjekt::VY},
    11};
constexpr Layout LayoutAllgemein = {
    {&MapObjekt::X, &MapObjekt::Y, &MapObjekt::Width, &MapObjekt::DivWidth, &MapObjekt::Height,
     &MapObjekt::DivHeight, &MapObjekt::Kapazitaet, &MapObjekt::Toetlich, &MapObjekt::Textur},
    9};

// The reader walks a layout alongside the record's properties.
constexpr bool inRecordOrder(const Layout& layout) {
    size_t k = 0;
    for (size_t p = 0; p < layout.Anzahl; ++p) {
        if (!layout.Felder[p]) continue;
        while (k < Eigenschaften.size() && Eigenschaften[k] != layout.Felder[p])
            ++k;
        if (k == Eigenschaften.size()) return false;
        ++k;
    }
    return true;
}
static_assert(inRecordOrder(LayoutTyp2) && inRecordOrder(LayoutTyp7) &&
              inRecordOrder(LayoutTyp17) && inRecordOrder(LayoutTyp16) &&
              inRecordOrder(LayoutAllgemein));

// The reader chooses by the exact text of Typ...
const Layout& Leselayout(std::string_view typ) {
    if (typ == "2") return LayoutTyp2;
    if (typ == "7") return LayoutTyp7;
    if (typ == "17") return LayoutTyp17;
    if (typ == "16") return LayoutTyp16;
    return LayoutAllgemein;
}

// ...the writer by its numeric value, so that "02" is written as type 2.
const Layout& Schreiblayout(double typ) {
    if (typ == 2) return LayoutTyp2;
    if (typ == 7) return LayoutTyp7;
    if (typ == 17) return LayoutTyp17;
    if (typ == 16) return LayoutTyp16;
    return LayoutAllgemein;
}

constexpr std::string_view CrLf = "\r\n";

// The values of a map are a few characters each: a loop over each one's characters mispredicts
// at its end. Reader and writer look at eight bytes at once instead (a little-endian word).
static_assert(std::endian::native == std::endian::little);

// The high bit of each byte of w that is c. A byte after such a one may be marked too, so the
// first byte marked is always a c.
constexpr uint64_t Markiert(uint64_t w, char c) {
    constexpr uint64_t Eins = 0x0101010101010101;
    constexpr uint64_t Hoch = 0x8080808080808080;
    const uint64_t x = w ^ (Eins * static_cast<uint8_t>(c));
    return (x - Eins) & ~x & Hoch;
}

// Takes the text before the next CR LF off the front of rest, with that CR LF. Where none is
// left the whole rest is the line, as if the CR LF that reading appends were there.
std::string_view Zeile_Nehmen(std::string_view& rest) {
    const size_t ende = rest.find(CrLf);
    if (ende == std::string_view::npos) {
        const std::string_view zeile = rest;
        rest = {};
        return zeile;
    }
    const std::string_view zeile = rest.substr(0, ende);
    rest.remove_prefix(ende + CrLf.size());
    return zeile;
}

// The first comma in [von, ende), or ende; grenze is the end of the readable bytes (at or
// after ende), up to which whole words are read.
const char* Komma_Suchen(const char* von, const char* ende, const char* grenze) {
    for (; von < ende && grenze - von >= 8; von += 8) {
        uint64_t wort = 0;
        std::memcpy(&wort, von, 8);
        if (const uint64_t komma = Markiert(wort, ','); komma != 0)
            return std::min(von + std::countr_zero(komma) / 8, ende);
    }
    while (von < ende && *von != ',')
        ++von;
    return std::min(von, ende);
}

// Takes the text before the next comma off the front of rest into feld, trimmed, with that
// comma; false when no comma is left. The field comes back in registers rather than as an
// optional in memory. Lines of long texts (Lang) search with memchr.
template <bool Lang>
inline bool Feld_Nehmen(std::string_view& rest, std::string_view& feld, const char* grenze) {
    const char* const anfang = rest.data();
    const char* const ende = anfang + rest.size();
    const char* komma = nullptr;
    if constexpr (Lang) {
        komma = static_cast<const char*>(std::memchr(anfang, ',', rest.size()));
        if (!komma) return false;
    } else {
        komma = Komma_Suchen(anfang, ende, grenze);
        if (komma == ende) return false;
    }
    const char* a = anfang;
    const char* e = komma;
    while (a != e && *a == ' ')
        ++a;
    while (e != a && e[-1] == ' ')
        --e;
    rest.remove_prefix(static_cast<size_t>(komma - anfang) + 1);
    feld = std::string_view(a, static_cast<size_t>(e - a));
    return true;
}

// Sets every text of objekt, also those its layout leaves empty: the record may have held
// another object before.
template <bool Lang>
bool Objektzeile_Lesen(std::string_view zeile, MapObjekt& objekt, const char* grenze) {
    std::string_view typ;
    if (!Feld_Nehmen<Lang>(zeile, typ, grenze)) return false;
    objekt.Typ = typ;
    const Layout& layout = Leselayout(typ);
    // The layout holds properties in record order: those between two it holds are empty.
    size_t k = 0;
    const auto leerenBis = [&objekt, &k](Feld feld) {
        for (; k < Eigenschaften.size() && Eigenschaften[k] != feld; ++k)
            (objekt.*Eigenschaften[k]).clear();
    };
    for (size_t p = 0; p < layout.Anzahl; ++p) {
        std::string_view wert;
        if (!Feld_Nehmen<Lang>(zeile, wert, grenze)) return false;
        if (!layout.Felder[p]) continue;
        leerenBis(layout.Felder[p]);
        objekt.*Eigenschaften[k++] = wert;
    }
    leerenBis(nullptr);
    return true;
}

// Why the count line zeile (the text before the first CR LF, untrimmed) did not give a count.
Lesefehler Anzahlfehler(std::string_view zeile) {
    if (!parseReal(trimSpaces(zeile))) {
        return zeile.find('\n') != std::string_view::npos ? Lesefehler::NurLf
                                                          : Lesefehler::AnzahlKeineZahl;
    }
    return Lesefehler::AnzahlAusserhalb;
}

// Why the object line zeile, which Objektzeile_Lesen refused, cannot be read; letzte tells that
// no line followed it, so that a line without any comma there is the background line.
void Objektzeilenfehler(std::string_view zeile, bool letzte, MapFehler& fehler) {
    zeile = trimSpaces(zeile);
    const size_t kommas = static_cast<size_t>(std::count(zeile.begin(), zeile.end(), ','));
    if (letzte && kommas == 0) {
        fehler.Grund = Lesefehler::ZuWenigZeilen;
    } else if (zeile.empty()) {
        fehler.Grund = Lesefehler::LeereZeile;
    } else {
        fehler.Grund = Lesefehler::ZuWenigKommas;
        fehler.Typ = trimSpaces(zeile.substr(0, zeile.find(',')));
        fehler.KommasNoetig = static_cast<int32_t>(Leselayout(fehler.Typ).Anzahl + 1);
        fehler.KommasGefunden = static_cast<int32_t>(kommas);
    }
}

// A line longer than this holds fields longer than a plain loop searches fast.
constexpr size_t LangeZeile = 256;

// grenze is the end of the bytes that may be read: the end of the file's content.
bool Objektzeile_Lesen(std::string_view zeile, MapObjekt& objekt, const char* grenze) {
    zeile = trimSpaces(zeile);
    return zeile.size() > LangeZeile ? Objektzeile_Lesen<true>(zeile, objekt, grenze)
                                     : Objektzeile_Lesen<false>(zeile, objekt, grenze);
}

// A value that would not read back as it stands: a comma or a CR LF pair splits it.
bool Schreibbar(std::string_view wert) {
    return wert.find(',') == std::string_view::npos && wert.find(CrLf) == std::string_view::npos;
}

// The standard libraries keep short texts in the string's own buffer of at least this many bytes
// (terminator included) and longer ones in a larger block, so that many can be read at data()
// whatever the length: a value of a map is checked and copied as one block. A library that keeps
// less (an empty string holding fewer than Block - 1 characters) gets each value by its length.
constexpr size_t Block = 16;

bool Bloecke_Lesbar() {
    static const bool lesbar = std::string().capacity() + 1 >= Block;
    return lesbar;
}

// Whether the value holds a comma or a CR among its first Block bytes, without a branch.
bool Verdaechtig(const std::string& wert) {
    uint64_t vorn = 0;
    uint64_t hinten = 0;
    std::memcpy(&vorn, wert.data(), 8);
    std::memcpy(&hinten, wert.data() + 8, 8);
    // Bytes marked past one that is a comma or a CR lie past it: a value holds one exactly when
    // one of its own bytes is marked.
    const auto treffer = [](uint64_t w) { return Markiert(w, ',') | Markiert(w, '\r'); };
    const size_t n = wert.size();
    constexpr uint64_t Alle = ~uint64_t{0};
    const uint64_t vornMaske = n >= 8 ? Alle : ~(Alle << (8 * n));
    const uint64_t hintenMaske = n >= 16 ? Alle : n <= 8 ? 0 : ~(Alle << (8 * (n - 8)));
    return ((treffer(vorn) & vornMaske) | (treffer(hinten) & hintenMaske)) != 0;
}

// Writes the value at ende; with Bloecke Block bytes past its end may be overwritten.
template <bool Bloecke> void Schreiben(char*& ende, const std::string& wert) {
    if (Bloecke && wert.size() <= Block)
        std::memcpy(ende, wert.data(), Block);
    else
        std::memcpy(ende, wert.data(), wert.size());
    ende += wert.size();
}

void Schreiben(char*& ende, std::string_view text) {
    std::memcpy(ende, text.data(), text.size());
    ende += text.size();
}

// Whether no value of the record holds a comma or a CR LF pair. Only a record where one may
// hold a comma or a CR is searched exactly.
bool Werte_Schreibbar(const MapObjekt& o, bool bloecke) {
    if (bloecke) {
        bool verdacht = false;
        for (const Feld feld : Eigenschaften) {
            const std::string& wert = o.*feld;
            verdacht |= (wert.size() > Block) | Verdaechtig(wert);
        }
        if (!verdacht) return true;
    }
    for (const Feld feld : Eigenschaften)
        if (!Schreibbar(o.*feld)) return false;
    return true;
}

// The record's line at z, in the layout of its Typ's value.
template <bool Bloecke> void Zeile_Schreiben(char* z, const MapObjekt& o, const Layout& layout) {
    // The line goes out without spaces at either end; it ends in a comma, so only the spaces
    // before Typ can be there.
    if (o.Typ.empty() || o.Typ.front() != ' ')
        Schreiben<Bloecke>(z, o.Typ);
    else
        Schreiben(z, std::string_view(o.Typ).substr(o.Typ.find_first_not_of(' ')));
    *z++ = ',';
    for (size_t p = 0; p < layout.Anzahl; ++p) {
        const Feld feld = layout.Felder[p];
        if (feld) {
            const std::string& wert = o.*feld;
            // A type-2 object's empty VX and VY are written as "0".
            if (wert.empty() && &layout == &LayoutTyp2 &&
                (feld == &MapObjekt::VX || feld == &MapObjekt::VY))
                *z++ = '0';
            else
                Schreiben<Bloecke>(z, wert);
        }
        *z++ = ',';
    }
    Schreiben(z, CrLf);
}

} // namespace

std::optional<MapInhalt> Map_Lesen(std::string_view inhalt, MapFehler* fehler) {
    MapInhalt karte;
    if (!Map_Lesen(inhalt, karte, fehler)) return std::nullopt;
    return karte;
}

bool Map_Lesen(std::string_view inhalt, MapInhalt& ziel, MapFehler* fehler,
               const Lesebeobachter& beiObjekt) {
    std::string_view rest = trimSpaces(inhalt);
    const std::string_view anzahlZeile = Zeile_Nehmen(rest);
    const std::optional<int32_t> anzahl = parseWhole32(trimSpaces(anzahlZeile));
    if (!anzahl || *anzahl < 0 || *anzahl > MaxObjekte) {
        if (fehler) {
            *fehler = MapFehler();
            fehler->Zeile = 1;
            if (!trimSpaces(inhalt).empty()) fehler->Grund = Anzahlfehler(anzahlZeile);
        }
        return false;
    }

    ziel.Objekte.resize(static_cast<size_t>(*anzahl) + 1);
    ziel.Objekte.front() = MapObjekt();
    for (int16_t i = 1; i <= *anzahl; ++i) {
        MapObjekt& objekt = ziel.Objekte[static_cast<size_t>(i)];
        const std::string_view zeile = Zeile_Nehmen(rest);
        if (!Objektzeile_Lesen(zeile, objekt, inhalt.data() + inhalt.size())) {
            if (fehler) {
                *fehler = MapFehler();
                fehler->Zeile = i + 1;
                fehler->Objekt = i;
                Objektzeilenfehler(zeile, rest.empty(), *fehler);
            }
            return false;
        }
        if (beiObjekt) beiObjekt(i, objekt);
    }

    const size_t anfang = rest.find_first_not_of(" \r\n");
    if (anfang == std::string_view::npos)
        ziel.Hintergrund.clear();
    else
        ziel.Hintergrund = rest.substr(anfang, rest.find_last_not_of(" \r\n") - anfang + 1);
    return true;
}

std::optional<std::string> Map_Schreiben(const MapObjekte& objekte, std::string_view hintergrund,
                                         bool* nullGeschrieben) {
    assert(objekte.size() >= 1 && Anzahl(objekte) <= MaxObjekte);
    // Everything is checked, and each line's length counted, before the first byte is produced. The
    // records are read in memory order: after a sort the map order jumps through memory, so each
    // line is written to its place in the file from where its record lies.
    struct Zeile {
        const Layout* layout = nullptr;
        size_t anfang = 0; // the line's first byte in the file
    };
    std::vector<Zeile> zeilen(objekte.size() + 1);
    bool schreibbar = true;
    bool null = false;
    const bool bloecke = Bloecke_Lesbar();
    objekte.Je_Slot([&](int16_t i, const MapObjekt& o) {
        // A number holds no comma and no line break.
        double typ = 0;
        schreibbar = schreibbar && parseReal(o.Typ, typ) && Werte_Schreibbar(o, bloecke);
        if (!schreibbar) return;
        const Layout& layout = Schreiblayout(typ);
        size_t laenge =
            o.Typ.size() - o.Typ.find_first_not_of(' ') + 1 + layout.Anzahl + CrLf.size();
        for (size_t p = 0; p < layout.Anzahl; ++p)
            if (layout.Felder[p]) laenge += (o.*layout.Felder[p]).size();
        if (&layout == &LayoutTyp2) {
            const size_t nullen = size_t{o.VX.empty()} + size_t{o.VY.empty()};
            laenge += nullen;
            null = null || nullen != 0;
        }
        zeilen[static_cast<size_t>(i)] = {&layout, laenge};
    });
    if (!schreibbar) return std::nullopt;
    if (nullGeschrieben) *nullGeschrieben = null;

    const std::string anzahl = formatNumber(int32_t{Anzahl(objekte)});
    const std::string_view hg = trimSpaces(hintergrund);
    size_t groesse = anzahl.size() + CrLf.size();
    for (size_t i = 1; i < zeilen.size(); ++i)
        groesse += std::exchange(zeilen[i].anfang, groesse);
    // zeilen[N + 1] begins where the background line does.
    groesse += hg.size() + CrLf.size();

    std::string bytes(groesse, '\0');
    char* ende = bytes.data();
    Schreiben(ende, anzahl);
    Schreiben(ende, CrLf);
    objekte.Je_Slot([&](int16_t i, const MapObjekt& o) {
        const auto k = static_cast<size_t>(i);
        const size_t laenge = zeilen[k + 1].anfang - zeilen[k].anfang;
        char* const ziel = bytes.data() + zeilen[k].anfang;
        // A line is made in a buffer of its own, where its values can be copied as blocks, and
        // then copied to its place; a long one is written there directly.
        constexpr size_t Puffer = 256;
        if (bloecke && laenge + Block <= Puffer) {
            char zeile[Puffer];
            Zeile_Schreiben<true>(zeile, o, *zeilen[k].layout);
            std::memcpy(ziel, zeile, laenge);
        } else {
            Zeile_Schreiben<false>(ziel, o, *zeilen[k].layout);
        }
    });
    ende = bytes.data() + zeilen.back().anfang;
    Schreiben(ende, hg);
    Schreiben(ende, CrLf);
    assert(ende == bytes.data() + bytes.size());
    return bytes;
}

void Geschwindigkeiten_Fuellen(MapObjekte& objekte) {
    objekte.Je_Slot([](int16_t, MapObjekt& o) {
        double typ = 0;
        if (!parseReal(o.Typ, typ) || &Schreiblayout(typ) != &LayoutTyp2) return;
        if (o.VX.empty()) o.VX = '0';
        if (o.VY.empty()) o.VY = '0';
    });
}
