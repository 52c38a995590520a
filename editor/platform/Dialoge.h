// SPDX-License-Identifier: MIT
// The window's one seam for modal dialogs, so that tests answer them instead of a person.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// True when the user can make files in this folder.
bool Ordner_Beschreibbar(const QString& ordner);

struct Dialoge {
    // The open and save file dialogs: the chosen full path, or nullopt when cancelled.
    std::function<std::optional<QString>(QWidget* parent)> Datei_Oeffnen;
    std::function<std::optional<QString>(QWidget* parent)> Datei_Speichern;
    // The delete question; true for Yes.
    std::function<bool(QWidget* parent)> Loeschen_Bestaetigen;
    // The question before a changed map goes: Yes to save it first, No to go on without, Cancel
    // to stay.
    std::function<QMessageBox::StandardButton(QWidget* parent)> Speichern_Fragen;
    // The box that says why a save failed, with that text.
    std::function<void(QWidget* parent, const QString& text)> Speichern_Fehlgeschlagen;

    // The real dialogs, set up as the editor's file commands and questions need them.
    // Both file dialogs start in the executable's folder where beschreibbar says the user can
    // write into it (a build tree, a game folder with the editor beside it), otherwise in the
    // user's home folder (an installed editor lives in /usr/bin).
    static Dialoge
    echte(std::function<bool(const QString& ordner)> beschreibbar = Ordner_Beschreibbar);
};
