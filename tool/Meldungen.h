// SPDX-License-Identifier: MIT
// Why kwelmor-map refuses a file, in the German of the editor's window: one table of reasons.
#pragma once

#include "Dateien.h"
#include "MapDatei.h"

#include <QString>

// A file that the editor would not load: "PFAD: reason" for the file itself (missing, not a
// regular file, too large, unreadable), "PFAD:ZEILE: reason" for what the map reader refused.
QString Meldung_Datei_Fehlt(const QString& pfad);
QString Meldung_Datei(const QString& pfad, Dateifehler fehler);
QString Meldung_Lesen(const QString& pfad, const MapFehler& fehler);

// A map that loads but that "Map Speichern" refuses: the object in that line has a Typ that is
// not a number (the typ bytes are Windows-1252).
QString Meldung_Typ_Keine_Zahl(const QString& pfad, int32_t zeile, std::string_view typ);
