// SPDX-License-Identifier: MIT
#include "frmMain.h"

// The list commands here leave list and records as they are: Listenposition answers -1 whatever is
// highlighted, and the click handlers do nothing.
int frmMain::Listenposition() const { return -1; }
void frmMain::Listenposition_Setzen(int) {}
void frmMain::cmdNeu_Click() {}
void frmMain::cmdOrdnen_Click() {}
void frmMain::cmdoben_Click() {}
void frmMain::cmdUnten_Click() {}
void frmMain::lst1_Click() {}
void frmMain::lst1_DblClick() {}
