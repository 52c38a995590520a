// SPDX-License-Identifier: MIT
// info: what maps hold.
#include "Befehle.h"

#include "GeladeneMap.h"
#include "Kasten.h"
#include "Levelbild.h"
#include "Namen.h"
#include "TextNumbers.h"
#include "Textwandlung.h"
#include "Typkatalog.h"
#include "Werkzeug.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What info says of a map's objects.
struct Uebersicht {
    std::array<int, AnzahlTypen + 1> jeTyp{};
    std::vector<int32_t> unbekannt; // Typ outside the catalogue
    std::vector<int32_t> unlesbar;  // geometry that does not parse
    std::optional<XBereich> bereich;
};

// Adds object i to the findings; called by the reader with each record as it is read, while its
// texts are in the cache.
void Uebersicht_Anfuegen(Uebersicht& uebersicht, int16_t i, const MapObjekt& o) {
    // A type as the object list names it.
    if (const int typ = Katalogtyp(o.Typ))
        ++uebersicht.jeTyp[static_cast<size_t>(typ)];
    else
        uebersicht.unbekannt.push_back(i);
    const Geometrie geometrie = Geometrie_Aus(o);
    Bereich_Erweitern(uebersicht.bereich, geometrie);
    if (!geometrie.Lesbar) uebersicht.unlesbar.push_back(i);
}

// The text lists this many odd objects of each kind, then how many more there are.
constexpr qsizetype Aufgezaehlt = 10;

void Auflisten(QTextStream& aus, const QJsonArray& objekte,
               const std::function<QString(const QJsonValue&)>& zeile) {
    for (qsizetype k = 0; k < std::min(objekte.size(), Aufgezaehlt); ++k)
        aus << u"  "_s << zeile(objekte[k]) << '\n';
    if (objekte.size() > Aufgezaehlt)
        aus << u"  … und %1 weitere"_s.arg(objekte.size() - Aufgezaehlt) << '\n';
}

// How a map's description is written: as JSON, on one line (among several maps), or as text after
// another one (an empty line between them).
struct Form {
    bool json = false;
    bool einzeilig = false;
    bool abgesetzt = false;
};

// Describes the map of that name on aus; false, with the line that says why on fehler, when the
// editor would not load it.
bool Map_Beschreiben(const QByteArray& name, Form form, QTextStream& aus, QTextStream& fehler) {
    const QString datei = Name_Zeigen(name);
    QString meldung;
    Uebersicht uebersicht;
    std::optional<GeladeneMap> map =
        Map_Oeffnen(name, meldung, [&uebersicht](int16_t i, const MapObjekt& objekt) {
            Uebersicht_Anfuegen(uebersicht, i, objekt);
        });
    if (!map) {
        fehler << meldung << '\n';
        return false;
    }
    const MapObjekte& objekte = map->Inhalt.Objekte;
    const int16_t anzahl = Anzahl(objekte);
    QJsonArray unbekannt;
    for (const int32_t i : uebersicht.unbekannt)
        unbekannt.append(QJsonObject{
            {u"objekt"_s, i}, {u"zeile"_s, i + 1}, {u"typ"_s, ausWin1252(objekte[size_t(i)].Typ)}});
    // After every finding that names objects by their index in the file: it sorts the map as the
    // save does.
    const bool normalform = In_Normalform(*map);
    QJsonArray unlesbar;
    for (const int32_t i : uebersicht.unlesbar)
        unlesbar.append(QJsonObject{{u"objekt"_s, i}, {u"zeile"_s, i + 1}});
    QJsonArray typen;
    for (int typ = 1; typ <= AnzahlTypen; ++typ) {
        if (uebersicht.jeTyp[static_cast<size_t>(typ)] == 0) continue;
        typen.append(QJsonObject{{u"typ"_s, typ},
                                 {u"beschriftung"_s, ausUtf8(Typ_Beschriftung(typ))},
                                 {u"anzahl"_s, uebersicht.jeTyp[static_cast<size_t>(typ)]}});
    }
    const std::optional<XBereich>& bereich = uebersicht.bereich;
    const QString hintergrund = ausWin1252(map->Inhalt.Hintergrund);

    if (form.json) {
        QJsonObject info{{u"version"_s, 1},
                         {u"datei"_s, datei},
                         {u"objekte"_s, anzahl},
                         {u"typen"_s, typen},
                         {u"hintergrund"_s, hintergrund},
                         {u"typNichtImKatalog"_s, unbekannt},
                         {u"geometrieNichtLesbar"_s, unlesbar},
                         {u"normalform"_s, normalform}};
        info.insert(u"xBereich"_s, bereich ? QJsonValue(QJsonObject{{u"von"_s, bereich->Von},
                                                                    {u"bis"_s, bereich->Bis}})
                                           : QJsonValue(QJsonValue::Null));
        aus << QString::fromUtf8(QJsonDocument(info).toJson(
            form.einzeilig ? QJsonDocument::Compact : QJsonDocument::Indented));
        if (form.einzeilig) aus << '\n';
        return true;
    }
    if (form.abgesetzt) aus << '\n';
    aus << u"Datei: "_s << datei << '\n';
    aus << u"Objekte: "_s << anzahl << '\n';
    for (const QJsonValue t : typen)
        aus << u"  "_s << t[u"beschriftung"_s].toString() << u": "_s << t[u"anzahl"_s].toInt()
            << '\n';
    aus << u"X-Bereich: "_s
        << (bereich ? Zahltext(bereich->Von) + u" bis "_s + Zahltext(bereich->Bis)
                    : u"keine Kästen"_s)
        << '\n';
    // Surplus lines of a file become part of the name; shown here they would look like more
    // lines of the report.
    aus << u"Hintergrund: "_s
        << QString(hintergrund).replace(u'\r', u"\\r"_s).replace(u'\n', u"\\n"_s) << '\n';
    aus << u"Typ nicht im Katalog: "_s << unbekannt.size() << '\n';
    Auflisten(aus, unbekannt, [](const QJsonValue& o) {
        return u"Objekt %1 (Zeile %2): Typ „%3“"_s.arg(o[u"objekt"_s].toInt())
            .arg(o[u"zeile"_s].toInt())
            .arg(o[u"typ"_s].toString());
    });
    aus << u"Geometrie nicht lesbar: "_s << unlesbar.size() << '\n';
    Auflisten(aus, unlesbar, [](const QJsonValue& o) {
        return u"Objekt %1 (Zeile %2)"_s.arg(o[u"objekt"_s].toInt()).arg(o[u"zeile"_s].toInt());
    });
    aus << u"Normalform: "_s << (normalform ? u"ja"_s : u"nein"_s) << '\n';
    return true;
}

} // namespace

int Befehl_Info(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler) {
    const bool json = aufruf.schalter.contains(u"--json"_s);
    const std::vector<Eingabe> eingaben = Eingaben_Sammeln(aufruf.dateien, true);
    const bool mehrere = eingaben.size() > 1;
    int maps = 0;
    int gut = 0;
    bool fehlgeschlagen = false;
    for (const Eingabe& eingabe : eingaben) {
        if (eingabe.ordnerBefund) {
            fehler << Befund_Zeile(Name_Zeigen(eingabe.name), *eingabe.ordnerBefund) << '\n';
            fehlgeschlagen = fehlgeschlagen || eingabe.ordnerBefund->art == Art::Fehler;
            continue;
        }
        ++maps;
        if (Map_Beschreiben(eingabe.name, {json, mehrere, gut > 0}, aus, fehler))
            ++gut;
        else
            fehlgeschlagen = true;
        // Each map's lines before the next map's, where both streams go to one terminal.
        aus.flush();
        fehler.flush();
    }
    if (maps > 1)
        fehler << Summe(maps, u"gelesen"_s,
                        {u"%1 in Ordnung"_s.arg(gut), u"%1 mit Fehlern"_s.arg(maps - gut)})
               << '\n';
    return fehlgeschlagen ? Fehlschlag : Erfolg;
}
