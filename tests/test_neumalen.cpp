// SPDX-License-Identifier: MIT
// The window repaints only what a change touched and the list lays its rows out only when that
// matters: after every kind of change the window must still show what a full repaint shows, and
// the list must place its rows exactly as a plain QListView does.
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "frmMain.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Objects of five types that share one file layout, in no order, boxes 10 x 10 side by side.
QByteArray map(int n) {
    const QByteArrayList typen = {"6", "1", "4", "3", "5"};
    QByteArrayList zeilen;
    for (int i = 1; i <= n; ++i)
        zeilen << typen[i % 5] + "," + QByteArray::number(20 * i) + ",400,100,10,100,10,,,t,";
    return mapDatei(zeilen);
}

// Paints as QStyledItemDelegate does, with the texts and sizes of the window's row delegate.
class Direkt : public QStyledItemDelegate {
public:
    explicit Direkt(const QStyledItemDelegate* maler) : vorbild(maler) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return vorbild->sizeHint(option, index);
    }
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        return vorbild->displayText(value, locale);
    }

private:
    const QStyledItemDelegate* vorbild;
};

// A plain QListView over the same rows, set up as the window sets up lst1.
struct Vergleich {
    QListView ansicht;
    Direkt maler;
    explicit Vergleich(const frmMain& w)
        : maler(static_cast<const QStyledItemDelegate*>(w.lst1->itemDelegate())) {
        ansicht.setModel(w.lst1->model());
        ansicht.setItemDelegate(&maler);
        ansicht.setFont(w.lst1->font());
        ansicht.setUniformItemSizes(true);
        ansicht.setTextElideMode(w.lst1->textElideMode());
        ansicht.resize(w.lst1->size());
        ansicht.show();
    }
};

// What the window shows, read from its backing store without painting.
QImage gezeigt(frmMain& w) {
    const auto* bild = dynamic_cast<const QImage*>(w.backingStore()->paintDevice());
    if (!bild) qFatal("the window's backing store is not an image");
    return bild->copy();
}

// True when, after Qt has painted what it marked for repaint, the window shows what a full
// repaint of it shows.
bool wieNeuGemalt(frmMain& w) {
    QCoreApplication::processEvents();
    QEvent anfrage(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&w, &anfrage);
    const QImage teilweise = gezeigt(w);
    w.repaint();
    return teilweise == gezeigt(w);
}

void schreiben(frmMain& w, int16_t k, const char* feld, const QString& text) {
    auswaehlen(w, k);
    panelBox(w, feld)->setText(text);
}

} // namespace

class TestNeumalen : public QObject {
    Q_OBJECT

private slots:
    void legtAusWieQListView_data();
    void legtAusWieQListView();
    void maltWieNeu();
    void zeilenWieQListView();
};

void TestNeumalen::legtAusWieQListView_data() {
    QTest::addColumn<int>("schritt");
    QTest::newRow("erster Eintrag breiter") << 0;
    QTest::newRow("letzter Eintrag breiter als die Liste") << 1;
    QTest::newRow("letzter Eintrag wieder schmal") << 2;
    QTest::newRow("ein Objekt mehr") << 3;
    QTest::newRow("Klick ohne neue Texte") << 4;
    QTest::newRow("andere Schrift") << 5;
}

void TestNeumalen::legtAusWieQListView() {
    QFETCH(int, schritt);
    frmMain w;
    QVERIFY(mapLaden(w, map(60)));
    QVERIFY(zeigen(w));
    Vergleich vergleich(w);
    QVERIFY(QTest::qWaitForWindowExposed(&vergleich.ansicht));
    QCoreApplication::processEvents();

    const QString lang = u"1234567890123456789012345678901234567890"_s;
    // The steps build on each other, as a designer's edits do.
    schreiben(w, 1, "txtX", lang);
    if (schritt >= 1) schreiben(w, 60, "txtX", lang);
    if (schritt >= 2) schreiben(w, 60, "txtX", u"5"_s);
    if (schritt >= 3) QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    if (schritt >= 4) w.Liste_Fuellen();
    if (schritt >= 5) {
        QFont gross = w.lst1->font();
        gross.setPointSize(gross.pointSize() * 2);
        w.lst1->setFont(gross);
        vergleich.ansicht.setFont(gross);
    }
    QCoreApplication::processEvents();

    const QAbstractItemModel* m = w.lst1->model();
    QCOMPARE(w.lst1->horizontalScrollBar()->maximum(),
             vergleich.ansicht.horizontalScrollBar()->maximum());
    QCOMPARE(w.lst1->verticalScrollBar()->maximum(),
             vergleich.ansicht.verticalScrollBar()->maximum());
    for (int p = 0; p < m->rowCount(); ++p)
        QCOMPARE(w.lst1->visualRect(m->index(p, 0)), vergleich.ansicht.visualRect(m->index(p, 0)));
    if (schritt == 1) QVERIFY(w.lst1->horizontalScrollBar()->maximum() > 0);
}

void TestNeumalen::maltWieNeu() {
    frmMain w;
    w.dialoge.Loeschen_Bestaetigen = [](QWidget*) { return true; };
    QVERIFY(mapLaden(w, map(60)));
    QVERIFY(zeigen(w));
    QVERIFY(wieNeuGemalt(w));

    // Sixteen redraws, one of them with new texts for the rows in view; a box that moves.
    eintragKlicken(w, 2);
    QVERIFY(wieNeuGemalt(w));
    QTest::keyClick(panelBox(w, "txtY"), Qt::Key_7);
    QVERIFY(wieNeuGemalt(w));
    // A row out of view, then rows that came into view by scrolling.
    schreiben(w, 50, "txtX", u"99"_s);
    QVERIFY(wieNeuGemalt(w));
    w.lst1->verticalScrollBar()->setValue(30);
    QVERIFY(wieNeuGemalt(w));
    schreiben(w, 40, "txtX", u"98"_s);
    QVERIFY(wieNeuGemalt(w));
    eintragKlicken(w, 10);
    QTest::mouseClick(w.cmdUnten, Qt::LeftButton);
    QVERIFY(wieNeuGemalt(w));
    w.lst1->verticalScrollBar()->setValue(0);
    schreiben(w, 2, "txtY", u"3"_s);
    QVERIFY(wieNeuGemalt(w));
    // A drag step moves a box and keeps the entry's text, the release shows the new one.
    const QPoint kasten = w.picMain->contentsRect().topLeft() + QPoint(25, 105);
    QTest::mousePress(w.picMain, Qt::LeftButton, {}, kasten);
    QMouseEvent schritt(QEvent::MouseMove, QPointF(kasten + QPoint(5, 5)), QPointF(5, 5),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.picMain, &schritt);
    QVERIFY(wieNeuGemalt(w));
    QTest::mouseRelease(w.picMain, Qt::LeftButton, {}, kasten + QPoint(5, 5));
    QVERIFY(wieNeuGemalt(w));
    // The sort and the move commands leave the boxes; the next redraw places them.
    QTest::mouseClick(w.cmdOrdnen, Qt::LeftButton);
    QVERIFY(wieNeuGemalt(w));
    QTest::keyClick(panelBox(w, "txtTextur"), Qt::Key_A);
    QVERIFY(wieNeuGemalt(w));
    QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {},
                       w.lst1->viewport()->mapTo(&w, eintragMitte(w, 0)));
    QVERIFY(wieNeuGemalt(w));
    QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    QVERIFY(wieNeuGemalt(w));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QVERIFY(wieNeuGemalt(w));
    w.txtTo->setText(u"-40"_s);
    QTest::mouseClick(w.cmdjump, Qt::LeftButton);
    QVERIFY(wieNeuGemalt(w));
    // The same map again: rows of the same count and the same texts.
    QVERIFY(mapLaden(w, map(60)));
    QVERIFY(wieNeuGemalt(w));
}

void TestNeumalen::zeilenWieQListView() {
    frmMain w;
    QVERIFY(mapLaden(w, map(60)));
    QVERIFY(zeigen(w));
    Vergleich vergleich(w);
    QVERIFY(QTest::qWaitForWindowExposed(&vergleich.ansicht));
    const auto gleich = [&w, &vergleich] {
        QCoreApplication::processEvents();
        return w.lst1->viewport()->grab().toImage() ==
               vergleich.ansicht.viewport()->grab().toImage();
    };
    // Rows painted for the first time, then again from their images, one cut short by the width.
    QVERIFY(gleich());
    QVERIFY(gleich());
    schreiben(w, 2, "txtX", u"1234567890123456789012345678901234567890"_s);
    QVERIFY(gleich());
    w.lst1->verticalScrollBar()->setValue(25);
    vergleich.ansicht.verticalScrollBar()->setValue(25);
    QVERIFY(gleich());
}

QTEST_MAIN(TestNeumalen)
#include "test_neumalen.moc"
