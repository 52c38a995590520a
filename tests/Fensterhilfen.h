// SPDX-License-Identifier: MIT
// What the window tests and the window's benchmark share: map files made on the spot and loaded
// through the window, showing it, and the places of list entries and boxes that clicks go to.
#pragma once

#include "Leinwand.h"
#include "Mapbytes.h"
#include "frmMain.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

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

// Shows the window and waits until it is on the screen; false when it never came.
[[nodiscard]] inline bool zeigen(QWidget& fenster) {
    fenster.show();
    return QTest::qWaitForWindowExposed(&fenster);
}

// The middle of list entry p, in the list's viewport.
inline QPoint eintragMitte(const frmMain& w, int p) {
    return w.lst1->visualRect(w.lst1->model()->index(p, 0)).center();
}

inline void eintragKlicken(frmMain& w, int p, Qt::MouseButton taste = Qt::LeftButton) {
    QTest::mouseClick(w.lst1->viewport(), taste, {}, eintragMitte(w, p));
}

// A double-click as the platform delivers it (press, release, press, release), through the
// window, at a point of the list's viewport.
inline void doppelklicken(frmMain& w, QPoint punkt, Qt::MouseButton taste = Qt::LeftButton) {
    QTest::mouseDClick(w.windowHandle(), taste, {}, w.lst1->viewport()->mapTo(&w, punkt));
}

inline void eintragDoppelklicken(frmMain& w, int p, Qt::MouseButton taste = Qt::LeftButton) {
    doppelklicken(w, eintragMitte(w, p), taste);
}

// A point of the drawing area in the canvas widget's coordinates (inside its 1-pixel border).
inline QPoint imBild(const frmMain& w, QPoint p) {
    return w.picMain->contentsRect().topLeft() + p;
}

// The middle of box i as it is painted (each edge where qRound puts it), in the canvas widget's
// coordinates.
inline QPoint kastenMitte(const frmMain& w, size_t i) {
    const Kasten& k = w.picMain->pic1[i];
    return imBild(w, QPoint(qRound(k.Left) + k.Width / 2, qRound(k.Top) + k.Height / 2));
}

// A move over the canvas as the platform reports it: the screen position is the one given, with
// these buttons held.
inline void bewegen(frmMain& w, QPoint lokal, QPoint bildschirm, Qt::MouseButtons tasten) {
    QMouseEvent e(QEvent::MouseMove, QPointF(lokal), QPointF(bildschirm), Qt::NoButton, tasten,
                  Qt::NoModifier);
    QApplication::sendEvent(w.picMain, &e);
}
