// An SSGS deferred-tax filing of 100,000 stock-option rows: the steps of a
// filing before it is sent (load the rows with their persons, sort them,
// write the body, wrap it in the envelope), in seconds and peak memory,
// round by round beside the floor of the same rows read by one SELECT on
// the raw engine and written as JSON.
#include <benchmark/benchmark.h>

#include "BesideFloor.h"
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

// The rows with their persons loaded, sorted, written and wrapped: the
// request's bytes, or nothing and why.
std::string FilingRequest(IARU_YHBA_DYBAManager& manager, IARU_YHBA_DYBAItemManager& kind,
                          IARU_YHBA_DYBADeclareItem& head, size_t& bytes) {
    IPtr<IARU_YHBA_DYBAQueryCondition> c = manager.NewQueryCondition();
    c->SetWYID(kWyid);
    IPtr<IARU_YHBA_DYBAItems> rows;
    if (kind.LoadObjects(rows, c.get(), nullptr) != 0 || rows->GetCount() != kRows) return "the rows were not loaded";
    rows->SortBy("ZZLX", "ZZHM", true, true);
    json body;
    if (!DoWriteGenerateSSGSDeclareJSon(&head, rows.get(), body, *manager.GetLastError()))
        return manager.GetLastError()->GetErrorMsg();
    const std::string request =
        YHBAFilingEnvelope({TYHBAFilingKind::DYBA_SSGS, "BENCH", "0", MonthPeriod("202103")}, body).dump();
    bytes = request.size();
    benchmark::DoNotOptimize(request.data());
    return {};
}

// The floor: the rows and their persons by one SELECT in the body's order
// on the raw engine, each row an object of its texts, the body dumped and
// Base64-encoded into the envelope.
void RowsAsJson(bench::TRawDB& raw) {
    bench::TRawDB::TStatement st = raw.Prepare(Format(
        "SELECT d.*, n.XM, n.ZZLX, n.ZZHM, n.GJ, n.ZRRDZDAH FROM ARU_DYBA_SSGS_GPQQMXB d JOIN ARU_NSRJCXXZB n ON "
        "n.KJYWRID = d.KJYWRID AND n.NSRID = d.NSRID WHERE d.WYID = '%s' ORDER BY n.ZZLX, n.ZZHM, d.XH",
        {kWyid}));
    const int columns = sqlite3_column_count(*st);
    json list = json::array();
    while (sqlite3_step(*st) == SQLITE_ROW) {
        json row = json::object();
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(*st, c);
            row[sqlite3_column_name(*st, c)] = text ? reinterpret_cast<const char*>(text) : "";
        }
        list.push_back(std::move(row));
    }
    const json body = {{"ssgqjlbaZbDTO", json::object()}, {"ssgqjlbaMxDTOList", std::move(list)}};
    const std::string request = json{{"ywbw", EncodeBase64(body.dump())}}.dump();
    benchmark::DoNotOptimize(request.data());
}

// Rounds of the filing's request and of its floor one after the other.
void BM_SSGSFilingRequest(benchmark::State& state) {
    IPtr<IARU_YHBA_DYBAManager> manager = Manager();
    IPtr<IARU_YHBA_DYBAItemManager> kind = manager->GetItemManager("DYBA02");
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    size_t bytes = 0;
    bench::TimeBesideFloor(
        state, [&] { return FilingRequest(*manager, *kind, *head, bytes); }, [&] { RowsAsJson(*raw); });
    Report(state, bytes);
}
BENCHMARK(BM_SSGSFilingRequest)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
