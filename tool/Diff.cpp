// SPDX-License-Identifier: MIT
// diff: two maps compared object by object.
#include "Befehle.h"

#include "CommonSubsequence.h"
#include "Dokument.h"
#include "GeladeneMap.h"
#include "Meldungen.h"
#include "Namen.h"
#include "Objektzeile.h"
#include "Werkzeug.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// diff's exit codes, as diff(1) has them: a map that cannot be compared is trouble, not a
// difference.
enum { Gleich = Erfolg, Verschieden = Fehlschlag, Unvergleichbar = Aufruffehler };

// All seventeen texts of a record in one: no value read from a file holds a comma.
std::string schluessel(const MapObjekt& o) {
    std::string text = o.Typ;
    for (const auto feld : Eigenschaften)
        text.append(1, ',').append(o.*feld);
    return text;
}

// Every object of both maps numbered by its texts: equal records get equal numbers, so that the
// search compares numbers instead of seventeen texts.
void nummerieren(const MapObjekte& a, const MapObjekte& b, std::vector<int32_t>& zahlenA,
                 std::vector<int32_t>& zahlenB) {
    std::vector<std::string> texte;
    texte.reserve(a.size() + b.size());
    for (size_t i = 1; i < a.size(); ++i)
        texte.push_back(schluessel(a[i]));
    for (size_t j = 1; j < b.size(); ++j)
        texte.push_back(schluessel(b[j]));
    std::unordered_map<std::string_view, int32_t> nummer;
    nummer.reserve(texte.size());
    std::vector<int32_t> zahlen;
    zahlen.reserve(texte.size());
    for (const std::string& text : texte)
        zahlen.push_back(
            nummer.try_emplace(text, static_cast<int32_t>(nummer.size())).first->second);
    zahlenA.assign(zahlen.begin(), zahlen.begin() + static_cast<std::ptrdiff_t>(a.size() - 1));
    zahlenB.assign(zahlen.begin() + static_cast<std::ptrdiff_t>(a.size() - 1), zahlen.end());
}

QString wert(const std::string& text) {
    return text.empty() ? u"(leer)"_s : Lesbarer_Wert(text);
}

// "X: 10 → 20, Textur: a → b": the properties in which two records of one type differ.
QString aenderungen(const MapObjekt& alt, const MapObjekt& neu) {
    QStringList teile;
    for (size_t p = 0; p < Eigenschaften.size(); ++p) {
        const std::string& vorher = alt.*Eigenschaften[p];
        const std::string& nachher = neu.*Eigenschaften[p];
        if (vorher != nachher)
            teile << QLatin1StringView(Eigenschaftsnamen[p]) + u": "_s + wert(vorher) + u" → "_s +
                         wert(nachher);
    }
    return teile.join(u", "_s);
}

// The objects a[a0..a1) and b[b0..b1) (map indices) that lie between two objects that both maps
// share: each object of a is paired with the next one of b of the same Typ, in order, as the
// same object changed; the others were removed or added. Printed in map order.
void abschnittAusgeben(const MapObjekte& a, int32_t a0, int32_t a1, const MapObjekte& b, int32_t b0,
                       int32_t b1, QTextStream& aus) {
    std::unordered_map<std::string_view, std::vector<int32_t>> jeTyp;
    for (int32_t j = b0; j < b1; ++j)
        jeTyp[b[size_t(j)].Typ].push_back(j);
    int32_t naechstesA = a0;
    int32_t naechstesB = b0;
    const auto bisDahin = [&](int32_t endeA, int32_t endeB) {
        for (; naechstesA < endeA; ++naechstesA)
            aus << u"- "_s << Objekt_Zeile(a[size_t(naechstesA)], naechstesA) << '\n';
        for (; naechstesB < endeB; ++naechstesB)
            aus << u"+ "_s << Objekt_Zeile(b[size_t(naechstesB)], naechstesB) << '\n';
    };
    for (int32_t i = a0; i < a1 && naechstesB < b1; ++i) {
        const auto gleicherTyp = jeTyp.find(a[size_t(i)].Typ);
        if (gleicherTyp == jeTyp.end()) continue;
        const std::vector<int32_t>& stellen = gleicherTyp->second;
        const auto j = std::lower_bound(stellen.begin(), stellen.end(), naechstesB);
        if (j == stellen.end()) continue;
        bisDahin(i, *j);
        const MapObjekt& alt = a[size_t(i)];
        const MapObjekt& neu = b[size_t(*j)];
        aus << u"~ "_s << i;
        if (*j != i) aus << u" → "_s << *j;
        aus << ' ' << Objekt_Typ(alt) << u": "_s << aenderungen(alt, neu) << '\n';
        ++naechstesA;
        ++naechstesB;
    }
    bisDahin(a1, b1);
}

} // namespace

int Befehl_Diff(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler) {
    std::optional<GeladeneMap> maps[2];
    for (size_t k = 0; k < 2; ++k) {
        const QByteArray& pfad = aufruf.dateien[qsizetype(k)];
        QString meldung;
        maps[k] = Map_Oeffnen(pfad, meldung);
        if (maps[k] && aufruf.schalter.contains(u"--sorted"_s)) {
            MapObjekte& objekte = maps[k]->Inhalt.Objekte;
            const Sortierergebnis geordnet = Objekte_Ordnen(objekte);
            if (!geordnet) {
                meldung =
                    Befund_Zeile(Name_Zeigen(pfad), Befund_Sortierhalt(objekte, geordnet.Halt));
                maps[k].reset();
            }
        }
        if (!maps[k]) {
            fehler << meldung << '\n';
            return Unvergleichbar;
        }
    }
    const MapInhalt& alt = maps[0]->Inhalt;
    const MapInhalt& neu = maps[1]->Inhalt;
    std::vector<int32_t> zahlenAlt;
    std::vector<int32_t> zahlenNeu;
    nummerieren(alt.Objekte, neu.Objekte, zahlenAlt, zahlenNeu);

    bool verschieden = false;
    int32_t i = 1;
    int32_t j = 1;
    const auto abschnitt = [&](int32_t endeAlt, int32_t endeNeu) {
        if (i == endeAlt && j == endeNeu) return;
        verschieden = true;
        abschnittAusgeben(alt.Objekte, i, endeAlt, neu.Objekte, j, endeNeu, aus);
    };
    for (const auto& [a, b] : longestCommonSubsequence(zahlenAlt, zahlenNeu)) {
        abschnitt(a + 1, b + 1);
        i = a + 2;
        j = b + 2;
    }
    abschnitt(static_cast<int32_t>(alt.Objekte.size()), static_cast<int32_t>(neu.Objekte.size()));
    if (alt.Hintergrund != neu.Hintergrund) {
        verschieden = true;
        aus << u"~ Hintergrund: "_s << wert(alt.Hintergrund) << u" → "_s << wert(neu.Hintergrund)
            << '\n';
    }
    return verschieden ? Verschieden : Gleich;
}
