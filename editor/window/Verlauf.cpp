// SPDX-License-Identifier: MIT
// The map's history at the window: its keys, the steps pushed onto it, and the question before a
// changed map goes (the window closed, "Map Laden", the session's end).
#include "frmMain.h"

#include "Eingabefilter.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QShortcut>

void frmMain::Tasten_Anlegen() {
    // The window is the program's only one: its keys act wherever its focus is, even before the
    // desktop has made it the active window. The text boxes take the history's keys for
    // themselves; their input filter hands them on.
    const auto taste = [this](const QList<QKeySequence>& tasten, auto befehl) {
        auto* kurz = new QShortcut(this);
        kurz->setKeys(tasten);
        kurz->setContext(Qt::ApplicationShortcut);
        connect(kurz, &QShortcut::activated, this, befehl);
    };
    taste(Eingabefilter::Rueckgaengig_Tasten(), [this] { Verlauf.undo(); });
    taste(Eingabefilter::Wiederholen_Tasten(), [this] { Verlauf.redo(); });
    taste(QKeySequence::keyBindings(QKeySequence::Open), &frmMain::cmdLaden_Click);
    taste(QKeySequence::keyBindings(QKeySequence::Save), &frmMain::cmdSpeichern_Click);
    connect(&Verlauf, &QUndoStack::indexChanged, this, [this] { ++Verlaufsstand; });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &frmMain::Sitzung_Endet);
}

void frmMain::Schritt_Anfuegen(QUndoCommand* schritt) {
    Verlauf.push(schritt);
}

bool frmMain::Aenderungen_Sichern() {
    if (Verlauf.isClean() || verworfenBei == Verlaufsstand) return true;
    switch (dialoge.Speichern_Fragen(this)) {
    case QMessageBox::Yes:
        return Speichern_Ausfuehren();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (Aenderungen_Sichern())
        event->accept();
    else
        event->ignore();
}

void frmMain::Sitzung_Endet(QSessionManager& sitzung) {
    // Without leave to ask, nothing can be saved: a save needs its dialog.
    if (Verlauf.isClean() || !sitzung.allowsInteraction()) return;
    const bool weiter = Aenderungen_Sichern();
    sitzung.release();
    if (!weiter) {
        sitzung.cancel();
        return;
    }
    // Not saved on purpose: the close at the session's end asks no more, unless the map changes
    // again (the logout may be cancelled elsewhere).
    if (!Verlauf.isClean()) verworfenBei = Verlaufsstand;
}
