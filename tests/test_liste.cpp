// SPDX-License-Identifier: MIT
// The object list and the editing commands: the click with its nested re-run, delete with its
// question, the two move commands, "Ordnen" and "Erstellen".
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "Neuaufbau.h"
#include "frmMain.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Objects 1..n of type 1, each with its own place and texture, boxes 10 x 10 side by side.
QByteArray map(int n) {
    QByteArrayList zeilen;
    for (int i = 1; i <= n; ++i)
        zeilen << "1," + QByteArray::number(20 * i) + ",400,100,10,100,10,,,t" +
                      QByteArray::number(i) + ",";
    return mapDatei(zeilen);
}

// A list entry by its row, or none.
using Zeile = std::optional<int>;
constexpr Zeile Keine = std::nullopt;

// A point of the list below its last entry (the lists of these tests are short).
QPoint unterDemLetzten(const frmMain& w) {
    return QPoint(20, w.lst1->viewport()->height() - 5);
}

// Presses and releases the left button on object i's box without moving.
void kastenDruecken(frmMain& w, size_t i) {
    QTest::mouseClick(w.picMain, Qt::LeftButton, {}, kastenMitte(w, i));
}

bool panelZeigt(const frmMain& w, int16_t k) {
    for (size_t f = 0; f < w.Panel.size(); ++f) {
        const QString soll =
            k == -1 ? QString()
                    : QString::fromStdString(w.Objekte[static_cast<size_t>(k)].*Eigenschaften[f]);
        if (w.Panel[f]->text() != soll) return false;
    }
    return true;
}

std::vector<QPointF> kastenOrte(const frmMain& w) {
    std::vector<QPointF> orte;
    for (const Kasten& k : w.picMain->pic1)
        orte.emplace_back(k.Left, k.Top);
    return orte;
}

// Answers the delete question with ja and counts how often it was asked.
struct Loeschfrage {
    Loeschfrage(frmMain& w, bool ja) {
        w.dialoge.Loeschen_Bestaetigen = [this, ja](QWidget*) {
            ++gestellt;
            return ja;
        };
    }
    Loeschfrage(const Loeschfrage&) = delete;
    Loeschfrage& operator=(const Loeschfrage&) = delete;
    int gestellt = 0;
};

enum class Vorher { Leer, AnderesObjekt, KastenGedrueckt, HintergrundGeklickt };

// The width that entry p needs to be shown whole, as Qt's own delegate lays it out in the list.
int breiteNoetig(const frmMain& w, int p) {
    QStyleOptionViewItem option;
    option.initFrom(w.lst1);
    option.font = w.lst1->font();
    option.widget = w.lst1;
    return QStyledItemDelegate().sizeHint(option, w.lst1->model()->index(p, 0)).width();
}

// True when the list shows entry p whole: its row is as wide as its text, and the horizontal
// scroll bar reaches the row's end.
bool ganzGezeigt(const frmMain& w, int p) {
    const int noetig = breiteNoetig(w, p);
    const QScrollBar* balken = w.lst1->horizontalScrollBar();
    return w.lst1->visualRect(w.lst1->model()->index(p, 0)).width() >= noetig &&
           balken->maximum() + w.lst1->viewport()->width() >= noetig;
}

// A type-17 object far to the right: its entry is wider than the list.
const QByteArray weit = "17,123456789,400,100,10,100,10,1,,tuer,,";

enum class Breitenschritt {
    Geladen,
    Erstellen,
    Ordnen,
    PanelEdit,
    Geloescht,
    GeloeschtUndZurueck,
    NeuGeladen
};

enum class Geste { StrgKlick, StrgLeertaste, KlickUnterDemLetzten };

} // namespace

class TestListe : public QObject {
    Q_OBJECT

private slots:
    void klick_data();
    void klick();
    void klickAufMarkiertenEintrag();
    void markierungBleibt_data();
    void markierungBleibt();
    void eintraegeGanz_data();
    void eintraegeGanz();
    void zeilenumbruchAlsZeichen();
    void jedesZeichenGanz();
    void verschieben_data();
    void verschieben();
    void verschiebenWirkungslos_data();
    void verschiebenWirkungslos();
    void loeschen_data();
    void loeschen();
    void loeschenPerDoppelklick_data();
    void loeschenPerDoppelklick();
    void doppelklickAufLeereListe_data();
    void doppelklickAufLeereListe();
    void nurLinkeTaste_data();
    void nurLinkeTaste();
    void entfTaste_data();
    void entfTaste();
    void loeschFrage_data();
    void loeschFrage();
    void erstellenZweimal();
    void erstellenAufVollerMap();
    void ordnen_data();
    void ordnen();
    void modellBeiJederAenderung();
};

void TestListe::klick_data() {
    QTest::addColumn<Vorher>("vorher");
    QTest::addColumn<bool>("perMaus");
    QTest::newRow("leeres Panel, Mausklick") << Vorher::Leer << true;
    QTest::newRow("leeres Panel, vom Programm") << Vorher::Leer << false;
    QTest::newRow("anderes Objekt, Mausklick") << Vorher::AnderesObjekt << true;
    QTest::newRow("anderes Objekt, vom Programm") << Vorher::AnderesObjekt << false;
    QTest::newRow("Kasten gedrueckt, Mausklick") << Vorher::KastenGedrueckt << true;
    // The entry is still highlighted, the selection is gone: the click brings it back.
    QTest::newRow("Hintergrund geklickt, Mausklick") << Vorher::HintergrundGeklickt << true;
}

void TestListe::klick() {
    QFETCH(Vorher, vorher);
    QFETCH(bool, perMaus);
    frmMain w;
    QVERIFY(mapLaden(w, map(5)));
    QVERIFY(zeigen(w));
    if (vorher == Vorher::AnderesObjekt) eintragKlicken(w, 0);
    if (vorher == Vorher::KastenGedrueckt) {
        kastenDruecken(w, 3);
        QCOMPARE(w.Listenposition(), -1);
    }
    if (vorher == Vorher::HintergrundGeklickt) {
        eintragKlicken(w, 2);
        QTest::mouseClick(w.picMain, Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(w.AktObjekt, -1);
        QCOMPARE(w.Listenposition(), 2);
    }
    const MapObjekte davor = w.Objekte;
    const Neuaufbau neuaufbau(w.lst1->model());

    if (perMaus)
        eintragKlicken(w, 2);
    else
        w.Listenposition_Setzen(2);

    QCOMPARE(w.AktObjekt, 3);
    QVERIFY(panelZeigt(w, 3));
    QCOMPARE(w.Listenposition(), 2);
    QCOMPARE(w.Sperre, false);
    QCOMPARE(w.Objekte, davor);
    // Only a panel that showed other texts redraws; the one that already showed them keeps the
    // list.
    QCOMPARE(neuaufbau.keiner(),
             vorher == Vorher::KastenGedrueckt || vorher == Vorher::HintergrundGeklickt);
    // The panel now edits object 3 alone.
    anhaengen(panelBox(w, "txtTextur"), u"x"_s);
    QCOMPARE(w.Objekte[3].Textur, "t3x");
    w.Objekte[3].Textur = "t3";
    QCOMPARE(w.Objekte, davor);
}

void TestListe::klickAufMarkiertenEintrag() {
    frmMain w;
    QVERIFY(mapLaden(w, map(5)));
    QVERIFY(zeigen(w));
    eintragKlicken(w, 2);
    const Neuaufbau neuaufbau(w.lst1->model());
    eintragKlicken(w, 2);
    w.Listenposition_Setzen(2);
    QVERIFY(neuaufbau.keiner());
    QCOMPARE(w.Listenposition(), 2);
    QCOMPARE(w.AktObjekt, 3);
    QVERIFY(panelZeigt(w, 3));
}

void TestListe::markierungBleibt_data() {
    QTest::addColumn<Geste>("geste");
    QTest::newRow("Strg+Klick auf den markierten Eintrag") << Geste::StrgKlick;
    QTest::newRow("Strg+Leertaste") << Geste::StrgLeertaste;
    QTest::newRow("Klick unter den letzten Eintrag") << Geste::KlickUnterDemLetzten;
}

void TestListe::markierungBleibt() {
    // A list box of one choice keeps its highlighted entry, so the commands still find it.
    QFETCH(Geste, geste);
    frmMain w;
    QVERIFY(mapLaden(w, map(3)));
    QVERIFY(zeigen(w));
    eintragKlicken(w, 1);
    const MapObjekte davor = w.Objekte;

    switch (geste) {
    case Geste::StrgKlick:
        QTest::mouseClick(w.lst1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          eintragMitte(w, 1));
        break;
    case Geste::StrgLeertaste:
        QTest::keyClick(w.lst1, Qt::Key_Space, Qt::ControlModifier);
        break;
    case Geste::KlickUnterDemLetzten:
        QTest::mouseClick(w.lst1->viewport(), Qt::LeftButton, {}, unterDemLetzten(w));
        break;
    }

    QCOMPARE(w.Listenposition(), 1);
    QCOMPARE(w.AktObjekt, 2);
    QVERIFY(panelZeigt(w, 2));
    QCOMPARE(w.Objekte, davor);
    QTest::mouseClick(w.cmdUnten, Qt::LeftButton);
    QCOMPARE(w.Listenposition(), 2);
    QCOMPARE(w.Objekte[3], davor[2]);
}

void TestListe::eintraegeGanz_data() {
    QTest::addColumn<Breitenschritt>("schritt");
    QTest::newRow("der erste Eintrag breit") << Breitenschritt::Geladen;
    QTest::newRow("ein kurzer Eintrag dazu") << Breitenschritt::Erstellen;
    QTest::newRow("geordnet") << Breitenschritt::Ordnen;
    QTest::newRow("im Panel breiter gemacht") << Breitenschritt::PanelEdit;
    QTest::newRow("der breite geloescht") << Breitenschritt::Geloescht;
    QTest::newRow("das Loeschen zurueckgenommen") << Breitenschritt::GeloeschtUndZurueck;
    QTest::newRow("eine schmale Map geladen") << Breitenschritt::NeuGeladen;
}

void TestListe::eintraegeGanz() {
    // Every entry is shown whole, whichever is the widest, however the entries change.
    QFETCH(Breitenschritt, schritt);
    frmMain w;
    Loeschfrage fragen(w, true);
    QVERIFY(mapLaden(w, mapDatei({weit, "1,20,400,100,10,100,10,,,t,", "3,40,400,8,1,8,1,,,z,"})));
    QVERIFY(zeigen(w));
    bool breit = true; // an entry wider than the list is left
    switch (schritt) {
    case Breitenschritt::Geladen:
        break;
    case Breitenschritt::Erstellen:
        QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
        break;
    case Breitenschritt::Ordnen:
        QTest::mouseClick(w.cmdOrdnen, Qt::LeftButton);
        break;
    case Breitenschritt::PanelEdit:
        QVERIFY(mapLaden(w, map(3)));
        eintragKlicken(w, 1);
        anhaengen(panelBox(w, "txtX"), QString(30, u'0'));
        break;
    case Breitenschritt::Geloescht:
        eintragDoppelklicken(w, 0);
        breit = false;
        break;
    case Breitenschritt::GeloeschtUndZurueck:
        eintragDoppelklicken(w, 0);
        w.verlauf.undo();
        break;
    case Breitenschritt::NeuGeladen:
        QVERIFY(mapLaden(w, map(3)));
        breit = false;
        break;
    }
    QCoreApplication::processEvents();

    int breitester = 0;
    for (int p = 0; p < w.lst1->model()->rowCount(); ++p) {
        QVERIFY2(ganzGezeigt(w, p), qPrintable(eintraege(w)[p]));
        breitester = std::max(breitester, breiteNoetig(w, p));
    }
    if (breit) {
        QVERIFY(breitester > w.lst1->viewport()->width());
        QVERIFY(w.lst1->horizontalScrollBar()->isVisible());
    } else {
        // Nothing wider than the list is left: the bar has gone with it.
        QCOMPARE(w.lst1->horizontalScrollBar()->maximum(), 0);
    }
}

void TestListe::zeilenumbruchAlsZeichen() {
    // A lone CR or LF that a file brought into X or Y is shown as a mark on one line; a screen
    // reader gets the entry as it is stored.
    frmMain w;
    QVERIFY(mapLaden(w, mapDatei({"1,7\r8,400,100,10,100,10,,,t,", "1,20,400,100,10,100,10,,,t,",
                                  "1,30,40\n0,100,10,100,10,,,t,"})));
    QVERIFY(zeigen(w));
    // The same rows as plain text with the marks, in a plain list of the same font and size.
    QStringListModel zeichen({u"1-Start ( 7\u240D8 | 400 )"_s, u"1-Start ( 20 | 400 )"_s,
                              u"1-Start ( 30 | 40\u240A0 )"_s});
    QListView vergleich;
    vergleich.setModel(&zeichen);
    vergleich.setFont(w.lst1->font());
    vergleich.setUniformItemSizes(true);
    vergleich.setFocusPolicy(Qt::NoFocus);
    vergleich.resize(w.lst1->size());
    vergleich.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vergleich));
    w.lst1->clearFocus();
    QCoreApplication::processEvents();

    const QAbstractItemModel* m = w.lst1->model();
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(w.lst1);
    QVERIFY(liste && liste->tableInterface());
    for (int p = 0; p < 3; ++p) {
        const QRect zeile = w.lst1->visualRect(m->index(p, 0));
        QCOMPARE(zeile.height(), vergleich.visualRect(zeichen.index(1)).height());
        QCOMPARE(w.lst1->viewport()->grab(zeile).toImage(),
                 vergleich.viewport()->grab(vergleich.visualRect(zeichen.index(p))).toImage());
        QAccessibleInterface* zelle = liste->tableInterface()->cellAt(p, 0);
        QVERIFY(zelle);
        QCOMPARE(zelle->text(QAccessible::Name), m->index(p, 0).data().toString());
    }
    QCOMPARE(m->index(0, 0).data().toString(), u"1-Start ( 7\r8 | 400 )"_s);
}

void TestListe::jedesZeichenGanz() {
    // The width is a bound from the entry's characters: no byte of a field may make the text
    // wider than that, a tab's stop and the marks for CR and LF included.
    frmMain w;
    QVERIFY(zeigen(w));
    for (int b = 1; b < 256; ++b) {
        if (b == ',') continue;
        const QByteArray x(80, static_cast<char>(b));
        QVERIFY(mapLaden(w, mapDatei({"1," + x + ",400,100,10,100,10,,,t,"})));
        QCoreApplication::processEvents();
        QVERIFY2(ganzGezeigt(w, 0), qPrintable(QString::number(b)));
    }
}

void TestListe::verschieben_data() {
    QTest::addColumn<bool>("nachUnten");
    QTest::addColumn<int>("von");
    QTest::newRow("nach unten, zweiter von vier") << true << 1;
    QTest::newRow("nach unten, dritter von vier") << true << 2;
    QTest::newRow("nach oben, zweiter von vier") << false << 1;
    QTest::newRow("nach oben, letzter von vier") << false << 3;
}

void TestListe::verschieben() {
    QFETCH(bool, nachUnten);
    QFETCH(int, von);
    frmMain w;
    QVERIFY(mapLaden(w, map(4)));
    QVERIFY(zeigen(w));
    eintragKlicken(w, von);
    const MapObjekte davor = w.Objekte;
    const std::vector<QPointF> orte = kastenOrte(w);

    QTest::mouseClick(nachUnten ? w.cmdUnten : w.cmdoben, Qt::LeftButton);

    const int nach = von + (nachUnten ? 1 : -1);
    MapObjekte erwartet = davor;
    std::swap(erwartet[static_cast<size_t>(von + 1)], erwartet[static_cast<size_t>(nach + 1)]);
    QCOMPARE(w.Objekte, erwartet);
    QCOMPARE(w.Listenposition(), nach);
    QCOMPARE(w.AktObjekt, nach + 1);
    QVERIFY(panelZeigt(w, static_cast<int16_t>(nach + 1)));
    QCOMPARE(w.Objekte[static_cast<size_t>(nach + 1)], davor[static_cast<size_t>(von + 1)]);
    QCOMPARE(w.Sperre, false);
    QCOMPARE(eintraege(w).size(), 4);
    QCOMPARE(eintraege(w)[nach], u"1-Start ( "_s + QString::number(20 * (von + 1)) + u" | 400 )"_s);
    // No box moved; the next redraw puts each at its own record's place, the same picture.
    QCOMPARE(kastenOrte(w), orte);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    std::vector<QPointF> getauscht = orte;
    std::swap(getauscht[static_cast<size_t>(von + 1)], getauscht[static_cast<size_t>(nach + 1)]);
    QCOMPARE(kastenOrte(w), getauscht);
}

void TestListe::verschiebenWirkungslos_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<Zeile>("zeile"); // clicked before
    QTest::addColumn<bool>("kasten"); // then the box of object 3 pressed
    QTest::addColumn<bool>("nachUnten");
    QTest::newRow("nach oben, erster") << 4 << Zeile(0) << false << false;
    QTest::newRow("nach oben, keiner") << 4 << Keine << false << false;
    QTest::newRow("nach unten, letzter") << 4 << Zeile(3) << false << true;
    QTest::newRow("nach unten, keiner") << 4 << Keine << false << true;
    QTest::newRow("nach unten, einziges Objekt") << 1 << Zeile(0) << false << true;
    // Pressing the box of another object than the clicked one's changes the panel: the redraws
    // take the highlight away.
    QTest::newRow("nach oben, Kasten gedrueckt") << 4 << Zeile(1) << true << false;
    QTest::newRow("nach unten, Kasten gedrueckt") << 4 << Zeile(1) << true << true;
}

void TestListe::verschiebenWirkungslos() {
    QFETCH(int, anzahl);
    QFETCH(Zeile, zeile);
    QFETCH(bool, kasten);
    QFETCH(bool, nachUnten);
    frmMain w;
    QVERIFY(mapLaden(w, map(anzahl)));
    QVERIFY(zeigen(w));
    if (zeile) eintragKlicken(w, *zeile);
    if (kasten) {
        kastenDruecken(w, 3);
        QCOMPARE(w.AktObjekt, 3);
    }
    const MapObjekte davor = w.Objekte;
    const int markiert = w.Listenposition();
    const int16_t aktObjekt = w.AktObjekt;
    const Neuaufbau neuaufbau(w.lst1->model());

    QTest::mouseClick(nachUnten ? w.cmdUnten : w.cmdoben, Qt::LeftButton);

    QCOMPARE(w.Objekte, davor);
    QVERIFY(neuaufbau.keiner());
    QCOMPARE(w.Listenposition(), markiert);
    QCOMPARE(w.AktObjekt, aktObjekt);
}

void TestListe::loeschen_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<Zeile>("zeile"); // clicked before the double-click
    QTest::addColumn<bool>("kasten"); // the box of object 2 pressed instead
    QTest::addColumn<Zeile>("ort");   // the entry double-clicked, none: below the last entry
    QTest::addColumn<bool>("ja");
    QTest::addColumn<int>("geloescht"); // the object that goes, 0 for none
    QTest::newRow("Nein") << 3 << Zeile(1) << false << Zeile(1) << false << 0;
    QTest::newRow("Ja, mittleres") << 3 << Zeile(1) << false << Zeile(1) << true << 2;
    QTest::newRow("Ja, letztes") << 3 << Zeile(2) << false << Zeile(2) << true << 3;
    QTest::newRow("Ja, einziges") << 1 << Zeile(0) << false << Zeile(0) << true << 1;
    QTest::newRow("Ja, leere Liste") << 0 << Keine << false << Keine << true << 0;
    QTest::newRow("Ja, keine Markierung") << 3 << Keine << true << Keine << true << 0;
    // Anywhere in the list a double-click is the list's; its first click below the last entry
    // leaves the highlight where it was, so the highlighted entry's object goes.
    QTest::newRow("Ja, unter dem letzten Eintrag") << 3 << Zeile(1) << false << Keine << true << 2;
}

void TestListe::loeschen() {
    QFETCH(int, anzahl);
    QFETCH(Zeile, zeile);
    QFETCH(bool, kasten);
    QFETCH(Zeile, ort);
    QFETCH(bool, ja);
    QFETCH(int, geloescht);
    frmMain w;
    Loeschfrage fragen(w, ja);
    QVERIFY(mapLaden(w, map(anzahl)));
    QVERIFY(zeigen(w));
    if (zeile) eintragKlicken(w, *zeile);
    if (kasten) kastenDruecken(w, 2);
    const MapObjekte davor = w.Objekte;
    const int16_t aktObjekt = w.AktObjekt;
    const Neuaufbau neuaufbau(w.lst1->model());

    if (ort)
        eintragDoppelklicken(w, *ort);
    else
        doppelklicken(w, unterDemLetzten(w));

    QCOMPARE(fragen.gestellt, 1);
    // Redrawn after either answer (an empty list has nothing that could show it).
    if (anzahl > 0) QVERIFY(!neuaufbau.keiner());
    QCOMPARE(w.Listenposition(), -1);
    MapObjekte erwartet = davor;
    if (geloescht != 0) erwartet.erase(erwartet.begin() + geloescht);
    QCOMPARE(w.Objekte, erwartet);
    const int n = Anzahl(erwartet);
    QCOMPARE(w.picMain->pic1.size(), static_cast<size_t>(n + 1));
    QCOMPARE(w.lst1->model()->rowCount(), n);
    QCOMPARE(w.lblAnzahl->text(), u"Anzahl an Objekten : "_s + QString::number(n));
    // Every remaining box stands at its own record's place.
    for (size_t i = 1; i < w.picMain->pic1.size(); ++i)
        QCOMPARE(w.picMain->pic1[i].Left, std::stof(w.Objekte[i].X));
    if (geloescht != 0) {
        // The selection and the panel no longer name the deleted object: typing writes nowhere.
        QCOMPARE(w.AktObjekt, -1);
        QVERIFY(panelZeigt(w, -1));
        QCOMPARE(w.Sperre, false);
        for (const char* wert :
             {"txtX", "txtY", "txtWidth", "txtDivWidth", "txtHeight", "txtDivHeight", "txtTextur"})
            anhaengen(panelBox(w, wert), u"1"_s);
        QCOMPARE(w.Objekte, erwartet);
    } else {
        QCOMPARE(w.AktObjekt, aktObjekt);
        if (aktObjekt >= 1) QVERIFY(panelZeigt(w, aktObjekt));
    }
}

void TestListe::loeschenPerDoppelklick_data() {
    QTest::addColumn<bool>("vorherGeklickt");
    QTest::newRow("markierter Eintrag") << true;
    QTest::newRow("neuer Eintrag") << false;
}

void TestListe::loeschenPerDoppelklick() {
    // A double-click asks once and deletes the entry's object, also when its first click is
    // the one that selects the entry (and redraws).
    QFETCH(bool, vorherGeklickt);
    frmMain w;
    Loeschfrage fragen(w, true);
    QVERIFY(mapLaden(w, map(3)));
    QVERIFY(zeigen(w));
    if (vorherGeklickt) eintragKlicken(w, 1);
    eintragDoppelklicken(w, 1);
    QCOMPARE(fragen.gestellt, 1);
    QCOMPARE(eintraege(w), QStringList({u"1-Start ( 20 | 400 )"_s, u"1-Start ( 60 | 400 )"_s}));
}

void TestListe::doppelklickAufLeereListe_data() {
    QTest::addColumn<bool>("ja");
    QTest::newRow("Ja") << true;
    QTest::newRow("Nein") << false;
}

void TestListe::doppelklickAufLeereListe() {
    // Right after start: the question is asked and the redraw after it gives the count its text.
    QFETCH(bool, ja);
    frmMain w;
    Loeschfrage fragen(w, ja);
    QVERIFY(zeigen(w));
    QCOMPARE(w.lblAnzahl->text(), QString());
    doppelklicken(w, QPoint(50, 50));
    QCOMPARE(fragen.gestellt, 1);
    QCOMPARE(w.lblAnzahl->text(), u"Anzahl an Objekten : 0"_s);
    QCOMPARE(w.Objekte.size(), size_t{1});
}

void TestListe::nurLinkeTaste_data() {
    QTest::addColumn<Qt::MouseButton>("taste");
    QTest::newRow("rechts") << Qt::RightButton;
    QTest::newRow("Mitte") << Qt::MiddleButton;
}

void TestListe::nurLinkeTaste() {
    // Other buttons neither highlight, nor click, nor double-click; the arrow keys still move.
    QFETCH(Qt::MouseButton, taste);
    frmMain w;
    Loeschfrage fragen(w, true);
    QVERIFY(mapLaden(w, map(3)));
    QVERIFY(zeigen(w));
    const MapObjekte davor = w.Objekte;

    eintragKlicken(w, 1, taste);
    QCOMPARE(w.Listenposition(), -1);
    QCOMPARE(w.AktObjekt, -1);
    QVERIFY(panelZeigt(w, -1));
    eintragDoppelklicken(w, 1, taste);
    QCOMPARE(w.Listenposition(), -1);

    eintragKlicken(w, 0);
    eintragKlicken(w, 2, taste);
    QCOMPARE(w.Listenposition(), 0);
    QCOMPARE(w.AktObjekt, 1);
    QVERIFY(panelZeigt(w, 1));
    eintragDoppelklicken(w, 2, taste);
    doppelklicken(w, unterDemLetzten(w), taste);
    QCOMPARE(fragen.gestellt, 0);
    QCOMPARE(w.Objekte, davor);
    QCOMPARE(w.Listenposition(), 0);

    QTest::keyClick(w.lst1, Qt::Key_Down);
    QCOMPARE(w.Listenposition(), 1);
    QCOMPARE(w.AktObjekt, 2);
}

void TestListe::entfTaste_data() {
    QTest::addColumn<Zeile>("zeile"); // highlighted before
    QTest::addColumn<bool>("ja");
    QTest::addColumn<int>("geloescht"); // the object that goes, 0 for none
    QTest::newRow("Ja") << Zeile(1) << true << 2;
    QTest::newRow("Nein") << Zeile(1) << false << 0;
    QTest::newRow("nichts markiert") << Keine << true << 0;
}

void TestListe::entfTaste() {
    // Delete on a highlighted entry is the list's delete: the same question, the same steps.
    QFETCH(Zeile, zeile);
    QFETCH(bool, ja);
    QFETCH(int, geloescht);
    frmMain w;
    Loeschfrage fragen(w, ja);
    QVERIFY(mapLaden(w, map(3)));
    QVERIFY(zeigen(w));
    if (zeile) eintragKlicken(w, *zeile);
    MapObjekte erwartet = w.Objekte;
    if (geloescht != 0) erwartet.erase(erwartet.begin() + geloescht);
    const Neuaufbau neuaufbau(w.lst1->model());

    QTest::keyClick(w.lst1, Qt::Key_Delete);

    QCOMPARE(fragen.gestellt, zeile ? 1 : 0);
    QCOMPARE(w.Objekte, erwartet);
    QCOMPARE(neuaufbau.keiner(), !zeile);
    QCOMPARE(w.Listenposition(), -1);
    QCOMPARE(w.picMain->pic1.size(), erwartet.size());
    if (geloescht != 0) {
        QCOMPARE(w.AktObjekt, -1);
        QVERIFY(panelZeigt(w, -1));
    }
}

void TestListe::loeschFrage_data() {
    QTest::addColumn<QMessageBox::StandardButton>("antwort");
    QTest::addColumn<int>("danach");
    QTest::newRow("Ja") << QMessageBox::Yes << 1;
    QTest::newRow("Nein") << QMessageBox::No << 2;
}

void TestListe::loeschFrage() {
    QFETCH(QMessageBox::StandardButton, antwort);
    QFETCH(int, danach);
    frmMain w; // with the real dialogs
    QVERIFY(mapLaden(w, map(2)));
    QVERIFY(zeigen(w));
    eintragKlicken(w, 1);
    // Read while the question is open, compared once it is answered.
    QString titel, text, parent;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QMessageBox::StandardButtons knoepfe;
    bool jaVorgabe = false;
    bool gesehen = false;
    QTimer::singleShot(0, &w, [&] {
        auto* frage = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!frage) return;
        gesehen = true;
        titel = frage->windowTitle();
        text = frage->text();
        symbol = frage->icon();
        knoepfe = frage->standardButtons();
        jaVorgabe = frage->defaultButton() == frage->button(QMessageBox::Yes);
        parent = frage->parentWidget() ? frage->parentWidget()->objectName() : QString();
        frage->button(antwort)->click();
    });
    w.lst1_DblClick();
    QVERIFY(gesehen);
    QCOMPARE(titel, u"Löschen?"_s);
    QCOMPARE(text, u"Dieses Objekt wirklich löschen?"_s);
    QCOMPARE(symbol, QMessageBox::Critical);
    QCOMPARE(knoepfe, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(jaVorgabe);
    QCOMPARE(parent, u"frmMain"_s);
    QCOMPARE(Anzahl(w.Objekte), danach);
}

void TestListe::erstellenZweimal() {
    frmMain w;
    QVERIFY(zeigen(w));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    w.Objekt[7]->click();
    QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    QTest::mouseClick(w.cmdNeu, Qt::LeftButton);

    QCOMPARE(Anzahl(w.Objekte), 2);
    QCOMPARE(w.Objekte[1].Typ, "7");
    QCOMPARE(w.Objekte[2].Typ, "7");
    QCOMPARE(w.Objekte[1].X, "100");
    QCOMPARE(w.Objekte[2].ID, "1");
    QCOMPARE(w.AktObjekt, 2);
    QVERIFY(panelZeigt(w, 2));
    QCOMPARE(w.Sperre, false);
    QCOMPARE(w.Listenposition(), -1);
    QCOMPARE(eintraege(w), QStringList(2, u"7-Hinderniss ( 100 | 500 )"_s));
    QCOMPARE(w.lblAnzahl->text(), u"Anzahl an Objekten : 2"_s);
    // Each new box is visible, with its corner at the drawing area's top-left corner.
    QCOMPARE(w.picMain->pic1.size(), size_t{3});
    for (size_t i = 1; i <= 2; ++i) {
        const Kasten& k = w.picMain->pic1[i];
        QVERIFY(k.Sichtbar);
        QCOMPARE(QPointF(k.Left, k.Top), QPointF(0, 0));
        QCOMPARE(QSize(k.Width, k.Height), QSize(500, 50));
    }
    QVERIFY(!w.picMain->pic1[0].Sichtbar);
}

void TestListe::erstellenAufVollerMap() {
    frmMain w;
    QVERIFY(mapLaden(w, map(MaxObjekte)));
    QVERIFY(zeigen(w));
    eintragKlicken(w, 0);
    const MapObjekte davor = w.Objekte;
    const Neuaufbau neuaufbau(w.lst1->model());
    QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    QCOMPARE(w.Objekte, davor);
    QCOMPARE(w.picMain->pic1.size(), davor.size());
    QVERIFY(neuaufbau.keiner());
    QCOMPARE(w.AktObjekt, 1);
    QCOMPARE(w.Listenposition(), 0);
}

void TestListe::ordnen_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<bool>("speichern");
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<int>("neuerIndex"); // of the object whose entry was clicked (the second)
    const QByteArray drei = mapDatei(
        {"3,1,500,71,4,47,4,,,z,", "7,2,500,500,1,50,1,,false,b,5,", "1,3,500,100,10,100,10,,,s,"});
    const QStringList geordnet = {u"1-Start ( 3 | 500 )"_s, u"7-Hinderniss ( 2 | 500 )"_s,
                                  u"3-Zorp ( 1 | 500 )"_s};
    QTest::newRow("leere Map") << mapDatei({}) << false << QStringList() << 0;
    QTest::newRow("Ordnen") << drei << false << geordnet << 2;
    QTest::newRow("Speichern") << drei << true << geordnet << 2;
    // The type-1 pass swaps s to the front, then meets "x" and ends there.
    QTest::newRow("Typ ohne Zahl")
        << mapDatei(
               {"3,1,500,71,4,47,4,,,z,", "1,2,500,100,10,100,10,,,s,", "x,3,500,1,1,1,1,,,x,"})
        << false
        << QStringList(
               {u"1-Start ( 2 | 500 )"_s, u"3-Zorp ( 1 | 500 )"_s, u"x-unbekannt ( 3 | 500 )"_s})
        << 1;
}

void TestListe::ordnen() {
    QFETCH(QByteArray, datei);
    QFETCH(bool, speichern);
    QFETCH(QStringList, liste);
    QFETCH(int, neuerIndex);
    frmMain w;
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString ziel = ordner.filePath(u"gespeichert.txt"_s);
    w.dialoge.Datei_Speichern = [&](QWidget*) { return std::optional<QString>(ziel); };
    QVERIFY(mapLaden(w, datei));
    QVERIFY(zeigen(w));
    if (!liste.isEmpty()) eintragKlicken(w, 1);
    const std::string textur = neuerIndex ? w.Objekte[2].Textur : std::string();
    const Neuaufbau neuaufbau(w.lst1->model());

    QTest::mouseClick(speichern ? w.cmdSpeichern : w.cmdOrdnen, Qt::LeftButton);

    if (!liste.isEmpty()) QVERIFY(!neuaufbau.keiner());
    QCOMPARE(eintraege(w), liste);
    QCOMPARE(w.lblAnzahl->text(), u"Anzahl an Objekten : "_s + QString::number(liste.size()));
    QCOMPARE(w.Listenposition(), -1);
    QCOMPARE(QFile::exists(ziel), speichern);
    if (neuerIndex) {
        // The selection followed its object: an edit goes into that object only.
        QCOMPARE(w.AktObjekt, neuerIndex);
        QVERIFY(panelZeigt(w, static_cast<int16_t>(neuerIndex)));
        const MapObjekte davor = w.Objekte;
        anhaengen(panelBox(w, "txtTextur"), u"!"_s);
        QCOMPARE(w.Objekte[static_cast<size_t>(neuerIndex)].Textur, textur + "!");
        for (size_t i = 1; i < davor.size(); ++i) {
            if (i != static_cast<size_t>(neuerIndex)) QCOMPARE(w.Objekte[i], davor[i]);
        }
    }
}

void TestListe::modellBeiJederAenderung() {
    // Qt's own checker watches the list's model through every kind of change the window makes.
    frmMain w;
    w.dialoge.Loeschen_Bestaetigen = [](QWidget*) { return true; };
    const QAbstractItemModelTester pruefer(w.lst1->model(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(mapLaden(w, map(4)));
    QVERIFY(zeigen(w));
    QTest::mouseClick(w.Objekt[7], Qt::LeftButton);
    QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    eintragKlicken(w, 1);
    QTest::mouseClick(w.cmdUnten, Qt::LeftButton);
    eintragKlicken(w, 2);
    QTest::mouseClick(w.cmdoben, Qt::LeftButton);
    eintragDoppelklicken(w, 0);
    QTest::mouseClick(w.cmdOrdnen, Qt::LeftButton);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QVERIFY(mapLaden(w, mapDatei({})));
    QVERIFY(mapLaden(w, map(2)));
    QCOMPARE(w.lst1->model()->rowCount(), 2);
}

QTEST_MAIN(TestListe)
#include "test_liste.moc"
