#include "f_FrmYKYJSelect.h"

#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>

#include "f_BusinessIntf.h"
#include "f_ImportDialogShare.h"
#include "f_KitFont.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

const auto& kWarning = TYKYJSelectLogic::kWarning;

QLabel* Text(const QString& text, QWidget* parent, int x, int y, int width, const char* style = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont());
    label->setGeometry(x, y, width, 24);
    if (style) label->setStyleSheet(style);
    return label;
}

TARURadioButton* Option(const QString& caption, QWidget* parent, int x, int y, int width) {
    auto* option = new TARURadioButton(caption, parent);
    option->setFont(KitFont());
    option->setGeometry(x, y, width, 26);
    return option;
}

}  // namespace

Tfrm_YKYJSelect::Tfrm_YKYJSelect(QWidget* parent) : TKitDialog(parent) {
    setObjectName("Tfrm_YKYJSelect");
    SetTitle(QStringLiteral("提示"));
    SetModuleCode("frmYTZXFJKCQR");
    resize(600, 300);
    QWidget* c = ClientArea();
    Text(QStringLiteral("温馨提示："), c, 40, 16, 520, "font-weight: bold;");
    Text(QString::fromUtf8(kWarning[0]) + QString::fromUtf8(kWarning[1]), c, 40, 44, 520, "color: #FF6600;");
    Text(QString::fromUtf8(kWarning[2]), c, 40, 68, 520, "color: #FF6600;");
    cbEnter = new QCheckBox(QStringLiteral("我确认需要进行自动预填"), c);
    cbEnter->setFont(KitFont());
    cbEnter->setGeometry(40, 104, 400, 26);
    Text(QStringLiteral("预填人员范围："), c, 40, 144, 130);
    rbfw1 = Option(QStringLiteral("所有人员"), c, 170, 143, 120);
    rbfw2 = Option(QStringLiteral("选中人员"), c, 300, 143, 120);
    rbfw1->setChecked(true);
    btnEnter = NewKitButton(QStringLiteral("确认"), pnl_Bottom, true);
    btnCanle = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnEnter->move(392, 12);
    btnCanle->move(492, 12);
    btnEnter->setEnabled(logic_.CanConfirm());
    connect(cbEnter, &QCheckBox::toggled, this, [this](bool ticked) {
        logic_.Tick(ticked);
        btnEnter->setEnabled(logic_.CanConfirm());
    });
    connect(rbfw1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) logic_.Choose(1);
    });
    connect(rbfw2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) logic_.Choose(2);
    });
    connect(btnEnter, &QPushButton::clicked, this, [this] { btnEnterClick(); });
    connect(btnCanle, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_YKYJSelect::Preset(int scope) {
    logic_ = TYKYJSelectLogic(scope);
    (logic_.Scope() == 2 ? rbfw2 : rbfw1)->setChecked(true);
}

void Tfrm_YKYJSelect::btnEnterClick() {
    try {
        if (logic_.Confirm()) accept();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJSelect.btnEnterClick", e);
    }
}

bool Tfrm_YKYJSelect::UpdateCurrentModule() {
    if (TKitDialog::UpdateCurrentModule()) return true;
    DescribeDialog(this, ModuleCode(), "提示", 4, WarningText(),
                   {{"QRZDTX", cbEnter, 6, "我确认需要进行自动预填"},
                    {"SYRY", rbfw1, 5, "所有人员"},
                    {"XZRY", rbfw2, 5, "选中人员"},
                    {"enter", btnEnter, 0, "确认"},
                    {"cancel", btnCanle, 0, "取消"}});
    return false;
}

int ShowYKYJSelect(int& scope, int& cover, std::string& message) {
    message.clear();
    Tfrm_YKYJSelect dialog;
    dialog.Preset(scope);
    const bool confirmed = dialog.ShowModal() == QDialog::Accepted;
    return dialog.Logic().Result(confirmed, scope, cover);
}

Tfrm_YKYJCheckRes::Tfrm_YKYJCheckRes(QWidget* parent) : TKitDialog(parent) {
    setObjectName("Tfrm_YKYJCheckRes");
    SetTitle(QStringLiteral("提示："));
    resize(700, 460);
    QWidget* c = ClientArea();
    Text(QStringLiteral("以下人员的专项附加扣除信息存在重复采集，请选择您需要的处理方式："), c, 30, 12, 640);
    rbJX = Option(QStringLiteral("继续预填，"), c, 30, 42, 110);
    QLabel* jx1 = Text(QStringLiteral("某个月份存在重复信息的，以纳税人采集的为准，房租和房贷同时采集的，"), c, 140, 43, 530);
    QLabel* jx2 = Text(QStringLiteral("则两项都不预填。"), c, 140, 65, 530);
    rbQX = Option(QStringLiteral("取消预填，"), c, 30, 94, 110);
    QLabel* qx = Text(QStringLiteral("先确认并处理完重复采集的信息后再预填。"), c, 140, 95, 530);
    for (QLabel* label : {jx1, jx2, qx}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    memoRes = new QPlainTextEdit(c);
    memoRes->setReadOnly(true);
    memoRes->setFont(KitFont());
    memoRes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoRes->setGeometry(30, 130, 640, 240);
    btnSave = NewKitButton(QStringLiteral("保存"), pnl_Bottom);
    btnCanle = NewKitButton(QStringLiteral("确定"), pnl_Bottom, true);
    btnSave->move(492, 12);
    btnCanle->move(592, 12);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCanle, &QPushButton::clicked, this, [this] { btnCanleClick(); });
    disconnect(btn_Close, nullptr, this, nullptr);
    connect(btn_Close, &TPNGImageButton::Click, this, [this] { CloseByTitleBar(); });
    jx1->setProperty("option", int(TYKYJCheckResLogic::chGoOn));
    jx2->setProperty("option", int(TYKYJCheckResLogic::chGoOn));
    qx->setProperty("option", int(TYKYJCheckResLogic::chCancel));
    connect(rbJX, &QRadioButton::toggled, this, [this](bool on) {
        if (on) logic_.Choose(TYKYJCheckResLogic::chGoOn);
    });
    connect(rbQX, &QRadioButton::toggled, this, [this](bool on) {
        if (on) logic_.Choose(TYKYJCheckResLogic::chCancel);
    });
}

void Tfrm_YKYJCheckRes::Choose(TYKYJCheckResLogic::TChoice choice) {
    (choice == TYKYJCheckResLogic::chGoOn ? rbJX : rbQX)->setChecked(true);
}

bool Tfrm_YKYJCheckRes::eventFilter(QObject* watched, QEvent* event) {
    // A click on an explanation chooses its option.
    if (event->type() == QEvent::MouseButtonRelease && watched->property("option").isValid())
        Choose(TYKYJCheckResLogic::TChoice(watched->property("option").toInt()));
    return TKitDialog::eventFilter(watched, event);
}

void Tfrm_YKYJCheckRes::btnCanleClick() {
    if (logic_.Confirm()) accept();
}

void Tfrm_YKYJCheckRes::CloseByTitleBar() {
    logic_.CloseByTitleBar();
    Choose(logic_.Choice());
    reject();
}

void Tfrm_YKYJCheckRes::btnSaveClick() {
    std::vector<std::string> lines;
    for (const QString& line : memoRes->toPlainText().split('\n')) lines.push_back(line.toStdString());
    TYKYJCheckResLogic::SaveLines(lines, QDir::currentPath().toStdString());
}

bool ShowYKYJCheckRes(const QStringList& lines) {
    Tfrm_YKYJCheckRes dialog;
    dialog.memoRes->setPlainText(lines.join('\n'));
    dialog.ShowModal();
    return dialog.Logic().GoOn();
}

}  // namespace kv
