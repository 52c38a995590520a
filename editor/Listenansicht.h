// SPDX-License-Identifier: MIT
// The view of the object list lst1, a QListView that lays out and repaints only what changed.
#pragma once

#include <QHash>
#include <QListView>

#include <optional>
#include <utility>

// Qt lays out every row again after any change of row data, which at 32766 rows costs about a
// millisecond each time, and repaints every row in view, a few dozen text layouts. With uniform
// item sizes the layout depends only on the row count and on the last row, whose size Qt then
// takes for all: a change that leaves the count as it was and the last row as high as before and
// no wider than the view (as it was before) is not laid out again, and of the rows in view only
// those whose text differs from the one they show are repainted. Everything else
// behaves as in QListView. It adds no signals or slots and so no meta-object: to Qt it is still
// a QListView.
class Listenansicht : public QListView {
public:
    explicit Listenansicht(QWidget* parent = nullptr);

    void doItemsLayout() override;
    void reset() override;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString text(int zeile) const;
    // The first and the last row in view; nullopt when none is.
    std::optional<std::pair<int, int>> Zeilen_Im_Blick() const;

    // What the last layout was made from: the row count, the last row's text and its size.
    int gelegteZeilen = -1;
    QString gelegteLetzteZeile;
    QSize gelegteGroesse;
    // True when the layout for the present rows is the last one made.
    bool Gleiche_Lage() const;
    // The text each row in view was last painted with.
    QHash<int, QString> gemalt;
};
