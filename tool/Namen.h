// SPDX-License-Identifier: MIT
// Names of files and folders as the command line gives them: bytes, handed to open(2) as they
// are, whatever their encoding; and the maps that the names stand for.
#pragma once

#include "Meldungen.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

// "-" is standard input (a file of that name is written ./-).
inline bool Ist_Standardeingabe(const QByteArray& name) {
    return name == "-";
}

// A byte as messages show one that is no text: \xE4.
QString Byte_Zeigen(unsigned char byte);

// A character of a map's text (Windows-1252, so at most U+00FF for the bytes that can be
// invisible) as a line of output shows it when it would break the line or not show: a tab, CR
// and LF as \t, \r and \n, the other control characters (C0, DEL and the C1 of the five bytes
// Windows-1252 leaves undefined) as \x7F; with auchUnsichtbare also the no-break space and the
// soft hyphen, which look like a space or like nothing. Empty for a character that stands as it
// is.
QString Zeichen_Maskiert(QChar zeichen, bool auchUnsichtbare);

// A name as messages show it: its UTF-8 text, with every byte that is not part of UTF-8 text, and
// every control character, shown as \xE4.
QString Name_Zeigen(const QByteArray& name);

// True when bytes are UTF-8 text that holds at least one character beyond ASCII.
bool Ist_Utf8_Text(std::string_view bytes);

// One map that a command is to handle, or a folder named on the command line whose own finding
// (unreadable, no map in it) takes the place of its maps.
struct Eingabe {
    QByteArray name;
    std::optional<Befund> ordnerBefund;
};

// What the names stand for, in order: "-" and every file for itself; with ordner, a folder for
// the entries directly in it whose names end in .txt (in any case) and that are no folders, in
// the byte order of their names, each written FOLDER/NAME.
std::vector<Eingabe> Eingaben_Sammeln(const QByteArrayList& namen, bool ordner);
