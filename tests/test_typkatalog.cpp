// SPDX-License-Identifier: MIT
// The type catalogue: captions, colours, order and link numbers, also for types it does not know.
#include "Typkatalog.h"

#include <QTest>

#include <set>

using namespace Qt::StringLiterals;

// Makes Farbe known to Qt's type system, so that it can be a column type in addColumn and be read
// back with QFETCH.
Q_DECLARE_METATYPE(Farbe)

class TestTypkatalog : public QObject {
    Q_OBJECT

private slots:
    void beschriftungUndFarbe_data();
    void beschriftungUndFarbe();
    void typText_data();
    void typText();
    void kanonischeOrdnung();
};

void TestTypkatalog::beschriftungUndFarbe_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("beschriftung");
    QTest::addColumn<Farbe>("farbe");
    QTest::addColumn<int>("rang");
    // The entry for a type stands at index typ - 1, and the last member is its 1-based place in
    // the canonical order. An array with too few entries would still compile and leave null
    // captions, so a new type needs its entry here. The colours repeat after fifteen types: 16 has
    // the colour of 1, and 19 that of 4.
    const std::tuple<const char16_t*, Farbe, int> erwartet[AnzahlTypen] = {
        {u"1-Start", {0, 0, 128}, 1},
        {u"2-BewegtesHinderniss", {0, 128, 0}, 2},
        {u"3-Zorp", {0, 128, 128}, 5},
        {u"4-MG", {128, 0, 0}, 6},
        {u"5-Laser", {128, 0, 128}, 7},
        {u"6-Heiltrank", {128, 128, 0}, 10},
        {u"7-Hinderniss", {192, 192, 192}, 3},
        {u"8-Munition", {128, 128, 128}, 11},
        {u"9-PlusEinLeben", {0, 0, 255}, 12},
        {u"10-Respawn", {0, 255, 0}, 13},
        {u"11-Schluessel", {0, 255, 255}, 14},
        {u"12-TeleporterStart", {255, 0, 0}, 16},
        {u"13-TeleporterZiel", {255, 0, 255}, 15},
        {u"14-offene Tür", {255, 255, 0}, 17},
        {u"15-TZiel", {0, 0, 0}, 18},
        {u"16-Gegner", {0, 0, 128}, 19},
        {u"17-geschlossene Tür", {0, 128, 0}, 4},
        {u"18-Minigun", {0, 128, 128}, 8},
        {u"19-Raketenwerfer", {128, 0, 0}, 9}};
    for (int typ = 1; typ <= AnzahlTypen; ++typ) {
        const auto& [beschriftung, farbe, rang] = erwartet[typ - 1];
        QTest::addRow("%d", typ) << typ << QString::fromUtf16(beschriftung) << farbe << rang;
    }
}

// Caption and colour are asked for twice, by number and by the number's text, and both ways must
// give the same.
void TestTypkatalog::beschriftungUndFarbe() {
    QFETCH(int, typ);
    QFETCH(QString, beschriftung);
    QFETCH(Farbe, farbe);
    QFETCH(int, rang);
    const std::string_view utf8 = Typ_Beschriftung(typ);
    // A string_view promises no terminating zero, so the length is passed on with the pointer.
    QCOMPARE(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), beschriftung);
    QCOMPARE(QString::fromStdString(Typ_Beschriftung(std::to_string(typ))), beschriftung);
    QVERIFY(Typ_Farbe(typ) == farbe);
    QVERIFY(Typ_Farbe(std::to_string(typ)) == farbe);
    QCOMPARE(Sortrang(typ), rang);
    // Sortrang and KanonischeOrdnung are inverse to each other: type 13 has rank 15 and must stand
    // at index 14 of the list.
    QCOMPARE(KanonischeOrdnung[size_t(rang - 1)], typ);
}

// Texts that only a map file can bring: every one gets a caption and a colour.
void TestTypkatalog::typText_data() {
    // The farbe column is an index into Palette, with -1 standing for red, the colour of a text
    // that gives no usable number.
    QTest::addColumn<QByteArray>("typ");
    QTest::addColumn<QString>("beschriftung");
    QTest::addColumn<int>("farbe");
    QTest::addColumn<bool>("linknummer");
    // Caption and colour follow the number that the text gives, the link number follows the text
    // itself: 07 is shown as type 7 but carries none. The exact text 17 below does.
    QTest::newRow("leading zero") << QByteArray("07") << u"7-Hinderniss"_s << 7 << false;
    QTest::newRow("spaces") << QByteArray(" 2 ") << u"2-BewegtesHinderniss"_s << 2 << false;
    QTest::newRow("rounds to 12") << QByteArray("12.5") << u"12-TeleporterStart"_s << 12 << false;
    QTest::newRow("exact 17") << QByteArray("17") << u"17-geschlossene Tür"_s << 2 << true;
    QTest::newRow("20") << QByteArray("20") << u"20-unbekannt"_s << 5 << false;
    QTest::newRow("0") << QByteArray("0") << u"0-unbekannt"_s << 0 << false;
    // The colour index is the remainder by fifteen, kept non-negative: -1 and -16 both give 14,
    // where C++'s own % would give -1 for both.
    QTest::newRow("negative") << QByteArray("-1") << u"-1-unbekannt"_s << 14 << false;
    QTest::newRow("negative multiple") << QByteArray("-16") << u"-16-unbekannt"_s << 14 << false;
    // 65543 = 4369 * 15 + 8, hence colour 8. Cut to 16 bits it would be 7 and pass for a known
    // type.
    QTest::newRow("beyond 16 bits") << QByteArray("65543") << u"65543-unbekannt"_s << 8 << false;
    QTest::newRow("not a number") << QByteArray("abc") << u"abc-unbekannt"_s << -1 << false;
    QTest::newRow("beyond 32 bits") << QByteArray("1e10") << u"1e10-unbekannt"_s << -1 << false;
    // The bytes FC and 80 are ü and € in Windows-1252; the caption has to come back as UTF-8.
    QTest::newRow("Windows-1252 text")
        << QByteArray("T\xFC\x80") << u"Tü€-unbekannt"_s << -1 << false;
    QTest::newRow("empty") << QByteArray() << u"-unbekannt"_s << -1 << false;
}

void TestTypkatalog::typText() {
    QFETCH(QByteArray, typ);
    QFETCH(QString, beschriftung);
    QFETCH(int, farbe);
    QFETCH(bool, linknummer);
    const std::string_view text(typ.constData(), size_t(typ.size()));
    QCOMPARE(QString::fromStdString(Typ_Beschriftung(text)), beschriftung);
    const Farbe rot{255, 0, 0};
    // The negative index is sorted out before the cast to size_t, which would turn it into a huge
    // one.
    QVERIFY(Typ_Farbe(text) == (farbe < 0 ? rot : Palette[size_t(farbe)]));
    QCOMPARE(Traegt_Linknummer(text), linknummer);
}

void TestTypkatalog::kanonischeOrdnung() {
    // Every type once; 13 before 12; only 2, 7 and 17 carry a link number.
    QCOMPARE(std::set<int>(KanonischeOrdnung.begin(), KanonischeOrdnung.end()).size(),
             size_t(AnzahlTypen));
    // The order departs from the numbers here: type 13 has rank 15 and type 12 rank 16.
    QVERIFY(Sortrang(13) < Sortrang(12));
    for (int typ = 1; typ <= AnzahlTypen; ++typ)
        QCOMPARE(Traegt_Linknummer(std::to_string(typ)), typ == 2 || typ == 7 || typ == 17);
    // White is the sixteenth entry, index 15. A remainder by fifteen ends at 14, so the cycle of
    // type colours does not reach it.
    QVERIFY(Palette[15] == (Farbe{255, 255, 255}));
}

QTEST_APPLESS_MAIN(TestTypkatalog)
#include "test_typkatalog.moc"
