// SPDX-License-Identifier: MIT
#include "Anwendung.h"

#include <QLibraryInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// QApplication keeps these for the whole run. The one argument is the program's name, fixed
// rather than taken from how the program was called: it names the window's class, which the
// desktop matches with the desktop entry.
int argumentzahl = 1;
char programmname[] = "kwelmor-editor";
char* argumente[] = {programmname, nullptr};

} // namespace

Anwendung::Anwendung() : QApplication(argumentzahl, argumente) {
    // Qt's dialogs also write dates and sizes in the German way. The map's numbers are written
    // by the model, whose conversions take no locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (qtTexte.load(u"qtbase_de"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTexte);
}
