// SPDX-License-Identifier: MIT
// How the object list paints a row: as QStyledItemDelegate does, through an image of the row.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Laying out a row's text costs tens of microseconds, and a list rebuilt after a delete or a new
// object shows the same rows as before, one place further or not moved at all. Each row is
// painted by QStyledItemDelegate into an image that is kept for the next row showing the same
// text in the same state and size; painting a row then copies that image. Rows on a background
// that is not one plain colour (alternating rows among them), or at a fractional pixel ratio, are
// painted directly.
class Zeilenbilder : public QStyledItemDelegate {
public:
    explicit Zeilenbilder(QAbstractItemView* ansicht);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QAbstractItemView* ansicht;
    mutable QHash<QString, QPixmap> bilder;
};
