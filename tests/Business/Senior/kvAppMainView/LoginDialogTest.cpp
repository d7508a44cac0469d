// The login dialog bound to its logic, offscreen: the declaration page's
// company choice, the lock-out on the offline page, the QR page's answers
// to the worker's events, the login-password reset's checks and the
// declaration-password reset channels the dialogs open.
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "Login/LoginManagers.h"
#include "ShellTestEnv.h"
#include "f_LoginDialogs.h"
#include "f_SBMMModSelector.h"
#include "f_SubAppInfoIntf.h"
#include "f_ShellClock.h"
#include "f_VarConstIntf.h"
#include "f_ViewMessages.h"
#include "f_VirKeyboard.h"
#include "f_frmLoginViewer.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

class LoginDialog : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        install_->InitHub();
        kvhost::ClearOnlineScript();
        install_->Exec("DELETE FROM KJYWRXXB");
        install_->Exec("INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, YXBZ, CINDEX) "
                       "VALUES (5, '913302000000000055', '宁波唯一有限公司', 1, 1)");
        IPtr<ICZYManager> czy = GetCZYManager();
        czy->SetLoginPassword("");
        czy->SetLoginPasswordEnabled(false);
        czy->SetPasswordSetupDone(false);
        IPtr<ISubAppInfo> settings = GetGlobalSubAppInfo();
        settings->WriteUserIniValue("PassWordWait", "LoginWaitSecond", "0");
        settings->WriteUserIniValue("showDynamicPic", "5", "1");
    }
    void TearDown() override {
        kvhost::ClearOnlineScript();
        ShellTest::TearDown();
    }
};

TEST_F(LoginDialog, TheOnlyCompanyIsChosenAtOnceWithItsCaptchaNeed) {
    Tfrm_LoginViewer dialog;
    kvhost::ScriptOnlineAnswer("FetchCaptcha", 0, "not a picture");
    dialog.ShowPage("declare");
    ProcessPostedEvents();
    ASSERT_TRUE(dialog.SelectedCompany());
    EXPECT_EQ(dialog.SelectedCompany()->GetKJYWRID(), 5);
    EXPECT_EQ(dialog.aruSBMMKJYWR->Text(), "宁波唯一有限公司");
    EXPECT_EQ(dialog.edtSBMMKJYWRBM->text(), "913302000000000055");
    EXPECT_FALSE(dialog.edtYZM->isHidden());  // the last login of that company was refused
    EXPECT_TRUE(dialog.Logic().CaptchaFetched());
    EXPECT_EQ(GetDKDJCompanyManager()->IsOnline(), lmDeclare);
}

// The password edit's keyboard over the modal login dialog: entering the
// edit shows it where 登录 stays in view, a click on its 关闭 reaches it
// and closes it, and the dialog's activation coming back leaves it closed.
TEST_F(LoginDialog, TheKeyboardLeavesTheLoginButtonInViewAndItsCloseKeyClosesIt) {
    GetGlobalSubAppInfo()->WriteUserIniValue("Tips", "SecurityTips", "1");  // no notice over the dialog
    Tfrm_LoginViewer dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.ShowPage("account");
    dialog.show();
    ProcessPostedEvents();
    QLineEdit* password = dialog.findChild<QLineEdit*>("edtPassword");
    QWidget* login = dialog.findChild<QWidget*>("btnStatic");
    ASSERT_TRUE(password && login);
    QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(password, &entered);
    TvirKeyboardForm* keyboard = GetVirKeyboard();
    ASSERT_TRUE(keyboard->IsKeyboardShown());
    EXPECT_EQ(keyboard->parentWidget(), &dialog) << "the dialog owns it, as the window over its modal loop";
    EXPECT_FALSE(keyboard->geometry().intersects(QRect(login->mapToGlobal(QPoint(0, 0)), login->size())));

    QTest::mouseClick(keyboard, Qt::LeftButton, {}, QPoint(500, kKeyboardHeader + 130));  // 关闭
    ProcessPostedEvents();
    EXPECT_FALSE(keyboard->IsKeyboardShown());
    QFocusEvent reactivated(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(password, &reactivated);
    EXPECT_FALSE(keyboard->IsKeyboardShown()) << "closed by the clerk, it stays closed";
    QCoreApplication::sendEvent(password, &entered);
    EXPECT_TRUE(keyboard->IsKeyboardShown()) << "entering the edit again brings it";
    FreeVirKeyboard();
}

TEST_F(LoginDialog, FiveWrongOfflinePasswordsDisableTheButtonUntilTheTimeIsUp) {
    IPtr<ICZYManager> czy = GetCZYManager();
    ASSERT_EQ(czy->SetLoginPassword("abc12345"), 0);
    czy->SetLoginPasswordEnabled(true);
    czy->SetPasswordSetupDone(true);
    Tfrm_LoginViewer dialog;
    dialog.ShowPage("offline");
    ASSERT_EQ(dialog.pgOffline->currentWidget(), dialog.spOfflineLogin);
    for (int i = 0; i < 5; ++i) {
        dialog.edtConventionPassword->setText("wrong123");
        dialog.btnConvention->click();
    }
    EXPECT_FALSE(dialog.btnConvention->isEnabled());
    EXPECT_EQ(dialog.btnConvention->text(), "5分0秒后重新登录");
    EXPECT_TRUE(dialog.tmrLogin.isActive());
    // Leaving for the online pages keeps the time left, as closing does.
    dialog.ShowPage("account");
    EXPECT_TRUE(dialog.btnConvention->isEnabled());
    EXPECT_EQ(GetGlobalSubAppInfo()->ReadUserIniValue("PassWordWait", "LoginWaitSecond", ""), "300");
    dialog.ShowPage("offline");
    EXPECT_FALSE(dialog.btnConvention->isEnabled());
}

TEST_F(LoginDialog, TheQRPageAnswersTheWorkersEvents) {
    Tfrm_LoginViewer dialog;
    GetDKDJCompanyManager()->SetLoginMode(lmQRCode);
    QImage code(21, 21, QImage::Format_RGB32);
    code.fill(Qt::black);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        code.save(&buffer, "PNG");
    }
    SendViewMessage(&dialog, kMsgQRCodeLoginEvent, qeCode, 0, png.toStdString());
    EXPECT_EQ(dialog.QRPictureState(), 1);
    SendViewMessage(&dialog, kMsgQRCodeLoginEvent, qeCode, 0, "not a picture");
    EXPECT_EQ(dialog.QRPictureState(), 2);
    SendViewMessage(&dialog, kMsgQRCodeLoginEvent, qeCancelled);
    EXPECT_EQ(UIShown("ShowInfo").back(), "用户已取消扫码登录。");
    // Away from the QR page a failure changes the picture only.
    GetDKDJCompanyManager()->SetLoginMode(lmAccount);
    const size_t shown = UIShown("ShowInfo").size();
    SendViewMessage(&dialog, kMsgQRCodeLoginEvent, qeFetchFailed);
    EXPECT_EQ(UIShown("ShowInfo").size(), shown);
    EXPECT_EQ(dialog.QRPictureState(), 2);
}

TEST_F(LoginDialog, TheResetNeedsPersonsOfTheRegisterEachMatchedOnce) {
    TResetPasswordLogic reset;
    EXPECT_FALSE(reset.Match({{1, "张三", "330201199001011234", false}}, {"居民身份证"}));
    EXPECT_EQ(UIShown("ShowInfo").back(), "本地没有人员信息，无法验证身份，请使用在线登录。");
    reset.SetPersons({{1, "张三", "330201199001011234", false}, {1, "李四", "330201199002021234", false}});
    EXPECT_FALSE(reset.Match({{1, "张三", "330201199001011234", false}, {0, "李四", "x", false}}, {"居民身份证", ""}));
    EXPECT_EQ(UIShown("ShowInfo").back(), "姓名、证件类型、证件号码不能为空！");
    EXPECT_FALSE(reset.Match({{1, "张三", "330201199001011234", false}, {1, "张三", "330201199001011234", false}},
                             {"居民身份证", "居民身份证"}));
    EXPECT_EQ(UIShown("ShowInfo").back(),
              "姓名：张三 证件类型：居民身份证 证件号码：330201199001011234\n\r在系统中不存在，请重新输入！");
    EXPECT_TRUE(reset.Match({{1, " 李四 ", "330201199002021234", false}, {1, "张三", "330201199001011234", false}},
                            {"居民身份证", "居民身份证"}));
    EXPECT_FALSE(reset.SetPassword("abc12345", "abc12346"));
    EXPECT_EQ(UIShown("ShowInfo").back(), "两次输入的密码不一致。");
    EXPECT_TRUE(reset.SetPassword("abc12345", "abc12345"));
    EXPECT_EQ(GetCZYManager()->VerifyLoginPassword("abc12345"), 0);
}

TEST_F(LoginDialog, TheSecurityNoticeClosesOnlyThroughItsButton) {
    GetGlobalSubAppInfo()->WriteUserIniValue("Tips", "SecurityTips", "0");
    Tfrm_SecurityTips tips;
    EXPECT_TRUE(SecurityTipsDue());
    EXPECT_FALSE(tips.btnOk->isEnabled());
    QMetaObject::invokeMethod(&tips, "reject");
    EXPECT_FALSE(tips.result() == QDialog::Rejected && tips.isHidden() == false);
    tips.chkZx->setChecked(true);
    ASSERT_TRUE(tips.btnOk->isEnabled());
    tips.btnOk->click();
    EXPECT_FALSE(SecurityTipsDue());
}

// Runs open and answers whether the reset channels showed meanwhile (then closed).
bool OpensResetChooser(const std::function<void()>& open) {
    bool shown = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Tfrm_SBMMModSelector" && w->isVisible()) {
                shown = true;
                QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
            }
    });
    tick.start(20);
    open();
    return shown;
}

TEST_F(LoginDialog, TheResetChannelsShowTheAppsCodeAndOpenTheWebPortal) {
    const std::string file = GetGlobalSubAppInfo()->GetTempPath() + "ewm.bmp";
    std::filesystem::remove(file);
    std::vector<std::string> opened;
    Tfrm_SBMMModSelector chooser;
    chooser.OpenUrl = [&](const std::string& url) { return opened.push_back(url), true; };
    chooser.show();
    ProcessPostedEvents();
    ASSERT_TRUE(std::filesystem::exists(file));
    const QImage code(QString::fromStdString(file));
    EXPECT_EQ(code.width() % 3, 0) << "modules of three pixels";
    EXPECT_EQ(code.pixelColor(0, 0), QColor(Qt::white)) << "the margin";
    EXPECT_FALSE(chooser.imgQRCode->pixmap().isNull());
    QTest::mouseClick(chooser.imgWeb, Qt::LeftButton);
    QTest::mouseClick(chooser.lblWeb, Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://etax.chinatax.gov.cn/", "https://etax.chinatax.gov.cn/"}));

    // Without addresses: no picture, nothing opened, nothing said.
    std::filesystem::remove(file);
    const size_t said = UIShown("ShowInfo").size();
    Tfrm_SBMMModSelector empty;
    empty.Logic().AppAddress = empty.Logic().WebAddressSource = [] { return std::string(); };
    empty.OpenUrl = chooser.OpenUrl;
    empty.show();
    ProcessPostedEvents();
    EXPECT_TRUE(empty.imgQRCode->pixmap().isNull());
    EXPECT_FALSE(std::filesystem::exists(file));
    QTest::mouseClick(empty.imgWeb, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(UIShown("ShowInfo").size(), said);
}

TEST_F(LoginDialog, TheForgottenPasswordLinksOpenTheResetChannels) {
    Tfrm_LoginViewer login;
    kvhost::ScriptOnlineAnswer("FetchCaptcha", 0, "not a picture");
    login.ShowPage("declare");
    ProcessPostedEvents();
    auto* forgot = login.findChild<TLoginLink*>("Label1");
    ASSERT_TRUE(forgot);
    EXPECT_TRUE(OpensResetChooser([forgot] { emit forgot->Click(); }));
    Tfrm_ModifySBMM change;
    auto* remote = qobject_cast<TLoginLink*>(change.lblAppDownLoad);
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->text(), "远程修改");
    EXPECT_TRUE(OpensResetChooser([remote] { emit remote->Click(); }));
}

}  // namespace
}  // namespace kv::test
