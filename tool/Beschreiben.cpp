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
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What info says of the objects von..bis - 1.
struct Befund {
    std::array<int, AnzahlTypen + 1> jeTyp{};
    std::vector<int32_t> unbekannt; // Typ outside the catalogue
    std::vector<int32_t> unlesbar;  // geometry that does not parse
    std::optional<XBereich> bereich;
};

Befund Befund_Erheben(const MapObjekte& objekte, size_t von, size_t bis) {
    Befund befund;
    for (size_t i = von; i < bis; ++i) {
        const MapObjekt& o = objekte[i];
        // A type as the object list names it: by its 16-bit rounded value.
        const std::optional<int16_t> typ = parseWhole16(o.Typ);
        if (typ && *typ >= 1 && *typ <= AnzahlTypen)
            ++befund.jeTyp[static_cast<size_t>(*typ)];
        else
            befund.unbekannt.push_back(static_cast<int32_t>(i));
        const Geometrie geometrie = Geometrie_Aus(o);
        Bereich_Erweitern(befund.bereich, geometrie);
        if (!geometrie.Lesbar) befund.unlesbar.push_back(static_cast<int32_t>(i));
    }
    return befund;
}

void Befund_Anfuegen(Befund& befund, const Befund& teil) {
    for (size_t typ = 0; typ < befund.jeTyp.size(); ++typ)
        befund.jeTyp[typ] += teil.jeTyp[typ];
    befund.unbekannt.insert(befund.unbekannt.end(), teil.unbekannt.begin(), teil.unbekannt.end());
    befund.unlesbar.insert(befund.unlesbar.end(), teil.unlesbar.begin(), teil.unlesbar.end());
    if (!befund.bereich) {
        befund.bereich = teil.bereich;
    } else if (teil.bereich) {
        befund.bereich->Von = std::min(befund.bereich->Von, teil.bereich->Von);
        befund.bereich->Bis = std::max(befund.bereich->Bis, teil.bereich->Bis);
    }
}

// A large map's numbers take longer to parse than the map to read: the objects go in parts to
// threads of their own, which read Typ and the six geometry texts only, while this thread runs
// nebenher.
Befund Befund_Erheben(const MapObjekte& objekte, const std::function<void()>& nebenher) {
    constexpr size_t Mindestteil = 4096;
    const size_t n = objekte.size() - 1;
    const size_t teile = std::min<size_t>(
        n / Mindestteil, static_cast<size_t>(QThreadPool::globalInstance()->maxThreadCount()));
    if (teile < 2) {
        nebenher();
        return Befund_Erheben(objekte, 1, n + 1);
    }
    // Qt's pool keeps its threads: a second map in the same run finds them started.
    std::vector<Befund> teilbefunde(teile);
    QSemaphore fertig;
    for (size_t t = 0; t < teile; ++t)
        QThreadPool::globalInstance()->start([&objekte, &teilbefunde, &fertig, t, teile, n] {
            teilbefunde[t] = Befund_Erheben(objekte, 1 + n * t / teile, 1 + n * (t + 1) / teile);
            fertig.release();
        });
    nebenher();
    fertig.acquire(static_cast<int>(teile));
    Befund befund;
    for (const Befund& teil : teilbefunde)
        Befund_Anfuegen(befund, teil);
    return befund;
}

} // namespace

int Beschreiben(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler) {
    const QString& pfad = aufruf.dateien.front();
    QString meldung;
    std::optional<Karte> karte = Karte_Laden(pfad, meldung);
    if (!karte) {
        fehler << meldung << '\n';
        return Fehlschlag;
    }
    const MapObjekte& objekte = karte->Inhalt.Objekte;
    const int16_t anzahl = Anzahl(objekte);
    bool normalform = false;
    const Befund befund =
        Befund_Erheben(objekte, [&karte, &normalform] { normalform = In_Normalform(*karte); });
    QJsonArray unbekannt;
    for (const int32_t i : befund.unbekannt)
        unbekannt.append(QJsonObject{
            {u"objekt"_s, i}, {u"zeile"_s, i + 1}, {u"typ"_s, ausWin1252(objekte[size_t(i)].Typ)}});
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
