// What the deduction view tests share: a scratch installation signed in
// against the loopback simulator with agent 7, the view application, the
// scripted UI emptied, staff in the register and persons with deductions
// saved through the host's person manager as a clerk would.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "NetTestUtil.h"
#include "TaxSimDeduction.h"
#include "TaxSimStaff.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_ARU_ZXFJKC_Intf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

class ZXFJKCViewFixture : public NetTest {
protected:
    static constexpr int kAgent = 7;

    static void SetUpTestSuite() { EnsureViewApplication(); }
    void SetUp() override {
        taxsim::RegisterStaffHandlers(sim_);
        taxsim::RegisterDeductionHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202403");
        persons_ = GetZXFJKCZrrXXManager();
        ASSERT_TRUE(persons_);
        kvhost::ClearUIRecords();
    }
    void TearDown() override {
        kvhost::ClearUIRecords();
        persons_ = nullptr;
        NetTest::TearDown();
    }

    // A staff record in the register (employees, resident ID type "208"
    // numbers); with a file number the simulator issued it to the agent.
    IPtr<INsrItem> Staff(const std::string& nsrid, const std::string& zrrdah = "", const std::string& xm = "") {
        IPtr<INsrItem> nsr = GetTaxNsrManager()->NewNsrItem();
        nsr->SetNSRID(nsrid);
        nsr->SetGH("G" + nsrid);
        nsr->SetXM(xm.empty() ? "员工" + nsrid : xm);
        nsr->SetZZLX("208");
        nsr->SetZZHM("E" + nsrid);
        nsr->SetZRRDZDAH(zrrdah);
        install_->Exec(FormatSQL("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM, ZRRDZDAH, RZZT, "
                                 "RZSGLX, NSRZT, XB) VALUES (%d, %q, %q, %q, '208', %q, %q, 2, 10, 0, 1)",
                                 {kAgent, nsrid, nsr->GetGH(), nsr->GetXM(), nsr->GetZZHM(), zrrdah}));
        if (!zrrdah.empty())
            sim_.Control("staff",
                         {{"djxh", kDjxh},
                          {"persons", {{{"sfzjlxDm", "208"}, {"sfzjhm", nsr->GetZZHM()}, {"zrrdah", zrrdah}}}}},
                         true);
        return nsr;
    }

    // A child of the children's education valid through the year.
    static IPtr<IARU_ZXFJKC_SBMXB> Child(const std::string& name, const std::string& year = "2024") {
        IPtr<IARU_ZXFJKC_SBMXB> row = GetZXFJKCZNJYManager()->NewMXB();
        const std::pair<const char*, std::string> values[] = {
            {"ZNXM", name},           {"GX", "1"},          {"ZNZZLX", "208"},       {"ZNZZHM", "C" + name},
            {"ZNCSNY", "2012-05-01"}, {"ZNGJDQ", "840"},    {"SJYJD", "20"},         {"SJYRQQ", "2018-09-01"},
            {"JDGJDQ", "840"},        {"JDXX", "实验小学"}, {"FPBL", "50"},          {"Source", "1"},
            {"KCYXQQ", year + "-01-01"}, {"KCYXQZ", year + "-12-31"}};
        for (const auto& [prop, value] : values) row->SetPropAsTextByName(prop, value);
        return row;
    }

    // The person's children's education of the year, saved; the stored record.
    IPtr<IARU_ZXFJKC_ZRRXXItem> Saved(INsrItem* nsr, const std::string& childName, const std::string& year = "2024") {
        IPtr<IARU_ZXFJKC_ZRRXXItem> person;
        EXPECT_EQ(persons_->LoadItem(year, nsr, person), 0);
        IPtr<IARU_ZXFJKC_SBZB> zb = GetZXFJKCZNJYManager()->NewZB();
        zb->SetNsrItem(nsr);
        zb->SetKCND(year);
        IPtr<IARU_ZXFJKC_SBMXB> row = Child(childName, year);
        row->SetNsrId(nsr->GetNSRID());
        zb->GetMXBItems()->Add(row.get());
        person->SetZNJYZB(Supports<IARU_ZXFJKC_ZNJYZB>(zb).get());
        EXPECT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=INSERT;"), 0) << persons_->GetLastError()->GetErrorMsg();
        IPtr<IARU_ZXFJKC_ZRRXXItem> back;
        EXPECT_EQ(persons_->LoadItem(year, nsr, back), 0);
        return back;
    }

    // n persons of the year in the list's table with the state, without rows.
    void ListPersons(int n, int sbbz, const std::string& year = "2024", int first = 1) {
        for (int i = first; i < first + n; ++i) {
            const std::string id = "L" + IntToStr(i);
            install_->Exec(FormatSQL("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM, RZZT, RZSGLX) "
                                     "VALUES (%d, %q, %q, %q, '208', %q, 2, 10)",
                                     {kAgent, id, "G" + IntToStr(100000 + i), "列表" + IntToStr(i), "Z" + id}));
            install_->Exec(FormatSQL("INSERT INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, NSRID, BSND, SBBZ, GXSJ, FKXX) "
                                     "VALUES (%d, %q, %q, %d, '2024-03-05 10:00:00', %q)",
                                     {kAgent, id, year, sbbz, sbbz == 3 ? "证件号码与姓名不匹配" : ""}));
        }
    }

    static std::vector<std::string> Shown(const std::string& kind) {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) out.push_back(r.Text);
        return out;
    }
    static std::vector<std::string> Infos() { return Shown("ShowInfo"); }

    IPtr<IARU_ZXFJKC_ZrrXXManager> persons_;
};

}  // namespace kv::test
