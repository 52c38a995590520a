// SPDX-License-Identifier: MIT
// The object list's view places its rows from their count and one row size: everything a user or
// Qt can ask of it, the focus frame it paints and what it tells a screen reader must come out as
// a plain QListView with uniform rows answers it, and a change of the row count must not make it
// visit every row.
#include "Listenansicht.h"

#include <QAccessible>
#include <QApplication>
#include <QHoverEvent>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStringListModel>
#include <QtTest>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QStringList zeilen(int n, int ab = 0) {
    QStringList texte;
    for (int i = ab; i < ab + n; ++i)
        texte << u"Zeile %1 ( %2 | 400 )"_s.arg(i).arg(20 * i);
    return texte;
}

const QString breit = u"Eine Zeile, die breiter ist als die ganze Liste es je sein wird"_s;

// Counts the indexes a view asks for.
class Zaehlmodell : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    mutable qint64 anfragen = 0;
    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override {
        ++anfragen;
        return QStringListModel::index(row, column, parent);
    }
};

// The view under test and a plain QListView set up as the window sets up its list, over one
// model, side by side in one window (so that both paint in the same window state).
struct Paar {
    QStringListModel modell;
    QWidget fenster;
    Listenansicht unsere{&fenster};
    QListView einfache{&fenster};

    explicit Paar(const QStringList& texte) : modell(texte) {
        for (QListView* v : ansichten()) {
            v->setModel(&modell);
            v->setUniformItemSizes(true);
            v->setSelectionMode(QAbstractItemView::SingleSelection);
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // Focus would go to one of the two and give it a current row.
            v->setFocusPolicy(Qt::NoFocus);
            v->resize(209, 499);
        }
        einfache.move(300, 0);
        fenster.resize(520, 520);
        fenster.show();
    }
    std::array<QListView*, 2> ansichten() { return {&unsere, &einfache}; }
    void beide(const std::function<void(QListView&)>& schritt) {
        for (QListView* v : ansichten())
            schritt(*v);
        QCoreApplication::processEvents();
    }
};

QString balken(const QScrollBar* b) {
    return u"%1..%2 page %3 step %4 value %5 %6"_s.arg(b->minimum())
        .arg(b->maximum())
        .arg(b->pageStep())
        .arg(b->singleStep())
        .arg(b->value())
        .arg(b->isVisible() ? u"visible"_s : u"hidden"_s);
}

// Every answer of the two views compared: scroll bars, the viewport, the place of every row,
// the row at points across the viewport, the current and selected rows and the painted pixels.
void vergleichen(Paar& p) {
    QCoreApplication::processEvents();
    QListView& a = p.unsere;
    QListView& b = p.einfache;
    QCOMPARE(balken(a.verticalScrollBar()), balken(b.verticalScrollBar()));
    QCOMPARE(balken(a.horizontalScrollBar()), balken(b.horizontalScrollBar()));
    QCOMPARE(a.viewport()->geometry(), b.viewport()->geometry());
    for (int r = 0; r < p.modell.rowCount(); ++r) {
        const QModelIndex i = p.modell.index(r, 0);
        QCOMPARE(a.visualRect(i), b.visualRect(i));
    }
    QCOMPARE(a.visualRect(QModelIndex()), b.visualRect(QModelIndex()));
    const QSize flaeche = a.viewport()->size();
    for (int y = -2; y <= flaeche.height() + 2; y += 3)
        for (int x : {-1, 0, 1, 40, flaeche.width() - 2, flaeche.width(), flaeche.width() + 3})
            QCOMPARE(a.indexAt(QPoint(x, y)), b.indexAt(QPoint(x, y)));
    QCOMPARE(a.currentIndex(), b.currentIndex());
    QCOMPARE(a.selectionModel()->selectedIndexes(), b.selectionModel()->selectedIndexes());
    QCOMPARE(a.viewport()->grab().toImage(), b.viewport()->grab().toImage());
}

// What a screen reader is told about one view: the accessibility events Qt sends for it, as
// "type child" in the order sent.
QObject* beobachtet = nullptr;
QStringList gemeldet;
void mitschreiben(QAccessibleEvent* ereignis) {
    if (ereignis->object() == beobachtet)
        gemeldet << u"%1 %2"_s.arg(static_cast<int>(ereignis->type())).arg(ereignis->child());
}

// The steps of a designer at the keyboard and mouse, each with what the view showed and what a
// screen reader was told after it.
struct Verlauf {
    QList<QImage> bilder;
    QList<QStringList> meldungen;
};

Verlauf durchgehen(QListView& v, const QList<std::function<void(QListView&)>>& schritte) {
    Verlauf verlauf;
    beobachtet = &v;
    for (const auto& schritt : schritte) {
        gemeldet.clear();
        schritt(v);
        QCoreApplication::processEvents();
        verlauf.bilder << v.viewport()->grab().toImage();
        verlauf.meldungen << gemeldet;
    }
    beobachtet = nullptr;
    v.clearFocus();
    return verlauf;
}

struct Fall {
    const char* name;
    QStringList texte;
    std::function<void(Paar&)> schritte;
};

std::vector<Fall> faelle() {
    const auto letzteBreit = [](Paar& p) {
        p.modell.setData(p.modell.index(p.modell.rowCount() - 1), breit);
    };
    return {
        {"60 Zeilen", zeilen(60), [](Paar&) {}},
        {"gescrollt", zeilen(60),
         [](Paar& p) { p.beide([](QListView& v) { v.verticalScrollBar()->setValue(25); }); }},
        {"ganz unten", zeilen(60),
         [](Paar& p) {
             p.beide([](QListView& v) {
                 v.verticalScrollBar()->setValue(v.verticalScrollBar()->maximum());
             });
         }},
        {"letzte Zeile breiter als die Liste", zeilen(60),
         [=](Paar& p) {
             letzteBreit(p);
             p.beide([](QListView& v) { v.horizontalScrollBar()->setValue(40); });
         }},
        {"letzte Zeile breiter als 32767 Pixel", zeilen(60),
         [](Paar& p) {
             p.modell.setData(p.modell.index(59), QString(6000, u'W'));
             p.beide([](QListView& v) {
                 v.horizontalScrollBar()->setValue(v.horizontalScrollBar()->maximum() - 100);
             });
         }},
        {"breite Zeile wieder schmal", zeilen(60),
         [=](Paar& p) {
             letzteBreit(p);
             QCoreApplication::processEvents();
             p.modell.setData(p.modell.index(59), u"kurz"_s);
         }},
        {"nur die erste Zeile breit", zeilen(60),
         [](Paar& p) { p.modell.setData(p.modell.index(0), breit); }},
        {"Zeilen eingefuegt", zeilen(60),
         [](Paar& p) {
             p.beide([](QListView& v) { v.verticalScrollBar()->setValue(10); });
             p.modell.insertRows(5, 3);
         }},
        {"Zeilen entfernt, unten gescrollt", zeilen(60),
         [](Paar& p) {
             p.beide([](QListView& v) {
                 v.verticalScrollBar()->setValue(v.verticalScrollBar()->maximum());
             });
             p.modell.removeRows(0, 4);
         }},
        {"neue Zeilen, mehr", zeilen(60), [](Paar& p) { p.modell.setStringList(zeilen(1000)); }},
        {"keine Zeilen", zeilen(60), [](Paar& p) { p.modell.setStringList({}); }},
        {"eine Zeile", {}, [](Paar& p) { p.modell.setStringList(zeilen(1)); }},
        {"so viele, wie in die Liste passen", zeilen(33), [](Paar&) {}},
        {"Abstand", zeilen(60),
         [](Paar& p) {
             p.beide([](QListView& v) {
                 v.setSpacing(3);
                 v.verticalScrollBar()->setValue(7);
             });
         }},
        {"Abstand, eine Zeile", zeilen(1),
         [](Paar& p) { p.beide([](QListView& v) { v.setSpacing(2); }); }},
        {"pixelweise", zeilen(60),
         [](Paar& p) {
             p.beide([](QListView& v) {
                 v.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
                 v.verticalScrollBar()->setValue(101);
             });
         }},
        {"pixelweise mit Abstand und breiter Zeile", zeilen(60),
         [=](Paar& p) {
             letzteBreit(p);
             p.beide([](QListView& v) {
                 v.setSpacing(2);
                 v.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
                 v.verticalScrollBar()->setValue(v.verticalScrollBar()->maximum() - 5);
             });
         }},
        {"von rechts nach links", zeilen(60),
         [=](Paar& p) {
             letzteBreit(p);
             p.beide([](QListView& v) {
                 v.setLayoutDirection(Qt::RightToLeft);
                 v.horizontalScrollBar()->setValue(30);
                 v.verticalScrollBar()->setValue(12);
             });
         }},
        {"groessere Schrift", zeilen(60),
         [](Paar& p) {
             p.beide([](QListView& v) {
                 QFont f = v.font();
                 f.setPointSize(f.pointSize() * 2);
                 v.setFont(f);
                 v.verticalScrollBar()->setValue(20);
             });
         }},
        {"kleiner, dann groesser", zeilen(60),
         [](Paar& p) {
             p.beide([](QListView& v) { v.resize(120, 200); });
             p.beide([](QListView& v) { v.verticalScrollBar()->setValue(50); });
             p.beide([](QListView& v) { v.resize(209, 499); });
         }},
        {"ohne waagrechten Balken", zeilen(60),
         [=](Paar& p) {
             letzteBreit(p);
             p.beide([](QListView& v) { v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); });
         }},
        {"abwechselnde Farben, gewaehlt", zeilen(60),
         [](Paar& p) {
             p.beide([&p](QListView& v) {
                 v.setAlternatingRowColors(true);
                 v.verticalScrollBar()->setValue(3);
                 v.setCurrentIndex(p.modell.index(8));
             });
         }},
        {"scrollTo", zeilen(200),
         [](Paar& p) {
             using H = QAbstractItemView::ScrollHint;
             for (const H hinweis :
                  {H::EnsureVisible, H::PositionAtTop, H::PositionAtBottom, H::PositionAtCenter})
                 for (int r : {0, 150, 7, 199, 100})
                     p.beide([&](QListView& v) { v.scrollTo(p.modell.index(r), hinweis); });
         }},
        {"scrollTo pixelweise", zeilen(200),
         [](Paar& p) {
             using H = QAbstractItemView::ScrollHint;
             p.beide([](QListView& v) {
                 v.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
                 v.setSpacing(1);
             });
             for (const H hinweis :
                  {H::EnsureVisible, H::PositionAtBottom, H::PositionAtCenter, H::PositionAtTop})
                 for (int r : {120, 3, 199})
                     p.beide([&](QListView& v) { v.scrollTo(p.modell.index(r), hinweis); });
         }},
    };
}

} // namespace

class TestListenansicht : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wieQListView_data();
    void wieQListView();
    void tastenWieQListView_data();
    void tastenWieQListView();
    void klicksWieQListView();
    void schwebenWieQListView();
    void fokusUndMeldungenWieQListView();
    void zeilenzahlBesuchtNichtJedeZeile();
};

void TestListenansicht::initTestCase() {
    // Qt sends accessibility events only while a screen reader is there; the handler stands in
    // for it.
    QAccessible::installUpdateHandler(mitschreiben);
    QPlatformAccessibility* zugang = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(zugang);
    zugang->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void TestListenansicht::wieQListView_data() {
    QTest::addColumn<int>("fall");
    const auto alle = faelle();
    for (size_t i = 0; i < alle.size(); ++i)
        QTest::newRow(alle[i].name) << static_cast<int>(i);
}

void TestListenansicht::wieQListView() {
    QFETCH(int, fall);
    const Fall f = faelle()[static_cast<size_t>(fall)];
    Paar p(f.texte);
    QVERIFY(QTest::qWaitForWindowExposed(&p.fenster));
    vergleichen(p);
    if (QTest::currentTestFailed()) return;
    f.schritte(p);
    vergleichen(p);
}

void TestListenansicht::tastenWieQListView_data() {
    QTest::addColumn<int>("abstand");
    QTest::addColumn<bool>("pixelweise");
    QTest::addColumn<int>("gesperrt");
    QTest::newRow("zeilenweise") << 0 << false << -1;
    QTest::newRow("pixelweise, mit Abstand") << 2 << true << -1;
    QTest::newRow("eine Zeile nicht waehlbar") << 0 << false << 31;
}

void TestListenansicht::tastenWieQListView() {
    QFETCH(int, abstand);
    QFETCH(bool, pixelweise);
    QFETCH(int, gesperrt);
    // Rows that cannot be chosen are skipped by the arrow keys and the page keys.
    class Modell : public QStringListModel {
    public:
        using QStringListModel::QStringListModel;
        int gesperrt = -1;
        Qt::ItemFlags flags(const QModelIndex& index) const override {
            Qt::ItemFlags f = QStringListModel::flags(index);
            if (index.row() == gesperrt) f &= ~Qt::ItemIsEnabled;
            return f;
        }
    };
    Modell modell(zeilen(120));
    modell.gesperrt = gesperrt;
    Paar p({});
    p.beide([&](QListView& v) {
        v.setModel(&modell);
        v.setSpacing(abstand);
        if (pixelweise) v.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    });
    QVERIFY(QTest::qWaitForWindowExposed(&p.fenster));
    const QList<int> tasten = {Qt::Key_Down,     Qt::Key_Down,     Qt::Key_PageDown, Qt::Key_Down,
                               Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Up,       Qt::Key_PageUp,
                               Qt::Key_End,      Qt::Key_PageUp,   Qt::Key_Up,       Qt::Key_Right,
                               Qt::Key_Left,     Qt::Key_Home,     Qt::Key_PageDown, Qt::Key_Up,
                               Qt::Key_PageUp,   Qt::Key_Up};
    for (int taste : tasten) {
        p.beide([taste](QListView& v) { QTest::keyClick(&v, static_cast<Qt::Key>(taste)); });
        QCOMPARE(p.unsere.currentIndex(), p.einfache.currentIndex());
        QCOMPARE(balken(p.unsere.verticalScrollBar()), balken(p.einfache.verticalScrollBar()));
    }
    // A key gives the view the focus; the two can only be painted alike without it.
    p.beide([](QListView& v) { v.clearFocus(); });
    QCOMPARE(p.unsere.viewport()->grab().toImage(), p.einfache.viewport()->grab().toImage());
}

void TestListenansicht::klicksWieQListView() {
    Paar p(zeilen(60));
    p.modell.setData(p.modell.index(59), breit);
    QVERIFY(QTest::qWaitForWindowExposed(&p.fenster));
    const QList<QPoint> punkte = {{20, 5}, {20, 490}, {200, 100}, {3, 250}, {20, 480}};
    for (const QPoint& punkt : punkte) {
        p.beide([&](QListView& v) { QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, punkt); });
        vergleichen(p);
        if (QTest::currentTestFailed()) return;
    }
    // Moving with the button held chooses the row under the mouse.
    p.beide([](QListView& v) {
        QTest::mousePress(v.viewport(), Qt::LeftButton, {}, {20, 30});
        QTest::mouseMove(v.viewport(), {25, 130});
        QTest::mouseMove(v.viewport(), {25, 160});
        QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, {25, 160});
    });
    vergleichen(p);
    QVERIFY(p.unsere.currentIndex().row() > 5);
    // A click on a row cut off at the bottom scrolls it into view a moment later, unless the
    // list was scrolled in between.
    p.beide([](QListView& v) { v.verticalScrollBar()->setValue(10); });
    p.beide([](QListView& v) { QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, {20, 492}); });
    p.beide([](QListView& v) { v.verticalScrollBar()->setValue(5); });
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    vergleichen(p);
    QCOMPARE(p.unsere.verticalScrollBar()->value(), 5);
    p.beide([](QListView& v) { QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, {20, 492}); });
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    vergleichen(p);
    QVERIFY(p.unsere.verticalScrollBar()->value() > 5);
}

void TestListenansicht::schwebenWieQListView() {
    // Fusion paints no hover on rows; other styles do.
    class Schwebestil : public QProxyStyle {
    public:
        void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* maler,
                           const QWidget* widget) const override {
            if (element == PE_PanelItemViewItem && option->state.testFlag(State_MouseOver))
                maler->fillRect(option->rect, Qt::red);
            QProxyStyle::drawPrimitive(element, option, maler, widget);
        }
    };
    Schwebestil stil;
    Paar p(zeilen(60));
    p.beide([&stil](QListView& v) { v.setStyle(&stil); });
    QVERIFY(QTest::qWaitForWindowExposed(&p.fenster));
    const auto schweben = [&p](QEvent::Type art, const QPoint& punkt) {
        p.beide([&](QListView& v) {
            QHoverEvent schwebe(art, QPointF(punkt), QPointF(punkt), QPointF(punkt));
            QApplication::sendEvent(v.viewport(), &schwebe);
        });
    };
    schweben(QEvent::HoverEnter, {20, 40});
    vergleichen(p);
    schweben(QEvent::HoverMove, {20, 100});
    vergleichen(p);
    p.modell.removeRows(0, 10);
    vergleichen(p);
    schweben(QEvent::HoverLeave, {});
    vergleichen(p);
}

void TestListenansicht::fokusUndMeldungenWieQListView() {
    // The focus frame as it is painted and what a screen reader is told of focus and selection,
    // step by step, the view with the keyboard focus, each of the two in turn.
    Paar p(zeilen(60));
    QVERIFY(QTest::qWaitForWindowExposed(&p.fenster));
    QApplication::setActiveWindow(&p.fenster);
    const auto taste = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
        return [k, m](QListView& v) { QTest::keyClick(&v, k, m); };
    };
    const auto klick = [](QPoint punkt, Qt::KeyboardModifiers m = {}) {
        return
            [punkt, m](QListView& v) { QTest::mouseClick(v.viewport(), Qt::LeftButton, m, punkt); };
    };
    const QList<std::function<void(QListView&)>> gleich = {
        [](QListView& v) {
            v.setFocusPolicy(Qt::StrongFocus);
            v.setFocus(Qt::TabFocusReason);
        },
        taste(Qt::Key_Down),
        taste(Qt::Key_Down),
        taste(Qt::Key_PageDown),
        taste(Qt::Key_End),
        taste(Qt::Key_Home),
        taste(Qt::Key_Down, Qt::ControlModifier),
        klick({20, 100}),
        klick({20, 130}),
        [&p](QListView& v) { v.setCurrentIndex(p.modell.index(2)); },
    };
    // A list box of one choice keeps its highlighted entry where QListView drops it: on a
    // Ctrl+click on it and on Ctrl+Space.
    const QList<std::function<void(QListView&)>> anders = {
        [&p](QListView& v) {
            QTest::mouseClick(v.viewport(), Qt::LeftButton, Qt::ControlModifier,
                              v.visualRect(p.modell.index(2)).center());
        },
        [&p](QListView& v) {
            // From the same start for both: the row highlighted again, told before the key.
            v.setCurrentIndex(p.modell.index(2));
            gemeldet.clear();
            QTest::keyClick(&v, Qt::Key_Space, Qt::ControlModifier);
        },
    };
    QList<Verlauf> verlaeufe;
    for (QListView* v : p.ansichten()) {
        verlaeufe << durchgehen(*v, gleich + anders);
        QVERIFY(!v->hasFocus());
    }
    const Verlauf& unsere = verlaeufe[0];
    const Verlauf& einfache = verlaeufe[1];
    for (qsizetype i = 0; i < gleich.size(); ++i) {
        QCOMPARE(unsere.meldungen[i], einfache.meldungen[i]);
        QCOMPARE(unsere.bilder[i], einfache.bilder[i]);
    }
    // The first step gave focus and a current row, which the view's frame shows.
    QVERIFY(!einfache.meldungen[0].isEmpty());
    QVERIFY(unsere.bilder[0] != p.unsere.viewport()->grab().toImage());
    for (qsizetype i = gleich.size(); i < unsere.meldungen.size(); ++i) {
        const QString weg = QString::number(static_cast<int>(QAccessible::SelectionRemove));
        QVERIFY(unsere.meldungen[i].filter(weg).isEmpty());
        QVERIFY(!einfache.meldungen[i].filter(weg).isEmpty());
        QVERIFY(unsere.bilder[i] != einfache.bilder[i]);
    }
    QCOMPARE(p.unsere.selectionModel()->selectedIndexes().size(), 1);
}

void TestListenansicht::zeilenzahlBesuchtNichtJedeZeile() {
    Zaehlmodell modell(zeilen(32766));
    Listenansicht ansicht;
    ansicht.setModel(&modell);
    ansicht.resize(209, 499);
    ansicht.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ansicht));
    ansicht.setCurrentIndex(modell.index(100));
    const QList<std::function<void()>> aenderungen = {
        [&] { modell.removeRows(0, 1); },
        [&] { modell.insertRows(5, 1); },
        [&] { modell.setStringList(zeilen(32765)); },
    };
    for (const auto& aenderung : aenderungen) {
        QCoreApplication::processEvents();
        modell.anfragen = 0;
        aenderung();
        QCoreApplication::processEvents();
        ansicht.repaint();
        // A screenful of rows is about forty.
        QVERIFY2(modell.anfragen < 2000, qPrintable(QString::number(modell.anfragen)));
    }
}

QTEST_MAIN(TestListenansicht)
#include "test_listenansicht.moc"
