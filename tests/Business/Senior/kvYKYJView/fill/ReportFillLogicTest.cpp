// The filling view's logic over a wage manager with rows in memory: the
// kind of the parameters, the page size rules, pages and the two sorts, the
// lock of a filed month and the menu entries, the totals.
#include <algorithm>

#include "YKYJFillTestUtil.h"
#include "f_ColumnSetIntf.h"
#include "f_ReportFillLogic.h"

namespace kv::test {
namespace {

class TFakeFillHost : public TReportFillHost {
public:
    int Grid = 0, Totals = 0, Notified = 0;
    void GridChanged() override { ++Grid; }
    void TotalsChanged() override { ++Totals; }
    void NotifyMainView() override { ++Notified; }
};

class ReportFillLogic : public YKYJFillFixture {
protected:
    // Rows with staff numbers n, n-1, … 1 (so the manager's order is descending).
    void AddRows(int n) {
        for (int i = n; i >= 1; --i) {
            char gh[16];
            std::snprintf(gh, sizeof gh, "%03d", i);
            IPtr<IARU_YKYJ_TaxItem> row = NewWageRow(gh, "员工" + std::to_string(i), {}, Currency(i * 100));
            wages_->GetTaxItems()->AddTaxItem(row.get());
        }
    }
    std::vector<std::string> PageGH() {
        std::vector<std::string> ghs;
        for (int i = 0; i < logic_.PageRowCount(); ++i) ghs.push_back(logic_.PageRow(i)->GetGH());
        return ghs;
    }
    void Attach() {
        logic_.Attach(wages_.get(), TSDXMKind::GZXJ, nullptr);
        logic_.BuildMenus();
    }

    TFakeFillHost host_;
    TReportFillLogic logic_{host_};
};

TEST_F(ReportFillLogic, TheKindComesFromSDXMAndForLabourFromTheFunctionCode) {
    const struct {
        const char* SDXM;
        const char* Func;
        bool Known;
        TSDXMKind Kind;
    } cases[] = {
        {"0101", "06-02-01-00", true, TSDXMKind::GZXJ},  {"0400", "06-02-06-00", true, TSDXMKind::AccumulateLWBC},
        {"0400", "06-02-02-00", true, TSDXMKind::LWBC},  {"0109", "06-02-05-00", true, TSDXMKind::GQJL},
        {"0107", "06-02-01-07", true, TSDXMKind::NTBC},  {"0114", "06-02-01-08", true, TSDXMKind::SSDYXSYYLJ},
        {"9999", "06-02-01-00", false, TSDXMKind::GZXJ}, {"", "", false, TSDXMKind::GZXJ},
    };
    for (const auto& c : cases) {
        TSDXMKind kind = TSDXMKind::GZXJ;
        EXPECT_EQ(TReportFillLogic::KindOf(c.SDXM, c.Func, kind), c.Known) << c.SDXM;
        if (c.Known) {
            EXPECT_EQ(kind, c.Kind) << c.SDXM << " " << c.Func;
        }
    }
    EXPECT_FALSE(logic_.Open("SDXM=9999;")) << "no manager";
}

TEST_F(ReportFillLogic, PageSizesOutOfRangeAreMended) {
    const std::pair<const char*, int> sizes[] = {{"0", 1000}, {"abc", 1000}, {"", 1000}, {"-5", 1000},
                                                 {"500", 500}, {" 20 ", 20}, {"10000", 10000}};
    for (const auto& [text, size] : sizes) EXPECT_EQ(TReportFillLogic::PageSizeOf(text), size) << text;
    std::string text = "10001";
    EXPECT_TRUE(TReportFillLogic::LimitPageSizeText(text));
    EXPECT_EQ(text, "10000");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"每页最多显示10000条！"});
    for (std::string other : {"abc", "9999", ""}) {
        const std::string before = other;
        EXPECT_FALSE(TReportFillLogic::LimitPageSizeText(other));
        EXPECT_EQ(other, before) << "any other text is left as it is";
    }
}

TEST_F(ReportFillLogic, PagesShowTheirRecordsAndTexts) {
    AddRows(25);
    Attach();
    EXPECT_TRUE(logic_.SetPageSize("10"));
    EXPECT_FALSE(logic_.SetPageSize("10")) << "the same size changes nothing";
    EXPECT_EQ(logic_.PageInfoText(), "1/3");
    EXPECT_EQ(logic_.RecordCountText(), "共25条记录");
    EXPECT_FALSE(logic_.CanPriorPage());
    EXPECT_EQ(logic_.PageRowCount(), 10);
    EXPECT_EQ(logic_.PageRow(0), wages_->GetTaxItems()->GetTaxItem(0).get()) << "the manager's record itself";
    logic_.NextPage();
    logic_.NextPage();
    EXPECT_EQ(logic_.PageInfoText(), "3/3");
    EXPECT_FALSE(logic_.CanNextPage());
    EXPECT_EQ(logic_.PageRowCount(), 5);
    EXPECT_EQ(GetGlobalSubAppInfo()->ReadUserIniValue("SysConfig", "PageSize", ""), "10");
}

TEST_F(ReportFillLogic, ASortOnALaterPageOrdersThatPageOnlyAndOnPageOneAllRows) {
    AddRows(25);
    Attach();
    logic_.SetPageSize("10");
    logic_.NextPage();
    logic_.Sort("GH", true);
    EXPECT_EQ(logic_.PageInfoText(), "2/3");
    EXPECT_EQ(PageGH().front(), "006");
    EXPECT_EQ(PageGH().back(), "015");
    EXPECT_EQ(logic_.Source().front()->GetGH(), "025") << "page 1 keeps the manager's order";
    EXPECT_EQ(logic_.Source().back()->GetGH(), "001");

    logic_.PriorPage();
    logic_.Sort("GH", true);
    EXPECT_EQ(logic_.Source().front()->GetGH(), "001");
    EXPECT_EQ(logic_.Source().back()->GetGH(), "025");
    logic_.Sort("SRE", false);
    EXPECT_EQ(logic_.Source().front()->GetGH(), "025") << "descending by income, numerically";
    EXPECT_EQ(logic_.Source()[16]->GetGH(), "009");
}

// Work numbers that trimming, folding, leading zeros, wide characters and
// the tie by the typed text order: the view's sort orders all rows as the
// host's CompareGH does, both ways.
TEST_F(ReportFillLogic, TheSortByWorkNumberOrdersAsTheHostsComparison) {
    const char* numbers[] = {"007", "7",    "A1",   "a1",  " 7",  "10", "张三2", "张三10", "章1", "张1", "李9",
                             "b李", "B张", "\t7 ", "  ", "",     "Z9", "z10",   "0012",   "12",  "7 ",  "張1"};
    for (const char* gh : numbers) wages_->GetTaxItems()->AddTaxItem(NewWageRow(gh, "员工").get());
    Attach();
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    for (const bool ascending : {true, false}) {
        std::vector<std::string> expected;
        for (int i = 0; i < wages_->GetTaxItems()->GetCount(); ++i)
            expected.push_back(wages_->GetTaxItems()->GetTaxItem(i)->GetGH());
        std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
            const int c = funcs->CompareGH(a, b);
            return ascending ? c < 0 : c > 0;
        });
        logic_.Sort("GH", ascending);
        std::vector<std::string> sorted;
        for (IARU_YKYJ_TaxItem* row : logic_.Source()) sorted.push_back(row->GetGH());
        EXPECT_EQ(sorted, expected) << (ascending ? "ascending" : "descending");
    }
}

// Hundreds of rows whose keys are converted copies (wide characters) among
// plain ones, many of them tied ("007" and "7", "a12" and "A12"), and a later
// page sorted alone: the whole range or the page in the host's order, ties
// by the typed text, both ways; the rows off the page stay where they were.
TEST_F(ReportFillLogic, ASortOfManyMixedWorkNumbersKeepsTheHostsOrderAndItsTies) {
    const char* forms[] = {"张%d", "%03d", "%d", "a%d", "A%d", " %d ", "章%d号", "B张%d", "", "李"};
    for (int i = 0; i < 600; ++i) {
        char gh[32];
        std::snprintf(gh, sizeof gh, forms[i % 10], i / 10 % 25);
        wages_->GetTaxItems()->AddTaxItem(NewWageRow(gh, "员工" + std::to_string(i)).get());
    }
    Attach();
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    auto hostOrder = [&](std::vector<IARU_YKYJ_TaxItem*> rows, size_t from, size_t to, bool ascending) {
        std::stable_sort(rows.begin() + std::ptrdiff_t(from), rows.begin() + std::ptrdiff_t(to),
                         [&](IARU_YKYJ_TaxItem* a, IARU_YKYJ_TaxItem* b) {
                             const int c = funcs->CompareGH(a->GetGH(), b->GetGH());
                             return ascending ? c < 0 : c > 0;
                         });
        return rows;
    };
    for (const bool ascending : {true, false}) {
        logic_.ShowGridData(true, false);
        const std::vector<IARU_YKYJ_TaxItem*> expected = hostOrder(logic_.Source(), 0, 600, ascending);
        logic_.Sort("GH", ascending);
        EXPECT_TRUE(logic_.Source() == expected) << (ascending ? "ascending" : "descending");
    }
    logic_.SetPageSize("250");
    logic_.NextPage();
    const std::vector<IARU_YKYJ_TaxItem*> expected = hostOrder(logic_.Source(), 250, 500, false);
    logic_.Sort("GH", false);
    EXPECT_TRUE(logic_.Source() == expected) << "the second page alone";
}

TEST_F(ReportFillLogic, TheSortAndTheColumnSettingsAreKeptUnderTheItemsCaption) {
    AddRows(3);
    Attach();
    IPtr<IColumnSetManager> sets = GetColumnSetManager();
    ASSERT_TRUE(sets);
    const std::string caption = wages_->GetCaption();
    logic_.Sort("GH", false);
    std::string field;
    int direction = 0;
    ASSERT_TRUE(sets->GetCurrentSort(caption, field, direction)) << caption;
    EXPECT_EQ(field, "GH");
    EXPECT_EQ(direction, 2);

    IPtr<IColumnInfos> columns = wages_->GetColunms();
    ASSERT_TRUE(columns && columns->Count() > 2);
    IPtr<IColumnSetItems> items = sets->GetColumnSet(caption, columns.get());
    std::string hidden;
    for (int i = 0; i < items->Count() && hidden.empty(); ++i)
        if (IPtr<IColumnSetItem> item = items->GetItem(i); item->GetShown() && !item->GetAlwaysShown() && !item->GetLocked()) {
            hidden = item->GetPropName();
            item->SetShown(false);
        }
    ASSERT_FALSE(hidden.empty());
    ASSERT_EQ(sets->SaveColumnSet(caption, items.get()), 0);

    TFakeFillHost other;
    TReportFillLogic reopened{other};
    reopened.Attach(wages_.get(), TSDXMKind::GZXJ, nullptr);
    reopened.ApplyColumnSettings();
    EXPECT_EQ(reopened.SortField(), "GH") << "the stored sort comes back";
    int seen = 0;
    for (int i = 0; i < columns->Count(); ++i)
        if (IPtr<IColumnInfo> c = columns->GetItem(i); c->GetPropName() == hidden) {
            ++seen;
            EXPECT_FALSE(c->GetVisible()) << hidden;
        }
    EXPECT_EQ(seen, 1);
    reopened.ShowGridData(true, true);
    EXPECT_EQ(reopened.Source().front()->GetGH(), "003") << "descending by staff number";
    sets->SaveSortSettings(caption, "");
    sets->SaveColumnSet(caption, sets->GetDefaultColumnSet(columns.get()).get());
}

TEST_F(ReportFillLogic, AFiledMonthLocksTheChangingCommandsOnce) {
    services_->Month = "202403";
    services_->Declare.SBBZ = 2;
    AddRows(3);
    Attach();
    EXPECT_TRUE(logic_.Filed());
    logic_.FilledMonthLock();
    logic_.ShowGridData(true, false);
    // The rows first, then the notice.
    EXPECT_TRUE(Shown("ShowInfo").empty());
    EXPECT_EQ(logic_.PageRowCount(), 3);
    logic_.FiledMonthNotice();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"您本月[2024年03月]数据已经申报，不能修改明细数据！"});
    EXPECT_FALSE(logic_.ChangesEnabled()) << "import, pre-fill and the automatic deduction are off";
    logic_.ShowGridData(true, false);
    EXPECT_FALSE(logic_.Entry("M_ImportFile")->Enabled) << "also after the rows were shown again";
    for (const char* key : {"M_ImportFile", "m_del", "M_EditCol", "M_MonthDelete", "M_BatchDelete"}) {
        ASSERT_TRUE(logic_.Entry(key)) << key;
        EXPECT_FALSE(logic_.Entry(key)->Enabled) << key;
    }
    for (const char* key : {"M_ExportAll", "M_ExportCurPage", "M_DefCol", "M_ModuleDownload"})
        EXPECT_TRUE(logic_.Entry(key)->Enabled) << key;
    EXPECT_FALSE(logic_.AddEnabled());
    EXPECT_FALSE(logic_.ZxfjkcEnabled());
    EXPECT_EQ(logic_.EditorMode(1), -1);
}

TEST_F(ReportFillLogic, RowsEnableTheirCommandsAndTheDeductionCheckNeeds2021) {
    Attach();
    logic_.ShowGridData(true, false);
    EXPECT_FALSE(logic_.Entry("M_Del")->Enabled) << "no rows";
    EXPECT_FALSE(logic_.Entry("M_ExportAll")->Enabled);
    EXPECT_EQ(logic_.Entry("M_Add"), nullptr) << "summary filing closed";
    EXPECT_TRUE(logic_.Entry("M_BatchDelete")) << "the wage kind";
    AddRows(1);
    logic_.ShowGridData(true, false);
    EXPECT_TRUE(logic_.Entry("M_Del")->Enabled);
    EXPECT_EQ(logic_.EditorMode(1), 1);

    services_->Month = "202101";
    Attach();
    EXPECT_TRUE(logic_.Entry("M_Jcfykcqr"));
    services_->Month = "202012";
    Attach();
    EXPECT_EQ(logic_.Entry("M_Jcfykcqr"), nullptr);
}

TEST_F(ReportFillLogic, TotalsAddUpTheLoadedRows) {
    AddRows(3);
    Attach();
    logic_.ShowTSLHZInfo(false);
    EXPECT_EQ(logic_.Totals().Persons, 3);
    EXPECT_EQ(logic_.Totals().Income, Currency(600));
    EXPECT_FALSE(logic_.Totals().Equity);
    EXPECT_EQ(host_.Notified, 0);
    logic_.ShowTSLHZInfo(true);
    EXPECT_EQ(host_.Notified, 1);
    EXPECT_EQ(logic_.CellText(wages_->GetTaxItems()->GetTaxItem(0).get(), "GH"), "003");
}

TEST_F(ReportFillLogic, WithSummaryOpenTheLabourTotalsAddOnlyItsTwoCodes) {
    IPtr<IARU_YKYJ_TaxItemManager> labour = GetYKYJCategoryManager()->GetTaxItemManagerLWBC();
    ASSERT_TRUE(labour);
    IPtr<TFakeSummaryManager> summary = New<TFakeSummaryManager>();
    summary->AddRow("0401", "汇总一", Currency(100), 2);
    summary->AddRow("0499", "汇总二", Currency(50), 1);
    summary->AddRow("0400", "汇总三", Currency(999), 1);
    summary->AddRow("0402", "汇总四", Currency(777), 1);
    IPtr<IARU_YKYJ_TaxItems> rows;
    ASSERT_EQ(summary->LoadObjects(rows, true, nullptr, nullptr, 0), 0);
    logic_.Attach(labour.get(), TSDXMKind::LWBC, summary.get());
    logic_.BuildMenus();
    EXPECT_TRUE(logic_.Entry("M_AddHZ")) << "summary filing open";
    logic_.ShowTSLHZInfo(false);
    EXPECT_EQ(logic_.Totals().Persons, 3);
    EXPECT_EQ(logic_.Totals().Income, Currency(150));
    logic_.ShowGridData(true, false);
    for (IARU_YKYJ_TaxItem* item : logic_.Source()) {
        EXPECT_TRUE(labour->SupportsSDXM(item->GetSDXM())) << item->GetSDXM();
        EXPECT_EQ(logic_.CellText(item, "XM"), "汇总申报");
    }
}

}  // namespace
}  // namespace kv::test
