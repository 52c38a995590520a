// SPDX-License-Identifier: MIT
#include "Dokument.h"

#include "TextNumbers.h"
#include "Typkatalog.h"

#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

std::optional<int16_t> Objekt_Erstellen(MapObjekte& objekte, int typ, int16_t aktX) {
    assert(typ >= 1 && typ <= AnzahlTypen);
    if (Anzahl(objekte) >= MaxObjekte) return std::nullopt;
    const auto n = static_cast<int16_t>(Anzahl(objekte) + 1);
    objekte.push_back(Typ_Vorgaben(typ, n, aktX));
    return n;
}

void Objekt_Loeschen(MapObjekte& objekte, int16_t k) {
    assert(k >= 1 && k <= Anzahl(objekte));
    objekte.erase(objekte.begin() + k);
}

void Objekte_Tauschen(MapObjekte& objekte, int16_t a, int16_t b) {
    assert(a >= 1 && a <= Anzahl(objekte) && b >= 1 && b <= Anzahl(objekte));
    std::swap(objekte[static_cast<size_t>(a)], objekte[static_cast<size_t>(b)]);
}

std::optional<int16_t> Nach_Oben(MapObjekte& objekte, int16_t k) {
    if (k < 2 || k > Anzahl(objekte)) return std::nullopt;
    Objekte_Tauschen(objekte, k, static_cast<int16_t>(k - 1));
    return static_cast<int16_t>(k - 1);
}

std::optional<int16_t> Nach_Unten(MapObjekte& objekte, int16_t k) {
    if (k < 1 || k >= Anzahl(objekte)) return std::nullopt;
    Objekte_Tauschen(objekte, k, static_cast<int16_t>(k + 1));
    return static_cast<int16_t>(k + 1);
}

namespace {

// Asks the processor to fetch a record it will soon move. The records of a large map lie in
// memory in the old order and move in the new one; fetched one at a time, each move waits for
// memory, and that waiting is most of the sort's time.
void vorausholen(const MapObjekt& objekt) {
#if defined(__GNUC__) || defined(__clang__)
    const char* const anfang = reinterpret_cast<const char*>(&objekt);
    for (size_t versatz = 0; versatz < sizeof(MapObjekt); versatz += 64)
        __builtin_prefetch(anfang + versatz);
#else
    (void)objekt;
#endif
}

// Moves every record to its place at once: record herkunft[k] goes to slot k.
void Umordnen(MapObjekte& objekte, std::vector<int16_t>& herkunft) {
    for (size_t start = 1; start < herkunft.size(); ++start) {
        if (herkunft[start] == static_cast<int16_t>(start)) continue;
        MapObjekt erster = std::move(objekte[start]);
        size_t k = start;
        for (auto von = static_cast<size_t>(herkunft[k]); von != start;
             von = static_cast<size_t>(herkunft[k])) {
            // Two moves ahead: one move takes less time than memory needs to deliver a record.
            const auto uebernaechster =
                static_cast<size_t>(herkunft[static_cast<size_t>(herkunft[von])]);
            vorausholen(objekte[uebernaechster]);
            objekte[k] = std::move(objekte[von]);
            herkunft[k] = static_cast<int16_t>(k);
            k = von;
        }
        objekte[k] = std::move(erster);
        herkunft[k] = static_cast<int16_t>(k);
    }
}

// A record's pass in the sort: the position of its Typ's value in the canonical order, or one
// of these two.
constexpr uint8_t OhnePass = 0xFF;  // a number that is no type: no pass takes it
constexpr uint8_t KeineZahl = 0xFE; // the first pass stops at it

uint8_t Pass(const std::string& typ) {
    const std::optional<double> wert = parseReal(typ);
    if (!wert) return KeineZahl;
    if (!(*wert >= 1 && *wert <= AnzahlTypen)) return OhnePass;
    const auto typNummer = static_cast<int>(*wert);
    if (typNummer != *wert) return OhnePass;
    return static_cast<uint8_t>(Sortrang(typNummer) - 1);
}

} // namespace

bool Objekte_Ordnen(MapObjekte& objekte, const Tauschbeobachter& beiTausch) {
    const int16_t n = Anzahl(objekte);
    // The passes swap record numbers, not records (seventeen texts each), and read each Typ as
    // a number once; the records then move straight to where the swaps put them.
    std::vector<int16_t> herkunft(objekte.size());
    std::vector<uint8_t> pass(objekte.size());
    for (int16_t i = 1; i <= n; ++i) {
        herkunft[static_cast<size_t>(i)] = i;
        pass[static_cast<size_t>(i)] = Pass(objekte[static_cast<size_t>(i)].Typ);
    }

    const auto durchgaenge = [&] {
        int16_t t = 1;
        for (uint8_t p = 0; p < AnzahlTypen; ++p) {
            // Before t lie the records of the earlier passes, which this one does not take. The
            // first pass looks at every record: only it can meet a Typ that is not a number, and
            // it stops there.
            for (int16_t i = p == 0 ? int16_t{1} : t; i <= n; ++i) {
                const auto a = static_cast<size_t>(i);
                const auto b = static_cast<size_t>(t);
                if (pass[a] == KeineZahl) return false;
                if (pass[a] != p) continue;
                std::swap(herkunft[a], herkunft[b]);
                std::swap(pass[a], pass[b]);
                if (beiTausch) beiTausch(i, t);
                ++t;
            }
        }
        return true;
    };
    const bool geordnet = durchgaenge();
    // The swaps made before a failure stay done.
    Umordnen(objekte, herkunft);
    if (geordnet) IDs_Vergeben(objekte);
    return geordnet;
}

void IDs_Vergeben(MapObjekte& objekte) {
    for (int16_t i = 1; i <= Anzahl(objekte); ++i) {
        MapObjekt& o = objekte[static_cast<size_t>(i)];
        if (Traegt_Linknummer(o.Typ)) o.ID = formatNumber(int32_t{i - 1});
    }
}
