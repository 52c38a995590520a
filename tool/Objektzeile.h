// SPDX-License-Identifier: MIT
// A map as people read it, one line of UTF-8 text per object: show prints these lines, diff
// names objects and values with them.
#pragma once

#include "MapObjekt.h"

#include <QString>

#include <cstdint>
#include <string_view>

// A value from the file as a line shows it: its Windows-1252 characters, with every control
// character written out (\t, \r, \n, any other as \xNN of its byte), so that the value stays on
// its line. A backslash stays as it is: texture names hold them more often than line breaks.
QString Lesbarer_Wert(std::string_view bytes);

// The type's caption as the object list shows it ("7-Hinderniss", "20-unbekannt"); where Typ is
// not exactly the type's own text, the text follows: "7-Hinderniss (Typ 07)". Such a Typ reads
// with another layout and gets no link number, so it is part of what an object is.
QString Objekt_Typ(const MapObjekt& objekt);

// "5 3-Zorp: X=10, Y=480, ...", appended to zeile without a line end: the object's number (none
// where nummer is 0), its type, then name=value for each property that is not empty, in record
// order, joined by ", " (no value holds a comma). A record read from a file has empty texts where
// its layout stores nothing, so these are exactly the properties that its line holds.
void Objekt_Zeile(QString& zeile, const MapObjekt& objekt, int32_t nummer);
QString Objekt_Zeile(const MapObjekt& objekt, int32_t nummer);

// The map's last line: "Hintergrund=" and the background name, also when it is empty.
QString Hintergrund_Zeile(std::string_view hintergrund);
