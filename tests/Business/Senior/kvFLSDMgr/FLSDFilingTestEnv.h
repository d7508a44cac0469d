// The FLSD return against the loopback simulator: agent 7 in month 202103
// logged in over the cloud channel, three persons (P5 never submitted),
// income rows, the record's marks as held and as stored, the requests the
// simulator received and the return it keeps.
#pragma once

#include <filesystem>

#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "TaxSimPackage.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

using taxsim::json;

class FLSDFiling : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        IPtr<IKjywrInfo> agent = hub_->GetKjywrInfo();
        agent->SetKJYWRID(7);
        agent->SetKJYWRMC("宁波测试有限公司");
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202103");
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBZT, NSRSBH, ZRRDJXH, "
            "ZRRDZDAH) VALUES "
            "(7, 'P1', 'G01', '201', '110101199001011234', '张三', '156', 10, 0, 2, 'S1', 'D1', 'A1'),"
            "(7, 'P2', 'G02', '201', '110101199202022345', '李四', '156', 10, 0, 2, 'S2', 'D2', 'A2'),"
            "(7, 'P5', 'G05', '201', '110101199505055555', '王五', '156', 10, 0, 2, '', '', '')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
        ASSERT_TRUE(facade);
        manager_ = facade->GetDeclareManager();
        ASSERT_TRUE(manager_);
        manager_->ReSet();
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    void AddRow(const std::string& nsrid, const char* sdxm, const char* sre, const char* ybtse) {
        install_->Exec(FormatSQL("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, "
                                 "YNSE, YINGKJSE, YKJSE, YBTSE) VALUES (7, %q, %q, '202103', %q, '202103', %s, 20, %s, "
                                 "%s, %s, 0, %s)",
                                 {"W" + std::to_string(++rows_), nsrid, std::string(sdxm), std::string(sre),
                                  std::string(sre), std::string(ybtse), std::string(ybtse), std::string(ybtse)}));
    }
    IPtr<IARU_DeclareInfo> Record() {
        IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
        EXPECT_TRUE(r) << Error();
        return r;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    std::string StoredMarks() {
        return install_->Value(
            "SELECT SBBZ || '/' || SBFKBZ || '/' || KKFKBZ FROM ARU_FLSD_SBZB WHERE KJYWRID = 7 AND SDYF = '202103' "
            "ORDER BY SBCS DESC LIMIT 1");
    }
    static std::string Marks(IARU_DeclareInfo& r) {
        return std::to_string(r.GetSBBZ()) + "/" + std::to_string(r.GetSBFKBZ()) + "/" + std::to_string(r.GetKKFKBZ());
    }
    void Next(json entry) {
        entry["djxh"] = kDjxh;
        std::string error;
        ASSERT_TRUE(taxsim::ScriptNext(sim_, entry, &error)) << error;
    }
    std::vector<json> Bodies(const std::string& code) {
        std::vector<json> bodies;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path.find(code) != std::string::npos) bodies.push_back(BodyOf(r));
        return bodies;
    }
    json FiledReturn() {
        int status = 200;
        json answer = sim_.Control("filed", {{"djxh", kDjxh}, {"skssqq", "2021-03-01"}, {"ywlxDm", "A061005018"}},
                                   false, &status);
        return status == 200 ? answer : json();
    }

    // The month's return, filed and accepted by the office.
    IPtr<IARU_DeclareInfo> Accepted() {
        AddRow("P1", "0801", "1000", "200");
        IPtr<IARU_DeclareInfo> r = Record();
        if (!r) return r;
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        Next({{"code", "ND003"}, {"result", "accepted"}});
        EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
        EXPECT_EQ(Marks(*r), "2/3/0");
        return r;
    }

    IPtr<IARU_DeclareManager> manager_;
    int rows_ = 0;
};

}  // namespace kv::test
