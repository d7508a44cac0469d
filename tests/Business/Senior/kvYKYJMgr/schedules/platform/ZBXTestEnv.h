// What the insurance-platform tests share: the loopback tax office with its
// insurance services, the agent with its declaration password, a month of
// the YKYJ return and the stored identity vouchers.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>

#include "NetTestUtil.h"
#include "TaxSimInsurance.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_ZBXIntf.h"
#include "f_ARU_YKYJ_ZBXPlatformMgr.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"

namespace kv::test {

inline constexpr const char* kDeclarePassword = "Sb'mm#2021";
inline constexpr int kZbxAgent = 7;

class ZBXTest : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterInsuranceHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        hub_->GetKjywrInfo()->SetKJYWRID(kZbxAgent);
        Month("202103");
        Cloud();
        Started(hub_->GetSxfwNetManager());
        Office({{"nsrsbh", kAgentCode}, {"sbmm", kDeclarePassword}});
        voucher_ = GetYKYJCategoryManager()->GetZBXZDDKManager();
        ASSERT_TRUE(voucher_);
    }
    void TearDown() override {
        voucher_ = nullptr;
        NetTest::TearDown();
    }
    void Month(const std::string& sdyf) {
        GetGlobalSystemBusinessInfo()->SetSDYF(sdyf);
        GetGlobalSystemBusinessInfo()->SetKJYF(sdyf);
        GetYKYJCategoryManager()->GetDeclareManager()->ReSet();
        sdyf_ = sdyf;
    }
    void Office(taxsim::json control, const std::string& djxh = kDjxh) {
        control["djxh"] = djxh;
        int status = 0;
        sim_.Control("insurance", control, true, &status);
        ASSERT_EQ(status, 200);
    }
    taxsim::json OfficeState(const std::string& djxh = kDjxh) {
        int status = 0;
        return sim_.Control("insurance", {{"djxh", djxh}}, false, &status);
    }
    // The first column of every row of the statement.
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> out;
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL(sql)) << sql;
        for (; !q->Eof(); q->Next()) out.push_back(q->GetFields()->GetField(0)->GetAsString());
        return out;
    }
    std::string VoucherError() { return voucher_->GetLastError()->GetErrorMsg(); }
    // The stored voucher of the kind, empty when none.
    std::string StoredVoucher(int kind) {
        IPtr<IARU_YKYJ_ZBXSFPZInfo> info;
        EXPECT_EQ(voucher_->LoadCurSFPZInfo(kind, info), 0);
        return info ? info->GetSFPZ() : std::string();
    }
    // Every exchange file under Logs/NetworkInteraction, read whole.
    std::vector<std::string> ExchangeFiles() {
        std::vector<std::string> texts;
        std::error_code ec;
        const std::filesystem::path root = AppFile("Logs/NetworkInteraction");
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) {
                std::ifstream in(it->path(), std::ios::binary);
                std::ostringstream s;
                s << in.rdbuf();
                texts.push_back(s.str());
            }
        return texts;
    }

    IPtr<IARU_YKYJ_ZBXZDDKManager> voucher_;
    std::string sdyf_;
};

inline const char* kZ1 = "110105194912310025";
inline const char* kZ2 = "110105194912310041";
inline const char* kZ3 = "110105194912310068";

// A policy code that obeys the rule: 18 characters, "2018", the number, "1".
inline std::string ZbxPolicyCode(int n) {
    std::string digits = std::to_string(n);
    return "2018" + std::string(13 - digits.size(), '0') + digits + "1";
}

// Three registered employees (P1 to P3, staff numbers G1 to G3) with the
// month's vouchers of both kinds downloaded.
class ZBXPlatformTest : public ZBXTest {
protected:
    void SetUp() override {
        ZBXTest::SetUp();
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ, SBFS, SFCJ, "
            "NSRSBH) VALUES "
            "(7, 'P1', 'G1', '201', '110105194912310025', '张三', '156', 10, 0, '2019-01-01', 1, '0', 'S1'),"
            "(7, 'P2', 'G2', '201', '110105194912310041', '李四', '156', 10, 0, '2019-01-01', 1, '0', 'S2'),"
            "(7, 'P3', 'G3', '201', '110105194912310068', '王五', '156', 10, 0, '2019-01-01', 1, '0', 'S3')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        for (const char* rule : {"pjgzxxGz", "gjjxxGz", "jcfyxxGz", "syjkbxxxGz"})
            install_->Exec(FormatSQL("INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES (%q, %d, '{}', "
                                     "'2020-01-01')",
                                     {rule, kZbxAgent}));
        GetZHCSCodeDict()->UpdateDict(0);
        Vouchers();
    }
    void Vouchers() {
        ASSERT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherHealth, nullptr), 0) << VoucherError();
        ASSERT_EQ(voucher_->DownLoadSFPZInfo(kDeclarePassword, kVoucherPension, nullptr), 0) << VoucherError();
    }
    // A wage row (0101) of the month.
    void Wage(const char* nsrid, const char* sre, const char* syjkbx = "0", const char* syylbx = "0") {
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, KJYF, QSRQ, ZZRQ, SRE, SYJKBX, "
                              "SYYLBX, GXBZ, WYID) VALUES (7, '%s', '%s', '0101', '%s', '%s', '%s', %s, %s, %s, 0, '%s')",
                              {nsrid, sdyf_, sdyf_, MonthFirstDayText(sdyf_), MonthLastDayText(sdyf_), sre, syjkbx,
                               syylbx, TGUID::NewGUID().ToString()}));
    }
    static taxsim::json Policy(const std::string& id, const char* zjhm, const char* xm, int code,
                               const char* bdsxrq = "2020-01-01", const char* zjlx = "01") {
        return {{"sxclsjid", id}, {"gj", "156"},         {"xm", xm},         {"zjlx", zjlx},
                {"zjhm", zjhm},   {"ssyhm", ZbxPolicyCode(code)}, {"ndbf", "2400"}, {"ydbf", "200"},
                {"ndkdkbf", "2400"}, {"ydkdkbf", "200"}, {"bdsxrq", bdsxrq}, {"sjxgsj", "2021-03-01 10:00:00"}};
    }
    static taxsim::json Account(const std::string& id, const char* zjhm, const char* xm, const char* bsjym,
                                const char* ydbf, const char* ydpjbf) {
        return {{"sxclsjid", id}, {"gj", "156"},       {"xm", xm},          {"zjlx", "01"},
                {"zjhm", zjhm},   {"syylzhbh", std::string("ZH-") + zjhm}, {"bsjym", bsjym}, {"ndbf", "12000"},
                {"ydbf", ydbf},   {"ydpjbf", ydpjbf}, {"jfqq", "2021-01-01"}, {"jfzq", "2021-12-31"},
                {"sbkcyf", "2021-03"}, {"sjxgsj", "2021-03-01 10:00:00"}};
    }
    void Seed(const char* kind, taxsim::json records, const std::string& month = "") {
        Office({{kind, {{month.empty() ? sdyf_ : month, std::move(records)}}}});
    }
    std::vector<taxsim::json> Bodies(const std::string& path) {
        std::vector<taxsim::json> out;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path == path) out.push_back(BodyOf(r));
        return out;
    }
};

}  // namespace kv::test
