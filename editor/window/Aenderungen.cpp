// SPDX-License-Identifier: MIT
// The changes of the map as the window makes them: each keeps the records, their parsed
// geometry, the boxes and the boxes to be placed again in step, in one place.
#include "frmMain.h"

#include "Dokument.h"
#include "Leinwand.h"
#include "Listeneintraege.h"

#include <QScopedValueRollback>

#include <utility>
#include <vector>

void frmMain::Objekt_Waehlen(int16_t index) {
    AktObjekt = index;
    const QScopedValueRollback<bool> gesperrt(Sperre, true);
    Werte_Anzeigen(index);
}

std::optional<int16_t> frmMain::Objekt_Anhaengen(int typ) {
    const std::optional<int16_t> n = Objekt_Erstellen(Objekte, typ, AktX);
    if (!n) return std::nullopt;
    picMain->Kasten_Hinzufuegen();
    Geometrie_Erneuern(*n);
    return n;
}

void frmMain::Objekt_Entfernen(int16_t k) {
    lst1Eintraege->Breite_Entfernen(k);
    Objekt_Loeschen(Objekte, k);
    // The boxes behind k showed the records that now move one place forward: removing box k
    // leaves each where placing it from its new record would put it, and only the removed box's
    // pixels change. A box still to be placed moves with its mark.
    picMain->Kasten_Entfernen(static_cast<size_t>(k));
    std::erase(zuPlatzieren, k);
    for (int16_t& i : zuPlatzieren)
        if (i > k) --i;
}

std::optional<int16_t> frmMain::Objekt_Verschieben(Verschieberegel regel, int16_t k) {
    const std::optional<int16_t> neu = regel(Objekte, k);
    if (!neu) return std::nullopt;
    Platzieren_Vormerken(k);
    Platzieren_Vormerken(*neu);
    return neu;
}

void frmMain::Objekt_Aendern(int16_t index, const std::function<void(MapObjekt&)>& aenderung) {
    Q_ASSERT(index >= 1 && index <= Anzahl(Objekte));
    aenderung(Objekte[static_cast<size_t>(index)]);
    Geometrie_Erneuern(index);
}

void frmMain::Map_Ersetzen(MapObjekte& objekte, std::vector<Geometrie>* geometrien,
                           std::vector<int>* breiten) {
    std::swap(Objekte, objekte);
    picMain->Kaesten_Ersetzen(Objekte.size() - 1);
    if (geometrien) {
        std::swap(Geometrien, *geometrien);
        Geometrien.resize(Objekte.Slotzahl());
    } else {
        Geometrien.resize(Objekte.Slotzahl());
        Objekte.Je_Slot([this](int16_t i, const MapObjekt& objekt) {
            Geometrien[Objekte.Slot(static_cast<size_t>(i))] = Geometrie_Aus(objekt);
        });
    }
    zuPlatzieren.clear();
    allePlatzieren = true;
    if (breiten)
        lst1Eintraege->Breiten_Uebernehmen(*breiten);
    else
        lst1Eintraege->Breiten_Erneuern();
}

bool frmMain::Objekte_Ordnen_Mit_Auswahl() {
    const bool gewaehlt = AktObjekt >= 1 && AktObjekt <= Anzahl(Objekte);
    int16_t ziel = AktObjekt;
    const Sortierergebnis geordnet = Objekte_Ordnen(Objekte, [this, &ziel](int16_t a, int16_t b) {
        Platzieren_Vormerken(a);
        Platzieren_Vormerken(b);
        if (ziel == a)
            ziel = b;
        else if (ziel == b)
            ziel = a;
    });
    Liste_Fuellen();
    if (gewaehlt) Objekt_Waehlen(ziel);
    return static_cast<bool>(geordnet);
}

Geometrie& frmMain::Geometrie_Von(int16_t index) {
    return Geometrien[Objekte.Slot(static_cast<size_t>(index))];
}

void frmMain::Geometrie_Erneuern(int16_t index) {
    Q_ASSERT(index >= 1 && index <= Anzahl(Objekte));
    if (Geometrien.size() < Objekte.Slotzahl()) Geometrien.resize(Objekte.Slotzahl());
    Geometrie_Von(index) = Geometrie_Aus(Objekte[static_cast<size_t>(index)]);
    Platzieren_Vormerken(index);
    lst1Eintraege->Breite_Erneuern(index);
}

void frmMain::Platzieren_Vormerken(int16_t index) {
    if (allePlatzieren) return;
    // Past an eighth of the boxes, placing all of them costs less than keeping the list.
    if (zuPlatzieren.size() >= picMain->pic1.size() / 8 + 16) {
        zuPlatzieren.clear();
        allePlatzieren = true;
        return;
    }
    zuPlatzieren.push_back(index);
}
