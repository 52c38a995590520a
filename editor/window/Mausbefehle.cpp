// SPDX-License-Identifier: MIT
// Mouse interaction on the canvas: selecting a box by pressing it, dragging it, the background.
#include "frmMain.h"

#include "Leinwand.h"
#include "Listeneintraege.h"
#include "TextNumbers.h"

#include <QScopedValueRollback>

void frmMain::picMain_Click() {
    // The panel keeps the last object's texts, but an edit there now writes to no object.
    AktObjekt = -1;
}

void frmMain::pic1_MouseDown(int16_t index) {
    Objekt_Waehlen(index);
}

void frmMain::pic1_MouseMove(int16_t index, Qt::MouseButtons buttons, QPoint screenPos) {
    if (buttons == Qt::LeftButton) {
        const QScopedValueRollback<bool> gesperrt(Sperre, true);
        MausNeu = screenPos;
        DiffX = MausAlt.x() - MausNeu.x();
        DiffY = static_cast<int16_t>(MausAlt.y() - MausNeu.y());
        Kasten& kasten = picMain->pic1[static_cast<size_t>(index)];
        picMain->Kasten_Vormerken(kasten);
        kasten.Left -= static_cast<float>(DiffX);
        kasten.Top -= static_cast<float>(DiffY);
        picMain->Kasten_Vormerken(kasten);
        // The entry keeps showing the old place until the release redraws the list.
        lst1Eintraege->Eintrag_Festhalten(index - 1);
        Objekt_Aendern(index, [this, &kasten](MapObjekt& objekt) {
            objekt.X = formatNumber(Welt_X(kasten.Left, AktX));
            objekt.Y = formatNumber(Welt_Y(kasten.Top));
        });
    }
    MausAlt = screenPos;
}

void frmMain::pic1_MouseUp(int16_t) {
    // The press selected the box's object; should anything have left the selection naming no
    // object since, the panel is not filled from outside the map.
    if (AktObjekt != -1 && (AktObjekt < 1 || AktObjekt > Anzahl(Objekte))) return;
    Objekt_Waehlen(AktObjekt);
}
