// SPDX-License-Identifier: MIT
// The view of the object list lst1, a QListView that lays its rows out only when that changes
// them.
#pragma once

#include <QListView>

#include <functional>

// Qt lays out every row again after any change of row data, which at 32766 rows costs about a
// millisecond each time. With uniform item sizes the layout depends only on the row count and on
// the last row, whose size Qt then takes for all: a change that leaves the count as it was and the
// last row as high as before and no wider than the view (as it was before) is not laid out again;
// the rows are repainted as QListView would repaint them. Only the left button acts on the list
// (QListView lets every button highlight, click and double-click); the rest behaves as in
// QListView. It adds no signals or slots and so no meta-object: to Qt it is still a QListView.
class Listenansicht : public QListView {
public:
    explicit Listenansicht(QWidget* parent = nullptr);

    void doItemsLayout() override;

    // Set by the window: the list's delete, run by a left double-click anywhere in the list (on
    // an empty list and below the last entry too) and by the Delete key on a highlighted entry.
    std::function<void()> Loeschen;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString text(int zeile) const;

    // What the last layout was made from: the row count, the last row's text and its size.
    int gelegteZeilen = -1;
    QString gelegteLetzteZeile;
    QSize gelegteGroesse;
    // True when the layout for the present rows is the last one made.
    bool Gleiche_Lage() const;
};
