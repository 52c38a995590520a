// SPDX-License-Identifier: MIT
// The commands of kwelmor-map, each given its checked command line.
#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

// A command line as Werkzeug_Ausfuehren has read it: the command, the switches and valued options
// it accepts, and at least one file (exactly one where the command takes one).
struct Aufruf {
    QString befehl;
    QSet<QString> schalter;
    QMap<QString, QString> werte;
    QStringList dateien;
};

int Pruefen(const Aufruf& aufruf, QTextStream& aus);
int Ordnen(const Aufruf& aufruf, QTextStream& fehler);
// Needs a QGuiApplication: the background is the palette's. With -o - the picture's bytes go to
// aus's device, which a stream on a string has not.
int Zeichnen(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler);
int Beschreiben(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler);
int Zeigen(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler);
// Exit codes of its own, as diff(1): 0 equal, 1 different, 2 when a map cannot be compared.
int Vergleichen(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler);

// A whole number of world X as the reports write it.
QString Zahltext(double wert);
