// SPDX-License-Identifier: MIT
// The commands of kwelmor-map, each given its checked command line.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

// A command line as Werkzeug_Ausfuehren has read it: the command, the switches and valued options
// it accepts, and at least one file or folder (exactly one where the command takes one). Values
// and names are the bytes the command line gave.
struct Aufruf {
    QString befehl;
    QSet<QString> schalter;
    QMap<QString, QByteArray> werte;
    QByteArrayList dateien;
};

// Each writes what it reports to aus, its failures and the sum over several maps to fehler; a
// usage error found only here is one line on fehler and the answer Aufruffehler. Raw bytes go to
// aus's device, which must be set.
int Befehl_Check(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler);
int Befehl_Normalize(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler);
// Needs a QGuiApplication: the background is the palette's.
int Befehl_Render(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler);
int Befehl_Info(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler);
int Befehl_Show(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler);
// Exit codes of its own, as diff(1): 0 equal, 1 different, 2 when a map cannot be compared.
int Befehl_Diff(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler);

// A whole number of world X as the reports write it.
QString Zahltext(double wert);
