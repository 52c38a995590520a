// SPDX-License-Identifier: MIT
// The editor's one window. It owns the map, the boxes, the editor state and every control; the
// procedures below act on them, one event handler at a time on the UI thread.
#pragma once

#include "Dialoge.h"
#include "Kasten.h"
#include "MapObjekt.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Leinwand;
class Listeneintraege;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The modal dialogs; tests replace them with answers of their own.
    Dialoge dialoge = Dialoge::echte();

    // The map document and the background image name's box.
    MapObjekte Objekte = Leere_Map();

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

    // Property panel.
    void Werte_Anzeigen(int16_t index);
    void Werte_Uebernehmen(int16_t index);

    // Map file commands' operations; false on any failure, which leaves the open map as it was.
    bool Map_Laden(const QString& path);
    bool Map_Speichern(const QString& path);

    // Selects object index (-1 for none) and shows it in the panel under Sperre: the write-backs
    // and redraws that the fill raises write into no record.
    void Objekt_Waehlen(int16_t index);

    // The changes of the map. Each keeps the records, their parsed geometry, the boxes and the
    // boxes the next redraw places again in step; the handlers change the map only through these.
    // An object of type typ appended at AktX with its box; its index, or nullopt on a full map.
    std::optional<int16_t> Objekt_Anhaengen(int typ);
    // Object k removed with its box; the boxes behind it move one place forward.
    void Objekt_Entfernen(int16_t k);
    // A move rule applied to object k; the moved object's new index, or nullopt for no move.
    using Verschieberegel = std::optional<int16_t> (*)(MapObjekte&, int16_t);
    std::optional<int16_t> Objekt_Verschieben(Verschieberegel regel, int16_t k);
    // Some of object index's texts changed by aenderung.
    void Objekt_Aendern(int16_t index, const std::function<void(MapObjekt&)>& aenderung);
    // The whole map replaced by objekte (whose old records are left there), one box per object.
    // geometrien and breiten, when given, are the parsed geometry of objekte by slot and its
    // list entries' widths (Listeneintraege::Breite); their old contents are left there too.
    void Map_Ersetzen(MapObjekte& objekte, std::vector<Geometrie>* geometrien = nullptr,
                      std::vector<int>* breiten = nullptr);
    // Sorts the map (Objekte_Ordnen), rebuilds the list and lets the selection follow the
    // selected object to its new index, shown again under Sperre (its ID may have been
    // renumbered). False when a Typ that is not a number stopped the sort.
    bool Objekte_Ordnen_Mit_Auswahl();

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

private:
    Listeneintraege* lst1Eintraege;
    // The records of the map the last load replaced, their geometry and their list entries'
    // widths, for the next load to read into.
    MapObjekte Vorrat;
    std::vector<Geometrie> GeometrienVorrat;
    std::vector<int> BreitenVorrat;

    // Parsed geometry of each record, by the record's slot in Objekte: it stays with its record
    // however the map order changes.
    std::vector<Geometrie> Geometrien;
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

    // Sets the text of a display label that sizes itself to it (lblAktX, lblAnzahl,
    // lblAktuelleMap).
    static void Anzeige_Setzen(QLabel* label, const QString& text);

    void Steuerelemente_Anlegen();
    void Form_Load();
};
