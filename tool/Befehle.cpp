// SPDX-License-Identifier: MIT
// render.
#include "Befehle.h"

#include "Dateien.h"
#include "Karte.h"
#include "Levelbild.h"
#include "Meldungen.h"
#include "Namen.h"
#include "TextNumbers.h"
#include "Werkzeug.h"

#include <QGuiApplication>
#include <QPalette>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

std::optional<int32_t> Ganzzahl(const QByteArray& text) {
    return parseWhole32(std::string_view(text.constData(), size_t(text.size())));
}

} // namespace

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
                          option, Name_Zeigen(aufruf.werte.value(option)))
                   << '\n';
            return Aufruffehler;
        }
    }
    const QByteArray& pfad = aufruf.dateien.front();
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
                      Name_Zeigen(pfad), Zahltext(rechts - links), Zahltext(links),
                      Zahltext(rechts), QString::number(MaxBildbreite))
               << '\n';
        return Fehlschlag;
    }
    Q_ASSERT(qGuiApp);
    const QColor hintergrund = QGuiApplication::palette().color(QPalette::Base);
    const QByteArray png =
        Level_Bild(karte->Inhalt.Objekte, links, static_cast<int>(rechts - links), hintergrund);
    const QByteArray ziel = aufruf.werte.value(u"-o"_s);
    int schreibfehler = EIO; // where the encoder gave no bytes: a plain "cannot be written"
    if (png.isEmpty() ||
        !writeFileAtomically(ziel, std::string_view(png.constData(), size_t(png.size())),
                             &schreibfehler)) {
        fehler << Befund_Zeile(Name_Zeigen(ziel),
                               Befund_Schreiben(schreibfehler, Name_Zeigen(ziel)))
               << '\n';
        return Fehlschlag;
    }
    return Erfolg;
}
