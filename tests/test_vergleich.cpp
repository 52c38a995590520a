// SPDX-License-Identifier: MIT
// show and diff: a map as people read it, and two maps compared object by object.
#include "CommonSubsequence.h"
#include "Fensterhilfen.h"
#include "Werkzeuglauf.h"

#include <QProcess>
#include <QtTest>

#include <random>

using namespace Qt::StringLiterals;

namespace {

// The length of a longest common subsequence, by the textbook table.
int lcsLaenge(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    // t[i][j] is the answer for the first i values of a and the first j of b. Row 0 and column 0
    // stand for an empty prefix and keep the zeros they are created with, so the loops can start
    // at 1 and i - 1 stays valid.
    std::vector<std::vector<int>> t(a.size() + 1, std::vector<int>(b.size() + 1));
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
            t[i][j] =
                a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    // For a = 1 2 3 and b = 2 3 1 the last cell is 2, from the common 2 3. The pairs themselves
    // are not kept, as the test needs just the length.
    return t[a.size()][b.size()];
}

// The fields run Typ, X, Y, Width, DivWidth, Height, DivHeight, Kapazitaet, Toetlich, Textur; what
// follows depends on the type. This object has neither Kapazitaet nor Toetlich, hence the three
// commas in a row.
const QByteArray Start = "1,0,500,100,10,100,10,,,start,";
// For type 7 the eleventh field is the link number, shown as ID.
const QByteArray Boden = "7,0,500,500,1,50,1,,false,boden,1,";
// For type 16 the eleventh and twelfth fields are VX and VY, not a link number: the same position
// means different things in different types.
const QByteArray Gegner = "16,100,500,100,1,100,1,,,gegner1,3,3,";
const QByteArray Zorp = "3,10,480,71,4,47,4,128,,Zorp,";

} // namespace

// Most tests write map files into a temporary directory, run the tool through starten and compare
// exit code, output and error text. zeigenProgramm and zeigenInGit use the built program itself,
// where process encoding and git's own call matter, and teilfolge calls the search directly.
class TestVergleich : public QObject {
    Q_OBJECT

private slots:
    void zeigen_data();
    void zeigen();
    void zeigenProgramm();
    void zeigenInGit();
    void teilfolge();
    void vergleichen_data();
    void vergleichen();
    void vergleichenGrosseMap();
    void vergleichenUnlesbar_data();
    void vergleichenUnlesbar();
};

// The expected text covers the whole output, so a stray or missing line fails a row as well as a
// wrong property does.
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
    // The background line stays even when there is nothing in it, so the output of a map that
    // loads is never empty.
    QTest::newRow("empty map, empty background") << mapDatei({}, "") << u"Hintergrund=\n"_s;
    // What the layout skips or does not reach is no property of the object.
    QTest::newRow("type 2, every position")
        << mapDatei({"2,1,2,3,4,5,6,kap,t,tex,9,l,r,u,o,vx,vy,"})
        << u"1 2-BewegtesHinderniss: X=1, Y=2, Width=3, DivWidth=4, Height=5, DivHeight=6, "
           u"Toetlich=t, Textur=tex, ID=9, MaxLinks=l, MaxRechts=r, MaxUnten=u, MaxOben=o, VX=vx, "
           u"VY=vy\nHintergrund=hg\n"_s;
    // For type 7 the eighth field is skipped, so kap is not shown, and the layout ends at ID, so l
    // and r are not shown either.
    QTest::newRow("more fields than the layout")
        << mapDatei({"7,0,500,500,1,50,1,kap,false,boden,1,l,r,"})
        << u"1 7-Hinderniss: X=0, Y=500, Width=500, DivWidth=1, Height=50, DivHeight=1, "
           u"Toetlich=false, Textur=boden, ID=1\nHintergrund=hg\n"_s;
    // Empty fields vanish together with their names: of ten fields after the type's own, Textur
    // alone is left.
    QTest::newRow("empty properties left out")
        << mapDatei({"14,,,,,,,,,tuer,"}) << u"1 14-offene Tür: Textur=tuer\nHintergrund=hg\n"_s;
    // With no property left the colon goes too, and the line ends after the caption.
    QTest::newRow("nothing but the type")
        << mapDatei({"4,,,,,,,,,,"}) << u"1 4-MG\nHintergrund=hg\n"_s;
    // The spelling 07 is not the type text 7: it is shown in brackets and does not get type 7's
    // layout, so Kapazitaet=k appears although an exact 7 skips that field. Unknown types show
    // their filled fields in the same way.
    QTest::newRow("a type in another spelling, and unknown ones")
        << mapDatei({"07,1,2,3,4,5,6,k,t,x,", "20,1,,,,,,,,,", "abc,,,,,,,,,,"})
        << u"1 7-Hinderniss (Typ 07): X=1, Y=2, Width=3, DivWidth=4, Height=5, DivHeight=6, "
           u"Kapazitaet=k, Toetlich=t, Textur=x\n2 20-unbekannt: X=1\n3 abc-unbekannt\n"
           u"Hintergrund=hg\n"_s;
    // The string is split after \xf6 because a hex escape takes in all hex digits that follow, and
    // the d and e of "den" are such digits.
    QTest::newRow("Windows-1252 to UTF-8") << mapDatei({"9,,,,,,,,,B\xf6"
                                                        "den \x80,"},
                                                       "W\xe4ld")
                                           << u"1 9-PlusEinLeben: Textur=Böden €\n"
                                              u"Hintergrund=Wäld\n"_s;
    // A lone line feed inside a field does not end the line of the map, but written out raw it
    // would break the rule of one output line per object. A backslash that is already in the text
    // goes through as it is.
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
    // The error text is compared before the exit code, so that a failing run shows its message in
    // the test log.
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
    // The number ends at the first space: "1 1-Start: X=0" becomes "1-Start: X=0". The background
    // line has no number and must be skipped, since "Hintergrund=hg" has no space and would be
    // emptied. The empty piece after the last line break stays empty, and the join restores that
    // break.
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
    // LC_ALL overrides the other locale variables, so under C a program that encoded its output by
    // locale could not print the ü as UTF-8. The environment is set before the start, as a running
    // process would no longer take it over.
    umgebung.insert(u"LC_ALL"_s, u"C"_s);
    programm.setProcessEnvironment(umgebung);
    programm.start(QStringLiteral(KWELMOR_MAP), {u"show"_s, pfad});
    QVERIFY(programm.waitForFinished());
    QCOMPARE(programm.readAllStandardError(), QByteArray());
    QCOMPARE(programm.exitCode(), 0);
    // The one byte FC in the file comes out as the two bytes C3 BC. Raw bytes are compared, so no
    // decoding on the test's side can hide a wrong encoding.
    QCOMPARE(programm.readAllStandardOutput(),
             QByteArray("1 14-offene T\xc3\xbcr: Textur=t\xc3\xbcr\nHintergrund=hg\n"));

    const QString kaputt = dateiAnlegen(ordner, u"kaputt.txt"_s, "2\r\n" + Start + "\r\nhg\r\n");
    programm.start(QStringLiteral(KWELMOR_MAP), {u"show"_s, kaputt});
    QVERIFY(programm.waitForFinished());
    QCOMPARE(programm.exitCode(), int(Fehlschlag));
    // Nothing may be printed before the whole map has loaded, or git would show half a map as its
    // content.
    QCOMPARE(programm.readAllStandardOutput(), QByteArray());
    QCOMPARE(programm.readAllStandardError(),
             (kaputt + u":3: Fehler: zu wenige Zeilen: Objektzeile 2 fehlt\n"_s).toUtf8());
}

// The set-up that the README and the manual page give: git diff shows the changed objects.
void TestVergleich::zeigenInGit() {
    // The repository is made inside the temporary directory, with its own attributes and
    // configuration, and disappears with it.
    QTemporaryDir ordner;
    // Each call names an author by -c, since a commit fails without one and the machine may have
    // none set. A failed run gives back a null array.
    const auto git = [&ordner](const QStringList& argumente) {
        QProcess prozess;
        prozess.setWorkingDirectory(ordner.path());
        prozess.start(u"git"_s, QStringList{u"-c"_s, u"user.name=Test"_s, u"-c"_s,
                                            u"user.email=test@kwelmor.invalid"_s} +
                                    argumente);
        if (!prozess.waitForFinished() || prozess.exitCode() != 0) return QByteArray();
        return prozess.readAllStandardOutput();
    };
    // A quiet init prints nothing, so its result may be null after a success too. The .git
    // directory tells the two cases apart.
    if (git({u"init"_s, u"-q"_s}).isNull() && !QDir(ordner.filePath(u".git"_s)).exists())
        QSKIP("no git here");
    // The directory must exist before dateiAnlegen can put a file into it.
    QVERIFY(QDir(ordner.path()).mkdir(u"maps"_s));
    // The attribute gives the maps a diff driver by name; the config call below gives that name
    // its command. One without the other would leave git diff on the raw bytes.
    dateiAnlegen(ordner, u".gitattributes"_s, "maps/*.txt diff=kwelmor\n");
    // git appends the name of the file to be converted to this command, so the option has to come
    // first and the file is the last argument.
    git({u"config"_s, u"diff.kwelmor.textconv"_s,
         QStringLiteral(KWELMOR_MAP) + u" show --no-numbers"_s});
    dateiAnlegen(ordner, u"maps/level.txt"_s, mapDatei({Start, Boden, Gegner}));
    git({u"add"_s, u"-A"_s});
    git({u"commit"_s, u"-q"_s, u"-m"_s, u"eins"_s});
    // The file is overwritten after the commit and not added again, so a plain git diff compares
    // the committed state with this one. Zorp is put in before Boden, and Boden's Y goes from 500
    // to 480.
    dateiAnlegen(ordner, u"maps/level.txt"_s,
                 mapDatei({Start, Zorp, "7,0,480,500,1,50,1,,false,boden,1,", Gegner}));
    const QByteArray unterschied = git({u"diff"_s, u"-U0"_s, u"--no-color"_s});
    QVERIFY2(unterschied.contains("@@ -2 +2,2 @@\n"
                                  "-7-Hinderniss: X=0, Y=500, Width=500, DivWidth=1, Height=50, "
                                  "DivHeight=1, Toetlich=false, Textur=boden, ID=1\n"
                                  "+3-Zorp: X=10, Y=480, Width=71, DivWidth=4, Height=47, "
                                  "DivHeight=4, Kapazitaet=128, Textur=Zorp\n"
                                  "+7-Hinderniss: X=0, Y=480, Width=500, DivWidth=1, Height=50, "
                                  "DivHeight=1, Toetlich=false, Textur=boden, ID=1\n"),
             unterschied.constData());
}

// The search against the textbook table: as long a subsequence, and a common one, on sequences
// with many repeated values, with none in common, reversed, and of different lengths.
void TestVergleich::teilfolge() {
    // The fixed seed gives the same sequences in each run, so a failure can be repeated.
    std::mt19937 zufall(1252);
    for (int runde = 0; runde < 3000; ++runde) {
        // Between one and twelve different values: round 0 has one value and matches everywhere,
        // round 11 has twelve and matches seldom.
        const int werte = 1 + runde % 12;
        // The lengths run from 0 to 39, so empty sequences are among them.
        std::vector<int32_t> a(zufall() % 40);
        std::vector<int32_t> b(zufall() % 40);
        for (int32_t& w : a)
            w = int32_t(zufall() % unsigned(werte));
        // In every seventh round b is shifted by werte: with three values a holds 0 to 2 and b
        // holds 3 to 5, and nothing is in common. The reversal and the edit below replace b
        // afterwards, so they win in rounds where several cases meet.
        for (int32_t& w : b)
            w = int32_t(zufall() % unsigned(werte)) + (runde % 7 == 0 ? werte : 0);
        if (runde % 5 == 0) b.assign(a.rbegin(), a.rend());
        // The typical edit of a map: b is a with one value taken out and one put in. The new value
        // werte + 1 cannot occur in a, whose values stay below werte.
        if (runde % 11 == 0) {
            b = a;
            if (!b.empty()) b.erase(b.begin() + std::ptrdiff_t(zufall() % b.size()));
            // The + 1 allows a place behind the last value and keeps the divisor from being zero
            // when b is empty.
            b.insert(b.begin() + std::ptrdiff_t(zufall() % (b.size() + 1)), werte + 1);
        }
        const auto treffer = longestCommonSubsequence(a, b);
        // There can be several longest subsequences, so the length is compared, and the pairs are
        // then checked for what any valid answer must fulfil.
        QCOMPARE(int(treffer.size()), lcsLaenge(a, b));
        for (size_t t = 0; t < treffer.size(); ++t) {
            const auto [i, j] = treffer[t];
            QCOMPARE(a[size_t(i)], b[size_t(j)]);
            // Both positions must rise strictly. Equal values alone would also accept crossed
            // pairs or one value used twice, and that is no subsequence.
            if (t > 0) QVERIFY(i > treffer[t - 1].first && j > treffer[t - 1].second);
        }
    }
}

void TestVergleich::vergleichen_data() {
    QTest::addColumn<QByteArray>("alt");
    QTest::addColumn<QByteArray>("neu");
    QTest::addColumn<QStringList>("optionen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ausgang");
    const QByteArray karte = mapDatei({Start, Boden, Gegner});
    // The exit code follows from the expected text: no difference gives 0, any line gives 1. A row
    // that breaks this pattern has to be written out with newRow.
    const auto neu = [](const char* name, const QByteArray& alt, const QByteArray& neuBytes,
                        const QString& text, const QStringList& optionen = {}) {
        QTest::newRow(name) << alt << neuBytes << optionen << text << (text.isEmpty() ? 0 : 1);
    };
    neu("the same file", karte, karte, {});
    // Spaces around the count and around numbers, a surplus field behind the layout and a missing
    // last line break are differences in bytes but not in the map.
    neu("other bytes, the same map", karte,
        " 3 \r\n" + Start + "\r\n 7, 0 ,500,500,1,50,1,,false,boden,1,x,\r\n" + Gegner + "\r\nhg",
        {});
    // Type and neighbours are the same, so the two objects are one changed object, and the one
    // property that differs is named with its old and new value.
    neu("a property changed", karte,
        mapDatei({Start, "7,0,480,500,1,50,1,,false,boden,1,", Gegner}),
        u"~ 2 7-Hinderniss: Y: 500 → 480\n"_s);
    // An empty side is written as (leer), so that the arrow never stands without a value.
    neu("properties emptied and filled", karte,
        mapDatei({Start, "7,0,500,500,1,50,1,,,boden2,1,", Gegner}),
        u"~ 2 7-Hinderniss: Toetlich: false → (leer), Textur: boden → boden2\n"_s);
    // The number of an added object is its place in the new map; a removed one below carries its
    // place in the old map. Gegner moves from 3 to 4 and is not mentioned, as a shift alone is no
    // difference.
    neu("added in the middle", karte, mapDatei({Start, Zorp, Boden, Gegner}),
        u"+ 2 3-Zorp: X=10, Y=480, Width=71, DivWidth=4, Height=47, DivHeight=4, Kapazitaet=128, "
        u"Textur=Zorp\n"_s);
    neu("removed", karte, mapDatei({Start, Gegner}),
        u"- 2 7-Hinderniss: X=0, Y=500, Width=500, DivWidth=1, Height=50, DivHeight=1, "
        u"Toetlich=false, Textur=boden, ID=1\n"_s);
    neu("everything removed", karte, mapDatei({}),
        u"- 1 1-Start: X=0, Y=500, Width=100, DivWidth=10, Height=100, DivHeight=10, Textur=start\n"
        u"- 2 7-Hinderniss: X=0, Y=500, Width=500, DivWidth=1, Height=50, DivHeight=1, "
        u"Toetlich=false, Textur=boden, ID=1\n"
        u"- 3 16-Gegner: X=100, Y=500, Width=100, DivWidth=1, Height=100, DivHeight=1, "
        u"Textur=gegner1, VX=3, VY=3\n"_s);
    // Start and Gegner are the unchanged objects. Zorp stands before Start and is added; Boden
    // stands between the two in both maps and is paired, with 2 as its old place and 3 as its new
    // one.
    neu("added before a changed one, which moves", karte,
        mapDatei({Zorp, Start, "7,5,500,500,1,50,1,,false,boden,1,", Gegner}),
        u"+ 1 3-Zorp: X=10, Y=480, Width=71, DivWidth=4, Height=47, DivHeight=4, Kapazitaet=128, "
        u"Textur=Zorp\n"
        u"~ 2 → 3 7-Hinderniss: X: 0 → 5\n"_s);
    // Between two shared objects, each old object pairs with the next new one of its Typ.
    neu("changed, removed and added between the same neighbours",
        mapDatei({Start, Boden, Zorp, Gegner}),
        mapDatei({Start, "3,11,480,71,4,47,4,128,,Zorp,", "9,1,1,1,1,1,1,,,x,", Gegner}),
        u"- 2 7-Hinderniss: X=0, Y=500, Width=500, DivWidth=1, Height=50, DivHeight=1, "
        u"Toetlich=false, Textur=boden, ID=1\n"
        u"~ 3 → 2 3-Zorp: X: 10 → 11\n"
        u"+ 3 9-PlusEinLeben: X=1, Y=1, Width=1, DivWidth=1, Height=1, DivHeight=1, Textur=x\n"_s);
    // Objects pair by type, so 7 and 17 are shown as removed and added although each of their
    // other fields is equal.
    neu("another type is another object", karte,
        mapDatei({Start, "17,0,500,500,1,50,1,,false,boden,1,", Gegner}),
        u"- 2 7-Hinderniss: X=0, Y=500, Width=500, DivWidth=1, Height=50, DivHeight=1, "
        u"Toetlich=false, Textur=boden, ID=1\n"
        u"+ 2 17-geschlossene Tür: X=0, Y=500, Width=500, DivWidth=1, Height=50, DivHeight=1, "
        u"Toetlich=false, Textur=boden, ID=1\n"_s);
    // Types are compared as texts for pairing: 7 and 07 have the same caption but do not pair.
    neu("the same type in another spelling", karte,
        mapDatei({Start, "07,0,500,500,1,50,1,,false,boden,", Gegner}),
        u"- 2 7-Hinderniss: X=0, Y=500, Width=500, DivWidth=1, Height=50, DivHeight=1, "
        u"Toetlich=false, Textur=boden, ID=1\n"
        u"+ 2 7-Hinderniss (Typ 07): X=0, Y=500, Width=500, DivWidth=1, Height=50, DivHeight=1, "
        u"Toetlich=false, Textur=boden\n"_s);
    // Either one could stay; one is shown removed, then added after the other.
    neu("two swapped", mapDatei({Start, Zorp}), mapDatei({Zorp, Start}),
        u"- 1 1-Start: X=0, Y=500, Width=100, DivWidth=10, Height=100, DivHeight=10, Textur=start\n"
        u"+ 2 1-Start: X=0, Y=500, Width=100, DivWidth=10, Height=100, DivHeight=10, Textur=start\n"_s);
    // The background has no number and is compared on its own, even when all objects are equal.
    neu("the background", karte, mapDatei({Start, Boden, Gegner}, ""),
        u"~ Hintergrund: hg → (leer)\n"_s);
    // Control characters are written out here as in show, so a tab in the old background cannot
    // break the line's layout.
    neu("an object and the background, in map order", mapDatei({Start, Boden}, "a\tb"),
        mapDatei({"1,0,500,100,10,100,10,,,start\x80,", Boden}, "c"),
        u"~ 1 1-Start: Textur: start → start€\n~ Hintergrund: a\\tb → c\n"_s);
    // The save's order and link numbers: a map against the file that "Map Speichern" makes of it.
    const QByteArray ungeordnet =
        mapDatei({Zorp, Gegner, "7,0,500,500,1,50,1,,false,boden,9,", Start});
    // Sorted by type rank: Start has 1, type 7 has 3, Zorp 5 and Gegner 19. The link number 9 of
    // the only object that carries one becomes 1.
    const QByteArray gespeichert =
        mapDatei({Start, "7,0,500,500,1,50,1,,false,boden,1,", Zorp, Gegner});
    neu("sorted, equal", ungeordnet, gespeichert, {}, {u"--sorted"_s});
    // The 4 is Gegner's place after sorting; in the unsorted file it stands second.
    neu("sorted, one changed", ungeordnet,
        mapDatei({Start, "7,0,500,500,1,50,1,,false,boden,1,", Zorp,
                  "16,100,500,100,1,100,1,,,gegner2,3,3,"}),
        u"~ 4 16-Gegner: Textur: gegner1 → gegner2\n"_s, {u"--sorted"_s});
    // The expected text is empty although the exit code is 1. vergleichen takes this as a sign to
    // check the exit code and leave the output aside.
    QTest::newRow("unsorted against sorted")
        << ungeordnet << gespeichert << QStringList() << QString() << 1;
}

// diff: + added, - removed, ~ changed with each changed property; exit 0 when equal, 1 when not.
void TestVergleich::vergleichen() {
    QFETCH(QByteArray, alt);
    QFETCH(QByteArray, neu);
    QFETCH(QStringList, optionen);
    QFETCH(QString, text);
    QFETCH(int, ausgang);
    QTemporaryDir ordner;
    const QString a = dateiAnlegen(ordner, u"alt.txt"_s, alt);
    const QString b = dateiAnlegen(ordner, u"neu.txt"_s, neu);
    // The options go between the command and the two files, the old file first; swapping the files
    // would turn each + into a -.
    const Lauf lauf = starten(QStringList{u"diff"_s} + optionen + QStringList{a, b});
    QCOMPARE(lauf.fehler, QString());
    QCOMPARE(lauf.ausgang, ausgang);
    // An empty text with exit code 0 is compared too, since equal maps must print nothing.
    if (ausgang == 0 || !text.isEmpty()) QCOMPARE(lauf.aus, text);
}

// Changes far apart in a long map, each found where it is.
void TestVergleich::vergleichenGrosseMap() {
    // X is the object's own number, so no two lines are equal and each one has just one possible
    // partner in the other map.
    QByteArrayList alt;
    for (int i = 1; i <= 5000; ++i)
        alt << "3," + QByteArray::number(i) + ",480,71,4,47,4,128,,Zorp,";
    QByteArrayList neu = alt;
    // Index 99 is object 100, as the output counts from 1.
    neu[99] = "3,100,481,71,4,47,4,128,,Zorp,";
    // From here on the new places are one lower than the old ones, until the insertion below evens
    // this out. Objects 1001 to 3000 move by one and must not appear in the output.
    neu.removeAt(999);
    neu.insert(2999, "9,0,0,1,1,1,1,,,x,");
    // This index exists again only because of the insertion before it: between the two steps the
    // list has 4999 entries, the last at index 4998. Old and new place are both 5000, so one
    // number is printed.
    neu[4999] = "3,5000,480,71,4,47,4,128,,Zorp2,";
    QTemporaryDir ordner;
    const Lauf lauf = starten({u"diff"_s, dateiAnlegen(ordner, u"alt.txt"_s, mapDatei(alt)),
                               dateiAnlegen(ordner, u"neu.txt"_s, mapDatei(neu))});
    QCOMPARE(lauf.ausgang, 1);
    QCOMPARE(lauf.aus,
             u"~ 100 3-Zorp: Y: 480 → 481\n"
             u"- 1000 3-Zorp: X=1000, Y=480, Width=71, DivWidth=4, Height=47, DivHeight=4, "
             u"Kapazitaet=128, Textur=Zorp\n"
             u"+ 3000 9-PlusEinLeben: X=0, Y=0, Width=1, DivWidth=1, Height=1, DivHeight=1, "
             u"Textur=x\n"
             u"~ 5000 3-Zorp: Textur: Zorp → Zorp2\n"_s);
}

// The rows are made before the temporary directory exists, so they hold words in capitals that the
// test replaces with real paths.
void TestVergleich::vergleichenUnlesbar_data() {
    QTest::addColumn<QStringList>("argumente"); // ALT and NEU stand for the two files
    QTest::addColumn<QByteArray>("neu");
    QTest::addColumn<QString>("meldung"); // the first line of the error stream, after NEU's name
    const QByteArray gut = mapDatei({Start});
    QTest::newRow("missing") << QStringList{u"diff"_s, u"ALT"_s, u"FEHLT"_s} << gut
                             << u"FEHLT: Fehler: Datei nicht gefunden"_s;
    QTest::newRow("does not load")
        << QStringList{u"diff"_s, u"ALT"_s, u"NEU"_s} << QByteArray("2\r\n" + Start + "\r\nhg\r\n")
        << u"NEU:3: Fehler: zu wenige Zeilen: Objektzeile 2 fehlt"_s;
    // Sorting needs the type as a number, so a type that show and a plain diff would accept as
    // text stops the run here. The line is that of the object in the file: count, Start, then x.
    QTest::newRow("sorted, a Typ that is no number")
        << QStringList{u"diff"_s, u"--sorted"_s, u"ALT"_s, u"NEU"_s}
        << mapDatei({Start, "x,,,,,,,,,,"})
        << u"NEU:3: Fehler: Typ „x“ ist keine Zahl: der Editor speichert diese Map nicht"_s;
    // A wrong number of files is a wrong call: the message starts with the program's name, as
    // there is no file and line to blame.
    QTest::newRow("one file") << QStringList{u"diff"_s, u"ALT"_s} << gut
                              << u"kwelmor-map: diff nimmt genau zwei Dateien"_s;
    QTest::newRow("three files") << QStringList{u"diff"_s, u"ALT"_s, u"NEU"_s, u"NEU"_s} << gut
                                 << u"kwelmor-map: diff nimmt genau zwei Dateien"_s;
}

// A map that cannot be compared is exit 2, as a wrong call is, and prints no difference.
void TestVergleich::vergleichenUnlesbar() {
    QFETCH(QStringList, argumente);
    QFETCH(QByteArray, neu);
    QFETCH(QString, meldung);
    QTemporaryDir ordner;
    const QString a = dateiAnlegen(ordner, u"alt.txt"_s, mapDatei({Start}));
    const QString b = dateiAnlegen(ordner, u"neu.txt"_s, neu);
    const QString fehlt = ordner.filePath(u"fehlt.txt"_s);
    // Each argument is compared as a whole and replaced in place; the command and the options
    // match none of the words and stay as they are.
    for (QString& argument : argumente)
        argument = argument == u"ALT"_s     ? a
                   : argument == u"NEU"_s   ? b
                   : argument == u"FEHLT"_s ? fehlt
                                            : argument;
    const Lauf lauf = starten(argumente);
    // 2 keeps a failed comparison apart from 1, which means that the maps differ, so a script can
    // tell the two.
    QCOMPARE(lauf.ausgang, 2);
    QCOMPARE(lauf.aus, QString());
    // The expected message uses the same words as the arguments and gets the same paths, so the
    // name that the tool prints must be the path it was given.
    meldung.replace(u"NEU"_s, b).replace(u"FEHLT"_s, fehlt);
    // Just the first line is compared, so further lines on the error stream do not matter.
    QCOMPARE(lauf.fehler.section(u'\n', 0, 0), meldung);
}

// The test gets a QCoreApplication and no window system, so it also runs where there is no
// display.
QTEST_GUILESS_MAIN(TestVergleich)
#include "test_vergleich.moc"
