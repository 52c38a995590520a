// SPDX-License-Identifier: MIT
// The rows of the object list lst1: entry p shows object p + 1, its text built on demand.
#pragma once

#include "MapObjekt.h"
#include "Typkatalog.h"

#include <QAbstractListModel>
#include <QFont>
#include <QHash>

#include <array>
#include <vector>

class Listeneintraege : public QAbstractListModel {
    Q_OBJECT
public:
    Listeneintraege(const MapObjekte& objekte, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Liste_Fuellen's rebuild: the rows become the objects 1..N as they stand now, and pinned
    // rows are let go. The view's selection is the caller's to drop.
    void Neu_Aufbauen();

    // Keeps row p showing its present text until the next rebuild, for a record that changes
    // without a rebuild (a drag step).
    void Eintrag_Festhalten(int p);

    // "caption ( X | Y )" of object p + 1.
    QString Eintrag(int p) const;

    // The width in font's pixels that the widest entry's text needs, as its row shows it (a
    // lone CR or LF as a mark): a bound from each entry's characters that is never narrower
    // than the text, kept without laying out any text. The window keeps it in step: each entry
    // whose Typ, X or Y changed or that came new (Breite_Erneuern), each that is about to go
    // (Breite_Entfernen), all of them when the whole map changed (Breiten_Uebernehmen, with the
    // bounds made while the map was read). A font other than the last one renews every bound
    // first.
    int Breitester_Text(const QFont& font);
    void Breite_Erneuern(int16_t index);
    void Breite_Entfernen(int16_t index);
    // The font the bounds are in, ahead of the first layout: the list's font, set by the window.
    void Schrift_Setzen(const QFont& font);
    // The bound of objekt's entry in that font, for a map being read while the open one stays.
    int Breite(const MapObjekt& objekt) const;
    // The map has just been replaced by one whose bounds by slot are in breiten (as Breite made
    // them, for every slot that holds an object); the old bounds are left there.
    void Breiten_Uebernehmen(std::vector<int>& breiten);

    // An entry's text as its row shows it: a lone CR or LF as a visible mark, on one line.
    static QString Gezeigt(QString text);

private:
    const MapObjekte& objekte;
    int zeilen = 0;                   // N at the last rebuild: the rows the view knows of
    QHash<int, QString> festgehalten; // pinned rows' texts, until the next rebuild

    // Each entry's bound by its record's slot (0 for a slot that holds no object), and the
    // largest of them unless it must be found again.
    std::vector<int> breiten;
    int breitester = 0;
    bool breitesterVeraltet = false;
    // The font the bounds are in: each Windows-1252 byte's advance, rounded up, and each
    // caption's.
    QFont schrift;
    bool schriftGesetzt = false;
    int trennerBreite = 0;
    std::array<int, 256> zeichenbreiten{};
    std::array<int, AnzahlTypen + 1> beschriftungsbreiten{};
    int unbekanntBreite = 0;
    int Text_Breite(const std::string& text) const;
    void Breiten_Erneuern();
};
