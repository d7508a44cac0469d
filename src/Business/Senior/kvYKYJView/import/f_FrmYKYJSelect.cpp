#include "f_FrmYKYJSelect.h"

#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_ImportDialogShare.h"
#include "f_KitFont.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

const char* const kWarning[] = {"本税款所属期已计税并据以发放工资的，请勿重新预填，", "避免因专",
                                "项附加扣除信息变化导致重新计算的税款与此前代扣税款不一致。"};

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

std::string Tfrm_YKYJSelect::WarningText() { return std::string(kWarning[0]) + kWarning[1] + kWarning[2]; }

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
    btnEnter->setEnabled(false);
    connect(cbEnter, &QCheckBox::toggled, btnEnter, &QPushButton::setEnabled);
    connect(btnEnter, &QPushButton::clicked, this, [this] { btnEnterClick(); });
    connect(btnCanle, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_YKYJSelect::btnEnterClick() {
    try {
        if (rbfw1->isChecked() || rbfw2->isChecked()) {
            accept();
            return;
        }
        GetUIService()->ShowInfo("请选择本次自动预填的人员范围。");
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
    (scope == 2 ? dialog.rbfw2 : dialog.rbfw1)->setChecked(true);
    if (dialog.ShowModal() != QDialog::Accepted) return 2;
    if (dialog.rbfw1->isChecked()) scope = 1;
    if (dialog.rbfw2->isChecked()) scope = 2;
    cover = 1;
    return 1;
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
    jx1->setProperty("option", 1);
    jx2->setProperty("option", 1);
    qx->setProperty("option", 2);
}

bool Tfrm_YKYJCheckRes::eventFilter(QObject* watched, QEvent* event) {
    // A click on an explanation chooses its option.
    if (event->type() == QEvent::MouseButtonRelease && watched->property("option").isValid())
        (watched->property("option").toInt() == 1 ? rbJX : rbQX)->setChecked(true);
    return TKitDialog::eventFilter(watched, event);
}

void Tfrm_YKYJCheckRes::btnCanleClick() {
    if (rbJX->isChecked() || rbQX->isChecked()) {
        accept();
        return;
    }
    GetUIService()->ShowInfo("请先选择处理方式后，再点击【确定】按钮。");
}

void Tfrm_YKYJCheckRes::CloseByTitleBar() {
    rbQX->setChecked(true);
    reject();
}

std::string Tfrm_YKYJCheckRes::TxtFileName(const std::string& name) {
    const std::filesystem::path path(name);
    if (!path.has_extension()) return name + ".txt";
    return std::filesystem::path(path).replace_extension(".txt").string();
}

void Tfrm_YKYJCheckRes::btnSaveClick() {
    try {
        std::string name = QDir::currentPath().left(3).toStdString();
        if (!GetUIService()->SaveFileDialog(name, "保存", "", "*.txt|*.txt")) return;
        name = TxtFileName(name);
        std::vector<std::string> lines;
        for (const QString& line : memoRes->toPlainText().split('\n')) lines.push_back(line.toStdString());
        GetUIService()->ShowInfo(SaveTextLines(lines, name) ? "保存成功" : "保存失败");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCheckRes.btnSaveClick", e);
        GetUIService()->ShowInfo("保存失败");
    }
}

bool ShowYKYJCheckRes(const QStringList& lines) {
    Tfrm_YKYJCheckRes dialog;
    dialog.memoRes->setPlainText(lines.join('\n'));
    dialog.ShowModal();
    return !dialog.rbQX->isChecked();
}

}  // namespace kv
