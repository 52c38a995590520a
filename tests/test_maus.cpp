// SPDX-License-Identifier: MIT
// The canvas: what it paints, which box a press hits, the drag with its reference point, the
// release and the background click.
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "Neuaufbau.h"
#include "frmMain.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString eintrag(const frmMain& w, int p) {
    return w.lst1->model()->index(p, 0).data().toString();
}

const QPoint Ruhe(700, 650); // where the cursor rests on the screen before a drag

// One step of a sequence of buttons: a button goes down or up, or the cursor moves with the
// buttons held; over the background or over box 1.
struct Schritt {
    enum Art { Runter, Hoch, Bewegen } art;
    Qt::MouseButton taste; // NoButton for a move
    bool aufKasten;
};
using Ablauf = QList<Schritt>;

// Collects what a widget repaints.
class Malbereich : public QObject {
public:
    QRegion gemalt;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) gemalt += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(Ablauf)

class TestMaus : public QObject {
    Q_OBJECT

private slots:
    void ziehen_data();
    void ziehen();
    void nurLinkeTasteZieht_data();
    void nurLinkeTasteZieht();
    void bezugspunkt();
    void druckenOhneBewegung();
    void hintergrundKlick_data();
    void hintergrundKlick();
    void hintergrundHaeltZeiger_data();
    void hintergrundHaeltZeiger();
    void verlorenesLoslassen();
    void obersterKastenTrifft();
    void malen();
    void entfernteKaestenVerschwinden();
};

void TestMaus::ziehen_data() {
    QTest::addColumn<QByteArray>("zeile");
    QTest::addColumn<int>("rechtsBlaettern"); // clicks on "-->" before
    QTest::addColumn<QPoint>("weg");          // of the cursor on the screen
    QTest::addColumn<QPointF>("kasten");      // left and top afterwards
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("zehn rechts, fuenf hoch")
        << QByteArray("1,250,300,100,10,100,10,,,a,") << 2 << QPoint(10, -5) << QPointF(60, 195)
        << u"260"_s << u"305"_s;
    QTest::newRow("Bruchteile") << QByteArray("1,12.5,100.25,100,10,100,10,,,a,") << 0
                                << QPoint(1, 1) << QPointF(13.5, 400.75) << u"13.5"_s << u"99.25"_s;
    // A fraction too small for the box's pixel grid is written plain, not as 5e-05.
    QTest::newRow("winziger Bruchteil")
        << QByteArray("1,0.000050,300,100,10,100,10,,,a,") << 0 << QPoint(0, 5)
        << QPointF(double{0.00005f}, 205) << u"0.00005"_s << u"295"_s;
    // Past the canvas's left and lower edges: the box goes on following, its Y turns negative.
    QTest::newRow("ueber den Rand") << QByteArray("1,0,10,100,10,100,10,,,a,") << 0
                                    << QPoint(-20, 30) << QPointF(-20, 520) << u"-20"_s << u"-20"_s;
}

void TestMaus::ziehen() {
    QFETCH(QByteArray, zeile);
    QFETCH(int, rechtsBlaettern);
    QFETCH(QPoint, weg);
    QFETCH(QPointF, kasten);
    QFETCH(QString, x);
    QFETCH(QString, y);
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({zeile, "7,300,20,500,1,50,1,,false,b,1,"})));
    QVERIFY(zeigen(w));
    for (int i = 0; i < rechtsBlaettern; ++i)
        QTest::mouseClick(w.Command2, Qt::LeftButton);
    eintragKlicken(w, 0);
    const QString vorher = eintrag(w, 0);
    const MapObjekt anderes = w.Objekte[2];
    const QPoint start = kastenMitte(w, 1);

    bewegen(w, start, Ruhe, Qt::NoButton);
    QTest::mousePress(w.picMain, Qt::LeftButton, {}, start);
    QCOMPARE(w.AktObjekt, 1);
    const Neuaufbau neuaufbau(w.lst1->model());
    bewegen(w, start + weg, Ruhe + weg, Qt::LeftButton);

    QCOMPARE(w.DiffX, -weg.x());
    QCOMPARE(w.DiffY, -weg.y());
    QCOMPARE(w.MausAlt, Ruhe + weg);
    QCOMPARE(QPointF(w.picMain->pic1[1].Left, w.picMain->pic1[1].Top), kasten);
    QCOMPARE(QString::fromStdString(w.Objekte[1].X), x);
    QCOMPARE(QString::fromStdString(w.Objekte[1].Y), y);
    QCOMPARE(w.Sperre, false);
    // A drag step changes the record and its box, nothing else that the designer sees.
    QVERIFY(neuaufbau.keiner());
    QCOMPARE(eintrag(w, 0), vorher);
    QCOMPARE(w.Listenposition(), 0);
    QVERIFY(panelBox(w, "txtX")->text() != x);
    QCOMPARE(w.Objekte[2], anderes);

    QTest::mouseRelease(w.picMain, Qt::LeftButton, {}, start + weg);
    QCOMPARE(panelBox(w, "txtX")->text(), x);
    QCOMPARE(panelBox(w, "txtY")->text(), y);
    QCOMPARE(eintrag(w, 0), u"1-Start ( "_s + x + u" | "_s + y + u" )"_s);
    QCOMPARE(w.Listenposition(), -1);
    QCOMPARE(w.AktObjekt, 1);
    QCOMPARE(w.Sperre, false);
    // The redraws of the release leave the box where it was dropped.
    QCOMPARE(QPointF(w.picMain->pic1[1].Left, w.picMain->pic1[1].Top), kasten);
}

void TestMaus::nurLinkeTasteZieht_data() {
    QTest::addColumn<Qt::MouseButton>("erste");
    QTest::addColumn<Qt::MouseButton>("zweite"); // pressed as well, NoButton for none
    QTest::newRow("rechts") << Qt::RightButton << Qt::NoButton;
    QTest::newRow("Mitte") << Qt::MiddleButton << Qt::NoButton;
    QTest::newRow("links und rechts") << Qt::LeftButton << Qt::RightButton;
}

void TestMaus::nurLinkeTasteZieht() {
    QFETCH(Qt::MouseButton, erste);
    QFETCH(Qt::MouseButton, zweite);
    frmMain w;
    QVERIFY(
        mapLaden(w, mapDatei({"1,100,300,100,10,100,10,,,a,", "1,300,300,100,10,100,10,,,b,"})));
    QVERIFY(zeigen(w));
    const QPoint start = kastenMitte(w, 2);
    bewegen(w, start, Ruhe, Qt::NoButton);
    QTest::mousePress(w.picMain, erste, {}, start);
    Qt::MouseButtons tasten = erste;
    if (zweite != Qt::NoButton) {
        QTest::mousePress(w.picMain, zweite, {}, start);
        tasten |= zweite;
    }
    // Any button selects the object and shows it.
    QCOMPARE(w.AktObjekt, 2);
    QCOMPARE(panelBox(w, "txtTextur")->text(), u"b"_s);
    const MapObjekte davor = w.Objekte;

    bewegen(w, start + QPoint(30, 40), Ruhe + QPoint(30, 40), tasten);
    QCOMPARE(QPointF(w.picMain->pic1[2].Left, w.picMain->pic1[2].Top), QPointF(300, 200));
    QCOMPARE(w.Objekte, davor);
    QCOMPARE(w.MausAlt, Ruhe + QPoint(30, 40));

    if (zweite != Qt::NoButton) QTest::mouseRelease(w.picMain, zweite, {}, start + QPoint(30, 40));
    QTest::mouseRelease(w.picMain, erste, {}, start + QPoint(30, 40));
    QCOMPARE(w.Objekte, davor);
    QCOMPARE(w.AktObjekt, 2);
}

void TestMaus::bezugspunkt() {
    // The first drag step measures from the last move over any box; moves over the background
    // and over another box before the press count as they are.
    frmMain w;
    QVERIFY(
        mapLaden(w, mapDatei({"1,100,300,100,10,100,10,,,a,", "1,300,300,100,10,100,10,,,b,"})));
    QVERIFY(zeigen(w));
    QCOMPARE(w.MausAlt, QPoint(0, 0));
    bewegen(w, kastenMitte(w, 2), QPoint(400, 400), Qt::NoButton);
    QCOMPARE(w.MausAlt, QPoint(400, 400));
    bewegen(w, kastenMitte(w, 1), QPoint(200, 410), Qt::NoButton);
    QCOMPARE(w.MausAlt, QPoint(200, 410));
    bewegen(w, imBild(w, {250, 450}), QPoint(250, 450), Qt::NoButton);
    QCOMPARE(w.MausAlt, QPoint(200, 410));

    QTest::mousePress(w.picMain, Qt::LeftButton, {}, kastenMitte(w, 2));
    bewegen(w, kastenMitte(w, 2), QPoint(205, 400), Qt::LeftButton);
    QCOMPARE(QPointF(w.picMain->pic1[2].Left, w.picMain->pic1[2].Top), QPointF(305, 190));
    // Later steps measure from the step before; the box keeps them when the cursor has left it.
    bewegen(w, imBild(w, {-40, 600}), QPoint(215, 420), Qt::LeftButton);
    QCOMPARE(QPointF(w.picMain->pic1[2].Left, w.picMain->pic1[2].Top), QPointF(315, 210));
    QTest::mouseRelease(w.picMain, Qt::LeftButton, {}, imBild(w, {-40, 600}));
    QCOMPARE(panelBox(w, "txtX")->text(), u"315"_s);
    QCOMPARE(panelBox(w, "txtY")->text(), u"290"_s);
    QCOMPARE(w.Objekte[1].X, "100");
}

void TestMaus::druckenOhneBewegung() {
    frmMain w;
    QVERIFY(
        mapLaden(w, mapDatei({"1,100,300,100,10,100,10,,,a,", "1,300,300,100,10,100,10,,,b,"})));
    QVERIFY(zeigen(w));
    eintragKlicken(w, 0);
    const Neuaufbau neuaufbau(w.lst1->model());

    // The panel already shows the pressed object: nothing changes, nothing is redrawn.
    QTest::mouseClick(w.picMain, Qt::LeftButton, {}, kastenMitte(w, 1));
    QVERIFY(neuaufbau.keiner());
    QCOMPARE(w.Listenposition(), 0);
    QCOMPARE(w.AktObjekt, 1);

    // Another object: the panel changes, the redraws take the highlight, none comes back.
    const MapObjekte davor = w.Objekte;
    QTest::mouseClick(w.picMain, Qt::LeftButton, {}, kastenMitte(w, 2));
    QVERIFY(!neuaufbau.keiner());
    QCOMPARE(w.Listenposition(), -1);
    QCOMPARE(w.AktObjekt, 2);
    QCOMPARE(panelBox(w, "txtTextur")->text(), u"b"_s);
    QCOMPARE(w.Objekte, davor);
    QCOMPARE(w.Sperre, false);
}

void TestMaus::hintergrundKlick_data() {
    QTest::addColumn<Qt::MouseButton>("taste");
    QTest::addColumn<QPoint>("loslassen"); // in the drawing area
    QTest::addColumn<int16_t>("danach");
    QTest::newRow("links") << Qt::LeftButton << QPoint(250, 450) << int16_t{-1};
    QTest::newRow("rechts") << Qt::RightButton << QPoint(250, 450) << int16_t{1};
    QTest::newRow("links, ausserhalb losgelassen")
        << Qt::LeftButton << QPoint(-100, 450) << int16_t{1};
    // The press began on the background: the box under the held button gets no drag.
    QTest::newRow("links, ueber dem Kasten losgelassen")
        << Qt::LeftButton << QPoint(105, 205) << int16_t{-1};
}

void TestMaus::hintergrundKlick() {
    QFETCH(Qt::MouseButton, taste);
    QFETCH(QPoint, loslassen);
    QFETCH(int16_t, danach);
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({"1,100,300,100,10,100,10,,,a,"})));
    QVERIFY(zeigen(w));
    QTest::mouseClick(w.picMain, Qt::LeftButton, {}, kastenMitte(w, 1));
    const MapObjekte davor = w.Objekte;
    const Neuaufbau neuaufbau(w.lst1->model());

    QTest::mousePress(w.picMain, taste, {}, imBild(w, {250, 450}));
    bewegen(w, imBild(w, loslassen), QPoint(900, 900), taste);
    QTest::mouseRelease(w.picMain, taste, {}, imBild(w, loslassen));

    QCOMPARE(w.AktObjekt, danach);
    QCOMPARE(w.Objekte, davor);
    QCOMPARE(w.MausAlt, QPoint(0, 0));
    QVERIFY(neuaufbau.keiner());
    // The panel still shows the object; with the selection cleared an edit writes nowhere.
    QCOMPARE(panelBox(w, "txtTextur")->text(), u"a"_s);
    anhaengen(panelBox(w, "txtTextur"), u"z"_s);
    QCOMPARE(QString::fromStdString(w.Objekte[1].Textur), danach == -1 ? u"a"_s : u"az"_s);
}

void TestMaus::hintergrundHaeltZeiger_data() {
    QTest::addColumn<Ablauf>("ablauf");
    using S = Schritt;
    QTest::newRow("rechts auf dem Hintergrund, links auf dem Kasten")
        << Ablauf{{S::Runter, Qt::RightButton, false}, {S::Bewegen, Qt::NoButton, true},
                  {S::Runter, Qt::LeftButton, true},   {S::Hoch, Qt::RightButton, true},
                  {S::Bewegen, Qt::NoButton, true},    {S::Bewegen, Qt::NoButton, true},
                  {S::Hoch, Qt::LeftButton, true}};
    QTest::newRow("links auf dem Hintergrund, rechts dazu, links neu auf dem Kasten")
        << Ablauf{{S::Runter, Qt::LeftButton, false}, {S::Runter, Qt::RightButton, false},
                  {S::Hoch, Qt::LeftButton, false},   {S::Bewegen, Qt::NoButton, true},
                  {S::Runter, Qt::LeftButton, true},  {S::Bewegen, Qt::NoButton, true},
                  {S::Hoch, Qt::RightButton, true},   {S::Bewegen, Qt::NoButton, true},
                  {S::Hoch, Qt::LeftButton, true}};
}

void TestMaus::hintergrundHaeltZeiger() {
    // While a button that went down on the background is held, no box gets a press, a move or a
    // release, whatever the other buttons do; two buttons make no background click either.
    QFETCH(Ablauf, ablauf);
    frmMain w;
    QVERIFY(
        mapLaden(w, mapDatei({"1,100,300,100,10,100,10,,,a,", "1,300,300,100,10,100,10,,,b,"})));
    QVERIFY(zeigen(w));
    QTest::mouseClick(w.picMain, Qt::LeftButton, {}, kastenMitte(w, 2));
    const MapObjekte davor = w.Objekte;
    const QPoint grund = imBild(w, {250, 450});
    const QPoint kasten = kastenMitte(w, 1);
    Qt::MouseButtons gehalten;
    QPoint bildschirm = Ruhe;
    for (const Schritt& schritt : ablauf) {
        const QPoint ort = schritt.aufKasten ? kasten : grund;
        switch (schritt.art) {
        case Schritt::Runter:
            QTest::mousePress(w.picMain, schritt.taste, {}, ort);
            gehalten |= schritt.taste;
            break;
        case Schritt::Hoch:
            QTest::mouseRelease(w.picMain, schritt.taste, {}, ort);
            gehalten &= ~Qt::MouseButtons(schritt.taste);
            break;
        case Schritt::Bewegen:
            bildschirm += QPoint(7, 3);
            bewegen(w, ort, bildschirm, gehalten);
            break;
        }
    }
    QCOMPARE(w.AktObjekt, 2);
    QCOMPARE(panelBox(w, "txtTextur")->text(), u"b"_s);
    QCOMPARE(w.Objekte, davor);
    QCOMPARE(QPointF(w.picMain->pic1[1].Left, w.picMain->pic1[1].Top), QPointF(100, 200));
    QCOMPARE(w.MausAlt, QPoint(0, 0));

    // With every button up the boxes get their events again.
    bewegen(w, kasten, QPoint(1, 2), Qt::NoButton);
    QCOMPARE(w.MausAlt, QPoint(1, 2));
    QTest::mouseClick(w.picMain, Qt::LeftButton, {}, kasten);
    QCOMPARE(w.AktObjekt, 1);
}

void TestMaus::verlorenesLoslassen() {
    // A dialog opened by a key during a press on the background takes the release: the next
    // move with every button up ends that press, and the boxes get their events again.
    frmMain w;
    QVERIFY(
        mapLaden(w, mapDatei({"1,100,300,100,10,100,10,,,a,", "1,300,300,100,10,100,10,,,b,"})));
    QVERIFY(zeigen(w));
    QTest::mousePress(w.picMain, Qt::LeftButton, {}, imBild(w, {250, 450}));
    bewegen(w, kastenMitte(w, 1), QPoint(1, 2), Qt::NoButton);
    QCOMPARE(w.MausAlt, QPoint(1, 2));
}

void TestMaus::obersterKastenTrifft() {
    frmMain w;
    // Box 2 overlaps the right half of box 1; nothing lies under the hidden template's place.
    QVERIFY(
        mapLaden(w, mapDatei({"1,100,300,200,10,100,10,,,a,", "1,110,300,200,10,100,10,,,b,"})));
    QVERIFY(zeigen(w));
    const auto druecken = [&w](QPoint p) {
        QTest::mouseClick(w.picMain, Qt::LeftButton, {}, imBild(w, p));
        return w.AktObjekt;
    };
    QCOMPARE(druecken({115, 205}), 2);
    QCOMPARE(druecken({105, 205}), 1);
    QCOMPARE(druecken({125, 205}), 2);
    QCOMPARE(druecken({470, 10}), -1);
    QCOMPARE(druecken({129, 209}), 2);
    QCOMPARE(druecken({130, 205}), -1);
}

void TestMaus::malen() {
    frmMain w;
    // a at a fractional left, b overlapping it, c reaching past the right edge.
    QVERIFY(mapLaden(w, mapDatei({"1,12.5,400,100,10,100,10,,,a,", "3,18,395,100,10,100,10,,,b,",
                                  "7,490,500,500,1,50,1,,false,c,1,"})));
    QVERIFY(zeigen(w));
    const QImage bild = w.picMain->grab().toImage();
    const auto farbe = [&](QPoint p) { return bild.pixelColor(imBild(w, p)); };
    const QColor a = w.picMain->pic1[1].Farbe;
    const QColor b = w.picMain->pic1[2].Farbe;
    const QColor c = w.picMain->pic1[3].Farbe;
    // The drawing area is the colour of edit-box interiors, not the form's; its border is drawn
    // in the window-text colour.
    const QColor grund = QApplication::palette().color(QPalette::Base);
    QVERIFY(grund != QApplication::palette().color(QPalette::Window));
    QVERIFY(a != b && b != c && a != grund);
    QCOMPARE(bild.pixelColor(0, 10), QApplication::palette().color(QPalette::WindowText));

    // Left 12.5 falls onto pixel 13, as Qt's fill of the same QRectF places it.
    QCOMPARE(farbe({12, 104}), grund);
    QCOMPARE(farbe({13, 104}), a);
    QCOMPARE(farbe({22, 104}), a);
    QCOMPARE(farbe({17, 109}), a);
    QCOMPARE(farbe({18, 109}), b); // the higher index is drawn on top
    QCOMPARE(farbe({27, 114}), b);
    QCOMPARE(farbe({28, 114}), grund);
    // The drawing area clips: the border keeps its colour beside a box that reaches past it.
    QCOMPARE(farbe({499, 0}), c);
    QCOMPARE(farbe({400, 60}), grund);
    QCOMPARE(bild.pixelColor(501, 10), bild.pixelColor(0, 10));
    QVERIFY(bild.pixelColor(0, 10) != c);
    QCOMPARE(w.picMain->size(), QSize(502, 502));
    QCOMPARE(w.picMain->contentsRect(), QRect(1, 1, 500, 500));

    // A press hits what is painted.
    QTest::mouseClick(w.picMain, Qt::LeftButton, {}, imBild(w, {13, 104}));
    QCOMPARE(w.AktObjekt, 1);
    QTest::mouseClick(w.picMain, Qt::LeftButton, {}, imBild(w, {12, 104}));
    QCOMPARE(w.AktObjekt, -1);

    // Dragging repaints the box at its new place and the background at its old one.
    bewegen(w, imBild(w, {13, 104}), Ruhe, Qt::NoButton);
    QTest::mousePress(w.picMain, Qt::LeftButton, {}, imBild(w, {13, 104}));
    bewegen(w, imBild(w, {13, 104}), Ruhe + QPoint(0, 100), Qt::LeftButton);
    const QImage danach = w.picMain->grab().toImage();
    QCOMPARE(danach.pixelColor(imBild(w, {14, 101})), grund);
    QCOMPARE(danach.pixelColor(imBild(w, {14, 201})), a);
    QTest::mouseRelease(w.picMain, Qt::LeftButton, {}, imBild(w, {13, 204}));
}

void TestMaus::entfernteKaestenVerschwinden() {
    // The canvas on its own, without the window's redraws: removing boxes repaints where they were.
    Leinwand leinwand;
    leinwand.resize(502, 502);
    leinwand.show();
    QVERIFY(QTest::qWaitForWindowExposed(&leinwand));
    for (int i = 1; i <= 3; ++i) {
        leinwand.Kasten_Hinzufuegen();
        Kasten& k = leinwand.pic1.back();
        k.Left = 100.0f * static_cast<float>(i);
        k.Top = 50.0f * static_cast<float>(i);
        k.Width = 20;
        k.Height = 10;
    }
    leinwand.repaint();
    Malbereich bereich;
    leinwand.installEventFilter(&bereich);
    leinwand.Kasten_Entfernen(3);
    leinwand.Kasten_Entfernen(2);
    QTRY_VERIFY(!bereich.gemalt.isEmpty());
    const QPoint rand = leinwand.contentsRect().topLeft();
    QVERIFY(bereich.gemalt.contains(QRect(300, 150, 20, 10).translated(rand)));
    QVERIFY(bereich.gemalt.contains(QRect(200, 100, 20, 10).translated(rand)));
    QCOMPARE(leinwand.pic1.size(), size_t{2});
    const QImage bild = leinwand.grab().toImage();
    QCOMPARE(bild.pixelColor(QPoint(305, 155) + rand), leinwand.palette().color(QPalette::Base));
    QCOMPARE(bild.pixelColor(QPoint(105, 55) + rand), leinwand.pic1[1].Farbe);
}

QTEST_MAIN(TestMaus)
#include "test_maus.moc"
