// SPDX-License-Identifier: MIT
// Counts the rebuilds of the object list, whichever way its model reports one: a reset, or new
// texts for the rows the view already has.
#pragma once

#include <QAbstractItemModel>
#include <QSignalSpy>

class Neuaufbau {
public:
    explicit Neuaufbau(const QAbstractItemModel* model)
        : zurueckgesetzt(model, &QAbstractItemModel::modelReset),
          neueTexte(model, &QAbstractItemModel::dataChanged) {}

    qsizetype anzahl() const { return zurueckgesetzt.size() + neueTexte.size(); }
    bool keiner() const { return anzahl() == 0; }

private:
    QSignalSpy zurueckgesetzt;
    QSignalSpy neueTexte;
};
