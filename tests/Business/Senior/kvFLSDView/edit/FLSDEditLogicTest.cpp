// The classified-income row editor's logic over the real kind managers,
// the answers scripted: the base (no item, no person, the add that starts
// an empty record, the close question, a finding at its field, a stored
// row of the person taken up) and the kinds' rules (the income item to
// choose, tax-free items, the reduced ratio, summary filing not opened,
// the lapsed pension item, the income limit, the transfer's voucher and
// rates), and the shared cell editor with the classified-income rules.
#include <gtest/gtest.h>

#include "FLSDListTestEnv.h"
#include "f_FLSDEditLogic.h"
#include "f_TaxCellEditLogic.h"

namespace kv::test {
namespace {

class THost : public TFLSDEditHost {
public:
    std::vector<std::string> Focused;
    void Focus(const std::string& control) override { Focused.push_back(control); }
};

class FLSDEditLogicTest : public FLSDViewRows {
protected:
    std::string Item(const char* code) { return Items()->GetNameByCode(code).Text(); }
    // An add dialog with 张三 picked and the item chosen.
    std::unique_ptr<TFLSDEditLogic> Adding(IARU_FLSD_TaxItemManager& m, TFLSDKindId kind, const char* item,
                                           const char* nsrid = "P1") {
        auto logic = std::make_unique<TFLSDEditLogic>(host_, kind, &m, nullptr);
        EXPECT_TRUE(logic->Execute(0));
        logic->PersonPicked(nsrid);
        if (item) logic->FieldChanged(logic->Kind().ItemControl, Item(item));
        return logic;
    }
    std::string Text(TFLSDEditLogic& l, const char* field) { return l.Field(field)->Text; }
    std::vector<std::string> Choices(TFLSDEditLogic& l, const char* field) {
        std::vector<std::string> out;
        for (const auto& item : l.Field(field)->Items) out.push_back(item.first);
        return out;
    }
    // Summary filing of the group opened by the office's settings, and closed again.
    IPtr<IHZSBKTXXCodeDict> OpenSummaryFiling(const std::string& group) {
        install_->Exec("INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES "
                       "('hzsbktxx', 7, '{\"hzsbktxxLb\":[\"" + group + "\"]}', '2021-01-01 10:00:00')");
        IPtr<IHZSBKTXXCodeDict> opened = GetCodeDictService()->GetHZSBKTXXCodeDict();
        EXPECT_EQ(opened->UpdateDict(0), 0);
        EXPECT_TRUE(opened->IsItemEnabled(group));
        return opened;
    }
    void CloseSummaryFiling(IHZSBKTXXCodeDict& opened) {
        install_->Exec("DELETE FROM PZB_NEW WHERE LXID = 'hzsbktxx'");
        opened.UpdateDict(0);
    }
    // A new row switched to summary filing: offered, chosen, its person the
    // summary one with the person boxes off.
    void ChooseSummary(TFLSDEditLogic& logic) {
        EXPECT_EQ(Choices(logic, "rbSBFS"), (std::vector<std::string>{kFLSDDetail, kFLSDSummary}));
        EXPECT_FALSE(logic.Field("lbl_sumHint")->Visible);
        logic.FieldChanged("rbSBFS", kFLSDSummary);
        EXPECT_TRUE(logic.Summary());
        EXPECT_EQ(Text(logic, "edtXM"), kFLSDSummary);
        for (const char* box : {"edtGH", "edtXM", "edtZZHM"}) EXPECT_FALSE(logic.Field(box)->Enabled) << box;
    }
    THost host_;
};

TEST_F(FLSDEditLogicTest, ARowWithoutAnIncomeItemDoesNotOpen) {
    IPtr<IARU_FLSD_TaxItem> row;
    ASSERT_EQ(lgh_->NewTaxItem(row), 0);
    row->SetSDXM("");
    TFLSDEditLogic logic(host_, TFLSDKindId::LGH, lgh_.get(), row.get());
    EXPECT_FALSE(logic.Execute(1));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{kFLSDNoItem});
}

TEST_F(FLSDEditLogicTest, SavingWithoutAPersonIsRefusedWithTheFocusOnTheWorkNumber) {
    TFLSDEditLogic logic(host_, TFLSDKindId::LGH, lgh_.get(), nullptr);
    ASSERT_TRUE(logic.Execute(0));
    EXPECT_EQ(logic.Title(), "利息股息红利所得 新增");
    EXPECT_FALSE(logic.DoSave());
    EXPECT_EQ(Shown("ShowInfo").back(), kFLSDNoPerson);
    EXPECT_EQ(host_.Focused, std::vector<std::string>{"edtGH"});
    EXPECT_EQ(StoredRows(), 0);
}

TEST_F(FLSDEditLogicTest, APersonWithoutAnItemIsAskedForOne) {
    auto logic = Adding(*lgh_, TFLSDKindId::LGH, nullptr);
    EXPECT_EQ(Text(*logic, "cbbEdtSDXM"), kFLSDChoose) << "the item is chosen after the person";
    EXPECT_EQ(Text(*logic, "edtXM"), "张三");
    EXPECT_FALSE(logic->DoSave());
    EXPECT_EQ(Shown("ShowInfo").back(), kFLSDChooseItem);
    EXPECT_EQ(host_.Focused.back(), "cbbEdtSDXM");
}

TEST_F(FLSDEditLogicTest, AnAddSavesComputesAndStartsAnEmptyRecord) {
    auto logic = Adding(*lgh_, TFLSDKindId::LGH, "0799");
    int refreshed = -1;
    logic->SetRefresh([&](int what) { refreshed = what; });
    logic->FieldChanged("edtEdtSRE", "1234.56");
    EXPECT_EQ(Text(*logic, "edtEdtYNSE"), "246.91");
    ASSERT_TRUE(logic->DoSave()) << ::testing::PrintToString(Shown("ShowInfo"));
    EXPECT_EQ(Shown("ShowInfo").back(), "新增成功！");
    EXPECT_EQ(refreshed, 0);
    EXPECT_TRUE(logic->Saved());
    EXPECT_EQ(install_->Value("SELECT SDXM || ' ' || SRE || ' ' || YNSE FROM ARU_FLSD_MXB"), "0799 1234.56 246.91");
    EXPECT_EQ(lgh_->GetTaxItems()->GetCount(), 1) << "the list's rows take the new one";
    for (const char* f : {"edtGH", "edtXM", "edtZZHM", "edtEdtZZLX"}) EXPECT_EQ(Text(*logic, f), "") << f;
    EXPECT_EQ(Text(*logic, "cbbEdtSDXM"), kFLSDChoose);
    EXPECT_EQ(logic->AskSaveOnClose(), 0) << "the empty record asks nothing on closing";
}

TEST_F(FLSDEditLogicTest, AChangedRemarkAsksOnClosingAndCancelKeepsIt) {
    Saved(*lgh_, "P1", "0799", "100");
    IPtr<IARU_FLSD_TaxItems> loaded = lgh_->GetTaxItems();
    ASSERT_EQ(lgh_->LoadObjects(loaded, true, nullptr, nullptr, lgh_->GetQueryCondition().get(), false), 0);
    IPtr<IARU_FLSD_TaxItem> row = lgh_->GetTaxItems()->GetTaxItem(0);
    TFLSDEditLogic logic(host_, TFLSDKindId::LGH, lgh_.get(), row.get());
    ASSERT_TRUE(logic.Execute(1));
    EXPECT_EQ(logic.AskSaveOnClose(), 0);
    logic.FieldChanged("edtEdtBZ", "补发");
    kvhost::QueueUIAnswer("3");
    EXPECT_FALSE(logic.MayClose());
    const auto asked = kvhost::UIRecords().back();
    EXPECT_EQ(asked.Text.find("您的数据尚未保存,是否保存?") != std::string::npos, true) << asked.Text;
    EXPECT_EQ(Text(logic, "edtEdtBZ"), "补发");
    kvhost::QueueUIAnswer("1");
    EXPECT_TRUE(logic.MayClose());
    EXPECT_EQ(Shown("ShowInfo").back(), "修改成功！");
    EXPECT_EQ(install_->Value("SELECT BZ FROM ARU_FLSD_MXB"), "补发");
}

TEST_F(FLSDEditLogicTest, AnErrorOfTheIncomeIsShownAtItsFieldAndNothingIsSaved) {
    auto logic = Adding(*lgh_, TFLSDKindId::LGH, "0799");
    logic->FieldChanged("edtEdtSRE", "-1");
    EXPECT_FALSE(logic->DoSave());
    EXPECT_FALSE(logic->Field("edtEdtSRE")->Hint.empty()) << logic->TaxItem()->GetErrorMsg();
    EXPECT_EQ(StoredRows(), 0);
}

TEST_F(FLSDEditLogicTest, APersonsStoredRowIsTakenUpAndUpdated) {
    Saved(*lgh_, "P1", "0799", "100");
    lgh_->SetCheckRepeatNsr(true);
    auto logic = Adding(*lgh_, TFLSDKindId::LGH, "0799");
    EXPECT_TRUE(logic->ExistingRow());
    EXPECT_EQ(Text(*logic, "edtEdtSRE"), "100.00");
    logic->FieldChanged("edtEdtSRE", "200");
    ASSERT_TRUE(logic->DoSave());
    EXPECT_EQ(Shown("ShowInfo").back(), "修改成功！");
    EXPECT_EQ(install_->Value("SELECT group_concat(SRE) FROM ARU_FLSD_MXB"), "200");
}

TEST_F(FLSDEditLogicTest, TheInterestKindsRules) {
    auto logic = Adding(*lgh_, TFLSDKindId::LGH, "0704");
    logic->FieldChanged("edtEdtSRE", "5000");
    EXPECT_EQ(Text(*logic, "edtEdtMSSD"), "5000.00") << "国债利息 is tax-free";
    // The reduced ratio only for 0701, 0702 and 0709.
    for (const auto& [code, on] : {std::pair{"0701", true}, {"0702", true}, {"0709", true}, {"0703", false},
                                   {"0799", false}}) {
        logic->FieldChanged("cbbEdtSDXM", Item(code));
        EXPECT_EQ(logic->Field("cbbEdtJJBL")->Enabled, on) << code;
    }
    EXPECT_EQ(Choices(*logic, "cbbEdtJJBL"), (std::vector<std::string>{"0", "50", "100"}));
    // Summary filing not opened for "0700".
    EXPECT_EQ(Choices(*logic, "rbSBFS"), std::vector<std::string>{kFLSDDetail});
    EXPECT_TRUE(logic->Field("lbl_sumHint")->Visible);
    EXPECT_EQ(Text(*logic, "lbl_sumHint"), "(如需汇总申报，请先前往办税服务厅进行开通)");
    // The lapsed pension item: no save, no question.
    logic->FieldChanged("cbbEdtSDXM", Item("0708"));
    EXPECT_FALSE(logic->SaveEnabled());
    logic->FieldChanged("edtEdtBZ", "x");
    EXPECT_EQ(logic->AskSaveOnClose(), 2);
    // The income limit.
    logic->FieldChanged("cbbEdtSDXM", Item("0799"));
    logic->FieldChanged("edtEdtSRE", "10000000000000");
    EXPECT_EQ(Shown("ShowInfo").back(), "超过最大值:10000000000000");
    EXPECT_EQ(Text(*logic, "edtEdtSRE"), "10000000000000") << "the typed income stays";
}

TEST_F(FLSDEditLogicTest, AnotherItemOfANewRowClearsTheAmountsTyped) {
    auto logic = Adding(*lgh_, TFLSDKindId::LGH, "0799");
    logic->FieldChanged("edtEdtSRE", "1000");
    EXPECT_EQ(Text(*logic, "edtEdtYNSE"), "200.00");
    logic->FieldChanged("cbbEdtSDXM", Item("0703"));
    EXPECT_EQ(Text(*logic, "edtEdtSRE"), "0.00");
    EXPECT_EQ(Text(*logic, "edtEdtYNSE"), "0.00");
    EXPECT_EQ(logic->TaxItem()->GetSDXM(), "0703");
    EXPECT_EQ(Text(*logic, "edtXM"), "张三") << "the person stays";
}

TEST_F(FLSDEditLogicTest, OpenedSummaryFilingSavesARowOfTheSummaryPerson) {
    IPtr<IHZSBKTXXCodeDict> opened = OpenSummaryFiling("0700");
    ASSERT_TRUE(opened->IsItemEnabled("0700"));
    TFLSDEditLogic logic(host_, TFLSDKindId::LGH, lgh_.get(), nullptr);
    ASSERT_TRUE(logic.Execute(0));
    ChooseSummary(logic);
    EXPECT_EQ(logic.EmptyText("edtXM"), kFLSDSummary);
    logic.FieldChanged("cbbEdtSDXM", Item("0799"));
    logic.FieldChanged("edtEdtSRE", "1000");
    EXPECT_EQ(Text(logic, "edtEdtYNSE"), "200.00");
    ASSERT_TRUE(logic.DoSave()) << ::testing::PrintToString(Shown("ShowInfo")) << logic.TaxItem()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT NSRID FROM ARU_FLSD_MXB"), GetCodeDictService()->GetZZLXCodeDict()->GetHZSBKey());
    EXPECT_FALSE(logic.Summary()) << "the next row starts as a detail row";
    CloseSummaryFiling(*opened);
}

TEST_F(FLSDEditLogicTest, AnOpenedRowOfAReducedRatioItemOffersTheRatio) {
    IPtr<IARU_FLSD_TaxItem> row = Saved(*lgh_, "P1", "0701", "100");
    TFLSDEditLogic edit(host_, TFLSDKindId::LGH, lgh_.get(), row.get());
    ASSERT_TRUE(edit.Execute(1));
    EXPECT_EQ(Text(edit, "cbbEdtSDXM"), Item("0701"));
    EXPECT_TRUE(edit.Field("cbbEdtJJBL")->Enabled);
    TFLSDEditLogic view(host_, TFLSDKindId::LGH, lgh_.get(), row.get());
    ASSERT_TRUE(view.Execute(2));
    EXPECT_FALSE(view.Field("cbbEdtJJBL")->Enabled);
    EXPECT_EQ(view.Title(), Item("0701") + " 浏览");
}

TEST_F(FLSDEditLogicTest, AnOpenedLapsedPensionRowCannotBeSaved) {
    IPtr<IARU_FLSD_TaxItem> row = Saved(*lgh_, "P1", "0708", "100");
    TFLSDEditLogic logic(host_, TFLSDKindId::LGH, lgh_.get(), row.get());
    ASSERT_TRUE(logic.Execute(1));
    EXPECT_FALSE(logic.SaveEnabled());
    EXPECT_FALSE(logic.DoSave());
    EXPECT_EQ(logic.AskSaveOnClose(), 2);
}

TEST_F(FLSDEditLogicTest, TheAuctionsRatesFollowTheVoucher) {
    auto logic = Adding(*cczrsd_, TFLSDKindId::CCZRSD, "0904");
    EXPECT_EQ(Text(*logic, "rbSFTGCCYZ"), kFLSDNo) << "the auction starts without a voucher";
    EXPECT_EQ(Choices(*logic, "cbbEdtSL"), (std::vector<std::string>{"3.00", "2.00"}));
    EXPECT_TRUE(logic->Field("cbbEdtSL")->Enabled);
    EXPECT_FALSE(logic->Field("edtEdtCCYZ")->Enabled);
    logic->FieldChanged("rbSFTGCCYZ", kFLSDYes);
    EXPECT_EQ(Choices(*logic, "cbbEdtSL"), std::vector<std::string>{"20.00"});
    EXPECT_FALSE(logic->Field("cbbEdtSL")->Enabled);
    EXPECT_TRUE(logic->Field("edtEdtCCYZ")->Enabled);
    logic->FieldChanged("edtEdtSRE", "50000");
    logic->FieldChanged("edtEdtCCYZ", "10000");
    EXPECT_EQ(Text(*logic, "edtEdtYNSE"), "8000.00");
    logic->FieldChanged("rbSFTGCCYZ", kFLSDNo);
    EXPECT_EQ(Text(*logic, "edtEdtCCYZ"), "0.00");
    EXPECT_FALSE(logic->Field("edtEdtTZDK")->Enabled);
    logic->FieldChanged("cbbEdtSDXM", Item("0905"));
    EXPECT_TRUE(logic->Field("edtEdtTZDK")->Enabled) << "the equity transfer's investment offset";
    EXPECT_EQ(Choices(*logic, "rbSFTGCCYZ"), std::vector<std::string>{kFLSDYes});
}

// The incidental income's summary filing, opened for "1000" or not: the
// summary way offered, the summary person's row saved at the item's rate.
TEST_F(FLSDEditLogicTest, TheIncidentalIncomesSummaryFiling) {
    IPtr<TARU_FLSD_TaxItemManagerORSD> orsd = New<TARU_FLSD_TaxItemManagerORSD>();
    ASSERT_EQ(orsd->Init(), 0);
    {
        TFLSDEditLogic closed(host_, TFLSDKindId::ORSD, orsd.get(), nullptr);
        ASSERT_TRUE(closed.Execute(0));
        EXPECT_EQ(Choices(closed, "rbSBFS"), std::vector<std::string>{kFLSDDetail});
        EXPECT_TRUE(closed.Field("lbl_sumHint")->Visible);
        EXPECT_EQ(Text(closed, "lbl_sumHint"), kFLSDSummaryHint);
    }
    IPtr<IHZSBKTXXCodeDict> opened = OpenSummaryFiling("1000");
    ASSERT_TRUE(opened->IsItemEnabled("1000"));
    TFLSDEditLogic logic(host_, TFLSDKindId::ORSD, orsd.get(), nullptr);
    ASSERT_TRUE(logic.Execute(0));
    ChooseSummary(logic);
    logic.FieldChanged("cbbEdtSDXM", Item("1099"));
    logic.FieldChanged("edtEdtSRE", "1000");
    EXPECT_EQ(Text(logic, "edtEdtYNSE"), "200.00");
    ASSERT_TRUE(logic.DoSave()) << ::testing::PrintToString(Shown("ShowInfo")) << logic.TaxItem()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT NSRID || ' ' || SDXM FROM ARU_FLSD_MXB"),
              GetCodeDictService()->GetZZLXCodeDict()->GetHZSBKey() + " 1099");
    EXPECT_FALSE(logic.Summary()) << "the next row starts as a detail row";
    CloseSummaryFiling(*opened);
}

// The property lease's rates by item: a dwelling's lease at 10 % or the
// default 20 %, other leases at 20 % only; the tax follows the rate chosen.
TEST_F(FLSDEditLogicTest, ThePropertyLeasesRateList) {
    IPtr<TARU_FLSD_TaxItemManagerCCZL> cczl = New<TARU_FLSD_TaxItemManagerCCZL>();
    ASSERT_EQ(cczl->Init(), 0);
    auto logic = Adding(*cczl, TFLSDKindId::CCZL, "0801");
    EXPECT_EQ(Choices(*logic, "cbbEdtSL"), (std::vector<std::string>{"10.00", "20.00"}));
    EXPECT_EQ(Text(*logic, "cbbEdtSL"), "20.00");
    logic->FieldChanged("edtEdtSRE", "5000");
    EXPECT_EQ(Text(*logic, "edtEdtYNSE"), "800.00") << "a fifth deducted above 4000, at 20 %";
    logic->FieldChanged("cbbEdtSL", "10.00");
    EXPECT_EQ(Text(*logic, "edtEdtYNSE"), "400.00");
    logic->FieldChanged("cbxEdtSDXM", Item("0899"));
    EXPECT_EQ(Choices(*logic, "cbbEdtSL"), std::vector<std::string>{"20.00"});
    EXPECT_EQ(Text(*logic, "cbbEdtSL"), "20.00");
}

// A finding that is only a hint does not stop a save: the months of
// holding on a dividend row of an agent that is not listed.
TEST_F(FLSDEditLogicTest, AHintOnlyFindingLetsTheRowBeSaved) {
    install_->Hub()->GetKjywrInfo()->SetSFSS(false);
    IPtr<IARU_FLSD_TaxItem> row = Saved(*lgh_, "P1", "0702", "100");
    IPtr<IARU_FLSD_TaxItemLGH> dividend = Supports<IARU_FLSD_TaxItemLGH>(row.get());
    ASSERT_TRUE(dividend);
    dividend->SetCGYFS(3);
    std::string caption;
    ASSERT_EQ(lgh_->VerifyObject(row.get(), caption, "SAVETYPE=UPDATE;"), 1) << row->GetErrorMsg();
    ASSERT_NE(row->GetErrorMsg().find("\"Hint\""), std::string::npos) << row->GetErrorMsg();
    kvhost::ClearUIRecords();
    TFLSDEditLogic logic(host_, TFLSDKindId::LGH, lgh_.get(), row.get());
    ASSERT_TRUE(logic.Execute(1));
    ASSERT_TRUE(logic.DoSave()) << logic.TaxItem()->GetErrorMsg();
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"修改成功！"}) << "the hint is not a refusal";
    EXPECT_EQ(StoredRows(), 1);
}

// ---- the shared cell editor -------------------------------------------------------------

TEST_F(FLSDEditLogicTest, TheCellEditorSavesACheckedCopyAndKeepsTheRowOnAnError) {
    IPtr<IARU_FLSD_TaxItem> row = Saved(*lgh_, "P1", "0799", "100");
    int saves = 0;
    TTaxCellEditLogic cell(lgh_.get(), [&] { ++saves; });
    EXPECT_FALSE(cell.Rules().TellHints);
    EXPECT_FALSE(cell.Rules().PensionRule);
    const std::string caption = lgh_->GetColunms()->GetItem(lgh_->GetColunms()->IndexOfPropName("SRE"))->GetCaption();
    TTaxCellEditLogic::TInput input{};
    bool readOnly = true;
    std::string prop;
    ASSERT_TRUE(cell.Prepare(caption, input, readOnly, prop));
    EXPECT_EQ(prop, "SRE");
    EXPECT_EQ(input, TTaxCellEditLogic::Money);
    EXPECT_FALSE(cell.Prepare("没有的列", input, readOnly, prop));
    EXPECT_TRUE(cell.End(row.get(), caption, "100.00", "100.00"));
    EXPECT_EQ(saves, 0) << "the same text saves nothing";
    EXPECT_FALSE(cell.End(row.get(), caption, "100.00", "-5"));
    EXPECT_EQ(row->GetSRE(), Money("100")) << "the row keeps its values";
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(cell.End(row.get(), caption, "100.00", "500"));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(row->GetYNSE(), Money("100"));
    EXPECT_EQ(install_->Value("SELECT SRE FROM ARU_FLSD_MXB"), "500");
}

}  // namespace
}  // namespace kv::test
