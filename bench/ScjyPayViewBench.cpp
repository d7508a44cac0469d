// The agreement payment list's logic over 100,000 investors' filed returns,
// each with its agreement: the load with the agreements (as the list asks
// it), one row per main entry once the office's arrears are in (a main
// entry and its late fee per return, attached outside the timing as the
// arrears query would), every row ticked and the selection's consistency,
// in seconds with the peak memory, beside the floor of the raw engine
// reading the same returns, persons and agreements to their ends.
#include <benchmark/benchmark.h>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_SCJY_TaxPayItemImpl.h"
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_PayTaxReceiptsMethod.h"
#include "f_JKJLCXLogic.h"
#include "f_ScjyPayViewServices.h"
#include "f_TaxNsrIntf.h"

#include <filesystem>

namespace {

using namespace kv;

constexpr int kAgent = 7;
constexpr int kReturns = 100000;

class TBenchServices : public TScjyPayViewServices {
public:
    IPtr<ISCJYTaxPayManager> Manager;
    IPtr<ISCJYTaxPayManager> PayManager() override { return Manager; }
    IPtr<IProgressView> Progress() override { return nullptr; }
    void DefaultPeriod(int, std::string& from, std::string& to) override {
        from = "2023-01-01";
        to = "2023-03-31";
    }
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

// The office's payment records of every investor, as its answer to NR015
// leaves them: the download hands out the same 100,000 records each time.
class TRecordsManager : public TSCJYTaxPayManager {
public:
    IPtr<ISCJYJKJLCXItems> Records;
    int DownLoadJKJLCXItems(IPtr<ISCJYJKJLCXItems>& items, ISCJYTaxPayCondition* condition,
                            IProgressView*) override {
        if (!items) items = NewJKJLCXItems();
        items->Clear();
        const std::string person = condition ? condition->GetNSRID() : std::string();
        for (int i = 0; i < Records->GetCount(); ++i)
            if (IPtr<ISCJYJKJLCXItem> r = Records->GetItems(i); person.empty() || r->GetNSRID() == person)
                items->Add(r.get());
        return 0;
    }
};

std::string PaidAmount(int i) { return IntToStr(i % 9973) + "." + IntToStr(i % 10); }

IPtr<ISCJYJKJLCXItems> PaymentRecords(TSCJYTaxPayManager& manager) {
    IPtr<ISCJYJKJLCXItems> records = manager.NewJKJLCXItems();
    for (int i = 1; i <= kReturns; ++i) {
        IPtr<ISCJYJKJLCXItem> r = New<TSCJYJKJLCXItem>();
        r->SetNSRID("T" + IntToStr(i));
        r->SetXM("投资者" + IntToStr(i));
        r->SetSKSSQQ("2023-01-01");
        r->SetSKSSQZ("2023-03-31");
        r->SetBBLB(1);
        r->SetDZSPHM("P" + IntToStr(i));
        Currency amount;
        Currency::TryParse(PaidAmount(i), amount);
        r->SetZSJE(amount);
        r->SetZFJE(amount);
        r->SetPAYTIME("2023-04-10");
        records->Add(r.get());
    }
    return records;
}

// The records view's logic over 100,000 downloaded payment records: the
// investor changed and the kept records filtered (no download), the text
// order of "缴税金额" and the export of every record, beside the raw
// engine scanning a table of the same records for one investor, ordering it
// by the amount's text, and writing the exported cells' texts (the record's
// number, person, period, report kind, date and amounts) as a sheet's XML
// deflated by zlib, as the workbook holds it.
void BM_PaymentRecordsLogic(benchmark::State& state) {
    Stored();
    auto services = std::make_shared<TBenchServices>();
    IPtr<TRecordsManager> manager = New<TRecordsManager>();
    manager->Records = PaymentRecords(*manager);
    services->Manager = IPtr<ISCJYTaxPayManager>(manager.get());
    SetScjyPayViewServices(services);
    bench::TScratchTable scratch("scjy_records_floor.db",
                                 "CREATE TABLE r (NSRID TEXT, XM TEXT, ZZLXMC TEXT, ZZHM TEXT, SKSSQQ TEXT, "
                                 "SKSSQZ TEXT, BBLB INTEGER, BBLBMC TEXT, DZSPHM TEXT, ZSJE TEXT, ZFJE TEXT, ZNJ TEXT, "
                                 "PAYTIME TEXT)",
                                 bench::Series(kReturns) +
                                     "INSERT INTO r SELECT 'T' || i, '投资者' || i, '居民身份证', "
                                     "printf('1101051949%08d', i), '2023-01-01', '2023-03-31', 1, "
                                     "'经营所得个人所得税月（季）度申报', 'P' || i, (i % 9973) || '.' || (i % 10), "
                                     "(i % 9973) || '.' || (i % 10), '0', '2023-04-10' FROM s");
    const std::string exportFile = (std::filesystem::temp_directory_path() / "scjy_records_bench.xlsx").string();
    const std::string floorFile = (std::filesystem::temp_directory_path() / "scjy_records_floor.xml.z").string();
    const std::string exported = "SELECT rowid, XM, ZZLXMC, ZZHM, SKSSQQ, SKSSQZ, BBLBMC, PAYTIME, ZSJE, ZNJ FROM r";
    IPtr<INsrItem> person = GetTaxNsrManager()->GetNsrItemByNsrid("T50000");
    const int amount = 7;  // "缴税金额"
    bench::TRounds rounds;
    int shown = 0;
    size_t floorRows = 0;
    bench::ResetPeak();
    for (auto _ : state) {
        TJKJLCXLogic view;
        view.InitSearchCondition();
        view.Load();
        if (view.Count() != kReturns) state.SkipWithError("the download did not hold every record");
        double job = bench::Seconds([&] { view.Sort(amount, true); });
        job += bench::Seconds([&] { view.ExportTo(exportFile); });
        job += bench::Seconds([&] {
            view.CompleteSelect(person.get());
            view.Load();
        });
        shown = view.Count();
        if (shown != 1) state.SkipWithError("the investor's record was not filtered out of the kept ones");
        rounds.Job.push_back(job);
        rounds.Floor.push_back(bench::Seconds([&] {
            benchmark::DoNotOptimize(bench::ReadRowTexts(scratch.Db(), "SELECT * FROM r ORDER BY ZFJE COLLATE NOCASE"));
            floorRows = bench::RowsIntoDeflatedSheet(scratch.Db(), exported, floorFile);
            benchmark::DoNotOptimize(bench::ReadRowTexts(scratch.Db(), "SELECT * FROM r WHERE NSRID='T50000'"));
        }));
        if (floorRows != size_t(kReturns)) state.SkipWithError("the floor did not write every record");
    }
    rounds.Report(state);
    state.counters["shown"] = shown;
    state.counters["peak_MB"] = bench::PeakMegabytes();
    std::filesystem::remove(exportFile);
    std::filesystem::remove(floorFile);
    SetScjyPayViewServices(nullptr);
}
BENCHMARK(BM_PaymentRecordsLogic)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
