// SPDX-License-Identifier: MIT
// The object list's view skips the relayouts that would come out the same: after every kind of
// change it must place its rows exactly as a plain QListView does and repaint the rows in view.
#include "Fensterhilfen.h"
#include "frmMain.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray map(int n) {
    QByteArrayList zeilen;
    for (int i = 1; i <= n; ++i)
        zeilen << "1," + QByteArray::number(20 * i) + ",400,100,10,100,10,,,t,";
    return mapDatei(zeilen);
}

// A plain QListView over the same rows, set up as the window sets up lst1.
struct Vergleich {
    QListView ansicht;
    explicit Vergleich(const frmMain& w) {
        ansicht.setModel(w.lst1->model());
        ansicht.setFont(w.lst1->font());
        ansicht.setUniformItemSizes(true);
        ansicht.resize(w.lst1->size());
        ansicht.show();
    }
};

// Collects what a widget repaints.
class Malbereich : public QObject {
public:
    QRegion gemalt;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) gemalt += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

void schreiben(frmMain& w, int16_t k, const char* feld, const QString& text) {
    auswaehlen(w, k);
    panelBox(w, feld)->setText(text);
}

} // namespace

class TestListenansicht : public QObject {
    Q_OBJECT

private slots:
    void legtAusWieQListView_data();
    void legtAusWieQListView();
    void maltNeueTexte();
};

void TestListenansicht::legtAusWieQListView_data() {
    QTest::addColumn<int>("schritt");
    QTest::newRow("erster Eintrag breiter") << 0;
    QTest::newRow("letzter Eintrag breiter als die Liste") << 1;
    QTest::newRow("letzter Eintrag wieder schmal") << 2;
    QTest::newRow("ein Objekt mehr") << 3;
    QTest::newRow("Klick ohne neue Texte") << 4;
    QTest::newRow("andere Schrift") << 5;
}

void TestListenansicht::legtAusWieQListView() {
    QFETCH(int, schritt);
    frmMain w;
    QVERIFY(mapLaden(w, map(60)));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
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

void TestListenansicht::maltNeueTexte() {
    frmMain w;
    QVERIFY(mapLaden(w, map(60)));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    Malbereich malbereich;
    w.lst1->viewport()->installEventFilter(&malbereich);

    // A new text in the middle of the view: the rows around it stay as they were laid out.
    schreiben(w, 3, "txtY", u"123"_s);
    QCoreApplication::processEvents();
    const QRect zeile = w.lst1->visualRect(w.lst1->model()->index(2, 0));
    QVERIFY(malbereich.gemalt.contains(zeile));
}

QTEST_MAIN(TestListenansicht)
#include "test_listenansicht.moc"
