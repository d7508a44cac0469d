// What the insurance-schedule tests share: a scratch installation of one
// income month with four employees (P3 declared in summary mode, P4 not in
// normal status), income rows carrying the two insurance amounts, stored
// policies and accounts, and the rows and summaries the tests hand to the
// managers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_SYJKBXMgrImpl.h"
#include "f_ARU_YKYJ_SYYLBXMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

constexpr int kInsAgent = 7;
inline const char* kZ1 = "110105194912310025";
inline const char* kZ2 = "110105194912310041";

// A policy code that obeys the rule: 18 characters, "2018", the number, "1".
inline std::string PolicyCode(int n) {
    std::string digits = std::to_string(n);
    return "2018" + std::string(13 - digits.size(), '0') + digits + "1";
}

inline Currency Yuan(const std::string& text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

class InsuranceTest : public ::testing::Test {
protected:
    void SetUp() override { Start("202103"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        health_ = nullptr;
        pension_ = nullptr;
        install_.reset();
    }

    void Start(const std::string& sdyf) {
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       "STARTTYPE=1;SDYF=" + sdyf);
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(kInsAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF(sdyf);
        GetGlobalSystemBusinessInfo()->SetKJYF(sdyf);
        sdyf_ = sdyf;
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ, SBFS, SFCJ, NSRSBH) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '156', 10, 0, '2019-01-01', 1, '0', 'S1'),"
            "(7, 'P2', '201', '110105194912310041', '李四', '156', 10, 0, '2019-01-01', 1, '0', 'S2'),"
            "(7, 'P3', '201', '110105194912310068', '王五', '156', 10, 0, '2019-01-01', 2, '0', 'S3'),"
            "(7, 'P4', '201', '110105194912310084', '赵六', '156', 10, 1, '2019-01-01', 1, '0', 'S4')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        // The parameter rules up to the health insurance cap (200.00).
        for (const char* rule : {"pjgzxxGz", "gjjxxGz", "jcfyxxGz", "syjkbxxxGz"})
            install_->Exec(FormatSQL("INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES (%q, %d, '{}', "
                                     "'2020-01-01')",
                                     {rule, kInsAgent}));
        GetZHCSCodeDict()->UpdateDict(0);
        health_ = GetYKYJCategoryManager()->GetSYJKBXManager();
        pension_ = GetYKYJCategoryManager()->GetSYYLBXManager();
        ASSERT_TRUE(health_ && pension_);
        dir_ = std::filesystem::temp_directory_path() / ("kv_insurance_" + TGUID::NewGUID().ToString());
        std::filesystem::create_directories(dir_);
    }

    // An income row of the month (the wage table, or another with its item).
    void Income(const char* nsrid, const char* syjkbx, const char* syylbx, const char* sre = "5000",
                const char* table = "ARU_YKYJ_GZXJB", const char* sdxm = "0101") {
        install_->Exec(Format("INSERT INTO %s (KJYWRID, NSRID, SDYF, SDXM, KJYF, SRE, SYJKBX, SYYLBX, GXBZ, WYID) VALUES "
                              "(7, '%s', '%s', '%s', '%s', %s, %s, %s, 1, '%s')",
                              {table, nsrid, sdyf_, sdxm, sdyf_, sre, syjkbx, syylbx, TGUID::NewGUID().ToString()}));
    }
    void StoredPolicy(const char* nsrid, const std::string& sdyf, const std::string& sysbm, const char* bqkcje,
                      const char* bdsxrq = "2020-01-01", int agent = kInsAgent) {
        install_->Exec(FormatSQL("INSERT INTO ARU_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, "
                                 "YDBF, BQKCJE, BDSXRQ, SJLY, LSID) VALUES (%d, %q, %q, %q, '', '', '', 2400, 200, %q, %q, "
                                 "0, 'L1')",
                                 {agent, sysbm, sdyf, nsrid, bqkcje, bdsxrq}));
    }
    void StoredAccount(const char* nsrid, const std::string& sdyf, const char* account, const char* bqkcje,
                       int agent = kInsAgent) {
        install_->Exec(FormatSQL("INSERT INTO ARU_YKYJ_SYYLBXMXB (KJYWRID, NSRID, SDYF, SYYLZHBH, SBKCYF_Q, SBKCYF_Z, "
                                 "BSJYM, NDBF, YDBF, BQKCJE, SJLY, LSID) VALUES (%d, %q, %q, %q, '201901', '201912', "
                                 "'0123', 12000, 900, %q, 0, '')",
                                 {agent, nsrid, sdyf, account, bqkcje}));
    }
    // Rows of a table as texts of the given columns joined by "/", sorted.
    std::vector<std::string> Stored(const std::string& table, const std::string& columns) {
        std::vector<std::string> out;
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT " + columns + " FROM " + table + " ORDER BY 1"));
        for (; !q->Eof(); q->Next()) out.push_back(q->GetFields()->GetField(0)->GetAsString());
        return out;
    }

    static IPtr<INsrItem> Person(const std::string& nsrid) {
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const int i = staff->IndexOfNSRID(nsrid);
        return i < 0 ? nullptr : staff->GetNsrItem(i);
    }
    // A valid policy of the person.
    IPtr<IARU_YKYJ_SYJKBXItem> Policy(const char* nsrid, const std::string& sysbm, const char* bqkcje) {
        IPtr<IARU_YKYJ_SYJKBXItem> r = health_->NewItem();
        r->SetNsr(Person(nsrid).get());
        r->SetSYSBM(sysbm);
        r->SetBDSXRQ(EncodeDate(2020, 1, 1));
        r->SetNDBF(Yuan("2400"));
        r->SetYDBF(Yuan("200"));
        r->SetBQKCJE(Yuan(bqkcje));
        return r;
    }
    // A valid pension account of the person, months of the current month.
    IPtr<IARU_YKYJ_SYYLBXItem> Account(const char* nsrid, const std::string& account, const char* bqkcje,
                                       const char* ydbf = "900") {
        IPtr<IARU_YKYJ_SYYLBXItem> r = pension_->NewItem();
        r->SetNsr(Person(nsrid).get());
        r->SetSYYLZHBH(account);
        r->SetBSJYM("0123");
        r->SetSBKCYF_Q(HyphenMonth(sdyf_));
        r->SetSBKCYF_Z(HyphenMonth(sdyf_));
        r->SetNDBF(Yuan("12000"));
        r->SetYDBF(Yuan(ydbf));
        r->SetBQKCJE(Yuan(bqkcje));
        return r;
    }

    std::string HealthError() { return health_->GetLastError()->GetErrorMsg(); }
    std::string PensionError() { return pension_->GetLastError()->GetErrorMsg(); }
    // The report file of a code-2 answer, in the text the views show.
    static std::string Report(IErrorInfo& error) {
        EXPECT_EQ(error.GetErrorCode(), 2) << error.GetErrorMsg();
        const std::string file = error.GetErrorMsg();
        EXPECT_NE(file.find(".~tmp"), std::string::npos) << file;
        return GbkToUtf8(LoadStringFromFile(file));
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<IARU_YKYJ_SYJKBXManager> health_;
    IPtr<IARU_YKYJ_SYYLBXManager> pension_;
    std::string sdyf_;
    std::filesystem::path dir_;
};

}  // namespace kv::test
