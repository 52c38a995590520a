// SPDX-License-Identifier: MIT
#include "Dokument.h"

#include "TextNumbers.h"
#include "Typkatalog.h"

#include <cassert>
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

// Moves every record to its place at once: record herkunft[k] goes to slot k.
void Umordnen(MapObjekte& objekte, std::vector<int16_t>& herkunft) {
    for (size_t start = 1; start < herkunft.size(); ++start) {
        if (herkunft[start] == static_cast<int16_t>(start)) continue;
        MapObjekt erster = std::move(objekte[start]);
        size_t k = start;
        for (auto von = static_cast<size_t>(herkunft[k]); von != start;
             von = static_cast<size_t>(herkunft[k])) {
            objekte[k] = std::move(objekte[von]);
            herkunft[k] = static_cast<int16_t>(k);
            k = von;
        }
        objekte[k] = std::move(erster);
        herkunft[k] = static_cast<int16_t>(k);
    }
}

} // namespace

bool Objekte_Ordnen(MapObjekte& objekte, const Tauschbeobachter& beiTausch) {
    const int16_t n = Anzahl(objekte);
    // The passes swap record numbers, not records (seventeen texts each), and read each Typ as
    // a number once; the records then move straight to where the swaps put them.
    std::vector<int16_t> herkunft(objekte.size());
    std::vector<std::optional<double>> werte(objekte.size());
    for (int16_t i = 1; i <= n; ++i) {
        herkunft[static_cast<size_t>(i)] = i;
        werte[static_cast<size_t>(i)] = parseReal(objekte[static_cast<size_t>(i)].Typ);
    }

    const auto durchgaenge = [&] {
        int16_t t = 1;
        for (const int typ : KanonischeOrdnung) {
            for (int16_t i = 1; i <= n; ++i) {
                const auto a = static_cast<size_t>(i);
                const auto b = static_cast<size_t>(t);
                // Only the first pass can meet a value that is not a number: it stops there.
                if (!werte[a]) return false;
                if (*werte[a] != typ) continue;
                std::swap(herkunft[a], herkunft[b]);
                std::swap(werte[a], werte[b]);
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
