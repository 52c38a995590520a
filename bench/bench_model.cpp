// SPDX-License-Identifier: MIT
// The largest map (32766 objects of all nineteen types): load and save against one plain pass
// over the same bytes, and the sort. Targets: load <= 10x the pass, save <= 5x, sort <= 1 ms per
// 10 000 objects.
#include "Dokument.h"
#include "Lesevorpruefung.h"
#include "MapDatei.h"
#include "Typkatalog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string_view>

namespace {

// Objects in a shuffled type order, with the texts a designer leaves: edited positions, some
// filled free-text properties.
MapObjekte grosseMap() {
    std::mt19937 zufall(1252);
    MapObjekte objekte = Leere_Map();
    for (int i = 0; i < MaxObjekte; ++i) {
        const int typ = 1 + int(zufall() % AnzahlTypen);
        const auto n = *Objekt_Erstellen(objekte, typ, int16_t(zufall() % 30000));
        MapObjekt& o = objekte[size_t(n)];
        o.Y = std::to_string(100 + zufall() % 400);
        o.MaxLinks = std::to_string(zufall() % 30000);
        o.MaxRechts = std::to_string(zufall() % 30000);
        o.Kapazitaet = std::to_string(zufall() % 1000);
        o.Toetlich = zufall() % 2 ? "true" : "false";
        o.Textur += '_';
        o.Textur += std::to_string(zufall() % 100);
    }
    return objekte;
}

const MapObjekte& ungeordnet() {
    static const MapObjekte objekte = grosseMap();
    return objekte;
}

const std::string& dateiBytes() {
    static const std::string bytes = [] {
        MapObjekte objekte = ungeordnet();
        return *Map_Schreiben(objekte, "hintergrund_wald");
    }();
    return bytes;
}

// The floor: one pass that only finds every CR LF and every comma.
void BM_Trennzeichen(benchmark::State& state) {
    const std::string& bytes = dateiBytes();
    for (auto _ : state) {
        size_t kommas = 0;
        size_t zeilen = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == ',')
                ++kommas;
            else if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++zeilen;
        }
        benchmark::DoNotOptimize(kommas);
        benchmark::DoNotOptimize(zeilen);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["bytes"] = double(bytes.size());
}

void BM_Laden(benchmark::State& state) {
    const std::string& bytes = dateiBytes();
    for (auto _ : state) {
        std::optional<MapInhalt> map = Map_Lesen(bytes);
        benchmark::DoNotOptimize(map);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_Speichern(benchmark::State& state) {
    MapObjekte objekte = Map_Lesen(dateiBytes())->Objekte;
    for (auto _ : state) {
        std::optional<std::string> bytes = Map_Schreiben(objekte, "hintergrund_wald");
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(dateiBytes().size()));
}

// The same map with Kapazitaet, Toetlich and Textur 200 characters long.
const std::string& langeFelderBytes() {
    static const std::string bytes = [] {
        MapObjekte objekte = ungeordnet();
        std::mt19937 zufall(200);
        for (size_t i = 1; i < objekte.size(); ++i)
            for (std::string* feld :
                 {&objekte[i].Kapazitaet, &objekte[i].Toetlich, &objekte[i].Textur}) {
                feld->resize(200);
                for (char& c : *feld)
                    c = char('a' + zufall() % 26);
            }
        return *Map_Schreiben(objekte, "hintergrund_wald");
    }();
    return bytes;
}

// As "Map Speichern" writes: the map just loaded, then sorted, so that the map order jumps
// through memory; the bytes go piece by piece to a target that only counts them. The argument
// 200 takes the map of long fields.
void BM_Speichern_Geordnet(benchmark::State& state) {
    const std::string& datei = state.range(0) == 200 ? langeFelderBytes() : dateiBytes();
    MapInhalt map;
    size_t bytes = 0;
    const Schreibziel zaehlen = [&bytes](std::string_view stueck) {
        bytes += stueck.size();
        return true;
    };
    for (auto _ : state) {
        state.PauseTiming();
        Map_Lesen(datei, map);
        Objekte_Ordnen(map.Objekte);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Map_Schreiben(map.Objekte, map.Hintergrund, zaehlen));
    }
    benchmark::DoNotOptimize(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(datei.size()));
}

// The check that ends a load that can only fail, over a map that reads, in the file edge's
// pieces: what every load pays for it. The argument 200 takes the map of long fields.
void BM_Vorpruefung(benchmark::State& state) {
    const std::string_view datei = state.range(0) == 200 ? langeFelderBytes() : dateiBytes();
    for (auto _ : state) {
        Lesevorpruefung pruefung;
        for (size_t gelesen = 0; gelesen < datei.size();) {
            gelesen = std::min(datei.size(), gelesen + (size_t{1} << 16));
            if (!pruefung.Weiter(datei.substr(0, gelesen))) std::abort();
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(datei.size()));
}

void BM_Ordnen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        MapObjekte objekte = ungeordnet();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Objekte_Ordnen(objekte));
        state.PauseTiming();
        objekte = {};
        state.ResumeTiming();
    }
    state.counters["objects"] = MaxObjekte;
}

} // namespace

BENCHMARK(BM_Trennzeichen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Speichern)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Speichern_Geordnet)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordnen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vorpruefung)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
