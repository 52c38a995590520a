// SPDX-License-Identifier: MIT
// The view of the object list lst1: a QListView whose rows, all as high as its last row, are
// placed from their count alone.
#pragma once

#include <QListView>
#include <QPersistentModelIndex>

#include <functional>

// QListView keeps the place of every row in a table that it builds again, row by row, after any
// change of the rows; at 32766 rows that is about a millisecond for every object added or
// deleted. With uniform rows from top to bottom the place of row r is spacing + r * (height + 2 *
// spacing), so this view keeps only the row count and the row size of its last layout and answers
// from them everything that QListView answers from its table (places, the rows in an area, scroll
// ranges and offsets, cursor moves, selection by area, painting), with QListView's own rules, so
// that it shows and behaves exactly as a plain QListView with uniform item sizes. It lays out only
// what the object list uses: list mode, top to bottom, no wrapping, no grid, no item alignment,
// no hidden rows, no drag and drop and no rubber band; QListView::rectForIndex (not virtual)
// reads the table that is never built, use visualRect. Only the left button acts on the list
// (QListView lets every button highlight, click and double-click). It adds no signals or slots and
// so no meta-object: to Qt, its styles and its accessibility it is a QListView.
class Listenansicht : public QListView {
public:
    explicit Listenansicht(QWidget* parent = nullptr);

    // Set by the window: the list's delete, run by a left double-click anywhere in the list (on
    // an empty list and below the last entry too) and by the Delete key on a highlighted entry.
    std::function<void()> Loeschen;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    void reset() override;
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
    bool viewportEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // The last layout: its row count (0 when there is none) and the size of every row, the last
    // row's size hint; the contents are the rows' extent.
    int zeilen = 0;
    QSize zeilengroesse;
    QSize inhalt;
    void Lage_Verwerfen();

    int Zeilenabstand() const { return zeilengroesse.height() + 2 * spacing(); }
    int Zeile_Oben(int zeile) const;
    QSize Zeilengroesse_Jetzt() const;
    // The row's rectangle in contents coordinates, and its rectangle as QListView reports it.
    QRect Zeilenrechteck(int zeile) const;
    QRect Rechteck(const QModelIndex& index) const;
    bool Hat_Rechteck(const QModelIndex& index) const;
    int Gespiegelt(int x) const;
    QRect Gespiegelt(const QRect& r) const;
    QRect In_Ansicht(const QRect& rect) const;
    // The rows whose rectangles meet the area (contents coordinates), top to bottom.
    QList<QModelIndex> Zeilen_In(const QRect& area, bool legen = true) const;
    QModelIndex Naechste(const QRect& ziel, const QList<QModelIndex>& kandidaten) const;
    bool Waehlbar(const QModelIndex& index) const;
    bool Uebersprungen(int zeile) const;
    void Ohne_Aktuelle_Und_Gesperrte(QList<QModelIndex>& zeilen, const QModelIndex& aktuelle) const;
    QItemSelection Auswahl_In(const QRect& rect) const;
    int Seitenschritte(int laenge, int umfang) const;
    int Laufende_Nummer(const QModelIndex& index) const;
    void Layout_Ausfuehren() const;

    // The row under the mouse, as Qt's view tracks it for painting its hover state.
    QPersistentModelIndex schwebend;
    // QListView stops its pending scroll to a pressed, partly hidden row when the list is
    // scrolled before it runs; that timer is Qt's own, so the scroll is dropped here.
    bool gerolltSeitDruck = false;
    bool imZeitgeber = false;
};
