// SPDX-License-Identifier: MIT
#include "Dokument.h"

#include "Prefetch.h"
#include "TextNumbers.h"
#include "Typkatalog.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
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
    objekte.erase(static_cast<size_t>(k));
}

void Objekt_Zuruecklegen(MapObjekte& objekte, int16_t k, MapObjekt objekt) {
    assert(k >= 1 && k <= Anzahl(objekte) + 1 && Anzahl(objekte) < MaxObjekte);
    objekte.insert(static_cast<size_t>(k), std::move(objekt));
}

void Objekte_Tauschen(MapObjekte& objekte, int16_t a, int16_t b) {
    assert(a >= 1 && a <= Anzahl(objekte) && b >= 1 && b <= Anzahl(objekte));
    objekte.swap(static_cast<size_t>(a), static_cast<size_t>(b));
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

// A record's pass in the sort: the position of its Typ's value in the canonical order, or one
// of these two.
constexpr uint8_t OhnePass = 0xFF;  // a number that is no type: no pass takes it
constexpr uint8_t KeineZahl = 0xFE; // the first pass stops at it

// The pass of each type number 1..19 (Sortrang searches the canonical order).
const std::array<uint8_t, AnzahlTypen + 1>& PassVon() {
    static const std::array<uint8_t, AnzahlTypen + 1> passVon = [] {
        std::array<uint8_t, AnzahlTypen + 1> paesse{};
        for (int t = 1; t <= AnzahlTypen; ++t)
            paesse[static_cast<size_t>(t)] = static_cast<uint8_t>(Sortrang(t) - 1);
        return paesse;
    }();
    return passVon;
}

uint8_t Pass(const std::string& typ) {
    double wert = 0;
    if (!parseReal(typ, wert)) return KeineZahl;
    if (!(wert >= 1 && wert <= AnzahlTypen)) return OhnePass;
    const auto typNummer = static_cast<int>(wert);
    if (typNummer != wert) return OhnePass;
    return PassVon()[static_cast<size_t>(typNummer)];
}

// Sets the ID of every object whose Typ is exactly "2", "7" or "17" to its index - 1; the sort
// has noted which ones they are, by index, while it read each Typ for its pass. They lie in runs
// of the map order, their records anywhere in memory: the record some indexes ahead is asked
// for while one is written (0.3 ms of a sort of 32766 objects). The IDs it changes are noted in
// vorher when given.
void IDs_Vergeben(MapObjekte& objekte, const std::vector<uint8_t>& linknummer,
                  Sortierstand* vorher) {
    constexpr size_t Vorlauf = 8;
    const size_t n = objekte.size();
    if (vorher) {
        const auto anzahl =
            static_cast<size_t>(std::count(linknummer.begin(), linknummer.end(), 1));
        vorher->IDIndizes.reserve(anzahl);
        vorher->IDEnden.reserve(anzahl);
    }
    for (size_t i = 1; i < n; ++i) {
        if (i + Vorlauf < n && linknummer[i + Vorlauf]) prefetchForWrite(&objekte[i + Vorlauf].ID);
        if (!linknummer[i]) continue;
        std::string neu = formatNumber(static_cast<int32_t>(i - 1));
        std::string& id = objekte[i].ID;
        if (vorher && id != neu) {
            vorher->IDIndizes.push_back(static_cast<int16_t>(i));
            vorher->IDTexte += id;
            vorher->IDEnden.push_back(vorher->IDTexte.size());
        }
        id = std::move(neu);
    }
}

} // namespace

Sortierergebnis Objekte_Ordnen(MapObjekte& objekte, const Tauschbeobachter& beiTausch,
                               Sortierstand* vorher) {
    const int16_t n = Anzahl(objekte);
    if (vorher) *vorher = {objekte.Ordnung(), {}, {}, {}};
    // Each Typ is read once, for its pass and whether it takes a link number; the passes then
    // swap slot numbers.
    std::vector<uint8_t> pass(objekte.size());
    std::vector<uint8_t> linknummer(objekte.size());
    for (size_t i = 1; i < objekte.size(); ++i) {
        pass[i] = Pass(objekte[i].Typ);
        linknummer[i] = Traegt_Linknummer(objekte[i].Typ);
    }

    // Only the first pass can meet a Typ that is not a number, and it stops there: the swaps made
    // before stay done. No swap before that point moves that record, as each swap takes a record
    // the pass has already looked at.
    const uint8_t* const paesse = pass.data();
    const auto* const keineZahl =
        static_cast<const uint8_t*>(std::memchr(paesse + 1, KeineZahl, static_cast<size_t>(n)));
    size_t t = 1;
    for (uint8_t p = 0; p < AnzahlTypen; ++p) {
        // Before t lie the records of the earlier passes, which this one does not take; the first
        // looks at every record up to the one that stops it. A pass takes its records one by one
        // from the front, so memchr finds each next one (0.3 ms of a sort of 32766 objects).
        const size_t ende = p == 0 && keineZahl ? static_cast<size_t>(keineZahl - paesse)
                                                : static_cast<size_t>(n) + 1;
        for (size_t i = p == 0 ? 1 : t; i < ende; ++i) {
            const auto* const fund =
                static_cast<const uint8_t*>(std::memchr(paesse + i, p, ende - i));
            if (!fund) break;
            i = static_cast<size_t>(fund - paesse);
            objekte.swap(i, t);
            std::swap(pass[i], pass[t]);
            std::swap(linknummer[i], linknummer[t]);
            if (beiTausch) beiTausch(static_cast<int16_t>(i), static_cast<int16_t>(t));
            ++t;
        }
        if (p == 0 && keineZahl) return {static_cast<int16_t>(keineZahl - paesse)};
    }
    IDs_Vergeben(objekte, linknummer, vorher);
    return {};
}

void Ordnen_Zuruecknehmen(MapObjekte& objekte, const Sortierstand& vorher) {
    // The IDs are written back by their index after the sort, so before the order goes back.
    constexpr size_t Vorlauf = 8;
    const std::vector<int16_t>& indizes = vorher.IDIndizes;
    size_t anfang = 0;
    for (size_t k = 0; k < indizes.size(); ++k) {
        if (k + Vorlauf < indizes.size())
            prefetchForWrite(&objekte[static_cast<size_t>(indizes[k + Vorlauf])].ID);
        const size_t ende = vorher.IDEnden[k];
        objekte[static_cast<size_t>(indizes[k])].ID.assign(vorher.IDTexte, anfang, ende - anfang);
        anfang = ende;
    }
    objekte.Ordnung_Setzen(vorher.Ordnung);
}
