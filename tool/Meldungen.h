// SPDX-License-Identifier: MIT
// Why kwelmor-map refuses a file or warns of one, in the German of the editor's window, each
// reason with a stable English code for scripts: one table of reasons.
#pragma once

#include "Dateien.h"
#include "MapDatei.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string_view>

enum class Grund {
    // the file or folder itself
    DateiFehlt,
    KeineDatei,
    ZuGross,
    Unlesbar,
    OrdnerUnlesbar,
    OrdnerOhneMaps,
    // what the map reader refuses
    Leer,
    Utf16,
    Utf8Bom,
    NurLf,
    NurCr,
    Zeilenende,
    ErsteZeileLeer,
    AnzahlFolgtLeererZeile,
    AnzahlKeineZahl,
    AnzahlAusserhalb,
    ZuWenigZeilen,
    LeereZeile,
    ZuWenigKommas,
    TextZuLang,
    // what the editor loads, but not as the designer meant it
    TypKeineZahl,
    TypNichtImKatalog,
    GeometrieKeineZahl,
    HintergrundWieObjekt,
    HintergrundFehlt,
    NameUtf8,
    // normalize
    NichtNormalform,
    Schreiben,
};

// An error stops the editor loading (or normalize saving) a map; a warning does not.
enum class Art { Fehler, Warnung };

// One finding on a file: the line it concerns (0 for the file or folder as a whole) and the
// reason, its %-places filled.
struct Befund {
    Art art = Art::Fehler;
    Grund grund = Grund::Leer;
    int32_t zeile = 0;
    QString text;
};

Befund Befund_Datei_Fehlt();
Befund Befund_Datei(Dateifehler fehler);
Befund Befund_Ordner_Unlesbar();
Befund Befund_Ordner_Ohne_Maps();
Befund Befund_Lesen(const MapFehler& fehler);
// A line that ends in a bare LF or CR: an error where the reader stopped at it, else a warning.
Befund Befund_Zeilenende(Art art, const Zeilenende& ende);
// Typ and name bytes are Windows-1252, as the map holds them.
Befund Befund_Typ_Keine_Zahl(Art art, int32_t zeile, std::string_view typ);
// The error of a sort that stopped at object halt, whose Typ is no number.
Befund Befund_Sortierhalt(const MapObjekte& objekte, int16_t halt);
Befund Befund_Typ_Nicht_Im_Katalog(int32_t zeile, std::string_view typ);
// felder: each geometry field that is no number, as "Width „abc“".
Befund Befund_Geometrie(int32_t zeile, const QStringList& felder);
Befund Befund_Hintergrund_Wie_Objekt(int32_t zeile, std::string_view hintergrundzeile,
                                     int32_t anzahl, int32_t objektzeilen);
Befund Befund_Hintergrund_Fehlt(int32_t zeile);
// feld names what holds the name (Textur, Hintergrund); name is UTF-8 text.
Befund Befund_Name_Utf8(int32_t zeile, const QString& feld, std::string_view name);
Befund Befund_Nicht_Normal(int32_t zeile, int32_t bewegt, int32_t neu);
// fehler as writeFileAtomically reports it; ziel as messages show it.
Befund Befund_Schreiben(int fehler, const QString& ziel);

// "DATEI:ZEILE: Fehler: reason" ("DATEI: Fehler: reason" for the file itself), one line without
// its line end.
QString Befund_Zeile(const QString& datei, const Befund& befund);
// {"datei", "zeile" (null for the file itself), "art": "fehler"|"warnung", "grund", "code"}.
QJsonObject Befund_Json(const QString& datei, const Befund& befund);

QString Grund_Code(Grund grund);
// Every code of the table, each once.
QStringList Alle_Codes();

// Bytes of a map (Windows-1252) as a message quotes them: a tab as \t, a CR as \r, an LF as \n,
// every other invisible character (control characters, the no-break space, the soft hyphen) as
// \xA0; more than laenge bytes are cut there with "…".
QString Sichtbar(std::string_view bytes, size_t laenge = 40);

// The last line of a command that handled several maps: "61 Maps geprüft: 37 in Ordnung, ...".
QString Summe(int maps, const QString& getan, const QStringList& teile);
