// SPDX-License-Identifier: MIT
// What the window tests share: map files made on the spot and loaded through the window.
#pragma once

#include "frmMain.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest>

// The bytes of a map file: the count, the object lines and the background line, each with CR LF.
inline QByteArray mapDatei(const QByteArrayList& zeilen, const QByteArray& hintergrund = "hg") {
    QByteArray bytes = QByteArray::number(zeilen.size()) + "\r\n";
    for (const QByteArray& zeile : zeilen)
        bytes += zeile + "\r\n";
    return bytes + hintergrund + "\r\n";
}

inline QString dateiAnlegen(const QTemporaryDir& ordner, const QString& name,
                            const QByteArray& bytes) {
    const QString pfad = ordner.filePath(name);
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size())
        qFatal("cannot write the test file");
    return pfad;
}

inline QByteArray dateiLesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Loads a map from these bytes as "Map Laden" does; false when the window refused it.
inline bool mapLaden(frmMain& fenster, const QByteArray& bytes) {
    QTemporaryDir ordner;
    return ordner.isValid() &&
           fenster.Map_Laden(dateiAnlegen(ordner, QStringLiteral("t.txt"), bytes));
}

// Selects object k the way a press on its box does, so that the panel shows it.
inline void auswaehlen(frmMain& fenster, int16_t k) {
    fenster.Objekt_Waehlen(k);
}

// The texts of the list's entries, as the view shows them.
inline QStringList eintraege(const frmMain& w) {
    QStringList texte;
    const QAbstractItemModel* m = w.lst1->model();
    for (int p = 0; p < m->rowCount(); ++p)
        texte << m->index(p, 0).data().toString();
    return texte;
}

inline QLineEdit* panelBox(frmMain& fenster, const char* name) {
    return fenster.findChild<QLineEdit*>(QString::fromUtf8(name));
}

// Types behind a box's text, where a click after its end puts the cursor (a fill leaves the
// cursor at the start).
inline void anhaengen(QLineEdit* box, const QString& text) {
    box->end(false);
    QTest::keyClicks(box, text);
}
