// Sending instalment-filing heads with NO007 and fetching their feedback
// with NO008 against the loopback simulator, through the filing service as
// the list view uses it: what the tax office holds, the heads' marks as
// stored, the summaries and the report files.
#include <filesystem>

#include "YHBAFilingTestEnv.h"
#include "f_ARU_YHBA_Envelope.h"
#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_FQBAMgrIntf.h"
#include "f_ARU_YHBA_SaveProtocol.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using taxsim::json;

// A name the 8-bit code page cannot hold, with JSON's and XML's own marks.
constexpr const char* kOddName = "O\"Brien & 𠮷";

// One detail row: who, the share and the five-year plan (amounts by year,
// the years without a date left unset).
struct TRowSpec {
    const char* Nsrid;
    const char* Share = "12.5";
    std::vector<const char*> Plan = {"700"};
};

class FQBAFiling : public YHBAFilingTest {
protected:
    void SetUp() override {
        YHBAFilingTest::SetUp();
        GetGlobalSystemBusinessInfo()->SetSDYF("202402");
        GetGlobalSystemBusinessInfo()->SetKJYF("202402");
        install_->Exec(FormatSQL("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, "
                              "RZSGRQ, SBZT, SFKCJCFY, ZRRDZDAH) VALUES (7, 'P4', '201', '110105194912310084', %q, "
                              "'004', '156', 10, 0, '2019-01-01', 2, 1, 'A4'), (7, 'P5', '9X', 'X123', '赵六', '005', "
                              "'840', 10, 0, '2019-01-01', 2, 1, 'A5')",
                              {std::string(kOddName)}));
        StoreYHBAStaff(*install_);
        service_ = ARU_YHBA_FQBADeclareInfoMgr();
        details_ = ARU_YHBA_FQBAManager();
        ASSERT_TRUE(service_ && details_);
    }
    void TearDown() override {
        service_ = nullptr;
        details_ = nullptr;
        YHBAFilingTest::TearDown();
    }

    IPtr<IARU_YHBA_FQBADeclareMgr> Kind(int kind) { return FQBADeclareMgrOfKind(*service_, kind); }
    // A stored head of the kind with a detail row per spec.
    IPtr<IARU_YHBA_FQBADeclareInfo> Head(int kind, std::vector<TRowSpec> rows) {
        IPtr<IARU_YHBA_FQBADeclareMgr> manager = Kind(kind);
        IPtr<IARU_YHBA_FQBADeclareInfo> head;
        manager->NewDeclareInfo(head);
        head->SetFQBALB(kind);
        head->SetLXR("王会计");
        head->SetDH("0574-12345678");
        head->SetGBZE(Amount("1000000"));
        if (kind == kFQBA_GPQQ) return head;
        EXPECT_EQ(manager->SaveObjects(List({head}).get(), kSaveTypeInsert, nullptr), 0);
        std::filesystem::remove(manager->GetLastError()->GetErrorMsg());
        IPtr<IARU_YHBA_FQBAItems> items;
        details_->NewItems(items);
        for (const TRowSpec& spec : rows) items->AddFQBAItem(Row(kind, *head, spec).get());
        if (items->GetCount() > 0) {
            EXPECT_EQ(details_->SaveObjects(kind, items.get(), kSaveTypeInsert, nullptr), 0)
                << details_->GetLastError()->GetErrorMsg();
            std::filesystem::remove(details_->GetLastError()->GetErrorMsg());
        }
        // The list view's copy: the stored head with its counts.
        IPtr<IARU_YHBA_FQBADeclareInfos> month;
        EXPECT_EQ(manager->LoadObjects(month, "202402", nullptr), 0);
        IPtr<IARU_YHBA_FQBADeclareInfo> stored = month->FindByWYSBH(head->GetWYSBH());
        EXPECT_TRUE(stored);
        return stored ? stored : head;
    }
    IPtr<IARU_YHBA_FQBAItem> Row(int kind, IARU_YHBA_FQBADeclareInfo& head, const TRowSpec& spec) {
        IPtr<IARU_YHBA_FQBAItem> row;
        details_->NewItem(kind, row);
        row->SetKJYWRID(kYHBAAgent);
        row->SetWYSBH(head.GetWYSBH());
        row->SetSDYF("202402");
        row->SetNSR(YHBAStaff(spec.Nsrid).get());
        row->SetYNSSDE(Amount("700"));
        for (size_t n = 0; n < spec.Plan.size(); ++n) {
            const std::string year = std::to_string(n + 1);
            row->SetPropAsTextByName("JXJNSE_" + year, spec.Plan[n]);
            row->SetPropAsTextByName("JXJNSJ_" + year, Format("%d-03-01", {int(2025 + n)}));
        }
        row->SetPropAsTextByName("CGBL", spec.Share);
        row->SetPropAsTextByName("CGFS", "1000");
        row->SetPropAsTextByName("JSJG", "3500");
        return row;
    }
    IPtr<IItems> List(std::initializer_list<IPtr<IARU_YHBA_FQBADeclareInfo>> heads) {
        IPtr<IARU_YHBA_FQBADeclareInfos> list;
        service_->NewDeclareInfos(list);
        for (const auto& h : heads) list->AddDeclareInfo(h.get());
        return list;
    }
    static std::string Table(int kind) { return kind == kFQBA_GQJL ? "ARU_FQBA_GQJLSBB" : "ARU_FQBA_ZZGBSBB"; }
    // The stored marks, "SBBZ,FKBZ".
    std::string Stored(int kind, IARU_YHBA_FQBADeclareInfo& head, const char* columns = "SBBZ || ',' || FKBZ") {
        return install_->Value(FormatSQL("SELECT %s FROM %s WHERE WYSBH = %q",
                                      {std::string(columns), Table(kind), head.GetWYSBH()}));
    }
    static std::string Marks(IARU_YHBA_FQBADeclareInfo& head) {
        return std::to_string(head.GetSBBZ()) + "," + std::to_string(head.GetFKBZ());
    }
    static std::string TimeLine(IARU_YHBA_FQBADeclareInfo& head) {
        return "备案时间：" + FormatDateTime("yyyy-mm-dd hh:nn:ss", head.GetFQBASJ());
    }
    std::string Error() { return service_->GetLastError()->GetErrorMsg(); }
    // The result file an error names, read back and removed.
    static std::string Report(IErrorInfo& error) {
        EXPECT_EQ(error.GetErrorCode(), 2);
        const std::string path = error.GetErrorMsg();
        const std::string text = GbkToUtf8(LoadStringFromFile(path));
        std::filesystem::remove(path);
        return text;
    }
    // The kind manager's feedback report of the heads.
    std::string Feedback(int kind, std::initializer_list<IPtr<IARU_YHBA_FQBADeclareInfo>> heads) {
        IPtr<IARU_YHBA_FQBADeclareMgr> manager = Kind(kind);
        EXPECT_EQ(manager->Feedback(List(heads).get(), nullptr), 0) << manager->GetLastError()->GetErrorMsg();
        return Report(*manager->GetLastError());
    }

    IPtr<IARU_YHBA_FQBADeclareInfoMgr> service_;
    IPtr<IARU_YHBA_FQBAManager> details_;
};

TEST_F(FQBAFiling, AnAwardHeadIsSentWithItsRowsAndMarkedSent) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head =
        Head(kFQBA_GQJL, {{"P4", "12.5", {"700"}}, {"P1", "10", {"100", "200", "300", "400", "500"}}});
    ASSERT_EQ(service_->Declare(List({head}).get(), nullptr), 0) << Error();
    EXPECT_EQ(service_->GetLastError()->GetErrorCode(), 1000001);
    EXPECT_EQ(Error(), "\r\n股权奖励个人所得税备案表申报发送成功。");
    EXPECT_EQ(Marks(*head), "2,5");
    EXPECT_EQ(Stored(kFQBA_GQJL, *head, "SBBZ || ',' || FKBZ || ',' || YBLSH"), "2,5," + head->GetYBLSH());

    const json filing = Filed(*head);
    ASSERT_FALSE(filing.is_null()) << head->GetYBLSH();
    EXPECT_EQ(filing["state"], "pending");
    EXPECT_EQ(filing["bblb"], "SB0696");
    EXPECT_EQ(filing["envelope"]["ywlxDm"], "A06100805");
    EXPECT_EQ(filing["envelope"]["qsrq"], "2024-02-01");
    EXPECT_EQ(filing["envelope"]["zzrq"], "2024-02-29");
    EXPECT_EQ(filing["envelope"]["swjgDm"], "13302000000");
    const json& summary = filing["body"]["gqjlbazbDTO"];
    EXPECT_EQ(summary["nsrdah"], kDjxh);
    EXPECT_EQ(summary["zgb"], "1000000.00");
    EXPECT_EQ(summary["bars"], "2");
    EXPECT_EQ(summary["lrrDm"], "99999999999");
    const json& rows = filing["body"]["gqjlbamxDTOList"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["xm"], kOddName);
    EXPECT_EQ(rows[0]["sfzjlxDm"], "201");
    EXPECT_EQ(rows[0]["cgbl"], "12.50");
    EXPECT_EQ(rows[0]["jhjssj1"], "2025-03-01");
    EXPECT_EQ(rows[0]["fqjsjehj"], "700.00");
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(rows[0]["jhjssj" + std::to_string(n)], "");
        EXPECT_EQ(rows[0]["fqjsje" + std::to_string(n)], "0.00");
    }
    EXPECT_EQ(rows[1]["xm"], "张三");
    EXPECT_EQ(rows[1]["fqjsjehj"], "1500.00");
    EXPECT_EQ(rows[1]["gfs"], "1000");

    // Sent again once the office refused it, the head gets a new serial
    // number and a new request id.
    const std::string first = head->GetYBLSH();
    const std::string requestid = summary["requestid"];
    Next({{"code", "NO008"}, {"result", "refused"}, {"text", "资料不全。"}});
    Feedback(kFQBA_GQJL, {head});
    ASSERT_EQ(Marks(*head), "0,4");
    ASSERT_EQ(service_->Declare(List({head}).get(), nullptr), 0) << Error();
    EXPECT_NE(head->GetYBLSH(), first);
    EXPECT_FALSE(Filed(*head).is_null());
    EXPECT_NE(Filed(*head)["body"]["gqjlbazbDTO"]["requestid"], requestid);
    EXPECT_EQ(Sent("NO007"), 2);
}

TEST_F(FQBAFiling, ACapitalisationRowSendsItsShareInShortForm) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(kFQBA_ZZGB, {{"P5", "33.3333"}, {"P1", "12.5"}});
    ASSERT_EQ(service_->Declare(List({head}).get(), nullptr), 0) << Error();
    EXPECT_EQ(Error(), "\r\n转增股本个人所得税备案表申报发送成功。");
    const json filing = Filed(*head);
    ASSERT_FALSE(filing.is_null());
    EXPECT_EQ(filing["bblb"], "SB0697");
    EXPECT_EQ(filing["body"]["zzgbbazbDTO"]["lrrDm"], "9999999999");
    const json& rows = filing["body"]["zzgbmxDTOList"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["cgbl"], "33.3333");
    // A document type the dictionary does not know goes empty.
    EXPECT_EQ(rows[0]["sfzjlxDm"], "");
    EXPECT_EQ(rows[1]["cgbl"], "12.5");
    EXPECT_EQ(rows[1]["cygfs"], "1000");
    EXPECT_EQ(rows[1]["jsje"], "3500.00");
    EXPECT_FALSE(rows[1].contains("gqjlsj"));
    EXPECT_EQ(Stored(kFQBA_ZZGB, *head), "2,5");
}

TEST_F(FQBAFiling, AHeadWithoutRowsStopsTheList) {
    IPtr<IARU_YHBA_FQBADeclareInfo> first = Head(kFQBA_GQJL, {{"P1"}}), second = Head(kFQBA_GQJL, {}),
                                    third = Head(kFQBA_GQJL, {{"P2"}});
    IPtr<IARU_YHBA_FQBADeclareMgr> award = Kind(kFQBA_GQJL);
    EXPECT_EQ(award->Declare(List({first, second, third}).get(), nullptr), -1);
    EXPECT_EQ(award->GetLastError()->GetErrorMsg(), "该条汇总信息没有分期备案明细，请检查。");
    EXPECT_EQ(Stored(kFQBA_GQJL, *first), "2,5");
    EXPECT_EQ(Stored(kFQBA_GQJL, *second), "0,0");
    EXPECT_EQ(Stored(kFQBA_GQJL, *third), "0,0");
    EXPECT_EQ(Marks(*third), "0,0");
    EXPECT_EQ(Sent("NO007"), 1);
    EXPECT_EQ(award->Declare(List({}).get(), nullptr), -1);
    EXPECT_EQ(award->GetLastError()->GetErrorMsg(), kNothingToSave);
}

TEST_F(FQBAFiling, StockOptionHeadsStopTheSendingAndOtherKindsAreLeftOut) {
    IPtr<IARU_YHBA_FQBADeclareInfo> options = Head(kFQBA_GPQQ, {}), award = Head(kFQBA_GQJL, {{"P1"}});
    EXPECT_EQ(service_->Declare(List({award, options}).get(), nullptr), -1);
    EXPECT_EQ(Error(), "\r\n股票期权或认购股票个人所得税备案表申报发送失败：\r\n"
                       "股票期权或认购股票个人所得税分期缴纳备案类别已失效。");
    EXPECT_EQ(Stored(kFQBA_GQJL, *award), "0,0");
    EXPECT_EQ(Sent("NO007"), 0);

    award->SetFQBALB(0);
    EXPECT_EQ(service_->Declare(List({award}).get(), nullptr), 0);
    EXPECT_EQ(service_->GetLastError()->GetErrorCode(), 1000001);
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(Sent("NO007"), 0);
}

TEST_F(FQBAFiling, NothingIsSentForARowWithoutItsPersonOrWhenOffline) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(kFQBA_GQJL, {{"P1"}});
    install_->Exec(FormatSQL("INSERT INTO ARU_FQBA_GQJLMXB (KJYWRID, WYSBH, SDYF, WYID, NSRID) VALUES (7, %q, '202402', "
                          "'R-GONE', 'GONE')",
                          {head->GetWYSBH()}));
    EXPECT_EQ(service_->Declare(List({head}).get(), nullptr), -1);
    EXPECT_EQ(Error(), "\r\n股权奖励个人所得税备案表申报发送失败：\r\n第2行人员信息不存在。");
    install_->Exec("DELETE FROM ARU_FQBA_GQJLMXB WHERE WYID = 'R-GONE'");

    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    EXPECT_EQ(service_->Declare(List({head}).get(), nullptr), -1);
    EXPECT_EQ(Error(), std::string("\r\n股权奖励个人所得税备案表申报发送失败：\r\n") + kOfflineText);
    EXPECT_EQ(Stored(kFQBA_GQJL, *head, "SBBZ || ',' || FKBZ || ',' || YBLSH"), "0,0,");
    EXPECT_EQ(head->GetYBLSH(), "");
    EXPECT_EQ(Sent("NO007"), 0);
}

TEST_F(FQBAFiling, AHeadThatCannotBeMarkedSentIsNotSent) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(kFQBA_GQJL, {{"P1"}});
    install_->Exec("CREATE TRIGGER no_marks BEFORE UPDATE ON ARU_FQBA_GQJLSBB BEGIN SELECT RAISE(ABORT, 'locked'); END");
    IPtr<IARU_YHBA_FQBADeclareMgr> award = Kind(kFQBA_GQJL);
    EXPECT_EQ(award->Declare(List({head}).get(), nullptr), -1);
    EXPECT_EQ(award->GetLastError()->GetErrorCode(), 1000002);
    EXPECT_EQ(award->GetLastError()->GetErrorMsg(), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_EQ(Sent("NO007"), 0) << "what is not marked sent would be offered as never filed";
    EXPECT_EQ(Marks(*head), "0,0");
}

// A sending whose answer never came is stored as sent under its serial
// (before it went: a run killed meanwhile leaves the same), is not sent
// again, and its feedback finds the filing the office holds.
TEST_F(FQBAFiling, AnUnansweredSendingWaitsUnderItsSerialAndIsFiledOnce) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(kFQBA_GQJL, {{"P1"}});
    IPtr<IARU_YHBA_FQBADeclareMgr> award = Kind(kFQBA_GQJL);
    sim_.InjectFault(taxsim::TFault::Lost, 1, 0, "NO007");
    EXPECT_EQ(award->Declare(List({head}).get(), nullptr), -1);
    EXPECT_EQ(award->GetLastError()->GetErrorMsg().rfind(kYHBAUnansweredText, 0), 0u)
        << award->GetLastError()->GetErrorMsg();
    const std::string serial = head->GetYBLSH();
    ASSERT_FALSE(serial.empty());
    EXPECT_EQ(Stored(kFQBA_GQJL, *head, "SBBZ || ',' || FKBZ || ',' || YBLSH"), "2,5," + serial);
    EXPECT_EQ(Filed(*head)["state"], "pending") << "the office took it";

    EXPECT_EQ(award->Declare(List({head}).get(), nullptr), -1);
    EXPECT_EQ(award->GetLastError()->GetErrorMsg(), kYHBAAwaitingFeedbackText);
    EXPECT_EQ(head->GetYBLSH(), serial);
    EXPECT_EQ(Sent("NO007"), 1);

    Next({{"code", "NO008"}, {"result", "accepted"}});
    EXPECT_EQ(Feedback(kFQBA_GQJL, {head}), "\r\n申报成功。");
    EXPECT_EQ(Stored(kFQBA_GQJL, *head), "2,3");
    EXPECT_EQ(OfficeFilings(), 1);
}

// A sending the office took twice (the client heard "流水号重复") or that
// was answered past the time-out and whose first feedback hears "none
// held" while the office still works it in: the head waits under its
// serial and is never sent again.
TEST_F(FQBAFiling, ADoubledOrLateSendingWaitsAndIsNeverSentTwice) {
    struct TCase {
        const char* Name;
        taxsim::TFault Fault;
        int DelayMs;
        int Declared;
    };
    const TCase cases[] = {{"doubled", taxsim::TFault::Doubled, 0, 0},
                           {"late, then none held at first", taxsim::TFault::Late, kPastYHBATimeout, -1}};
    IPtr<IARU_YHBA_FQBADeclareMgr> award = Kind(kFQBA_GQJL);
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(kFQBA_GQJL, {{"P1"}});
        const int before = Sent("NO007"), held = OfficeFilings();
        sim_.InjectFault(c.Fault, 1, c.DelayMs, "NO007");
        EXPECT_EQ(award->Declare(List({head}).get(), nullptr), c.Declared)
            << c.Name << ": " << award->GetLastError()->GetErrorMsg();
        EXPECT_EQ(Stored(kFQBA_GQJL, *head), "2,5") << c.Name;
        Next({{"code", "NO008"}, {"result", "unknown"}});
        EXPECT_NE(Feedback(kFQBA_GQJL, {head}).find(kYHBAPendingText), std::string::npos) << c.Name;
        EXPECT_EQ(Stored(kFQBA_GQJL, *head), "2,5") << c.Name << ": not freed while the office may hold it";
        EXPECT_EQ(award->Declare(List({head}).get(), nullptr), -1) << c.Name;
        Next({{"code", "NO008"}, {"result", "accepted"}});
        EXPECT_EQ(Feedback(kFQBA_GQJL, {head}), "\r\n申报成功。") << c.Name;
        EXPECT_EQ(Sent("NO007") - before, 1) << c.Name;
        EXPECT_EQ(OfficeFilings(), held + 1) << c.Name;
    }
}

// A sending the office refused never leaves the head sent: its marks and
// the serial the office knows are as before.
TEST_F(FQBAFiling, ARefusedSendingLeavesTheHeadAsItWas) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(kFQBA_GQJL, {{"P1"}});
    Next({{"code", "NO007"}, {"result", "refused"}, {"text", "备案资料不全。"}});
    IPtr<IARU_YHBA_FQBADeclareMgr> award = Kind(kFQBA_GQJL);
    EXPECT_EQ(award->Declare(List({head}).get(), nullptr), -1);
    EXPECT_EQ(award->GetLastError()->GetErrorMsg(), "备案资料不全。");
    EXPECT_EQ(Stored(kFQBA_GQJL, *head, "SBBZ || ',' || FKBZ || ',' || YBLSH"), "0,0,");
    EXPECT_EQ(Marks(*head), "0,0");
    EXPECT_EQ(head->GetYBLSH(), "");
}

TEST_F(FQBAFiling, FeedbackWaitsThenStoresTheFilingNumber) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(kFQBA_GQJL, {{"P1"}});
    ASSERT_EQ(service_->Declare(List({head}).get(), nullptr), 0) << Error();
    EXPECT_EQ(Feedback(kFQBA_GQJL, {head}), "\r\n" + TimeLine(*head) + "局端正在处理中。");
    EXPECT_EQ(Stored(kFQBA_GQJL, *head), "2,5");

    Next({{"code", "NO008"}, {"result", "accepted"}, {"babh", "FQBA2024000042"}});
    EXPECT_EQ(Feedback(kFQBA_GQJL, {head}), "\r\n申报成功。");
    EXPECT_EQ(Marks(*head), "2,3");
    EXPECT_EQ(head->GetFQBABH(), "FQBA2024000042");
    EXPECT_EQ(Stored(kFQBA_GQJL, *head, "SBBZ || ',' || FKBZ || ',' || FQBABH || ',' || FKXX"),
              "2,3,FQBA2024000042,申报成功。");
    EXPECT_GT(head->GetFKSJ().Value, 1.0);
    // Asked again while the serial number stays; not once it is gone.
    const int asked = Sent("NO008");
    EXPECT_EQ(Feedback(kFQBA_GQJL, {head}), "\r\n申报成功。");
    EXPECT_EQ(Sent("NO008"), asked + 1);
    head->SetYBLSH("");
    EXPECT_EQ(Feedback(kFQBA_GQJL, {head}), "\r\n" + TimeLine(*head) + "申报成功。");
    EXPECT_EQ(Sent("NO008"), asked + 1);
}

TEST_F(FQBAFiling, RefusalsMarkTheHeadFailed) {
    IPtr<IARU_YHBA_FQBADeclareInfo> refused = Head(kFQBA_GQJL, {{"P1"}});
    ASSERT_EQ(service_->Declare(List({refused}).get(), nullptr), 0) << Error();
    Next({{"code", "NO008"}, {"result", "refused"}, {"text", "股权奖励计划未经批准。"}});
    EXPECT_EQ(Feedback(kFQBA_GQJL, {refused}), "\r\n" + TimeLine(*refused) + "股权奖励计划未经批准。");
    EXPECT_EQ(Stored(kFQBA_GQJL, *refused, "SBBZ || ',' || FKBZ || ',' || FKXX || ',' || FKSJ"),
              "0,4,股权奖励计划未经批准。,1899-12-30 00:00:00");

    // A filing the office never got: the request's refusal, FKSJ now for the award kind only.
    const std::string unknown = "未查询到流水号为never-sent的备案。";
    IPtr<IARU_YHBA_FQBADeclareInfo> award = Head(kFQBA_GQJL, {{"P2"}}), capital = Head(kFQBA_ZZGB, {{"P2"}});
    for (const auto& h : {award, capital}) {
        h->SetSBBZ(2);
        h->SetFKBZ(5);
        h->SetYBLSH("never-sent");
    }
    EXPECT_EQ(Feedback(kFQBA_GQJL, {award}), "\r\n" + TimeLine(*award) + unknown);
    EXPECT_EQ(Feedback(kFQBA_ZZGB, {capital}), "\r\n" + TimeLine(*capital) + unknown);
    EXPECT_EQ(Stored(kFQBA_GQJL, *award, "SBBZ || ',' || FKBZ || ',' || FKXX"), "0,4," + unknown);
    EXPECT_EQ(Stored(kFQBA_ZZGB, *capital, "SBBZ || ',' || FKBZ || ',' || FKXX || ',' || FKSJ"),
              "0,4," + unknown + ",1899-12-30 00:00:00");
    EXPECT_EQ(Stored(kFQBA_GQJL, *award, "substr(FKSJ, 1, 4)"), FormatDateTime("yyyy", Now()));
}

TEST_F(FQBAFiling, StockOptionHeadsAreStillFedBack) {
    install_->Exec("INSERT INTO ARU_FQBA_GPQQSBB (KJYWRID, WYSBH, SDYF, SBBZ, FKBZ, FKSJ, YBLSH) VALUES (7, 'GPQQ-1', "
                   "'202402', 2, 5, '2023-05-06 07:08:09', 'old-options')");
    IPtr<IARU_YHBA_FQBADeclareInfos> month;
    ASSERT_EQ(Kind(kFQBA_GPQQ)->LoadObjects(month, "202402", nullptr), 0);
    ASSERT_EQ(month->GetCount(), 1);
    IPtr<IARU_YHBA_FQBADeclareInfo> head = month->GetDeclareInfo(0);
    ASSERT_EQ(service_->Feedback(List({head}).get(), nullptr), 0);
    const std::string unknown = "未查询到流水号为old-options的备案。";
    EXPECT_EQ(Report(*service_->GetLastError()), "获取反馈\r\n" + TimeLine(*head) + unknown);
    EXPECT_EQ(install_->Value("SELECT SBBZ || ',' || FKBZ || ',' || FKXX || ',' || FKSJ FROM ARU_FQBA_GPQQSBB"),
              "0,4," + unknown + ",2023-05-06 07:08:09");
    const json asked = BodyOf(sim_.Received().back());
    EXPECT_EQ(asked["bblb"], "SB0695");
    EXPECT_EQ(asked["ywlxDm"], "A06100808");
    EXPECT_EQ(asked["djxh"], kDjxh);
}

TEST_F(FQBAFiling, AFeedbackWithoutAnswerLeavesTheHeadWaiting) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = Head(kFQBA_GQJL, {{"P1"}});
    ASSERT_EQ(service_->Declare(List({head}).get(), nullptr), 0) << Error();
    Next({{"code", "NO008"}, {"result", "accepted"}});
    sim_.InjectFault(taxsim::TFault::Lost, 1);
    const std::string report = Feedback(kFQBA_GQJL, {head});
    const std::string reason = GetGlobalCloudNetManager()->GetErrorInfo()->GetErrorMsg();
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(report, "\r\n" + TimeLine(*head) + reason);
    EXPECT_EQ(Marks(*head), "2,5");
    EXPECT_EQ(Stored(kFQBA_GQJL, *head), "2,5");
    // Asked again, the office gives the number it issued.
    EXPECT_EQ(Feedback(kFQBA_GQJL, {head}), "\r\n申报成功。");
    EXPECT_EQ(head->GetFQBABH(), Filed(*head)["babh"].get<std::string>());

    sim_.Stop();
    head->SetSBBZ(2);
    head->SetFKBZ(5);
    const std::string stopped = Feedback(kFQBA_GQJL, {head});
    EXPECT_EQ(stopped, "\r\n" + TimeLine(*head) + GetGlobalCloudNetManager()->GetErrorInfo()->GetErrorMsg());
    EXPECT_EQ(Marks(*head), "2,5");
}

TEST_F(FQBAFiling, TheServiceCollectsTheKindsReportsInOneFile) {
    IPtr<IARU_YHBA_FQBADeclareInfo> capital = Head(kFQBA_ZZGB, {{"P1"}}), award = Head(kFQBA_GQJL, {{"P2"}});
    ASSERT_EQ(service_->Declare(List({capital, award}).get(), nullptr), 0) << Error();
    EXPECT_EQ(Error(), "\r\n股权奖励个人所得税备案表申报发送成功。\r\n转增股本个人所得税备案表申报发送成功。");
    Next({{"code", "NO008"}, {"yblsh", capital->GetYBLSH()}, {"result", "accepted"}, {"babh", "Z-1"}});
    ASSERT_EQ(service_->Feedback(List({capital, award}).get(), nullptr), 0);
    EXPECT_EQ(Report(*service_->GetLastError()),
              "获取反馈\r\n" + TimeLine(*award) + "局端正在处理中。\r\n申报成功。");
    for (int kind : {kFQBA_GQJL, kFQBA_ZZGB}) {
        IPtr<IErrorInfo> error = Kind(kind)->GetLastError();
        EXPECT_EQ(error->GetErrorCode(), 2);
        EXPECT_FALSE(std::filesystem::exists(error->GetErrorMsg())) << error->GetErrorMsg();
    }
    EXPECT_EQ(Kind(kFQBA_ZZGB)->Feedback(List({}).get(), nullptr), -1);
    EXPECT_EQ(Kind(kFQBA_ZZGB)->GetLastError()->GetErrorMsg(), "参数异常，待反馈数据列表为空。");
}

}  // namespace
}  // namespace kv::test
