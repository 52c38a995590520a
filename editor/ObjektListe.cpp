// SPDX-License-Identifier: MIT
#include "ObjektListe.h"

// The model reports zero rows under every parent, so an attached view shows an empty list; data
// answers an invalid QVariant for every role.
ObjektListe::ObjektListe(const MapObjekte& o, QObject* parent) : QAbstractListModel(parent), objekte(o) {}
int ObjektListe::rowCount(const QModelIndex&) const { return 0; }
QVariant ObjektListe::data(const QModelIndex&, int) const { return {}; }
void ObjektListe::Neu_Aufbauen() {}
void ObjektListe::Eintrag_Festhalten(int) {}
QString ObjektListe::Eintrag(int) const { return {}; }
