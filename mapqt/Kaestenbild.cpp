// SPDX-License-Identifier: MIT
#include "Kaestenbild.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// One edge of a box on the pixel grid. A fractional left or top falls onto the grid as Qt's
// aliased QRectF fill places it: each edge at qRound of its coordinate. Clamping just outside the
// part von..bis that is looked at keeps far-off places and huge sizes from overflowing and
// changes no pixel within it.
int kante(double wert, int von, int bis) {
    return qRound(std::clamp(wert, von - 2.0, bis + 2.0));
}

// The pixels box covers within the part flaeche and just around it, in drawing-area coordinates;
// empty for a hidden or zero-sized box.
QRect pixel(const Kasten& kasten, const QRect& flaeche) {
    if (!kasten.Sichtbar || kasten.Width <= 0 || kasten.Height <= 0) return {};
    const int x0 = flaeche.x();
    const int x1 = flaeche.x() + flaeche.width();
    const int y0 = flaeche.y();
    const int y1 = flaeche.y() + flaeche.height();
    const int links = kante(kasten.Left, x0, x1);
    const int oben = kante(kasten.Top, y0, y1);
    const int rechts = kante(double{kasten.Left} + kasten.Width, x0, x1);
    const int unten = kante(double{kasten.Top} + kasten.Height, y0, y1);
    return QRect(links, oben, rechts - links, unten - oben);
}

// True for a box that lies wholly beside the part bereich, decided without rounding: most boxes
// of a long map lie beyond the view, and the exact test is kept for the few near it. The four
// tests are combined without branches: whether a far box lies left or right of the view is a
// coin toss for the processor, and this test runs for every box at every paint.
bool beiseite(const Kasten& kasten, const QRect& bereich) {
    const double links = kasten.Left;
    const double oben = kasten.Top;
    const int rechtsDavon = links >= bereich.x() + bereich.width();
    const int darunter = oben >= bereich.y() + bereich.height();
    const int linksDavon = links + kasten.Width <= bereich.x() - 1;
    const int darueber = oben + kasten.Height <= bereich.y() - 1;
    return (rechtsDavon | darunter | linksDavon | darueber) != 0;
}

// The boxes that show in bereich, with their pixels there, in index order: those with a pixel
// that no later box covers. Where boxes crowd the view each pixel lies under dozens of them, and
// filling every one costs far more than finding the few that show; no painted pixel changes.
std::vector<std::pair<size_t, QRect>> zuMalen(const std::vector<Kasten>& kaesten,
                                              const QRect& bereich) {
    std::vector<std::pair<size_t, QRect>> darin;
    for (size_t i = 1; i < kaesten.size(); ++i) {
        if (beiseite(kaesten[i], bereich)) continue;
        const QRect r = pixel(kaesten[i], bereich).intersected(bereich);
        if (!r.isEmpty()) darin.emplace_back(i, r);
    }
    // One bit per pixel of bereich, set where a box above covers it; walked from the top down.
    const auto woerter = static_cast<size_t>((bereich.width() + 63) / 64);
    std::vector<uint64_t> bedeckt(woerter * static_cast<size_t>(bereich.height()));
    std::vector<std::pair<size_t, QRect>> zeigen;
    for (auto k = darin.rbegin(); k != darin.rend(); ++k) {
        const QRect r = k->second.translated(-bereich.topLeft());
        bool zeigt = false;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            uint64_t* const zeile = bedeckt.data() + static_cast<size_t>(y) * woerter;
            for (int w = r.left() / 64; w <= r.right() / 64; ++w) {
                const int von = std::max(r.left() - w * 64, 0);
                const int bis = std::min(r.right() - w * 64, 63);
                const uint64_t maske = (~uint64_t{0} >> (63 - (bis - von))) << von;
                zeigt |= (zeile[w] & maske) != maske;
                zeile[w] |= maske;
            }
        }
        if (zeigt) zeigen.push_back(*k);
    }
    std::reverse(zeigen.begin(), zeigen.end());
    return zeigen;
}

} // namespace

QRect Kasten_Pixel(const Kasten& kasten) {
    return pixel(kasten, QRect(0, 0, Leinwandbreite, Streifenhoehe));
}

int16_t Kasten_Bei(const Kaesten& kaesten, QPointF punkt) {
    const QPoint p(qFloor(punkt.x()), qFloor(punkt.y()));
    if (p.x() < 0 || p.y() < 0 || p.x() >= Leinwandbreite || p.y() >= Streifenhoehe) return 0;
    const QRect punktBereich(p, QSize(1, 1));
    for (auto i = static_cast<int16_t>(kaesten.size() - 1); i >= 1; --i) {
        const Kasten& kasten = kaesten[static_cast<size_t>(i)];
        if (!beiseite(kasten, punktBereich) && Kasten_Pixel(kasten).contains(p)) return i;
    }
    return 0;
}

void Kaesten_Malen(QPainter& painter, const QRect& bereich, const Kaesten& kaesten,
                   const QColor& hintergrund) {
    painter.fillRect(bereich, hintergrund);
    for (const auto& [i, r] : zuMalen(kaesten, bereich))
        painter.fillRect(r, kaesten[i].Farbe);
}
