// The usage report after a filing over the loopback cloud service: only
// with the user's consent, asked once; the eighteen texts as the service
// keeps them; the count of failed starts set back only when accepted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "NetTestUtil.h"
#include "TaxSimUsage.h"
#include "f_MorvDESCryptFile.h"
#include "f_PlatformManagerIntf.h"
#include "f_UsageReport.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

class UsageReport : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterUsageHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(7);
        hub_->GetKjywrInfo()->SetBMBH("B01");
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        std::string key;
        ASSERT_TRUE(GetGlobalPlatformManager()->GetSecret(kSecretSealedTextKey, key));
        install_->WriteFile("AppComs/Main/ARUKHDAppComs.app", EncryptTextWithCheck("<VERSION>3.1.0</VERSION>", key));
        install_->WriteFile("AppComs/Main/DVStatic.cfg", "[StaticInfo]\nareacode=3302\n");
        install_->WriteFile("AppModules/ARUKHD/Logs/DrovaneARU_RunERR.ini", "[DrovaneARU]\nRunERR=3\n");
    }
    TUsageReport Report() { return TUsageReport(install_->Root()); }
    void Consent(const char* answer) { GetGlobalUserConfig()->WriteValue("SysConfig", "UsageReportConsent", answer); }
    taxsim::json Kept() { return sim_.Control("usage", {{"djxh", kDjxh}}, false)["reports"]; }
    std::string RunErr() {
        return GetBaseFuncs()->ReadIniString(install_->File("AppModules/ARUKHD/Logs/DrovaneARU_RunERR.ini"),
                                             "DrovaneARU", "RunERR", "");
    }
};

TEST_F(UsageReport, WithConsentOneReportOfTheEighteenTextsReachesTheServiceAndTheCountIsReset) {
    Consent("1");
    EXPECT_TRUE(Report().startHotTrackZNJYMXB());
    const taxsim::json kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    const taxsim::json& r = kept[0];
    EXPECT_EQ(r.size(), 18u);
    const std::pair<const char*, const char*> members[] = {
        {"CJDM", "QRYR169161314"}, {"DWDJXH", kDjxh}, {"FBMBH", "B01"}, {"SKSSYF", "202103"},
        {"AREACODE", "3302"},      {"RUNFAILED", "3"}, {"ARUVER", "3.1.0"}, {"NSRS", "0"}, {"PAYTAX", "1"}};
    for (const auto& [key, value] : members) EXPECT_EQ(r.value(key, "?"), value) << key;
    EXPECT_EQ(r.value("XTRQ", "").size(), 10u);
    EXPECT_EQ(r.value("XTCJSJ", "").size(), 8u);
    EXPECT_FALSE(r.value("MAINEXE", "").empty());
    EXPECT_EQ(RunErr(), "0");
    EXPECT_TRUE(kvhost::UIRecords().empty());
}

TEST_F(UsageReport, TheConsentIsAskedOnceAndARefusalSendsNothing) {
    for (const char* answer : {"no", "yes"}) {
        Consent("");
        kvhost::ClearUIRecords();
        kvhost::QueueUIAnswer(answer);
        const bool sent = Report().startHotTrackZNJYMXB();
        EXPECT_EQ(sent, std::string(answer) == "yes");
        ASSERT_EQ(Asked("AskYesNo"), 1) << answer;
        EXPECT_NE(kvhost::UIRecords()[0].Text.find("是否同意发送"), std::string::npos);
        // Not asked again.
        Report().startHotTrackZNJYMXB();
        EXPECT_EQ(Asked("AskYesNo"), 1) << answer;
    }
    Consent("0");
    const size_t before = sim_.Received().size();
    EXPECT_FALSE(Report().startHotTrackZNJYMXB());
    EXPECT_EQ(sim_.Received().size(), before);
}

TEST_F(UsageReport, WithoutConsentNothingIsReadOrSentAndTheCountStays) {
    Consent("0");
    const size_t before = sim_.Received().size();
    EXPECT_FALSE(Report().startHotTrackZNJYMXB());
    EXPECT_EQ(sim_.Received().size(), before);
    EXPECT_EQ(RunErr(), "3");
}

TEST_F(UsageReport, AReportTheServiceRefusesLeavesTheCount) {
    Consent("1");
    sim_.InjectFault(taxsim::TFault::Fail, 5);
    EXPECT_FALSE(Report().startHotTrackZNJYMXB());
    EXPECT_EQ(RunErr(), "3");
}

TEST_F(UsageReport, MissingFilesAndABrokenSealGiveEmptyTexts) {
    install_->WriteFile("AppComs/Main/ARUKHDAppComs.app", std::string(32, 'A') + "garbage");
    std::filesystem::remove(install_->File("AppComs/Main/DVStatic.cfg"));
    std::filesystem::remove_all(install_->File("AppModules/ARUKHD/Logs"));
    const nlohmann::json r = nlohmann::json::parse(Report().Build());
    EXPECT_EQ(r["ARUVER"], "");
    EXPECT_EQ(r["AREACODE"], "");
    EXPECT_EQ(r["RUNFAILED"], "0");
    Report().ResetRunErrorCount();
    EXPECT_FALSE(std::filesystem::exists(install_->File("AppModules/ARUKHD/Logs")));
}

TEST_F(UsageReport, AVersionIsReadOnlyBetweenItsMarks) {
    std::string key;
    GetGlobalPlatformManager()->GetSecret(kSecretSealedTextKey, key);
    const std::pair<const char*, const char*> cases[] = {
        {"x<VERSION>2.0</VERSION>y", "2.0"}, {"</VERSION>2.0<VERSION>", ""}, {"<VERSION>2.0", ""}, {"", ""}};
    for (const auto& [plain, version] : cases) {
        install_->WriteFile("v.app", EncryptTextWithCheck(plain, key));
        EXPECT_EQ(TUsageReport::ReadComponentVersion(install_->File("v.app"), key), version) << plain;
    }
    EXPECT_EQ(TUsageReport::ReadComponentVersion(install_->File("none.app"), key), "");
}

}  // namespace
}  // namespace kv::test
