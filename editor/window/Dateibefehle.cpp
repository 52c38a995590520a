// SPDX-License-Identifier: MIT
// "Map Laden" and "Map Speichern", and the window side of loading a map.
#include "frmMain.h"

#include "Dateien.h"
#include "Eingabefilter.h"
#include "Listeneintraege.h"
#include "MapDatei.h"
#include "Textwandlung.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

bool frmMain::Map_Laden(const QString& path) {
    // The whole file is read before anything is replaced: a failing load leaves the open map,
    // its boxes and the whole window as they were.
    const std::optional<std::string> inhalt = Alles_Einlesen(path);
    if (!inhalt) return false;
    // The map is read into the records of the map the last load replaced: a large map then
    // needs no new memory, and the replaced one is not freed record by record now.
    MapInhalt karte{std::move(Vorrat), {}};
    // Each box's geometry and each list entry's width are made as soon as its record is read,
    // while the record's texts are in the cache; a record read fills the slot of its index.
    std::vector<Geometrie> geometrien = std::move(GeometrienVorrat);
    std::vector<int> breiten = std::move(BreitenVorrat);
    const bool gelesen =
        Map_Lesen(*inhalt, karte, nullptr, [&](int16_t i, const MapObjekt& objekt) {
            // The reader has made all of the map's slots before the first record: the geometry
            // and the widths get as many at once.
            const auto slot = static_cast<size_t>(i);
            if (geometrien.size() <= slot) geometrien.resize(karte.Objekte.Slotzahl());
            if (breiten.size() <= slot) breiten.resize(karte.Objekte.Slotzahl());
            geometrien[slot] = Geometrie_Aus(objekt);
            breiten[slot] = lst1Eintraege->Breite(objekt);
        });
    if (gelesen) Map_Ersetzen(karte.Objekte, &geometrien, &breiten);
    Vorrat = std::move(karte.Objekte);
    GeometrienVorrat = std::move(geometrien);
    BreitenVorrat = std::move(breiten);
    if (!gelesen) return false;

    Eingabefilter::Text_Setzen(txtHG, ausWin1252(karte.Hintergrund));

    AktX = 0;
    Anzeige_Setzen(lblAktX, u"AktX : 0"_s);
    Objekt_Waehlen(-1);
    Alles_Zeichnen();
    return true;
}

bool frmMain::Map_Speichern(const QString& path) {
    const std::optional<std::string> hintergrund = zuWin1252(txtHG->text());
    if (!hintergrund) return false;
    bool nullGeschrieben = false;
    // The bytes are made while they are written; a record found unwritable on the way drops the
    // file made so far, and the old one stays.
    const bool geschrieben =
        writeFileAtomically(path, [&](const std::function<bool(std::string_view)>& schreiben) {
            return Map_Schreiben(Objekte, *hintergrund, schreiben, &nullGeschrieben);
        });
    if (!geschrieben) return false;
    // The file holds "0" for the empty VX and VY of type-2 objects; now that it is written the
    // records do too, and the panel shows it, so that an edit does not put the empty texts back.
    // Where the file holds none, no record is looked at.
    if (nullGeschrieben) Geschwindigkeiten_Fuellen(Objekte);
    if (AktObjekt >= 1 && AktObjekt <= Anzahl(Objekte)) Objekt_Waehlen(AktObjekt);
    return true;
}

void frmMain::cmdLaden_Click() {
    const std::optional<QString> pfad = dialoge.Datei_Oeffnen(this);
    if (!pfad || pfad->isEmpty() || !Map_Laden(*pfad)) return;
    Anzeige_Setzen(lblAktuelleMap, u"Aktuelle Map : "_s + *pfad);
}

void frmMain::cmdSpeichern_Click() {
    // The sort comes first, before the dialog, and stays done when the dialog is cancelled.
    if (!Objekte_Ordnen_Mit_Auswahl()) return;
    const std::optional<QString> pfad = dialoge.Datei_Speichern(this);
    if (!pfad || pfad->isEmpty() || !Map_Speichern(*pfad)) return;
    Anzeige_Setzen(lblAktuelleMap, u"Aktuelle Map : "_s + *pfad);
}
