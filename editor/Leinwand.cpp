// SPDX-License-Identifier: MIT
#include "Leinwand.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr int Flaeche = 500; // the drawing area's width and height inside the 1-pixel border

// One edge of a box on the pixel grid. A fractional left or top falls onto the grid as Qt's
// aliased QRectF fill places it: each edge at qRound of its coordinate. Clamping just outside the
// part von..bis that is looked at keeps far-off places and huge sizes from overflowing and
// changes no pixel within it.
int kante(double wert, int von, int bis) {
    return qRound(std::clamp(wert, von - 2.0, bis + 2.0));
}

// The pixels box covers within the part flaeche and just around it, in drawing-area coordinates;
// empty for a hidden or zero-sized box.
QRect pixel(const Kasten& kasten, const QRect& flaeche = QRect(0, 0, Flaeche, Flaeche)) {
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

Leinwand::Leinwand(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The drawing area has the colour of window and edit-box interiors, not the form's grey; the
    // border and anything drawn on it take the window-text colour.
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::WindowText);
    // Moves without a button over a box are events too: they keep the drag's reference point.
    setMouseTracking(true);
    pic1.emplace_back();
}

void Leinwand::Kasten_Hinzufuegen() {
    Kasten kasten = pic1.front();
    kasten.Sichtbar = true;
    pic1.push_back(kasten);
    Vormerken(pixel(kasten));
}

void Leinwand::Kasten_Entfernen(size_t index) {
    Q_ASSERT(index >= 1 && index < pic1.size());
    const QRect weg = pixel(pic1[index]);
    pic1.erase(pic1.begin() + static_cast<std::ptrdiff_t>(index));
    Vormerken(weg);
}

void Leinwand::Kaesten_Ersetzen(size_t anzahl) {
    Kasten kasten = pic1.front();
    kasten.Sichtbar = true;
    pic1.resize(1);
    pic1.resize(anzahl + 1, kasten);
    update();
}

void Leinwand::Kasten_Vormerken(const Kasten& kasten) {
    Vormerken(pixel(kasten));
}

void Leinwand::Vormerken(QRect bereich) {
    // Qt merges every rectangle into the widget's dirty region, which for thousands of boxes
    // removed one by one (a map replaced) costs far more than painting their bounding rectangle.
    if (bereich.isEmpty() || vorgemerkt.contains(bereich)) return;
    vorgemerkt |= bereich;
    update(vorgemerkt.translated(contentsRect().topLeft()));
}

int16_t Leinwand::Kasten_Bei(QPointF punkt) const {
    const QPoint p(qFloor(punkt.x()), qFloor(punkt.y()));
    if (p.x() < 0 || p.y() < 0 || p.x() >= Flaeche || p.y() >= Flaeche) return 0;
    // Boxes are painted in index order, so the box drawn on top of an overlap is the one with the
    // highest index: it gets the press.
    const QRect punktBereich(p, QSize(1, 1));
    for (auto i = static_cast<int16_t>(pic1.size() - 1); i >= 1; --i) {
        const Kasten& kasten = pic1[static_cast<size_t>(i)];
        if (!beiseite(kasten, punktBereich) && pixel(kasten).contains(p)) return i;
    }
    return 0;
}

void Leinwand::paintEvent(QPaintEvent* event) {
    // What was marked is painted now or is still in Qt's dirty region; forgetting it only costs
    // a further update() call.
    vorgemerkt = QRect();
    QFrame::paintEvent(event);
    const QRect flaeche = contentsRect();
    // Only the part of the drawing area that needs painting, in drawing-area coordinates.
    const QRect bereich = event->rect().intersected(flaeche).translated(-flaeche.topLeft());
    if (bereich.isEmpty()) return;
    QPainter painter(this);
    painter.translate(flaeche.topLeft());
    painter.setClipRect(bereich);
    Kaesten_Malen(painter, bereich, pic1, palette().color(backgroundRole()));
}

void Kaesten_Malen(QPainter& painter, const QRect& bereich, const std::vector<Kasten>& pic1,
                   const QColor& hintergrund) {
    painter.fillRect(bereich, hintergrund);
    for (const auto& [i, r] : zuMalen(pic1, bereich))
        painter.fillRect(r, pic1[i].Farbe);
}

void Leinwand::mousePressEvent(QMouseEvent* event) {
    if ((event->buttons() & ~event->button()) == Qt::NoButton) {
        // The first button down decides who gets the events until every button is up again: a
        // box, or the background, which then keeps every box from getting any.
        gedrueckt = Kasten_Bei(event->position() - contentsRect().topLeft());
        hintergrundGedrueckt = gedrueckt == 0 && event->buttons() == Qt::LeftButton;
        hintergrundGehalten = gedrueckt == 0;
    } else {
        // Another button during a press on the background is no click any more.
        hintergrundGedrueckt = false;
    }
    if (const int16_t index = Gedrueckter_Kasten(); index != 0 && MouseDown) MouseDown(index);
}

void Leinwand::Druck_Beenden() {
    gedrueckt = 0;
    hintergrundGedrueckt = false;
    hintergrundGehalten = false;
}

int16_t Leinwand::Gedrueckter_Kasten() const {
    // A box removed while its button was held gets no further events.
    return static_cast<size_t>(gedrueckt) < pic1.size() ? gedrueckt : int16_t{0};
}

void Leinwand::mouseMoveEvent(QMouseEvent* event) {
    // A move with every button up ends a press whose release went elsewhere (to a dialog that a
    // key opened meanwhile).
    if (event->buttons() == Qt::NoButton) Druck_Beenden();
    int16_t index = Gedrueckter_Kasten();
    if (index == 0 && !hintergrundGehalten)
        index = Kasten_Bei(event->position() - contentsRect().topLeft());
    if (index != 0 && MouseMove)
        MouseMove(index, event->buttons(), event->globalPosition().toPoint());
}

void Leinwand::mouseReleaseEvent(QMouseEvent* event) {
    const bool fertig = event->buttons() == Qt::NoButton;
    const int16_t index = Gedrueckter_Kasten();
    const bool klick = hintergrundGedrueckt && fertig && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (fertig) Druck_Beenden();
    if (index != 0 && MouseUp) MouseUp(index);
    if (klick && Click) Click();
}
