// SPDX-License-Identifier: MIT
// Records as one line of text for test tables and failure messages.
#pragma once

#include "MapObjekt.h"

#include <QByteArray>
#include <QByteArrayList>

// Typ and the sixteen properties in record order, joined by '|'.
inline QByteArray recordText(const MapObjekt& o) {
    QByteArrayList fields{QByteArray::fromStdString(o.Typ)};
    for (const auto feld : Eigenschaften)
        fields << QByteArray::fromStdString(o.*feld);
    return fields.join('|');
}

// The inverse of recordText.
inline MapObjekt recordFrom(const QByteArray& text) {
    const QByteArrayList fields = text.split('|');
    Q_ASSERT(fields.size() == 17);
    MapObjekt o;
    o.Typ = fields[0].toStdString();
    for (size_t i = 0; i < Eigenschaften.size(); ++i)
        o.*Eigenschaften[i] = fields[qsizetype(i) + 1].toStdString();
    return o;
}
