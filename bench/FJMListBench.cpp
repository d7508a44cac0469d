// The non-residents' wage list over 100,000 rows of 100,000 persons: the
// month loaded to page 1 at 10,000 a page, a page turn, a header sort of
// all rows and the texts of one screen of cells, in seconds with the peak
// memory, each beside its floor (the same rows read, ordered or picked by
// sqlite3 on the installation's database; for the page turn, the next page
// of the rows held as plain records, as the list holds them) and the ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "IncomeListBenchSupport.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_FJMListLogic.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 900001;
constexpr int kScreenRows = 30;
const std::string kMonthRows = "SELECT * FROM ARU_FJM_LDSDB WHERE KJYWRID = 900001 AND SDYF = '202103' AND SDXM = '0102'";

class TQuietList : public TFJMListHost {
public:
    bool EditRecord(IARU_FJM_TaxItemManager*, IARU_FJM_TaxItem*, int, const std::function<void(bool)>&) override {
        return false;
    }
    void GridChanged() override {}
    void PostToCaller(uint32_t, intptr_t) override {}
};

// The agent's non-residents and their month of wages, written once.
void UseMonthOfWages() {
    static const bool made = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202103");
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, GH, XM, GJ, RZSGLX, NSRZT) SELECT %d, "
                      "printf('F%%031d', i), '208', printf('E%%08d', i), printf('%%06d', i), 'Person ' || i, '840', "
                      "10, 0 FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FJM_LDSDB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, QSRQ, ZZRQ, SRE, JCFY, "
                      "YNSSDE, SL, SSKCS, YNSE, YINGKJSE, YKJSE, YBTSE, SYGS) SELECT %d, printf('W%%031d', i), "
                      "printf('F%%031d', i), '202103', '202103', '0102', '2021-03-01', '2021-03-31', 6000 + i %% 90000, "
                      "5000, 1000 + i %% 90000, 10, 210, 100, 100, 0, 100, '1' FROM s",
                      {kAgent}));
        bench::LoadStaff();
        return true;
    }();
    (void)made;
}

struct TLoadedList {
    TQuietList host;
    TFJMListLogic logic{host, *FJMListKindOf("09-02-01-00")};
    std::string Load() {
        if (!logic.Open()) return "the list did not open";
        logic.SetPageSize("10000");
        if (logic.RowCount() != kRows || logic.PageRowCount() != 10000)
            return Format("%d rows loaded, %d on the page", {logic.RowCount(), logic.PageRowCount()});
        return {};
    }
};

// Rounds of the list's load beside sqlite3's read of the month's rows.
void BM_LoadToPage1(benchmark::State& state) {
    UseMonthOfWages();
    bench::lists::TimeLoads<TLoadedList>(state, kMonthRows, [](TLoadedList& list) { return list.Load(); });
}
BENCHMARK(BM_LoadToPage1)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// A page turn and the page's rows, beside the next page of the month's
// rows held as plain records.
void BM_PageTurn(benchmark::State& state) {
    UseMonthOfWages();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    TLoadedList list;
    if (const std::string why = list.Load(); !why.empty()) return state.SkipWithError(why.c_str());
    bench::lists::TimeBesidePlainRows(
        state, *raw, kMonthRows, kRows,
        [&] {
            bench::lists::TurnPage(list.logic, [&] { list.logic.SetPageSize("10000"), list.logic.Sort("GH", true); });
        },
        bench::lists::TPlainPageTurn{0, 10000});
    if (list.logic.PageRowCount() != 10000 || list.logic.PageRows().size() != 10000u)
        state.SkipWithError("the page is not full");
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A header click sorting all rows by income, beside sqlite3 ordering them.
void BM_HeaderSort(benchmark::State& state) {
    UseMonthOfWages();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    TLoadedList list;
    if (const std::string why = list.Load(); !why.empty()) return state.SkipWithError(why.c_str());
    bool ascending = false;
    bench::lists::TimeBesideRead(state, *raw, kMonthRows + " ORDER BY SRE",
                                 [&] { list.logic.Sort("SRE", ascending = !ascending); });
}
BENCHMARK(BM_HeaderSort)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// The texts of one screen of cells, beside sqlite3 reading those rows.
void BM_OneScreenOfCells(benchmark::State& state) {
    UseMonthOfWages();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    TLoadedList list;
    if (const std::string why = list.Load(); !why.empty()) return state.SkipWithError(why.c_str());
    std::vector<std::string> props;
    IPtr<IColumnInfos> columns = list.logic.Manager()->GetColunms();
    for (int c = 0; c < columns->Count(); ++c)
        if (IPtr<IColumnInfo> info = columns->GetItem(c); info && info->GetVisible())
            props.push_back(info->GetPropName().empty() ? info->GetFieldName() : info->GetPropName());
    state.counters["cells_per_screen"] = double(kScreenRows * props.size());
    bench::lists::TimeBesideRead(state, *raw, kMonthRows + " LIMIT 30",
                                 [&] { bench::lists::ReadScreen(list.logic, kScreenRows, props); });
}
BENCHMARK(BM_OneScreenOfCells)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return kv::bench::lists::RunAndRemoveInstallation(argc, argv); }
