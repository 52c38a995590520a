// SPDX-License-Identifier: MIT
#include "Rundreise.h"

#include "Lesevorpruefung.h"
#include "MapDatei.h"
#include "TextNumbers.h"

#include <algorithm>
#include <initializer_list>

namespace {

using Feld = std::string MapObjekt::*;

// The properties each layout stores, written down apart from the reader and the writer so that
// this check does not repeat their tables.
const std::initializer_list<Feld> Geometrie = {&MapObjekt::X,      &MapObjekt::Y,
                                               &MapObjekt::Width,  &MapObjekt::DivWidth,
                                               &MapObjekt::Height, &MapObjekt::DivHeight};

// Says whether a layout keeps a property. The six geometry properties and Textur belong to every
// layout, so they are settled before the switch, and each case names only what it adds.
bool gespeichert(int layout, Feld feld) {
    if (std::find(Geometrie.begin(), Geometrie.end(), feld) != Geometrie.end() ||
        feld == &MapObjekt::Textur)
        return true;
    switch (layout) {
    // Told by exclusion: a property newly added to Eigenschaften counts as stored here until this
    // line excludes it, while the other cases count it as dropped.
    case 2:
        return feld != &MapObjekt::Kapazitaet;
    case 7:
        return feld == &MapObjekt::Toetlich || feld == &MapObjekt::ID;
    case 17:
        return feld == &MapObjekt::Kapazitaet || feld == &MapObjekt::Toetlich ||
               feld == &MapObjekt::ID;
    case 16:
        return feld == &MapObjekt::VX || feld == &MapObjekt::VY;
    // Also takes the 0 that leseLayout and schreibLayout return for a Typ outside the four special
    // ones.
    default:
        return feld == &MapObjekt::Kapazitaet || feld == &MapObjekt::Toetlich;
    }
}

// Compares the text exactly, so "2" gives 2 but "02" gives 0, the generic layout.
int leseLayout(const std::string& typ) {
    for (const int t : {2, 7, 17, 16})
        if (typ == std::to_string(t)) return t;
    return 0;
}

// Compares the numeric value, so "02" gives 2 here. The result of parseReal is dereferenced
// unchecked: typ must be numeric, and roundTripFault calls this only once Map_Schreiben has
// succeeded.
int schreibLayout(const std::string& typ) {
    const double wert = *parseReal(typ);
    for (const int t : {2, 7, 17, 16})
        if (wert == t) return t;
    return 0;
}

std::string beiObjekt(size_t i, const std::string& was) {
    return "object " + std::to_string(i) + ": " + was;
}

} // namespace

std::string roundTripFault(std::string_view file) {
    const std::optional<MapInhalt> geladen = Map_Lesen(file);
    if (!geladen) return {};
    // A copy to save and fill, so that geladen keeps the records as they were read for the
    // comparisons below.
    MapObjekte gespeichertes = geladen->Objekte;
    const std::optional<std::string> erste = Map_Schreiben(gespeichertes, geladen->Hintergrund);
    if (!erste) {
        if (gespeichertes != geladen->Objekte) return "a failed save changed the records";
        // Records are compared from index 1 here and in the loop below; entry 0 is not examined by
        // itself.
        for (size_t i = 1; i < gespeichertes.size(); ++i)
            if (!isNumeric(gespeichertes[i].Typ)) return {};
        return "a loaded map with numeric types does not save";
    }
    Geschwindigkeiten_Fuellen(gespeichertes);

    const std::optional<MapInhalt> wieder = Map_Lesen(*erste);
    if (!wieder) return "the saved file does not load";
    if (wieder->Hintergrund != geladen->Hintergrund) return "the background name changed";
    // Equal counts are needed before the loop indexes both lists with the same i.
    if (wieder->Objekte.size() != gespeichertes.size()) return "the object count changed";
    for (size_t i = 1; i < gespeichertes.size(); ++i) {
        const MapObjekt& vorher = geladen->Objekte[i];
        const MapObjekt& gesichert = gespeichertes[i];
        const MapObjekt& nachher = wieder->Objekte[i];
        if (nachher.Typ != gesichert.Typ || gesichert.Typ != vorher.Typ)
            return beiObjekt(i, "Typ changed");
        const int lesen = leseLayout(vorher.Typ);
        const int schreiben = schreibLayout(vorher.Typ);
        for (const Feld feld : Eigenschaften) {
            // The fill after the save changes nothing but the empty VX and VY of the type-2 layout.
            const bool nullGesetzt = schreiben == 2 &&
                                     (feld == &MapObjekt::VX || feld == &MapObjekt::VY) &&
                                     (vorher.*feld).empty();
            if (gesichert.*feld != (nullGesetzt ? "0" : vorher.*feld))
                return beiObjekt(i, "the fill changed a record");
            // A property survives only if both layouts hold it. For Typ "02", lesen is 0 and
            // schreiben is 2: Kapazitaet is lost in writing, VX, VY and ID in reading, while
            // Toetlich comes back.
            const bool bleibt = gespeichert(lesen, feld) && gespeichert(schreiben, feld);
            if (nachher.*feld != (bleibt ? gesichert.*feld : std::string()))
                return beiObjekt(i, "a property did not come back");
        }
    }

    MapObjekte nochmal = wieder->Objekte;
    const std::optional<std::string> zweite = Map_Schreiben(nochmal, wieder->Hintergrund);
    // Properties dropped on the first trip are already empty in wieder, so this also requires that
    // losing them leaves the written bytes unchanged.
    if (!zweite || *zweite != *erste) return "the second save differs from the first";
    return {};
}

std::string earlyRefusalFault(std::string_view file) {
    MapFehler ganz;
    const bool ganzGelesen = Map_Lesen(file, &ganz).has_value();
    for (const size_t stueck : {size_t{1}, size_t{7}, size_t{4096}, file.size()}) {
        // Byte by byte only where that is quick.
        if (stueck < 4096 && file.size() > (size_t{4} << 20)) continue;
        // Each piece size starts with a new check, so no state carries over from the previous
        // pass.
        Lesevorpruefung pruefung;
        size_t gelesen = 0;
        while (gelesen < file.size()) {
            gelesen = std::min(file.size(), gelesen + std::max(stueck, size_t{1}));
            // Weiter gets the whole prefix each time, not just the new piece: 10 bytes in pieces
            // of 7 give prefixes of 7 and 10.
            if (pruefung.Weiter(file.substr(0, gelesen))) continue;
            if (ganzGelesen) return "a file that loads was refused early";
            MapFehler teil;
            if (Map_Lesen(file.substr(0, gelesen), &teil)) return "the part read loads";
            // A count line that a lone LF ends past the part read is "not a number" there.
            const bool lfDanach =
                ganz.Grund == Lesefehler::NurLf && teil.Grund == Lesefehler::AnzahlKeineZahl;
            // Both refusals must name the same line; only the reason may differ, and only in the
            // lone-LF case.
            if (teil.Zeile != ganz.Zeile || (teil.Grund != ganz.Grund && !lfDanach))
                return "the part read fails elsewhere than the whole file";
            break;
        }
    }
    return {};
}
