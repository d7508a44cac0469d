// The pay button of the agreement list against the simulator: refusals
// collected, the deferral taken or declined, the advance payment of a
// running deferral, the enterprise's record that cannot be had.
#include "ScjyPayViewTestUtil.h"
#include "f_BaseFuncsIntf.h"
#include "f_ScjyPaySequence.h"

namespace kv::test {
namespace {

constexpr const char* kDeferralHint = "延期缴税提示";

class ScjyPaySequenceRun : public ScjyPayViewTest {
protected:
    // Investors 1..n filed, each owing 100.00 at office A; with agreements
    // one there each; covered: the office reminds of the deferral.
    IPtr<ISCJYTaxPayItems> Owing(int n, bool agreements = true, bool covered = false) {
        Staff(1, n);
        Assessed(n);
        json investors = json::array();
        for (int i = 1; i <= n; ++i) {
            Filed(i);
            json investor = Investor(i, json::array({Entry(i, "1", "100.00", "0.00")}),
                                     agreements ? json::array({AgreementSeed(i, kOfficeA, "U-" + IntToStr(i))})
                                                : json::array());
            if (covered)
                investor["returns"][0]["deferral"] = {{"sbjylsh", "JY" + IntToStr(i)}, {"sfhjtx", "Y"},
                                                      {"txfs", "1"},                   {"yqJkbl", 0.5},
                                                      {"yqJkqx", "2023-10-15"},        {"scyYqJkqx", "2023-07-15"}};
            investors.push_back(investor);
        }
        Peer(investors);
        IPtr<ISCJYTaxPayItems> items = Load({0, 1});
        if (agreements) { EXPECT_EQ(manager_->DownloadSFXY(items.get(), nullptr), 0) << Error(); }
        EXPECT_EQ(manager_->DownLoadQSXX(items.get(), nullptr), 0) << Error();
        mark_ = sim_.Received().size();
        return items;
    }
    // What was sent to the path since the records were made.
    std::vector<json> SentNow(const std::string& path) {
        std::vector<json> out;
        const std::vector<taxsim::TReceived> received = sim_.Received();
        for (size_t i = mark_; i < received.size(); ++i)
            if (received[i].Path == path) out.push_back(BodyOf(received[i]));
        return out;
    }
    IPtr<ISCJYTaxPayItems> Only(ISCJYTaxPayItems* items, int i) { return List({items->FindItem(Serial(i))}); }
    // The agreement list's button over the chosen records, the question
    // before the debit answered yes.
    bool Pay(ISCJYTaxPayItems* selected, ISCJYTaxPayItems* all, const char* answer = "yes") {
        kvhost::QueueUIAnswer(answer);
        TScjyPaySequence sequence(ScjyPayKind(1), [this](ISCJYTaxPayItems* payItems) {
            return manager_->PayTax_SFXY(payItems, services_->Progress().get());
        });
        return sequence.Run(selected, all);
    }
    bool Paid(int i) { return PeerEntries(i)[0].value("paid", false); }
    std::vector<std::string> TextWindows() {
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "ShowResultText") texts.push_back(r.Text);
        return texts;
    }
    static std::string Label(int i) { return InvestorName(i) + "[居民身份证：" + IdNumber(i) + "]"; }

    size_t mark_ = 0;
};

TEST_F(ScjyPaySequenceRun, ARecordWithoutAgreementsIsRefusedWithItsReason) {
    IPtr<ISCJYTaxPayItems> items = Owing(1, false);
    EXPECT_FALSE(Pay(items.get(), items.get()));
    ASSERT_EQ(TextWindows().size(), 1u);
    EXPECT_NE(TextWindows()[0].find("请选择列表中需要缴款的记录。"), std::string::npos);
    EXPECT_NE(TextWindows()[0].find(InvestorName(1) + " 没有三方协议信息！"), std::string::npos) << TextWindows()[0];
    EXPECT_TRUE(SentNow("/dkdj/NM004").empty());
    EXPECT_FALSE(Paid(1));
}

// The agreement debits at once: the clerk is asked first, as the
// withholding payment asks, and a no sends nothing.
TEST_F(ScjyPaySequenceRun, TheDebitIsAskedForFirstAndANoSendsNothing) {
    IPtr<ISCJYTaxPayItems> items = Owing(1);
    kvhost::ClearUIRecords();
    EXPECT_FALSE(Pay(items.get(), items.get(), "no"));
    const auto records = kvhost::UIRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().Kind, "AskYesNo");
    EXPECT_EQ(records.front().Text, "是否确认要对勾选记录进行缴税？");
    EXPECT_TRUE(SentNow("/dkdj/NM004").empty());
    EXPECT_FALSE(Paid(1));
    EXPECT_TRUE(Pay(items.get(), items.get()));
    EXPECT_TRUE(Paid(1));
}

TEST_F(ScjyPaySequenceRun, RecordsNotCoveredArePaidWithoutAQuestion) {
    IPtr<ISCJYTaxPayItems> items = Owing(2);
    EXPECT_TRUE(Pay(items.get(), items.get()));
    EXPECT_TRUE(services_->DelayAsked.empty());
    EXPECT_TRUE(services_->AdvanceAsked.empty());
    EXPECT_TRUE(Paid(1));
    EXPECT_TRUE(Paid(2));
    EXPECT_EQ(items->GetItems(0)->GetJKLX(), 1);
}

TEST_F(ScjyPaySequenceRun, TheDeferralQuestionByEnterpriseSize) {
    struct TCase {
        const char* SizeCode;
        const char* Period;  // the records' end of period
        bool Asked;
        const char* Months;  // what the question is given
    } const cases[] = {
        {"000000000052", "2022-03-31", true, "6"},
        {"000000000051", "2023-03-31", true, "9"},
        {"000000000052", "2023-12-31", true, "9"},
        // The policy covers no other size: nothing to defer, all is paid.
        {"000000000053", "2023-03-31", false, ""},
        {"", "2023-03-31", false, ""},
    };
    IPtr<ISCJYTaxPayItems> items = Owing(int(std::size(cases)), true, true);
    int i = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.SizeCode);
        IPtr<ISCJYTaxPayItems> chosen = Only(items.get(), ++i);
        chosen->GetItems(0)->SetSKSSQZ(c.Period);
        services_->SizeCode = c.SizeCode;
        services_->DelayAsked.clear();
        services_->DelayAnswers = {"cancel"};
        const bool reload = Pay(chosen.get(), items.get());
        if (c.Asked) {
            ASSERT_EQ(services_->DelayAsked.size(), 1u);
            IPtr<IBaseFuncs> funcs = GetBaseFuncs();
            EXPECT_EQ(funcs->GetParamValue(services_->DelayAsked[0], "qyhxlxDm"), c.SizeCode);
            EXPECT_EQ(funcs->GetParamValue(services_->DelayAsked[0], "months"), c.Months);
            EXPECT_FALSE(reload) << "cancelled: nothing paid";
            EXPECT_FALSE(Paid(i));
        } else {
            EXPECT_TRUE(services_->DelayAsked.empty());
            EXPECT_TRUE(reload);
            EXPECT_TRUE(Paid(i)) << "without the question the records are paid";
        }
    }
}

TEST_F(ScjyPaySequenceRun, TakingTheDeferralDefersAndPaysTheOthers) {
    IPtr<ISCJYTaxPayItems> items = Owing(1, true, true);
    services_->SizeCode = "000000000052";
    services_->DelayAnswers = {"yqjnLx=0"};
    EXPECT_TRUE(Pay(items.get(), items.get()));
    EXPECT_EQ(SentNow("/dkdj/NM023").size(), 1u);
    EXPECT_TRUE(SentNow("/dkdj/NM004").empty()) << "the deferred record stays unpaid";
    ASSERT_EQ(TextWindows().size(), 1u);
    EXPECT_NE(TextWindows()[0].find(Label(1) + " 已选择享受制造业中小微企业缓缴政策"), std::string::npos)
        << TextWindows()[0];
}

TEST_F(ScjyPaySequenceRun, DecliningTheDeferralSavesTheReasonAndPaysAll) {
    IPtr<ISCJYTaxPayItems> items = Owing(1, true, true);
    services_->SizeCode = "000000000052";
    services_->DelayAnswers = {"yqjnLx=1;jsyyDm=99;jsyymc=其他;bz=企业资金充足无需延期缴纳"};
    EXPECT_TRUE(Pay(items.get(), items.get()));
    const std::vector<json> saved = SentNow("/dkdj/NM024");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0][0]["jsyy"], "99");
    EXPECT_EQ(saved[0][0]["bz"], "企业资金充足无需延期缴纳");
    EXPECT_TRUE(Paid(1));
}

TEST_F(ScjyPaySequenceRun, AnEnterpriseRecordThatCannotBeHadStopsThePayment) {
    IPtr<ISCJYTaxPayItems> items = Owing(1, true, true);
    services_->DeferralRefusal = "查询延期缴纳信息失败：网络不通。";
    EXPECT_FALSE(Pay(items.get(), items.get()));
    const std::vector<kvhost::TUIRecord> shown = kvhost::UIRecords();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().Kind, "ShowError");
    EXPECT_EQ(shown.back().Text, "查询延期缴纳信息失败：网络不通。");
    EXPECT_TRUE(SentNow("/dkdj/NM004").empty());
    EXPECT_FALSE(Paid(1));
}

TEST_F(ScjyPaySequenceRun, PayingARunningDeferralEarlyNeedsTheUsersYes) {
    struct TCase {
        const char* Answer;
        bool Paid;
    } const cases[] = {{"cancel", false}, {"tqjnLx=0", false}, {"tqjnLx=1;bz=资金充裕决定提前缴纳税款", true}};
    IPtr<ISCJYTaxPayItems> items = Owing(int(std::size(cases)));
    int i = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Answer);
        IPtr<ISCJYTaxPayItems> chosen = Only(items.get(), ++i);
        // The clock is in February 2023: the deferral runs to October.
        chosen->GetItems(0)->GetSCJYQSXXItems()->GetItems(0)->SetYQJKQX("2023-10-15");
        services_->AdvanceAsked.clear();
        services_->AdvanceAnswers = {c.Answer};
        Pay(chosen.get(), items.get());
        EXPECT_EQ(services_->AdvanceAsked, std::vector<bool>{false});
        EXPECT_EQ(Paid(i), c.Paid);
        if (c.Paid) { EXPECT_EQ(SentNow("/dkdj/NM004").at(0)["mxList"][0]["tqjnly"], "资金充裕决定提前缴纳税款"); }
    }
}

}  // namespace
}  // namespace kv::test
