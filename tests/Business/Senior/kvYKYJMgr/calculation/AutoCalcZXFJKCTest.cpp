// The pre-fill of the cumulative special additional deductions: the months
// a deduction counts, and the wage rows of the month written from the
// deduction table through the wage manager, overwriting or keeping what was
// entered, in one transaction.
#include <gtest/gtest.h>

#include <memory>

#include "TestInstallation.h"
#include "YKYJFakeDeclare.h"
#include "YKYJTestEnv.h"
#include "f_ARU_YKYJ_AutoCalcZXFJKC.h"
#include "f_ARU_YKYJ_CategoryMgrImpl.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_ARU_ZXFJKC_Intf.h"
#include "f_TaxNsrIntf.h"

namespace kv::test {
namespace {

TDateTime Day(int y, int m, int d) { return EncodeDate(y, m, d); }

TEST(YKYJDeductionMonths, AValidDeductionCountsItsMonthsOfTheYear) {
    struct TCase {
        const char* Name;
        TDateTime From, To, Hired, Left;
        int Ydbz;
        bool Valid;
        int Months;
    };
    const TDateTime none = TDateTime(kEmptyDate);
    const TCase cases[] = {
        {"the whole year so far", Day(2021, 1, 1), Day(2021, 12, 31), Day(2019, 6, 1), none, 1, true, 5},
        {"hired in March", Day(2021, 1, 1), Day(2021, 12, 31), Day(2021, 3, 15), none, 1, true, 3},
        {"valid from April", Day(2021, 4, 1), Day(2021, 12, 31), Day(2019, 6, 1), none, 1, true, 2},
        {"valid to February", Day(2020, 1, 1), Day(2021, 2, 28), Day(2019, 6, 1), none, 1, true, 2},
        {"left in March", Day(2021, 1, 1), Day(2021, 12, 31), Day(2019, 6, 1), Day(2021, 3, 10), 1, true, 3},
        {"left last year", Day(2021, 1, 1), Day(2021, 12, 31), Day(2018, 6, 1), Day(2020, 10, 31), 1, false, 0},
        {"hired after the month", Day(2021, 1, 1), Day(2021, 12, 31), Day(2021, 6, 1), none, 1, false, 0},
        {"valid after the month", Day(2021, 6, 1), Day(2021, 12, 31), Day(2019, 6, 1), none, 1, false, 0},
        {"ended last year", Day(2020, 1, 1), Day(2020, 12, 31), Day(2019, 6, 1), none, 1, false, 0},
        {"once", Day(2021, 1, 1), Day(2021, 12, 31), Day(2019, 6, 1), none, 0, true, 1},
        {"another flag counts no month", Day(2021, 1, 1), Day(2021, 12, 31), Day(2019, 6, 1), none, 7, true, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDeductionRow row{"0201", c.From, c.To, c.Ydbz};
        int months = -1;
        EXPECT_EQ(IsDeductionValid(row, c.Hired, c.Left, "202105", months), c.Valid);
        EXPECT_EQ(months, c.Months);
    }
}

class YKYJPrefill : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       "STARTTYPE=1;SDYF=202105");
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(7);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ, LZRQ) VALUES "
            "(7, 'A', '201', '110105194912310025', '甲', '156', 10, 0, '2019-06-01', ''),"
            "(7, 'B', '201', '110105194912310041', '乙', '156', 10, 0, '2021-03-15', ''),"
            "(7, 'C', '201', '110105194912310068', '丙', '156', 10, 0, '2018-06-01', '2020-10-31'),"
            "(7, 'D', '201', '110105194912310084', '丁', '156', 10, 0, '2019-06-01', ''),"
            "(7, 'E', '201', '11010519491231010X', '戊', '156', 10, 0, '2019-06-01', ''),"
            "(7, 'F', '201', '110105194912310121', '己', '156', 10, 0, '2019-06-01', '')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        env_.SDYF = env_.KJYF = "202105";
        SetTaxItemEnv(&env_);
        m_ = New<TARU_YKYJ_TaxItemManagerGZXJ>();
        for (const char* id : {"A", "B", "C", "D", "E", "F"})
            install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ, SRE, GXBZ) "
                                  "VALUES (7, '%s', '202105', '0101', '2021-05-01', '2021-05-31', 10000, 0)",
                                  {id}));
    }
    void TearDown() override {
        m_ = nullptr;
        SetTaxItemEnv(nullptr);
        install_.reset();
    }
    void Deduction(const char* nsrid, const char* kind, int amount, int ydbz = 1, const char* from = "2021-01-01",
                   const char* to = "2021-12-31") {
        install_->Exec(Format("INSERT INTO ARU_ZXFJKC_KCJEB (KJYWRID, NSRID, BSND, KCLX, KCYXQQ, KCYXQZ, KCJE, YDBZ) "
                              "VALUES (7, '%s', '2021', '%s', '%s', '%s', %d, %d)",
                              {nsrid, kind, from, to, amount, ydbz}));
    }
    // ZNJYZCLJ, ZFDKLXZCLJ, ZFZJZCLJ, SYLRZCLJ, JXJYZCLJ, YYZHZCLJ, ZXFJKCHJLJ and GXBZ of a person's row.
    std::string Row(const char* nsrid) {
        return install_->Value(Format("SELECT printf('%%.2f,%%.2f,%%.2f,%%.2f,%%.2f,%%.2f,%%.2f,%%d', ZNJYZCLJ, "
                                      "ZFDKLXZCLJ, ZFZJZCLJ, SYLRZCLJ, JXJYZCLJ, YYZHZCLJ, ZXFJKCHJLJ, GXBZ) FROM "
                                      "ARU_YKYJ_GZXJB WHERE NSRID='%s'",
                                      {nsrid}));
    }
    int Run(const std::string& params, INsrItems* staff = nullptr) {
        return m_->ZxfjkcYT(staff ? staff : GetTaxNsrManager()->GetNsrItems().get(), params, nullptr);
    }

    TFakeTaxItemEnv env_;
    std::unique_ptr<TTestInstallation> install_;
    IPtr<TARU_YKYJ_TaxItemManagerGZXJ> m_;
};

TEST_F(YKYJPrefill, EachPersonsDeductionsAreCountedOverTheValidMonths) {
    for (const char* id : {"A", "B", "C"}) Deduction(id, "0201", 1000);
    Deduction("D", "0201", 2400, 0);
    Deduction("E", "0206", 1000);
    Deduction("E", "0206", 500);
    Deduction("E", "0202", 400, 0);
    Deduction("E", "0207", 1000);
    Deduction("E", "0203", 99999);  // serious illness is not pre-filled
    ASSERT_EQ(Run("FG=1;FW=1;"), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Row("A"), "5000.00,0.00,0.00,0.00,0.00,0.00,5000.00,1");
    EXPECT_EQ(Row("B"), "3000.00,0.00,0.00,0.00,0.00,0.00,3000.00,1");
    EXPECT_EQ(Row("C"), "0.00,0.00,0.00,0.00,0.00,0.00,0.00,0") << "left in 2020";
    EXPECT_EQ(Row("D"), "2400.00,0.00,0.00,0.00,0.00,0.00,2400.00,1");
    EXPECT_EQ(Row("E"), "0.00,0.00,0.00,7500.00,400.00,5000.00,12900.00,1");
    EXPECT_EQ(m_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(),
              "专项附加扣除自动预填成功【4】位人员，预填人员仅供参考，请自行确认无误后再申报。");
}

// Rows of one person apart from each other still add up in the person's
// amounts; a person whose rows are all out of date is neither counted nor
// written.
TEST_F(YKYJPrefill, APersonsRowsApartAddUpAndOnlyValidRowsMakeAPerson) {
    Deduction("C", "0201", 1000);
    Deduction("A", "0201", 1000);
    Deduction("E", "0206", 1000);
    Deduction("C", "0206", 1000);
    Deduction("A", "0201", 400);
    Deduction("E", "0206", 500);
    Deduction("A", "0207", 100);
    ASSERT_EQ(Run("FG=1;FW=1;"), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Row("A"), "7000.00,0.00,0.00,0.00,0.00,500.00,7500.00,1");
    EXPECT_EQ(Row("E"), "0.00,0.00,0.00,7500.00,0.00,0.00,7500.00,1");
    EXPECT_EQ(Row("C"), "0.00,0.00,0.00,0.00,0.00,0.00,0.00,0") << "left in 2020";
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(),
              "专项附加扣除自动预填成功【2】位人员，预填人员仅供参考，请自行确认无误后再申报。");
}

TEST_F(YKYJPrefill, OverwritingDropsLoanInterestAndRentTogetherAndClearsTheOthers) {
    Deduction("F", "0204", 1000);
    Deduction("F", "0205", 1500);
    Deduction("A", "0201", 1000);
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET ZFZJZCLJ=700, ZXFJKCHJLJ=700 WHERE NSRID IN ('D', 'F')");
    ASSERT_EQ(Run("FG=1;FW=1;"), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Row("F"), "0.00,0.00,0.00,0.00,0.00,0.00,0.00,1");
    EXPECT_EQ(Row("D"), "0.00,0.00,0.00,0.00,0.00,0.00,0.00,1") << "cleared without amounts";
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(),
              "专项附加扣除自动预填成功【2】位人员，预填人员仅供参考，请自行确认无误后再申报。");
}

TEST_F(YKYJPrefill, OverwritingWritesEachRowOnceAndLeavesOtherMonthsAlone) {
    install_->Exec("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ, SRE, ZNJYZCLJ, ZXFJKCHJLJ, GXBZ) "
                   "VALUES (7, 'A', '202104', '0101', '2021-04-01', '2021-04-30', 10000, 900, 900, 0)");
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET ZFZJZCLJ=700, ZXFJKCHJLJ=700 WHERE SDYF='202105' AND NSRID IN ('A', 'D')");
    Deduction("A", "0201", 1000);
    Deduction("B", "0201", 1000);
    install_->Exec("CREATE TABLE WRITES (NSRID TEXT, SDYF TEXT)");
    install_->Exec("CREATE TRIGGER count_writes AFTER UPDATE ON ARU_YKYJ_GZXJB BEGIN INSERT INTO WRITES VALUES "
                   "(NEW.NSRID, NEW.SDYF); END");
    ASSERT_EQ(Run("FG=1;FW=1;"), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Row("B"), "3000.00,0.00,0.00,0.00,0.00,0.00,3000.00,1");
    EXPECT_EQ(Row("D"), "0.00,0.00,0.00,0.00,0.00,0.00,0.00,1") << "cleared without amounts";
    EXPECT_EQ(install_->Value("SELECT printf('%.2f,%.2f,%.2f,%d', ZNJYZCLJ, ZFZJZCLJ, ZXFJKCHJLJ, GXBZ) FROM "
                              "ARU_YKYJ_GZXJB WHERE NSRID='A' AND SDYF='202105'"),
                  "5000.00,0.00,5000.00,1")
        << "the rent of the row before is gone";
    EXPECT_EQ(install_->Value("SELECT printf('%.2f,%d', ZXFJKCHJLJ, GXBZ) FROM ARU_YKYJ_GZXJB WHERE SDYF='202104'"),
              "900.00,0")
        << "April stays";
    EXPECT_EQ(install_->Value("SELECT GROUP_CONCAT(NSRID || SDYF || '×' || n) FROM (SELECT NSRID, SDYF, COUNT(*) n FROM "
                              "WRITES GROUP BY NSRID, SDYF ORDER BY NSRID)"),
              "A202105×1,B202105×1,D202105×1");
}

TEST_F(YKYJPrefill, OverwritingTheListedPersonsOnlyClearsNoOneElse) {
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET ZNJYZCLJ=700, ZXFJKCHJLJ=700 WHERE NSRID IN ('A', 'D')");
    Deduction("D", "0201", 1000);
    IPtr<INsrItems> listed = GetTaxNsrManager()->NewNsrItems();
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    listed->AddNsr(staff->GetNsrItem(staff->IndexOfNSRID("A")).get());
    ASSERT_EQ(Run("FG=1;FW=2;", listed.get()), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Row("A"), "0.00,0.00,0.00,0.00,0.00,0.00,0.00,1");
    EXPECT_EQ(Row("D"), "700.00,0.00,0.00,0.00,0.00,0.00,700.00,0") << "not listed";
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(),
              "专项附加扣除自动预填成功【0】位人员，预填人员仅供参考，请自行确认无误后再申报。");
}

TEST_F(YKYJPrefill, WithoutOverwritingEnteredAmountsStay) {
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET ZFZJZCLJ=1500, ZXFJKCHJLJ=1500 WHERE NSRID='F'");
    Deduction("F", "0204", 1000);
    Deduction("F", "0201", 1000);
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET ZNJYZCLJ=800, ZXFJKCHJLJ=800 WHERE NSRID='A'");
    Deduction("A", "0201", 1000);
    Deduction("A", "0207", 100);
    Deduction("E", "0204", 1000);
    Deduction("E", "0205", 1500);
    ASSERT_EQ(Run("FG=0;"), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Row("F"), "5000.00,0.00,1500.00,0.00,0.00,0.00,6500.00,1") << "rent kept, the loan left out";
    EXPECT_EQ(Row("A"), "800.00,0.00,0.00,0.00,0.00,500.00,1300.00,1");
    EXPECT_EQ(Row("E"), "0.00,0.00,0.00,0.00,0.00,0.00,0.00,1") << "computed loan and rent exclude each other";
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(),
              "专项附加扣除自动预填成功【3】位人员，预填人员仅供参考，请自行确认无误后再申报。");
}

// Deduction records saved through the host's services, their amounts
// worked out, then pre-filled into May 2021 on both sides of each time
// limit: a loan first repaid in March 2001 counts January and February (its
// 240 months end then), one of April 2001 three months; a degree admitted
// in March 2017 counts January and February (48 months), one of February
// 2017 January only.
TEST_F(YKYJPrefill, RecordsArePrefilledWithinTheirTimeLimits) {
    IPtr<IARU_ZXFJKC_ZrrXXManager> persons = GetZXFJKCZrrXXManager();
    ASSERT_TRUE(persons);
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const auto save = [&](const char* nsrid, bool loan, const char* date) {
        IPtr<INsrItem> nsr = staff->GetNsrItem(staff->IndexOfNSRID(nsrid));
        IPtr<IARU_ZXFJKC_ZRRXXItem> person;
        ASSERT_EQ(persons->LoadItem("2021", nsr.get(), person), 0);
        IPtr<IARU_ZXFJKC_KindManager> kind = loan ? Supports<IARU_ZXFJKC_KindManager>(GetZXFJKCZFDKZCManager())
                                                  : Supports<IARU_ZXFJKC_KindManager>(GetZXFJKCJXJYManager());
        IPtr<IARU_ZXFJKC_SBZB> zb = kind->NewZB();
        zb->SetNsrItem(nsr.get());
        zb->SetKCND("2021");
        IPtr<IARU_ZXFJKC_SBMXB> row = loan ? kind->NewMXB() : GetZXFJKCJXJYManager()->NewJXJYMXB(0);
        row->SetNsrId(nsrid);
        row->SetSource("1");
        if (IPtr<IARU_ZXFJKC_ZFDKZCMXB> house = Supports<IARU_ZXFJKC_ZFDKZCMXB>(row)) {
            for (const auto& [prop, value] : {std::pair{"FWZSLX", "1"}, {"FWZSBH", "FZ-1"}, {"KCBL", "100"}})
                row->SetPropAsTextByName(prop, value);
            house->GetGJJLoan()->SetDKFS("1");
            Supports<IBusinessObject>(house->GetGJJLoan())->SetPropAsTextByName("SCHKRQ", date);
            house->GetGJJLoan()->SetDKQX(360);
            person->SetZFDKZB(Supports<IARU_ZXFJKC_ZFDKZCZB>(zb).get());
            zb->GetMXBItems()->Add(row.get());
        } else {
            for (const auto& [prop, value] : {std::pair{"RXSJ", date}, {"BYSJ", "2022-06-30"}, {"JYJD", "20"}})
                row->SetPropAsTextByName(prop, value);
            Supports<IARU_ZXFJKC_JXJYZB>(zb)->GetXLJYItems()->Add(row.get());
            person->SetJXJYZB(Supports<IARU_ZXFJKC_JXJYZB>(zb).get());
        }
        ASSERT_EQ(persons->SaveItem(person.get(), "SAVETYPE=INSERT;"), 0) << persons->GetLastError()->GetErrorMsg();
    };
    save("A", true, "2001-03-10");
    save("D", true, "2001-04-10");
    save("E", false, "2017-03-01");
    save("F", false, "2017-02-01");
    // Submitted: only what the office holds is pre-filled.
    install_->Exec("UPDATE ARU_ZXFJKC_JXJYMXB SET SBXH = 'S-' || NSRID");
    install_->Exec("UPDATE ARU_ZXFJKC_ZFDKZCMXB SET SBXH = 'S-' || NSRID");
    ASSERT_TRUE(GetZXFJKCCategoryManager()->RecalcDeductionAmounts(nullptr, "2021", nullptr))
        << GetZXFJKCCategoryManager()->GetLastError()->GetErrorMsg();
    ASSERT_EQ(Run("FG=1;FW=1;"), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Row("A"), "0.00,2000.00,0.00,0.00,0.00,0.00,2000.00,1");
    EXPECT_EQ(Row("D"), "0.00,3000.00,0.00,0.00,0.00,0.00,3000.00,1");
    EXPECT_EQ(Row("E"), "0.00,0.00,0.00,0.00,800.00,0.00,800.00,1");
    EXPECT_EQ(Row("F"), "0.00,0.00,0.00,0.00,400.00,0.00,400.00,1");
}

TEST_F(YKYJPrefill, ARefusedWriteRollsTheRunBack) {
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET ZNJYZCLJ=700, ZXFJKCHJLJ=700 WHERE NSRID='D'");
    Deduction("A", "0201", 1000);
    Deduction("B", "0201", 1000);
    install_->Exec("CREATE TRIGGER refuse_b BEFORE UPDATE ON ARU_YKYJ_GZXJB WHEN NEW.NSRID = 'B' AND "
                   "NEW.ZNJYZCLJ > 0 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string before = install_->Value("SELECT GROUP_CONCAT(NSRID||ZNJYZCLJ||ZXFJKCHJLJ||GXBZ) FROM ARU_YKYJ_GZXJB");
    for (const char* params : {"FG=1;FW=1;", "FG=0;"}) {
        SCOPED_TRACE(params);
        EXPECT_EQ(Run(params), -1);
        EXPECT_EQ(install_->Value("SELECT GROUP_CONCAT(NSRID||ZNJYZCLJ||ZXFJKCHJLJ||GXBZ) FROM ARU_YKYJ_GZXJB"), before);
        EXPECT_NE(m_->GetLastError()->GetErrorMsg().find("纳税人ID【B】的专项附加扣除预填失败，原因："), std::string::npos)
            << m_->GetLastError()->GetErrorMsg();
    }
}

}  // namespace
}  // namespace kv::test
