// An SSGS deferred-tax filing of 100,000 stock-option rows: the steps of a
// filing before it is sent (load the rows with their persons, sort them,
// write the body, wrap it in the envelope), in seconds and peak memory,
// beside the floor of the same rows read by one plain SELECT and written
// as JSON without the managers.
#include <benchmark/benchmark.h>

#include "YKYJBenchSupport.h"
#include "f_ARU_YHBA_DYBABodies.h"
#include "f_ARU_YHBA_DYBADeclareInfo.h"
#include "f_ARU_YHBA_DYBAMgrIntf.h"
#include "f_ARU_YHBA_Envelope.h"
#include "f_Base64.h"
#include "f_DBIntf.h"

namespace {

using namespace kv;
using json = nlohmann::json;

constexpr int kRows = 100000;
constexpr const char* kWyid = "BENCH-SSGS";

IPtr<IARU_YHBA_DYBAManager> Manager() {
    static IPtr<IARU_YHBA_DYBAManager> manager = [] {
        bench::UseAgentOfSize(kRows);
        test::TTestInstallation& i = bench::Installation();
        IPtr<IKjywrInfo> agent = i.Hub()->GetKjywrInfo();
        agent->SetDJXH("10111105000012345678");
        agent->SetZGSWJG("11101050000");
        if (i.Count("ARU_DYBA_SSGS_GPQQMXB", Format("WYID = '%s'", {kWyid})) != kRows) {
            i.Exec(Format("DELETE FROM ARU_DYBA_SSGS_GPQQMXB WHERE WYID = '%s'", {kWyid}));
            i.Exec(bench::Series(kRows) +
                   Format("INSERT INTO ARU_DYBA_SSGS_GPQQMXB (XH, KJYWRID, WYID, SDYF, NSRID, RZSGYS, XQR, XQRSJ, XQJ, "
                          "XQGS) SELECT 1, %d, '%s', '202103', printf('N%%031d', i), 12 + i %% 100, '2021-03-15', "
                          "18.25, 6.5, 1000 + i %% 5000 FROM s",
                          {kRows, kWyid}));
        }
        bench::LoadStaff();
        return ARU_YHBA_DYBAManager();
    }();
    return manager;
}

IPtr<IARU_YHBA_DYBADeclareItem> Head() {
    IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem("DYBA02");
    head->SetWYID(kWyid);
    head->SetSDYF("202103");
    head->SetNSRS(kRows);
    head->SetYBLSH("BENCH");
    head->SetPropText("GQJLFSGPQQ", "1", nullptr);
    return head;
}

void Report(benchmark::State& state, size_t bytes) {
    state.counters["rows"] = kRows;
    state.counters["request_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

void BM_SSGSFilingRequest(benchmark::State& state) {
    IPtr<IARU_YHBA_DYBAManager> manager = Manager();
    IPtr<IARU_YHBA_DYBAItemManager> kind = manager->GetItemManager("DYBA02");
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head();
    size_t bytes = 0;
    for (auto _ : state) {
        IPtr<IARU_YHBA_DYBAQueryCondition> c = manager->NewQueryCondition();
        c->SetWYID(kWyid);
        IPtr<IARU_YHBA_DYBAItems> rows;
        if (kind->LoadObjects(rows, c.get(), nullptr) != 0 || rows->GetCount() != kRows) {
            state.SkipWithError("the rows were not loaded");
            break;
        }
        rows->SortBy("ZZLX", "ZZHM", true, true);
        json body;
        if (!DoWriteGenerateSSGSDeclareJSon(head.get(), rows.get(), body, *manager->GetLastError())) {
            state.SkipWithError(manager->GetLastError()->GetErrorMsg().c_str());
            break;
        }
        const std::string request =
            YHBAFilingEnvelope({TYHBAFilingKind::DYBA_SSGS, "BENCH", "0", MonthPeriod("202103")}, body).dump();
        bytes = request.size();
        benchmark::DoNotOptimize(request.data());
    }
    Report(state, bytes);
}
BENCHMARK(BM_SSGSFilingRequest)->Unit(benchmark::kSecond)->Iterations(2);

// The floor: the rows and their persons by one SELECT, each row an object
// of its texts, the body dumped and Base64-encoded into the envelope.
void BM_FloorRowsAsJson(benchmark::State& state) {
    Manager();
    size_t bytes = 0;
    for (auto _ : state) {
        IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
        if (!q->OpenSQL(Format("SELECT d.*, n.XM, n.ZZLX, n.ZZHM, n.GJ, n.ZRRDZDAH FROM ARU_DYBA_SSGS_GPQQMXB d JOIN "
                               "ARU_NSRJCXXZB n ON n.KJYWRID = d.KJYWRID AND n.NSRID = d.NSRID WHERE d.WYID = '%s' "
                               "ORDER BY n.ZZLX, n.ZZHM, d.XH",
                               {kWyid}))) {
            state.SkipWithError(q->GetLastError().c_str());
            break;
        }
        json list = json::array();
        IPtr<IDBFields> fields = q->GetFields();
        for (; !q->Eof(); q->Next()) {
            json row = json::object();
            for (int f = 0; f < fields->Count(); ++f) row[fields->FieldName(f)] = fields->GetField(f)->GetAsString();
            list.push_back(std::move(row));
        }
        const json body = {{"ssgqjlbaZbDTO", json::object()}, {"ssgqjlbaMxDTOList", std::move(list)}};
        const std::string request = json{{"ywbw", EncodeBase64(body.dump())}}.dump();
        bytes = request.size();
        benchmark::DoNotOptimize(request.data());
    }
    Report(state, bytes);
}
BENCHMARK(BM_FloorRowsAsJson)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
