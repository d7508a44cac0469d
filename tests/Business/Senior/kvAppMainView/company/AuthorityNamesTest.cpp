// The names of the candidates' tax authorities from the simulator (NC002):
// batches of 100 distinct codes, the names shown without the head, and what
// the simulator refuses.
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "TaxSimCompanies.h"
#include "f_CompanyDeptLogic.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

class AuthorityNames : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        taxsim::RegisterCompanyHandlers(sim_);
        Actions("[NC002]\nJSONUrl=/dkdj/NC002\n[QY001]\nJSONUrl=/dkdj/QY001\n");
        Cloud();
    }
    std::vector<nlohmann::json> Posts() {
        std::vector<nlohmann::json> bodies;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path == "/dkdj/NC002") bodies.push_back(BodyOf(r));
        return bodies;
    }
};

TEST_F(AuthorityNames, OneHundredFiftyCandidatesAskTwoBatchesOfDistinctCodes) {
    nlohmann::json names = nlohmann::json::object();
    IPtr<IKjywrInfos> candidates = GetGlobalVars()->NewKjywrInfos();
    for (int i = 0; i < 150; ++i) {
        const std::string code = std::to_string(24403000000LL + i);
        names[code] = "国家税务总局测试税务局" + std::to_string(i);
        IPtr<IKjywrInfo> c = GetGlobalVars()->NewKjywrInfo();
        c->SetKJYWRMC("单位" + std::to_string(i));
        c->SetZGSWJG(code);
        c->SetZGSWSKFJ_DM(i % 2 ? code : std::string());
        candidates->Add(c.get());
    }
    sim_.Control("companies", {{"authorities", names}}, true);
    TSelectQYXXLogic logic;
    logic.Pick(candidates.get(), nullptr);
    const std::vector<nlohmann::json> posts = Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0]["codeType"], "DM_GY_SWJG");
    EXPECT_EQ(posts[0]["codes"].size(), 100u);
    EXPECT_EQ(posts[1]["codes"].size(), 50u);
    ASSERT_EQ(logic.RowCount(), 150);
    EXPECT_EQ(logic.Text(149, ccAuthority), "测试税务局149");
    EXPECT_EQ(logic.Text(149, ccOffice), "测试税务局149");
    EXPECT_EQ(logic.Text(148, ccOffice), "");
    EXPECT_EQ(logic.Row(7)->GetZGSWJGMC(), "国家税务总局测试税务局7");
}

TEST_F(AuthorityNames, AFailedBatchOnlyLeavesNamesEmpty) {
    IPtr<IKjywrInfos> candidates = GetGlobalVars()->NewKjywrInfos();
    IPtr<IKjywrInfo> c = GetGlobalVars()->NewKjywrInfo();
    c->SetZGSWJG("14403050000");
    candidates->Add(c.get());
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    TSelectQYXXLogic logic;
    logic.Pick(candidates.get(), nullptr);
    ASSERT_EQ(logic.RowCount(), 1);
    EXPECT_EQ(logic.Text(0, ccAuthority), "");
    EXPECT_TRUE(kvhost::UIRecords().empty());
    EXPECT_EQ(LoadTaxAuthorityNames({"14403050000"}, nullptr).at("14403050000"), "国家税务总局深圳市南山区税务局");
}

TEST_F(AuthorityNames, TheSimulatorRefusesTooManyOrNonTextCodes) {
    taxsim::TRequest r;
    r.Code = "NC002";
    taxsim::TAgent agent;
    const taxsim::THandler nc002 = sim_.HandlerOf("NC002");
    ASSERT_TRUE(nc002);
    nlohmann::json many = nlohmann::json::array();
    for (int i = 0; i < 101; ++i) many.push_back(std::to_string(i));
    const struct {
        nlohmann::json Body;
        std::string Type;
    } cases[] = {
        {{{"codeType", "DM_GY_SWJG"}, {"codes", many}}, "FAIL"},
        {{{"codeType", "DM_GY_SWJG"}, {"codes", {"14403050000", 14403050100}}}, "FAIL"},
        {{{"codeType", "DM_GY_XZQH"}, {"codes", {"1"}}}, "FAIL"},
        {{{"codeType", "DM_GY_SWJG"}, {"codes", {"14403050000", "unknown"}}}, "SUCCESS"},
    };
    for (const auto& c : cases) {
        r.Body = c.Body;
        const nlohmann::json answer = nc002(r, agent);
        EXPECT_EQ(answer["type"], c.Type) << c.Body.dump();
        if (c.Type == "FAIL") EXPECT_EQ(answer["errorCode"], taxsim::kBadCodeQuery);
        else EXPECT_EQ(answer["data"].size(), 1u);
    }
}

TEST_F(AuthorityNames, ANumberIsRegisteredWithTheUnitTheTaxOfficeKeeps) {
    sim_.Control("companies",
                 {{"nsrsbh", "91330200MA2H8REG9X"},
                  {"units", {{{"djxh", "10113302000099990000"}, {"nsrmc", "登记测试有限公司"},
                              {"zgswjg", "13302000000"}, {"zgswjgmc", "国家税务总局宁波市税务局"}, {"fddbrxm", "林一"}}}}},
                 true);
    install_->InitHub();
    Cloud();
    IPtr<IDKDJCompanyManager> manager = GetDKDJCompanyManager();
    IPtr<IRegisterInfo> info = manager->NewRegisterInfo();
    info->SetNSRSBH("91330200MA2H8REG9X");
    IPtr<IKjywrInfo> company = manager->RegisterCompany(info.get(), nullptr);
    ASSERT_TRUE(company) << manager->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(company->GetKJYWRMC(), "登记测试有限公司");
    EXPECT_EQ(company->GetDJXH(), "10113302000099990000");
    EXPECT_EQ(company->GetFRDB(), "林一");
    EXPECT_TRUE(manager->GetCompanies()->FindByKJYWRBM("91330200MA2H8REG9X"));
    info->SetNSRSBH("91330200MA2H8NONE");
    EXPECT_FALSE(manager->RegisterCompany(info.get(), nullptr));
    EXPECT_EQ(manager->GetErrorInfo()->GetErrorMsg(), "该纳税人识别号未在税务机关登记。");
}

}  // namespace
}  // namespace kv::test
