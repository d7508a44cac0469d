// What the filing detail view benchmarks share: the offscreen application,
// the floor of the raw engine reading the view's rows, measured first, and
// each view figure printed as a multiple of it ("x_floor") with the rows and
// the peak memory.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <memory>
#include <string>

#include "YKYJBenchSupport.h"
#include "f_BaseFuncsIntf.h"

namespace kv::bench {

inline QApplication& OffscreenApp(const char* name) {
    static int argc = 1;
    static std::string program = name;
    static char* argv[] = {program.data(), nullptr};
    static auto* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// The params a detail view opens on: its filing and whether it scans the
// rows' data.
inline std::string DetailViewParams(const char* declareId, const char* dataScan) {
    std::string params;
    GetBaseFuncs()->SetParamValue(params, "UNIQUEDECLAREID", declareId);
    GetBaseFuncs()->SetParamValue(params, "DATASCAN", dataScan);
    return params;
}

// The floor's seconds a pass.
inline double g_viewFloorSeconds = 0;

inline double ViewSeconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void ReportView(benchmark::State& state, int rows, double seconds = 0) {
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = PeakMegabytes();
    if (seconds > 0 && g_viewFloorSeconds > 0) state.counters["x_floor"] = seconds / g_viewFloorSeconds;
}

// The floor: the engine reading every column of the rows the select gives,
// from a plain table the create statement makes.
inline void TimeFloorRead(benchmark::State& state, const char* file, const std::string& create,
                          const std::string& rowsSelect, const std::string& read) {
    TScratchTable table(file, create, "INSERT INTO t " + rowsSelect);
    size_t rows = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rows = ReadRowTexts(table.Db(), read);
        seconds += ViewSeconds(start);
    }
    g_viewFloorSeconds = seconds / double(state.iterations());
    ReportView(state, int(rows));
}

// The view opened on its params and painted with every row loaded.
template <class TView>
void TimeFirstPaint(benchmark::State& state, std::string (*params)(), int expectedRows) {
    int rows = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TView view(params());
        view.resize(1280, 760);
        benchmark::DoNotOptimize(view.grab());
        seconds += ViewSeconds(start);
        rows = view.Logic().RowCount();
    }
    if (rows != expectedRows) state.SkipWithError("the rows were not loaded");
    ReportView(state, rows, seconds / double(state.iterations()));
}

// Rounds of the view opened on its params and painted with every row
// loaded, each beside the floor of the rows it shows read by floorSql on
// the raw engine into plain rows: job_s, floor_s and ratio on the line.
template <class TView>
void TimeFirstPaintBesideRead(benchmark::State& state, std::string (*params)(), int expectedRows,
                              const std::string& floorSql) {
    std::unique_ptr<TRawDB> raw = RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    TRounds rounds;
    int rows = 0;
    size_t floorRows = 0;
    for (auto _ : state) {
        rounds.Job.push_back(Seconds([&] {
            TView view(params());
            view.resize(1280, 760);
            benchmark::DoNotOptimize(view.grab());
            rows = view.Logic().RowCount();
        }));
        rounds.Floor.push_back(Seconds([&] { floorRows = ReadRowTexts(*raw, floorSql); }));
    }
    if (rows != expectedRows || floorRows != size_t(expectedRows))
        return state.SkipWithError("the rows were not loaded");
    ReportView(state, rows);
    rounds.Report(state);
}

}  // namespace kv::bench
