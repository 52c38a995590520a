// SPDX-License-Identifier: MIT
// The map file format, as bytes: reading a whole file's content and writing one.
#pragma once

#include "MapObjekt.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a map file holds: the objects (slot 0 unused) and the background image name.
struct MapInhalt {
    MapObjekte Objekte;
    std::string Hintergrund;
};

// Which step of reading refused a map file, and what the content shows of the cause.
enum class Lesefehler {
    Leer,             // nothing but spaces
    Utf16,            // the count line is not a number and the content is UTF-16
    Utf8Bom,          // ... it starts with UTF-8's byte order mark
    NurLf,            // ... it holds a bare LF and no CR LF at all: the lines end in LF
    NurCr,            // ... likewise a bare CR: the lines end in CR
    EinzelnesLf,      // line Zeile ends in a bare LF, others in CR LF: it is read with the next
    EinzelnesCr,      // ... in a bare CR
    ErsteZeileLeer,   // line 1 is empty; AnzahlZeile is the line the count stands in, if any
    AnzahlKeineZahl,  // the count line (Zeilentext, as it stands) is not a number
    AnzahlAusserhalb, // the count is a number outside 0..32766
    ZuWenigZeilen,    // the content ends before the object line the count calls for
    LeereZeile,       // an empty object line
    ZuWenigKommas,    // an object line with fewer commas than the layout of its Typ needs
    TextZuLang,       // a field or the background name longer than MaxTextlaenge
};

// The longest text a map may hold: a field of an object line as it stands between its commas
// (spaces included; also one in a position the layout drops, and what follows the last comma),
// and the background name as it stands before its line end. A text box lays out and paints the
// whole of the text it shows, and a text of many megabytes takes the window down with it.
inline constexpr size_t MaxTextlaenge = size_t{1} << 20;

// Where and why reading failed. Zeile is the 1-based line (lines end in CR LF), for a text too
// long the line where it starts; for the object line faults also the object's index, and for too
// few commas its Typ and the comma counts; for a count that is no number the count line as it
// stands, and after an empty first line the line that holds the count (0 when none does).
struct MapFehler {
    Lesefehler Grund = Lesefehler::Leer;
    int32_t Zeile = 0;
    int32_t Objekt = 0;
    std::string Typ;
    int32_t KommasNoetig = 0;
    int32_t KommasGefunden = 0;
    std::string Zeilentext;
    int32_t AnzahlZeile = 0;
};

// A line of a map file's content that ends in a bare LF or a bare CR instead of CR LF. The
// reader splits lines at CR LF only, so it takes such a line together with the next.
struct Zeilenende {
    int32_t Zeile = 0;
    bool Cr = false;
};

// The first such line among the lines 1..bisZeile of inhalt (spaces at either end of the content
// are dropped first, as the reader does); a bare LF or CR that is the content's last byte ends no
// line before another and does not count.
std::optional<Zeilenende> Einzelnes_Zeilenende(std::string_view inhalt, int32_t bisZeile);

// The object count that a map's first line (without its CR LF) gives: a number 0..32766, spaces
// around it allowed; nullopt for any other line.
std::optional<int16_t> Objektanzahl_Lesen(std::string_view zeile);

// Reads the complete content of a map file (Windows-1252 bytes, CR LF line ends). All or
// nothing: any fault (empty content, a count that is not a number or lies outside 0..32766, too
// few lines, a line with too few commas, a text longer than MaxTextlaenge) gives nullopt, and the
// caller keeps its open map. When fehler is given, a failure also says there where and why.
std::optional<MapInhalt> Map_Lesen(std::string_view inhalt, MapFehler* fehler = nullptr);

// Called with each object's index (1..N) and record as soon as it has been read, while its
// texts are still in the cache: a caller derives its own data from every record (the window's
// box geometry) without a second pass over the map.
using Lesebeobachter = std::function<void(int16_t index, const MapObjekt& objekt)>;

// The same reading into ziel, whose records are overwritten in place: a map that a load replaced
// lends its memory to the next one, so that no record is made or freed where the counts agree.
// True on success; after a failure ziel holds an unspecified map, fehler (when given) says where
// and why, and beiObjekt may have seen some of its objects.
bool Map_Lesen(std::string_view inhalt, MapInhalt& ziel, MapFehler* fehler = nullptr,
               const Lesebeobachter& beiObjekt = {});

// Receives a map file's bytes in order, a piece at a time; false when it cannot take them.
using Schreibziel = std::function<bool(std::string_view stueck)>;

// The bytes of the map file for these objects and background name, CR LF after every line, made
// in one pass and handed to ziel in pieces (a piece may end inside a line); an empty VX or VY of
// a type-2 object is written as "0", and *nullGeschrieben (when given) says whether any was.
// Fails, when the writing comes to it, at a record that cannot be written so that it reads back
// the same: a Typ that is not a number, or a value holding a comma or a CR LF pair; and when
// ziel refuses a piece. The pieces handed on before a failure are no map file: the caller drops
// them. *abgelehnt (when given) is then the index of the record that could not be written, or 0.
bool Map_Schreiben(const MapObjekte& objekte, std::string_view hintergrund, const Schreibziel& ziel,
                   bool* nullGeschrieben = nullptr, int16_t* abgelehnt = nullptr);

// The same bytes as one text, or nullopt where that fails.
std::optional<std::string> Map_Schreiben(const MapObjekte& objekte, std::string_view hintergrund,
                                         bool* nullGeschrieben = nullptr);

// A property of one object, by the object's index.
struct Objektfeld {
    int16_t Index;
    std::string MapObjekt::*Feld;
};

// Sets the empty VX and VY of every type-2 object to "0", as the file that Map_Schreiben made of
// these objects holds them: the open map follows its saved file once that is written. gefuellt,
// when given, receives each property set.
void Geschwindigkeiten_Fuellen(MapObjekte& objekte, std::vector<Objektfeld>* gefuellt = nullptr);
