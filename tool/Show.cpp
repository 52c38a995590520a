// SPDX-License-Identifier: MIT
// show: the map as people read it, for git's textconv among others.
#include "Befehle.h"

#include "GeladeneMap.h"
#include "Objektzeile.h"
#include "Werkzeug.h"

using namespace Qt::StringLiterals;

int Befehl_Show(const Aufruf& aufruf, QTextStream& aus, QTextStream& fehler) {
    const QByteArray& pfad = aufruf.dateien.front();
    QString meldung;
    const std::optional<GeladeneMap> map = Map_Oeffnen(pfad, meldung);
    if (!map) {
        fehler << meldung << '\n';
        return Fehlschlag;
    }
    const bool nummern = !aufruf.schalter.contains(u"--no-numbers"_s);
    const MapObjekte& objekte = map->Inhalt.Objekte;
    // One text for the whole map: a stream's operator<< per piece costs more than the pieces.
    QString text;
    text.reserve(static_cast<qsizetype>(map->Bytes.size() * 2));
    for (size_t i = 1; i < objekte.size(); ++i) {
        Objekt_Zeile(text, objekte[i], nummern ? static_cast<int32_t>(i) : 0);
        text += u'\n';
    }
    text += Hintergrund_Zeile(map->Inhalt.Hintergrund) + u'\n';
    aus << text;
    return Erfolg;
}
