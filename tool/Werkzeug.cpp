// SPDX-License-Identifier: MIT
#include "Werkzeug.h"

#include "Befehle.h"

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString Hilfe = uR"(Aufruf: kwelmor-map BEFEHL [OPTIONEN] DATEI...

Prüft, ordnet, zeichnet, beschreibt, zeigt und vergleicht Map-Dateien des
Kwelmor-Map-Editors.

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
  render [--from X] [--to X] [--scale F | --height H] -o BILD DATEI
      Zeichnet das Level 500 Pixel hoch, wie die Leinwand des Editors es
      zeigt: von der kleinsten bis zur größten X aller Kästen, oder von X
      --from bis X --to (ganze Zahlen). --scale F (0 < F <= 1) verkleinert
      das Bild um den Faktor F, --height H auf H Pixel Höhe (1 bis 500);
      jeder Kasten behält mindestens ein Pixel. Das Format folgt der Endung
      von BILD (.png, .jpg, .bmp, ...); ohne Endung und mit -o - (die
      Standardausgabe) PNG.
  info [--json] DATEI
      Objektanzahl, Anzahl je Typ, X-Bereich, Hintergrund, Objekte mit einem
      Typ außerhalb des Katalogs oder mit unlesbarer Geometrie, Normalform.
  show [--no-numbers] DATEI
      Die Map zum Lesen, in UTF-8: je Objekt eine Zeile mit Nummer, Typ und
      NAME=WERT für jede Eigenschaft, die nicht leer ist, zuletzt
      Hintergrund=NAME. Für git diff (textconv); --no-numbers lässt die
      Nummern weg.
  diff [--sorted] ALT NEU
      Vergleicht zwei Maps Objekt für Objekt: + hinzugefügt, - entfernt,
      ~ geändert mit NAME: ALT → NEU je geänderter Eigenschaft. Mit --sorted
      werden beide zuerst geordnet, wie "Map Speichern" es tut.

Rückgabewert: 0, wenn alles in Ordnung ist; 1, wenn eine Datei nicht geladen,
geschrieben oder gezeichnet werden kann oder (normalize --check) nicht in
Normalform ist; 2 bei einem falschen Aufruf. diff: 0, wenn die Maps gleich
sind, 1, wenn sie sich unterscheiden, 2, wenn eine nicht gelesen werden kann.
)"_s;

// What a command accepts: switches, options that take a value, and how many files.
struct Befehl {
    QString name;
    QStringList schalter;
    QStringList werte;
    bool mehrereDateien = false;
};

const std::array<Befehl, 6> Befehle = {{
    {u"check"_s, {u"--verbose"_s}, {}, true},
    {u"normalize"_s, {u"--check"_s}, {u"-o"_s}, false},
    {u"render"_s, {}, {u"-o"_s, u"--from"_s, u"--to"_s, u"--scale"_s, u"--height"_s}, false},
    {u"info"_s, {u"--json"_s}, {}, false},
    {u"show"_s, {u"--no-numbers"_s}, {}, false},
    {u"diff"_s, {u"--sorted"_s}, {}, true},
}};

// A hand-written reader: QCommandLineParser answers with English texts of its own ("Unknown
// option"), and these commands need only switches, valued options and files.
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
    if (befehl->name == u"diff"_s && aufruf.dateien.size() != 2) {
        fehler = u"diff nimmt genau zwei Dateien"_s;
        return std::nullopt;
    }
    return aufruf;
}

} // namespace

bool Malt(const QStringList& argumente) {
    return argumente.value(0) == u"render"_s;
}

int Aufruffehler_Melden(QTextStream& fehler, const QString& grund) {
    fehler << u"kwelmor-map: "_s << grund << '\n'
           << u"kwelmor-map --help zeigt die Befehle."_s << '\n';
    return Aufruffehler;
}

int Werkzeug_Ausfuehren(const QStringList& argumente, QTextStream& aus, QTextStream& fehler) {
    if (argumente.contains(u"--help"_s) || argumente.contains(u"-h"_s)) {
        aus << Hilfe;
        return Erfolg;
    }
    QString aufruffehler;
    const std::optional<Aufruf> aufruf = Aufruf_Lesen(argumente, aufruffehler);
    if (!aufruf) return Aufruffehler_Melden(fehler, aufruffehler);
    if (aufruf->befehl == u"check"_s) return Pruefen(*aufruf, aus);
    if (aufruf->befehl == u"normalize"_s) return Ordnen(*aufruf, fehler);
    if (aufruf->befehl == u"render"_s) return Zeichnen(*aufruf, aus, fehler);
    if (aufruf->befehl == u"show"_s) return Zeigen(*aufruf, aus, fehler);
    if (aufruf->befehl == u"diff"_s) return Vergleichen(*aufruf, aus, fehler);
    return Beschreiben(*aufruf, aus, fehler);
}
