// What the tax engine tests share: a scratch installation with a few
// persons, the business month switched at will, and income rows written as
// the income managers store them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_TaxCalcMgrImpl.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

class YKYJTaxCalcTest : public ::testing::Test {
protected:
    static constexpr int kAgent = 7;

    void SetUp() override {
        install_ = StartedForAgent(kAgent);
        install_->Hub()->GetKjywrInfo()->SetKJYWRBM("91110000000000007X");
        // Submitted (SBZT 2), taking the basic deduction (SFKCJCFY 1).
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, SFKCJCFY) "
            "VALUES (7, 'P1', '201', '110105194912310025', '张三', '001', '156', 10, 0, '2015-01-01', 2, 1),"
            "(7, 'P2', '201', '110105194912310041', '李四', '002', '156', 10, 0, '2015-01-01', 2, 1),"
            "(7, 'P3', '201', '110105194912310068', '赵六', '003', '156', 10, 0, '2015-01-01', 2, 1),"
            "(7, 'P4', '201', '110105194912310084', '钱七', '004', '156', 10, 0, '2015-01-01', 2, 1),"
            "(7, 'P5', '201', '110105194912310092', '孙八', '005', '156', 10, 0, '2015-01-01', 2, 0)");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        Month("202103");
        manager_ = New<TYKYJTaxCalcManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        install_.reset();
    }

    // The declaration manager keeps its month until it is reset, as when the
    // client moves to another month.
    static void Month(const std::string& month) {
        GetGlobalSystemBusinessInfo()->SetSDYF(month);
        GetGlobalSystemBusinessInfo()->SetKJYF(month);
        if (IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager()) facade->GetDeclareManager()->ReSet();
    }
    static std::string CurrentMonth() { return GetGlobalSystemBusinessInfo()->GetSDYF(); }

    // A changed wage row of the current month.
    void Wage(const std::string& nsrid, const std::string& sdxm, const std::string& sre, const std::string& zxkc = "0",
              const std::string& zxfjLJ = "0", const std::string& ykjse = "0") {
        const std::string m = CurrentMonth();
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, BQZXKCHJ, "
                              "ZXFJKCHJLJ, YKJSE, GXBZ, WYID) VALUES (7, '%s', '%s', '%s', '%s', '%s', '%s', %s, %s, %s, "
                              "%s, 1, '%s')",
                              {nsrid, m.substr(0, 4) + "-" + m.substr(4, 2) + "-01", m.substr(0, 4) + "-" + m.substr(4, 2) + "-28",
                               m, sdxm, m, sre, zxkc, zxfjLJ, ykjse, nsrid + sdxm + m}));
    }
    // A changed labour-table row (labour, author's remuneration, royalties).
    void NonWage(const std::string& nsrid, const std::string& sdxm, const std::string& wyid, const std::string& sre,
                 const std::string& fy = "0", const std::string& jmse = "0", const std::string& mssd = "0") {
        const std::string m = CurrentMonth();
        install_->Exec(Format("INSERT INTO ARU_YKYJ_FGZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, FY, JMSE, "
                              "MSSD, GXBZ, WYID) VALUES (7, '%s', '2021-03-01', '2021-03-31', '%s', '%s', '%s', %s, %s, "
                              "%s, %s, 1, '%s')",
                              {nsrid, m, sdxm, m, sre, fy, jmse, mssd, wyid}));
    }
    std::string Value(const std::string& sql) { return install_->Value(sql); }
    Currency Money(const std::string& sql) {
        Currency c;
        EXPECT_TRUE(Currency::TryParse(Value(sql), c)) << sql;
        return c;
    }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<TYKYJTaxCalcManager> manager_;
};

}  // namespace kv::test
