#include "f_FrmCompanyDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QThread>

#include "f_BusinessIntf.h"
#include "f_CompanyAuth.h"
#include "f_CompanyServices.h"
#include "f_KitFont.h"
#include "f_PlatformManagerIntf.h"
#include "f_SBMMModSelector.h"
#include "f_frmLoginViewer.h"
#include "f_ShellViews.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

void CentreOnScreen(QWidget* w) {
    if (QScreen* s = QGuiApplication::primaryScreen())
        w->move(s->availableGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
}

}  // namespace

// ----- the new company -----

Tfrm_NewCompany_STD::Tfrm_NewCompany_STD(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_NewCompany_STD"));
    SetTitle(QStringLiteral("添加单位"));
    resize(560, 44 + 170 + 60);
    Caption(pnl_client, QStringLiteral("纳税人识别号："), 20, 40, 150);
    edtNSRSBH = Edit(pnl_client, 180, 40, 300, 20, QStringLiteral("请输入纳税人识别号"));
    imgNSRSBH = InfoImage(pnl_client, 490, 47,
                          QStringLiteral("即通常所说的\"税号\"，您可在单位[企业税务登记证]上查找本编号；"
                                         "办理了\"三证合一\"的企业，请输入社会信用代码。"));
    Caption(pnl_client, QStringLiteral("确认纳税人识别号："), 20, 95, 150);
    edtConfirm = new TNoPasteEdit(pnl_client);
    edtConfirm->setFont(KitFont(14));
    edtConfirm->setGeometry(180, 95, 300, 30);
    edtConfirm->setMaxLength(20);
    edtConfirm->setStyleSheet(edtNSRSBH->styleSheet());
    edtConfirm->setPlaceholderText(QStringLiteral("请再次输入纳税人识别号"));
    imgConfirm = InfoImage(pnl_client, 490, 102, QStringLiteral("请再次输入纳税人识别号。"));
    btnSave = Button(pnl_bottom, QStringLiteral("保存"), true, width() - 240, 12);
    btnClose = Button(pnl_bottom, QStringLiteral("关闭"), false, width() - 130, 12);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        btnSave->setEnabled(false);
        const bool ok = logic_.Save(Std(edtNSRSBH), Std(edtConfirm), GetUIService()->GetProgressView().get());
        btnSave->setEnabled(true);
        if (ok) return accept();
        if (logic_.Focus() == cfNumber) edtNSRSBH->setFocus();
        if (logic_.Focus() == cfConfirm) edtConfirm->setFocus();
    });
}

bool ShowNewCompany(QWidget* owner) {
    Tfrm_NewCompany_STD dialog(owner);
    CentreOnScreen(&dialog);
    return dialog.ShowModal() == QDialog::Accepted;
}

// ----- the declarer at the login -----

Tfrm_CZYDataCollect::Tfrm_CZYDataCollect(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_CZYDataCollect"));
    SetTitle(QStringLiteral("办税人员基本信息"));
    btn_Close->hide();
    resize(600, 44 + 330 + 60);
    Note(pnl_client,
         QStringLiteral("为厘清征纳双方责任，降低纳税人及办税人员在办税过程中涉及的税务风险，保障纳税人合法权益，"
                        "请您如实填写以下基本信息："),
         40, 16, 520, 48);
    const TOperatorEdits edits = OperatorEdits(pnl_client, 40, 160, 80, 55);
    edtXM = edits.XM, edtSJ = edits.SJ, edtGDDH = edits.GDDH, edtLXDZ = edits.LXDZ;
    btnSave = Button(pnl_bottom, QStringLiteral("保存"), true, width() - 130, 12);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        TOperatorStep step(TOperatorStep::okCollector);
        if (step.Save({Std(edtXM), Std(edtSJ), Std(edtGDDH), Std(edtLXDZ)})) return accept();
        if (step.Focus() == cfName) edtXM->setFocus();
        if (step.Focus() == cfMobile) edtSJ->setFocus();
    });
}

void Tfrm_CZYDataCollect::Fill() {
    const TOperatorInput in = LoadOperatorInput();
    edtXM->setText(Q(in.XM)), edtSJ->setText(Q(in.SJ)), edtGDDH->setText(Q(in.GDDH)), edtLXDZ->setText(Q(in.LXDZ));
}

bool Tfrm_CZYDataCollect::Collect() {
    KV_TRACE("Tfrm_CZYDataCollect.Collect");
    try {
        if (!OperatorCollectNeeded()) return false;
        Fill();
        CentreOnScreen(this);
        ShowModal();
        return true;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_CZYDataCollect.Collect", e);
        return false;
    }
}

// ----- the welcome picture -----

TfrmDkdjWelcome::TfrmDkdjWelcome(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmDkdjWelcome"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setFixedSize(799, 492);
    lblLoad = new QLabel(this);
    lblLoad->hide();
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
        const bool more = counter_.Tick();
        lblLoad->setText(Q(counter_.Text()));
        if (more) return;
        timer_.stop();
        accept();
    });
}

void TfrmDkdjWelcome::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    counter_ = TWelcomeCounter();
    std::string path = GetGlobalSubAppInfo()->GetImagesPath() + "login/login_welcome.png";
    if (GetPlatformManager()->GetSubAppCode() == "M7") path = StringReplace(path, "ARUKHD", "LUMKHD");
    picture_ = QFileInfo::exists(Q(path)) ? QPixmap(Q(path)) : QPixmap();
    QTimer::singleShot(500, this, [this] { timer_.start(); });
}

void TfrmDkdjWelcome::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull()) return p.drawPixmap(rect(), picture_);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(0x3A, 0x7B, 0xE8));
    fill.setColorAt(1, QColor(0x1C, 0x4E, 0xB5));
    p.fillRect(rect(), fill);
    p.setPen(Qt::white);
    p.setFont(KitFont(34, true));
    p.drawText(rect().adjusted(0, -40, 0, -40), Qt::AlignCenter, QStringLiteral("Marquene（扣缴端）"));
    p.setFont(KitFont(16));
    p.drawText(rect().adjusted(0, 60, 0, 60), Qt::AlignCenter, QStringLiteral("欢迎使用，正在进入系统……"));
}

int TfrmDkdjWelcome::ShowModal() {
    CentreOnScreen(this);
    return exec();
}

// ----- the declaration password of a company -----

TfrmLoginAuth::TfrmLoginAuth(TLoginAuthLogic& logic, QWidget* parent) : Tfrm_CustomDlgNew(parent), logic_(logic) {
    setObjectName(QStringLiteral("TfrmLoginAuth"));
    SetTitle(QStringLiteral("申报密码校验"));
    resize(520, 44 + 200 + 60);
    IKjywrInfo* c = logic.Company();
    Note(pnl_client, Q(Format("请输入【%s】的申报密码：", {c ? c->GetKJYWRMC() : std::string()})), 40, 20, 440, 28);
    Caption(pnl_client, QStringLiteral("申报密码："), 20, 60, 120);
    edtPassword = Edit(pnl_client, 150, 60, 300, 20);
    edtPassword->setEchoMode(QLineEdit::Password);
    lblCaptcha = Caption(pnl_client, QStringLiteral("验证码："), 20, 110, 120);
    edtCaptcha = Edit(pnl_client, 150, 110, 140, 6);
    imgCaptcha = new QLabel(pnl_client);
    imgCaptcha->setGeometry(300, 108, 150, 34);
    const bool captcha = logic.NeedsCaptcha();
    for (QWidget* w : std::initializer_list<QWidget*>{lblCaptcha, edtCaptcha, imgCaptcha}) w->setVisible(captcha);
    if (captcha) imgCaptcha->setPixmap(QPixmap(Q(logic.FetchCaptcha())));
    auto* forgot = new TLoginLink(QStringLiteral("忘记申报密码？"), pnl_client);
    forgot->setObjectName(QStringLiteral("lblFindSBMM"));
    connect(forgot, &TLoginLink::Click, this, [this] { ShowSBMMModSelector(this); });
    lblFindSBMM = forgot;
    PlaceFindLink();
    btnOK = Button(pnl_bottom, QStringLiteral("确定"), true, width() - 240, 12);
    btnCancel = Button(pnl_bottom, QStringLiteral("取消"), false, width() - 130, 12);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        const TLoginStep step = logic_.Confirm(Std(edtPassword), Std(edtCaptcha));
        if (step.Ok) return accept();
        if (step.ShowCaptcha) {
            lblCaptcha->show();
            edtCaptcha->show();
            imgCaptcha->show();
            imgCaptcha->setPixmap(QPixmap(Q(logic_.FetchCaptcha())));
            PlaceFindLink();
        }
    });
}

// Under the last input row shown.
void TfrmLoginAuth::PlaceFindLink() {
    lblFindSBMM->move(450 - lblFindSBMM->width(), edtCaptcha->isHidden() ? 100 : 150);
}

// ----- department filing lapsed -----

Tfrm_CancelDepHint::Tfrm_CancelDepHint(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_CancelDepHint"));
    SetTitle(QStringLiteral("重要提醒"));
    resize(520, 44 + 170 + 60);
    Note(pnl_client, QStringLiteral("尊敬的纳税人："), 40, 24, 440, 28);
    Note(pnl_client,
         QStringLiteral("您单位的“分部门申报功能”备案已失效，每个税款属期每张申报表仅允许进行一次申报，请合理安排个税扣缴申报。"),
         40, 58, 440, 52);
    auto* again = Note(pnl_client, QStringLiteral("若需要重新使用<b style='color:#F25541'>“分部门申报”</b>，请至税局大厅重新备案。"),
                       40, 114, 440, 28);
    again->setTextFormat(Qt::RichText);
    btnOK = Button(pnl_bottom, QStringLiteral("确定"), true, width() - 130, 12);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowCancelDepHint(QWidget* owner) {
    Tfrm_CancelDepHint hint(owner);
    CentreOnScreen(&hint);
    hint.ShowModal();
}

namespace {

bool MadeWithWindows() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

class TCollectHandle : public IOperatorCollectView {
public:
    bool Collect() override {
        if (!view_ && MadeWithWindows()) view_ = new Tfrm_CZYDataCollect;
        return view_ && view_->Collect();
    }

private:
    QPointer<Tfrm_CZYDataCollect> view_;
};

class TWelcomeHandle : public IWelcomeView {
public:
    int ShowModal() override {
        if (!view_ && MadeWithWindows()) view_ = new TfrmDkdjWelcome;
        return view_ ? view_->ShowModal() : 0;
    }

private:
    QPointer<TfrmDkdjWelcome> view_;
};

const bool g_registered = [] {
    ShellViewMakers().OperatorCollect = []() -> IOperatorCollectView* { return new TCollectHandle; };
    ShellViewMakers().Welcome = []() -> IWelcomeView* { return new TWelcomeHandle; };
    SetLoginAuthDialog([](TLoginAuthLogic& logic) {
        if (!MadeWithWindows()) return false;
        TfrmLoginAuth dialog(logic);
        CentreOnScreen(&dialog);
        return dialog.ShowModal() == QDialog::Accepted;
    });
    return true;
}();

}  // namespace

}  // namespace kv::appmain
