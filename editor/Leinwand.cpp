// SPDX-License-Identifier: MIT
#include "Leinwand.h"

Leinwand::Leinwand(QWidget* parent) : QFrame(parent) {}
void Leinwand::Kasten_Hinzufuegen() {}
void Leinwand::Kasten_Entfernen() {}
int16_t Leinwand::Kasten_Bei(QPointF) const { return 0; }
void Leinwand::paintEvent(QPaintEvent*) {}
void Leinwand::mousePressEvent(QMouseEvent*) {}
void Leinwand::mouseMoveEvent(QMouseEvent*) {}
void Leinwand::mouseReleaseEvent(QMouseEvent*) {}
