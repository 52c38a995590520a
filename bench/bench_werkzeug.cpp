// SPDX-License-Identifier: MIT
// kwelmor-map on the largest map (32766 objects of all nineteen types, X over 0..60 000), as
// generated and as the editor saves it: check and info against the editor's own reading of the
// same file, render of the 60 000-pixel level, show, and diff against a copy with 100 objects
// changed. Targets: check and info <= 2x the editor's reading; render <= 1 s; diff <= 0.5 s.
// Then the program itself, a fresh process per run as a build starts it, against cat of the same
// file: check and normalize --check, on the map as generated and as saved. Run by hand (the bench
// preset):
//   bench_werkzeug [--map=map.txt] [--maps=ORDNER] [google benchmark's options]
// --map names the map the program rows use (bench_fenster --map=map.txt writes the window
// benchmark's own); without it they use the map above. With --maps the maps are made in that
// folder and stay there, for timing the program by hand. For medians with the rows interleaved:
//   --benchmark_repetitions=21 --benchmark_enable_random_interleaving=true
//   --benchmark_report_aggregates_only=true
#include "Dateien.h"
#include "Dokument.h"
#include "MapDatei.h"
#include "Typkatalog.h"
#include "Werkzeug.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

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

// A map as the editor saves it, written beside the temporary folder's others.
QString gespeichert(const QString& map, const QString& name) {
    const QString datei = ordner.filePath(name);
    QString aus;
    QString fehler;
    QTextStream ausStrom(&aus);
    QTextStream fehlerStrom(&fehler);
    Werkzeug_Ausfuehren({"normalize", map.toUtf8(), "-o", datei.toUtf8()}, ausStrom, fehlerStrom);
    return datei;
}

// The same map as the editor saves it: info then sorts and writes it to compare.
const QString& gespeicherteMap() {
    static const QString pfad = gespeichert(grosseMap(), u"gespeichert.txt"_s);
    return pfad;
}

// The large map with 100 objects changed, spread over it: one property each, X, Y or Textur.
const QString& geaenderteMap() {
    static const QString pfad = [] {
        std::optional<MapInhalt> map = Map_Lesen(*Alles_Einlesen(grosseMap()));
        MapObjekte& objekte = map->Objekte;
        for (int k = 0; k < 100; ++k) {
            MapObjekt& o = objekte[size_t(1 + k * (MaxObjekte / 100))];
            if (k % 3 == 0) o.X = std::to_string(std::stoi(o.X) + 1);
            if (k % 3 == 1) o.Y = std::to_string(std::stoi(o.Y) - 1);
            if (k % 3 == 2) o.Textur += "_neu";
        }
        const QString datei = ordner.filePath(u"geaendert.txt"_s);
        std::ofstream(datei.toStdString(), std::ios::binary)
            << *Map_Schreiben(objekte, map->Hintergrund);
        return datei;
    }();
    return pfad;
}

// What the editor does with the file before its window takes the map: read it, read the map.
void editorLesen(benchmark::State& state, const QString& pfad) {
    for (auto _ : state) {
        const std::optional<std::string> bytes = Alles_Einlesen(pfad);
        std::optional<MapInhalt> map = Map_Lesen(*bytes);
        benchmark::DoNotOptimize(map);
    }
}

void BM_EditorLesen(benchmark::State& state) {
    editorLesen(state, grosseMap());
}
void BM_EditorLesenGespeichert(benchmark::State& state) {
    editorLesen(state, gespeicherteMap());
}

// Runs the command in this process; normalize --check of a map that is not in normal form
// answers Fehlschlag.
void werkzeug(benchmark::State& state, const QStringList& argumente, Ausgang erwartet = Erfolg) {
    QByteArrayList bytes;
    for (const QString& a : argumente)
        bytes << a.toUtf8();
    for (auto _ : state) {
        QString aus;
        QString fehler;
        QTextStream ausStrom(&aus);
        QTextStream fehlerStrom(&fehler);
        if (Werkzeug_Ausfuehren(bytes, ausStrom, fehlerStrom) != erwartet)
            state.SkipWithError("the command failed");
        benchmark::DoNotOptimize(aus);
    }
}

// A fresh process per run, its output to /dev/null, waited for; exit codes above 1 fail.
void programm(benchmark::State& state, const std::vector<std::string>& argumente) {
    std::vector<char*> argv;
    for (const std::string& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t kind = 0;
        int status = 0;
        if (posix_spawnp(&kind, argv[0], &aktionen, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
            state.SkipWithError("the program failed");
    }
    posix_spawn_file_actions_destroy(&aktionen);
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
void BM_NormalizeCheck(benchmark::State& state) {
    werkzeug(state, {u"normalize"_s, u"--check"_s, grosseMap()}, Fehlschlag);
}
void BM_NormalizeCheckGespeichert(benchmark::State& state) {
    werkzeug(state, {u"normalize"_s, u"--check"_s, gespeicherteMap()});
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
BENCHMARK(BM_NormalizeCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalizeCheckGespeichert)->Unit(benchmark::kMillisecond);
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
        if (!argument.startsWith(u"--maps="_s)) continue;
        ordner.setPath(argument.mid(7));
        if (!ordner.mkpath(u"."_s)) qFatal("cannot make the folder for the maps");
        grosseMap();
        gespeicherteMap();
        geaenderteMap();
    }
    benchmark::Initialize(&argc, argv);
    QString map;
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]).startsWith(u"--map="_s))
            map = QString::fromLocal8Bit(argv[i]).mid(6);
    if (map.isEmpty()) map = grosseMap();
    const std::string werkzeug = KWELMOR_MAP;
    for (const auto& [art, pfad] :
         {std::pair{"generated", map.toStdString()},
          std::pair{"saved", gespeichert(map, u"programm.txt"_s).toStdString()}}) {
        const auto zeile = [&art](const char* was) {
            return std::string("Programm/") + was + '/' + art;
        };
        benchmark::RegisterBenchmark(zeile("cat").c_str(), programm,
                                     std::vector<std::string>{"cat", pfad})
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(zeile("check").c_str(), programm,
                                     std::vector<std::string>{werkzeug, "check", pfad})
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            zeile("normalize --check").c_str(), programm,
            std::vector<std::string>{werkzeug, "normalize", "--check", pfad})
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
