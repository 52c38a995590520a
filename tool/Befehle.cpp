// SPDX-License-Identifier: MIT
// check, normalize and render.
#include "Befehle.h"

#include "Dateien.h"
#include "Karte.h"
#include "Levelbild.h"
#include "Meldungen.h"
#include "TextNumbers.h"
#include "Werkzeug.h"

#include <QGuiApplication>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace {

std::optional<int32_t> Ganzzahl(const QString& text) {
    return parseWhole32(text.toUtf8().toStdString());
}

// The map's normal form, or the line that says why it has none.
std::optional<std::string> Normalform_Von(const QString& pfad, const Karte& karte,
                                          QString& meldung) {
    int32_t typFehler = 0;
    std::optional<std::string> bytes = Normalform(karte.Inhalt, typFehler);
    if (!bytes) {
        // A map that was read holds no value the writer refuses; only the sort can fail.
        Q_ASSERT(typFehler >= 1);
        const std::string& typ = karte.Inhalt.Objekte[static_cast<size_t>(typFehler)].Typ;
        meldung = Meldung_Typ_Keine_Zahl(pfad, typFehler + 1, typ);
    }
    return bytes;
}

} // namespace

QString Zahltext(double wert) {
    return QString::number(wert, 'f', 0);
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
            const int16_t anzahl = Anzahl(karte->Inhalt.Objekte);
            aus << u"%1: in Ordnung, %2 %3"_s.arg(pfad, QString::number(anzahl),
                                                  anzahl == 1 ? u"Objekt"_s : u"Objekte"_s)
                << '\n';
        }
    }
    return ausgang;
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
    const XBereich kaesten = X_Bereich(karte->Inhalt.Objekte).value_or(XBereich{0, Leinwandbreite});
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
                  u"--from und --to wählen einen Ausschnitt"_s.arg(
                      pfad, Zahltext(rechts - links), Zahltext(links), Zahltext(rechts),
                      QString::number(MaxBildbreite))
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
