// SPDX-License-Identifier: MIT
// check and normalize.
#include "Befehle.h"

#include "Dateien.h"
#include "Karte.h"
#include "Meldungen.h"
#include "Werkzeug.h"

using namespace Qt::StringLiterals;

namespace {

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
