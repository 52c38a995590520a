// SPDX-License-Identifier: MIT
// Writing a map as the bytes of its file.
#include "MapDatei.h"

#include "MapLayouts.h"
#include "Prefetch.h"
#include "TextNumbers.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>

using namespace Mapformat;

namespace {

// A value that would not read back as it stands: a comma or a CR LF pair splits it.
bool Schreibbar(std::string_view wert) {
    return wert.find(',') == std::string_view::npos && wert.find(CrLf) == std::string_view::npos;
}

// The standard libraries keep short texts in the string's own buffer of at least this many bytes
// (terminator included) and longer ones in a larger block, so that many can be read at data()
// whatever the length: a short value of a map is copied as one block, and its line checked once
// it is made. A library that keeps less (an empty string holding fewer than Block - 1 characters)
// gets each value by its length. The blocks save about 1.1 ms of a save of 32766 objects.
constexpr size_t Block = 16;

bool Bloecke_Lesbar() {
    static const bool lesbar = std::string().capacity() + 1 >= Block;
    return lesbar;
}

// Whether no value of the record holds a comma or a CR LF pair.
bool Werte_Schreibbar(const MapObjekt& o) {
    for (const Feld feld : Eigenschaften)
        if (!Schreibbar(o.*feld)) return false;
    return true;
}

// A made line is searched eight bytes at once (a little-endian word): a loop over the few
// characters of each value mispredicts at its end.
static_assert(std::endian::native == std::endian::little);

// The high bit of exactly those bytes of w that are c.
constexpr uint64_t Gleich(uint64_t w, char c) {
    constexpr uint64_t Eins = 0x0101010101010101;
    constexpr uint64_t Sieben = 0x7F7F7F7F7F7F7F7F;
    const uint64_t x = w ^ (Eins * static_cast<uint8_t>(c));
    return ~(((x & Sieben) + Sieben) | x | Sieben);
}

// How many commas and CRs the laenge bytes at text hold; up to seven bytes past them are read.
size_t Trenner_Zaehlen(const char* text, size_t laenge) {
    constexpr uint64_t Eins = 0x0101010101010101;
    uint64_t anzahl = 0;
    for (size_t k = 0; k < laenge; k += 8) {
        uint64_t wort = 0;
        std::memcpy(&wort, text + k, 8);
        uint64_t treffer = Gleich(wort, ',') | Gleich(wort, '\r');
        if (laenge - k < 8) treffer &= ~(~uint64_t{0} << (8 * (laenge - k)));
        // One per byte found, summed into the top byte.
        anzahl += ((treffer >> 7) * Eins) >> 56;
    }
    return anzahl;
}

// A type-2 object's empty VX and VY are written as "0".
bool Null_Statt_Leer(const Layout& layout, Feld feld) {
    return &layout == &LayoutTyp2 && (feld == &MapObjekt::VX || feld == &MapObjekt::VY);
}

// The longest line of blocks, with the Block bytes its last copy may write past its end.
constexpr size_t KurzeZeile = 17 * (Block + 1) + CrLf.size() + Block;

// The file is made into a buffer that goes to the target a piece at a time: the whole file is
// never held, and a piece is still in the cache when the target copies it out. Against the whole
// file made first, a save of 32766 objects takes 1 ms less, one of 23 MB 22 ms less.
constexpr size_t Stueckgroesse = size_t{256} << 10;

class Stuecke {
public:
    explicit Stuecke(const Schreibziel& zielDazu)
        : ziel(zielDazu), puffer(std::make_unique<char[]>(Kapazitaet)), ende(puffer.get()) {}

    // Where the next bytes go: between two lines there is room for a line of blocks.
    char*& Ende() { return ende; }
    // After each line: hands on what is held once that is a piece.
    bool Weiter() { return ende < puffer.get() + Stueckgroesse || Abgeben(); }
    // Text of any length; one longer than the buffer goes to the target as it is.
    bool Anfuegen(std::string_view text) {
        if (text.size() > static_cast<size_t>(puffer.get() + Kapazitaet - ende)) {
            if (!Abgeben()) return false;
            if (text.size() > Kapazitaet) return ziel(text);
        }
        std::memcpy(ende, text.data(), text.size());
        ende += text.size();
        return true;
    }
    bool Abgeben() {
        const std::string_view stueck(puffer.get(), static_cast<size_t>(ende - puffer.get()));
        ende = puffer.get();
        return stueck.empty() || ziel(stueck);
    }

private:
    static constexpr size_t Kapazitaet = Stueckgroesse + KurzeZeile;
    const Schreibziel& ziel;
    std::unique_ptr<char[]> puffer;
    char* ende;
};

// Writes the value at ende; Block bytes past its end may be overwritten.
void Block_Schreiben(char*& ende, const std::string& wert) {
    if (wert.size() <= Block)
        std::memcpy(ende, wert.data(), Block);
    else
        std::memcpy(ende, wert.data(), wert.size());
    ende += wert.size();
}

void Schreiben(char*& ende, std::string_view text) {
    std::memcpy(ende, text.data(), text.size());
    ende += text.size();
}

// The line goes out without spaces at either end; it ends in a comma, so only the spaces before
// Typ can be there. Typ is a number, so it holds more than spaces.
std::string_view Typ_Ohne_Leerzeichen(const std::string& typ) {
    return std::string_view(typ).substr(typ.find_first_not_of(' '));
}

// The line of a record whose Typ and values are shorter than Block at z, in its layout.
void Zeile_Schreiben(char*& z, const MapObjekt& o, const Layout& layout) {
    if (o.Typ.empty() || o.Typ.front() != ' ')
        Block_Schreiben(z, o.Typ);
    else
        Schreiben(z, Typ_Ohne_Leerzeichen(o.Typ));
    *z++ = ',';
    for (size_t p = 0; p < layout.Anzahl; ++p) {
        const Feld feld = layout.Felder[p];
        if (feld) {
            const std::string& wert = o.*feld;
            if (wert.empty() && Null_Statt_Leer(layout, feld))
                *z++ = '0';
            else
                Block_Schreiben(z, wert);
        }
        *z++ = ',';
    }
    Schreiben(z, CrLf);
}

// The same line for any record that can be written, value by value.
bool Lange_Zeile_Schreiben(Stuecke& aus, const MapObjekt& o, const Layout& layout) {
    bool ok = aus.Anfuegen(Typ_Ohne_Leerzeichen(o.Typ)) && aus.Anfuegen(",");
    for (size_t p = 0; ok && p < layout.Anzahl; ++p) {
        const Feld feld = layout.Felder[p];
        if (feld) {
            const std::string& wert = o.*feld;
            ok = aus.Anfuegen(wert.empty() && Null_Statt_Leer(layout, feld) ? "0" : wert);
        }
        ok = ok && aus.Anfuegen(",");
    }
    return ok && aus.Anfuegen(CrLf);
}

// While a line is written, the record this many lines ahead is asked for: after the sort the
// records lie anywhere in memory, and waiting for each one costs a save of 32766 objects 7 ms.
constexpr size_t Vorlauf = 16;

} // namespace

bool Map_Schreiben(const MapObjekte& objekte, std::string_view hintergrund, const Schreibziel& ziel,
                   bool* nullGeschrieben, int16_t* abgelehnt) {
    assert(objekte.size() >= 1 && Anzahl(objekte) <= MaxObjekte);
    if (abgelehnt) *abgelehnt = 0;
    const auto ablehnen = [abgelehnt](size_t i) {
        if (abgelehnt) *abgelehnt = static_cast<int16_t>(i);
        return false;
    };
    const bool bloecke = Bloecke_Lesbar();
    Stuecke aus(ziel);
    if (!aus.Anfuegen(formatNumber(int32_t{Anzahl(objekte)})) || !aus.Anfuegen(CrLf)) return false;
    bool null = false;
    const size_t n = objekte.size();
    for (size_t i = 1; i < n; ++i) {
        if (i + Vorlauf < n) prefetch(&objekte[i + Vorlauf], sizeof(MapObjekt));
        const MapObjekt& o = objekte[i];
        // A number holds no comma and no line break.
        double typ = 0;
        if (!parseReal(o.Typ, typ)) return ablehnen(i);
        const Layout& layout = Schreiblayout(typ);
        const size_t nullen =
            &layout == &LayoutTyp2 ? size_t{o.VX.empty()} + size_t{o.VY.empty()} : 0;
        null = null || nullen != 0;
        size_t summe = 0;
        size_t oder = o.Typ.size();
        for (const Feld feld : Eigenschaften) {
            summe += (o.*feld).size();
            oder |= (o.*feld).size();
        }
        if (bloecke && oder < Block) {
            // A line of blocks is checked once it is made: it is as long as Typ and all sixteen
            // properties together where none outside the layout is set, and it holds only the
            // commas (one after Typ and each position) and the CR it was given. Only a record
            // where that is not so is searched value by value. Against searching every value,
            // that saves about 1.5 ms of a save of 32766 objects.
            char* const zeile = aus.Ende();
            Zeile_Schreiben(aus.Ende(), o, layout);
            const auto laenge = static_cast<size_t>(aus.Ende() - zeile);
            const size_t trenner = 1 + layout.Anzahl + 1;
            const bool sauber = laenge == Typ_Ohne_Leerzeichen(o.Typ).size() + summe + nullen +
                                              layout.Anzahl + 1 + CrLf.size() &&
                                Trenner_Zaehlen(zeile, laenge) == trenner;
            if (!sauber && !Werte_Schreibbar(o)) return ablehnen(i);
        } else if (!Werte_Schreibbar(o)) {
            return ablehnen(i);
        } else if (!Lange_Zeile_Schreiben(aus, o, layout)) {
            return false;
        }
        if (!aus.Weiter()) return false;
    }
    if (!aus.Anfuegen(trimSpaces(hintergrund)) || !aus.Anfuegen(CrLf) || !aus.Abgeben())
        return false;
    if (nullGeschrieben) *nullGeschrieben = null;
    return true;
}

std::optional<std::string> Map_Schreiben(const MapObjekte& objekte, std::string_view hintergrund,
                                         bool* nullGeschrieben) {
    std::string bytes;
    const auto anhaengen = [&bytes](std::string_view stueck) {
        bytes += stueck;
        return true;
    };
    if (!Map_Schreiben(objekte, hintergrund, anhaengen, nullGeschrieben)) return std::nullopt;
    return bytes;
}

void Geschwindigkeiten_Fuellen(MapObjekte& objekte, std::vector<Objektfeld>* gefuellt) {
    objekte.Je_Slot([gefuellt](int16_t i, MapObjekt& o) {
        double typ = 0;
        if (!parseReal(o.Typ, typ) || &Schreiblayout(typ) != &LayoutTyp2) return;
        for (const Feld feld : {&MapObjekt::VX, &MapObjekt::VY}) {
            if (!(o.*feld).empty()) continue;
            o.*feld = '0';
            if (gefuellt) gefuellt->push_back({i, feld});
        }
    });
}
