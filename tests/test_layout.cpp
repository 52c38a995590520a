// SPDX-License-Identifier: MIT
// The window and every control: kind, place, size, caption, font; the type buttons' colours.
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Both push buttons and radio buttons pass the QAbstractButton cast, so one branch serves the two
// kinds. A widget of another kind, such as the canvas or the list, gives a null string, which
// compares equal to the empty caption in its table row.
QString textVon(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) return box->text();
    return {};
}

// One expected control. The rectangle is relative to the window, since steuerelement() looks only
// among the window's direct children. With passtSich set, its size is an approximation and only
// its corner is exact.
struct Zeile {
    const char* name;
    const char* klasse;
    QRect rect;
    const char16_t* text;
    double arial; // point size of its own Arial font, 0 for the window's default
    // Compared only when arial is not 0; a row with the window's default font leaves it unread.
    bool fett;
    bool passtSich; // the label sizes itself to its caption
};

// Places and sizes in pixels, as the designers' layout gives them.
const std::vector<Zeile>& steuerelemente() {
    // Built on the first call and kept for the whole run. The data function hands out indices into
    // this vector and the test reads it again by index, so the order must not change between
    // calls.
    static const std::vector<Zeile> zeilen = [] {
        std::vector<Zeile> z = {
            {"lblAktX", "QLabel", {16, 24, 48, 16}, u"AktX : 0", 9.75, true, true},
            {"cmdjump", "QPushButton", {104, 24, 73, 25}, u"Springe zu :", 0, false, false},
            {"txtTo", "QLineEdit", {184, 24, 57, 19}, u"0", 0, false, false},
            {"cmdLaden", "QPushButton", {256, 24, 73, 25}, u"Map Laden", 0, false, false},
            {"cmdSpeichern", "QPushButton", {336, 24, 89, 25}, u"Map Speichern", 0, false, false},
            {"Label17", "QLabel", {432, 24, 89, 17}, u"Hintergrundbild :", 0, false, false},
            {"txtHG", "QLineEdit", {528, 24, 65, 25}, u"hg", 0, false, false},
            {"cmdUnten", "QPushButton", {608, 24, 73, 25}, u"nach unten", 0, false, false},
            {"cmdOrdnen", "QPushButton", {688, 24, 57, 25}, u"Ordnen", 0, false, false},
            {"cmdoben", "QPushButton", {752, 24, 65, 25}, u"nach oben", 0, false, false},
            {"Command1", "QPushButton", {16, 56, 33, 505}, u"<--", 9, false, false},
            {"picMain", "Leinwand", {56, 56, 502, 502}, u"", 9, false, false},
            {"Command2", "QPushButton", {568, 56, 33, 505}, u"-->", 9, false, false},
            {"lst1", "QListView", {608, 56, 209, 499}, u"", 9, false, false},
            {"lblAnzahl", "QLabel", {616, 560, 3, 13}, u"", 0, false, true},
            {"cmdNeu", "QPushButton", {832, 320, 169, 25}, u"Erstellen", 9, false, false},
            {"lblAktuelleMap", "QLabel", {16, 568, 3, 14}, u"", 8.25, true, true},
        };
        // Index 0 holds type 1, so these captions and the object names in optionen must stay in
        // step.
        static const char16_t* const typen[19] = {u"1-Start",
                                                  u"2-BewegtesHinderniss",
                                                  u"3-Zorp",
                                                  u"4-MG",
                                                  u"5-Laser",
                                                  u"6-Heiltrank",
                                                  u"7-Hinderniss",
                                                  u"8-Munition",
                                                  u"9-PlusEinLeben",
                                                  u"10-Respawn",
                                                  u"11-Schluessel",
                                                  u"12-TeleporterStart",
                                                  u"13-TeleporterZiel",
                                                  u"14-offene Tür",
                                                  u"15-TZiel",
                                                  u"16-Gegner",
                                                  u"17-geschlossene Tür",
                                                  u"18-Minigun",
                                                  u"19-Raketenwerfer"};
        static const char* const optionen[19] = {
            "Objekt1",  "Objekt2",  "Objekt3",  "Objekt4",  "Objekt5",  "Objekt6",  "Objekt7",
            "Objekt8",  "Objekt9",  "Objekt10", "Objekt11", "Objekt12", "Objekt13", "Objekt14",
            "Objekt15", "Objekt16", "Objekt17", "Objekt18", "Objekt19"};
        // Rows are 16 pixels apart but 17 high, so neighbours share one pixel line. The first
        // button starts at y = 8, the last at 8 + 16 * 18 = 296 and ends above "Erstellen" at 320.
        for (int i = 0; i < 19; ++i)
            z.push_back({optionen[i],
                         "QRadioButton",
                         {832, 8 + 16 * i, 161, 17},
                         typen[i],
                         9,
                         false,
                         false});
        // One line of the property panel: breite is the label's width, hoehe the text box's
        // height. All other measures are the same for every line and are filled in by the loop
        // below.
        struct Panelzeile {
            const char* label;
            const char16_t* caption;
            int breite;
            const char* box;
            int hoehe;
        };
        // The position in this array decides the line on the panel, which is why Label5 stands
        // before Label4. The first and last boxes have their own heights, 19 and 16.
        static const Panelzeile panel[16] = {
            {"Label1", u"X :", 13, "txtX", 19},
            {"Label2", u"Y :", 13, "txtY", 22},
            {"Label3", u"Width :", 37, "txtWidth", 22},
            {"Label5", u"DIV-Width :", 60, "txtDivWidth", 22},
            {"Label4", u"Height :", 42, "txtHeight", 22},
            {"Label6", u"DIV-Height :", 65, "txtDivHeight", 22},
            {"Label7", u"Kapazität :", 56, "txtKapazität", 22},
            {"Label8", u"Tötlich :", 42, "txtTötlich", 22},
            {"Label9", u"Textur :", 39, "txtTextur", 22},
            {"Label10", u"ID :", 18, "txtID", 22},
            {"Label11", u"Max_Links :", 64, "txtMaxLinks", 22},
            {"Label12", u"Max_Rechts :", 73, "txtMaxRechts", 22},
            {"Label13", u"Max_Unten :", 67, "txtMaxUnten", 22},
            {"Label14", u"Max_Oben :", 64, "txtMaxOben", 22},
            {"Label15", u"VX :", 20, "txtVX", 22},
            {"Label16", u"VY :", 20, "txtVY", 16},
        };
        for (int k = 0; k < 16; ++k) {
            const int top = 344 + 16 * k;
            z.push_back({panel[k].label,
                         "QLabel",
                         {832, top, panel[k].breite, 15},
                         panel[k].caption,
                         9,
                         false,
                         true});
            z.push_back(
                {panel[k].box, "QLineEdit", {936, top, 65, panel[k].hoehe}, u"", 9, false, false});
        }
        return z;
    }();
    return zeilen;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name without the ending. Every test builds its own frmMain, so clicks
// and selections in one do not carry over to the next.
class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void fenster();
    void steuerelement_data();
    void steuerelement();
    void keineWeiterenSteuerelemente();
    void arialIstMetrischGleich();
    void typenFarben_data();
    void typenFarben();
    void typenSchliessenEinanderAus();
    void typKnopfGanzeFlaeche_data();
    void typKnopfGanzeFlaeche();
    void listeUndLeinwand();
    void zugaenglicheNamen_data();
    void zugaenglicheNamen();
};

void TestLayout::fenster() {
    frmMain w;
    QVERIFY(zeigen(w));
    QCOMPARE(w.windowTitle(), u"MAP-EDITOR for \"Kwelmor\" -  ;-)  - Version 1.6"_s);
    QCOMPARE(w.size(), QSize(1009, 609));
    QCOMPARE(w.minimumSize(), QSize(1009, 609));
    QCOMPARE(w.maximumSize(), QSize(1009, 609));
    // Asks for more than the maximum size; the window has to stay at its fixed size even when
    // resized by code.
    w.resize(1200, 800);
    QCOMPARE(w.size(), QSize(1009, 609));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    // Compares the frame, not the client area, with the part of the screen left free by panels and
    // task bars, so the title bar counts as part of the window's place.
    QCOMPARE(w.frameGeometry().topLeft(), w.screen()->availableGeometry().topLeft());
    // The icon is checked only if the resource is built into the test program; without it the
    // check is skipped, not failed.
    if (QFile::exists(u":/icons/kwelmor-editor-32.png"_s)) QVERIFY(!w.windowIcon().isNull());
}

void TestLayout::steuerelement_data() {
    // Carries only an index into steuerelemente(), so Zeile need not be known to Qt's type system.
    // The control's name becomes the row's name and shows which control failed.
    QTest::addColumn<int>("zeile");
    for (size_t i = 0; i < steuerelemente().size(); ++i)
        QTest::newRow(steuerelemente()[i].name) << static_cast<int>(i);
}

void TestLayout::steuerelement() {
    QFETCH(int, zeile);
    const Zeile& z = steuerelemente()[static_cast<size_t>(zeile)];
    frmMain w;
    // Only direct children count, so geometry() below is in window coordinates and a widget nested
    // inside another control is not found.
    auto* s = w.findChild<QWidget*>(QString::fromUtf8(z.name), Qt::FindDirectChildrenOnly);
    QVERIFY(s);
    // Compares the exact class name from the meta object: a subclass with its own Q_OBJECT would
    // fail here, even though qobject_cast would accept it.
    QCOMPARE(s->metaObject()->className(), z.klasse);
    QCOMPARE(textVon(s), QString::fromUtf16(z.text));
    if (z.passtSich) {
        // Sized to its caption by the font's metrics: Liberation Sans comes within a few pixels
        // of the Arial sizes of the layout.
        QCOMPARE(s->pos(), z.rect.topLeft());
        // Equality with the size hint shows that the label has really been fitted to its current
        // caption, whatever font the machine supplies.
        QCOMPARE(s->size(), s->sizeHint());
        // With an empty caption the table's width and height are not compared; position and size
        // hint are all that is checked for such a label.
        if (!textVon(s).isEmpty()) {
            // For lblAktX, 48 wide in the table, widths from 45 to 51 pass.
            QVERIFY2(qAbs(s->width() - z.rect.width()) <= 3,
                     qPrintable(QString::number(s->width())));
            QVERIFY2(qAbs(s->height() - z.rect.height()) <= 2,
                     qPrintable(QString::number(s->height())));
        }
    } else {
        QCOMPARE(s->geometry(), z.rect);
    }
    if (z.arial == 0) {
        // The text boxes skip shaping, which a long text would pay for at every set.
        QFont erwartet = w.font();
        // QFont's comparison includes the style strategy, so without this adjustment the text
        // boxes would differ from the window's font.
        if (qobject_cast<QLineEdit*>(s)) erwartet.setStyleStrategy(QFont::PreferNoShaping);
        QCOMPARE(s->font(), erwartet);
    } else {
        // family() returns the family that was asked for, not the one the system found. This holds
        // even where Arial is not installed; arialIstMetrischGleich() checks the font actually
        // used.
        QCOMPARE(s->font().family(), u"Arial"_s);
        QCOMPARE(s->font().pointSizeF(), z.arial);
        QCOMPARE(s->font().bold(), z.fett);
    }
    // Label17 and the panel's labels are opaque, the status labels lbl... transparent.
    if (qobject_cast<QLabel*>(s))
        QCOMPARE(s->autoFillBackground(), s->objectName().startsWith(u"Label"_s));
}

// The counterpart of steuerelement(): that test finds missing controls, this one finds extra ones.
// Since both lists keep duplicates, a second control of the same name fails, and so does a child
// without a name.
void TestLayout::keineWeiterenSteuerelemente() {
    frmMain w;
    QStringList namen;
    for (const QWidget* s : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        namen << s->objectName();
    QStringList erwartet;
    for (const Zeile& z : steuerelemente())
        erwartet << QString::fromUtf8(z.name);
    // Sorting makes the comparison independent of the order in which the window creates its
    // children.
    namen.sort();
    erwartet.sort();
    QCOMPARE(namen, erwartet);
}

void TestLayout::arialIstMetrischGleich() {
    frmMain w;
    // QFontInfo describes the font the system really picked. Any other family would make the label
    // size tolerances in steuerelement() unreliable.
    const QString gefunden = QFontInfo(w.lst1->font()).family();
    QVERIFY2(gefunden == u"Arial"_s || gefunden == u"Liberation Sans"_s, qPrintable(gefunden));
}

void TestLayout::typenFarben_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QColor>("farbe");
    const QColor palette[15] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                {255, 0, 0},     {255, 0, 255}, {255, 255, 0}};
    // The 15 colours repeat: type 14 takes the last entry, type 15 wraps to index 0, black, and
    // type 16 gets the same dark blue as type 1.
    for (int typ = 1; typ <= 19; ++typ)
        QTest::addRow("Objekt%d", typ) << typ << palette[typ % 15];
}

void TestLayout::typenFarben() {
    QFETCH(int, typ);
    QFETCH(QColor, farbe);
    frmMain w;
    // Objekt is indexed by the type number itself, starting at 1, unlike the zero-based arrays in
    // the table above.
    QCOMPARE(w.Objekt[static_cast<size_t>(typ)]->palette().color(QPalette::WindowText), farbe);
}

void TestLayout::typenSchliessenEinanderAus() {
    frmMain w;
    // Collects every checked type instead of stopping at the first, so two buttons checked at once
    // would show up as a list of two.
    const auto gewaehlt = [&w] {
        QList<int> typen;
        for (int i = 1; i <= 19; ++i)
            if (w.Objekt[static_cast<size_t>(i)]->isChecked()) typen << i;
        return typen;
    };
    // A new window starts with type 1 chosen, before any click.
    QCOMPARE(gewaehlt(), QList<int>{1});
    w.show();
    QTest::mouseClick(w.Objekt[5], Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(gewaehlt(), QList<int>{5});
    // A second click on the chosen button must leave it checked; there is never a state with no
    // type selected.
    QTest::mouseClick(w.Objekt[5], Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(gewaehlt(), QList<int>{5});
}

void TestLayout::typKnopfGanzeFlaeche_data() {
    QTest::addColumn<QPoint>("punkt");
    // The button covers x from 0 to 160 and y from 0 to 16, so (160, 16) is the last pixel that
    // still belongs to it.
    QTest::newRow("top-left corner") << QPoint(0, 0);
    QTest::newRow("right of the caption") << QPoint(150, 8);
    QTest::newRow("bottom-right corner") << QPoint(160, 16);
    QTest::newRow("below the caption") << QPoint(40, 16);
}

// A click anywhere in the button's 161 x 17 rectangle chooses its type for "Erstellen".
void TestLayout::typKnopfGanzeFlaeche() {
    QFETCH(QPoint, punkt);
    frmMain w;
    QVERIFY(zeigen(w));
    // The click points are worked out for this size; with another size they would no longer mark
    // the edges.
    QCOMPARE(w.Objekt[3]->size(), QSize(161, 17));
    QTest::mouseClick(w.Objekt[3], Qt::LeftButton, {}, punkt);
    QVERIFY(w.Objekt[3]->isChecked());
    // Type 1 is the initial choice, so this shows that the click moved the selection.
    QVERIFY(!w.Objekt[1]->isChecked());
    // Goes on to create an object, which proves that the chosen type reaches the data and not just
    // the button's display.
    QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    QCOMPARE(Anzahl(w.Objekte), 1);
    // The first object is stored at index 1, and its type is compared as text.
    QCOMPARE(w.Objekte[1].Typ, "3");
}

void TestLayout::listeUndLeinwand() {
    frmMain w;
    QVERIFY(w.lst1->uniformItemSizes());
    QCOMPARE(w.lst1->selectionMode(), QAbstractItemView::SingleSelection);
    // The canvas is 502 pixels wide and high on the outside; a frame of one pixel on each side
    // leaves 500 to draw on.
    QCOMPARE(w.picMain->contentsRect().size(), QSize(500, 500));
}

void TestLayout::zugaenglicheNamen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("zugaenglich");
    // Lists every text box of the layout table. The expected names are the captions beside them
    // without the trailing " :", for example "X" for "X :".
    const std::pair<const char*, const char16_t*> boxen[] = {
        {"txtTo", u"Springe zu"},
        {"txtHG", u"Hintergrundbild"},
        {"txtX", u"X"},
        {"txtY", u"Y"},
        {"txtWidth", u"Width"},
        {"txtDivWidth", u"DIV-Width"},
        {"txtHeight", u"Height"},
        {"txtDivHeight", u"DIV-Height"},
        {"txtKapazität", u"Kapazität"},
        {"txtTötlich", u"Tötlich"},
        {"txtTextur", u"Textur"},
        {"txtID", u"ID"},
        {"txtMaxLinks", u"Max_Links"},
        {"txtMaxRechts", u"Max_Rechts"},
        {"txtMaxUnten", u"Max_Unten"},
        {"txtMaxOben", u"Max_Oben"},
        {"txtVX", u"VX"},
        {"txtVY", u"VY"},
    };
    for (const auto& [name, zugaenglich] : boxen)
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf16(zugaenglich);
}

void TestLayout::zugaenglicheNamen() {
    QFETCH(QString, name);
    QFETCH(QString, zugaenglich);
    frmMain w;
    auto* box = w.findChild<QLineEdit*>(name);
    QVERIFY(box);
    // The interface belongs to Qt's accessibility cache, so the test must not delete it.
    const QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(box);
    QVERIFY(schnittstelle);
    QCOMPARE(schnittstelle->role(), QAccessible::EditableText);
    QCOMPARE(schnittstelle->text(QAccessible::Name), zugaenglich);
    // The canvas and the list say what they hold.
    for (QWidget* ansicht : {static_cast<QWidget*>(w.picMain), static_cast<QWidget*>(w.lst1)}) {
        const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(ansicht);
        QVERIFY(a);
        // Only requires some text, so the wording can change without touching this test.
        QVERIFY(!a->text(QAccessible::Name).isEmpty());
        QVERIFY(!a->text(QAccessible::Description).isEmpty());
    }
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestLayout)
#include "test_layout.moc"
