// SPDX-License-Identifier: MIT
// "Map Laden" and "Map Speichern", the window side of loading a map, and the background name.
#include "frmMain.h"

#include "Dateien.h"
#include "Eingabefilter.h"
#include "Listeneintraege.h"
#include "MapDatei.h"
#include "Schreibfehler.h"
#include "Schritte.h"
#include "TextNumbers.h"
#include "Textwandlung.h"
#include "Wartezeiger.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

bool frmMain::Map_Laden(const QString& path) {
    Wartezeiger warten;
    warten.Bei(QFileInfo(path).size());
    // The whole file is read before anything is replaced: a failing load leaves the open map,
    // its boxes and the whole window as they were.
    const std::optional<std::string> inhalt = Alles_Einlesen(path);
    if (!inhalt) return false;
    // The map is read into the records of the map the last load replaced: a large map then
    // needs no new memory, and the replaced one is not freed record by record now (3 ms of a
    // load of 32766 objects, 12 ms of one of 23 MB).
    MapInhalt neueMap{std::move(vorrat), {}};
    // Each box's geometry and each list entry's width are made as soon as its record is read,
    // while the record's texts are in the cache (for the geometry 0.2-0.3 ms of a load of 32766
    // objects); a record read fills the slot of its index.
    std::vector<Geometrie> neueGeometrien = std::move(geometrienVorrat);
    std::vector<int> neueBreiten = std::move(breitenVorrat);
    const bool gelesen =
        Map_Lesen(*inhalt, neueMap, nullptr, [&](int16_t i, const MapObjekt& objekt) {
            // The reader has made all of the map's slots before the first record: the geometry
            // and the widths get as many at once.
            const auto slot = static_cast<size_t>(i);
            if (neueGeometrien.size() <= slot) neueGeometrien.resize(neueMap.Objekte.Slotzahl());
            if (neueBreiten.size() <= slot) neueBreiten.resize(neueMap.Objekte.Slotzahl());
            neueGeometrien[slot] = Geometrie_Aus(objekt);
            neueBreiten[slot] = lst1Eintraege->Breite(objekt);
        });
    if (gelesen) Map_Ersetzen(neueMap.Objekte, neueGeometrien, neueBreiten);
    vorrat = std::move(neueMap.Objekte);
    geometrienVorrat = std::move(neueGeometrien);
    breitenVorrat = std::move(neueBreiten);
    if (!gelesen) return false;

    Hintergrund_Setzen(std::move(neueMap.Hintergrund));

    AktX = 0;
    Anzeige_Setzen(lblAktX, u"AktX : 0"_s);
    Objekt_Waehlen(-1);
    Alles_Zeichnen();
    // The loaded map is unchanged, with a history of its own. An empty history can be unclean
    // (a step that came to nothing after a save had been undone): clear() alone would leave it so.
    verlauf.clear();
    verlauf.setClean();
    return true;
}

bool frmMain::Map_Speichern(const QString& path, QString* grund) {
    bool nullGeschrieben = false;
    int16_t abgelehnt = 0;
    int fehler = 0;
    // The bytes are made while they are written; a record found unwritable on the way drops the
    // file made so far, and the old one stays. How many there are is known as they come.
    Wartezeiger warten;
    qint64 bytes = 0;
    const bool geschrieben = writeFileAtomically(
        path,
        [&](const std::function<bool(std::string_view)>& schreiben) {
            return Map_Schreiben(
                Objekte, hintergrund,
                [&](std::string_view stueck) {
                    bytes += static_cast<qint64>(stueck.size());
                    warten.Bei(bytes);
                    return schreiben(stueck);
                },
                &nullGeschrieben, &abgelehnt);
        },
        &fehler);
    if (!geschrieben) {
        if (grund) {
            Fehlerobjekt objekt;
            if (fehler == InhaltAbgelehnt && abgelehnt != 0) {
                objekt = {abgelehnt, lst1Eintraege->Eintrag(abgelehnt - 1)};
                if (!isNumeric(Objekte[static_cast<size_t>(abgelehnt)].Typ)) fehler = TypKeineZahl;
            }
            *grund = Schreibfehler_Grund(fehler, path, objekt);
        }
        return false;
    }
    // The file holds "0" for the empty VX and VY of type-2 objects; now that it is written the
    // records do too, and the panel shows it, so that an edit does not put the empty texts back.
    // Where the file holds none, no record is looked at.
    if (nullGeschrieben) {
        const Auswahl vorher = Auswahl_Jetzt();
        std::vector<Objektfeld> nullen = Geschwindigkeiten_Fuellen_Mit_Auswahl();
        Schritt_Anfuegen(new Ordnungsschritt(*this, vorher, std::move(nullen), speicherfolge));
    }
    verlauf.setClean();
    return true;
}

bool frmMain::Speichern_Ausfuehren() {
    // The sort comes first, before the dialog, and stays done (a step of its own) when the
    // dialog is cancelled or the save fails.
    const Sortierergebnis geordnet = Sortieren_Als_Schritt(++speicherfolge);
    if (!geordnet) {
        Fehler_Zeigen(u"Die Map wurde nicht gespeichert.\n\n%1."_s.arg(Schreibfehler_Grund(
            TypKeineZahl, QString(), {geordnet.Halt, lst1Eintraege->Eintrag(geordnet.Halt - 1)})));
        return false;
    }
    const std::optional<QString> pfad = dialoge.Datei_Speichern(this);
    if (!pfad || pfad->isEmpty()) return false;
    QString grund;
    if (!Map_Speichern(*pfad, &grund)) {
        Fehler_Zeigen(u"Die Map wurde nicht als „%1“ gespeichert.\n\n%2."_s.arg(*pfad, grund));
        return false;
    }
    Anzeige_Setzen(lblAktuelleMap, u"Aktuelle Map : "_s + *pfad);
    return true;
}

void frmMain::Fehler_Zeigen(const QString& text) {
    dialoge.Speichern_Fehlgeschlagen(this, text);
}

void frmMain::cmdLaden_Click() {
    if (!Aenderungen_Sichern()) return;
    const std::optional<QString> pfad = dialoge.Datei_Oeffnen(this);
    if (!pfad || pfad->isEmpty() || !Map_Laden(*pfad)) return;
    Anzeige_Setzen(lblAktuelleMap, u"Aktuelle Map : "_s + *pfad);
}

void frmMain::cmdSpeichern_Click() {
    Speichern_Ausfuehren();
}

void frmMain::txtHG_Change() {
    // The program's own sets of the box show the name the map already has.
    std::optional<std::string> name = zuWin1252(txtHG->text());
    if (!name || *name == hintergrund) return;
    const Auswahl vorher = Auswahl_Jetzt();
    std::string alt = hintergrund;
    Hintergrund_Setzen(std::move(*name));
    Schritt_Anfuegen(new Hintergrundschritt(
        *this, vorher, {auswahlfolge, Eingabefilter::Fokusabschnitt(txtHG)}, std::move(alt)));
}
