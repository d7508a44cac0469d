// The identity and declaration-password logins against the simulator's
// login services when no online answer is scripted.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HostApi.h"
#include "Login/LoginManagers.h"
#include "TaxSim.h"
#include "TaxSimLogin.h"
#include "TestInstallation.h"
#include "f_BaseFuncsIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "ScratchPath.h"

namespace kv::test {
namespace {

constexpr const char* kDjxh = "10113302000012340001";

// What zbarimg reads from the picture.
std::string Decode(const std::string& png) {
    const std::string file = kvtest::ScratchPath("login_qr_test.png");
    std::ofstream(file, std::ios::binary) << png;
    std::string out;
    FILE* p = ::popen(("zbarimg --quiet --raw '" + file + "' 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    std::filesystem::remove(file);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

class LoginService : public ::testing::Test {
protected:
    void SetUp() override {
        taxsim::RegisterLoginHandlers(sim_);
        const int port = sim_.Start(0);
        ASSERT_GT(port, 0);
        install_.UseLoopbackServices(port, 5);
        install_.InitHub();
        kvhost::ClearOnlineScript();
        identity_ = GetIdentityManager();
        identity_->ClearIdentity();
    }
    void TearDown() override { sim_.Stop(); }
    taxsim::json Control(const taxsim::json& request, bool change = true) {
        taxsim::json r = request;
        r["djxh"] = taxsim::kLoginAgent;
        return sim_.Control("login", r, change);
    }
    IPtr<IIdentityParam> Account(const std::string& account, const std::string& password,
                                 const std::string& captcha = "capText=;captchaId=") {
        IPtr<IIdentityParam> p = identity_->NewAccountParam();
        p->SetAccount(account);
        p->SetPassword(password);
        p->SetCaptcha(captcha);
        return p;
    }
    std::string Error() { return identity_->GetErrorInfo()->GetErrorMsg(); }

    taxsim::TSimulator sim_;
    TTestInstallation install_;
    IPtr<IIdentityManager> identity_;
};

TEST_F(LoginService, AnAccountSignsInAndAWrongPasswordAsksForTheCaptcha) {
    Control({{"account", "13800000001"}, {"password", "Secret123"}});
    EXPECT_EQ(identity_->Login(Account("13800000001", "Secret123").get(), nullptr), 0) << Error();
    EXPECT_EQ(identity_->GetToken().rfind("acct-", 0), 0u) << identity_->GetToken();

    identity_->ClearIdentity();
    EXPECT_EQ(identity_->Login(Account("13800000001", "Wrong1234").get(), nullptr), -1);
    EXPECT_EQ(Error(), "账号或密码错误。");
    EXPECT_TRUE(identity_->GetToken().empty());
    EXPECT_EQ(identity_->Login(Account("13800000001", "Secret123").get(), nullptr), -1) << "a captcha is needed now";
    EXPECT_EQ(Error(), "验证码错误。");

    std::string file;
    ASSERT_TRUE(identity_->FetchCaptcha(file)) << Error();
    std::ifstream in(file, std::ios::binary);
    std::stringstream picture;
    picture << in.rdbuf();
    EXPECT_EQ(picture.str().substr(1, 3), "PNG");
    const taxsim::json latest = Control(taxsim::json::object(), false);
    EXPECT_EQ(identity_->GetCaptchaId(), latest["captchaId"]);
    std::string captcha;
    GetBaseFuncs()->SetParamValue(captcha, "capText", latest["captchaText"].get<std::string>());
    GetBaseFuncs()->SetParamValue(captcha, "captchaId", identity_->GetCaptchaId());
    EXPECT_EQ(identity_->Login(Account("13800000001", "Secret123", captcha).get(), nullptr), 0) << Error();
    identity_->ClearCaptcha();
}

// The units the account acts for come with the login: the identity holds
// them, so their requests go with the identity's token.
TEST_F(LoginService, AnAccountsLoginNamesTheUnitsItActsFor) {
    Control({{"account", "13800000002"}, {"password", "Secret123"}, {"companies", {kDjxh, "10113302000012340002"}},
             {"name", "王会计"}});
    Control({{"account", "13800000003"}, {"password", "Secret123"}});
    const struct {
        const char* Account;
        std::vector<std::string> Units;
        const char* Name;  // who signed in files the returns
    } cases[] = {{"13800000002", {kDjxh, "10113302000012340002"}, "王会计"}, {"13800000003", {}, ""}};
    for (const auto& c : cases) {
        identity_->ClearIdentity();
        ASSERT_EQ(identity_->Login(Account(c.Account, "Secret123").get(), nullptr), 0) << Error();
        IPtr<IStringList> units = identity_->GetCompanies();
        ASSERT_TRUE(units);
        std::vector<std::string> held;
        for (int i = 0; i < units->Count(); ++i) held.push_back(units->Get(i));
        EXPECT_EQ(held, c.Units) << c.Account;
        EXPECT_EQ(identity_->GetIdentityName(), c.Name) << c.Account;
    }
}

TEST_F(LoginService, TheQRCodeWaitsUntilThePhoneConfirms) {
    IPtr<IIdentityParam> p = identity_->NewQRCodeParam();
    ASSERT_TRUE(identity_->FetchQRCode(p.get(), 0)) << Error();
    const std::string png = p->GetQRCodeImage();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const taxsim::json latest = Control(taxsim::json::object(), false);
    EXPECT_EQ(Decode(png), "https://taxsim.invalid/qrlogin?id=" + latest["qrId"].get<std::string>());
    EXPECT_EQ(identity_->PollQRCode(p.get(), 0), 1);
    Control({{"phone", "confirm"}});
    EXPECT_EQ(identity_->PollQRCode(p.get(), 0), 0);
    EXPECT_EQ(identity_->GetToken().rfind("qr-token-", 0), 0u) << identity_->GetToken();
    EXPECT_EQ(identity_->PollQRCode(p.get(), 0), -1) << "a confirmed code signs in once";

    IPtr<IIdentityParam> again = identity_->NewQRCodeParam();
    ASSERT_TRUE(identity_->FetchQRCode(again.get(), 0));
    Control({{"phone", "cancel"}});
    EXPECT_EQ(identity_->PollQRCode(again.get(), 0), 3);
}

TEST_F(LoginService, TheDeclarationPasswordSignsTheCompanyIn) {
    install_.Exec(Format("INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, DJXH, YXBZ, CINDEX) "
                         "VALUES (1, '330201000009', '申报密码测试', '%s', 1, 1)",
                         {std::string(kDjxh)}));
    IPtr<IDKDJCompanyManager> manager = GetDKDJCompanyManager();
    IPtr<IKjywrInfo> company = manager->GetCompanies()->FindByKJYWRID(1);
    ASSERT_TRUE(company);
    Control({{"sbmmDjxh", kDjxh}, {"sbmm", "abc12345"}});
    int mode = 0;
    EXPECT_EQ(manager->LoginByDeclarePassword(company.get(), mode, R"({"sbmm":"abc12345"})", nullptr), 0)
        << manager->GetErrorInfo()->GetErrorMsg();
    EXPECT_EQ(mode, kLoginDeclarePassword);
    EXPECT_EQ(GetSBMMManager()->GetToken().rfind("sbmm-", 0), 0u);

    EXPECT_EQ(manager->LoginByDeclarePassword(company.get(), mode, R"({"sbmm":"abc99999"})", nullptr), -1);
    EXPECT_EQ(manager->GetErrorInfo()->GetErrorMsg(), "申报密码错误。");

    Control({{"sbmmDjxh", kDjxh}, {"sbmm", "abc12345"}, {"mustChange", true}});
    EXPECT_EQ(manager->LoginByDeclarePassword(company.get(), mode, R"({"sbmm":"abc12345"})", nullptr), 3)
        << "the password must change";

    ASSERT_TRUE(manager->SwitchCompany(company.get(), "IgnoreLogin=1", nullptr));
    std::string message;
    EXPECT_EQ(GetSBMMManager()->ModifyPassword("abc99999", "New12345", message, nullptr), -1);
    EXPECT_EQ(message, "原申报密码错误。");
    EXPECT_EQ(GetSBMMManager()->ModifyPassword("abc12345", "New12345", message, nullptr), 0) << message;
    EXPECT_EQ(manager->LoginByDeclarePassword(company.get(), mode, R"({"sbmm":"New12345"})", nullptr), 0)
        << "changed, and due for no change any more";
}

}  // namespace
}  // namespace kv::test
