// SPDX-License-Identifier: MIT
#include "Anwendung.h"
#include "Seitenspeicher.h"
#include "frmMain.h"

// The program takes no command line.
int main() {
    Grosse_Seiten_Nutzen();
    Anwendung anwendung;
    frmMain fenster;
    fenster.show();
    return anwendung.exec();
}
