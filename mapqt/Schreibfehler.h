// SPDX-License-Identifier: MIT
// Why a file could not be written, in the program's own German words: the window's box for a
// failed save and kwelmor-map's write errors read the same table.
#pragma once

#include <QString>

// The reason for a failure that writeFileAtomically reported (an errno or one of its own codes)
// while writing the file at pfad, as one sentence without a final stop; pfad is shown as given.
// Never strerror's text, which follows the system's language and wording.
QString Schreibfehler_Grund(int fehler, const QString& pfad);
