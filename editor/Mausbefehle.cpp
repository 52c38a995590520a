// SPDX-License-Identifier: MIT
#include "frmMain.h"

// These mouse handlers ignore button, position and index, so a click or drag changes nothing
// through them.
void frmMain::picMain_Click() {}
void frmMain::pic1_MouseDown(int16_t) {}
void frmMain::pic1_MouseMove(int16_t, Qt::MouseButtons, QPoint) {}
void frmMain::pic1_MouseUp(int16_t) {}
