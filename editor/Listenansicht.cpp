// SPDX-License-Identifier: MIT
#include "Listenansicht.h"

#include "Zeilenbilder.h"

#include <QAccessible>
#include <QPaintEvent>

#include <algorithm>

Listenansicht::Listenansicht(QWidget* parent) : QListView(parent) {
    setItemDelegate(new Zeilenbilder(this));
}

QString Listenansicht::text(int zeile) const {
    return model()->index(zeile, modelColumn(), rootIndex()).data().toString();
}

std::optional<std::pair<int, int>> Listenansicht::Zeilen_Im_Blick() const {
    const QModelIndex oben = indexAt(QPoint(0, 0));
    if (!oben.isValid()) return std::nullopt;
    const int zeilen = model()->rowCount(rootIndex());
    int unten = oben.row();
    while (unten + 1 < zeilen &&
           visualRect(model()->index(unten + 1, modelColumn(), rootIndex())).top() <
               viewport()->height())
        ++unten;
    return std::pair(oben.row(), unten);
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

void Listenansicht::reset() {
    gemalt.clear();
    QListView::reset();
}

void Listenansicht::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
    if (!Gleiche_Lage()) {
        QListView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // QAbstractItemView would ask for the place of every changed row, a microsecond each, and
    // repaint all of them that are in view; the list has no editors whose data it would renew.
    if (const auto sicht = Zeilen_Im_Blick()) {
        for (int p = std::max(sicht->first, topLeft.row());
             p <= std::min(sicht->second, bottomRight.row()); ++p) {
            const auto zeigt = gemalt.constFind(p);
            if (zeigt == gemalt.cend() || *zeigt != text(p))
                viewport()->update(visualRect(model()->index(p, modelColumn(), rootIndex())));
        }
    }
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

void Listenansicht::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    const auto sicht = model() ? Zeilen_Im_Blick() : std::nullopt;
    if (!sicht) {
        gemalt.clear();
        return;
    }
    // Rows that left the view are painted afresh when they come back.
    gemalt.removeIf([&sicht](const auto& eintrag) {
        return eintrag.key() < sicht->first || eintrag.key() > sicht->second;
    });
    for (int p = sicht->first; p <= sicht->second; ++p) {
        if (event->region().intersects(visualRect(model()->index(p, modelColumn(), rootIndex()))))
            gemalt.insert(p, text(p));
    }
}
