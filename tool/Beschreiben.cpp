// SPDX-License-Identifier: MIT
// info: what a map holds.
#include "Befehle.h"

#include "Karte.h"
#include "Kasten.h"
#include "Levelbild.h"
#include "TextNumbers.h"
#include "Textwandlung.h"
#include "Typkatalog.h"
#include "Werkzeug.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What info says of a map's objects.
struct Befund {
    std::array<int, AnzahlTypen + 1> jeTyp{};
    std::vector<int32_t> unbekannt; // Typ outside the catalogue
    std::vector<int32_t> unlesbar;  // geometry that does not parse
    std::optional<XBereich> bereich;
};

// Adds object i to the findings; called by the reader with each record as it is read, while its
// texts are in the cache.
void Befund_Anfuegen(Befund& befund, int16_t i, const MapObjekt& o) {
    // A type as the object list names it: by its 16-bit rounded value.
    const std::optional<int16_t> typ = parseWhole16(o.Typ);
    if (typ && *typ >= 1 && *typ <= AnzahlTypen)
        ++befund.jeTyp[static_cast<size_t>(*typ)];
    else
        befund.unbekannt.push_back(i);
    const Geometrie geometrie = Geometrie_Aus(o);
    Bereich_Erweitern(befund.bereich, geometrie);
    if (!geometrie.Lesbar) befund.unlesbar.push_back(i);
}

} // namespace

int Beschreiben(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler) {
    const QString& pfad = aufruf.dateien.front();
    QString meldung;
    Befund befund;
    std::optional<Karte> karte =
        Karte_Laden(pfad, meldung, [&befund](int16_t i, const MapObjekt& objekt) {
            Befund_Anfuegen(befund, i, objekt);
        });
    if (!karte) {
        fehler << meldung << '\n';
        return Fehlschlag;
    }
    const MapObjekte& objekte = karte->Inhalt.Objekte;
    const int16_t anzahl = Anzahl(objekte);
    QJsonArray unbekannt;
    for (const int32_t i : befund.unbekannt)
        unbekannt.append(QJsonObject{
            {u"objekt"_s, i}, {u"zeile"_s, i + 1}, {u"typ"_s, ausWin1252(objekte[size_t(i)].Typ)}});
    // Last, since it sorts the map as the save does.
    const bool normalform = In_Normalform(*karte);
    QJsonArray unlesbar;
    for (const int32_t i : befund.unlesbar)
        unlesbar.append(QJsonObject{{u"objekt"_s, i}, {u"zeile"_s, i + 1}});
    QJsonArray typen;
    for (int typ = 1; typ <= AnzahlTypen; ++typ) {
        if (befund.jeTyp[static_cast<size_t>(typ)] == 0) continue;
        typen.append(QJsonObject{{u"typ"_s, typ},
                                 {u"beschriftung"_s, ausUtf8(Typ_Beschriftung(typ))},
                                 {u"anzahl"_s, befund.jeTyp[static_cast<size_t>(typ)]}});
    }
    const std::optional<XBereich>& bereich = befund.bereich;
    const QString hintergrund = ausWin1252(karte->Inhalt.Hintergrund);

    if (aufruf.schalter.contains(u"--json"_s)) {
        QJsonObject info{{u"datei"_s, pfad},
                         {u"objekte"_s, anzahl},
                         {u"typen"_s, typen},
                         {u"hintergrund"_s, hintergrund},
                         {u"typNichtImKatalog"_s, unbekannt},
                         {u"geometrieNichtLesbar"_s, unlesbar},
                         {u"normalform"_s, normalform}};
        info.insert(u"xBereich"_s, bereich ? QJsonValue(QJsonObject{{u"von"_s, bereich->Von},
                                                                    {u"bis"_s, bereich->Bis}})
                                           : QJsonValue(QJsonValue::Null));
        aus << QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Indented));
        return Erfolg;
    }
    aus << u"Datei: "_s << pfad << '\n';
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
    for (const QJsonValue o : unbekannt)
        aus << u"  Objekt %1 (Zeile %2): Typ „%3“"_s.arg(o[u"objekt"_s].toInt())
                   .arg(o[u"zeile"_s].toInt())
                   .arg(o[u"typ"_s].toString())
            << '\n';
    aus << u"Geometrie nicht lesbar: "_s << unlesbar.size() << '\n';
    for (const QJsonValue o : unlesbar)
        aus << u"  Objekt %1 (Zeile %2)"_s.arg(o[u"objekt"_s].toInt()).arg(o[u"zeile"_s].toInt())
            << '\n';
    aus << u"Normalform: "_s << (normalform ? u"ja"_s : u"nein"_s) << '\n';
    return Erfolg;
}
