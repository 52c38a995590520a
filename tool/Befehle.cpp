// SPDX-License-Identifier: MIT
// What the commands share.
#include "Befehle.h"

QString Zahltext(double wert) {
    return QString::number(wert, 'f', 0);
}
