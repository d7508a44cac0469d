// What the Excel benchmarks share: openpyxl's read-only pass over a file as
// the reference, and the persons of a 100,000-row staff workbook.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "FloorSupport.h"
#include "PythonPeer.h"
#include "f_BaseFuncsIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_VarConstIntf.h"
#include "f_SysUtils.h"

namespace kv::bench {

// openpyxl's read-only pass over every cell: seconds and peak megabytes;
// its seconds, 0 when it could not run.
inline double Openpyxl(benchmark::State& state, const std::string& file) {
    const std::string out = kvtest::RunPython(R"(
import sys, time, resource, json, openpyxl
t = time.time()
wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
n = 0
for row in wb.worksheets[0].iter_rows(values_only=True):
    n += sum(1 for v in row if v is not None)
print(json.dumps({"seconds": time.time() - t, "peak_mb": resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0, "cells": n}))
)",
                                              {file});
    const nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
    if (j.is_discarded()) return 0;
    state.counters["openpyxl_s"] = j["seconds"].get<double>();
    state.counters["openpyxl_peak_MB"] = j["peak_mb"].get<double>();
    return j["seconds"].get<double>();
}

// The job's seconds beside openpyxl's pass over the same file, the floor of
// the Excel paths: job_s, floor_s and ratio on the line.
inline void BesideOpenpyxl(benchmark::State& state, const std::string& file, double jobSeconds) {
    if (const double floor = Openpyxl(state, file); floor > 0) ReportAgainstFloor(state, jobSeconds, floor);
}

// The workbook read through the host's service alone, once an iteration;
// the seconds of the last.
inline double ReadThroughService(benchmark::State& state, const std::string& file) {
    IPtr<IExcelService> excel = GetGlobalExcelService();
    double seconds = 0;
    for (auto _ : state) {
        seconds = Seconds([&] {
            if (!excel->Open(file)) state.SkipWithError("open failed");
            benchmark::DoNotOptimize(excel->GetWorkbook()->GetCells()->GetRowCount());
            excel->Close();
        });
    }
    return seconds;
}

// Fills a new workbook through the host's service and saves it, in a child
// process so that its memory is not the measured reader's peak.
inline bool WriteWorkbookInChild(const std::string& file, const std::function<void(IExcelCells&)>& fill) {
    const pid_t child = fork();
    if (child == 0) {
        IPtr<IExcelService> excel = GetGlobalExcelService();
        excel->Close();
        fill(*excel->GetWorkbook()->GetCells());
        _exit(excel->SaveAs(file) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Valid resident numbers: a thousand a birth day from 1980-01-01 on.
inline std::string ResidentNumber(int i) {
    int y, m, d;
    DecodeDate(TDateTime(EncodeDate(1980, 1, 1).Value + i / 1000), y, m, d);
    return GetBaseFuncs()->IDNumber15To18(Format("110105%.2d%.2d%.2d%.3d", {y % 100, m, d, i % 1000}));
}

// A two-character Chinese name of the person.
inline std::string NameOf(int i) { return "张" + Utf8Encode(char32_t(0x4E00 + i % 20000)); }

}  // namespace kv::bench
