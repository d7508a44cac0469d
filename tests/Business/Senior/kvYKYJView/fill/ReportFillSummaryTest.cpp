// The filling view with the kind open for summary filing, over the
// summary-declared items held in memory: which summary rows join the grid
// and the totals (labour counts 0401 and 0499 only), where a delete sends
// them with summary filing open and closed, a failing detail delete that
// spares the summary rows, and the whole month's delete of both.
#include "YKYJFillTestUtil.h"
#include "f_ReportFillCommands.h"
#include "f_ReportFillLogic.h"

namespace kv::test {
namespace {

class TCountingHost : public TReportFillHost {
public:
    int Grid = 0, Notified = 0;
    void GridChanged() override { ++Grid; }
    void TotalsChanged() override {}
    void NotifyMainView() override { ++Notified; }
};

class ReportFillSummary : public YKYJFillFixture {
protected:
    void SetUp() override {
        YKYJFillFixture::SetUp();
        for (const char* gh : {"001", "002"}) {
            IPtr<IARU_YKYJ_TaxItem> row = NewWageRow(gh, std::string("员工") + gh, {}, Currency(1000));
            wages_->GetTaxItems()->AddTaxItem(row.get());
        }
        ownSummary_ = summary_->AddRow("0101", "", Currency(300), 3);
        otherSummary_ = summary_->AddRow("0401", "", Currency(800), 2);
    }
    void Open(bool summary) {
        logic_.Attach(wages_.get(), TSDXMKind::GZXJ, summary ? summary_.get() : nullptr);
        LoadSummary();
        logic_.ShowGridData(true, false);
    }
    void LoadSummary() {
        IPtr<IARU_YKYJ_TaxItems> loaded;
        ASSERT_EQ(summary_->LoadObjects(loaded, true, nullptr, nullptr, 0), 0);
    }
    IARU_YKYJ_TaxItem* Detail(int i) { return wages_->GetTaxItems()->GetTaxItem(i).get(); }
    static bool Holds(const std::vector<IARU_YKYJ_TaxItem*>& rows, IARU_YKYJ_TaxItem* row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }

    IPtr<IARU_YKYJ_TaxItem> ownSummary_, otherSummary_;
    TCountingHost host_;
    TReportFillLogic logic_{host_};
    TReportFillCommands commands_{logic_};
};

TEST_F(ReportFillSummary, TheKindsSummaryRowsJoinTheGridAndTheTotals) {
    Open(true);
    EXPECT_EQ(logic_.Source().size(), 3u);
    EXPECT_TRUE(Holds(logic_.Source(), ownSummary_.get()));
    EXPECT_FALSE(Holds(logic_.Source(), otherSummary_.get())) << "another item's summary row";
    EXPECT_EQ(logic_.CellText(ownSummary_.get(), "XM"), "汇总申报");
    logic_.ShowTSLHZInfo(false);
    EXPECT_EQ(logic_.Totals().Persons, 2 + 3);
    EXPECT_EQ(logic_.Totals().Income, Currency(2300));

    Open(false);
    EXPECT_EQ(logic_.Source().size(), 2u) << "summary filing closed: the details alone";
    logic_.ShowTSLHZInfo(false);
    EXPECT_EQ(logic_.Totals().Persons, 2);
}

// The grid finds each column's texts once and asks them of detail and
// summary rows in turn: every column gives what the name gives (the
// summary row's name, "--" for what its class lacks, a part's amount).
TEST_F(ReportFillSummary, EveryColumnsTextFoundOnceIsTheTextByName) {
    Open(true);
    wages_->SetTextByPropName(Detail(0), "BQZXKC.JBYLAOBXF", "123.45");
    wages_->SetTextByPropName(Detail(1), "ZZLX", "居民身份证");
    auto byName = [&](IARU_YKYJ_TaxItem* row, const std::string& prop) -> std::string {
        if (prop == "XM" && Supports<IARU_YKYJ_TaxItemHZXM>(row)) return "汇总申报";
        if (!row->HasProp(prop) && prop.find('.') == std::string::npos) return "--";
        return wages_->GetTextByPropName(row, prop);
    };
    IPtr<IColumnInfos> columns = wages_->GetColunms();
    ASSERT_GT(columns->Count(), 20);
    std::vector<std::string> props;
    for (int c = 0; c < columns->Count(); ++c) props.push_back(columns->GetItem(c)->GetPropName());
    props.push_back("NOSUCH");
    size_t absent = 0;
    for (const std::string& prop : props) {
        const TFillCellColumn column = logic_.CellColumn(prop);
        for (IARU_YKYJ_TaxItem* row : {Detail(0), ownSummary_.get(), Detail(1), ownSummary_.get()}) {
            EXPECT_EQ(logic_.CellText(row, column), byName(row, prop)) << prop;
            absent += logic_.CellText(row, column) == "--";
        }
    }
    EXPECT_EQ(logic_.CellText(Detail(0), logic_.CellColumn("BQZXKC.JBYLAOBXF")), "123.45");
    EXPECT_EQ(logic_.CellText(Detail(1), logic_.CellColumn("ZZLX")), "居民身份证");
    EXPECT_EQ(logic_.CellText(ownSummary_.get(), logic_.CellColumn("XM")), "汇总申报");
    EXPECT_EQ(logic_.CellText(Detail(0), logic_.CellColumn("NOSUCH")), "--");
    EXPECT_GT(absent, 2u) << "the summary rows lack the details' own columns";

    // A drawn row's texts at once are its cells' texts: every column, a
    // field no column has, an empty field and the name again, for detail
    // and summary rows in turn and no row at all.
    std::vector<std::string> fields = props;
    fields.insert(fields.begin(), {"", "XM"});
    for (const std::vector<std::string>& asked : {props, fields}) {
        const TFillRowColumns row = logic_.RowColumns(asked);
        std::vector<std::string> texts{"left over"};
        for (IARU_YKYJ_TaxItem* item : {Detail(0), ownSummary_.get(), Detail(1), ownSummary_.get(), Detail(0)}) {
            logic_.RowTexts(item, row, texts);
            ASSERT_EQ(texts.size(), asked.size());
            for (size_t c = 0; c < asked.size(); ++c)
                EXPECT_EQ(texts[c], logic_.CellText(item, logic_.CellColumn(asked[c]))) << asked[c];
        }
        logic_.RowTexts(nullptr, row, texts);
        EXPECT_EQ(texts, std::vector<std::string>(asked.size())) << "no row: every text empty";
    }
}

TEST_F(ReportFillSummary, LabourTotalsCountOnlyItsGeneralCodes) {
    IPtr<IARU_YKYJ_TaxItemManager> labour = New<TARU_YKYJ_TaxItemManagerLWBC>();
    ASSERT_EQ(labour->Init(), 0);
    summary_->AddRow("0499", "", Currency(200), 1);
    summary_->AddRow("0402", "", Currency(5000), 5);
    summary_->AddRow("0400", "", Currency(7000), 7);
    logic_.Attach(labour.get(), TSDXMKind::LWBC, summary_.get());
    LoadSummary();
    logic_.ShowTSLHZInfo(false);
    EXPECT_EQ(logic_.Totals().Persons, 2 + 1) << "0401 and 0499, neither 0402 nor 0400";
    EXPECT_EQ(logic_.Totals().Income, Currency(1000));
}

TEST_F(ReportFillSummary, ADeleteSendsSummaryRowsToTheSummaryManagerOnlyWhileSummaryFilingIsOpen) {
    Open(true);
    kvhost::QueueUIAnswer("yes");
    commands_.DoDelete({Detail(0), ownSummary_.get()});
    EXPECT_EQ(Shown("AskYesNo").back(), "确认要删除这[2]条信息？");
    EXPECT_EQ(wages_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=DELETE;", 1}}));
    EXPECT_EQ(summary_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=DELETE;", 1}}));
    EXPECT_EQ(summary_->GetTaxItems()->IndexOf(ownSummary_.get()), -1) << "the deleted row leaves the loaded list";
    EXPECT_EQ(wages_->GetTaxItems()->GetCount(), 1);
    EXPECT_EQ(logic_.Source().size(), 1u);

    wages_->Saves.clear(), summary_->Saves.clear();
    Open(false);
    kvhost::QueueUIAnswer("yes");
    commands_.DoDelete({Detail(0), otherSummary_.get()});
    EXPECT_EQ(wages_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=DELETE;", 2}})) << "closed: all to the detail manager";
    EXPECT_TRUE(summary_->Saves.empty());
}

TEST_F(ReportFillSummary, AFailingDetailDeleteSparesTheSummaryRowsAndKeepsTheGrid) {
    Open(true);
    const int grid = host_.Grid;
    wages_->Fail("明细删除失败");
    kvhost::QueueUIAnswer("yes");
    commands_.DoDelete({Detail(1), ownSummary_.get()});
    EXPECT_EQ(wages_->Saves.size(), 1u);
    EXPECT_TRUE(summary_->Saves.empty()) << "no summary row is deleted after a failed detail delete";
    EXPECT_EQ(host_.Grid, grid) << "no refresh";
    EXPECT_EQ(wages_->GetTaxItems()->GetCount(), 2);
    EXPECT_NE(commands_.CombinedText().find("明细删除失败"), std::string::npos) << commands_.CombinedText();
}

TEST_F(ReportFillSummary, TheWholeMonthsDeleteClearsTheKindsSummaryRowsToo) {
    Open(true);
    kvhost::QueueUIAnswer("yes");
    commands_.MonthDelete();
    EXPECT_EQ(Shown("AskYesNo").back(), "确定删除整月[2021年03月]的正常工资薪金所得明细数据吗？");
    EXPECT_EQ(wages_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=DELFFYF;", -1}}));
    ASSERT_EQ(summary_->Saves.size(), 1u);
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    EXPECT_EQ(funcs->GetParamValue(summary_->Saves[0].Params, "SAVETYPE"), "DELFFYF");
    EXPECT_EQ(funcs->GetParamValue(summary_->Saves[0].Params, "SDXM"), "0101");
    EXPECT_EQ(summary_->Stored, (std::vector<IPtr<IARU_YKYJ_TaxItem>>{otherSummary_})) << "another item's rows stay";
    EXPECT_EQ(Shown("ShowInfo").back(), "2021年03月的正常工资薪金所得明细数据删除成功！");
    EXPECT_TRUE(logic_.Source().empty());
    EXPECT_GT(host_.Notified, 0);

    summary_->Saves.clear();
    wages_->Fail("整月删除失败");
    kvhost::QueueUIAnswer("yes");
    commands_.MonthDelete();
    EXPECT_TRUE(summary_->Saves.empty()) << "a failed month delete leaves the summary rows";
}

}  // namespace
}  // namespace kv::test
