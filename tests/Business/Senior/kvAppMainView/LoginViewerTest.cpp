// The login dialog's logic against the host's managers (their online answers
// scripted): the offline lock-out and password, the account and declaration
// pages with their captcha needs, the QR-code worker and its events, and the
// declaration password's change and authentication.
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "Login/LoginManagers.h"
#include "ShellTestEnv.h"
#include "f_DeclarePassword.h"
#include "f_LoginViewerLogic.h"
#include "f_QRCodeLogin.h"
#include "f_ShellClock.h"
#include "f_VarConstIntf.h"
#include "f_ViewMessages.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

TDateTime At(int h, int n, int s) { return EncodeDateTime(2024, 5, 6, h, n, s); }

TEST(OfflineLockout, FiveTriesThenThreeHundredSeconds) {
    TOfflineLockout l;
    EXPECT_EQ(l.WrongTry(), "密码错误！您还有4次机会。");
    for (int i = 0; i < 3; ++i) l.WrongTry();
    EXPECT_FALSE(l.Locked());
    EXPECT_EQ(l.WrongTry(), "抱歉，您的登录密码已输错5次，系统登录将锁定，请5分钟后重试");
    EXPECT_TRUE(l.Locked());
    EXPECT_EQ(l.SecondsLeft(), 300);
    EXPECT_EQ(l.Caption(), "5分0秒后重新登录");
    EXPECT_TRUE(l.Tick());
    EXPECT_EQ(l.Caption(), "4分59秒后重新登录");
}

TEST(OfflineLockout, RestoresWhatAClosingLeftCountingTheClockBetween) {
    struct {
        const char* name;
        TDateTime now;
        bool locked;
        int left;
    } cases[] = {
        {"FiftySecondsLater", At(9, 0, 50), true, 150},
        {"TwoHundredSecondsLater", At(9, 3, 20), false, 300},
        {"ClockSetBack", At(8, 59, 0), false, 300},
        {"AtOnce", At(9, 0, 0), true, 200},
    };
    for (const auto& c : cases) {
        TOfflineLockout l;
        EXPECT_EQ(l.Restore(200, At(9, 0, 0), c.now), c.locked) << c.name;
        EXPECT_EQ(l.SecondsLeft(), c.left) << c.name;
        EXPECT_EQ(l.TriesLeft(), 5) << c.name;
    }
}

class LoginLogic : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        install_->InitHub();
        kvhost::ClearOnlineScript();
        clock_ = At(9, 0, 0);
        SetShellClock([this] { return Clock(); });
        for (int i = 1; i <= 2; ++i)
            install_->Exec(Format("INSERT OR REPLACE INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, YXBZ, CINDEX) "
                                  "VALUES (%d, '9133020000000000%d', '宁波测试%d有限公司', 1, %d)",
                                  {i, i, i, i}));
        GetDKDJCompanyManager()->SetLoginMode(lmOffline);
        // The installation is the suite's: each test starts without a local password or stored needs.
        IPtr<ICZYManager> czy = GetCZYManager();
        czy->SetLoginPassword("");
        czy->SetLoginPasswordEnabled(false);
        czy->SetPasswordSetupDone(false);
        czy->SetRememberPassword(false);
        IPtr<ISubAppInfo> settings = GetGlobalSubAppInfo();
        settings->WriteUserIniValue(kWaitSection, "LoginWaitSecond", "0");
        settings->WriteUserIniValue("SysConfig", "ShowStaticDynamic", "0");
        for (const char* id : {"1", "2"}) settings->WriteUserIniValue("showDynamicPic", id, "0");
    }
    void TearDown() override {
        SetShellClock(nullptr);
        kvhost::ClearOnlineScript();
        ShellTest::TearDown();
    }
    TDateTime Clock() {
        std::lock_guard<std::mutex> g(clockMu_);
        return clock_;
    }
    void Advance(int seconds) {
        std::lock_guard<std::mutex> g(clockMu_);
        clock_.Value += seconds / 86400.0;
    }
    IPtr<IKjywrInfo> Company(int i) { return GetDKDJCompanyManager()->GetCompanies()->GetKjywrInfo(i); }
    static std::string User(const std::string& section, const std::string& key) {
        return GetGlobalSubAppInfo()->ReadUserIniValue(section, key, "");
    }
    void SetLocalPassword(const std::string& password) {
        IPtr<ICZYManager> czy = GetCZYManager();
        ASSERT_EQ(czy->SetLoginPassword(password), 0);
        czy->SetLoginPasswordEnabled(true);
        czy->SetPasswordSetupDone(true);
        ASSERT_EQ(czy->SaveOperator(), 0) << czy->GetOperatorError();
    }

    std::mutex clockMu_;
    TDateTime clock_;
};

TEST_F(LoginLogic, WrongOfflinePasswordsLockAndTheLockSurvivesClosing) {
    SetLocalPassword("abc12345");
    TLoginViewerLogic logic;
    ASSERT_EQ(logic.EnterOffline(), oeLoginPage);
    bool remember = true;
    EXPECT_EQ(logic.PrepareOfflineLogin(remember), "");
    EXPECT_FALSE(remember);
    EXPECT_EQ(logic.OfflineLogin("wrong1", false).Error, lfOfflinePassword);
    EXPECT_EQ(UIShown("ShowInfo").back(), "密码错误！您还有4次机会。");
    for (int i = 0; i < 4; ++i) logic.OfflineLogin("wrong1", false);
    EXPECT_EQ(UIShown("ShowInfo").back(), "抱歉，您的登录密码已输错5次，系统登录将锁定，请5分钟后重试");
    ASSERT_TRUE(logic.Lockout().Locked());
    for (int i = 0; i < 100; ++i) logic.TickLockout();
    logic.StoreLockout();  // the dialog closes with 200 s left
    Advance(50);
    TLoginViewerLogic reopened;
    reopened.PrepareOfflineLogin(remember);
    EXPECT_TRUE(reopened.Lockout().Locked());
    EXPECT_EQ(reopened.Lockout().SecondsLeft(), 150);
    for (int i = 0; i < 149; ++i) EXPECT_TRUE(reopened.TickLockout());
    EXPECT_FALSE(reopened.TickLockout());
    EXPECT_EQ(User(kWaitSection, "LoginWaitSecond"), "0");
    // The password stands in no log line and no file of the installation in the clear.
    for (const std::string& line : TraceLines("abc12345")) ADD_FAILURE() << line;
    for (const auto& f : std::filesystem::recursive_directory_iterator(install_->Root())) {
        if (f.is_regular_file() && f.file_size() < (1u << 22)) {
            EXPECT_EQ(LoadStringFromFile(f.path().string()).find("abc12345"), std::string::npos) << f.path();
        }
    }
}

TEST_F(LoginLogic, FourWrongTriesAreForgottenOnClosing) {
    SetLocalPassword("abc12345");
    TLoginViewerLogic logic;
    bool remember = false;
    logic.PrepareOfflineLogin(remember);
    for (int i = 0; i < 4; ++i) logic.OfflineLogin("nope1234", false);
    logic.StoreLockout();
    TLoginViewerLogic reopened;
    reopened.PrepareOfflineLogin(remember);
    EXPECT_EQ(reopened.Lockout().TriesLeft(), 5);
    kvhost::QueueUIAnswer("yes");
    const TLoginStep in = reopened.OfflineLogin("abc12345", true);
    EXPECT_TRUE(in.Ok);
    EXPECT_EQ(GetDKDJCompanyManager()->IsOnline(), lmOffline);
    // Remembered: the next page gets it back.
    TLoginViewerLogic again;
    EXPECT_EQ(again.PrepareOfflineLogin(remember), "abc12345");
    EXPECT_TRUE(remember);
}

TEST_F(LoginLogic, OfflineSetUpChecksBothPasswords) {
    TLoginViewerLogic logic;
    ASSERT_EQ(logic.EnterOffline(), oeSettings);
    EXPECT_EQ(logic.OfflineSetup(true, "", "").Error, lfSetupPassword);
    EXPECT_EQ(logic.OfflineSetup(true, "abc12345", " ").Error, lfSetupConfirm);
    EXPECT_EQ(logic.OfflineSetup(true, "abc12345", "abc12346").Error, lfSetupConfirm);
    EXPECT_EQ(UIShown("ShowInfo"), (std::vector<std::string>{"请设置登录密码", "请再次确认登录密码", "密码不一致"}));
    EXPECT_TRUE(logic.OfflineSetup(true, "abc12345", "abc12345").ShowLoginPage);
    EXPECT_EQ(GetCZYManager()->VerifyLoginPassword("abc12345"), 0);
    // Answered once, without a password: the notice, and "no" stays.
    GetCZYManager()->SetLoginPasswordEnabled(false);
    kvhost::QueueUIAnswer("");
    EXPECT_EQ(logic.EnterOffline(), oeStay);
    kvhost::QueueUIAnswer("yes");
    EXPECT_EQ(logic.EnterOffline(), oeDone);
}

// The first offline entry without a password says what offline allows, as
// the later ones do, in a box whose buttons are the 确定 the text names and 取消.
TEST_F(LoginLogic, TheFirstOfflineLoginSaysWhatOfflineAllows) {
    TLoginViewerLogic logic;
    ASSERT_EQ(logic.EnterOffline(), oeSettings);
    for (const auto& [notice, entered] : {std::pair<const char*, bool>{"2", false}, {"1", true}}) {
        kvhost::ClearUIRecords();
        kvhost::QueueUIAnswer("yes");
        kvhost::QueueUIAnswer(notice);
        EXPECT_EQ(logic.OfflineSetup(false, "", "").Ok, entered) << notice;
        const std::vector<std::string> choices = UIShown("ShowChoice");
        ASSERT_EQ(choices.size(), 1u);
        EXPECT_NE(choices[0].find("不能进行报送和下载"), std::string::npos) << choices[0];
        EXPECT_NE(choices[0].find("|确定;取消"), std::string::npos) << choices[0];
    }
    EXPECT_EQ(GetDKDJCompanyManager()->IsOnline(), lmOffline);
}

TEST_F(LoginLogic, AccountRefusalAsksForACaptchaUntilASuccess) {
    TLoginViewerLogic logic;
    EXPECT_EQ(logic.StaticLogin(" ", "x", "").Error, lfAccount);
    EXPECT_EQ(logic.StaticLogin("330201199001011234", "", "").Error, lfPassword);
    kvhost::ScriptOnlineAnswer("IdentityLogin", -1, "账号或密码错误。");
    TLoginStep refused = logic.StaticLogin("330201199001011234", "secret1", "");
    EXPECT_FALSE(refused.Ok);
    EXPECT_TRUE(refused.ShowCaptcha);
    EXPECT_EQ(refused.FetchCaptcha, kCaptchaAccount);
    EXPECT_EQ(UIShown("ShowInfo").back(), "账号或密码错误。");
    EXPECT_EQ(User("SysConfig", "ShowStaticDynamic"), "1");
    TLoginViewerLogic restarted;  // kept across restarts
    EXPECT_TRUE(restarted.AccountNeedsCaptcha());
    EXPECT_EQ(restarted.StaticLogin("330201199001011234", "secret1", "").Error, lfAccountCaptcha);
    restarted.StaticLogin("330201199001011234", "secret1", "ab12");
    EXPECT_EQ(UIShown("ShowInfo").back(), "请获取验证码。");
    kvhost::ScriptOnlineAnswer("FetchCaptcha", 0, "\x89PNG-picture");
    ASSERT_FALSE(restarted.FetchCaptcha().empty());
    kvhost::ScriptOnlineAnswer("IdentityLogin", 0, "token-1");
    EXPECT_TRUE(restarted.StaticLogin("330201199001011234", "secret1", "ab12").Ok);
    EXPECT_EQ(GetDKDJCompanyManager()->IsOnline(), lmAccount);
    EXPECT_EQ(User("SysConfig", "ShowStaticDynamic"), "0");
    for (const std::string& line : TraceLines("secret1")) ADD_FAILURE() << line;
}

TEST_F(LoginLogic, DeclarationPasswordResultsSetTheCompanysCaptchaNeed) {
    TLoginViewerLogic logic;
    IPtr<IKjywrInfo> c = Company(0);
    EXPECT_EQ(logic.DeclareCompanies(nullptr).size(), 2u);
    EXPECT_EQ(logic.DeclareCompanies(c.get()).size(), 1u);
    EXPECT_EQ(logic.CompanyOfCode("91330200000000001")->GetKJYWRID(), 1);
    logic.DeclareLogin(nullptr, "pw", "");
    EXPECT_EQ(UIShown("ShowInfo").back(), "请选择待登录单位。");
    EXPECT_EQ(logic.DeclareLogin(c.get(), " ", "").Error, lfDeclarePassword);
    kvhost::ScriptOnlineAnswer("LoginByDeclarePassword", -1, "申报密码错误。");
    const TLoginStep refused = logic.DeclareLogin(c.get(), "Abc12345", "");
    EXPECT_TRUE(refused.ShowCaptcha);
    EXPECT_EQ(User("showDynamicPic", "1"), "1");
    EXPECT_EQ(User(c->GetKJYWRBM(), "cryptType"), "0006");
    EXPECT_TRUE(logic.CompanyNeedsCaptcha(c.get()));
    EXPECT_FALSE(logic.CompanyNeedsCaptcha(Company(1).get()));
    kvhost::ScriptOnlineAnswer("FetchCaptcha", 0, "\x89PNG-picture");
    ASSERT_FALSE(logic.FetchCaptcha().empty());
    // Result 3: the question with ";确定;", the change opens on the second button.
    kvhost::ScriptOnlineAnswer("LoginByDeclarePassword", 3, "token-3");
    kvhost::QueueUIAnswer("2");
    const TLoginStep change = logic.DeclareLogin(c.get(), "Abc12345", "x1y2");
    EXPECT_TRUE(change.ModifyPassword);
    EXPECT_FALSE(change.Ok);
    EXPECT_EQ(User("showDynamicPic", "1"), "0");
    EXPECT_EQ(kvhost::UIRecords().back().Kind, "ShowChoice");
    kvhost::ScriptOnlineAnswer("LoginByDeclarePassword", 0, "token-0");
    EXPECT_TRUE(logic.DeclareLogin(c.get(), "Abc12345", "").Ok);
    EXPECT_EQ(GetDKDJCompanyManager()->IsOnline(), lmDeclare);
}

// A dialog that writes down the QR events it gets.
class TQREvents : public QWidget {
public:
    std::mutex Mu;
    std::vector<std::pair<uint32_t, intptr_t>> Got;
    std::string Picture;
    bool Has(uint32_t msg, intptr_t w) {
        std::lock_guard<std::mutex> g(Mu);
        return std::find(Got.begin(), Got.end(), std::make_pair(msg, w)) != Got.end();
    }

protected:
    bool event(QEvent* e) override {
        if (TViewMessageEvent* m = TViewMessageEvent::Of(e)) {
            std::lock_guard<std::mutex> g(Mu);
            Got.push_back({m->Msg, m->WParam});
            if (m->Msg == kMsgQRCodeLoginEvent && m->WParam == qeCode) Picture = m->Data;
            return true;
        }
        return QWidget::event(e);
    }
};

class QRCodeLoginTest : public LoginLogic {
protected:
    // Delivers events until the dialog got (msg, w) or the wait ran out.
    bool WaitFor(uint32_t msg, intptr_t w, int seconds = 30) {
        for (int i = 0; i < seconds * 50; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (dialog.Has(msg, w)) return true;
            QThread::msleep(20);
        }
        return false;
    }
    IPtr<IIdentityParam> Param() { return GetIdentityManager()->NewQRCodeParam(); }
    TQREvents dialog;
};

TEST_F(QRCodeLoginTest, AConfirmationOnThePhoneEndsTheLoginAfterThePicture) {
    kvhost::ScriptOnlineAnswer("FetchQRCode", 0, "PNG-bytes");
    kvhost::ScriptOnlineAnswer("PollQRCode", 1);
    kvhost::ScriptOnlineAnswer("PollQRCode", 0, "token-qr");
    TQRCodeLogin login(&dialog);
    IPtr<IIdentityParam> p = Param();
    login.Login(p.get());
    ASSERT_TRUE(WaitFor(kMsgQRCodeLoginEvent, qeCode));
    EXPECT_EQ(dialog.Picture, "PNG-bytes");
    EXPECT_TRUE(dialog.Has(kMsgQRCodeBusy, 0));
    EXPECT_TRUE(dialog.Has(kMsgQRCodeBusy, 1));
    Advance(4);
    ASSERT_TRUE(WaitFor(kMsgQRCodeLoginEvent, qeConfirmed));
    EXPECT_TRUE(login.Thread()->Terminated());
    EXPECT_FALSE(GetIdentityManager()->GetToken().empty());
}

TEST_F(QRCodeLoginTest, CancelAndPollTwoEndTheWorkerAndTheNextLoginFetchesANewCode) {
    kvhost::ScriptOnlineAnswer("FetchQRCode", 0, "first");
    kvhost::ScriptOnlineAnswer("PollQRCode", 2);
    TQRCodeLogin login(&dialog);
    IPtr<IIdentityParam> p = Param();
    login.Login(p.get());
    ASSERT_TRUE(WaitFor(kMsgQRCodeLoginEvent, qeCode));
    Advance(4);
    ASSERT_TRUE(WaitFor(kMsgQRCodeLoginEvent, qePollTwo));
    for (int i = 0; i < 500 && !login.Thread()->Terminated(); ++i) QThread::msleep(10);
    kvhost::ScriptOnlineAnswer("FetchQRCode", 0, "second");
    kvhost::ScriptOnlineAnswer("PollQRCode", 3);
    login.Login(p.get());
    for (int i = 0; i < 1000 && dialog.Picture != "second"; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    Advance(4);
    ASSERT_TRUE(WaitFor(kMsgQRCodeLoginEvent, qeCancelled));
    EXPECT_EQ(dialog.Picture, "second");
}

TEST_F(QRCodeLoginTest, AwayTenMinutesPollsTheSameCodeAndPast900SecondsItExpires) {
    kvhost::ScriptOnlineAnswer("FetchQRCode", 0, "code");
    TQRCodeLogin login(&dialog);
    IPtr<IIdentityParam> p = Param();
    login.Login(p.get());
    ASSERT_TRUE(WaitFor(kMsgQRCodeLoginEvent, qeCode));
    login.Abort();  // the user left the page: paused, no poll asked
    Advance(600);
    QThread::msleep(1500);
    EXPECT_FALSE(login.Thread()->Terminated());
    kvhost::ScriptOnlineAnswer("PollQRCode", 1);
    kvhost::ScriptOnlineAnswer("PollQRCode", 1);
    login.Login(p.get());  // back: the same worker, no new fetch
    QThread::msleep(1500);
    EXPECT_FALSE(login.Thread()->Terminated());
    Advance(301);
    ASSERT_TRUE(WaitFor(kMsgQRCodeLoginEvent, qeExpired));
    std::lock_guard<std::mutex> g(dialog.Mu);
    EXPECT_EQ(std::count(dialog.Got.begin(), dialog.Got.end(), std::make_pair(kMsgQRCodeLoginEvent, intptr_t(qeCode))),
              1);
}

TEST(QRCodeReactions, PictureAndMessagesByEventAndPage) {
    EXPECT_EQ(QRCodeReaction(qeCancelled, true, "").Message, "用户已取消扫码登录。");
    EXPECT_EQ(QRCodeReaction(qeCancelled, false, "").Message, "");
    EXPECT_EQ(QRCodeReaction(qeCancelled, false, "").PictureState, 2);
    EXPECT_EQ(QRCodeReaction(qeFetchFailed, true, "x").Message, "获取二维码失败，请点击刷新进行重试。");
    EXPECT_EQ(QRCodeReaction(qeFetchFailed, true, "系统正在升级维护").Message, "系统正在升级维护");
    EXPECT_EQ(QRCodeReaction(qePollError, true, "当前电脑时间与服务器时间相差过大").Message,
              "当前电脑时间与服务器时间相差过大");
    EXPECT_EQ(QRCodeReaction(qeExpired, true, "").Message, "");
    EXPECT_EQ(QRCodeReaction(qePollTwo, true, "").PictureState, 0);
    EXPECT_TRUE(QRCodeReaction(qeConfirmed, true, "").Ok);
}

// The change of the declaration password through the host's manager: the
// fields in order, the confirmation compared without letter case, the rule
// the dialog states (8 to 20 letters and digits, both cases and a digit),
// and the password sent being the new-password field's, trimmed.
TEST_F(LoginLogic, TheDeclarationPasswordChangeFollowsTheDialogsRules) {
    struct TCase {
        const char *Old, *New, *Confirm;
        TModifyField Focus;
        const char* Shown;
    };
    constexpr const char* kDone = "申报密码修改成功。";
    const TCase cases[] = {
        {"", "Abcdefg1", "Abcdefg1", mfOld, "请输入原申报密码"},
        {"Old12345", " ", "Abcdefg1", mfNew, kNewSBMMRule},
        {"Old12345", "Abcdefg1", "", mfConfirm, kNewSBMMRule},
        {"Old12345", "Abcdefg1", "Abcdefg2", mfConfirm, "两次输入的新申报密码不一致。"},
        {"Old12345", "abc123", "abc123", mfNone, kNewSBMMRule},
        {"Old12345", "Abcdef1", "Abcdef1", mfNone, kNewSBMMRule},
        {"Old12345", "abcdefg1", "abcdefg1", mfNone, kNewSBMMRule},
        {"Old12345", "ABCDEFG1", "ABCDEFG1", mfNone, kNewSBMMRule},
        {"Old12345", "Abcdefgh", "Abcdefgh", mfNone, kNewSBMMRule},
        {"Old12345", "Abcdefg-1", "Abcdefg-1", mfNone, kNewSBMMRule},
        {"Old12345", "Abcdefghij1234567890x", "Abcdefghij1234567890x", mfNone, kNewSBMMRule},
        {"Old12345", "Abcdefghij123456789x", "ABCDEFGHIJ123456789X", mfNone, kDone},
        {"Old12345", " Abcdefg1 ", "aBCDEFG1", mfNone, kDone},
    };
    for (const TCase& c : cases) {
        const bool done = c.Shown == kDone;
        if (done) kvhost::ScriptOnlineAnswer("ModifyPassword", 0);
        kvhost::ClearUIRecords();
        const TModifyStep step = ModifySBMM(c.Old, c.New, c.Confirm);
        EXPECT_EQ(step.Ok, done) << c.New << "/" << c.Confirm;
        EXPECT_EQ(step.Focus, c.Focus) << c.New << "/" << c.Confirm;
        EXPECT_EQ(UIShown("ShowInfo"), std::vector<std::string>{c.Shown}) << c.New << "/" << c.Confirm;
        if (done) EXPECT_EQ(GetSBMMManager()->GetCurrentValue(), Trim(c.New)) << "the new-password field's text";
    }
}

TEST_F(LoginLogic, TheAgentBeforeIsBackAfterTheChangeAlsoAfterAnException) {
    GetGlobalKjywrInfo()->AssignFrom(Company(1).get());
    IPtr<IKjywrInfo> c = Company(0);
    int seen = 0;
    EXPECT_TRUE(ModifyDeclareCode(c.get(), [&] {
        seen = GetGlobalKjywrInfo()->GetKJYWRID();
        return true;
    }));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(GetGlobalKjywrInfo()->GetKJYWRID(), 2);
    EXPECT_FALSE(ModifyDeclareCode(c.get(), []() -> bool { throw Exception("中断"); }));
    EXPECT_EQ(GetGlobalKjywrInfo()->GetKJYWRID(), 2);
    EXPECT_FALSE(ModifyDeclareCode(nullptr, [] { return true; }));
}

TEST_F(LoginLogic, LoginAuthHandsBackItsJsonAfterACancel) {
    std::string json;
    EXPECT_FALSE(LoginAuth(nullptr, json, [](TLoginAuthLogic&) { return true; }));
    EXPECT_EQ(UIShown("ShowInfo").back(), "参数异常，单位信息未指定。");
    IPtr<IKjywrInfo> c = Company(0);
    kvhost::ScriptOnlineAnswer("LoginByDeclarePassword", -1, "申报密码错误。");
    EXPECT_FALSE(LoginAuth(c.get(), json, [](TLoginAuthLogic& auth) {
        auth.Confirm("Abc12345", "");
        return false;  // the user cancels
    }));
    EXPECT_EQ(json, R"({"capText":"","captchaId":"","sbmm":"Abc12345"})");
    EXPECT_EQ(User("showDynamicPic", "1"), "1");
}

}  // namespace
}  // namespace kv::test
