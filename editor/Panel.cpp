// SPDX-License-Identifier: MIT
#include "frmMain.h"

// Both methods ignore the index they get and change neither boxes nor records.
void frmMain::Werte_Anzeigen(int16_t) {}
void frmMain::Werte_Uebernehmen(int16_t) {}
