// SPDX-License-Identifier: MIT
#include "frmMain.h"

#include "Eingabefilter.h"
#include "Leinwand.h"
#include "Listenansicht.h"
#include "Listeneintraege.h"
#include "Textwandlung.h"
#include "Typkatalog.h"
#include "Zeilenbilder.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <array>

using namespace Qt::StringLiterals;

namespace {

QFont arial(double punkte, bool fett = false) {
    QFont font(u"Arial"_s);
    font.setPointSizeF(punkte);
    font.setBold(fett);
    return font;
}

// The box lays out and paints the whole text at every set, so it skips the shaping that Latin
// text does not need: a text of a megabyte then shows in a third of the time.
void ohneFormung(QLineEdit* box) {
    QFont font = box->font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    box->setFont(font);
}

// A type button that its whole rectangle chooses, as on the platform the layout comes from: Qt's
// own reacts only on its indicator and caption (QAbstractButton::hitButton).
class Typknopf : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A text box's accessible name: the caption of the label or button before it, without " :".
QString nameNach(const QString& caption) {
    Q_ASSERT(caption.endsWith(u" :"_s));
    return caption.chopped(2);
}

struct Panelzeile {
    const char* label;
    const char16_t* caption;
    int labelBreite;
    const char* box;
    int boxHoehe;
};

// The panel's rows in property order; the label names do not follow it (Label5 is row 3).
constexpr std::array<Panelzeile, 16> Panelzeilen = {{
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
}};

} // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"MAP-EDITOR for \"Kwelmor\" -  ;-)  - Version 1.6"_s);
    setWindowIcon(QIcon(u":/icons/kwelmor-editor-32.png"_s));
    setFixedSize(1009, 609);
    // The default font of the controls that have none of their own: the size of the classic
    // dialog font, in a face that every Debian desktop has metric-compatibly (Liberation Sans).
    setFont(arial(8));
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen())
        move(bildschirm->availableGeometry().topLeft());

    Steuerelemente_Anlegen();
    Form_Load();
}

frmMain::~frmMain() {
    // The history is cleared as it goes, after the members that its signals reach.
    verlauf.disconnect();
}

void frmMain::Steuerelemente_Anlegen() {
    const auto benennen = [](QWidget* w, QString name, int left, int top, int width, int height) {
        w->setObjectName(std::move(name));
        w->setGeometry(left, top, width, height);
    };
    // QLabel would render a caption that looks like markup (a file name with "<b>") as HTML.
    const auto nurText = [this](const QString& caption) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
        return label;
    };
    // A label that sizes itself to its caption (Anzeige_Setzen keeps it so).
    const auto labelAnlegen = [&](QString name, const QString& caption, int left, int top,
                                  int width, int height, const QFont& font) {
        auto* label = nurText(caption);
        benennen(label, std::move(name), left, top, width, height);
        label->setFont(font);
        label->adjustSize();
        return label;
    };
    const auto button = [&](const char16_t* name, const char16_t* caption, int left, int top,
                            int width, int height) {
        auto* b = new QPushButton(QString::fromUtf16(caption), this);
        benennen(b, QString::fromUtf16(name), left, top, width, height);
        b->setAutoDefault(false);
        return b;
    };
    // A text box named after the label beside it, whose edits pass the input filter of its kind.
    const auto textfeld = [&](QString name, const QString& text, int left, int top, int width,
                              int height, const QFont& font, const QString& beschriftung,
                              Eingabefilter::Art art) {
        auto* box = new QLineEdit(text, this);
        benennen(box, std::move(name), left, top, width, height);
        box->setFont(font);
        box->setAccessibleName(nameNach(beschriftung));
        ohneFormung(box);
        new Eingabefilter(box, art, &verlauf);
        return box;
    };

    // Top row.
    lblAktX = labelAnlegen(u"lblAktX"_s, u"AktX : 0"_s, 16, 24, 48, 16, arial(9.75, true));
    cmdjump = button(u"cmdjump", u"Springe zu :", 104, 24, 73, 25);
    txtTo = textfeld(u"txtTo"_s, u"0"_s, 184, 24, 57, 19, font(), cmdjump->text(),
                     Eingabefilter::Art::Sprungziel);
    cmdLaden = button(u"cmdLaden", u"Map Laden", 256, 24, 73, 25);
    cmdSpeichern = button(u"cmdSpeichern", u"Map Speichern", 336, 24, 89, 25);
    Label17 = nurText(u"Hintergrundbild :"_s);
    benennen(Label17, u"Label17"_s, 432, 24, 89, 17);
    Label17->setAutoFillBackground(true);
    txtHG = textfeld(u"txtHG"_s, u"hg"_s, 528, 24, 65, 25, font(), Label17->text(),
                     Eingabefilter::Art::Hintergrund);
    cmdUnten = button(u"cmdUnten", u"nach unten", 608, 24, 73, 25);
    cmdOrdnen = button(u"cmdOrdnen", u"Ordnen", 688, 24, 57, 25);
    cmdoben = button(u"cmdoben", u"nach oben", 752, 24, 65, 25);

    // Canvas and its scroll buttons.
    Command1 = button(u"Command1", u"<--", 16, 56, 33, 505);
    Command1->setFont(arial(9));
    picMain = new Leinwand(this);
    // The drawing area and its 1-pixel border.
    benennen(picMain, u"picMain"_s, 56, 56, Leinwandbreite + 2, Streifenhoehe + 2);
    picMain->setFont(arial(9));
    picMain->setAccessibleName(u"Karte"_s);
    picMain->setAccessibleDescription(
        u"Die Objekte der Map als farbige Kästen, 500 Pixel ab der Weltposition AktX"_s);
    Command2 = button(u"Command2", u"-->", 568, 56, 33, 505);
    Command2->setFont(arial(9));

    // Object list and count.
    lst1Eintraege = new Listeneintraege(Objekte, this);
    auto* ansicht = new Listenansicht(this);
    lst1 = ansicht;
    benennen(lst1, u"lst1"_s, 608, 56, 209, 499);
    // Entries are Latin text, which needs no shaping: rows never shown before paint sooner.
    QFont listenschrift = arial(9);
    listenschrift.setStyleStrategy(QFont::PreferNoShaping);
    lst1->setFont(listenschrift);
    // The entries' widths are then made as a load reads the records, not by the first layout.
    lst1Eintraege->Schrift_Setzen(lst1->font());
    auto* zeilen = new Zeilenbilder(lst1);
    zeilen->Breitester_Text = [this](const QFont& schrift) {
        return lst1Eintraege->Breitester_Text(schrift);
    };
    lst1->setItemDelegate(zeilen);
    // Rows are as wide as the widest entry: one wider than Qt can make a row is cut, not elided.
    lst1->setTextElideMode(Qt::ElideNone);
    lst1->setAccessibleName(u"Objekte"_s);
    lst1->setAccessibleDescription(
        u"Ein Eintrag je Objekt der Map, in ihrer Reihenfolge: Typ und Position (X | Y)"_s);
    lst1->setModel(lst1Eintraege);
    lst1->setSelectionMode(QAbstractItemView::SingleSelection);
    lst1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblAnzahl = labelAnlegen(u"lblAnzahl"_s, QString(), 616, 560, 3, 13, font());

    // Type chooser: radio buttons sharing a parent form one exclusive group.
    for (int i = 1; i <= AnzahlTypen; ++i) {
        auto* option = new Typknopf(ausUtf8(Typ_Beschriftung(i)), this);
        benennen(option, u"Objekt"_s + QString::number(i), 832, 8 + 16 * (i - 1), 161, 17);
        option->setFont(arial(9));
        Objekt[static_cast<size_t>(i)] = option;
    }
    Objekt[1]->setChecked(true);
    cmdNeu = button(u"cmdNeu", u"Erstellen", 832, 320, 169, 25);
    cmdNeu->setFont(arial(9));

    // Property panel. Later rows are created later and so cover the lower edge of the box above:
    // each box shows its top 16 pixels, where its text stands, level with its label (the text
    // would otherwise be centred in the 22 pixels and lose its descenders to the next box).
    for (size_t k = 0; k < Panelzeilen.size(); ++k) {
        const Panelzeile& zeile = Panelzeilen[k];
        const int top = 344 + 16 * static_cast<int>(k);
        auto* label =
            labelAnlegen(QString::fromLatin1(zeile.label), QString::fromUtf16(zeile.caption), 832,
                         top, zeile.labelBreite, 15, arial(9));
        label->setAutoFillBackground(true);
        Feldnamen[k] = label;
        auto* box = textfeld(QString::fromUtf8(zeile.box), QString(), 936, top, 65, zeile.boxHoehe,
                             arial(9), label->text(), Eingabefilter::Art::Panel);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box->setTextMargins(0, -2, 0, 0);
        Panel[k] = box;
    }

    lblAktuelleMap =
        labelAnlegen(u"lblAktuelleMap"_s, QString(), 16, 568, 3, 14, arial(8.25, true));

    // Connections. Every panel box reacts to textChanged, which fires for the program's sets too
    // (only when the text changes): the list and the canvas rely on that chain.
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(cmdjump, &QPushButton::clicked, this, &frmMain::cmdjump_Click);
    // Return in the jump box jumps; the box's own signal, the window has no default button.
    connect(txtTo, &QLineEdit::returnPressed, this, &frmMain::cmdjump_Click);
    connect(cmdLaden, &QPushButton::clicked, this, &frmMain::cmdLaden_Click);
    connect(cmdSpeichern, &QPushButton::clicked, this, &frmMain::cmdSpeichern_Click);
    connect(cmdNeu, &QPushButton::clicked, this, &frmMain::cmdNeu_Click);
    connect(cmdOrdnen, &QPushButton::clicked, this, &frmMain::cmdOrdnen_Click);
    connect(cmdoben, &QPushButton::clicked, this, &frmMain::cmdoben_Click);
    connect(cmdUnten, &QPushButton::clicked, this, &frmMain::cmdUnten_Click);
    for (size_t k = 0; k < Panel.size(); ++k)
        connect(Panel[k], &QLineEdit::textChanged, this,
                [this, feld = static_cast<int>(k)] { Werte_Uebernehmen(AktObjekt, feld); });
    // The background name's edits go into the map; the program's own sets show its name already.
    connect(txtHG, &QLineEdit::textChanged, this, &frmMain::txtHG_Change);
    // The highlight changes synchronously for a click and for the program's own selection alike;
    // a rebuild (model reset) clears it without a signal, as the list's rebuild must.
    connect(lst1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmMain::lst1_Click);
    // A click on the entry already highlighted changes no selection but is a click all the same
    // (after a background click it selects the entry's object again). Run after a click that did
    // change the selection, it finds everything in place and changes nothing.
    connect(lst1, &QListView::clicked, this, &frmMain::lst1_Click);
    ansicht->Loeschen = [this] { lst1_DblClick(); };
    picMain->MouseDown = [this](int16_t index) { pic1_MouseDown(index); };
    picMain->MouseMove = [this](int16_t index, Qt::MouseButtons buttons, QPoint screenPos) {
        pic1_MouseMove(index, buttons, screenPos);
    };
    picMain->MouseUp = [this](int16_t index) { pic1_MouseUp(index); };
    picMain->Click = [this] { picMain_Click(); };
    picMain->Rollen = [this](int rasten) { picMain_Rollen(rasten); };
    Tasten_Anlegen();
}

void frmMain::Form_Load() {
    AktX = 0;
    AktObjekt = -1;
    Werte_Anzeigen(AktObjekt);
    MapObjekte leer = Leere_Map();
    std::vector<Geometrie> keineGeometrie;
    std::vector<int> keineBreiten;
    Map_Ersetzen(leer, keineGeometrie, keineBreiten);
    for (int i = 1; i <= AnzahlTypen; ++i) {
        const Farbe farbe = Typ_Farbe(i);
        QPalette palette = Objekt[static_cast<size_t>(i)]->palette();
        palette.setColor(QPalette::WindowText, QColor(farbe.Rot, farbe.Gruen, farbe.Blau));
        Objekt[static_cast<size_t>(i)]->setPalette(palette);
    }
}
