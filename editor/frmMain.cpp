// SPDX-License-Identifier: MIT
#include "frmMain.h"

// The constructor hands parent to QWidget; without one, as in main, the window is top-level.
frmMain::frmMain(QWidget* parent) : QWidget(parent) {}
frmMain::~frmMain() = default;
