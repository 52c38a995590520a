// SPDX-License-Identifier: MIT
#include "Werkzeug.h"

#include "Dateien.h"
#include "Karte.h"
#include "Kasten.h"
#include "Levelbild.h"
#include "Meldungen.h"
#include "TextNumbers.h"
#include "Textwandlung.h"
#include "Typkatalog.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPalette>
#include <QSemaphore>
#include <QSet>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString Hilfe = uR"(Aufruf: kwelmor-map BEFEHL [OPTIONEN] DATEI...

Prüft, ordnet, zeichnet und beschreibt Map-Dateien des Kwelmor-Map-Editors.

Befehle:
  check [--verbose] DATEI...
      Meldet für jede Datei, die der Editor nicht laden würde, eine Zeile
      DATEI:ZEILE: Grund (DATEI: Grund, wenn es an der Datei selbst liegt).
      Mit --verbose auch eine Zeile für jede gute Datei.
  normalize [--check] [-o AUSGABE] DATEI
      Ordnet die Map wie "Ordnen" und schreibt genau die Bytes, die
      "Map Speichern" schreiben würde: nach AUSGABE oder an die Stelle der
      Datei. Mit --check wird nichts geschrieben; der Befehl scheitert, wenn
      die Datei nicht schon so gespeichert ist.
  render [--from X] [--to X] -o BILD.png DATEI
      Zeichnet das Level 500 Pixel hoch, wie die Leinwand des Editors es
      zeigt: von der kleinsten bis zur größten X aller Kästen, oder von X
      --from bis X --to.
  info [--json] DATEI
      Objektanzahl, Anzahl je Typ, X-Bereich, Hintergrund, Objekte mit einem
      Typ außerhalb des Katalogs oder mit unlesbarer Geometrie, Normalform.

Rückgabewert: 0, wenn alles in Ordnung ist; 1, wenn eine Datei nicht geladen,
geschrieben oder gezeichnet werden kann oder (normalize --check) nicht in
Normalform ist; 2 bei einem falschen Aufruf.
)"_s;

// What a command accepts: switches, options that take a value, and how many files.
struct Befehl {
    QString name;
    QStringList schalter;
    QStringList werte;
    bool mehrereDateien = false;
};

const std::array<Befehl, 4> Befehle = {{
    {u"check"_s, {u"--verbose"_s}, {}, true},
    {u"normalize"_s, {u"--check"_s}, {u"-o"_s}, false},
    {u"render"_s, {}, {u"-o"_s, u"--from"_s, u"--to"_s}, false},
    {u"info"_s, {u"--json"_s}, {}, false},
}};

struct Aufruf {
    QString befehl;
    QSet<QString> schalter;
    QMap<QString, QString> werte;
    QStringList dateien;
};

// A hand-written reader: QCommandLineParser answers with English texts of its own ("Unknown
// option"), and these four commands need only switches, valued options and files.
std::optional<Aufruf> Aufruf_Lesen(const QStringList& argumente, QString& fehler) {
    Aufruf aufruf;
    aufruf.befehl = argumente.value(0);
    const Befehl* befehl = nullptr;
    for (const Befehl& b : Befehle)
        if (b.name == aufruf.befehl) befehl = &b;
    if (!befehl) {
        fehler = aufruf.befehl.isEmpty() ? u"kein Befehl angegeben"_s
                                         : u"unbekannter Befehl „%1“"_s.arg(aufruf.befehl);
        return std::nullopt;
    }
    bool nurDateien = false;
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (nurDateien || !a.startsWith(u'-') || a == u"-"_s) {
            aufruf.dateien << a;
        } else if (a == u"--"_s) {
            nurDateien = true;
        } else if (befehl->schalter.contains(a)) {
            aufruf.schalter.insert(a);
        } else if (befehl->werte.contains(a)) {
            if (i + 1 == argumente.size()) {
                fehler = u"%1 braucht einen Wert"_s.arg(a);
                return std::nullopt;
            }
            if (aufruf.werte.contains(a)) {
                fehler = u"%1 ist doppelt angegeben"_s.arg(a);
                return std::nullopt;
            }
            aufruf.werte.insert(a, argumente[++i]);
        } else {
            fehler = u"unbekannte Option „%1“ für %2"_s.arg(a, befehl->name);
            return std::nullopt;
        }
    }
    if (aufruf.dateien.isEmpty()) {
        fehler = u"keine Datei angegeben"_s;
        return std::nullopt;
    }
    if (!befehl->mehrereDateien && aufruf.dateien.size() > 1) {
        fehler = u"%1 nimmt genau eine Datei"_s.arg(befehl->name);
        return std::nullopt;
    }
    return aufruf;
}

int Pruefen(const Aufruf& aufruf, QTextStream& aus) {
    int ausgang = Erfolg;
    for (const QString& pfad : aufruf.dateien) {
        QString meldung;
        const std::optional<Karte> karte = Karte_Laden(pfad, meldung);
        if (!karte) {
            aus << meldung << '\n';
            ausgang = Fehlschlag;
        } else if (aufruf.schalter.contains(u"--verbose"_s)) {
            aus << u"%1: in Ordnung, %2 Objekte"_s.arg(pfad).arg(Anzahl(karte->Inhalt.Objekte))
                << '\n';
        }
    }
    return ausgang;
}

// The map's normal form, or the line that says why it has none.
std::optional<std::string> Normalform_Von(const QString& pfad, const Karte& karte,
                                          QString& meldung) {
    int32_t typFehler = 0;
    std::optional<std::string> bytes = Normalform(karte.Inhalt, typFehler);
    if (!bytes) {
        const std::string& typ = karte.Inhalt.Objekte[static_cast<size_t>(typFehler)].Typ;
        meldung = Meldung_Typ_Keine_Zahl(pfad, typFehler + 1, typ);
    }
    return bytes;
}

int Ordnen(const Aufruf& aufruf, QTextStream& fehler) {
    const QString& pfad = aufruf.dateien.front();
    QString meldung;
    const std::optional<Karte> karte = Karte_Laden(pfad, meldung);
    std::optional<std::string> bytes;
    if (karte) bytes = Normalform_Von(pfad, *karte, meldung);
    if (!bytes) {
        fehler << meldung << '\n';
        return Fehlschlag;
    }
    if (aufruf.schalter.contains(u"--check"_s)) {
        if (*bytes == karte->Bytes) return Erfolg;
        fehler << pfad << u": nicht in Normalform (nicht so, wie \"Map Speichern\" sie schreibt)"_s
               << '\n';
        return Fehlschlag;
    }
    const QString ziel = aufruf.werte.value(u"-o"_s, pfad);
    // A file already in normal form is not rewritten in place: its time stamp stays.
    if (ziel == pfad && *bytes == karte->Bytes) return Erfolg;
    if (!writeFileAtomically(ziel, *bytes)) {
        fehler << ziel << u": kann nicht geschrieben werden"_s << '\n';
        return Fehlschlag;
    }
    return Erfolg;
}

std::optional<int32_t> Ganzzahl(const QString& text) {
    return parseWhole32(text.toUtf8().toStdString());
}

QString Zahltext(double wert) {
    return QString::number(wert, 'f', 0);
}

int Zeichnen(const Aufruf& aufruf, QTextStream& fehler) {
    if (!aufruf.werte.contains(u"-o"_s)) {
        fehler << u"kwelmor-map: render braucht -o BILD.png"_s << '\n';
        return Aufruffehler;
    }
    std::optional<int32_t> von;
    std::optional<int32_t> bis;
    for (const auto& [option, zahl] : {std::pair{u"--from"_s, &von}, std::pair{u"--to"_s, &bis}}) {
        if (!aufruf.werte.contains(option)) continue;
        *zahl = Ganzzahl(aufruf.werte.value(option));
        if (!*zahl) {
            fehler << u"kwelmor-map: %1 braucht eine ganze Zahl, nicht „%2“"_s.arg(
                          option, aufruf.werte.value(option))
                   << '\n';
            return Aufruffehler;
        }
    }
    const QString& pfad = aufruf.dateien.front();
    QString meldung;
    const std::optional<Karte> karte = Karte_Laden(pfad, meldung);
    if (!karte) {
        fehler << meldung << '\n';
        return Fehlschlag;
    }
    // Without a box the picture shows what the canvas shows after loading the map.
    const XBereich kaesten = X_Bereich(karte->Inhalt.Objekte).value_or(XBereich{0, 500});
    const double links = von ? static_cast<double>(*von) : kaesten.Von;
    const double rechts = bis ? static_cast<double>(*bis) : kaesten.Bis;
    if (rechts <= links) {
        fehler << u"kwelmor-map: der Bereich von X %1 bis %2 ist leer"_s.arg(Zahltext(links),
                                                                             Zahltext(rechts))
               << '\n';
        return Aufruffehler;
    }
    if (rechts - links > MaxBildbreite) {
        fehler << u"%1: das Bild wäre %2 Pixel breit (X %3 bis %4), höchstens %5 gehen; "
                  u"--from und --to wählen einen Ausschnitt"_s
                      .arg(pfad, Zahltext(rechts - links), Zahltext(links), Zahltext(rechts))
                      .arg(MaxBildbreite)
               << '\n';
        return Fehlschlag;
    }
    Q_ASSERT(qGuiApp);
    const QColor hintergrund = QGuiApplication::palette().color(QPalette::Base);
    const QByteArray png =
        Level_Bild(karte->Inhalt.Objekte, links, static_cast<int>(rechts - links), hintergrund);
    const QString ziel = aufruf.werte.value(u"-o"_s);
    if (png.isEmpty() ||
        !writeFileAtomically(ziel, std::string_view(png.constData(), size_t(png.size())))) {
        fehler << ziel << u": kann nicht geschrieben werden"_s << '\n';
        return Fehlschlag;
    }
    return Erfolg;
}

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

} // namespace

bool Malt(const QStringList& argumente) {
    return argumente.value(0) == u"render"_s;
}

int Werkzeug_Ausfuehren(const QStringList& argumente, QTextStream& aus, QTextStream& fehler) {
    if (argumente.contains(u"--help"_s) || argumente.contains(u"-h"_s)) {
        aus << Hilfe;
        return Erfolg;
    }
    QString aufruffehler;
    const std::optional<Aufruf> aufruf = Aufruf_Lesen(argumente, aufruffehler);
    if (!aufruf) {
        fehler << u"kwelmor-map: "_s << aufruffehler << '\n'
               << u"kwelmor-map --help zeigt die Befehle."_s << '\n';
        return Aufruffehler;
    }
    if (aufruf->befehl == u"check"_s) return Pruefen(*aufruf, aus);
    if (aufruf->befehl == u"normalize"_s) return Ordnen(*aufruf, fehler);
    if (aufruf->befehl == u"render"_s) return Zeichnen(*aufruf, fehler);
    return Beschreiben(*aufruf, aus, fehler);
}
