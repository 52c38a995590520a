// SPDX-License-Identifier: MIT
// The property panel: showing one object's sixteen texts and writing them back.
#include "frmMain.h"

#include "Eingabefilter.h"
#include "Schritte.h"
#include "TextNumbers.h"
#include "Textwandlung.h"

#include <QLineEdit>

#include <array>
#include <optional>
#include <string>

void frmMain::Werte_Anzeigen(int16_t index) {
    Q_ASSERT(index == -1 || (index >= 1 && index <= Anzahl(Objekte)));
    // Each set that changes a box runs its write-back and redraw before the next box is set.
    for (size_t k = 0; k < Panel.size(); ++k) {
        const QString text =
            index == -1 ? QString()
                        : ausWin1252(Objekte[static_cast<size_t>(index)].*Eigenschaften[k]);
        Eingabefilter::Text_Setzen(Panel[k], text);
    }
}

void frmMain::Werte_Uebernehmen(int16_t index, int feld) {
    // An index that names no object (0 in the middle of a list click) writes nothing either.
    if (index >= 1 && index <= Anzahl(Objekte) && !Sperre) {
        Eigenschaftstexte texte;
        bool schreiben = true;
        for (size_t k = 0; k < Panel.size() && schreiben; ++k) {
            std::optional<std::string> text = zuWin1252(Panel[k]->text());
            schreiben = text.has_value() && (k >= Geometriefelder || isNumeric(*text));
            if (schreiben) texte[k] = std::move(*text);
        }
        Eigenschaftstexte vorher;
        if (schreiben) vorher = Texte_Von(Objekte[static_cast<size_t>(index)]);
        // A write that changes nothing (a geometry text made numeric again as it was) is no step.
        if (schreiben && texte != vorher) {
            const Auswahl auswahl = Auswahl_Jetzt();
            Objekt_Aendern(index, [&texte](MapObjekt& o) { Texte_Setzen(o, std::move(texte)); });
            const Tipplauf lauf{auswahlfolge,
                                Eingabefilter::Fokusabschnitt(Panel[static_cast<size_t>(feld)])};
            Schritt_Anfuegen(
                new Eingabeschritt(*this, auswahl, index, feld, lauf, std::move(vorher)));
            return;
        }
    }
    Alles_Zeichnen();
}
