// SPDX-License-Identifier: MIT
#include "Listenansicht.h"

#include <QAccessible>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStylePainter>

#include <algorithm>
#include <climits>

// A list view for rows of one size: the layout is only a row count and a row size, so a row's
// place is worked out by arithmetic, not looked up in a table. doItemsLayout fills flowRows,
// cachedItemSize and contentsSize, and changes to the model's rows or root set flowRows back to 0,
// which means that nothing is laid out. Painting, hit tests, selection and cursor moves by page
// find their rows through intersectingSet, in contents coordinates; the two offsets turn these
// into viewport coordinates. updateGeometries derives the scroll bars from the same values, and
// scrollTo and scrollContentsBy translate between bar values, rows and pixels. Double-clicks and
// the Delete key end in the callback Loeschen.
Listenansicht::Listenansicht(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    // QAbstractScrollArea lays out its children again, queued, after each range change of a
    // bar, and with both bars shown that repaints both (see layoutChildren). Here the ranges are
    // set by updateGeometries alone, which lays out the bars when one is to come or go; should
    // Qt's slot be named otherwise, nothing is disconnected and the layout only runs twice.
    for (const QScrollBar* balken : {horizontalScrollBar(), verticalScrollBar()})
        disconnect(balken, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()));
}

// --- The layout: a row count and one row size ---

void Listenansicht::clear() {
    // As QListView forgets its row table; the contents' extent stays until the next layout.
    flowRows = 0;
    // An invalid size goes with a row count of 0: viewportSizeHint and updateGeometries test
    // flowRows first and measure a row afresh rather than read this.
    cachedItemSize = QSize();
}

void Listenansicht::executePostedLayout() const {
    // A layout Qt has scheduled runs before any answer that needs it, as in QListView.
    const_cast<Listenansicht*>(this)->executeDelayedItemsLayout();
}

// Needs a model, which the callers check first. It asks the delegate each time, so the layout
// keeps the result in cachedItemSize.
QSize Listenansicht::itemSize() const {
    // Uniform rows take the last row's size, as in QListView; the delegate makes every row's hint
    // as wide as the widest entry.
    const QModelIndex letzte =
        model()->index(model()->rowCount(rootIndex()) - 1, modelColumn(), rootIndex());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QAbstractItemDelegate* maler = itemDelegateForIndex(letzte);
    return maler ? maler->sizeHint(option, letzte) : QSize();
}

// The order matters: the bars are settled first, then the rows are counted and measured, and
// contentsSize is ready before the base class runs, because the scroll bar ranges are computed
// from it.
void Listenansicht::doItemsLayout() {
    const State vorher = state();
    // Showing a scroll bar resizes the view, which must not lay it out again meanwhile.
    setState(ExpandingState);
    clear();
    if (model() && model()->columnCount(rootIndex()) > 0) {
        // Brings the scroll bars and the viewport in step now where a bar is to come or go, as
        // QListView lays them out before its rows.
        layoutChildren();
        // Set only after layoutChildren, so whatever the resize of the viewport asks meanwhile
        // finds no rows rather than half a layout.
        flowRows = model()->rowCount(rootIndex());
        if (flowRows > 0) {
            cachedItemSize = itemSize();
            // The width has spacing on both sides of a row. Without rows the old extent stays,
            // which does no harm to the bars: updateGeometries gives them an empty range when the
            // model has none.
            contentsSize =
                QSize(cachedItemSize.width() + 2 * spacing(), flowRows * deltaFlowPosition());
        }
    }
    QAbstractItemView::doItemsLayout();
    setState(vorher);
}

// With flowRows at 0 intersectingSet finds nothing and indexToListViewItem gives an empty
// rectangle, so no place is reported for a row of the old contents until the next layout.
void Listenansicht::reset() {
    clear();
    QListView::reset();
}

// The row count belonged to the old root, so it goes, and the next layout counts under the new
// one.
void Listenansicht::setRootIndex(const QModelIndex& index) {
    QListView::setRootIndex(index);
    clear();
}

// The count is dropped before the base class reacts, so nothing it asks is answered from the old
// number of rows.
void Listenansicht::rowsInserted(const QModelIndex& parent, int start, int end) {
    clear();
    QListView::rowsInserted(parent, start, end);
}

void Listenansicht::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    // Qt moves the current row off the removed ones while the rows are still in place.
    QListView::rowsAboutToBeRemoved(parent, start, end);
    clear();
}

// The size at which every row shows without scrolling: 5 rows of 80 by 18 give 80 by 90. Before
// the first layout one row is measured for it.
QSize Listenansicht::viewportSizeHint() const {
    const int n = model() ? model()->rowCount() : 0;
    if (n == 0) return QAbstractItemView::viewportSizeHint();
    QSize groesse = flowRows > 0 ? cachedItemSize : itemSize();
    groesse.setHeight(n * groesse.height());
    return groesse;
}

// --- Places ---

int Listenansicht::flowPosition(int zeile) const {
    // The end of the last row has no spacing after it.
    return zeile < flowRows ? spacing() + zeile * deltaFlowPosition()
                            : flowRows * deltaFlowPosition();
}

// The row's rectangle in contents coordinates, not yet mirrored or scrolled. A row outside the
// layout gets an empty, invalid rectangle, which mapToViewport passes on unchanged.
QRect Listenansicht::indexToListViewItem(int zeile) const {
    if (zeile < 0 || zeile >= flowRows) return QRect(-1, -1, 0, 0);
    // Rows are as wide as the view, and never narrower than their text; Qt keeps both sizes in
    // shorts.
    const int breite = std::max(cachedItemSize.width(), viewport()->width() - 2 * spacing());
    return QRect(spacing(), flowPosition(zeile), std::min(breite, SHRT_MAX),
                 std::min(cachedItemSize.height(), SHRT_MAX));
}

// Mirrors about the wider of viewport and contents, so that a short list still sits at the right
// edge of a wide view.
int Listenansicht::flipX(int x) const {
    return std::max(viewport()->width(), contentsSize.width()) - x;
}

// The mirrored right edge becomes the left one, hence the width taken off: with a total width of
// 100, a rectangle at x 10 and 30 wide moves to 100 - 10 - 30 = 60.
QRect Listenansicht::flipX(const QRect& r) const {
    return QRect(flipX(r.x()) - r.width(), r.y(), r.width(), r.height());
}

// Contents coordinates, mirrored for right-to-left. An index of another model, parent or column,
// or of a hidden row, gets a null rectangle before any layout is run for it.
QRect Listenansicht::rectForIndex(const QModelIndex& index) const {
    if (index.row() < 0 || index.column() < 0 || index.model() != model() ||
        index.parent() != rootIndex() || index.column() != modelColumn() ||
        isRowHidden(index.row()))
        return {};
    executePostedLayout();
    const QRect r = indexToListViewItem(index.row());
    return isRightToLeft() ? flipX(r) : r;
}

// Stretches a row over the full width of contents or viewport, whichever is wider, then shifts it
// by the scroll position. An invalid rectangle must stay invalid, since scrollTo takes it as a
// sign that there is nothing to show.
QRect Listenansicht::mapToViewport(const QRect& rect) const {
    if (!rect.isValid()) return rect;
    QRect r = rect;
    r.setLeft(spacing());
    r.setWidth(std::max(rect.width(),
                        std::max(contentsSize.width(), viewport()->width()) - 2 * spacing()));
    return r.translated(-horizontalOffset(), -verticalOffset());
}

QRect Listenansicht::visualRect(const QModelIndex& index) const {
    return mapToViewport(rectForIndex(index));
}

// The rows that area touches, top to bottom, with area in contents coordinates. Pass doLayout as
// false where a layout must not start, as in paintEvent.
QList<QModelIndex> Listenansicht::intersectingSet(const QRect& area, bool doLayout) const {
    if (doLayout) executePostedLayout();
    const QRect a = isRightToLeft() ? flipX(area.normalized()) : area.normalized();
    QList<QModelIndex> treffer;
    if (flowRows == 0 || a.left() == INT_MAX || spacing() > a.right() ||
        flowRows * deltaFlowPosition() < a.top())
        return treffer;
    // Division finds the first row at once: with spacing 2 and rows 20 apart, a top of 45 gives
    // (45 - 2) / 20 = 2, and row 2 starts at 42. An area that begins above the first row starts at
    // row 0, and a row distance of 0 takes the last row instead of dividing by it.
    int zeile = 0;
    if (a.top() >= spacing())
        zeile = deltaFlowPosition() > 0
                    ? std::min(flowRows - 1, (a.top() - spacing()) / deltaFlowPosition())
                    : flowRows - 1;
    // Only the start of a row is compared, so the spacing below a row counts as part of it.
    // indexAt sorts such points out again.
    for (; zeile < flowRows && flowPosition(zeile) <= a.bottom(); ++zeile) {
        const QModelIndex index = model()->index(zeile, modelColumn(), rootIndex());
        if (index.isValid()) treffer.append(index);
    }
    return treffer;
}

// The point is in viewport coordinates. The check against visualRect rejects a point in the
// spacing between two rows, for which intersectingSet still names the row above.
QModelIndex Listenansicht::indexAt(const QPoint& point) const {
    const QList<QModelIndex> treffer =
        intersectingSet(QRect(point.x() + horizontalOffset(), point.y() + verticalOffset(), 1, 1));
    const QModelIndex index = treffer.isEmpty() ? QModelIndex() : treffer.last();
    if (index.isValid() && visualRect(index).contains(point)) return index;
    return {};
}

// The row number within the layout, or -1 for an index that is invalid, hidden or beyond the rows
// laid out. scrollTo and the accessibility events use it.
int Listenansicht::visualIndex(const QModelIndex& index) const {
    executePostedLayout();
    if (!index.isValid() || isRowHidden(index.row()) || index.row() >= flowRows) return -1;
    return index.row();
}

// --- Scrolling ---

int Listenansicht::horizontalOffset() const {
    // In a right-to-left view value 0 stands for the right end of the contents: with a maximum of
    // 100, value 0 gives offset 100 and value 100 gives offset 0.
    const QScrollBar* balken = horizontalScrollBar();
    return isRightToLeft() ? balken->maximum() - balken->value() : balken->value();
}

// Always pixels, though the bar counts rows in per-item mode: with rows 20 apart, value 3 gives
// 60. A value beyond the row count, left from a longer list, counts as 0.
int Listenansicht::verticalOffset() const {
    const int wert = verticalScrollBar()->value();
    if (verticalScrollMode() != ScrollPerItem || flowRows == 0) return wert;
    if (wert > flowRows) return 0;
    // The spacing is taken off so that row 0 at the top means an offset of exactly 0.
    return flowPosition(wert) - spacing();
}

void Listenansicht::scrollContentsBy(int dx, int dy) {
    // From now until the next left press, scrollTo ignores requests that come from a timer, so a
    // delayed automatic scroll cannot pull the view back.
    autoScrollCancelled = true;
    if (flowRows == 0) return;
    // In per-item mode dy is in rows, old value minus new, and has to become pixels. Going from
    // row 3 to row 5 gives dy = -2, so vorher is 3, and with rows 20 apart the picture moves by 60
    // - 100 = -40. Both ends are clamped to the layout.
    if (verticalScrollMode() == ScrollPerItem && dy != 0) {
        const int jetzt = std::clamp(verticalScrollBar()->value(), 0, flowRows);
        const int vorher = std::clamp(jetzt + dy, 0, flowRows);
        dy = flowPosition(vorher) - flowPosition(jetzt);
    }
    const int waagrecht = isRightToLeft() ? -dx : dx;
    // Must come before the viewport is scrolled: areas still waiting for a repaint have to move
    // along with the picture, or the wrong parts would be painted.
    scrollDirtyRegion(waagrecht, dy);
    viewport()->scroll(waagrecht, dy);
}

// laenge is the visible height and umfang that of the contents.
int Listenansicht::perItemScrollingPageSteps(int laenge, int umfang) const {
    // Rows per page for the per-row scroll bar: as many as the view holds whole.
    if (flowRows == 0) return 0;
    // One more than there are rows makes the maximum in updateGeometries -1, which the scroll bar
    // raises to its minimum of 0: the range is empty and an as-needed bar stays hidden.
    if (umfang <= laenge) return flowRows + 1;
    // The start of the second row serves as the height of one: a view of 100 with a second row at
    // 18 holds 100 / 18 = 5 rows. A height of 0 must not be divided by.
    const int zweite = flowPosition(1);
    return zweite > 0 ? laenge / zweite : 0;
}

void Listenansicht::layoutChildren() {
    // A bar is shown by QAbstractScrollAreaPrivate::layoutChildren's rule.
    const auto verlangt = [](const QScrollBar* balken, Qt::ScrollBarPolicy regel) {
        // A transient bar is drawn over the contents and takes no room, so even the always-on
        // policy shows it only when there is something to scroll.
        const bool fluechtig =
            balken->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, balken);
        if (regel == Qt::ScrollBarAlwaysOff) return false;
        if (regel == Qt::ScrollBarAlwaysOn && !fluechtig) return true;
        return balken->minimum() < balken->maximum() && !balken->sizeHint().isEmpty();
    };
    // Qt raises each shown bar above the other on every layout, and so repaints both of them
    // each time when both are shown; the layout changes nothing else while no bar comes or goes.
    const QScrollBar* waag = horizontalScrollBar();
    const QScrollBar* senk = verticalScrollBar();
    // isVisibleTo instead of isVisible, so that the comparison also holds while the view itself is
    // not on screen yet.
    if (verlangt(waag, horizontalScrollBarPolicy()) == waag->isVisibleTo(this) &&
        verlangt(senk, verticalScrollBarPolicy()) == senk->isVisibleTo(this))
        return;
    // The margins keep their values; setting them makes QAbstractScrollArea lay out its bars and
    // viewport at once.
    setViewportMargins(viewportMargins());
}

// The steps depend on each other: the ranges decide which bars show, layoutChildren then sizes the
// viewport for them, and only after that is the viewport's width good for contentsSize.
void Listenansicht::updateGeometries() {
    QScrollBar* waag = horizontalScrollBar();
    QScrollBar* senk = verticalScrollBar();
    const int n = model() ? model()->rowCount(rootIndex()) : 0;
    if (geometry().isEmpty() || n <= 0 || model()->columnCount(rootIndex()) <= 0) {
        waag->setRange(0, 0);
        senk->setRange(0, 0);
    } else {
        const QSize schritt = flowRows > 0 ? cachedItemSize : itemSize();
        // The room with no bar shown. The present viewport would not do, because its size already
        // depends on which bars are visible.
        const QSize flaeche = contentsRect().marginsRemoved(viewportMargins()).size();
        const bool breiter = contentsSize.width() > flaeche.width();
        const bool hoeher = contentsSize.height() > flaeche.height();
        // A bar scrolled by pixels; platz is the viewport's extent less the other bar where that
        // one is called for. With both bars as needed a bar that only the other one's space
        // would call for stays hidden, as in QListView (else the two could take turns without
        // end).
        const bool beideNachBedarf = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                                     horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
        // The maximum is the extent less one page: contents of 500 in a viewport of 200 give 0 to
        // 300, so the last value shows the end of the contents. A page larger than the contents
        // gives a negative maximum, which the bar turns into an empty range.
        const auto pixelweise = [beideNachBedarf](QScrollBar* balken, int schrittweite, int seite,
                                                  int umfang, int platz) {
            balken->setSingleStep(schrittweite);
            balken->setPageStep(seite);
            if (beideNachBedarf && umfang <= platz)
                balken->setRange(0, 0);
            else
                balken->setRange(0, umfang - seite);
        };
        pixelweise(waag, schritt.width() + spacing(), viewport()->width(), contentsSize.width(),
                   flaeche.width() - (hoeher ? senk->width() : 0));
        if (verticalScrollMode() != ScrollPerItem) {
            pixelweise(senk, schritt.height() + spacing(), viewport()->height(),
                       contentsSize.height(), flaeche.height() - (breiter ? waag->height() : 0));
        } else if (flowRows > 0) {
            const int seite =
                perItemScrollingPageSteps(viewport()->height(), contentsSize.height());
            senk->setSingleStep(1);
            senk->setPageStep(seite);
            // Values are numbers of the top row: with 100 rows and 5 to a page the last one is 95,
            // which shows rows 95 to 99.
            senk->setRange(0, flowRows - seite);
        } else {
            senk->setRange(0, 0);
        }
    }
    QAbstractItemView::updateGeometries();
    // The viewport's size for the new bars, now; a list without its horizontal bar is as wide
    // as the viewport.
    layoutChildren();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        // paintEvent limits a row's width by this value, so a long entry is cut to the view when
        // there is no bar to reach its end with.
        contentsSize = QSize(viewport()->width(), contentsSize.height());
        waag->setRange(0, 0);
    }
}

// Works in viewport coordinates, so a row's position is also its distance from where the view
// stands now.
void Listenansicht::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.parent() != rootIndex() || index.column() != modelColumn()) return;
    // Drops a timer's request once the view has been scrolled since the last left press; see
    // scrollContentsBy.
    if (inTimerEvent && autoScrollCancelled) return;
    const QRect rect = visualRect(index);
    if (!rect.isValid()) return;
    const QRect flaeche = viewport()->rect();
    if (hint == EnsureVisible && flaeche.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    // A row taller than the view can be both above and below; the code tests for above first, so
    // its top is what gets shown.
    const bool darueber = hint == EnsureVisible && rect.top() < flaeche.top();
    const bool darunter = hint == EnsureVisible && rect.bottom() > flaeche.bottom();
    QScrollBar* senk = verticalScrollBar();
    if (verticalScrollMode() == ScrollPerItem) {
        const int wert = std::clamp(senk->value(), 0, flowRows);
        if (darueber)
            hint = PositionAtTop;
        else if (darunter)
            hint = PositionAtBottom;
        const int nummer = visualIndex(index);
        // The row is neither above nor below, but merely sticks out sideways, or it has no place
        // in the layout: the bar keeps its row.
        if (hint == EnsureVisible || nummer < 0) {
            senk->setValue(wert);
            return;
        }
        // The rows that fit above and with this one into the view.
        const int ausdehnung = rect.height() + spacing();
        // Counts upwards while the rows still fit with this one. With rows 20 high, no spacing and
        // a view of 100, row 10 gives oben = 6 and passen = 5: at the bottom the top row becomes
        // 6, in the centre 10 - 5 / 2 = 8. A row taller than the view leaves passen at 1.
        int oben = nummer;
        while (oben > 0 &&
               flowPosition(nummer) - flowPosition(oben - 1) + ausdehnung <= flaeche.height())
            --oben;
        const int passen = nummer - oben + 1;
        if (hint == PositionAtTop)
            senk->setValue(nummer);
        else if (hint == PositionAtBottom)
            senk->setValue(nummer - passen + 1);
        else if (hint == PositionAtCenter)
            senk->setValue(nummer - passen / 2);
        else
            senk->setValue(wert);
        return;
    }
    // The distances below are added to the present value. In a view of 100, a row from 90 to 109
    // without spacing needs 109 - 100 + 1 = 10 more to show at the bottom. The smaller of the two
    // distances is taken there, so a row that is too tall shows its top.
    const QRect mitAbstand = rect.adjusted(-spacing(), -spacing(), spacing(), spacing());
    int wert = senk->value();
    if (hint == PositionAtTop || darueber)
        wert += mitAbstand.top();
    else if (hint == PositionAtBottom || darunter)
        wert += std::min(mitAbstand.top(), mitAbstand.bottom() - flaeche.height() + 1);
    else if (hint == PositionAtCenter)
        wert += mitAbstand.top() - (flaeche.height() - mitAbstand.height()) / 2;
    senk->setValue(wert);
}

// --- The cursor and the selection ---

bool Listenansicht::isIndexEnabled(const QModelIndex& index) const {
    return model()->flags(index).testFlag(Qt::ItemIsEnabled);
}

bool Listenansicht::isHiddenOrDisabled(int zeile) const {
    return isRowHidden(zeile) || !isIndexEnabled(model()->index(zeile, modelColumn(), rootIndex()));
}

void Listenansicht::removeCurrentAndDisabled(QList<QModelIndex>& treffer,
                                             const QModelIndex& aktuelle) const {
    treffer.removeIf([&](const QModelIndex& i) { return !isIndexEnabled(i) || i == aktuelle; });
}

// The candidate whose centre is nearest to that of ziel, or an invalid index if there is none. On
// a tie the earlier candidate stays, because only a smaller distance replaces it.
QModelIndex Listenansicht::closestIndex(const QRect& ziel,
                                        const QList<QModelIndex>& kandidaten) const {
    // QListView's distance: along the shared axis when the two overlap there, else Manhattan.
    int kuerzeste = INT_MAX;
    QModelIndex naechste;
    const QPoint mitte = ziel.center();
    for (const QModelIndex& k : kandidaten) {
        if (!k.isValid()) continue;
        const QRect r = isRowHidden(k.row()) ? QRect(-1, -1, 0, 0) : indexToListViewItem(k.row());
        const QPoint m = r.center();
        int abstand = 0;
        if ((mitte.x() >= r.x() && mitte.x() < r.right()) ||
            (m.x() >= ziel.x() && m.x() < ziel.right()))
            abstand = std::abs(m.y() - mitte.y());
        else if ((mitte.y() >= r.y() && mitte.y() < r.bottom()) ||
                 (m.y() >= ziel.y() && m.y() < ziel.bottom()))
            abstand = std::abs(m.x() - mitte.x());
        else
            abstand = (m - mitte).manhattanLength();
        if (abstand < kuerzeste) {
            kuerzeste = abstand;
            naechste = k;
        }
    }
    return naechste;
}

// Up and down step by row number and skip hidden or disabled rows; left, right and paging search
// by area. Where there is no row to go to, the current one is returned, so the cursor stays.
QModelIndex Listenansicht::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    if (!model()) return {};
    const auto zeileIndex = [this](int zeile) {
        return model()->index(zeile, modelColumn(), rootIndex());
    };
    const auto rueckwaerts = [this](int zeile) {
        while (zeile >= 0 && isHiddenOrDisabled(zeile))
            --zeile;
        return zeile;
    };
    const auto vorwaerts = [this](int zeile) {
        const int n = model()->rowCount(rootIndex());
        while (zeile < n && isHiddenOrDisabled(zeile))
            ++zeile;
        return zeile < n ? zeile : -1;
    };

    const QModelIndex aktuelle = currentIndex();
    // With no current row, any cursor key goes to the first row that can be used.
    if (!aktuelle.isValid()) {
        const int zeile = vorwaerts(0);
        return zeile < 0 ? QModelIndex() : zeileIndex(zeile);
    }
    if (cursorAction == MoveUp || cursorAction == MovePrevious) {
        const int zeile = rueckwaerts(aktuelle.row() - 1);
        return zeile < 0 ? aktuelle : zeileIndex(zeile);
    }
    if (cursorAction == MoveDown || cursorAction == MoveNext) {
        const int zeile = vorwaerts(aktuelle.row() + 1);
        return zeile < 0 ? aktuelle : zeileIndex(zeile);
    }

    // Also runs a pending layout, so flowRows and contentsSize are up to date for the cases below.
    // A current row without a rectangle, such as a hidden one, sends the cursor to row 0.
    const QRect anfang = rectForIndex(aktuelle);
    QRect rect = anfang;
    if (rect.isEmpty()) return zeileIndex(0);
    const int hoehe = viewport()->height();
    QList<QModelIndex> treffer;
    switch (cursorAction) {
    case MoveLeft:
        // Looks one row width further left each time. Rows span the whole width, so normally the
        // first step already leaves the contents and the current row stays: from 0 to 199 the
        // rectangle goes to -200 to -1.
        while (treffer.isEmpty()) {
            rect.translate(-rect.width(), 0);
            if (rect.right() <= 0) return aktuelle;
            if (rect.left() < 0) rect.setLeft(0);
            treffer = intersectingSet(rect);
            removeCurrentAndDisabled(treffer, aktuelle);
        }
        return closestIndex(anfang, treffer);
    case MoveRight:
        // The mirror of MoveLeft, with the width of the contents as the edge that ends the search.
        while (treffer.isEmpty()) {
            rect.translate(rect.width(), 0);
            if (rect.left() >= contentsSize.width()) return aktuelle;
            if (rect.right() > contentsSize.width()) rect.setRight(contentsSize.width());
            treffer = intersectingSet(rect);
            removeCurrentAndDisabled(treffer, aktuelle);
        }
        return closestIndex(anfang, treffer);
    case MovePageUp: {
        // A page smaller than a row would not get past it, so the move is by one row.
        if (rect.height() >= hoehe) return moveCursor(MoveUp, modifiers);
        // The row a page up, moved down pixel by pixel until it lies within one view of this one.
        rect.moveTop(rect.top() - hoehe + 1);
        // Less than a row's height is left above, so the search starts with a thin strip at the
        // very top.
        if (rect.top() < rect.height()) {
            rect.setTop(0);
            rect.setBottom(1);
        }
        QModelIndex gefunden = aktuelle;
        // With rows 20 high, no spacing and a view of 100, row 10 covers 200 to 219. The rectangle
        // starts at 101 and moves to 102, where it touches rows 5 and 6; row 6 is nearer, and its
        // top of 120 lies below 219 - 100 = 119, so it is the answer. Rows 6 to 10 fill the view
        // exactly.
        while (treffer.isEmpty() ||
               rectForIndex(gefunden).top() <= rectForIndex(aktuelle).bottom() - hoehe ||
               rect.top() <= 0) {
            rect.translate(0, 1);
            if (rect.bottom() <= 0) return aktuelle;
            treffer = intersectingSet(rect);
            gefunden = closestIndex(anfang, treffer);
        }
        return gefunden;
    }
    case MovePageDown: {
        if (rect.height() >= hoehe) return moveCursor(MoveDown, modifiers);
        rect.moveTop(rect.top() + hoehe - 1);
        // Close to the end the search starts at the last pixel of the contents and moves up from
        // there.
        if (rect.bottom() > contentsSize.height() - rect.height()) {
            rect.setTop(contentsSize.height() - 1);
            rect.setBottom(contentsSize.height());
        }
        QModelIndex gefunden = aktuelle;
        // The same search upwards: with the numbers used for MovePageUp the rectangle moves from
        // 299 to 298 and touches rows 14 and 15. Row 14 is nearer and ends at 299, within 100 +
        // 200 = 300, so rows 10 to 14 fill the view.
        while (treffer.isEmpty() ||
               rectForIndex(gefunden).bottom() >= hoehe + rectForIndex(aktuelle).top() ||
               rect.bottom() > contentsSize.height()) {
            rect.translate(0, -1);
            if (rect.top() >= contentsSize.height()) return aktuelle;
            treffer = intersectingSet(rect);
            gefunden = closestIndex(anfang, treffer);
        }
        return gefunden;
    }
    case MoveHome:
        return zeileIndex(0);
    case MoveEnd:
        // At least one row is laid out here, since the current row has a rectangle.
        return zeileIndex(flowRows - 1);
    default:
        return aktuelle;
    }
}

QItemSelection Listenansicht::selection(const QRect& rect) const {
    // The rows in the area come top to bottom: one range.
    const QList<QModelIndex> treffer = intersectingSet(rect);
    QItemSelection auswahl;
    if (!treffer.isEmpty()) auswahl.select(treffer.first(), treffer.last());
    return auswahl;
}

// rect comes in viewport coordinates and is moved by both offsets. It is read in three ways: a
// single pixel is a click on one row, a drag takes every row it touches, and otherwise its corners
// name the two ends of a range.
void Listenansicht::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel()) return;
    const QPoint versatz(horizontalOffset(), verticalOffset());
    const auto oberste = [this](const QPoint& punkt) {
        const QList<QModelIndex> treffer = intersectingSet(QRect(punkt, QSize(1, 1)));
        return treffer.isEmpty() ? QModelIndex() : treffer.last();
    };
    QItemSelection auswahl;
    if (rect.width() == 1 && rect.height() == 1) {
        const QModelIndex zeile = oberste(rect.topLeft() + versatz);
        // On a disabled row, or where there is none, the selection stays empty.
        if (zeile.isValid() && isIndexEnabled(zeile)) auswahl.select(zeile, zeile);
    } else if (state() == DragSelectingState) {
        auswahl = selection(rect.translated(versatz));
    } else {
        // From the row at one corner to the row at the other, both included.
        const QModelIndex von = oberste(rect.topLeft() + versatz);
        const QModelIndex bis = oberste(rect.bottomRight() + versatz);
        if (von.isValid() && bis.isValid() && isIndexEnabled(von) && isIndexEnabled(bis)) {
            // Two areas that meet without overlapping cover the range, whichever end is higher.
            // With rows 20 high, from row 2 to row 5 erste grows to 40 to 99 and letzte stays 100
            // to 119; from 5 to 2 letzte becomes 40 to 99 instead.
            QRect erste = rectForIndex(von);
            QRect letzte = rectForIndex(bis);
            if (erste.bottom() < letzte.top())
                erste.setBottom(letzte.top() - 1);
            else
                letzte.setBottom(erste.top() - 1);
            auswahl.merge(selection(erste), QItemSelectionModel::Select);
            auswahl.merge(selection(letzte), QItemSelectionModel::Select);
        }
    }
    // An empty selection is passed on too: a command that clears first must still take effect.
    selectionModel()->select(auswahl, command);
}

void Listenansicht::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    // The event's child is the row number in the layout. The work is done only while an
    // accessibility client is listening.
    if (QAccessible::isActive() && current.isValid()) {
        QAccessibleEvent fokus(this, QAccessible::Focus);
        fokus.setChild(visualIndex(current));
        QAccessible::updateAccessibility(&fokus);
    }
}

void Listenansicht::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected) {
    // One event for the first entry of each side, which covers a list where one entry is selected
    // at a time.
    if (QAccessible::isActive()) {
        const QModelIndex neu = selected.indexes().value(0);
        if (neu.isValid()) {
            QAccessibleEvent dazu(this, QAccessible::SelectionAdd);
            dazu.setChild(visualIndex(neu));
            QAccessible::updateAccessibility(&dazu);
        }
        const QModelIndex alt = deselected.indexes().value(0);
        if (alt.isValid()) {
            QAccessibleEvent weg(this, QAccessible::SelectionRemove);
            weg.setChild(visualIndex(alt));
            QAccessible::updateAccessibility(&weg);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

// --- Painting and events ---

void Listenansicht::paintEvent(QPaintEvent* event) {
    if (!itemDelegate()) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QStylePainter maler(viewport());
    // No layout is started from within painting; the rows drawn are those of the present layout.
    const QList<QModelIndex> zeigen =
        intersectingSet(event->rect().translated(horizontalOffset(), verticalOffset()), false);

    const QModelIndex aktuelle = currentIndex();
    const QItemSelectionModel* auswahl = selectionModel();
    // The viewport may hold the focus in place of the view, and the focus frame has to show in
    // both cases.
    const bool fokus = (hasFocus() || viewport()->hasFocus()) && aktuelle.isValid();
    const QStyle::State zustand = option.state;
    const bool bedienbar = zustand.testFlag(QStyle::State_Enabled);
    const int hoechstens = std::max(viewport()->width(), contentsSize.width()) - 2 * spacing();
    bool zweiteFarbe = false;
    // Row 0 would follow a start value of -1. With -2 the first row painted never counts as a
    // successor, so its colour comes from its row number.
    int vorige = -2;
    for (const QModelIndex& index : zeigen) {
        option.rect = visualRect(index);
        option.rect.setWidth(std::min(hoechstens, option.rect.width()));
        // One option object serves all rows, so each starts from the view's own state; otherwise a
        // selected row's flag would carry over to the next.
        option.state = zustand;
        if (auswahl && auswahl->isSelected(index)) option.state |= QStyle::State_Selected;
        // In a disabled view every row keeps the disabled look from the view's state, whatever its
        // own flags say.
        if (bedienbar) {
            const bool an = isIndexEnabled(index);
            option.state.setFlag(QStyle::State_Enabled, an);
            option.palette.setCurrentColorGroup(an ? QPalette::Normal : QPalette::Disabled);
        }
        if (fokus && aktuelle == index) {
            option.state |= QStyle::State_HasFocus;
            if (state() == EditingState) option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, hover == index);
        if (alternatingRowColors()) {
            // The colour alternates from row to row; after a gap it is taken from the row number
            // again, so that a partial repaint matches the rows already on screen.
            if (index.row() != vorige + 1) zweiteFarbe = (index.row() & 1) != 0;
            option.features.setFlag(QStyleOptionViewItem::Alternate, zweiteFarbe);
            // The row's alternate background; the delegate paints the rest.
            const QStyle::State mitAuswahl = option.state;
            // Without the flag the primitive draws the stripe and not the highlight. The flag is
            // put back because the delegate needs it.
            option.state &= ~QStyle::State_Selected;
            maler.drawPrimitive(QStyle::PE_PanelItemViewRow, option);
            option.state = mitAuswahl;
            zweiteFarbe = !zweiteFarbe;
            vorige = index.row();
        }
        itemDelegateForIndex(index)->paint(&maler, option, index);
    }
}

bool Listenansicht::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
        // Stored for paintEvent, which marks this row as under the mouse. The base class still
        // gets the event.
        hover = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        hover = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

void Listenansicht::timerEvent(QTimerEvent* event) {
    // Tells scrollTo that a request made during this call comes from a timer and not from a key or
    // the program.
    inTimerEvent = true;
    QListView::timerEvent(event);
    inTimerEvent = false;
}

void Listenansicht::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A new press allows automatic scrolling again, until the view is next scrolled.
        autoScrollCancelled = false;
        QListView::mousePressEvent(event);
    } else {
        // Other buttons neither select nor reach the parent widget, which would get the event if
        // it were ignored.
        event->accept();
    }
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
    // Runs after the base class, so the callback finds the selection that the double-click made.
    if (Loeschen) Loeschen();
}

void Listenansicht::keyPressEvent(QKeyEvent* event) {
    // The keypad's Delete counts as well, as its modifier is masked out; with Shift, Ctrl or Alt
    // the key goes to the base class, as it does when nothing is selected.
    const bool entf = event->key() == Qt::Key_Delete &&
                      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (entf && selectionModel() && selectionModel()->hasSelection() && Loeschen) {
        event->accept();
        Loeschen();
        return;
    }
    QListView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags Listenansicht::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
    // A list box of one choice keeps its highlighted entry: a Ctrl+click or Ctrl+Space on it and
    // a press where no entry is take nothing away.
    const QItemSelectionModel::SelectionFlags befehl = QListView::selectionCommand(index, event);
    // NoUpdate makes the selection model ignore whatever selection comes with the command, even
    // the empty one that setSelection passes for a press beside the rows.
    if (selectionMode() == SingleSelection &&
        (!index.isValid() || befehl.testFlag(QItemSelectionModel::Deselect)))
        return QItemSelectionModel::NoUpdate;
    return befehl;
}
