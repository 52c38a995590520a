// SPDX-License-Identifier: MIT
// The view of the object list lst1: a QListView whose rows, all of one size, are placed from
// their count alone.
#pragma once

#include <QListView>
#include <QPersistentModelIndex>

#include <functional>

// The goal it serves: no action costs more than 2 ms at 32766 objects. QListView keeps the place
// of every row in a table that it builds again, row by row, after any change of the rows and of
// their texts; at 32766 rows that is one to two milliseconds on every create, delete, redraw and
// keystroke. With uniform rows from top to bottom the place of row r is spacing + r * (height +
// 2 * spacing), so this view keeps only the row count and the row size of its last layout and
// answers from them everything that QListView answers from its table, with QListView's own
// rules, so that it shows and behaves as a plain QListView with uniform item sizes. It lays out
// only what the object list uses: list mode, top to bottom, no wrapping, no grid, no item
// alignment, no hidden rows, no drag and drop and no rubber band; QListView::rectForIndex (not
// virtual) reads the table that is never built, use visualRect. It adds no signals or slots and
// so no meta-object: to Qt, its styles and its accessibility it is a QListView.
//
// Where it differs from QListView on purpose: only the left button acts on the list (QListView
// lets every button highlight, click and double-click), a double-click anywhere in it and the
// Delete key run Loeschen, and, as a list box of one choice, no gesture takes the highlight away
// (QListView deselects on Ctrl+click and Ctrl+Space and on a press where no row is).
class Listenansicht : public QListView {
public:
    explicit Listenansicht(QWidget* parent = nullptr);

    // Set by the window: the list's delete, run by a left double-click anywhere in the list (on
    // an empty list and below the last entry too) and by the Delete key on a highlighted entry.
    std::function<void()> Loeschen;

    // Each override mirrors the QListView function of its name, unless said otherwise.
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    void reset() override; // and forgets the layout, as QListViewPrivate::clear
    void setRootIndex(const QModelIndex& index) override;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void updateGeometries() override;
    QSize viewportSizeHint() const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    // QAbstractItemView::viewportEvent, keeping QAbstractItemViewPrivate::hover for painting.
    bool viewportEvent(QEvent* event) override;
    // QAbstractItemView::timerEvent, whose delayed auto scroll QListView::scrollContentsBy stops.
    void timerEvent(QTimerEvent* event) override;
    // The mouse and key handlers are QAbstractItemView's; they filter the buttons and keys.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // QAbstractItemView::selectionCommand, less what would leave no entry highlighted.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // The last layout: its row count (0 when there is none; flowPositions.count() - 1 in
    // QListModeViewBase), QListViewPrivate::cachedItemSize, the last row's size hint, and
    // QCommonListViewBase::contentsSize, the rows' extent.
    int flowRows = 0;
    QSize cachedItemSize;
    QSize contentsSize;

    // Named for the functions of QListViewPrivate, QListModeViewBase and
    // QAbstractItemViewPrivate that they stand for.
    void clear();
    void executePostedLayout() const;
    // QAbstractScrollAreaPrivate::layoutChildren, when a scroll bar is to come or go.
    void layoutChildren();
    QSize itemSize() const;
    int deltaFlowPosition() const { return cachedItemSize.height() + 2 * spacing(); }
    int flowPosition(int row) const;
    // The row's rectangle in contents coordinates, and its rectangle as QListView reports it.
    QRect indexToListViewItem(int row) const;
    QRect rectForIndex(const QModelIndex& index) const;
    int flipX(int x) const;
    QRect flipX(const QRect& r) const;
    QRect mapToViewport(const QRect& rect) const;
    // The rows whose rectangles meet the area (contents coordinates), top to bottom.
    QList<QModelIndex> intersectingSet(const QRect& area, bool doLayout = true) const;
    QModelIndex closestIndex(const QRect& target, const QList<QModelIndex>& candidates) const;
    bool isIndexEnabled(const QModelIndex& index) const;
    bool isHiddenOrDisabled(int row) const;
    void removeCurrentAndDisabled(QList<QModelIndex>& indexes, const QModelIndex& current) const;
    QItemSelection selection(const QRect& rect) const;
    int perItemScrollingPageSteps(int length, int bounds) const;
    int visualIndex(const QModelIndex& index) const;

    QPersistentModelIndex hover;
    // QListView stops its pending scroll to a pressed, partly hidden row when the list is
    // scrolled before it runs; that timer is Qt's own, so the scroll is dropped here.
    bool autoScrollCancelled = false;
    bool inTimerEvent = false;
};
