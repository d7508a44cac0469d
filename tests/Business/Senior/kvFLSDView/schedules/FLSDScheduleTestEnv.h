// What the schedule view tests share: a scratch installation of agent 7 in
// income month 202403 with three registered persons and a relief
// dictionary of two reduction matters and an exemption matter of the
// interest item, income rows and stored lines written as the managers read
// them, the month's declaration record and state told by the view
// services, the scripted UI, and the view host that writes down what the
// relief view asks of its form.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FLSDViewTestUtil.h"
#include "TestInstallation.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_JMSXMgrLogic.h"
#include "f_SysConfigIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

inline constexpr const char* kMonth = "202403";
inline constexpr const char* kMatter = "SXA031901111";
inline constexpr const char* kOtherMatter = "SXA031903333";
inline constexpr const char* kExemptMatter = "SXA031902222";
inline constexpr const char* kNature = "0005019901";

inline Currency Money(const std::string& text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

// What the relief view asked of its form.
class TRecordingReliefHost : public TJMSXMgrHost {
public:
    int Repaints = 0, Closed = 0;
    std::vector<std::pair<uint32_t, intptr_t>> Sent, Posted;
    std::string ExportFile;  // empty: the options are cancelled
    void RowsChanged() override { ++Repaints; }
    bool ChooseExport(IPtr<IExportInfo>& info) override {
        if (ExportFile.empty()) return false;
        info->SetFileName(ExportFile);
        return true;
    }
    void SendToCaller(uint32_t m, intptr_t w) override { Sent.emplace_back(m, w); }
    void PostToCaller(uint32_t m, intptr_t w) override { Posted.emplace_back(m, w); }
    void CloseView() override { ++Closed; }
};

class FLSDScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureViewApplication();
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       std::string("STARTTYPE=1;SDYF=") + kMonth);
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(7);
        install_->Hub()->GetKjywrInfo()->SetKJYWRMC("演示/公司");
        GetGlobalSystemBusinessInfo()->SetSDYF(kMonth);
        GetGlobalSystemBusinessInfo()->SetKJYF(kMonth);
        const std::string plain = install_->File("jmxxyh.json");
        SaveStringToFile(Dictionary(), plain);
        ASSERT_TRUE(GetBaseFuncs()->SealFile(plain, install_->AppFolder() + "Configs/JMXXYH.dat", 0,
                                             install_->Hub()->GetDataFileKey()));
        ASSERT_EQ(GetJMXXYHCodeDict()->UpdateDict(0), 0);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBFS, SFCJ) VALUES "
            "(7, 'P1', 'A01', '201', '110105194912310025', '张三', '156', 10, 0, 1, '0'),"
            "(7, 'P2', 'A02', '201', '110105194912310041', '李四', '156', 10, 0, 1, '0'),"
            "(7, 'P3', 'B01', '201', '110105194912310068', '王五', '156', 10, 0, 1, '0')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        services_->Month = kMonth;
        SetFLSDViewServices(services_);
        kvhost::ClearUIRecords();
    }
    void TearDown() override {
        SetFLSDViewServices(nullptr);
        install_.reset();
    }

    // The settings offer exempt income after 2019: the hub's month decides.
    static void OfferExemptions(bool offered) { GetGlobalSystemBusinessInfo()->SetSDYF(offered ? kMonth : "201912"); }
    // A filed month: the record allows no declaring and the state is declared.
    void Declare() {
        services_->Declared = true;
        services_->Record->SetSBBZ(2);
        services_->Record->SetSBFKBZ(3);
    }

    // An income row of the interest item with a reduction, an exemption
    // and a deductible donation of the type.
    void Income(const char* nsrid, const char* jmse, const char* mssd, const char* zykcjze = "0", int jzlx = 1,
                const char* sdxm = "0799") {
        install_->Exec(Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, JMSE, MSSD, JZLX, "
                              "ZYKCJZE, SJJZE) VALUES (7, '%s', '%s', '%s', '%s', '%s', 10000, %s, %s, %d, %s, %s)",
                              {TGUID::NewGUID().ToString(), nsrid, kMonth, kMonth, sdxm, jmse, mssd, jzlx, zykcjze,
                               zykcjze}));
    }
    void ReliefLine(const char* nsrid, int jmfs, const char* jmje, const char* sdxm = "0799") {
        install_->Exec(Format("INSERT INTO ARU_FLSD_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                              "VALUES (7, '%s', '%s', '%s', '%s', '%s', %s, %d, 0)",
                              {nsrid, kMonth, sdxm, jmfs ? kExemptMatter : kMatter, kNature, jmje, jmfs}));
    }
    void DonationLine(const char* nsrid, const char* voucher, const char* jzje) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_JZMXB (KJYWRID, NSRID, SDYF, JZLX, XMMC, SJZDWMC, SJZDWKJYWRBM, "
                              "JZPZH, JZJE, SJLY) VALUES (7, '%s', '%s', 1, '扶贫', '红十字会', '53100000500021676K', "
                              "'%s', %s, 3)",
                              {nsrid, kMonth, voucher, jzje}));
    }
    // Rows of a query, one text a row.
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> out;
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << sql;
        for (; !q->Eof(); q->Next()) out.push_back(q->GetFields()->GetField(0)->GetAsString());
        return out;
    }
    std::vector<std::string> StoredRelief() {
        return Rows("SELECT NSRID || '/' || JMFS || '/' || JMSX || '/' || printf('%.2f', JMJE) FROM ARU_FLSD_JMMXB "
                    "ORDER BY NSRID, JMFS, JMSX");
    }
    std::vector<std::string> StoredDonations() {
        return Rows("SELECT NSRID || '/' || JZPZH || '/' || printf('%.2f', JZJE) FROM ARU_FLSD_JZMXB ORDER BY NSRID, JZPZH");
    }
    // The scripted UI's records of a kind.
    static std::vector<std::string> Shown(const std::string& kind) {
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) texts.push_back(r.Text);
        return texts;
    }
    static bool WasShown(const std::string& kind, const std::string& part) {
        for (const std::string& t : Shown(kind))
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    // Two reduction matters with one nature each and an exemption matter of
    // the interest items (jmlx 1 reduces, 2 exempts).
    static std::string Dictionary() {
        using json = nlohmann::json;
        // A nature as long as the treaty's, wider than its column.
        json nature = json::array({{{"jmxzdm", kNature},
                                    {"jmxzmc", "我国对外签订的避免双重征税协定及内地对香港和澳门签订的避免双重征税安排"},
                                    {"yxbz", "Y"},
                                    {"yxqq", "2019-01-01"}, {"yxqz", "9999-12-31"}}});
        json list = json::array(
            {{{"jmsxdm", kMatter}, {"jmsxmc", "其他减征"}, {"jmlx", "1"}, {"sdxmdm", "0700"}, {"jmxzLb", nature}},
             {{"jmsxdm", kOtherMatter}, {"jmsxmc", "另一减征"}, {"jmlx", "1"}, {"sdxmdm", "0700"}, {"jmxzLb", nature}},
             {{"jmsxdm", kExemptMatter}, {"jmsxmc", "其他免税"}, {"jmlx", "2"}, {"sdxmdm", "0700"}, {"jmxzLb", nature}}});
        return json{{"jmxxLb", list}}.dump();
    }

    std::unique_ptr<TTestInstallation> install_;
    std::shared_ptr<TFakeFLSDServices> services_ = std::make_shared<TFakeFLSDServices>();
};

}  // namespace kv::test
