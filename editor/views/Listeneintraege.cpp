// SPDX-License-Identifier: MIT
#include "Listeneintraege.h"

#include "TextNumbers.h"
#include "Textwandlung.h"
#include "Typkatalog.h"

#include <array>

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
    const std::optional<int16_t> t = parseWhole16(typ);
    if (t && *t >= 1 && *t <= AnzahlTypen) return bekannte[static_cast<size_t>(*t)];
    return ausUtf8(Typ_Beschriftung(std::string_view(typ)));
}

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
