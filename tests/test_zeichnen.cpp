// SPDX-License-Identifier: MIT
// Start-up state, the redraw (boxes and list), scrolling and the jump.
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "Listeneintraege.h"
#include "frmMain.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

// Each case but the last builds its own frmMain, usually loads a map of a few literal records
// through mapDatei and mapLaden, acts on the widgets or the form, and compares what the redraw
// left in pic1, the list and the labels. The last one drives a bare Leinwand and compares pixels.
// No state passes between cases, so they may run in any order. Objects count from 1 in both
// Objekte and pic1, while list rows count from 0, so object n is row n - 1.
class TestZeichnen : public QObject {
    Q_OBJECT

private slots:
    void startZustand();
    void ersteListeNachSprung();
    void blaettern();
    // QtTest pairs a slot with its table by name: sprung runs once for each row of sprung_data, so
    // the two must be renamed together.
    void sprung_data();
    void sprung();
    void blaetternAnDenGrenzen();
    void kasten_data();
    void kasten();
    void listeneintrag_data();
    void listeneintrag();
    void keineMarkierungNachNeuzeichnen();
    void festgehaltenerEintrag();
    void ordnenFolgtDerAuswahl();
    void ordnenStopptAnNichtNumerischemTyp();
    void ueberdeckteKaesten();
};

void TestZeichnen::startZustand() {
    frmMain w;
    QCOMPARE(w.AktX, 0);
    QCOMPARE(w.AktObjekt, -1);
    QCOMPARE(w.Sperre, false);
    QCOMPARE(w.lblAktX->text(), u"AktX : 0"_s);
    QCOMPARE(w.txtTo->text(), u"0"_s);
    QCOMPARE(w.txtHG->text(), u"hg"_s);
    QVERIFY(w.Objekt[1]->isChecked());
    // Slot 0 is there before any map is loaded and stands for no object. It keeps Objekte and pic1
    // on the same index, and its box must stay hidden.
    QCOMPARE(w.Objekte.size(), size_t{1});
    QCOMPARE(w.picMain->pic1.size(), size_t{1});
    QVERIFY(!w.picMain->pic1[0].Sichtbar);
    QCOMPARE(w.lst1->model()->rowCount(), 0);
    for (const QLineEdit* box : w.Panel)
        QCOMPARE(box->text(), QString());
    QCOMPARE(w.lblAnzahl->text(), QString());
    QCOMPARE(w.lblAktuelleMap->text(), QString());
}

// The start leaves lblAnzahl empty. txtTo already holds "0", so this click jumps to where the view
// is, and even that redraws and writes the count.
void TestZeichnen::ersteListeNachSprung() {
    frmMain w;
    QTest::mouseClick(w.cmdjump, Qt::LeftButton);
    QCOMPARE(w.AktX, 0);
    QCOMPARE(w.lblAnzahl->text(), u"Anzahl an Objekten : 0"_s);
}

// A box stands at Left = X - AktX and Top = 500 - Y, as map Y grows upwards: Y 300 gives 200.
// Scrolling by 100 a click moves only Left: 150, then -50 at AktX 200, then 50 at AktX 100.
void TestZeichnen::blaettern() {
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({"1,150,300,100,10,100,10,,,start,"})));
    // The reference is kept across the clicks, so scrolling has to update the boxes in place. A
    // redraw that rebuilt pic1 could leave k dangling.
    const Kasten& k = w.picMain->pic1[1];
    QCOMPARE(k.Left, 150.0f);
    QCOMPARE(k.Top, 200.0f);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(w.AktX, 200);
    QCOMPARE(w.lblAktX->text(), u"AktX : 200"_s);
    // The label must be resized with its text, or the longer number would be cut off.
    QCOMPARE(w.lblAktX->size(), w.lblAktX->sizeHint());
    QCOMPARE(k.Left, -50.0f);
    QCOMPARE(k.Top, 200.0f);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(w.lblAktX->text(), u"AktX : 100"_s);
    QCOMPARE(k.Left, 50.0f);
}

void TestZeichnen::sprung_data() {
    QTest::addColumn<QString>("text");
    // Since -1 marks a refused text, this table cannot hold a real jump to -1.
    QTest::addColumn<int>("aktX");       // -1 for no change at all
    QTest::addColumn<bool>("perReturn"); // Return in txtTo instead of a click on "Springe zu :"
    QTest::newRow("250") << u"250"_s << 250 << false;
    QTest::newRow("250, Return") << u"250"_s << 250 << true;
    QTest::newRow("abc, Return") << u"abc"_s << -1 << true;
    // Halves go to the even neighbour: -1250.5 becomes -1250 and 12.5 becomes 12, but 13.5 becomes
    // 14. Rounding away from zero would fail the first two.
    QTest::newRow("-1250.5 rounds to even") << u"-1250.5"_s << -1250 << false;
    QTest::newRow("12.5") << u"12.5"_s << 12 << false;
    QTest::newRow("13.5") << u"13.5"_s << 14 << false;
    QTest::newRow("spaces around") << u" 7 "_s << 7 << false;
    QTest::newRow("exponent") << u"1e3"_s << 1000 << false;
    QTest::newRow("typographic minus") << u"\u22121250.5"_s << -1250 << false;
    QTest::newRow("lowest") << u"-32768"_s << -32768 << false;
    QTest::newRow("highest") << u"32767"_s << 32767 << false;
    QTest::newRow("empty") << QString() << -1 << false;
    QTest::newRow("abc") << u"abc"_s << -1 << false;
    // A text is taken whole or not at all: "1,5" must not jump to 1, nor the check mark row below
    // to 5.
    QTest::newRow("decimal comma") << u"1,5"_s << -1 << false;
    QTest::newRow("beyond 16 bits") << u"32768"_s << -1 << false;
    // The range is checked on the rounded value: -32768.6 becomes -32769, one below the lowest
    // 16-bit number.
    QTest::newRow("below 16 bits") << u"-32768.6"_s << -1 << false;
    QTest::newRow("outside Windows-1252") << u"5\u2713"_s << -1 << false;
}

void TestZeichnen::sprung() {
    QFETCH(QString, text);
    QFETCH(int, aktX);
    QFETCH(bool, perReturn);
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({"1,150,300,100,10,100,10,,,start,"})));
    // Loading the map has already written the count. Emptying the label turns it into a marker: it
    // stays empty unless the jump redraws.
    w.lblAnzahl->clear();
    w.txtTo->setText(text);
    if (perReturn)
        QTest::keyClick(w.txtTo, Qt::Key_Return);
    else
        QTest::mouseClick(w.cmdjump, Qt::LeftButton);
    // The jump leaves the typed text alone, accepted or not, so " 7 " is not tidied to "7".
    QCOMPARE(w.txtTo->text(), text);
    if (aktX == -1) {
        QCOMPARE(w.AktX, 0);
        QCOMPARE(w.lblAktX->text(), u"AktX : 0"_s);
        QCOMPARE(w.picMain->pic1[1].Left, 150.0f);
        QCOMPARE(w.lblAnzahl->text(), QString()); // nothing redrawn
        return;
    }
    QCOMPARE(w.AktX, aktX);
    QCOMPARE(w.lblAktX->text(), u"AktX : "_s + QString::number(aktX));
    QCOMPARE(w.picMain->pic1[1].Left, static_cast<float>(150 - aktX));
    QCOMPARE(w.lblAnzahl->text(), u"Anzahl an Objekten : 1"_s);
}

// A step that would leave the 16-bit range is dropped whole, not cut to the limit: 32700 + 100 =
// 32800 is above 32767, so AktX stays at 32700. The step back still works and gives 32600. The
// second half mirrors this at -32700.
void TestZeichnen::blaetternAnDenGrenzen() {
    frmMain w;
    w.txtTo->setText(u"32700"_s);
    QTest::mouseClick(w.cmdjump, Qt::LeftButton);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(w.AktX, 32700);
    QCOMPARE(w.lblAktX->text(), u"AktX : 32700"_s);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(w.AktX, 32600);

    w.txtTo->setText(u"-32700"_s);
    QTest::mouseClick(w.cmdjump, Qt::LeftButton);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(w.AktX, -32700);
    QCOMPARE(w.lblAktX->text(), u"AktX : -32700"_s);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(w.AktX, -32600);
}

// A record starts with type, X, Y, width, width divisor, height, height divisor. Each size number
// is rounded to a whole one first, halves to even, then divided with the fraction cut off: 100 / 3
// gives 33. A place keeps its fraction.
void TestZeichnen::kasten_data() {
    QTest::addColumn<QByteArray>("zeile");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QColor>("farbe");
    const QColor dunkelblau(0, 0, 128), rot(255, 0, 0);
    QTest::newRow("type 1") << QByteArray("1,150,300,100,10,100,10,,,start,") << 150.f << 200.f
                            << 10 << 10 << dunkelblau;
    QTest::newRow("new object at the corner")
        << QByteArray("1,0,500,100,10,100,10,,,start,") << 0.f << 0.f << 10 << 10 << dunkelblau;
    QTest::newRow("division truncates") << QByteArray("7,0,500,100,3,50,1,,false,boden,0,") << 0.f
                                        << 0.f << 33 << 50 << QColor(192, 192, 192);
    QTest::newRow("halves to even") << QByteArray("15,0,0,12.5,1,13.5,1,,,Flagge,") << 0.f << 500.f
                                    << 12 << 14 << QColor(0, 0, 0);
    QTest::newRow("fractional place") << QByteArray("16,10.5,499.5,100,1,100,1,,,g,3,3,") << 10.5f
                                      << 0.5f << 100 << 100 << dunkelblau;
    // The signs cancel before the cut: -71 / -4 is 17.75 and gives 17, and 47 / 4 is 11.75 and
    // gives 11.
    QTest::newRow("negative division") << QByteArray("3,0,0,-71,-4,47,4,,,Zorp,") << 0.f << 500.f
                                       << 17 << 11 << QColor(0, 128, 128);
    // Records that no editor writes, each drawn in a defined way.
    QTest::newRow("unknown type") << QByteArray("20,1,2,100,1,100,1,,,t,") << 1.f << 498.f << 100
                                  << 100 << QColor(128, 0, 128);
    QTest::newRow("negative type") << QByteArray("-1,1,2,100,1,100,1,,,t,") << 1.f << 498.f << 100
                                   << 100 << QColor(255, 255, 0);
    QTest::newRow("type not a number")
        << QByteArray("abc,1,2,100,1,100,1,,,t,") << 1.f << 498.f << 100 << 100 << rot;
    // One faulty number empties the box in both directions: the height 100 / 1 is fine here, yet
    // it becomes 0 along with the width. The place, being readable, still holds.
    QTest::newRow("divisor 0") << QByteArray("1,1,2,100,0,100,1,,,t,") << 1.f << 498.f << 0 << 0
                               << dunkelblau;
    // The divisor is rounded before it is used, so 0.4 becomes 0 and counts as a division by zero.
    // The 0.5 below gets there too, by halves to even.
    QTest::newRow("divisor 0.4") << QByteArray("1,1,2,100,1,100,0.4,,,t,") << 1.f << 498.f << 0 << 0
                                 << dunkelblau;
    QTest::newRow("divisor 0.5 rounds to 0")
        << QByteArray("1,1,2,100,0.5,100,1,,,t,") << 1.f << 498.f << 0 << 0 << dunkelblau;
    QTest::newRow("negative size")
        << QByteArray("1,1,2,-100,1,100,1,,,t,") << 1.f << 498.f << 0 << 0 << dunkelblau;
    QTest::newRow("size beyond 32 bits")
        << QByteArray("1,1,2,3000000000,1,100,1,,,t,") << 1.f << 498.f << 0 << 0 << dunkelblau;
    // Both numbers fit in 32 bits, but their quotient 2147483648 is one too large. In C++ this int
    // division is undefined, so it has to be caught before dividing.
    QTest::newRow("quotient beyond 32 bits")
        << QByteArray("1,1,2,-2147483648,-1,100,1,,,t,") << 1.f << 498.f << 0 << 0 << dunkelblau;
    QTest::newRow("empty width") << QByteArray("1,1,2,,1,100,1,,,t,") << 1.f << 498.f << 0 << 0
                                 << dunkelblau;
    // An unreadable coordinate counts as 0 while the other one is kept, and the size becomes 0 as
    // well. In the next row Y is too large for a float, so Top is 500 - 0.
    QTest::newRow("X not a number")
        << QByteArray("1,abc,2,100,1,100,1,,,t,") << 0.f << 498.f << 0 << 0 << dunkelblau;
    QTest::newRow("Y beyond single precision")
        << QByteArray("1,1,1e39,100,1,100,1,,,t,") << 1.f << 500.f << 0 << 0 << dunkelblau;
}

// The record under test comes first and a plain one follows, so a redraw that gave up at a faulty
// record would show in box 2.
void TestZeichnen::kasten() {
    QFETCH(QByteArray, zeile);
    QFETCH(float, left);
    QFETCH(float, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QColor, farbe);
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({zeile, "1,0,500,100,10,100,10,,,start,"})));
    QCOMPARE(w.picMain->pic1.size(), size_t{3});
    const Kasten& k = w.picMain->pic1[1];
    // A faulty record still gets a visible box, only one of size 0.
    QVERIFY(k.Sichtbar);
    QCOMPARE(k.Left, left);
    QCOMPARE(k.Top, top);
    QCOMPARE(k.Width, width);
    QCOMPARE(k.Height, height);
    QCOMPARE(k.Farbe, farbe);
    // The redraw went on past the record: the next box and the whole list are in place.
    QCOMPARE(w.picMain->pic1[2].Width, 10);
    QCOMPARE(w.lst1->model()->rowCount(), 2);
    QCOMPARE(w.lblAnzahl->text(), u"Anzahl an Objekten : 2"_s);
}

// An entry reads type, name, then X and Y exactly as stored, so "10.50" keeps its last zero. The
// type is shown as a number when it is one ("07" gives 7), otherwise as its text.
void TestZeichnen::listeneintrag_data() {
    QTest::addColumn<QByteArray>("zeile");
    QTest::addColumn<QString>("eintrag");
    QTest::newRow("type 1") << QByteArray("1,0,500,100,10,100,10,,,start,")
                            << u"1-Start ( 0 | 500 )"_s;
    QTest::newRow("X as stored") << QByteArray("14,10.50,-3,100,1,100,1,1,,tuer,")
                                 << u"14-offene Tür ( 10.50 | -3 )"_s;
    QTest::newRow("type 17") << QByteArray("17,1,2,100,1,100,1,1,,tuer,,")
                             << u"17-geschlossene Tür ( 1 | 2 )"_s;
    QTest::newRow("type text 07") << QByteArray("07,1,2,500,1,50,1,,false,boden,")
                                  << u"7-Hinderniss ( 1 | 2 )"_s;
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row
    // tells the two apart.
    QTest::newRow("Windows-1252 text")
        << QByteArray("1,\xe4\x80,\xdf,100,10,100,10,,,start,") << u"1-Start ( ä€ | ß )"_s;
    QTest::newRow("unknown type") << QByteArray("20,1,2,100,1,100,1,,,t,")
                                  << u"20-unbekannt ( 1 | 2 )"_s;
    QTest::newRow("type not a number")
        << QByteArray("\xfc,1,2,100,1,100,1,,,t,") << u"ü-unbekannt ( 1 | 2 )"_s;
    QTest::newRow("faulty geometry")
        << QByteArray("1,x,y,100,0,100,1,,,t,") << u"1-Start ( x | y )"_s;
}

void TestZeichnen::listeneintrag() {
    QFETCH(QByteArray, zeile);
    QFETCH(QString, eintrag);
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({"2,5,6,100,1,50,1,,false,b,0,,,,,0,0,", zeile})));
    QCOMPARE(eintraege(w), QStringList({u"2-BewegtesHinderniss ( 5 | 6 )"_s, eintrag}));
}

void TestZeichnen::keineMarkierungNachNeuzeichnen() {
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({"1,0,500,100,10,100,10,,,a,", "1,0,500,100,10,100,10,,,b,"})));
    w.lst1->selectionModel()->setCurrentIndex(w.lst1->model()->index(1, 0),
                                              QItemSelectionModel::ClearAndSelect);
    // Without this check the case would also pass if the selection had never been made.
    QVERIFY(w.lst1->selectionModel()->hasSelection());
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QVERIFY(!w.lst1->selectionModel()->hasSelection());
    QCOMPARE(eintraege(w).size(), 2);
}

void TestZeichnen::festgehaltenerEintrag() {
    // While a drag moves an object, its entry keeps the old place until the next rebuild.
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({"1,0,500,100,10,100,10,,,a,", "1,5,500,100,10,100,10,,,b,"})));
    auto* liste = qobject_cast<Listeneintraege*>(w.lst1->model());
    QVERIFY(liste);
    // The entry must be held before X changes, as it keeps the text of this moment. The argument
    // is a list row: row 1 shows Objekte[2].
    liste->Eintrag_Festhalten(1);
    w.Objekte[2].X = "77";
    w.Objekte[1].X = "66";
    // Row 0 shows 66 without a rebuild because entries that are not held read their record when
    // asked. Held row 1 still shows 5 instead of 77.
    QCOMPARE(eintraege(w), QStringList({u"1-Start ( 66 | 500 )"_s, u"1-Start ( 5 | 500 )"_s}));
    w.Liste_Fuellen();
    QCOMPARE(eintraege(w), QStringList({u"1-Start ( 66 | 500 )"_s, u"1-Start ( 77 | 500 )"_s}));
}

void TestZeichnen::ordnenFolgtDerAuswahl() {
    frmMain w;
    // Sorted: c (1), e (2), b (7), a (16), in the order of the type passes.
    QVERIFY(mapLaden(
        w, mapDatei({"16,10,500,100,1,100,1,,,a,3,3,", "7,20,500,500,1,50,1,,false,b,5,",
                     "1,30,500,100,10,100,10,,,c,", "2,40,500,100,1,50,1,,false,e,9,,,,,0,0,"})));
    auswaehlen(w, 2); // b, ID 5
    QVERIFY(w.Objekte_Ordnen_Mit_Auswahl());
    QCOMPARE(eintraege(w),
             QStringList({u"1-Start ( 30 | 500 )"_s, u"2-BewegtesHinderniss ( 40 | 500 )"_s,
                          u"7-Hinderniss ( 20 | 500 )"_s, u"16-Gegner ( 10 | 500 )"_s}));
    // The selection stays with b, which moves from index 2 to 3. Its ID is renumbered from 5 to 2,
    // and the panel must show the new one.
    QCOMPARE(w.AktObjekt, 3);
    QCOMPARE(w.Sperre, false);
    QCOMPARE(panelBox(w, "txtTextur")->text(), u"b"_s);
    QCOMPARE(panelBox(w, "txtID")->text(), u"2"_s);
    // The panel edits the object it shows, and the boxes follow their records.
    panelBox(w, "txtTextur")->setText(u"b2"_s);
    QCOMPARE(w.Objekte[3].Textur, "b2");
    QCOMPARE(w.Objekte[3].ID, "2");
    // AktX is 0 here, so Left must equal the X of the record now at the same index.
    for (size_t i = 1; i <= 4; ++i)
        QCOMPARE(w.picMain->pic1[i].Left, std::stof(w.Objekte[i].X));
}

// A failed sort is not rolled back: swaps already made remain, and list, selection and panel must
// match that half-sorted order. The selected s therefore ends at index 1.
void TestZeichnen::ordnenStopptAnNichtNumerischemTyp() {
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({"3,1,500,71,4,47,4,,,z,", "1,2,500,100,10,100,10,,,s,",
                                  "x,3,500,1,1,1,1,,,x,", "7,4,500,500,1,50,1,,false,b,9,"})));
    auswaehlen(w, 2);
    QVERIFY(!w.Objekte_Ordnen_Mit_Auswahl());
    // The type-1 pass swapped s to the front, then stopped at the record "x"; nothing renumbered.
    QCOMPARE(eintraege(w),
             QStringList({u"1-Start ( 2 | 500 )"_s, u"3-Zorp ( 1 | 500 )"_s,
                          u"x-unbekannt ( 3 | 500 )"_s, u"7-Hinderniss ( 4 | 500 )"_s}));
    QCOMPARE(w.Objekte[4].ID, "9");
    QCOMPARE(w.AktObjekt, 1);
    QCOMPARE(panelBox(w, "txtTextur")->text(), u"s"_s);
}

// Thousands of overlapping boxes, most of them wholly covered by later ones, with fractional
// places, boxes beyond the edges, hidden and zero-sized ones: the canvas shows exactly what
// filling every box in index order with Qt's aliased QRectF fill shows.
void TestZeichnen::ueberdeckteKaesten() {
    Leinwand leinwand;
    leinwand.resize(502, 502);
    leinwand.show();
    QVERIFY(QTest::qWaitForWindowExposed(&leinwand));
    // The fixed seed gives the same boxes on each run, so a failure can be repeated.
    QRandomGenerator zufall(7);
    // bounded leaves out its upper end; the + 1 makes bis a possible value.
    const auto zahl = [&zufall](int von, int bis) { return zufall.bounded(von, bis + 1); };
    for (int i = 0; i < 4000; ++i) {
        leinwand.Kasten_Hinzufuegen();
        Kasten& k = leinwand.pic1.back();
        // Quarters are exact in a float, so both drawings start from the same fractional edges
        // with no rounding error of their own.
        k.Left = static_cast<float>(zahl(-80, 560)) + static_cast<float>(zahl(0, 3)) * 0.25f;
        k.Top = static_cast<float>(zahl(-80, 560)) + static_cast<float>(zahl(0, 3)) * 0.25f;
        k.Width = zahl(0, 120);
        k.Height = zahl(0, 90);
        k.Farbe = QColor::fromRgb(zufall.generate() | 0xFF000000u);
        k.Sichtbar = zahl(0, 9) != 0;
    }
    // Both pictures use one pixel format, so the comparison sees differences in colour only.
    const QImage bild = leinwand.grab().toImage().convertToFormat(QImage::Format_RGB32);

    QImage erwartet(bild.size(), QImage::Format_RGB32);
    erwartet.fill(leinwand.palette().color(QPalette::Window));
    {
        // The inner block ends the painter before erwartet is read below.
        QPainter maler(&erwartet);
        const QRect flaeche = leinwand.contentsRect();
        // The clip is set before the shift because setClipRect takes the coordinates valid at that
        // moment. After translate the clip would be moved by the frame's offset too.
        maler.setClipRect(flaeche);
        maler.translate(flaeche.topLeft());
        for (size_t i = 1; i < leinwand.pic1.size(); ++i) {
            const Kasten& k = leinwand.pic1[i];
            if (k.Sichtbar && k.Width > 0 && k.Height > 0)
                maler.fillRect(QRectF(k.Left, k.Top, k.Width, k.Height), k.Farbe);
        }
    }
    // Only the drawing area is compared, since the expected picture has no frame.
    const QRect flaeche = leinwand.contentsRect();
    QCOMPARE(bild.copy(flaeche), erwartet.copy(flaeche));
}

QTEST_MAIN(TestZeichnen)
#include "test_zeichnen.moc"
