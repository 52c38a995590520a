// SPDX-License-Identifier: MIT
// kwelmor-map against the editor itself: the same verdict on every file, the same saved bytes,
// the same pixels; the reasons it gives for broken files, its reports and its exit codes.
#include "Dateien.h"
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "MapDatei.h"
#include "Werkzeug.h"
#include "frmMain.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct Lauf {
    int ausgang = -1;
    QString aus;
    QString fehler;
};

Lauf starten(const QStringList& argumente) {
    Lauf lauf;
    QTextStream aus(&lauf.aus);
    QTextStream fehler(&lauf.fehler);
    lauf.ausgang = Werkzeug_Ausfuehren(argumente, aus, fehler);
    return lauf;
}

QByteArray objektZeilen(int anzahl, const QByteArray& zeile) {
    QByteArray bytes = QByteArray::number(anzahl) + "\r\n";
    for (int i = 0; i < anzahl; ++i)
        bytes += zeile + "\r\n";
    return bytes;
}

// Every golden file and every file of the fuzzer's corpus.
void alleDateien() {
    QTest::addColumn<QString>("pfad");
    const QDir daten(QStringLiteral(KWELMOR_TESTDATA));
    for (const QString& datei : daten.entryList({u"*.map"_s}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(datei)) << daten.filePath(datei);
    const QDir korpus(daten.filePath(u"fuzz-corpus"_s));
    const QStringList dateien = korpus.entryList(QDir::Files, QDir::Name);
    QVERIFY(dateien.size() > 50);
    for (const QString& datei : dateien)
        QTest::newRow(qPrintable(datei)) << korpus.filePath(datei);
}

// The canvas's drawing area as it paints it, the frame cut off.
QImage leinwandBild(frmMain& w) {
    return w.picMain->grab()
        .toImage()
        .copy(w.picMain->contentsRect())
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestWerkzeug : public QObject {
    Q_OBJECT

private slots:
    void kaputteDateien_data();
    void kaputteDateien();
    void dateiSelbst();
    void pruefenWieEditor_data() { alleDateien(); }
    void pruefenWieEditor();
    void ordnenWieEditor_data() { alleDateien(); }
    void ordnenWieEditor();
    void ordnenSchreibt();
    void bildWieLeinwand();
    void breitesBild();
    void info();
    void infoJson();
    void infoGrosseMap();
    void ausgaenge_data();
    void ausgaenge();
    void programmOhneAnzeige();
};

void TestWerkzeug::kaputteDateien_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("grund");
    QTest::addColumn<QString>("meldung");

    const QByteArray start = "1,0,500,100,10,100,10,,,start,";
    const auto neu = [](const char* name, const QByteArray& bytes, int zeile, Lesefehler grund,
                        const QString& meldung) {
        QTest::newRow(name) << bytes << zeile << int(grund) << meldung;
    };
    using enum Lesefehler;
    neu("empty file", "", 1, Leer, u"Datei ist leer"_s);
    neu("spaces only", "   ", 1, Leer, u"Datei ist leer"_s);
    neu("count not a number", "eins\r\nhg\r\n", 1, AnzahlKeineZahl,
        u"Objektanzahl ist keine Zahl"_s);
    neu("empty count line", "\r\n0\r\nhg\r\n", 1, AnzahlKeineZahl,
        u"Objektanzahl ist keine Zahl"_s);
    neu("negative count", "-1\r\nhg\r\n", 1, AnzahlAusserhalb,
        u"Objektanzahl liegt außerhalb von 0 bis 32766"_s);
    neu("count 32767", objektZeilen(32767, "1,,,,,,,,,,"), 1, AnzahlAusserhalb,
        u"Objektanzahl liegt außerhalb von 0 bis 32766"_s);
    neu("count beyond 32 bits", "1e12\r\n", 1, AnzahlAusserhalb,
        u"Objektanzahl liegt außerhalb von 0 bis 32766"_s);
    neu("bare LF line ends", "1\n" + start + "\nhg\n", 1, NurLf,
        u"Zeilen enden nur mit LF statt mit CR LF"_s);
    neu("count rounding to 32766, no lines", "32766.5\r\n", 2, ZuWenigZeilen,
        u"zu wenige Zeilen: Objektzeile 1 fehlt"_s);
    neu("too few lines", "2\r\n" + start + "\r\nhg\r\n", 3, ZuWenigZeilen,
        u"zu wenige Zeilen: Objektzeile 2 fehlt"_s);
    neu("too few lines, no background", "2\r\n" + start, 3, ZuWenigZeilen,
        u"zu wenige Zeilen: Objektzeile 2 fehlt"_s);
    neu("two lines missing", "3\r\n" + start + "\r\nhg\r\n", 3, ZuWenigZeilen,
        u"zu wenige Zeilen: Objektzeile 2 fehlt"_s);
    neu("empty object line", "2\r\n\r\n" + start + "\r\nhg\r\n", 2, LeereZeile,
        u"Objektzeile 1 ist leer"_s);
    neu("last comma missing", "1\r\n1,0,500,100,10,100,10,,,start\r\nhg\r\n", 2, ZuWenigKommas,
        u"zu wenige Kommas in Objektzeile 1 (Typ „1“): 10 nötig, 9 gefunden"_s);
    neu("type 2 line one comma short", "1\r\n2,1,2,3,4,5,6,,t,tex,id,l,r,u,o,vx,vy\r\nhg\r\n", 2,
        ZuWenigKommas, u"zu wenige Kommas in Objektzeile 1 (Typ „2“): 17 nötig, 16 gefunden"_s);
    neu("type 16 line read generic length", "1\r\n16,1,2,3,4,5,6,,,tex,\r\nhg\r\n", 2,
        ZuWenigKommas, u"zu wenige Kommas in Objektzeile 1 (Typ „16“): 12 nötig, 10 gefunden"_s);
    neu("fails in a later line", "2\r\n" + start + "\r\n1,2,3\r\nhg\r\n", 3, ZuWenigKommas,
        u"zu wenige Kommas in Objektzeile 2 (Typ „1“): 10 nötig, 2 gefunden"_s);
    neu("type 7 short, Windows-1252 type",
        mapDatei({start, "7,0,500,500,1,50,1,,false,boden", "\xe4,1"}), 3, ZuWenigKommas,
        u"zu wenige Kommas in Objektzeile 2 (Typ „7“): 11 nötig, 9 gefunden"_s);
    neu("a line without commas before the background", mapDatei({start, "\xe4"}), 3, ZuWenigKommas,
        u"zu wenige Kommas in Objektzeile 2 (Typ „ä“): 10 nötig, 0 gefunden"_s);
}

// The reader says where and why; check prints exactly that as FILE:LINE: reason.
void TestWerkzeug::kaputteDateien() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, zeile);
    QFETCH(int, grund);
    QFETCH(QString, meldung);
    MapFehler fehler;
    MapInhalt karte;
    QVERIFY(!Map_Lesen(std::string_view(bytes.constData(), size_t(bytes.size())), karte, &fehler));
    QCOMPARE(fehler.Zeile, zeile);
    QCOMPARE(int(fehler.Grund), grund);

    QTemporaryDir ordner;
    const QString pfad = dateiAnlegen(ordner, u"kaputt.txt"_s, bytes);
    const Lauf lauf = starten({u"check"_s, pfad});
    QCOMPARE(lauf.aus, u"%1:%2: %3\n"_s.arg(pfad).arg(zeile).arg(meldung));
    QCOMPARE(lauf.ausgang, int(Fehlschlag));
    frmMain w;
    QVERIFY(!w.Map_Laden(pfad));
}

// Reasons that lie in the file itself, not in its content; a link to a map is that map.
void TestWerkzeug::dateiSelbst() {
    QTemporaryDir ordner;
    const QString gut = dateiAnlegen(ordner, u"gut.txt"_s, mapDatei({}));
    const QString eins =
        dateiAnlegen(ordner, u"eins.txt"_s, mapDatei({"1,0,500,100,10,100,10,,,start,"}));
    const QString link = ordner.filePath(u"link.txt"_s);
    QVERIFY(QFile::link(gut, link));
    const QString gross = ordner.filePath(u"gross.txt"_s);
    QFile datei(gross);
    QVERIFY(datei.open(QIODevice::WriteOnly) && datei.resize(MaxDateigroesse + 1));
    datei.close();
    const QString fehlt = ordner.filePath(u"fehlt.txt"_s);
    const Lauf lauf =
        starten({u"check"_s, u"--verbose"_s, gut, eins, link, ordner.path(), gross, fehlt});
    QCOMPARE(lauf.aus,
             QStringList({gut + u": in Ordnung, 0 Objekte"_s, eins + u": in Ordnung, 1 Objekt"_s,
                          link + u": in Ordnung, 0 Objekte"_s,
                          ordner.path() + u": keine gewöhnliche Datei"_s,
                          gross + u": Datei größer als 1 GiB"_s,
                          fehlt + u": Datei nicht gefunden"_s, QString()})
                 .join(u'\n'));
    QCOMPARE(lauf.ausgang, int(Fehlschlag));
    frmMain w;
    QVERIFY(!w.Map_Laden(gross));
    QVERIFY(!w.Map_Laden(fehlt));
}

void TestWerkzeug::pruefenWieEditor() {
    QFETCH(QString, pfad);
    frmMain w;
    const bool laedt = w.Map_Laden(pfad);
    const Lauf lauf = starten({u"check"_s, pfad});
    QCOMPARE(lauf.ausgang, laedt ? int(Erfolg) : int(Fehlschlag));
    QCOMPARE(lauf.aus.isEmpty(), laedt);
}

// normalize writes what "Map Speichern" writes after "Map Laden", and refuses what it refuses.
void TestWerkzeug::ordnenWieEditor() {
    QFETCH(QString, pfad);
    QTemporaryDir ordner;
    const QString editorDatei = ordner.filePath(u"editor.txt"_s);
    const QString werkzeugDatei = ordner.filePath(u"werkzeug.txt"_s);
    frmMain w;
    w.dialoge.Datei_Speichern = [&editorDatei](QWidget*) { return editorDatei; };
    w.dialoge.Speichern_Fehlgeschlagen = [](QWidget*, const QString&) {};
    if (w.Map_Laden(pfad)) QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    const Lauf lauf = starten({u"normalize"_s, pfad, u"-o"_s, werkzeugDatei});
    QCOMPARE(QFile::exists(werkzeugDatei), QFile::exists(editorDatei));
    QCOMPARE(lauf.ausgang, QFile::exists(editorDatei) ? int(Erfolg) : int(Fehlschlag));
    QCOMPARE(dateiLesen(werkzeugDatei), dateiLesen(editorDatei));
    if (!QFile::exists(editorDatei)) return;
    const bool normal = dateiLesen(editorDatei) == dateiLesen(pfad);
    QCOMPARE(starten({u"normalize"_s, u"--check"_s, pfad}).ausgang,
             normal ? int(Erfolg) : int(Fehlschlag));
    const Lauf info = starten({u"info"_s, u"--json"_s, pfad});
    QCOMPARE(QJsonDocument::fromJson(info.aus.toUtf8())[u"normalform"_s].toBool(), normal);
    QCOMPARE(starten({u"normalize"_s, u"--check"_s, werkzeugDatei}).ausgang, int(Erfolg));
}

// In place, replacing the file; a target that cannot be written keeps the old bytes.
void TestWerkzeug::ordnenSchreibt() {
    QTemporaryDir ordner;
    const QByteArray ungeordnet = mapDatei({"3,10,500,71,4,47,4,128,,z,", "7,0,1,2,3,4,5,,f,h,9,"});
    const QByteArray geordnet = mapDatei({"7,0,1,2,3,4,5,,f,h,0,", "3,10,500,71,4,47,4,128,,z,"});
    const QString pfad = dateiAnlegen(ordner, u"map"_s, ungeordnet);
    const Lauf check = starten({u"normalize"_s, u"--check"_s, pfad});
    QCOMPARE(check.ausgang, int(Fehlschlag));
    QCOMPARE(check.fehler,
             pfad + u": nicht in Normalform (nicht so, wie \"Map Speichern\" sie schreibt)\n"_s);
    QCOMPARE(dateiLesen(pfad), ungeordnet);

    QVERIFY(QDir(ordner.path()).mkdir(u"ordner"_s));
    const Lauf inOrdner = starten({u"normalize"_s, pfad, u"-o"_s, ordner.filePath(u"ordner"_s)});
    QCOMPARE(inOrdner.ausgang, int(Fehlschlag));
    QCOMPARE(inOrdner.fehler,
             ordner.filePath(u"ordner"_s) + u": kann nicht geschrieben werden\n"_s);
    const Lauf ohneOrdner = starten({u"normalize"_s, pfad, u"-o"_s, ordner.filePath(u"x/y"_s)});
    QCOMPARE(ohneOrdner.ausgang, int(Fehlschlag));
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{u"map"_s});

    QCOMPARE(starten({u"normalize"_s, pfad}).ausgang, int(Erfolg));
    QCOMPARE(dateiLesen(pfad), geordnet);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{u"map"_s});

    const QString keineZahl =
        dateiAnlegen(ordner, u"typ"_s, mapDatei({"1,,,,,,,,,,", "x,,,,,,,,,,"}));
    const Lauf typ = starten({u"normalize"_s, keineZahl});
    QCOMPARE(typ.ausgang, int(Fehlschlag));
    QCOMPARE(typ.fehler,
             keineZahl + u":3: Typ „x“ ist keine Zahl: der Editor speichert diese Map nicht\n"_s);
}

// The picture of a small map, pixel for pixel what the canvas paints at the same scroll offset.
void TestWerkzeug::bildWieLeinwand() {
    const QByteArray bytes = mapDatei({
        "1,0,500,100,10,100,10,,,start,",       // the top-left corner
        "3,10.5,480.5,71,4,47,4,128,,Zorp,",    // fractional place
        "7,-30,300,500,1,50,1,,false,boden,2,", // partly left of the view, partly under 8
        "8,60,320,70,3,93,3,20,,mg,",           // over 7
        "20,420,90,100,1,100,1,,,x,",           // outside the catalogue, beyond the right edge
        "x,200,200,30,1,30,1,,,y,",             // a Typ that is no number
        "4,250,520,158,2,53,2,30,,mg,",         // partly above the top
        "5,300,300,abc,2,94,3,10,,laser,",      // geometry that does not parse
        "15,399.5,10.25,200,2,200,2,,,Flagge,", // fractional, partly below the bottom
    });
    QTemporaryDir ordner;
    const QString karte = dateiAnlegen(ordner, u"karte.txt"_s, bytes);
    frmMain w;
    QVERIFY(w.Map_Laden(karte));
    // The canvas paints its background in a colour of its palette; the picture has the default
    // palette's Base.
    QPalette palette = w.picMain->palette();
    const QColor hintergrund = QGuiApplication::palette().color(QPalette::Base);
    palette.setColor(QPalette::Window, hintergrund);
    palette.setColor(QPalette::Base, hintergrund);
    w.picMain->setPalette(palette);

    for (int schritte = 0; schritte < 2; ++schritte) {
        const QImage erwartet = leinwandBild(w);
        QCOMPARE(erwartet.size(), QSize(500, 500));
        const QString png = ordner.filePath(u"bild%1.png"_s.arg(schritte));
        const Lauf lauf =
            starten({u"render"_s, karte, u"-o"_s, png, u"--from"_s, QString::number(w.AktX),
                     u"--to"_s, QString::number(w.AktX + 500)});
        QCOMPARE(lauf.ausgang, int(Erfolg));
        const QImage bild = QImage(png).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(bild.size(), erwartet.size());
        QVERIFY(bild == erwartet);
        QTest::mouseClick(w.Command1, Qt::LeftButton); // 100 pixels to the left
    }

    // Without a range: from the leftmost box's left edge to the rightmost box's right edge.
    const QString ganz = ordner.filePath(u"ganz.png"_s);
    QCOMPARE(starten({u"render"_s, u"-o"_s, ganz, karte}).ausgang, int(Erfolg));
    QCOMPARE(QImage(ganz).size(), QSize(520 - -30, 500));
}

// Wider than a strip and wider than Qt's 16-bit raster coordinates.
void TestWerkzeug::breitesBild() {
    QTemporaryDir ordner;
    const QString karte =
        dateiAnlegen(ordner, u"karte.txt"_s,
                     mapDatei({"1,0,500,100,10,100,10,,,start,", "7,4090,500,20,1,50,1,,false,b,1,",
                               "16,59990,500,10,1,10,1,,,g,3,3,"}));
    const QString png = ordner.filePath(u"bild.png"_s);
    QCOMPARE(starten({u"render"_s, karte, u"-o"_s, png}).ausgang, int(Erfolg));
    const QImage bild(png);
    QCOMPARE(bild.size(), QSize(60000, 500));
    const QRgb weiss = QGuiApplication::palette().color(QPalette::Base).rgb();
    QCOMPARE(bild.pixel(9, 9), qRgb(0, 0, 128));
    QCOMPARE(bild.pixel(10, 0), weiss);
    QCOMPARE(bild.pixel(4089, 0), weiss);
    QCOMPARE(bild.pixel(4095, 49), qRgb(192, 192, 192));
    QCOMPARE(bild.pixel(4096, 0), qRgb(192, 192, 192));
    QCOMPARE(bild.pixel(4109, 0), qRgb(192, 192, 192));
    QCOMPARE(bild.pixel(4110, 0), weiss);
    QCOMPARE(bild.pixel(59990, 9), qRgb(0, 0, 128));
    QCOMPARE(bild.pixel(59989, 9), weiss);
    QCOMPARE(bild.pixel(59990, 10), weiss);

    const Lauf zuBreit = starten({u"render"_s, karte, u"-o"_s, png, u"--to"_s, u"1000001"_s});
    QCOMPARE(zuBreit.ausgang, int(Fehlschlag));
    QVERIFY(zuBreit.fehler.contains(u"höchstens 1000000"_s));
}

void TestWerkzeug::info() {
    QTemporaryDir ordner;
    const QString karte = dateiAnlegen(
        ordner, u"karte.txt"_s,
        mapDatei({"1,0,500,100,10,100,10,,,start,", "07,-20.5,500,500,1,50,1,,false,boden,",
                  "20,100,500,10,1,10,1,,,x,", "\xe4,5,5,5,0,5,1,,,x,", "14,0,0,1,1,1,1,,,t,"},
                 "Wiese \x80"));
    const Lauf lauf = starten({u"info"_s, karte});
    QCOMPARE(lauf.ausgang, int(Erfolg));
    QCOMPARE(lauf.aus, u"Datei: %1\n"
                       "Objekte: 5\n"
                       "  1-Start: 1\n"
                       "  7-Hinderniss: 1\n"
                       "  14-offene Tür: 1\n"
                       "X-Bereich: -21 bis 480\n"
                       "Hintergrund: Wiese €\n"
                       "Typ nicht im Katalog: 2\n"
                       "  Objekt 3 (Zeile 4): Typ „20“\n"
                       "  Objekt 4 (Zeile 5): Typ „ä“\n"
                       "Geometrie nicht lesbar: 1\n"
                       "  Objekt 4 (Zeile 5)\n"
                       "Normalform: nein\n"_s.arg(karte));
}

void TestWerkzeug::infoJson() {
    const QString beispiel = QStringLiteral(KWELMOR_TESTDATA "/beispiel.map");
    const Lauf lauf = starten({u"info"_s, u"--json"_s, beispiel});
    QCOMPARE(lauf.ausgang, int(Erfolg));
    const QJsonObject info = QJsonDocument::fromJson(lauf.aus.toUtf8()).object();
    QCOMPARE(info[u"datei"_s].toString(), beispiel);
    QCOMPARE(info[u"objekte"_s].toInt(), 3);
    QCOMPARE(info[u"typen"_s].toArray().size(), 3);
    QCOMPARE(info[u"typen"_s][2].toObject(),
             QJsonObject({{u"typ"_s, 16}, {u"beschriftung"_s, u"16-Gegner"_s}, {u"anzahl"_s, 1}}));
    QCOMPARE(info[u"xBereich"_s].toObject(), QJsonObject({{u"von"_s, 0}, {u"bis"_s, 500}}));
    QCOMPARE(info[u"hintergrund"_s].toString(), u"hg"_s);
    QCOMPARE(info[u"typNichtImKatalog"_s].toArray(), QJsonArray());
    QCOMPARE(info[u"geometrieNichtLesbar"_s].toArray(), QJsonArray());
    QCOMPARE(info[u"normalform"_s].toBool(), true);
}

// A map large enough to be looked at in parts: the parts' findings in map order, the range from
// the outermost parts.
void TestWerkzeug::infoGrosseMap() {
    QByteArrayList zeilen;
    QJsonArray unbekannt;
    QJsonArray unlesbar;
    int starts = 0;
    for (int i = 1; i <= 20000; ++i) {
        QByteArray typ = QByteArray::number(1 + i % 19);
        QByteArray breite = "10";
        if (i % 4999 == 0) {
            typ = "99";
            unbekannt.append(
                QJsonObject{{u"objekt"_s, i}, {u"zeile"_s, i + 1}, {u"typ"_s, u"99"_s}});
        }
        starts += typ == "1";
        if (i % 3001 == 0) {
            breite = "abc";
            unlesbar.append(QJsonObject{{u"objekt"_s, i}, {u"zeile"_s, i + 1}});
        }
        zeilen << typ + "," +
                      QByteArray::number(i == 1       ? 0
                                         : i == 20000 ? -5
                                                      : i) +
                      ",500," + breite + ",1,10,1,,,t,,,,,,,,";
    }
    QTemporaryDir ordner;
    const QString karte = dateiAnlegen(ordner, u"gross.txt"_s, mapDatei(zeilen));
    const QString gespeichert = ordner.filePath(u"gespeichert.txt"_s);
    QCOMPARE(starten({u"normalize"_s, karte, u"-o"_s, gespeichert}).ausgang, int(Erfolg));
    for (const QString& pfad : {karte, gespeichert}) {
        const QJsonObject info =
            QJsonDocument::fromJson(starten({u"info"_s, u"--json"_s, pfad}).aus.toUtf8()).object();
        QCOMPARE(info[u"objekte"_s].toInt(), 20000);
        QCOMPARE(info[u"typen"_s][0][u"anzahl"_s].toInt(), starts);
        QCOMPARE(info[u"xBereich"_s].toObject(),
                 QJsonObject({{u"von"_s, -5}, {u"bis"_s, 19999 + 10}}));
        QCOMPARE(info[u"normalform"_s].toBool(), pfad == gespeichert);
        if (pfad == gespeichert) continue;
        QCOMPARE(info[u"typNichtImKatalog"_s].toArray(), unbekannt);
        QCOMPARE(info[u"geometrieNichtLesbar"_s].toArray(), unlesbar);
    }
}

void TestWerkzeug::ausgaenge_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("ausgang");
    QTest::addColumn<QString>("meldung"); // the first line of the error stream
    const QString gut = QStringLiteral(KWELMOR_TESTDATA "/beispiel.map");
    const QString fehlt = QStringLiteral(KWELMOR_TESTDATA "/fehlt.map");
    const auto neu = [](const char* name, const QStringList& argumente, Ausgang ausgang,
                        const QString& meldung = {}) {
        QTest::newRow(name) << argumente << int(ausgang) << meldung;
    };
    neu("help", {u"--help"_s}, Erfolg);
    neu("help after a command", {u"render"_s, u"-h"_s}, Erfolg);
    neu("check, good files", {u"check"_s, gut, gut}, Erfolg);
    neu("check, one missing", {u"check"_s, gut, fehlt}, Fehlschlag);
    neu("check, a file after --", {u"check"_s, u"--"_s, gut}, Erfolg);
    neu("normalize --check, normal", {u"normalize"_s, u"--check"_s, gut}, Erfolg);
    neu("info, missing", {u"info"_s, fehlt}, Fehlschlag, fehlt + u": Datei nicht gefunden"_s);
    neu("render, missing", {u"render"_s, fehlt, u"-o"_s, u"x.png"_s}, Fehlschlag,
        fehlt + u": Datei nicht gefunden"_s);
    neu("no command", {}, Aufruffehler, u"kwelmor-map: kein Befehl angegeben"_s);
    neu("unknown command", {u"pruefe"_s, gut}, Aufruffehler,
        u"kwelmor-map: unbekannter Befehl „pruefe“"_s);
    neu("no file", {u"check"_s, u"--verbose"_s}, Aufruffehler,
        u"kwelmor-map: keine Datei angegeben"_s);
    neu("option of another command", {u"info"_s, u"--check"_s, gut}, Aufruffehler,
        u"kwelmor-map: unbekannte Option „--check“ für info"_s);
    neu("Qt's own option", {u"check"_s, gut, u"-platform"_s, u"xcb"_s}, Aufruffehler,
        u"kwelmor-map: unbekannte Option „-platform“ für check"_s);
    neu("two files to normalize", {u"normalize"_s, gut, gut}, Aufruffehler,
        u"kwelmor-map: normalize nimmt genau eine Datei"_s);
    neu("value missing", {u"normalize"_s, gut, u"-o"_s}, Aufruffehler,
        u"kwelmor-map: -o braucht einen Wert"_s);
    neu("option twice", {u"render"_s, gut, u"-o"_s, u"a"_s, u"-o"_s, u"b"_s}, Aufruffehler,
        u"kwelmor-map: -o ist doppelt angegeben"_s);
    neu("render without -o", {u"render"_s, gut}, Aufruffehler,
        u"kwelmor-map: render braucht -o BILD.png"_s);
    neu("render, no number", {u"render"_s, gut, u"-o"_s, u"x.png"_s, u"--from"_s, u"a"_s},
        Aufruffehler, u"kwelmor-map: --from braucht eine ganze Zahl, nicht „a“"_s);
    neu("render, empty range", {u"render"_s, gut, u"-o"_s, u"x.png"_s, u"--from"_s, u"500"_s},
        Aufruffehler, u"kwelmor-map: der Bereich von X 500 bis 500 ist leer"_s);
}

void TestWerkzeug::ausgaenge() {
    QFETCH(QStringList, argumente);
    QFETCH(int, ausgang);
    QFETCH(QString, meldung);
    const Lauf lauf = starten(argumente);
    QCOMPARE(lauf.ausgang, ausgang);
    QCOMPARE(lauf.fehler.section(u'\n', 0, 0), meldung);
    if (argumente.contains(u"--help"_s) || argumente.contains(u"-h"_s))
        QVERIFY(lauf.aus.startsWith(u"Aufruf: kwelmor-map BEFEHL"_s));
}

// The program itself: render needs no display, whatever platform the environment names, and
// Qt takes none of its options from the command line.
void TestWerkzeug::programmOhneAnzeige() {
    QTemporaryDir ordner;
    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove(u"DISPLAY"_s);
    umgebung.remove(u"WAYLAND_DISPLAY"_s);
    umgebung.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    programm.setProcessEnvironment(umgebung);
    const QString png = ordner.filePath(u"bild.png"_s);
    programm.start(QStringLiteral(KWELMOR_MAP),
                   {u"render"_s, QStringLiteral(KWELMOR_TESTDATA "/beispiel.map"), u"-o"_s, png});
    QVERIFY(programm.waitForFinished());
    QCOMPARE(programm.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programm.readAllStandardError(), QByteArray());
    QCOMPARE(programm.exitCode(), 0);
    QCOMPARE(QImage(png).size(), QSize(500, 500));

    programm.start(QStringLiteral(KWELMOR_MAP), {u"render"_s, u"-platform"_s, u"offscreen"_s});
    QVERIFY(programm.waitForFinished());
    QCOMPARE(programm.exitCode(), 2);
    QCOMPARE(programm.readAllStandardError().split('\n').front(),
             "kwelmor-map: unbekannte Option \xe2\x80\x9e-platform\xe2\x80\x9c f\xc3\xbcr render");
}

QTEST_MAIN(TestWerkzeug)
#include "test_werkzeug.moc"
