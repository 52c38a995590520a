// SPDX-License-Identifier: MIT
#include "Dateien.h"

std::optional<std::string> Alles_Einlesen(const QString&) { return {}; }
bool writeFileAtomically(const QString&, std::string_view) { return false; }
