// SPDX-License-Identifier: MIT
// The editor's one window. It owns the map, the boxes, the editor state and every control; the
// procedures below act on them, one event handler at a time on the UI thread.
#pragma once

#include "Dialoge.h"
#include "Dokument.h"
#include "Kasten.h"
#include "MapDatei.h"
#include "MapObjekt.h"

#include <QPoint>
#include <QString>
#include <QUndoStack>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Leinwand;
class Listeneintraege;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QSessionManager;

// What a step of the history brings back beside the map: the selection, and where none is, the
// panel's texts (after a click on the background they still show the last object's).
struct Auswahl {
    int16_t Objekt = -1;
    std::array<QString, 16> Panel;
};

// The sixteen property texts of a record, in panel order.
using Eigenschaftstexte = std::array<std::string, 16>;

inline Eigenschaftstexte Texte_Von(const MapObjekt& objekt) {
    Eigenschaftstexte texte;
    for (size_t k = 0; k < texte.size(); ++k)
        texte[k] = objekt.*Eigenschaften[k];
    return texte;
}

inline void Texte_Setzen(MapObjekt& objekt, Eigenschaftstexte texte) {
    for (size_t k = 0; k < texte.size(); ++k)
        objekt.*Eigenschaften[k] = std::move(texte[k]);
}

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The modal dialogs; tests replace them with answers of their own.
    Dialoge dialoge = Dialoge::echte();

    // The map document: the objects and the background image name (Windows-1252, as the file
    // holds it; txtHG shows it).
    MapObjekte Objekte = Leere_Map();
    std::string hintergrund = "hg";

    // The map's history, one step per change (Schritte.h). Clean exactly when the map is as it
    // was started, loaded or last saved: the map is unchanged then.
    QUndoStack verlauf;

    // Editor state.
    int16_t AktX = 0;
    int32_t DiffX = 0;
    int16_t DiffY = 0;
    QPoint MausAlt;
    QPoint MausNeu;
    int16_t AktObjekt = 0;
    bool Sperre = false;

    // Controls, named as the editor's designers know them (objectName is the same).
    QLabel* lblAktX;
    QPushButton* cmdjump;
    QLineEdit* txtTo;
    QPushButton* cmdLaden;
    QPushButton* cmdSpeichern;
    QLabel* Label17;
    QLineEdit* txtHG;
    QPushButton* cmdUnten;
    QPushButton* cmdOrdnen;
    QPushButton* cmdoben;
    QPushButton* Command1;
    Leinwand* picMain;
    QPushButton* Command2;
    QListView* lst1;
    QLabel* lblAnzahl;
    std::array<QRadioButton*, 20> Objekt{}; // Objekt[1..19]; [0] unused
    QPushButton* cmdNeu;
    std::array<QLabel*, 16> Feldnamen{}; // the panel labels Label1..Label16, by row
    std::array<QLineEdit*, 16> Panel{};  // txtX .. txtVY, by property index
    QLabel* lblAktuelleMap;

    // Redraw and list (the canvas paints once per event-loop turn; what it shows is set here).
    void Alles_Zeichnen();
    void Liste_Fuellen();

    // Property panel. feld is the box whose change runs the write-back: a write becomes a step of
    // typing into that box.
    void Werte_Anzeigen(int16_t index);
    void Werte_Uebernehmen(int16_t index, int feld);

    // Map file commands' operations; false on any failure, which leaves the open map as it was.
    // A load starts a new history; a save that completes makes the map unchanged. grund, when
    // given, receives why a save failed, in the words of the failure box.
    bool Map_Laden(const QString& path);
    bool Map_Speichern(const QString& path, QString* grund = nullptr);

    // Selects object index (-1 for none) and shows it in the panel under Sperre: the write-backs
    // and redraws that the fill raises write into no record.
    void Objekt_Waehlen(int16_t index);
    // The selection as a step keeps it, and bringing one back (shown under Sperre).
    Auswahl Auswahl_Jetzt() const;
    void Auswahl_Herstellen(const Auswahl& auswahl);

    // The changes of the map. Each keeps the records, their parsed geometry, the boxes and the
    // boxes the next redraw places again in step, and ends in the refresh that its change needs;
    // the handlers and the steps change the map only through these.
    // An object of type typ appended at AktX with its box, selected and shown; its index, or
    // nullopt on a full map.
    std::optional<int16_t> Objekt_Anhaengen(int typ);
    // An object put back at index k (1..N + 1) with its box, selected and shown; the boxes from k
    // on move one place back.
    void Objekt_Einsetzen(int16_t k, MapObjekt objekt);
    // Object k removed with its box, the selection cleared; the boxes behind it move one place
    // forward.
    void Objekt_Entfernen(int16_t k);
    // A move rule applied to object k, the list rebuilt and the moved object's entry highlighted
    // (which selects it); the moved object's new index, or nullopt for no move.
    using Verschieberegel = std::optional<int16_t> (*)(MapObjekte&, int16_t);
    std::optional<int16_t> Objekt_Verschieben(Verschieberegel regel, int16_t k);
    // Some of object index's texts changed by aenderung, then a redraw.
    void Objekt_Aendern(int16_t index, const std::function<void(MapObjekt&)>& aenderung);
    // A drag step: box index moved by the cursor's movement (DiffX, DiffY), its object's X and Y
    // following it. The list entry keeps the old place until the next redraw.
    void Objekt_Ziehen(int16_t index);
    // The whole map replaced by objekte (whose old records are left there), one box per object.
    // neueGeometrien and neueBreiten are the parsed geometry of objekte by slot and its list
    // entries' widths (Listeneintraege::Breite); their old contents are left there too.
    void Map_Ersetzen(MapObjekte& objekte, std::vector<Geometrie>& neueGeometrien,
                      std::vector<int>& neueBreiten);
    // Sorts the map (Objekte_Ordnen), rebuilds the list and lets the selection follow the
    // selected object to its new index, shown again under Sperre (its ID may have been
    // renumbered). vorher, when given, receives what the sort changed. False when a Typ that is
    // not a number stopped the sort (Halt names that object).
    Sortierergebnis Objekte_Ordnen_Mit_Auswahl(Sortierstand* vorher = nullptr);
    // The sort undone as vorher reports it, the list rebuilt, the selection following its object.
    void Objekte_Zurueckordnen(const Sortierstand& vorher);
    // The empty VX and VY of type-2 objects set to "0", as a save writes them (the panel
    // showing it); those it set.
    std::vector<Objektfeld> Geschwindigkeiten_Fuellen_Mit_Auswahl();
    // The given VX and VY set to text, the panel showing it.
    void Geschwindigkeiten_Setzen(const std::vector<Objektfeld>& felder, const char* text);
    // The background name, shown in txtHG.
    void Hintergrund_Setzen(std::string name);

    // The list's highlighted entry: read it (-1 for none), and set it as a click would.
    int Listenposition() const;
    void Listenposition_Setzen(int p);

    // Event handlers.
    void Command1_Click();
    void Command2_Click();
    void cmdjump_Click();
    void cmdLaden_Click();
    void cmdSpeichern_Click();
    void cmdNeu_Click();
    void cmdOrdnen_Click();
    void cmdoben_Click();
    void cmdUnten_Click();
    void lst1_Click();
    void lst1_DblClick();
    void picMain_Click();
    void pic1_MouseDown(int16_t index);
    void pic1_MouseMove(int16_t index, Qt::MouseButtons buttons, QPoint screenPos);
    void pic1_MouseUp(int16_t index);
    void picMain_Rollen(int rasten);
    void txtHG_Change();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Listeneintraege* lst1Eintraege;
    // The records of the map the last load replaced, their geometry and their list entries'
    // widths, for the next load to read into.
    MapObjekte vorrat;
    std::vector<Geometrie> geometrienVorrat;
    std::vector<int> breitenVorrat;

    // Parsed geometry of each record, by the record's slot in Objekte: it stays with its record
    // however the map order changes.
    std::vector<Geometrie> geometrien;
    Geometrie& Geometrie_Von(int16_t index);
    // Parses object index's geometry again, and renews its list entry's width with it.
    void Geometrie_Erneuern(int16_t index);
    // The boxes that the next redraw must place again: those whose geometry changed since the
    // last redraw, or all of them (a new array, a new scroll offset). A redraw then costs what
    // changed, not the whole map, and still leaves every box as placing all of them would.
    std::vector<int16_t> zuPlatzieren;
    bool allePlatzieren = true;
    int16_t platziertBei = 0; // AktX at the last redraw
    void Platzieren_Vormerken(int16_t index);

    // The scroll commands' common end: the new offset, or nothing where it would leave 16 bits.
    void Blaettern_Nach(std::optional<int16_t> neu);

    // "nach oben" and "nach unten": one of the move rules on the highlighted entry's object.
    void Eintrag_Verschieben(Verschieberegel regel);

    // Pushes a step whose change its procedure has made.
    void Schritt_Anfuegen(QUndoCommand* schritt);
    // The sort of "Ordnen" or of save speicherung (0 for "Ordnen"), a step where it changed
    // anything.
    Sortierergebnis Sortieren_Als_Schritt(int speicherung);
    // A typing step lasts while the same object stays selected: a selection of another object
    // counts up, and a step merges only into one of the same count.
    int auswahlfolge = 0;
    // AktObjekt becomes index, counting up auswahlfolge when that selects another object.
    void Auswahl_Wechseln(int16_t index);
    // AktObjekt names an object of the map.
    bool Objekt_Gewaehlt() const;
    // Object k has just come into the records: its box, its geometry, its selection, a redraw.
    void Neues_Objekt_Zeigen(int16_t k);
    // Each drag (a press on a box) has its own number: its steps merge into one.
    int ziehfolge = 0;
    // Each save has its own number: the "0"s it writes into the records join its sort's step.
    int speicherfolge = 0;

    // "Map Speichern" whole: the sort, the dialog, the file, and the failure box; true when the
    // map was saved.
    bool Speichern_Ausfuehren();
    // The failure box of a save, with its text.
    void Fehler_Zeigen(const QString& text);
    // Before the open map goes (close, "Map Laden", the session's end): asks whether to save a
    // changed map; true when it may go (saved, or not to be saved).
    bool Aenderungen_Sichern();
    // The designer said at the session's end not to save, and the history has not changed
    // since: the close that follows asks no more.
    bool verworfen = false;
    void Sitzung_Endet(QSessionManager& sitzung);

    // Sets the text of a display label that sizes itself to it (lblAktX, lblAnzahl,
    // lblAktuelleMap).
    static void Anzeige_Setzen(QLabel* label, const QString& text);

    void Steuerelemente_Anlegen();
    // The history's keys and the session's end.
    void Tasten_Anlegen();
    void Form_Load();
};
