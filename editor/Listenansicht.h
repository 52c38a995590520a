// SPDX-License-Identifier: MIT
// The view of the object list lst1, a QListView that lays out and repaints only what changed.
#pragma once

#include <QHash>
#include <QListView>

#include <functional>
#include <optional>
#include <utility>

// Qt lays out every row again after any change of row data, which at 32766 rows costs about a
// millisecond each time, and repaints every row in view, a few dozen text layouts. With uniform
// item sizes the layout depends only on the row count and on the last row, whose size Qt then
// takes for all: a change that leaves both as they were is not laid out again, and of the rows in
// view only those whose text differs from the one they show are repainted. Only the left button
// acts on the list (QListView lets every button highlight, click and double-click); the arrow
// keys move the highlight as in QListView. It adds no signals or slots and so no meta-object: to
// Qt it is still a QListView.
class Listenansicht : public QListView {
public:
    explicit Listenansicht(QWidget* parent = nullptr);

    void doItemsLayout() override;
    void reset() override;

    // Set by the window: the list's delete, run by a left double-click anywhere in the list (on
    // an empty list and below the last entry too) and by the Delete key on a highlighted entry.
    std::function<void()> Loeschen;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString text(int zeile) const;
    // The first and the last row in view; nullopt when none is.
    std::optional<std::pair<int, int>> Zeilen_Im_Blick() const;

    // What the last layout was made from: the row count and the last row's text.
    int gelegteZeilen = -1;
    QString gelegteLetzteZeile;
    // The text each row in view was last painted with.
    QHash<int, QString> gemalt;
};
