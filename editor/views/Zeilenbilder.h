// SPDX-License-Identifier: MIT
// How the object list shows a row: whole and on one line, as QStyledItemDelegate paints it,
// through an image of the row.
#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <functional>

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

    // Set by the window: the width in the font's pixels that the widest entry's text needs
    // (never less). Every row's size hint is as wide as that row would be with it, so uniform
    // rows, sized from one row, show every entry whole.
    std::function<int(const QFont&)> Breitester_Text;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The entry's text with a lone CR or LF as a mark, so that every row is one line (Qt would
    // break the line at an LF).
    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    QAbstractItemView* ansicht;
    // Everything that QStyledItemDelegate paints a row from, and the colour under the row.
    struct Schluessel {
        QString text;
        QFont schrift;
        QStyle::State zustand;
        QStyleOptionViewItem::ViewItemFeatures merkmale;
        int breite, hoehe;
        QPalette::ColorGroup farbgruppe;
        Qt::Alignment ausrichtung;
        Qt::LayoutDirection richtung;
        Qt::TextElideMode kuerzung;
        Qt::CheckState haken;
        qreal dpr;
        qint64 palette, symbol;
        QRgb hinterlegt, grund;
        const QStyle* stil;
        bool operator==(const Schluessel&) const = default;
        // The rows in view differ in their texts and states; the rest is only compared.
        friend size_t qHash(const Schluessel& s, size_t seed) {
            return qHashMulti(seed, s.text, s.zustand.toInt(), s.breite);
        }
    };
    mutable QHash<Schluessel, QPixmap> bilder;
};
