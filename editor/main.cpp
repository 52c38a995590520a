// SPDX-License-Identifier: MIT
#include "Anwendung.h"
#include "frmMain.h"

// The program takes no command line.
int main() {
    Anwendung anwendung;
    frmMain fenster;
    fenster.show();
    return anwendung.exec();
}
