// SPDX-License-Identifier: MIT
#include "frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    frmMain fenster;
    fenster.show();
    return app.exec();
}
