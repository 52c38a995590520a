// SPDX-License-Identifier: MIT
#include "Dokument.h"

#include "TextNumbers.h"
#include "Typkatalog.h"

#include <cassert>
#include <utility>
#include <vector>

std::optional<int16_t> Objekt_Erstellen(MapObjekte& objekte, int typ, int16_t aktX)
{
    assert(typ >= 1 && typ <= AnzahlTypen);
    if (Anzahl(objekte) >= MaxObjekte)
        return std::nullopt;
    const auto n = static_cast<int16_t>(Anzahl(objekte) + 1);
    objekte.push_back(Typ_Vorgaben(typ, n, aktX));
    return n;
}

void Objekt_Loeschen(MapObjekte& objekte, int16_t k)
{
    assert(k >= 1 && k <= Anzahl(objekte));
    objekte.erase(objekte.begin() + k);
}

void Objekte_Tauschen(MapObjekte& objekte, int16_t a, int16_t b)
{
    assert(a >= 1 && a <= Anzahl(objekte) && b >= 1 && b <= Anzahl(objekte));
    std::swap(objekte[static_cast<size_t>(a)], objekte[static_cast<size_t>(b)]);
}

std::optional<int16_t> Nach_Oben(MapObjekte& objekte, int16_t k)
{
    if (k < 2 || k > Anzahl(objekte))
        return std::nullopt;
    Objekte_Tauschen(objekte, k, static_cast<int16_t>(k - 1));
    return static_cast<int16_t>(k - 1);
}

std::optional<int16_t> Nach_Unten(MapObjekte& objekte, int16_t k)
{
    if (k < 1 || k >= Anzahl(objekte))
        return std::nullopt;
    Objekte_Tauschen(objekte, k, static_cast<int16_t>(k + 1));
    return static_cast<int16_t>(k + 1);
}

bool Objekte_Ordnen(MapObjekte& objekte, const Tauschbeobachter& beiTausch)
{
    const int16_t n = Anzahl(objekte);
    // Each Typ is read as a number once; the values travel with their records.
    std::vector<std::optional<double>> werte(objekte.size());
    for (int16_t i = 1; i <= n; ++i)
        werte[static_cast<size_t>(i)] = parseReal(objekte[static_cast<size_t>(i)].Typ);

    int16_t t = 1;
    for (const int typ : KanonischeOrdnung) {
        for (int16_t i = 1; i <= n; ++i) {
            const std::optional<double>& wert = werte[static_cast<size_t>(i)];
            // Only the first pass can meet a value that is not a number: it stops there.
            if (!wert)
                return false;
            if (*wert != typ)
                continue;
            Objekte_Tauschen(objekte, i, t);
            std::swap(werte[static_cast<size_t>(i)], werte[static_cast<size_t>(t)]);
            if (beiTausch)
                beiTausch(i, t);
            ++t;
        }
    }
    IDs_Vergeben(objekte);
    return true;
}

void IDs_Vergeben(MapObjekte& objekte)
{
    for (int16_t i = 1; i <= Anzahl(objekte); ++i) {
        MapObjekt& o = objekte[static_cast<size_t>(i)];
        if (Traegt_Linknummer(o.Typ))
            o.ID = formatNumber(int32_t{i - 1});
    }
}
