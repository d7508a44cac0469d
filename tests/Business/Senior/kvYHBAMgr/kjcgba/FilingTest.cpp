// Sending award filings with NO007 and fetching their answers with NO008
// against the loopback simulator: what the tax office receives, the heads'
// status as stored, renumbered refusals and the summary files.
#include "KJCGBATestEnv.h"
#include "YHBAFilingTestEnv.h"
#include "f_ARU_YHBA_Envelope.h"
#include "f_SysUtils.h"

namespace kv::test {
namespace {

using taxsim::json;

class KJCGBAFiling
    : public YHBAHeadFilingTest<IARU_YHBA_KJCGBAManager, &ARU_YHBA_KJCGBAManager, IARU_YHBA_KJCGBASBInfo> {
protected:
    KJCGBAFiling() : YHBAHeadFilingTest("ARU_KJCGBASBB") {}

    // A stored head of the staff records.
    IPtr<IARU_YHBA_KJCGBASBInfo> Head(std::initializer_list<const char*> nsrids, int32_t sbzt = 0) {
        std::vector<IPtr<INsrItem>> staff;
        for (const char* id : nsrids) staff.push_back(YHBAStaff(id));
        IPtr<IARU_YHBA_KJCGBASBInfo> head = AwardHead(*mgr_, {});
        for (const auto& nsr : staff) {
            IPtr<IARU_YHBA_KJCGBAHJRYItem> person = AwardPerson(*mgr_, nsr.get());
            person->SetWYSBH(head->GetWYSBH());
            head->GetHJRYItems()->AddHJRYItem(person.get());
        }
        head->SetSBZT(sbzt);
        EXPECT_EQ(mgr_->SaveObject(head.get(), ""), 0) << Error();
        return head;
    }
    // A head sent to the simulator and waiting for its answer.
    IPtr<IARU_YHBA_KJCGBASBInfo> SentHead() { return Declared(Head({"P1"})); }
    std::string Children(const std::string& wysbh) {
        return install_->Value(FormatSQL("SELECT (SELECT count(*) FROM ARU_KJCGBA_HJRYB WHERE WYSBH=%q) || ',' || "
                                         "(SELECT count(*) FROM ARU_KJCGBA_JBQKB WHERE WYSBH=%q)",
                                         {wysbh, wysbh}));
    }
};

TEST_F(KJCGBAFiling, AHeadIsSentWithItsPersonsAndAchievements) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = Head({"P1", "P2"});
    head->GetHJRYItems()->GetHJRYItem(1)->SetGFSL(2.0 / 3);
    head->GetHJRYItems()->GetHJRYItem(1)->SetHJJE(Amount("1234.5"));
    ASSERT_EQ(mgr_->Declare(Heads(*mgr_, {head}).get(), nullptr), 0) << Error();
    EXPECT_EQ(SummaryOf(*mgr_->GetLastError()), "");
    EXPECT_EQ(head->GetSBZT(), 1);
    ASSERT_FALSE(head->GetYBLSH().empty());
    EXPECT_EQ(Stored(head->GetWYSBH(), "SBZT || ',' || YBLSH"), "1," + head->GetYBLSH());

    const json filing = Filed(*head);
    ASSERT_FALSE(filing.is_null());
    EXPECT_EQ(filing["state"], "pending");
    EXPECT_EQ(filing["bblb"], "SB0698");
    EXPECT_EQ(filing["ywlxDm"], "A06100807");
    EXPECT_EQ(filing["envelope"]["sblx"], "0");
    EXPECT_EQ(filing["envelope"]["nsrsbh"], kAgentCode);
    EXPECT_EQ(filing["envelope"]["qsrq"], "2024-02-01");
    EXPECT_EQ(filing["envelope"]["zzrq"], "2024-02-29");
    const json& body = filing["body"];
    EXPECT_EQ(body["nsrdah"], kDjxh);
    EXPECT_EQ(body["lxr"], "王会计");
    EXPECT_EQ(body["lrrDm"], "9999999999");
    EXPECT_EQ(body["jbr"], "99999999999");
    EXPECT_EQ(body["jyqdDm"], "13");
    EXPECT_EQ(body["sjblrq"], IsoDate(Now()));
    EXPECT_FALSE(body.contains("lxdz"));
    const json& persons = body["ryjbqkList"];
    ASSERT_EQ(persons.size(), 2u);
    EXPECT_EQ(persons[0]["xm"], "张三");
    EXPECT_EQ(persons[0]["sfzjlxDm"], "201");
    EXPECT_EQ(persons[0]["zrrdah"], "A1");
    EXPECT_EQ(persons[0]["hjsj"], "2024-01-15");
    EXPECT_EQ(persons[0]["gfs"], "1000");
    EXPECT_EQ(persons[0]["czbl"], "0.25");
    EXPECT_EQ(persons[0]["xjjlje"], "1500");
    EXPECT_EQ(persons[1]["gfs"], "0.666666666666667");
    EXPECT_EQ(persons[1]["xjjlje"], "1234.5");
    ASSERT_EQ(body["kjcgJbqkList"].size(), 1u);
    EXPECT_EQ(body["kjcgJbqkList"][0]["kjcgmc"], "一种电池");
}

TEST_F(KJCGBAFiling, AHeadAlreadySentIsRefusedAndLeavesTheList) {
    IPtr<IARU_YHBA_KJCGBASBInfo> first = Head({"P1"});
    IPtr<IARU_YHBA_KJCGBASBInfo> second = Head({"P2"}, 2);
    IPtr<IARU_YHBA_KJCGBASBInfos> list = Heads(*mgr_, {first, second});
    EXPECT_EQ(mgr_->Declare(list.get(), nullptr), 1);
    EXPECT_EQ(SummaryOf(*mgr_->GetLastError()),
              "申报记录号【" + second->GetSBJLH() + "】已申报，请勿重复申报。\r\n\r\n");
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetSBInfo(0).get(), first.get());
    EXPECT_EQ(first->GetSBZT(), 1);
    EXPECT_EQ(Sent("NO007"), 1);
}

TEST_F(KJCGBAFiling, APersonOutsideTheRegisterStopsTheHeadBeforeSending) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = Head({"P1"});
    head->GetHJRYItems()->GetHJRYItem(0)->GetNsr()->SetNSRID("GONE");
    IPtr<IARU_YHBA_KJCGBASBInfos> list = Heads(*mgr_, {head});
    EXPECT_EQ(mgr_->Declare(list.get(), nullptr), -1);
    EXPECT_EQ(SummaryOf(*mgr_->GetLastError()),
              "申报记录号【" + head->GetSBJLH() +
                  "】申报失败，详细信息如下：存在异常的人员数据，人员信息不存在，不允许申报。\r\n\r\n");
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(Sent("NO007"), 0);
    EXPECT_EQ(head->GetSBZT(), 0);
}

TEST_F(KJCGBAFiling, AHeadWithoutPersonsIsSentWithAnEmptyList) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = Head({});
    ASSERT_EQ(mgr_->Declare(Heads(*mgr_, {head}).get(), nullptr), 0) << Error();
    SummaryOf(*mgr_->GetLastError());
    const json filing = Filed(*head);
    ASSERT_FALSE(filing.is_null());
    EXPECT_EQ(filing["body"]["ryjbqkList"], json::array());
}

TEST_F(KJCGBAFiling, ARequestTheTaxOfficeRefusesLeavesTheHeadAsItWas) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = Head({"P1"}, 3);
    head->SetYBLSH("OLD");
    ASSERT_EQ(mgr_->SaveObject(head.get(), ""), 0);
    Next({{"code", "NO007"}, {"result", "refused"}, {"text", "备案数据有误"}});
    EXPECT_EQ(mgr_->Declare(Heads(*mgr_, {head}).get(), nullptr), -1);
    EXPECT_EQ(SummaryOf(*mgr_->GetLastError()), "");
    EXPECT_EQ(head->GetSBZT(), 3);
    EXPECT_EQ(head->GetYBLSH(), "OLD");
    EXPECT_EQ(Stored(head->GetWYSBH(), "SBZT || ',' || YBLSH"), "3,OLD");
}

// A head whose filing went unanswered is stored as being processed under
// the serial of that request (before it went: a run killed meanwhile
// leaves the same) and not sent again; the office that holds none of it
// frees it, and it is filed once.
TEST_F(KJCGBAFiling, AnUnansweredFilingWaitsUnderItsSerialAndIsFiledOnce) {
    struct TCase {
        const char* Name;
        taxsim::TFault Fault;
        bool OfficeHoldsIt;
    } cases[] = {{"answer lost", taxsim::TFault::Lost, true}, {"dropped before the office took it", taxsim::TFault::Drop, false}};
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_KJCGBASBInfo> head = Head({"P1"});
        const int before = OfficeFilings();
        sim_.InjectFault(c.Fault, 1, 0, "NO007");
        EXPECT_EQ(mgr_->Declare(Heads(*mgr_, {head}).get(), nullptr), -1) << c.Name;
        SummaryOf(*mgr_->GetLastError());
        const std::string serial = head->GetYBLSH();
        EXPECT_EQ(Stored(head->GetWYSBH(), "SBZT || ',' || YBLSH || ',' || FKXX"),
                  "1," + serial + "," + kYHBAUnansweredText)
            << c.Name;
        EXPECT_EQ(mgr_->Declare(Heads(*mgr_, {head}).get(), nullptr), -1) << c.Name << ": not sent twice";
        EXPECT_EQ(SummaryOf(*mgr_->GetLastError()), "申报记录号【" + head->GetSBJLH() + "】已申报，请勿重复申报。\r\n\r\n");
        if (!c.OfficeHoldsIt) {
            Feedback({head}, -1);
            EXPECT_EQ(head->GetSBZT(), 3) << c.Name;
            ASSERT_EQ(mgr_->Declare(Heads(*mgr_, {head}).get(), nullptr), 0) << c.Name << Error();
            SummaryOf(*mgr_->GetLastError());
        }
        Next({{"code", "NO008"}, {"result", "accepted"}});
        EXPECT_EQ(Feedback({head}, 0), "申报记录号【" + head->GetSBJLH() + "】申报成功。\r\n") << c.Name;
        EXPECT_EQ(Stored(head->GetWYSBH()), "2") << c.Name;
        EXPECT_EQ(OfficeFilings(), before + 1) << c.Name;
    }
}

TEST_F(KJCGBAFiling, AnAcceptedFilingKeepsItsNumberAndFeedbackText) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = SentHead();
    const std::string fkxx = head->GetFKXX();
    Next({{"code", "NO008"}, {"result", "accepted"}, {"babh", "BA2024001"}});
    EXPECT_EQ(Feedback({head}, 0), "申报记录号【" + head->GetSBJLH() + "】申报成功。\r\n");
    EXPECT_EQ(head->GetSBZT(), 2);
    EXPECT_EQ(head->GetBABH(), "BA2024001");
    EXPECT_EQ(head->GetFKXX(), fkxx);
    EXPECT_EQ(Stored(head->GetWYSBH(), "SBZT || ',' || BABH"), "2,BA2024001");
    // Asked again, the tax office keeps its answer.
    EXPECT_EQ(Feedback({head}, 0), "申报记录号【" + head->GetSBJLH() + "】申报成功。\r\n");
    // A filed head without a serial number is not asked.
    head->SetYBLSH("");
    const int asked = Sent("NO008");
    EXPECT_EQ(Feedback({head}, 0), "申报记录号【" + head->GetSBJLH() + "】申报成功。\r\n");
    EXPECT_EQ(Sent("NO008"), asked);
}

TEST_F(KJCGBAFiling, APendingFilingSaysSo) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = SentHead();
    EXPECT_EQ(Feedback({head}, 0), "申报记录号【" + head->GetSBJLH() + "】申报处理中。\r\n");
    EXPECT_EQ(head->GetSBZT(), 1);
    EXPECT_EQ(head->GetFKXX(), "申报处理中。");
    EXPECT_EQ(Stored(head->GetWYSBH(), "SBZT || ',' || FKXX"), "1,申报处理中。");
}

TEST_F(KJCGBAFiling, ARefusedFilingIsStoredAgainUnderANewNumber) {
    struct TCase {
        const char* Name;
        json Entry;
        const char* Reason;
    } cases[] = {
        {"refused", {{"code", "NO008"}, {"result", "refused"}, {"text", "人员信息有误"}}, "人员信息有误"},
        {"number null", {{"code", "NO008"}, {"result", "accepted"}, {"babh", "null"}}, ""},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_KJCGBASBInfo> head = SentHead();
        const std::string former = head->GetWYSBH();
        Next(c.Entry);
        EXPECT_EQ(Feedback({head}, -1),
                  "申报记录号【" + head->GetSBJLH() + "】获取反馈失败，详细信息如下：" + c.Reason + "\r\n")
            << c.Name;
        EXPECT_EQ(head->GetSBZT(), 3) << c.Name;
        EXPECT_EQ(head->GetFKXX(), c.Reason) << c.Name;
        EXPECT_NE(head->GetWYSBH(), former) << c.Name;
        EXPECT_EQ(head->GetHJRYItems()->GetHJRYItem(0)->GetWYSBH(), head->GetWYSBH()) << c.Name;
        EXPECT_EQ(head->GetJBQKItems()->GetJBQKItem(0)->GetWYSBH(), head->GetWYSBH()) << c.Name;
        EXPECT_EQ(Stored(former), "") << c.Name;
        EXPECT_EQ(Children(former), "0,0") << c.Name;
        EXPECT_EQ(Stored(head->GetWYSBH()), "3") << c.Name;
        EXPECT_EQ(Children(head->GetWYSBH()), "1,1") << c.Name;
    }
}

TEST_F(KJCGBAFiling, ARefusalThatCannotBeStoredKeepsTheOldFiling) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = SentHead();
    const std::string former = head->GetWYSBH();
    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_KJCGBASBB WHEN NEW.SBZT=3 "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Next({{"code", "NO008"}, {"result", "refused"}, {"text", "人员信息有误"}});
    EXPECT_EQ(Feedback({head}, -1), "申报记录号【" + head->GetSBJLH() +
                                        "】获取反馈失败，详细信息如下：执行数据库操作失败，请联系主管税务机关。\r\n");
    EXPECT_EQ(head->GetWYSBH(), former);
    EXPECT_EQ(head->GetHJRYItems()->GetHJRYItem(0)->GetWYSBH(), former);
    EXPECT_EQ(Stored(former), "1");
    EXPECT_EQ(Children(former), "1,1");
}

TEST_F(KJCGBAFiling, AnAnswerRefusedByTheChannelIsARefusal) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = Head({"P1"}, 1);
    head->SetYBLSH("NEVER-SENT");
    const std::string former = head->GetWYSBH();
    Feedback({head}, -1);
    EXPECT_EQ(head->GetSBZT(), 3);
    EXPECT_NE(head->GetFKXX(), "");
    EXPECT_NE(head->GetWYSBH(), former);
    EXPECT_EQ(Stored(head->GetWYSBH()), "3");
}

TEST_F(KJCGBAFiling, NoAnswerKeepsTheStatusAndSaysWhy) {
    IPtr<IARU_YHBA_KJCGBASBInfo> head = SentHead();
    sim_.Stop();
    EXPECT_EQ(Feedback({head}, -1), "申报记录号【" + head->GetSBJLH() +
                                        "】获取反馈失败，详细信息如下：网络异常，未收到局端反馈信息，请稍后重试。\r\n");
    EXPECT_EQ(head->GetSBZT(), 1);
    EXPECT_EQ(head->GetFKXX(), "网络异常，未收到局端反馈信息，请稍后重试。");
    EXPECT_EQ(Stored(head->GetWYSBH(), "SBZT || ',' || FKXX"), "1,网络异常，未收到局端反馈信息，请稍后重试。");
}

TEST_F(KJCGBAFiling, AHeadNeverSentIsNotAsked) {
    ExpectNotAsked({Head({"P1"}), Head({"P2"}, 3)});
}

}  // namespace
}  // namespace kv::test
