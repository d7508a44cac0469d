#include "f_FrmImportConfig.h"

#include "f_BusinessIntf.h"
#include "f_ImportDialogShare.h"
#include "f_KitFont.h"

namespace kv {
namespace {

constexpr int kSmallButtonWidth = 88;
constexpr int kButtonGap = 12;

}  // namespace

TFrm_AccuLaborImportConfig::TFrm_AccuLaborImportConfig(IARU_YKYJ_TaxItemManager* manager, QWidget* parent)
    : TKitDialog(parent), manager_(manager) {
    setObjectName("TFrm_AccuLaborImportConfig");
    resize(560, 300);
    lblTitle = new QLabel(ClientArea());
    lblTitle->setFont(KitFont());
    lblTitle->setGeometry(40, 16, 480, 24);
    lblTitle->setStyleSheet("font-weight: bold;");
    RBtnImport = AddOption(QStringLiteral("  标准模板导入"), 92);
    RBtn0GZ = AddOption(QStringLiteral("  生成零报酬记录，用户手工修改"), 132);
    btnOk = NewKitButton(QStringLiteral("导入"), pnl_Bottom, true);
    btnBtnClose = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnBtnClose->move(width() - 20 - btnBtnClose->width(), 12);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnBtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(RBtnImport, &QRadioButton::clicked, this, [this] { Choose(RBtnImport, 2, QStringLiteral("导入")); });
    connect(RBtn0GZ, &QRadioButton::clicked, this, [this] { Choose(RBtn0GZ, 3, QStringLiteral("立即生成数据")); });
}

TARURadioButton* TFrm_AccuLaborImportConfig::AddOption(const QString& caption, int y) {
    auto* option = new TARURadioButton(caption, ClientArea());
    option->setFont(KitFont());
    option->setGeometry(60, y, 460, 26);
    return option;
}

int TFrm_AccuLaborImportConfig::ConfirmWidth(const QString& caption, int fontHeight) {
    return caption.size() < 3 ? kSmallButtonWidth : int(caption.size()) * std::abs(fontHeight) + 24;
}

void TFrm_AccuLaborImportConfig::Choose(TARURadioButton* option, int number, const QString& confirm) {
    option->setChecked(true);
    option_ = number;
    btnOk->setText(confirm);
    btnOk->setFixedWidth(ConfirmWidth(confirm, btnOk->font().pixelSize() > 0 ? btnOk->font().pixelSize() : 14));
    btnOk->move(btnBtnClose->x() - kButtonGap - btnOk->width(), btnBtnClose->y());
}

void TFrm_AccuLaborImportConfig::InitImportForm(const std::string& month) {
    const QString caption = QString::fromStdString(manager_ ? manager_->GetCaption() : std::string());
    SetTitle(caption);
    lblTitle->setText(caption);
    Choose(RBtnImport, 2, QStringLiteral("导入"));
    month_ = month;
}

TFrm_ImportConfig::TFrm_ImportConfig(IARU_YKYJ_TaxItemManager* manager, QWidget* parent)
    : TFrm_AccuLaborImportConfig(manager, parent) {
    setObjectName("TFrm_ImportConfig");
    SetModuleCode("frmZCGZXJSDDR");
    RBtnLSYF = AddOption(QStringLiteral("  复制上月当期数据（不包含专项附加扣除数据，用户需手工补充）"), 52);
    RBtnImport->move(RBtnImport->x(), 124);
    RBtn0GZ->move(RBtn0GZ->x(), 164);
    RBtn0GZ->setText(QStringLiteral("  生成零工资记录，用户手工修改"));
    lblWXTS = new QLabel(QStringLiteral("暂无上月数据，无法复制"), ClientArea());
    lblWXTS->setFont(KitFont());
    lblWXTS->setStyleSheet("color: #FF6600;");
    lblWXTS->setGeometry(110, 82, 300, 24);
    imgTips = new QLabel(QStringLiteral("!"), ClientArea());
    imgTips->setGeometry(88, 82, 18, 24);
    imgTips->setStyleSheet("color: #FF6600; font-weight: bold;");
    connect(RBtnLSYF, &QRadioButton::clicked, this, [this] { Choose(RBtnLSYF, 1, QStringLiteral("立即复制数据")); });
}

void TFrm_ImportConfig::InitImportForm(const std::string& month) {
    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = Supports<IARU_YKYJ_TaxItemManagerGZXJ>(manager_);
    const bool canCopy = wages && wages->CanImportFromPreMonth(month);
    RBtnLSYF->setEnabled(canCopy);
    lblWXTS->setVisible(!canCopy);
    imgTips->setVisible(!canCopy);
    TFrm_AccuLaborImportConfig::InitImportForm(month);
}

bool TFrm_ImportConfig::UpdateCurrentModule() {
    if (TKitDialog::UpdateCurrentModule()) return true;
    DescribeDialog(this, ModuleCode(), lblSysTitle->text().toStdString(), 4, {},
                   {{"BZMBDR", RBtnImport, 5, "标准模板导入按钮"}, {"DRSJ", btnOk, 0, "导入"}});
    return false;
}

namespace {

template <class Dialog>
int ShowOptions(const char* name, std::string& month, int& option, IARU_YKYJ_TaxItemManager* manager) {
    option = 0;
    try {
        Dialog dialog(manager);
        dialog.InitImportForm(month);
        if (dialog.ShowModal() != QDialog::Accepted) return 0;
        month = dialog.Month();
        option = dialog.Option();
        return 1;
    } catch (const std::exception& e) {
        LogMethodError(name, e);
        return 0;
    }
}

}  // namespace

int ShowPromtImp(std::string& month, int& option, IARU_YKYJ_TaxItemManager* manager) {
    return ShowOptions<TFrm_ImportConfig>("ShowPromtImp", month, option, manager);
}

int ShowLaborPromtImp(std::string& month, int& option, IARU_YKYJ_TaxItemManager* manager) {
    return ShowOptions<TFrm_AccuLaborImportConfig>("ShowLaborPromtImp", month, option, manager);
}

}  // namespace kv
