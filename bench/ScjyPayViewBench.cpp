// The agreement payment list's logic over 100,000 investors' filed returns,
// each with its agreement: the load with the agreements (as the list asks
// it), one row per main entry once the office's arrears are in (a main
// entry and its late fee per return, attached outside the timing as the
// arrears query would), every row ticked and the selection's consistency,
// in seconds with the peak memory, beside the floor of the raw engine
// reading the same returns, persons and agreements to their ends.
#include <benchmark/benchmark.h>

#include "YKYJBenchSupport.h"
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_PayTaxReceiptsMethod.h"
#include "f_ScjyPayViewServices.h"

namespace {

using namespace kv;

constexpr int kAgent = 7;
constexpr int kReturns = 100000;

class TBenchServices : public TScjyPayViewServices {
public:
    IPtr<ISCJYTaxPayManager> Manager;
    IPtr<ISCJYTaxPayManager> PayManager() override { return Manager; }
    IPtr<IProgressView> Progress() override { return nullptr; }
};

void Stored() {
    static bool stored = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        i.Exec(bench::Series(kReturns) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, SBZT, ZRRDZDAH) "
                      "SELECT %d, 'T' || i, '201', printf('1101051949%%08d', i), '投资者' || i, i, '156', 10, 0, 2, "
                      "'DA' || i FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kReturns) +
               Format("INSERT INTO ARU_SCJY_SBZB (KJYWRID, NSRID, SKSSQQ, SKSSQZ, BBLB, SBLX, SBZT, SBCS, SBXH, YBLSH, "
                      "SFCF) SELECT %d, 'T' || i, '2023-01-01', '2023-03-31', 1, 0, 4, 1, 'SB' || i, 'LS' || i, '0' "
                      "FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kReturns) +
               Format("INSERT INTO ARU_SCJY_SFXY (KJYWRID, NSRID, SFXYDJUUID, SFXYH, YHHBMC, JKZH, SKSSSWJGDM) "
                      "SELECT %d, 'T' || i, 'U-' || i, 'XY-' || i, '工商银行', '6222' || i, '13302010000' FROM s",
                      {kAgent}));
        bench::LoadStaff();
        return true;
    }();
    (void)stored;
}

IPtr<ISCJYTaxPayCondition> AgreementListCondition(ISCJYTaxPayManager& manager) {
    IPtr<ISCJYTaxPayCondition> c = manager.NewTaxPayCondition();
    c->SetLoadOptions(MakeIntArray({0, 1}).get());
    c->SetSKSSQQ("2023-01-01");
    c->SetSKSSQZ("2023-03-31");
    return c;
}

// As the office's answer leaves a return: its main entry and the late fee
// attached to it.
void AttachArrears(ISCJYTaxPayItems& items) {
    for (int i = 0; i < items.GetCount(); ++i) {
        IPtr<ISCJYQSXXItems> arrears = items.GetItems(i)->GetSCJYQSXXItems();
        IPtr<ISCJYQSXXItem> main = arrears->NewItem();
        main->SetSKXH("1");
        main->SetJKQX("2023-04-17");
        main->SetYBTYE(Currency::FromRaw(1000000));
        IPtr<ISCJYQSXXItem> fee = arrears->NewItem();
        fee->SetSKXH("2");
        fee->SetZSSKXH("1");
        fee->SetJKQX("2023-04-17");
        arrears->SetQueryState(0);
    }
}

void BM_AgreementListLogic(benchmark::State& state) {
    Stored();
    auto services = std::make_shared<TBenchServices>();
    services->Manager = IPtr<ISCJYTaxPayManager>(New<TSCJYTaxPayManager>().get());
    SetScjyPayViewServices(services);
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    const std::string returns = Format("SELECT * FROM ARU_SCJY_SBZB WHERE KJYWRID=%d AND SBZT=4", {kAgent});
    const std::string persons = Format("SELECT * FROM ARU_NSRJCXXZB WHERE KJYWRID=%d", {kAgent});
    const std::string agreements = Format("SELECT * FROM ARU_SCJY_SFXY WHERE KJYWRID=%d", {kAgent});
    bench::TRounds rounds;
    int rows = 0;
    bench::ResetPeak();
    for (auto _ : state) {
        ISCJYTaxPayManager& manager = *services->Manager;
        IPtr<ISCJYTaxPayItems> items;
        double job = bench::Seconds([&] { manager.LoadTaxPayItems(items, AgreementListCondition(manager).get(), nullptr); });
        AttachArrears(*items);
        bool consistent = false;
        job += bench::Seconds([&] {
            DealQSXXInTaxPatItems(items.get());
            IPtr<ISCJYTaxPayItems> ticked = manager.NewTaxPayItems();
            for (int i = 0; i < items->GetCount(); ++i) ticked->Add(items->GetItems(i).get());
            consistent = CheckSelectedItemsConsistent(ticked.get());
        });
        rows = items->GetCount();
        if (rows != kReturns || !consistent) state.SkipWithError("the list did not hold every return, consistent");
        rounds.Job.push_back(job);
        rounds.Floor.push_back(bench::Seconds([&] {
            benchmark::DoNotOptimize(bench::ReadRowTexts(*raw, returns) + bench::ReadRowTexts(*raw, persons) +
                                     bench::ReadRowTexts(*raw, agreements));
        }));
    }
    rounds.Report(state);
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
    SetScjyPayViewServices(nullptr);
}
BENCHMARK(BM_AgreementListLogic)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
