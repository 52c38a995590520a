// SPDX-License-Identifier: MIT
// The changes of the map as the window makes them: each keeps the records, their parsed
// geometry, the boxes and the boxes to be placed again in step, in one place, and ends in the
// refresh that its change needs.
#include "frmMain.h"

#include "Dokument.h"
#include "Eingabefilter.h"
#include "Leinwand.h"
#include "Listeneintraege.h"
#include "MapDatei.h"
#include "TextNumbers.h"
#include "Textwandlung.h"

#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>
#include <vector>

void frmMain::Auswahl_Wechseln(int16_t index) {
    if (index != AktObjekt) ++auswahlfolge;
    AktObjekt = index;
}

bool frmMain::Objekt_Gewaehlt() const {
    return AktObjekt >= 1 && AktObjekt <= Anzahl(Objekte);
}

void frmMain::Objekt_Waehlen(int16_t index) {
    Auswahl_Wechseln(index);
    const QScopedValueRollback<bool> gesperrt(Sperre, true);
    Werte_Anzeigen(index);
}

Auswahl frmMain::Auswahl_Jetzt() const {
    Auswahl auswahl;
    if (Objekt_Gewaehlt()) {
        auswahl.Objekt = AktObjekt;
        return auswahl;
    }
    for (size_t k = 0; k < Panel.size(); ++k)
        auswahl.Panel[k] = Panel[k]->text();
    return auswahl;
}

void frmMain::Auswahl_Herstellen(const Auswahl& auswahl) {
    // Whatever was typed since, the step's state follows: a new keystroke is a new step.
    ++auswahlfolge;
    if (auswahl.Objekt != -1) {
        Objekt_Waehlen(auswahl.Objekt);
        return;
    }
    AktObjekt = -1;
    const QScopedValueRollback<bool> gesperrt(Sperre, true);
    for (size_t k = 0; k < Panel.size(); ++k)
        Eingabefilter::Text_Setzen(Panel[k], auswahl.Panel[k]);
}

std::optional<int16_t> frmMain::Objekt_Anhaengen(int typ) {
    const std::optional<int16_t> n = Objekt_Erstellen(Objekte, typ, AktX);
    if (!n) return std::nullopt;
    Neues_Objekt_Zeigen(*n);
    return n;
}

void frmMain::Objekt_Einsetzen(int16_t k, MapObjekt objekt) {
    Objekt_Zuruecklegen(Objekte, k, std::move(objekt));
    Neues_Objekt_Zeigen(k);
}

void frmMain::Neues_Objekt_Zeigen(int16_t k) {
    // The boxes from k on showed the records that now move one place back: a new box at k leaves
    // each where placing it from its new record would put it. A box still to be placed moves
    // with its mark.
    picMain->Kasten_Einfuegen(static_cast<size_t>(k));
    for (int16_t& i : zuPlatzieren)
        if (i >= k) ++i;
    Geometrie_Erneuern(k);
    Objekt_Waehlen(k);
    Alles_Zeichnen();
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
    // The selection and the panel named the deleted object, or one that has moved: an edit must
    // not write those texts into another object or past the end of the map.
    Objekt_Waehlen(-1);
    Alles_Zeichnen();
}

std::optional<int16_t> frmMain::Objekt_Verschieben(Verschieberegel regel, int16_t k) {
    const std::optional<int16_t> neu = regel(Objekte, k);
    if (!neu) return std::nullopt;
    Platzieren_Vormerken(k);
    Platzieren_Vormerken(*neu);
    Liste_Fuellen();
    // Highlighting the moved object's entry runs the click handling for it.
    Listenposition_Setzen(*neu - 1);
    return neu;
}

void frmMain::Objekt_Aendern(int16_t index, const std::function<void(MapObjekt&)>& aenderung) {
    Q_ASSERT(index >= 1 && index <= Anzahl(Objekte));
    aenderung(Objekte[static_cast<size_t>(index)]);
    Geometrie_Erneuern(index);
    Alles_Zeichnen();
}

void frmMain::Objekt_Ziehen(int16_t index) {
    Q_ASSERT(index >= 1 && index <= Anzahl(Objekte));
    Kasten& kasten = picMain->pic1[static_cast<size_t>(index)];
    picMain->Kasten_Vormerken(kasten);
    kasten.Left -= static_cast<float>(DiffX);
    kasten.Top -= static_cast<float>(DiffY);
    picMain->Kasten_Vormerken(kasten);
    // The entry keeps showing the old place until the release redraws the list.
    lst1Eintraege->Eintrag_Festhalten(index - 1);
    MapObjekt& objekt = Objekte[static_cast<size_t>(index)];
    objekt.X = formatNumber(Welt_X(kasten.Left, AktX));
    objekt.Y = formatNumber(Welt_Y(kasten.Top));
    Geometrie_Erneuern(index);
}

void frmMain::Map_Ersetzen(MapObjekte& objekte, std::vector<Geometrie>& neueGeometrien,
                           std::vector<int>& neueBreiten) {
    std::swap(Objekte, objekte);
    picMain->Kaesten_Ersetzen(Objekte.size() - 1);
    std::swap(geometrien, neueGeometrien);
    geometrien.resize(Objekte.Slotzahl());
    zuPlatzieren.clear();
    allePlatzieren = true;
    lst1Eintraege->Breiten_Uebernehmen(neueBreiten);
}

Sortierergebnis frmMain::Objekte_Ordnen_Mit_Auswahl(Sortierstand* vorher) {
    const bool gewaehlt = Objekt_Gewaehlt();
    int16_t ziel = AktObjekt;
    const Sortierergebnis geordnet = Objekte_Ordnen(
        Objekte,
        [this, &ziel](int16_t a, int16_t b) {
            Platzieren_Vormerken(a);
            Platzieren_Vormerken(b);
            if (ziel == a)
                ziel = b;
            else if (ziel == b)
                ziel = a;
        },
        vorher);
    Liste_Fuellen();
    if (gewaehlt) Objekt_Waehlen(ziel);
    return geordnet;
}

void frmMain::Objekte_Zurueckordnen(const Sortierstand& vorher) {
    const bool gewaehlt = Objekt_Gewaehlt();
    const uint16_t slot = gewaehlt ? Objekte.Slot(static_cast<size_t>(AktObjekt)) : 0;
    Ordnen_Zuruecknehmen(Objekte, vorher);
    // Nearly every object has moved: the next redraw places every box.
    zuPlatzieren.clear();
    allePlatzieren = true;
    Liste_Fuellen();
    if (!gewaehlt) return;
    const std::vector<uint16_t>& ordnung = Objekte.Ordnung();
    Objekt_Waehlen(
        static_cast<int16_t>(std::find(ordnung.begin(), ordnung.end(), slot) - ordnung.begin()));
}

std::vector<Objektfeld> frmMain::Geschwindigkeiten_Fuellen_Mit_Auswahl() {
    std::vector<Objektfeld> gefuellt;
    Geschwindigkeiten_Fuellen(Objekte, &gefuellt);
    if (Objekt_Gewaehlt()) Objekt_Waehlen(AktObjekt);
    return gefuellt;
}

void frmMain::Geschwindigkeiten_Setzen(const std::vector<Objektfeld>& felder, const char* text) {
    // VX and VY are no part of a box or a list entry; only the panel shows them.
    for (const Objektfeld& feld : felder)
        Objekte[static_cast<size_t>(feld.Index)].*feld.Feld = text;
    if (Objekt_Gewaehlt()) Objekt_Waehlen(AktObjekt);
}

void frmMain::Hintergrund_Setzen(std::string name) {
    hintergrund = std::move(name);
    // The box that the designer types in holds the name already, and keeps its cursor.
    const QString text = ausWin1252(hintergrund);
    if (txtHG->text() != text) Eingabefilter::Text_Setzen(txtHG, text);
}

Geometrie& frmMain::Geometrie_Von(int16_t index) {
    return geometrien[Objekte.Slot(static_cast<size_t>(index))];
}

void frmMain::Geometrie_Erneuern(int16_t index) {
    Q_ASSERT(index >= 1 && index <= Anzahl(Objekte));
    if (geometrien.size() < Objekte.Slotzahl()) geometrien.resize(Objekte.Slotzahl());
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
