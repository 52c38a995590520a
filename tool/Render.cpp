// SPDX-License-Identifier: MIT
// render: a picture of the level.
#include "Befehle.h"

#include "Dateien.h"
#include "GeladeneMap.h"
#include "Levelbild.h"
#include "Meldungen.h"
#include "Namen.h"
#include "TextNumbers.h"
#include "Werkzeug.h"

#include <QFileDevice>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Many picture viewers and browsers show nothing wider.
constexpr int BetrachterBreite = 16'384;

// The value of a whole-number option: a sign and digits, nothing else (a fraction or an
// exponent would be a place between pixels, or a typing error). nullopt in wert when the option
// is not given; false, with the usage error reported, when it is no such number or lies outside
// von..bis.
bool ganzeZahl(const Aufruf& aufruf, const QString& option, int64_t von, int64_t bis,
               std::optional<int64_t>& wert, QTextStream& fehler) {
    if (!aufruf.werte.contains(option)) return true;
    const QString text = Name_Zeigen(aufruf.werte.value(option));
    const qsizetype anfang = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    if (anfang == text.size() || !std::all_of(text.begin() + anfang, text.end(),
                                              [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        Aufruffehler_Melden(fehler, u"%1 braucht eine ganze Zahl, nicht „%2“"_s.arg(option, text));
        return false;
    }
    bool gelesen = false;
    const qlonglong zahl = text.toLongLong(&gelesen);
    if (!gelesen || zahl < von || zahl > bis) {
        Aufruffehler_Melden(fehler, u"%1 %2 liegt außerhalb von %3 bis %4"_s.arg(
                                        option, text, QString::number(von), QString::number(bis)));
        return false;
    }
    wert = zahl;
    return true;
}

// The scale that --scale or --height asks for, 1 without either; nullopt after a usage error.
std::optional<double> massstab(const Aufruf& aufruf, QTextStream& fehler) {
    const bool faktor = aufruf.werte.contains(u"--scale"_s);
    std::optional<int64_t> hoehe;
    if (!ganzeZahl(aufruf, u"--height"_s, 1, Streifenhoehe, hoehe, fehler)) return std::nullopt;
    if (faktor && hoehe) {
        Aufruffehler_Melden(fehler, u"--scale und --height schließen einander aus"_s);
        return std::nullopt;
    }
    if (hoehe) return static_cast<double>(*hoehe) / Streifenhoehe;
    if (!faktor) return 1.0;
    const QByteArray& bytes = aufruf.werte.value(u"--scale"_s);
    const QString text = Name_Zeigen(bytes);
    const std::optional<double> f =
        parseReal(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!f || !(*f > 0 && *f <= 1)) {
        Aufruffehler_Melden(
            fehler,
            u"--scale braucht eine Zahl größer als 0 und höchstens 1, nicht „%1“"_s.arg(text));
        return std::nullopt;
    }
    return *f;
}

// True when the picture's name is one of the map's, also through a link: writing it would
// replace the map by a picture.
bool istDieMap(const QByteArray& bild, const QByteArray& map) {
    if (Ist_Standardeingabe(bild) || Ist_Standardeingabe(map)) return false;
    std::error_code fehler;
    return std::filesystem::equivalent(bild.toStdString(), map.toStdString(), fehler);
}

// The picture to standard output, after what aus already holds.
bool ausgeben(QTextStream& aus, const QByteArray& bytes) {
    aus.flush();
    QIODevice* geraet = aus.device();
    if (!geraet || geraet->write(bytes) != bytes.size()) return false;
    auto* datei = qobject_cast<QFileDevice*>(geraet);
    return !datei || datei->flush();
}

} // namespace

int Befehl_Render(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler) {
    if (!aufruf.werte.contains(u"-o"_s))
        return Aufruffehler_Melden(fehler, u"render braucht -o BILD.png"_s);
    const QByteArray ziel = aufruf.werte.value(u"-o"_s);
    const QString zielName = Name_Zeigen(ziel);
    const QByteArray& pfad = aufruf.dateien.front();
    const QString pfadName = Name_Zeigen(pfad);
    constexpr int64_t Kleinste = std::numeric_limits<int32_t>::min();
    constexpr int64_t Groesste = std::numeric_limits<int32_t>::max();
    std::optional<int64_t> von;
    std::optional<int64_t> bis;
    if (!ganzeZahl(aufruf, u"--from"_s, Kleinste, Groesste, von, fehler) ||
        !ganzeZahl(aufruf, u"--to"_s, Kleinste, Groesste, bis, fehler))
        return Aufruffehler;
    if (von && bis && *bis <= *von)
        return Aufruffehler_Melden(
            fehler, u"der Bereich von --from %1 bis --to %2 ist leer"_s.arg(*von).arg(*bis));
    const std::optional<double> f = massstab(aufruf, fehler);
    if (!f) return Aufruffehler;
    if (istDieMap(ziel, pfad))
        return Aufruffehler_Melden(
            fehler,
            u"-o %1 ist die Map selbst; render ersetzt keine Map durch ein Bild"_s.arg(zielName));
    const QByteArray format = Bildformat(zielName);
    if (format.isEmpty())
        return Aufruffehler_Melden(
            fehler, u"kein Bildformat für „%1“; bekannt sind %2, ohne Endung PNG"_s.arg(
                        zielName, Bildformate().join(u", "_s)));

    QString meldung;
    const std::optional<GeladeneMap> map = Map_Oeffnen(pfad, meldung);
    if (!map) {
        fehler << meldung << '\n';
        return Fehlschlag;
    }
    // Without a box the picture shows what the canvas shows after loading the map.
    const std::optional<XBereich> kaesten = X_Bereich(map->Inhalt.Objekte);
    const XBereich bereich = kaesten.value_or(XBereich{0, Leinwandbreite});
    Bildausschnitt ausschnitt{von ? double(*von) : bereich.Von, bis ? double(*bis) : bereich.Bis,
                              *f};
    if (ausschnitt.Bis <= ausschnitt.Von) {
        // One end came from the map: the user is told which, and what it is.
        const QString woher =
            kaesten ? u"der Kästen"_s : u"der Leinwand (die Map hat keine Kästen)"_s;
        const QString links =
            von ? u"--from %1"_s.arg(*von)
                : u"X %1, dem linken Rand %2,"_s.arg(Zahltext(bereich.Von), woher);
        const QString rechts =
            bis ? u"--to %1"_s.arg(*bis)
                : u"X %1, dem rechten Rand %2,"_s.arg(Zahltext(bereich.Bis), woher);
        return Aufruffehler_Melden(fehler,
                                   u"der Bereich von %1 bis %2 ist leer"_s.arg(links, rechts));
    }
    const QSize groesse = Bildgroesse(ausschnitt);
    const int hoechstens = Hoechste_Bildbreite(format);
    if (groesse.width() > hoechstens) {
        fehler << u"%1: Fehler: das Bild wäre %2 Pixel breit (X %3 bis %4), als .%5 gehen "
                  u"höchstens %6; --from und --to wählen einen Ausschnitt, --scale und --height "
                  u"verkleinern es"_s.arg(pfadName, QString::number(groesse.width()),
                                          Zahltext(ausschnitt.Von), Zahltext(ausschnitt.Bis),
                                          QString::fromLatin1(format), QString::number(hoechstens))
               << '\n';
        return Fehlschlag;
    }

    Q_ASSERT(qGuiApp);
    const QColor hintergrund = QGuiApplication::palette().color(QPalette::Base);
    const QByteArray bild = Level_Bild(map->Inhalt.Objekte, ausschnitt, hintergrund, format);
    int schreibfehler = EIO; // where the encoder gave no bytes: a plain "cannot be written"
    const bool geschrieben =
        !bild.isEmpty() &&
        (ziel == "-"
             ? ausgeben(aus, bild)
             : writeFileAtomically(ziel, std::string_view(bild.constData(), size_t(bild.size())),
                                   &schreibfehler));
    if (!geschrieben) {
        fehler << Befund_Zeile(zielName, Befund_Schreiben(schreibfehler, zielName)) << '\n';
        return Fehlschlag;
    }
    if (!aufruf.werte.contains(u"--scale"_s) && !aufruf.werte.contains(u"--height"_s) &&
        groesse.width() > BetrachterBreite) {
        // The height whose scale brings the width within what viewers take.
        const int64_t hoehe = int64_t{Streifenhoehe} * BetrachterBreite / groesse.width();
        const QSize klein =
            Bildgroesse({ausschnitt.Von, ausschnitt.Bis, double(hoehe) / Streifenhoehe});
        fehler << u"%1: das Bild ist %2 Pixel breit; viele Bildbetrachter zeigen keine Bilder, "
                  u"die breiter als %3 Pixel sind. Mit --height %4 wird es %5 × %4 Pixel groß "
                  u"(--scale F verkleinert es um den Faktor F)."_s.arg(
                      pfadName, QString::number(groesse.width()), QString::number(BetrachterBreite),
                      QString::number(hoehe), QString::number(klein.width()))
               << '\n';
    }
    return Erfolg;
}
