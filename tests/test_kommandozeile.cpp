// SPDX-License-Identifier: MIT
// kwelmor-map as a game's build and a designer use it: names as the bytes they are, warnings of
// maps that load otherwise than meant, several files and folders, standard input and output,
// JSON with stable codes, what normalize --check says, why a write failed, and the manual.
#include "Dateien.h"
#include "MapDatei.h"
#include "Mapbytes.h"
#include "Meldungen.h"
#include "Namen.h"
#include "Werkzeuglauf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace Qt::StringLiterals;

namespace {

// An object line in the form the editor itself writes. It loads without a warning and sorts to the
// front, so the tests use it both as the harmless object and as the one that has to move forward
// when it stands behind another.
const QByteArray Start = "1,0,500,100,10,100,10,,,start,";

// Returns the full path, which the tests pass to the program and expect again at the start of its
// messages.
QString anlegen(const QTemporaryDir& ordner, const QString& name, const QByteArray& bytes) {
    const QString pfad = ordner.filePath(name);
    QFile datei(pfad);
    // A short write counts as a failure too. The helper ends the whole run with qFatal because
    // QVERIFY leaves its function by a plain return, which does not fit one that returns a path.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size())
        qFatal("cannot write the test file");
    return pfad;
}

// A file that cannot be opened reads as empty, so a test that must tell the two apart has to check
// for it, as handbuch does.
QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Files under names given as bytes, through the standard library, which takes them as they are.
void bytesAnlegen(const QByteArray& pfad, const QByteArray& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // program under test finds the whole file. Binary mode keeps each CR LF as given.
    std::ofstream(pfad.toStdString(), std::ios::binary).write(bytes.constData(), bytes.size());
}

QByteArray bytesLesen(const QByteArray& pfad) {
    // The stream buffer iterators take each byte as it is, white space included, which formatted
    // reading would skip.
    std::ifstream datei(pfad.toStdString(), std::ios::binary);
    return QByteArray::fromStdString(
        std::string(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()));
}

QByteArrayList namenIn(const QByteArray& ordner) {
    QByteArrayList namen;
    // The iterator yields whatever lies in the folder, so a leftover file or a second one under a
    // converted name would show up in the comparison. Its order is unspecified, hence the sort.
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner.toStdString()))
        namen << QByteArray::fromStdString(eintrag.path().filename().native());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// Every key of a JSON value, at any depth.
void schluesselSammeln(const QJsonValue& wert, QSet<QString>& schluessel) {
    // An array adds no key of its own, but the objects in it do. A value that is neither array nor
    // object ends the recursion, and the set keeps a key once however often it occurs.
    if (wert.isArray())
        for (const QJsonValue& w : wert.toArray())
            schluesselSammeln(w, schluessel);
    if (!wert.isObject()) return;
    const QJsonObject objekt = wert.toObject();
    for (auto it = objekt.begin(); it != objekt.end(); ++it) {
        schluessel.insert(it.key());
        schluesselSammeln(it.value(), schluessel);
    }
}

} // namespace

// The tests run the tool and judge what a caller sees: standard output, standard error and the
// exit code. They use starten for most commands, and programm where standard input, the working
// folder or painting matters. Each test that needs files makes its own temporary folder, which is
// removed when the test ends.
class TestKommandozeile : public QObject {
    Q_OBJECT

private slots:
    void nameZeigen_data();
    void nameZeigen();
    void namenAlsBytes();
    void warnungen_data();
    void warnungen();
    void mehrereDateien();
    void ordner();
    void standardeingabe();
    void checkJson();
    void handbuch();
    void nichtNormal_data();
    void nichtNormal();
    void schreibfehler_data();
    void schreibfehler();
    void infoHoechstensZehn();
};

// Valid UTF-8 is shown as text. A byte that belongs to no valid sequence, and a control character,
// is shown as \x with two hexadecimal digits.
void TestKommandozeile::nameZeigen_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("gezeigt");
    QTest::newRow("ASCII") << QByteArray("maps/level1.txt") << u"maps/level1.txt"_s;
    QTest::newRow("UTF-8") << QByteArray("k\xC3\xA4rte.txt") << u"kärte.txt"_s;
    QTest::newRow("UTF-8, four bytes") << QByteArray("\xF0\x9F\x98\x80") << u"😀"_s;
    QTest::newRow("Latin-1 from a zip") << QByteArray("k\xE4rte.txt") << u"k\\xE4rte.txt"_s;
    // The byte C3 announces a second byte that does not follow, so it is shown by its value while
    // the k before it stays text.
    QTest::newRow("UTF-8 cut off") << QByteArray("k\xC3") << u"k\\xC3"_s;
    // These two bytes would decode to the slash, 2F, which UTF-8 requires to be written as one
    // byte. Showing them as a slash would invent a folder in the name.
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << u"\\xC0\\xAF"_s;
    // The bytes stand for U+D800, half of a surrogate pair, which UTF-8 does not admit as a
    // character.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << u"\\xED\\xA0\\x80"_s;
    // The sequence works out to U+110000, one past the highest code point, U+10FFFF.
    QTest::newRow("beyond Unicode") << QByteArray("\xF4\x90\x80\x80") << u"\\xF4\\x90\\x80\\x80"_s;
    // A line break is valid UTF-8, but shown as it is it would split a message into two lines.
    QTest::newRow("a line break") << QByteArray("a\nb") << u"a\\x0Ab"_s;
}

// A message shows every byte of a name: the bad ones so that they can be told apart.
void TestKommandozeile::nameZeigen() {
    QFETCH(QByteArray, name);
    QFETCH(QString, gezeigt);
    QCOMPARE(Name_Zeigen(name), gezeigt);
}

// A map whose name is Latin-1 (as an unpacked zip leaves it) is opened, listed and written under
// exactly its bytes.
void TestKommandozeile::namenAlsBytes() {
    QTemporaryDir temp;
    // The path is put together in bytes, because a QString cannot be relied on to carry a lone E4
    // to the file system and back.
    const QByteArray ordner = QFile::encodeName(temp.path()) + '/';
    const QByteArray gut = ordner + "gut\xE4.txt";
    const QByteArray kaputt = ordner + "kaputt\xE4.txt";
    // The object of type 3 stands before the start, so normalize has something to reorder in this
    // file and really writes it.
    const QByteArray ungeordnet = mapDatei({"3,10,500,71,4,47,4,128,,z,", Start});
    bytesAnlegen(gut, ungeordnet);
    bytesAnlegen(kaputt, "x\r\n");
    const QString gezeigt = temp.path() + u"/kaputt\\xE4.txt:1: Fehler: Objektanzahl „x“ ist keine "
                                          u"Zahl\n"_s;

    Lauf lauf = starten(QByteArrayList{"check", gut, kaputt});
    QCOMPARE(lauf.aus, gezeigt);
    QCOMPARE(lauf.ausgang, int(Fehlschlag));
    // Given the folder instead of the two files, the program must find both by itself and print
    // the same paths. The folder ends in a slash, and the message must not show two.
    lauf = starten(QByteArrayList{"check", ordner});
    QCOMPARE(lauf.aus, gezeigt);
    QVERIFY(lauf.fehler.startsWith(u"2 Maps geprüft: 1 in Ordnung, 1 mit Fehlern"_s));

    lauf = starten(QByteArrayList{"info", gut});
    QVERIFY(lauf.aus.startsWith(u"Datei: %1/gut\\xE4.txt\n"_s.arg(temp.path())));

    QCOMPARE(starten(QByteArrayList{"normalize", gut}).ausgang, int(Erfolg));
    QCOMPARE(bytesLesen(gut), mapDatei({Start, "3,10,500,71,4,47,4,128,,z,"}));
    // Writing in place must leave exactly the two original names: no file under a converted
    // spelling and no temporary one.
    QCOMPARE(namenIn(ordner), (QByteArrayList{"gut\xE4.txt", "kaputt\xE4.txt"}));
    const QByteArray kopie = ordner + "kopie\xFC.txt";
    QCOMPARE(starten(QByteArrayList{"normalize", "-o", kopie, gut}).ausgang, int(Erfolg));
    // The source has been put in order by the run before, so the copy under the new name must
    // match it byte for byte.
    QCOMPARE(bytesLesen(kopie), bytesLesen(gut));
}

void TestKommandozeile::warnungen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("zeilen"); // the report without "DATEI:"
    QTest::addColumn<QStringList>("codes");
    // Keeps each row short: a name, the map, the warnings it should raise and their codes. Both
    // lists run in parallel, with one code for each line of the report.
    const auto neu = [](const char* name, const QByteArray& bytes, const QStringList& zeilen,
                        const QStringList& codes) {
        QTest::newRow(name) << bytes << zeilen << codes;
    };
    // An empty background line is still a line. What draws the warning in later rows is a file
    // that ends before it.
    neu("none: an empty background line", mapDatei({Start}, ""), {}, {});
    // The literal is broken after \xF6 because a hexadecimal escape takes in every hexadecimal
    // digit that follows, and the d and e of the next part would become part of it.
    neu("none: a Windows-1252 letter",
        mapDatei({"1,0,500,100,10,100,10,,,b\xF6"
                  "den,"}),
        {}, {});
    // The catalogue is searched by value, so "07" counts as type 7.
    neu("none: a type with a leading zero", mapDatei({"07,0,500,500,1,50,1,,false,boden,"}), {},
        {});
    neu("a type that is no number", mapDatei({Start, "x,0,500,100,10,100,10,,,t,"}),
        {u"3: Warnung: Typ „x“ ist keine Zahl: der Editor speichert diese Map nicht"_s},
        {u"type-not-numeric"_s});
    neu("a type outside the catalogue", mapDatei({"20,0,500,100,10,100,10,,,t,"}),
        {u"2: Warnung: Typ „20“ steht nicht im Katalog (1 bis 19): der Editor zeigt das Objekt "
         u"als „20-unbekannt“"_s},
        {u"type-not-in-catalogue"_s});
    // One warning lists all the fields concerned, and an empty Width counts as no number just as
    // "abc" does.
    neu("geometry that is no number", mapDatei({"1,abc,500,,10,100,10,,,start,"}),
        {u"2: Warnung: Geometrie ist keine Zahl: X „abc“, Width „“; der Editor zeigt das Objekt "
         u"ohne Kasten"_s},
        {u"geometry-not-numeric"_s});
    neu("count smaller than the object lines",
        "1\r\n" + Start + "\r\n" + "7,0,500,500,1,50,1,,false,boden,1,\r\n" + Start + "\r\nhg\r\n",
        {u"3: Warnung: die Hintergrundzeile „7,0,500,500,1,50,1,,false,boden,1,“ sieht aus wie "
         u"eine Objektzeile: die Objektanzahl 1 ist kleiner als die Zahl der Objektzeilen (3)"_s},
        {u"count-too-small"_s});
    // The warning names the line where the background should stand, here 3. The next row shows
    // that it makes no difference whether the last object has its line end.
    neu("the file ends after the last object", "1\r\n" + Start + "\r\n",
        {u"3: Warnung: die Hintergrundzeile fehlt: die Datei endet nach dem letzten Objekt"_s},
        {u"background-missing"_s});
    neu("the last object without its line end", "1\r\n" + Start,
        {u"3: Warnung: die Hintergrundzeile fehlt: die Datei endet nach dem letzten Objekt"_s},
        {u"background-missing"_s});
    neu("an empty map, no background line", "0\r\n",
        {u"2: Warnung: die Hintergrundzeile fehlt: die Datei endet nach dem letzten Objekt"_s},
        {u"background-missing"_s});
    neu("a texture name in UTF-8",
        mapDatei({"1,0,500,100,10,100,10,,,b\xC3\xB6"
                  "den,"}),
        {u"2: Warnung: Textur „bÃ¶den“ ist UTF-8 für „böden“: das Spiel liest die Bytes als "
         u"Windows-1252"_s},
        {u"utf8-name"_s});
    // The background is checked like a texture. Both readings are shown, the one the bytes give in
    // Windows-1252 and the one that was probably meant.
    neu("a background name in UTF-8", mapDatei({}, "W\xC3\xA4ldchen"),
        {u"2: Warnung: Hintergrund „WÃ¤ldchen“ ist UTF-8 für „Wäldchen“: das Spiel liest die "
         u"Bytes als Windows-1252"_s},
        {u"utf8-name"_s});
    // The first two object lines are joined by the bare LF and count as one object, the third is
    // the second, and "hg" is the background. The count of 2 therefore fits, and the line end is
    // the one thing to report.
    neu("a line that ends in LF alone",
        "2\r\n" + Start + "\n" + Start + "\r\n" + Start + "\r\nhg\r\n",
        {u"2: Warnung: Zeile 2 endet nur mit LF statt mit CR LF: der Editor liest sie mit der "
         u"nächsten als eine"_s},
        {u"mixed-line-ends"_s});
    neu("several, in line order",
        "2\r\n20,a,1,1,1,1,1,,,t,\r\n1,0,500,100,10,100,10,,,\xC3\xA4,\r\n",
        {u"2: Warnung: Typ „20“ steht nicht im Katalog (1 bis 19): der Editor zeigt das Objekt "
         u"als „20-unbekannt“"_s,
         u"2: Warnung: Geometrie ist keine Zahl: X „a“; der Editor zeigt das Objekt ohne Kasten"_s,
         u"3: Warnung: Textur „Ã¤“ ist UTF-8 für „ä“: das Spiel liest die Bytes als "
         u"Windows-1252"_s,
         u"4: Warnung: die Hintergrundzeile fehlt: die Datei endet nach dem letzten Objekt"_s},
        {u"type-not-in-catalogue"_s, u"geometry-not-numeric"_s, u"utf8-name"_s,
         u"background-missing"_s});
}

// Maps that the editor loads, but not as the designer meant: warnings, which fail the check only
// with --strict.
void TestKommandozeile::warnungen() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, zeilen);
    QFETCH(QStringList, codes);
    // A warning presupposes that the map loads. A row that failed to load would test an error
    // instead, so this is checked first.
    QVERIFY(Map_Lesen(std::string_view(bytes.constData(), size_t(bytes.size()))));
    QTemporaryDir ordner;
    const QString pfad = anlegen(ordner, u"karte.txt"_s, bytes);

    const Lauf lauf = starten({u"check"_s, pfad});
    QString erwartet;
    // Each expected line is prefixed with the path and a colon, which leaves the order of the
    // warnings and the absence of further ones to the comparison below.
    for (const QString& zeile : zeilen)
        erwartet += pfad + u':' + zeile + u'\n';
    QCOMPARE(lauf.aus, erwartet);
    QCOMPARE(lauf.ausgang, int(Erfolg));
    // The same map is checked again with --strict: a single warning makes the run fail, and a map
    // without one still passes.
    QCOMPARE(starten({u"check"_s, u"--strict"_s, pfad}).ausgang,
             zeilen.isEmpty() ? int(Erfolg) : int(Fehlschlag));

    const QJsonArray json =
        QJsonDocument::fromJson(starten({u"check"_s, u"--json"_s, pfad}).ausBytes).array();
    QCOMPARE(json.size(), codes.size());
    // The JSON findings must match the text report one by one, in the same order.
    for (qsizetype i = 0; i < json.size(); ++i) {
        QCOMPARE(json[i][u"code"_s].toString(), codes[i]);
        QCOMPARE(json[i][u"art"_s].toString(), u"warnung"_s);
        // The expected line number is read from the text before the first colon, so "3: Warnung:
        // ..." gives 3 and the table needs no column for it.
        QCOMPARE(json[i][u"zeile"_s].toInt(), zeilen[i].section(u':', 0, 0).toInt());
    }
}

// Files and folders together: each map in turn, the worst exit code, a sum at the end.
void TestKommandozeile::mehrereDateien() {
    QTemporaryDir temp;
    // The folder collects the cases of the search: endings in capitals and mixed case count as
    // maps, as does a link to a map, while another ending does not.
    QVERIFY(QDir(temp.path()).mkdir(u"maps"_s));
    const QString maps = temp.filePath(u"maps"_s);
    const QByteArray normal = mapDatei({Start});
    anlegen(temp, u"maps/a.txt"_s, normal);
    anlegen(temp, u"maps/B.TXT"_s, "x\r\n");
    anlegen(temp, u"maps/c.Txt"_s, mapDatei({"20,0,500,100,10,100,10,,,t,", Start}));
    anlegen(temp, u"maps/d.map"_s, "x\r\n");
    // A folder whose name ends in .txt is no map, and it is not searched either: the faulty file
    // inside it must not turn up in the results for the folder above.
    QVERIFY(QDir(maps).mkdir(u"e.txt"_s));
    anlegen(temp, u"maps/e.txt/f.txt"_s, "x\r\n");
    QVERIFY(QFile::link(maps + u"/a.txt"_s, maps + u"/link.txt"_s));
    const QString einzeln = anlegen(temp, u"einzeln.txt"_s, normal);

    // Five maps are checked: a, B, c and the link from the folder, then the single file. Three are
    // in order, B has an error and c a warning, and the error decides the exit code.
    Lauf lauf = starten({u"check"_s, maps, einzeln});
    QCOMPARE(lauf.aus,
             maps + u"/B.TXT:1: Fehler: Objektanzahl „x“ ist keine Zahl\n"_s + maps +
                 u"/c.Txt:2: Warnung: Typ „20“ steht nicht im Katalog (1 bis 19): der Editor "
                 u"zeigt das Objekt als „20-unbekannt“\n"_s);
    QCOMPARE(lauf.fehler, u"5 Maps geprüft: 3 in Ordnung, 1 mit Fehlern, 1 mit Warnungen\n"_s);
    QCOMPARE(lauf.ausgang, int(Fehlschlag));
    // One map alone, also from a folder, needs no sum.
    QCOMPARE(starten({u"check"_s, maps + u"/e.txt"_s}).fehler, QString());

    // With --json, info writes one object per line and no array around them, so each line is
    // parsed by itself. B.TXT yields no object, and its error goes to standard error, where it
    // cannot disturb the JSON.
    lauf = starten({u"info"_s, u"--json"_s, maps});
    const QStringList objekte = lauf.aus.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(objekte.size(), 3);
    QStringList dateien;
    for (const QString& objekt : objekte)
        dateien << QJsonDocument::fromJson(objekt.toUtf8())[u"datei"_s].toString();
    QCOMPARE(dateien, (QStringList{maps + u"/a.txt"_s, maps + u"/c.Txt"_s, maps + u"/link.txt"_s}));
    QCOMPARE(lauf.fehler, maps + u"/B.TXT:1: Fehler: Objektanzahl „x“ ist keine Zahl\n"_s +
                              u"4 Maps gelesen: 3 in Ordnung, 1 mit Fehlern\n"_s);
    // The same file twice gives two reports. A blank line stands between them and none before the
    // first, hence the count of 1.
    lauf = starten({u"info"_s, einzeln, einzeln});
    QCOMPARE(lauf.aus.count(u"\n\nDatei: "_s), 1);

    // The check has to run before the rewriting below, which would bring c.Txt into normal form.
    // Here a and the link are in it, c is not, and B cannot be read.
    lauf = starten({u"normalize"_s, u"--check"_s, maps});
    QVERIFY(lauf.fehler.endsWith(
        u"4 Maps geprüft: 2 in Normalform, 1 nicht in Normalform, 1 mit Fehlern\n"_s));
    // One faulty map does not stop the others: c is rewritten with the unknown type behind the
    // start, and B keeps its bytes although the run as a whole fails.
    lauf = starten({u"normalize"_s, maps});
    QCOMPARE(lauf.fehler, maps + u"/B.TXT:1: Fehler: Objektanzahl „x“ ist keine Zahl\n"_s +
                              u"4 Maps geordnet: 1 neu geschrieben, 2 schon in Normalform, 1 mit "
                              u"Fehlern\n"_s);
    QCOMPARE(lauf.ausgang, int(Fehlschlag));
    QCOMPARE(lesen(maps + u"/c.Txt"_s), mapDatei({Start, "20,0,500,100,10,100,10,,,t,"}));
    QCOMPARE(lesen(maps + u"/B.TXT"_s), QByteArray("x\r\n"));
}

// A folder that holds no map, or that cannot be read, is a finding of its own.
void TestKommandozeile::ordner() {
    QTemporaryDir temp;
    QVERIFY(QDir(temp.path()).mkdir(u"leer"_s));
    const QString leer = temp.filePath(u"leer"_s);
    // The folder is not empty, but its one file ends in .map. That must give the warning about
    // maps and not an error.
    anlegen(temp, u"leer/level.map"_s, mapDatei({}));
    // The message repeats the folder as it was typed, with its slash, while the path of a map
    // found in it gets no second one, as the check with --verbose below shows.
    Lauf lauf = starten({u"check"_s, leer + u'/'});
    QCOMPARE(lauf.aus, leer + u"/: Warnung: keine Datei in diesem Ordner endet auf .txt\n"_s);
    QCOMPARE(lauf.ausgang, int(Erfolg));
    QCOMPARE(starten({u"check"_s, u"--strict"_s, leer}).ausgang, int(Fehlschlag));
    const QJsonArray json =
        QJsonDocument::fromJson(starten({u"check"_s, u"--json"_s, leer}).ausBytes).array();
    QCOMPARE(json[0][u"code"_s].toString(), u"folder-without-maps"_s);
    // A finding about a folder belongs to no line, so the key is present with the value null.
    QVERIFY(json[0][u"zeile"_s].isNull());

    const QString karte = anlegen(temp, u"leer/karte.txt"_s, mapDatei({}));
    // Without --verbose a map in order is passed over in silence, and its line with the number of
    // objects would not appear.
    lauf = starten({u"check"_s, u"--verbose"_s, leer + u'/'});
    QCOMPARE(lauf.aus, karte + u": in Ordnung, 0 Objekte\n"_s);
    if (::geteuid() == 0) return; // root reads every folder
    // With the write permission alone the folder can be neither listed nor entered.
    QVERIFY(QFile::setPermissions(leer, QFileDevice::WriteOwner));
    lauf = starten({u"check"_s, leer});
    // The permissions come back before the comparisons, because a failing one leaves the function
    // at once and the temporary folder could then not be removed.
    QVERIFY(QFile::setPermissions(leer, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner));
    QCOMPARE(lauf.aus, leer + u": Fehler: Ordner nicht lesbar\n"_s);
    QCOMPARE(lauf.ausgang, int(Fehlschlag));
}

// "-" is standard input, also for render; normalize writes the map's bytes to standard output
// unchanged; a real file named "-" is ./-. The program's own lines end in LF.
void TestKommandozeile::standardeingabe() {
    // The input is out of order, carries the outdated link number 9 and has the byte 80 in its
    // background. The output shows at once that the sort ran, that the number became 0 for first
    // place and that the byte passed through as it was.
    const QByteArray ungeordnet =
        mapDatei({"3,10,500,71,4,47,4,128,,z,", "7,0,1,2,3,4,5,,f,h,9,"}, "Wiese \x80");
    const QByteArray geordnet =
        mapDatei({"7,0,1,2,3,4,5,,f,h,0,", "3,10,500,71,4,47,4,128,,z,"}, "Wiese \x80");

    Lauf lauf = programm({u"normalize"_s, u"-"_s}, ungeordnet);
    // The raw bytes are compared, since decoded text would hide a changed line end or a converted
    // background. Standard error must stay empty, as there is nothing to report about a map
    // written to standard output.
    QCOMPARE(lauf.ausBytes, geordnet);
    QCOMPARE(lauf.fehler, QString());
    QCOMPARE(lauf.ausgang, 0);

    lauf = programm({u"check"_s, u"-"_s}, "x\r\n");
    QCOMPARE(lauf.aus, u"-:1: Fehler: Objektanzahl „x“ ist keine Zahl\n"_s);
    QCOMPARE(lauf.ausgang, 1);

    // With standard input the hyphen takes the place of the file name in a message.
    lauf = programm({u"normalize"_s, u"--check"_s, u"-"_s}, ungeordnet);
    QVERIFY(lauf.fehler.startsWith(u"-:2: Fehler: nicht in Normalform"_s));
    QVERIFY(!lauf.fehler.contains(u'\r'));
    QCOMPARE(lauf.ausgang, 1);

    lauf = programm({u"info"_s, u"--json"_s, u"-"_s}, ungeordnet);
    QCOMPARE(QJsonDocument::fromJson(lauf.ausBytes)[u"datei"_s].toString(), u"-"_s);
    // The map keeps the byte 80, which is the euro sign in Windows-1252, and the JSON carries it
    // as proper Unicode text.
    QCOMPARE(QJsonDocument::fromJson(lauf.ausBytes)[u"hintergrund"_s].toString(), u"Wiese €"_s);

    QTemporaryDir ordner;
    const QString datei = anlegen(ordner, u"karte.txt"_s, ungeordnet);
    // Here the hyphen is the target: the result goes to standard output, and the file that was
    // read stays as it is.
    lauf = programm({u"normalize"_s, u"-o"_s, u"-"_s, datei});
    QCOMPARE(lauf.ausBytes, geordnet);
    QCOMPARE(lesen(datei), ungeordnet);

    const QString bild = ordner.filePath(u"bild.png"_s);
    lauf = programm({u"render"_s, u"-"_s, u"-o"_s, bild}, ungeordnet);
    QCOMPARE(lauf.ausgang, 0);
    // The object of type 3 begins at X 10 and is 71 / 4, cut to 17 pixels, wide, so it reaches 27.
    // The other one has a width of 2 / 3, cut to 0, and does not widen the picture.
    QCOMPARE(QImage(bild).size(), QSize(27 - 10, 500));

    anlegen(ordner, u"-"_s, "x\r\n");
    // The program runs inside the folder that holds a file named "-". The faulty file and the
    // well-formed standard input give different results, so mixing them up would be noticed in
    // both the message and the sum.
    lauf = programm({u"check"_s, u"./-"_s, u"-"_s}, geordnet, ordner.path());
    QCOMPARE(lauf.aus, u"./-:1: Fehler: Objektanzahl „x“ ist keine Zahl\n"_s);
    QVERIFY(!lauf.aus.contains(u'\r'));
    QCOMPARE(lauf.fehler, u"2 Maps geprüft: 1 in Ordnung, 1 mit Fehlern, 0 mit Warnungen\n"_s);
}

// One array over every map, each finding with the same five keys.
void TestKommandozeile::checkJson() {
    QTemporaryDir ordner;
    const QString gut = anlegen(ordner, u"gut.txt"_s, mapDatei({}));
    // The three bytes in front of the map are the UTF-8 byte order mark. They stand before the
    // object count and make the map an error with a code of its own.
    const QString kaputt = anlegen(ordner, u"kaputt.txt"_s, "\xEF\xBB\xBF" + mapDatei({}));
    const QString warnung = anlegen(ordner, u"warnung.txt"_s, mapDatei({"20,0,500,1,1,1,1,,,t,"}));
    // This file is deliberately not created, so that one of the findings concerns a map that could
    // not even be opened.
    const QString fehlt = ordner.filePath(u"fehlt.txt"_s);
    const Lauf lauf = starten({u"check"_s, u"--json"_s, gut, kaputt, warnung, fehlt});
    QCOMPARE(lauf.ausgang, int(Fehlschlag));
    QJsonParseError fehler{};
    const QJsonDocument json = QJsonDocument::fromJson(lauf.ausBytes, &fehler);
    QCOMPARE(fehler.error, QJsonParseError::NoError);
    const QJsonArray befunde = json.array();
    // Four maps give three findings, as the good one adds none. They follow the order of the
    // arguments.
    QCOMPARE(befunde.size(), 3);
    // QJsonObject returns its keys sorted, so the expected list is alphabetical whatever order the
    // program writes them in.
    for (const QJsonValue befund : befunde)
        QCOMPARE(befund.toObject().keys(),
                 (QStringList{u"art"_s, u"code"_s, u"datei"_s, u"grund"_s, u"zeile"_s}));
    QCOMPARE(befunde[0][u"datei"_s].toString(), kaputt);
    QCOMPARE(befunde[0][u"code"_s].toString(), u"utf8-bom"_s);
    QCOMPARE(befunde[1][u"art"_s].toString(), u"warnung"_s);
    QCOMPARE(befunde[1][u"code"_s].toString(), u"type-not-in-catalogue"_s);
    QCOMPARE(befunde[1][u"zeile"_s].toInt(), 2);
    // For a file that does not exist, the line is null and not left out, so a reader can rely on
    // the key.
    QCOMPARE(befunde[2][u"zeile"_s], QJsonValue(QJsonValue::Null));
    QCOMPARE(befunde[2][u"code"_s].toString(), u"file-not-found"_s);
    QCOMPARE(lauf.fehler, u"4 Maps geprüft: 1 in Ordnung, 2 mit Fehlern, 1 mit Warnungen\n"_s);
    // Without findings the output is an empty array, which is still valid JSON for a caller that
    // parses it in any case.
    QCOMPARE(starten({u"check"_s, u"--json"_s, gut}).aus, u"[]\n"_s);
}

// The manual names every reason's code and every JSON key that the program writes.
void TestKommandozeile::handbuch() {
    // The manual's source writes a hyphen as \-, so the codes, which contain hyphens, can be found
    // once these are replaced.
    const QString seite =
        QString::fromUtf8(lesen(QStringLiteral(KWELMOR_HANDBUCH))).replace(u"\\-"_s, u"-"_s);
    // lesen returns nothing for a file it cannot open. This turns a wrong path into a clear
    // failure here.
    QVERIFY(!seite.isEmpty());
    const QStringList codes = Alle_Codes();
    // An empty or much shortened list would let the loop below pass without having checked
    // anything.
    QVERIFY(codes.size() > 20);
    for (const QString& code : codes)
        QVERIFY2(seite.contains(code), qPrintable(code));

    QTemporaryDir ordner;
    // The second object has neither a numeric type nor numeric coordinates, so both reports
    // contain entries for odd objects and the keys inside those entries are collected too.
    const QString karte = anlegen(ordner, u"karte.txt"_s, mapDatei({Start, "x,y,,,,,,,,,"}));
    QSet<QString> schluessel;
    schluesselSammeln(
        QJsonDocument::fromJson(starten({u"check"_s, u"--json"_s, karte}).ausBytes).array(),
        schluessel);
    schluesselSammeln(
        QJsonDocument::fromJson(starten({u"info"_s, u"--json"_s, karte}).ausBytes).object(),
        schluessel);
    QVERIFY(schluessel.size() > 15);
    // The key is searched together with its quotation marks, since a short one could otherwise be
    // found within an ordinary word.
    for (const QString& s : schluessel)
        QVERIFY2(seite.contains(u"\"%1\""_s.arg(s)), qPrintable(s));
}

void TestKommandozeile::nichtNormal_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("bericht"); // the lines after "DATEI:"
    // The first sentence is the same in every row but for two amounts: how many objects the sort
    // moves and how many link numbers it changes.
    const QString kopf = u"Fehler: nicht in Normalform (nicht so, wie \"Map Speichern\" sie "
                         u"schreibt): die Sortierung stellt %1 um und vergibt %2 neu\n"_s;
    // The row states the line of the first difference, the two amounts, and that line as it is and
    // as it would be written. The line number counts the file's lines, so an object's is its index
    // plus one.
    const auto neu = [&kopf](const char* name, const QByteArray& bytes, int zeile,
                             const char16_t* bewegt, const char16_t* nummern, const QString& ist,
                             const QString& wird) {
        QTest::newRow(name) << bytes
                            << u"%1: "_s.arg(zeile) +
                                   kopf.arg(QString::fromUtf16(bewegt),
                                            QString::fromUtf16(nummern)) +
                                   u"  ist:  "_s + ist + u"\n  wird: "_s + wird + u'\n';
    };
    // The object stands first, so its number must be 0 and not 5, and no object has to move.
    neu("only a link number", mapDatei({"7,0,1,2,3,4,5,,f,h,5,"}), 2, u"0 Objekte", u"1 Linknummer",
        u"„7,0,1,2,3,4,5,,f,h,5,“"_s, u"„7,0,1,2,3,4,5,,f,h,0,“"_s);
    neu("objects moved, the lines before them kept",
        mapDatei({Start, "3,1,1,1,1,1,1,,,z,", "2,0,1,2,3,4,5,,f,h,2,,,,,0,0,",
                  "7,0,1,2,3,4,5,,f,h,0,"}),
        3, u"3 Objekte", u"2 Linknummern", u"„3,1,1,1,1,1,1,,,z,“"_s,
        u"„2,0,1,2,3,4,5,,f,h,1,,,,,0,0,“"_s);
    // The space before the 0 is dropped when the map is written. The sort has no part in it, so
    // both amounts are 0 and still the map is not in normal form.
    neu("spaces around a field", mapDatei({"1, 0,500,100,10,100,10,,,start,"}), 2, u"0 Objekte",
        u"0 Linknummern", u"„1, 0,500,100,10,100,10,,,start,“"_s,
        u"„1,0,500,100,10,100,10,,,start,“"_s);
    neu("the count with a leading zero", "01\r\n" + Start + "\r\nhg\r\n", 1, u"0 Objekte",
        u"0 Linknummern", u"„01“"_s, u"„1“"_s);
    // Saving fills in the two speeds of a type 2 with 0, which changes the line although nothing
    // was moved or numbered.
    neu("type 2 without speeds", mapDatei({"2,0,500,100,1,50,1,,false,b,0,,,,,,,"}), 2,
        u"0 Objekte", u"0 Linknummern", u"„2,0,500,100,1,50,1,,false,b,0,,,,,,,“"_s,
        u"„2,0,500,100,1,50,1,,false,b,0,,,,,0,0,“"_s);
    // The text of the line is the same before and after, so the message has to say in words what
    // differs.
    neu("the last line without its line end", "1\r\n" + Start + "\r\nhg", 3, u"0 Objekte",
        u"0 Linknummern", u"„hg“ ohne CR LF"_s, u"„hg“"_s);
    neu("an empty line after the background", mapDatei({Start}) + "\r\n", 4, u"0 Objekte",
        u"0 Linknummern", u"„“"_s, u"(keine Zeile mehr)"_s);
    // A long line is shortened to the part around the difference: the 49 letters and the comma
    // make 50 characters before the digit that changes, and an ellipsis stands for the rest.
    const QByteArray lang = "7,0,1,2,3,4,5,,f," + QByteArray(300, 't') + ",5,";
    neu("a long line, where it differs", mapDatei({lang}), 2, u"0 Objekte", u"1 Linknummer",
        u"„…"_s + QString(49, u't') + u",5,“"_s, u"„…"_s + QString(49, u't') + u",0,“"_s);
}

// normalize --check names the first line that the save would change, as it is and as it would
// be, and what the sort changes; it writes nothing.
void TestKommandozeile::nichtNormal() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, bericht);
    QTemporaryDir ordner;
    const QString pfad = anlegen(ordner, u"karte.txt"_s, bytes);
    const Lauf lauf = starten({u"normalize"_s, u"--check"_s, pfad});
    QCOMPARE(lauf.fehler, pfad + u':' + bericht);
    QCOMPARE(lauf.ausgang, int(Fehlschlag));
    // The bytes are compared with the original because a check must not write, even when it finds
    // a difference.
    QCOMPARE(lesen(pfad), bytes);
}

void TestKommandozeile::schreibfehler_data() {
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("ziel");
    QTest::addColumn<QString>("grund"); // ZIEL the target, ORDNER its folder
    // Both commands have to explain the same failures in the same words, so each reason gives one
    // row for normalize and one for render.
    for (const QString& befehl : {u"normalize"_s, u"render"_s}) {
        const auto neu = [&befehl](const char* name, const QString& ziel, const QString& grund) {
            QTest::addRow("%s, %s", qPrintable(befehl), name) << befehl << ziel << grund;
        };
        neu("a folder", u"ordner"_s, u"„ZIEL“ ist ein Ordner"_s);
        neu("no such folder", u"fehlt/neu"_s, u"Der Ordner „ORDNER“ existiert nicht"_s);
        // The target lies below a path that names a file, which is reported like a folder that
        // does not exist.
        neu("a file in place of the folder", u"karte.txt/neu"_s,
            u"Der Ordner „ORDNER“ existiert nicht"_s);
        // At 300 characters the name is over the usual limit of 255 bytes for one name, while the
        // folder itself is fine.
        neu("a name too long", QString(300, u'n'), u"Der Name ist zu lang"_s);
    }
}

// A write that fails says why, in the words the editor's "Speichern fehlgeschlagen" box uses.
void TestKommandozeile::schreibfehler() {
    QFETCH(QString, befehl);
    QFETCH(QString, ziel);
    QFETCH(QString, grund);
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkdir(u"ordner"_s));
    // The map is out of order and valid, so normalize has a result to write and the run reaches
    // the failing write instead of stopping earlier.
    const QByteArray bytes = mapDatei({"3,10,500,71,4,47,4,128,,z,", Start});
    const QString karte = anlegen(ordner, u"karte.txt"_s, bytes);
    const QString pfad = ordner.filePath(ziel);
    // render paints, which needs Qt's GUI: the program itself makes its own.
    const Lauf lauf = programm({befehl, karte, u"-o"_s, pfad});
    // The placeholders are filled in here because the temporary folder's path is known only at run
    // time. Both texts go to a single arg call, which does not search inserted text again, so a
    // percent sign in a path would do no harm.
    QCOMPARE(
        lauf.fehler,
        u"%1: Fehler: kann nicht geschrieben werden: %2\n"_s.arg(
            pfad,
            QString(grund).replace(u"ZIEL"_s, pfad).replace(u"ORDNER"_s, QFileInfo(pfad).path())));
    QCOMPARE(lauf.ausgang, 1);
    QCOMPARE(lesen(karte), bytes);
    // After the failure the folder lists just the map and the prepared subfolder: no target begun
    // and then abandoned.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             (QStringList{u"karte.txt"_s, u"ordner"_s}));
}

// The text names ten odd objects of each kind and says how many more there are; JSON names all.
void TestKommandozeile::infoHoechstensZehn() {
    // Objects 1 to 12 have a type outside the catalogue and 13 to 22 an unreadable X. One group
    // exceeds the limit of ten by two, and the other meets it exactly.
    QByteArrayList zeilen;
    for (int i = 0; i < 12; ++i)
        zeilen << "99,0,500,1,1,1,1,,,t,";
    for (int i = 0; i < 10; ++i)
        zeilen << "1,abc,500,1,1,1,1,,,t,";
    QTemporaryDir ordner;
    const QString karte = anlegen(ordner, u"karte.txt"_s, mapDatei(zeilen));
    const Lauf lauf = starten({u"info"_s, karte});
    QStringList unbekannt;
    for (int i = 1; i <= 10; ++i)
        unbekannt << u"  Objekt %1 (Zeile %2): Typ „99“"_s.arg(i).arg(i + 1);
    QStringList unlesbar;
    for (int i = 13; i <= 22; ++i)
        unlesbar << u"  Objekt %1 (Zeile %2)"_s.arg(i).arg(i + 1);
    // The text is compared in one piece up to the line that follows it. This shows that 12 - 10 =
    // 2 are announced for the types, and that the ten with unreadable geometry are followed by no
    // such remark.
    QVERIFY(lauf.aus.contains(u"Typ nicht im Katalog: 12\n"_s + unbekannt.join(u'\n') +
                              u"\n  … und 2 weitere\nGeometrie nicht lesbar: 10\n"_s +
                              unlesbar.join(u'\n') + u"\nNormalform: "_s));
    const QJsonObject json =
        QJsonDocument::fromJson(starten({u"info"_s, u"--json"_s, karte}).ausBytes).object();
    QCOMPARE(json[u"typNichtImKatalog"_s].toArray().size(), 12);
}

// This main creates an application object without a GUI, so the tests need no display. The
// commands that paint are run through programm.
QTEST_GUILESS_MAIN(TestKommandozeile)
#include "test_kommandozeile.moc"
