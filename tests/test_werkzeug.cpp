// SPDX-License-Identifier: MIT
// kwelmor-map against the editor itself: the same verdict on every file, the same saved bytes,
// the same pixels; the reasons it gives for broken files, its reports and its exit codes.
#include "Dateien.h"
#include "Fensterhilfen.h"
#include "Leinwand.h"
#include "MapDatei.h"
#include "Werkzeug.h"
#include "Werkzeuglauf.h"
#include "frmMain.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

#include <filesystem>

using namespace Qt::StringLiterals;

namespace {

// Builds a count line and then that many copies of one object line, each ended by CR LF. It adds
// no background line, so a caller that needs a complete map has to append one.
QByteArray objektZeilen(int anzahl, const QByteArray& zeile) {
    QByteArray bytes = QByteArray::number(anzahl) + "\r\n";
    for (int i = 0; i < anzahl; ++i)
        bytes += zeile + "\r\n";
    return bytes;
}

// The bytes of text as UTF-16, little- or big-endian, with or without a byte order mark.
QByteArray utf16(const QByteArray& text, bool grossEndian, bool bom) {
    // Neither mark contains a zero byte, so the conversion from a C string keeps both of its
    // bytes. Without a mark the result starts directly with the text.
    QByteArray bytes = bom ? (grossEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    // Widens each byte with a zero byte, which is right for characters up to 0xFF. The letter h
    // (0x68) becomes 68 00 little-endian and 00 68 big-endian. The zero is built as a QByteArray
    // of length 1, because as a string literal it would count as empty.
    for (const char c : text)
        bytes += grossEndian ? QByteArray(1, '\0') + c : QByteArray(1, c) + '\0';
    return bytes;
}

// Every golden file and every file of the fuzzer's corpus.
void alleDateien() {
    // Fills the data table for both comparisons with the editor. The file name becomes the row's
    // tag, so a failure names the file, and sorting by name keeps the order of rows the same from
    // run to run.
    QTest::addColumn<QString>("pfad");
    const QDir daten(QStringLiteral(KWELMOR_TESTDATA));
    for (const QString& datei : daten.entryList({u"*.map"_s}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(datei)) << daten.filePath(datei);
    const QDir korpus(daten.filePath(u"fuzz-corpus"_s));
    const QStringList dateien = korpus.entryList(QDir::Files, QDir::Name);
    // A folder that does not exist gives an empty list rather than an error. Without this lower
    // bound the two comparisons would pass while looking at hardly any files.
    QVERIFY(dateien.size() > 50);
    for (const QString& datei : dateien)
        QTest::newRow(qPrintable(datei)) << korpus.filePath(datei);
}

// The canvas's drawing area as it paints it, the frame cut off.
QImage leinwandBild(frmMain& w) {
    // Grabbing the widget includes its frame, so the copy keeps just the contents rectangle. The
    // conversion to a fixed format matters because QImage's comparison takes two images of
    // different formats as unequal even when their pixels look the same.
    return w.picMain->grab()
        .toImage()
        .copy(w.picMain->contentsRect())
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// QtTest finds the private slots through the meta-object and runs them in order of declaration. A
// slot whose name ends in _data fills the table for the slot without the suffix, which then runs
// once per row. Most slots go through starten and look at the output, error stream and exit code
// it returns; the last two start the built program as a process of its own, since they depend on
// its environment or its raw output.
class TestWerkzeug : public QObject {
    Q_OBJECT

private slots:
    void kaputteDateien_data();
    void kaputteDateien();
    void dateiSelbst();
    // QtTest looks data up by the name of the test, so this test and ordnenWieEditor each need
    // their own _data slot although both use the same table.
    void pruefenWieEditor_data() { alleDateien(); }
    void pruefenWieEditor();
    void ordnenWieEditor_data() { alleDateien(); }
    void ordnenWieEditor();
    void ordnenSchreibt();
    void bildWieLeinwand();
    void breitesBild();
    void bildVerkleinert_data();
    void bildVerkleinert();
    void hinweisBreitesBild_data();
    void hinweisBreitesBild();
    void zeichnenAufruf_data();
    void zeichnenAufruf();
    void bildformat_data();
    void bildformat();
    void bildNichtUeberDieMap_data();
    void bildNichtUeberDieMap();
    void info();
    void infoJson();
    void infoGrosseMap();
    void ausgaenge_data();
    void ausgaenge();
    void programmOhneAnzeige();
    void bildAufStandardausgabe();
};

void TestWerkzeug::kaputteDateien_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("grund");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("meldung");

    // This line has exactly the 10 commas that type 1 needs, and the next one exactly the 11 that
    // type 7 needs. The rows below can therefore break one thing at a time without a comma error
    // getting in first.
    const QByteArray start = "1,0,500,100,10,100,10,,,start,";
    const QByteArray hindernis = "7,0,500,500,1,50,1,,false,boden,1,";
    // QtTest checks the type of each value against its column. The reason therefore goes in as an
    // int and the code as a QString, just as the columns are declared.
    const auto neu = [](const char* name, const QByteArray& bytes, int zeile, Lesefehler grund,
                        const char16_t* code, const QString& meldung) {
        QTest::newRow(name) << bytes << zeile << int(grund) << QString::fromUtf16(code) << meldung;
    };
    using enum Lesefehler;
    neu("empty file", "", 1, Leer, u"file-empty", u"Datei ist leer"_s);
    // A file of nothing but spaces counts as empty; it is not reported as a count that is no
    // number.
    neu("spaces only", "   ", 1, Leer, u"file-empty", u"Datei ist leer"_s);
    neu("count not a number", "eins\r\nhg\r\n", 1, AnzahlKeineZahl, u"count-not-numeric",
        u"Objektanzahl „eins“ ist keine Zahl"_s);
    // A tab after the digit is not trimmed away, so the count is refused. The message spells the
    // tab as \t, since the reader of the message could not see it otherwise; the no-break space in
    // the next row is shown as \xA0 for the same reason.
    neu("count with a tab", "1\t\r\n" + start + "\r\nhg\r\n", 1, AnzahlKeineZahl,
        u"count-not-numeric", u"Objektanzahl „1\\t“ ist keine Zahl"_s);
    neu("count with a no-break space", "1\xA0\r\n" + start + "\r\nhg\r\n", 1, AnzahlKeineZahl,
        u"count-not-numeric", u"Objektanzahl „1\\xA0“ ist keine Zahl"_s);
    neu("empty count line, the count after it", "\r\n0\r\nhg\r\n", 1, ErsteZeileLeer,
        u"count-line-empty", u"Zeile 1 ist leer; die Objektanzahl steht erst in Zeile 2"_s);
    neu("empty count lines, the count in line 3", "\r\n  \r\n1\r\n" + start + "\r\nhg\r\n", 1,
        ErsteZeileLeer, u"count-line-empty",
        u"Zeile 1 ist leer; die Objektanzahl steht erst in Zeile 3"_s);
    // The text hg after the empty line is no number, so the message cannot point to a later line
    // and says just that the count is missing.
    neu("empty count line, no count after it", "\r\nhg\r\n", 1, ErsteZeileLeer, u"count-line-empty",
        u"Zeile 1 ist leer statt der Objektanzahl"_s);
    neu("negative count", "-1\r\nhg\r\n", 1, AnzahlAusserhalb, u"count-out-of-range",
        u"Objektanzahl liegt außerhalb von 0 bis 32766"_s);
    // The file has as many object lines as its count says, so a shortage of lines cannot be the
    // reason. 32767 is the first value above the range.
    neu("count 32767", objektZeilen(32767, "1,,,,,,,,,,"), 1, AnzahlAusserhalb,
        u"count-out-of-range", u"Objektanzahl liegt außerhalb von 0 bis 32766"_s);
    // An exponent is read as a number, so this is a count out of range and not a count that is no
    // number. The value has to be checked before it is narrowed to 32 bits, where it would no
    // longer be recognisable.
    neu("count beyond 32 bits", "1e12\r\n", 1, AnzahlAusserhalb, u"count-out-of-range",
        u"Objektanzahl liegt außerhalb von 0 bis 32766"_s);
    // The content after the mark is a proper map. The mark has to be looked for before the count
    // is read, or the three bytes in front of the digit would make this a count that is no number.
    neu("UTF-8 byte order mark", "\xEF\xBB\xBF" + mapDatei({start}), 1, Utf8Bom, u"utf8-bom",
        u"Die Datei beginnt mit einem UTF-8-BOM (EF BB BF); eine Map ist Windows-1252"_s);
    neu("UTF-16, little-endian with its mark", utf16(mapDatei({start}), false, true), 1, Utf16,
        u"utf16", u"Die Datei ist UTF-16; eine Map ist Windows-1252"_s);
    // Without a mark the encoding has to be told from the bytes: in big-endian order the file
    // begins with a zero byte, which a Windows-1252 count line does not.
    neu("UTF-16, big-endian without a mark", utf16(mapDatei({start}), true, false), 1, Utf16,
        u"utf16", u"Die Datei ist UTF-16; eine Map ist Windows-1252"_s);
    neu("bare LF line ends", "1\n" + start + "\nhg\n", 1, NurLf, u"lf-line-ends",
        u"Zeilen enden nur mit LF statt mit CR LF"_s);
    // The missing object lines would also be an error here, but the line ends are reported first,
    // because they are the cause a user can act on for the whole file.
    neu("bare LF line ends, the count alone", "3\n", 1, NurLf, u"lf-line-ends",
        u"Zeilen enden nur mit LF statt mit CR LF"_s);
    neu("bare CR line ends", "1\r" + start + "\rhg\r", 1, NurCr, u"cr-line-ends",
        u"Zeilen enden nur mit CR statt mit CR LF"_s);
    neu("LF after lines that end in CR LF",
        "3\r\n" + start + "\r\n" + hindernis + "\n16,0,500,1,1,1,1,,,g,3,3,\nhg\n", 3, EinzelnesLf,
        u"mixed-line-ends",
        u"Zeile 3 endet nur mit LF statt mit CR LF: der Editor liest sie mit der nächsten als eine"_s);
    neu("a CR alone among CR LF lines", "2\r\n" + start + "\r" + start + "\r\nhg\r\n", 2,
        EinzelnesCr, u"mixed-line-ends",
        u"Zeile 2 endet nur mit CR statt mit CR LF: der Editor liest sie mit der nächsten als eine"_s);
    neu("LF at the end of the content is no cause", "2\r\n" + start + "\n", 3, ZuWenigZeilen,
        u"object-line-missing", u"zu wenige Zeilen: Objektzeile 2 fehlt"_s);
    // The count 32766.5 has to come out as 32766, which is within the range, so the error is the
    // first missing object line. If it came out as 32767, the row would get the range error
    // instead.
    neu("count rounding to 32766, no lines", "32766.5\r\n", 2, ZuWenigZeilen,
        u"object-line-missing", u"zu wenige Zeilen: Objektzeile 1 fehlt"_s);
    neu("too few lines", "2\r\n" + start + "\r\nhg\r\n", 3, ZuWenigZeilen, u"object-line-missing",
        u"zu wenige Zeilen: Objektzeile 2 fehlt"_s);
    neu("too few lines, no background", "2\r\n" + start, 3, ZuWenigZeilen, u"object-line-missing",
        u"zu wenige Zeilen: Objektzeile 2 fehlt"_s);
    // Objects 2 and 3 are both missing; the first of them is the one reported.
    neu("two lines missing", "3\r\n" + start + "\r\nhg\r\n", 3, ZuWenigZeilen,
        u"object-line-missing", u"zu wenige Zeilen: Objektzeile 2 fehlt"_s);
    // An empty line still takes up the place of object 1. It is not skipped in favour of the
    // complete line after it.
    neu("empty object line", "2\r\n\r\n" + start + "\r\nhg\r\n", 2, LeereZeile,
        u"object-line-empty", u"Objektzeile 1 ist leer"_s);
    neu("last comma missing", "1\r\n1,0,500,100,10,100,10,,,start\r\nhg\r\n", 2, ZuWenigKommas,
        u"too-few-commas", u"zu wenige Kommas in Objektzeile 1 (Typ „1“): 10 nötig, 9 gefunden"_s);
    // Type 2 needs 17 commas and this line has 16. The number needed depends on the type: 17 for
    // type 2, 12 for type 16, 11 for type 7 and 10 for the others in this table.
    neu("type 2 line one comma short", "1\r\n2,1,2,3,4,5,6,,t,tex,id,l,r,u,o,vx,vy\r\nhg\r\n", 2,
        ZuWenigKommas, u"too-few-commas",
        u"zu wenige Kommas in Objektzeile 1 (Typ „2“): 17 nötig, 16 gefunden"_s);
    // Ten commas would be enough for type 1, so this row fails only if the reader applies the
    // greater length of type 16.
    neu("type 16 line read generic length", "1\r\n16,1,2,3,4,5,6,,,tex,\r\nhg\r\n", 2,
        ZuWenigKommas, u"too-few-commas",
        u"zu wenige Kommas in Objektzeile 1 (Typ „16“): 12 nötig, 10 gefunden"_s);
    neu("fails in a later line", "2\r\n" + start + "\r\n1,2,3\r\nhg\r\n", 3, ZuWenigKommas,
        u"too-few-commas", u"zu wenige Kommas in Objektzeile 2 (Typ „1“): 10 nötig, 2 gefunden"_s);
    // Two lines are short: the type 7 line with 9 commas, and the one after it whose type is the
    // byte E4. Reading stops at the first, so the second leaves no trace in the message.
    neu("type 7 short, Windows-1252 type",
        mapDatei({start, "7,0,500,500,1,50,1,,false,boden", "\xe4,1"}), 3, ZuWenigKommas,
        u"too-few-commas", u"zu wenige Kommas in Objektzeile 2 (Typ „7“): 11 nötig, 9 gefunden"_s);
    // A line without commas consists of its type alone. The byte E4 has to appear as ä in the
    // message, which shows that the text is decoded as Windows-1252; an unknown type needs the
    // general 10 commas.
    neu("a line without commas before the background", mapDatei({start, "\xe4"}), 3, ZuWenigKommas,
        u"too-few-commas", u"zu wenige Kommas in Objektzeile 2 (Typ „ä“): 10 nötig, 0 gefunden"_s);
    // The start line ends in a comma, so the appended characters form one last field that is one
    // character longer than allowed.
    neu("a text too long", mapDatei({start, start + QByteArray(MaxTextlaenge + 1, 'x')}), 3,
        TextZuLang, u"text-too-long", u"ein Text ist länger als 1 MiB (1 048 576 Zeichen)"_s);
}

// The reader says where and why; check prints exactly that as FILE:LINE: Fehler: reason, and
// --json the same with the reason's code.
void TestWerkzeug::kaputteDateien() {
    // Runs each broken file past three judges: the reader called directly, the check command as
    // text and as JSON, and the editor. They must all refuse it.
    QFETCH(QByteArray, bytes);
    QFETCH(int, zeile);
    QFETCH(int, grund);
    QFETCH(QString, code);
    QFETCH(QString, meldung);
    MapFehler fehler;
    MapInhalt karte;
    // The length is passed explicitly because the UTF-16 rows contain zero bytes, at which a plain
    // C string would end.
    QVERIFY(!Map_Lesen(std::string_view(bytes.constData(), size_t(bytes.size())), karte, &fehler));
    QCOMPARE(fehler.Zeile, zeile);
    QCOMPARE(int(fehler.Grund), grund);

    QTemporaryDir ordner;
    const QString pfad = dateiAnlegen(ordner, u"kaputt.txt"_s, bytes);
    const Lauf lauf = starten({u"check"_s, pfad});
    // Compares the whole output, so a second finding or an extra line fails the test as well.
    QCOMPARE(lauf.aus, u"%1:%2: Fehler: %3\n"_s.arg(pfad).arg(zeile).arg(meldung));
    QCOMPARE(lauf.ausgang, int(Fehlschlag));
    const Lauf json = starten({u"check"_s, u"--json"_s, pfad});
    // QJsonObject compares without regard to the order of keys, but a missing or an additional key
    // makes the objects unequal. The line has to be a JSON number, not a string.
    QCOMPARE(QJsonDocument::fromJson(json.ausBytes).array(),
             QJsonArray({QJsonObject{{u"datei"_s, pfad},
                                     {u"zeile"_s, zeile},
                                     {u"art"_s, u"fehler"_s},
                                     {u"grund"_s, meldung},
                                     {u"code"_s, code}}}));
    // The editor loads through its own window and must come to the same verdict as the command.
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
    const QString fifo = ordner.filePath(u"fifo.txt"_s);
    // Opening a FIFO for reading normally blocks until something opens it for writing. The tool
    // has to recognise it from the file's type first; if it opened it, this test would hang.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString gross = ordner.filePath(u"gross.txt"_s);
    QFile datei(gross);
    // Resizing sets the length without writing the content, so a file one byte over the limit
    // costs little time and, where the file system keeps sparse files, little space.
    QVERIFY(datei.open(QIODevice::WriteOnly) && datei.resize(MaxDateigroesse + 1));
    datei.close();
    const QString fehlt = ordner.filePath(u"fehlt.txt"_s);
    // With --verbose the good files get a line too; without it, check prints nothing on standard
    // output for them.
    const Lauf lauf = starten({u"check"_s, u"--verbose"_s, gut, eins, link, fifo, gross, fehlt});
    // The lines follow the order of the arguments. These errors have no line number after the
    // path, because none of the content was judged. The link is reported under its own name, with
    // the object count of its target, and a single object takes the singular. The empty string at
    // the end makes the join finish with a line end.
    QCOMPARE(lauf.aus,
             QStringList({gut + u": in Ordnung, 0 Objekte"_s, eins + u": in Ordnung, 1 Objekt"_s,
                          link + u": in Ordnung, 0 Objekte"_s,
                          fifo + u": Fehler: keine gewöhnliche Datei"_s,
                          gross + u": Fehler: Datei größer als 1 GiB"_s,
                          fehlt + u": Fehler: Datei nicht gefunden"_s, QString()})
                 .join(u'\n'));
    // The summary goes to the error stream, so standard output holds the findings and nothing
    // else.
    QCOMPARE(lauf.fehler, u"6 Maps geprüft: 3 in Ordnung, 3 mit Fehlern, 0 mit Warnungen\n"_s);
    QCOMPARE(lauf.ausgang, int(Fehlschlag));
    frmMain w;
    QVERIFY(!w.Map_Laden(gross));
    QVERIFY(!w.Map_Laden(fehlt));
}

// The editor's answer is the expected value here; no row says whether its file is good. A new file
// in the test data needs no further entry.
void TestWerkzeug::pruefenWieEditor() {
    QFETCH(QString, pfad);
    frmMain w;
    const bool laedt = w.Map_Laden(pfad);
    const Lauf lauf = starten({u"check"_s, pfad});
    // A map that loads may have warnings, which alone do not fail the check.
    QCOMPARE(lauf.ausgang, laedt ? int(Erfolg) : int(Fehlschlag));
    QCOMPARE(lauf.aus.contains(u": Fehler: "_s), !laedt);
}

// normalize writes what "Map Speichern" writes after "Map Laden", and refuses what it refuses.
void TestWerkzeug::ordnenWieEditor() {
    QFETCH(QString, pfad);
    QTemporaryDir ordner;
    const QString editorDatei = ordner.filePath(u"editor.txt"_s);
    const QString werkzeugDatei = ordner.filePath(u"werkzeug.txt"_s);
    frmMain w;
    // The editor asks for the target through this hook. Replacing it keeps a modal dialog from
    // waiting for a user who is not there. The lambda refers to editorDatei, which is declared
    // before the window and so outlives it.
    w.dialoge.Datei_Speichern = [&editorDatei](QWidget*) { return editorDatei; };
    // A map may load and still be refused when saving. The editor then reports it through this
    // hook, which stays silent here so that the test goes on.
    w.dialoge.Speichern_Fehlgeschlagen = [](QWidget*, const QString&) {};
    // If loading or saving is refused, the editor's file does not come into being. Its existence
    // is therefore the one sign used below for whether the editor accepted the map.
    if (w.Map_Laden(pfad)) QTest::mouseClick(w.cmdSpeichern, Qt::LeftButton);
    const Lauf lauf = starten({u"normalize"_s, pfad, u"-o"_s, werkzeugDatei});
    QCOMPARE(QFile::exists(werkzeugDatei), QFile::exists(editorDatei));
    QCOMPARE(lauf.ausgang, QFile::exists(editorDatei) ? int(Erfolg) : int(Fehlschlag));
    QCOMPARE(dateiLesen(werkzeugDatei), dateiLesen(editorDatei));
    // The editor refused the map and the tool has been shown to agree, so there is no normal form
    // to compare with.
    if (!QFile::exists(editorDatei)) return;
    // A file is in normal form when saving it in the editor gives back the same bytes. Both
    // normalize --check and info must reach the same answer.
    const bool normal = dateiLesen(editorDatei) == dateiLesen(pfad);
    QCOMPARE(starten({u"normalize"_s, u"--check"_s, pfad}).ausgang,
             normal ? int(Erfolg) : int(Fehlschlag));
    const Lauf info = starten({u"info"_s, u"--json"_s, pfad});
    QCOMPARE(QJsonDocument::fromJson(info.aus.toUtf8())[u"normalform"_s].toBool(), normal);
    // Normalizing has to settle after one pass: what it wrote must itself count as normal.
    QCOMPARE(starten({u"normalize"_s, u"--check"_s, werkzeugDatei}).ausgang, int(Erfolg));
}

// In place, replacing the file; a target that cannot be written keeps the old bytes.
void TestWerkzeug::ordnenSchreibt() {
    QTemporaryDir ordner;
    // The type 3 object stands before the type 7 object, whose link number is 9. In normal form
    // the type 7 object comes first and has link number 0, so both lines move while just one
    // number changes.
    const QByteArray ungeordnet = mapDatei({"3,10,500,71,4,47,4,128,,z,", "7,0,1,2,3,4,5,,f,h,9,"});
    const QByteArray geordnet = mapDatei({"7,0,1,2,3,4,5,,f,h,0,", "3,10,500,71,4,47,4,128,,z,"});
    const QString pfad = dateiAnlegen(ordner, u"map"_s, ungeordnet);
    const Lauf check = starten({u"normalize"_s, u"--check"_s, pfad});
    QCOMPARE(check.ausgang, int(Fehlschlag));
    QCOMPARE(check.fehler, pfad + u":2: Fehler: nicht in Normalform (nicht so, wie \"Map "
                                  u"Speichern\" sie schreibt): die Sortierung stellt 2 Objekte "
                                  u"um und vergibt 1 Linknummer neu\n"
                                  u"  ist:  „3,10,500,71,4,47,4,128,,z,“\n"
                                  u"  wird: „7,0,1,2,3,4,5,,f,h,0,“\n"_s);
    // With --check the command reports and leaves the file alone.
    QCOMPARE(dateiLesen(pfad), ungeordnet);

    QVERIFY(QDir(ordner.path()).mkdir(u"ordner"_s));
    // The target is an existing folder. The one path fills both places of the expected message.
    const Lauf inOrdner = starten({u"normalize"_s, pfad, u"-o"_s, ordner.filePath(u"ordner"_s)});
    QCOMPARE(inOrdner.ausgang, int(Fehlschlag));
    QCOMPARE(inOrdner.fehler,
             u"%1: Fehler: kann nicht geschrieben werden: „%1“ ist ein Ordner\n"_s.arg(
                 ordner.filePath(u"ordner"_s)));
    // The folder x does not exist and is not created for the target.
    const Lauf ohneOrdner = starten({u"normalize"_s, pfad, u"-o"_s, ordner.filePath(u"x/y"_s)});
    QCOMPARE(ohneOrdner.ausgang, int(Fehlschlag));
    // After two failed attempts the folder still holds the map and no other file, so no
    // half-written or temporary file was left behind. The same check follows the successful write.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{u"map"_s});

    // Without -o the input is also the target.
    QCOMPARE(starten({u"normalize"_s, pfad}).ausgang, int(Erfolg));
    QCOMPARE(dateiLesen(pfad), geordnet);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{u"map"_s});

    const QString keineZahl =
        dateiAnlegen(ordner, u"typ"_s, mapDatei({"1,,,,,,,,,,", "x,,,,,,,,,,"}));
    const Lauf typ = starten({u"normalize"_s, keineZahl});
    QCOMPARE(typ.ausgang, int(Fehlschlag));
    QCOMPARE(typ.fehler, keineZahl + u":3: Fehler: Typ „x“ ist keine Zahl: der Editor speichert "
                                     u"diese Map nicht\n"_s);
}

// The picture of a small map, pixel for pixel what the canvas paints at the same scroll offset.
void TestWerkzeug::bildWieLeinwand() {
    // A box stands 500 minus Y below the top edge. Its width is the fourth field divided by the
    // fifth and its height the sixth divided by the seventh. The start object thus has its top at
    // 500 - 500 = 0 and measures 100/10 by 100/10, that is 10 x 10 pixels. Objects overlap on
    // purpose, so the order of painting counts too.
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
    // Window and Base both get the colour, so it does not matter which of these two roles the
    // canvas fills its background with.
    palette.setColor(QPalette::Window, hintergrund);
    palette.setColor(QPalette::Base, hintergrund);
    w.picMain->setPalette(palette);

    // Takes two scroll positions: the one after loading and the one after a click. AktX is read
    // anew in each round, so the range given to render follows the view.
    for (int schritte = 0; schritte < 2; ++schritte) {
        const QImage erwartet = leinwandBild(w);
        QCOMPARE(erwartet.size(), QSize(500, 500));
        const QString png = ordner.filePath(u"bild%1.png"_s.arg(schritte));
        const Lauf lauf =
            starten({u"render"_s, karte, u"-o"_s, png, u"--from"_s, QString::number(w.AktX),
                     u"--to"_s, QString::number(w.AktX + 500)});
        QCOMPARE(lauf.ausgang, int(Erfolg));
        // The PNG may come back in another pixel format than the grabbed image, and the comparison
        // below also looks at the format.
        const QImage bild = QImage(png).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(bild.size(), erwartet.size());
        QVERIFY(bild == erwartet);
        QTest::mouseClick(w.Command1, Qt::LeftButton); // 100 pixels to the left
    }

    // Without a range: from the leftmost box's left edge to the rightmost box's right edge.
    const QString ganz = ordner.filePath(u"ganz.png"_s);
    QCOMPARE(starten({u"render"_s, u"-o"_s, ganz, karte}).ausgang, int(Erfolg));
    // The leftmost box is the type 7 one at X -30. The rightmost is the type 20 one, which starts
    // at 420 and is 100/1 = 100 wide, so it ends at 520. The picture is 520 + 30 = 550 pixels wide
    // and keeps the full height of 500.
    QCOMPARE(QImage(ganz).size(), QSize(520 - -30, 500));
}

// Wider than a strip and wider than Qt's 16-bit raster coordinates.
void TestWerkzeug::breitesBild() {
    QTemporaryDir ordner;
    // The second box covers X 4090 to 4110 and so lies across X 4096. The third starts at 59990
    // and ends at 60000, which gives the picture its width and lies far beyond 32767, the largest
    // signed 16-bit value.
    const QString karte =
        dateiAnlegen(ordner, u"karte.txt"_s,
                     mapDatei({"1,0,500,100,10,100,10,,,start,", "7,4090,500,20,1,50,1,,false,b,1,",
                               "16,59990,500,10,1,10,1,,,g,3,3,"}));
    const QString png = ordner.filePath(u"bild.png"_s);
    QCOMPARE(starten({u"render"_s, karte, u"-o"_s, png}).ausgang, int(Erfolg));
    const QImage bild(png);
    QCOMPARE(bild.size(), QSize(60000, 500));
    const QRgb weiss = QGuiApplication::palette().color(QPalette::Base).rgb();
    // The pixels come in pairs around the edges of the boxes. The start box ends before X 10, and
    // 4095 and 4096 must have the same colour, since a seam or a shift between strips would show
    // there. The last three would be wrong if a coordinate wrapped around at 16 bits.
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

    // The range starts at 0, the left edge of the first box, so it is 1000001 pixels wide, one
    // more than allowed. This counts as a failure and not as a usage error, because the arguments
    // themselves are well formed.
    const Lauf zuBreit = starten({u"render"_s, karte, u"-o"_s, png, u"--to"_s, u"1000001"_s});
    QCOMPARE(zuBreit.ausgang, int(Fehlschlag));
    QVERIFY(zuBreit.fehler.contains(u"höchstens 1000000"_s));
    // JPEG holds at most 65 500 pixels a side; smaller, the same range fits.
    const QString jpg = ordner.filePath(u"bild.jpg"_s);
    const Lauf jpegZuBreit = starten({u"render"_s, karte, u"-o"_s, jpg, u"--to"_s, u"65501"_s});
    QCOMPARE(jpegZuBreit.ausgang, int(Fehlschlag));
    QVERIFY(jpegZuBreit.fehler.contains(u"als .jpg gehen höchstens 65500"_s));
    // The size is refused before a file is created.
    QVERIFY(!QFile::exists(jpg));
    // Half of 65501 is 32750.5. The width is rounded up to 32751, so that the last column of the
    // level keeps a place in the picture.
    QCOMPARE(
        starten({u"render"_s, karte, u"-o"_s, jpg, u"--to"_s, u"65501"_s, u"--height"_s, u"250"_s})
            .ausgang,
        int(Erfolg));
    QCOMPARE(QImage(jpg).size(), QSize(32751, 250));
}

void TestWerkzeug::bildVerkleinert_data() {
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<QList<QPoint>>("punkte");
    QTest::addColumn<QList<QColor>>("farben");
    const QColor weiss = QGuiApplication::palette().color(QPalette::Base);
    const QColor start(0, 0, 128);     // type 1: 10 x 10 at X 0, top 0
    const QColor boden(192, 192, 192); // type 7: X 400..900, top 200..250
    const QColor leben(0, 0, 255);     // type 9: 1 x 1 at X 1000, top 400, the range's last pixel
    // Each picture pixel takes the colour of the last box that covers any part of it.
    QTest::newRow("half") << QStringList{u"--scale"_s, u"0.5"_s} << QSize(501, 250)
                          << QList<QPoint>{{4, 4},     {5, 4},     {199, 100},
                                           {200, 100}, {449, 124}, {450, 124},
                                           {500, 200}, {499, 200}, {500, 201}}
                          << QList<QColor>{start, weiss, weiss, boden, boden,
                                           weiss, leben, weiss, weiss};
    QTest::newRow("height 250 is half")
        << QStringList{u"--height"_s, u"250"_s} << QSize(501, 250)
        << QList<QPoint>{{4, 4}, {200, 100}, {500, 200}} << QList<QColor>{start, boden, leben};
    // The range shrinks to 10.01 columns, which gives 11. The start box is a tenth of a pixel in
    // size and still fills pixel (0, 0). The type 7 box covers rows 2 to 2.5 and therefore all of
    // row 2.
    QTest::newRow("a hundredth: every box keeps a pixel")
        << QStringList{u"--scale"_s, u"0.01"_s} << QSize(11, 5)
        << QList<QPoint>{{0, 0}, {1, 0}, {3, 2}, {4, 2}, {8, 2}, {9, 2}, {10, 4}, {10, 3}}
        << QList<QColor>{start, weiss, weiss, boden, boden, weiss, leben, weiss};
    // The factor is 1/500, so 1001 columns become 2.002 and are rounded up to 3. The type 7 box
    // covers 0.8 to 1.8 and so touches pixels 0 and 1. It comes later in the map than the start
    // box, which lies in pixel 0 as well and is hidden.
    QTest::newRow("one pixel high, a later box on top")
        << QStringList{u"--height"_s, u"1"_s} << QSize(3, 1)
        << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}} << QList<QColor>{boden, boden, leben};
    // X 400 is halfway into the first pixel, X 395..405.
    QTest::newRow("exponent, and the range from --from")
        << QStringList{u"--scale"_s, u"1e-1"_s, u"--from"_s, u"395"_s} << QSize(61, 50)
        << QList<QPoint>{{0, 19}, {0, 20}, {50, 24}, {51, 24}, {60, 40}}
        << QList<QColor>{weiss, boden, boden, weiss, leben};
}

// --scale and --height: the level smaller, each box still to be seen.
void TestWerkzeug::bildVerkleinert() {
    QFETCH(QStringList, optionen);
    QFETCH(QSize, groesse);
    QFETCH(QList<QPoint>, punkte);
    QFETCH(QList<QColor>, farben);
    QTemporaryDir ordner;
    // The type 5 object has a width that is no number. It must not change the range, which still
    // ends at X 1001 behind the type 9 box.
    const QString karte = dateiAnlegen(
        ordner, u"karte.txt"_s,
        mapDatei({"1,0,500,100,10,100,10,,,start,", "7,400,300,500,1,50,1,,false,boden,1,",
                  "9,1000,100,1,1,1,1,,,Leben,", "5,300,300,abc,2,94,3,10,,laser,"}));
    const QString png = ordner.filePath(u"bild.png"_s);
    const Lauf lauf = starten(QStringList{u"render"_s, karte, u"-o"_s, png} + optionen);
    // None of these pictures is wide enough for the advice about wide pictures, so the error
    // stream must stay empty.
    QCOMPARE(lauf.fehler, QString());
    QCOMPARE(lauf.ausgang, int(Erfolg));
    const QImage bild(png);
    QCOMPARE(bild.size(), groesse);
    for (qsizetype i = 0; i < punkte.size(); ++i) {
        const QPoint p = punkte[i];
        // The message names the point, since the comparison alone would not say which one of the
        // row failed.
        QVERIFY2(bild.pixelColor(p) == farben[i], qPrintable(u"(%1, %2)"_s.arg(p.x()).arg(p.y())));
    }

    // At scale 1 the picture is the full-size one.
    const QString voll = ordner.filePath(u"voll.png"_s);
    const QString eins = ordner.filePath(u"eins.png"_s);
    QCOMPARE(starten({u"render"_s, karte, u"-o"_s, voll}).ausgang, int(Erfolg));
    QCOMPARE(starten({u"render"_s, karte, u"-o"_s, eins, u"--scale"_s, u"1"_s}).ausgang,
             int(Erfolg));
    // Comparing the files' bytes also covers what a comparison of pixels would miss, such as a
    // different pixel format in the PNG.
    QCOMPARE(dateiLesen(eins), dateiLesen(voll));
}

void TestWerkzeug::hinweisBreitesBild_data() {
    QTest::addColumn<QByteArray>("breite"); // of the one box, from X 0
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<QString>("hinweis");
    // A width of 16384 is still within the limit, so this row and the next fix the border on both
    // sides.
    QTest::newRow("16384 wide") << QByteArray("16384") << QStringList() << QSize(16384, 500)
                                << QString();
    // The advice names the greatest height that brings the width down to the limit. At 499 the
    // width is 16385 x 499 / 500 = 16352.23, rounded up to 16353.
    QTest::newRow("16385 wide")
        << QByteArray("16385") << QStringList() << QSize(16385, 500)
        << u": das Bild ist 16385 Pixel breit; viele Bildbetrachter zeigen keine Bilder, die "
           u"breiter als 16384 Pixel sind. Mit --height 499 wird es 16353 × 499 Pixel groß "
           u"(--scale F verkleinert es um den Faktor F).\n"_s;
    // At height 136 the width is 60000 x 136 / 500 = 16320. Height 137 would give 16440, which is
    // above 16384 again.
    QTest::newRow("60000 wide") << QByteArray("60000") << QStringList() << QSize(60000, 500)
                                << u"Mit --height 136 wird es 16320 × 136 Pixel groß"_s;
    // Naming a scale or a height is taken as a decision about the size, so the advice is left out
    // even when the picture stays too wide.
    QTest::newRow("scale 1 chosen") << QByteArray("60000") << QStringList{u"--scale"_s, u"1"_s}
                                    << QSize(60000, 500) << QString();
    QTest::newRow("still wide, smaller")
        << QByteArray("60000") << QStringList{u"--height"_s, u"250"_s} << QSize(30000, 250)
        << QString();
}

// A picture wider than many viewers open is still made; the tool says so, and how to scale it.
void TestWerkzeug::hinweisBreitesBild() {
    QFETCH(QByteArray, breite);
    QFETCH(QStringList, optionen);
    QFETCH(QSize, groesse);
    QFETCH(QString, hinweis);
    QTemporaryDir ordner;
    const QString karte = dateiAnlegen(ordner, u"karte.txt"_s,
                                       mapDatei({"7,0,500," + breite + ",1,50,1,,false,b,0,"}));
    const QString png = ordner.filePath(u"bild.png"_s);
    const Lauf lauf = starten(QStringList{u"render"_s, karte, u"-o"_s, png} + optionen);
    QCOMPARE(lauf.ausgang, int(Erfolg));
    QCOMPARE(QImage(png).size(), groesse);
    // The form of the expected text chooses the comparison. An empty one demands silence, one that
    // starts with a colon is the whole message after the map's path, and another need only occur
    // somewhere in the message.
    if (hinweis.isEmpty())
        QCOMPARE(lauf.fehler, QString());
    else if (hinweis.startsWith(u':'))
        QCOMPARE(lauf.fehler, karte + hinweis);
    else
        QVERIFY2(lauf.fehler.contains(hinweis), qPrintable(lauf.fehler));
}

void TestWerkzeug::zeichnenAufruf_data() {
    QTest::addColumn<QByteArray>("karte");
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<QString>("meldung"); // the first line of the error stream
    // The box starts at X -20 and is 520 wide, so it ends at 500. These two edges stand in for a
    // missing --from or --to.
    const QByteArray kaesten = mapDatei({"7,-20,500,520,1,50,1,,false,b,0,"}); // X -20..500
    const QByteArray leer = mapDatei({});
    // Adds the program's name in front, so the rows hold just the part of the message that
    // differs.
    const auto neu = [](const char* name, const QByteArray& karte, const QStringList& optionen,
                        const QString& meldung) {
        QTest::newRow(name) << karte << optionen << u"kwelmor-map: "_s + meldung;
    };
    neu("fraction", kaesten, {u"--from"_s, u"1.5"_s},
        u"--from braucht eine ganze Zahl, nicht „1.5“"_s);
    // Whole numbers are judged by their spelling. 100.0 and 1e3 are refused although their values
    // are whole; one leading sign is allowed, but spaces are not.
    neu("whole fraction", kaesten, {u"--to"_s, u"100.0"_s},
        u"--to braucht eine ganze Zahl, nicht „100.0“"_s);
    neu("exponent", kaesten, {u"--to"_s, u"1e3"_s}, u"--to braucht eine ganze Zahl, nicht „1e3“"_s);
    neu("spaces", kaesten, {u"--from"_s, u" 5"_s}, u"--from braucht eine ganze Zahl, nicht „ 5“"_s);
    neu("two signs", kaesten, {u"--from"_s, u"+-5"_s},
        u"--from braucht eine ganze Zahl, nicht „+-5“"_s);
    neu("sign alone", kaesten, {u"--from"_s, u"-"_s},
        u"--from braucht eine ganze Zahl, nicht „-“"_s);
    // One above the largest 32-bit value. The text is a proper whole number, so the message speaks
    // of the range. The next row does not even fit in 64 bits and must still get that message, not
    // the one about a missing number.
    neu("beyond 32 bits", kaesten, {u"--from"_s, u"2147483648"_s},
        u"--from 2147483648 liegt außerhalb von -2147483648 bis 2147483647"_s);
    neu("beyond 64 bits", kaesten, {u"--to"_s, u"-99999999999999999999"_s},
        u"--to -99999999999999999999 liegt außerhalb von -2147483648 bis 2147483647"_s);
    // The sign in +600 is accepted, and the message shows the value as read, 600. A range whose
    // start lies beyond its end is called empty, like one of width zero.
    neu("both given", kaesten, {u"--from"_s, u"+600"_s, u"--to"_s, u"500"_s},
        u"der Bereich von --from 600 bis --to 500 ist leer"_s);
    // The end of the range is exclusive, so a start at 500 with the right edge at 500 leaves no
    // column. The message names the edge because the user did not give that end.
    neu("--from at the boxes' right edge", kaesten, {u"--from"_s, u"500"_s},
        u"der Bereich von --from 500 bis X 500, dem rechten Rand der Kästen, ist leer"_s);
    neu("--to at the boxes' left edge", kaesten, {u"--to"_s, u"-20"_s},
        u"der Bereich von X -20, dem linken Rand der Kästen, bis --to -20 ist leer"_s);
    // A map without boxes has no edges of its own, so the canvas's right edge at 500 takes their
    // place and the message says why.
    neu("no boxes", leer, {u"--from"_s, u"600"_s},
        u"der Bereich von --from 600 bis X 500, dem rechten Rand der Leinwand (die Map hat keine "
        u"Kästen), ist leer"_s);
    // The factor must be greater than 0 and at most 1; 1.01 shows that pictures are not enlarged.
    // Unlike --from and --to, this option accepts fractions and exponents.
    neu("scale 0", kaesten, {u"--scale"_s, u"0"_s},
        u"--scale braucht eine Zahl größer als 0 und höchstens 1, nicht „0“"_s);
    neu("scale above 1", kaesten, {u"--scale"_s, u"1.01"_s},
        u"--scale braucht eine Zahl größer als 0 und höchstens 1, nicht „1.01“"_s);
    neu("negative scale", kaesten, {u"--scale"_s, u"-0.5"_s},
        u"--scale braucht eine Zahl größer als 0 und höchstens 1, nicht „-0.5“"_s);
    neu("scale no number", kaesten, {u"--scale"_s, u"halb"_s},
        u"--scale braucht eine Zahl größer als 0 und höchstens 1, nicht „halb“"_s);
    // The height is a whole number from 1 to 500. The upper end is the full height, so this option
    // does not enlarge either.
    neu("height 0", kaesten, {u"--height"_s, u"0"_s},
        u"--height 0 liegt außerhalb von 1 bis 500"_s);
    neu("height 501", kaesten, {u"--height"_s, u"501"_s},
        u"--height 501 liegt außerhalb von 1 bis 500"_s);
    neu("height fraction", kaesten, {u"--height"_s, u"99.5"_s},
        u"--height braucht eine ganze Zahl, nicht „99.5“"_s);
    neu("scale and height", kaesten, {u"--scale"_s, u"0.5"_s, u"--height"_s, u"250"_s},
        u"--scale und --height schließen einander aus"_s);
}

// render's options: usage errors (exit 2, the --help line last), and no picture made.
void TestWerkzeug::zeichnenAufruf() {
    QFETCH(QByteArray, karte);
    QFETCH(QStringList, optionen);
    QFETCH(QString, meldung);
    QTemporaryDir ordner;
    const QString pfad = dateiAnlegen(ordner, u"karte.txt"_s, karte);
    const QString png = ordner.filePath(u"bild.png"_s);
    const Lauf lauf = starten(QStringList{u"render"_s, pfad, u"-o"_s, png} + optionen);
    QCOMPARE(lauf.ausgang, int(Aufruffehler));
    // The whole error stream is compared, so nothing may stand before the message or between it
    // and the closing line.
    QCOMPARE(lauf.fehler, meldung + u"\nkwelmor-map --help zeigt die Befehle.\n"_s);
    QVERIFY(!QFile::exists(png));
}

void TestWerkzeug::bildformat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format"); // as QImageReader reads it back; empty: refused
    QTest::newRow("png") << u"bild.png"_s << QByteArray("png");
    QTest::newRow("upper case") << u"BILD.PNG"_s << QByteArray("png");
    // The reader calls the format jpeg whichever of the two spellings the file name uses.
    QTest::newRow("jpg") << u"bild.jpg"_s << QByteArray("jpeg");
    QTest::newRow("jpeg") << u"bild.Jpeg"_s << QByteArray("jpeg");
    QTest::newRow("bmp") << u"bild.bmp"_s << QByteArray("bmp");
    QTest::newRow("no extension") << u"bild"_s << QByteArray("png");
    // The dot belongs to the folder. If the extension were searched for in the whole path, this
    // would ask for a format named neu/bild.
    QTest::newRow("a dot in the folder only") << u"ordner.neu/bild"_s << QByteArray("png");
    QTest::newRow("unknown extension") << u"bild.xyz"_s << QByteArray();
    QTest::newRow("a map's extension") << u"bild.txt"_s << QByteArray();
    // Qt can read GIF but has no writer for it. The tool has to ask for the formats that can be
    // written, not for those that can be read.
    QTest::newRow("read-only format") << u"bild.gif"_s << QByteArray();
}

// The extension chooses Qt's image writer; one that no writer knows is a usage error, not a PNG
// under another name.
void TestWerkzeug::bildformat() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkdir(u"ordner.neu"_s));
    const QString karte = QStringLiteral(KWELMOR_TESTDATA "/beispiel.map");
    const QString bild = ordner.filePath(name);
    const Lauf lauf = starten({u"render"_s, karte, u"-o"_s, bild});
    if (format.isEmpty()) {
        QCOMPARE(lauf.ausgang, int(Aufruffehler));
        // The message quotes the target and lists the known formats. The test checks two of them,
        // because the full list depends on the image plugins that are installed.
        QVERIFY2(lauf.fehler.startsWith(
                     u"kwelmor-map: kein Bildformat für „%1“; bekannt sind "_s.arg(bild)),
                 qPrintable(lauf.fehler));
        QVERIFY(lauf.fehler.contains(u".png"_s) && lauf.fehler.contains(u".jpg"_s));
        QVERIFY(!QFile::exists(bild));
        return;
    }
    QCOMPARE(lauf.ausgang, int(Erfolg));
    QImageReader leser(bild);
    // Makes the reader look at the content and not at the extension. Without it, a PNG stored
    // under the name bild.jpg might not be noticed.
    leser.setDecideFormatFromContent(true);
    QCOMPARE(leser.format(), format);
    QCOMPARE(leser.size(), QSize(500, 500));
}

void TestWerkzeug::bildNichtUeberDieMap_data() {
    QTest::addColumn<QString>("karte"); // relative to the folder, which holds map and bild.png
    QTest::addColumn<QString>("bild");
    QTest::addColumn<bool>("abgelehnt");
    QTest::newRow("the same name") << u"map"_s << u"map"_s << true;
    // The detour through sub leads back to the same file. It needs the folder sub to exist, which
    // is why the test creates it.
    QTest::newRow("another spelling") << u"map"_s << u"./sub/../map"_s << true;
    QTest::newRow("a link to the map") << u"map"_s << u"link"_s << true;
    QTest::newRow("the map through a link") << u"link"_s << u"map"_s << true;
    // A hard link has a path of its own that resolves to no other, so comparing resolved paths is
    // not enough; the files themselves have to be compared.
    QTest::newRow("a hard link") << u"map"_s << u"hart"_s << true;
    // The counterpart to the refusals: an existing file that is not the map may be replaced.
    QTest::newRow("another picture is replaced") << u"map"_s << u"bild.png"_s << false;
}

// A picture is never written over the map it shows.
void TestWerkzeug::bildNichtUeberDieMap() {
    QFETCH(QString, karte);
    QFETCH(QString, bild);
    QFETCH(bool, abgelehnt);
    QTemporaryDir ordner;
    const QByteArray bytes = dateiLesen(QStringLiteral(KWELMOR_TESTDATA "/beispiel.map"));
    const QString map = dateiAnlegen(ordner, u"map"_s, bytes);
    dateiAnlegen(ordner, u"bild.png"_s, "alt");
    QVERIFY(QDir(ordner.path()).mkdir(u"sub"_s));
    QVERIFY(QFile::link(map, ordner.filePath(u"link"_s)));
    std::filesystem::create_hard_link(QFile::encodeName(map).toStdString(),
                                      QFile::encodeName(ordner.filePath(u"hart"_s)).toStdString());
    const QString ziel = ordner.filePath(bild);
    const Lauf lauf = starten({u"render"_s, ordner.filePath(karte), u"-o"_s, ziel});
    // Checked before the rows part ways, so the map must be unchanged whether the picture was
    // written or refused.
    QCOMPARE(dateiLesen(map), bytes);
    if (!abgelehnt) {
        QCOMPARE(lauf.ausgang, int(Erfolg));
        QCOMPARE(QImage(ziel).size(), QSize(500, 500));
        return;
    }
    QCOMPARE(lauf.ausgang, int(Aufruffehler));
    QCOMPARE(
        lauf.fehler.section(u'\n', 0, 0),
        u"kwelmor-map: -o %1 ist die Map selbst; render ersetzt keine Map durch ein Bild"_s.arg(
            ziel));
}

void TestWerkzeug::info() {
    QTemporaryDir ordner;
    // The objects cover the special cases. 07 counts as type 7. Type 20 and the type with byte E4
    // are outside the catalogue. The fourth object also has a 0 as the divisor of its width, so
    // its geometry cannot be read. The background ends in byte 80, the euro sign in Windows-1252.
    const QString karte = dateiAnlegen(
        ordner, u"karte.txt"_s,
        mapDatei({"1,0,500,100,10,100,10,,,start,", "07,-20.5,500,500,1,50,1,,false,boden,",
                  "20,100,500,10,1,10,1,,,x,", "\xe4,5,5,5,0,5,1,,,x,", "14,0,0,1,1,1,1,,,t,"},
                 "Wiese \x80"));
    const Lauf lauf = starten({u"info"_s, karte});
    QCOMPARE(lauf.ausgang, int(Erfolg));
    // The range is widened to whole pixels. The type 7 box begins at -20.5, rounded down to -21,
    // and ends at 479.5, rounded up to 480. An object without a readable geometry does not
    // contribute. The fourth object appears in both lists, since its type and its geometry are
    // judged separately.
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
    QCOMPARE(info[u"version"_s].toInt(), 1);
    QCOMPARE(info[u"datei"_s].toString(), beispiel);
    QCOMPARE(info[u"objekte"_s].toInt(), 3);
    QCOMPARE(info[u"typen"_s].toArray().size(), 3);
    // The list holds the types that occur in the map, so the third entry is type 16 and its
    // position is not its number.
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
        // Runs through types 1 to 19, all of them in the catalogue. The exceptions are spread over
        // the map: every 4999th object gets type 99, which makes four, and every 3001st gets an
        // unreadable width, which makes six.
        QByteArray typ = QByteArray::number(1 + i % 19);
        QByteArray breite = "10";
        if (i % 4999 == 0) {
            typ = "99";
            unbekannt.append(
                QJsonObject{{u"objekt"_s, i}, {u"zeile"_s, i + 1}, {u"typ"_s, u"99"_s}});
        }
        // Counted after the type may have been replaced, so an object turned into type 99 does not
        // count as a start.
        starts += typ == "1";
        if (i % 3001 == 0) {
            breite = "abc";
            unlesbar.append(QJsonObject{{u"objekt"_s, i}, {u"zeile"_s, i + 1}});
        }
        // The smallest X, -5, belongs to the last object, and the largest, 19999, to the one
        // before it. A range taken from the first part alone, or from the parts in the wrong way,
        // would be wrong. The trailing commas are enough even for type 2, which needs 17.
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
        // Object 19999 is 10/1 = 10 wide, so the right edge is at 20009. Sorting does not move
        // boxes, so the range is the same for both files.
        QCOMPARE(info[u"xBereich"_s].toObject(),
                 QJsonObject({{u"von"_s, -5}, {u"bis"_s, 19999 + 10}}));
        QCOMPARE(info[u"normalform"_s].toBool(), pfad == gespeichert);
        // Sorting gives the objects new numbers and lines, so the lists collected above fit the
        // original file alone.
        if (pfad == gespeichert) continue;
        QCOMPARE(info[u"typNichtImKatalog"_s].toArray(), unbekannt);
        QCOMPARE(info[u"geometrieNichtLesbar"_s].toArray(), unlesbar);
    }
}

void TestWerkzeug::ausgaenge_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("ausgang");
    QTest::addColumn<QString>("meldung"); // the first line of the error stream
    QTest::addColumn<QString>("ausgabe"); // the first line of the output
    const QString gut = QStringLiteral(KWELMOR_TESTDATA "/beispiel.map");
    const QString fehlt = QStringLiteral(KWELMOR_TESTDATA "/fehlt.map");
    const QString hilfe = u"Aufruf: kwelmor-map BEFEHL [OPTIONEN] DATEI..."_s;
    const QString version = QStringLiteral("kwelmor-map " KWELMOR_VERSION);
    // The texts default to empty, and an empty text is an expectation too: the stream's first line
    // must then be empty.
    const auto neu = [](const char* name, const QStringList& argumente, Ausgang ausgang,
                        const QString& meldung = {}, const QString& ausgabe = {}) {
        QTest::newRow(name) << argumente << int(ausgang) << meldung << ausgabe;
    };
    neu("help", {u"--help"_s}, Erfolg, {}, hilfe);
    // The help wins over what the command line lacks, here the map and the -o option of render.
    neu("help after a command", {u"render"_s, u"-h"_s}, Erfolg, {}, hilfe);
    neu("version", {u"--version"_s}, Erfolg, {}, version);
    neu("version, short", {u"-V"_s}, Erfolg, {}, version);
    neu("version after a command", {u"check"_s, gut, u"-V"_s}, Erfolg, {}, version);
    neu("check, good files", {u"check"_s, gut, gut}, Erfolg,
        u"2 Maps geprüft: 2 in Ordnung, 0 mit Fehlern, 0 mit Warnungen"_s);
    neu("check, one missing", {u"check"_s, gut, fehlt}, Fehlschlag,
        u"2 Maps geprüft: 1 in Ordnung, 1 mit Fehlern, 0 mit Warnungen"_s,
        fehlt + u": Fehler: Datei nicht gefunden"_s);
    // With one file check prints no summary; with two, as in the rows above, it does.
    neu("check, a file after --", {u"check"_s, u"--"_s, gut}, Erfolg);
    // After the double dash an argument is a file name, even one that looks like an option. The
    // missing file is then an ordinary failure, not a usage error.
    neu("check, --help after -- is a file", {u"check"_s, u"--"_s, u"--help"_s}, Fehlschlag, {},
        u"--help: Fehler: Datei nicht gefunden"_s);
    neu("normalize --check, normal", {u"normalize"_s, u"--check"_s, gut}, Erfolg);
    neu("info, missing", {u"info"_s, fehlt}, Fehlschlag,
        fehlt + u": Fehler: Datei nicht gefunden"_s);
    neu("render, missing", {u"render"_s, fehlt, u"-o"_s, u"x.png"_s}, Fehlschlag,
        fehlt + u": Fehler: Datei nicht gefunden"_s);
    neu("no command", {}, Aufruffehler, u"kwelmor-map: kein Befehl angegeben"_s);
    neu("unknown command", {u"pruefe"_s, gut}, Aufruffehler,
        u"kwelmor-map: unbekannter Befehl „pruefe“"_s);
    neu("no file", {u"check"_s, u"--verbose"_s}, Aufruffehler,
        u"kwelmor-map: keine Datei angegeben"_s);
    // The option exists, but for normalize. Options are looked up per command, and the message
    // names the command.
    neu("option of another command", {u"info"_s, u"--check"_s, gut}, Aufruffehler,
        u"kwelmor-map: unbekannte Option „--check“ für info"_s);
    neu("Qt's own option", {u"check"_s, gut, u"-platform"_s, u"xcb"_s}, Aufruffehler,
        u"kwelmor-map: unbekannte Option „-platform“ für check"_s);
    neu("a switch given a value", {u"check"_s, u"--strict=ja"_s, gut}, Aufruffehler,
        u"kwelmor-map: --strict nimmt keinen Wert"_s);
    // The value is cut off at the equals sign before the option is named in the message.
    neu("an unknown option with a value", {u"info"_s, u"--farbe=rot"_s, gut}, Aufruffehler,
        u"kwelmor-map: unbekannte Option „--farbe“ für info"_s);
    neu("standard input twice", {u"check"_s, u"-"_s, gut, u"-"_s}, Aufruffehler,
        u"kwelmor-map: - (die Standardeingabe) kann nur einmal gelesen werden"_s);
    neu("two files to render", {u"render"_s, gut, gut, u"-o"_s, u"x.png"_s}, Aufruffehler,
        u"kwelmor-map: render nimmt genau eine Datei"_s);
    neu("two files to normalize -o", {u"normalize"_s, gut, gut, u"-o"_s, u"x.txt"_s}, Aufruffehler,
        u"kwelmor-map: normalize -o nimmt genau eine Datei"_s);
    neu("normalize --check with -o", {u"normalize"_s, u"--check"_s, gut, u"-o"_s, u"x.txt"_s},
        Aufruffehler, u"kwelmor-map: normalize --check schreibt nichts, -o passt nicht dazu"_s);
    neu("value missing", {u"normalize"_s, gut, u"-o"_s}, Aufruffehler,
        u"kwelmor-map: -o braucht einen Wert"_s);
    neu("option twice", {u"render"_s, gut, u"-o"_s, u"a"_s, u"-o"_s, u"b"_s}, Aufruffehler,
        u"kwelmor-map: -o ist doppelt angegeben"_s);
    // The two spellings count as the same option. The -o that render needs is missing too, but the
    // doubled option is found first, while the arguments are still being read.
    neu("option twice, once with =", {u"render"_s, gut, u"--to=5"_s, u"--to"_s, u"6"_s},
        Aufruffehler, u"kwelmor-map: --to ist doppelt angegeben"_s);
    neu("render without -o", {u"render"_s, gut}, Aufruffehler,
        u"kwelmor-map: render braucht -o BILD.png"_s);
    neu("render, no number", {u"render"_s, gut, u"-o"_s, u"x.png"_s, u"--from"_s, u"a"_s},
        Aufruffehler, u"kwelmor-map: --from braucht eine ganze Zahl, nicht „a“"_s);
    // Nothing after the equals sign is an empty value, not a missing one. It is passed on and
    // fails as a number.
    neu("render, an empty value after =", {u"render"_s, gut, u"-o"_s, u"x.png"_s, u"--to="_s},
        Aufruffehler, u"kwelmor-map: --to braucht eine ganze Zahl, nicht „“"_s);
    // The boxes of the example map end at X 500, so a start at 500 leaves nothing. Finding this
    // out requires reading the map, yet it still counts as a usage error.
    neu("render, empty range", {u"render"_s, gut, u"-o"_s, u"x.png"_s, u"--from"_s, u"500"_s},
        Aufruffehler,
        u"kwelmor-map: der Bereich von --from 500 bis X 500, dem rechten Rand der Kästen, ist leer"_s);
    neu("render, empty range, value after =",
        {u"render"_s, gut, u"-o"_s, u"x.png"_s, u"--from=500"_s}, Aufruffehler,
        u"kwelmor-map: der Bereich von --from 500 bis X 500, dem rechten Rand der Kästen, ist leer"_s);
}

// Every usage error, whichever step finds it, ends with the same line.
void TestWerkzeug::ausgaenge() {
    QFETCH(QStringList, argumente);
    QFETCH(int, ausgang);
    QFETCH(QString, meldung);
    QFETCH(QString, ausgabe);
    const Lauf lauf = starten(argumente);
    QCOMPARE(lauf.ausgang, ausgang);
    QCOMPARE(lauf.fehler.section(u'\n', 0, 0), meldung);
    QCOMPARE(lauf.aus.section(u'\n', 0, 0), ausgabe);
    // Usage errors are compared in full, with the closing line. For other outcomes the first line
    // is enough, since further lines may follow it.
    if (ausgang == Aufruffehler)
        QCOMPARE(lauf.fehler, meldung + u"\nkwelmor-map --help zeigt die Befehle.\n"_s);
}

// The program itself: render needs no display, whatever platform the environment names, and
// Qt takes none of its options from the command line.
void TestWerkzeug::programmOhneAnzeige() {
    QTemporaryDir ordner;
    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // Without either display variable and with xcb demanded, a Qt program that follows its
    // environment could not start. The picture can come about only if the tool chooses its
    // platform itself.
    umgebung.remove(u"DISPLAY"_s);
    umgebung.remove(u"WAYLAND_DISPLAY"_s);
    umgebung.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    programm.setProcessEnvironment(umgebung);
    const QString png = ordner.filePath(u"bild.png"_s);
    programm.start(QStringLiteral(KWELMOR_MAP),
                   {u"render"_s, QStringLiteral(KWELMOR_TESTDATA "/beispiel.map"), u"-o"_s, png});
    QVERIFY(programm.waitForFinished());
    // The exit code means something only if the process ended normally, so this is checked first.
    QCOMPARE(programm.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programm.readAllStandardError(), QByteArray());
    QCOMPARE(programm.exitCode(), 0);
    QCOMPARE(QImage(png).size(), QSize(500, 500));

    // Runs in the same environment as before. If Qt took -platform for itself, the tool would not
    // see the option and would complain about something else.
    programm.start(QStringLiteral(KWELMOR_MAP), {u"render"_s, u"-platform"_s, u"offscreen"_s});
    QVERIFY(programm.waitForFinished());
    QCOMPARE(programm.exitCode(), 2);
    // The expected text is written as UTF-8 bytes, because the raw error stream of the process is
    // compared and not a decoded string.
    QCOMPARE(programm.readAllStandardError().split('\n').front(),
             "kwelmor-map: unbekannte Option \xe2\x80\x9e-platform\xe2\x80\x9c f\xc3\xbcr render");
}

// -o - writes the PNG to standard output, byte for byte what a file gets, and nothing else.
void TestWerkzeug::bildAufStandardausgabe() {
    QTemporaryDir ordner;
    const QString karte = QStringLiteral(KWELMOR_TESTDATA "/beispiel.map");
    const QString png = ordner.filePath(u"bild.png"_s);
    // The file serves as the expected value. The scale is given to both runs, so the options have
    // to take effect on both ways out.
    QCOMPARE(starten({u"render"_s, karte, u"-o"_s, png, u"--scale"_s, u"0.5"_s}).ausgang,
             int(Erfolg));
    QProcess programm;
    programm.start(QStringLiteral(KWELMOR_MAP),
                   {u"render"_s, u"--scale"_s, u"0.5"_s, u"-o"_s, u"-"_s, karte});
    QVERIFY(programm.waitForFinished());
    QCOMPARE(programm.readAllStandardError(), QByteArray());
    QCOMPARE(programm.exitCode(), 0);
    // A comparison of the complete stream: a message or line end before or after the picture would
    // make the two differ.
    QCOMPARE(programm.readAllStandardOutput(), dateiLesen(png));
}

// Supplies a main function that sets up the application object the editor's widgets need before
// any slot runs. The moc file is included here because the class with Q_OBJECT is declared in a
// source file and not in a header.
QTEST_MAIN(TestWerkzeug)
#include "test_werkzeug.moc"
