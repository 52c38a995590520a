// SPDX-License-Identifier: MIT
// The document operations: creation defaults, delete, moves, the canonical sort and its numbers.
#include "Dokument.h"
#include "RecordText.h"
#include "Typkatalog.h"

#include <QTest>

namespace {

// A map of objects with these types, each marked by its label in Textur and holding ID "-".
MapObjekte mapMit(const QByteArrayList& typen, const QByteArrayList& marken) {
    // Leere_Map already holds the entry at index 0, so the first object pushed here lands at index
    // 1, the number by which the document operations address it.
    MapObjekte objekte = Leere_Map();
    // Both lists are read with the same index, so marken must be at least as long as typen.
    for (qsizetype i = 0; i < typen.size(); ++i) {
        MapObjekt o;
        o.Typ = typen[i].toStdString();
        o.Textur = marken[i].toStdString();
        // The sort writes numbers such as "0" or "4", so an ID that still reads "-" afterwards was
        // left alone. An empty ID could not show this as clearly, since creation leaves some IDs
        // empty.
        o.ID = "-";
        objekte.push_back(o);
    }
    return objekte;
}

// The pointer to member lets one helper read Typ, Textur, ID, X or Y, so a test can compare a
// whole column in map order with one expected list.
QByteArrayList spalte(const MapObjekte& objekte, std::string MapObjekt::*feld) {
    QByteArrayList werte;
    // Index 0 is no object and is skipped. With an empty map the loop does not run and the column
    // is an empty list.
    for (size_t i = 1; i < objekte.size(); ++i)
        werte << QByteArray::fromStdString(objekte[i].*feld);
    return werte;
}

} // namespace

// Each test builds its own map, so the tests share no state and may run in any order. A slot whose
// name ends in _data fills the table for the slot of the same name, which then runs once for each
// row.
class TestDokument : public QObject {
    Q_OBJECT

private slots:
    void vorgaben_data();
    void vorgaben();
    void idUndX();
    void volleMap();
    void ordnen_data();
    void ordnen();
    void verschieben();
    void loeschen();
};

// Each row is the whole record a new object should have, put together from the parts that vary
// with the type. For type 2 they give "2|0|500|100|1|50|1||false|b_hinderniss|0|||||0|0": X is the
// 0 passed at creation, Y is 500, and the five bars in the middle enclose the four empty fields
// between ID and VX.
void TestDokument::vorgaben_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QByteArray>("objekt");
    // Width, DivWidth, Height, DivHeight, Kapazitaet, Toetlich, Textur, ID | VX, VY
    const char* const felder[AnzahlTypen][2] = {{"100|10|100|10|||start|", "|"},
                                                {"100|1|50|1||false|b_hinderniss|0", "0|0"},
                                                {"71|4|47|4|128||Zorp|", "|"},
                                                {"158|2|53|2|30||mg|", "|"},
                                                {"154|2|94|3|10||laser|", "|"},
                                                {"62|3|78|3|||Heiltrank|", "|"},
                                                {"500|1|50|1||false|boden|0", "|"},
                                                {"70|3|93|3|20||mg|", "|"},
                                                {"23|1|22|1|||Leben|", "|"},
                                                {"121|2|121|2|||respawn|", "|"},
                                                {"174|7|73|7|1||schluessel_gelb|", "|"},
                                                {"100|1|100|1|1||portal|", "|"},
                                                {"100|1|100|1|1||portal|", "|"},
                                                {"100|1|100|1|1||tuer|0", "|"},
                                                {"200|2|200|2|||Flagge|", "|"},
                                                {"100|1|100|1|||gegner1|", "3|3"},
                                                {"100|1|100|1|1||tuer|", "|"},
                                                {"80|1|30|1|30||mini|", "|"},
                                                {"75|1|34|1|30||rocket|", "|"}};
    // Types count from 1 and the table from 0, hence typ - 1. The order of the rows in felder is
    // therefore the numbering of the types, and a new type belongs at the end.
    for (int typ = 1; typ <= AnzahlTypen; ++typ)
        QTest::addRow("%d", typ) << typ
                                 << QByteArray::number(typ) + "|0|500|" + felder[typ - 1][0] +
                                        "|||||" + felder[typ - 1][1];
}

void TestDokument::vorgaben() {
    QFETCH(int, typ);
    QFETCH(QByteArray, objekt);
    MapObjekte objekte = Leere_Map();
    // Creation returns the index of the new object. The comparison with an optional also tells a
    // refusal apart from a wrong index.
    QCOMPARE(Objekt_Erstellen(objekte, typ, 0), std::optional<int16_t>(1));
    QCOMPARE(objekte.size(), size_t(2));
    QCOMPARE(recordText(objekte[1]), objekt);
}

void TestDokument::idUndX() {
    // ID is n - 1 for 2, 7 and 14 at creation; a new 17 waits for the sort.
    for (const auto& [typ, id1, id5] : {std::tuple{2, "0", "4"}, std::tuple{7, "0", "4"},
                                        std::tuple{14, "0", "4"}, std::tuple{17, "", ""}}) {
        // A fresh map for each type fixes the positions: the first object is created at index 1
        // and gets "0" where the type is numbered.
        MapObjekte objekte = Leere_Map();
        QCOMPARE(*Objekt_Erstellen(objekte, typ, 0), int16_t(1));
        QCOMPARE(objekte[1].ID, id1);
        // These three take indexes 2 to 4, so the next object is created at 5 and its ID becomes
        // "4". It is the second object of its type, so the number follows the position in the map
        // and not a count per type.
        for (int i = 0; i < 3; ++i)
            Objekt_Erstellen(objekte, 1, 0);
        QCOMPARE(*Objekt_Erstellen(objekte, typ, 0), int16_t(5));
        QCOMPARE(objekte[5].ID, id5);
    }
    MapObjekte objekte = Leere_Map();
    // X is taken as given, down to -32768, the lowest int16_t, while Y stays at 500 whatever X is.
    Objekt_Erstellen(objekte, 3, -100);
    Objekt_Erstellen(objekte, 3, 0);
    Objekt_Erstellen(objekte, 3, -32768);
    // The parentheses around the expected list are needed because the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces.
    QCOMPARE(spalte(objekte, &MapObjekt::X), (QByteArrayList{"-100", "0", "-32768"}));
    QCOMPARE(spalte(objekte, &MapObjekt::Y), (QByteArrayList{"500", "500", "500"}));
}

void TestDokument::volleMap() {
    MapObjekte objekte = Leere_Map();
    // The types go round as the map fills: i = 1 creates type 2, and i = 19 comes back to type 1.
    // Each creation must return the next index, up to and including MaxObjekte.
    for (int i = 1; i <= MaxObjekte; ++i)
        QCOMPARE(Objekt_Erstellen(objekte, 1 + i % AnzahlTypen, 0), std::optional<int16_t>(i));
    // The copy proves that a refused creation changes nothing, neither the size nor a record.
    const MapObjekte voll = objekte;
    QCOMPARE(Objekt_Erstellen(objekte, 2, 0), std::nullopt);
    QVERIFY(objekte == voll);
    QVERIFY(Objekte_Ordnen(objekte));
    // The canonical order is not the numeric one: type 1 comes first, but 16 is last of the
    // catalogue's types, behind 17 to 19.
    QCOMPARE(objekte[1].Typ, "1");
    QCOMPARE(objekte[size_t(MaxObjekte)].Typ, "16");
    // At the last index there is nothing below to change places with, while the way up stays open
    // even in a full map.
    QCOMPARE(Nach_Unten(objekte, MaxObjekte), std::nullopt);
    QCOMPARE(Nach_Oben(objekte, MaxObjekte), std::optional<int16_t>(MaxObjekte - 1));
}

void TestDokument::ordnen_data() {
    QTest::addColumn<QByteArrayList>("typen");
    QTest::addColumn<QByteArrayList>("marken");
    QTest::addColumn<int>("halt"); // where the sort stopped, 0 for nowhere
    QTest::addColumn<QByteArrayList>("ordnung");
    QTest::addColumn<QByteArrayList>("ids");
    QTest::newRow("empty") << QByteArrayList{} << QByteArrayList{} << 0 << QByteArrayList{}
                           << QByteArrayList{};
    // Both objects of type 3 rank equal, yet B ends before A: the 1 changes places with A at the
    // front, which carries A behind B. The expected order pins this down, so a stable sort would
    // fail here.
    QTest::newRow("not stable") << QByteArrayList{"3", "3", "1"} << QByteArrayList{"A", "B", "C"}
                                << 0 << QByteArrayList{"C", "B", "A"}
                                << QByteArrayList{"-", "-", "-"};
    // The numbers follow the final positions: e is second and gets "1", c and b are third and
    // fourth and get "2" and "3". Types 20 and 21 go behind 16, the higher one first.
    QTest::newRow("seven objects") << QByteArrayList{"16", "7", "20", "7", "1", "21", "2"}
                                   << QByteArrayList{"a", "b", "x", "c", "d", "y", "e"} << 0
                                   << QByteArrayList{"d", "e", "c", "b", "a", "y", "x"}
                                   << QByteArrayList{"-", "1", "2", "3", "-", "-", "-"};
    QTest::newRow("13 before 12") << QByteArrayList{"12", "13", "12", "13"}
                                  << QByteArrayList{"p", "q", "r", "s"} << 0
                                  << QByteArrayList{"q", "s", "r", "p"}
                                  << QByteArrayList{"-", "-", "-", "-"};
    // The sort numbers a 17 but leaves the ID of a 14 as it is, the reverse of what happens at
    // creation.
    QTest::newRow("doors") << QByteArrayList{"14", "17"} << QByteArrayList{"offen", "zu"} << 0
                           << QByteArrayList{"zu", "offen"} << QByteArrayList{"0", "-"};
    // The rank comes from the numeric value, so " 1" and "1e0" both sort as 1. Numbering compares
    // the text: "07" in fourth place keeps its ID, while "7" in fifth place gets "4".
    QTest::newRow("numeric forms sort, only exact texts renumber")
        << QByteArrayList{"2.0", " 1", "1e0", "07", "7"} << QByteArrayList{"a", "b", "c", "d", "e"}
        << 0 << QByteArrayList{"b", "c", "a", "d", "e"} << QByteArrayList{"-", "-", "-", "-", "4"};
    // Here "02" and "2" rank equal, but just the exact "2" is numbered, with "1" for second place.
    // Both forms of zero go behind 19.
    QTest::newRow("one and two digits, zeros and leading zeros")
        << QByteArrayList{"0", "02", "19", "00", "2"} << QByteArrayList{"a", "b", "c", "d", "e"}
        << 0 << QByteArrayList{"b", "e", "c", "d", "a"} << QByteArrayList{"-", "1", "-", "-", "-"};
    // Halt is the index of "x", counted from 1. The objects before it are already in order, with b
    // and c exchanged, those from it on stay put, and no ID is numbered, not even that of the 2
    // behind it. The later "y" is not reported.
    QTest::newRow("stops at the first non-number")
        << QByteArrayList{"1", "3", "1", "x", "2", "y"}
        << QByteArrayList{"a", "b", "c", "d", "e", "f"} << 4
        << QByteArrayList{"a", "c", "b", "d", "e", "f"}
        << QByteArrayList{"-", "-", "-", "-", "-", "-"};
}

void TestDokument::ordnen() {
    QFETCH(QByteArrayList, typen);
    QFETCH(QByteArrayList, marken);
    QFETCH(int, halt);
    QFETCH(QByteArrayList, ordnung);
    QFETCH(QByteArrayList, ids);
    MapObjekte objekte = mapMit(typen, marken);
    // The observer's swaps, applied to a copy of the labels, must keep it in step.
    QByteArrayList gefolgt = marken;
    // The observer gets map indexes, which start at 1, while the list of labels starts at 0, hence
    // a - 1 and b - 1. The swaps build on one another and have to be applied in the order in which
    // they are reported.
    const Sortierergebnis ergebnis =
        Objekte_Ordnen(objekte, [&](int16_t a, int16_t b) { gefolgt.swapItemsAt(a - 1, b - 1); });
    QCOMPARE(ergebnis.Halt, halt);
    QCOMPARE(static_cast<bool>(ergebnis), halt == 0);
    QCOMPARE(spalte(objekte, &MapObjekt::Textur), ordnung);
    QCOMPARE(gefolgt, ordnung);
    QCOMPARE(spalte(objekte, &MapObjekt::ID), ids);

    // What the sort reports puts the map back: each ID it changed, and the order. The IDs have
    // texts of their own lengths, an empty one among them.
    MapObjekte vorher = mapMit(typen, marken);
    // Index 1 gets no characters, index 2 gets "x", index 3 "xx" and so on. No two IDs are alike
    // and none equals a number, so an ID restored to the wrong object is noticed.
    for (size_t i = 1; i < vorher.size(); ++i)
        vorher[i].ID = std::string(i - 1, 'x');
    MapObjekte zurueck = vorher;
    Sortierstand stand;
    QCOMPARE(Objekte_Ordnen(zurueck, {}, &stand).Halt, halt);
    QCOMPARE(spalte(zurueck, &MapObjekt::Textur), ordnung);
    // Each entry of ids that is not "-" stands for one number the sort assigned. For the seven
    // objects that is 7 - 4 = 3 recorded IDs.
    QCOMPARE(qsizetype(stand.IDIndizes.size()), ids.size() - ids.count("-"));
    Ordnen_Zuruecknehmen(zurueck, stand);
    QVERIFY(zurueck == vorher);
    QCOMPARE(zurueck.Ordnung(), vorher.Ordnung());
    // An ID that the sort sets to the text it has is no change.
    Objekte_Ordnen(zurueck, {}, &stand);
    // The same stand is passed again after a run that may have filled it, so each sort must start
    // its record afresh. With the map already in order, the recorded order equals the one the map
    // has afterwards.
    QCOMPARE(Objekte_Ordnen(zurueck, {}, &stand).Halt, halt);
    QVERIFY(stand.IDIndizes.empty());
    QCOMPARE(stand.Ordnung, zurueck.Ordnung());
}

void TestDokument::verschieben() {
    // In an empty map both index 0 and index 1 name no object, and a move must refuse them without
    // touching the map.
    MapObjekte leer = Leere_Map();
    QCOMPARE(Nach_Oben(leer, 0), std::nullopt);
    QCOMPARE(Nach_Unten(leer, 0), std::nullopt);
    QCOMPARE(Nach_Unten(leer, 1), std::nullopt);

    const QByteArrayList anfang{"a", "b", "c"};
    MapObjekte objekte = mapMit({"1", "2", "3"}, anfang);
    const MapObjekte vorher = objekte;
    // The refusals cover both ends and both sides of the valid range 1 to 3. Index 0 is refused
    // although an entry exists there, because an object must not change places with it.
    QCOMPARE(Nach_Oben(objekte, 1), std::nullopt);
    QCOMPARE(Nach_Unten(objekte, 3), std::nullopt);
    QCOMPARE(Nach_Oben(objekte, 0), std::nullopt);
    QCOMPARE(Nach_Unten(objekte, 0), std::nullopt);
    QCOMPARE(Nach_Oben(objekte, 4), std::nullopt);
    QVERIFY(objekte == vorher);

    // A move returns the object's new index, so a caller can follow it. Moving index 1 down
    // afterwards is the exact reverse and restores every field.
    QCOMPARE(Nach_Oben(objekte, 2), std::optional<int16_t>(1));
    QCOMPARE(spalte(objekte, &MapObjekt::Textur), (QByteArrayList{"b", "a", "c"}));
    QCOMPARE(Nach_Unten(objekte, 1), std::optional<int16_t>(2));
    QVERIFY(objekte == vorher);
    QCOMPARE(Nach_Unten(objekte, 2), std::optional<int16_t>(3));
    QCOMPARE(spalte(objekte, &MapObjekt::Textur), (QByteArrayList{"a", "c", "b"}));

    // Exchanging an object with itself is allowed and changes nothing.
    Objekte_Tauschen(objekte, 2, 2);
    QCOMPARE(spalte(objekte, &MapObjekt::Textur), (QByteArrayList{"a", "c", "b"}));
}

void TestDokument::loeschen() {
    MapObjekte objekte = Leere_Map();
    // At creation the 2 and the 7 are numbered "0" and "1" by their places, while the 3 and the 17
    // start without a number.
    for (const int typ : {2, 7, 3, 17})
        Objekt_Erstellen(objekte, typ, 0);
    Objekt_Loeschen(objekte, 1);
    // The objects behind move forward with their IDs untouched, until the next sort.
    QCOMPARE(spalte(objekte, &MapObjekt::Typ), (QByteArrayList{"7", "3", "17"}));
    QCOMPARE(spalte(objekte, &MapObjekt::ID), (QByteArrayList{"1", "", ""}));
    // The sort takes the 17 ahead of the 3 and numbers by place again: the 7, now first, goes from
    // "1" to "0", and the 17 gets its first number.
    QVERIFY(Objekte_Ordnen(objekte));
    QCOMPARE(spalte(objekte, &MapObjekt::Typ), (QByteArrayList{"7", "17", "3"}));
    QCOMPARE(spalte(objekte, &MapObjekt::ID), (QByteArrayList{"0", "1", ""}));
    // The higher index goes first, since deleting 1 would move the objects behind it forward and 3
    // would no longer exist.
    Objekt_Loeschen(objekte, 3);
    Objekt_Loeschen(objekte, 1);
    QCOMPARE(spalte(objekte, &MapObjekt::Typ), (QByteArrayList{"17"}));
    Objekt_Loeschen(objekte, 1);
    // Deleting the last object leaves the entry at index 0, so the map equals a newly made empty
    // one.
    QVERIFY(objekte == Leere_Map());

    // A deleted object put back at its index: the map as before, from the first to past the last.
    objekte = mapMit({"1", "2", "3"}, {"a", "b", "c"});
    const MapObjekte drei = objekte;
    for (int16_t k = 1; k <= 3; ++k) {
        // The object has to be copied before the deletion, because afterwards index k holds its
        // successor or nothing.
        const MapObjekt geloescht = objekte[size_t(k)];
        Objekt_Loeschen(objekte, k);
        Objekt_Zuruecklegen(objekte, k, geloescht);
        QVERIFY(objekte == drei);
    }
    // One past the last index is a valid place too: the object is appended, which undoing the
    // deletion of the last object relies on.
    Objekt_Zuruecklegen(objekte, 4, drei[1]);
    QCOMPARE(spalte(objekte, &MapObjekt::Textur), (QByteArrayList{"a", "b", "c", "a"}));
}

QTEST_APPLESS_MAIN(TestDokument)
#include "test_dokument.moc"
