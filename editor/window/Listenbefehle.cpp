// SPDX-License-Identifier: MIT
// The object list's click and double-click, and the editing commands beside it.
#include "frmMain.h"

#include "Dokument.h"
#include "Listeneintraege.h"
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
    AktObjekt = static_cast<int16_t>(Listenposition() + 1);
    Listenposition_Setzen(k - 1);
}

void frmMain::lst1_DblClick() {
    const bool ja = dialoge.Loeschen_Bestaetigen(this);
    const int p = Listenposition();
    if (ja && p >= 0) {
        Objekt_Entfernen(static_cast<int16_t>(p + 1));
        // The selection and the panel named the deleted object, or one that has moved: an edit
        // must not write those texts into another object or past the end of the map.
        Objekt_Waehlen(-1);
    }
    Alles_Zeichnen();
}

void frmMain::cmdoben_Click() {
    Eintrag_Verschieben(Nach_Oben);
}

void frmMain::cmdUnten_Click() {
    Eintrag_Verschieben(Nach_Unten);
}

void frmMain::Eintrag_Verschieben(Verschieberegel regel) {
    const auto k = static_cast<int16_t>(Listenposition() + 1);
    const std::optional<int16_t> neu = Objekt_Verschieben(regel, k);
    if (!neu) return;
    Liste_Fuellen();
    // Highlighting the moved object's entry runs the click handling for it.
    Listenposition_Setzen(*neu - 1);
}

void frmMain::cmdOrdnen_Click() {
    // A Typ that is not a number ends the sort where it stands; the list shows that state.
    Objekte_Ordnen_Mit_Auswahl();
}

void frmMain::cmdNeu_Click() {
    int typ = 1;
    for (int i = 1; i <= AnzahlTypen; ++i) {
        if (Objekt[static_cast<size_t>(i)]->isChecked()) typ = i;
    }
    // A full map takes no further object.
    const std::optional<int16_t> n = Objekt_Anhaengen(typ);
    if (!n) return;
    Objekt_Waehlen(*n);
    Alles_Zeichnen();
}
