// The managers of the two insurance schedules over a scratch installation:
// the month's load with the carry-over and the zero list, the statements of
// a person's save, the checks of a policy and of a person, the pension cap,
// and the filing gate.
#include "InsuranceTestEnv.h"
#include "f_ServiceIntf.h"

namespace kv::test {
namespace {

class InsuranceManager : public InsuranceTest {
protected:
    IPtr<IARU_YKYJ_SYJKBXSummaryItem> Health(const char* nsrid) {
        return health_->GetSummaryItems()->GetSummaryItemByNsrid(nsrid);
    }
    IPtr<IARU_YKYJ_SYYLBXSummaryItem> Pension(const char* nsrid) {
        return pension_->GetSummaryItems()->GetSummaryItemByNsrid(nsrid);
    }
};

TEST_F(InsuranceManager, HealthInitCarriesTheLatestPoliciesOfTheLastYear) {
    Income("P1", "300", "0");
    StoredPolicy("P1", "202101", PolicyCode(1), "100");
    StoredPolicy("P1", "202101", PolicyCode(2), "200");
    StoredPolicy("P1", "202012", PolicyCode(9), "300");  // older than the latest month: not taken
    Income("P2", "100", "0");
    StoredPolicy("P2", "202003", PolicyCode(3), "100");  // twelve months back
    Income("P4", "50", "0");
    StoredPolicy("P4", "202102", PolicyCode(4), "60");  // does not add up to the month's total
    Income("P3", "100", "0");                            // declared in summary mode
    StoredPolicy("P3", "202103", PolicyCode(5), "100");

    ASSERT_EQ(health_->Init("202103", 0, true), 0) << HealthError();
    EXPECT_EQ(health_->GetSummaryItems()->GetCount(), 3);
    EXPECT_FALSE(Health("P3")) << "summary mode has no schedule";
    IPtr<IARU_YKYJ_SYJKBXItems> carried = Health("P1")->GetItems();
    ASSERT_EQ(carried->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        IPtr<IARU_YKYJ_SYJKBXItem> r = carried->GetSYJKBXItem(i);
        EXPECT_EQ(r->GetSDYF(), "202103");
        EXPECT_EQ(IsoDate(r->GetQSRQ()), "2021-03-01");
        EXPECT_EQ(IsoDate(r->GetZZRQ()), "2021-03-31");
        EXPECT_EQ(IsoDate(r->GetBDSXRQ()), "2020-01-01");
        EXPECT_EQ(r->GetLSID(), "L1");
    }
    EXPECT_EQ(Health("P1")->GetCheckState(), kFillComplete);
    EXPECT_EQ(Health("P2")->GetItems()->GetCount(), 0);
    EXPECT_EQ(Health("P4")->GetItems()->GetCount(), 0);
    EXPECT_EQ(Stored("ARU_YKYJ_SYJKBXMXB WHERE SDYF = '202103'", "NSRID || '/' || SYSBM || '/' || QSRQ || '/' || BQKCJE"),
              (std::vector<std::string>{"P1/" + PolicyCode(1) + "/2021-03-01/100", "P1/" + PolicyCode(2) + "/2021-03-01/200",
                                        "P3/" + PolicyCode(5) + "//100"}));

    // P3's policies back no income row: the zero list, cleared on request.
    ASSERT_EQ(health_->GetZeroSummaryItems()->GetCount(), 1);
    EXPECT_EQ(health_->GetZeroSummaryItems()->GetSYJKBXSummaryItem(0)->GetNsr()->GetNSRID(), "P3");
    ASSERT_EQ(health_->ClearZeroList(), 0) << HealthError();
    EXPECT_EQ(health_->GetZeroSummaryItems()->GetCount(), 0);
    EXPECT_EQ(Stored("ARU_YKYJ_SYJKBXMXB WHERE NSRID = 'P3'", "SYSBM"), std::vector<std::string>{});
    EXPECT_TRUE(health_->CheckSYJKBXExist());
}

// A schedule loaded for a month other than the declared one saves and clears
// that month: the declared month's policies of its persons stay.
TEST_F(InsuranceManager, AnotherMonthsCarryAndZeroListLeaveTheDeclaredMonthsPolicies) {
    sdyf_ = "202102";
    Income("P1", "150", "0");
    sdyf_ = "202103";
    StoredPolicy("P1", "202101", PolicyCode(1), "150");
    StoredPolicy("P1", "202103", PolicyCode(5), "100");
    StoredPolicy("P2", "202102", PolicyCode(2), "80");  // no income of the month: the zero list
    StoredPolicy("P2", "202103", PolicyCode(6), "90");
    ASSERT_EQ(health_->Init("202102", 0, true), 0) << HealthError();
    ASSERT_EQ(Health("P1")->GetItems()->GetCount(), 1) << "carried from 202101";
    ASSERT_EQ(health_->GetZeroSummaryItems()->GetCount(), 1);
    ASSERT_EQ(health_->ClearZeroList(), 0) << HealthError();
    EXPECT_EQ(Stored("ARU_YKYJ_SYJKBXMXB", "SDYF || '/' || NSRID || '/' || SYSBM"),
              (std::vector<std::string>{"202101/P1/" + PolicyCode(1), "202102/P1/" + PolicyCode(1),
                                        "202103/P1/" + PolicyCode(5), "202103/P2/" + PolicyCode(6)}));
}

TEST_F(InsuranceManager, CarriedPoliciesAreEachPersonsOwnAndARefusedCarryKeepsNone) {
    Income("P1", "300", "0");
    StoredPolicy("P1", "202101", PolicyCode(1), "100");
    StoredPolicy("P1", "202101", PolicyCode(2), "200");
    Income("P2", "100", "0");
    StoredPolicy("P2", "202102", PolicyCode(3), "100");
    ASSERT_EQ(health_->Init("202103", 0, true), 0) << HealthError();
    IPtr<IARU_YKYJ_SYJKBXItems> p1 = Health("P1")->GetItems(), p2 = Health("P2")->GetItems();
    ASSERT_EQ(p1->GetCount(), 2);
    ASSERT_EQ(p2->GetCount(), 1);
    EXPECT_EQ(p1->GetSYJKBXItem(0)->GetSYSBM() + "/" + p1->GetSYJKBXItem(1)->GetSYSBM() + "/" +
                  p2->GetSYJKBXItem(0)->GetSYSBM(),
              PolicyCode(1) + "/" + PolicyCode(2) + "/" + PolicyCode(3));
    EXPECT_EQ(Health("P2")->GetCheckState(), kFillComplete);
    // A carried row changed and saved is the person's alone.
    p2->GetSYJKBXItem(0)->SetBQKCJE(Currency::FromRaw(900000));
    ASSERT_EQ(health_->SaveObject(Health("P2").get(), ""), 0) << HealthError();
    EXPECT_EQ(Stored("ARU_YKYJ_SYJKBXMXB WHERE SDYF = '202103'", "NSRID || '/' || BQKCJE"),
              (std::vector<std::string>{"P1/100", "P1/200", "P2/90"}));

    // The month's store refusing the carry: nothing stored, no summary holds a carried row.
    install_->Exec("DELETE FROM ARU_YKYJ_SYJKBXMXB WHERE SDYF = '202103'");
    install_->Exec("CREATE TRIGGER refuse_p2 BEFORE INSERT ON ARU_YKYJ_SYJKBXMXB WHEN NEW.NSRID = 'P2' BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(health_->Init("202103", 0, true), -1);
    EXPECT_EQ(Health("P1")->GetItems()->GetCount(), 0);
    EXPECT_EQ(Health("P2")->GetItems()->GetCount(), 0);
    EXPECT_EQ(Stored("ARU_YKYJ_SYJKBXMXB WHERE SDYF = '202103'", "NSRID"), std::vector<std::string>{});
}

// The carried rows are stored with every column the store gave them, the
// month's and its days aside; in memory they read the same back.
TEST_F(InsuranceManager, CarriedPoliciesKeepEveryStoredColumn) {
    Income("P1", "150.5", "0");
    Income("P2", "100", "0");
    install_->Exec(FormatSQL(
        "INSERT INTO ARU_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, YDBF, BQKCJE, BDSXRQ, SJLY, "
        "LSID) VALUES (7, %q, '202102', 'P1', '2021-02-01', '2021-02-28', 'O''Brien', 2400.5, 200.25, 100.5, "
        "'2020-06-01', 1, 'L7'), (7, %q, '202102', 'P1', '2021-02-01', '2021-02-28', NULL, 1200, 100, 50, "
        "'2020-07-01', 0, NULL), (7, %q, '202012', 'P2', '', '', '', 2400, 200, 100, '2019-12-31 00:00:00', 2, 'L9')",
        {PolicyCode(1), PolicyCode(2), PolicyCode(3)}));
    ASSERT_EQ(health_->Init("202103", 0, true), 0) << HealthError();
    const char* columns =
        "KJYWRID || '/' || NSRID || '/' || SYSBM || '/' || SDYF || '/' || QSRQ || '/' || ZZRQ || '/' || "
        "ifnull(BZ, 'null') || '/' || NDBF || '/' || YDBF || '/' || BQKCJE || '/' || ifnull(BDSXRQ, 'null') || '/' || "
        "SJLY || '/' || ifnull(LSID, 'null')";
    EXPECT_EQ(Stored("ARU_YKYJ_SYJKBXMXB WHERE SDYF = '202103'", columns),
              (std::vector<std::string>{
                  "7/P1/" + PolicyCode(1) + "/202103/2021-03-01/2021-03-31/O'Brien/2400.5/200.25/100.5/2020-06-01/1/L7",
                  "7/P1/" + PolicyCode(2) + "/202103/2021-03-01/2021-03-31//1200/100/50/2020-07-01/0/",
                  "7/P2/" + PolicyCode(3) + "/202103/2021-03-01/2021-03-31//2400/200/100/2019-12-31/2/L9"}));
    IPtr<IARU_YKYJ_SYJKBXItems> p1 = Health("P1")->GetItems();
    ASSERT_EQ(p1->GetCount(), 2);
    IPtr<IARU_YKYJ_SYJKBXItem> first = p1->GetSYJKBXItem(0);
    EXPECT_EQ(first->GetKJYWRID(), kInsAgent);
    EXPECT_EQ(first->GetBZ() + "/" + first->GetLSID() + "/" + first->GetNDBF().ToString(2) + "/" +
                  first->GetYDBF().ToString(2) + "/" + IsoDate(first->GetBDSXRQ()) + "/" + IntToStr(first->GetSJLY()),
              "O'Brien/L7/2400.50/200.25/2020-06-01/1");
    EXPECT_EQ(Health("P2")->GetItems()->GetSYJKBXItem(0)->GetBDSXRQ(), EncodeDate(2019, 12, 31));
    EXPECT_EQ(Health("P2")->GetCheckState(), kFillComplete);
}

// A carried copy's save replaces the person's rows of the month, as every
// save does: where the person's income comes under two spellings of the
// identity, one summary holds the month's stored policy and the other is
// carried into, the carried rows take the month's place.
TEST_F(InsuranceManager, ACarriedSaveReplacesTheMonthAnotherSummaryOfThePersonHolds) {
    Income("P1", "100", "0");
    Income("p1", "100", "0");
    StoredPolicy("P1", "202103", PolicyCode(5), "100");
    StoredPolicy("P1", "202101", PolicyCode(1), "100");
    ASSERT_EQ(health_->Init("202103", 0, true), 0) << HealthError();
    ASSERT_EQ(health_->GetSummaryItems()->GetCount(), 2);
    EXPECT_EQ(Stored("ARU_YKYJ_SYJKBXMXB WHERE SDYF = '202103'", "NSRID || '/' || SYSBM"),
              std::vector<std::string>{"P1/" + PolicyCode(1)});
}

TEST_F(InsuranceManager, AHealthSaveRewritesThePersonsMonth) {
    Income("P1", "100", "0");
    StoredPolicy("P1", "202103", PolicyCode(1), "100");
    StoredPolicy("P1", "202103", PolicyCode(7), "100", "2020-01-01", 8);  // another agent's
    ASSERT_EQ(health_->Init("202103", 0, false), 0) << HealthError();
    IPtr<IARU_YKYJ_SYJKBXSummaryItem> s = health_->NewSummaryItem();
    s->AssignFrom(Health("P1").get());
    s->GetItems()->Clear();
    IPtr<IARU_YKYJ_SYJKBXItem> row = Policy("P1", PolicyCode(2), "100");
    row->SetBDSXRQ(TDateTime());
    s->GetItems()->Add(row.get());
    ASSERT_EQ(health_->SaveObject(s.get(), ""), 0) << HealthError();
    EXPECT_EQ(Stored("ARU_YKYJ_SYJKBXMXB", "KJYWRID || '/' || SYSBM || '/' || BDSXRQ || '/' || NDBF"),
              (std::vector<std::string>{"7/" + PolicyCode(2) + "//2400", "8/" + PolicyCode(7) + "/2020-01-01/2400"}));
    EXPECT_EQ(Health("P1")->GetItems()->GetCount(), 1) << "the manager's summary follows";
    ASSERT_EQ(health_->Init("202103", 0, false), 0);
    EXPECT_EQ(Health("P1")->GetItems()->GetSYJKBXItem(0)->GetBDSXRQ(), TDateTime()) << "an unset date reads back unset";
}

// A list save runs each statement once prepared for every person: the
// values of each person are stored, not the first one's, and as their text
// stored them (cents rounded half away, a quote kept, an unset date empty).
TEST_F(InsuranceManager, AHealthListSaveStoresEachPersonsOwnValues) {
    Income("P1", "100", "0");
    Income("P2", "100", "0");
    ASSERT_EQ(health_->Init("202103", 0, false), 0) << HealthError();
    IPtr<IARU_YKYJ_SYJKBXSummaryItems> list = health_->NewSummaryItems();
    struct TCase {
        const char* Nsrid;
        int Code;
        const char* Premium;  // four decimals
        const char* Note;
        bool Dated;
    };
    for (const TCase& c : {TCase{"P1", 1, "2400.005", "O'Brien", true}, TCase{"P2", 2, "2399.9949", "", false}}) {
        IPtr<IARU_YKYJ_SYJKBXSummaryItem> s = health_->NewSummaryItem();
        s->AssignFrom(Health(c.Nsrid).get());
        IPtr<IARU_YKYJ_SYJKBXItem> row = Policy(c.Nsrid, PolicyCode(c.Code), "100");
        row->SetNDBF(Yuan(c.Premium));
        row->SetBZ(c.Note);
        if (!c.Dated) row->SetBDSXRQ(TDateTime());
        s->GetItems()->Add(row.get());
        list->Add(s.get());
    }
    ASSERT_EQ(health_->SaveObjects(list.get(), "", nullptr), 0) << HealthError();
    EXPECT_EQ(Stored("ARU_YKYJ_SYJKBXMXB",
                     "NSRID || '/' || SYSBM || '/' || typeof(NDBF) || ':' || NDBF || '/' || BZ || '/' || BDSXRQ"),
              (std::vector<std::string>{"P1/" + PolicyCode(1) + "/real:2400.01/O'Brien/2020-01-01",
                                        "P2/" + PolicyCode(2) + "/real:2399.99//"}));
}

TEST_F(InsuranceManager, HealthPolicyAndPersonChecks) {
    Income("P1", "250", "0");
    StoredPolicy("P2", "202103", PolicyCode(3), "100");
    ASSERT_EQ(health_->Init("202103", 0, false), 0) << HealthError();
    std::string message, field;
    IPtr<IARU_YKYJ_SYJKBXItem> big = Policy("P1", PolicyCode(1), "250");
    EXPECT_EQ(health_->VerifyObject(big.get(), message, field, true), 1);
    EXPECT_EQ(message,
              "姓名：张三  证件类型：居民身份证  证件号码：110105194912310025 "
              "你填写的【商业健康保险费】超过上限[200]元，请确认是否已正确填写？");
    IPtr<IARU_YKYJ_SYJKBXItem> used = Policy("P1", PolicyCode(3), "100");
    EXPECT_EQ(health_->VerifyObject(used.get(), message, field, true), -1);
    EXPECT_EQ(message, "税优识别码[" + PolicyCode(3) + "]已经被姓名[李四]使用，不允许重复添加，请修改。");
    EXPECT_EQ(health_->VerifyObject(used.get(), message, field, false), 0) << "without the code check";

    IPtr<IARU_YKYJ_SYJKBXSummaryItem> s = Health("P1");
    EXPECT_EQ(health_->VerifyObject(s.get(), field, true), -1);
    EXPECT_EQ(HealthError(), "商业健康保险附表未填写完整，请补充完整后再进行申报。");
    s->GetItems()->Add(Policy("P1", PolicyCode(1), "125").get());
    s->GetItems()->Add(Policy("P1", PolicyCode(1), "125").get());
    EXPECT_EQ(health_->VerifyObject(s.get(), field, true), -1);
    EXPECT_EQ(field, "SYSBM2");
    EXPECT_EQ(HealthError(), "税优识别码【" + PolicyCode(1) + "】已存在，不允许重复添加。");
    s->GetItems()->GetSYJKBXItem(1)->SetSYSBM(PolicyCode(2));
    s->GetItems()->GetSYJKBXItem(1)->SetBQKCJE(Yuan("125.01"));
    EXPECT_EQ(health_->VerifyObject(s.get(), field, true), -1);
    EXPECT_EQ(field, "BQKCJE");
    EXPECT_EQ(HealthError(), "总商业健康保险费与商业健康保险附表中本期扣除总金额不一致，请修改。");
    s->GetItems()->GetSYJKBXItem(1)->SetBQKCJE(Yuan("125"));
    EXPECT_EQ(health_->VerifyObject(s.get(), field, true), 1);
    EXPECT_EQ(HealthError(), "当前月份商业保险之和超过200.00，请注意。");
    s->GetItems()->GetSYJKBXItem(0)->SetBDSXRQ(TDateTime());
    EXPECT_EQ(health_->VerifyObject(s.get(), field, true), -1);
    EXPECT_EQ(field, "BDSXRQ1");
}

TEST_F(InsuranceManager, HealthFilingGateReportsEveryFailingPerson) {
    Income("P1", "100", "0");
    Income("P2", "250", "0");
    StoredPolicy("P2", "202103", PolicyCode(2), "250");
    EXPECT_FALSE(health_->GetCanDeclare());
    const std::string report = Report(*health_->GetLastError());
    EXPECT_EQ(report,
              "===================================================\r\n商业健康保险数据校验失败，详细错误信息如下：\r\n"
              "===================================================\r\n\r\n证件类型【居民身份证】证件号码【110105194912310025】 "
              "姓名【张三】：商业健康保险附表未填写完整，请补充完整后再进行申报。\r\n");
    StoredPolicy("P1", "202103", PolicyCode(1), "100");
    EXPECT_TRUE(health_->GetCanDeclare()) << "P2's warning does not block: " << HealthError();
}

TEST_F(InsuranceManager, ThePensionCapIsTheLeastOfItsBounds) {
    const struct {
        const char *Income, *Monthly, *Cap;
    } cases[] = {{"5000", "900", "300"}, {"10000", "700", "600"}, {"50000", "2000", "1000"}, {"10000", "100", "100"},
                 {"3333.33", "900", "200"}};
    for (const auto& c : cases)
        EXPECT_EQ(pension_->GetSyylbxSx(false, Yuan(c.Income), Yuan(c.Monthly), Yuan("99999")), Yuan(c.Cap)) << c.Income;
    EXPECT_EQ(pension_->GetSyylbxSx(true, Yuan("100"), Yuan("1"), Currency()), Yuan("1000"));
}

TEST_F(InsuranceManager, PensionSummariesTakeTheIncomeThatCarriesThePension) {
    Income("P1", "0", "100", "5000");
    Income("P1", "0", "50", "3000", "ARU_YKYJ_FGZXJB", "0401");
    Income("P1", "0", "0", "7000", "ARU_YKYJ_FGZXJB", "0402");  // no pension: no income of the cap
    Income("P2", "0", "80", "3000", "ARU_YKYJ_FGZXJB", "0401");
    ASSERT_EQ(pension_->Init("202103", false), 0) << PensionError();
    ASSERT_TRUE(Pension("P1") && Pension("P2"));
    EXPECT_EQ(Pension("P1")->GetSRE(), Yuan("5000"));
    EXPECT_EQ(Pension("P1")->GetBXHJ(), Yuan("150"));
    EXPECT_EQ(Pension("P2")->GetSRE(), Yuan("3000"));
    EXPECT_EQ(Pension("P2")->GetSDYF(), "202103");
}

TEST_F(InsuranceManager, PensionChecksOfAPerson) {
    Income("P1", "0", "300.01", "5000");
    ASSERT_EQ(pension_->Init("202103", false), 0) << PensionError();
    IPtr<IARU_YKYJ_SYYLBXSummaryItem> s = Pension("P1");
    std::string field;
    s->GetItems()->Add(Account("P1", "ZH1", "300.01").get());
    EXPECT_EQ(pension_->VerifyObject(s.get(), field, ""), 1);
    EXPECT_EQ(PensionError(), "【张三：110105194912310025】本月税延养老保险扣除上限为300.00，您填写的值已超上限，请注意。");
    EXPECT_EQ(pension_->VerifySyylbxSx(pension_->GetSummaryItems().get(), nullptr), -1);
    EXPECT_EQ(PensionError(), "【张三：110105194912310025】本月税延养老保险扣除上限为300.00，您填写的值已超上限，请注意。\r\n\r\n");
    s->GetItems()->GetSYYLBXItem(0)->SetBQKCJE(Yuan("200"));
    s->GetItems()->Add(Account("P1", "ZH1", "100.01").get());
    EXPECT_EQ(pension_->VerifyObject(s.get(), field, ""), -1);
    EXPECT_EQ(field, "SYYLZHBH+BSJYM");
    EXPECT_EQ(PensionError(), "【行2】税延养老账户编号/报税校验码【ZH1,0123】已存在，请勿重复添加。");
    EXPECT_EQ(pension_->VerifyObject(s.get(), field, "False"), -1);
    EXPECT_EQ(PensionError(), "税延养老账户编号/报税校验码【ZH1,0123】已重复，请合并后导入。");
    s->GetItems()->GetSYYLBXItem(1)->SetBSJYM("12a4");
    EXPECT_EQ(pension_->VerifyObject(s.get(), field, ""), -1);
    EXPECT_EQ(PensionError(), "【行2】【报税校验码】必须为四位数字。");
    s->GetItems()->GetSYYLBXItem(1)->SetBSJYM("4567");
    s->GetItems()->GetSYYLBXItem(1)->SetBQKCJE(Yuan("100"));
    EXPECT_EQ(pension_->VerifyObject(s.get(), field, ""), -1);
    EXPECT_EQ(PensionError(), "本期扣除金额之和与总税延养老保险费不一致，请检查。");
}

TEST_F(InsuranceManager, PensionMonthsRoundTripAndOtherAgentsRowsStay) {
    Income("P1", "0", "100", "5000");
    StoredAccount("P1", "202103", "ZH1", "100");
    StoredAccount("P1", "202103", "ZH8", "100", 8);
    StoredAccount("P2", "202103", "ZH2", "50");  // no pension on P2's income rows
    ASSERT_EQ(pension_->Init("202103", false), 0) << PensionError();
    IPtr<IARU_YKYJ_SYYLBXItem> row = Pension("P1")->GetItems()->GetSYYLBXItem(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetSBKCYF_Q(), "2019-01");
    EXPECT_EQ(row->GetSBKCYF_Z(), "2019-12");
    std::string field;
    EXPECT_EQ(pension_->VerifyObject(Pension("P1").get(), field, ""), 0) << PensionError();
    ASSERT_EQ(pension_->SaveObject(Pension("P1").get(), ""), 0) << PensionError();
    ASSERT_EQ(pension_->ClearZeroList(), 0) << PensionError();
    EXPECT_EQ(Stored("ARU_YKYJ_SYYLBXMXB", "SYYLZHBH || '/' || KJYWRID || '/' || SBKCYF_Q || '/' || SBKCYF_Z"),
              (std::vector<std::string>{"ZH1/7/201901/201912", "ZH8/8/201901/201912"}));
    EXPECT_TRUE(pension_->CheckSYYLBXExist());
}

TEST_F(InsuranceManager, PensionInitCarriesTheAccountsIntoTheMonth) {
    Income("P1", "0", "100", "5000");
    StoredAccount("P1", "202004", "ZH1", "100");  // eleven months back: still carried
    Income("P2", "0", "100", "5000");
    EXPECT_FALSE(pension_->GetCanDeclare()) << "P2 has no account";
    EXPECT_NE(Report(*pension_->GetLastError()).find("姓名【李四】：税延养老保险附表未填写完整"), std::string::npos);
    ASSERT_EQ(pension_->Init("202103", true), 0) << PensionError();
    IPtr<IARU_YKYJ_SYYLBXItem> row = Pension("P1")->GetItems()->GetSYYLBXItem(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetSDYF(), "202103");
    EXPECT_EQ(row->GetSBKCYF_Q(), "2021-03");
    EXPECT_EQ(Stored("ARU_YKYJ_SYYLBXMXB WHERE SDYF = '202103'", "SYYLZHBH || '/' || SBKCYF_Q || '/' || SBKCYF_Z"),
              std::vector<std::string>{"ZH1/202103/202103"});
}

TEST_F(InsuranceManager, TheFacadeHandsOutTheRegisteredManagers) {
    EXPECT_EQ(GetYKYJCategoryManager()->GetSYJKBXManager().get(), health_.get());
    IPtr<IServiceFactory> factory = GetServiceFactory();
    IPtr<IARU_YKYJ_SYJKBXManager> health;
    EXPECT_TRUE(factory->CreateService(IARU_YKYJ_SYJKBXManager::IID.ToString(), IARU_YKYJ_SYJKBXManager::IID, health.out()));
    EXPECT_TRUE(health);
    IPtr<IARU_YKYJ_SYYLBXManager> pension;
    EXPECT_TRUE(factory->CreateService(IARU_YKYJ_SYYLBXManager::IID.ToString(), IARU_YKYJ_SYYLBXManager::IID, pension.out()));
    EXPECT_TRUE(pension);
}

}  // namespace
}  // namespace kv::test
