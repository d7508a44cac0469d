// The two deferral questions: their hints and reasons by enterprise size and
// months, the control states, the refusals of "确定" (the memo counted in
// GBK bytes) and the parameters written back; the forms driven through the
// calls the payment sequence makes.
#include <QApplication>

#include "ScjyPayViewTestUtil.h"
#include "f_BaseFuncsIntf.h"
#include "f_FrmDeferralConfirm.h"

namespace kv::test {
namespace {

constexpr const char* kSmall = "000000000052";
constexpr const char* kMedium = "000000000051";
const std::string kNineChinese = "九个汉字的原因说明";      // 18 GBK bytes
const std::string kTenChinese = "十个汉字的原因说明了";     // 20 GBK bytes
const std::string kTwentyAscii = "abcdefghijklmnopqrst";

class DeferralDialogs : public ScjyPayViewTest {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
    void TearDown() override {
        SetKitModalRunner({});
        ScjyPayViewTest::TearDown();
    }
    static std::string Param(const std::string& params, const char* key) {
        return GetBaseFuncs()->GetParamValue(params, key);
    }
    static std::vector<std::string> Names(const TDelayPayConfirmLogic& logic) {
        std::vector<std::string> out;
        for (const TDeferralReason& r : logic.Reasons()) out.push_back(std::string(r.Name) + "/" + r.Code);
        return out;
    }
};

TEST_F(DeferralDialogs, TheHintHeightsAndReasonsFollowSizeAndMonths) {
    struct TCase {
        const char* Size;
        int Months;
        const char* SizeWord;
        const char* Policy;
        int Hint, Client;
        const char* SecondReason;
    } cases[] = {
        {kSmall, 6, "小微企业", "延缓6个月缴纳政策。", 90, 390, "不是小微企业/07"},
        {kSmall, 9, "小微企业", "合计延缓9个月缴纳政策。", 136, 436, "不是小微企业/07"},
        {kMedium, 6, "中型企业", "延缓6个月缴纳政策。", 90, 390, "不是中型企业/06"},
        {"000000000099", 9, "中型企业", "合计延缓9个月缴纳政策。", 136, 436, "不是中型企业/06"},
    };
    for (const TCase& c : cases) {
        const TDelayPayConfirmLogic logic(c.Size, c.Months);
        const std::string& hint = logic.HintText();
        EXPECT_NE(hint.find(std::string("请您确认是否属于制造业") + c.SizeWord), std::string::npos) << c.Size;
        EXPECT_TRUE(hint.ends_with(c.Policy)) << c.Size << " " << c.Months;
        EXPECT_EQ(hint.find("        对制造业中小微企业实施缓缴税费"), 0u);
        EXPECT_EQ(logic.HintPanelHeight(), c.Hint);
        EXPECT_EQ(logic.ClientHeight(), c.Client);
        EXPECT_EQ(Names(logic), (std::vector<std::string>{"不是制造业/05", c.SecondReason, "相关部门办理证照需要/04", "其他/99"}));
    }
}

TEST_F(DeferralDialogs, TheReasonsOpenOnlyToDecliningAndTheMemoOnlyToOther) {
    TDelayPayConfirmLogic logic(kSmall, 6);
    EXPECT_FALSE(logic.ReasonEnabled());
    logic.ChooseReason(3);
    EXPECT_EQ(logic.ReasonIndex(), -1) << "a closed combo takes no choice";
    logic.Choose(TDelayPayConfirmLogic::dcDecline);
    EXPECT_TRUE(logic.ReasonEnabled() && logic.ReasonStarVisible());
    logic.ChooseReason(0);
    EXPECT_FALSE(logic.MemoEnabled() || logic.MemoStarVisible());
    logic.ChooseReason(3);
    EXPECT_TRUE(logic.MemoEnabled() && logic.MemoStarVisible());
    logic.SetMemo(kTenChinese);
    logic.Choose(TDelayPayConfirmLogic::dcEnjoy);
    EXPECT_FALSE(logic.ReasonEnabled() || logic.MemoEnabled());
    EXPECT_EQ(logic.ReasonIndex(), -1);
    EXPECT_EQ(logic.Memo(), "") << "leaving the reasons drops them";
}

TEST_F(DeferralDialogs, TheConfirmationsRefuseWhatIsMissingAndCountGbkBytes) {
    struct TCase {
        TDelayPayConfirmLogic::TChoice Choice;
        int Reason;
        std::string Memo;
        const char* Refusal;  // nil: closes with OK
    } delay[] = {
        {TDelayPayConfirmLogic::dcNone, -1, "", "请确认是否享受该政策。"},
        {TDelayPayConfirmLogic::dcEnjoy, -1, "", nullptr},
        {TDelayPayConfirmLogic::dcDecline, -1, "", "请选择不享受原因。"},
        {TDelayPayConfirmLogic::dcDecline, 0, "", nullptr},
        {TDelayPayConfirmLogic::dcDecline, 3, kNineChinese, "请输入至少10个汉字的不享受原因说明。"},
        {TDelayPayConfirmLogic::dcDecline, 3, kTenChinese, nullptr},
        {TDelayPayConfirmLogic::dcDecline, 3, kTwentyAscii, nullptr},
        {TDelayPayConfirmLogic::dcDecline, 3, kTwentyAscii.substr(1), "请输入至少10个汉字的不享受原因说明。"},
    };
    for (const TCase& c : delay) {
        kvhost::ClearUIRecords();
        TDelayPayConfirmLogic logic(kSmall, 9);
        logic.Choose(c.Choice);
        logic.ChooseReason(c.Reason);
        logic.SetMemo(c.Memo);
        EXPECT_EQ(logic.Confirm(), c.Refusal == nullptr) << c.Memo;
        EXPECT_EQ(Shown(), c.Refusal ? std::vector<std::string>{c.Refusal} : std::vector<std::string>{}) << c.Memo;
    }
    struct TAdvance {
        TAdvancePayConfirmLogic::TChoice Choice;
        std::string Memo;
        const char* Refusal;
    } advance[] = {
        {TAdvancePayConfirmLogic::acNone, "", "请确认是否要提前缴纳已缓缴的税款。"},
        {TAdvancePayConfirmLogic::acNo, "", nullptr},
        {TAdvancePayConfirmLogic::acYes, kNineChinese, "请输入至少10个汉字的提前缴纳原因说明。"},
        {TAdvancePayConfirmLogic::acYes, kTenChinese, nullptr},
        {TAdvancePayConfirmLogic::acYes, kTwentyAscii, nullptr},
    };
    for (const TAdvance& c : advance) {
        kvhost::ClearUIRecords();
        TAdvancePayConfirmLogic logic(false);
        logic.Choose(c.Choice);
        logic.SetMemo(c.Memo);
        EXPECT_EQ(logic.Confirm(), c.Refusal == nullptr) << c.Memo;
        EXPECT_EQ(Shown(), c.Refusal ? std::vector<std::string>{c.Refusal} : std::vector<std::string>{}) << c.Memo;
    }
}

TEST_F(DeferralDialogs, TheAdvanceHintAndHeightsByEarlierDeadlineAndChoice) {
    TAdvancePayConfirmLogic earlier(true), plain(false);
    EXPECT_EQ(earlier.HintTop(), 15);
    EXPECT_EQ(plain.HintTop(), 30);
    EXPECT_NE(earlier.HintText().find("建议您先勾选未享受缓缴政策的税款进行缴纳。"), std::string::npos);
    EXPECT_NE(plain.HintText().find("选择的税款中含\"享受制造业中小微企业延缓缴纳\"政策的税款"), std::string::npos);
    plain.Choose(TAdvancePayConfirmLogic::acYes);
    plain.SetMemo(kTenChinese);
    EXPECT_TRUE(plain.ReasonVisible());
    EXPECT_EQ(plain.ClientHeight(), 396);
    plain.Choose(TAdvancePayConfirmLogic::acNo);
    EXPECT_FALSE(plain.ReasonVisible());
    EXPECT_EQ(plain.ClientHeight(), 311);
    EXPECT_EQ(plain.Memo(), "");
}

// The forms as the sequence opens them: the user's clicks, what the
// parameters carry back, whatever the button.
TEST_F(DeferralDialogs, TheFormsWriteTheParametersTheSequenceReads) {
    std::vector<std::string> hints;
    SetKitModalRunner([&](QDialog& d) {
        auto& dialog = static_cast<Tfrm_DelayPayConfirm&>(d);
        d.show();
        hints.push_back(dialog.lblHint->text().toStdString());
        EXPECT_FALSE(dialog.cbbReason->isEnabled());
        EXPECT_EQ(dialog.cbbReason->count(), 4);
        dialog.rbNo->click();
        EXPECT_TRUE(dialog.cbbReason->isEnabled());
        dialog.cbbReason->setCurrentIndex(3);
        EXPECT_TRUE(dialog.mmoRemark->isEnabled());
        dialog.mmoRemark->setPlainText(QString::fromStdString(kNineChinese));
        dialog.btnOK->click();
        EXPECT_EQ(dialog.result(), 0) << "nine characters keep the dialog open";
        dialog.mmoRemark->setPlainText(QString::fromStdString(kTenChinese));
        dialog.btnOK->click();
        return dialog.result();
    });
    std::string params = "qyhxlxDm=" + std::string(kSmall) + ";months=6";
    EXPECT_TRUE(ShowDelayPayCOnfirm(params));
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_NE(hints[0].find("延缓6个月缴纳政策。"), std::string::npos);
    EXPECT_EQ(Shown(), std::vector<std::string>{"请输入至少10个汉字的不享受原因说明。"});
    EXPECT_EQ(Param(params, "yqjnLx") + "|" + Param(params, "jsyyDm") + "|" + Param(params, "jsyymc") + "|" +
                  Param(params, "bz"),
              "1|99|其他|" + kTenChinese);

    SetKitModalRunner([](QDialog& d) {
        auto& dialog = static_cast<Tfrm_AdvancePayConfirm&>(d);
        d.show();
        EXPECT_FALSE(dialog.rbYes->isChecked() || dialog.rbNo->isChecked());
        EXPECT_TRUE(dialog.pnlReason->isHidden());
        dialog.rbYes->click();
        EXPECT_FALSE(dialog.pnlReason->isHidden());
        dialog.mmoReason->setPlainText(QString::fromStdString(kTwentyAscii));
        dialog.btnCancel->click();
        return dialog.result();
    });
    std::string advance;
    EXPECT_FALSE(ShowAdvancePayConfirm(advance, false)) << "cancelled";
    EXPECT_EQ(Param(advance, "tqjnLx") + "|" + Param(advance, "bz"), "1|" + kTwentyAscii)
        << "the choice is written whatever the button";
}

}  // namespace
}  // namespace kv::test
