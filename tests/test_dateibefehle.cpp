// SPDX-License-Identifier: MIT
// "Map Laden" and "Map Speichern" with their dialogs answered by the test, the real dialogs'
// settings, and a picture of the window with a map loaded.
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "MapDatei.h"
#include "Wartezeiger.h"
#include "frmMain.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// How an open dialog's answer fails to load: cancelled, an empty name, a missing file, a folder,
// or a file of the case's bytes.
enum class Ladefehler { Abgebrochen, LeererName, Fehlt, Ordner, Bytes };

// A map in canonical order with correct link numbers, so that a save keeps its order, in all
// five layouts and with Windows-1252 letters ("ä", "ö", "ü", "ß", "€" is 0x80).
const QByteArray Geordnet =
    mapDatei({"1,0,500,100,10,100,10,,,start,", "2,100,400,100,1,50,1,,false,b_\xe4,1,1,2,3,4,5,6,",
              "7,200,300,500,1,50,1,,false,boden,2,", "17,300,200,100,1,100,1,1,,t\xfcr,3,",
              "3,400,100,71,4,47,4,128,,Zorp,", "16,500,50,100,1,100,1,,,gegner1,3,3,"},
             "Wiese \xf6\xdf\x80");

// Unsorted: sorting gives s (1), h (7), z (3), and h's link number becomes 1.
const QByteArray Ungeordnet = mapDatei({"3,10,500,71,4,47,4,128,,z,", "1,30,500,100,10,100,10,,,s,",
                                        "7,20,500,500,1,50,1,,false,h,0,"});

// Everything a designer sees and the records, as text, to compare before and after a command.
QStringList zustand(frmMain& w) {
    QStringList z;
    for (size_t i = 1; i < w.Objekte.size(); ++i) {
        QStringList felder{QString::fromStdString(w.Objekte[i].Typ)};
        for (const auto feld : Eigenschaften)
            felder << QString::fromLatin1(w.Objekte[i].*feld);
        z << felder.join(u'|');
    }
    for (const Kasten& k : w.picMain->pic1)
        z << u"box %1 %2 %3 %4 %5 %6"_s.arg(k.Left)
                 .arg(k.Top)
                 .arg(k.Width)
                 .arg(k.Height)
                 .arg(k.Farbe.name())
                 .arg(k.Sichtbar);
    const QAbstractItemModel* liste = w.lst1->model();
    for (int p = 0; p < liste->rowCount(); ++p)
        z << liste->index(p, 0).data().toString();
    z << u"selected %1"_s.arg(w.lst1->selectionModel()->selectedIndexes().size());
    for (const QLineEdit* box : w.Panel)
        z << box->text();
    z << w.txtHG->text() << w.lblAktX->text() << w.lblAnzahl->text() << w.lblAktuelleMap->text()
      << QString::number(w.AktX) << QString::number(w.AktObjekt);
    return z;
}

struct Antworten {
    std::optional<QString> oeffnen;
    std::optional<QString> speichern;
    int speichernGefragt = 0;
    // The question before a changed map goes, and how often it came.
    QMessageBox::StandardButton aenderungen = QMessageBox::No;
    int aenderungenGefragt = 0;
    // The texts of the failure boxes shown.
    QStringList fehler;
};

void beantworten(frmMain& w, Antworten& a) {
    w.dialoge.Datei_Oeffnen = [&a](QWidget*) { return a.oeffnen; };
    w.dialoge.Datei_Speichern = [&a](QWidget*) {
        ++a.speichernGefragt;
        return a.speichern;
    };
    w.dialoge.Loeschen_Bestaetigen = [](QWidget*) { return false; };
    w.dialoge.Speichern_Fragen = [&a](QWidget*) {
        ++a.aenderungenGefragt;
        return a.aenderungen;
    };
    w.dialoge.Speichern_Fehlgeschlagen = [&a](QWidget*, const QString& text) { a.fehler << text; };
}

// The modal dialog that opens next, once it is shown.
template <typename Dialog> void beimNaechstenDialog(std::function<void(Dialog*)> tun) {
    QTimer::singleShot(0, [tun] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        tun(dialog);
    });
}

// Everything a folder holds, hidden files included.
QStringList ordnerInhalt(const QTemporaryDir& ordner) {
    return QDir(ordner.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Shows a folder in the dialog and waits until its list is read, as a user would before typing.
void ordnerZeigen(QFileDialog* d, const QString& pfad) {
    auto* dateien = qobject_cast<QFileSystemModel*>(d->proxyModel()->sourceModel());
    QVERIFY(dateien);
    QSignalSpy gelesen(dateien, &QFileSystemModel::directoryLoaded);
    d->setDirectory(pfad);
    QVERIFY(gelesen.wait());
}

} // namespace

class TestDateibefehle : public QObject {
    Q_OBJECT

    // The home and settings folders of the whole run, empty at its start.
    QTemporaryDir heim;
    QTemporaryDir einstellungen;

private slots:
    void initTestCase();
    void ladenScheitert_data();
    void ladenScheitert();
    void ladenGelingt();
    void langeTexte_data();
    void langeTexte();
    void warteZeiger();
    void pfadAlsText();
    void leereMapLaden();
    void speichernSortiertVorDemDialog();
    void speichernSchreibt();
    void speichernFolgtDerAuswahl();
    void speichernScheitert_data();
    void speichernScheitert();
    void speichernScheitertAmEnde();
    void nichtNumerischerTypVerhindertSpeichern();
    void ladenSpeichernLadenBytegleich();
    void echteDateidialoge();
    void startordner_data();
    void startordner();
    void dateitypZeigt_data();
    void dateitypZeigt();
    void nameBleibtWieGetippt_data();
    void nameBleibtWieGetippt();
    void gespeichertWirdDerName_data();
    void gespeichertWirdDerName();
    void nichtsBleibtVonDenDialogen();
    void echteLoeschfrage();
    void bildDesFensters();
};

void TestDateibefehle::initTestCase() {
    QVERIFY(heim.isValid() && einstellungen.isValid());
    qputenv("HOME", QFile::encodeName(heim.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(einstellungen.path()));
}

void TestDateibefehle::ladenScheitert_data() {
    QTest::addColumn<Ladefehler>("art");
    QTest::addColumn<QByteArray>("bytes");
    using enum Ladefehler;
    QTest::newRow("cancelled") << Abgebrochen << QByteArray();
    QTest::newRow("empty name") << LeererName << QByteArray();
    QTest::newRow("missing file") << Fehlt << QByteArray();
    QTest::newRow("a folder") << Ordner << QByteArray();
    QTest::newRow("empty file") << Bytes << QByteArray();
    QTest::newRow("count not a number") << Bytes << QByteArray("x\r\nhg\r\n");
    QTest::newRow("count above the largest map") << Bytes << QByteArray("32767\r\nhg\r\n");
    QTest::newRow("negative count") << Bytes << QByteArray("-1\r\nhg\r\n");
    QTest::newRow("bare LF line ends")
        << Bytes << QByteArray("1\n1,0,500,100,10,100,10,,,s,\nhg\n");
    QTest::newRow("too few lines")
        << Bytes << QByteArray("3\r\n1,0,500,100,10,100,10,,,s,\r\nhg\r\n");
    QTest::newRow("too few commas")
        << Bytes << mapDatei({"1,0,500,100,10,100,10,,,s,", "7,0,500,500,1,50,1,,false,boden"});
}

void TestDateibefehle::ladenScheitert() {
    QFETCH(Ladefehler, art);
    QFETCH(QByteArray, bytes);
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    a.oeffnen = dateiAnlegen(ordner, u"alt.txt"_s, Ungeordnet);
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    auswaehlen(w, 2);
    w.lst1->selectionModel()->select(w.lst1->model()->index(1, 0), QItemSelectionModel::Select);
    const QStringList vorher = zustand(w);

    switch (art) {
    case Ladefehler::Abgebrochen:
        a.oeffnen = std::nullopt;
        break;
    case Ladefehler::LeererName:
        a.oeffnen = QString();
        break;
    case Ladefehler::Fehlt:
        a.oeffnen = ordner.filePath(u"fehlt.txt"_s);
        break;
    case Ladefehler::Ordner:
        a.oeffnen = ordner.path();
        break;
    case Ladefehler::Bytes:
        a.oeffnen = dateiAnlegen(ordner, u"neu.txt"_s, bytes);
    }
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    QCOMPARE(zustand(w), vorher);
    QCOMPARE(w.picMain->pic1.size(), size_t{4});
    QVERIFY(!QFile::exists(ordner.filePath(u"fehlt.txt"_s)));
}

void TestDateibefehle::ladenGelingt() {
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    a.oeffnen = dateiAnlegen(ordner, u"alt.txt"_s, Ungeordnet);
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    auswaehlen(w, 3);

    a.oeffnen = dateiAnlegen(ordner, u"geordnet.txt"_s, Geordnet);
    for (int mal = 0; mal < 2; ++mal) {
        QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
        QCOMPARE(w.Objekte.size(), size_t{7});
        QCOMPARE(w.Objekte[2].Textur, "b_\xe4");
        QCOMPARE(w.picMain->pic1.size(), size_t{7});
        for (size_t i = 1; i <= 6; ++i) {
            QVERIFY(w.picMain->pic1[i].Sichtbar);
            QCOMPARE(w.picMain->pic1[i].Left, 100.0f * static_cast<float>(i - 1));
        }
        QCOMPARE(w.picMain->pic1[5].Width, 17);
        QCOMPARE(w.lst1->model()->rowCount(), 6);
        QCOMPARE(w.lst1->model()->index(3, 0).data().toString(),
                 u"17-geschlossene Tür ( 300 | 200 )"_s);
        QCOMPARE(w.lblAnzahl->text(), u"Anzahl an Objekten : 6"_s);
        QCOMPARE(w.txtHG->text(), u"Wiese öß€"_s);
        // Shown from its start, as a name longer than the box must be.
        QCOMPARE(w.txtHG->cursorPosition(), 0);
        QCOMPARE(w.lblAktuelleMap->text(), u"Aktuelle Map : "_s + *a.oeffnen);
        QCOMPARE(w.lblAktuelleMap->size(), w.lblAktuelleMap->sizeHint());
        QCOMPARE(w.AktX, 0);
        QCOMPARE(w.lblAktX->text(), u"AktX : 0"_s);
        QCOMPARE(w.AktObjekt, -1);
        QCOMPARE(w.Sperre, false);
        for (const QLineEdit* box : w.Panel)
            QCOMPARE(box->text(), QString());
        QVERIFY(!w.lst1->selectionModel()->hasSelection());
    }
}

void TestDateibefehle::langeTexte_data() {
    QTest::addColumn<QByteArray>("anfang");
    QTest::addColumn<qint64>("rest"); // NUL bytes after it, where the file has no blocks
    QTest::addColumn<bool>("laedt");
    const QByteArray start = "1,0,500,100,10,100,10,,,start,";
    const QByteArray textur = "2\r\n" + start + "\r\n1,0,500,100,10,100,10,,,";
    const QByteArray grenze(MaxTextlaenge, 't');
    QTest::newRow("a Textur at the limit") << textur + grenze + ",\r\nhg\r\n" << qint64{0} << true;
    QTest::newRow("a Textur one past") << textur + grenze + "t,\r\nhg\r\n" << qint64{0} << false;
    QTest::newRow("an 80 MB Textur") << textur << qint64{80'000'000} << false;
    QTest::newRow("a background at the limit") << mapDatei({start}, grenze) << qint64{0} << true;
    QTest::newRow("a background one past") << mapDatei({start}, grenze + 't') << qint64{0} << false;
    QTest::newRow("a 100 MB background name")
        << "1\r\n" + start + "\r\nhg" << qint64{100'000'000} << false;
}

// A map that holds a text longer than 1 MiB is refused through the dialog like any other that
// cannot be read: the open map stays, and every box. One at the limit loads and shows whole.
void TestDateibefehle::langeTexte() {
    QFETCH(QByteArray, anfang);
    QFETCH(qint64, rest);
    QFETCH(bool, laedt);
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    a.oeffnen = dateiAnlegen(ordner, u"alt.txt"_s, Ungeordnet);
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    auswaehlen(w, 2);
    const QStringList vorher = zustand(w);

    a.oeffnen = dateiAnlegen(ordner, u"lang.txt"_s, anfang);
    if (rest > 0) {
        QFile datei(*a.oeffnen);
        QVERIFY(datei.resize(anfang.size() + rest));
    }
    QVERIFY(zeigen(w));
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    w.repaint();
    QVERIFY(!QGuiApplication::overrideCursor());
    if (!laedt) {
        QCOMPARE(zustand(w), vorher);
        return;
    }
    QCOMPARE(w.lblAktuelleMap->text(), u"Aktuelle Map : "_s + *a.oeffnen);
    // The long text whole in its box: the second object's Textur, or the background name.
    if (Anzahl(w.Objekte) == 2) {
        auswaehlen(w, 2);
        QCOMPARE(size_t(panelBox(w, "txtTextur")->text().size()), MaxTextlaenge);
    } else {
        QCOMPARE(size_t(w.txtHG->text().size()), MaxTextlaenge);
    }
    w.repaint();
}

// A load or a save of many megabytes shows the wait cursor while it runs, and takes it away
// whichever way it ends; a small one leaves the cursor alone.
void TestDateibefehle::warteZeiger() {
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    // What the cursor is while the load puts the background name in its box and while the save
    // shows the VX it wrote as "0".
    QList<int> gesehen;
    const auto merken = [&gesehen] {
        const QCursor* zeiger = QGuiApplication::overrideCursor();
        gesehen << (zeiger ? int(zeiger->shape()) : -1);
    };
    connect(w.txtHG, &QLineEdit::textChanged, this, merken);
    connect(panelBox(w, "txtVX"), &QLineEdit::textChanged, this, merken);

    a.oeffnen = dateiAnlegen(ordner, u"klein.txt"_s, Geordnet);
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    QCOMPARE(gesehen, QList<int>{-1});

    // Past the size from which the cursor shows: a type-2 object with an empty VX, then long
    // lines.
    QByteArrayList zeilen{"2,0,500,100,10,100,10,,false,t,1,0,0,0,0,,,"};
    const QByteArray lang = "1,0,500,100,10,100,10,,," + QByteArray(1100, 't') + ',';
    while (qint64(zeilen.size()) * lang.size() <= Wartegroesse)
        zeilen << lang;
    a.oeffnen = dateiAnlegen(ordner, u"gross.txt"_s, mapDatei(zeilen, "Wald"));
    gesehen.clear();
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    QCOMPARE(gesehen, QList<int>{int(Qt::WaitCursor)});
    QVERIFY(!QGuiApplication::overrideCursor());

    auswaehlen(w, 1);
    QCOMPARE(w.Objekte[1].Typ, "2");
    gesehen.clear();
    a.speichern = ordner.filePath(u"gespeichert.txt"_s);
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(w.Objekte[size_t(w.AktObjekt)].VX, "0");
    QCOMPARE(gesehen, QList<int>{int(Qt::WaitCursor)});
    QVERIFY(!QGuiApplication::overrideCursor());

    // A save that fails at its last record, far past that size.
    w.Objekte.back().Textur = "mit, Komma";
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(dateiLesen(*a.speichern).size(), QFileInfo(*a.speichern).size());
}

void TestDateibefehle::pfadAlsText() {
    // A file name is shown as it is, never read as markup; so is every label's caption.
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    a.oeffnen = dateiAnlegen(ordner, u"a<b>fett &amp; x.txt"_s, Ungeordnet);
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    const QString text = u"Aktuelle Map : "_s + *a.oeffnen;
    QCOMPARE(w.lblAktuelleMap->text(), text);
    // Read as markup, the text would be laid out without its tags, narrower than the plain text.
    QCOMPARE(w.lblAktuelleMap->size(), w.lblAktuelleMap->sizeHint());
    QVERIFY(w.lblAktuelleMap->width() >= w.lblAktuelleMap->fontMetrics().horizontalAdvance(text));
    const QList<QLabel*> labels = w.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 20);
    for (const QLabel* label : labels)
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
}

void TestDateibefehle::leereMapLaden() {
    frmMain w;
    QVERIFY(mapLaden(w, Ungeordnet));
    QVERIFY(mapLaden(w, "0\r\nleer\r\n"));
    QCOMPARE(w.Objekte.size(), size_t{1});
    QCOMPARE(w.picMain->pic1.size(), size_t{1});
    QCOMPARE(w.lst1->model()->rowCount(), 0);
    QCOMPARE(w.lblAnzahl->text(), u"Anzahl an Objekten : 0"_s);
    QCOMPARE(w.txtHG->text(), u"leer"_s);
}

void TestDateibefehle::speichernSortiertVorDemDialog() {
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, Ungeordnet));
    w.lblAktuelleMap->setText(u"Aktuelle Map : alt"_s);
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(a.speichernGefragt, 1);
    QCOMPARE(w.lst1->model()->index(0, 0).data().toString(), u"1-Start ( 30 | 500 )"_s);
    QCOMPARE(w.lst1->model()->index(1, 0).data().toString(), u"7-Hinderniss ( 20 | 500 )"_s);
    QCOMPARE(w.Objekte[2].ID, "1");
    QCOMPARE(w.lblAktuelleMap->text(), u"Aktuelle Map : alt"_s);
}

void TestDateibefehle::speichernSchreibt() {
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(
        w, mapDatei({"1,0,500,100,10,100,10,,,start,", "2,100,400,100,1,50,1,,false,b,1,,,,,,,"})));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    auswaehlen(w, 2);
    w.txtHG->setText(u"  wiese  "_s);
    a.speichern = dateiAnlegen(ordner, u"map"_s, "alter Inhalt, der ersetzt wird");
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(dateiLesen(*a.speichern), mapDatei({"1,0,500,100,10,100,10,,,start,",
                                                 "2,100,400,100,1,50,1,,false,b,1,,,,,0,0,"},
                                                "wiese"));
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{u"map"_s});
    QCOMPARE(w.lblAktuelleMap->text(), u"Aktuelle Map : "_s + *a.speichern);
    QCOMPARE(w.AktX, 100);
    QCOMPARE(w.AktObjekt, 2);
    // The type-2 object's empty VX and VY hold "0" now, and the panel shows them.
    QCOMPARE(w.Objekte[2].VX, "0");
    QCOMPARE(panelBox(w, "txtVY")->text(), u"0"_s);
    anhaengen(panelBox(w, "txtTextur"), u"2"_s);
    QCOMPARE(w.Objekte[2].VX, "0");
}

void TestDateibefehle::speichernFolgtDerAuswahl() {
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, Ungeordnet));
    auswaehlen(w, 3); // h, ID 0
    a.speichern = ordner.filePath(u"karte.txt"_s);
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(w.AktObjekt, 2);
    QCOMPARE(panelBox(w, "txtTextur")->text(), u"h"_s);
    QCOMPARE(panelBox(w, "txtID")->text(), u"1"_s);
    anhaengen(panelBox(w, "txtTextur"), u"x"_s);
    QCOMPARE(w.Objekte[2].Textur, "hx");
    QCOMPARE(w.Objekte[2].ID, "1");
    QCOMPARE(w.Objekte[3].Textur, "z");
}

void TestDateibefehle::speichernScheitert_data() {
    QTest::addColumn<QString>("ziel");
    QTest::newRow("a folder") << u"ordner"_s;
    QTest::newRow("missing folder") << u"fehlt/map"_s;
}

void TestDateibefehle::speichernScheitert() {
    QFETCH(QString, ziel);
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkdir(u"ordner"_s));
    const QString alt = dateiAnlegen(ordner, u"alt.txt"_s, Ungeordnet);
    frmMain w;
    Antworten a;
    beantworten(w, a);
    a.oeffnen = alt;
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    // A type-2 object with empty VX and VY, selected: the file would hold "0" for both.
    w.Objekt[2]->click();
    QTest::mouseClick(w.cmdNeu, Qt::LeftButton);
    panelBox(w, "txtVX")->clear();
    panelBox(w, "txtVY")->clear();
    QTest::mouseClick(w.cmdOrdnen, Qt::LeftButton);
    const auto typ2 = std::find_if(w.Objekte.begin() + 1, w.Objekte.end(),
                                   [](const MapObjekt& o) { return o.Typ == "2"; });
    QVERIFY(typ2 != w.Objekte.end() && typ2->VX.empty() && typ2->VY.empty());
    auswaehlen(w, static_cast<int16_t>(typ2 - w.Objekte.begin()));
    const QStringList geordnet = zustand(w);
    a.speichern = ordner.filePath(ziel);
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(zustand(w), geordnet);
    QCOMPARE(w.lblAktuelleMap->text(), u"Aktuelle Map : "_s + alt);
    QCOMPARE(ordnerInhalt(ordner), QStringList({u"alt.txt"_s, u"ordner"_s}));
    QVERIFY(QDir(ordner.filePath(u"ordner"_s)).isEmpty());
    QCOMPARE(dateiLesen(alt), Ungeordnet);

    // A value that the file cannot hold fails the save the same way.
    a.speichern = alt;
    w.Objekte[1].Textur = "a,b";
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(dateiLesen(alt), Ungeordnet);
    QCOMPARE(w.lblAktuelleMap->text(), u"Aktuelle Map : "_s + alt);
}

// The file is written while it is made: a value found unwritable in the last line, long after
// the first bytes went to the disk, still leaves the old file and nothing beside it.
void TestDateibefehle::speichernScheitertAmEnde() {
    QTemporaryDir ordner;
    const QString alt = dateiAnlegen(ordner, u"alt.txt"_s, Ungeordnet);
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, mapDatei(QByteArrayList(20000, "1,0,500,100,10,100,10,,,start,"))));
    w.Objekte.back().Textur = "a,b";
    a.speichern = alt;
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(dateiLesen(alt), Ungeordnet);
    QCOMPARE(ordnerInhalt(ordner), QStringList{u"alt.txt"_s});
    QCOMPARE(w.lblAktuelleMap->text(), QString());
    QCOMPARE(w.Objekte.back().Textur, "a,b");
}

void TestDateibefehle::nichtNumerischerTypVerhindertSpeichern() {
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    QVERIFY(mapLaden(w, mapDatei({"3,1,500,71,4,47,4,,,z,", "x,2,500,1,1,1,1,,,x,"})));
    a.speichern = ordner.filePath(u"map"_s);
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(a.speichernGefragt, 0);
    QVERIFY(!QFile::exists(*a.speichern));
    QCOMPARE(w.lblAktuelleMap->text(), QString());
    QCOMPARE(w.lst1->model()->rowCount(), 2);
}

void TestDateibefehle::ladenSpeichernLadenBytegleich() {
    QTemporaryDir ordner;
    frmMain w;
    Antworten a;
    beantworten(w, a);
    a.oeffnen = dateiAnlegen(ordner, u"a.txt"_s, Geordnet);
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    const MapObjekte geladen = w.Objekte;
    a.speichern = ordner.filePath(u"b.txt"_s);
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(dateiLesen(*a.speichern), Geordnet);
    a.oeffnen = a.speichern;
    QTest::mouseClick(w.cmdLaden, Qt::LeftButton);
    QCOMPARE(w.Objekte, geladen);
    QCOMPARE(w.txtHG->text(), u"Wiese öß€"_s);
}

void TestDateibefehle::echteDateidialoge() {
    frmMain w;
    const Dialoge echte = Dialoge::echte();
    const QString ordner = QCoreApplication::applicationDirPath();
    const QStringList filter{u"Textdatein (*.txt)"_s, u"Alle Datein (*.*)"_s};
    const auto pruefen = [&](QFileDialog* d, QFileDialog::AcceptMode modus, const QString& name) {
        QCOMPARE(d->acceptMode(), modus);
        QCOMPARE(d->fileMode(), QFileDialog::AnyFile);
        QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(ordner).canonicalPath());
        QCOMPARE(d->nameFilters(), filter);
        QCOMPARE(d->selectedNameFilter(), filter[0]);
        QCOMPARE(d->defaultSuffix(), QString());
        QVERIFY(d->testOption(QFileDialog::DontConfirmOverwrite));
        auto* feld = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
        QVERIFY(feld);
        QCOMPARE(feld->text(), name);
    };

    // Open: a name that does not exist is accepted without a question.
    beimNaechstenDialog<QFileDialog>([&](QFileDialog* d) {
        pruefen(d, QFileDialog::AcceptOpen, QString());
        auto* feld = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
        feld->setText(u"gibt-es-nicht.txt"_s);
        QTest::keyClick(feld, Qt::Key_Return);
    });
    QCOMPARE(echte.Datei_Oeffnen(&w), QDir(ordner).filePath(u"gibt-es-nicht.txt"_s));

    // Save: "map" as proposed, no extension added.
    beimNaechstenDialog<QFileDialog>([&](QFileDialog* d) {
        pruefen(d, QFileDialog::AcceptSave, u"map"_s);
        QTest::keyClick(d->findChild<QLineEdit*>(u"fileNameEdit"_s), Qt::Key_Return);
    });
    QCOMPARE(echte.Datei_Speichern(&w), QDir(ordner).filePath(u"map"_s));

    beimNaechstenDialog<QFileDialog>([](QFileDialog* d) { d->reject(); });
    QCOMPARE(echte.Datei_Oeffnen(&w), std::nullopt);
    beimNaechstenDialog<QFileDialog>([](QFileDialog* d) { d->reject(); });
    QCOMPARE(echte.Datei_Speichern(&w), std::nullopt);
}

void TestDateibefehle::startordner_data() {
    QTest::addColumn<bool>("beschreibbar");
    QTest::newRow("the executable's folder is writable") << true;
    QTest::newRow("it is not") << false;
}

void TestDateibefehle::startordner() {
    QFETCH(bool, beschreibbar);
    const QString programm = QCoreApplication::applicationDirPath();
    QStringList gefragt;
    const Dialoge echte = Dialoge::echte([&](const QString& ordner) {
        gefragt << ordner;
        return beschreibbar;
    });
    const QString erwartet = beschreibbar ? programm : heim.path();
    QStringList gezeigt;
    frmMain w;
    for (const auto& dialog : {echte.Datei_Oeffnen, echte.Datei_Speichern}) {
        beimNaechstenDialog<QFileDialog>([&](QFileDialog* d) {
            gezeigt << d->directory().canonicalPath();
            d->reject();
        });
        dialog(&w);
    }
    QCOMPARE(gezeigt, QStringList(2, QDir(erwartet).canonicalPath()));
    QCOMPARE(gefragt, QStringList(2, programm));
    QVERIFY(Ordner_Beschreibbar(programm));
    QVERIFY(!Ordner_Beschreibbar(QDir(programm).filePath(u"test_dateibefehle"_s)));
}

void TestDateibefehle::dateitypZeigt_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QStringList>("gezeigt");
    QTest::newRow("Textdatein") << 0 << QStringList({u"B.TXT"_s, u"a.txt"_s, u"ordner"_s});
    QTest::newRow("Alle Datein") << 1
                                 << QStringList({u"B.TXT"_s, u"a.txt"_s, u"map"_s, u"ordner"_s,
                                                 u"x.dat"_s});
}

void TestDateibefehle::dateitypZeigt() {
    QFETCH(int, typ);
    QFETCH(QStringList, gezeigt);
    QTemporaryDir ordner;
    for (const QString& name : {u"map"_s, u"a.txt"_s, u"B.TXT"_s, u"x.dat"_s})
        dateiAnlegen(ordner, name, Geordnet);
    QVERIFY(QDir(ordner.path()).mkdir(u"ordner"_s));
    beimNaechstenDialog<QFileDialog>([&](QFileDialog* d) {
        const auto schliessen = qScopeGuard([d] { d->reject(); });
        ordnerZeigen(d, ordner.path());
        auto* typen = d->findChild<QComboBox*>(u"fileTypeCombo"_s);
        auto* ansicht = d->findChild<QListView*>(u"listView"_s);
        QVERIFY(typen && ansicht);
        for (int i = 0; i < typ; ++i)
            QTest::keyClick(typen, Qt::Key_Down);
        QCOMPARE(d->selectedNameFilter(), typen->itemText(typ));
        // What the list shows, once the folder is read.
        const auto zeilen = [ansicht] {
            QStringList namen;
            for (int r = 0; r < ansicht->model()->rowCount(ansicht->rootIndex()); ++r) {
                const QModelIndex eintrag = ansicht->model()->index(r, 0, ansicht->rootIndex());
                namen << eintrag.data().toString() +
                             (eintrag.flags() & Qt::ItemIsEnabled ? u""_s : u" (disabled)"_s);
            }
            namen.sort();
            return namen;
        };
        QTRY_COMPARE(zeilen(), gezeigt);
    });
    frmMain w;
    Dialoge::echte().Datei_Speichern(&w);
}

void TestDateibefehle::nameBleibtWieGetippt_data() {
    QTest::addColumn<int>("typVorher");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typNachher");
    QTest::addColumn<bool>("ausDerListe"); // the second type chosen from the open list
    QTest::newRow("txt, then Alle Datein") << 0 << u"level1.txt"_s << 1 << false;
    QTest::newRow("Alle Datein, then txt") << 1 << u"level1.dat"_s << 0 << false;
    QTest::newRow("Alle Datein, then txt from the list") << 1 << u"level1.dat"_s << 0 << true;
    QTest::newRow("txt chosen again") << 0 << u"level1.dat"_s << 0 << true;
    QTest::newRow("no suffix") << 0 << u"karte"_s << 1 << false;
}

void TestDateibefehle::nameBleibtWieGetippt() {
    QFETCH(int, typVorher);
    QFETCH(QString, name);
    QFETCH(int, typNachher);
    QFETCH(bool, ausDerListe);
    QTemporaryDir ordner;
    beimNaechstenDialog<QFileDialog>([&](QFileDialog* d) {
        const auto schliessen = qScopeGuard([d] {
            if (d->isVisible()) d->reject();
        });
        ordnerZeigen(d, ordner.path());
        auto* typen = d->findChild<QComboBox*>(u"fileTypeCombo"_s);
        auto* feld = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
        QVERIFY(typen && feld);
        if (typVorher == 1) QTest::keyClick(typen, Qt::Key_Down);
        // Typed over the proposed name, never through an empty box: Qt's dialog selects the
        // folder itself while the box is empty and drops that selection at the next keystroke
        // only if the box has the focus, which tests sharing one X server take from each other.
        feld->selectAll();
        QTest::keyClicks(feld, name);
        if (ausDerListe) {
            QTest::keyClick(typen, Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(typen->view()->isVisible());
            typen->view()->setCurrentIndex(typen->model()->index(typNachher, 0));
            QTest::keyClick(typen->view(), Qt::Key_Return);
        } else {
            QTest::keyClick(typen, typNachher > typVorher ? Qt::Key_Down : Qt::Key_Up);
        }
        QCOMPARE(d->selectedNameFilter(), typen->itemText(typNachher));
        QCOMPARE(feld->text(), name);
        // Qt renews its "Speichern" button after a change of type as it gets to it; a designer
        // presses Return only when the button is there to take it.
        auto* knoepfe = d->findChild<QDialogButtonBox*>(u"buttonBox"_s);
        QVERIFY(knoepfe);
        QTRY_VERIFY(knoepfe->button(QDialogButtonBox::Save)->isEnabled());
        QTest::keyClick(feld, Qt::Key_Return);
    });
    frmMain w;
    QCOMPARE(Dialoge::echte().Datei_Speichern(&w), QDir(ordner.path()).filePath(name));
}

void TestDateibefehle::gespeichertWirdDerName_data() {
    // The steps, one by one: "Alle:maus" chooses a type from the list that a click opened
    // (":tasten" with the arrow keys, ":rad" with the wheel over the list of types),
    // "tippen:NAME" types over the name box, "klick" clicks into the box, "liste:NAME" clicks
    // an entry of the file list; the last, "return" or "knopf", confirms. The folder holds
    // "unter", a folder, and level1.txt unless the row says otherwise.
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<bool>("level1Da");
    QTest::addColumn<QString>("gespeichert");
    const auto zeile = [](const char* name, const char* schritte, const char* ergebnis,
                          bool da = true) {
        QTest::newRow(name) << QString::fromUtf8(schritte).split(u' ') << da
                            << QString::fromUtf8(ergebnis);
    };
    for (const char* art : {"maus", "tasten", "rad"}) {
        const QByteArray a(art);
        const QByteArray schritte = "Alle:" + a + " tippen:level1.dat Text:" + a + " klick return";
        zeile(("the reported case, " + a).constData(), schritte.constData(), "level1.dat");
        zeile(("the reported case, " + a + ", no level1.txt").constData(), schritte.constData(),
              "level1.dat", false);
    }
    zeile("confirmed with the button, without a click into the box",
          "Alle:tasten tippen:level1.dat Text:tasten knopf", "level1.dat");
    zeile("txt chosen again", "tippen:level1.dat Text:maus klick return", "level1.dat");
    zeile("types chosen back and forth",
          "Alle:maus tippen:level1.dat Text:maus Alle:rad Text:tasten klick return", "level1.dat");
    zeile("typed on after the switch", "Alle:maus tippen:level1.dat Text:maus tippen:level2 return",
          "level2");
    zeile("the typed name of the file there", "tippen:level1.txt return", "level1.txt");
    zeile("the file picked in the list", "liste:level1.txt return", "level1.txt");
    zeile("picked over a typed name", "tippen:level1.dat liste:level1.txt knopf", "level1.txt");
    zeile("picked, then Alle", "liste:level1.txt Alle:maus klick return", "level1.txt");
    zeile("picked, then typed over", "liste:level1.txt tippen:level2 return", "level2");
    zeile("a folder clicked, then the box", "tippen:level1.dat liste:unter klick return",
          "level1.dat");
}

// The saved name is the one in the name box, in every order of typing, choosing the type and
// clicking into the box, whether or not a file of the rewritten name is there; a file of the
// list only when it is picked there.
void TestDateibefehle::gespeichertWirdDerName() {
    QFETCH(QStringList, schritte);
    QFETCH(bool, level1Da);
    QFETCH(QString, gespeichert);
    QTemporaryDir ordner;
    if (level1Da) dateiAnlegen(ordner, u"level1.txt"_s, Geordnet);
    QVERIFY(QDir(ordner.path()).mkdir(u"unter"_s));
    beimNaechstenDialog<QFileDialog>([&](QFileDialog* d) {
        const auto schliessen = qScopeGuard([d] {
            if (d->isVisible()) d->reject();
        });
        // The focus that the dialog's list and box act on, given to them explicitly: other tests'
        // windows on the same X server may take the window's.
        const auto fokus = [d](QWidget* ziel) {
            QApplication::setActiveWindow(d);
            ziel->setFocus(Qt::MouseFocusReason);
        };
        ordnerZeigen(d, ordner.path());
        auto* typen = d->findChild<QComboBox*>(u"fileTypeCombo"_s);
        auto* feld = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
        // The view of the files that the dialog shows, its list or its details.
        auto* liste = d->findChild<QAbstractItemView*>(
            d->viewMode() == QFileDialog::List ? u"listView"_s : u"treeView"_s);
        auto* knoepfe = d->findChild<QDialogButtonBox*>(u"buttonBox"_s);
        QVERIFY(typen && feld && liste && knoepfe);
        for (const QString& schritt : schritte) {
            const QString art = schritt.section(u':', 0, 0);
            const QString was = schritt.section(u':', 1);
            if (art == u"Alle"_s || art == u"Text"_s) {
                const int typ = art == u"Alle"_s ? 1 : 0;
                // Each way to choose takes the focus to the list of types, as it does for a
                // designer.
                fokus(typen);
                if (was == u"maus"_s) {
                    // Opened with a click, the entry taken in the open list (where Qt's own
                    // timing decides whether a click right after the opening counts).
                    QTest::mouseClick(typen, Qt::LeftButton);
                    QTRY_VERIFY(typen->view()->isVisible());
                    typen->view()->setCurrentIndex(typen->model()->index(typ, 0));
                    QTest::keyClick(typen->view(), Qt::Key_Return);
                    QTRY_VERIFY(!typen->view()->isVisible());
                } else if (was == u"tasten"_s) {
                    QTest::keyClick(typen, typ == 1 ? Qt::Key_Down : Qt::Key_Up);
                } else {
                    const QPoint mitte = typen->rect().center();
                    QWheelEvent rad(mitte, typen->mapToGlobal(mitte), {},
                                    QPoint(0, typ == 1 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                                    Qt::NoScrollPhase, false);
                    QApplication::sendEvent(typen, &rad);
                }
                QCOMPARE(typen->currentIndex(), typ);
            } else if (art == u"tippen"_s) {
                fokus(feld);
                feld->selectAll();
                QTest::keyClicks(feld, was);
            } else if (art == u"klick"_s) {
                fokus(feld);
                QTest::mouseClick(feld, Qt::LeftButton);
                QVERIFY(feld->hasFocus());
            } else if (art == u"liste"_s) {
                const auto eintrag = [liste, &was] {
                    const QModelIndex wurzel = liste->rootIndex();
                    for (int r = 0; r < liste->model()->rowCount(wurzel); ++r)
                        if (liste->model()->index(r, 0, wurzel).data() == was)
                            return liste->model()->index(r, 0, wurzel);
                    return QModelIndex();
                };
                QTRY_VERIFY(eintrag().isValid());
                fokus(liste);
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                  liste->visualRect(eintrag()).center());
            } else {
                // A designer confirms once the button is there to take it.
                QTRY_VERIFY(knoepfe->button(QDialogButtonBox::Save)->isEnabled());
                if (art == u"return"_s)
                    QTest::keyClick(feld, Qt::Key_Return);
                else
                    QTest::mouseClick(knoepfe->button(QDialogButtonBox::Save), Qt::LeftButton);
            }
        }
    });
    frmMain w;
    QCOMPARE(Dialoge::echte().Datei_Speichern(&w), QDir(ordner.path()).filePath(gespeichert));
}

void TestDateibefehle::nichtsBleibtVonDenDialogen() {
    // Both dialogs changed as a user can change them (view, folder and its history, file type,
    // sidebar) and cancelled, then a map saved through the save dialog into another folder:
    // nothing is written but the map, and every dialog starts as the first did.
    QTemporaryDir anderswo;
    QVERIFY(QDir(anderswo.path()).mkdir(u"unter"_s));
    const auto stand = [](QFileDialog* d) {
        const auto* teiler = d->findChild<QSplitter*>(u"splitter"_s);
        return QStringList{d->directory().canonicalPath(), QString::number(d->viewMode()),
                           d->history().join(u'|'), d->selectedNameFilter(),
                           QString::number(teiler ? teiler->sizes().constFirst() : -1)};
    };
    QStringList erster;
    frmMain w;
    w.dialoge = Dialoge::echte();
    for (QPushButton* knopf : {w.cmdLaden, w.cmdSpeichern, w.cmdLaden, w.cmdSpeichern}) {
        beimNaechstenDialog<QFileDialog>([&](QFileDialog* d) {
            const auto schliessen = qScopeGuard([d] { d->reject(); });
            if (erster.isEmpty()) erster = stand(d);
            QCOMPARE(stand(d), erster);
            const bool liste = d->viewMode() == QFileDialog::List;
            QTest::mouseClick(
                d->findChild<QToolButton*>(liste ? u"detailModeButton"_s : u"listModeButton"_s),
                Qt::LeftButton);
            auto* feld = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
            feld->setText(QDir(anderswo.path()).filePath(u"unter"_s));
            QTest::keyClick(feld, Qt::Key_Return);
            QTest::keyClick(d->findChild<QComboBox*>(u"fileTypeCombo"_s), Qt::Key_Down);
            if (auto* teiler = d->findChild<QSplitter*>(u"splitter"_s))
                teiler->setSizes({teiler->sizes().constFirst() + 40, 300});
            QVERIFY(stand(d) != erster);
        });
        QTest::mouseClick(knopf, Qt::LeftButton);
    }
    const QString karte = QDir(anderswo.path()).filePath(u"karte"_s);
    beimNaechstenDialog<QFileDialog>([&](QFileDialog* d) {
        auto* feld = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
        feld->setText(karte);
        QTest::keyClick(feld, Qt::Key_Return);
    });
    QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    QCOMPARE(w.lblAktuelleMap->text(), u"Aktuelle Map : "_s + karte);
    QCOMPARE(ordnerInhalt(heim), QStringList());
    QCOMPARE(ordnerInhalt(einstellungen), QStringList());
}

void TestDateibefehle::echteLoeschfrage() {
    frmMain w;
    const Dialoge echte = Dialoge::echte();
    for (const auto knopf : {QMessageBox::Yes, QMessageBox::No}) {
        beimNaechstenDialog<QMessageBox>([knopf](QMessageBox* m) {
            QCOMPARE(m->windowTitle(), u"Löschen?"_s);
            QCOMPARE(m->text(), u"Dieses Objekt wirklich löschen?"_s);
            QCOMPARE(m->icon(), QMessageBox::Critical);
            QCOMPARE(m->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(m->defaultButton(), m->button(QMessageBox::Yes));
            m->button(knopf)->click();
        });
        QCOMPARE(echte.Loeschen_Bestaetigen(&w), knopf == QMessageBox::Yes);
    }
}

void TestDateibefehle::bildDesFensters() {
    // A short stretch of level: ground, a platform, a moving obstacle, items, an enemy, the goal.
    const QByteArray karte =
        mapDatei({"7,0,50,500,1,50,1,,false,boden,0,", "1,30,60,100,10,100,10,,,start,",
                  "7,150,200,120,1,20,1,,false,boden,2,",
                  "2,300,260,80,1,20,1,,false,b_hinderniss,3,,,,,0,0,",
                  "3,200,61,71,4,47,4,128,,Zorp,", "6,190,226,62,3,78,3,,,Heiltrank,",
                  "9,320,282,23,1,22,1,,,Leben,", "11,100,60,174,7,73,7,1,,schluessel_gelb,",
                  "16,380,90,40,1,40,1,,,gegner1,3,3,", "15,460,130,60,2,160,2,,,Flagge,"},
                 "wald");
    frmMain w;
    QVERIFY(mapLaden(w, karte));
    QVERIFY(zeigen(w));
    auswaehlen(w, 5);
    const QImage bild = w.grab().toImage();
    const QString pfad = QDir(QCoreApplication::applicationDirPath()).filePath(u"editor.png"_s);
    QVERIFY(bild.save(pfad));
    // The Zorp box (17 x 11 at 200, 439 in the drawing area) shows in its type's colour.
    const QPoint mitte =
        w.picMain->mapTo(&w, w.picMain->contentsRect().topLeft() + QPoint(208, 444));
    QCOMPARE(bild.pixelColor(mitte), QColor(0, 128, 128));
}

QTEST_MAIN(TestDateibefehle)
#include "test_dateibefehle.moc"
