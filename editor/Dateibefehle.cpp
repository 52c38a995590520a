// SPDX-License-Identifier: MIT
#include "frmMain.h"

// Loading and saving return false for every path, and both click handlers do nothing.
bool frmMain::Map_Laden(const QString&) { return false; }
bool frmMain::Map_Speichern(const QString&) { return false; }
void frmMain::cmdLaden_Click() {}
void frmMain::cmdSpeichern_Click() {}
