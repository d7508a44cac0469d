// The arrears query of the business-operation payment over many investors:
// DownLoadQSXX of 2,500 and 10,000 filed returns (50 to 200 chunks through
// the cloud channel against the loopback simulator), round by round beside
// the floor of the same requests posted and fetched on the channel bare,
// nothing attached. Per record, the query's time
// must stay flat as the records grow: attaching the answers never walks
// the list per arrears item.
#include <benchmark/benchmark.h>

#include <memory>

#include "BesideFloor.h"
#include "NetTestUtil.h"
#include "TaxSimPayment.h"
#include "TaxSimScjyPay.h"
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;
using taxsim::json;

constexpr int kAgent = 7;
constexpr int kMaxRecords = 10000;

struct TBench {
    std::unique_ptr<test::TTestInstallation> install;
    taxsim::TSimulator sim;
};

// One installation and simulator for the program: 10,000 investors in the
// register, each with a filed return of two open entries at the peer.
TBench& Bench() {
    static TBench* bench = [] {
        auto* b = new TBench;
        taxsim::RegisterPaymentHandlers(b->sim);
        taxsim::RegisterScjyPayHandlers(b->sim);
        b->sim.AddToken(test::kIdentityToken, test::kDjxh);
        b->sim.AddToken(test::kSbmmToken, test::kDjxh);
        b->install = std::make_unique<test::TTestInstallation>();
        bench::RemoveAtExit(b->install->Root());
        b->install->UseLoopbackServices(b->sim.Start(0), 60);
        b->install->InitHub();
        IPtr<IKjywrInfo> agent = b->install->Hub()->GetKjywrInfo();
        agent->SetKJYWRID(kAgent);
        agent->SetDJXH(test::kDjxh);
        GetDKDJCompanyManager()->SetLoginState(kLoginIdentity);
        GetIdentityManager()->SetIdentity(test::kIdentityToken, "bsydah-1", test::kDjxh);
        GetSBMMManager()->SetToken(test::kSbmmToken);
        b->install->Hub()->GetCloudNetManager()->Init();
        b->install->Exec(Format(
            "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) "
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, SBZT, ZRRDZDAH) "
            "SELECT %d, 'T' || i, '201', printf('1101051949%%08d', i), '投资者' || i, i, '156', 10, 0, 2, 'DA' || i FROM s",
            {kMaxRecords, kAgent}));
        b->install->Exec(Format(
            "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) "
            "INSERT INTO ARU_SCJY_SBZB (KJYWRID, NSRID, SKSSQQ, SKSSQZ, BBLB, SBLX, SBZT, SBCS, SBXH, YBLSH, SFCF) "
            "SELECT %d, 'T' || i, '2023-01-01', '2023-03-31', 1, 0, 4, 1, 'SB' || i, 'LS' || i, '0' FROM s",
            {kMaxRecords, kAgent}));
        GetTaxNsrManager()->ReSet();
        GetTaxNsrManager()->Init(nullptr, nullptr);
        json investors = json::array();
        for (int i = 1; i <= kMaxRecords; ++i) {
            const std::string n = std::to_string(i);
            json entries = json::array({{{"ybtskxh", "1"}, {"ybtye", "100.00"}, {"znj", "0.00"}, {"skzlDm", "10"},
                                         {"skssswjgDm", "13302010000"}},
                                        {{"sbxh", "ZN" + n}, {"ybtskxh", "2"}, {"ybtye", "1.50"}, {"znj", "0.00"},
                                         {"skzlDm", "20"}, {"skssswjgDm", "13302010000"}}});
            investors.push_back({{"nsrdah", "DA" + n},
                                 {"zjlxdm", "201"},
                                 {"xm", "投资者" + n},
                                 {"returns", json::array({{{"sbxh", "SB" + n}, {"yblsh", "LS" + n}, {"entries", entries}}})}});
        }
        taxsim::SeedScjyPayment(b->sim, test::kDjxh, investors);
        return b;
    }();
    return *bench;
}

IPtr<ISCJYTaxPayItems> Records(TSCJYTaxPayManager& manager, int count) {
    IPtr<ISCJYTaxPayItems> all;
    manager.LoadTaxPayItems(all, nullptr, nullptr);
    IPtr<ISCJYTaxPayItems> some = manager.NewTaxPayItems();
    for (int i = 0; all && i < count && i < all->GetCount(); ++i) some->Add(all->GetItem(i).get());
    return some;
}

void PerRecord(benchmark::State& state, int count) {
    state.counters["per_record"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The chunks' request bodies of the first count returns, 50 a chunk.
std::vector<std::string> ChunkBodies(int count) {
    std::vector<std::string> bodies;
    for (int first = 1; first <= count; first += 50) {
        json body = json::array();
        for (int i = first; i < first + 50 && i <= count; ++i)
            body.push_back({{"nsrdah", "DA" + std::to_string(i)}, {"sbxhs", {"SB" + std::to_string(i)}}, {"nsrlxDm", "0"}});
        bodies.push_back(body.dump());
    }
    return bodies;
}

// The floor: the same chunks' requests posted under one handle and their
// answers fetched.
void RawPosts(const std::vector<std::string>& bodies) {
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    const int key = cloud->NewAsynKey();
    for (const std::string& text : bodies) {
        IPtr<INetInfo> info = cloud->NewNetInfo("NM019");
        info->SetReqText(text);
        cloud->AsynHttpPost(key, info.get());
    }
    for (size_t k = 0, pending = 1; k < bodies.size() && pending; ++k) {
        IPtr<INetInfo> got;
        int more = 0;
        cloud->FetchData(key, got, more);
        pending = size_t(more);
        benchmark::DoNotOptimize(got.get());
    }
    cloud->CancelAsynRequests(key);
}

void BM_DownLoadQSXX(benchmark::State& state) {
    Bench();
    const int count = int(state.range(0));
    IPtr<TSCJYTaxPayManager> manager = New<TSCJYTaxPayManager>();
    IPtr<ISCJYTaxPayItems> items = Records(*manager, count);
    if (items->GetCount() != count) return state.SkipWithError("the returns were not loaded");
    const std::vector<std::string> bodies = ChunkBodies(count);
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            if (manager->DownLoadQSXX(items.get(), nullptr) != 0) return manager->GetLastError()->GetErrorMsg();
            return {};
        },
        [&] { RawPosts(bodies); });
    state.counters["arrears"] = double(items->GetItems(count - 1)->GetSCJYQSXXItems()->GetCount());
    PerRecord(state, count);
}
BENCHMARK(BM_DownLoadQSXX)->Arg(2500)->Arg(kMaxRecords)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
