// The interest list of the classified-income return over 100,000 rows of
// 100,000 persons: the month loaded to its first page at 1,000 and at
// 10,000 a page (the staff check of every row included), a page turn, a
// sort by work number, a name search and the texts of one screen of cells,
// in seconds with the peak memory, each beside its floor (the same rows
// read, ordered or searched by sqlite3 on the installation's database; for
// the page turn, the next page of the rows held as plain records, as the
// list holds them) and the ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "IncomeListBenchSupport.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_FLSDListLogic.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 730001;
constexpr int kScreenRows = 30;

std::string MonthRows() {
    return Format("SELECT m.*, n.GH, n.XM, n.ZZHM FROM ARU_FLSD_MXB m JOIN ARU_NSRJCXXZB n ON n.KJYWRID = m.KJYWRID "
                  "AND n.NSRID = m.NSRID WHERE m.KJYWRID = %d AND m.SDYF = '202103'",
                  {kAgent});
}

class TQuietList : public TFLSDListHost {
public:
    bool EditRecord(IARU_FLSD_TaxItemManager*, IARU_FLSD_TaxItem*, int, const std::function<void(int)>&) override {
        return false;
    }
    void GridChanged(bool) override {}
    void PostToCaller(uint32_t, intptr_t) override {}
};

void UseMonthOfInterest() {
    static const bool made = [] {
        test::TTestInstallation& i = bench::Installation();
        if (!bench::UseAgentWithStaff(kAgent, kRows)) return true;
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, QSRQ, ZZRQ, SRE, SREHS, "
                      "YNSSDE, SL, YNSE, YINGKJSE, YBTSE) SELECT %d, printf('L%%031d', i), printf('N%%031d', i), "
                      "'202103', '202103', '0799', '2021-03-01', '2021-03-31', 1000 + i %% 500, 1000 + i %% 500, "
                      "1000 + i %% 500, 20, 200, 200, 200 FROM s",
                      {kAgent}));
        GetTaxNsrManager()->Init(nullptr, nullptr);
        GetFLSDCategoryManager()->ReSet();
        return true;
    }();
    (void)made;
}

struct TLoadedList {
    TQuietList host;
    TFLSDListLogic logic{host, *FLSDListKindOf(TFLSDKindId::LGH)};
    std::string Load(int pageSize) {
        GetGlobalSubAppInfo()->WriteUserIniValue("SysConfig", "PageSize", IntToStr(pageSize));
        if (!logic.FirstLoad()) return "the list did not open";
        if (logic.RowCount() != kRows || logic.PageRowCount() != pageSize)
            return Format("%d rows loaded, %d on the page", {logic.RowCount(), logic.PageRowCount()});
        return {};
    }
};

// The first load to page 1, beside sqlite3 reading the month's rows with
// their persons.
void BM_LoadToPage1(benchmark::State& state) {
    UseMonthOfInterest();
    const int pageSize = int(state.range(0));
    bench::lists::TimeLoads<TLoadedList>(state, MonthRows(), [pageSize](TLoadedList& list) { return list.Load(pageSize); });
}
BENCHMARK(BM_LoadToPage1)->Arg(1000)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// A page turn and the page's rows, beside the next page of the month's
// rows with their persons held as plain records.
void BM_PageTurn(benchmark::State& state) {
    UseMonthOfInterest();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    TLoadedList list;
    if (const std::string why = list.Load(1000); !why.empty()) return state.SkipWithError(why.c_str());
    bench::lists::TimeBesidePlainRows(
        state, *raw, MonthRows(), kRows,
        [&] { bench::lists::TurnPage(list.logic, [&] { list.logic.PrevPage(); }); },
        bench::lists::TPlainPageTurn{0, 1000});
    if (list.logic.PageRowCount() != 1000 || list.logic.PageRows().size() != 1000u)
        state.SkipWithError("the page is not full");
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A header click sorting all rows by work number, beside sqlite3 ordering them.
void BM_SortByGH(benchmark::State& state) {
    UseMonthOfInterest();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    TLoadedList list;
    if (const std::string why = list.Load(1000); !why.empty()) return state.SkipWithError(why.c_str());
    bool ascending = false;
    bench::lists::TimeBesideRead(state, *raw, MonthRows() + " ORDER BY n.GH",
                                 [&] { list.logic.Sort("GH", ascending = !ascending); });
}
BENCHMARK(BM_SortByGH)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// "查询" by a name, beside sqlite3 finding the rows of that name.
void BM_NameSearch(benchmark::State& state) {
    UseMonthOfInterest();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    TLoadedList list;
    if (const std::string why = list.Load(1000); !why.empty()) return state.SkipWithError(why.c_str());
    const std::string name = "张" + std::string("\xe4\xb8\x80");  // 张一, the name of every 20,000th person
    // Only the search itself is timed; its fields stay as set.
    list.logic.SetSearch("", name, "");
    bench::lists::TimeBesideRead(state, *raw, MonthRows() + " AND n.XM LIKE '%" + name + "%'",
                                 [&] { list.logic.Search(); });
    state.counters["found"] = list.logic.RowCount();
}
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The texts of one screen of cells, beside sqlite3 reading those rows.
void BM_OneScreenOfCells(benchmark::State& state) {
    UseMonthOfInterest();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    TLoadedList list;
    if (const std::string why = list.Load(1000); !why.empty()) return state.SkipWithError(why.c_str());
    std::vector<std::string> props;
    for (const TFLSDListColumn& c : list.logic.Columns()) props.push_back(c.Prop);
    state.counters["cells_per_screen"] = double(kScreenRows * props.size());
    bench::lists::TimeBesideRead(state, *raw, MonthRows() + " LIMIT 30",
                                 [&] { bench::lists::ReadScreen(list.logic, kScreenRows, props); });
}
BENCHMARK(BM_OneScreenOfCells)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return kv::bench::lists::RunAndRemoveInstallation(argc, argv); }
