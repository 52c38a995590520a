// SPDX-License-Identifier: MIT
// The redraw, the list rebuild and the scroll commands.
#include "frmMain.h"

#include "Leinwand.h"
#include "Listeneintraege.h"
#include "TextNumbers.h"
#include "Textwandlung.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>

#include <cstdlib>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

void frmMain::Alles_Zeichnen() {
    // Places boxes from the parsed geometry: a redraw parses nothing, and places again only the
    // boxes whose geometry changed, so the sixteen redraws of one list click stay cheap. Painting
    // follows once per event-loop turn, of the parts of the canvas that changed.
    std::vector<Kasten>& kaesten = picMain->pic1;
    if (allePlatzieren || AktX != platziertBei) {
        for (size_t i = 1; i < kaesten.size(); ++i)
            Kasten_Setzen(kaesten[i], geometrien[Objekte.Slot(i)], AktX);
        picMain->update();
    } else {
        for (const int16_t index : zuPlatzieren) {
            const auto i = static_cast<size_t>(index);
            const Kasten vorher = kaesten[i];
            Kasten_Setzen(kaesten[i], Geometrie_Von(index), AktX);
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
    // A rebuilt list has no highlight, and losing it is no click: no signal reaches lst1_Click.
    // The rebuild repaints every row in view, those that showed highlight and focus among them.
    {
        const QSignalBlocker still(lst1->selectionModel());
        lst1->selectionModel()->clear();
    }
    Anzeige_Setzen(lblAnzahl, u"Anzahl an Objekten : "_s + QString::number(Anzahl(Objekte)));
}

void frmMain::Anzeige_Setzen(QLabel* label, const QString& text) {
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

void frmMain::picMain_Rollen(int rasten) {
    // Each notch is a click on its button, to the same limit.
    for (int i = 0; i < std::abs(rasten); ++i)
        rasten > 0 ? Command2_Click() : Command1_Click();
}

void frmMain::Blaettern_Nach(std::optional<int16_t> neu) {
    if (!neu) return;
    AktX = *neu;
    Anzeige_Setzen(lblAktX, u"AktX : "_s + QString::number(AktX));
    Alles_Zeichnen();
}
