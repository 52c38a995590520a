// SPDX-License-Identifier: MIT
// The editor's edge: whole-file reads, atomic replacing writes, the Windows-1252 table.
#include "Dateien.h"
#include "Textwandlung.h"
#include "Typkatalog.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

std::string alleBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

QStringList eintraege(const QString& ordner) {
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TestDateien : public QObject {
    Q_OBJECT

private slots:
    void einlesen();
    void schreiben();
    void schreibenScheitert_data();
    void schreibenScheitert();
    void volleFestplatte_data();
    void volleFestplatte();
    void win1252();
};

void TestDateien::einlesen() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(Alles_Einlesen(dir.filePath(u"fehlt.map"_s)), std::optional<std::string>(""));
    QCOMPARE(Alles_Einlesen(dir.filePath(u"kein/ordner.map"_s)), std::optional<std::string>(""));
    QFile leer(dir.filePath(u"leer.map"_s));
    QVERIFY(leer.open(QIODevice::WriteOnly));
    leer.close();
    QCOMPARE(Alles_Einlesen(leer.fileName()), std::optional<std::string>(""));
    QCOMPARE(Alles_Einlesen(dir.path()), std::nullopt);
}

void TestDateien::schreiben() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ziel = dir.filePath(u"karte.map"_s);
    // Every byte as it is: no line-end translation, no code page.
    const std::string neu = alleBytes() + "\r\n\n\r";
    QVERIFY(writeFileAtomically(ziel, neu));
    QCOMPARE(Alles_Einlesen(ziel), neu);
    const std::string gross(300000, 'x');
    QVERIFY(writeFileAtomically(ziel, gross));
    QCOMPARE(Alles_Einlesen(ziel), gross);
    QVERIFY(writeFileAtomically(ziel, ""));
    QCOMPARE(Alles_Einlesen(ziel), std::optional<std::string>(""));
    QCOMPARE(eintraege(dir.path()), QStringList{u"karte.map"_s});
}

void TestDateien::schreibenScheitert_data() {
    QTest::addColumn<QString>("ziel");
    QTest::newRow("target is a directory") << u"ordner"_s;
    QTest::newRow("folder missing") << u"fehlt/karte.map"_s;
}

// CI runs as root, where permissions never fail: these failures happen for root too.
void TestDateien::schreibenScheitert() {
    QFETCH(QString, ziel);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"ordner"_s));
    const QString alt = dir.filePath(u"alt.map"_s);
    QVERIFY(writeFileAtomically(alt, "alt\r\n"));
    QVERIFY(!writeFileAtomically(dir.filePath(ziel), "neu\r\n"));
    QCOMPARE(eintraege(dir.path()), (QStringList{u"alt.map"_s, u"ordner"_s}));
    QCOMPARE(eintraege(dir.filePath(u"ordner"_s)), QStringList());
    QCOMPARE(Alles_Einlesen(alt), std::optional<std::string>("alt\r\n"));
}

void TestDateien::volleFestplatte_data() {
    QTest::addColumn<bool>("voll");
    QTest::addColumn<int>("groesse");
    // One write far beyond the free space, and a small one that only fails when flushed.
    QTest::newRow("large write") << false << (1 << 20);
    QTest::newRow("small write onto a full disk") << true << 100;
}

void TestDateien::volleFestplatte() {
    QFETCH(bool, voll);
    QFETCH(int, groesse);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray mountpunkt = QFile::encodeName(dir.path());
    if (::mount("tmpfs", mountpunkt.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP(qPrintable(u"a small tmpfs cannot be mounted here ("_s +
                         QString::fromLocal8Bit(std::strerror(errno)) +
                         u"); mounting needs root"_s));
    const auto aushaengen = qScopeGuard([&] { ::umount(mountpunkt.constData()); });

    const QString ziel = dir.filePath(u"karte.map"_s);
    const std::string alt = "1\r\n1,0,500,100,10,100,10,,,start,\r\nhg\r\n";
    QVERIFY(writeFileAtomically(ziel, alt));
    QStringList erwartet{u"karte.map"_s};
    if (voll) {
        QFile fuellung(dir.filePath(u"fuellung"_s));
        QVERIFY(fuellung.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (fuellung.write(block) == block.size() && fuellung.flush()) {
        }
        fuellung.close();
        erwartet.prepend(u"fuellung"_s);
    }
    QVERIFY(!writeFileAtomically(ziel, std::string(size_t(groesse), 'n')));
    QCOMPARE(Alles_Einlesen(ziel), alt);
    QCOMPARE(eintraege(dir.path()), erwartet);
}

void TestDateien::win1252() {
    const std::string bytes = alleBytes();
    const QString text = ausWin1252(bytes);
    QCOMPARE(text.size(), 256);
    QCOMPARE(zuWin1252(text), bytes);
    QCOMPARE(ausWin1252("\x80\x81\x8D\x8F\x90\x9D\x9F"), u"€\u0081\u008D\u008F\u0090\u009DŸ"_s);
    QCOMPARE(zuWin1252(u"ä ö ü ß €"_s), std::optional<std::string>("\xE4 \xF6 \xFC \xDF \x80"));
    QCOMPARE(zuWin1252(u"\u0080"_s), std::nullopt); // the C1 character whose byte is the euro
    QCOMPARE(zuWin1252(u"a\u03A9"_s), std::nullopt);
    QCOMPARE(zuWin1252(u"🙂"_s), std::nullopt);
    // Exactly 256 characters have a byte, and inWin1252 agrees with the conversion.
    int mitByte = 0;
    for (int u = 0; u <= 0xFFFF; ++u) {
        const bool darin = inWin1252(QChar(char16_t(u)));
        QCOMPARE(darin, zuWin1252(QString(QChar(char16_t(u)))).has_value());
        mitByte += darin;
    }
    QCOMPARE(mitByte, 256);
    QCOMPARE(ausUtf8(Typ_Beschriftung(14)), u"14-offene Tür"_s);
    QCOMPARE(ausUtf8(Typ_Beschriftung(std::string_view("\xFC"))), u"ü-unbekannt"_s);
}

QTEST_APPLESS_MAIN(TestDateien)
#include "test_dateien.moc"
