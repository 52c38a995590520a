// SPDX-License-Identifier: MIT
#include "Werkzeug.h"

#include "Befehle.h"
#include "Namen.h"

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Printed as it stands by --help: the text starts right after the opening parenthesis and ends
// with its own line break, so nothing is added on output. It names commands and options that the
// table Befehle defines separately, so a change to one needs the same change in the other.
const QString Hilfe = uR"(Aufruf: kwelmor-map BEFEHL [OPTIONEN] DATEI...

Prüft, ordnet, zeichnet, beschreibt, zeigt und vergleicht Map-Dateien des
Kwelmor-Map-Editors. Ein ORDNER steht für die Dateien darin, deren Name auf
.txt endet; - ist die Standardeingabe (eine Datei namens - heißt ./-).

Befehle:
  check [--strict] [--json] [--verbose] DATEI|ORDNER...
      Meldet je Map, was der Editor nicht lädt (DATEI:ZEILE: Fehler: Grund)
      und was er anders lädt als gemeint (DATEI:ZEILE: Warnung: Grund).
      --strict: auch Warnungen ergeben den Rückgabewert 1.
      --json: ein JSON-Array aller Meldungen, jede mit einem festen "code".
      --verbose: auch eine Zeile für jede Map ohne Meldung.
  normalize [--check] [-o AUSGABE] DATEI|ORDNER...
      Ordnet jede Map wie "Ordnen" und schreibt genau die Bytes, die
      "Map Speichern" schreiben würde: an ihre Stelle, nach AUSGABE (eine
      Datei; - ist die Standardausgabe), oder für - auf die Standardausgabe.
      --check: schreibt nichts, nennt die erste Zeile, die sich ändern würde.
  render [--from X] [--to X] [--scale F | --height H] -o BILD DATEI
      Zeichnet das Level 500 Pixel hoch, wie die Leinwand des Editors es
      zeigt: von der kleinsten bis zur größten X aller Kästen, oder von X
      --from bis X --to (ganze Zahlen). --scale F (0 < F <= 1) verkleinert
      das Bild um den Faktor F, --height H auf H Pixel Höhe (1 bis 500);
      jeder Kasten behält mindestens ein Pixel. Das Format folgt der Endung
      von BILD (.png, .jpg, .bmp, ...); ohne Endung und mit -o - (die
      Standardausgabe) PNG.
  info [--json] DATEI|ORDNER...
      Objektanzahl, Anzahl je Typ, X-Bereich, Hintergrund, Objekte mit einem
      Typ außerhalb des Katalogs oder mit unlesbarer Geometrie, Normalform.
      --json: ein JSON-Objekt je Map.
  show [--no-numbers] DATEI
      Die Map zum Lesen, in UTF-8: je Objekt eine Zeile mit Nummer, Typ und
      NAME=WERT für jede Eigenschaft, die nicht leer ist, zuletzt
      Hintergrund=NAME. Für git diff (textconv); --no-numbers lässt die
      Nummern weg.
  diff [--sorted] ALT NEU
      Vergleicht zwei Maps Objekt für Objekt: + hinzugefügt, - entfernt,
      ~ geändert mit NAME: ALT → NEU je geänderter Eigenschaft. Mit --sorted
      werden beide zuerst geordnet, wie "Map Speichern" es tut.

  --help, -h      zeigt diese Hilfe
  --version, -V   zeigt die Version

Werte gehen als --option WERT oder --option=WERT; nach -- ist nichts mehr
eine Option. Über mehrere Maps steht zuletzt eine Summe auf der Fehlerausgabe.

Rückgabewert: 0, wenn alles in Ordnung ist; 1, wenn eine Map nicht geladen,
geschrieben oder gezeichnet werden kann, (normalize --check) nicht in
Normalform ist oder (check --strict) eine Warnung hat; 2 bei einem falschen
Aufruf. diff: 0, wenn die Maps gleich sind, 1, wenn sie sich unterscheiden,
2, wenn eine nicht gelesen werden kann.
)"_s;

// KWELMOR_VERSION must be a string literal at compile time, since it is joined to the text before
// it simply by standing next to it.
const QString Version = QStringLiteral("kwelmor-map " KWELMOR_VERSION);

// What a command accepts: switches, options that take a value, and how many files (exactly that
// many, or with 0 one or more); and what runs it.
struct Befehl {
    QString name;
    QStringList schalter;
    QStringList werte;
    // The fixed number is checked in Aufruf_Lesen, so a command with 1 or 2 here can rely on
    // exactly that many entries in dateien.
    int dateien = 0;
    // The return value becomes the tool's exit code.
    int (*ausfuehren)(const Aufruf&, QTextStream& aus, QTextStream& fehler);
};

// The array size must match the number of entries. With too few, the remaining ones would have an
// empty name, which a call without arguments would match, and a null ausfuehren.
const std::array<Befehl, 6> Befehle = {{
    {u"check"_s, {u"--verbose"_s, u"--strict"_s, u"--json"_s}, {}, 0, Befehl_Check},
    {u"normalize"_s, {u"--check"_s}, {u"-o"_s}, 0, Befehl_Normalize},
    {u"render"_s,
     {},
     {u"-o"_s, u"--from"_s, u"--to"_s, u"--scale"_s, u"--height"_s},
     1,
     Befehl_Render},
    {u"info"_s, {u"--json"_s}, {}, 0, Befehl_Info},
    {u"show"_s, {u"--no-numbers"_s}, {}, 1, Befehl_Show},
    {u"diff"_s, {u"--sorted"_s}, {}, 2, Befehl_Diff},
}};

// The pointer leads into the constant table, so it stays valid while the program runs; nullptr
// means that no name matches exactly, including case.
const Befehl* Befehl_Finden(const QString& name) {
    for (const Befehl& befehl : Befehle)
        if (befehl.name == name) return &befehl;
    return nullptr;
}

// A hand-written reader: QCommandLineParser answers with English texts of its own ("Unknown
// option"), takes its arguments as QString (which loses a name's bytes that are no UTF-8), and
// these commands need only switches, valued options and files.
std::optional<Aufruf> Aufruf_Lesen(const QByteArrayList& argumente, QString& fehler) {
    Aufruf aufruf;
    // value(0) yields an empty array for an empty list, where indexing would be out of range. The
    // lookup then fails and the branch below tells a missing command from an unknown one.
    aufruf.befehl = QString::fromUtf8(argumente.value(0));
    const Befehl* befehl = Befehl_Finden(aufruf.befehl);
    if (!befehl) {
        fehler = argumente.isEmpty()
                     ? u"kein Befehl angegeben"_s
                     : u"unbekannter Befehl „%1“"_s.arg(Name_Zeigen(argumente.front()));
        return std::nullopt;
    }
    bool nurDateien = false;
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        const QByteArray& a = argumente[i];
        // A lone "-" is a file, not an option. After "--" everything is a file, so a name such as
        // -x.txt can be given.
        if (nurDateien || !a.startsWith('-') || a == "-") {
            // Standard input is used up by the first read, so a second "-" is refused, while a
            // normal file name may be repeated.
            if (a == "-" && aufruf.dateien.contains(a)) {
                fehler = u"- (die Standardeingabe) kann nur einmal gelesen werden"_s;
                return std::nullopt;
            }
            aufruf.dateien << a;
            continue;
        }
        if (a == "--") {
            nurDateien = true;
            continue;
        }
        // --option=value stands for --option value.
        const qsizetype gleich = a.startsWith("--") ? a.indexOf('=') : -1;
        // Only arguments with two dashes are split, at their first equals sign: --from=5 gives
        // --from and 5, but -o=x is looked up whole and ends as an unknown option.
        const QString option = Name_Zeigen(gleich < 0 ? a : a.left(gleich));
        if (befehl->schalter.contains(option)) {
            if (gleich >= 0) {
                fehler = u"%1 nimmt keinen Wert"_s.arg(option);
                return std::nullopt;
            }
            // Giving a switch twice is no error, unlike an option with a value.
            aufruf.schalter.insert(option);
        } else if (befehl->werte.contains(option)) {
            // Only the end of the list counts as a missing value. The next argument is taken
            // whatever it looks like, so --from -5 and -o - work. --from= passes here with an
            // empty value, which is left to the command to judge.
            if (gleich < 0 && i + 1 == argumente.size()) {
                fehler = u"%1 braucht einen Wert"_s.arg(option);
                return std::nullopt;
            }
            // Checked before the insert, which would silently replace the earlier value; both
            // spellings share the same key, so -o a -o b is refused just as --from=1 --from 2 is.
            if (aufruf.werte.contains(option)) {
                fehler = u"%1 ist doppelt angegeben"_s.arg(option);
                return std::nullopt;
            }
            // ++i also steps over the value, so the loop does not read it again as a file. In
            // render -o b.png m.txt, i goes from 1 to 2 here and the loop goes on with m.txt at 3.
            aufruf.werte.insert(option, gleich >= 0 ? a.mid(gleich + 1) : argumente[++i]);
        } else {
            fehler = u"unbekannte Option „%1“ für %2"_s.arg(option, befehl->name);
            return std::nullopt;
        }
    }
    // This holds for every command, also those with dateien 0, so a command may take
    // dateien.front() without asking.
    if (aufruf.dateien.isEmpty()) {
        fehler = u"keine Datei angegeben"_s;
        return std::nullopt;
    }
    if (befehl->dateien != 0 && aufruf.dateien.size() != befehl->dateien) {
        // The wording covers only the counts 1 and 2; a command with another fixed count needs a
        // text of its own here.
        fehler = (befehl->dateien == 1 ? u"%1 nimmt genau eine Datei"_s
                                       : u"%1 nimmt genau zwei Dateien"_s)
                     .arg(befehl->name);
        return std::nullopt;
    }
    return aufruf;
}

// True when one of the two switches comes before a "--", which ends the options.
bool Verlangt(const QByteArrayList& argumente, const char* lang, const char* kurz) {
    for (const QByteArray& a : argumente) {
        // In check -- --help the last argument is therefore a file name and no request for help.
        if (a == "--") return false;
        if (a == lang || a == kurz) return true;
    }
    return false;
}

} // namespace

int Aufruffehler_Melden(QTextStream& fehler, const QString& grund) {
    // Because the exit code is returned, a command can report and leave in a single return
    // statement.
    fehler << u"kwelmor-map: "_s << grund << '\n'
           << u"kwelmor-map --help zeigt die Befehle."_s << '\n';
    return Aufruffehler;
}

bool Malt(const QByteArrayList& argumente) {
    // Asked before the arguments are parsed, so it is also true for a render call that turns out
    // to be wrong or only asks for help. The name must match the entry in Befehle: if they
    // differed, render would run without the QGuiApplication it needs.
    return argumente.value(0) == "render";
}

int Werkzeug_Ausfuehren(const QByteArrayList& argumente, QTextStream& aus, QTextStream& fehler) {
    // Help and version come before parsing, so they work without a command or a file, as in check
    // --help. With both given, help wins.
    if (Verlangt(argumente, "--help", "-h")) {
        aus << Hilfe;
        return Erfolg;
    }
    if (Verlangt(argumente, "--version", "-V")) {
        aus << Version << '\n';
        return Erfolg;
    }
    QString aufruffehler;
    const std::optional<Aufruf> aufruf = Aufruf_Lesen(argumente, aufruffehler);
    if (!aufruf) return Aufruffehler_Melden(fehler, aufruffehler);
    // The lookup needs no null check: Aufruf_Lesen returns a value only after finding this same
    // name in the table.
    return Befehl_Finden(aufruf->befehl)->ausfuehren(*aufruf, aus, fehler);
}
