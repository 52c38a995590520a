// SPDX-License-Identifier: MIT
#include "frmMain.h"

void frmMain::Alles_Zeichnen() {}
void frmMain::Liste_Fuellen() {}
void frmMain::Command1_Click() {}
void frmMain::Command2_Click() {}
void frmMain::cmdjump_Click() {}
