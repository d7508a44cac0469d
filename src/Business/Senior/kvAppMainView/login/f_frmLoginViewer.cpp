#include "f_frmLoginViewer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "Kestrune.h"
#include "f_BaseFuncsIntf.h"
#include "f_CefRuntimeCheck.h"
#include "f_BusinessIntf.h"
#include "f_DeclarePassword.h"
#include "f_KVDKDJHintMgr.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_LoginDialogs.h"
#include "f_PlatformManagerIntf.h"
#include "f_SBMMModSelector.h"
#include "f_ShellViews.h"
#include "f_UIIntf.h"
#include "f_ViewMessages.h"
#include "f_VirKeyboard.h"

namespace kv::appmain {
namespace {

constexpr int kWidth = 442, kLeft = 56, kEditWidth = 330;
constexpr const char* kOfflineHint =
    "离线登录模式，只允许查看和维护本地数据，不能进行报送、下载等与税务局端有交互的操作。";
constexpr const char* kOnlineHint = "在线登录模式，允许操作系统所有功能，包括报送、下载等与税务局端交互的功能。";
constexpr const char* kCaptchaFailed = "动态验证码获取失败，请确认网络是否正常。";

std::string Text(const QLineEdit* e) { return e->text().toStdString(); }

// A focus event of the window's activation or a pop-up, not of the clerk
// moving between fields.
bool WindowFocusChange(QEvent* e) {
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// The refresh picture of an expired or failed code.
QPixmap RefreshPicture(int side) {
    QPixmap p(side, side);
    p.fill(QColor(0xF5, 0xF6, 0xF8));
    QPainter g(&p);
    g.setPen(QColor(0xC8, 0xC4, 0xC3));
    g.drawRect(0, 0, side - 1, side - 1);
    g.setPen(QColor(0x99, 0x99, 0x99));
    g.setFont(KitFont(14));
    g.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("二维码已失效\n点击刷新"));
    return p;
}

}  // namespace

TLoginLink::TLoginLink(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setStyleSheet("color:#4285F4;");
    setFont(KitFont(13));
    adjustSize();
}

void TLoginLink::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

void SetEditLook(QLineEdit* edit, TEditLook look) {
    static const char* borders[] = {"#E3E4E8", "#4285F4", "#FC5541", "#E3E4E8"};
    edit->setStyleSheet(QString("QLineEdit{border:1px solid %1;border-radius:4px;padding:0 8px;background:%2;color:#333333;}")
                            .arg(borders[look], look == elDisabled ? "#F0F2F5" : "#FFFFFF"));
}

Tfrm_LoginViewer::Tfrm_LoginViewer(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_LoginViewer"));
    SetTitle(QStringLiteral("登录"));
    resize(kWidth, 491 + 44);
    pnl_bottom->hide();
    pnl_client->setAutoFillBackground(true);
    QPalette pal = pnl_client->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pnl_client->setPalette(pal);
    pgLogin = new QStackedWidget(pnl_client);
    pgLogin->setGeometry(0, 0, kWidth, 491);
    spARUOnline = new QWidget;
    spARUOffLine = new QWidget;
    pgLogin->addWidget(spARUOnline);
    pgLogin->addWidget(spARUOffLine);
    btnSMDL = new TARUTabControl(spARUOnline);
    btnSMDL->SetCaption(QStringLiteral("实名登录"));
    btnDeclare = new TARUTabControl(spARUOnline);
    btnDeclare->SetCaption(QStringLiteral("申报密码登录"));
    for (TARUTabControl* tab : {btnSMDL, btnDeclare}) tab->SetGroup(1);
    btnSMDL->setGeometry(40, 14, 181, 40);
    btnDeclare->setGeometry(221, 14, 181, 40);
    connect(btnSMDL, &TARUTabControl::Click, this, [this] {
        if (!btnSMDL->Active()) ShowAccountPage();
    });
    connect(btnDeclare, &TARUTabControl::Click, this, [this] {
        if (!btnDeclare->Active()) ShowDeclarePage();
    });
    pgCtl_login = new QStackedWidget(spARUOnline);
    pgCtl_login->setGeometry(0, 64, kWidth, 427);
    BuildAccountPage();
    BuildQRCodePage();
    BuildDeclarePage();
    BuildOfflinePages();
    ShowCaptchaControls(kCaptchaAccount, false);
    ShowCaptchaControls(kCaptchaDeclare, false);
    tmrLogin.setInterval(1000);
    connect(&tmrLogin, &QTimer::timeout, this, [this] {
        if (logic_.TickLockout()) {
            btnConvention->setText(QString::fromStdString(logic_.Lockout().Caption()));
            return;
        }
        StopLockout(false);
    });
    qr_ = std::make_unique<TQRCodeLogin>(this);
    if (IPtr<IIdentityManager> identity = GetIdentityManager()) {
        accountParam_ = identity->NewAccountParam();
        qrParam_ = identity->NewQRCodeParam();
    }
}

Tfrm_LoginViewer::~Tfrm_LoginViewer() { qr_.reset(); }

QLineEdit* Tfrm_LoginViewer::NewEdit(QWidget* page, const QString& placeholder, int maxLength, int y, int width) {
    auto* e = new QLineEdit(page);
    e->setPlaceholderText(placeholder);
    e->setMaxLength(maxLength);
    e->setFont(KitFont(14));
    e->setGeometry(kLeft, y, width, 40);
    SetEditLook(e, elNormal);
    e->installEventFilter(this);
    return e;
}

TLoginLink* Tfrm_LoginViewer::NewLink(QWidget* page, const QString& text, const QString& hint, int x, int y) {
    auto* l = new TLoginLink(text, page);
    l->move(x, y);
    if (!hint.isEmpty()) l->setToolTip(hint);
    return l;
}

QPushButton* Tfrm_LoginViewer::NewButton(QWidget* page, const QString& caption, int y) {
    auto* b = new QPushButton(caption, page);
    b->setGeometry(kLeft, y, kEditWidth, 42);
    b->setFont(KitFont(16));
    b->setStyleSheet(KitButtonStyle(true, 4) + " QPushButton:enabled:hover { background: #5A95F5; }");
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

void Tfrm_LoginViewer::BuildAccountPage() {
    spAccount = new QWidget;
    pgCtl_login->addWidget(spAccount);
    edtAccount = NewEdit(spAccount, QStringLiteral("身份证件号码/手机号码"), 60, 30);
    edtAccount->setObjectName("edtAccount");
    edtPassword = NewEdit(spAccount, QStringLiteral("密码"), 15, 90);
    edtPassword->setObjectName("edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    auto* eye = NewLink(spAccount, QStringLiteral("显示"), {}, kLeft + kEditWidth - 40, 101);
    connect(eye, &TLoginLink::Click, this, [this, eye] {
        const bool hidden = edtPassword->echoMode() == QLineEdit::Password;
        edtPassword->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        eye->setText(hidden ? QStringLiteral("隐藏") : QStringLiteral("显示"));
    });
    auto* keys = NewLink(spAccount, QStringLiteral("键盘"), QStringLiteral("使用虚拟键盘输入密码"), kLeft + kEditWidth + 8, 101);
    connect(keys, &TLoginLink::Click, this, [this] { ToggleKeyboard(edtPassword); });
    edtAccountYZM = NewEdit(spAccount, QStringLiteral("验证码"), 15, 150, 200);
    imgAccountYZM = new QLabel(spAccount);
    imgAccountYZM->setGeometry(kLeft + 210, 150, 120, 40);
    imgAccountYZM->setCursor(Qt::PointingHandCursor);
    imgAccountYZM->setScaledContents(true);
    imgAccountYZM->installEventFilter(this);
    lblYzmErrAccount = new QLabel(QString::fromUtf8(kCaptchaFailed), spAccount);
    lblYzmErrAccount->setStyleSheet("color:#FC5541;");
    lblYzmErrAccount->setGeometry(kLeft, 192, kEditWidth, 20);
    btnStatic = NewButton(spAccount, QStringLiteral("登 录"), 220);
    btnStatic->setObjectName("btnStatic");
    connect(btnStatic, &QPushButton::clicked, this, [this] {
        btnStatic->setEnabled(false);
        const TLoginStep s = logic_.StaticLogin(Text(edtAccount), Text(edtPassword), Text(edtAccountYZM));
        btnStatic->setEnabled(true);
        Apply(s);
    });
    auto* offline = NewLink(spAccount, QStringLiteral("离线登录"), QString::fromUtf8(kOfflineHint), kLeft, 280);
    connect(offline, &TLoginLink::Click, this, [this] { ShowOffline(); });
    auto* reset = NewLink(spAccount, QStringLiteral("忘记密码"), {}, kLeft + 150, 280);
    connect(reset, &TLoginLink::Click, this, [this] { OpenWebPage("/wjmm.html", "当前修改密码URL为空，无法打开对应网站。"); });
    auto* registe = NewLink(spAccount, QStringLiteral("立即注册"), {}, kLeft + kEditWidth - 52, 280);
    connect(registe, &TLoginLink::Click, this, [this] { OpenWebPage("/yhzc.html", "当前注册URL为空，无法打开对应网站。"); });
    lblAccountToQRCode = NewLink(spAccount, QStringLiteral("扫码登录更便捷"), {}, kLeft + 110, 330);
    connect(lblAccountToQRCode, &TLoginLink::Click, this, [this] { ShowQRCodePage(); });
}

void Tfrm_LoginViewer::BuildQRCodePage() {
    spQRCode = new QWidget;
    pgCtl_login->addWidget(spQRCode);
    auto* tip = new QLabel(QStringLiteral("请使用个人所得税APP扫码登录"), spQRCode);
    tip->setFont(KitFont(14));
    tip->setAlignment(Qt::AlignCenter);
    tip->setGeometry(0, 10, kWidth, 24);
    imgQRCode = new QLabel(spQRCode);
    imgQRCode->setObjectName("imgQRCode");
    imgQRCode->setGeometry((kWidth - 180) / 2, 44, 180, 180);
    imgQRCode->setScaledContents(true);
    imgQRCode->installEventFilter(this);
    auto* offline = NewLink(spQRCode, QStringLiteral("离线登录"), QString::fromUtf8(kOfflineHint), kLeft, 250);
    connect(offline, &TLoginLink::Click, this, [this] { ShowOffline(); });
    auto* download = NewLink(spQRCode, QStringLiteral("手机端下载"), {}, kLeft + 140, 250);
    connect(download, &TLoginLink::Click, this, [this] {
        LeaveQRCodeLogin();
        ShowDownloadAppView(this);
        EnterQRCodeLogin();
    });
    auto* registe = NewLink(spQRCode, QStringLiteral("立即注册"), {}, kLeft + kEditWidth - 52, 250);
    connect(registe, &TLoginLink::Click, this, [this] { OpenWebPage("/yhzc.html", "当前注册URL为空，无法打开对应网站。"); });
    lblQRCodeToAccount = NewLink(spQRCode, QStringLiteral("账号密码登录"), {}, kLeft + 120, 300);
    connect(lblQRCodeToAccount, &TLoginLink::Click, this, [this] { ShowAccountPage(); });
}

void Tfrm_LoginViewer::BuildDeclarePage() {
    spDeclare = new QWidget;
    pgCtl_login->addWidget(spDeclare);
    aruSBMMKJYWR = new TIntelligentSearch(spDeclare);
    aruSBMMKJYWR->setGeometry(kLeft, 30, kEditWidth, 40);
    aruSBMMKJYWR->SetDefaultText(QStringLiteral("请选择一家单位"));
    aruSBMMKJYWR->SetShowMaxCount(1000);
    aruSBMMKJYWR->SetMarginLeft(9);
    connect(aruSBMMKJYWR, &TIntelligentSearch::CompleteSelect, this, [this](void* data) { ChooseCompany(data); });
    edtSBMMKJYWRBM = NewEdit(spDeclare, QStringLiteral("纳税人识别号"), 30, 84);
    edtSBMMKJYWRBM->setReadOnly(true);
    edtSBMMKJYWRBM->setEnabled(false);
    SetEditLook(edtSBMMKJYWRBM, elDisabled);
    edtSBMM = NewEdit(spDeclare, QStringLiteral("请输入申报密码"), 20, 138);
    edtSBMM->setObjectName("edtSBMM");
    edtSBMM->setEchoMode(QLineEdit::Password);
    auto* keys = NewLink(spDeclare, QStringLiteral("键盘"), QStringLiteral("使用虚拟键盘输入密码"), kLeft + kEditWidth + 8, 149);
    connect(keys, &TLoginLink::Click, this, [this] { ToggleKeyboard(edtSBMM); });
    edtYZM = NewEdit(spDeclare, QStringLiteral("验证码"), 15, 192, 200);
    imgDeclareYZB = new QLabel(spDeclare);
    imgDeclareYZB->setGeometry(kLeft + 210, 192, 120, 40);
    imgDeclareYZB->setScaledContents(true);
    imgDeclareYZB->setCursor(Qt::PointingHandCursor);
    imgDeclareYZB->installEventFilter(this);
    lblYzmErrDeclare = new QLabel(QString::fromUtf8(kCaptchaFailed), spDeclare);
    lblYzmErrDeclare->setStyleSheet("color:#FC5541;");
    lblYzmErrDeclare->setGeometry(kLeft, 234, kEditWidth, 20);
    btnSBMM = NewButton(spDeclare, QStringLiteral("登 录"), 262);
    connect(btnSBMM, &QPushButton::clicked, this, [this] {
        const TLoginStep s = logic_.DeclareLogin(selected_.get(), Text(edtSBMM), Text(edtYZM));
        Apply(s);
        if (s.ModifyPassword) {
            IPtr<IKjywrInfo> company = selected_;
            ModifyDeclareCode(company.get(), [this] { return ShowModifySBMM(this); });
        }
    });
    auto* offline = NewLink(spDeclare, QStringLiteral("离线登录"), QString::fromUtf8(kOfflineHint), kLeft, 322);
    connect(offline, &TLoginLink::Click, this, [this] { ShowOffline(); });
    auto* forgot = NewLink(spDeclare, QStringLiteral("忘记申报密码？"), {}, kLeft + kEditWidth - 92, 322);
    forgot->setObjectName(QStringLiteral("Label1"));
    connect(forgot, &TLoginLink::Click, this, [this] { ShowSBMMModSelector(this); });
}

void Tfrm_LoginViewer::BuildOfflinePages() {
    pgOffline = new QStackedWidget(spARUOffLine);
    pgOffline->setGeometry(0, 0, kWidth, 491);
    spOfflineSettings = new QWidget;
    spOfflineLogin = new QWidget;
    pgOffline->addWidget(spOfflineSettings);
    pgOffline->addWidget(spOfflineLogin);
    // First use: the local password is offered.
    auto* title = new QLabel(QStringLiteral("离线登录"), spOfflineSettings);
    title->setFont(KitFont(18, true));
    title->setGeometry(kLeft, 24, kEditWidth, 30);
    auto* notice = new QLabel(QStringLiteral("您还未设置离线登录密码，为了保证系统的安全，建议您启用登录密码。"
                                             "登录成功之后您可以在【系统设置-登录密码设置】中修改。"),
                              spOfflineSettings);
    notice->setWordWrap(true);
    notice->setFont(KitFont(13));
    notice->setStyleSheet("color:#666666;");
    notice->setGeometry(kLeft, 60, kEditWidth, 60);
    rbUse = new QRadioButton(QStringLiteral("启用登录密码"), spOfflineSettings);
    rbAbandon = new QRadioButton(QStringLiteral("暂不启用"), spOfflineSettings);
    rbUse->setGeometry(kLeft, 128, 150, 24);
    rbAbandon->setGeometry(kLeft + 170, 128, 150, 24);
    edtpwPri = NewEdit(spOfflineSettings, QStringLiteral("请设置登录密码"), 20, 164);
    edtpwPri->setEchoMode(QLineEdit::Password);
    edtpwAgn = NewEdit(spOfflineSettings, QStringLiteral("请再次确认登录密码"), 20, 216);
    edtpwAgn->setEchoMode(QLineEdit::Password);
    auto* rule = new QLabel(QStringLiteral("密码8-20位，由字母、数字和符号中的至少两种组成"), spOfflineSettings);
    rule->setStyleSheet("color:#999999;");
    rule->setFont(KitFont(12));
    rule->setGeometry(kLeft, 260, kEditWidth, 20);
    connect(rbAbandon, &QRadioButton::toggled, this, [this](bool abandon) {
        for (QLineEdit* e : {edtpwPri, edtpwAgn}) {
            e->setEnabled(!abandon);
            SetEditLook(e, abandon ? elDisabled : elNormal);
        }
    });
    btnOffineNext = NewButton(spOfflineSettings, QStringLiteral("确定"), 292);
    connect(btnOffineNext, &QPushButton::clicked, this, [this] {
        const TLoginStep s = logic_.OfflineSetup(rbUse->isChecked(), Text(edtpwPri), Text(edtpwAgn));
        Apply(s);
        if (s.ShowLoginPage) ShowOffline();
    });
    auto* online1 = NewLink(spOfflineSettings, QStringLiteral("在线登录"), QString::fromUtf8(kOnlineHint), kLeft, 350);
    connect(online1, &TLoginLink::Click, this, [this] { ShowAccountPage(); });
    // Later uses: the local password with its lock-out.
    auto* title2 = new QLabel(QStringLiteral("离线登录"), spOfflineLogin);
    title2->setFont(KitFont(18, true));
    title2->setGeometry(kLeft, 40, kEditWidth, 30);
    edtConventionPassword = NewEdit(spOfflineLogin, QStringLiteral("请输入登录密码"), 20, 100);
    edtConventionPassword->setEchoMode(QLineEdit::Password);
    chkJZMM = new TARUCheckBox(QStringLiteral("记住密码"), spOfflineLogin);
    chkJZMM->setGeometry(kLeft, 152, 120, 22);
    btnConvention = NewButton(spOfflineLogin, QStringLiteral("登 录"), 190);
    connect(btnConvention, &QPushButton::clicked, this, [this] {
        const TLoginStep s = logic_.OfflineLogin(Text(edtConventionPassword), chkJZMM->isChecked());
        if (logic_.Lockout().Locked()) {
            btnConvention->setEnabled(false);
            btnConvention->setText(QString::fromStdString(logic_.Lockout().Caption()));
            tmrLogin.start();
        }
        Apply(s);
    });
    auto* online2 = NewLink(spOfflineLogin, QStringLiteral("在线登录"), QString::fromUtf8(kOnlineHint), kLeft, 250);
    connect(online2, &TLoginLink::Click, this, [this] { ShowAccountPage(); });
    auto* reset = NewLink(spOfflineLogin, QStringLiteral("忘记登录密码？"), {}, kLeft + kEditWidth - 92, 250);
    connect(reset, &TLoginLink::Click, this, [this] { ShowResetPassword(this); });
}

// ----- the host's operations -----

bool Tfrm_LoginViewer::ShowLongin(const std::string&) {
    KV_TRACE("Tfrm_LoginViewer.ShowLongin");
    try {
        return ShowModal() == QDialog::Accepted;
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_LoginViewer.ShowLongin]") + e.what());
        return false;
    }
}

int Tfrm_LoginViewer::ShowLogin(IPtr<IKjywrInfo>& company, const std::string& params) {
    KV_TRACE("Tfrm_LoginViewer.ShowLogin");
    try {
        kestrune::CloseSplash();
        preset_ = company ? company : logic_.CompanyOfCode(GetBaseFuncs()->GetParamValue(params, "KJYWRBM"));
        selected_ = preset_;
        if (ShowModal() != QDialog::Accepted) return -1;
        company = selected_;
        return 0;
    } catch (const std::exception& e) {
        // Without an outcome the host must not take the login as made.
        LogError(std::string("[Tfrm_LoginViewer.ShowLongin]") + e.what());
        return -1;
    }
}

void Tfrm_LoginViewer::ShowPage(const QString& page) {
    if (page == "account") ShowAccountPage();
    else if (page == "qrcode") ShowQRCodePage();
    else if (page == "declare") ShowDeclarePage();
    else if (page == "offline") ShowOffline();
    else if (page == "offlineSettings") {
        pgLogin->setCurrentWidget(spARUOffLine);
        pgOffline->setCurrentWidget(spOfflineSettings);
        rbUse->setChecked(true);
    } else if (page == "keyboard") {
        ShowAccountPage();
        GetVirKeyboard()->ShowFor(edtPassword, true);
    } else if (page == "offlineLogin") {
        pgLogin->setCurrentWidget(spARUOffLine);
        PrepareOfflineLogin();
    }
}

void Tfrm_LoginViewer::FormShow() {
    Tfrm_CustomDlgNew::FormShow();
    hints_ = std::make_unique<TKVDKDJHintMgr>();
    ShowAccountPage();
    PostViewMessage(this, kMsgSecurityTips);
    StartCefRuntimeCheck();
}

void Tfrm_LoginViewer::FormClose() {
    FreeVirKeyboard();
    StopLockout(true);
    LeaveQRCodeLogin();
    hints_.reset();
    Tfrm_CustomDlgNew::FormClose();
}

// ----- pages -----

void Tfrm_LoginViewer::ShowAccountPage() {
    if (tmrLogin.isActive()) StopLockout(true);
    LeaveQRCodeLogin();
    logic_.SetMode(lmAccount);
    logic_.ForgetCaptcha();
    selected_ = preset_;
    btnSMDL->SetActive(true);
    pgLogin->setCurrentWidget(spARUOnline);
    pgCtl_login->setCurrentWidget(spAccount);
    for (QLineEdit* e : {edtAccount, edtPassword, edtAccountYZM}) {
        e->clear();
        SetEditLook(e, elNormal);
    }
    edtPassword->setEchoMode(QLineEdit::Password);
    imgAccountYZM->clear();
    const bool captcha = logic_.AccountNeedsCaptcha();
    ShowCaptchaControls(kCaptchaAccount, captcha);
    if (captcha) PostViewMessage(this, kMsgFetchCaptcha, kCaptchaAccount, lmAccount);
    edtAccount->setFocus();
}

void Tfrm_LoginViewer::ShowQRCodePage() {
    logic_.SetMode(lmQRCode);
    selected_ = preset_;
    btnSMDL->SetActive(true);
    pgLogin->setCurrentWidget(spARUOnline);
    pgCtl_login->setCurrentWidget(spQRCode);
    if (qrState_ == 0) SetQRPicture(2);
    EnterQRCodeLogin();
}

void Tfrm_LoginViewer::ShowDeclarePage() {
    if (tmrLogin.isActive()) StopLockout(true);
    LeaveQRCodeLogin();
    logic_.SetMode(lmDeclare);
    logic_.ForgetCaptcha();
    selected_ = preset_;
    btnDeclare->SetActive(true);
    pgLogin->setCurrentWidget(spARUOnline);
    pgCtl_login->setCurrentWidget(spDeclare);
    for (QLineEdit* e : {edtSBMM, edtYZM}) {
        e->clear();
        SetEditLook(e, elNormal);
    }
    imgDeclareYZB->clear();
    FillCompanies();
    if (companies_.size() != 1) {
        edtSBMMKJYWRBM->clear();
        ShowCaptchaControls(kCaptchaDeclare, false);
    }
}

void Tfrm_LoginViewer::FillCompanies() {
    aruSBMMKJYWR->SetText({});
    aruSBMMKJYWR->ClearItems();
    companies_ = logic_.DeclareCompanies(preset_.get());
    for (const IPtr<IKjywrInfo>& c : companies_)
        aruSBMMKJYWR->AddItem(QString::fromStdString(c->GetKJYWRMC()), c.get());
    if (companies_.size() == 1) {
        aruSBMMKJYWR->SetText(QString::fromStdString(companies_[0]->GetKJYWRMC()));
        ChooseCompany(companies_[0].get());
    }
}

void Tfrm_LoginViewer::ChooseCompany(void* data) {
    for (const IPtr<IKjywrInfo>& c : companies_)
        if (c.get() == data) selected_ = c;
    if (!selected_) return;
    edtSBMMKJYWRBM->setText(QString::fromStdString(selected_->GetKJYWRBM()));
    const bool captcha = logic_.CompanyNeedsCaptcha(selected_.get());
    ShowCaptchaControls(kCaptchaDeclare, captcha);
    if (captcha) PostViewMessage(this, kMsgFetchCaptcha, kCaptchaDeclare, lmDeclare);
}

void Tfrm_LoginViewer::ShowOffline() {
    const TOfflineEntry entry = logic_.EnterOffline();
    if (entry == oeStay) return;
    LeaveQRCodeLogin();
    selected_ = preset_;
    if (entry == oeDone) return Finish();
    pgLogin->setCurrentWidget(spARUOffLine);
    if (entry == oeLoginPage) return PrepareOfflineLogin();
    pgOffline->setCurrentWidget(spOfflineSettings);
    rbUse->setChecked(true);
    rbAbandon->setChecked(false);
    edtpwPri->clear();
    edtpwAgn->clear();
}

void Tfrm_LoginViewer::PrepareOfflineLogin() {
    pgOffline->setCurrentWidget(spOfflineLogin);
    bool remember = false;
    const std::string password = logic_.PrepareOfflineLogin(remember);
    chkJZMM->setChecked(remember);
    edtConventionPassword->setText(QString::fromStdString(password));
    if (logic_.Lockout().Locked()) {
        btnConvention->setEnabled(false);
        btnConvention->setText(QString::fromStdString(logic_.Lockout().Caption()));
        tmrLogin.start();
    }
    edtConventionPassword->setFocus();
}

void Tfrm_LoginViewer::StopLockout(bool store) {
    if (store) logic_.StoreLockout();
    tmrLogin.stop();
    if (store) logic_.Lockout().Reset();
    btnConvention->setText(QStringLiteral("登 录"));
    btnConvention->setEnabled(true);
}

void Tfrm_LoginViewer::LeaveQRCodeLogin() {
    KV_TRACE("Tfrm_LoginViewer.LeaveQRCodeLogin");
    if (logic_.Mode() == lmQRCode) qr_->Abort();
}

void Tfrm_LoginViewer::EnterQRCodeLogin() {
    KV_TRACE("Tfrm_LoginViewer.EnterQRCodeLogin");
    try {
        if (!qrParam_) qrParam_ = GetIdentityManager()->NewQRCodeParam();
        qr_->Login(qrParam_.get());
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_LoginViewer.EnterQRCodeLogin]") + e.what());
    }
}

// ----- captcha, answers, events -----

void Tfrm_LoginViewer::ShowCaptchaControls(int page, bool show) {
    captchaShown_[page] = show;
    const bool account = page == kCaptchaAccount;
    QLineEdit* edit = account ? edtAccountYZM : edtYZM;
    edit->setVisible(show);
    (account ? imgAccountYZM : imgDeclareYZB)->setVisible(show);
    (account ? lblYzmErrAccount : lblYzmErrDeclare)->hide();
    edit->clear();
}

void Tfrm_LoginViewer::FetchCaptcha(int page) {
    QLabel* picture = page == kCaptchaAccount ? imgAccountYZM : imgDeclareYZB;
    QLabel* error = page == kCaptchaAccount ? lblYzmErrAccount : lblYzmErrDeclare;
    const std::string file = logic_.FetchCaptcha();
    QPixmap shot;
    if (!file.empty() && shot.load(QString::fromStdString(file))) {
        picture->setPixmap(shot);
        error->hide();
    } else {
        picture->setPixmap(RefreshPicture(40).scaled(120, 40));
        error->show();
    }
}

void Tfrm_LoginViewer::Apply(const TLoginStep& s) {
    static const std::pair<TLoginField, QLineEdit* Tfrm_LoginViewer::*> fields[] = {
        {lfAccount, &Tfrm_LoginViewer::edtAccount},          {lfPassword, &Tfrm_LoginViewer::edtPassword},
        {lfAccountCaptcha, &Tfrm_LoginViewer::edtAccountYZM}, {lfDeclarePassword, &Tfrm_LoginViewer::edtSBMM},
        {lfDeclareCaptcha, &Tfrm_LoginViewer::edtYZM},        {lfSetupPassword, &Tfrm_LoginViewer::edtpwPri},
        {lfSetupConfirm, &Tfrm_LoginViewer::edtpwAgn},        {lfOfflinePassword, &Tfrm_LoginViewer::edtConventionPassword}};
    for (const auto& [field, edit] : fields)
        if (field == s.Error) SetEditLook(this->*edit, elError);
    if (s.Ok) return Finish();
    if (s.FetchCaptcha) {
        const int page = s.FetchCaptcha;
        ShowCaptchaControls(page, s.ShowCaptcha);
        PostViewMessage(this, kMsgFetchCaptcha, page, logic_.Mode());
    }
}

void Tfrm_LoginViewer::Finish() {
    StopLockout(false);
    accept();
}

void Tfrm_LoginViewer::SetQRPicture(int state, const QPixmap& code) {
    qrState_ = state;
    imgQRCode->setPixmap(state == 1 ? code : RefreshPicture(180));
    imgQRCode->setCursor(state == 2 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Tfrm_LoginViewer::QRBusy(bool busy) {
    if (busy) setCursor(Qt::WaitCursor);
    else unsetCursor();
    for (QWidget* w : {static_cast<QWidget*>(imgQRCode), static_cast<QWidget*>(lblQRCodeToAccount)}) w->setEnabled(!busy);
}

void Tfrm_LoginViewer::OnQRCodeLoginEvent(int code, const std::string& picture) {
    KV_TRACE("Tfrm_LoginViewer.OnQRCodeLoginEvent");
    try {
        const bool onPage = logic_.Mode() == lmQRCode;
        IPtr<IErrorInfo> error = GetIdentityManager()->GetErrorInfo();
        const TQRCodeReaction r = QRCodeReaction(code, onPage, error ? error->GetErrorMsg() : std::string());
        if (code == qeCode) {
            QPixmap shot;
            if (shot.loadFromData(reinterpret_cast<const uchar*>(picture.data()), uint(picture.size()), "PNG")) {
                SetQRPicture(1, shot);
            } else {
                LogError("Tfrm_LoginViewer.QRCodeAcquireSucc 加载二维码图片失败：" + picture.substr(0, 64));
                SetQRPicture(2);
            }
        } else if (r.PictureState) {
            SetQRPicture(r.PictureState);
        }
        if (!r.Log.empty()) LogError(r.Log);
        if (!r.Message.empty()) GetUIService()->ShowInfo(r.Message);
        if (r.Ok) QTimer::singleShot(50, this, [this] { Finish(); });
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_LoginViewer.OnQRCodeLoginEvent]") + e.what());
    }
}

bool Tfrm_LoginViewer::event(QEvent* e) {
    if (TViewMessageEvent* m = TViewMessageEvent::Of(e)) {
        switch (m->Msg) {
            case kMsgQRCodeLoginEvent: OnQRCodeLoginEvent(int(m->WParam), m->Data); return true;
            case kMsgQRCodeBusy: QRBusy(m->WParam == 0); return true;
            case kMsgFetchCaptcha: FetchCaptcha(int(m->WParam)); return true;
            case kMsgSecurityTips: ShowSecurityTips(this); return true;
            default: break;
        }
    }
    return Tfrm_CustomDlgNew::event(e);
}

void Tfrm_LoginViewer::ToggleKeyboard(QLineEdit* edit) {
    TvirKeyboardForm* keyboard = GetVirKeyboard();
    if (keyboard->IsKeyboardShown()) keyboard->HideKeyboard();
    else keyboard->ShowFor(edit, true);
}

void Tfrm_LoginViewer::moveEvent(QMoveEvent* e) {
    Tfrm_CustomDlgNew::moveEvent(e);
    GetVirKeyboard()->FollowTarget();
}

bool Tfrm_LoginViewer::eventFilter(QObject* watched, QEvent* e) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->isEnabled()) {
        // Only the clerk entering or leaving the edit moves the keyboard: the
        // dialog's activation coming and going (a click on the keyboard, its
        // 关闭) would bring a closed keyboard back or hide it under the mouse.
        const bool keyed = (edit == edtPassword || edit == edtSBMM) && !WindowFocusChange(e);
        if (e->type() == QEvent::FocusIn) {
            SetEditLook(edit, elFocused);
            if (keyed) GetVirKeyboard()->ShowFor(edit, true);
        } else if (e->type() == QEvent::FocusOut) {
            SetEditLook(edit, elNormal);
            if (keyed) GetVirKeyboard()->HideKeyboard();
        }
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == imgQRCode && qrState_ == 2) {
            imgQRCode->clear();
            SetQRPicture(1);
            EnterQRCodeLogin();
            return true;
        }
        if ((watched == imgAccountYZM || watched == imgDeclareYZB) && static_cast<QWidget*>(watched)->isEnabled()) {
            auto* picture = static_cast<QWidget*>(watched);
            picture->setEnabled(false);
            GetIdentityManager()->ClearCaptcha();
            FetchCaptcha(watched == imgAccountYZM ? kCaptchaAccount : kCaptchaDeclare);
            picture->setEnabled(true);
            return true;
        }
    }
    return Tfrm_CustomDlgNew::eventFilter(watched, e);
}

void Tfrm_LoginViewer::OpenWebPage(const std::string& page, const char* missing) {
    const std::string url = TLoginViewerLogic::AppWebAddress(page);
    if (url.empty()) return GetUIService()->ShowInfo(missing);
    // Only an http(s) address reaches the browser.
    GetPlatformManager()->ShowWebPage(this, url, 0, 1);
}

namespace {

// The login view the company manager gets from ExtraInit: the dialog itself
// is made at its first showing, so that a run without a QApplication (the
// headless host) makes no widget.
class TLoginViewHandle : public ILoginView {
public:
    bool ShowLongin(const std::string& params) override {
        Tfrm_LoginViewer* view = View();
        return view && view->ShowLongin(params);
    }
    int ShowLogin(IPtr<IKjywrInfo>& company, const std::string& params) override {
        Tfrm_LoginViewer* view = View();
        return view ? view->ShowLogin(company, params) : -1;
    }

private:
    Tfrm_LoginViewer* View() {
        if (!view_ && qobject_cast<QApplication*>(QCoreApplication::instance())) view_ = new Tfrm_LoginViewer;
        return view_;
    }
    QPointer<Tfrm_LoginViewer> view_;
};

const bool g_registered = [] {
    ShellViewMakers().Login = []() -> ILoginView* { return new TLoginViewHandle; };
    return true;
}();

}  // namespace

}  // namespace kv::appmain
