// SPDX-License-Identifier: MIT
// The window's one seam for modal dialogs, so that tests answer them instead of a person.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct Dialoge {
    // The open and save file dialogs: the chosen full path, or nullopt when cancelled.
    std::function<std::optional<QString>(QWidget* parent)> Datei_Oeffnen;
    std::function<std::optional<QString>(QWidget* parent)> Datei_Speichern;
    // The delete question; true for Yes.
    std::function<bool(QWidget* parent)> Loeschen_Bestaetigen;

    // The real dialogs, set up as the editor's file commands and delete question need them.
    static Dialoge echte();
};
