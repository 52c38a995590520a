// SPDX-License-Identifier: MIT
#include "Levelbild.h"

#include "Kaestenbild.h"

#include <QBuffer>
#include <QFileInfo>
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

// Whole pixels from a scaled size or place. The scale that --height gives is a fraction whose
// product with a whole number may miss the whole result by a rounding error; a millionth of a
// pixel counts as none.
int aufrunden(double pixel) {
    return static_cast<int>(std::ceil(pixel - 1e-6));
}
double abrunden(double pixel) {
    return std::floor(pixel + 1e-6);
}

// The boxes as the canvas makes them, copies of the template, and as its redraw sets them at
// scroll offset von.
Kaesten kaestenInVollerGroesse(const MapObjekte& objekte, double von) {
    Kaesten kaesten(1);
    kaesten.reserve(objekte.size());
    for (size_t i = 1; i < objekte.size(); ++i) {
        Kasten kasten = kaesten.front();
        kasten.Sichtbar = true;
        Kasten_Setzen(kasten, Geometrie_Aus(objekte[i]), von);
        kaesten.push_back(kasten);
    }
    return kaesten;
}

// The boxes in the picture's pixels at a smaller scale: a box's edges on the full-size grid (as
// the canvas rounds them), scaled, widened outward to whole pixels. Boxes without pixels are
// left out; the rest keep their order, which decides what lies on top.
Kaesten kaestenVerkleinert(const MapObjekte& objekte, const Bildausschnitt& ausschnitt,
                           QSize groesse) {
    const double f = ausschnitt.Massstab;
    // Beyond the picture by more than a pixel, a place changes nothing in it; clamped there, it
    // fits a box's numbers.
    const auto kante = [](double wert, int laenge) {
        return static_cast<int>(std::clamp(wert, -2.0, laenge + 2.0));
    };
    Kaesten kaesten(1);
    for (size_t i = 1; i < objekte.size(); ++i) {
        const Geometrie g = Geometrie_Aus(objekte[i]);
        if (g.Breite <= 0 || g.Hoehe <= 0) continue;
        const double links = std::round(g.X - ausschnitt.Von);
        const double oben = std::round(Streifenhoehe - g.Y);
        const int x0 = kante(abrunden(links * f), groesse.width());
        const int x1 = kante(aufrunden((links + g.Breite) * f), groesse.width());
        const int y0 = kante(abrunden(oben * f), groesse.height());
        const int y1 = kante(aufrunden((oben + g.Hoehe) * f), groesse.height());
        if (x1 <= x0 || y1 <= y0) continue;
        Kasten kasten;
        kasten.Sichtbar = true;
        kasten.Farbe = g.Farbe;
        kasten.Left = static_cast<float>(x0);
        kasten.Top = static_cast<float>(y0);
        kasten.Width = x1 - x0;
        kasten.Height = y1 - y0;
        kaesten.push_back(kasten);
    }
    return kaesten;
}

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

QSize Bildgroesse(const Bildausschnitt& ausschnitt) {
    // Far beyond any picture that is made, and still an int.
    constexpr double Grenze = 1e9;
    const double f = ausschnitt.Massstab;
    return {std::max(1, aufrunden(std::min((ausschnitt.Bis - ausschnitt.Von) * f, Grenze))),
            std::max(1, aufrunden(Streifenhoehe * f))};
}

int Hoechste_Bildbreite(const QByteArray& format) {
    if (format == "jpeg" || format == "jpg") return 65'500;
    if (format == "webp") return 16'383;
    return MaxBildbreite;
}

QByteArray Bildformat(const QString& name) {
    const QString endung = name == u'-' ? QString() : QFileInfo(name).suffix().toLower();
    if (endung.isEmpty()) return "png";
    const QByteArray format = endung.toLatin1();
    return QImageWriter::supportedImageFormats().contains(format) ? format : QByteArray();
}

QStringList Bildformate() {
    QStringList endungen;
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        endungen << u'.' + QString::fromLatin1(format);
    return endungen;
}

QByteArray Level_Bild(const MapObjekte& objekte, const Bildausschnitt& ausschnitt,
                      const QColor& hintergrund, const QByteArray& format) {
    const QSize groesse = Bildgroesse(ausschnitt);
    const int breite = groesse.width();
    const int hoehe = groesse.height();
    Q_ASSERT(breite >= 1 && breite <= MaxBildbreite);
    const Kaesten kaesten = ausschnitt.Massstab == 1
                                ? kaestenInVollerGroesse(objekte, ausschnitt.Von)
                                : kaestenVerkleinert(objekte, ausschnitt, groesse);

    // One byte per pixel with a colour table: the boxes have the palette's few colours, and the
    // PNG encoder is several times faster on that than on RGB.
    QImage bild(breite, hoehe, QImage::Format_Indexed8);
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
    QImage streifen(std::min(breite, Streifenbreite), hoehe, QImage::Format_RGB32);
    for (int x0 = 0; x0 < breite; x0 += Streifenbreite) {
        const int w = std::min(Streifenbreite, breite - x0);
        {
            QPainter maler(&streifen);
            maler.translate(-x0, 0);
            Kaesten_Malen(maler, QRect(x0, 0, w, hoehe), kaesten, hintergrund);
        }
        for (int y = 0; y < hoehe; ++y) {
            const auto* quelle = reinterpret_cast<const QRgb*>(streifen.constScanLine(y));
            uchar* ziel = bild.scanLine(y) + x0;
            for (int x = 0; x < w; ++x)
                ziel[x] = index(quelle[x]);
        }
    }
    bild.setColorTable(QList<QRgb>(farben.begin(), farben.end()));

    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, format);
    if (!schreiber.write(bild)) return {};
    return bytes;
}
