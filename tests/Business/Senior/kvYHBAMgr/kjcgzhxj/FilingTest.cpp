// Sending cash-reward filings with NO007 and fetching their answers with
// NO008 against the loopback simulator: what the tax office receives, the
// heads' status as stored, renumbered refusals and the summary files.
#include "KJCGZHXJTestEnv.h"
#include "YHBAFilingTestEnv.h"
#include "f_SysUtils.h"

namespace kv::test {
namespace {

using taxsim::json;

class KJCGZHXJFiling : public YHBAHeadFilingTest<IARU_YHBA_KJCGZHXJJLBAManager, &ARU_YHBA_KJCGZHXJJLBAManager,
                                                  IARU_YHBA_KJCGZHXJJLBASBInfo> {
protected:
    KJCGZHXJFiling() : YHBAHeadFilingTest("ARU_KJCGZHXJJLBASBB") {}

    void SetUp() override {
        YHBAHeadFilingTest::SetUp();
        hub_->GetKjywrInfo()->SetBSRXM("赵办税");
    }

    // A stored head with a row for each staff record.
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> Head(std::initializer_list<const char*> nsrids, int32_t sbzt = 0) {
        IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = RewardHead(*mgr_, {});
        for (const char* id : nsrids) {
            IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = RewardRow(*mgr_, YHBAStaff(id).get());
            row->SetWYSBH(head->GetWYSBH());
            head->GetItems()->AddXJJLItem(row.get());
        }
        head->SetSBZT(sbzt);
        EXPECT_EQ(mgr_->SaveObject(head.get(), ""), 0) << Error();
        return head;
    }
    // A head sent to the simulator and waiting for its answer.
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> SentHead() { return Declared(Head({"P1"})); }
    std::string Rows(const std::string& wysbh) {
        return install_->Value(FormatSQL("SELECT count(*) FROM ARU_KJCGZHXJJLBAMXB WHERE WYSBH=%q", {wysbh}));
    }
    std::string Declare(IARU_YHBA_KJCGZHXJJLBASBInfos& heads, int result) {
        EXPECT_EQ(mgr_->Declare(&heads, nullptr), result);
        return SummaryOf(*mgr_->GetLastError());
    }
};

TEST_F(KJCGZHXJFiling, AHeadIsSentWithItsRows) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = Head({"P1", "P2"});
    head->SetQDZHSRJE(Amount("2500.50"));
    head->GetItems()->GetXJJLItem(1)->SetXJJLJE(Amount("300"));
    // A name outside the 8-bit code page.
    head->GetItems()->GetXJJLItem(1)->GetNsr()->SetXM("李𠮷");
    EXPECT_EQ(Declare(*Heads(*mgr_, {head}), 0), "");
    EXPECT_EQ(head->GetSBZT(), 1);
    ASSERT_FALSE(head->GetYBLSH().empty());
    EXPECT_EQ(Stored(head->GetWYSBH(), "SBZT || ',' || YBLSH"), "1," + head->GetYBLSH());

    const json filing = Filed(*head);
    ASSERT_FALSE(filing.is_null());
    EXPECT_EQ(filing["state"], "pending");
    EXPECT_EQ(filing["bblb"], "SB0699");
    EXPECT_EQ(filing["ywlxDm"], "A06100813");
    EXPECT_EQ(filing["envelope"]["qsrq"], "2024-02-01");
    EXPECT_EQ(filing["envelope"]["zzrq"], "2024-02-29");
    const json& body = filing["body"];
    const std::pair<const char*, std::string> members[] = {
        {"baxh", ""},           {"nsrdah", kDjxh},         {"kjywrlxDm", "01"},         {"kjcglxDm", "01"},
        {"fzjgmc1", "国家知识产权局"}, {"zhfs", "1"},       {"jshtxmmc", "锂电池技术转让"}, {"qdzhsrje", "2500.5"},
        {"qdzhsrsj", "2024-01-10"}, {"gsjgwjmc", "现金奖励公示结果"}, {"jbr", "赵办税"},   {"tbrq", IsoDate(Now())},
        {"lrrDm", "99999999999"}, {"jyqdDm", "13"},
        {"slswjgDm", hub_->GetKjywrInfo()->GetZGSWJG()}, {"sjgsdq", hub_->GetKjywrInfo()->GetZGSWJG()}};
    for (const auto& [key, value] : members) EXPECT_EQ(body[key], value) << key;
    EXPECT_FALSE(body["requestid"].get<std::string>().empty());
    const json& rows = body["kjryJbqkList"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["xm"], "张三");
    EXPECT_EQ(rows[0]["zrrdah"], "A1");
    EXPECT_EQ(rows[0]["sfzjlxDm"], "201");
    EXPECT_EQ(rows[0]["sfzjhm"], "110105194912310025");
    EXPECT_EQ(rows[0]["gjhdqDm"], "156");
    EXPECT_EQ(rows[0]["xjjlje"], "1500");
    EXPECT_EQ(rows[0]["xjjlqdsj"], "2024-01-15");
    EXPECT_EQ(rows[1]["xm"], "李𠮷");
    EXPECT_EQ(rows[1]["xjjlje"], "300");
}

TEST_F(KJCGZHXJFiling, AnEmptyListGivesAnEmptySummary) {
    EXPECT_EQ(Declare(*mgr_->NewSBInfos(), 0), "");
    EXPECT_EQ(Sent("NO007"), 0);
}

TEST_F(KJCGZHXJFiling, AHeadAlreadySentIsRefusedAndLeavesTheList) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> first = Head({"P1"});
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> second = Head({"P2"}, 2);
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> third = Head({"P1"});
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos> list = Heads(*mgr_, {first, second, third});
    EXPECT_EQ(Declare(*list, 1), "申报记录号【" + second->GetSBJLH() + "】已申报，请勿重复申报。\r\n\r\n");
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetSBInfo(0).get(), first.get());
    EXPECT_EQ(list->GetSBInfo(1).get(), third.get());
    EXPECT_EQ(first->GetSBZT(), 1);
    EXPECT_EQ(third->GetSBZT(), 1);
    EXPECT_EQ(Sent("NO007"), 2);
}

TEST_F(KJCGZHXJFiling, APersonOutsideTheRegisterStopsTheHeadBeforeSending) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = Head({"P1"});
    head->GetItems()->GetXJJLItem(0)->GetNsr()->SetNSRID("GONE");
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos> list = Heads(*mgr_, {head});
    EXPECT_EQ(Declare(*list, -1), "申报记录号【" + head->GetSBJLH() +
                                      "】申报失败，详细信息如下：存在异常的人员数据，人员信息不存在，不允许申报。\r\n\r\n");
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(Sent("NO007"), 0);
    EXPECT_EQ(head->GetSBZT(), 0);
}

TEST_F(KJCGZHXJFiling, ARequestTheTaxOfficeRefusesLeavesTheHeadAsItWas) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = Head({"P1"}, 3);
    head->SetYBLSH("OLD");
    ASSERT_EQ(mgr_->SaveObject(head.get(), ""), 0);
    Next({{"code", "NO007"}, {"result", "refused"}, {"text", "备案数据有误"}});
    EXPECT_EQ(Declare(*Heads(*mgr_, {head}), -1), "");
    EXPECT_EQ(head->GetSBZT(), 3);
    EXPECT_EQ(head->GetYBLSH(), "OLD");
    EXPECT_EQ(Stored(head->GetWYSBH(), "SBZT || ',' || YBLSH"), "3,OLD");
}

TEST_F(KJCGZHXJFiling, AnAcceptedFilingKeepsItsNumberAndFeedbackText) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = SentHead();
    const std::string fkxx = head->GetFKXX();
    Next({{"code", "NO008"}, {"result", "accepted"}, {"babh", "BA2024001"}});
    EXPECT_EQ(Feedback({head}, 0), "申报记录号【" + head->GetSBJLH() + "】申报成功。\r\n");
    EXPECT_EQ(head->GetSBZT(), 2);
    EXPECT_EQ(head->GetBABH(), "BA2024001");
    EXPECT_EQ(head->GetFKXX(), fkxx);
    EXPECT_EQ(Stored(head->GetWYSBH(), "SBZT || ',' || BABH"), "2,BA2024001");
}

TEST_F(KJCGZHXJFiling, APendingFilingStaysBeingProcessed) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = SentHead();
    // The simulator's own words stand in the feedback text and on the line.
    const std::string said = "备案正在处理中，请稍后再获取反馈。";
    EXPECT_EQ(Feedback({head}, 0), "申报记录号【" + head->GetSBJLH() + "】申报处理中。" + said + "\r\n");
    EXPECT_EQ(head->GetSBZT(), 1);
    EXPECT_EQ(head->GetFKXX(), said);
    EXPECT_EQ(Stored(head->GetWYSBH(), "SBZT || ',' || FKXX"), "1," + said);
}

TEST_F(KJCGZHXJFiling, ARefusedFilingIsStoredAgainUnderANewNumber) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = SentHead();
    const std::string former = head->GetWYSBH(), sbjlh = head->GetSBJLH();
    Next({{"code", "NO008"}, {"result", "refused"}, {"text", "人员信息有误"}});
    EXPECT_EQ(Feedback({head}, -1), "申报记录号【" + sbjlh + "】获取反馈失败，详细信息如下：人员信息有误\r\n");
    EXPECT_EQ(head->GetSBZT(), 3);
    EXPECT_EQ(head->GetFKXX(), "人员信息有误");
    EXPECT_EQ(head->GetSBJLH(), sbjlh);
    EXPECT_NE(head->GetWYSBH(), former);
    EXPECT_EQ(head->GetItems()->GetXJJLItem(0)->GetWYSBH(), head->GetWYSBH());
    EXPECT_EQ(Stored(former), "");
    EXPECT_EQ(Rows(former), "0");
    EXPECT_EQ(Stored(head->GetWYSBH()), "3");
    EXPECT_EQ(Rows(head->GetWYSBH()), "1");
    // Corrected, it is sent again as a new filing.
    EXPECT_EQ(Declare(*Heads(*mgr_, {head}), 0), "");
    EXPECT_EQ(head->GetSBZT(), 1);
}

TEST_F(KJCGZHXJFiling, AnAnswerWithoutDataIsARefusalWithItsMessage) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = SentHead();
    const std::string former = head->GetWYSBH();
    Next({{"code", "NO008"},
          {"result", "refused"},
          {"answer", {{"data", nullptr}, {"errorCode", "1"}, {"errorMessage", "证件信息有误"}}}});
    EXPECT_EQ(Feedback({head}, -1), "申报记录号【" + head->GetSBJLH() + "】获取反馈失败，详细信息如下：证件信息有误\r\n");
    EXPECT_EQ(head->GetSBZT(), 3);
    EXPECT_EQ(head->GetFKXX(), "证件信息有误");
    EXPECT_NE(head->GetWYSBH(), former);
    EXPECT_EQ(Stored(head->GetWYSBH(), "SBZT || ',' || FKXX"), "3,证件信息有误");
}

TEST_F(KJCGZHXJFiling, APendingAnswerWithoutANumberKeepsTheFilingBeingProcessed) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = SentHead();
    Next({{"code", "NO008"}, {"result", "processing"}, {"data", {{"babh", "null"}}}});
    EXPECT_EQ(Feedback({head}, 0), "申报记录号【" + head->GetSBJLH() + "】申报处理中。备案正在处理中，请稍后再获取反馈。\r\n");
    EXPECT_EQ(head->GetSBZT(), 1);
    EXPECT_EQ(head->GetBABH(), "");
}

TEST_F(KJCGZHXJFiling, AHeadNeverSentIsNotAsked) {
    ExpectNotAsked({Head({"P1"}), Head({"P2"}, 3)});
}

}  // namespace
}  // namespace kv::test
