#include "f_FrmDeclareSecuritySet.h"

#include <QHBoxLayout>

#include "f_DeclarePassword.h"
#include "f_KitFont.h"
#include "f_LoginDialogs.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

QLabel* Text(const QString& text, QWidget* parent, int size = 14) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(size));
    l->setWordWrap(true);
    return l;
}

}  // namespace

Tfrm_DeclareSecuritySet::Tfrm_DeclareSecuritySet(QWidget* parent)
    : TSettingsPage(parent), logic_(SettingsServices()) {
    setObjectName("Tfrm_DeclareSecuritySet");
    setWindowTitle("申报安全设置");
    btnSave = AddToolAction("保存");
    pnlTime = new QWidget(ModuleToolbar);
    auto* timeRow = new QHBoxLayout(pnlTime);
    timeRow->setContentsMargins(12, 0, 0, 0);
    lblTime = Text("", pnlTime);
    lblTime->setStyleSheet("color:" + ToQColor(0x4155FC).name());
    timeRow->addWidget(lblTime);
    ModuleToolbar->addWidget(pnlTime);
    pnlTime->hide();
    auto* heading = Text("申报安全设置", Body(), 15);
    heading->setFont(KitFont(15, true));
    BodyLayout()->addWidget(heading);
    auto* row = new QHBoxLayout;
    row->addWidget(Text("申报安全类型：", Body()));
    cbbCertType = new QComboBox(Body());
    cbbCertType->setFont(KitFont(14));
    cbbCertType->setMinimumSize(260, 30);
    row->addWidget(cbbCertType);
    btnModify = KitButton("修改密码", Body());
    row->addWidget(btnModify);
    row->addStretch();
    BodyLayout()->addLayout(row);
    chkQZAQYZ = new QCheckBox("登录系统后强制安全验证", Body());
    chkQZAQYZ->setFont(KitFont(14));
    chkQZAQYZ->hide();
    BodyLayout()->addWidget(chkQZAQYZ);
    BodyLayout()->addStretch();
    tmrSBMM = new QTimer(this);
    tmrSBMM->setInterval(1000);
    connect(tmrSBMM, &QTimer::timeout, this, &Tfrm_DeclareSecuritySet::TickCountDown);
    connect(btnSave, &QAction::triggered, this, &Tfrm_DeclareSecuritySet::DoSave);
    connect(cbbCertType, &QComboBox::activated, this, [this](int index) {
        logic_.Select(index);
        UpdatePage();
    });
    connect(chkQZAQYZ, &QCheckBox::toggled, this, [this](bool on) { logic_.SetForced(on); });
    connect(btnModify, &QPushButton::clicked, this, [] {
        ModifyDeclareCode(GetGlobalKjywrInfo().get(), [] { return ShowModifySBMM(nullptr); });
    });
    if (logic_.CountingDown()) {
        btnSave->setEnabled(false);
        lblTime->setText(QString::fromStdString(logic_.CountDownText()));
        pnlTime->show();
        tmrSBMM->start();
    }
}

Tfrm_DeclareSecuritySet::~Tfrm_DeclareSecuritySet() {
    try {
        logic_.StoreCountDown();
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_DeclareSecuritySet.FormDestroy]") + e.what());
    }
}

void Tfrm_DeclareSecuritySet::showEvent(QShowEvent* e) {
    TSettingsPage::showEvent(e);
    if (loaded_) return;
    std::string message;
    cbbCertType->clear();
    if (!logic_.LoadTypes(message)) {
        if (!message.empty()) SettingsServices().ShowInfo(message);
        UpdatePage();
        return;
    }
    for (const TCryptTypeItem& item : logic_.Items())
        cbbCertType->addItem(QString::fromStdString(item.Desc), QString::fromStdString(item.Code));
    cbbCertType->setCurrentIndex(logic_.Selected());
    loaded_ = true;
    UpdatePage();
}

void Tfrm_DeclareSecuritySet::UpdatePage() {
    chkQZAQYZ->setChecked(logic_.Forced());
    btnModify->setVisible(logic_.ModifyVisible());
}

void Tfrm_DeclareSecuritySet::DoSave() {
    btnSave->setEnabled(false);
    logic_.Save();
    btnSave->setEnabled(!pnlTime->isVisible());
}

void Tfrm_DeclareSecuritySet::TickCountDown() {
    if (logic_.Tick()) {
        lblTime->setText(QString::fromStdString(logic_.CountDownText()));
        return;
    }
    tmrSBMM->stop();
    btnSave->setEnabled(true);
    pnlTime->hide();
}

TfrmARUKHDFixMgr::TfrmARUKHDFixMgr(QWidget* parent) : TSettingsPage(parent), logic_(SettingsServices()) {
    setObjectName("TfrmARUKHDFixMgr");
    setWindowTitle("系统修复");
    ModuleToolbar->hide();
    BodyLayout()->addWidget(HighlightedText({"系统使用过程中，如出现", "异常、模板文件找不到",
                                             "等情况，且无法自行解决时，推荐您"},
                                            Body()));
    auto* row = new QHBoxLayout;
    lblDownload = new QLabel("<a href='#'>【下载安装包】</a>", Body());
    lblDownload->setFont(KitFont(14));
    lblDownload->setCursor(Qt::PointingHandCursor);
    row->addWidget(lblDownload);
    row->addWidget(Text("获取最新安装包进行修复安装。", Body()));
    row->addStretch();
    BodyLayout()->addLayout(row);
    BodyLayout()->addWidget(Text("您也可以点击下方【自动修复】按钮进行修复。自动修复不会影响您的数据。", Body()));
    auto* note = Text("修复过程中，系统将会自动退出。修复完成后，将会自动重启。", Body());
    note->setStyleSheet("color:" + ToQColor(0x999999).name());
    BodyLayout()->addWidget(note);
    btnFix = KitButton("自动修复", Body());
    BodyLayout()->addWidget(btnFix, 0, Qt::AlignLeft);
    BodyLayout()->addStretch();
    connect(btnFix, &QPushButton::clicked, this, [this] { logic_.Repair(); });
    connect(lblDownload, &QLabel::linkActivated, this, [this] { logic_.OpenInstallPackage(); });
}

}  // namespace kv::appmain
