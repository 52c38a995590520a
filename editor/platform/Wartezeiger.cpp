// SPDX-License-Identifier: MIT
#include "Wartezeiger.h"

#include <QCursor>
#include <QGuiApplication>

// Bei pushes the wait cursor at most once, and the destructor pops it only then: Qt stacks
// override cursors, so an unmatched restore would take away someone else's.
Wartezeiger::~Wartezeiger() {
    if (gezeigt) QGuiApplication::restoreOverrideCursor();
}

void Wartezeiger::Bei(qint64 bytes) {
    // Exactly 33554432 bytes (32 MiB) still shows nothing; one byte more does.
    if (gezeigt || bytes <= Wartegroesse) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    gezeigt = true;
}
