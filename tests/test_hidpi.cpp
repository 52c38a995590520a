// SPDX-License-Identifier: MIT
// The window at twice the pixel density (QT_SCALE_FACTOR=2): it opens whole, every control keeps
// its place, and boxes keep their geometry in logical pixels, painted on twice as many pixels.
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "frmMain.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QtTest>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Platz {
    QString name;
    QRect rect;
};

// The controls of fixed size, in logical pixels of the window's client area.
std::vector<Platz> festePlaetze() {
    std::vector<Platz> plaetze = {
        {u"cmdjump"_s, {104, 24, 73, 25}},  {u"txtTo"_s, {184, 24, 57, 19}},
        {u"cmdLaden"_s, {256, 24, 73, 25}}, {u"cmdSpeichern"_s, {336, 24, 89, 25}},
        {u"Label17"_s, {432, 24, 89, 17}},  {u"txtHG"_s, {528, 24, 65, 25}},
        {u"cmdUnten"_s, {608, 24, 73, 25}}, {u"cmdOrdnen"_s, {688, 24, 57, 25}},
        {u"cmdoben"_s, {752, 24, 65, 25}},  {u"Command1"_s, {16, 56, 33, 505}},
        {u"picMain"_s, {56, 56, 502, 502}}, {u"Command2"_s, {568, 56, 33, 505}},
        {u"lst1"_s, {608, 56, 209, 499}},   {u"cmdNeu"_s, {832, 320, 169, 25}},
    };
    for (int i = 1; i <= 19; ++i)
        plaetze.push_back({u"Objekt%1"_s.arg(i), {832, 8 + 16 * (i - 1), 161, 17}});
    const char16_t* const boxen[16] = {
        u"txtX",        u"txtY",         u"txtWidth",     u"txtDivWidth",
        u"txtHeight",   u"txtDivHeight", u"txtKapazität", u"txtTötlich",
        u"txtTextur",   u"txtID",        u"txtMaxLinks",  u"txtMaxRechts",
        u"txtMaxUnten", u"txtMaxOben",   u"txtVX",        u"txtVY"};
    for (int k = 0; k < 16; ++k) {
        const int hoehe = k == 0 ? 19 : k == 15 ? 16 : 22;
        plaetze.push_back({QString::fromUtf16(boxen[k]), {936, 344 + 16 * k, 65, hoehe}});
    }
    return plaetze;
}

struct Beschriftung {
    QString name;
    QPoint platz;
    int rechteGrenze; // where the next control to its right begins
};

// The labels that size themselves to their caption, and the control each must stay clear of.
std::vector<Beschriftung> beschriftungen() {
    std::vector<Beschriftung> liste = {{u"lblAktX"_s, {16, 24}, 104}};
    for (int k = 0; k < 16; ++k)
        liste.push_back({u"Label%1"_s.arg(k + 1), {832, 0}, 936});
    return liste;
}

} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fensterGanz();
    void festePlaetze_data();
    void festePlaetze();
    void beschriftungenPassen_data();
    void beschriftungenPassen();
    void kasten_data();
    void kasten();
};

void TestHiDpi::initTestCase() {
    frmMain w;
    QCOMPARE(w.devicePixelRatio(), 2.0);
}

void TestHiDpi::fensterGanz() {
    frmMain w;
    QVERIFY(zeigen(w));
    QCOMPARE(w.size(), QSize(1009, 609));
    QCOMPARE(w.windowHandle()->size(), QSize(1009, 609));
    QCOMPARE(w.pos(), w.screen()->availableGeometry().topLeft());
    const QPixmap bild = w.grab();
    QCOMPARE(bild.devicePixelRatio(), 2.0);
    QCOMPARE(bild.size(), QSize(2018, 1218));
    // Nothing is pushed outside the client area, nor onto a size the window cannot show.
    const QRect flaeche = w.rect();
    for (const QWidget* s : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (s->isVisible()) QVERIFY2(flaeche.contains(s->geometry()), qPrintable(s->objectName()));
    }
}

void TestHiDpi::festePlaetze_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    for (const Platz& p : ::festePlaetze())
        QTest::newRow(qPrintable(p.name)) << p.name << p.rect;
}

void TestHiDpi::festePlaetze() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    frmMain w;
    const QWidget* s = w.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(s);
    QCOMPARE(s->geometry(), rect);
}

void TestHiDpi::beschriftungenPassen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rechteGrenze");
    for (const Beschriftung& b : beschriftungen())
        QTest::newRow(qPrintable(b.name)) << b.name << b.rechteGrenze;
}

void TestHiDpi::beschriftungenPassen() {
    QFETCH(QString, name);
    QFETCH(int, rechteGrenze);
    frmMain w;
    const auto* label = w.findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(label);
    // Text metrics at twice the density still give a label of its caption's size that ends
    // before its neighbour begins.
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY2(label->geometry().right() < rechteGrenze, qPrintable(QString::number(label->width())));
    if (name == u"lblAktX"_s)
        QCOMPARE(label->pos(), QPoint(16, 24));
    else
        QCOMPARE(label->x(), 832);
}

void TestHiDpi::kasten_data() {
    QTest::addColumn<QByteArray>("zeile");
    QTest::addColumn<QRect>("rect"); // the box in logical pixels of the drawing area

    QTest::newRow("oben links") << QByteArray("1,0,500,100,10,100,10,,,start,")
                                << QRect(0, 0, 10, 10);
    QTest::newRow("mitten") << QByteArray("3,123,321,37,1,21,1,,,zorp,") << QRect(123, 179, 37, 21);
    QTest::newRow("geteilt") << QByteArray("9,7,13,74,2,32,4,,,leben,") << QRect(7, 487, 37, 8);
    QTest::newRow("links angeschnitten")
        << QByteArray("1,-5,400,100,10,100,10,,,start,") << QRect(-5, 100, 10, 10);
}

void TestHiDpi::kasten() {
    QFETCH(QByteArray, zeile);
    QFETCH(QRect, rect);
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({zeile})));
    const Kasten& k = w.picMain->pic1[1];
    QCOMPARE(QRect(qRound(k.Left), qRound(k.Top), k.Width, k.Height), rect);

    // Painted on exactly twice the pixels: each logical pixel of the box is a 2 x 2 block.
    const QImage bild = w.picMain->grab().toImage();
    QCOMPARE(bild.size(), QSize(1004, 1004));
    const QPoint rand = w.picMain->contentsRect().topLeft();
    const QRect flaeche(0, 0, 500, 500);
    const QRect sichtbar = rect.intersected(flaeche);
    const QRect physisch((sichtbar.topLeft() + rand) * 2, sichtbar.size() * 2);
    const auto farbe = [&bild](QPoint p) { return bild.pixelColor(p); };
    QCOMPARE(farbe(physisch.topLeft()), k.Farbe);
    QCOMPARE(farbe(physisch.topRight()), k.Farbe);
    QCOMPARE(farbe(physisch.bottomLeft()), k.Farbe);
    QCOMPARE(farbe(physisch.bottomRight()), k.Farbe);
    const QColor hintergrund = w.picMain->palette().color(QPalette::Base);
    QCOMPARE(farbe(physisch.topRight() + QPoint(1, 0)), hintergrund);
    QCOMPARE(farbe(physisch.bottomLeft() + QPoint(0, 1)), hintergrund);
    if (rect.left() > 0) QCOMPARE(farbe(physisch.topLeft() - QPoint(1, 0)), hintergrund);
    if (rect.top() > 0) QCOMPARE(farbe(physisch.topLeft() - QPoint(0, 1)), hintergrund);

    // A press is hit-tested in logical pixels: the box's last pixel selects it, the next one is
    // the background, whose click clears the selection.
    const QPoint innen = rand + sichtbar.bottomRight();
    QTest::mouseClick(w.picMain, Qt::LeftButton, {}, innen);
    QCOMPARE(w.AktObjekt, int16_t{1});
    QTest::mouseClick(w.picMain, Qt::LeftButton, {}, innen + QPoint(1, 1));
    QCOMPARE(w.AktObjekt, int16_t{-1});
}

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
