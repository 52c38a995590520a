// SPDX-License-Identifier: MIT
// kwelmor-map's commands: check, normalize, render, info, show and diff on map files.
#pragma once

#include <QStringList>
#include <QTextStream>

// Exit codes: every file in order, some file refused or not in normal form, a usage error.
enum Ausgang { Erfolg = 0, Fehlschlag = 1, Aufruffehler = 2 };

// Runs the command that argumente (without the program's name) name. Reports go to aus, failures
// and usage errors to fehler. render takes its background from the application's palette, so a
// QGuiApplication must exist for it.
int Werkzeug_Ausfuehren(const QStringList& argumente, QTextStream& aus, QTextStream& fehler);

// Reports a usage error on fehler, "kwelmor-map: grund" and the line that points to --help, and
// returns Aufruffehler.
int Aufruffehler_Melden(QTextStream& fehler, const QString& grund);

// True when these arguments run render, the one command that paints.
bool Malt(const QStringList& argumente);
