// The income-record dialog's logic over the real kind managers of a
// scratch month, the user's answers scripted: the person check, saves and
// their messages, browse and the close question, the findings at the
// fields, and the rules of the kinds (formula, termination, pension,
// labour sub-items, lapsed pension, property-transfer rates, the split).
#include <gtest/gtest.h>

#include <map>

#include <algorithm>

#include "UI/HeadlessUI.h"
#include "f_CodeDictIntf.h"
#include "f_FJMEditForm.h"
#include "f_FJMEditLogic.h"
#include "kinds/FJMWageTestEnv.h"

namespace kv::test {
namespace {

class THost : public TFJMEditHost {
public:
    std::string Formula;
    std::vector<std::string> Focused;
    std::function<bool(IARU_FJM_TaxItemManager*, IARU_FJM_TaxItem*)> Split;
    std::string FormulaWizard() override { return Formula; }
    bool SplitDetails(IARU_FJM_TaxItemManager* m, IARU_FJM_TaxItem* r) override { return Split && Split(m, r); }
    void Focus(const std::string& control) override { Focused.push_back(control); }
};

std::vector<std::string> Infos() {
    std::vector<std::string> out;
    for (const auto& r : kvhost::UIRecords())
        if (r.Kind == "ShowInfo" || r.Kind == "ShowError" || r.Kind == "ShowWarning") out.push_back(r.Text);
    return out;
}

bool Told(const std::string& text) {
    const auto infos = Infos();
    return std::find(infos.begin(), infos.end(), text) != infos.end();
}

std::vector<std::string> Texts(const TEditField& f) {
    std::vector<std::string> out;
    for (const auto& item : f.Items) out.push_back(item.first);
    return out;
}

class FJMEditLogicTest : public FJMWage {
protected:
    void SetUp() override {
        FJMWage::SetUp();
        kvhost::ClearUIRecords();
    }
    void AnnualAverageWage(const char* amount) {
        const auto issue = [&](const char* rule, const std::string& text) {
            install_->Exec(FormatSQL(
                "INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES (%q, 7, %q, '2020-01-01')",
                {rule, text}));
        };
        issue("pjgzxxGz", std::string(R"({"npjgzLb":[{"yxqq":"20190101","yxqz":"20991231","pjgz":")") + amount +
                              "\"}]}");
        for (const char* rule : {"gjjxxGz", "njxxGz", "cjrjmsxGz"}) issue(rule, "{}");
        IPtr<IZHCSCodeDict> dict = GetCodeDictService()->GetZHCSCodeDict();
        ASSERT_EQ(dict->UpdateDict(0), 0) << dict->GetErrorInfo()->GetErrorMsg();
    }
    std::unique_ptr<TFJMEditLogic> Open(IARU_FJM_TaxItemManager* m, int mode = 0, IARU_FJM_TaxItem* source = nullptr) {
        auto logic = std::make_unique<TFJMEditLogic>(host_, m, source, mode);
        EXPECT_TRUE(logic->Open()) << ::testing::PrintToString(Infos());
        return logic;
    }
    int Rows(const char* where = "1") {
        return std::stoi(install_->Value(std::string("SELECT COUNT(*) FROM ARU_FJM_LDSDB WHERE ") + where));
    }
    std::string Name(const std::string& code) {
        return GetCodeDictService()->GetSDXMCodeDict()->GetNameByCode(code).Text();
    }
    THost host_;
};

TEST_F(FJMEditLogicTest, NoPersonIsRefusedWithFocusOnTheWorkNumberAndNothingSaved) {
    auto logic = Open(wages_.get());
    EXPECT_EQ(logic->Title(), wages_->GetCaption() + " 新增");
    logic->FieldChanged("edtEdtSRE", "20000");
    EXPECT_FALSE(logic->DoSave());
    EXPECT_TRUE(Told(kFJMNoPerson));
    EXPECT_EQ(host_.Focused, std::vector<std::string>{"edtGH"});
    EXPECT_EQ(logic->Field("edtEdtSRE")->Text, "20000");
    EXPECT_EQ(Rows(), 0);
}

TEST_F(FJMEditLogicTest, AnAddClearsThePersonKeepsThePeriodAndTheNextAddIsNew) {
    auto logic = Open(wages_.get());
    const std::string from = logic->Field("dtpEdtQSRQ")->Text;
    EXPECT_EQ(from, "2021-03-01");
    logic->PersonPicked("P1");
    EXPECT_EQ(logic->Field("edtXM")->Text, "John Smith");
    EXPECT_FALSE(logic->Field("edtEdtZZLX")->Text.empty());
    logic->FieldChanged("edtEdtSRE", "20000");
    // The recalculation fills the other figures, the typed one stays.
    EXPECT_EQ(logic->Field("edtEdtSRE")->Text, "20000");
    EXPECT_NE(logic->Field("edtEdtYNSSDE")->Text, "");
    ASSERT_TRUE(logic->DoSave()) << ::testing::PrintToString(Infos());
    EXPECT_TRUE(Told("新增成功！"));
    EXPECT_TRUE(logic->Saved());
    EXPECT_EQ(logic->Field("edtGH")->Text, "");
    EXPECT_EQ(logic->Field("edtXM")->Text, "");
    EXPECT_EQ(logic->Field("edtEdtZZLX")->Text, "");
    EXPECT_EQ(logic->Field("dtpEdtQSRQ")->Text, from);
    EXPECT_EQ(Rows("NSRID = 'P1' AND SRE = 20000"), 1);
    logic->PersonPicked("P2");
    logic->FieldChanged("edtEdtSRE", "15000");
    ASSERT_TRUE(logic->DoSave());
    EXPECT_EQ(Rows(), 2);
}

TEST_F(FJMEditLogicTest, AStoredRowLoadsForItsPersonAndSavesAsAnUpdate) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000")}), 0) << Error();
    IPtr<IARU_FJM_TaxItems> rows;
    ASSERT_EQ(wages_->LoadObjects(rows, true, nullptr, nullptr, nullptr, false), 0) << Error();
    ASSERT_EQ(rows->GetCount(), 1);
    // Picking the person in an add loads the stored row.
    auto add = Open(wages_.get());
    add->PersonPicked("P1");
    EXPECT_TRUE(add->Exists());
    EXPECT_EQ(add->Field("edtEdtSRE")->Text.rfind("18000", 0), 0u) << add->Field("edtEdtSRE")->Text;
    // Editing it: person locked, "修改成功！", one row.
    auto edit = Open(wages_.get(), 1, rows->GetTaxItem(0).get());
    EXPECT_EQ(edit->Title(), wages_->GetCaption() + " 编辑");
    EXPECT_FALSE(edit->Field("edtGH")->Enabled);
    edit->FieldChanged("edtEdtSRE", "19000");
    ASSERT_TRUE(edit->DoSave()) << ::testing::PrintToString(Infos());
    EXPECT_TRUE(Told("修改成功！"));
    EXPECT_EQ(Rows("NSRID = 'P1' AND SRE = 19000"), 1);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(edit->Source()->GetSRE(), Money("19000"));
}

TEST_F(FJMEditLogicTest, BrowseHidesSaveDisablesInputAndClosesWithoutAQuestion) {
    ASSERT_EQ(Save(*wages_, {Wage("P1", "18000")}), 0) << Error();
    IPtr<IARU_FJM_TaxItems> rows;
    ASSERT_EQ(wages_->LoadObjects(rows, true, nullptr, nullptr, nullptr, false), 0);
    auto logic = Open(wages_.get(), 2, rows->GetTaxItem(0).get());
    EXPECT_EQ(logic->Title(), Name("0102") + " 浏览");
    EXPECT_FALSE(logic->SaveVisible());
    for (const std::string& name : logic->Order()) EXPECT_FALSE(logic->Field(name)->Enabled) << name;
    EXPECT_EQ(logic->AskSaveOnClose(), 0);
    EXPECT_TRUE(logic->MayClose());
    EXPECT_TRUE(kvhost::UIRecords().empty());
}

TEST_F(FJMEditLogicTest, TheCloseQuestionCancelledKeepsTheDialogAndTheTypedValues) {
    auto logic = Open(wages_.get());
    EXPECT_EQ(logic->AskSaveOnClose(), 0);
    logic->PersonPicked("P1");
    logic->FieldChanged("edtEdtSRE", "12345");
    kvhost::QueueUIAnswer("3");
    EXPECT_FALSE(logic->MayClose());
    EXPECT_EQ(logic->Field("edtEdtSRE")->Text, "12345");
    // "保存" with a failing check keeps it open too.
    auto none = Open(wages_.get());
    none->FieldChanged("edtEdtSRE", "1");
    kvhost::QueueUIAnswer("1");
    EXPECT_FALSE(none->MayClose());
    EXPECT_EQ(Rows(), 0);
}

TEST_F(FJMEditLogicTest, FindingsShowErrorsAtTheirControlsAndLetHintsPass) {
    auto logic = Open(wages_.get());
    struct Case {
        const char* errors;
        int result;
        const char* control;
    } cases[] = {
        {R"([{"PropName":"SRE","ErrorMsg":"收入不能为负","Type":"Error"}])", -1, "edtEdtSRE"},
        {R"([{"PropName":"SRE","ErrorMsg":"请核对","Type":"Hint"}])", 0, nullptr},
        {R"([{"PropName":"LJXQSR","ErrorMsg":"x","Type":"Error"}])", -1, "edtLJXQSR"},
        {R"([{"PropName":"NOSUCH","ErrorMsg":"x","Type":"Error"}])", -1, nullptr},
        {"", -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errors);
        logic->ClearHints();
        logic->Edited()->SetErrorMsg(c.errors);
        EXPECT_EQ(logic->DoSetVerifyInfos(), c.result);
        if (c.control) { EXPECT_FALSE(logic->Field(c.control)->Hint.empty()); }
        if (c.result == 0) { EXPECT_TRUE(logic->Field("edtEdtSRE")->Hint.empty()); }
    }
    EXPECT_TRUE(Told("错误信息不明确，请确认！"));
}

TEST_F(FJMEditLogicTest, AnOfferedFormulaGreysTheIncomeAndTheSplitGivesIt) {
    auto logic = Open(wages_.get());
    logic->PersonPicked("P1");
    const TEditField& formula = *logic->Field("cbxSYGS");
    ASSERT_EQ(formula.Items.size(), 8u);
    EXPECT_EQ(formula.Text, kFJMChooseFormula);
    EXPECT_TRUE(logic->AcceptsTyping("edtEdtSRE"));
    logic->FieldChanged("cbxSYGS", formula.Items[7].first);  // code "6"
    EXPECT_TRUE(logic->IncomeGreyed());
    EXPECT_FALSE(logic->AcceptsTyping("edtEdtSRE"));
    host_.Split = [](IARU_FJM_TaxItemManager* m, IARU_FJM_TaxItem* r) {
        TFJMSREDetailsLogic split(m, r);
        if (!split.Init()) return false;
        for (const auto& [name, text] : {std::pair{"JNTS", "10"}, {"JWTS", "30"}, {"JNZF", "30000"}, {"JWZF", "10000"}})
            EXPECT_TRUE(split.Take(name, text));
        EXPECT_EQ(split.Value("TS"), "40.00");
        EXPECT_EQ(split.Value("SRE"), "40000.00");
        return split.Save();
    };
    logic->SplitDetails();
    EXPECT_EQ(logic->Edited()->GetSRE(), Money("10000"));
    EXPECT_EQ(logic->Field("edtEdtSRE")->Text.rfind("10000", 0), 0u) << logic->Field("edtEdtSRE")->Text;
    logic->FieldChanged("cbxSYGS", kFJMChooseFormula);
    EXPECT_FALSE(logic->IncomeGreyed());
    EXPECT_EQ(Supports<IARU_FJM_TaxItemWorkDays>(logic->Edited())->GetSYGS(), "");
}

TEST_F(FJMEditLogicTest, TheSplitRefusesABadDayCountAndLeavesTheRecordAlone) {
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> wage = Wage("P1", "5000");
    TFJMSREDetailsLogic split(wages_.get(), wage.get());
    ASSERT_TRUE(split.Init());
    EXPECT_FALSE(split.Take("JNTS", "abc"));
    EXPECT_FALSE(split.Hint("JNTS").empty());
    EXPECT_FALSE(split.Save());
    EXPECT_EQ(wage->GetSRE(), Money("5000"));
    EXPECT_TRUE(wage->GetJNTS().IsZero());
}

TEST_F(FJMEditLogicTest, AFormulaTheListDoesNotOfferLeavesItOnThePlaceholder) {
    auto logic = Open(wages_.get());
    logic->PersonPicked("P1");
    host_.Formula = GetCodeDictService()->GetSYGSCodeDict()->GetSYGS7Name();
    logic->FormulaHelp();
    EXPECT_EQ(logic->Field("cbxSYGS")->Text, kFJMChooseFormula);
    EXPECT_FALSE(logic->IncomeGreyed());
}

TEST_F(FJMEditLogicTest, TerminationExemptsUpToThreeAverageWages) {
    AnnualAverageWage("100000");
    IPtr<IARU_FJM_TaxItemManager> m = ARU_FJM_TaxItemManagerJCLDHTYCXBC();
    ASSERT_EQ(m->Init(), 0);
    auto logic = Open(m.get());
    EXPECT_TRUE(logic->Shown("lblTips"));
    EXPECT_EQ(logic->Field("lblTips")->Text, "温馨提示：本地年平均工资为：100000.00元");
    logic->PersonPicked("P1");
    logic->FieldChanged("edtEdtSRE", "250000");
    EXPECT_EQ(logic->Field("edtEdtMSSD")->Text, "250000.00");
    logic->FieldChanged("edtEdtSRE", "450000");
    EXPECT_EQ(logic->Field("edtEdtMSSD")->Text, "300000.00");
    kvhost::ClearUIRecords();
    logic->FieldChanged("edtEdtMSSD", "300000.01");
    EXPECT_TRUE(Told(kFJMExemptOverLimit));
    EXPECT_EQ(logic->Field("edtEdtMSSD")->Text, "300000.01");
}

TEST_F(FJMEditLogicTest, PensionExemptionIsAQuarterOfTheIncomeOnLeavingIt) {
    IPtr<IARU_FJM_TaxItemManager> m = ARU_FJM_TaxItemManagerSSDYXSYYLJ();
    ASSERT_EQ(m->Init(), 0);
    auto logic = Open(m.get());
    logic->PersonPicked("P1");
    logic->FieldChanged("edtEdtSRE", "8000");
    logic->FieldLeft("edtEdtSRE");
    EXPECT_EQ(logic->Field("edtEdtMSSD")->Text, "2000.00");
    logic->FieldChanged("edtEdtMSSD", "100");
    logic->FieldLeft("edtEdtMSSD");
    EXPECT_EQ(logic->Field("edtEdtMSSD")->Text, "2000.00");
}

TEST_F(FJMEditLogicTest, LabourSubItemsFollowTheEmploymentTypeAndMustBeChosen) {
    IPtr<IARU_FJM_TaxItemManager> m = ARU_FJM_TaxItemManagerLWBC();
    ASSERT_EQ(m->Init(), 0);
    auto logic = Open(m.get());
    // An intern is offered all four, an insurance agent the agent's own.
    logic->PersonPicked("I1");
    const TEditField& sub = *logic->Field("cbbEdtSDXM");
    EXPECT_EQ(Texts(sub), (std::vector<std::string>{kFJMChoose, Name("0402"), Name("0403"), Name("0401"), Name("0499")}));
    logic->PersonPicked("A1");
    EXPECT_EQ(logic->Field("edtXM")->Text, "Agent Ames");
    EXPECT_EQ(Texts(sub), (std::vector<std::string>{kFJMChoose, Name("0402"), Name("0401"), Name("0499")}));
    EXPECT_EQ(sub.Text, kFJMChoose);
    EXPECT_FALSE(logic->DoSave());
    EXPECT_TRUE(Told(kFJMChooseSubItem));
    EXPECT_EQ(host_.Focused.back(), "cbbEdtSDXM");
    logic->FieldChanged("cbbEdtSDXM", Name("0401"));
    EXPECT_EQ(logic->Code(), "0401");
    logic->FieldChanged("edtEdtSRE", "5000");
    // The rate list shows the record's rate.
    EXPECT_EQ(Money(logic->Field("cbbEdtSL")->Text), logic->Edited()->GetSL())
        << ::testing::PrintToString(Texts(*logic->Field("cbbEdtSL"))) << " " << m->GetTextByPropName(logic->Edited(), "SL");
    ASSERT_TRUE(logic->DoSave()) << ::testing::PrintToString(Infos());
    EXPECT_EQ(Rows("NSRID = 'A1' AND SDXM = '0401' AND SRE = 5000"), 1);
    // Back on the placeholder for the next person.
    EXPECT_EQ(logic->Field("cbbEdtSDXM")->Text, kFJMChoose);
}

TEST_F(FJMEditLogicTest, TheLapsedPensionItemCannotBeSavedAndClosesWithoutAQuestion) {
    IPtr<IARU_FJM_TaxItemManager> m = ARU_FJM_TaxItemManagerLGH();
    ASSERT_EQ(m->Init(), 0);
    auto logic = Open(m.get());
    logic->PersonPicked("P1");
    logic->FieldChanged("cbbEdtSDXM", Name("0708"));
    EXPECT_FALSE(logic->SaveEnabled());
    logic->FieldChanged("edtEdtSRE", "400");
    EXPECT_EQ(logic->AskSaveOnClose(), 2);
    logic->FieldChanged("cbbEdtSDXM", Name("0704"));
    EXPECT_TRUE(logic->SaveEnabled());
    // Exempt interest: the exemption is the whole income.
    logic->FieldChanged("edtEdtSRE", "900");
    EXPECT_EQ(logic->Edited()->GetMSSD(), Money("900"));
}

TEST_F(FJMEditLogicTest, PropertyTransferRatesFollowTheProof) {
    IPtr<IARU_FJM_TaxItemManager> m = ARU_FJM_TaxItemManagerCCZRSD();
    ASSERT_EQ(m->Init(), 0);
    auto logic = Open(m.get());
    logic->PersonPicked("P1");
    logic->FieldChanged("cbbEdtSDXM", Name("0904"));
    EXPECT_EQ(logic->Field("rbSFTGCCYZ")->Text, kFJMProofNo);
    EXPECT_EQ(Texts(*logic->Field("cbbEdtSL")), (std::vector<std::string>{"3.00", "2.00"}));
    EXPECT_FALSE(logic->Field("edtEdtCCYZ")->Enabled);
    logic->FieldChanged("rbSFTGCCYZ", kFJMProofYes);
    EXPECT_EQ(Texts(*logic->Field("cbbEdtSL")), std::vector<std::string>{"20.00"});
    EXPECT_TRUE(logic->Field("edtEdtCCYZ")->Enabled);
    logic->FieldChanged("cbbEdtSDXM", Name("0905"));
    EXPECT_EQ(Texts(*logic->Field("rbSFTGCCYZ")), std::vector<std::string>{kFJMProofYes});
    EXPECT_EQ(Texts(*logic->Field("cbbEdtSL")), std::vector<std::string>{"20.00"});
}

TEST_F(FJMEditLogicTest, EachKindShowsItsOwnControls) {
    struct Case {
        const char* kind;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {"WJRZCGZXJ", {"cbxSYGS", "btnLLMX", "cbbEditJCFY"}, {"edtEdtFY", "cbbEdtSDXM"}},
        {"WJRYSYJJ", {"cbxSYGS"}, {"cbbEditJCFY"}},
        {"GCSD", {"edtEdtFY"}, {"edtQT", "cbbEditJCFY", "cbxSYGS"}},
        {"TXQSYFSD", {"cbbXDSL", "edtEdtXDJM", "edtEdtFY"}, {"edtQT"}},
        {"JCLDHTYCXBC", {"lblTips"}, {"cbbEdtSJGZNXS", "cbbEditJCFY"}},
        {"CCZRSD", {"rbSFTGCCYZ", "edtEdtCCYZ", "edtQT"}, {"edtEdtSSKCS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const TFJMEditKind* kind = FJMEditKindOf(c.kind);
        ASSERT_TRUE(kind);
        for (const char* s : c.shown) EXPECT_TRUE(FJMControlShown(s, *kind)) << s;
        for (const char* h : c.hidden) EXPECT_FALSE(FJMControlShown(h, *kind)) << h;
    }
}

TEST_F(FJMEditLogicTest, LabelsOfBoundFieldsCarryTheirFieldHelp) {
    auto logic = Open(wages_.get());
    std::map<std::string, std::string> hints;
    for (const auto& [control, hint] : logic->LabelHints()) hints[control] = hint;
    EXPECT_EQ(hints["edtEdtSRE"], "本期取得的税前收入，不含免税收入。");
    EXPECT_EQ(hints["edtEdtJMSE"], "填写依法减免的税额，并在减免事项附表中填写明细。");
    EXPECT_EQ(hints.count("edtEdtYNSE"), 0u);  // no help for the tax
    // A kind that hides the exemption gives it no hint.
    auto labour = Open(ARU_FJM_TaxItemManagerLWBC().get());
    for (const auto& [control, hint] : labour->LabelHints())
        EXPECT_TRUE(FJMControlShown(control, *FJMEditKindOf("LWBC"))) << control;
}

}  // namespace
}  // namespace kv::test
