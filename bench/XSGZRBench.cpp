// The restricted-share transfer rows of 100,000 persons: SaveObjects of the
// new rows and LoadObjects of every row ("option=all"), in seconds and peak
// memory, beside the floor of one prepared INSERT run for each row and one
// plain SELECT read to its end.
#include <benchmark/benchmark.h>

#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_XSGMgrImpl.h"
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

}  // namespace

BENCHMARK_MAIN();
