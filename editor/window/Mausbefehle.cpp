// SPDX-License-Identifier: MIT
// Mouse interaction on the canvas: selecting a box by pressing it, dragging it, the background.
#include "frmMain.h"

#include "Schritte.h"

#include <QScopedValueRollback>

void frmMain::picMain_Click() {
    // The panel keeps the last object's texts, but an edit there now writes to no object.
    Auswahl_Wechseln(-1);
}

void frmMain::pic1_MouseDown(int16_t index) {
    // A new drag: its moves are one step, not one with the last drag's.
    ++ziehfolge;
    Objekt_Waehlen(index);
}

void frmMain::pic1_MouseMove(int16_t index, Qt::MouseButtons buttons, QPoint screenPos) {
    if (buttons == Qt::LeftButton) {
        const QScopedValueRollback<bool> gesperrt(Sperre, true);
        MausNeu = screenPos;
        DiffX = MausAlt.x() - MausNeu.x();
        DiffY = static_cast<int16_t>(MausAlt.y() - MausNeu.y());
        const MapObjekt& objekt = Objekte[static_cast<size_t>(index)];
        std::string x = objekt.X;
        std::string y = objekt.Y;
        const Auswahl auswahl = Auswahl_Jetzt();
        Objekt_Ziehen(index);
        // Each step that moved the object joins the drag's step (pushed with the first one).
        if (objekt.X != x || objekt.Y != y)
            Schritt_Anfuegen(
                new Ziehschritt(*this, auswahl, index, ziehfolge, std::move(x), std::move(y)));
    }
    MausAlt = screenPos;
}

void frmMain::pic1_MouseUp(int16_t) {
    // The press selected the box's object; should anything have left the selection naming no
    // object since, the panel is not filled from outside the map.
    if (AktObjekt != -1 && (AktObjekt < 1 || AktObjekt > Anzahl(Objekte))) return;
    Objekt_Waehlen(AktObjekt);
}
