// SPDX-License-Identifier: MIT
// kwelmor-map's commands: check, normalize, render, info, show and diff on map files.
#pragma once

#include <QByteArrayList>
#include <QString>
#include <QTextStream>

// Exit codes: every file in order, some file refused or not in normal form, a usage error.
enum Ausgang { Erfolg = 0, Fehlschlag = 1, Aufruffehler = 2 };

// Runs the command that argumente (without the program's name, each as the bytes the command
// line gave) name. Reports go to aus, failures, usage errors and sums over several maps to
// fehler; "normalize -" and "render -o -" write their bytes to aus's device, so aus must have
// one. A file named "-" is standard input, read from file descriptor 0. render takes its
// background from the application's palette, so a QGuiApplication must exist for it.
int Werkzeug_Ausfuehren(const QByteArrayList& argumente, QTextStream& aus, QTextStream& fehler);

// Reports a usage error on fehler, "kwelmor-map: grund" and the line that points to --help, and
// returns Aufruffehler.
int Aufruffehler_Melden(QTextStream& fehler, const QString& grund);

// True when these arguments run render, the one command that paints.
bool Malt(const QByteArrayList& argumente);
