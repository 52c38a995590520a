// SPDX-License-Identifier: MIT
// The rows of the object list lst1: entry p shows object p + 1, its text built on demand.
#pragma once

#include "MapObjekt.h"

#include <QAbstractListModel>
#include <QHash>

class Listeneintraege : public QAbstractListModel {
    Q_OBJECT
public:
    Listeneintraege(const MapObjekte& objekte, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Liste_Fuellen's rebuild: the rows become the objects 1..N as they stand now, and pinned
    // rows are let go. The view's selection is the caller's to drop.
    void Neu_Aufbauen();

    // Keeps row p showing its present text until the next rebuild, for a record that changes
    // without a rebuild (a drag step).
    void Eintrag_Festhalten(int p);

    // "caption ( X | Y )" of object p + 1.
    QString Eintrag(int p) const;

private:
    const MapObjekte& objekte;
    int zeilen = 0;                   // N at the last rebuild: the rows the view knows of
    QHash<int, QString> festgehalten; // pinned rows' texts, until the next rebuild
};
