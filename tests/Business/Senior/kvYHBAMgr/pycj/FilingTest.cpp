// Filing the reports with NO007 and fetching the answers with NO008
// against the loopback simulator: what the tax office receives, the
// statuses and filing counts as stored, and the result lines.
#include "PYCJTestEnv.h"
#include "YHBAFilingTestEnv.h"
#include "f_ARU_YHBA_Envelope.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using taxsim::json;

class PYCJFiling : public YHBAFilingTest {
protected:
    void SetUp() override {
        YHBAFilingTest::SetUp();
        StoreYHBAStaff(*install_);
        mgr_ = ARU_YHBA_PYCJBGBManager();
        ASSERT_TRUE(mgr_);
    }
    void TearDown() override {
        mgr_ = nullptr;
        YHBAFilingTest::TearDown();
    }

    // A stored report of the staff records.
    IPtr<IARU_YHBA_PYCJBGBSBInfo> Head(std::initializer_list<const char*> nsrids, const char* year = "2024",
                                       int32_t sbzt = 0) {
        std::vector<IPtr<INsrItem>> staff;
        for (const char* id : nsrids) staff.push_back(YHBAStaff(id));
        IPtr<IARU_YHBA_PYCJBGBSBInfo> head = PYCJHead(*mgr_, {}, year);
        for (const auto& nsr : staff) head->GetDetails()->AddDetailItem(PYCJRow(*mgr_, *head, nsr.get()).get());
        head->SetSBZT(sbzt);
        EXPECT_EQ(mgr_->SaveObject(head.get(), nullptr), 0) << Error();
        return head;
    }
    std::vector<std::string> Declare(std::initializer_list<IPtr<IARU_YHBA_PYCJBGBSBInfo>> heads, int result) {
        EXPECT_EQ(mgr_->Declare(Heads(*mgr_, heads).get(), nullptr), result);
        return PYCJResultLines(*mgr_->GetLastError());
    }
    std::vector<std::string> Feedback(std::initializer_list<IPtr<IARU_YHBA_PYCJBGBSBInfo>> heads) {
        EXPECT_EQ(mgr_->Feedback(Heads(*mgr_, heads).get(), nullptr), 0);
        return PYCJResultLines(*mgr_->GetLastError());
    }
    // A report sent and accepted.
    IPtr<IARU_YHBA_PYCJBGBSBInfo> Accepted(std::initializer_list<const char*> nsrids) {
        IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Head(nsrids);
        Declare({head}, 0);
        Next({{"code", "NO008"}, {"result", "accepted"}});
        Feedback({head});
        EXPECT_EQ(head->GetSBZT(), 2);
        return head;
    }
    static std::string Line(IARU_YHBA_PYCJBGBSBInfo& head, const std::string& text) {
        return "备案时间为" + PYCJTime(head) + "的记录" + text + "。";
    }
    std::string Error() { return mgr_->GetLastError()->GetErrorMsg(); }
    std::string Stored(IARU_YHBA_PYCJBGBSBInfo& head, const char* columns) {
        return install_->Value(
            FormatSQL("SELECT %s FROM ARU_PYCJ_SBB WHERE WYSBH = %q", {std::string(columns), head.GetWYSBH()}));
    }
    std::string Counts(IARU_YHBA_PYCJBGBSBInfo& head) {
        return install_->Value(FormatSQL("SELECT group_concat(SBCS) FROM ARU_PYCJ_MXB WHERE WYSBH = %q",
                                         {head.GetWYSBH()}));
    }

    IPtr<IARU_YHBA_PYCJBGBManager> mgr_;
};

TEST_F(PYCJFiling, AReportIsSentWithItsStoredRows) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Head({"P1", "P2", "P1"});
    IPtr<IARU_YHBA_PYCJDetailItems> rows = head->GetDetails();
    rows->GetDetailItem(1)->SetZW("2");
    rows->GetDetailItem(1)->SetJNWSR(Amount("12345.5"));
    rows->GetDetailItem(2)->SetZW("3");
    ASSERT_EQ(mgr_->SaveObject(head.get(), nullptr), 0) << Error();
    // What is filed is what is stored.
    rows->Clear();
    EXPECT_EQ(Declare({head}, 0), std::vector<std::string>{Line(*head, "已发送，关闭弹窗后获取反馈")});
    EXPECT_EQ(head->GetSBZT(), 1);
    EXPECT_EQ(head->GetDetails()->GetCount(), 3);
    ASSERT_FALSE(head->GetYBLSH().empty());
    EXPECT_EQ(Stored(*head, "SBZT || ',' || YBLSH"), "1," + head->GetYBLSH());

    const json filing = Filed(*head);
    ASSERT_FALSE(filing.is_null());
    EXPECT_EQ(filing["state"], "pending");
    const json& envelope = filing["envelope"];
    EXPECT_EQ(envelope["ywlxDm"], "A06100911");
    EXPECT_FALSE(envelope.contains("bblb"));
    EXPECT_EQ(envelope["sblx"], "0");
    EXPECT_EQ(envelope["qsrq"], "2024-01-01");
    EXPECT_EQ(envelope["zzrq"], "2024-12-31");
    const json& summary = filing["body"]["pycjbgZbDTO"];
    EXPECT_EQ(summary["jylxDm"], "0");
    EXPECT_EQ(summary["baxh"], "");
    EXPECT_EQ(summary["nsrdah"], kDjxh);
    EXPECT_EQ(summary["pcssnd"], "2024");
    EXPECT_EQ(summary["bars"], "2");
    EXPECT_EQ(summary["lrrDm"], "9999999999");
    EXPECT_EQ(summary["slrDm"], "99999999999");
    EXPECT_EQ(summary["tbrq"], IsoDate(Now()));
    EXPECT_EQ(summary["sfdlsb"], "N");
    const json& sent = filing["body"]["pycjbgMxDTOS"];
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["mxxh"], "1");
    EXPECT_EQ(sent[2]["mxxh"], "3");
    EXPECT_EQ(sent[0]["zrrdah"], "A1");
    EXPECT_EQ(sent[0]["xm"], "张三");
    EXPECT_EQ(sent[0]["sfzjlxDm"], "201");
    EXPECT_EQ(sent[0]["gjhdqDm"], "156");
    EXPECT_EQ(sent[0]["pwgjhdq"], "840");
    EXPECT_EQ(sent[0]["pqqxq"], "2023-07-01");
    EXPECT_EQ(sent[0]["pqqxz"], "2025-06-30");
    EXPECT_EQ(sent[0]["jnwsr"], "800");
    EXPECT_EQ(sent[0]["zwDm"], "1");
    EXPECT_FALSE(sent[1].contains("zwDm"));
    EXPECT_EQ(sent[1]["jnwsr"], "12345.5");
    EXPECT_EQ(sent[2]["zwDm"], "9");
}

TEST_F(PYCJFiling, TheDispatchYearBoundsTheFiling) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Head({"P1"}, "2023");
    Declare({head}, 0);
    const json filing = Filed(*head);
    EXPECT_EQ(filing["envelope"]["qsrq"], "2023-01-01");
    EXPECT_EQ(filing["envelope"]["zzrq"], "2023-12-31");

    IPtr<IARU_YHBA_PYCJBGBSBInfo> broken = Head({"P1"}, "abc");
    const std::vector<std::string> lines = Declare({broken}, -1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("备案时间为" + PYCJTime(*broken) + "的记录申报失败：[TARU_YHBA_PYCJBGBManager.DoDeclareSingle]", 0),
              0u)
        << lines[0];
    EXPECT_EQ(Sent("NO007"), 1);
    EXPECT_EQ(Stored(*broken, "SBZT"), "0");
}

TEST_F(PYCJFiling, OneRefusedPostDoesNotStopTheOthers) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> good = Head({"P1"}), refused = Head({"P2"});
    // Stored past the row check: the tax office refuses it.
    install_->Exec(FormatSQL("UPDATE ARU_PYCJ_MXB SET PWJGHDQ = '156' WHERE WYSBH = %q", {refused->GetWYSBH()}));
    const std::vector<std::string> lines = Declare({good, refused}, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Line(*good, "已发送，关闭弹窗后获取反馈"));
    EXPECT_EQ(lines[1].rfind("备案时间为" + PYCJTime(*refused) + "的记录申报失败：", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("不能为中国"), std::string::npos) << lines[1];
    EXPECT_EQ(refused->GetSBZT(), 0);
    EXPECT_EQ(Stored(*refused, "SBZT || ',' || YBLSH"), "0,");
    EXPECT_EQ(mgr_->Declare(mgr_->NewSBInfos().get(), nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
}

// A report whose filing went unanswered is stored as being processed under
// the serial of that request (before it went: a run killed meanwhile
// leaves the same), is not sent again, and its feedback finds it.
TEST_F(PYCJFiling, AnUnansweredFilingWaitsUnderItsSerialAndIsFiledOnce) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Head({"P1"});
    sim_.InjectFault(taxsim::TFault::Lost, 1, 0, "NO007");
    std::vector<std::string> lines = Declare({head}, -1);
    ASSERT_EQ(lines.size(), 1u);
    const std::string failed = "备案时间为" + PYCJTime(*head) + "的记录申报失败：";
    EXPECT_EQ(lines[0].rfind(failed + kYHBAUnansweredText, 0), 0u) << lines[0];
    const std::string serial = head->GetYBLSH();
    ASSERT_FALSE(serial.empty());
    EXPECT_EQ(Stored(*head, "SBZT || ',' || YBLSH"), "1," + serial);

    lines = Declare({head}, -1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(failed + kYHBAAwaitingFeedbackText, 0), 0u) << lines[0];
    EXPECT_EQ(Sent("NO007"), 1);

    Next({{"code", "NO008"}, {"result", "accepted"}});
    EXPECT_EQ(Feedback({head}), std::vector<std::string>{Line(*head, "申报成功")});
    EXPECT_EQ(Stored(*head, "SBZT"), "2");
    EXPECT_EQ(Counts(*head), "1") << "counted once";
    EXPECT_EQ(OfficeFilings(), 1);
}

TEST_F(PYCJFiling, AnAcceptedReportCountsItsFilingOnce) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Head({"P1", "P2"});
    Declare({head}, 0);
    EXPECT_EQ(Feedback({head}), std::vector<std::string>{Line(*head, "申报处理中，请稍候重新获取反馈")});
    EXPECT_EQ(head->GetSBZT(), 1);
    Next({{"code", "NO008"}, {"result", "accepted"}, {"babh", "PYCJ2024001"}});
    EXPECT_EQ(Feedback({head}), std::vector<std::string>{Line(*head, "申报成功")});
    EXPECT_EQ(head->GetSBZT(), 2);
    EXPECT_EQ(head->GetBABH(), "PYCJ2024001");
    EXPECT_FALSE(head->GetBAXH().empty());
    EXPECT_EQ(head->GetFKXX(), "");
    EXPECT_EQ(Stored(*head, "SBZT || ',' || BABH || ',' || BAXH || ',' || FKXX"),
              "2,PYCJ2024001," + head->GetBAXH() + ",");
    EXPECT_EQ(Counts(*head), "1,1");
    // Asked again, nothing is counted twice.
    EXPECT_EQ(Feedback({head}), std::vector<std::string>{Line(*head, "申报成功")});
    EXPECT_EQ(Counts(*head), "1,1");
}

TEST_F(PYCJFiling, ARefiledReportChangesTheOneTheTaxOfficeHolds) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Accepted({"P1"});
    const std::string baxh = head->GetBAXH(), babh = head->GetBABH();
    EXPECT_EQ(Declare({head}, 0), std::vector<std::string>{Line(*head, "已发送，关闭弹窗后获取反馈")});
    const json summary = Filed(*head)["body"]["pycjbgZbDTO"];
    EXPECT_EQ(summary["jylxDm"], "1");
    EXPECT_EQ(summary["baxh"], baxh);
    EXPECT_EQ(summary["babh"], babh);
    Next({{"code", "NO008"}, {"result", "accepted"}});
    Feedback({head});
    EXPECT_EQ(head->GetSBZT(), 2);
    EXPECT_EQ(head->GetBABH(), babh);
    EXPECT_EQ(head->GetBAXH(), baxh);
    EXPECT_EQ(Counts(*head), "2");
}

TEST_F(PYCJFiling, OnlySentReportsAreAsked) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> fresh = Head({"P1"}), refused = Head({"P2"});
    Declare({refused}, 0);
    Next({{"code", "NO008"}, {"result", "refused"}, {"text", "派往国家有误"}});
    EXPECT_EQ(Feedback({refused}), std::vector<std::string>{Line(*refused, "申报失败:派往国家有误")});
    EXPECT_EQ(refused->GetSBZT(), 3);
    EXPECT_EQ(refused->GetFKXX(), "派往国家有误");
    EXPECT_EQ(Stored(*refused, "SBZT || ',' || FKXX"), "3,派往国家有误");

    const int asked = Sent("NO008");
    EXPECT_EQ(Feedback({fresh, refused}),
              (std::vector<std::string>{Line(*fresh, "未申报，不可获取反馈，请确认业务数据后重新发起申报"),
                                        Line(*refused, "申报失败，不可获取反馈，请确认业务数据后重新发起申报")}));
    EXPECT_EQ(Sent("NO008"), asked);
    EXPECT_EQ(mgr_->Feedback(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
}

TEST_F(PYCJFiling, AVoidedReportIsAskedAndSpeaksOnlyWhenItMoves) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Head({"P1"});
    Declare({head}, 0);
    head->SetSBZT(4);
    // No answer at all: the report stays as it was, the stored one notes why.
    sim_.InjectFault(taxsim::TFault::Drop, 1);
    EXPECT_EQ(Feedback({head}), std::vector<std::string>{});
    EXPECT_EQ(head->GetSBZT(), 4);
    EXPECT_FALSE(Stored(*head, "FKXX").empty());
    EXPECT_EQ(Feedback({head}), std::vector<std::string>{Line(*head, "申报处理中，请稍候重新获取反馈")});
    EXPECT_EQ(head->GetSBZT(), 1);
}

TEST_F(PYCJFiling, AnAnswerThatCannotBeStoredChangesNothing) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Head({"P1"});
    Declare({head}, 0);
    install_->Exec("CREATE TRIGGER refuse BEFORE UPDATE ON ARU_PYCJ_MXB BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Next({{"code", "NO008"}, {"result", "accepted"}});
    EXPECT_EQ(Feedback({head}),
              std::vector<std::string>{Line(*head, "获取反馈失败：执行数据库操作失败，请联系主管税务机关。")});
    EXPECT_EQ(head->GetSBZT(), 1);
    EXPECT_EQ(head->GetBABH(), "");
    EXPECT_EQ(Stored(*head, "SBZT || ',' || BABH"), "1,");
    EXPECT_EQ(Counts(*head), "0");
}

TEST_F(PYCJFiling, ReportsCannotBeInvalidated) {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Accepted({"P1"});
    EXPECT_EQ(mgr_->Invalid(Heads(*mgr_, {head}).get(), nullptr), -1);
    EXPECT_EQ(mgr_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Error(), "派员出境个人所得税事项报告表不支持作废。");
    EXPECT_EQ(Stored(*head, "SBZT"), "2");
    EXPECT_EQ(mgr_->Invalid(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "参数异常");
}

}  // namespace
}  // namespace kv::test
