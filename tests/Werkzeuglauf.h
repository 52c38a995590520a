// SPDX-License-Identifier: MIT
// kwelmor-map run by the tests: its commands in the test's process, or the program itself.
#pragma once

#include "Werkzeug.h"

#include <QBuffer>
#include <QByteArrayList>
#include <QProcess>
#include <QStringList>
#include <QTextStream>

struct Lauf {
    int ausgang = -1;
    QByteArray ausBytes;
    QString aus;
    QString fehler;
};

// The command line as bytes, as the program's main hands it on.
inline Lauf starten(const QByteArrayList& argumente) {
    QBuffer aus;
    QBuffer fehler;
    aus.open(QIODevice::WriteOnly);
    fehler.open(QIODevice::WriteOnly);
    Lauf lauf;
    {
        QTextStream ausStrom(&aus);
        QTextStream fehlerStrom(&fehler);
        lauf.ausgang = Werkzeug_Ausfuehren(argumente, ausStrom, fehlerStrom);
    }
    lauf.ausBytes = aus.data();
    lauf.aus = QString::fromUtf8(aus.data());
    lauf.fehler = QString::fromUtf8(fehler.data());
    return lauf;
}

inline Lauf starten(const QStringList& argumente) {
    QByteArrayList bytes;
    for (const QString& a : argumente)
        bytes << a.toUtf8();
    return starten(bytes);
}

// The program itself, given eingabe on its standard input, in the folder ordner (when given).
inline Lauf programm(const QStringList& argumente, const QByteArray& eingabe = {},
                     const QString& ordner = {}) {
    QProcess p;
    if (!ordner.isEmpty()) p.setWorkingDirectory(ordner);
    p.start(QStringLiteral(KWELMOR_MAP), argumente);
    Lauf lauf;
    if (!p.waitForStarted()) return lauf;
    p.write(eingabe);
    p.closeWriteChannel();
    if (!p.waitForFinished() || p.exitStatus() != QProcess::NormalExit) return lauf;
    lauf.ausgang = p.exitCode();
    lauf.ausBytes = p.readAllStandardOutput();
    lauf.aus = QString::fromUtf8(lauf.ausBytes);
    lauf.fehler = QString::fromUtf8(p.readAllStandardError());
    return lauf;
}
