// The cumulative special additional deductions of a wage row against the
// standards of its period, through the wage manager and the tax run: within
// the limit the row is accepted and deducted, above it refused with the
// period's limit; the person's case read from the deduction records.
#include "TaxCalcTestEnv.h"
#include "YKYJTestEnv.h"
#include "f_ARU_YKYJ_DeductionCases.h"

namespace kv::test {
namespace {

class WageDeductionLimits : public YKYJTaxCalcTest {
protected:
    // The supported parent of an elderly-support record of the year; NSRSF
    // "10" an only child, "20" one of several.
    void Elderly(const std::string& nsrid, const std::string& year, const char* nsrsf) {
        install_->Exec(Format("INSERT INTO ARU_ZXFJKC_SYLRZB (KJYWRID, SBBZ, NSRID, BSND, NSRSF, FTFS, BNDYKCJE) "
                              "VALUES (7, 0, '%s', '%s', '%s', '1', 1500)",
                              {nsrid, year, nsrsf}));
        install_->Exec(Format("INSERT INTO ARU_ZXFJKC_SYLRMXB (KJYWRID, MXLX, XH, CZBZ, NSRID, BSND, MXID, XM) VALUES "
                              "(7, 0, 1, 0, '%s', '%s', '%s', '老父')",
                              {nsrid, year, nsrid + year + "E"}));
    }
    // A child's row of the children's education or infant care table; czbz
    // 2 is a row the clerk deleted.
    void Child(const char* table, const std::string& nsrid, const std::string& year, const std::string& zzhm,
               int czbz = 0) {
        install_->Exec(Format("INSERT INTO %s (KJYWRID, MXLX, XH, CZBZ, NSRID, BSND, MXID, ZNXM, ZNZZLX, ZNZZHM, FPBL) "
                              "VALUES (7, 0, 1, %d, '%s', '%s', '%s', '孩子', '201', '%s', 100)",
                              {table, czbz, nsrid, year, nsrid + year + zzhm + table, zzhm}));
    }
    // A house of the year with a provident-fund loan first repaid on the day.
    void Loan(const std::string& nsrid, const std::string& year, const char* firstRepayment) {
        install_->Exec(Format("INSERT INTO ARU_ZXFJKC_ZFDKZCMXB (KJYWRID, MXLX, XH, CZBZ, NSRID, BSND, MXID, FWZSBH, "
                              "KCBL, GJJ_SCHKRQ, GJJ_DKQX) VALUES (7, 0, 1, 0, '%s', '%s', '%s', 'FZ-1', 100, '%s', 360)",
                              {nsrid, year, nsrid + year + "D", firstRepayment}));
    }
    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> Wages() { return GetYKYJCategoryManager()->GetTaxItemManagerGZXJ(); }
};

struct TWageCase {
    const char* Name;
    const char* Month;
    void (IARU_YKYJ_BQZXFJKC::*Set)(Currency);
    int Amount;
    enum { OnlyChild, Sibling, OneChild, LoanOf2005 } Records;
    const char* Limit;  // the limit the refusal names, nullptr when the row stands
};

using B = IARU_YKYJ_BQZXFJKC;
// March: three months of the year so far.
const TWageCase kWageCases[] = {
    {"Elderly2022", "202203", &B::SetSYLRZC, 6000, TWageCase::OnlyChild, nullptr},
    {"ElderlyOver2022", "202203", &B::SetSYLRZC, 6500, TWageCase::OnlyChild, "【赡养老人支出】不能超过最大扣除额度【6000】元"},
    {"Elderly2024", "202403", &B::SetSYLRZC, 9000, TWageCase::OnlyChild, nullptr},
    {"ElderlyOver2024", "202403", &B::SetSYLRZC, 9500, TWageCase::OnlyChild, "【赡养老人支出】不能超过最大扣除额度【9000】元"},
    {"SiblingShare1500In2022", "202203", &B::SetSYLRZC, 4500, TWageCase::Sibling, "【赡养老人支出】不能超过最大扣除额度【3000】元"},
    {"SiblingShare1500In2024", "202403", &B::SetSYLRZC, 4500, TWageCase::Sibling, nullptr},
    {"SiblingShare1600In2024", "202403", &B::SetSYLRZC, 4800, TWageCase::Sibling, "【赡养老人支出】不能超过最大扣除额度【4500】元"},
    {"Child2022", "202203", &B::SetZNJYZC, 3000, TWageCase::OneChild, nullptr},
    {"ChildOver2022", "202203", &B::SetZNJYZC, 3500, TWageCase::OneChild, "【子女教育支出】不能超过最大扣除额度【3000】元"},
    {"Child2024", "202403", &B::SetZNJYZC, 6000, TWageCase::OneChild, nullptr},
    {"ChildOver2024", "202403", &B::SetZNJYZC, 6500, TWageCase::OneChild, "【子女教育支出】不能超过最大扣除额度【6000】元"},
    {"Infant2022", "202203", &B::SetYYZHZC, 3000, TWageCase::OneChild, nullptr},
    {"InfantOver2022", "202203", &B::SetYYZHZC, 3500, TWageCase::OneChild, "【婴幼儿照护费用】不能超过最大扣除额度【3000】元"},
    {"Infant2024", "202403", &B::SetYYZHZC, 6000, TWageCase::OneChild, nullptr},
    {"InfantOver2024", "202403", &B::SetYYZHZC, 6500, TWageCase::OneChild, "【婴幼儿照护费用】不能超过最大扣除额度【6000】元"},
    // The loan of March 2005 ends its 240 months in February 2025.
    {"LoanToItsLastMonth", "202503", &B::SetZFDKLXZC, 2000, TWageCase::LoanOf2005, nullptr},
    {"LoanPastItsLastMonth", "202503", &B::SetZFDKLXZC, 3000, TWageCase::LoanOf2005, "【住房贷款利息支出】不能超过最大扣除额度【2000】元"},
    // A degree each month and one qualification.
    {"ContinuingEducation", "202503", &B::SetJXJYZC, 4800, TWageCase::OnlyChild, nullptr},
    {"ContinuingEducationOver", "202503", &B::SetJXJYZC, 5200, TWageCase::OnlyChild, "【继续教育支出】不能超过最大扣除额度【4800】元"},
};

TEST_F(WageDeductionLimits, ARowWithinThePeriodsLimitIsDeductedAndOneAboveIsRefused) {
    for (const TWageCase& c : kWageCases) {
        SCOPED_TRACE(c.Name);
        for (const char* table : {"ARU_YKYJ_GZXJB", "ARU_YKYJ_GZXJJSB", "ARU_ZXFJKC_SYLRZB", "ARU_ZXFJKC_SYLRMXB",
                                  "ARU_ZXFJKC_ZNJYMXB", "ARU_ZXFJKC_YYZHMXB", "ARU_ZXFJKC_ZFDKZCMXB"})
            install_->Exec(std::string("DELETE FROM ") + table);
        Month(c.Month);
        const std::string year = std::string(c.Month).substr(0, 4);
        if (c.Records == TWageCase::Sibling) Elderly("P1", year, "20");
        if (c.Records == TWageCase::LoanOf2005) Loan("P1", year, "2005-03-10");
        if (c.Records == TWageCase::OneChild) {
            Child("ARU_ZXFJKC_ZNJYMXB", "P1", year, "110105201501010011");
            Child("ARU_ZXFJKC_YYZHMXB", "P1", year, "110105202201010011");
        }
        IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = Wages();
        IPtr<IARU_YKYJ_TaxItem> row;
        ASSERT_EQ(wages->NewTaxItem(row, "0101"), 0) << wages->GetLastError()->GetErrorMsg();
        ASSERT_EQ(wages->UpdateNsrInfo("P1", row.get(), true, 0, 1), 0) << wages->GetLastError()->GetErrorMsg();
        row->SetSRE(Currency(30000));
        IPtr<IARU_YKYJ_TaxItemGZXJ> wage = Supports<IARU_YKYJ_TaxItemGZXJ>(row);
        ASSERT_TRUE(wage);
        (wage->GetLJZXFJKC().get()->*c.Set)(Currency(c.Amount));
        row->Calc("");
        std::string rowId = "1";
        if (c.Limit) {
            EXPECT_EQ(wages->VerifyObject(row.get(), rowId), -1);
            EXPECT_EQ(Messages(*row), std::vector<std::string>{std::string("当前税款所属期，") + c.Limit});
            continue;
        }
        ASSERT_EQ(wages->VerifyObject(row.get(), rowId), 0) << row->GetErrorMsg();
        IPtr<IARU_YKYJ_TaxItems> rows = wages->NewTaxItems();
        rows->AddTaxItem(row.get());
        std::string params = "SAVETYPE=INSERT;";
        ASSERT_EQ(wages->SaveObjects(rows.get(), params, nullptr), 0) << wages->GetLastError()->GetErrorMsg();
        ASSERT_EQ(manager_->CalcTax(nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
        // 30,000 of income, 15,000 of basic deduction for three months, the
        // deduction, the rest at 3 %.
        EXPECT_EQ(Money("SELECT YNSE FROM ARU_YKYJ_GZXJJSB WHERE NSRID='P1'"),
                  (Currency(15000 - c.Amount) * Currency::FromRaw(300)).Round(2));
    }
}

TEST_F(WageDeductionLimits, TheCasesOfAYearReadAtOnceAreThoseReadPersonByPerson) {
    Elderly("P1", "2024", "20");
    Elderly("P2", "2024", "10");
    Elderly("P3", "2023", "20");
    // P2 has two children, one of them on two rows, and a deleted third.
    Child("ARU_ZXFJKC_ZNJYMXB", "P2", "2024", "110105201501010011");
    install_->Exec("INSERT INTO ARU_ZXFJKC_ZNJYMXB (KJYWRID, MXLX, XH, CZBZ, NSRID, BSND, MXID, ZNXM, ZNZZLX, ZNZZHM) "
                   "VALUES (7, 0, 2, 1, 'P2', '2024', 'again', '孩子', '201', '110105201501010011')");
    Child("ARU_ZXFJKC_ZNJYMXB", "P2", "2024", "110105201801010011");
    Child("ARU_ZXFJKC_ZNJYMXB", "P2", "2024", "110105201901010011", 2);
    Child("ARU_ZXFJKC_YYZHMXB", "P3", "2024", "110105202301010011");
    install_->Exec("UPDATE ARU_ZXFJKC_YYZHMXB SET KJYWRID = 8");
    // P4's only supported parent was deleted.
    Elderly("P4", "2024", "20");
    install_->Exec("UPDATE ARU_ZXFJKC_SYLRMXB SET CZBZ = 2 WHERE NSRID = 'P4'");
    // P2's loan ends its 240 months in February 2025; P3's house has a
    // provident-fund loan of May 2010 and a commercial one of five years from
    // January 2011; P5's house names no first repayment.
    Loan("P2", "2024", "2005-03-10");
    Loan("P3", "2024", "2010-05-20");
    install_->Exec("UPDATE ARU_ZXFJKC_ZFDKZCMXB SET SYD_SCHKRQ = '2011-01-05', SYD_DKQX = 60 WHERE NSRID = 'P3'");
    Loan("P5", "2024", "0100-01-01");

    struct {
        const char* Nsrid;
        bool Sibling;
        int Children, Infants, LoanFrom, LoanTo;
    } expected[] = {{"P1", true, 0, 0, 0, 0},
                    {"P2", false, 2, 0, 200503, 202502},
                    {"P3", false, 0, 0, 201005, 203004},
                    {"P4", false, 0, 0, 0, 0},
                    {"P5", false, 0, 0, 0, 0}};
    TDeductionCasesOfYear year(7, 2024);
    for (const auto& e : expected) {
        for (const TPersonDeductionCase& c : {ReadPersonDeductionCase(7, e.Nsrid, 2024), year.Of(e.Nsrid)}) {
            EXPECT_EQ(c.SiblingShare, e.Sibling) << e.Nsrid;
            EXPECT_EQ(c.Children, e.Children) << e.Nsrid;
            EXPECT_EQ(c.Infants, e.Infants) << e.Nsrid;
            EXPECT_EQ(c.LoanFrom, e.LoanFrom) << e.Nsrid;
            EXPECT_EQ(c.LoanTo, e.LoanTo) << e.Nsrid;
        }
    }
    EXPECT_EQ(TDeductionCasesOfYear::Active(7, 2024), &year);
    EXPECT_EQ(TDeductionCasesOfYear::Active(7, 2023), nullptr);
}

}  // namespace
}  // namespace kv::test
