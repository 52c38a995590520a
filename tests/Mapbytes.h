// SPDX-License-Identifier: MIT
// Map files made on the spot, for the model's tests and the window's alike.
#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The bytes of a map file: the count, the object lines and the background line, each with CR LF.
inline QByteArray mapDatei(const QByteArrayList& zeilen, const QByteArray& hintergrund = "hg") {
    QByteArray bytes = QByteArray::number(zeilen.size()) + "\r\n";
    for (const QByteArray& zeile : zeilen)
        bytes += zeile + "\r\n";
    return bytes + hintergrund + "\r\n";
}
