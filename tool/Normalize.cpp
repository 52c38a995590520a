// SPDX-License-Identifier: MIT
// normalize: a map as "Map Speichern" writes it, or where a file differs from that.
#include "Befehle.h"

#include "Dateien.h"
#include "GeladeneMap.h"
#include "Namen.h"
#include "Werkzeug.h"

#include <QIODevice>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// Bytes to standard output, after the text that the stream holds; false with the errno of the
// failed write in fehler.
bool Ausgeben(QTextStream& aus, std::string_view bytes, int& fehler) {
    aus.flush();
    QIODevice* geraet = aus.device();
    Q_ASSERT(geraet);
    errno = 0;
    const auto laenge = static_cast<qint64>(bytes.size());
    if (geraet->write(bytes.data(), laenge) == laenge) return true;
    fehler = errno != 0 ? errno : EIO;
    return false;
}

// A line of a file as the report quotes it; of a long one the part around the place where the
// two lines first differ.
QString Zeile_Zeigen(std::string_view zeile, size_t spalte) {
    constexpr size_t Breite = 100;
    const size_t von = zeile.size() > Breite && spalte > Breite / 2 ? spalte - Breite / 2 : 0;
    return u"„"_s + (von > 0 ? u"…"_s : QString()) + Sichtbar(zeile.substr(von), Breite) + u"“"_s;
}

void Abweichung_Melden(QTextStream& fehler, const QString& datei, const Abweichung& a) {
    fehler << Befund_Zeile(datei, Befund_Nicht_Normal(a.Zeile, a.Bewegt, a.Neu)) << '\n';
    fehler << u"  ist:  "_s
           << (a.IstFehlt
                   ? u"(die Datei endet vor dieser Zeile)"_s
                   : Zeile_Zeigen(a.Ist, a.Spalte) + (a.IstOhneCrLf ? u" ohne CR LF"_s : QString()))
           << '\n';
    fehler << u"  wird: "_s
           << (a.WirdFehlt ? u"(keine Zeile mehr)"_s : Zeile_Zeigen(a.Wird, a.Spalte)) << '\n';
}

} // namespace

int Befehl_Normalize(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler) {
    const bool pruefen = aufruf.schalter.contains(u"--check"_s);
    const std::optional<QByteArray> ausgabe =
        aufruf.werte.contains(u"-o"_s) ? std::optional(aufruf.werte.value(u"-o"_s)) : std::nullopt;
    if (ausgabe && (pruefen || aufruf.dateien.size() > 1)) {
        return Aufruffehler_Melden(
            fehler, pruefen ? u"normalize --check schreibt nichts, -o passt nicht dazu"_s
                            : u"normalize -o nimmt genau eine Datei"_s);
    }

    int maps = 0;
    int erledigt = 0; // written, or in normal form
    int unveraendert = 0;
    int kaputt = 0;
    bool fehlgeschlagen = false;
    const auto melden = [&](const QString& datei, const Befund& befund) {
        fehler << Befund_Zeile(datei, befund) << '\n';
        fehlgeschlagen = fehlgeschlagen || befund.art == Art::Fehler;
    };
    // A folder with -o would be read as a file, which it is not: the reader says so.
    for (const Eingabe& eingabe : Eingaben_Sammeln(aufruf.dateien, !ausgabe)) {
        const QString datei = Name_Zeigen(eingabe.name);
        if (eingabe.ordnerBefund) {
            melden(datei, *eingabe.ordnerBefund);
            continue;
        }
        ++maps;
        Befund befund;
        std::optional<GeladeneMap> map = Map_Oeffnen(eingabe.name, befund);
        if (!map) {
            melden(datei, befund);
            ++kaputt;
            continue;
        }
        int16_t typFehler = 0;
        const auto typMelden = [&] {
            melden(datei, Befund_Sortierhalt(map->Inhalt.Objekte, typFehler));
            ++kaputt;
        };

        if (pruefen) {
            const std::optional<Abweichung> abweichung = Normalform_Vergleichen(*map, typFehler);
            if (!abweichung) {
                typMelden();
            } else if (abweichung->Zeile == 0) {
                ++erledigt;
            } else {
                Abweichung_Melden(fehler, datei, *abweichung);
                fehlgeschlagen = true;
                ++unveraendert;
            }
            continue;
        }

        const std::optional<std::string> bytes = Normalform(map->Inhalt, typFehler);
        if (!bytes) {
            typMelden();
            continue;
        }
        const QByteArray ziel = ausgabe.value_or(eingabe.name);
        int schreibfehler = 0;
        bool geschrieben = true;
        if (Ist_Standardeingabe(ziel)) {
            geschrieben = Ausgeben(aus, *bytes, schreibfehler);
        } else if (ziel == eingabe.name && *bytes == map->Bytes) {
            // A file already in normal form is not rewritten in place: its time stamp stays.
            ++unveraendert;
            continue;
        } else {
            geschrieben = writeFileAtomically(ziel, *bytes, &schreibfehler);
        }
        if (geschrieben) {
            ++erledigt;
        } else {
            melden(Name_Zeigen(ziel), Befund_Schreiben(schreibfehler, Name_Zeigen(ziel)));
            ++kaputt;
        }
    }
    if (maps > 1)
        fehler << (pruefen ? Summe(maps, u"geprüft"_s,
                                   {u"%1 in Normalform"_s.arg(erledigt),
                                    u"%1 nicht in Normalform"_s.arg(unveraendert),
                                    u"%1 mit Fehlern"_s.arg(kaputt)})
                           : Summe(maps, u"geordnet"_s,
                                   {u"%1 neu geschrieben"_s.arg(erledigt),
                                    u"%1 schon in Normalform"_s.arg(unveraendert),
                                    u"%1 mit Fehlern"_s.arg(kaputt)}))
               << '\n';
    return fehlgeschlagen ? Fehlschlag : Erfolg;
}
