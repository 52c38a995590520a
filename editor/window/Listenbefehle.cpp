// SPDX-License-Identifier: MIT
// The object list's click and double-click, and the editing commands beside it.
#include "frmMain.h"

#include "Dokument.h"
#include "Listeneintraege.h"
#include "Schritte.h"
#include "Typkatalog.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QRadioButton>
#include <QScopedValueRollback>

int frmMain::Listenposition() const {
    const QModelIndexList zeilen = lst1->selectionModel()->selectedIndexes();
    return zeilen.isEmpty() ? -1 : zeilen.constFirst().row();
}

void frmMain::Listenposition_Setzen(int p) {
    if (p == Listenposition()) return;
    QItemSelectionModel* auswahl = lst1->selectionModel();
    // Either call emits selectionChanged, which runs lst1_Click before it returns.
    if (p < 0) {
        auswahl->clearSelection();
        return;
    }
    Q_ASSERT(p < lst1Eintraege->rowCount());
    auswahl->select(lst1Eintraege->index(p), QItemSelectionModel::ClearAndSelect);
    // The click handling may have rebuilt the list in between; the entry it left highlighted
    // also becomes the keyboard's current entry and is scrolled into view.
    if (Listenposition() == p) {
        const QModelIndex eintrag = lst1Eintraege->index(p);
        auswahl->setCurrentIndex(eintrag, QItemSelectionModel::NoUpdate);
        lst1->scrollTo(eintrag);
    }
}

void frmMain::lst1_Click() {
    const int p = Listenposition();
    if (p < 0) return;
    const QScopedValueRollback<bool> gesperrt(Sperre, true);
    const auto k = static_cast<int16_t>(p + 1);
    // Each panel text this changes redraws, and the rebuilt list loses its highlight: AktObjekt
    // is then 0 for a moment, and setting the highlight back runs this handling again, nested,
    // for the same entry, with a panel that now holds its texts already.
    Werte_Anzeigen(k);
    const auto gewaehlt = static_cast<int16_t>(Listenposition() + 1);
    Auswahl_Wechseln(gewaehlt);
    Listenposition_Setzen(k - 1);
}

void frmMain::lst1_DblClick() {
    const bool ja = dialoge.Loeschen_Bestaetigen(this);
    const int p = Listenposition();
    if (!ja || p < 0) {
        Alles_Zeichnen();
        return;
    }
    const auto k = static_cast<int16_t>(p + 1);
    const Auswahl vorher = Auswahl_Jetzt();
    MapObjekt geloescht = Objekte[static_cast<size_t>(k)];
    Objekt_Entfernen(k);
    Schritt_Anfuegen(new Objektschritt(*this, vorher, k, std::move(geloescht), false));
}

void frmMain::cmdoben_Click() {
    Eintrag_Verschieben(Nach_Oben);
}

void frmMain::cmdUnten_Click() {
    Eintrag_Verschieben(Nach_Unten);
}

void frmMain::Eintrag_Verschieben(Verschieberegel regel) {
    const auto k = static_cast<int16_t>(Listenposition() + 1);
    const Auswahl vorher = Auswahl_Jetzt();
    const std::optional<int16_t> neu = Objekt_Verschieben(regel, k);
    if (neu) Schritt_Anfuegen(new Verschiebeschritt(*this, vorher, regel, k, *neu));
}

void frmMain::cmdOrdnen_Click() {
    // A Typ that is not a number ends the sort where it stands; the list shows that state.
    Sortieren_Als_Schritt(0);
}

void frmMain::cmdNeu_Click() {
    int typ = 1;
    for (int i = 1; i <= AnzahlTypen; ++i) {
        if (Objekt[static_cast<size_t>(i)]->isChecked()) typ = i;
    }
    const Auswahl vorher = Auswahl_Jetzt();
    // A full map takes no further object.
    if (const std::optional<int16_t> n = Objekt_Anhaengen(typ))
        Schritt_Anfuegen(
            new Objektschritt(*this, vorher, *n, Objekte[static_cast<size_t>(*n)], true));
}

Sortierergebnis frmMain::Sortieren_Als_Schritt(int speicherung) {
    const Auswahl vorher = Auswahl_Jetzt();
    Sortierstand stand;
    const Sortierergebnis geordnet = Objekte_Ordnen_Mit_Auswahl(&stand);
    // A map in order with its link numbers right is no step.
    if (!stand.IDIndizes.empty() || stand.Ordnung != Objekte.Ordnung())
        Schritt_Anfuegen(new Ordnungsschritt(*this, vorher, std::move(stand), speicherung));
    return geordnet;
}
