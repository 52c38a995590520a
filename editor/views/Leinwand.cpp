// SPDX-License-Identifier: MIT
#include "Leinwand.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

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
    Kasten_Einfuegen(pic1.size());
}

Kasten Leinwand::Neuer_Kasten() const {
    Kasten kasten = pic1.front();
    kasten.Sichtbar = true;
    return kasten;
}

void Leinwand::Kasten_Einfuegen(size_t index) {
    Q_ASSERT(index >= 1 && index <= pic1.size());
    const Kasten kasten = Neuer_Kasten();
    pic1.insert(pic1.begin() + static_cast<std::ptrdiff_t>(index), kasten);
    Vormerken(Kasten_Pixel(kasten));
}

void Leinwand::Kasten_Entfernen(size_t index) {
    Q_ASSERT(index >= 1 && index < pic1.size());
    const QRect weg = Kasten_Pixel(pic1[index]);
    pic1.erase(pic1.begin() + static_cast<std::ptrdiff_t>(index));
    Vormerken(weg);
}

void Leinwand::Kaesten_Ersetzen(size_t anzahl) {
    const Kasten kasten = Neuer_Kasten();
    pic1.resize(1);
    pic1.resize(anzahl + 1, kasten);
    update();
}

void Leinwand::Kasten_Vormerken(const Kasten& kasten) {
    Vormerken(Kasten_Pixel(kasten));
}

void Leinwand::Vormerken(QRect bereich) {
    // Qt merges every rectangle into the widget's dirty region, which for thousands of boxes
    // removed one by one (a map replaced) costs far more than painting their bounding rectangle.
    if (bereich.isEmpty() || vorgemerkt.contains(bereich)) return;
    vorgemerkt |= bereich;
    update(vorgemerkt.translated(contentsRect().topLeft()));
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

void Leinwand::mousePressEvent(QMouseEvent* event) {
    if ((event->buttons() & ~event->button()) == Qt::NoButton) {
        // The first button down decides who gets the events until every button is up again: a
        // box, or the background, which then keeps every box from getting any.
        gedrueckt = Kasten_Bei(pic1, event->position() - contentsRect().topLeft());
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
        index = Kasten_Bei(pic1, event->position() - contentsRect().topLeft());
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

void Leinwand::wheelEvent(QWheelEvent* event) {
    // One axis at a time, the stronger, as Qt's scroll bars take it. In Qt's signs a turn away
    // from the user and one to the left are positive. The desktop's choice of direction ("natural
    // scrolling") is in the signs already and is kept, as Qt's scroll areas keep it: inverted()
    // is for controls that follow the wheel itself.
    const QPoint winkel = event->angleDelta();
    const int delta = std::abs(winkel.x()) > std::abs(winkel.y()) ? winkel.x() : winkel.y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    event->accept();
    // A turn the other way starts afresh.
    if ((radRest < 0) != (delta < 0)) radRest = 0;
    radRest += delta;
    constexpr int Raste = 120;
    const int rasten = radRest / Raste;
    radRest -= rasten * Raste;
    if (rasten != 0 && Rollen) Rollen(-rasten);
}
