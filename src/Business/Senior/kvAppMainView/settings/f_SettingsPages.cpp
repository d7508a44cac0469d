#include "f_SettingsPages.h"

#include <QCloseEvent>
#include <QHBoxLayout>

#include "f_KitFont.h"

namespace kv::appmain {
namespace {

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(15, true));
    return l;
}

QCheckBox* CheckBox(const QString& text, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setFont(KitFont(14));
    return c;
}

// The tax base's choice: "通过网络，从【税务局端】获取…" and its local twin.
QString TaxBaseText(const char* how, const char* where) {
    return QString::fromUtf8(how) + "，从" + QString::fromUtf8(where) +
           "获取上一属期的申报表，对收入、费用、减除费用、专项扣除等信息实现累计，进行税款计算。";
}

}  // namespace

Tfrm_DeclareModeSet::Tfrm_DeclareModeSet(QWidget* parent)
    : TSettingsPage(parent), logic_(SettingsServices()) {
    setObjectName("Tfrm_DeclareModeSet");
    setWindowTitle("申报模式设置");
    btnSave = AddToolAction("保存");
    BodyLayout()->addWidget(Heading("申报模式设置", Body()));
    Net = new TChoicePanel("网络申报", "通过在线方式进行申报，请确认本地网络可正常连接税局。", Body());
    Media = new TChoicePanel("介质申报",
                             "未连接互联网时，可通过Tarvesk软件完成申报表填写，并导出介质申报文件至办税大厅申报。",
                             Body());
    PairChoices(Net, Media);
    BodyLayout()->addWidget(Net);
    BodyLayout()->addWidget(Media);
    BodyLayout()->addStretch();
    connect(btnSave, &QAction::triggered, this, &Tfrm_DeclareModeSet::DoSave);
    ApplySkin();
}

// The page's own skin replaces the base's.
void Tfrm_DeclareModeSet::ApplySkin() { ApplyModuleSkin(); }

void Tfrm_DeclareModeSet::showEvent(QShowEvent* e) {
    TSettingsPage::showEvent(e);
    logic_.FirstShow();
    ShowChoice();
}

void Tfrm_DeclareModeSet::ShowChoice() { (logic_.NetChecked() ? Net : Media)->SetChecked(true); }

void Tfrm_DeclareModeSet::DoSave() {
    btnSave->setEnabled(false);
    logic_.Check(Net->Checked());
    logic_.Save();
    ShowChoice();
    btnSave->setEnabled(true);
}

Tfrm_PayTaxModelSet::Tfrm_PayTaxModelSet(QWidget* parent) : TSettingsPage(parent), logic_(SettingsServices()) {
    setObjectName("Tfrm_PayTaxModelSet");
    setWindowTitle("缴款模式设置");
    btnSave = AddToolAction("保存");
    BodyLayout()->addWidget(Heading("缴税模式设置", Body()));
    Agreement = new TChoicePanel("三方协议缴款（推荐）", "", Body());
    Voucher = new TChoicePanel("“银行端查询缴税凭证”缴款",
                               "注意：本缴款模式下，已打印缴款凭证而未完成缴款前，请不要切换缴款方式，否则将无法完成缴款。",
                               Body());
    PairChoices(Agreement, Voucher);
    BodyLayout()->addWidget(Agreement);
    BodyLayout()->addWidget(Voucher);
    BodyLayout()->addStretch();
    connect(btnSave, &QAction::triggered, this, &Tfrm_PayTaxModelSet::DoSave);
    ApplySkin();
}

void Tfrm_PayTaxModelSet::ApplySkin() {
    TSettingsPage::ApplySkin();
    ApplyModuleSkin();
}

void Tfrm_PayTaxModelSet::showEvent(QShowEvent* e) {
    TSettingsPage::showEvent(e);
    logic_.Show();
    (logic_.AgreementChecked() ? Agreement : Voucher)->SetChecked(true);
}

void Tfrm_PayTaxModelSet::DoSave() {
    logic_.Check(Agreement->Checked());
    logic_.Save();
}

Tfrm_TaxBaseSource::Tfrm_TaxBaseSource(QWidget* parent) : TSettingsPage(parent), logic_(SettingsServices()) {
    setObjectName("Tfrm_TaxBaseSource");
    setWindowTitle("算税方式设置");
    ModuleToolbar->hide();
    BodyLayout()->addWidget(Heading("综合所得预扣预缴累计算税方式：", Body()));
    Online = new TChoicePanel("在线算税", TaxBaseText("通过网络", "【税务局端】"), Body());
    Local = new TChoicePanel("离线算税", TaxBaseText("无需网络", "【系统本地】"), Body());
    PairChoices(Online, Local);
    BodyLayout()->addWidget(Online);
    BodyLayout()->addWidget(Local);
    btnOK = KitButton("确定", Body());
    BodyLayout()->addWidget(btnOK, 0, Qt::AlignLeft);
    BodyLayout()->addStretch();
    connect(btnOK, &QPushButton::clicked, this, &Tfrm_TaxBaseSource::Confirm);
}

void Tfrm_TaxBaseSource::showEvent(QShowEvent* e) {
    TSettingsPage::showEvent(e);
    logic_.Show();
    (logic_.OnlineChecked() ? Online : Local)->SetChecked(true);
}

void Tfrm_TaxBaseSource::Confirm() {
    btnOK->setEnabled(false);
    logic_.Check(Online->Checked());
    logic_.Confirm();
    btnOK->setEnabled(true);
}

Tfrm_AmendBackup::Tfrm_AmendBackup(QWidget* parent) : TSettingsPage(parent), logic_(SettingsServices()) {
    setObjectName("Tfrm_AmendBackup");
    setWindowTitle("往期更正申报自动导出");
    ModuleToolbar->hide();
    chkAmend = CheckBox("启用往期更正申报自动导出功能", Body());
    chkAmend->setFont(KitFont(15, true));
    BodyLayout()->addWidget(chkAmend);
    BodyLayout()->addWidget(HighlightedText({"启用该功能后，对", "【综合所得申报表】", "进行", "【更正申报】",
                                             "时，如果该属期后的申报表也已申报，则会", "自动",
                                             "将该属期更正前的申报表", "导出到Excel", "文件中。"},
                                            Body()));
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel("备份路径选择：", Body());
    caption->setFont(KitFont(14));
    edtPath = new QLineEdit(Body());
    edtPath->setReadOnly(true);
    edtPath->setFont(KitFont(14));
    edtPath->setMinimumWidth(360);
    btnChoose = KitButton("选择", Body());
    row->addWidget(caption);
    row->addWidget(edtPath, 1);
    row->addWidget(btnChoose);
    BodyLayout()->addLayout(row);
    btnSave = KitButton("保存", Body());
    BodyLayout()->addWidget(btnSave, 0, Qt::AlignLeft);
    BodyLayout()->addStretch();
    connect(chkAmend, &QCheckBox::toggled, this, [this](bool on) { logic_.SetEnabled(on); });
    connect(btnChoose, &QPushButton::clicked, this, [this] {
        if (logic_.ChooseFolder()) edtPath->setText(QString::fromStdString(logic_.Folder()));
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { logic_.Save(); });
}

Tfrm_AmendBackup::~Tfrm_AmendBackup() {
    try {
        if (!asked_) logic_.BeforeClose();
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_AmendBackup.FormDestroy]") + e.what());
    }
}

void Tfrm_AmendBackup::showEvent(QShowEvent* e) {
    TSettingsPage::showEvent(e);
    logic_.Show();
    chkAmend->setChecked(logic_.Enabled());
    edtPath->setText(QString::fromStdString(logic_.Folder()));
}

void Tfrm_AmendBackup::closeEvent(QCloseEvent* e) {
    asked_ = true;
    logic_.BeforeClose();
    TSettingsPage::closeEvent(e);
}

TFrm_ZXFJKCDownload::TFrm_ZXFJKCDownload(QWidget* parent) : TSettingsPage(parent), logic_(SettingsServices()) {
    setObjectName("TFrm_ZXFJKCDownload");
    setWindowTitle("专项附加扣除信息下载");
    ModuleToolbar->hide();
    BodyLayout()->addWidget(Heading("注意事项：", Body()));
    BodyLayout()->addWidget(HighlightedText({"1：该功能是从", "税务局端", "下载更新当前系统", "所有员工", "的专项附加扣除信息；"}, Body()));
    BodyLayout()->addWidget(HighlightedText({"2：信息下载存在", "一至三天", "的延迟，如下载不到请", "隔天", "重试；"}, Body()));
    BodyLayout()->addWidget(HighlightedText({"3：当前采集来源为", "【纳税人】", "的信息将以本次下载的为准。"}, Body()));
    chkKnow = CheckBox("我已清楚上述提醒内容，确认要下载更新。", Body());
    BodyLayout()->addWidget(chkKnow);
    btnOK = KitButton("确认", Body());
    btnOK->setEnabled(false);
    BodyLayout()->addWidget(btnOK, 0, Qt::AlignLeft);
    BodyLayout()->addStretch();
    connect(chkKnow, &QCheckBox::toggled, this, [this](bool on) {
        logic_.SetUnderstood(on);
        btnOK->setEnabled(logic_.CanConfirm());
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        btnOK->setEnabled(false);
        logic_.Confirm();
        btnOK->setEnabled(logic_.CanConfirm());
    });
}

}  // namespace kv::appmain
