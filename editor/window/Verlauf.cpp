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
    // The window's keys act wherever its focus is; the text boxes take the history's keys for
    // themselves before any shortcut sees them, and their input filter hands them on.
    const auto taste = [this](const QList<QKeySequence>& tasten, auto befehl) {
        auto* kurz = new QShortcut(this);
        kurz->setKeys(tasten);
        connect(kurz, &QShortcut::activated, this, befehl);
    };
    taste(Eingabefilter::Rueckgaengig_Tasten(), [this] { verlauf.undo(); });
    taste(Eingabefilter::Wiederholen_Tasten(), [this] { verlauf.redo(); });
    taste(QKeySequence::keyBindings(QKeySequence::Open), &frmMain::cmdLaden_Click);
    taste(QKeySequence::keyBindings(QKeySequence::Save), &frmMain::cmdSpeichern_Click);
    connect(&verlauf, &QUndoStack::indexChanged, this, [this] { verworfen = false; });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &frmMain::Sitzung_Endet);
}

void frmMain::Schritt_Anfuegen(QUndoCommand* schritt) {
    verlauf.push(schritt);
}

bool frmMain::Aenderungen_Sichern() {
    if (verlauf.isClean() || verworfen) return true;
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
    if (verlauf.isClean() || !sitzung.allowsInteraction()) return;
    const bool weiter = Aenderungen_Sichern();
    sitzung.release();
    if (!weiter) {
        sitzung.cancel();
        return;
    }
    // Not saved on purpose: the close at the session's end asks no more, unless the map changes
    // again (the logout may be cancelled elsewhere).
    if (!verlauf.isClean()) verworfen = true;
}
