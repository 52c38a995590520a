// SPDX-License-Identifier: MIT
// The canvas picMain: one painted widget holding the object boxes pic1, and their mouse events.
#pragma once

#include "Kaestenbild.h"

#include <QFrame>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

class Leinwand : public QFrame {
    Q_OBJECT
public:
    explicit Leinwand(QWidget* parent = nullptr);

    // pic1[0] is the hidden template; pic1[i] shows object i. The window keeps N + 1 boxes.
    // After changing boxes, call update(); painting happens once per event-loop turn.
    Kaesten pic1;

    // Appends a copy of the template and makes it visible, or inserts one at index (1..N + 1),
    // the boxes from there on moving one place back; removes box index (1..N), the boxes behind
    // it moving one place forward.
    void Kasten_Hinzufuegen();
    void Kasten_Einfuegen(size_t index);
    void Kasten_Entfernen(size_t index);
    // Removes every box but the template and appends anzahl boxes, as those two one by one would.
    void Kaesten_Ersetzen(size_t anzahl);

    // Asks for a repaint of what a box covers: call it with the box before and after a change.
    void Kasten_Vormerken(const Kasten& kasten);

    // Set by the window: the box events with the box's index, and a click on the background.
    std::function<void(int16_t index)> MouseDown;
    std::function<void(int16_t index, Qt::MouseButtons buttons, QPoint screenPos)> MouseMove;
    std::function<void(int16_t index)> MouseUp;
    std::function<void()> Click;
    // The mouse wheel over the canvas, in whole notches: positive towards "-->" (a notch down,
    // towards the user, or to the right), negative towards "<--".
    std::function<void(int rasten)> Rollen;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The box under the first button of the present press; it gets every mouse event until all
    // buttons are up (Qt's implicit grab brings them here, also from outside the canvas).
    int16_t gedrueckt = 0;
    bool hintergrundGehalten = false;  // the press began on the background: no box gets events
    bool hintergrundGedrueckt = false; // ... and with the left button alone, so far a click
    int16_t Gedrueckter_Kasten() const;
    // Every button is up: the next press decides anew.
    void Druck_Beenden();

    // What the wheel has turned towards the next notch (120 units): a touchpad's small steps add
    // up to one.
    int radRest = 0;

    // Asks for a repaint of this part of the drawing area, once for all that boxes changed,
    // added or removed since the last paint cover: the bounding rectangle of those parts.
    void Vormerken(QRect bereich);
    QRect vorgemerkt;
    // A visible copy of the template, as every new box starts.
    Kasten Neuer_Kasten() const;
};
