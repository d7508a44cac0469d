// Filing deferred-tax heads with NO007 and fetching their feedback with
// NO008 against the loopback simulator, as the YHBA views will: the
// marks of each head, what the tax office holds and the report file.
#include "YHBAFilingTestEnv.h"
#include "f_ARU_YHBA_Envelope.h"
#include "f_ARU_YHBA_DYBAMgrIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using taxsim::json;

class DYBAFiling : public YHBAFilingTest {
protected:
    void SetUp() override {
        YHBAFilingTest::SetUp();
        GetGlobalSystemBusinessInfo()->SetSDYF("202402");
        GetGlobalSystemBusinessInfo()->SetKJYF("202402");
        StoreYHBAStaff(*install_);
        manager_ = ARU_YHBA_DYBAManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        YHBAFilingTest::TearDown();
    }
    // A stored FSSGS head with a stock-option row per person.
    IPtr<IARU_YHBA_DYBADeclareItem> Head(std::initializer_list<const char*> persons) {
        IPtr<IARU_YHBA_DYBAItemManager> kind = manager_->GetItemManager("DYBA01");
        IPtr<IARU_YHBA_DYBADeclareItem> head;
        kind->NewDeclareInfo(head);
        head->SetPropText("GQJLFSGPQQ", "1", nullptr);
        head->SetLXR("赵会计");
        EXPECT_EQ(manager_->SaveObjects(List({head}).get(), "SAVETYPE=INSERT;", nullptr), 0);
        IPtr<IARU_YHBA_DYBAItems> rows = manager_->NewItems();
        for (const char* nsrid : persons) {
            IPtr<IARU_YHBA_DYBAItem> row;
            kind->NewItem(head.get(), "DYBA0101", row);
            row->SetNSR(YHBAStaff(nsrid).get());
            row->SetPropValue("SYR", "2021-06-10", nullptr);
            rows->AddDYBAItem(row.get());
        }
        if (rows->GetCount() > 0) {
            EXPECT_EQ(kind->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0)
                << kind->GetLastError()->GetErrorMsg();
        }
        return head;
    }
    IPtr<IARU_YHBA_DYBADeclareItems> List(std::initializer_list<IPtr<IARU_YHBA_DYBADeclareItem>> heads) {
        return HeadList(*manager_, heads);
    }
    static std::string Marks(IARU_YHBA_DYBADeclareItem& head) {
        return std::to_string(head.GetSBBZ()) + "," + std::to_string(head.GetFKBZ());
    }
    std::string Stored(IARU_YHBA_DYBADeclareItem& head) {
        return install_->Value("SELECT SBBZ || ',' || FKBZ FROM ARU_DYBA_FSSGSSBB WHERE WYID = '" + head.GetWYID() + "'");
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    // The feedback of the heads: the report file's text.
    std::string FeedBack(std::initializer_list<IPtr<IARU_YHBA_DYBADeclareItem>> heads) {
        EXPECT_EQ(manager_->FeedBack(List(heads).get(), nullptr), 0) << Error();
        EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2);
        const std::string text = GbkToUtf8(LoadStringFromFile(Error()));
        std::remove(Error().c_str());
        return text;
    }

    IPtr<IARU_YHBA_DYBAManager> manager_;
};

TEST_F(DYBAFiling, AbnormalPersonsCancelTheirHeadAndTheOthersAreFiled) {
    IPtr<IARU_YHBA_DYBADeclareItem> first = Head({"P1"}), second = Head({"P3", "P2"}), third = Head({"P2"});
    EXPECT_EQ(manager_->Declare(List({first, second, third}).get(), nullptr), -1);
    EXPECT_EQ(Error(), "[非上市公司递延纳税备案表]中存在[1]个[非正常]人员数据，请修改:\r\n"
                       "姓名[王五]证件类型[居民身份证]证件号码[110105194912310068]，人员状态为[非正常]");
    EXPECT_EQ(Marks(*first), "2,5");
    EXPECT_EQ(Stored(*first), "2,5");
    EXPECT_EQ(Marks(*second), "1,0");
    EXPECT_EQ(Stored(*second), "1,0");
    EXPECT_EQ(Stored(*third), "2,5");
    EXPECT_TRUE(Filed(*second).is_null());
    ASSERT_FALSE(Filed(*third).is_null());
    const json filing = Filed(*first);
    ASSERT_FALSE(filing.is_null());
    EXPECT_EQ(filing["state"], "pending");
    EXPECT_EQ(filing["envelope"]["qsrq"], "2024-02-01");
    EXPECT_EQ(filing["envelope"]["zzrq"], "2024-02-29");
    EXPECT_EQ(filing["envelope"]["nsrsbh"], kAgentCode);
    EXPECT_EQ(filing["bblb"], "SB0692");
    const json& row = filing["body"]["fssgqjlbaMxDTOList"][0];
    EXPECT_EQ(row["sfzjhm"], "110105194912310025");
    EXPECT_EQ(row["gpqqsyr"], "2021-06-10");
    EXPECT_EQ(filing["body"]["fssgqjlbaZbDTO"]["lxr"], "赵会计");
    EXPECT_NE(first->GetYBLSH(), third->GetYBLSH());
}

TEST_F(DYBAFiling, ATechnologyFilingCountsItsPersonsAsStored) {
    IPtr<IARU_YHBA_DYBAItemManager> kind = manager_->GetItemManager("DYBA03");
    IPtr<IARU_YHBA_DYBADeclareItem> head;
    kind->NewDeclareInfo(head);
    head->SetPropText("JSCGMC", "一种测量装置", nullptr);
    head->SetPropText("PGJ", "1234.5", nullptr);
    ASSERT_EQ(manager_->SaveObjects(List({head}).get(), "SAVETYPE=INSERT;", nullptr), 0);
    IPtr<IARU_YHBA_DYBAItems> rows = manager_->NewItems();
    for (const char* nsrid : {"P1", "P2"}) {
        IPtr<IARU_YHBA_DYBAItem> row;
        kind->NewItem(head.get(), "DYBA0301", row);
        row->SetNSR(YHBAStaff(nsrid).get());
        rows->AddDYBAItem(row.get());
    }
    ASSERT_EQ(kind->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0) << kind->GetLastError()->GetErrorMsg();
    // The view's copy of the head still counts nobody.
    EXPECT_EQ(head->GetNSRS(), 0);
    ASSERT_EQ(manager_->Declare(List({head}).get(), nullptr), 0) << Error();
    EXPECT_EQ(install_->Value("SELECT NSRS || '/' || NSRC || '/' || SBBZ FROM ARU_DYBA_JSRGSBB"), "2/2/2");
    const json filing = Filed(*head);
    ASSERT_FALSE(filing.is_null());
    EXPECT_EQ(filing["bblb"], "SB0694");
    EXPECT_EQ(filing["body"]["jscgbaZbDTO"]["sjrs"], "2");
    EXPECT_EQ(filing["body"]["jscgbaZbDTO"]["pgj"], "1234.5");
    EXPECT_EQ(filing["body"]["jscgbaMxDTOS"].size(), 2u);
}

TEST_F(DYBAFiling, AHeadWithoutRowsSendsNothing) {
    IPtr<IARU_YHBA_DYBADeclareItem> empty = Head({});
    EXPECT_EQ(manager_->Declare(List({empty}).get(), nullptr), -1);
    EXPECT_EQ(Error(), "明细数据为空不能申报。");
    EXPECT_EQ(Marks(*empty), "1,0");
    EXPECT_EQ(Stored(*empty), "1,0");
    EXPECT_EQ(Sent("NO007"), 0);
    EXPECT_EQ(manager_->Declare(List({}).get(), nullptr), -1);
    EXPECT_EQ(Error(), "申报失败。请选择待申报的报表。");
}

TEST_F(DYBAFiling, ARefusedFilingIsCancelled) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head({"P1"});
    Next({{"code", "NO007"}, {"result", "refused"}, {"text", "备案资料不全。"}});
    EXPECT_EQ(manager_->Declare(List({head}).get(), nullptr), -1);
    EXPECT_EQ(Error(), "备案资料不全。");
    EXPECT_EQ(Stored(*head), "1,0");
    EXPECT_EQ(install_->Value("SELECT SBSJ FROM ARU_DYBA_FSSGSSBB"), "1899-12-30 00:00:00");
}

TEST_F(DYBAFiling, FeedbackWaitsThenGivesTheFilingNumber) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head({"P1", "P2"});
    ASSERT_EQ(manager_->Declare(List({head}).get(), nullptr), 0) << Error();
    EXPECT_NE(FeedBack({head}).find("局端正在处理中。"), std::string::npos);
    EXPECT_EQ(Stored(*head), "2,5");

    Next({{"code", "NO008"}, {"result", "accepted"}, {"babh", "DYBA2024000123"}});
    const std::string report = FeedBack({head});
    EXPECT_NE(report.find("申报成功。"), std::string::npos) << report;
    EXPECT_EQ(Marks(*head), "2,3");
    EXPECT_EQ(head->GetDYBABH(), "DYBA2024000123");
    EXPECT_EQ(install_->Value("SELECT SBBZ || ',' || FKBZ || ',' || DYBABH || ',' || FKXX FROM ARU_DYBA_FSSGSSBB"),
              "2,3,DYBA2024000123,申报成功。");
    EXPECT_EQ(Filed(*head)["state"], "accepted");
    EXPECT_EQ(Filed(*head)["babh"], "DYBA2024000123");
    // A filed head without its serial number is not asked again.
    head->SetYBLSH("");
    const int asked = Sent("NO008");
    EXPECT_NE(FeedBack({head}).find("申报成功。"), std::string::npos);
    EXPECT_EQ(Sent("NO008"), asked);
}

TEST_F(DYBAFiling, ARefusalMarksTheHeadFailedWithTheReason) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head({"P1"});
    ASSERT_EQ(manager_->Declare(List({head}).get(), nullptr), 0) << Error();
    Next({{"code", "NO008"}, {"result", "refused"}, {"text", "股权激励计划未备案。"}});
    EXPECT_NE(FeedBack({head}).find("股权激励计划未备案。"), std::string::npos);
    EXPECT_EQ(Stored(*head), "0,4");
    EXPECT_EQ(head->GetFKXX(), "股权激励计划未备案。");
    EXPECT_EQ(Filed(*head)["state"], "refused");
}

TEST_F(DYBAFiling, ALostAnswerLeavesTheHeadWaiting) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head({"P1"});
    ASSERT_EQ(manager_->Declare(List({head}).get(), nullptr), 0) << Error();
    Next({{"code", "NO008"}, {"result", "accepted"}});
    sim_.InjectFault(taxsim::TFault::Lost, 1);
    const std::string report = FeedBack({head});
    EXPECT_EQ(report.find("申报成功。"), std::string::npos) << report;
    EXPECT_EQ(Stored(*head), "2,5");
    EXPECT_EQ(Filed(*head)["state"], "accepted");
    // Asked again, the office gives the number it issued.
    EXPECT_NE(FeedBack({head}).find("申报成功。"), std::string::npos);
    EXPECT_EQ(head->GetDYBABH(), Filed(*head)["babh"].get<std::string>());
}

// A filing whose answer never came may be held by the office: the head
// stays sent under the serial of that request (as stored before it went,
// which is also what a run killed meanwhile leaves), is not filed again,
// and its feedback settles it: accepted when the office holds it, free to
// be filed again when it holds none. The office ends with one filing.
struct TSendMishap {
    const char* Name;
    taxsim::TFault Fault;
    int DelayMs;
    bool OfficeHoldsIt;
};
void PrintTo(const TSendMishap& c, std::ostream* os) { *os << c.Name; }

class DYBASending : public DYBAFiling, public ::testing::WithParamInterface<TSendMishap> {};

TEST_P(DYBASending, AnUnansweredFilingWaitsUnderItsSerialAndIsFiledOnce) {
    const TSendMishap& c = GetParam();
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head({"P1"});
    sim_.InjectFault(c.Fault, 1, c.DelayMs, "NO007");
    EXPECT_EQ(manager_->Declare(List({head}).get(), nullptr), -1);
    EXPECT_EQ(Error().rfind(kYHBAUnansweredText, 0), 0u) << Error();
    EXPECT_EQ(Stored(*head), "2,5");
    const std::string serial = head->GetYBLSH();
    EXPECT_EQ(install_->Value("SELECT YBLSH FROM ARU_DYBA_FSSGSSBB WHERE WYID = '" + head->GetWYID() + "'"), serial);
    EXPECT_EQ(OfficeFilings(), c.OfficeHoldsIt ? 1 : 0);

    EXPECT_EQ(manager_->Declare(List({head}).get(), nullptr), -1);
    EXPECT_EQ(Error(), kYHBAAwaitingFeedbackText);
    EXPECT_EQ(head->GetYBLSH(), serial);
    EXPECT_EQ(Sent("NO007"), 1) << "only its feedback may free it";

    if (c.OfficeHoldsIt) {
        Next({{"code", "NO008"}, {"result", "accepted"}});
    } else {
        // Within the office's working time "none held" is no answer yet.
        EXPECT_NE(FeedBack({head}).find(kYHBAPendingText), std::string::npos);
        EXPECT_EQ(Stored(*head), "2,5");
        // Past it, the office that still holds none of it frees the head.
        head->SetSBSJ(TDateTime(Now().Value - 1.0 / 24));
        EXPECT_NE(FeedBack({head}).find("未查询到流水号为" + serial + "的备案。"), std::string::npos);
        EXPECT_EQ(Stored(*head), "0,4");
        ASSERT_EQ(manager_->Declare(List({head}).get(), nullptr), 0) << Error();
        Next({{"code", "NO008"}, {"result", "accepted"}});
    }
    EXPECT_NE(FeedBack({head}).find("申报成功。"), std::string::npos);
    EXPECT_EQ(Stored(*head), "2,3");
    EXPECT_EQ(OfficeFilings("accepted"), 1);
    EXPECT_EQ(OfficeFilings(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Mishaps, DYBASending,
    ::testing::Values(TSendMishap{"answer_lost", taxsim::TFault::Lost, 0, true},
                      TSendMishap{"answer_past_the_timeout", taxsim::TFault::Late, kPastYHBATimeout, true},
                      TSendMishap{"connection_dropped_before_the_office_took_it", taxsim::TFault::Drop, 0, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The filing reached the office twice and the client heard the second
// answer ("流水号重复"): the office holds that very filing, which is
// waited for; and one answered past the time-out whose first feedback
// hears "none held" while the office still works it in is not freed, so no
// second filing of the head is ever sent.
TEST_F(DYBAFiling, ADoubledOrLateFilingIsWaitedForAndNeverSentTwice) {
    struct TCase {
        const char* Name;
        taxsim::TFault Fault;
        int DelayMs;
        int Declared;  // what Declare answers
    };
    const TCase cases[] = {{"doubled", taxsim::TFault::Doubled, 0, 0},
                           {"late, then none held at first", taxsim::TFault::Late, kPastYHBATimeout, -1}};
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_DYBADeclareItem> head = Head({"P1"});
        const int before = Sent("NO007"), held = OfficeFilings();
        sim_.InjectFault(c.Fault, 1, c.DelayMs, "NO007");
        EXPECT_EQ(manager_->Declare(List({head}).get(), nullptr), c.Declared) << c.Name << ": " << Error();
        EXPECT_EQ(Stored(*head), "2,5") << c.Name;
        EXPECT_EQ(OfficeFilings(), held + 1) << c.Name;
        Next({{"code", "NO008"}, {"result", "unknown"}});
        EXPECT_NE(FeedBack({head}).find(kYHBAPendingText), std::string::npos) << c.Name;
        EXPECT_EQ(Stored(*head), "2,5") << c.Name << ": not freed while the office may hold it";
        EXPECT_EQ(manager_->Declare(List({head}).get(), nullptr), -1) << c.Name;
        EXPECT_EQ(Error(), kYHBAAwaitingFeedbackText) << c.Name;
        Next({{"code", "NO008"}, {"result", "accepted"}});
        EXPECT_NE(FeedBack({head}).find("申报成功。"), std::string::npos) << c.Name;
        EXPECT_EQ(Stored(*head), "2,3") << c.Name;
        EXPECT_EQ(Sent("NO007") - before, 1) << c.Name << ": one filing sent";
        EXPECT_EQ(OfficeFilings(), held + 1) << c.Name << ": one filing held";
    }
    EXPECT_EQ(OfficeFilings("accepted"), 2);
}

TEST_F(DYBAFiling, TheOfficeRefusesAFilingItNeverGot) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head({"P1"});
    head->SetSBBZ(2);
    head->SetFKBZ(5);
    head->SetYBLSH("never-sent");
    EXPECT_NE(FeedBack({head}).find("未查询到流水号为never-sent的备案。"), std::string::npos);
    EXPECT_EQ(Stored(*head), "0,4");
    EXPECT_EQ(manager_->FeedBack(List({}).get(), nullptr), -1);
    EXPECT_EQ(Error(), "参数异常，待反馈数据列表为空。");
}

}  // namespace
}  // namespace kv::test
