// SPDX-License-Identifier: MIT
// The steps of the map's history, one command per kind of change. Each is pushed once the
// window's change procedure has made its change (as a drag is pushed once the box has moved), so
// the push's redo() changes nothing; every later undo() and redo() calls the procedure and brings
// back the selection and the panel of the step's start or end. A step keeps what it changed,
// never a copy of the map.
#pragma once

#include "Dokument.h"
#include "MapDatei.h"
#include "frmMain.h"

#include <QUndoCommand>

#include <cstdint>
#include <string>
#include <vector>

// One run of typing into a box: the selection (frmMain's count of selections) and the box's
// keyboard focus (its count of times left) stay as they were.
struct Tipplauf {
    int Auswahl = 0;
    int Fokus = 0;
    friend bool operator==(const Tipplauf&, const Tipplauf&) = default;
};

class Schritt : public QUndoCommand {
public:
    void undo() final;
    void redo() final;

protected:
    // Made right after the change, given the selection at its start: what the window shows now
    // is the step's end.
    Schritt(frmMain& fensterDazu, Auswahl anfangDazu);
    virtual void Zuruecknehmen() = 0;
    virtual void Wiederholen() = 0;
    // Merging a step of the same kind: its end becomes this one's.
    void Ende_Uebernehmen(const Schritt& spaeter) { ende = spaeter.ende; }

    frmMain& fenster;

private:
    Auswahl anfang; // when the step began
    Auswahl ende;   // when it ended
    bool gemacht = true;
};

// "Erstellen" (eingesetzt: objekt appended as object k) or a delete (object k, which was
// objekt, removed): the one puts in what the other takes out.
class Objektschritt final : public Schritt {
public:
    Objektschritt(frmMain& fenster, Auswahl auswahl, int16_t k, MapObjekt objekt, bool eingesetzt);

private:
    void Zuruecknehmen() override;
    void Wiederholen() override;
    void Setzen(bool da);
    int16_t index;
    MapObjekt objekt;
    bool eingesetzt;
};

// "nach oben" or "nach unten": the rule moved object k to neu.
class Verschiebeschritt final : public Schritt {
public:
    Verschiebeschritt(frmMain& fenster, Auswahl auswahl, frmMain::Verschieberegel regel, int16_t k,
                      int16_t neu);

private:
    void Zuruecknehmen() override;
    void Wiederholen() override;
    frmMain::Verschieberegel regel;
    int16_t von;
    int16_t nach;
};

// "Ordnen", and the sort before a save together with the "0"s the save then wrote into empty
// VX and VY (they join the sort's step as the same save's); a save whose sort changed nothing has
// a step of its "0"s alone.
class Ordnungsschritt final : public Schritt {
public:
    // The sort that the procedure made, as it reported it; speicherung is the save it ran for,
    // 0 for "Ordnen".
    Ordnungsschritt(frmMain& fenster, Auswahl auswahl, Sortierstand stand, int speicherung);
    // The "0"s save speicherung wrote.
    Ordnungsschritt(frmMain& fenster, Auswahl auswahl, std::vector<Objektfeld> nullen,
                    int speicherung);

    int id() const override;
    bool mergeWith(const QUndoCommand* anderer) override;

private:
    void Zuruecknehmen() override;
    void Wiederholen() override;
    // A sort's step: stand holds the order it started from (never empty, slot 0 included).
    bool Sortiert() const { return !stand.Ordnung.empty(); }
    Sortierstand stand;
    std::vector<Objektfeld> nullen;
    int speicherung;
};

// A drag of box index: its X and Y from vorher to what they are now. The steps of one drag merge.
class Ziehschritt final : public Schritt {
public:
    Ziehschritt(frmMain& fenster, Auswahl auswahl, int16_t index, int ziehfolge,
                std::string vorherX, std::string vorherY);

    int id() const override;
    bool mergeWith(const QUndoCommand* anderer) override;

private:
    void Zuruecknehmen() override;
    void Wiederholen() override;
    void Setzen(const std::string& x, const std::string& y);
    int16_t index;
    int folge;
    std::string vorX, vorY, nachX, nachY;
};

// Typing into one panel box (feld) for object index: the record's sixteen texts from vorher to
// what they are now. Steps of the same box, object and typing run merge.
class Eingabeschritt final : public Schritt {
public:
    Eingabeschritt(frmMain& fenster, Auswahl auswahl, int16_t index, int feld, Tipplauf lauf,
                   Eigenschaftstexte vorherTexte);

    int id() const override;
    bool mergeWith(const QUndoCommand* anderer) override;

private:
    void Zuruecknehmen() override;
    void Wiederholen() override;
    void Setzen(const Eigenschaftstexte& texte);
    int16_t index;
    int feld;
    Tipplauf lauf;
    Eigenschaftstexte vorTexte, nachTexte;
};

// Typing into txtHG: the background name from vorher to what it is now; a typing run merges.
class Hintergrundschritt final : public Schritt {
public:
    Hintergrundschritt(frmMain& fenster, Auswahl auswahl, Tipplauf lauf, std::string vorherName);

    int id() const override;
    bool mergeWith(const QUndoCommand* anderer) override;

private:
    void Zuruecknehmen() override;
    void Wiederholen() override;
    Tipplauf lauf;
    std::string vorName, nachName;
};
