// SPDX-License-Identifier: MIT
// Why a file could not be written, in the program's own German words: the window's box for a
// failed save and kwelmor-map's write errors read the same table.
#pragma once

#include <QString>

// A reason of the table's own, for a map that is not written at all: the Typ of one of its
// objects is no number (writeFileAtomically never reports it).
inline constexpr int TypKeineZahl = -3;

// The object a reason names: its place in the map (1..N, its list entry's number) and its list
// entry's text.
struct Fehlerobjekt {
    int Nummer = 0;
    QString Eintrag;
};

// The reason for a failure that writeFileAtomically reported (an errno or one of its own codes),
// or TypKeineZahl, while writing the file at pfad, as one sentence without a final stop; pfad is
// shown as given. For InhaltAbgelehnt and TypKeineZahl an objekt given names the record that
// could not be written. Never strerror's text, which follows the system's language and wording.
QString Schreibfehler_Grund(int fehler, const QString& pfad, const Fehlerobjekt& objekt = {});
