// SPDX-License-Identifier: MIT
// The property panel: showing an object, the write-back with its numeric rule, the guard, and
// what the boxes keep out of the map file.
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "MapDatei.h"
#include "Neuaufbau.h"
#include "Textwandlung.h"
#include "frmMain.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Fields run in the order type, X, Y, Width, DivWidth, Height, DivHeight, Kapazitaet, Toetlich,
// Textur, ID, and a comma closes the last one. The numbers expected further down come from here:
// Left 150, and a drawn width of 100 / 10 = 10 until a test changes the divisor.
const QByteArray Start = "1,150,300,100,10,100,10,,,start,";
const QByteArray Hindernis = "7,20,100,500,1,50,1,,false,boden,1,";

// Types text as a keyboard would, one character per key press, whatever the character.
void tippen(QWidget* w, const QString& text) {
    // A character beyond the Basic Multilingual Plane takes two UTF-16 units and has to arrive in
    // a single key event. Sent as two halves, the box would judge each surrogate by itself, which
    // no keyboard causes.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype laenge = text[i].isHighSurrogate() ? 2 : 1;
        const QString zeichen = text.mid(i, laenge);
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, zeichen);
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, zeichen);
        QApplication::sendEvent(w, &los);
        i += laenge - 1;
    }
}

// Text committed by an input method (a compose key, an on-screen keyboard), as typed text comes.
void eingabemethode(QWidget* w, const QString& text) {
    // A commit string reaches the box without a key press, so a filter placed on key events alone
    // would miss it. The CR and LF rows below use this route.
    QInputMethodEvent ereignis;
    ereignis.setCommitString(text);
    QApplication::sendEvent(w, &ereignis);
}

// Overwrites the application's clipboard and leaves the text there. The paste lands at the box's
// cursor or over its selection, so callers set those first.
void einfuegen(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// Each test builds its own frmMain, so no state passes from one to the next. Objects count from 1,
// and AktObjekt is -1 while none is chosen. The tests pin down one write-back rule from several
// sides: a change in a panel box writes the whole panel into the current record, or nothing at all
// while a numeric box holds something that is not a number. Slots ending in _data supply the rows
// for the slot of the same name.
class TestPanel : public QObject {
    Q_OBJECT

private slots:
    void anzeigenMeldetNurAenderungen();
    void buchstabeInX();
    void jederTastendruckSchreibt();
    void leererTeilerSchreibtNichts();
    void zahlWieGetippt();
    void fuellenUnterSperre();
    void tippenOhneAuswahl();
    void tippenFiltert_data();
    void tippenFiltert();
    void abgewiesenUeberAuswahl_data();
    void abgewiesenUeberAuswahl();
    void einfuegenFiltert_data();
    void einfuegenFiltert();
    void geladeneZeichenBleiben();
    void geladenerHintergrundBleibt();
    void langerTextUngekuerzt();
    void textGrenze_data();
    void textGrenze();
    void jederWertGanzSichtbar();
    void fuellenZeigtDenAnfang();
};

void TestPanel::anzeigenMeldetNurAenderungen() {
    frmMain w;
    {
        // The boxes of a new window are already empty, so showing "no object" changes no text and
        // must cause no redraw. The inner block ends this counter before the map is loaded.
        const Neuaufbau neuAufbau(w.lst1->model());
        w.Werte_Anzeigen(-1);
        QVERIFY(neuAufbau.keiner());
        QCOMPARE(w.lblAnzahl->text(), QString());
    }

    QVERIFY(mapLaden(w, mapDatei({Start, Hindernis})));
    auswaehlen(w, 1);
    // Counting starts after the first selection of object 1 and runs on through both following
    // ones. Selecting object 1 again adds 0 and object 2 adds 9, so the total checked below is 9.
    const Neuaufbau neuAufbau(w.lst1->model());
    auswaehlen(w, 1);
    QVERIFY(neuAufbau.keiner());
    // Object 2 differs in X, Y, Width, DivWidth, Height, DivHeight, Tötlich, Textur and ID: one
    // redraw for each box that changes.
    auswaehlen(w, 2);
    QCOMPARE(neuAufbau.anzahl(), 9);
    w.Objekt_Waehlen(-1);
    for (const QLineEdit* box : w.Panel)
        QCOMPARE(box->text(), QString());
}

// A letter in X blocks the whole write-back, not just the X field. The box keeps "150a" while the
// record and the drawn box stay at 150.
void TestPanel::buchstabeInX() {
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start})));
    auswaehlen(w, 1);
    const MapObjekt vorher = w.Objekte[1];
    anhaengen(panelBox(w, "txtX"), u"a"_s);
    QCOMPARE(panelBox(w, "txtX")->text(), u"150a"_s);
    QCOMPARE(w.Objekte[1], vorher);
    QCOMPARE(w.picMain->pic1[1].Left, 150.0f);
    // Textur is valid in itself, yet its "z" must wait as well, because X still reads "150a" and
    // the panel is written as a unit.
    anhaengen(panelBox(w, "txtTextur"), u"z"_s);
    QCOMPARE(w.Objekte[1], vorher);

    // Removing the "a" makes X a number again, and this one keystroke writes all the boxes. The
    // "z" typed earlier reaches the record now, although Textur was not touched again.
    QTest::keyClick(panelBox(w, "txtX"), Qt::Key_Backspace);
    MapObjekt erwartet = vorher;
    erwartet.Textur = "startz";
    QCOMPARE(w.Objekte[1], erwartet);
    QCOMPARE(w.Objekte[1].Typ, "1");
}

void TestPanel::jederTastendruckSchreibt() {
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start, Hindernis})));
    auswaehlen(w, 2);
    QLineEdit* textur = panelBox(w, "txtTextur");
    textur->end(false);
    QTest::keyClick(textur, Qt::Key_Backspace);
    QCOMPARE(w.Objekte[2].Textur, "bode");
    anhaengen(textur, u"x"_s);
    QCOMPARE(w.Objekte[2].Textur, "bodex");
    QCOMPARE(w.Objekte[1].Textur, "start");
    // Typing leaves the list without a selected row, and still the second keystroke reached object
    // 2. The target of a write-back therefore cannot be taken from the list's selection.
    QVERIFY(!w.lst1->selectionModel()->hasSelection());
}

// An empty divisor counts as "not a number", not as zero: the record keeps "10", and the "x" typed
// into Textur is held back with it. Once "5" is typed both values are written, and the drawn width
// becomes 100 / 5 = 20.
void TestPanel::leererTeilerSchreibtNichts() {
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start})));
    auswaehlen(w, 1);
    QLineEdit* teiler = panelBox(w, "txtDivWidth");
    teiler->selectAll();
    QTest::keyClick(teiler, Qt::Key_Delete);
    QCOMPARE(teiler->text(), QString());
    anhaengen(panelBox(w, "txtTextur"), u"x"_s);
    QCOMPARE(w.Objekte[1].DivWidth, "10");
    QCOMPARE(w.Objekte[1].Textur, "start");
    anhaengen(teiler, u"5"_s);
    QCOMPARE(w.Objekte[1].DivWidth, "5");
    QCOMPARE(w.Objekte[1].Textur, "startx");
    QCOMPARE(w.picMain->pic1[1].Width, 20);
}

// The numeric rule tests the text but does not normalise it. The record stores " 1e2 " with its
// spaces and exponent, while the drawing uses its value, 100. Intermediate states such as " 1e"
// are not checked here.
void TestPanel::zahlWieGetippt() {
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start})));
    auswaehlen(w, 1);
    QLineEdit* x = panelBox(w, "txtX");
    x->selectAll();
    QTest::keyClicks(x, u" 1e2 "_s);
    QCOMPARE(w.Objekte[1].X, " 1e2 ");
    QCOMPARE(w.picMain->pic1[1].Left, 100.0f);
}

// Filling sets the boxes one after another, and each change looks like an edit. Without the guard,
// a panel holding object 2's X and Y beside object 1's remaining values would be all numbers and
// could be written into a record as a mixture.
void TestPanel::fuellenUnterSperre() {
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start, Hindernis})));
    auswaehlen(w, 1);
    anhaengen(panelBox(w, "txtTextur"), u"1"_s);
    // Leaves "300y" in the panel, an edit that cannot be written. Selecting object 2 must drop it,
    // while the "1" already written to Textur stays in object 1.
    anhaengen(panelBox(w, "txtY"), u"y"_s);
    const MapObjekte vorher = w.Objekte;
    auswaehlen(w, 2);
    QCOMPARE(w.Objekte, vorher);
    QCOMPARE(w.Objekte[1].Textur, "start1");
    QCOMPARE(panelBox(w, "txtTextur")->text(), u"boden"_s);
}

void TestPanel::tippenOhneAuswahl() {
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start, Hindernis})));
    QCOMPARE(w.AktObjekt, -1);
    w.lst1->selectionModel()->setCurrentIndex(w.lst1->model()->index(0, 0),
                                              QItemSelectionModel::ClearAndSelect);
    // Row 0 is selected in the list but no object is current. The two typed characters must change
    // no record, which shows that AktObjekt decides and not the list. They still cause one redraw
    // each, and the selection is gone afterwards.
    w.AktObjekt = -1;
    const MapObjekte vorher = w.Objekte;
    const Neuaufbau neuAufbau(w.lst1->model());
    anhaengen(panelBox(w, "txtVX"), u"12"_s);
    QCOMPARE(w.Objekte, vorher);
    QCOMPARE(neuAufbau.anzahl(), 2);
    QVERIFY(!w.lst1->selectionModel()->hasSelection());
}

// Panel boxes refuse commas, since a comma separates the fields of a map line. The background name
// has a line to itself and may contain them. Both kinds refuse characters that Windows-1252 cannot
// encode; the euro sign is among those it can.
void TestPanel::tippenFiltert_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("text");
    QTest::newRow("comma in a panel box") << u"txtTextur"_s << u"a,b"_s << u"startab"_s;
    QTest::newRow("Windows-1252 letters") << u"txtTextur"_s << u"äöüß€"_s << u"startäöüß€"_s;
    QTest::newRow("outside Windows-1252")
        << u"txtTextur"_s << u"a\u2713\U0001F600b"_s << u"startab"_s;
    QTest::newRow("comma in a geometry box") << u"txtX"_s << u","_s << u"150"_s;
    QTest::newRow("comma in the background name") << u"txtHG"_s << u",b"_s << u"hg,b"_s;
    QTest::newRow("background outside Windows-1252") << u"txtHG"_s << u"\u0141"_s << u"hg"_s;
}

void TestPanel::tippenFiltert() {
    QFETCH(QString, box);
    QFETCH(QString, getippt);
    QFETCH(QString, text);
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start})));
    auswaehlen(w, 1);
    auto* ziel = w.findChild<QLineEdit*>(box);
    ziel->end(false);
    tippen(ziel, getippt);
    QCOMPARE(ziel->text(), text);
    // For the txtX row this compares Textur with its own untouched box, so a refused comma must
    // not have disturbed the neighbouring field. The background name belongs to no object and is
    // left out.
    if (ziel != w.txtHG)
        QCOMPARE(w.Objekte[1].Textur, zuWin1252(panelBox(w, "txtTextur")->text()).value());
}

void TestPanel::abgewiesenUeberAuswahl_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("zeichen");
    QTest::addColumn<bool>("perEingabemethode");
    QTest::addColumn<bool>("abgewiesen");
    QTest::newRow("comma") << u"txtTextur"_s << u","_s << false << true;
    QTest::newRow("outside Windows-1252") << u"txtTextur"_s << u"\u2713"_s << false << true;
    QTest::newRow("comma in a geometry box") << u"txtX"_s << u","_s << false << true;
    QTest::newRow("CR by input method") << u"txtTextur"_s << u"\r"_s << true << true;
    QTest::newRow("LF by input method") << u"txtTextur"_s << u"\n"_s << true << true;
    // Typed text is taken or refused as one piece: the "a" does not get through without its comma.
    // A paste behaves differently and keeps what remains after filtering.
    QTest::newRow("half refused by input method") << u"txtTextur"_s << u"a,"_s << true << true;
    QTest::newRow("background outside Windows-1252") << u"txtHG"_s << u"\u0141"_s << false << true;
    QTest::newRow("background LF by input method") << u"txtHG"_s << u"\n"_s << true << true;
    // This row and the next are the counterexamples. Text that is allowed must replace the
    // selection, so a box that refused everything would fail here.
    QTest::newRow("background comma") << u"txtHG"_s << u","_s << false << false;
    QTest::newRow("letter") << u"txtTextur"_s << u"q"_s << false << false;
}

void TestPanel::abgewiesenUeberAuswahl() {
    // A refused keystroke changes nothing, also where it would replace a selection (a box that
    // Tab moves into has all of its text selected).
    QFETCH(QString, box);
    QFETCH(QString, zeichen);
    QFETCH(bool, perEingabemethode);
    QFETCH(bool, abgewiesen);
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start})));
    auswaehlen(w, 1);
    auto* ziel = w.findChild<QLineEdit*>(box);
    ziel->selectAll();
    const QString vorher = ziel->text();
    const MapObjekte objekte = w.Objekte;
    // Text and selection could both be put back after a deletion, but the signal would still have
    // fired. A count of 0 shows that the box was left alone throughout. An accepted character must
    // replace the selection in one change, not as a deletion followed by an insertion.
    QSignalSpy geaendert(ziel, &QLineEdit::textChanged);
    if (perEingabemethode)
        eingabemethode(ziel, zeichen);
    else
        tippen(ziel, zeichen);
    if (abgewiesen) {
        QCOMPARE(ziel->text(), vorher);
        QCOMPARE(ziel->selectedText(), vorher);
        QCOMPARE(geaendert.count(), 0);
        QCOMPARE(w.Objekte, objekte);
    } else {
        QCOMPARE(ziel->text(), zeichen);
        QCOMPARE(geaendert.count(), 1);
    }
}

void TestPanel::einfuegenFiltert_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("eingefuegt");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("markiert"); // characters selected after the cursor
    QTest::newRow("panel box") << u"txtTextur"_s << u"a,b\r\nc€\u2713d"_s << u"stabc€dart"_s << 7
                               << 0;
    QTest::newRow("only characters to drop")
        << u"txtTextur"_s << u",\r\n"_s << u"start"_s << 2 << 0;
    // A paste replaces the selection with what is left of it, also with nothing.
    QTest::newRow("over a selection") << u"txtTextur"_s << u"x,y"_s << u"stxyt"_s << 4 << 2;
    QTest::newRow("only characters to drop, over a selection")
        << u"txtTextur"_s << u",\r\n"_s << u"stt"_s << 2 << 2;
    QTest::newRow("background name") << u"txtHG"_s << u"a,b\u2713c"_s << u"hga,bc"_s << 6 << 0;
    QTest::newRow("background line breaks")
        << u"txtHG"_s << u"wald\r\nwiese\n"_s << u"hgwaldwiese"_s << 11 << 0;
}

void TestPanel::einfuegenFiltert() {
    QFETCH(QString, box);
    QFETCH(QString, eingefuegt);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, markiert);
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start})));
    auswaehlen(w, 1);
    auto* ziel = w.findChild<QLineEdit*>(box);
    ziel->setCursorPosition(2);
    // setSelection moves the cursor to the end of the selection, here 4. Removing the selected
    // text brings it back to 2 before the kept characters are counted on.
    if (markiert > 0) ziel->setSelection(2, markiert);
    QSignalSpy geaendert(ziel, &QLineEdit::textChanged);
    einfuegen(ziel, eingefuegt);
    QCOMPARE(ziel->text(), text);
    QCOMPARE(ziel->cursorPosition(), cursor);
    // An insertion of which nothing is left changes nothing, so nothing is redrawn.
    QCOMPARE(geaendert.count(), text == u"start"_s ? 0 : 1);
    if (ziel != w.txtHG) QCOMPARE(w.Objekte[1].Textur, zuWin1252(text).value());
}

void TestPanel::geladeneZeichenBleiben() {
    // A lone LF and a comma-free CR inside a field come in from a file and must survive edits.
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({"1,150,300,100,10,100,10,a\nb,c\rd,start,"})));
    auswaehlen(w, 1);
    QLineEdit* kapazitaet = panelBox(w, "txtKapazität");
    QCOMPARE(kapazitaet->text(), u"a\nb"_s);
    QCOMPARE(panelBox(w, "txtTötlich")->text(), u"c\rd"_s);
    kapazitaet->setCursorPosition(static_cast<int>(kapazitaet->text().size()));
    anhaengen(kapazitaet, u"x"_s);
    // The filter looks at the incoming text, not at the result. The pasted LF is dropped, while
    // the LF that was loaded between "a" and "b" stays, so the record ends up as "a\nbxy".
    einfuegen(kapazitaet, u"\ny"_s);
    QCOMPARE(w.Objekte[1].Kapazitaet, "a\nbxy");
    // Toetlich was not edited, but the write-back copies its box too. This shows that the lone CR
    // survives the way from file to box to record.
    QCOMPARE(w.Objekte[1].Toetlich, "c\rd");
}

void TestPanel::geladenerHintergrundBleibt() {
    // A background name that a file brought in with a line break in it is saved as it stands.
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start}, "wald\r\nwiese")));
    QCOMPARE(w.txtHG->text(), u"wald\r\nwiese"_s);
    w.txtHG->setCursorPosition(static_cast<int>(w.txtHG->text().size()));
    QTest::keyClicks(w.txtHG, u"x"_s);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"t.txt"_s);
    QVERIFY(w.Map_Speichern(pfad));
    // The background name closes the file. The CR LF in front shows that it begins a line of its
    // own, and the one behind that nothing follows it; the inner line break is saved unchanged.
    QVERIFY(dateiLesen(pfad).endsWith("\r\nwald\r\nwiesex\r\n"));
}

void TestPanel::langerTextUngekuerzt() {
    // 40000 exceeds QLineEdit's default maximum length of 32767. A box left at that default would
    // cut the text while being filled, and the next keystroke would write the shortened value into
    // the record.
    const QByteArray lang(40000, 'q');
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({"1,150,300,100,10,100,10,,," + lang + ","}, lang)));
    auswaehlen(w, 1);
    QCOMPARE(panelBox(w, "txtTextur")->text().size(), lang.size());
    QCOMPARE(w.txtHG->text().size(), lang.size());
    anhaengen(panelBox(w, "txtTextur"), u"r"_s);
    QCOMPARE(w.Objekte[1].Textur, lang.toStdString() + "r");
}

void TestPanel::textGrenze_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("eingabe"); // how the text comes: "tippen" or "einfuegen"
    QTest::addColumn<int>("vorher");      // the box's length before
    QTest::addColumn<int>("dazu");        // the length of what comes
    QTest::addColumn<bool>("genommen");
    // The limit itself is still allowed: 5 + (grenze - 5) gives exactly grenze and is taken,
    // whereas 5 + (grenze - 4) is one more and is refused. The rows with 80 million characters try
    // the same refusal through each way text can enter.
    const int grenze = int(MaxTextlaenge);
    for (const char* box : {"txtTextur", "txtX", "txtHG", "txtTo"}) {
        const QString b = QString::fromLatin1(box);
        QTest::addRow("%s: a paste up to the limit", box)
            << b << u"einfuegen"_s << 5 << grenze - 5 << true;
        QTest::addRow("%s: a paste one past", box)
            << b << u"einfuegen"_s << 5 << grenze - 4 << false;
        QTest::addRow("%s: a keystroke at the limit", box)
            << b << u"tippen"_s << grenze << 1 << false;
    }
    QTest::newRow("txtTextur: a paste of 80 MB")
        << u"txtTextur"_s << u"einfuegen"_s << 5 << 80'000'000 << false;
    QTest::newRow("txtTo: a paste of 80 MB")
        << u"txtTo"_s << u"einfuegen"_s << 5 << 80'000'000 << false;
    QTest::newRow("txtTextur: Shift+Insert of 80 MB")
        << u"txtTextur"_s << u"umschalt-einfg"_s << 5 << 80'000'000 << false;
    QTest::newRow("txtTextur: a drop of 80 MB")
        << u"txtTextur"_s << u"ablegen"_s << 5 << 80'000'000 << false;
    QTest::newRow("txtHG: the menu's paste of 80 MB")
        << u"txtHG"_s << u"menue"_s << 5 << 80'000'000 << false;
    QTest::newRow("txtHG: the menu's paste up to the limit")
        << u"txtHG"_s << u"menue"_s << 5 << grenze - 5 << true;
}

// Typing and pasting stop where a map's text must: an edit that would pass the limit is refused
// whole, the box and the record as before.
void TestPanel::textGrenze() {
    QFETCH(QString, box);
    QFETCH(QString, eingabe);
    QFETCH(int, vorher);
    QFETCH(int, dazu);
    QFETCH(bool, genommen);
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start})));
    auswaehlen(w, 1);
    auto* ziel = w.findChild<QLineEdit*>(box);
    QVERIFY(ziel);
    // A number that the digits added keep a number, so that X is written back.
    const QString alt = u"0."_s + QString(vorher - 2, u'1');
    ziel->setText(alt);
    QVERIFY(zeigen(w));
    ziel->setFocus();
    ziel->end(false);
    // Read after setText, which has already written the new text back when the box is txtX. A
    // refused edit must leave the record at this length.
    const std::string vorherImRecord = w.Objekte[1].X;
    const QString dazuText(dazu, u'2');
    if (eingabe == u"tippen"_s) {
        tippen(ziel, dazuText);
    } else if (eingabe == u"einfuegen"_s) {
        einfuegen(ziel, dazuText);
    } else if (eingabe == u"umschalt-einfg"_s) {
        QGuiApplication::clipboard()->setText(dazuText);
        QTest::keyClick(ziel, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (eingabe == u"ablegen"_s) {
        // The drop event refers to this object without owning it, so it has to outlive both
        // events. Qt passes a drop to the widget that accepted the drag when it entered, which is
        // why the enter event is sent first.
        QMimeData daten;
        daten.setText(dazuText);
        const QPoint punkt = ziel->rect().center();
        QDragEnterEvent hinein(punkt, Qt::CopyAction, &daten, Qt::LeftButton, {});
        QApplication::sendEvent(ziel, &hinein);
        QDropEvent ablegen(QPointF(punkt), Qt::CopyAction, &daten, Qt::LeftButton, {});
        QApplication::sendEvent(ziel, &ablegen);
    } else {
        // The box's own menu, with "Einfügen" taken from it.
        QGuiApplication::clipboard()->setText(dazuText);
        QContextMenuEvent menue(QContextMenuEvent::Mouse, ziel->rect().center(),
                                ziel->mapToGlobal(ziel->rect().center()));
        QApplication::sendEvent(ziel, &menue);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* aktion = nullptr;
        // The label depends on the language, but the menu text ends with the shortcut in its
        // native form, so the action is found by that ending.
        for (QAction* a : menu->actions())
            if (a->text().endsWith(
                    QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
                aktion = a;
        QVERIFY(aktion);
        // The menu offers the paste only if the clipboard's text fits. Too long a text shows as a
        // disabled entry, and the action is then not triggered.
        QCOMPARE(aktion->isEnabled(), genommen);
        menu->close();
        if (aktion->isEnabled()) aktion->trigger();
    }
    QCOMPARE(ziel->text().size(), genommen ? vorher + dazu : vorher);
    if (!genommen) QCOMPARE(ziel->text(), alt);
    if (box == u"txtX"_s)
        QCOMPARE(w.Objekte[1].X.size(), genommen ? size_t(vorher + dazu) : vorherImRecord.size());
    // Painting the box shows what it holds.
    w.repaint();
}

namespace {

// The rows of an image that hold ink: pixels much darker than any box or label background.
QList<int> tintenzeilen(const QImage& bild, int links, int rechts) {
    QList<int> zeilen;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = links; x < rechts; ++x)
            if (qGray(bild.pixel(x, y)) < 100) {
                zeilen << y;
                break;
            }
    return zeilen;
}

} // namespace

void TestPanel::jederWertGanzSichtbar() {
    // Capitals, descenders and underscores in every box: each must show whole in the window,
    // as the box alone shows it, and level with its label.
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({Start})));
    // Writes straight into the record, past the numeric rule, so the geometry boxes can show
    // letters as well. This has to come before the selection, which copies the record into the
    // boxes.
    for (const auto feld : Eigenschaften)
        w.Objekte[1].*feld = "Xgj_q";
    auswaehlen(w, 1);
    QVERIFY(zeigen(w));
    const QImage fenster = w.grab().toImage();
    // Panel and Feldnamen run in parallel: entry k of one is the label for entry k of the other.
    for (size_t k = 0; k < w.Panel.size(); ++k) {
        QLineEdit* box = w.Panel[k];
        QLabel* label = w.Feldnamen[k];
        const QImage allein = box->grab().toImage();
        // Inside the frame, whose rounded corners blend with whatever lies beneath them.
        const QList<int> zeilen = tintenzeilen(allein, 3, box->width() - 3);
        // Without ink the loop below would compare nothing and pass, and constFirst needs an entry
        // to return.
        QVERIFY(!zeilen.isEmpty());
        const QList<int> beschriftung = tintenzeilen(label->grab().toImage(), 0, label->width());
        for (const int y : zeilen)
            for (int x = 3; x < box->width() - 3; ++x)
                QVERIFY2(fenster.pixel(box->x() + x, box->y() + y) == allein.pixel(x, y),
                         qPrintable(u"%1 row %2"_s.arg(box->objectName()).arg(y)));
        // Adding each widget's y turns the first inked row into a position in the window. Box and
        // label match only if the tops of their letters lie on the same line.
        QCOMPARE(zeilen.constFirst() + box->y(), beschriftung.constFirst() + label->y());
    }
}

void TestPanel::fuellenZeigtDenAnfang() {
    // A value longer than its box shows from its first letter after every fill, also one that
    // leaves the text as it was.
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({"1,150,300,100,10,100,10,,,b_hinderniss_mit_langem_namen,",
                                  "1,150,300,100,10,100,10,,,a_ganz_anderer_langer_name,"})));
    QVERIFY(zeigen(w));
    QLineEdit* textur = panelBox(w, "txtTextur");
    // Object 2 comes twice on purpose: the second fill sets the text that is already there, so a
    // reset tied to a text change would not happen.
    for (const int16_t k : {int16_t{1}, int16_t{2}, int16_t{2}}) {
        auswaehlen(w, k);
        QCOMPARE(textur->cursorPosition(), 0);
        // The cursor position alone does not tell how far the text is scrolled. The picture after
        // the fill must therefore equal one taken after the cursor is set to 0 explicitly.
        const QImage gezeigt = textur->grab().toImage();
        textur->setCursorPosition(0);
        QCOMPARE(textur->grab().toImage(), gezeigt);
        // Scrolls to the end of the long value, so that the next fill has something to undo.
        textur->end(false);
    }
}

QTEST_MAIN(TestPanel)
#include "test_panel.moc"
