// SPDX-License-Identifier: MIT
#include "Listenansicht.h"

#include "Zeilenbilder.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

Listenansicht::Listenansicht(QWidget* parent) : QListView(parent) {
    setItemDelegate(new Zeilenbilder(this));
}

QString Listenansicht::text(int zeile) const {
    return model()->index(zeile, modelColumn(), rootIndex()).data().toString();
}

void Listenansicht::doItemsLayout() {
    QListView::doItemsLayout();
    gelegteZeilen = model() ? model()->rowCount(rootIndex()) : -1;
    gelegteLetzteZeile = gelegteZeilen > 0 ? text(gelegteZeilen - 1) : QString();
    gelegteGroesse =
        gelegteZeilen > 0
            ? sizeHintForIndex(model()->index(gelegteZeilen - 1, modelColumn(), rootIndex()))
            : QSize();
}

bool Listenansicht::Gleiche_Lage() const {
    const int zeilen = model() ? model()->rowCount(rootIndex()) : 0;
    if (!uniformItemSizes() || zeilen != gelegteZeilen) return false;
    if (zeilen == 0 || text(zeilen - 1) == gelegteLetzteZeile) return true;
    // Rows no wider than the view are drawn as wide as the view: only the height counts then.
    const QSize groesse = sizeHintForIndex(model()->index(zeilen - 1, modelColumn(), rootIndex()));
    const int breit = viewport()->width() - 2 * spacing();
    return groesse.height() == gelegteGroesse.height() && groesse.width() <= breit &&
           gelegteGroesse.width() <= breit;
}

void Listenansicht::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
    if (!Gleiche_Lage()) {
        QListView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // What QAbstractItemView does, without asking for the place of every changed row, a
    // microsecond each, to repaint those in view: the rows cover the view. The list has no
    // editors whose data it would renew.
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

void Listenansicht::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        QListView::mousePressEvent(event);
    else
        event->accept();
}

void Listenansicht::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        QListView::mouseReleaseEvent(event);
    else
        event->accept();
}

void Listenansicht::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // QListView selects as for a press; its doubleClicked comes only over an entry that the
    // first click pressed, and the list's double-click counts anywhere in it.
    QListView::mouseDoubleClickEvent(event);
    if (Loeschen) Loeschen();
}

void Listenansicht::keyPressEvent(QKeyEvent* event) {
    const bool entf = event->key() == Qt::Key_Delete &&
                      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (entf && selectionModel() && selectionModel()->hasSelection() && Loeschen) {
        event->accept();
        Loeschen();
        return;
    }
    QListView::keyPressEvent(event);
}
