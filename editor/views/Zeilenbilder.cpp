// SPDX-License-Identifier: MIT
#include "Zeilenbilder.h"

#include "Listeneintraege.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Enough for the rows in view in all their states, a few times over.
constexpr qsizetype Hoechstens = 400;

} // namespace

Zeilenbilder::Zeilenbilder(QAbstractItemView* view) : QStyledItemDelegate(view), ansicht(view) {}

// Each distinct look of a row is drawn once into a pixmap; later paints of the same look only copy
// it.
void Zeilenbilder::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QWidget* flaeche = ansicht->viewport();
    const QBrush grund = flaeche->palette().brush(flaeche->backgroundRole());
    const qreal dpr = painter->device()->devicePixelRatio();
    // The pixmap is opaque and prefilled with one colour, so it can stand in only where the
    // viewport fills itself with a solid brush. A fractional ratio could give a row a fractional
    // pixel size, and an empty rectangle leaves nothing to paint on.
    if (!flaeche->autoFillBackground() || ansicht->alternatingRowColors() ||
        grund.style() != Qt::SolidPattern || dpr != std::floor(dpr) || option.rect.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem zeile = option;
    initStyleOption(&zeile, index);
    // Whatever alters a row's look must be in this key, or an outdated picture is shown. The row's
    // position is left out, so a scrolled row finds its picture again.
    const Schluessel schluessel{zeile.text,
                                zeile.font,
                                zeile.state,
                                zeile.features,
                                zeile.rect.width(),
                                zeile.rect.height(),
                                zeile.palette.currentColorGroup(),
                                zeile.displayAlignment,
                                zeile.direction,
                                zeile.textElideMode,
                                zeile.checkState,
                                dpr,
                                zeile.palette.cacheKey(),
                                zeile.icon.cacheKey(),
                                zeile.backgroundBrush.color().rgba(),
                                grund.color().rgba(),
                                flaeche->style()};
    auto bild = bilder.constFind(schluessel);
    if (bild == bilder.cend()) {
        if (bilder.size() >= Hoechstens) bilder.clear();
        // A 200 x 17 row at ratio 2 gets 400 x 34 pixels, still painted in logical coordinates.
        QPixmap neu(option.rect.size() * dpr);
        neu.setDevicePixelRatio(dpr);
        neu.fill(grund.color());
        QPainter maler(&neu);
        // Starts from option, not zeile, because the base paint runs initStyleOption itself.
        QStyleOptionViewItem darin = option;
        darin.rect = QRect(QPoint(0, 0), option.rect.size());
        QStyledItemDelegate::paint(&maler, darin, index);
        maler.end();
        bild = bilder.insert(schluessel, neu);
    }
    painter->drawPixmap(option.rect.topLeft(), *bild);
}

// initStyleOption takes the text from here, so painting, key and measuring agree.
QString Zeilenbilder::displayText(const QVariant& value, const QLocale&) const {
    return Listeneintraege::Gezeigt(value.toString());
}

QSize Zeilenbilder::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize groesse = QStyledItemDelegate::sizeHint(option, index);
    if (!Breitester_Text) return groesse;
    QStyleOptionViewItem zeile = option;
    initStyleOption(&zeile, index);
    // What the style puts beside the text is the same in every row.
    const int rand =
        groesse.width() -
        static_cast<int>(std::ceil(QFontMetricsF(zeile.font).horizontalAdvance(zeile.text)));
    // With a hint of 110 and a text of 103.2, rounded up to 104, rand is 6; a widest bound of 180
    // then gives 186.
    groesse.setWidth(std::max(groesse.width(), rand + Breitester_Text(zeile.font)));
    return groesse;
}
