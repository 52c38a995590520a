// SPDX-License-Identifier: MIT
// The editor's application object, the same however and wherever the program is started.
#pragma once

#include <QApplication>
#include <QTranslator>

// Given no command line, whatever the program was started with: QApplication would read its own
// options from it (-reverse, -style, -qwindowtitle, -qwindowgeometry, ...), and the editor takes
// none. Qt's own texts (the dialogs' buttons, captions and labels) are German, whatever the
// system's language.
class Anwendung : public QApplication {
public:
    Anwendung();

private:
    QTranslator qtTexte;
};
