// The login dialog the shell lends the host's company manager: the account,
// QR-code and declaration-password pages online, and the offline pages
// (first set-up of the local password, then the password with its lock-out).
// The logic is TLoginViewerLogic and TQRCodeLogin; this form binds them.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <memory>

#include "ARUCheckBox.h"
#include "ARUTabControl.h"
#include "f_CustomDlgNew.h"
#include "f_IntelligentSearch.h"
#include "f_LoginViewerLogic.h"
#include "f_QRCodeLogin.h"

namespace kv {
class TKVDKDJHintMgr;
}

namespace kv::appmain {

// A text that acts as a link.
class TLoginLink : public QLabel {
    Q_OBJECT
public:
    TLoginLink(const QString& text, QWidget* parent);
signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The looks of an edit's frame.
enum TEditLook : uint8_t { elNormal, elFocused, elError, elDisabled };
void SetEditLook(QLineEdit* edit, TEditLook look);

class Tfrm_LoginViewer : public Tfrm_CustomDlgNew, public ILoginView {
    Q_OBJECT
public:
    explicit Tfrm_LoginViewer(QWidget* parent = nullptr);
    ~Tfrm_LoginViewer() override;

    bool ShowLongin(const std::string& params) override;
    int ShowLogin(IPtr<IKjywrInfo>& company, const std::string& params) override;

    // The pages, as the links open them: "account", "qrcode", "declare", "offline".
    Q_INVOKABLE void ShowPage(const QString& page);
    IKjywrInfo* SelectedCompany() const { return selected_.get(); }
    TLoginViewerLogic& Logic() { return logic_; }
    TQRCodeLogin& QRCode() { return *qr_; }
    int QRPictureState() const { return qrState_; }

    QStackedWidget* pgLogin;
    QWidget* spARUOnline;
    QWidget* spARUOffLine;
    TARUTabControl* btnSMDL;
    TARUTabControl* btnDeclare;
    QStackedWidget* pgCtl_login;
    QWidget* spAccount;
    QWidget* spQRCode;
    QWidget* spDeclare;
    QLineEdit* edtAccount;
    QLineEdit* edtPassword;
    QLineEdit* edtAccountYZM;
    QLabel* imgAccountYZM;
    QLabel* lblYzmErrAccount;
    QPushButton* btnStatic;
    TLoginLink* lblAccountToQRCode;
    QLabel* imgQRCode;
    TLoginLink* lblQRCodeToAccount;
    TIntelligentSearch* aruSBMMKJYWR;
    QLineEdit* edtSBMMKJYWRBM;
    QLineEdit* edtSBMM;
    QLineEdit* edtYZM;
    QLabel* imgDeclareYZB;
    QLabel* lblYzmErrDeclare;
    QPushButton* btnSBMM;
    QStackedWidget* pgOffline;
    QWidget* spOfflineSettings;
    QWidget* spOfflineLogin;
    QRadioButton* rbUse;
    QRadioButton* rbAbandon;
    QLineEdit* edtpwPri;
    QLineEdit* edtpwAgn;
    QPushButton* btnOffineNext;
    QLineEdit* edtConventionPassword;
    TARUCheckBox* chkJZMM;
    QPushButton* btnConvention;
    QTimer tmrLogin;

protected:
    void FormShow() override;
    void FormClose() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    void ToggleKeyboard(QLineEdit* edit);
    void BuildAccountPage();
    void BuildQRCodePage();
    void BuildDeclarePage();
    void BuildOfflinePages();
    QLineEdit* NewEdit(QWidget* page, const QString& placeholder, int maxLength, int y, int width = 330);
    TLoginLink* NewLink(QWidget* page, const QString& text, const QString& hint, int x, int y);
    QPushButton* NewButton(QWidget* page, const QString& caption, int y);

    void ShowAccountPage();
    void ShowQRCodePage();
    void ShowDeclarePage();
    void ShowOffline();
    void LeaveQRCodeLogin();
    void EnterQRCodeLogin();
    void FillCompanies();
    void ChooseCompany(void* data);
    void ShowCaptchaControls(int page, bool show);
    void FetchCaptcha(int page);
    void Apply(const TLoginStep& step);
    void OnQRCodeLoginEvent(int code, const std::string& picture);
    void SetQRPicture(int state, const QPixmap& code = {});
    void QRBusy(bool busy);
    void PrepareOfflineLogin();
    void StopLockout(bool store);
    void OpenWebPage(const std::string& page, const char* missing);
    void Finish();

    TLoginViewerLogic logic_;
    std::unique_ptr<TQRCodeLogin> qr_;
    IPtr<IIdentityParam> accountParam_, qrParam_;
    IPtr<IKjywrInfo> preset_, selected_;
    std::vector<IPtr<IKjywrInfo>> companies_;
    std::unique_ptr<TKVDKDJHintMgr> hints_;
    int qrState_ = 0;
    bool captchaShown_[3] = {false, false, false};
};

}  // namespace kv::appmain
