// The formula wizard, the income details, the summary record editor and
// the cell editor without windows, and the editors' dialogs offscreen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ARUEdit.h"
#include "ReportEditTestUtil.h"
#include "YKYJFillTestUtil.h"
#include "f_FormulaWizardLogic.h"
#include "f_FrmFormulaWizard.h"
#include "f_FrmYKYJSREDetailsEdit.h"
#include "f_FrmYJYKReportEdit.h"
#include "f_SREDetailsLogic.h"
#include "f_ReportHzEditLogic.h"
#include "f_YKYJPropertyEditLink.h"

namespace kv::test {
namespace {

// ---- the formula wizard ---------------------------------------------------------------------

TEST_F(ReportEditFixture, TheWizardsAnswersGiveTheFormula) {
    struct Case {
        bool domicile, treaty, executive;
        const char* days;
        const char* formula;
    };
    const Case cases[] = {
        {true, false, false, "-请选择-", "公式(5) 有住所居民"},
        {false, true, false, "不超过183天", "公式(1) 税收协定居民不超过183天"},
        {false, false, true, "超过90天不满183天", "公式(3) 超过90天不满183天(高管)"},
        {false, false, false, "不超过90天", "公式(1) 不超过90天(非高管)"},
        {false, false, true, "满183天的年度连续满六年", "公式(5) 满183天的年度连续满六年"},
        {false, false, false, "-请选择-", ""},
    };
    for (const Case& c : cases) {
        TFormulaWizardLogic w(1);
        w.Show();
        w.SetDomicile(c.domicile);
        w.SetTreaty(c.treaty);
        w.SetExecutive(c.executive);
        w.ChooseDays(c.days);
        EXPECT_EQ(w.Formula(), c.formula) << c.days;
        EXPECT_EQ(w.QuestionsEnabled(), !c.domicile);
    }
}

TEST_F(ReportEditFixture, SwitchingTheTreatyKeepsTheDaysOnlyWhenStillOffered) {
    TFormulaWizardLogic w(1);
    w.Show();
    EXPECT_EQ(w.Days(), (std::vector<std::string>{"-请选择-", "不超过90天", "超过90天不满183天",
                                                   "满183天的年度连续不满六年", "满183天的年度连续满六年"}));
    w.ChooseDays("不超过90天");
    w.SetTreaty(true);
    EXPECT_EQ(w.Days().size(), 3u);
    EXPECT_EQ(w.DaysChoice(), "-请选择-");
    w.ChooseDays("不超过183天");
    w.SetTreaty(false);
    w.SetTreaty(true);
    EXPECT_EQ(w.DaysChoice(), "不超过183天");
    // With domicile the days are not asked.
    w.SetDomicile(true);
    EXPECT_EQ(w.Days(), std::vector<std::string>{"-请选择-"});
}

TEST_F(ReportEditFixture, TheIncomeDetailsKeepTheDialogOnADaysErrorAndTakeValidOnes) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(1).get());
    wages->SetTextByPropName(row.get(), "SYGS", "公式(2) 超过90天不满183天(非高管)");
    TSREDetailsLogic details(wages.get(), row.get());
    ASSERT_TRUE(details.Init());
    EXPECT_EQ(details.Head("lblXM"), "约翰");
    details.Take("20", "10", "6000", "3000");
    EXPECT_EQ(details.Value("edtSRE"), "9000.00");
    // Days are counted in halves: a third is refused at its field.
    EXPECT_FALSE(details.Save("10.3", "10", "6000", "3000"));
    EXPECT_FALSE(details.Hint("edtJNTS").empty());
    EXPECT_EQ(IPtr<IARU_YKYJ_TaxItemGZXJ>(Supports<IARU_YKYJ_TaxItemGZXJ>(row.get()))->GetJNZF(), Currency(0));
    EXPECT_TRUE(details.Save("20", "10", "6000", "3000")) << details.Hint("edtJNTS");
    EXPECT_EQ(Supports<IARU_YKYJ_TaxItemGZXJ>(row.get())->GetJNZF(), Currency(6000));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"修改成功！"});
}

// ---- the summary record editor --------------------------------------------------------------

TEST_F(ReportEditFixture, AnExistingRateIsOverwrittenOnlyWhenConfirmed) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    auto summary = New<TScriptedSummary>();
    summary->Exists = true;
    TReportHzEditLogic logic(wages.get(), nullptr, 0, "06-02-01-00", summary.get());
    ASSERT_TRUE(logic.Open());
    EXPECT_EQ(logic.Title(), wages->GetCaption() + " 新增");
    EXPECT_EQ(logic.Field("cbxSDXM")->Items.size(), 1u);
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(logic.DoSave());
    EXPECT_EQ(Shown("AskYesNo"), std::vector<std::string>{"已经存在该税率的本月汇总申报数据，是否覆盖？"});
    EXPECT_TRUE(summary->Single.empty());
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(logic.DoSave());
    EXPECT_EQ(summary->Single, std::vector<std::string>{"SAVETYPE=UPDATE;"});
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"修改成功！"});
    EXPECT_TRUE(logic.Saved());
}

TEST_F(ReportEditFixture, LabourSummariesHaveNoDonationAndTheItemsOfTheirView) {
    auto labour = Manager<TARU_YKYJ_TaxItemManagerLWBC>();
    auto continuous = Manager<TARU_YKYJ_TaxItemManagerAccumulateLWBC>();
    auto summary = New<TScriptedSummary>();
    for (const auto& [code, items] : {std::pair{"06-02-02-00", 2u}, {"06-02-06-00", 3u}}) {
        IARU_YKYJ_TaxItemManager* m = items == 2u ? static_cast<IARU_YKYJ_TaxItemManager*>(labour.get())
                                                  : static_cast<IARU_YKYJ_TaxItemManager*>(continuous.get());
        TReportHzEditLogic logic(m, nullptr, 0, code, summary.get());
        ASSERT_TRUE(logic.Open()) << code;
        EXPECT_EQ(logic.Field("cbxSDXM")->Items.size(), items) << code;
        EXPECT_FALSE(logic.Shown("edtZYKCDJZE")) << code;
        EXPECT_FALSE(logic.Shown("edtLJZYKCDJZE")) << code;
    }
    // A new summary row of general labour starts at its first item; wages keep the donation.
    TReportHzEditLogic general(labour.get(), nullptr, 0, "06-02-02-00", summary.get());
    ASSERT_TRUE(general.Open());
    EXPECT_EQ(general.SDXM(), "0401");
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    TReportHzEditLogic wage(wages.get(), nullptr, 0, "06-02-01-00", summary.get());
    ASSERT_TRUE(wage.Open());
    EXPECT_TRUE(wage.Shown("edtZYKCDJZE"));
    EXPECT_TRUE(wage.Field("edtJBYLAOBXF")->Enabled);
    EXPECT_EQ(wage.Field("cbxYJCFY")->Text, "5000.00");
}

TEST_F(ReportEditFixture, AfterAnInsertTheSummaryEditorShowsAFreshRowAndViewModeTypesNothing) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    auto summary = New<TScriptedSummary>();
    TReportHzEditLogic added(wages.get(), nullptr, 0, "06-02-01-00", summary.get());
    ASSERT_TRUE(added.Open());
    added.FieldChanged("edtSRE", "8000");
    EXPECT_TRUE(added.Changed());
    bool update = true;
    added.SetCallbacks([&](bool u) { update = u; }, {});
    EXPECT_TRUE(added.DoSave());
    EXPECT_EQ(summary->Single, std::vector<std::string>{"SAVETYPE=INSERT;"});
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"新增成功！"});
    EXPECT_FALSE(update);
    EXPECT_EQ(added.Field("edtSRE")->Text, "0.00") << "a fresh row of the same item";
    EXPECT_EQ(added.SDXM(), "0101");
    EXPECT_TRUE(added.CloseQuery());
    EXPECT_TRUE(Shown("AskThreeButtons").empty()) << "nothing typed, nothing asked";

    IPtr<IARU_YKYJ_TaxItem> row = summary->AddRow("0101", "汇总", Currency(5000));
    TReportHzEditLogic viewed(wages.get(), row.get(), -1, "06-02-01-00", summary.get());
    ASSERT_TRUE(viewed.Open());
    EXPECT_EQ(viewed.Title(), wages->GetCaption() + " 浏览");
    EXPECT_FALSE(viewed.SaveEnabled());
    EXPECT_TRUE(viewed.PrevVisible());
    EXPECT_TRUE(viewed.Field("edtSRE")->ReadOnly);
    EXPECT_EQ(viewed.Field("edtSRE")->Text, "5000.00");
    EXPECT_FALSE(viewed.Field("cbxSL")->Enabled);
}

TEST_F(ReportEditFixture, TheSummaryEditorStopsBeforeADetailRow) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    auto summary = New<TScriptedSummary>();
    IPtr<IARU_YKYJ_TaxItem> row = summary->AddRow("0101", "汇总", Currency(5000));
    IPtr<IARU_YKYJ_TaxItem> detail = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
    TReportHzEditLogic logic(wages.get(), row.get(), 1, "06-02-01-00", summary.get());
    logic.SetCallbacks({}, [&](bool, bool&, bool&) { return detail; });
    ASSERT_TRUE(logic.Open());
    EXPECT_FALSE(logic.Field("cbxSDXM")->Enabled);
    logic.Move(true);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"下一条数据不是汇总申报明细，不能在本页面编辑。"});
    EXPECT_FALSE(logic.NextEnabled());
    EXPECT_TRUE(logic.PrevEnabled());
}

// ---- the cell editor ------------------------------------------------------------------------

TEST_F(ReportEditFixture, TheWalkGoesRightThenToTheNextRowsFirstEditableCell) {
    const std::vector<TCellWalkColumn> columns = {
        {"", true, true, false}, {"工号", true, false, false}, {"收入", true, false, true},
        {"隐藏", false, false, true}, {"备注", true, false, true}, {"姓名", true, false, false}};
    struct Case {
        int row, column, rows;
        bool found;
        int nextRow, nextColumn;
    };
    const Case cases[] = {{0, 1, 3, true, 0, 2}, {0, 2, 3, true, 0, 4}, {0, 4, 3, true, 1, 2}, {2, 4, 3, false, 0, 0}};
    for (const Case& c : cases) {
        int r = 0, k = 0;
        EXPECT_EQ(TTaxBaseCellLogic::NextCell(columns, c.row, c.column, c.rows, r, k), c.found) << c.column;
        if (c.found) {
            EXPECT_EQ(std::pair(r, k), std::pair(c.nextRow, c.nextColumn)) << c.column;
        }
    }
}

TEST_F(ReportEditFixture, ACellEditSavesTheRowAtOnceUnlessOnlyTheCaseChanged) {
    auto pension = Manager<TARU_YKYJ_TaxItemManagerSSDYXSYYLJ>();
    auto summary = New<TScriptedSummary>();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*pension, "0114", pension->Staff->GetNsrItem(0).get());
    int saved = 0;
    TTaxBaseCellLogic cell(pension.get(), [&](int n) { saved += n; }, summary.get());
    IPtr<IColumnInfo> income = pension->GetColunms()->GetItem(pension->GetColunms()->IndexOfPropName("SRE"));
    ASSERT_TRUE(income);
    TTaxBaseCellLogic::TInput input;
    bool readOnly = true;
    ASSERT_TRUE(cell.Prepare(row.get(), income->GetCaption(), input, readOnly));
    EXPECT_EQ(input, TTaxBaseCellLogic::Number);
    EXPECT_FALSE(readOnly);
    EXPECT_TRUE(cell.End(row.get(), income->GetCaption(), "abc", "ABC"));
    EXPECT_TRUE(pension->Saves.empty());
    // A text that is no amount is told and edited again.
    EXPECT_FALSE(cell.End(row.get(), income->GetCaption(), "0.00", "12ab"));
    ASSERT_EQ(Shown("ShowInfo").size(), 1u);
    EXPECT_EQ(Shown("ShowInfo")[0].rfind(income->GetCaption() + "：", 0), 0u);
    EXPECT_TRUE(pension->Saves.empty());
    EXPECT_EQ(row->GetSRE(), Currency(0));
    ASSERT_TRUE(cell.End(row.get(), income->GetCaption(), "0.00", "10000.00"));
    EXPECT_EQ(row->GetSRE(), Currency(10000));
    EXPECT_EQ(row->GetMSSD(), Currency(2500));
    EXPECT_EQ(saved, 1);
    // A column the manager does not know is not edited.
    EXPECT_FALSE(cell.Prepare(row.get(), "不存在的列", input, readOnly));
}

TEST_F(ReportEditFixture, AChangedChildEducationOfAWageRowIsAskedAboutAndANoKeepsTheRow) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    auto summary = New<TScriptedSummary>();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
    TTaxBaseCellLogic cell(wages.get(), {}, summary.get());
    IPtr<IColumnInfo> column = wages->GetColunms()->GetItem(wages->GetColunms()->IndexOfPropName("LJZXFJKC.ZNJYZC"));
    ASSERT_TRUE(column);
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(cell.End(row.get(), column->GetCaption(), "0.00", "1000.00"));
    ASSERT_EQ(Shown("AskYesNo").size(), 1u);
    EXPECT_TRUE(wages->Saves.empty());
    EXPECT_EQ(Supports<IARU_YKYJ_TaxItemGZXJ>(row.get())->GetLJZXFJKC()->GetZNJYZC(), Currency(0));
}

// ---- the dialogs offscreen ------------------------------------------------------------------

class EditorDialogs : public ReportEditFixture {
protected:
    void SetUp() override {
        ReportEditFixture::SetUp();
        SetKitModalRunner([this](QDialog& d) {
            shown_.push_back(d.objectName().toStdString());
            if (inspect_) inspect_(d);
            return int(QDialog::Rejected);
        });
    }
    std::vector<std::string> shown_;
    std::function<void(QDialog&)> inspect_;
};

TEST_F(EditorDialogs, TheWageEditorShowsTheKindsPanelsAndThePersonsData) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
    row->SetSRE(Currency(12000));
    bool checked = false;
    inspect_ = [&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QGroupBox*>("pnlZXFJKC")->isVisibleTo(&d));
        EXPECT_FALSE(d.findChild<QGroupBox*>("pnlNJLQ_SR")->isVisibleTo(&d));
        EXPECT_EQ(d.findChild<QLineEdit*>("edtSRE_GZXJ")->text(), "12000.00");
        EXPECT_FALSE(d.findChild<QComboBox*>("cbxSYGS_GZXJ")->isEnabled());
        checked = true;
    };
    EXPECT_EQ(ShowYKYJReportEdit(wages.get(), row.get(), 1, "06-02-01-00", {}, {}), -1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(shown_, std::vector<std::string>{"TFrm_YJYKReportEdit"});
}

TEST_F(EditorDialogs, AForeignersIncomeFixedByTheFormulaTakesNoTyping) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(1).get());
    wages->SetTextByPropName(row.get(), "SYGS", "公式(2) 超过90天不满183天(非高管)");
    bool checked = false;
    inspect_ = [&](QDialog& d) {
        auto* income = d.findChild<QLineEdit*>("edtSRE_GZXJ");
        EXPECT_EQ(d.findChild<QComboBox*>("cbxSYGS_GZXJ")->currentText(), QStringLiteral("公式(2) 超过90天不满183天(非高管)"));
        EXPECT_TRUE(d.findChild<QPushButton*>("btnLLMX_GZXJ")->isEnabled());
        const QString before = income->text();
        QTest::keyClicks(income, "123");
        EXPECT_EQ(income->text(), before);
        checked = true;
    };
    ShowYKYJReportEdit(wages.get(), row.get(), 1, "06-02-01-00", {}, {});
    EXPECT_TRUE(checked);
}

TEST_F(EditorDialogs, TheWizardReturnsNothingWhenCancelled) {
    std::string formula = "x";
    inspect_ = [](QDialog& d) {
        auto* wizard = static_cast<TfrmFormulaWizard*>(&d);
        wizard->rbZS_Yes->setChecked(true);
        EXPECT_EQ(wizard->edtEdtSYGS->text(), QString::fromUtf8("公式(5) 有住所居民"));
        EXPECT_FALSE(wizard->cbbEdtJZTS->isEnabled());
    };
    ShowFormulaWizard(1, formula);
    EXPECT_EQ(formula, "");
    EXPECT_EQ(shown_, std::vector<std::string>{"TfrmFormulaWizard"});
}

TEST_F(EditorDialogs, TheIncomeDetailsStayOpenOnADaysErrorWithItsHint) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(1).get());
    wages->SetTextByPropName(row.get(), "SYGS", "公式(2) 超过90天不满183天(非高管)");
    bool checked = false;
    inspect_ = [&](QDialog& d) {
        auto* details = static_cast<TfrmYKYJSREDetailsEdit*>(&d);
        d.show();
        ProcessPostedEvents();
        EXPECT_EQ(d.findChild<QLabel*>("lblXM")->text(), QStringLiteral("约翰"));
        const std::pair<const char*, const char*> typed[] = {
            {"edtJNTS", "10.3"}, {"edtJWTS", "10"}, {"edtJNZF", "6000"}, {"edtJWZF", "3000"}};
        for (const auto& [name, text] : typed) details->Edit(name)->setText(QString::fromUtf8(text));
        details->SaveClick();
        EXPECT_NE(d.result(), int(QDialog::Accepted)) << "the dialog stays";
        EXPECT_FALSE(details->Edit("edtJNTS")->CustomedHintText().isEmpty());
        EXPECT_TRUE(details->Edit("edtJWZF")->CustomedHintText().isEmpty());
        details->Edit("edtJNTS")->setText("20");
        details->SaveClick();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        checked = true;
    };
    ShowYKYJSREDetailsEdit(wages.get(), row.get());
    EXPECT_TRUE(checked);
    EXPECT_EQ(shown_, std::vector<std::string>{"TfrmYKYJSREDetailsEdit"});
    EXPECT_EQ(Supports<IARU_YKYJ_TaxItemGZXJ>(row.get())->GetSRZE(), Currency(9000));
}

}  // namespace
}  // namespace kv::test
