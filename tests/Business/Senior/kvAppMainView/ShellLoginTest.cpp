// The shell's login entry, the messages after a login, the main frame's
// routine from a worker and the closing of the database.
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <thread>

#include "Login/LoginManagers.h"
#include "MainWindow.h"
#include "ShellTestEnv.h"
#include "f_ViewMessages.h"

namespace kv::test {
namespace {

// A home page that writes down the messages it gets.
class TRecordingPage : public QWidget {
public:
    struct TGot {
        uint32_t Msg;
        std::string Text;
    };
    std::vector<TGot> Got;

protected:
    bool event(QEvent* e) override {
        if (TViewMessageEvent* m = TViewMessageEvent::Of(e)) {
            Got.push_back({m->Msg, m->WParam ? std::string(reinterpret_cast<const char*>(m->WParam)) : std::string()});
            return true;
        }
        return QWidget::event(e);
    }
};

std::string RunExtraInit(uint32_t capacity = 256) {
    std::string buffer(capacity, '\0');
    buffer.replace(0, 11, "STARTTYPE=1");
    TParamBuffer params{buffer.data(), capacity};
    ExtraInit(0, 0, &params);
    return std::string(buffer.c_str());
}

struct TLoginCase {
    const char* Name;
    const char* LoginMode;   // of the installation
    bool HallFlags;          // IsLogInByDVEvenue and SFNSGLRJ both set
    const char* Expected;
};

class ExtraInitTest : public ShellTest, public ::testing::WithParamInterface<TLoginCase> {};

TEST_P(ExtraInitTest, WritesTheResultKeys) {
    const TLoginCase& c = GetParam();
    ASSERT_TRUE(InitSubApp(0, 0));
    install_->SetPlatformValue("LoginMode", c.LoginMode);
    // Both flags are written by every case: the installation outlives a case.
    ASSERT_TRUE(GetGlobalSubAppInfo()->WriteSysConfigValue("SysConfig", "IsLogInByDVEvenue", c.HallFlags ? "1" : "0"));
    GetGlobalSubAppInfo()->SetSFNSGLRJ(c.HallFlags);
    EXPECT_EQ(RunExtraInit(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Logins, ExtraInitTest,
    ::testing::Values(TLoginCase{"Offline", "0", false, "STARTTYPE=1;ExecuteRet=True"},
                      // An online login without the launcher's credential fails.
                      TLoginCase{"Failed", "1", false, "STARTTYPE=1;ExecuteRet=False;returncode=1"},
                      TLoginCase{"FailedButBothFlags", "1", true, "STARTTYPE=1;ExecuteRet=True"},
                      TLoginCase{"UnknownMode", "7", false, "STARTTYPE=1;ExecuteRet=False;returncode=1"}),
    [](const ::testing::TestParamInfo<TLoginCase>& i) { return std::string(i.param.Name); });

TEST_F(ShellTest, AFailedLoginIsShownAndWrittenBack) {
    ASSERT_TRUE(InitSubApp(0, 0));
    install_->SetPlatformValue("LoginMode", "1");
    EXPECT_EQ(RunExtraInit(), "STARTTYPE=1;ExecuteRet=False;returncode=1");
    EXPECT_EQ(UIShown("ShowInfo"), (std::vector<std::string>{"没有在线登录的凭据，无法在线登录。"}));
}

TEST_F(ShellTest, ALoginThatRaisesStillWritesTheResultKeys) {
    ASSERT_TRUE(InitSubApp(0, 0));
    // No company manager can be made: its accessor raises inside the entry.
    kvhost::DropServices();
    kvhost::RegisterHostClass(IDKDJCompanyManager::IID.ToString(), nullptr);
    const std::string result = RunExtraInit();
    kvhost::RegisterHostClass(IDKDJCompanyManager::IID.ToString(), kvhost::TDKDJCompanyManager::ClassRef());
    EXPECT_EQ(result, "STARTTYPE=1;ExecuteRet=False;returncode=1");
}

TEST_F(ShellTest, TooSmallABufferStaysUnchanged) {
    ASSERT_TRUE(InitSubApp(0, 0));
    EXPECT_EQ(RunExtraInit(20), "STARTTYPE=1");
}

TEST_F(ShellTest, ALoginTellsTheHomePageTwice) {
    ASSERT_TRUE(InitSubApp(0, 0));
    install_->SetPlatformValue("LoginMode", "0");
    TRecordingPage page;
    GetGlobalSubAppInfo()->SetMainViewHandle(HandleOf(&page));
    ASSERT_EQ(RunExtraInit(), "STARTTYPE=1;ExecuteRet=True");
    ProcessPostedEvents();
    ASSERT_EQ(page.Got.size(), 2u);
    EXPECT_EQ(page.Got[0].Msg, 1044u);
    EXPECT_EQ(page.Got[1].Msg, 1043u);
    EXPECT_EQ(page.Got[1].Text, "Switch taxpayer.");
    GetGlobalSubAppInfo()->SetMainViewHandle(0);
}

TEST_F(ShellTest, ClosingTheDatabaseEndsAnOnlineSessionOnly) {
    ASSERT_TRUE(InitSubApp(0, 0));
    struct TCase {
        int Mode;
        bool SessionClosed;
    };
    for (const TCase c : {TCase{kLoginOffline, false}, TCase{kLoginIdentityTicket, true}, TCase{kLoginIdentity, true},
                          TCase{kLoginDeclarePassword, true}}) {
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        ASSERT_TRUE(db->GetConnection()->SetConnected(true));
        GetIdentityManager()->SetIdentity("token", "", "");
        GetDKDJCompanyManager()->SetLoginMode(c.Mode);
        EXPECT_TRUE(CloseCustomDBConn(0, 0));
        EXPECT_FALSE(db->GetConnection()->Connected()) << c.Mode;
        EXPECT_EQ(GetIdentityManager()->GetToken().empty(), c.SessionClosed) << c.Mode;
    }
    GetDKDJCompanyManager()->SetLoginMode(kLoginOffline);
    GetGlobalDBMechanism()->GetConnection()->SetConnected(true);
}

std::atomic<QThread*> g_ranOn{nullptr};
extern "C" intptr_t AddOne(intptr_t data) {
    g_ranOn = QThread::currentThread();
    return data + 1;
}

TEST_F(ShellTest, TheMainFrameRunsARoutineOfAWorkerOnItsOwnThread) {
    EXPECT_EQ(appmain::CallInMainFrame(&AddOne, 1), -1);  // no main frame yet
    kvhost::TMainWindow frame;
    EXPECT_EQ(appmain::CallInMainFrame(&AddOne, 1), 2);
    std::atomic<bool> done{false};
    intptr_t answer = 0;
    g_ranOn = nullptr;
    std::thread worker([&] {
        answer = appmain::CallInMainFrame(&AddOne, 41);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    worker.join();
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(g_ranOn.load(), QCoreApplication::instance()->thread());
}

}  // namespace
}  // namespace kv::test
