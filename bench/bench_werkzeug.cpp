// SPDX-License-Identifier: MIT
// kwelmor-map on the largest map (32766 objects of all nineteen types, X over 0..60 000), as
// generated and as the editor saves it: check and info against the editor's own reading of the
// same file, render of the 60 000-pixel level, show, and diff against a copy with 100 objects
// changed. Targets: check and info <= 2x the editor's reading; render <= 1 s; diff <= 0.5 s.
// Run by hand (the bench preset): build/bench/bench/bench_werkzeug. With --karten=ORDNER the
// maps are made in that folder and stay there, for timing the program itself against cat.
#include "Dateien.h"
#include "Dokument.h"
#include "MapDatei.h"
#include "Typkatalog.h"
#include "Werkzeug.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Where the maps are made.
QDir ordner;

// Shuffled types with the texts a designer leaves; the level runs from X 0 to 60 000.
const QString& grosseMap() {
    static const QString pfad = [] {
        std::mt19937 zufall(1252);
        MapObjekte objekte = Leere_Map();
        for (int i = 0; i < MaxObjekte; ++i) {
            const int typ = 1 + int(zufall() % AnzahlTypen);
            MapObjekt& o = objekte[size_t(*Objekt_Erstellen(objekte, typ, 0))];
            o.X = std::to_string(zufall() % 59500);
            o.Y = std::to_string(100 + zufall() % 400);
            o.Kapazitaet = std::to_string(zufall() % 1000);
            o.Textur.append(1, '_').append(std::to_string(zufall() % 100));
        }
        objekte.back().X = "59500"; // a type-7 box is 500 wide at most
        objekte.back().Width = "500";
        objekte.back().DivWidth = '1';
        const QString datei = ordner.filePath(u"gross.txt"_s);
        std::ofstream(datei.toStdString(), std::ios::binary)
            << *Map_Schreiben(objekte, "hintergrund_wald");
        return datei;
    }();
    return pfad;
}

// The same map as the editor saves it: info then sorts and writes it to compare.
const QString& gespeicherteMap() {
    static const QString pfad = [] {
        const QString datei = ordner.filePath(u"gespeichert.txt"_s);
        QString aus;
        QString fehler;
        QTextStream ausStrom(&aus);
        QTextStream fehlerStrom(&fehler);
        Werkzeug_Ausfuehren({u"normalize"_s, grosseMap(), u"-o"_s, datei}, ausStrom, fehlerStrom);
        return datei;
    }();
    return pfad;
}

// The large map with 100 objects changed, spread over it: one property each, X, Y or Textur.
const QString& geaenderteMap() {
    static const QString pfad = [] {
        std::optional<MapInhalt> karte = Map_Lesen(*Alles_Einlesen(grosseMap()));
        MapObjekte& objekte = karte->Objekte;
        for (int k = 0; k < 100; ++k) {
            MapObjekt& o = objekte[size_t(1 + k * (MaxObjekte / 100))];
            if (k % 3 == 0) o.X = std::to_string(std::stoi(o.X) + 1);
            if (k % 3 == 1) o.Y = std::to_string(std::stoi(o.Y) - 1);
            if (k % 3 == 2) o.Textur += "_neu";
        }
        const QString datei = ordner.filePath(u"geaendert.txt"_s);
        std::ofstream(datei.toStdString(), std::ios::binary)
            << *Map_Schreiben(objekte, karte->Hintergrund);
        return datei;
    }();
    return pfad;
}

// What the editor does with the file before its window takes the map: read it, read the map.
void editorLesen(benchmark::State& state, const QString& pfad) {
    for (auto _ : state) {
        const std::optional<std::string> bytes = Alles_Einlesen(pfad);
        std::optional<MapInhalt> karte = Map_Lesen(*bytes);
        benchmark::DoNotOptimize(karte);
    }
}

void BM_EditorLesen(benchmark::State& state) {
    editorLesen(state, grosseMap());
}
void BM_EditorLesenGespeichert(benchmark::State& state) {
    editorLesen(state, gespeicherteMap());
}

void werkzeug(benchmark::State& state, const QStringList& argumente, int ausgang = Erfolg) {
    for (auto _ : state) {
        QString aus;
        QString fehler;
        QTextStream ausStrom(&aus);
        QTextStream fehlerStrom(&fehler);
        if (Werkzeug_Ausfuehren(argumente, ausStrom, fehlerStrom) != ausgang)
            state.SkipWithError("the command failed");
        benchmark::DoNotOptimize(aus);
    }
}

void BM_Check(benchmark::State& state) {
    werkzeug(state, {u"check"_s, grosseMap()});
}
void BM_Info(benchmark::State& state) {
    werkzeug(state, {u"info"_s, grosseMap()});
}
void BM_InfoGespeichert(benchmark::State& state) {
    werkzeug(state, {u"info"_s, gespeicherteMap()});
}
void BM_InfoJson(benchmark::State& state) {
    werkzeug(state, {u"info"_s, u"--json"_s, grosseMap()});
}
void BM_Render60000(benchmark::State& state) {
    werkzeug(state, {u"render"_s, grosseMap(), u"-o"_s, ordner.filePath(u"level.png"_s)});
}
void BM_Show(benchmark::State& state) {
    werkzeug(state, {u"show"_s, grosseMap()});
}
// 100 objects changed (exit 1: the maps differ).
void BM_Diff100(benchmark::State& state) {
    werkzeug(state, {u"diff"_s, grosseMap(), geaenderteMap()}, Fehlschlag);
}

} // namespace

BENCHMARK(BM_EditorLesen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLesenGespeichert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Info)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InfoGespeichert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InfoJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Diff100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // render takes its background from the palette, as the program does, offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QTemporaryDir dir;
    ordner.setPath(dir.path());
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (!argument.startsWith(u"--karten="_s)) continue;
        ordner.setPath(argument.mid(9));
        if (!ordner.mkpath(u"."_s)) qFatal("cannot make the folder for the maps");
        grosseMap();
        gespeicherteMap();
        geaenderteMap();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
