// SPDX-License-Identifier: MIT
// Reading a map file's content into a map.
#include "MapDatei.h"

#include "MapLayouts.h"
#include "TextNumbers.h"

#include <algorithm>
#include <cstring>

using namespace Mapformat;

namespace {

// Takes the text before the next CR LF off the front of rest, with that CR LF. Where none is
// left the whole rest is the line, as if the CR LF that reading appends were there.
std::string_view Zeile_Nehmen(std::string_view& rest) {
    const size_t ende = rest.find(CrLf);
    if (ende == std::string_view::npos) {
        const std::string_view zeile = rest;
        rest = {};
        return zeile;
    }
    const std::string_view zeile = rest.substr(0, ende);
    rest.remove_prefix(ende + CrLf.size());
    return zeile;
}

// Takes the text before the next comma off the front of rest into feld, trimmed, with that
// comma; false when no comma is left. The field comes back in registers rather than as an
// optional in memory.
inline bool Feld_Nehmen(std::string_view& rest, std::string_view& feld) {
    const size_t komma = rest.find(',');
    if (komma == std::string_view::npos) return false;
    const char* a = rest.data();
    const char* e = a + komma;
    while (a != e && *a == ' ')
        ++a;
    while (e != a && e[-1] == ' ')
        --e;
    rest.remove_prefix(komma + 1);
    feld = std::string_view(a, static_cast<size_t>(e - a));
    return true;
}

// Sets every text of objekt, also those its layout leaves empty: the record may have held
// another object before.
bool Objektzeile_Lesen(std::string_view zeile, MapObjekt& objekt) {
    zeile = trimSpaces(zeile);
    std::string_view typ;
    if (!Feld_Nehmen(zeile, typ)) return false;
    objekt.Typ = typ;
    const Layout& layout = Leselayout(typ);
    // The layout holds properties in record order: those between two it holds are empty.
    size_t k = 0;
    const auto leerenBis = [&objekt, &k](Feld feld) {
        for (; k < Eigenschaften.size() && Eigenschaften[k] != feld; ++k)
            (objekt.*Eigenschaften[k]).clear();
    };
    for (size_t p = 0; p < layout.Anzahl; ++p) {
        std::string_view wert;
        if (!Feld_Nehmen(zeile, wert)) return false;
        if (!layout.Felder[p]) continue;
        leerenBis(layout.Felder[p]);
        objekt.*Eigenschaften[k++] = wert;
    }
    leerenBis(nullptr);
    return true;
}

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// UTF-16: a byte order mark, or among the first bytes a NUL in every other byte and only there,
// as the high bytes of Latin text are.
bool Ist_Utf16(std::string_view inhalt) {
    if (inhalt.starts_with("\xFF\xFE") || inhalt.starts_with("\xFE\xFF")) return true;
    const size_t n = std::min<size_t>(inhalt.size(), 16) & ~size_t{1};
    bool geradeNul = n > 0;
    bool ungeradeNul = n > 0;
    for (size_t i = 0; i < n; ++i) {
        const bool nul = inhalt[i] == '\0';
        geradeNul = geradeNul && nul == (i % 2 == 0);
        ungeradeNul = ungeradeNul && nul == (i % 2 == 1);
    }
    return geradeNul || ungeradeNul;
}

// After an empty first line: the number of the next line that is not empty, when it holds a
// number (the count stands there); 0 when it does not.
int32_t Anzahl_Danach(std::string_view text) {
    Zeile_Nehmen(text);
    for (int32_t nummer = 2; !text.empty(); ++nummer) {
        const std::string_view zeile = trimSpaces(Zeile_Nehmen(text));
        if (!zeile.empty()) return isNumeric(zeile) ? nummer : 0;
    }
    return 0;
}

// Why the count line zeile (the text before the first CR LF of text, the trimmed content, itself
// untrimmed) did not give a count; inhalt is the content as it stands.
void Anzahlfehler(std::string_view inhalt, std::string_view text, std::string_view zeile,
                  MapFehler& fehler) {
    const size_t zeilenende = zeile.find_first_of("\r\n");
    if (text.empty()) {
        fehler.Grund = Lesefehler::Leer;
    } else if (Ist_Utf16(inhalt)) {
        fehler.Grund = Lesefehler::Utf16;
    } else if (text.starts_with(Utf8Bom)) {
        fehler.Grund = Lesefehler::Utf8Bom;
    } else if (zeilenende != std::string_view::npos) {
        const bool cr = zeile[zeilenende] == '\r';
        if (text.find(CrLf) == std::string_view::npos)
            fehler.Grund = cr ? Lesefehler::NurCr : Lesefehler::NurLf;
        else
            fehler.Grund = cr ? Lesefehler::EinzelnesCr : Lesefehler::EinzelnesLf;
    } else if (trimSpaces(zeile).empty()) {
        fehler.Grund = Lesefehler::ErsteZeileLeer;
        fehler.AnzahlZeile = Anzahl_Danach(text);
    } else if (!isNumeric(zeile)) {
        fehler.Grund = Lesefehler::AnzahlKeineZahl;
        fehler.Zeilentext = zeile;
    } else {
        fehler.Grund = Lesefehler::AnzahlAusserhalb;
    }
}

// Where a bare line end comes before the object line that failed, or in it, the lines were
// taken together there: that is the cause to name.
void Zeilenende_Vorziehen(std::string_view inhalt, MapFehler& fehler) {
    const std::optional<Zeilenende> ende = Einzelnes_Zeilenende(inhalt, fehler.Zeile);
    if (!ende) return;
    fehler = MapFehler();
    fehler.Grund = ende->Cr ? Lesefehler::EinzelnesCr : Lesefehler::EinzelnesLf;
    fehler.Zeile = ende->Zeile;
    fehler.Objekt = ende->Zeile - 1;
}

// Why the object line zeile, which Objektzeile_Lesen refused, cannot be read; letzte tells that
// no line followed it, so that a line without any comma there is the background line.
void Objektzeilenfehler(std::string_view zeile, bool letzte, MapFehler& fehler) {
    zeile = trimSpaces(zeile);
    const size_t kommas = static_cast<size_t>(std::count(zeile.begin(), zeile.end(), ','));
    if (letzte && kommas == 0) {
        fehler.Grund = Lesefehler::ZuWenigZeilen;
    } else if (zeile.empty()) {
        fehler.Grund = Lesefehler::LeereZeile;
    } else {
        fehler.Grund = Lesefehler::ZuWenigKommas;
        fehler.Typ = trimSpaces(zeile.substr(0, zeile.find(',')));
        fehler.KommasNoetig = static_cast<int32_t>(Leselayout(fehler.Typ).Anzahl + 1);
        fehler.KommasGefunden = static_cast<int32_t>(kommas);
    }
}

// Whether a field of zeile, between two commas or after the last, is longer than MaxTextlaenge.
// Only a line longer than that can hold one, so the common line is never searched for it.
bool Text_Zu_Lang(std::string_view zeile) {
    if (zeile.size() <= MaxTextlaenge) return false;
    for (size_t anfang = 0;;) {
        const size_t komma = zeile.find(',', anfang);
        const size_t ende = komma == std::string_view::npos ? zeile.size() : komma;
        if (ende - anfang > MaxTextlaenge) return true;
        if (komma == std::string_view::npos) return false;
        anfang = komma + 1;
    }
}

} // namespace

std::optional<MapInhalt> Map_Lesen(std::string_view inhalt, MapFehler* fehler) {
    MapInhalt map;
    if (!Map_Lesen(inhalt, map, fehler)) return std::nullopt;
    return map;
}

std::optional<int16_t> Objektanzahl_Lesen(std::string_view zeile) {
    const std::optional<int32_t> anzahl = parseWhole32(trimSpaces(zeile));
    if (!anzahl || *anzahl < 0 || *anzahl > MaxObjekte) return std::nullopt;
    return static_cast<int16_t>(*anzahl);
}

bool Map_Lesen(std::string_view inhalt, MapInhalt& ziel, MapFehler* fehler,
               const Lesebeobachter& beiObjekt) {
    std::string_view rest = trimSpaces(inhalt);
    const std::string_view anzahlZeile = Zeile_Nehmen(rest);
    const std::optional<int16_t> anzahl = Objektanzahl_Lesen(anzahlZeile);
    if (!anzahl) {
        if (fehler) {
            *fehler = MapFehler();
            fehler->Zeile = 1;
            Anzahlfehler(inhalt, trimSpaces(inhalt), anzahlZeile, *fehler);
        }
        return false;
    }

    ziel.Objekte.resize(static_cast<size_t>(*anzahl) + 1);
    ziel.Objekte.front() = MapObjekt();
    for (int16_t i = 1; i <= *anzahl; ++i) {
        MapObjekt& objekt = ziel.Objekte[static_cast<size_t>(i)];
        const std::string_view zeile = Zeile_Nehmen(rest);
        const bool zuLang = Text_Zu_Lang(zeile);
        if (zuLang || !Objektzeile_Lesen(zeile, objekt)) {
            if (fehler) {
                *fehler = MapFehler();
                fehler->Zeile = i + 1;
                fehler->Objekt = i;
                if (zuLang)
                    fehler->Grund = Lesefehler::TextZuLang;
                else
                    Objektzeilenfehler(zeile, rest.empty(), *fehler);
                Zeilenende_Vorziehen(inhalt, *fehler);
            }
            return false;
        }
        if (beiObjekt) beiObjekt(i, objekt);
    }

    // The background name as it stands, spaces and all, up to its line end.
    if (rest.substr(0, rest.find_last_not_of("\r\n") + 1).size() > MaxTextlaenge) {
        if (fehler) {
            *fehler = MapFehler();
            fehler->Grund = Lesefehler::TextZuLang;
            fehler->Zeile = *anzahl + 2;
        }
        return false;
    }
    const size_t anfang = rest.find_first_not_of(" \r\n");
    if (anfang == std::string_view::npos)
        ziel.Hintergrund.clear();
    else
        ziel.Hintergrund = rest.substr(anfang, rest.find_last_not_of(" \r\n") - anfang + 1);
    return true;
}

std::optional<Zeilenende> Einzelnes_Zeilenende(std::string_view inhalt, int32_t bisZeile) {
    const std::string_view text = trimSpaces(inhalt);
    const char* zeile = text.data();
    const char* const ende = text.data() + text.size();
    for (int32_t nummer = 1; nummer <= bisZeile && zeile < ende; ++nummer) {
        const auto lf = static_cast<const char*>(std::memchr(zeile, '\n', size_t(ende - zeile)));
        const char* const bis = lf ? lf : ende;
        // The first CR of the line is either the one of its CR LF or a bare one.
        const auto cr = static_cast<const char*>(std::memchr(zeile, '\r', size_t(bis - zeile)));
        if (cr && cr + 1 != lf && cr + 1 != ende) return Zeilenende{nummer, true};
        if (!lf) break;
        if ((lf == zeile || lf[-1] != '\r') && lf + 1 != ende) return Zeilenende{nummer, false};
        zeile = lf + 1;
    }
    return std::nullopt;
}
