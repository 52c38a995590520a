// SPDX-License-Identifier: MIT
#include "Levelbild.h"

#include "Kaestenbild.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The picture is painted in strips of this width: a strip in 32-bit colour is a few megabytes,
// the whole level in it would be hundreds.
constexpr int Streifenbreite = 4096;

} // namespace

void Bereich_Erweitern(std::optional<XBereich>& bereich, const Geometrie& geometrie) {
    if (geometrie.Breite <= 0 || geometrie.Hoehe <= 0) return;
    const double links = std::floor(geometrie.X);
    const double rechts = std::ceil(geometrie.X + geometrie.Breite);
    if (!bereich) bereich = XBereich{links, rechts};
    bereich->Von = std::min(bereich->Von, links);
    bereich->Bis = std::max(bereich->Bis, rechts);
}

std::optional<XBereich> X_Bereich(const MapObjekte& objekte) {
    std::optional<XBereich> bereich;
    for (size_t i = 1; i < objekte.size(); ++i)
        Bereich_Erweitern(bereich, Geometrie_Aus(objekte[i]));
    return bereich;
}

QByteArray Level_Bild(const MapObjekte& objekte, double von, int breite,
                      const QColor& hintergrund) {
    Q_ASSERT(breite >= 1 && breite <= MaxBildbreite);
    // The boxes as the canvas makes them, copies of the template, and as its redraw sets them.
    std::vector<Kasten> kaesten(1);
    kaesten.reserve(objekte.size());
    for (size_t i = 1; i < objekte.size(); ++i) {
        Kasten kasten = kaesten.front();
        kasten.Sichtbar = true;
        Kasten_Setzen(kasten, Geometrie_Aus(objekte[i]), von);
        kaesten.push_back(kasten);
    }

    // One byte per pixel with a colour table: the boxes have the palette's few colours, and the
    // PNG encoder is several times faster on that than on RGB.
    QImage bild(breite, Streifenhoehe, QImage::Format_Indexed8);
    std::vector<QRgb> farben;
    size_t zuletzt = 0;
    const auto index = [&farben, &zuletzt](QRgb farbe) {
        if (zuletzt < farben.size() && farben[zuletzt] == farbe) return static_cast<uchar>(zuletzt);
        const auto gefunden = std::find(farben.begin(), farben.end(), farbe);
        zuletzt = static_cast<size_t>(gefunden - farben.begin());
        if (gefunden == farben.end()) farben.push_back(farbe);
        // The palette's sixteen colours and the background.
        Q_ASSERT(farben.size() <= 256);
        return static_cast<uchar>(zuletzt);
    };
    QImage streifen(std::min(breite, Streifenbreite), Streifenhoehe, QImage::Format_RGB32);
    for (int x0 = 0; x0 < breite; x0 += Streifenbreite) {
        const int w = std::min(Streifenbreite, breite - x0);
        {
            QPainter maler(&streifen);
            maler.translate(-x0, 0);
            Kaesten_Malen(maler, QRect(x0, 0, w, Streifenhoehe), kaesten, hintergrund);
        }
        for (int y = 0; y < Streifenhoehe; ++y) {
            const auto* quelle = reinterpret_cast<const QRgb*>(streifen.constScanLine(y));
            uchar* ziel = bild.scanLine(y) + x0;
            for (int x = 0; x < w; ++x)
                ziel[x] = index(quelle[x]);
        }
    }
    bild.setColorTable(QList<QRgb>(farben.begin(), farben.end()));

    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "png");
    schreiber.write(bild);
    return png;
}
