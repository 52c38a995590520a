// SPDX-License-Identifier: MIT
// The map file as bytes: golden fixtures both ways, the reading rules, the checks before writing.
#include "Dokument.h"
#include "Lesevorpruefung.h"
#include "MapDatei.h"
#include "Mapbytes.h"
#include "RecordText.h"
#include "Rundreise.h"
#include "Typkatalog.h"

#include <QFile>
#include <QTest>

namespace {

// Borrows the bytes without copying, so the array has to outlive the view. The length is passed
// explicitly, which keeps NUL bytes inside the contents instead of ending the text at the first
// one.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), size_t(bytes.size())};
}

// Opened without text translation, so the CR LF pairs arrive byte for byte. A fixture that cannot
// be opened ends the whole run through qFatal rather than comparing against an empty array.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(KWELMOR_TESTDATA "/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", name);
    return file.readAll();
}

// A refused save becomes a text that no map file equals, since a file starts with its count. A
// QCOMPARE against expected bytes then fails visibly instead of reading an empty optional.
QByteArray gespeichert(const MapObjekte& objekte, std::string_view hintergrund) {
    const std::optional<std::string> bytes = Map_Schreiben(objekte, hintergrund);
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray("<failed>");
}

// Writes the count line and that many equal lines, but no background line, so a map read from it
// has an empty background.
QByteArray objektZeilen(int anzahl, const QByteArray& zeile) {
    QByteArray bytes = QByteArray::number(anzahl) + "\r\n";
    for (int i = 0; i < anzahl; ++i)
        bytes += zeile + "\r\n";
    return bytes;
}

// Type-1 objects with their defaults; every jedes-th (when not 0) gets a Textur of laenge bytes.
// The expected file is built here line by line.
MapObjekte startObjekte(int anzahl, int jedes, int laenge, QByteArray& datei) {
    // Index 0 of a map is not an object; the objects start at 1. That is why the loop counts from
    // 1 and finds object i at index i.
    MapObjekte objekte = Leere_Map();
    datei = QByteArray::number(anzahl) + "\r\n";
    for (int i = 1; i <= anzahl; ++i) {
        Objekt_Erstellen(objekte, 1, 0);
        // Taken anew in each round, after the object exists: a reference kept from an earlier
        // round could dangle once the container grows.
        std::string& textur = objekte[size_t(i)].Textur;
        // The letter changes with the index, so long texts that changed places would show: with
        // jedes 4000, object 4000 gets 'w' and object 8000 gets 's'.
        if (jedes != 0 && i % jedes == 0) textur.assign(size_t(laenge), char('a' + i % 26));
        // The two empty fields before the Textur are Kapazitaet and Toetlich. An object that gets
        // no long text keeps its default Textur "start".
        datei += "1,0,500,100,10,100,10,,," + QByteArray::fromStdString(textur) + ",\r\n";
    }
    datei += "hg\r\n";
    return objekte;
}

} // namespace

// Qt Test runs the private slots one by one and calls a test once for each row of its _data
// partner. Every test builds its own maps, so none depends on another having run before it.
class TestMapDatei : public QObject {
    Q_OBJECT

private slots:
    void beispiel();
    void sonderfaelle();
    void lesen_data();
    void lesen();
    void textZuLang_data();
    void textZuLang();
    void fruehesEnde_data();
    void fruehesEnde();
    void lesenInGebrauchtes_data();
    void lesenInGebrauchtes();
    void unschreibbareWerte_data();
    void unschreibbareWerte();
    void leereVXundVY();
    void rundreise();
    void stueckweise_data();
    void stueckweise();
    void scheitertUnterwegs_data();
    void scheitertUnterwegs();
};

// The three-object example, made with the creation defaults and the sort, both ways.
void TestMapDatei::beispiel() {
    const QByteArray datei = fixture("beispiel.map");
    MapObjekte objekte = Leere_Map();
    // Created in the order 16, 7, 1, while the file holds 1, 7, 16: the save matches the fixture
    // only after Objekte_Ordnen. The 100 comes back as the second value of the type-16 record.
    Objekt_Erstellen(objekte, 16, 100);
    Objekt_Erstellen(objekte, 7, 0);
    Objekt_Erstellen(objekte, 1, 0);
    QVERIFY(Objekte_Ordnen(objekte));
    QCOMPARE(gespeichert(objekte, "hg"), datei);

    const std::optional<MapInhalt> karte = Map_Lesen(view(datei));
    QVERIFY(karte);
    QCOMPARE(karte->Hintergrund, "hg");
    // Three objects and the element at index 0.
    QCOMPARE(karte->Objekte.size(), size_t(4));
    // A record text has 17 places, the Typ and 16 properties, parted by bars. Places that a type's
    // line does not store come out empty, here the seven after the Textur.
    QCOMPARE(recordText(karte->Objekte[1]), "1|0|500|100|10|100|10|||start|||||||");
    QCOMPARE(recordText(karte->Objekte[2]), "7|0|500|500|1|50|1||false|boden|1||||||");
    QCOMPARE(recordText(karte->Objekte[3]), "16|100|500|100|1|100|1|||gegner1||||||3|3");
    MapObjekte geladen = karte->Objekte;
    // The loaded records give the same bytes again, so nothing that the file stores was lost on
    // the way in.
    QCOMPARE(gespeichert(geladen, karte->Hintergrund), datei);
}

// Spaces, surplus fields, "02", lone CR and LF, a background with commas and a line break.
void TestMapDatei::sonderfaelle() {
    // The fixture is a temporary that lives until Map_Lesen returns. The map owns its texts, so it
    // may be used afterwards.
    const std::optional<MapInhalt> karte = Map_Lesen(view(fixture("sonderfaelle.map")));
    QVERIFY(karte);
    QCOMPARE(recordText(karte->Objekte[1]), "1|0|500|100|10|100|10|kap|tot|start|||||||");
    QCOMPARE(recordText(karte->Objekte[2]), "02|1|2|3|4|5|6|k|t|tex|||||||");
    QCOMPARE(recordText(karte->Objekte[6]), "3|a\rb|c\nd|1|1|1|1|||Zorp|||||||");
    MapObjekte objekte = karte->Objekte;
    // Saving does not give back the file that was read: trimmed spaces and dropped surplus fields
    // stay gone. The second fixture is that settled form, and it must survive a further round trip
    // unchanged.
    const QByteArray erwartet = fixture("sonderfaelle.gespeichert.map");
    QCOMPARE(gespeichert(objekte, karte->Hintergrund), erwartet);
    QCOMPARE(roundTripFault(view(erwartet)), std::string());
}

void TestMapDatei::lesen_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<QByteArray>("hintergrund");
    QTest::addColumn<QByteArray>("letztes"); // the last record, when there is one

    // A type-1 line has ten values, each closed by a comma, including the last. startText is the
    // record it must give.
    const QByteArray start = "1,0,500,100,10,100,10,,,start,";
    const QByteArray startText = "1|0|500|100|10|100|10|||start|||||||";
    QTest::newRow("spaces around count, line and fields")
        << QByteArray("  1  \r\n   1 ,  0 ,500,100,10,100,10,  , ,start  ,  \r\n  hg  \r\n") << true
        << 1 << QByteArray("hg") << startText;
    QTest::newRow("spaces inside a value stay")
        << QByteArray("1\r\n1,0,500,100,10,100,10,,,alte tuer,\r\nhg\r\n") << true << 1
        << QByteArray("hg") << QByteArray("1|0|500|100|10|100|10|||alte tuer|||||||");
    QTest::newRow("no final CR LF")
        << "1\r\n" + start + "\r\nhg" << true << 1 << QByteArray("hg") << startText;
    QTest::newRow("no final CR LF after an object line")
        << "1\r\n" + start << true << 1 << QByteArray() << startText;
    // A type-7 line has eleven values. The 9 stands at Kapazitaet, which this layout reads past
    // and does not keep, and a to f lie beyond its last comma.
    QTest::newRow("surplus fields")
        << QByteArray("1\r\n7,0,500,500,1,50,1,9,false,boden,1,a,b,c,d,e,f,\r\n\r\n") << true << 1
        << QByteArray() << QByteArray("7|0|500|500|1|50|1||false|boden|1||||||");
    QTest::newRow("text after the last comma") << "1\r\n" + start + "rest\r\nhg\r\n"
                                               << true << 1 << QByteArray("hg") << startText;
    QTest::newRow("count 0") << QByteArray("0\r\nhg\r\n") << true << 0 << QByteArray("hg")
                             << QByteArray();
    QTest::newRow("count alone") << QByteArray("0") << true << 0 << QByteArray() << QByteArray();
    QTest::newRow("empty background")
        << QByteArray("0\r\n\r\n") << true << 0 << QByteArray() << QByteArray();
    // 0.5 becomes the count 0, so no object line is read and the line that follows, commas and
    // all, is the background.
    QTest::newRow("count rounded") << "0.5\r\n" + start + "\r\n"
                                   << true << 0 << start << QByteArray();
    // The layout is chosen by the text of the Typ, not its number: "02" gets the generic ten
    // values, and "id" is surplus.
    QTest::newRow("02 read generic")
        << QByteArray("1\r\n02,1,2,3,4,5,6,k,t,tex,id,\r\n\r\n") << true << 1 << QByteArray()
        << QByteArray("02|1|2|3|4|5|6|k|t|tex|||||||");
    // Type 2 has 17 values, one for each place of the record. Only the k at Kapazitaet is dropped.
    QTest::newRow("2 read as type 2")
        << QByteArray("1\r\n2,1,2,3,4,5,6,k,t,tex,id,l,r,u,o,vx,vy,\r\n\r\n") << true << 1
        << QByteArray() << QByteArray("2|1|2|3|4|5|6||t|tex|id|l|r|u|o|vx|vy");
    QTest::newRow("17 keeps its capacity")
        << QByteArray("1\r\n17,1,2,3,4,5,6,k,t,tex,id,\r\n\r\n") << true << 1 << QByteArray()
        << QByteArray("17|1|2|3|4|5|6|k|t|tex|id||||||");
    // Type 16 has twelve values. The two after the Textur go to VX and VY, the last places of the
    // record, and not to ID and MaxLinks, which would be next in order.
    QTest::newRow("16 drops capacity and deadliness")
        << QByteArray("1\r\n16,1,2,3,4,5,6,k,t,tex,vx,vy,\r\n\r\n") << true << 1 << QByteArray()
        << QByteArray("16|1|2|3|4|5|6|||tex||||||vx|vy");
    // The background runs from the first line after the counted objects to the end of the file.
    // Only its outer spaces and line ends are trimmed, so the space before "hg" stays in the
    // middle of the text.
    QTest::newRow("surplus lines join the background")
        << "1\r\n" + start + "\r\n" + start + "\r\n hg \r\n\r\n"
        << true << 1 << start + "\r\n hg" << startText;
    QTest::newRow("lone CR and LF stay in a value")
        << QByteArray("1\r\n1,a\rb,c\nd,,,,,,,,\r\nhg\r\n") << true << 1 << QByteArray("hg")
        << QByteArray("1|a\rb|c\nd||||||||||||||");
    QTest::newRow("largest count") << objektZeilen(32766, "1,,,,,,,,,,") << true << 32766
                                   << QByteArray() << QByteArray("1||||||||||||||||");
    const QByteArray langerName(40000, 'w');
    QTest::newRow("line longer than 32766 characters")
        << "1\r\n1,,,,,,,,," + langerName + ",\r\nhg\r\n"
        << true << 1 << QByteArray("hg") << "1|||||||||" + langerName + "|||||||";

    // For rows that must fail, lesen returns before it looks at the last three columns; their
    // values only fill the row.
    const QByteArray leer;
    QTest::newRow("empty file") << QByteArray() << false << 0 << leer << leer;
    QTest::newRow("spaces only") << QByteArray("   ") << false << 0 << leer << leer;
    QTest::newRow("count not a number")
        << QByteArray("eins\r\nhg\r\n") << false << 0 << leer << leer;
    QTest::newRow("negative count") << QByteArray("-1\r\nhg\r\n") << false << 0 << leer << leer;
    // All 32767 lines are there, so that the count itself is the reason for the refusal and not a
    // missing line.
    QTest::newRow("count 32767") << objektZeilen(32767, "1,,,,,,,,,,") << false << 0 << leer
                                 << leer;
    QTest::newRow("count rounding to 32767")
        << QByteArray("32766.5\r\n") << false << 0 << leer << leer;
    QTest::newRow("count beyond 32 bits") << QByteArray("1e12\r\n") << false << 0 << leer << leer;
    // Without a CR LF the whole file is one line, and that line is not a number.
    QTest::newRow("bare LF line ends")
        << QByteArray("1\n" + start + "\nhg\n") << false << 0 << leer << leer;
    // Two objects are announced, so "hg" is taken as the second object line, and it has no commas.
    QTest::newRow("too few lines") << "2\r\n" + start + "\r\nhg\r\n" << false << 0 << leer << leer;
    QTest::newRow("too few lines, no background") << "2\r\n" + start << false << 0 << leer << leer;
    QTest::newRow("empty object line") << "2\r\n\r\n" + start + "\r\nhg\r\n"
                                       << false << 0 << leer << leer;
    // Nine commas where type 1 needs ten.
    QTest::newRow("last comma missing")
        << QByteArray("1\r\n1,0,500,100,10,100,10,,,start\r\nhg\r\n") << false << 0 << leer << leer;
    // The line must be closed within itself. A search for the tenth comma that ran past the CR LF
    // would find one in the next line and accept the map.
    QTest::newRow("last comma missing, the next line's commas close behind")
        << "2\r\n1,0,500,100,10,100,10,,,s\r\n" + start + "\r\nhg\r\n"
        << false << 0 << leer << leer;
    QTest::newRow("type 2 line one comma short")
        << QByteArray("1\r\n2,1,2,3,4,5,6,,t,tex,id,l,r,u,o,vx,vy\r\nhg\r\n") << false << 0 << leer
        << leer;
    // Ten values are enough for the generic layout, but the Typ 16 asks for twelve.
    QTest::newRow("type 16 line read generic length")
        << QByteArray("1\r\n16,1,2,3,4,5,6,,,tex,\r\nhg\r\n") << false << 0 << leer << leer;
    // The first object line is good, yet the result is no map at all rather than a map of one
    // object.
    QTest::newRow("fails in a later line") << "2\r\n" + start + "\r\n1,2,3\r\nhg\r\n"
                                           << false << 0 << leer << leer;
}

void TestMapDatei::lesen() {
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, ok);
    QFETCH(int, anzahl);
    QFETCH(QByteArray, hintergrund);
    QFETCH(QByteArray, letztes);
    // A failure is nullopt: the reader builds the whole new map before the caller can take it.
    const std::optional<MapInhalt> karte = Map_Lesen(view(inhalt));
    QCOMPARE(karte.has_value(), ok);
    if (!ok) return;
    QCOMPARE(int(Anzahl(karte->Objekte)), anzahl);
    QCOMPARE(QByteArray::fromStdString(karte->Hintergrund), hintergrund);
    // With no objects, back() would not be a record from the file.
    if (anzahl > 0) QCOMPARE(recordText(karte->Objekte.back()), letztes);
}

void TestMapDatei::textZuLang_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<int>("zeile"); // where the text too long starts, 0 when the map reads
    // Exactly as long as a text may be, so one byte more tips each row over the limit.
    const QByteArray grenze(MaxTextlaenge, 'x');
    const QByteArray start = "1,0,500,100,10,100,10,,,start,";
    const auto textur = [&](const QByteArray& t) {
        return mapDatei({start, "1,0,500,100,10,100,10,,," + t + ","});
    };
    QTest::newRow("Textur at the limit") << textur(grenze) << 0;
    QTest::newRow("Textur one past") << textur(grenze + 'x') << 3;
    // Trimmed, this text would be just at the limit; with its leading space it is one byte over
    // and is refused.
    QTest::newRow("counted before its spaces are trimmed") << textur(' ' + grenze) << 3;
    // This Typ is not a number either, but the length is the reason that must be reported.
    QTest::newRow("Typ") << mapDatei({' ' + grenze + "1,0,500,100,10,100,10,,,s,"}) << 2;
    // Kapazitaet of a type-7 line is never stored, yet its length counts. The same holds in the
    // next row for text after the last comma, which is otherwise ignored.
    QTest::newRow("a position the layout drops")
        << mapDatei({"7,0,500,500,1,50,1," + grenze + "x,false,boden,1,"}) << 2;
    QTest::newRow("what follows the last comma") << mapDatei({start + grenze + 'x'}) << 2;
    // The limit applies to each field and not to the line, which here is more than twice as long.
    QTest::newRow("many fields, each within")
        << mapDatei({"1," + grenze + ",500,100,10,100,10,,," + grenze + ","}) << 0;
    QTest::newRow("background at the limit") << mapDatei({start}, grenze) << 0;
    QTest::newRow("background one past") << mapDatei({start}, grenze + ' ') << 3;
    // Neither line of this background is over the limit alone; joined with their CR LF they are.
    // The line reported is 3, where the background starts.
    QTest::newRow("background with lines of its own")
        << mapDatei({start}, grenze.left(10) + "\r\n" + grenze) << 3;
}

// A text of more than a mebibyte makes the map unreadable, wherever it stands in the file.
void TestMapDatei::textZuLang() {
    QFETCH(QByteArray, inhalt);
    QFETCH(int, zeile);
    // Looked at only after a refusal; for a map that reads, the test asks nothing of it.
    MapFehler fehler;
    const std::optional<MapInhalt> karte = Map_Lesen(view(inhalt), &fehler);
    QCOMPARE(karte.has_value(), zeile == 0);
    if (zeile != 0) {
        QCOMPARE(fehler.Grund, Lesefehler::TextZuLang);
        QCOMPARE(fehler.Zeile, zeile);
    }
}

void TestMapDatei::fruehesEnde_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<int>("bis"); // refused once this many bytes are read, 0 when read whole
    QTest::addColumn<bool>("laedt");
    const int grenze = int(MaxTextlaenge);
    // The size of the pieces in which fruehesEnde hands out the bytes. Faults in the count line
    // must show within the first of them.
    const int stueck = 1 << 16;
    const QByteArray start = "1,0,500,100,10,100,10,,,start,";
    const QByteArray hinten(3 << 20, 'x'); // what a load that can only fail need not read
    QTest::newRow("NUL bytes") << QByteArray(3 << 20, '\0') << stueck << false;
    QTest::newRow("a word for the count") << "eins\r\n0\r\n" + hinten << stueck << false;
    QTest::newRow("bare LF line ends") << "1\n" + start + "\nhg\n" + hinten << stueck << false;
    QTest::newRow("a sign without digits") << "+ \r\n" + hinten << stueck << false;
    QTest::newRow("a count past the limit") << "32767\r\n" + hinten << stueck << false;
    QTest::newRow("an empty count line") << "\r\n" + hinten << stueck << false;
    // The bound leaves room for the bytes before the text and for a limit crossed in mid-piece.
    // With a limit of 1048576 bytes the excess shows at 1114112 bytes read, and 1179648 are
    // allowed.
    QTest::newRow("a Textur past the limit")
        << "1\r\n1,0,500,100,10,100,10,,," + hinten << grenze + 2 * stueck << false;
    QTest::newRow("a background name past the limit")
        << "0\r\n" + hinten << grenze + 2 * stueck << false;
    // Trimmed, the field would be empty. It is refused for its length as it stands in the file,
    // once the comma shows that the spaces are a field's.
    QTest::newRow("a field of spaces that a comma ends")
        << "1\r\n1," + QByteArray(grenze + 1, ' ') + ",2,3,4,5,6,,,,\r\nhg\r\n" + hinten
        << grenze + 2 * stueck << false;
    // The count is too small: the surplus lines become the background. Their lines are counted
    // from 64 MiB on.
    const QByteArray lange = start + QByteArray(2000, 't') + ',';
    // Five digits are replaced by five bytes, so the rest of the file stays in place. The count
    // now reads 1, and the other 32765 object lines fall to the background.
    QTest::newRow("a background of surplus lines")
        << objektZeilen(32766, lange).replace(0, 5, "    1") << (64 << 20) + grenze + 2 * stueck
        << false;
    // Maps that read, each over many pieces.
    QTest::newRow("a Textur at the limit")
        << mapDatei({start, start + QByteArray(grenze, 'x') + ','}) << 0 << true;
    // More bytes than the limit follow the count line, but those past it are only line ends and
    // spaces. The check must not refuse on the number of bytes alone.
    QTest::newRow("a background at the limit, line ends and spaces after it")
        << "0\r\n" + QByteArray(grenze, 'x') + "\r\n\r\n" + QByteArray(200000, ' ') << 0 << true;
    // At 65536 bytes a piece, the first three hold nothing but spaces; the count appears in the
    // fourth. Until then the check has to leave the question open.
    QTest::newRow("spaces before the count") << QByteArray(200000, ' ') + "0\r\nhg\r\n"
                                             << 0 << true;
    QTest::newRow("spaces after the count")
        << "1" + QByteArray(200000, ' ') + "\r\n" + start + "\r\nhg\r\n"
        << 0 << true;
    // 0.001e3 is 1. The count line must be judged as a number and not as a row of digits.
    QTest::newRow("a count of digits and an exponent")
        << "0.001e3" + QByteArray(200000, ' ') + "\r\n" + start + "\r\n"
        << 0 << true;
    // About 1.5 million bytes in one line, but no field has more than two, so no text is too long.
    // The fields beyond the tenth are dropped.
    QTest::newRow("a line longer than a text, of short fields")
        << "1\r\n1" + QByteArray(",ab").repeated(500000) + ",\r\nhg\r\n"
        << 0 << true;
    // The spaces follow the last comma and end with the file instead of a comma, and the map
    // reads. A long run of spaces is therefore no ground for refusal until it is known what ends
    // it.
    QTest::newRow("the last field's spaces at the file's end")
        << "1\r\n" + start + QByteArray(grenze + 10, ' ') << 0 << true;
}

// A load that can only fail ends as soon as the bytes read show it, with the reader's verdict;
// a map that reads is read to its end.
void TestMapDatei::fruehesEnde() {
    QFETCH(QByteArray, inhalt);
    QFETCH(int, bis);
    QFETCH(bool, laedt);
    // The full reader's verdict comes first, so that the early check is measured against a row
    // whose expectation holds.
    QCOMPARE(Map_Lesen(view(inhalt)).has_value(), laedt);
    const std::string fehler = earlyRefusalFault(view(inhalt));
    QVERIFY2(fehler.empty(), fehler.c_str());
    // In the file edge's pieces.
    Lesevorpruefung pruefung;
    // Stays at the number of bytes handed out when the check refused, or at the file's size if it
    // never did.
    qsizetype gelesen = 0;
    while (gelesen < inhalt.size()) {
        gelesen = std::min(inhalt.size(), gelesen + (1 << 16));
        // Weiter is given all bytes from the start of the file each time, one piece longer than
        // before, and not the new piece alone. False means that the load can only fail.
        if (!pruefung.Weiter(view(inhalt).substr(0, size_t(gelesen)))) break;
    }
    if (bis == 0) {
        QCOMPARE(gelesen, inhalt.size());
        // A refusal on the very last piece would also leave gelesen at the file's size, so the
        // complete contents are asked about once more.
        QVERIFY(pruefung.Weiter(view(inhalt)));
    } else {
        QVERIFY2(gelesen <= bis, qPrintable(QString::number(gelesen)));
    }
}

void TestMapDatei::lesenInGebrauchtes_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::newRow("sonderfaelle") << fixture("sonderfaelle.map");
    QTest::newRow("no object, no background") << QByteArray("0\r\n\r\n");
    QTest::newRow("more objects than before") << objektZeilen(40, "16,1,2,3,4,5,6,,,g,7,8,");
}

// Reading into a document that held another map, every text set and some too long to sit in the
// string itself, gives what reading into a fresh one gives.
void TestMapDatei::lesenInGebrauchtes() {
    QFETCH(QByteArray, inhalt);
    MapInhalt gebraucht{Leere_Map(), "alter Hintergrund"};
    // One object of each type, so that old texts stand in the places of every layout.
    for (int typ = 1; typ <= AnzahlTypen; ++typ)
        Objekt_Erstellen(gebraucht.Objekte, typ, 5);
    // This includes the element at index 0, which the comparison at the end covers as well.
    for (MapObjekt& o : gebraucht.Objekte)
        for (const auto feld : Eigenschaften)
            o.*feld += " und ein langer alter Text";
    const std::optional<MapInhalt> frisch = Map_Lesen(view(inhalt));
    QVERIFY(frisch);
    // This overload fills the map it is given and returns whether that worked.
    QVERIFY(Map_Lesen(view(inhalt), gebraucht));
    QCOMPARE(gebraucht.Hintergrund, frisch->Hintergrund);
    QCOMPARE(gebraucht.Objekte.size(), frisch->Objekte.size());
    for (size_t i = 0; i < frisch->Objekte.size(); ++i)
        QCOMPARE(recordText(gebraucht.Objekte[i]), recordText(frisch->Objekte[i]));
}

void TestMapDatei::unschreibbareWerte_data() {
    QTest::addColumn<int>("feld"); // -1 for Typ, else the property index
    QTest::addColumn<QByteArray>("wert");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("gelesen");
    // Every place of a type-1 record is tried, including those its line does not store: a comma
    // there fails the save too.
    for (int feld = -1; feld < 16; ++feld) {
        QTest::addRow("comma in %d", feld) << feld << QByteArray("a,b") << false << QByteArray();
        QTest::addRow("CR LF in %d", feld) << feld << QByteArray("a\r\nb") << false << QByteArray();
    }
    // A comma or CR LF as the last bytes of values of every length around 8 and 16.
    for (int laenge = 1; laenge <= 18; ++laenge) {
        // laenge counts the whole value with its ending. For 8 that is seven x and a comma, or six
        // x and CR LF; a CR LF needs at least two bytes, hence the condition below.
        const QByteArray vorn(laenge - 1, 'x');
        QTest::addRow("comma ending %d bytes", laenge) << 8 << vorn + ',' << false << QByteArray();
        if (laenge >= 2) {
            QTest::addRow("CR LF ending %d bytes", laenge) << 8 << vorn.chopped(1) + "\r\n"
                                                           << false << QByteArray();
        }
    }
    QTest::newRow("Typ not a number") << -1 << QByteArray("x") << false << QByteArray();
    QTest::newRow("Typ empty") << -1 << QByteArray() << false << QByteArray();
    // Spaces around the number are allowed and are trimmed on the way through the file, so the
    // value read differs from the one set.
    QTest::newRow("Typ with spaces") << -1 << QByteArray(" 3 ") << true << QByteArray("3");
    QTest::newRow("lone CR") << 8 << QByteArray("a\r") << true << QByteArray("a\r");
    QTest::newRow("lone LF") << 8 << QByteArray("\nb") << true << QByteArray("\nb");
    QTest::newRow("LF CR") << 8 << QByteArray("a\n\rb") << true << QByteArray("a\n\rb");
}

// A value that would not read back fails the whole save, before a byte or a record changes.
void TestMapDatei::unschreibbareWerte() {
    QFETCH(int, feld);
    QFETCH(QByteArray, wert);
    QFETCH(bool, ok);
    QFETCH(QByteArray, gelesen);
    MapObjekte objekte = Leere_Map();
    Objekt_Erstellen(objekte, 2, 0);
    Objekt_Erstellen(objekte, 1, 0);
    // A type-2 record with an empty VX gives the save something to fill in. The file must get "0"
    // while the record in memory stays empty, which the comparison with vorher proves.
    objekte[1].VX.clear();
    // The value under test goes into the type-1 object at index 2, away from the type-2 record
    // whose VX is checked at the end.
    std::string& ziel = feld < 0 ? objekte[2].Typ : objekte[2].*Eigenschaften[size_t(feld)];
    ziel = wert.toStdString();
    const MapObjekte vorher = objekte;

    const std::optional<std::string> bytes = Map_Schreiben(objekte, "hg");
    QCOMPARE(bytes.has_value(), ok);
    QVERIFY(objekte == vorher);
    if (!ok) return;
    const std::optional<MapInhalt> karte = Map_Lesen(*bytes);
    QVERIFY(karte);
    QCOMPARE(karte->Objekte[1].VX, "0");
    const MapObjekt& wieder = karte->Objekte[2];
    QCOMPARE(QByteArray::fromStdString(feld < 0 ? wieder.Typ : wieder.*Eigenschaften[size_t(feld)]),
             gelesen);
}

void TestMapDatei::leereVXundVY() {
    MapObjekte objekte = Leere_Map();
    Objekt_Erstellen(objekte, 2, 0);
    Objekt_Erstellen(objekte, 16, 0);
    // Writing goes by the number of the Typ: "02" is saved with all 17 values of type 2 and gets
    // its zeros, although reading gives the same text the generic layout.
    MapObjekt nullZwei;
    nullZwei.Typ = "02";
    objekte.push_back(nullZwei);
    for (size_t i = 1; i <= 3; ++i)
        objekte[i].VX = objekte[i].VY = "";
    QCOMPARE(gespeichert(objekte, "  hg, mit Komma  "),
             "3\r\n2,0,500,100,1,50,1,,false,b_hinderniss,0,,,,,0,0,\r\n"
             "16,0,500,100,1,100,1,,,gegner1,,,\r\n02,,,,,,,,,,,,,,,0,0,\r\nhg, mit Komma\r\n");
    // Writing leaves the records alone; the fill gives the type-2 records the file's "0", and the
    // type-16 record keeps its empty texts.
    for (size_t i = 1; i <= 3; ++i)
        QVERIFY(objekte[i].VX.empty() && objekte[i].VY.empty());
    // The writer tells whether it wrote such a "0": only the type-2 records' count, not type 16's.
    for (const auto& [vy, null] : {std::pair{"", true}, std::pair{"5", false}}) {
        MapObjekte einzeln = objekte;
        einzeln[1].VX = "3";
        einzeln[1].VY = vy;
        // The "02" record would be filled as well and hide what the first record does. The type-16
        // record keeps its empty values in both rounds, so they must not count.
        einzeln[3].VX = einzeln[3].VY = "4";
        // Starts as the opposite of what is expected, so a writer that never set it would be
        // noticed in either round.
        bool geschrieben = !null;
        QVERIFY(Map_Schreiben(einzeln, "hg", &geschrieben));
        QCOMPARE(geschrieben, null);
    }
    std::vector<Objektfeld> gefuellt;
    Geschwindigkeiten_Fuellen(objekte, &gefuellt);
    // Two records with two empty values each.
    QCOMPARE(gefuellt.size(), size_t(4));
    for (const Objektfeld& feld : gefuellt) {
        QVERIFY(feld.Index == 1 || feld.Index == 3);
        QVERIFY(feld.Feld == &MapObjekt::VX || feld.Feld == &MapObjekt::VY);
    }
    for (const auto& [i, vx] : {std::pair{1, "0"}, std::pair{2, ""}, std::pair{3, "0"}}) {
        QCOMPARE(objekte[size_t(i)].VX, vx);
        QCOMPARE(objekte[size_t(i)].VY, vx);
    }
    // A Typ that is not a number has no layout and no fill.
    objekte[2].Typ = "x";
    objekte[1].VX.clear();
    // The list of filled fields may be left out. The record with Typ "x" must not keep the one
    // before it from being filled.
    Geschwindigkeiten_Fuellen(objekte);
    QCOMPARE(objekte[1].VX, "0");
    QCOMPARE(objekte[2].VX, "");
}

// A map the editor made, every property set: saving and loading gives the same records except
// what the layouts do not store, and a second save of the loaded map gives the same bytes.
void TestMapDatei::rundreise() {
    MapObjekte objekte = Leere_Map();
    for (int typ = 1; typ <= AnzahlTypen; ++typ)
        Objekt_Erstellen(objekte, typ, int16_t(typ * -37));
    // Only empty properties get a text, so the defaults remain. Each text names its object and
    // property, so values that changed places would show. It also carries a byte outside ASCII,
    // which must come through unchanged; the r after it is no hex digit and so ends the escape.
    for (size_t i = 1; i < objekte.size(); ++i)
        for (size_t f = 0; f < Eigenschaften.size(); ++f)
            if ((objekte[i].*Eigenschaften[f]).empty())
                objekte[i].*Eigenschaften[f] =
                    "v" + std::to_string(i) + " T\xFCr " + std::to_string(f);
    QVERIFY(Objekte_Ordnen(objekte));
    const QByteArray datei = gespeichert(objekte, "hintergrund");

    const std::optional<MapInhalt> karte = Map_Lesen(view(datei));
    QVERIFY(karte);
    QCOMPARE(karte->Hintergrund, "hintergrund");
    QCOMPARE(karte->Objekte.size(), objekte.size());
    using F = std::string MapObjekt::*;
    // What the generic ten values leave out for every type without a layout of its own; ID is
    // added below, since type 7 and type 17 do store it.
    const std::vector<F> ohneMaxVxVy = {&MapObjekt::MaxLinks, &MapObjekt::MaxRechts,
                                        &MapObjekt::MaxUnten, &MapObjekt::MaxOben,
                                        &MapObjekt::VX,       &MapObjekt::VY};
    for (size_t i = 1; i < objekte.size(); ++i) {
        MapObjekt erwartet = objekte[i];
        std::vector<F> fehlt = ohneMaxVxVy;
        // Types 2 and 16 replace the list because their lines do hold VX and VY. Type 7 adds to
        // it, and type 17 keeps it as it is. A new layout needs its own branch here, or its
        // records are compared with the generic one.
        if (erwartet.Typ == "2")
            fehlt = {&MapObjekt::Kapazitaet};
        else if (erwartet.Typ == "7")
            fehlt.push_back(&MapObjekt::Kapazitaet);
        else if (erwartet.Typ == "16")
            fehlt = {&MapObjekt::Kapazitaet, &MapObjekt::Toetlich,  &MapObjekt::ID,
                     &MapObjekt::MaxLinks,   &MapObjekt::MaxRechts, &MapObjekt::MaxUnten,
                     &MapObjekt::MaxOben};
        else if (erwartet.Typ != "17")
            fehlt.push_back(&MapObjekt::ID);
        for (const F feld : fehlt)
            (erwartet.*feld).clear();
        QCOMPARE(recordText(karte->Objekte[i]), recordText(erwartet));
    }
    MapObjekte geladen = karte->Objekte;
    // The properties that were lost must leave no trace in the bytes: what the first save dropped,
    // the second does not miss.
    QCOMPARE(gespeichert(geladen, karte->Hintergrund), datei);
    QCOMPARE(roundTripFault(view(datei)), std::string());
}

void TestMapDatei::stueckweise_data() {
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("jedes");
    QTest::addColumn<int>("laenge");
    QTest::addColumn<bool>("grenzeInZeile"); // a piece must end inside a line
    QTest::newRow("a few lines") << 3 << 0 << 0 << false;
    // Each line is 32 bytes, 640000 in all, which is past the size from which the test demands
    // more than one piece. With only short lines, every piece must end at a line end.
    QTest::newRow("short lines, several pieces") << 20000 << 0 << 0 << false;
    // Only object 2 of the three gets the long Textur.
    QTest::newRow("a line longer than a piece") << 3 << 2 << 600000 << true;
    // Five objects, 4000 to 20000, carry a long text among thousands of short lines.
    QTest::newRow("values longer than a piece's room") << 20000 << 4000 << 200000 << true;
}

// The pieces make the file; it is never made whole first.
void TestMapDatei::stueckweise() {
    QFETCH(int, anzahl);
    QFETCH(int, jedes);
    QFETCH(int, laenge);
    QFETCH(bool, grenzeInZeile);
    QByteArray erwartet;
    const MapObjekte objekte = startObjekte(anzahl, jedes, laenge, erwartet);
    std::vector<QByteArray> stuecke;
    // Each piece is copied, since the view handed over does not own its bytes. Returning true asks
    // for the next one.
    QVERIFY(Map_Schreiben(objekte, "hg", [&stuecke](std::string_view stueck) {
        stuecke.emplace_back(stueck.data(), qsizetype(stueck.size()));
        return true;
    }));
    QByteArray datei;
    bool inZeile = false;
    for (const QByteArray& stueck : stuecke) {
        QVERIFY(!stueck.isEmpty());
        datei += stueck;
        // Set by any piece that stops short of a CR LF, and never taken back.
        inZeile = inZeile || !stueck.endsWith("\r\n");
    }
    QCOMPARE(datei, erwartet);
    QCOMPARE(inZeile, grenzeInZeile);
    if (erwartet.size() > (1 << 19)) QVERIFY(stuecke.size() > 1);
}

void TestMapDatei::scheitertUnterwegs_data() {
    QTest::addColumn<int>("feld"); // -1 for Typ, else the property index
    QTest::addColumn<QByteArray>("wert");
    QTest::newRow("Typ not a number") << -1 << QByteArray("x");
    QTest::newRow("comma in Textur") << 8 << QByteArray("a,b");
    QTest::newRow("CR LF in Toetlich") << 7 << QByteArray("a\r\nb");
    // Type 1 does not store this property, but the check covers it all the same.
    QTest::newRow("comma in a property the layout leaves out") << 10 << QByteArray("1,2");
    QTest::newRow("comma at the end of a long value") << 8 << QByteArray(3000, 'x') + ',';
}

// A fault in the last record is found after pieces went out: the writing fails all the same, and
// the caller knows to drop them. A target that refuses a piece stops the writing there.
void TestMapDatei::scheitertUnterwegs() {
    QFETCH(int, feld);
    QFETCH(QByteArray, wert);
    QByteArray datei;
    // The expected file is not used here; startObjekte only needs somewhere to put it.
    MapObjekte objekte = startObjekte(20000, 0, 0, datei);
    size_t stuecke = 0;
    const auto zaehlen = [&stuecke](std::string_view) { return ++stuecke, true; };
    // The untouched map is written first, so a later failure can only come from the value put into
    // the last record.
    QVERIFY(Map_Schreiben(objekte, "hg", zaehlen));
    MapObjekt& letztes = objekte.back();
    (feld < 0 ? letztes.Typ : letztes.*Eigenschaften[size_t(feld)]) = wert.toStdString();
    stuecke = 0;
    int16_t abgelehnt = 0;
    QVERIFY(!Map_Schreiben(objekte, "hg", zaehlen, nullptr, &abgelehnt));
    // At least one piece was accepted before the fault came to light, so a false result says
    // nothing about how much the target already holds.
    QVERIFY(stuecke >= 1);
    // The rejected record is named by its index. With objects counted from 1, the last one's index
    // equals their number, here 20000.
    QCOMPARE(abgelehnt, Anzahl(objekte));

    // A target that refuses names no record.
    objekte.back() = objekte[1];
    stuecke = 0;
    // The map is valid again, so the refusal by the target is the only thing that can stop this
    // save.
    QVERIFY(!Map_Schreiben(
        objekte, "hg", [&stuecke](std::string_view) { return ++stuecke, false; }, nullptr,
        &abgelehnt));
    QCOMPARE(stuecke, size_t(1));
    // The variable still held 20000 from the save before, so the writer itself must have set it
    // back.
    QCOMPARE(abgelehnt, 0);
}

// Runs without an application object; nothing in these tests needs an event loop.
QTEST_APPLESS_MAIN(TestMapDatei)
#include "test_mapdatei.moc"
