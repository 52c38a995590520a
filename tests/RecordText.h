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
