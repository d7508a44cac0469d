// What the relief view tests share: a scratch installation of agent 7 in an
// income month of the test's choice with registered non-residents, income
// rows with reliefs and treaty relief, stored relief lines, the month's
// declared state told by the view services, and the scripted UI.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FJMViewTestUtil.h"
#include "TestInstallation.h"
#include "UI/HeadlessUI.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_CodeDictIntf.h"
#include "f_JZDZCodeDictImpl.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"

namespace kv::test {

class FJMReliefTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       "STARTTYPE=1;SDYF=" + Month());
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(7);
        install_->Hub()->GetKjywrInfo()->SetKJYWRMC("演示/公司");
        Person("P1", "001", "E12345678", "John Smith", "约翰", "010-1", "北京路1号");
        Person("P2", "002", "E87654321", "anna Berg", "安娜", "", "");
        MorePersons();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        services_->Month = Month();
        SetFJMViewServices(services_);
        kvhost::ClearUIRecords();
    }
    void TearDown() override {
        // The address dictionary's worker may not outlive the installation.
        WaitForAddresses();
        SetFJMViewServices(nullptr);
        install_.reset();
    }
    virtual std::string Month() { return "202103"; }
    // Until the address tree, which loads on a worker, is there.
    static void WaitForAddresses() {
        IPtr<IJZDZCodeDict> addresses = GetCodeDictService()->GetJZDZCodeDict();
        static_cast<TJZDZCodeDict*>(Supports<IBusinessObject>(addresses)->GetObject())->WaitForReload();
    }
    // Further persons a suite adds before the staff is read.
    virtual void MorePersons() {}
    // A registered non-resident with a passport.
    void Person(const char* nsrid, const char* gh, const char* zzhm, const char* xm, const char* wjrXm,
                const char* lxdh, const char* address) {
        install_->Exec(FormatSQL("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, "
                                 "LXDH, LXDZ_XXDZ, NSRSBH) VALUES (7, %q, %q, '208', %q, %q, '840', 10, 0, %q, %q, %q)",
                                 {nsrid, gh, zzhm, xm, lxdh, address, std::string("S") + nsrid}));
        install_->Exec(FormatSQL("INSERT INTO ARU_NSRJCXXFB (KJYWRID, NSRID, WJR_XM) VALUES (7, %q, %q)",
                                 {nsrid, wjrXm}));
    }

    // An income row: table ARU_FJM_LDSDB (labour) or ARU_FJM_FLDSDB.
    void Income(const char* table, const char* nsrid, const char* sdxm, const char* jmse, const char* mssd = "0",
                const char* xdjm = "0", const char* sre = "5000") {
        install_->Exec(FormatSQL("INSERT INTO %s (KJYWRID, NSRID, SDYF, SDXM, SRE, JMSE, MSSD, XDJM, WYID) VALUES "
                                 "(7, %q, %q, %q, %s, %s, %s, %s, %q)",
                                 {table, nsrid, Month(), sdxm, sre, jmse, mssd, xdjm, "W" + std::to_string(++rows_)}));
    }
    void StoredLine(const char* nsrid, const char* sdxm, const char* jmje, int jmfs) {
        install_->Exec(FormatSQL("INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                                 "VALUES (7, %q, %q, %q, 'SXA031900042', '0005012710', %s, %d, 1)",
                                 {nsrid, Month(), sdxm, jmje, jmfs}));
    }
    int Count(const std::string& table) { return install_->Count(table); }
    std::vector<std::string> Shown(const std::string& kind) {
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) texts.push_back(r.Text);
        return texts;
    }

    std::unique_ptr<TTestInstallation> install_;
    std::shared_ptr<TFakeFJMServices> services_ = std::make_shared<TFakeFJMServices>();
    int rows_ = 0;
};

}  // namespace kv::test
