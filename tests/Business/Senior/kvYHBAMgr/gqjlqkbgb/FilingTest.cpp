// Filing equity-incentive reports (NO007), their feedback (NO008) and
// their invalidation (NO022) against the loopback simulator: what the tax
// office holds, the reports' states as stored and the result files.
#include <filesystem>

#include "GQJLQKBGBTestEnv.h"
#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "TaxSimYHBA.h"
#include "f_ARU_YHBA_Envelope.h"
#include "f_ARU_YHBA_GQJLQKBGBMgrImpl.h"

namespace kv::test {
namespace {

using taxsim::json;

class GQJLQKBGBFiling : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterYHBAHandlers(sim_, {0});
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(kYHBAAgent);
        StoreYHBAStaff(*install_);
        manager_ = ARU_YHBA_GQJLQKBGBManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }

    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> Filed(std::initializer_list<const char*> persons = {"P1", "P2"}) {
        IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_, persons);
        EXPECT_EQ(manager_->Declare(head.get(), nullptr), 0) << Error();
        return head;
    }
    IPtr<IARU_YHBA_GQJLQKBGBSBInfos> List(std::initializer_list<IPtr<IARU_YHBA_GQJLQKBGBSBInfo>> heads) {
        IPtr<IARU_YHBA_GQJLQKBGBSBInfos> list = manager_->NewSBInfos();
        for (const auto& h : heads) list->AddSBInfo(h.get());
        return list;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    // The report's body as the tax office received it.
    json Body(IARU_YHBA_GQJLQKBGBSBInfo& head) { return Sent(head)["body"]; }
    json Sent(IARU_YHBA_GQJLQKBGBSBInfo& head) { return taxsim::Filed(sim_, kDjxh, "yblsh", head.GetYBLSH()); }
    std::string Stored(IARU_YHBA_GQJLQKBGBSBInfo& head, const char* column = "SBZT") {
        return install_->Value(
            FormatSQL("SELECT %s FROM ARU_GQJLQKBGBSBB WHERE WYSBH=%q", {std::string(column), head.GetWYSBH()}));
    }
    int Posts(const std::string& code) {
        int n = 0;
        for (const taxsim::TReceived& r : sim_.Received()) n += r.Path.find(code) != std::string::npos;
        return n;
    }
    std::string Report() { return ResultFileText(*manager_->GetLastError()); }
    static std::string When(IARU_YHBA_GQJLQKBGBSBInfo& head) {
        return FormatDateTime("yyyy-mm-dd hh:nn:ss", head.GetBGSJ());
    }

    IPtr<IARU_YHBA_GQJLQKBGBManager> manager_;
};

TEST_F(GQJLQKBGBFiling, AReportIsSentWithItsRecipientsAndStoredAsBeingFiled) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_, {"P1", "P2", "P3"});
    head->GetItems()->GetBJLDXJBQKItem(1)->SetZW("3");
    head->GetItems()->GetBJLDXJBQKItem(2)->SetZW("");
    head->GetItems()->GetBJLDXJBQKItem(2)->SetSYGS(1234.56789);
    ASSERT_EQ(manager_->Declare(head.get(), nullptr), 0) << Error();
    EXPECT_EQ(head->GetSBZT(), 1);
    EXPECT_EQ(Stored(*head), "1");
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_GQJLQKBGBMXB"), "3");
    const json sent = Sent(*head);
    EXPECT_EQ(sent["envelope"]["sblx"], "0");
    EXPECT_FALSE(sent["envelope"].contains("bblb"));
    const json body = sent["body"];
    EXPECT_EQ(body["jylxDm"], "0");
    const json& z = body["gqjlqkbgbaZbDTO"];
    EXPECT_FALSE(z.contains("baxh"));
    EXPECT_FALSE(z.contains("babh"));
    EXPECT_EQ(z["ssqyszsf"], "330200");
    EXPECT_EQ(z["bars"], "3");
    EXPECT_EQ(z["bdqyszsf"], "110000");
    const json& rows = body["gqjlqkbgbaMxDTOS"];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["zw"], "1");
    EXPECT_EQ(rows[1]["zw"], "9");
    EXPECT_FALSE(rows[2].contains("zw"));
    EXPECT_EQ(rows[2]["sygs"], 1234.5679);
    EXPECT_EQ(rows[0]["syjg"], 2.5);
    EXPECT_EQ(rows[0]["sfzjlxDm"], "201");
    EXPECT_EQ(rows[0]["zrrdah"], "A1");
}

TEST_F(GQJLQKBGBFiling, AnAcceptedReportIsCorrectedWithItsSerialAndNumber) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = Filed();
    const std::string firstSerial = head->GetYBLSH();
    const json firstBody = Body(*head);
    ASSERT_EQ(manager_->Feedback(List({head}).get(), nullptr), 0) << Error();
    EXPECT_EQ(Report(), "获取反馈\r\n报告时间【" + When(*head) + "】申报成功。\r\n");
    EXPECT_EQ(head->GetSBZT(), 2);
    EXPECT_FALSE(head->GetBAXH().empty());
    EXPECT_FALSE(head->GetBGBH().empty());
    EXPECT_EQ(Stored(*head, "BAXH || '|' || BGBH || '|' || SBZT"),
              head->GetBAXH() + "|" + head->GetBGBH() + "|2");
    ASSERT_EQ(manager_->Declare(head.get(), nullptr), 0) << Error();
    EXPECT_EQ(head->GetSBLX(), 1);
    EXPECT_NE(head->GetYBLSH(), firstSerial);
    const json sent = Sent(*head);
    EXPECT_EQ(sent["envelope"]["sblx"], "1");
    EXPECT_EQ(sent["body"]["jylxDm"], "1");
    EXPECT_EQ(sent["body"]["gqjlqkbgbaZbDTO"]["baxh"], head->GetBAXH());
    EXPECT_EQ(sent["body"]["gqjlqkbgbaZbDTO"]["babh"], head->GetBGBH());
    EXPECT_NE(sent["body"]["gqjlqkbgbaZbDTO"]["requestid"], firstBody["gqjlqkbgbaZbDTO"]["requestid"]);
}

TEST_F(GQJLQKBGBFiling, ACorrectionOfASerialNeverIssuedIsRefusedAndNothingStored) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_);
    head->SetBAXH("GQJLBA99999999");
    head->SetBGBH("X1");
    EXPECT_EQ(manager_->Declare(head.get(), nullptr), -1);
    EXPECT_NE(Error().find("GQJLBA99999999"), std::string::npos) << Error();
    EXPECT_EQ(head->GetSBLX(), 1);
    EXPECT_EQ(head->GetSBZT(), 0);
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_GQJLQKBGBSBB"), "0");
}

// A report whose filing went unanswered is stored as being filed under the
// serial of that request (before it went: a run killed meanwhile leaves
// the same), is not sent again, and its feedback finds it.
TEST_F(GQJLQKBGBFiling, AnUnansweredFilingWaitsUnderItsSerialAndIsFiledOnce) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_);
    sim_.InjectFault(taxsim::TFault::Lost, 1, 0, "NO007");
    EXPECT_EQ(manager_->Declare(head.get(), nullptr), -1);
    EXPECT_EQ(Error().rfind(kYHBAUnansweredText, 0), 0u) << Error();
    const std::string serial = head->GetYBLSH();
    EXPECT_EQ(Stored(*head, "SBZT || ',' || YBLSH"), "1," + serial);
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_GQJLQKBGBMXB"), std::to_string(head->GetItems()->GetCount()))
        << "with its recipients";

    EXPECT_EQ(manager_->Declare(head.get(), nullptr), -1);
    EXPECT_EQ(Error(), kYHBAAwaitingFeedbackText);
    EXPECT_EQ(Posts("NO007"), 1);

    ASSERT_EQ(manager_->Feedback(List({head}).get(), nullptr), 0) << Report();
    EXPECT_EQ(Stored(*head, "SBZT || ',' || YBLSH"), "2," + serial);
    EXPECT_FALSE(head->GetBAXH().empty());
}

TEST_F(GQJLQKBGBFiling, AnImplementingCompanyAbroadSendsNoProvince) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = ValidReport(*manager_);
    head->SetSSQYGJ("840");
    ASSERT_EQ(manager_->Declare(head.get(), nullptr), 0) << Error();
    EXPECT_FALSE(Body(*head)["gqjlqkbgbaZbDTO"].contains("ssqyszsf"));
}

TEST_F(GQJLQKBGBFiling, WithoutARegionCodeTheProvinceComesFromThePlatformsText) {
    hub_->GetKjywrInfo()->SetZGSWJG("");
    install_->SetPlatformValue("AreaText", "440300深圳市");
    EXPECT_EQ(GQJLQKBGBAgentProvince(), "440300");
    install_->SetPlatformValue("AreaText", "11");
    EXPECT_EQ(GQJLQKBGBAgentProvince(), "110000");
}

TEST_F(GQJLQKBGBFiling, FeedbackIsNotAskedForReportsNeverFiledOrSettled) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> failed = ValidReport(*manager_);
    failed->SetSBZT(3);
    EXPECT_EQ(manager_->Feedback(List({failed}).get(), nullptr), -1);
    EXPECT_EQ(Report(), "获取反馈\r\n报告时间【" + When(*failed) +
                            "】未申报或申报失败，不可获取反馈，请确认业务数据后重新发起申报。\r\n");
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> settled = ValidReport(*manager_);
    settled->SetSBZT(2);
    EXPECT_EQ(manager_->Feedback(List({settled}).get(), nullptr), 0);
    EXPECT_EQ(Report(), "获取反馈\r\n报告时间【" + When(*settled) + "】申报成功。\r\n");
    EXPECT_EQ(Posts("NO008"), 0);
    EXPECT_EQ(manager_->Feedback(List({}).get(), nullptr), 0);
    EXPECT_EQ(Report(), "获取反馈\r\n");
}

TEST_F(GQJLQKBGBFiling, APendingAnswerKeepsTheReportBeingFiledAndCountsAsFailed) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> accepted = Filed();
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> pending = Filed({"P1"});
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> never = ValidReport(*manager_);
    std::string error;
    ASSERT_TRUE(taxsim::ScriptNext(
        sim_, {{"djxh", kDjxh}, {"code", "NO008"}, {"yblsh", pending->GetYBLSH()}, {"result", "processing"}}, &error))
        << error;
    EXPECT_EQ(manager_->Feedback(List({accepted, pending, never}).get(), nullptr), 1);
    const std::string report = Report();
    EXPECT_NE(report.find("报告时间【" + When(*pending) + "】获取反馈失败，详细信息如下：备案正在处理中"),
              std::string::npos)
        << report;
    EXPECT_EQ(pending->GetSBZT(), 1);
    EXPECT_EQ(pending->GetBAXH(), "");
    EXPECT_EQ(Stored(*pending, "FKXX"), "备案正在处理中，请稍后再获取反馈。");
    EXPECT_EQ(accepted->GetSBZT(), 2);
}

TEST_F(GQJLQKBGBFiling, InvalidationSendsTheAcceptedSerialsAndMarksThoseReports) {
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> a = Filed(), b = Filed({"P1"}), c = Filed({"P2"});
    ASSERT_EQ(manager_->Feedback(List({a, b}).get(), nullptr), 0);
    Report();
    EXPECT_EQ(manager_->Invalid(List({a, c, b}).get(), nullptr), 0) << Error();
    EXPECT_EQ(BodyOf(sim_.Received().back()),
              (json{{"ywlxDm", "A061015"}, {"baxhs", {a->GetBAXH(), b->GetBAXH()}}}));
    EXPECT_EQ(a->GetSBZT(), 4);
    EXPECT_EQ(b->GetSBZT(), 4);
    EXPECT_EQ(c->GetSBZT(), 1);
    EXPECT_EQ(Stored(*a) + Stored(*b) + Stored(*c), "441");
    const json serials = sim_.Agent(kDjxh).Data["gqjlqkbgb"]["serials"];
    EXPECT_EQ(serials[a->GetBAXH()]["state"], "invalid");
    EXPECT_EQ(serials[b->GetBAXH()]["state"], "invalid");
    // The tax office refuses a serial invalidated before: nothing changes.
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> again = manager_->NewSBInfo();
    again->AssignFrom(a.get());
    again->SetSBZT(2);
    EXPECT_EQ(manager_->Invalid(List({again}).get(), nullptr), -1);
    EXPECT_NE(Error().find(a->GetBAXH()), std::string::npos) << Error();
    EXPECT_EQ(again->GetSBZT(), 2);
    EXPECT_EQ(Posts("NO022"), 2);
}

}  // namespace
}  // namespace kv::test
