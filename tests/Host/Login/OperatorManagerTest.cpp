// The operator and the local login password, the declaration password's
// checks and the identity manager's scripted login steps.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "HostApi.h"
#include "Login/LoginManagers.h"
#include "Login/OperatorManager.h"
#include "TestInstallation.h"
#include "f_DKDJCompanyManagerIntf.h"

namespace kv::test {
namespace {

class OperatorManager : public ::testing::Test {
protected:
    void SetUp() override {
        install_.InitHub();
        kvhost::ClearOnlineScript();
        czy_ = GetCZYManager();
        ASSERT_TRUE(czy_);
    }
    std::string FileText() { return LoadStringFromFile(install_.File(kvhost::kOperatorFile)); }

    TTestInstallation install_;
    IPtr<ICZYManager> czy_;
};

TEST_F(OperatorManager, TheDeclarerIsCheckedBeforeItIsSaved) {
    struct TCase {
        const char* XM;
        const char* SJ;
        const char* Field;
    };
    for (const TCase c : {TCase{"", "13800000000", "XM"}, TCase{"  ", "13800000000", "XM"},
                          TCase{"张三", "1380000000", "SJ"}, TCase{"张三", "23800000000", "SJ"},
                          TCase{"张三", "13800000000", ""}}) {
        czy_->SetXM(c.XM);
        czy_->SetSJ(c.SJ);
        std::string field;
        EXPECT_EQ(czy_->VerifyOperator(field) != 0, *c.Field != 0) << c.XM << "/" << c.SJ;
        EXPECT_EQ(field, c.Field);
    }
    czy_->SetXM("");
    EXPECT_EQ(czy_->SaveOperator(), -1);
    EXPECT_FALSE(czy_->GetOperatorError().empty());
    czy_->SetXM(" 张三 ");
    czy_->SetGDDH("0574-1234567");
    ASSERT_EQ(czy_->SaveOperator(), 0) << czy_->GetOperatorError();
    install_.Restart();
    IPtr<ICZYManager> again = GetCZYManager();
    EXPECT_EQ(again->GetXM(), "张三");
    EXPECT_EQ(again->GetSJ(), "13800000000");
    EXPECT_EQ(again->GetGDDH(), "0574-1234567");
    struct stat st {};
    ASSERT_EQ(stat(install_.File(kvhost::kOperatorFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(OperatorManager, TheLoginPasswordIsKeptAsAHashAndRememberedSealed) {
    struct TCase {
        const char* Password;
        bool Accepted;
    };
    // 8 to 20 characters of at least two of letters, digits and symbols.
    for (const TCase c : {TCase{"abcd1234", true}, TCase{"abcdefg!", true}, TCase{"1234567!", true},
                          TCase{"abc123", false}, TCase{"abc1234", false}, TCase{"abcdefgh", false},
                          TCase{"12345678", false}, TCase{"!@#$%^&*", false}, TCase{"abcd 1234", false},
                          TCase{"密码abcd1234", false}, TCase{"abcdefghij123456789!", true},
                          TCase{"abcdefghij1234567890x", false}}) {
        std::string message;
        EXPECT_EQ(czy_->CheckLoginPassword(c.Password, message) == 0, c.Accepted) << c.Password;
        EXPECT_EQ(message.empty(), c.Accepted) << c.Password;
    }
    EXPECT_EQ(czy_->SetLoginPassword("short"), -1);
    ASSERT_EQ(czy_->SetLoginPassword("Secret123"), 0);
    EXPECT_EQ(czy_->VerifyLoginPassword("Secret123"), 0);
    EXPECT_EQ(czy_->VerifyLoginPassword("Secret124"), -1);
    EXPECT_EQ(czy_->VerifyLoginPassword(""), -1);
    EXPECT_EQ(czy_->GetLoginPassword(), "") << "not remembered";
    czy_->SetRememberPassword(true);
    EXPECT_EQ(czy_->GetLoginPassword(), "Secret123");
    EXPECT_EQ(FileText().find("Secret123"), std::string::npos) << "never in clear";
    czy_->SetRememberPassword(false);
    EXPECT_EQ(czy_->GetLoginPassword(), "");
    ASSERT_EQ(czy_->SetLoginPassword(""), 0);
    EXPECT_EQ(czy_->VerifyLoginPassword("Secret123"), -1) << "cleared";
}

TEST(DeclarePassword, NewPasswordsAreChecked) {
    TTestInstallation install;
    IPtr<ISBMMManager> sbmm = GetSBMMManager();
    struct TCase {
        const char* Password;
        bool Accepted;
    };
    // 8 to 20 letters and digits, an upper-case and a lower-case letter and a digit.
    for (const TCase c : {TCase{"Abcdefg1", true}, TCase{"Abcdefghij123456789x", true}, TCase{"abc123", false},
                          TCase{"Abcdef1", false}, TCase{"Abcdefghij1234567890x", false}, TCase{"abcdefg1", false},
                          TCase{"ABCDEFG1", false}, TCase{"Abcdefgh", false}, TCase{"12345678", false},
                          TCase{"Abcd-efg1", false}, TCase{"Abcd efg1", false}, TCase{"Abcdefg1\xe4\xb8\x80", false}}) {
        std::string message;
        EXPECT_EQ(sbmm->CheckNewPassword(c.Password, message) == 0, c.Accepted) << c.Password;
        EXPECT_EQ(message, c.Accepted ? "" : kDeclarePasswordRule) << c.Password;
    }
    kvhost::ClearOnlineScript();
    std::string message;
    EXPECT_NE(sbmm->ModifyPassword("Old11111", "New22222", message, nullptr), 0);
    EXPECT_EQ(message, kvhost::kNoOnlineService);
    EXPECT_NE(sbmm->ModifyPassword("Old11111", "Old11111", message, nullptr), 0) << "the same password";
    EXPECT_NE(sbmm->ModifyPassword("Old11111", "new22222", message, nullptr), 0) << "the rule";
    EXPECT_EQ(message, kDeclarePasswordRule);
    kvhost::ScriptOnlineAnswer("ModifyPassword", 0);
    EXPECT_EQ(sbmm->ModifyPassword("Old11111", "New22222", message, nullptr), 0) << message;
    EXPECT_EQ(sbmm->GetCurrentValue(), "New22222");
}

TEST(IdentityLogin, StepsTakeTheTaxOfficesAnswers) {
    TTestInstallation install;
    kvhost::ClearOnlineScript();
    IPtr<IIdentityManager> identity = GetIdentityManager();
    IPtr<IIdentityParam> account = identity->NewAccountParam();
    account->SetAccount("330203199001011234");
    EXPECT_NE(identity->Login(account.get(), nullptr), 0) << "no password";
    account->SetPassword("pw");
    EXPECT_NE(identity->Login(account.get(), nullptr), 0) << "no answer";
    kvhost::ScriptOnlineAnswer("IdentityLogin", 1, "密码错误");
    EXPECT_NE(identity->Login(account.get(), nullptr), 0);
    EXPECT_EQ(identity->GetErrorInfo()->GetErrorMsg(), "密码错误");
    kvhost::ScriptOnlineAnswer("IdentityLogin", 0, "token-9");
    EXPECT_EQ(identity->Login(account.get(), nullptr), 0);
    EXPECT_EQ(identity->GetToken(), "token-9");

    IPtr<IIdentityParam> qr = identity->NewQRCodeParam();
    kvhost::ScriptOnlineAnswer("FetchQRCode", 0, "\x89PNG");
    ASSERT_TRUE(identity->FetchQRCode(qr.get(), 0));
    EXPECT_EQ(qr->GetQRCodeImage(), "\x89PNG");
    for (int answer : {1, 3, 7}) kvhost::ScriptOnlineAnswer("PollQRCode", answer);
    EXPECT_EQ(identity->PollQRCode(qr.get(), 0), 1);
    EXPECT_EQ(identity->PollQRCode(qr.get(), 0), 3);
    EXPECT_EQ(identity->PollQRCode(qr.get(), 0), -1) << "an unknown answer is an error";

    kvhost::ScriptOnlineAnswer("FetchCaptcha", 0, "GIF89a");
    std::string file;
    ASSERT_TRUE(identity->FetchCaptcha(file));
    EXPECT_EQ(LoadStringFromFile(file), "GIF89a");
    EXPECT_FALSE(identity->GetCaptchaId().empty());
    identity->ClearCaptcha();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(identity->GetCaptchaId(), "");

    identity->SetIdentity("t", "", "111,222");
    EXPECT_EQ(identity->HasAuthorization("222"), 0);
    EXPECT_EQ(identity->HasAuthorization("333"), -1);
    identity->CloseSession();
    EXPECT_EQ(identity->GetToken(), "");
    EXPECT_EQ(identity->HasAuthorization("222"), -1);
}

}  // namespace
}  // namespace kv::test
