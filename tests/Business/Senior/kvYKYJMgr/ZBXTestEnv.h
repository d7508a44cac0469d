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
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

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

}  // namespace kv::test
