// SPDX-License-Identifier: MIT
// check: why the editor refuses a map, or what it loads otherwise than the designer meant.
#include "Befehle.h"

#include "GeladeneMap.h"
#include "Namen.h"
#include "TextNumbers.h"
#include "Typkatalog.h"
#include "Werkzeug.h"

#include <QJsonDocument>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr std::string_view CrLf = "\r\n";

// The warnings of object i; called by the reader with each record as it is read, while its
// texts are in the cache.
void Objekt_Pruefen(std::vector<Befund>& befunde, int16_t i, const MapObjekt& o) {
    const int32_t zeile = i + 1;
    // In the catalogue as the object list names it.
    if (Katalogtyp(o.Typ) == 0)
        befunde.push_back(isNumeric(o.Typ) ? Befund_Typ_Nicht_Im_Katalog(zeile, o.Typ)
                                           : Befund_Typ_Keine_Zahl(Art::Warnung, zeile, o.Typ));
    // The panel's test: it takes no edit of the object while one of the six is no number.
    QStringList felder;
    for (size_t k = 0; k < Geometriefelder; ++k)
        if (const std::string& text = o.*Eigenschaften[k]; !isNumeric(text))
            felder << u"%1 „%2“"_s.arg(QLatin1StringView(Eigenschaftsnamen[k]), Sichtbar(text));
    if (!felder.isEmpty()) befunde.push_back(Befund_Geometrie(zeile, felder));
    if (Ist_Utf8_Text(o.Textur)) befunde.push_back(Befund_Name_Utf8(zeile, u"Textur"_s, o.Textur));
}

// True when the file ends with the last object line: no background line follows it, not even an
// empty one.
bool Hintergrundzeile_Fehlt(std::string_view bytes, int16_t anzahl) {
    std::string_view rest = trimSpaces(bytes);
    for (int i = 0; i <= anzahl; ++i) {
        const size_t ende = rest.find(CrLf);
        if (ende == std::string_view::npos) return true;
        rest.remove_prefix(ende + CrLf.size());
    }
    return rest.empty();
}

// True when the editor's reader takes this line as an object line of a numeric Typ.
bool Wie_Objektzeile(std::string_view zeile) {
    std::string map = "1\r\n";
    map.append(zeile).append(CrLf);
    const std::optional<MapInhalt> inhalt = Map_Lesen(map);
    return inhalt && isNumeric(inhalt->Objekte[1].Typ);
}

// The warnings of a map as a whole, once it is read.
void Map_Pruefen(std::vector<Befund>& befunde, const GeladeneMap& map) {
    const int16_t anzahl = Anzahl(map.Inhalt.Objekte);
    if (const std::optional<Zeilenende> ende = Einzelnes_Zeilenende(map.Bytes, anzahl + 1))
        befunde.push_back(Befund_Zeilenende(Art::Warnung, *ende));
    const std::string_view hintergrund = map.Inhalt.Hintergrund;
    const int32_t zeile = anzahl + 2;
    if (hintergrund.empty()) {
        if (Hintergrundzeile_Fehlt(map.Bytes, anzahl))
            befunde.push_back(Befund_Hintergrund_Fehlt(zeile));
        return;
    }
    // Surplus object lines became the background name, the line breaks between them included.
    int32_t mehr = 0;
    for (std::string_view rest = hintergrund; !rest.empty(); ++mehr) {
        const size_t ende = rest.find(CrLf);
        if (!Wie_Objektzeile(rest.substr(0, ende))) break;
        rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 2);
    }
    if (mehr > 0)
        befunde.push_back(Befund_Hintergrund_Wie_Objekt(
            zeile, hintergrund.substr(0, hintergrund.find(CrLf)), anzahl, anzahl + mehr));
    if (Ist_Utf8_Text(hintergrund))
        befunde.push_back(Befund_Name_Utf8(zeile, u"Hintergrund"_s, hintergrund));
}

struct Pruefung {
    std::vector<Befund> befunde; // the one error, or the warnings in line order
    int16_t objekte = 0;
};

Pruefung Map_Pruefen(const QByteArray& name) {
    Pruefung pruefung;
    Befund fehler;
    const std::optional<GeladeneMap> map =
        Map_Oeffnen(name, fehler, [&pruefung](int16_t i, const MapObjekt& objekt) {
            Objekt_Pruefen(pruefung.befunde, i, objekt);
        });
    if (!map) {
        pruefung.befunde = {fehler};
        return pruefung;
    }
    pruefung.objekte = Anzahl(map->Inhalt.Objekte);
    Map_Pruefen(pruefung.befunde, *map);
    std::stable_sort(pruefung.befunde.begin(), pruefung.befunde.end(),
                     [](const Befund& a, const Befund& b) { return a.zeile < b.zeile; });
    return pruefung;
}

} // namespace

int Befehl_Check(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler) {
    const bool json = aufruf.schalter.contains(u"--json"_s);
    int maps = 0;
    int gut = 0;
    int kaputt = 0;
    int gewarnt = 0;
    bool fehlerGefunden = false;
    bool warnungGefunden = false;
    bool erster = true;
    const auto melden = [&](const QString& datei, const Befund& befund) {
        if (json) {
            aus << (erster ? "\n" : ",\n")
                << QString::fromUtf8(
                       QJsonDocument(Befund_Json(datei, befund)).toJson(QJsonDocument::Compact));
            erster = false;
        } else {
            aus << Befund_Zeile(datei, befund) << '\n';
        }
        (befund.art == Art::Fehler ? fehlerGefunden : warnungGefunden) = true;
    };

    if (json) aus << '[';
    for (const Eingabe& eingabe : Eingaben_Sammeln(aufruf.dateien, true)) {
        const QString datei = Name_Zeigen(eingabe.name);
        if (eingabe.ordnerBefund) {
            melden(datei, *eingabe.ordnerBefund);
            continue;
        }
        ++maps;
        const Pruefung pruefung = Map_Pruefen(eingabe.name);
        for (const Befund& befund : pruefung.befunde)
            melden(datei, befund);
        if (!pruefung.befunde.empty()) {
            ++(pruefung.befunde.front().art == Art::Fehler ? kaputt : gewarnt);
            continue;
        }
        ++gut;
        if (aufruf.schalter.contains(u"--verbose"_s) && !json)
            aus << u"%1: in Ordnung, %2 %3"_s.arg(datei, QString::number(pruefung.objekte),
                                                  pruefung.objekte == 1 ? u"Objekt"_s
                                                                        : u"Objekte"_s)
                << '\n';
    }
    if (json) aus << (erster ? "]\n" : "\n]\n");
    // The sum comes last also where both streams go to one terminal.
    aus.flush();
    if (maps > 1)
        fehler << Summe(maps, u"geprüft"_s,
                        {u"%1 in Ordnung"_s.arg(gut), u"%1 mit Fehlern"_s.arg(kaputt),
                         u"%1 mit Warnungen"_s.arg(gewarnt)})
               << '\n';
    const bool streng = aufruf.schalter.contains(u"--strict"_s);
    return fehlerGefunden || (streng && warnungGefunden) ? Fehlschlag : Erfolg;
}
