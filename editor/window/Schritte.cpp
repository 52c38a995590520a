// SPDX-License-Identifier: MIT
#include "Schritte.h"

#include <utility>

namespace {

// The kinds of step that merge, by id().
enum Art { ArtOrdnen = 1, ArtZiehen, ArtEingabe, ArtHintergrund };

// Only the two rules Nach_Oben and Nach_Unten are told apart: whatever isn't Nach_Oben is answered
// with Nach_Oben, so a third rule would need a case here.
frmMain::Verschieberegel Gegenregel(frmMain::Verschieberegel regel) {
    return regel == &Nach_Oben ? &Nach_Unten : &Nach_Oben;
}

} // namespace

// The end is read from the window while the step is being made, so the change must be complete and
// the selection set before a step is constructed.
Schritt::Schritt(frmMain& fensterDazu, Auswahl anfangDazu)
    : fenster(fensterDazu), anfang(std::move(anfangDazu)), ende(fensterDazu.Auswahl_Jetzt()) {}

// The selection comes last: the change procedures select objects themselves (Objekt_Entfernen
// selects none, for instance), and the index in anfang counts in the map as it was before the
// change.
void Schritt::undo() {
    Zuruecknehmen();
    fenster.Auswahl_Herstellen(anfang);
}

void Schritt::redo() {
    // QUndoStack::push() calls redo() at once; the exchange lets that one call pass without effect
    // and clears the flag, so later calls do the work.
    if (std::exchange(gemacht, false)) return;
    Wiederholen();
    fenster.Auswahl_Herstellen(ende);
}

Objektschritt::Objektschritt(frmMain& f, Auswahl auswahl, int16_t k, MapObjekt objektDazu,
                             bool eingesetztDazu)
    : Schritt(f, std::move(auswahl)), index(k), objekt(std::move(objektDazu)),
      eingesetzt(eingesetztDazu) {}

// Objekt_Einsetzen takes the record by value, so the step keeps its own copy for the next undo or
// redo.
void Objektschritt::Setzen(bool da) {
    // The same record again, wherever the canvas has been scrolled since.
    if (da)
        fenster.Objekt_Einsetzen(index, objekt);
    else
        fenster.Objekt_Entfernen(index);
}

void Objektschritt::Zuruecknehmen() {
    Setzen(!eingesetzt);
}

void Objektschritt::Wiederholen() {
    Setzen(eingesetzt);
}

Verschiebeschritt::Verschiebeschritt(frmMain& f, Auswahl auswahl, frmMain::Verschieberegel r,
                                     int16_t k, int16_t neu)
    : Schritt(f, std::move(auswahl)), regel(r), von(k), nach(neu) {}

// The reverse move starts from where the object ended: with von 5 and nach 4 by Nach_Oben, undo
// applies Nach_Unten to object 4.
void Verschiebeschritt::Zuruecknehmen() {
    fenster.Objekt_Verschieben(Gegenregel(regel), nach);
}

void Verschiebeschritt::Wiederholen() {
    fenster.Objekt_Verschieben(regel, von);
}

Ordnungsschritt::Ordnungsschritt(frmMain& f, Auswahl auswahl, Sortierstand s, int speicherungDazu)
    : Schritt(f, std::move(auswahl)), stand(std::move(s)), speicherung(speicherungDazu) {}

// The order in stand stays empty here, which is how Sortiert() tells this step from a sort's.
Ordnungsschritt::Ordnungsschritt(frmMain& f, Auswahl auswahl, std::vector<Objektfeld> n,
                                 int speicherungDazu)
    : Schritt(f, std::move(auswahl)), nullen(std::move(n)), speicherung(speicherungDazu) {}

int Ordnungsschritt::id() const {
    return ArtOrdnen;
}

// QUndoStack offers only a step with the same id(), which makes the cast valid. A sort with
// speicherung 3 takes in the "0"s of save 3, but not a second set, another sort or anything after
// "Ordnen" (0).
bool Ordnungsschritt::mergeWith(const QUndoCommand* anderer) {
    const auto& spaeter = static_cast<const Ordnungsschritt&>(*anderer);
    if (speicherung == 0 || spaeter.speicherung != speicherung || !nullen.empty() ||
        spaeter.Sortiert())
        return false;
    nullen = spaeter.nullen;
    Ende_Uebernehmen(spaeter);
    return true;
}

// The fields in nullen are indexed by the sorted order, so they are emptied before the old order
// returns.
void Ordnungsschritt::Zuruecknehmen() {
    fenster.Geschwindigkeiten_Setzen(nullen, "");
    if (Sortiert()) fenster.Objekte_Zurueckordnen(stand);
}

void Ordnungsschritt::Wiederholen() {
    // The same records in the same order sort the same way.
    if (Sortiert()) fenster.Objekte_Ordnen_Mit_Auswahl();
    // Must follow the sort, because the indexes in nullen count in the sorted map.
    fenster.Geschwindigkeiten_Setzen(nullen, "0");
}

// The new X and Y are read from the record, so Objekt_Ziehen must have written them already.
Ziehschritt::Ziehschritt(frmMain& f, Auswahl auswahl, int16_t i, int ziehfolge, std::string vorherX,
                         std::string vorherY)
    : Schritt(f, std::move(auswahl)), index(i), folge(ziehfolge), vorX(std::move(vorherX)),
      vorY(std::move(vorherY)), nachX(f.Objekte[static_cast<size_t>(i)].X),
      nachY(f.Objekte[static_cast<size_t>(i)].Y) {}

int Ziehschritt::id() const {
    return ArtZiehen;
}

// vorX and vorY stay those of the first move: X from "10" to "12" and then to "15" becomes one
// step from "10" to "15".
bool Ziehschritt::mergeWith(const QUndoCommand* anderer) {
    const auto& spaeter = static_cast<const Ziehschritt&>(*anderer);
    if (spaeter.folge != folge || spaeter.index != index) return false;
    nachX = spaeter.nachX;
    nachY = spaeter.nachY;
    Ende_Uebernehmen(spaeter);
    // A box dragged back to where it was is no change.
    setObsolete(nachX == vorX && nachY == vorY);
    return true;
}

void Ziehschritt::Setzen(const std::string& x, const std::string& y) {
    fenster.Objekt_Aendern(index, [&](MapObjekt& objekt) {
        objekt.X = x;
        objekt.Y = y;
    });
}

void Ziehschritt::Zuruecknehmen() {
    Setzen(vorX, vorY);
}

void Ziehschritt::Wiederholen() {
    Setzen(nachX, nachY);
}

Eingabeschritt::Eingabeschritt(frmMain& f, Auswahl auswahl, int16_t i, int feldDazu,
                               Tipplauf laufDazu, Eigenschaftstexte vorherTexte)
    : Schritt(f, std::move(auswahl)), index(i), feld(feldDazu), lauf(laufDazu),
      vorTexte(std::move(vorherTexte)), nachTexte(Texte_Von(f.Objekte[static_cast<size_t>(i)])) {}

int Eingabeschritt::id() const {
    return ArtEingabe;
}

// A new selection or a lost focus changes lauf and so begins a new step, even in the same box.
bool Eingabeschritt::mergeWith(const QUndoCommand* anderer) {
    const auto& spaeter = static_cast<const Eingabeschritt&>(*anderer);
    if (spaeter.index != index || spaeter.feld != feld || !(spaeter.lauf == lauf)) return false;
    nachTexte = spaeter.nachTexte;
    Ende_Uebernehmen(spaeter);
    // Typing that ends with the texts it began with is no change.
    setObsolete(nachTexte == vorTexte);
    return true;
}

// All sixteen texts are written back, not just the one typed into; feld only decides which steps
// merge.
void Eingabeschritt::Setzen(const Eigenschaftstexte& texte) {
    fenster.Objekt_Aendern(index, [&](MapObjekt& objekt) { Texte_Setzen(objekt, texte); });
}

void Eingabeschritt::Zuruecknehmen() {
    Setzen(vorTexte);
}

void Eingabeschritt::Wiederholen() {
    Setzen(nachTexte);
}

Hintergrundschritt::Hintergrundschritt(frmMain& f, Auswahl auswahl, Tipplauf laufDazu,
                                       std::string vorherName)
    : Schritt(f, std::move(auswahl)), lauf(laufDazu), vorName(std::move(vorherName)),
      nachName(f.hintergrund) {}

int Hintergrundschritt::id() const {
    return ArtHintergrund;
}

bool Hintergrundschritt::mergeWith(const QUndoCommand* anderer) {
    const auto& spaeter = static_cast<const Hintergrundschritt&>(*anderer);
    if (!(spaeter.lauf == lauf)) return false;
    nachName = spaeter.nachName;
    Ende_Uebernehmen(spaeter);
    // QUndoStack removes an obsolete step after the merge, so a name typed back to its start
    // leaves nothing to undo.
    setObsolete(nachName == vorName);
    return true;
}

// Hintergrund_Setzen stores the name before it fills the box, so txtHG_Change finds the two equal
// and adds no step during an undo.
void Hintergrundschritt::Zuruecknehmen() {
    fenster.Hintergrund_Setzen(vorName);
}

void Hintergrundschritt::Wiederholen() {
    fenster.Hintergrund_Setzen(nachName);
}
