// Sending an equity-award instalment filing of 100,000 detail rows: the
// kind manager's Declare (rows loaded with their persons, the body written,
// Base64-encoded into the envelope and posted to the loopback simulator,
// the head marked sent), in seconds beside the floor of the same rows read
// on the raw engine, an equal nlohmann array dumped, Base64-encoded and
// posted for the simulator's answer, and the rows' load alone beside their
// raw read. The array's floor alone runs first: the peak is the process's. The sending's memory is then measured beside the
// floor's, each from a trimmed heap, with the simulator, which decodes and
// checks the request, in a process of its own, so that its copies of the
// request are not counted as the client's.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "NetTestUtil.h"
#include "TaxSimYHBA.h"
#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_FQBAMgrIntf.h"
#include "f_Base64.h"
#include "f_BaseFuncsIntf.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;
using taxsim::json;

constexpr int kAgent = 7;
constexpr int kRows = 100000;
constexpr const char* kWysbh = "BENCH-GQJL-DECLARE";

struct TBench {
    std::unique_ptr<test::TTestInstallation> install;
    IPtr<IARU_YHBA_FQBAGQJLDeclareMgr> award;
    IPtr<IARU_YHBA_FQBADeclareInfo> head;
    int32_t sbbz = 0, fkbz = 0;  // the head's marks before its first sending
};

TBench* g_bench = nullptr;

// The simulator's process: its port, and the pipe whose closing ends it.
int g_simPort = 0;
int g_simPipe = -1;
pid_t g_simPid = -1;

// Forks the simulator before the program starts any thread; false when
// the child could not be made or did not answer with its port.
bool StartSimulatorProcess() {
    int toParent[2], toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0) return false;
    g_simPid = fork();
    if (g_simPid < 0) return false;
    if (g_simPid == 0) {
        close(toParent[0]);
        close(toChild[1]);
        taxsim::TSimulator sim;
        taxsim::RegisterYHBAHandlers(sim, {-1, false});
        sim.AddToken(test::kIdentityToken, test::kDjxh);
        const int port = sim.Start(0);
        if (write(toParent[1], &port, sizeof port) != sizeof port) _exit(1);
        char end;
        while (read(toChild[0], &end, 1) > 0) {
        }
        sim.Stop();
        _exit(0);
    }
    close(toParent[1]);
    close(toChild[0]);
    g_simPipe = toChild[1];
    const bool answered = read(toParent[0], &g_simPort, sizeof g_simPort) == sizeof g_simPort && g_simPort > 0;
    close(toParent[0]);
    return answered;
}

void StopSimulatorProcess() {
    if (g_simPipe >= 0) close(g_simPipe);
    if (g_simPid > 0) waitpid(g_simPid, nullptr, 0);
}

// One installation and simulator for the program: 100,000 persons, each
// with one detail row of the head.
TBench& Bench() {
    static TBench* bench = g_bench = [] {
        auto* b = new TBench;
        b->install = std::make_unique<test::TTestInstallation>(
            std::initializer_list<std::pair<std::string, std::string>>{}, "STARTTYPE=1;SDYF=202402");
        bench::RemoveAtExit(b->install->Root());
        b->install->UseLoopbackServices(g_simPort, 120);
        b->install->InitHub();
        IPtr<IKjywrInfo> agent = b->install->Hub()->GetKjywrInfo();
        agent->SetKJYWRID(kAgent);
        agent->SetDJXH(test::kDjxh);
        agent->SetKJYWRBM(test::kAgentCode);
        agent->SetZGSWJG("13302000000");
        GetGlobalSystemBusinessInfo()->SetSDYF("202402");
        GetDKDJCompanyManager()->SetLoginState(kLoginIdentity);
        GetIdentityManager()->SetIdentity(test::kIdentityToken, "bsydah-1", test::kDjxh);
        b->install->Hub()->GetCloudNetManager()->Init();
        const std::string series = Format("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) ",
                                          {kRows});
        b->install->Exec(series +
                         Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, SBZT, "
                                "ZRRDZDAH) SELECT %d, 'T' || i, '201', printf('1101051949%%08d', i), '员工' || i, i, "
                                "'156', 10, 0, 2, 'DA' || i FROM s",
                                {kAgent}));
        b->install->Exec(series + Format("INSERT INTO ARU_FQBA_GQJLMXB (KJYWRID, WYSBH, SDYF, WYID, NSRID, GQJLSJ, "
                                         "CGFS, CGBL, JSJG, YNSSDE, JXJNSE_1, JXJNSJ_1) SELECT %d, '%s', '202402', "
                                         "'R' || i, 'T' || i, '2024-01-10 00:00:00', 1000, 0.5, 3500, 700, 700, "
                                         "'2025-01-10 00:00:00' FROM s",
                                         {kAgent, kWysbh}));
        b->install->Exec(Format("INSERT INTO ARU_FQBA_GQJLSBB (KJYWRID, WYSBH, SDYF, LXR, DH, GBZE, NSRS, NSRC) "
                                "VALUES (%d, '%s', '202402', '王会计', '0574-12345678', 1000000, %d, %d)",
                                {kAgent, kWysbh, kRows, kRows}));
        GetTaxNsrManager()->ReSet();
        GetTaxNsrManager()->Init(nullptr, nullptr);
        ARU_YHBA_FQBADeclareInfoMgr()->GetGQJLDeclareMgr(b->award);
        IPtr<IARU_YHBA_FQBADeclareInfos> month;
        b->award->LoadObjects(month, "202402", nullptr);
        b->head = month ? month->FindByWYSBH(kWysbh) : nullptr;
        if (b->head) {
            b->sbbz = b->head->GetSBBZ();
            b->fkbz = b->head->GetFKBZ();
        }
        return b;
    }();
    return *bench;
}

// A sent head waits for its feedback and is refused another sending: every
// round sends it as the unsent head it was.
void MarkUnsent(TBench& b) {
    if (!b.head) return;
    b.head->SetSBBZ(b.sbbz);
    b.head->SetFKBZ(b.fkbz);
}

void Report(benchmark::State& state) {
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

// The floor: the rows' members as one nlohmann array, dumped and encoded.
void FloorRequest() {
    json rows = json::array();
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i + 1);
        json r = {{"zrrdah", "DA" + n},       {"xm", "员工" + n},      {"sfzjlxDm", "201"},
                  {"sfzjhm", "1101051949" + n}, {"gjhdqDm", "156"},    {"gqjlsj", "2024-01-10"},
                  {"gfs", "1000"},             {"cgbl", "0.50"},       {"jsjg", "3500.00"},
                  {"yjgrsds1", "700.00"},      {"fqjsjehj", "700.00"}};
        for (int y = 1; y <= 5; ++y) {
            r["jhjssj" + std::to_string(y)] = y == 1 ? "2025-01-10" : "";
            r["fqjsje" + std::to_string(y)] = y == 1 ? "700.00" : "0.00";
        }
        rows.push_back(std::move(r));
    }
    const std::string request = json{{"ywbw", EncodeBase64(rows.dump())}}.dump();
    benchmark::DoNotOptimize(request.data());
}

// The sending's floor: the head's rows with their persons read on the raw
// engine, their members written as one nlohmann array beside the head's
// summary, Base64-encoded into the envelope and posted to the simulator,
// its answer awaited (on the cloud channel bare, nothing attached: the
// channel is the host's, no raw HTTP floor), so that the simulator decodes
// and checks an equal filing; the answer's error code, "" when none came.
std::string FloorSending(bench::TRawDB& raw) {
    const auto money = [](sqlite3_stmt* st, int c) {
        char text[40];
        std::snprintf(text, sizeof text, "%.2f", sqlite3_column_double(st, c));
        return std::string(text);
    };
    const auto text = [](sqlite3_stmt* st, int c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st, c))) : std::string();
    };
    const auto day = [&](sqlite3_stmt* st, int c) { return text(st, c).substr(0, 10); };
    bench::TRawDB::TStatement st = raw.Prepare(Format(
        "SELECT n.ZRRDZDAH, n.XM, n.ZZLX, n.ZZHM, n.GJ, d.YNSSDE, d.GQJLSJ, d.CGFS, d.CGBL, d.JSJG, d.JXJNSE_1, "
        "d.JXJNSE_2, d.JXJNSE_3, d.JXJNSE_4, d.JXJNSE_5, d.JXJNSJ_1, d.JXJNSJ_2, d.JXJNSJ_3, d.JXJNSJ_4, d.JXJNSJ_5 "
        "FROM ARU_FQBA_GQJLMXB d JOIN ARU_NSRJCXXZB n ON n.KJYWRID = d.KJYWRID AND n.NSRID = d.NSRID "
        "WHERE d.KJYWRID = %d AND d.WYSBH = '%s'",
        {kAgent, kWysbh}));
    json rows = json::array();
    while (st && sqlite3_step(*st) == SQLITE_ROW) {
        json r = {{"zrrdah", text(*st, 0)}, {"xm", text(*st, 1)},       {"sfzjlxDm", text(*st, 2)},
                  {"sfzjhm", text(*st, 3)}, {"gjhdqDm", text(*st, 4)},  {"yjgrsds1", money(*st, 5)},
                  {"gqjlsj", day(*st, 6)},  {"gfs", text(*st, 7)},      {"cgbl", money(*st, 8)},
                  {"jsjg", money(*st, 9)}};
        double total = 0;
        for (int y = 1; y <= 5; ++y) {
            r["fqjsje" + std::to_string(y)] = money(*st, 9 + y);
            r["jhjssj" + std::to_string(y)] = day(*st, 14 + y);
            total += sqlite3_column_double(*st, 9 + y);
        }
        char sum[40];
        std::snprintf(sum, sizeof sum, "%.2f", total);
        r["fqjsjehj"] = sum;
        rows.push_back(std::move(r));
    }
    const std::string today = FormatDateTime("yyyy-mm-dd", Now());
    const json summary = {{"baxh", ""},          {"nsrdah", test::kDjxh}, {"gxjsqyzsbh", ""},     {"zgb", "1000000.00"},
                          {"lxr", "王会计"},      {"lxdh", "0574-12345678"}, {"kjdwfzr", "999"},  {"sfdlsb", "N"},
                          {"dlsbrq", today},     {"slrDm", "99999999999"}, {"slrq", today},      {"slswjgDm", "13302000000"},
                          {"bars", "100000"},    {"lrrDm", "99999999999"}, {"lrrq", today},      {"xgrDm", "99999999999"},
                          {"xgrq", today},       {"sjgsdq", "13302000000"}, {"sjxgdq", "13302000000"},
                          {"jyqdDm", "13"},      {"requestid", GetGlobalBaseFuncs()->NewGuidText()},
                          {"gqjgqdffDm", "0"},   {"qthlff", ""},           {"mgjg", "0.00"},     {"dljgr", ""},
                          {"dljbr", ""},         {"dljbrzyzjhm", ""}};
    const json body = {{"gqjlbazbDTO", summary}, {"gqjlbamxDTOList", std::move(rows)}};
    const json request = {{"yblsh", GetGlobalBaseFuncs()->NewGuidText()},
                          {"djxh", test::kDjxh},
                          {"nsrsbh", test::kAgentCode},
                          {"sblx", "0"},
                          {"ywlxDm", "A06100805"},
                          {"bblb", "SB0696"},
                          {"ywbw", EncodeBase64(body.dump())},
                          {"swjgDm", "13302000000"},
                          {"qsrq", "2024-02-01"},
                          {"zzrq", "2024-02-29"}};
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = cloud->NewNetInfo("NO007");
    info->SetReqText(request.dump());
    cloud->HttpPost(info.get());
    const json answer = json::parse(info->GetRespText(), nullptr, false);
    return answer.is_object() ? answer.value("errorCode", "") + answer.value("errorMessage", "") : "no answer";
}

void BM_FloorArrayAsBase64(benchmark::State& state) {
    Bench();
    for (auto _ : state) FloorRequest();
    Report(state);
}
BENCHMARK(BM_FloorArrayAsBase64)->Unit(benchmark::kSecond)->Iterations(2);

// The first step of the sending alone: the head's rows with their
// persons, beside the floor of the same rows with their persons read on
// the raw engine into plain rows.
void BM_LoadTheHeadsRows(benchmark::State& state) {
    TBench& b = Bench();
    IPtr<IARU_YHBA_FQBAManager> details = ARU_YHBA_FQBAManager();
    IPtr<IARU_YHBA_FQBAQueryCondition> condition;
    details->NewQueryCondition(condition);
    condition->SetWYSBH(kWysbh);
    condition->SetBALB(kFQBA_GQJL);
    std::unique_ptr<bench::TRawDB> raw = bench::RawConnection(*b.install->DB());
    const std::string withPersons = Format(
        "SELECT d.*, n.* FROM ARU_FQBA_GQJLMXB d JOIN ARU_NSRJCXXZB n ON n.KJYWRID = d.KJYWRID AND n.NSRID = d.NSRID "
        "WHERE d.KJYWRID = %d AND d.WYSBH = '%s'",
        {kAgent, kWysbh});
    size_t floorRows = 0;
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            IPtr<IARU_YHBA_FQBAItems> rows;
            if (details->LoadObjects(rows, condition.get(), nullptr) != 0 || rows->GetCount() != kRows)
                return "the rows were not loaded";
            return {};
        },
        [&] { floorRows = bench::ReadRowTexts(*raw, withPersons); });
    if (floorRows != size_t(kRows)) state.SkipWithError("the floor did not read the rows");
    Report(state);
}
BENCHMARK(BM_LoadTheHeadsRows)->Unit(benchmark::kSecond)->Iterations(2);

void BM_DeclareOneHead(benchmark::State& state) {
    TBench& b = Bench();
    IPtr<IARU_YHBA_FQBADeclareInfos> heads;
    ARU_YHBA_FQBADeclareInfoMgr()->NewDeclareInfos(heads);
    if (b.head) heads->AddDeclareInfo(b.head.get());
    const auto send = [&]() -> std::string {
        if (!b.head) return "the bench's head was not loaded";
        if (b.award->Declare(heads.get(), nullptr) == 0) return {};
        return b.award->GetLastError()->GetErrorMsg();
    };
    std::unique_ptr<bench::TRawDB> raw = bench::RawConnection(*b.install->DB());
    std::string floorAnswer;
    bench::TimeBesideFloor(state, send, [&] { floorAnswer = FloorSending(*raw); }, [&] { MarkUnsent(b); });
    state.SetLabel("floor's answer " + floorAnswer);
    Report(state);
}

// The sending's peak beside the floor's, each from a trimmed heap.
void BM_DeclareMemory(benchmark::State& state) {
    TBench& b = Bench();
    IPtr<IARU_YHBA_FQBADeclareInfos> heads;
    ARU_YHBA_FQBADeclareInfoMgr()->NewDeclareInfos(heads);
    if (b.head) heads->AddDeclareInfo(b.head.get());
    double job = 0, floor = 0;
    for (auto _ : state) {
        floor = bench::GrownMegabytes(FloorRequest);
        MarkUnsent(b);
        job = bench::GrownMegabytes([&] {
            if (!b.head || b.award->Declare(heads.get(), nullptr) != 0)
                state.SkipWithError(b.award->GetLastError()->GetErrorMsg().c_str());
        });
    }
    state.counters["rows"] = kRows;
    bench::ReportMemoryAgainstFloor(state, job, floor);
}
BENCHMARK(BM_DeclareMemory)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DeclareOneHead)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    if (!StartSimulatorProcess()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scratch installation holds the 100,000 rows: it goes with the run.
    if (g_bench) {
        g_bench->head = nullptr;
        g_bench->award = nullptr;
        g_bench->install.reset();
    }
    StopSimulatorProcess();
    return 0;
}
