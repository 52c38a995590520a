// SPDX-License-Identifier: MIT
#include "Listeneintraege.h"

#include "TextNumbers.h"
#include "Textwandlung.h"
#include "Typkatalog.h"

#include <QFontMetricsF>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The entry's first part, the caption for the type text; the nineteen known ones are made once.
QString beschriftung(const std::string& typ) {
    static const std::array<QString, AnzahlTypen + 1> bekannte = [] {
        std::array<QString, AnzahlTypen + 1> texte;
        for (int t = 1; t <= AnzahlTypen; ++t)
            texte[static_cast<size_t>(t)] = ausUtf8(Typ_Beschriftung(t));
        return texte;
    }();
    if (const int t = Katalogtyp(typ)) return bekannte[static_cast<size_t>(t)];
    return ausUtf8(Typ_Beschriftung(std::string_view(typ)));
}

// The entry's parts beside the caption, X and Y.
const QString Trenner = u" (  |  )"_s;

} // namespace

Listeneintraege::Listeneintraege(const MapObjekte& map, QObject* parent)
    : QAbstractListModel(parent), objekte(map) {}

int Listeneintraege::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : zeilen;
}

QVariant Listeneintraege::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= zeilen) return {};
    if (const auto fest = festgehalten.constFind(index.row()); fest != festgehalten.cend())
        return *fest;
    return Eintrag(index.row());
}

void Listeneintraege::Neu_Aufbauen() {
    festgehalten.clear();
    const int n = Anzahl(objekte);
    // With as many rows as before the rows stay and their texts change: a reset would also drop
    // the view's pressed entry, so that the second click of a double-click whose first click
    // redrew would not count.
    if (n == zeilen) {
        if (n > 0) emit dataChanged(index(0), index(n - 1), {Qt::DisplayRole});
        return;
    }
    beginResetModel();
    zeilen = n;
    endResetModel();
}

void Listeneintraege::Eintrag_Festhalten(int p) {
    if (p >= 0 && p < zeilen && !festgehalten.contains(p)) festgehalten.insert(p, Eintrag(p));
}

QString Listeneintraege::Eintrag(int p) const {
    if (p < 0 || static_cast<size_t>(p) + 1 >= objekte.size()) return {};
    const MapObjekt& r = objekte[static_cast<size_t>(p) + 1];
    return beschriftung(r.Typ) + u" ( "_s + ausWin1252(r.X) + u" | "_s + ausWin1252(r.Y) + u" )"_s;
}

// A text laid out without wrapping is never wider than the sum of its characters' advances, each
// rounded up: Latin text in the list's fonts has no ligature or kerning that widens it. A tab
// reaches at most the next tab stop.
void Listeneintraege::Schrift_Setzen(const QFont& font) {
    schrift = font;
    schriftGesetzt = true;
    const QFontMetricsF masse(font);
    const auto breite = [&masse](const QString& text) {
        int summe = 0;
        for (const QChar zeichen : text)
            summe += static_cast<int>(std::ceil(masse.horizontalAdvance(QString(zeichen))));
        return summe;
    };
    for (int b = 0; b < 256; ++b) {
        const QString zeichen = Gezeigt(ausWin1252(std::string(1, static_cast<char>(b))));
        zeichenbreiten[static_cast<size_t>(b)] = breite(zeichen);
    }
    const int tabstopp = static_cast<int>(std::ceil(QTextOption().tabStopDistance()));
    zeichenbreiten['\t'] = std::max(zeichenbreiten['\t'], tabstopp);
    trennerBreite = breite(Trenner);
    for (int t = 1; t <= AnzahlTypen; ++t)
        beschriftungsbreiten[static_cast<size_t>(t)] = breite(ausUtf8(Typ_Beschriftung(t)));
    unbekanntBreite = breite(u"-unbekannt"_s);
    Breiten_Erneuern();
}

int Listeneintraege::Text_Breite(const std::string& text) const {
    int summe = 0;
    for (const char c : text)
        summe += zeichenbreiten[static_cast<unsigned char>(c)];
    return summe;
}

int Listeneintraege::Breite(const MapObjekt& objekt) const {
    const int t = Katalogtyp(objekt.Typ);
    const int beschriftung = t != 0 ? beschriftungsbreiten[static_cast<size_t>(t)]
                                    : Text_Breite(objekt.Typ) + unbekanntBreite;
    return beschriftung + trennerBreite + Text_Breite(objekt.X) + Text_Breite(objekt.Y);
}

int Listeneintraege::Breitester_Text(const QFont& font) {
    if (!schriftGesetzt || font != schrift) Schrift_Setzen(font);
    if (breitesterVeraltet) {
        breitester = breiten.empty() ? 0 : *std::max_element(breiten.begin(), breiten.end());
        breitesterVeraltet = false;
    }
    return breitester;
}

void Listeneintraege::Breite_Erneuern(int16_t index) {
    const size_t slot = objekte.Slot(static_cast<size_t>(index));
    if (breiten.size() < objekte.Slotzahl()) breiten.resize(objekte.Slotzahl());
    const int vorher = breiten[slot];
    const int jetzt = Breite(objekte[static_cast<size_t>(index)]);
    breiten[slot] = jetzt;
    if (jetzt >= breitester)
        breitester = jetzt;
    else if (vorher == breitester)
        breitesterVeraltet = true;
}

void Listeneintraege::Breite_Entfernen(int16_t index) {
    const size_t slot = objekte.Slot(static_cast<size_t>(index));
    if (slot >= breiten.size()) return;
    if (breiten[slot] == breitester) breitesterVeraltet = true;
    breiten[slot] = 0;
}

void Listeneintraege::Breiten_Uebernehmen(std::vector<int>& neu) {
    std::swap(breiten, neu);
    // Slot 0 holds no object, and the slots behind the map's last are another map's.
    breiten.resize(objekte.Slotzahl());
    breiten[0] = 0;
    breitester = *std::max_element(breiten.begin(), breiten.end());
    breitesterVeraltet = false;
}

void Listeneintraege::Breiten_Erneuern() {
    breiten.assign(objekte.Slotzahl(), 0);
    breitester = 0;
    breitesterVeraltet = false;
    objekte.Je_Slot([this](int16_t i, const MapObjekt& objekt) {
        const int breite = Breite(objekt);
        breiten[objekte.Slot(static_cast<size_t>(i))] = breite;
        breitester = std::max(breitester, breite);
    });
}

QString Listeneintraege::Gezeigt(QString text) {
    return text.replace(u'\r', u'\u240D').replace(u'\n', u'\u240A');
}
