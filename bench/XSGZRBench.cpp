// The restricted-share transfer rows of 100,000 persons: SaveObjects of the
// new rows and LoadObjects of every row ("option=all"), in seconds and peak
// memory, beside the floor of one prepared INSERT run for each row and one
// plain SELECT read to its end; and the month's return of those rows
// written and packaged, beside the floor of writing its bytes as they are.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_XSGMgrImpl.h"
#include "f_ARU_XSGZR_DeclareImpl.h"
#include "f_ARU_XSGZR_ReportFileGenerator.h"
#include "f_SubAppInfoIntf.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;

IPtr<IARU_FLSD_XSGMgr> Manager() {
    static IPtr<IARU_FLSD_XSGMgr> manager = [] {
        bench::UseAgentOfSize(kRows);
        bench::LoadStaff();
        IPtr<IARU_FLSD_XSGMgr> m = ARU_FLSD_XSGMgr();
        if (m->Init() != 0) throw Exception(m->GetLastError()->GetErrorMsg());
        return m;
    }();
    return manager;
}

// One new row of each person, its tax worked out, made once.
IPtr<IARU_FLSD_XSGItems> NewRows() {
    static IPtr<IARU_FLSD_XSGItems> rows = [] {
        IPtr<IARU_FLSD_XSGMgr> m = Manager();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        IPtr<IARU_FLSD_XSGItems> list = m->NewTaxItems();
        for (int i = 0; i < staff->GetCount(); ++i) {
            IPtr<IARU_FLSD_XSGItem> item;
            if (m->NewTaxItem(item) != 0) throw Exception(m->GetLastError()->GetErrorMsg());
            item->SetNsr(staff->GetNsrItem(i).get());
            item->SetZQZH(Format("A%09d", {i}));
            item->SetGPMC("测试股份");
            item->SetGPDM("600000");
            item->SetZRGS(1000 + i % 5000);
            item->SetMGJSJG(12.345678);
            item->SetXSGYZ(Currency::FromRaw(12345678));
            item->SetHLSF(Currency(30));
            item->CalcTax_HS();
            list->AddTaxItem(item.get());
        }
        return list;
    }();
    return rows;
}

void ClearRows() {
    GetGlobalDBMechanism()->NewCommand()->ExecuteSQL(
        Format("DELETE FROM ARU_FLSD_XSGZRSDB WHERE KJYWRID = %d", {kRows}));
}

void Report(benchmark::State& state) {
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

void BM_SaveObjects(benchmark::State& state) {
    IPtr<IARU_FLSD_XSGMgr> m = Manager();
    IPtr<IARU_FLSD_XSGItems> rows = NewRows();
    for (auto _ : state) {
        state.PauseTiming();
        ClearRows();
        state.ResumeTiming();
        if (m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr) != 0)
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    }
    Report(state);
}
BENCHMARK(BM_SaveObjects)->Unit(benchmark::kSecond)->Iterations(2);

void BM_LoadObjectsAll(benchmark::State& state) {
    IPtr<IARU_FLSD_XSGMgr> m = Manager();
    if (test::TTestInstallation& i = bench::Installation();
        i.Count("ARU_FLSD_XSGZRSDB", Format("KJYWRID = %d", {kRows})) != kRows) {
        ClearRows();
        m->SaveObjects(NewRows().get(), "SAVETYPE=INSERT;", nullptr);
    }
    for (auto _ : state) {
        IPtr<IARU_FLSD_XSGItems> rows;
        if (m->LoadObjects(nullptr, rows, nullptr, nullptr, "option=all;", false, true) != 0)
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        else if (rows->GetCount() != kRows)
            state.SkipWithError("not every row was loaded");
    }
    Report(state);
}
BENCHMARK(BM_LoadObjectsAll)->Unit(benchmark::kSecond)->Iterations(2);

// The floor of the save: the same 42 columns, one prepared INSERT run for
// each row with its values bound, in one transaction.
void BM_FloorPreparedInsert(benchmark::State& state) {
    Manager();
    IPtr<IARU_FLSD_XSGItems> rows = NewRows();
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    std::string fields, values;
    const std::vector<std::string> columns = {
        "KJYWRID", "WYID",  "NSRID", "GH",     "XM",   "ZZLX",   "ZZLXMC", "ZZHM",      "GJ",     "GZDW",   "QSRQ",
        "ZZRQ",    "SDYF",  "SDXM",  "SDZM",   "KJYF", "GXBZ",   "SJLY",   "ZQZH",      "GPMC",   "GPDM",   "MGJSJG",
        "ZRGS",    "XSGYZ", "SRE_CJ", "SRE",   "HLSF", "YZSFHJ", "YNSSDE", "SL",        "SSKCS",  "YNSE",   "JMSE",
        "MSSD",    "KCJJCXMHJ", "YSBSRE", "CBYNSE", "SJYNSE", "SFDY", "MSXMHJ", "BZ", "XZCS"};
    for (const std::string& c : columns) {
        fields += (fields.empty() ? "" : ", ") + c;
        values += (values.empty() ? "?" : ", ?");
    }
    for (auto _ : state) {
        state.PauseTiming();
        ClearRows();
        state.ResumeTiming();
        db->BeginTrans();
        IPtr<IDBCommand> command = db->NewCommand();
        command->SetSQL("INSERT INTO ARU_FLSD_XSGZRSDB (" + fields + ") VALUES (" + values + ")");
        IPtr<IDBParamList> p = command->GetParams();
        for (int r = 0; r < rows->GetCount(); ++r) {
            IPtr<IARU_FLSD_XSGItem> item = rows->GetTaxItem(r);
            int k = 0;
            p->SetInt(++k, item->GetKJYWRID());
            for (const std::string& text : {item->GetWYID(), item->GetNSRID(), item->GetGH(), item->GetXM(),
                                            item->GetZZLX(), item->GetZZLXMC(), item->GetZZHM(), item->GetGJ(),
                                            item->GetGZDW()})
                p->SetText(++k, text);
            p->SetText(++k, IsoDate(item->GetQSRQ()));
            p->SetText(++k, IsoDate(item->GetZZRQ()));
            for (const std::string& text :
                 {item->GetSDYF(), item->GetSDXM(), item->GetSDZM(), item->GetKJYF()})
                p->SetText(++k, text);
            p->SetInt(++k, item->GetGXBZ());
            p->SetInt(++k, item->GetSJLY());
            p->SetText(++k, item->GetZQZH());
            p->SetText(++k, item->GetGPMC());
            p->SetText(++k, item->GetGPDM());
            p->SetFloat(++k, item->GetMGJSJG());
            p->SetInt(++k, item->GetZRGS());
            for (Currency c : {item->GetXSGYZ(), item->GetSRE_CJ(), item->GetSRE(), item->GetHLSF(),
                               item->GetYZSFHJ(), item->GetYNSSDE(), item->GetSL(), item->GetSSKCS(),
                               item->GetYNSE(), item->GetJMSE(), item->GetMSSD(), item->GetKCJJCXMHJ(),
                               item->GetYSBSRE(), item->GetCBYNSE(), item->GetSJYNSE()})
                p->SetFloat(++k, c.ToDouble());
            p->SetInt(++k, item->GetSFDY());
            p->SetFloat(++k, item->GetMSXMHJ().ToDouble());
            p->SetText(++k, item->GetBZ());
            p->SetInt(++k, item->GetXZCS());
            if (!command->Execute()) state.SkipWithError(command->GetLastError().c_str());
        }
        db->CommitTrans();
    }
    Report(state);
}
BENCHMARK(BM_FloorPreparedInsert)->Unit(benchmark::kSecond)->Iterations(2);

// The floor of the load: the rows of the agent read to the end, every
// column as text.
void BM_FloorPlainSelect(benchmark::State& state) {
    Manager();
    for (auto _ : state) {
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(Format("SELECT * FROM ARU_FLSD_XSGZRSDB WHERE KJYWRID = %d", {kRows}))) {
            state.SkipWithError(query->GetLastError().c_str());
            continue;
        }
        IPtr<IDBFields> fields = query->GetFields();
        size_t bytes = 0;
        for (; !query->Eof(); query->Next())
            for (int c = 0; c < fields->Count(); ++c) bytes += fields->GetField(c)->GetAsString().size();
        benchmark::DoNotOptimize(bytes);
    }
    Report(state);
}
BENCHMARK(BM_FloorPlainSelect)->Unit(benchmark::kSecond)->Iterations(2);

// The rows of the month stored once, and the month's declaration record
// totalled from them (SYBZ 1: the return alone, no certificate request).
IPtr<IARU_XSGZR_DeclareInfo> ReturnRecord() {
    IPtr<IARU_FLSD_XSGMgr> m = Manager();
    if (bench::Installation().Count("ARU_FLSD_XSGZRSDB", Format("KJYWRID = %d", {kRows})) != kRows) {
        ClearRows();
        if (m->SaveObjects(NewRows().get(), "SAVETYPE=INSERT;", nullptr) != 0)
            throw Exception(m->GetLastError()->GetErrorMsg());
    }
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetQueryDataPath());
    IPtr<IARU_DeclareManager> declarations = GetXSGZRDeclareManager();
    declarations->ReSet();
    IPtr<IARU_DeclareInfo> record = declarations->GetDeclareInfo();
    if (!record) throw Exception(declarations->GetLastError()->GetErrorMsg());
    record->SetSYBZ(1);
    return Supports<IARU_XSGZR_DeclareInfo>(record);
}

// The return of the month's 100,000 rows from the stored rows to the zipped
// package: the income rows with their staff details, the escaping writer,
// the exact totals and the zip.
void BM_XsgzrReturn(benchmark::State& state) {
    IPtr<IARU_XSGZR_DeclareInfo> record = ReturnRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        TReportFileGenerator generator;
        IPtr<IStringList> files = GetListService()->NewStringList();
        if (!generator.GenerateReportFile(record.get(), files.get(), nullptr)) {
            state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
            break;
        }
        bytes = std::filesystem::file_size(generator.ReportFiles().front());
    }
    state.counters["rows"] = kRows;
    state.counters["return_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_XsgzrReturn)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// The floor of the return: its bytes, already made, written to a file in
// blocks of 64 KiB.
void BM_FloorRawWrite(benchmark::State& state) {
    IPtr<IARU_XSGZR_DeclareInfo> record = ReturnRecord();
    TReportFileGenerator generator;
    IPtr<IStringList> files = GetListService()->NewStringList();
    if (!generator.GenerateReportFile(record.get(), files.get(), nullptr)) {
        state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
        return;
    }
    const std::string bytes = LoadStringFromFile(generator.ReportFiles().front());
    const std::string path = GetGlobalSubAppInfo()->GetTempPath() + "/raw_return.xml";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        constexpr size_t kBlock = 64 * 1024;
        for (size_t at = 0; at < bytes.size(); at += kBlock)
            out.write(bytes.data() + at, std::streamsize(std::min(kBlock, bytes.size() - at)));
        out.close();
        if (!out) state.SkipWithError("the raw write failed");
    }
    std::filesystem::remove(path);
    state.counters["rows"] = kRows;
    state.counters["return_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_FloorRawWrite)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
