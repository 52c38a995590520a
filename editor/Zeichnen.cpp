// SPDX-License-Identifier: MIT
// The redraw, the list rebuild, the scroll commands and the parsed geometry behind them.
#include "frmMain.h"

#include "Dokument.h"
#include "Leinwand.h"
#include "ObjektListe.h"
#include "TextNumbers.h"
#include "Textwandlung.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

void frmMain::Alles_Zeichnen() {
    // Places boxes from the parsed geometry: a redraw parses nothing, and places again only the
    // boxes whose geometry changed, so the sixteen redraws of one list click stay cheap. Painting
    // follows once per event-loop turn, of the parts of the canvas that changed.
    std::vector<Kasten>& kaesten = picMain->pic1;
    Q_ASSERT(Geometrien.size() == kaesten.size());
    const size_t n = std::min(kaesten.size(), Geometrien.size());
    if (allePlatzieren || AktX != platziertBei) {
        for (size_t i = 1; i < n; ++i)
            Kasten_Setzen(kaesten[i], Geometrien[i], AktX);
        picMain->update();
    } else {
        for (const int16_t index : zuPlatzieren) {
            const auto i = static_cast<size_t>(index);
            if (i >= n) continue;
            const Kasten vorher = kaesten[i];
            Kasten_Setzen(kaesten[i], Geometrien[i], AktX);
            if (kaesten[i] == vorher) continue;
            picMain->Kasten_Vormerken(vorher);
            picMain->Kasten_Vormerken(kaesten[i]);
        }
    }
    zuPlatzieren.clear();
    allePlatzieren = false;
    platziertBei = AktX;
    Liste_Fuellen();
}

void frmMain::Liste_Fuellen() {
    lst1Eintraege->Neu_Aufbauen();
    // A rebuilt list has no highlight, and losing it is no click: no signal reaches lst1_Click,
    // nor the view, which is told here to repaint the rows that showed highlight and focus.
    QItemSelectionModel* auswahl = lst1->selectionModel();
    QModelIndexList markiert = auswahl->selectedIndexes();
    markiert.append(auswahl->currentIndex());
    {
        const QSignalBlocker still(auswahl);
        auswahl->clear();
    }
    for (const QModelIndex& zeile : std::as_const(markiert))
        if (zeile.isValid()) lst1->update(zeile);
    Beschriftung_Setzen(lblAnzahl, u"Anzahl an Objekten : "_s + QString::number(Anzahl(Objekte)));
}

void frmMain::Beschriftung_Setzen(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    label->setText(text);
    label->adjustSize();
}

namespace {

// The new scroll offset, or nullopt when it would leave the 16-bit range.
std::optional<int16_t> verschoben(int16_t aktX, int schritt) {
    const int neu = aktX + schritt;
    if (neu < std::numeric_limits<int16_t>::min() || neu > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(neu);
}

} // namespace

void frmMain::Command1_Click() {
    Blaettern_Nach(verschoben(AktX, -100));
}

void frmMain::Command2_Click() {
    Blaettern_Nach(verschoben(AktX, 100));
}

void frmMain::cmdjump_Click() {
    // The jump target is never stored, so a minus sign pasted from a document (U+2212) may stand
    // for the ASCII one that the number syntax has.
    const std::optional<std::string> text =
        zuWin1252(QString(txtTo->text()).replace(u'\u2212', u'-'));
    if (!text || !isNumeric(*text)) return;
    Blaettern_Nach(parseWhole16(*text));
}

void frmMain::Blaettern_Nach(std::optional<int16_t> neu) {
    if (!neu) return;
    AktX = *neu;
    Beschriftung_Setzen(lblAktX, u"AktX : "_s + QString::number(AktX));
    Alles_Zeichnen();
}

void frmMain::Platzieren_Vormerken(int16_t index) {
    if (allePlatzieren) return;
    // Past an eighth of the boxes, placing all of them costs less than keeping the list.
    if (zuPlatzieren.size() >= Geometrien.size() / 8 + 16) {
        zuPlatzieren.clear();
        allePlatzieren = true;
        return;
    }
    zuPlatzieren.push_back(index);
}

void frmMain::Geometrie_Erneuern(int16_t index) {
    Q_ASSERT(index >= 1 && index <= Anzahl(Objekte));
    if (Geometrien.size() < Objekte.size()) Geometrien.resize(Objekte.size());
    Geometrien[static_cast<size_t>(index)] = Geometrie_Aus(Objekte[static_cast<size_t>(index)]);
    Platzieren_Vormerken(index);
}

void frmMain::Geometrien_Erneuern() {
    Geometrien.resize(Objekte.size());
    for (size_t i = 1; i < Objekte.size(); ++i)
        Geometrien[i] = Geometrie_Aus(Objekte[i]);
    allePlatzieren = true;
}

void frmMain::Geometrie_Entfernen(int16_t k) {
    Q_ASSERT(k >= 1 && static_cast<size_t>(k) < Geometrien.size());
    Geometrien.erase(Geometrien.begin() + k);
    // Every box from k on takes the place of the record that moved into its index.
    for (size_t i = static_cast<size_t>(k); i < Geometrien.size() && !allePlatzieren; ++i)
        Platzieren_Vormerken(static_cast<int16_t>(i));
}

void frmMain::Geometrien_Tauschen(int16_t a, int16_t b) {
    std::swap(Geometrien[static_cast<size_t>(a)], Geometrien[static_cast<size_t>(b)]);
    Platzieren_Vormerken(a);
    Platzieren_Vormerken(b);
}

bool frmMain::Objekte_Ordnen_Mit_Auswahl() {
    const bool gewaehlt = AktObjekt >= 1 && AktObjekt <= Anzahl(Objekte);
    int16_t ziel = AktObjekt;
    const bool geordnet = Objekte_Ordnen(Objekte, [this, &ziel](int16_t a, int16_t b) {
        Geometrien_Tauschen(a, b);
        if (ziel == a)
            ziel = b;
        else if (ziel == b)
            ziel = a;
    });
    Liste_Fuellen();
    if (gewaehlt) {
        AktObjekt = ziel;
        const QScopedValueRollback<bool> gesperrt(Sperre, true);
        Werte_Anzeigen(AktObjekt);
    }
    return geordnet;
}
