// A year of monthly returns, each calculated on the earlier months' base
// that the loopback tax office derives from the returns it accepted, and
// filed in turn: the withheld tax is the statutory cumulative one.
#include "NetTestUtil.h"
#include "TaxSimAccuTax.h"
#include "TaxSimDeclare.h"
#include "TaxSimStaff.h"
#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_RecordMark.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using taxsim::json;

// Annual table of comprehensive income: upper bound (0 last), rate, quick deduction.
constexpr int64_t kTable[][3] = {{36000, 3, 0},       {144000, 10, 2520}, {300000, 20, 16920}, {420000, 25, 31920},
                                 {660000, 30, 52920}, {960000, 35, 85920}, {0, 45, 181920}};

Currency CumulativeTax(int64_t taxable) {
    if (taxable <= 0) return Currency();
    for (const auto& b : kTable)
        if (b[0] == 0 || taxable <= b[0]) return Max(Currency(), Currency(taxable) * int(b[1]) / 100 - Currency(b[2]));
    return Currency();
}

struct TPerson {
    const char* NSRID;
    const char* ZZHM;
    int64_t Pay, Social;
};
const TPerson kPeople[] = {{"P1", "110105194912310025", 10000, 1000}, {"P2", "110105194912310041", 40000, 3000}};

class AccuTaxFiledYear : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        taxsim::RegisterStaffHandlers(sim_);
        taxsim::RegisterAccuTaxHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(7);
        hub_->GetKjywrInfo()->SetBMBH("B01");
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, SFKCJCFY, "
            "ZRRDZDAH) VALUES (7, 'P1', '201', '110105194912310025', '张三', '001', '156', 10, 0, '2019-01-01', 2, 1, "
            "'Z1'), (7, 'P2', '201', '110105194912310041', '李四', '002', '156', 10, 0, '2019-01-01', 2, 1, 'Z2')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        json persons = json::array();
        for (const TPerson& p : kPeople) persons.push_back({{"sfzjlxDm", "201"}, {"sfzjhm", p.ZZHM}, {"zrrdah", std::string("Z") + (p.NSRID + 1)}});
        int status = 0;
        sim_.Control("staff", {{"djxh", kDjxh}, {"persons", persons}}, true, &status);
        ASSERT_EQ(status, 200);
    }
};

TEST_F(AccuTaxFiledYear, EachMonthOnTheDownloadedBaseWithholdsTheStatutoryCumulativeTax) {
    IPtr<IYKYJPreviousTaxManager> base = YKYJPreviousTaxManager();
    base->SetTaxBaseSource(TTaxBaseSource::tbsOnline);
    std::map<std::string, Currency> withheld;
    for (int m = 1; m <= 12; ++m) {
        const std::string month = Format("2021%.2d", {m});
        GetGlobalSystemBusinessInfo()->SetSDYF(month);
        GetGlobalSystemBusinessInfo()->SetKJYF(month);
        IPtr<IYKYJDeclareManager> declare = GetYKYJCategoryManager()->GetDeclareManager();
        declare->ReSet();
        declare->SetSDYF(month);
        for (const TPerson& p : kPeople)
            install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, BQZXKCHJ, "
                                  "GXBZ, WYID) VALUES (7, '%s', '%s', '%s', '%s', '0101', '%s', %d, %d, 1, '%s')",
                                  {p.NSRID, month.substr(0, 4) + "-" + month.substr(4) + "-01",
                                   month.substr(0, 4) + "-" + month.substr(4) + "-28", month, month, p.Pay, p.Social,
                                   NewMarkedWYID()}));
        IPtr<IYKYJPreviousTaxItems> items;
        ASSERT_EQ(base->Download("", items, nullptr), 0) << month << " " << base->GetLastError()->GetErrorMsg();
        ASSERT_EQ(items->GetCount(), m == 1 ? 0 : 2) << month;
        IPtr<IYKYJTaxCalcManager> calc = YKYJTaxCalcManager();
        ASSERT_TRUE(calc->Init(nullptr));
        ASSERT_EQ(calc->CalcTax(nullptr), 0) << month << " " << calc->GetLastError()->GetErrorMsg();
        for (const TPerson& p : kPeople) {
            const Currency due = CumulativeTax((p.Pay - 5000 - p.Social) * m);
            const Currency expected = Max(Currency(), due - withheld[p.NSRID]);
            EXPECT_EQ(install_->Value(Format("SELECT YBTSE FROM ARU_YKYJ_GZXJJSB WHERE SDYF = '%s' AND NSRID = '%s'",
                                             {month, p.NSRID})),
                      expected.ToShortString())
                << p.NSRID << " " << month;
            withheld[p.NSRID] += expected;
        }
        IPtr<IARU_DeclareInfo> r = declare->GetDeclareInfo();
        ASSERT_TRUE(r);
        ASSERT_EQ(declare->Declare(r.get(), nullptr), 0) << month << " " << declare->GetLastError()->GetErrorMsg();
        json next = {{"djxh", kDjxh}, {"code", "ND003"}, {"result", "accepted"}};
        ASSERT_TRUE(taxsim::ScriptNext(sim_, next));
        ASSERT_EQ(declare->FeedBack(r.get(), nullptr), 0) << month << " " << declare->GetLastError()->GetErrorMsg();
        ASSERT_EQ(r->GetSBBZ(), 2) << month;
    }
    EXPECT_EQ(withheld["P2"], CumulativeTax((40000 - 5000 - 3000) * 12));
}

}  // namespace
}  // namespace kv::test
