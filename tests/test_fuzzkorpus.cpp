// SPDX-License-Identifier: MIT
// The fuzzer's minimized corpus as a regression test: every file passes the round-trip check and
// the check of the early end of a load.
#include "Rundreise.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestFuzzKorpus : public QObject {
    Q_OBJECT

private slots:
    void rundreise_data();
    void rundreise();
};

void TestFuzzKorpus::rundreise_data() {
    QTest::addColumn<QString>("pfad");
    const QDir korpus(QStringLiteral(KWELMOR_TESTDATA "/fuzz-corpus"));
    const QStringList dateien = korpus.entryList(QDir::Files, QDir::Name);
    QVERIFY(!dateien.isEmpty());
    for (const QString& datei : dateien)
        QTest::newRow(qPrintable(datei)) << korpus.filePath(datei);
}

void TestFuzzKorpus::rundreise() {
    QFETCH(QString, pfad);
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray bytes = datei.readAll();
    const std::string_view inhalt(bytes.constData(), size_t(bytes.size()));
    const std::string fehler = roundTripFault(inhalt);
    QVERIFY2(fehler.empty(), fehler.c_str());
    const std::string frueh = earlyRefusalFault(inhalt);
    QVERIFY2(frueh.empty(), frueh.c_str());
}

QTEST_APPLESS_MAIN(TestFuzzKorpus)
#include "test_fuzzkorpus.moc"
