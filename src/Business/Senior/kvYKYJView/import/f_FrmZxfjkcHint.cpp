#include "f_FrmZxfjkcHint.h"

#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_ImportDialogShare.h"
#include "f_KitFont.h"
#include "f_UIIntf.h"
#include "f_ZxfjkcReportLogic.h"

namespace kv {
namespace {

constexpr const char* kHintText =
    "为避免员工通过其他渠道采集的专项附加扣除信息发生未扣、漏扣的情况，建议通\r\n"
    "过【专项附加扣除信息采集】菜单进行【下载更新】后，再进行【税款计算】。如\r\n"
    "确实无需下载更新的，请忽略本提示。";

QLabel* Text(const QString& text, QWidget* parent, int x, int y, int width, int height = 22) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFont());
    label->setGeometry(x, y, width, height);
    return label;
}

// A block of the report's head: the bold heading and its two lines.
QWidget* Block(QWidget* parent, const QString& heading, const QString& line1, const QString& line2) {
    auto* block = new QWidget(parent);
    block->setFixedHeight(50);
    QLabel* title = Text(heading, block, 30, 2, 600);
    title->setStyleSheet("color: #FFA008; font-weight: bold;");
    Text(line1 + line2, block, 30, 26, 700);
    return block;
}

}  // namespace

Tfrm_ZxfjkcHint::Tfrm_ZxfjkcHint(QWidget* parent) : TKitDialog(parent) {
    setObjectName("Tfrm_ZxfjkcHint");
    SetTitle(QStringLiteral("提示"));
    SetModuleCode("frmOptHintForm");
    resize(640, 240);
    btn_Close->hide();
    lbl_SRE = Text(QString::fromUtf8(kHintText).replace("\r\n", "\n"), ClientArea(), 30, 20, 580, 80);
    lbl_SRE->setWordWrap(false);
    chk1 = new QCheckBox(QStringLiteral("本月不再提示"), pnl_Bottom);
    chk1->setFont(KitFont());
    chk1->move(30, 18);
    btnSave = NewKitButton(QStringLiteral("确定"), pnl_Bottom, true);
    btnSave->move(532, 12);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
}

void Tfrm_ZxfjkcHint::btnSaveClick() {
    try {
        TZxfjkcReportLogic::ConfirmHint(chk1->isChecked());
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ZxfjkcHint.btnSaveClick", e);
    }
    accept();
}

bool Tfrm_ZxfjkcHint::UpdateCurrentModule() {
    if (TKitDialog::UpdateCurrentModule()) return true;
    DescribeDialog(this, ModuleCode(), "提示", 2, kHintText, {{"enter", btnSave, 0, "确定"}});
    return false;
}

TFrm_YKYJZxfjkcTS::TFrm_YKYJZxfjkcTS(QWidget* parent) : TKitDialog(parent) {
    setObjectName("TFrm_YKYJZxfjkcTS");
    SetTitle(QStringLiteral("提示"));
    resize(760, 480);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlTOP = new QWidget(ClientArea());
    pnlTOP->setFixedHeight(TZxfjkcReportLogic::kBothHeight);
    auto* top = new QVBoxLayout(pnlTOP);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    pnlHint = new QWidget(pnlTOP);
    pnlHint->setFixedHeight(25);
    Text(QStringLiteral("当前申报表存在以下情形，请确认："), pnlHint, 30, 4, 600);
    pnlLZRY = Block(pnlTOP, QStringLiteral("离职人员未享受专项附加扣除"),
                    QStringLiteral("之前月份有享受，但因离职，已不继续累计专项附加扣除，造成本"),
                    QStringLiteral("月预填未享受，请按政策规定计算和填写扣除额。"));
    pnlNoZK = Block(pnlTOP, QStringLiteral("未采集专项附加扣除信息但享受了扣除"),
                    QStringLiteral("根据相关政策，应先采集再享受，请确认是否已采集并报"),
                    QStringLiteral("送，或是否已及时点击下载更新。"));
    top->addWidget(pnlHint);
    top->addWidget(pnlLZRY);
    top->addWidget(pnlNoZK);
    top->addStretch();
    pnlContent = new QWidget(ClientArea());
    auto* content = new QVBoxLayout(pnlContent);
    content->setContentsMargins(30, 6, 30, 6);
    mmInfo = new QPlainTextEdit(pnlContent);
    mmInfo->setReadOnly(true);
    mmInfo->setFont(KitFont());
    mmInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    content->addWidget(mmInfo);
    layout->addWidget(pnlTOP);
    layout->addWidget(pnlContent, 1);
    chkBYBZTS = new QCheckBox(QStringLiteral("本月不再提示"), pnl_Bottom);
    chkBYBZTS->setFont(KitFont());
    chkBYBZTS->move(30, 18);
    btnSave = NewKitButton(QStringLiteral("保存提示"), pnl_Bottom);
    btnJXSS = NewKitButton(QStringLiteral("继续算税"), pnl_Bottom, true);
    btnZBSS = NewKitButton(QStringLiteral("暂不算稅"), pnl_Bottom);
    btnSave->move(452, 12);
    btnJXSS->move(552, 12);
    btnZBSS->move(652, 12);
    connect(chkBYBZTS, &QCheckBox::clicked, this, [this] { chkBYBZTSClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnJXSS, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnZBSS, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_YKYJZxfjkcTS::ShowReport(const TZxfjkcReport& report) {
    QStringList texts;
    for (const std::string& line : report.Lines) texts << QString::fromStdString(line);
    mmInfo->setPlainText(texts.join('\n'));
    pnlLZRY->setVisible(report.Left);
    pnlNoZK->setVisible(report.Uncollected);
    pnlTOP->setFixedHeight(report.TopHeight);
}

std::vector<std::string> TFrm_YKYJZxfjkcTS::Lines() const {
    std::vector<std::string> lines;
    for (const QString& line : mmInfo->toPlainText().split('\n')) lines.push_back(line.toStdString());
    return lines;
}

void TFrm_YKYJZxfjkcTS::chkBYBZTSClick() {
    try {
        TZxfjkcReportLogic::TickReport(chkBYBZTS->isChecked());
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJZxfjkcTS.chkBYBZTSClick", e);
    }
}

void TFrm_YKYJZxfjkcTS::btnSaveClick() {
    try {
        TZxfjkcReportLogic::SaveReport(Lines());
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJZxfjkcTS.btnSaveClick", e);
    }
}

void ShowFrmZxfjkcHintInZCGZXJ() {
    TLogScope trace("ShowFrmZxfjkcHintInZCGZXJ");
    try {
        Tfrm_ZxfjkcHint dialog;
        dialog.ShowModal();
    } catch (const std::exception& e) {
        LogMethodError("ShowFrmZxfjkcHintInZCGZXJ", e);
    }
}

void ShowZxfjkcHintInZCGZXJ() {
    TLogScope trace("ShowZxfjkcHintInZCGZXJ");
    try {
        if (!TZxfjkcReportLogic::Silenced(TZxfjkcReportLogic::kHintKey)) ShowFrmZxfjkcHintInZCGZXJ();
    } catch (const std::exception& e) {
        LogMethodError("ShowZxfjkcHintInZCGZXJ", e);
    }
}

int ShowYkyjZxfjkcTS(IARU_YKYJ_TaxItemManagerGZXJ* wages) {
    TLogScope trace("ShowYkyjZxfjkcTS");
    int result = 1;
    try {
        TZxfjkcReport report;
        if (!wages || !TZxfjkcReportLogic::Check(*wages, report)) return 1;
        TFrm_YKYJZxfjkcTS dialog;
        dialog.ShowReport(report);
        result = dialog.ShowModal() == QDialog::Accepted ? 1 : 2;
    } catch (const std::exception& e) {
        LogMethodError("ShowYkyjZxfjkcTS", e);
    }
    return result;
}

int ShowYkyjZxfjkcTS() {
    try {
        IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
        IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = category ? category->GetTaxItemManagerGZXJ() : nullptr;
        if (wages && !wages->IsInitialized() && wages->Init() != 0) return 1;
        return ShowYkyjZxfjkcTS(wages.get());
    } catch (const std::exception& e) {
        LogMethodError("ShowYkyjZxfjkcTS", e);
        return 1;
    }
}

}  // namespace kv
