// The detail record editor without a window: the kinds' codes, panels and
// bindings, the tips, the enable rules, the person and the stored row, the
// checks and their messages, the save and the moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReportEditTestUtil.h"
#include "f_ARU_YKYJ_HZXMMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_FrmYJYKReportEdit.h"
#include "f_ReportHzEditLogic.h"

namespace kv::test {
namespace {

class ReportEditLogic : public ReportEditFixture {};

std::string Bound(const TReportEditLogic&, TEditKind kind, const std::string& path) {
    for (const auto& [p, field] : EditBindings(kind))
        if (p == path) return field;
    return {};
}

TEST_F(ReportEditLogic, EachKindOpensWithItsCodePanelsAndBindings) {
    IPtr<IARU_YKYJ_CategoryManager> f = GetYKYJCategoryManager();
    struct Case {
        IPtr<IARU_YKYJ_TaxItemManager> manager;
        const char* funcCode;
        const char* code;
        const char* panel;
        const char* path;
        const char* field;
    };
    const Case cases[] = {
        {f->GetTaxItemManagerGZXJ(), "06-02-01-00", "0101", "pnlZXFJKC", "LJZXFJKC.YYZHZC", "edtYYZHZCLJ"},
        {f->GetTaxItemManagerLWBC(), "06-02-02-00", "0401", "pnlQT3", "BQQTKC.YXKCDSF", "edtYXKCDSF"},
        {f->GetTaxItemManagerAccumulateLWBC(), "06-02-06-00", "0402", "pnlQT3", "BQQTKC.ZYCB", "edtZYCB"},
        {f->GetTaxItemManagerGCSD(), "06-02-03-00", "0500", "pnlQT2", "FY", "edtFY"},
        {f->GetTaxItemManagerTXQSYFSD(), "06-02-04-00", "0600", "pnlQT2", "BQQTKC.QT", "edtQT1"},
        {f->GetTaxItemManagerQNJ(), "06-02-01-01", "0103", "pnlQTKC", "BQQTKC.QT", "edtQT"},
        {f->GetTaxItemManagerNJLQ(), "06-02-01-02", "0110", "pnlNJLQ_SR", "SFYCXLQ", "cbxSFYCXLQ"},
        {f->GetTaxItemManagerTQTX(), "06-02-01-03", "0111", "pnlTQTX_KC", "YEARNUM", "edtTQTX_YearNum"},
        {f->GetTaxItemManagerGQJL(), "06-02-01-04", "0109", "pnlGQJL_SR", "LJSRE", "edtLJSRE_GQJL"},
        {f->GetTaxItemManagerJCLDHTYCXBC(), "06-02-01-05", "0108", "pnlQT2", "ZYKCDJZE", "edtZYKCDJZE3"},
        {f->GetTaxItemManagerYQFZRSR(), "06-02-01-06", "0112", "pnlQT2", "JMSE", "edtJMSE1"},
        {f->GetTaxItemManagerDWDJXZGSF(), "06-02-01-07", "0113", "pnlQT2", "BZ", "edtBZ1"},
        {f->GetTaxItemManagerNTBC(), "06-02-01-08", "0107", "pnlNTBC_SR", "FTYFS", "edtNTBC_FTYFS"},
        {f->GetTaxItemManagerSSDYXSYYLJ(), "06-02-05-00", "0114", "pnlQT2", "SRE", "edtSRE"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.manager) << c.code;
        TReportEditLogic logic(host_, c.manager.get(), nullptr, 0, c.funcCode);
        ASSERT_TRUE(logic.Open()) << c.code;
        EXPECT_EQ(logic.ItemCode(), c.code);
        EXPECT_EQ(logic.Edited()->GetSDXM(), c.code);
        EXPECT_TRUE(logic.PanelVisible("pnlNsr")) << c.code;
        EXPECT_TRUE(logic.PanelVisible(c.panel)) << c.code;
        EXPECT_EQ(Bound(logic, logic.Kind(), c.path), c.field) << c.code;
        EXPECT_TRUE(logic.Shown(c.field)) << c.code << " " << c.field;
        EXPECT_EQ(logic.Title(), c.manager->GetCaption() + " 新增");
        EXPECT_FALSE(logic.PrevVisible());
        // The person panel and the kind's own panels, no other (no tips while no cap is issued).
        std::vector<std::string> shown, expected{"pnlNsr"};
        for (const std::string& p : logic.PanelOrder())
            if (logic.PanelVisible(p)) shown.push_back(p);
        for (const char* p : EditKindDef(logic.Kind()).Panels)
            if (std::string(p) != "pnlTips") expected.push_back(p);
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << c.code;
    }
    // General labour waits for the item to be chosen.
    TReportEditLogic labour(host_, f->GetTaxItemManagerLWBC().get(), nullptr, 0, "06-02-02-00");
    ASSERT_TRUE(labour.Open());
    EXPECT_EQ(labour.Field("cbxSDXM")->Text, "－请选择－");
    EXPECT_TRUE(labour.ChoicePending());
    EXPECT_FALSE(labour.Shown("edtZYCB"));
    EXPECT_EQ(labour.Field("edtSRE")->Caption, "收入：");
    // Author's remuneration and royalties allow no donation.
    TReportEditLogic author(host_, f->GetTaxItemManagerGCSD().get(), nullptr, 0, "06-02-03-00");
    ASSERT_TRUE(author.Open());
    EXPECT_FALSE(author.Shown("edtZYKCDJZE3"));
}

TEST_F(ReportEditLogic, ARowWhoseItemTheDictionaryLacksOpensNoEditor) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
    row->SetSDXM("0199");
    TReportEditLogic logic(host_, wages.get(), row.get(), 1, "06-02-01-00");
    EXPECT_FALSE(logic.Open());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"所得项目基础数据有问题：所得项目为空，请联系主管税务机关！"});
    // The summary editor alike, and neither opens its dialog.
    kvhost::ClearUIRecords();
    auto summary = New<TScriptedSummary>();
    TReportHzEditLogic hz(wages.get(), row.get(), 1, "06-02-01-00", summary.get());
    EXPECT_FALSE(hz.Open());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"所得项目基础数据有问题：所得项目为空，请联系主管税务机关！"});
    int dialogs = 0;
    SetKitModalRunner([&](QDialog&) { return ++dialogs, int(QDialog::Rejected); });
    EXPECT_EQ(ShowYKYJReportEdit(wages.get(), row.get(), 1, "06-02-01-00", {}, {}), -1);
    EXPECT_EQ(ShowYKYJReportHzEdit(wages.get(), row.get(), 1, "06-02-01-00", {}, {}, summary.get()), -1);
    EXPECT_EQ(dialogs, 0);
}

TEST_F(ReportEditLogic, TheCapsTipJoinsTheCapsThatAreIssued) {
    const std::tuple<int64_t, int64_t, const char*> cases[] = {
        {0, 1000, "温馨提示：本地区年金可扣除上限为：1000.00元"},
        {2000, 1000, "温馨提示：本地区公积金可扣除上限为：2000.00元，年金可扣除上限为：1000.00元"},
        {2000, 0, "温馨提示：本地区公积金可扣除上限为：2000.00元"},
        {0, 0, ""},
    };
    for (const auto& [fund, annuity, tip] : cases)
        EXPECT_EQ(TReportEditLogic::CapsTip(Currency(fund), Currency(annuity)), tip) << fund << "/" << annuity;
    // The wage editor shows the month's caps, and no empty panel while none
    // is issued.
    IPtr<IARU_YKYJ_TaxItemManager> wages = GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
    const auto open = [&](std::string& tip) {
        TReportEditLogic logic(host_, wages.get(), nullptr, 0, "06-02-01-00");
        if (!logic.Open()) return false;
        tip = logic.Field("lblTips")->Text;
        return logic.PanelVisible("pnlTips");
    };
    std::string tip;
    EXPECT_FALSE(open(tip));
    EXPECT_EQ(tip, "");
    // The rules are read in turn from the average wage on.
    const auto issue = [](const char* caps) {
        install_->Exec(FormatSQL("DELETE FROM PZB_NEW WHERE LXID IN ('pjgzxxGz', 'gjjxxGz') AND KJYWRID = %d",
                                 {kAgent}));
        if (*caps)
            install_->Exec(FormatSQL("INSERT INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES ('pjgzxxGz', %d, '{}', "
                                     "'2021-01-01'), ('gjjxxGz', %d, %q, '2021-01-01')",
                                     {kAgent, kAgent, caps}));
        GetCodeDictService()->GetZHCSCodeDict()->UpdateDict(0);
    };
    issue(R"({"gjjsxLb":[{"yxqq":"20210101","yxqz":"20211231","gjjsx":"3000"}]})");
    EXPECT_TRUE(open(tip));
    EXPECT_EQ(tip, "温馨提示：本地区公积金可扣除上限为：3000.00元");
    issue("");
}

TEST_F(ReportEditLogic, OtherContinuousLabourIsOfferedFromJuly2020) {
    IPtr<IARU_YKYJ_TaxItemManager> m = GetYKYJCategoryManager()->GetTaxItemManagerAccumulateLWBC();
    for (const auto& [month, offered] : {std::pair{"202006", false}, {"202007", true}}) {
        Month(month);
        TReportEditLogic logic(host_, m.get(), nullptr, 0, "06-02-06-00");
        ASSERT_TRUE(logic.Open());
        bool has = false;
        for (const auto& item : logic.Field("cbxSDXM")->Items) has = has || item.first == "其他连续劳务报酬";
        EXPECT_EQ(has, offered) << month;
        EXPECT_EQ(logic.Shown("lblHint"), offered) << month;
    }
}

TEST_F(ReportEditLogic, TheEmploymentTypeChoosesTheContinuousLabourItem) {
    struct Case {
        const char* month;
        int type;
        const char* item;
        bool listEnabled;
    };
    const Case cases[] = {
        {"202007", 21, "保险营销员佣金收入", false},
        {"202007", 22, "证券经纪人佣金收入", false},
        {"202007", 23, "其他连续劳务报酬", false},
        {"202006", 23, "－请选择－", true},
        {"202006", 21, "保险营销员佣金收入", false},
    };
    for (const Case& c : cases) {
        Month(c.month);
        auto labour = Manager<TARU_YKYJ_TaxItemManagerAccumulateLWBC>();
        labour->Staff->Add(Person("P9", "009", "李四", "201", c.type).get());
        TReportEditLogic logic(host_, labour.get(), nullptr, 0, "06-02-06-00");
        ASSERT_TRUE(logic.Open());
        logic.PersonPicked("P9");
        EXPECT_EQ(logic.Field("cbxSDXM")->Text, c.item) << c.month << " " << c.type;
        EXPECT_EQ(logic.Field("cbxSDXM")->Enabled, c.listEnabled) << c.month << " " << c.type;
    }
}

TEST_F(ReportEditLogic, TheAnnuityPaidAtOnceHasAReasonButNoMethod) {
    auto annuity = Manager<TARU_YKYJ_TaxItemManagerNJLQ>();
    TReportEditLogic logic(host_, annuity.get(), nullptr, 0, "06-02-01-02");
    ASSERT_TRUE(logic.Open());
    logic.FieldChanged("cbxSFYCXLQ", "是");
    EXPECT_FALSE(logic.Field("cbxLQFS")->Enabled);
    EXPECT_TRUE(logic.Field("cbb_LQYY")->Enabled);
    logic.FieldChanged("cbxSFYCXLQ", "否");
    EXPECT_TRUE(logic.Field("cbxLQFS")->Enabled);
    EXPECT_FALSE(logic.Field("cbb_LQYY")->Enabled);
    EXPECT_EQ(logic.Field("cbxLQFS")->Items.size(), 4u);
}

TEST_F(ReportEditLogic, InfantCareStaysClosedBefore2022) {
    IPtr<IARU_YKYJ_TaxItemManager> wages = GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
    for (const auto& [month, open] : {std::pair{"202112", false}, {"202201", true}}) {
        Month(month);
        TReportEditLogic logic(host_, wages.get(), nullptr, 0, "06-02-01-00");
        ASSERT_TRUE(logic.Open());
        EXPECT_TRUE(logic.Field("edtZNJYZCLJ")->Enabled) << month;
        EXPECT_EQ(logic.Field("edtYYZHZCLJ")->Enabled, open) << month;
    }
}

TEST_F(ReportEditLogic, AFormulaOtherThanDomicileFixesTheIncomeOfAForeigner) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> resident = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
    TReportEditLogic a(host_, wages.get(), resident.get(), 1, "06-02-01-00");
    ASSERT_TRUE(a.Open());
    EXPECT_EQ(a.Field("cbxSYGS_GZXJ")->Text, "-请选择-");
    EXPECT_FALSE(a.Field("cbxSYGS_GZXJ")->Enabled);
    EXPECT_FALSE(a.Field("edtSRE_GZXJ")->Greyed);
    EXPECT_TRUE(a.AcceptsTyping("edtSRE_GZXJ"));

    IPtr<IARU_YKYJ_TaxItem> foreigner = Row(*wages, "0101", wages->Staff->GetNsrItem(1).get());
    wages->SetTextByPropName(foreigner.get(), "SYGS", "公式(2) 超过90天不满183天(非高管)");
    TReportEditLogic b(host_, wages.get(), foreigner.get(), 1, "06-02-01-00");
    ASSERT_TRUE(b.Open());
    EXPECT_EQ(b.Field("cbxSYGS_GZXJ")->Text, "公式(2) 超过90天不满183天(非高管)");
    EXPECT_TRUE(b.Field("cbxSYGS_GZXJ")->Enabled);
    EXPECT_TRUE(b.Field("edtSRE_GZXJ")->Greyed);
    EXPECT_TRUE(b.Field("btnLLMX_GZXJ")->Enabled);
    EXPECT_FALSE(b.AcceptsTyping("edtSRE_GZXJ"));
    // The wizard's formula with domicile frees the income again.
    host_.Formula = "公式(5) 有住所居民";
    b.FormulaHelp();
    EXPECT_FALSE(b.Field("edtSRE_GZXJ")->Greyed);
}

TEST_F(ReportEditLogic, APersonWithAStoredRowLoadsItAndSavesItAsAnUpdate) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> stored = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
    stored->SetSRE(Currency(8000));
    IPtr<IARU_YKYJ_BQZXKC> insurance = Supports<IARU_YKYJ_TaxItemGZXJ>(stored.get())->GetBQZXKC();
    insurance->SetJBYLAOBXF(Currency(640));
    insurance->SetZFGJJ(Currency(960));
    wages->Stored["P1"] = stored;
    TReportEditLogic logic(host_, wages.get(), nullptr, 0, "06-02-01-00");
    ASSERT_TRUE(logic.Open());
    logic.PersonPicked("P1");
    EXPECT_TRUE(logic.RecordExists());
    EXPECT_EQ(logic.Field("edtSRE_GZXJ")->Text, "8000.00");
    EXPECT_EQ(logic.Field("edtZFGJJ")->Text, "960.00");
    // The subtotal is no column of the grid: it is read from the record's part.
    EXPECT_EQ(logic.Field("edtBQZXKCHJ")->Text, "1600.00");
    EXPECT_FALSE(logic.Field("cbxSDXM")->Enabled);
    EXPECT_TRUE(logic.DoSave());
    EXPECT_EQ(wages->Saves, std::vector<std::string>{"SAVETYPE=UPDATE;x1"});
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"修改成功！"});
    EXPECT_TRUE(logic.Saved());
}

TEST_F(ReportEditLogic, APersonWithoutAStoredRowGetsAFreshRecordAndIsAdded) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    TReportEditLogic logic(host_, wages.get(), nullptr, 0, "06-02-01-00");
    ASSERT_TRUE(logic.Open());
    logic.FieldChanged("edtSRE_GZXJ", "6000");
    EXPECT_EQ(logic.Edited()->GetSRE(), Currency(6000));
    logic.PersonPicked("P1");
    EXPECT_FALSE(logic.RecordExists());
    EXPECT_EQ(logic.Edited()->GetSRE(), Currency(0));
    EXPECT_EQ(logic.Field("edtXM")->Text, "张三");
    EXPECT_EQ(logic.Field("edtZZLX")->Text, "居民身份证");
    logic.FieldChanged("edtSRE_GZXJ", "9000");
    int saves = 0;
    logic.SetCallbacks([&](int update) { saves += update == 0; }, {});
    EXPECT_TRUE(logic.DoSave());
    EXPECT_EQ(wages->Saves, std::vector<std::string>{"SAVETYPE=INSERT;x1"});
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"新增成功！"});
    EXPECT_EQ(saves, 1);
    // Open for the next row: a fresh record, nothing to ask on leaving.
    EXPECT_EQ(logic.Field("edtXM")->Text, "");
    EXPECT_FALSE(logic.Changed());
    EXPECT_TRUE(logic.CloseQuery());
}

TEST_F(ReportEditLogic, FindingsOfTheCheckDecideTheSave) {
    const std::string hint =
        R"([{"PropName":"SRE","ErrorMsg":"收入较高，是否继续？","Type":"Hint","HintConfirm":")" +
        GetBaseFuncs()->BoolToText(true) + R"("}])";
    struct Case {
        const char* name;
        std::string findings;
        const char* answer;
        bool saved;
        std::vector<std::string> infos;
    };
    const Case cases[] = {
        {"confirmed hint", hint, "yes", true, {"修改成功！"}},
        {"refused hint", hint, "no", false, {}},
        {"empty list", "[]", "", false, {}},
        {"error", R"([{"PropName":"BQZXKC.ZFGJJ","ErrorMsg":"住房公积金超过上限","Type":"Error"}])", "", false, {}},
    };
    for (const Case& c : cases) {
        kvhost::ClearUIRecords();
        auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
        IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
        TReportEditLogic logic(host_, wages.get(), row.get(), 1, "06-02-01-00");
        ASSERT_TRUE(logic.Open());
        wages->FindingsFail = true;
        wages->Findings = c.findings;
        kvhost::QueueUIAnswer(c.answer);
        EXPECT_EQ(logic.DoSave(), c.saved) << c.name;
        EXPECT_EQ(wages->Saves.size(), c.saved ? 1u : 0u) << c.name;
        EXPECT_EQ(Shown("ShowInfo"), c.infos) << c.name;
        if (std::string(c.name) == "error") {
            EXPECT_EQ(logic.Field("edtZFGJJ")->Hint, "住房公积金超过上限");
        }
    }
}

TEST_F(ReportEditLogic, ATextTheRecordCannotTakeIsShownAtItsFieldAndNothingIsSaved) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
    TReportEditLogic logic(host_, wages.get(), row.get(), 1, "06-02-01-00");
    ASSERT_TRUE(logic.Open());
    logic.FieldChanged("edtJBYLAOBXF", "12ab");
    logic.FieldChanged("edtZFGJJ", "300");
    EXPECT_FALSE(logic.DoSave());
    EXPECT_TRUE(wages->Saves.empty());
    ASSERT_EQ(Shown("ShowInfo").size(), 1u);
    EXPECT_EQ(Shown("ShowInfo")[0].rfind("基本养老保险费：", 0), 0u) << Shown("ShowInfo")[0];
    EXPECT_FALSE(logic.Field("edtJBYLAOBXF")->Hint.empty());
    EXPECT_EQ(Supports<IARU_YKYJ_TaxItemGZXJ>(logic.Edited())->GetBQZXKC()->GetZFGJJ(), Currency(300))
        << "the fields after it are taken";
    // Corrected, the row saves.
    kvhost::ClearUIRecords();
    logic.FieldChanged("edtJBYLAOBXF", "12");
    EXPECT_TRUE(logic.DoSave());
    EXPECT_TRUE(logic.Field("edtJBYLAOBXF")->Hint.empty());

    auto summary = New<TScriptedSummary>();
    TReportHzEditLogic hz(wages.get(), nullptr, 0, "06-02-01-00", summary.get());
    ASSERT_TRUE(hz.Open());
    hz.FieldChanged("edtSRE", "1x");
    EXPECT_FALSE(hz.DoSave());
    EXPECT_FALSE(hz.Field("edtSRE")->Hint.empty());
    EXPECT_TRUE(summary->Single.empty());
}

TEST_F(ReportEditLogic, TheSystemsRemarkIsNeitherTypedNorRemoved) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    TReportEditLogic added(host_, wages.get(), nullptr, 0, "06-02-01-00");
    ASSERT_TRUE(added.Open());
    added.PersonPicked("P1");
    added.FieldChanged("edtBZ", "上年各月均有申报且全年收入不超过6万元");
    EXPECT_FALSE(added.DoSave());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{
                                     "您填写了“上年各月均有申报且全年收入不超过6万元”备注，请删除（系统会自动生成该文案，您只需通过"
                                     "【减除费用扣除确认】功能确认名单即可）。"});
    kvhost::ClearUIRecords();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
    row->SetBZ("上年各月均有申报且全年收入不超过6万元");
    TReportEditLogic stored(host_, wages.get(), row.get(), 1, "06-02-01-00");
    ASSERT_TRUE(stored.Open());
    stored.FieldChanged("edtBZ", "");
    EXPECT_FALSE(stored.DoSave());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{
                                     "您删除了“上年各月均有申报且全年收入不超过6万元”的备注，该文案系统会自动调整，您只需通过【减除"
                                     "费用扣除确认】功能确认名单即可。"});
    EXPECT_EQ(stored.Field("edtBZ")->Text, "上年各月均有申报且全年收入不超过6万元");
    EXPECT_TRUE(wages->Saves.empty());
}

TEST_F(ReportEditLogic, TheYearsOfAnEarlyRetirementAreFromOneTo99) {
    auto early = Manager<TARU_YKYJ_TaxItemManagerTQTX>();
    TReportEditLogic logic(host_, early.get(), nullptr, 0, "06-02-01-03");
    ASSERT_TRUE(logic.Open());
    for (const auto& [years, ok] : {std::pair{"0", false}, {"100", false}, {"x", false}, {"1", true}, {"99", true}}) {
        kvhost::ClearUIRecords();
        host_.Focused.clear();
        logic.Field("edtTQTX_YearNum")->Text = years;
        EXPECT_EQ(logic.FieldLeft("edtTQTX_YearNum"), ok) << years;
        EXPECT_EQ(Shown("ShowWarning").size(), ok ? 0u : 1u) << years;
        if (!ok) {
            EXPECT_EQ(Shown("ShowWarning")[0], "分摊年度数不能小于等于0或大于99");
        }
        EXPECT_EQ(host_.Focused.size(), ok ? 0u : 1u) << years;
    }
}

TEST_F(ReportEditLogic, ChangedSpecialDeductionsOfAStoredWageRowAreAskedAbout) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
    TReportEditLogic logic(host_, wages.get(), row.get(), 1, "06-02-01-00");
    ASSERT_TRUE(logic.Open());
    logic.FieldChanged("edtZNJYZCLJ", "1000");
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(logic.DoSave());
    ASSERT_EQ(Shown("AskYesNo").size(), 1u);
    EXPECT_NE(Shown("AskYesNo")[0].find("您手工填写了累计专项附加扣除"), std::string::npos);
    EXPECT_TRUE(wages->Saves.empty());
    EXPECT_TRUE(logic.Changed());
}

TEST_F(ReportEditLogic, MovesStopBeforeASummaryRowAndChangesAreAskedAbout) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
    IPtr<IARU_YKYJ_TaxItem> summary = New<TARU_YKYJ_TaxItemHZXM>();
    summary->SetSDXM("0101");
    TReportEditLogic logic(host_, wages.get(), row.get(), 1, "06-02-01-00");
    logic.SetCallbacks({}, [&](bool, bool&, bool&) { return summary; });
    ASSERT_TRUE(logic.Open());
    logic.Move(true);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"下一条数据是汇总申报明细，不能在本页面编辑。"});
    EXPECT_FALSE(logic.NextEnabled());
    EXPECT_TRUE(logic.PrevEnabled());
    EXPECT_EQ(logic.CallerRecord(), row.get());
    // A change: the question first, "取消" stays.
    logic.FieldChanged("edtSRE_GZXJ", "100");
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("3");
    EXPECT_FALSE(logic.CloseQuery());
    EXPECT_EQ(Shown("AskThreeButtons"), std::vector<std::string>{"提示消息|您的数据尚未保存,是否保存?|保存;不保存;取消"});
    kvhost::QueueUIAnswer("2");
    EXPECT_TRUE(logic.CloseQuery());
}

TEST_F(ReportEditLogic, EachModeHasItsTitleButtonsAndFields) {
    auto wages = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
    IPtr<IARU_YKYJ_TaxItem> row = Row(*wages, "0101", wages->Staff->GetNsrItem(0).get());
    struct Case {
        int mode;
        const char* suffix;
        bool prev, saveVisible, saveEnabled, typed, person;
    };
    const Case cases[] = {
        {0, " 新增", false, true, true, true, true},
        {1, " 编辑", true, true, true, true, false},
        {-1, " 浏览", true, true, false, false, false},
        {2, " 编辑", true, false, true, true, false},
    };
    for (const Case& c : cases) {
        TReportEditLogic logic(host_, wages.get(), c.mode == 0 ? nullptr : row.get(), c.mode, "06-02-01-00");
        ASSERT_TRUE(logic.Open()) << c.mode;
        EXPECT_EQ(logic.Title(), wages->GetCaption() + c.suffix) << c.mode;
        EXPECT_EQ(logic.PrevVisible(), c.prev) << c.mode;
        EXPECT_EQ(logic.SaveVisible(), c.saveVisible) << c.mode;
        EXPECT_EQ(logic.SaveEnabled(), c.saveEnabled) << c.mode;
        EXPECT_EQ(!logic.Field("edtSRE_GZXJ")->ReadOnly, c.typed) << c.mode;
        EXPECT_EQ(logic.Field("cbxSYGS_GZXJ")->Enabled, c.mode == 0) << c.mode << ": open until a resident is picked";
        EXPECT_EQ(logic.Field("edtXM")->Enabled, c.person) << c.mode;
        EXPECT_FALSE(logic.Field("edtQSRQ")->Enabled) << c.mode;
    }
}

// A text typed into a field as the clerk does: in, typed, out.
void Type(TReportEditLogic& logic, const std::string& field, const std::string& text) {
    logic.FieldEntered(field);
    logic.FieldChanged(field, text);
    logic.FieldLeft(field);
}

TEST_F(ReportEditLogic, TheExemptIncomeFollowsTheIncomeOfTheKindsThatDeriveIt) {
    auto author = Manager<TARU_YKYJ_TaxItemManagerGCSD>();
    auto pension = Manager<TARU_YKYJ_TaxItemManagerSSDYXSYYLJ>();
    TReportEditLogic a(host_, author.get(), nullptr, 0, "06-02-03-00");
    TReportEditLogic p(host_, pension.get(), nullptr, 0, "06-02-01-08");
    ASSERT_TRUE(a.Open());
    ASSERT_TRUE(p.Open());
    struct Step {
        TReportEditLogic& logic;
        const char *field, *text, *exempt, *why;
    };
    const Step steps[] = {
        {a, "edtSRE", "1000", "60.00", "30 % of income less expenses of 800"},
        {a, "edtMSSD", "50", "60.00", "never below that"},
        {a, "edtMSSD", "100", "100", "more may be exempt"},
        {p, "edtSRE", "10000", "2500.00", "the pension's exempt quarter"},
    };
    for (const Step& s : steps) {
        Type(s.logic, s.field, s.text);
        EXPECT_EQ(s.logic.Field("edtMSSD")->Text, s.exempt) << s.why;
    }
    EXPECT_EQ(a.Field("edtFY")->Text, "800.00");
}

}  // namespace
}  // namespace kv::test
