// What the income lists open beside the record dialog, over the real kind
// managers of a scratch month: the grid's cell editor (unchanged text, a
// refused value, a saved one, the pension's quarter, the walk), the check
// result's "清除" and the wage import prompt by last month's rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "UI/HeadlessUI.h"
#include "f_TaxCellEditLogic.h"
#include "f_FJMEditPrompts.h"
#include "kinds/FJMWageTestEnv.h"

namespace kv::test {
namespace {

std::vector<std::string> Told() {
    std::vector<std::string> out;
    for (const auto& r : kvhost::UIRecords())
        if (r.Kind == "ShowInfo" || r.Kind == "ShowError") out.push_back(r.Text);
    return out;
}

class FJMListDialogs : public FJMWage {
protected:
    void SetUp() override {
        FJMWage::SetUp();
        kvhost::ClearUIRecords();
    }
    // The stored wage rows of the month, loaded.
    IPtr<IARU_FJM_TaxItems> Loaded(IARU_FJM_TaxItemManager& m) {
        IPtr<IARU_FJM_TaxItems> rows;
        EXPECT_EQ(m.LoadObjects(rows, true, nullptr, nullptr, nullptr, false), 0) << m.GetLastError()->GetErrorMsg();
        return rows;
    }
    static std::string CaptionOf(IARU_FJM_TaxItemManager& m, const std::string& prop) {
        IPtr<IColumnInfos> columns = m.GetColunms();
        for (int i = 0; i < columns->Count(); ++i) {
            IPtr<IColumnInfo> c = columns->GetItem(i);
            if (c->GetPropName() == prop || (c->GetPropName().empty() && c->GetFieldName() == prop)) return c->GetCaption();
        }
        return {};
    }
};

TEST_F(FJMListDialogs, TheCellEditorSavesAChangedValueAndNothingElse) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000")}), 0) << Error();
    IPtr<IARU_FJM_TaxItems> rows = Loaded(*wages_);
    ASSERT_EQ(rows->GetCount(), 1);
    IPtr<IARU_FJM_TaxItem> row = rows->GetTaxItem(0);
    int saves = 0;
    TTaxCellEditLogic cell(wages_.get(), [&] { ++saves; });
    const std::string sre = CaptionOf(*wages_, "SRE"), mssd = CaptionOf(*wages_, "MSSD");
    ASSERT_FALSE(sre.empty());
    ASSERT_FALSE(mssd.empty());

    TTaxCellEditLogic::TInput input{};
    bool readOnly = true;
    std::string prop;
    EXPECT_FALSE(cell.Prepare("没有这一列", input, readOnly, prop));
    ASSERT_TRUE(cell.Prepare(sre, input, readOnly, prop));
    EXPECT_EQ(prop, "SRE");
    EXPECT_EQ(input, TTaxCellEditLogic::Money);

    struct Case {
        std::string caption, before, typed;
        bool done;
        const char* stored;  // SRE afterwards
        bool told;
    } cases[] = {
        {sre, "18000.00", "18000.00", true, "18000", false},  // unchanged: no call at all
        {sre, "18000.00", "abc", false, "18000", true},       // not a number
        {mssd, "0.00", "99999", false, "18000", true},        // exemption above the income
        {sre, "18000.00", "21000", true, "21000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        kvhost::ClearUIRecords();
        const int before = saves;
        EXPECT_EQ(cell.End(row.get(), c.caption, c.before, c.typed), c.done);
        EXPECT_EQ(install_->Value("SELECT SRE FROM ARU_FJM_LDSDB WHERE NSRID = 'P1'"), c.stored);
        EXPECT_EQ(row->GetSRE(), Money(c.stored));
        EXPECT_EQ(!Told().empty(), c.told) << ::testing::PrintToString(Told());
        EXPECT_EQ(saves - before, c.done && c.typed != c.before ? 1 : 0);
    }
    EXPECT_TRUE(row->GetMSSD().IsZero());
}

TEST_F(FJMListDialogs, ThePensionsIncomeCellSetsTheExemptQuarter) {
    IPtr<IARU_FJM_TaxItemManager> m = ARU_FJM_TaxItemManagerSSDYXSYYLJ();
    ASSERT_EQ(m->Init(), 0);
    IPtr<IARU_FJM_TaxItems> list = m->NewTaxItems();
    IPtr<IARU_FJM_TaxItem> p = Pension("P1", "4000");
    ASSERT_EQ(p->CalcTax(""), 0);
    list->AddTaxItem(p.get());
    ASSERT_EQ(m->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr), 0) << m->GetLastError()->GetErrorMsg();
    IPtr<IARU_FJM_TaxItems> rows = Loaded(*m);
    ASSERT_EQ(rows->GetCount(), 1);
    TTaxCellEditLogic cell(m.get());
    ASSERT_TRUE(cell.End(rows->GetTaxItem(0).get(), CaptionOf(*m, "SRE"), "4000.00", "8000"))
        << ::testing::PrintToString(Told());
    EXPECT_EQ(rows->GetTaxItem(0)->GetMSSD(), Money("2000"));
}

TEST(FJMCellWalk, EnterAndTabGoToTheNextEditableCellThenTheNextRow) {
    const std::vector<TCellWalkColumn> columns = {
        {"", true, true, false}, {"工号", true, true, false}, {"收入", true, false, true},
        {"免税收入", false, false, true}, {"其他", true, false, true}, {"备注", true, false, false}};
    struct Case {
        int row, column, rows;
        bool found;
        int nextRow, nextColumn;
    } cases[] = {
        {0, 1, 3, true, 0, 2},   // from the fixed columns into the first editable one
        {0, 2, 3, true, 0, 4},   // a hidden column is passed over
        {0, 4, 3, true, 1, 2},   // the last editable column: the next row's first
        {2, 4, 3, false, 0, 0},  // the last row ends the walk
    };
    for (const Case& c : cases) {
        int r = 0, col = 0;
        EXPECT_EQ(NextEditableCell(columns, c.row, c.column, c.rows, r, col), c.found) << c.row << "," << c.column;
        if (c.found) {
            EXPECT_EQ(std::pair(r, col), std::pair(c.nextRow, c.nextColumn));
        }
    }
}

TEST_F(FJMListDialogs, ClearingTheCheckResultDeletesItsRowsAndRefreshesTheMonth) {
    EXPECT_FALSE(TFJMErrorListLogic::HasRows(nullptr));
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000"), Wage("P2", "9000")}), 0) << Error();
    IPtr<IARU_FJM_TaxItems> rows = Loaded(*wages_);
    IPtr<IARU_FJM_TaxItems> wrong = wages_->NewTaxItems();
    wrong->AddTaxItem(rows->GetTaxItem(rows->IndexOfNSRID("P2")).get());
    int refreshed = 0;
    TFJMErrorListLogic list("正常工资薪金", wages_.get(), wrong.get(), [&] { ++refreshed; });
    EXPECT_EQ(list.Title(), "正常工资薪金_纳税基础信息校验结果");
    EXPECT_EQ(list.Footer(), "记录数：1");
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(list.Clear());
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_FJM_LDSDB"), "2");
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(list.Clear());
    EXPECT_EQ(install_->Value("SELECT group_concat(NSRID) FROM ARU_FJM_LDSDB"), "P1");
    EXPECT_EQ(refreshed, 1);
}

TEST_F(FJMListDialogs, TheWageImportPromptCopiesOnlyWhenLastMonthHasRows) {
    // No rows in 202102 yet.
    TFJMImportPromptLogic none(wages_.get(), "202103");
    none.Init();
    EXPECT_TRUE(none.CopyShown());
    EXPECT_FALSE(none.ZeroShown());
    EXPECT_FALSE(none.CopyEnabled());
    EXPECT_TRUE(none.TipShown());
    EXPECT_FALSE(none.Choose(TFJMImportPromptLogic::mCopy));
    EXPECT_EQ(none.Mode(), TFJMImportPromptLogic::mImport);
    EXPECT_EQ(none.OkCaption(), "导入");
    EXPECT_EQ(none.Height(), 216);

    install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, SDYF, NSRID, SDXM, WYID) VALUES (7, '202102', 'P1', '0102', 'w1')");
    TFJMImportPromptLogic last(wages_.get(), "202103");
    last.Init();
    EXPECT_TRUE(last.CopyEnabled());
    EXPECT_FALSE(last.TipShown());
    EXPECT_TRUE(last.Choose(TFJMImportPromptLogic::mCopy));
    EXPECT_EQ(last.OkCaption(), "立即复制数据");
    EXPECT_EQ(last.Period(), "202103");

    // Another kind: no copy, zero rows offered.
    TFJMImportPromptLogic bonus(bonus_.get(), "202103");
    bonus.Init();
    EXPECT_FALSE(bonus.CopyShown());
    EXPECT_TRUE(bonus.Choose(TFJMImportPromptLogic::mZero));
    EXPECT_EQ(bonus.OkCaption(), "立即生成数据");
    EXPECT_EQ(bonus.Height(), 199);

    // A failing count is told and leaves the copy open.
    install_->Exec("ALTER TABLE ARU_FJM_LDSDB RENAME TO LDSDB_AWAY");
    kvhost::ClearUIRecords();
    TFJMImportPromptLogic failed(wages_.get(), "202103");
    failed.Init();
    EXPECT_EQ(Told(), std::vector<std::string>{"执行数据库操作失败，请联系主管税务机关。"});
    EXPECT_TRUE(failed.CopyEnabled());
    EXPECT_FALSE(failed.TipShown());
}

}  // namespace
}  // namespace kv::test
