// SPDX-License-Identifier: MIT
// show: a map as people read it.
#include "Fensterhilfen.h"
#include "Werkzeug.h"

#include <QProcess>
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

const QByteArray Start = "1,0,500,100,10,100,10,,,start,";
const QByteArray Boden = "7,0,500,500,1,50,1,,false,boden,1,";
const QByteArray Gegner = "16,100,500,100,1,100,1,,,gegner1,3,3,";
const QByteArray Zorp = "3,10,480,71,4,47,4,128,,Zorp,";

} // namespace

class TestVergleich : public QObject {
    Q_OBJECT

private slots:
    void zeigen_data();
    void zeigen();
    void zeigenProgramm();
};

void TestVergleich::zeigen_data() {
    QTest::addColumn<QByteArray>("karte");
    QTest::addColumn<QString>("text");
    QTest::newRow("the README's map")
        << mapDatei({Start, Boden, Gegner})
        << u"1 1-Start: X=0, Y=500, Width=100, DivWidth=10, Height=100, DivHeight=10, "
           u"Textur=start\n"
           u"2 7-Hinderniss: X=0, Y=500, Width=500, DivWidth=1, Height=50, DivHeight=1, "
           u"Toetlich=false, Textur=boden, ID=1\n"
           u"3 16-Gegner: X=100, Y=500, Width=100, DivWidth=1, Height=100, DivHeight=1, "
           u"Textur=gegner1, VX=3, VY=3\n"
           u"Hintergrund=hg\n"_s;
    QTest::newRow("empty map, empty background") << mapDatei({}, "") << u"Hintergrund=\n"_s;
    // What the layout skips or does not reach is no property of the object.
    QTest::newRow("type 2, every position")
        << mapDatei({"2,1,2,3,4,5,6,kap,t,tex,9,l,r,u,o,vx,vy,"})
        << u"1 2-BewegtesHinderniss: X=1, Y=2, Width=3, DivWidth=4, Height=5, DivHeight=6, "
           u"Toetlich=t, Textur=tex, ID=9, MaxLinks=l, MaxRechts=r, MaxUnten=u, MaxOben=o, VX=vx, "
           u"VY=vy\nHintergrund=hg\n"_s;
    QTest::newRow("more fields than the layout")
        << mapDatei({"7,0,500,500,1,50,1,kap,false,boden,1,l,r,"})
        << u"1 7-Hinderniss: X=0, Y=500, Width=500, DivWidth=1, Height=50, DivHeight=1, "
           u"Toetlich=false, Textur=boden, ID=1\nHintergrund=hg\n"_s;
    QTest::newRow("empty properties left out")
        << mapDatei({"14,,,,,,,,,tuer,"}) << u"1 14-offene Tür: Textur=tuer\nHintergrund=hg\n"_s;
    QTest::newRow("nothing but the type")
        << mapDatei({"4,,,,,,,,,,"}) << u"1 4-MG\nHintergrund=hg\n"_s;
    QTest::newRow("a type in another spelling, and unknown ones")
        << mapDatei({"07,1,2,3,4,5,6,k,t,x,", "20,1,,,,,,,,,", "abc,,,,,,,,,,"})
        << u"1 7-Hinderniss (Typ 07): X=1, Y=2, Width=3, DivWidth=4, Height=5, DivHeight=6, "
           u"Kapazitaet=k, Toetlich=t, Textur=x\n2 20-unbekannt: X=1\n3 abc-unbekannt\n"
           u"Hintergrund=hg\n"_s;
    QTest::newRow("Windows-1252 to UTF-8") << mapDatei({"9,,,,,,,,,B\xf6"
                                                        "den \x80,"},
                                                       "W\xe4ld")
                                           << u"1 9-PlusEinLeben: Textur=Böden €\n"
                                              u"Hintergrund=Wäld\n"_s;
    QTest::newRow("control characters written out")
        << mapDatei({"9,,,,,,,,,a\tb\nc\x01\x81\x7f\\n,"})
        << u"1 9-PlusEinLeben: Textur=a\\tb\\nc\\x01\\x81\\x7F\\n\nHintergrund=hg\n"_s;
    // The count is one short: the last object line becomes part of the background.
    QTest::newRow("surplus lines in the background")
        << QByteArray("1\r\n" + Start + "\r\n" + Zorp + "\r\nhg\r\n")
        << u"1 1-Start: X=0, Y=500, Width=100, DivWidth=10, Height=100, DivHeight=10, "
           u"Textur=start\n"
           u"Hintergrund=3,10,480,71,4,47,4,128,,Zorp,\\r\\nhg\n"_s;
}

// One line per object in map order, the background last, and nothing else.
void TestVergleich::zeigen() {
    QFETCH(QByteArray, karte);
    QFETCH(QString, text);
    QTemporaryDir ordner;
    const QString pfad = dateiAnlegen(ordner, u"karte.txt"_s, karte);
    const Lauf lauf = starten({u"show"_s, pfad});
    QCOMPARE(lauf.fehler, QString());
    QCOMPARE(lauf.ausgang, int(Erfolg));
    QCOMPARE(lauf.aus, text);

    // For git: the same lines without their numbers; line k is still object k.
    QStringList ohne = text.split(u'\n');
    for (QString& zeile : ohne)
        if (!zeile.startsWith(u"Hintergrund="_s)) zeile = zeile.section(u' ', 1);
    QCOMPARE(starten({u"show"_s, u"--no-numbers"_s, pfad}).aus, ohne.join(u'\n'));
}

// As git runs it: UTF-8 whatever the locale, and a map that does not load says why on stderr
// and prints nothing.
void TestVergleich::zeigenProgramm() {
    QTemporaryDir ordner;
    const QString pfad = dateiAnlegen(ordner, u"karte.txt"_s, mapDatei({"14,,,,,,,,,t\xfcr,"}));
    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(u"LC_ALL"_s, u"C"_s);
    programm.setProcessEnvironment(umgebung);
    programm.start(QStringLiteral(KWELMOR_MAP), {u"show"_s, pfad});
    QVERIFY(programm.waitForFinished());
    QCOMPARE(programm.readAllStandardError(), QByteArray());
    QCOMPARE(programm.exitCode(), 0);
    QCOMPARE(programm.readAllStandardOutput(),
             QByteArray("1 14-offene T\xc3\xbcr: Textur=t\xc3\xbcr\nHintergrund=hg\n"));

    const QString kaputt = dateiAnlegen(ordner, u"kaputt.txt"_s, "2\r\n" + Start + "\r\nhg\r\n");
    programm.start(QStringLiteral(KWELMOR_MAP), {u"show"_s, kaputt});
    QVERIFY(programm.waitForFinished());
    QCOMPARE(programm.exitCode(), int(Fehlschlag));
    QCOMPARE(programm.readAllStandardOutput(), QByteArray());
    QCOMPARE(programm.readAllStandardError(),
             (kaputt + u":3: zu wenige Zeilen: Objektzeile 2 fehlt\n"_s).toUtf8());
}

QTEST_GUILESS_MAIN(TestVergleich)
#include "test_vergleich.moc"
