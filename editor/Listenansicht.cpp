// SPDX-License-Identifier: MIT
#include "Listenansicht.h"

#include <QAccessible>

Listenansicht::Listenansicht(QWidget* parent) : QListView(parent) {}

QString Listenansicht::letzteZeile() const {
    const int zeilen = model() ? model()->rowCount(rootIndex()) : 0;
    if (zeilen == 0) return {};
    return model()->index(zeilen - 1, modelColumn(), rootIndex()).data().toString();
}

void Listenansicht::doItemsLayout() {
    QListView::doItemsLayout();
    gelegteZeilen = model() ? model()->rowCount(rootIndex()) : -1;
    gelegteLetzteZeile = letzteZeile();
}

void Listenansicht::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
    const bool gleicheLage = uniformItemSizes() && model() &&
                             model()->rowCount(rootIndex()) == gelegteZeilen &&
                             letzteZeile() == gelegteLetzteZeile;
    if (!gleicheLage) {
        QListView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // The rows in view are painted again from the model. QAbstractItemView would also find the
    // part to repaint by asking for the place of every changed row, a microsecond each; the list
    // has no editors whose data it would have to renew.
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent geaendert(this,
                                                   QAccessibleTableModelChangeEvent::DataChanged);
        geaendert.setFirstRow(topLeft.row());
        geaendert.setFirstColumn(topLeft.column());
        geaendert.setLastRow(bottomRight.row());
        geaendert.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&geaendert);
    }
}
