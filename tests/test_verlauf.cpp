// SPDX-License-Identifier: MIT
// The map's history: every kind of step undone and redone, what merges into one step, the keys
// wherever the focus is, the question before a changed map goes, the failed-save box and the
// wheel over the canvas.
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "frmMain.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Four objects out of order: sorting gives s (1), b (2), h (7), z (3), and renumbers b and h.
// b, of type 2, has empty VX and VY, which a save writes as "0".
const QByteArray Karte =
    mapDatei({"3,10,500,71,4,47,4,128,,z,", "1,30,400,100,10,100,10,,,s,",
              "7,20,300,500,1,50,1,,false,h,0,", "2,40,200,100,1,50,1,,false,b,5,1,2,3,4,,,"});

const QPoint Ruhe(700, 650); // where the cursor rests on the screen before a drag

// Everything a step may change or bring back, as text: the records, the background name, the
// boxes, the list and the count, the panel, the selection and the scroll offset.
QStringList bild(const frmMain& w) {
    QStringList b;
    for (size_t i = 1; i < w.Objekte.size(); ++i) {
        QStringList felder{QString::fromStdString(w.Objekte[i].Typ)};
        for (const auto feld : Eigenschaften)
            felder << QString::fromLatin1(w.Objekte[i].*feld);
        b << felder.join(u'|');
    }
    b << QString::fromLatin1(w.hintergrund) << w.txtHG->text();
    for (const Kasten& k : w.picMain->pic1)
        b << u"box %1 %2 %3 %4 %5"_s.arg(k.Left).arg(k.Top).arg(k.Width).arg(k.Height).arg(
            k.Farbe.name());
    b << eintraege(w) << w.lblAnzahl->text();
    for (const QLineEdit* box : w.Panel)
        b << box->text();
    b << u"AktObjekt %1 AktX %2"_s.arg(w.AktObjekt).arg(w.AktX);
    return b;
}

// A drag of box i by these cursor moves on the screen, pressed and released with the left button.
void ziehen(frmMain& w, size_t i, const QList<QPoint>& wege) {
    const QPoint start = kastenMitte(w, i);
    bewegen(w, start, Ruhe, Qt::NoButton);
    QTest::mousePress(w.picMain, Qt::LeftButton, {}, start);
    for (const QPoint& weg : wege)
        bewegen(w, start + weg, Ruhe + weg, Qt::LeftButton);
    QTest::mouseRelease(w.picMain, Qt::LeftButton, {},
                        start + (wege.isEmpty() ? QPoint() : wege.back()));
}

// Presses the keys in ziel with the keyboard focus there, as the designer would: the window is
// made the active one (which a shared X server without a window manager need not do by itself),
// and ziel gets the focus.
void tasten(QWidget* ziel, const QKeySequence& folge) {
    QApplication::setActiveWindow(ziel->window());
    ziel->setFocus(Qt::OtherFocusReason);
    const QKeyCombination taste = folge[0];
    QTest::keyClick(ziel, taste.key(), taste.keyboardModifiers());
}

// The focus leaving a box for another control (a click elsewhere, Tab), or for a menu or
// another window, as the platform reports it to the box.
void fokusWeg(QWidget* box, Qt::FocusReason grund) {
    QFocusEvent weg(QEvent::FocusOut, grund);
    QCoreApplication::sendEvent(box, &weg);
}

QLineEdit* box(frmMain& w, const char* name) {
    return panelBox(w, name);
}

// The dialogs answered by the test: the question, the save dialog and the failure box.
struct Antworten {
    QTemporaryDir ordner; // where a test saves
    QMessageBox::StandardButton frage = QMessageBox::No;
    int gefragt = 0;
    std::optional<QString> speichern;
    int speichernGefragt = 0;
    std::optional<QString> oeffnen;
    int oeffnenGefragt = 0;
    QStringList fehler;
};

void beantworten(frmMain& w, Antworten& a) {
    w.dialoge.Loeschen_Bestaetigen = [](QWidget*) { return true; };
    w.dialoge.Speichern_Fragen = [&a](QWidget*) {
        ++a.gefragt;
        return a.frage;
    };
    w.dialoge.Datei_Speichern = [&a](QWidget*) {
        ++a.speichernGefragt;
        return a.speichern;
    };
    w.dialoge.Datei_Oeffnen = [&a](QWidget*) {
        ++a.oeffnenGefragt;
        return a.oeffnen;
    };
    w.dialoge.Speichern_Fehlgeschlagen = [&a](QWidget*, const QString& text) { a.fehler << text; };
}

using Tat = std::function<void(frmMain&, Antworten&)>;

} // namespace

Q_DECLARE_METATYPE(Tat)

class TestVerlauf : public QObject {
    Q_OBJECT

private slots:
    void schrittZurueckUndWieder_data();
    void schrittZurueckUndWieder();
    void einSchrittOderMehrere_data();
    void einSchrittOderMehrere();
    void tastenWoDerFokusIst_data();
    void tastenWoDerFokusIst();
    void kontextmenueWirktAufDieMap();
    void neuerSchrittVerwirftWiederholen();
    void speichernNachSchrittenBytegleich_data();
    void speichernNachSchrittenBytegleich();
    void unveraendertNurAmSauberenPunkt();
    void frageVorDemWeggehen_data();
    void frageVorDemWeggehen();
    void echteFrageBeimSchliessen();
    void ladenBeginntNeuenVerlauf();
    void speichernMitStrgS();
    void fehlerkasten_data();
    void fehlerkasten();
    void rad_data();
    void rad();
};

void TestVerlauf::schrittZurueckUndWieder_data() {
    QTest::addColumn<Tat>("vorbereiten"); // the state the step begins in
    QTest::addColumn<Tat>("tat");
    const Tat nichts = [](frmMain&, Antworten&) {};
    const auto klick = [](int p) {
        return Tat([p](frmMain& w, Antworten&) { eintragKlicken(w, p); });
    };
    const auto waehlen = [](int16_t k) {
        return Tat([k](frmMain& w, Antworten&) { auswaehlen(w, k); });
    };
    QTest::newRow("Erstellen") << nichts << Tat([](frmMain& w, Antworten&) {
        w.Objekt[7]->click();
        QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    });
    QTest::newRow("Erstellen after a click on the background") << Tat([](frmMain& w, Antworten&) {
        eintragKlicken(w, 2);
        QTest::mouseClick(w.picMain, Qt::LeftButton, {}, imBild(w, QPoint(490, 10)));
    }) << Tat([](frmMain& w, Antworten&) { QTest::mouseClick(w.cmdNeu, Qt::LeftButton); });
    QTest::newRow("delete by double-click")
        << klick(1) << Tat([](frmMain& w, Antworten&) { eintragDoppelklicken(w, 1); });
    QTest::newRow("delete by the Delete key")
        << klick(3) << Tat([](frmMain& w, Antworten&) { QTest::keyClick(w.lst1, Qt::Key_Delete); });
    QTest::newRow("nach oben") << klick(2) << Tat([](frmMain& w, Antworten&) {
        QTest::mouseClick(w.cmdoben, Qt::LeftButton);
    });
    QTest::newRow("nach unten") << klick(0) << Tat([](frmMain& w, Antworten&) {
        QTest::mouseClick(w.cmdUnten, Qt::LeftButton);
    });
    QTest::newRow("Ordnen, with h selected")
        << waehlen(3)
        << Tat([](frmMain& w, Antworten&) { QTest::mouseClick(w.cmdOrdnen, Qt::LeftButton); });
    QTest::newRow("a drag of several moves") << waehlen(2) << Tat([](frmMain& w, Antworten&) {
        ziehen(w, 2, {{3, 0}, {8, -2}, {12, 5}});
    });
    QTest::newRow("typing 120 in txtWidth") << klick(1) << Tat([](frmMain& w, Antworten&) {
        QLineEdit* breite = box(w, "txtWidth");
        breite->selectAll();
        QTest::keyClicks(breite, u"120"_s);
    });
    QTest::newRow("typing with a geometry box non-numeric in between")
        << klick(0) << Tat([](frmMain& w, Antworten&) {
               anhaengen(box(w, "txtX"), u"x"_s);
               anhaengen(box(w, "txtTextur"), u"neu"_s);
               QTest::keyClick(box(w, "txtX"), Qt::Key_Backspace);
           });
    QTest::newRow("typing in txtHG")
        << klick(0) << Tat([](frmMain& w, Antworten&) { anhaengen(w.txtHG, u"_wald"_s); });
    QTest::newRow("the save's sort, dialog cancelled")
        << waehlen(4)
        << Tat([](frmMain& w, Antworten&) { QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton); });
    QTest::newRow("the save's sort and its 0s") << waehlen(4) << Tat([](frmMain& w, Antworten& a) {
        a.speichern = a.ordner.filePath(u"gespeichert.txt"_s);
        QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    });
}

// Each kind of change is one step: undone, the records, the background name, the selection and
// the panel are as before it, and the window shows them; redone, as after it.
void TestVerlauf::schrittZurueckUndWieder() {
    QFETCH(Tat, vorbereiten);
    QFETCH(Tat, tat);
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, Karte));
    QVERIFY(zeigen(w));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    vorbereiten(w, a);
    const QStringList vorher = bild(w);
    tat(w, a);
    const QStringList nachher = bild(w);
    QVERIFY(nachher != vorher);
    QCOMPARE(w.verlauf.count(), 1);

    w.verlauf.undo();
    QCOMPARE(bild(w), vorher);
    QCOMPARE(w.Sperre, false);
    w.verlauf.redo();
    QCOMPARE(bild(w), nachher);
    w.verlauf.undo();
    QCOMPARE(bild(w), vorher);
    // What a step brought back is the map: an edit in the panel now writes into the object shown.
    if (w.AktObjekt >= 1) {
        anhaengen(box(w, "txtTextur"), u"!"_s);
        QVERIFY(w.Objekte[static_cast<size_t>(w.AktObjekt)].Textur.ends_with('!'));
        QCOMPARE(QString::fromLatin1(w.Objekte[static_cast<size_t>(w.AktObjekt)].Textur),
                 box(w, "txtTextur")->text());
    }
}

void TestVerlauf::einSchrittOderMehrere_data() {
    QTest::addColumn<Tat>("tat");
    QTest::addColumn<int>("schritte");
    QTest::addColumn<bool>("gespeichert"); // the clean point is no longer the loaded map
    QTest::newRow("keystrokes and a paste in one box") << Tat([](frmMain& w, Antworten&) {
        eintragKlicken(w, 0);
        anhaengen(box(w, "txtTextur"), u"ab"_s);
        QGuiApplication::clipboard()->setText(u"cd"_s);
        QTest::keyClick(box(w, "txtTextur"), Qt::Key_V, Qt::ControlModifier);
    }) << 1 << false;
    QTest::newRow("two boxes") << Tat([](frmMain& w, Antworten&) {
        eintragKlicken(w, 0);
        anhaengen(box(w, "txtTextur"), u"a"_s);
        anhaengen(box(w, "txtKapazität"), u"1"_s);
        anhaengen(box(w, "txtTextur"), u"b"_s);
    }) << 3 << false;
    QTest::newRow("the focus left the box and came back") << Tat([](frmMain& w, Antworten&) {
        eintragKlicken(w, 0);
        anhaengen(box(w, "txtTextur"), u"a"_s);
        fokusWeg(box(w, "txtTextur"), Qt::TabFocusReason);
        anhaengen(box(w, "txtTextur"), u"b"_s);
    }) << 2 << false;
    QTest::newRow("a menu or another window took the focus") << Tat([](frmMain& w, Antworten&) {
        eintragKlicken(w, 0);
        anhaengen(box(w, "txtTextur"), u"a"_s);
        fokusWeg(box(w, "txtTextur"), Qt::PopupFocusReason);
        anhaengen(box(w, "txtTextur"), u"b"_s);
        fokusWeg(box(w, "txtTextur"), Qt::ActiveWindowFocusReason);
        anhaengen(box(w, "txtTextur"), u"c"_s);
    }) << 1 << false;
    QTest::newRow("another object selected on the canvas in between")
        << Tat([](frmMain& w, Antworten&) {
               eintragKlicken(w, 0);
               anhaengen(box(w, "txtTextur"), u"a"_s);
               QTest::mouseClick(w.picMain, Qt::LeftButton, {}, kastenMitte(w, 4));
               QTest::mouseClick(w.picMain, Qt::LeftButton, {}, kastenMitte(w, 1));
               anhaengen(box(w, "txtTextur"), u"b"_s);
           })
        << 2 << false;
    QTest::newRow("its own box pressed in between") << Tat([](frmMain& w, Antworten&) {
        eintragKlicken(w, 0);
        anhaengen(box(w, "txtTextur"), u"a"_s);
        QTest::mouseClick(w.picMain, Qt::LeftButton, {}, kastenMitte(w, 1));
        anhaengen(box(w, "txtTextur"), u"b"_s);
    }) << 1 << false;
    QTest::newRow("typed and taken back") << Tat([](frmMain& w, Antworten&) {
        eintragKlicken(w, 0);
        anhaengen(box(w, "txtTextur"), u"ab"_s);
        QTest::keyClick(box(w, "txtTextur"), Qt::Key_Backspace);
        QTest::keyClick(box(w, "txtTextur"), Qt::Key_Backspace);
    }) << 0 << false;
    QTest::newRow("a geometry box holding a non-number") << Tat([](frmMain& w, Antworten&) {
        eintragKlicken(w, 0);
        anhaengen(box(w, "txtX"), u"x"_s);
        anhaengen(box(w, "txtTextur"), u"neu"_s);
        QCOMPARE(w.Objekte[1].Textur, "z");
    }) << 0 << false;
    QTest::newRow("txtHG, then a panel box") << Tat([](frmMain& w, Antworten&) {
        eintragKlicken(w, 0);
        anhaengen(w.txtHG, u"12"_s);
        anhaengen(box(w, "txtTextur"), u"a"_s);
    }) << 2 << false;
    QTest::newRow("two drags of one box") << Tat([](frmMain& w, Antworten&) {
        ziehen(w, 1, {{2, 0}, {4, 0}});
        ziehen(w, 1, {{0, 3}});
    }) << 2 << false;
    QTest::newRow("a drag back to where it began") << Tat([](frmMain& w, Antworten&) {
        ziehen(w, 1, {{5, 2}, {9, 0}, {0, 0}});
    }) << 0 << false;
    QTest::newRow("a press without a move, a click on the background")
        << Tat([](frmMain& w, Antworten&) {
               ziehen(w, 1, {});
               QTest::mouseClick(w.picMain, Qt::LeftButton, {}, imBild(w, QPoint(490, 10)));
           })
        << 0 << false;
    QTest::newRow("a move and a sort that change nothing") << Tat([](frmMain& w, Antworten&) {
        QTest::mouseClick(w.cmdOrdnen, Qt::LeftButton);
        QTest::mouseClick(w.cmdOrdnen, Qt::LeftButton);
        eintragKlicken(w, 0);
        QTest::mouseClick(w.cmdoben, Qt::LeftButton);
    }) << 1 << false;
    // Typing, the save's sort (with its 0s), typing: the save's state is a point to come back to.
    QTest::newRow("typing on after a save") << Tat([](frmMain& w, Antworten& a) {
        a.speichern = a.ordner.filePath(u"karte.txt"_s);
        auswaehlen(w, 1);
        anhaengen(box(w, "txtTextur"), u"a"_s);
        QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
        anhaengen(box(w, "txtTextur"), u"b"_s);
    }) << 3 << true;
}

// What is one step: the keystrokes and pastes into one box for one object until the focus
// leaves it or another object is selected, one drag; nothing that ends where it began.
void TestVerlauf::einSchrittOderMehrere() {
    QFETCH(Tat, tat);
    QFETCH(int, schritte);
    QFETCH(bool, gespeichert);
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, Karte));
    QVERIFY(zeigen(w));
    const MapObjekte geladen = w.Objekte;
    const std::string hintergrund = w.hintergrund;
    tat(w, a);
    QCOMPARE(w.verlauf.count(), schritte);
    QCOMPARE(w.verlauf.index(), schritte);
    while (w.verlauf.canUndo())
        w.verlauf.undo();
    QCOMPARE(w.Objekte, geladen);
    QCOMPARE(w.hintergrund, hintergrund);
    QCOMPARE(w.verlauf.isClean(), !gespeichert);
}

void TestVerlauf::tastenWoDerFokusIst_data() {
    QTest::addColumn<QString>("fokus");
    for (const char16_t* name : {u"txtX", u"txtTextur", u"txtVY", u"txtHG", u"txtTo", u"lst1",
                                 u"cmdNeu", u"cmdLaden", u"Objekt3"})
        QTest::newRow(QString::fromUtf16(name).toUtf8().constData()) << QString::fromUtf16(name);
}

// Ctrl+Z undoes the map's last step, Ctrl+Y and Ctrl+Shift+Z redo it, wherever the focus is;
// in a text box too, where the box's own undo of its text never runs beside it.
void TestVerlauf::tastenWoDerFokusIst() {
    QFETCH(QString, fokus);
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, Karte));
    QVERIFY(zeigen(w));
    eintragKlicken(w, 1);
    const QStringList geladen = bild(w);
    // Two steps: a text typed into txtTextur, then a drag.
    anhaengen(box(w, "txtTextur"), u"abc"_s);
    const QStringList getippt = bild(w);
    ziehen(w, 2, {{4, 4}});
    const QStringList gezogen = bild(w);
    auto* ziel = w.findChild<QWidget*>(fokus);
    QVERIFY(ziel);

    tasten(ziel, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.focusWidget(), ziel);
    QCOMPARE(bild(w), getippt);
    tasten(ziel, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(bild(w), geladen);
    // Nothing left to undo: the key does nothing, in a box not even the box's own undo.
    tasten(ziel, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(bild(w), geladen);
    tasten(ziel, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(bild(w), getippt);
    tasten(ziel, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(bild(w), gezogen);
    tasten(ziel, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(bild(w), gezogen);
    QCOMPARE(a.gefragt + a.oeffnenGefragt + a.speichernGefragt, 0);
}

// The undo and redo entries of a box's context menu act on the map's history.
void TestVerlauf::kontextmenueWirktAufDieMap() {
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, Karte));
    QVERIFY(zeigen(w));
    eintragKlicken(w, 1);
    const QStringList geladen = bild(w);
    anhaengen(box(w, "txtTextur"), u"abc"_s);
    const QStringList getippt = bild(w);

    const auto eintrag = [&](QLineEdit* ziel, int nummer, bool ausloesen) {
        QContextMenuEvent menue(QContextMenuEvent::Mouse, QPoint(5, 5),
                                ziel->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(ziel, &menue);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return std::optional<bool>();
        QAction* aktion = menu->actions().value(nummer);
        const bool an = aktion && aktion->isEnabled();
        if (ausloesen && aktion) aktion->trigger();
        menu->close();
        return std::optional<bool>(an);
    };
    // Undo (the first entry) in another box undoes the typing; redo (the second) brings it back.
    QCOMPARE(eintrag(w.txtHG, 1, false), std::optional<bool>(false));
    QCOMPARE(eintrag(w.txtHG, 0, true), std::optional<bool>(true));
    QCOMPARE(bild(w), geladen);
    QCOMPARE(eintrag(box(w, "txtTextur"), 0, false), std::optional<bool>(false));
    QCOMPARE(eintrag(box(w, "txtTextur"), 1, true), std::optional<bool>(true));
    QCOMPARE(bild(w), getippt);
}

// A new step after an undo drops what could have been redone.
void TestVerlauf::neuerSchrittVerwirftWiederholen() {
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, Karte));
    QVERIFY(zeigen(w));
    QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    QTest::mouseClick(w.cmdOrdnen, Qt::LeftButton);
    w.verlauf.undo();
    QVERIFY(w.verlauf.canRedo());
    const MapObjekte vorher = w.Objekte;
    ziehen(w, 2, {{1, 1}});
    QVERIFY(!w.verlauf.canRedo());
    QCOMPARE(w.verlauf.count(), 2);
    const MapObjekte gezogen = w.Objekte;
    w.verlauf.redo();
    QCOMPARE(w.Objekte, gezogen);
    w.verlauf.undo();
    QCOMPARE(w.Objekte, vorher);
}

namespace {

// The steps that the byte test takes, in order; each changes the map.
const QList<Tat>& Schrittfolge() {
    static const QList<Tat> folge = {
        [](frmMain& w, Antworten&) {
            w.Objekt[2]->click();
            QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
        },
        [](frmMain& w, Antworten&) { anhaengen(box(w, "txtTextur"), u"_neu"_s); },
        [](frmMain& w, Antworten&) {
            ziehen(w, 3, {{6, -4}, {10, 20}});
        },
        [](frmMain& w, Antworten&) { QTest::mouseClick(w.cmdOrdnen, Qt::LeftButton); },
        [](frmMain& w, Antworten&) {
            eintragKlicken(w, 0);
            eintragDoppelklicken(w, 0);
        },
        [](frmMain& w, Antworten&) { anhaengen(w.txtHG, u"_wald"_s); },
        [](frmMain& w, Antworten&) {
            eintragKlicken(w, 1);
            QTest::mouseClick(w.cmdUnten, Qt::LeftButton);
        },
    };
    return folge;
}

// The bytes "Map Speichern" writes after the first n steps of Schrittfolge and k undos.
QByteArray gespeichert(int n, int k) {
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    if (!mapLaden(w, Karte) || !zeigen(w)) return {};
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    for (int i = 0; i < n; ++i)
        Schrittfolge()[i](w, a);
    for (int i = 0; i < k; ++i)
        tasten(w.lst1, QKeySequence(Qt::CTRL | Qt::Key_Z));
    a.speichern = ordner.filePath(u"karte.txt"_s);
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    return dateiLesen(*a.speichern);
}

} // namespace

void TestVerlauf::speichernNachSchrittenBytegleich_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    const auto alle = static_cast<int>(Schrittfolge().size());
    QTest::newRow("all, none undone") << alle << 0;
    QTest::newRow("all, one undone") << alle << 1;
    QTest::newRow("all, three undone") << alle << 3;
    QTest::newRow("all undone") << alle << alle;
    QTest::newRow("four, two undone") << 4 << 2;
}

// Saving after n steps and k undos writes what saving after the first n - k steps writes.
void TestVerlauf::speichernNachSchrittenBytegleich() {
    QFETCH(int, n);
    QFETCH(int, k);
    const QByteArray bytes = gespeichert(n, k);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(bytes, gespeichert(n - k, 0));
}

// The map is unchanged exactly at the clean point: at start, after a load and after a completed
// save; undoing back to it makes it unchanged again, a failed save does not.
void TestVerlauf::unveraendertNurAmSauberenPunkt() {
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(w.verlauf.isClean());
    QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    QVERIFY(!w.verlauf.isClean());
    w.verlauf.undo();
    QVERIFY(w.verlauf.isClean());
    w.verlauf.redo();
    a.speichern = ordner.filePath(u"karte.txt"_s);
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QVERIFY(w.verlauf.isClean());
    w.verlauf.undo();
    QVERIFY(!w.verlauf.isClean());
    w.verlauf.redo();
    QVERIFY(w.verlauf.isClean());
    anhaengen(w.txtHG, u"2"_s);
    a.speichern = ordner.filePath(u"fehlt/karte.txt"_s);
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(a.fehler.size(), 1);
    QVERIFY(!w.verlauf.isClean());
}

void TestVerlauf::frageVorDemWeggehen_data() {
    QTest::addColumn<QString>("weg"); // close, load or Ctrl+O
    QTest::addColumn<bool>("geaendert");
    QTest::addColumn<QMessageBox::StandardButton>("antwort");
    QTest::addColumn<bool>("speichernAbbrechen"); // the save dialog after "Ja" is cancelled
    QTest::addColumn<bool>("gegangen");           // the map has gone (window closed, map loaded)
    for (const char16_t* weg : {u"close", u"load", u"Ctrl+O"}) {
        const QString w = QString::fromUtf16(weg);
        const auto zeile = [&w](const char* fall) -> QTestData& {
            return QTest::newRow(qPrintable(w + u", "_s + QString::fromLatin1(fall))) << w;
        };
        zeile("unchanged") << false << QMessageBox::NoButton << false << true;
        zeile("Ja, saved") << true << QMessageBox::Yes << false << true;
        zeile("Ja, save dialog cancelled") << true << QMessageBox::Yes << true << false;
        zeile("Nein") << true << QMessageBox::No << false << true;
        zeile("Abbrechen") << true << QMessageBox::Cancel << false << false;
    }
}

// A changed map asks before it goes; Ja saves first and goes on only when the save completed,
// Nein goes on without saving, Abbrechen stays. An unchanged map goes without a question.
void TestVerlauf::frageVorDemWeggehen() {
    QFETCH(QString, weg);
    QFETCH(bool, geaendert);
    QFETCH(QMessageBox::StandardButton, antwort);
    QFETCH(bool, speichernAbbrechen);
    QFETCH(bool, gegangen);
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    a.frage = antwort;
    QVERIFY(mapLaden(w, Karte));
    QVERIFY(zeigen(w));
    if (geaendert) {
        auswaehlen(w, 2);
        anhaengen(box(w, "txtTextur"), u"2"_s);
    }
    const MapObjekte vorher = w.Objekte;
    const QString ziel = ordner.filePath(u"gespeichert.txt"_s);
    if (!speichernAbbrechen) a.speichern = ziel;
    a.oeffnen = dateiAnlegen(ordner, u"andere.txt"_s, mapDatei({"1,0,500,100,10,100,10,,,x,"}));

    if (weg == u"close"_s) {
        QCOMPARE(w.close(), gegangen);
        QCOMPARE(w.isVisible(), !gegangen);
    } else {
        if (weg == u"load"_s)
            QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
        else
            tasten(box(w, "txtTextur"), QKeySequence::Open);
        QCOMPARE(a.oeffnenGefragt, gegangen ? 1 : 0);
        QCOMPARE(Anzahl(w.Objekte), gegangen ? 1 : 4);
    }
    QCOMPARE(a.gefragt, geaendert ? 1 : 0);
    const bool gespeichert = antwort == QMessageBox::Yes && !speichernAbbrechen;
    QCOMPARE(QFile::exists(ziel), gespeichert);
    if (gespeichert) QVERIFY(dateiLesen(ziel).contains(",s2,"));
    QCOMPARE(a.speichernGefragt, antwort == QMessageBox::Yes ? 1 : 0);
    if (gegangen) return;
    // Still open: as a cancelled "Map Speichern" leaves it (sorted, the sort a step of its own),
    // or as it was.
    if (antwort == QMessageBox::Yes) {
        QCOMPARE(eintraege(w).constFirst(), u"1-Start ( 30 | 400 )"_s);
        w.verlauf.undo();
    }
    QCOMPARE(w.Objekte, vorher);
    QVERIFY(!w.verlauf.isClean());
}

// Closing a changed window asks with the real box, over the window; Escape is Abbrechen and the
// window stays.
void TestVerlauf::echteFrageBeimSchliessen() {
    frmMain w; // with the real dialogs
    QVERIFY(mapLaden(w, Karte));
    QVERIFY(zeigen(w));
    QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    QString titel;
    QWidget* ueber = nullptr;
    QTimer::singleShot(0, &w, [&] {
        auto* frage = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!frage) return;
        titel = frage->windowTitle();
        ueber = frage->parentWidget();
        QTest::keyClick(frage, Qt::Key_Escape);
    });
    QVERIFY(!w.close());
    QCOMPARE(titel, u"Map speichern?"_s);
    QCOMPARE(ueber, &w);
    QVERIFY(w.isVisible());
    QCOMPARE(Anzahl(w.Objekte), 5);
}

// A load is no step: the loaded map starts a history of its own.
void TestVerlauf::ladenBeginntNeuenVerlauf() {
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, Karte));
    QVERIFY(zeigen(w));
    QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    QTest::mouseClick(w.cmdOrdnen, Qt::LeftButton);
    w.verlauf.undo();
    a.oeffnen = dateiAnlegen(ordner, u"neu.txt"_s, Karte);
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    QCOMPARE(a.gefragt, 1);
    QCOMPARE(w.verlauf.count(), 0);
    QVERIFY(w.verlauf.isClean());
    const QStringList geladen = bild(w);
    tasten(w.lst1, QKeySequence(Qt::CTRL | Qt::Key_Z));
    tasten(w.lst1, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(bild(w), geladen);
}

// Ctrl+S is "Map Speichern" wherever the focus is, in a text box too.
void TestVerlauf::speichernMitStrgS() {
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, Karte));
    QVERIFY(zeigen(w));
    a.speichern = ordner.filePath(u"karte.txt"_s);
    for (QWidget* ziel :
         {static_cast<QWidget*>(box(w, "txtTextur")), static_cast<QWidget*>(w.lst1)}) {
        QFile::remove(*a.speichern);
        tasten(ziel, QKeySequence::Save);
        QVERIFY(QFile::exists(*a.speichern));
    }
    QCOMPARE(a.speichernGefragt, 2);
    QCOMPARE(w.lblAktuelleMap->text(), u"Aktuelle Map : "_s + *a.speichern);
}

void TestVerlauf::fehlerkasten_data() {
    QTest::addColumn<QByteArray>("karte");
    QTest::addColumn<QString>("ziel"); // in a folder that holds "ordner/" and "alt.txt"
    QTest::addColumn<QString>("text"); // ZIEL and ORDNER stand for the full paths
    const QString nicht = u"Die Map wurde nicht als „ZIEL“ gespeichert.\n\n"_s;
    QTest::newRow("missing folder")
        << Karte << u"fehlt/karte.txt"_s << nicht + u"Der Ordner „ORDNER“ existiert nicht."_s;
    QTest::newRow("a folder of that name")
        << Karte << u"ordner"_s << nicht + u"„ZIEL“ ist ein Ordner."_s;
    QTest::newRow("name too long")
        << Karte << QString(300, u'n') << nicht + u"Der Name ist zu lang."_s;
    QTest::newRow("a property with a comma")
        << mapDatei({"1,0,500,100,10,100,10,,,s,", "1,5,400,100,10,100,10,,,MARKE,"})
        << u"alt.txt"_s
        << nicht + u"Objekt 2, „1-Start ( 5 | 400 )“, hat eine Eigenschaft mit einem Komma oder "
                   u"einem Zeilenumbruch, die sich nicht schreiben lässt."_s;
    QTest::newRow("a Typ that is no number")
        << mapDatei(
               {"3,1,500,71,4,47,4,,,z,", "1,2,500,100,10,100,10,,,s,", "x,3,500,1,1,1,1,,,x,"})
        << u"karte.txt"_s
        << u"Die Map wurde nicht gespeichert.\n\n"
           u"Der Typ von Objekt 3, „x-unbekannt ( 3 | 500 )“, ist keine Zahl."_s;
}

// A save that fails says so, in one box that names the file and the reason; the old file stays,
// and so do the map label and the map's changed state.
void TestVerlauf::fehlerkasten() {
    QFETCH(QByteArray, karte);
    QFETCH(QString, ziel);
    QFETCH(QString, text);
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkdir(u"ordner"_s));
    const QString alt = dateiAnlegen(ordner, u"alt.txt"_s, Karte);
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, karte));
    // A comma can only come from outside the panel, whose boxes keep it out.
    for (size_t i = 1; i < w.Objekte.size(); ++i)
        if (w.Objekte[i].Textur == "MARKE") w.Objekte[i].Textur = "a,b";
    a.speichern = ordner.filePath(ziel);
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(a.fehler, QStringList{QString(text)
                                       .replace(u"ZIEL"_s, *a.speichern)
                                       .replace(u"ORDNER"_s, QFileInfo(*a.speichern).path())});
    QCOMPARE(a.speichernGefragt, text.contains(u"Typ"_s) ? 0 : 1);
    QCOMPARE(dateiLesen(alt), Karte);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{u"alt.txt"_s, u"ordner"_s}));
    QCOMPARE(w.lblAktuelleMap->text(), QString());
    // Cancelling the dialog is no failure: no box.
    a.speichern = std::nullopt;
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(a.fehler.size(), text.contains(u"Typ"_s) ? 2 : 1);
}

void TestVerlauf::rad_data() {
    QTest::addColumn<QList<QPoint>>("drehungen"); // angleDelta of each event
    QTest::addColumn<bool>("umgekehrt");          // the desktop's "natural scrolling"
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("aktX");
    QTest::newRow("a notch down") << QList<QPoint>{{0, -120}} << false << 0 << 100;
    QTest::newRow("a notch up") << QList<QPoint>{{0, 120}} << false << 0 << -100;
    QTest::newRow("a notch to the right") << QList<QPoint>{{-120, 0}} << false << 0 << 100;
    QTest::newRow("a notch to the left") << QList<QPoint>{{120, 0}} << false << 0 << -100;
    QTest::newRow("two notches at once") << QList<QPoint>{{0, -240}} << false << 300 << 500;
    QTest::newRow("a touchpad's small steps")
        << QList<QPoint>{{0, -50}, {0, -50}, {2, -50}, {0, -50}, {0, -40}} << false << 0 << 200;
    QTest::newRow("small steps, short of a notch")
        << QList<QPoint>{{0, -50}, {0, -50}} << false << 0 << 0;
    QTest::newRow("a turn back starts afresh")
        << QList<QPoint>{{0, -100}, {0, 60}, {0, -100}} << false << 0 << 0;
    QTest::newRow("mostly sideways") << QList<QPoint>{{-120, 30}} << false << 0 << 100;
    QTest::newRow("natural scrolling, as the desktop delivers it")
        << QList<QPoint>{{0, -120}} << true << 0 << 100;
    QTest::newRow("the 16-bit limit") << QList<QPoint>{{0, -360}} << false << 32600 << 32700;
    QTest::newRow("the lower limit") << QList<QPoint>{{0, 120}} << false << -32700 << -32700;
}

// The wheel over the canvas scrolls as "<--" and "-->" do, a notch of 120 a click.
void TestVerlauf::rad() {
    QFETCH(QList<QPoint>, drehungen);
    QFETCH(bool, umgekehrt);
    QFETCH(int, start);
    QFETCH(int, aktX);
    frmMain w;
    QVERIFY(mapLaden(w, Karte));
    QVERIFY(zeigen(w));
    w.txtTo->setText(QString::number(start));
    QTest::mouseClick(w.cmdjump, Qt::LeftButton);
    const QPointF ort = imBild(w, QPoint(250, 250));
    for (const QPoint& drehung : drehungen) {
        QWheelEvent rad(ort, w.picMain->mapToGlobal(ort), QPoint(), drehung, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, umgekehrt);
        QCoreApplication::sendEvent(w.picMain, &rad);
    }
    QCOMPARE(w.AktX, aktX);
    QCOMPARE(w.lblAktX->text(), u"AktX : %1"_s.arg(aktX));
    QCOMPARE(w.picMain->pic1[1].Left, static_cast<float>(10 - aktX));
    QCOMPARE(w.verlauf.count(), 0);
}

QTEST_MAIN(TestVerlauf)

#include "test_verlauf.moc"
