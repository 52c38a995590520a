// SPDX-License-Identifier: MIT
#include "Textwandlung.h"

// zuWin1252 answers nullopt for every text, at which cmdjump_Click returns without scrolling;
// inWin1252 rejects every character.
QString ausWin1252(std::string_view) { return {}; }
std::optional<std::string> zuWin1252(const QString&) { return {}; }
bool inWin1252(QChar) { return false; }
QString ausUtf8(std::string_view) { return {}; }
