// SPDX-License-Identifier: MIT
// The view of the object list lst1, a QListView that lays its rows out only when that matters.
#pragma once

#include <QListView>

// Qt lays out every row again after any change of row data, which at 32766 rows costs about a
// millisecond each time. With uniform item sizes the layout depends only on the row count and on
// the last row, whose size Qt then takes for all; a change that leaves both as they were repaints
// the rows without laying them out again. Everything else behaves as in QListView.
// It adds no signals or slots and so no meta-object: to Qt it is still a QListView.
class Listenansicht : public QListView {
public:
    explicit Listenansicht(QWidget* parent = nullptr);

    void doItemsLayout() override;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    // What the last layout was made from: the row count and the last row's text.
    int gelegteZeilen = -1;
    QString gelegteLetzteZeile;
    QString letzteZeile() const;
};
