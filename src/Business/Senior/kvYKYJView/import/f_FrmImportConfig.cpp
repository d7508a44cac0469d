#include "f_FrmImportConfig.h"

#include "f_BusinessIntf.h"
#include "f_ImportDialogShare.h"
#include "f_KitFont.h"
#include "f_QtText.h"

namespace kv {
namespace {

constexpr int kButtonGap = 12;


}  // namespace

TFrm_AccuLaborImportConfig::TFrm_AccuLaborImportConfig(IARU_YKYJ_TaxItemManager* manager, QWidget* parent)
    : TFrm_AccuLaborImportConfig(false, manager, parent) {}

TFrm_AccuLaborImportConfig::TFrm_AccuLaborImportConfig(bool wages, IARU_YKYJ_TaxItemManager* manager, QWidget* parent)
    : TKitDialog(parent), logic_(wages, manager) {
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
    connect(RBtnImport, &QRadioButton::clicked, this, [this] { Choose(ioExcel); });
    connect(RBtn0GZ, &QRadioButton::clicked, this, [this] { Choose(ioZeroIncome); });
}

TARURadioButton* TFrm_AccuLaborImportConfig::AddOption(const QString& caption, int y) {
    auto* option = new TARURadioButton(caption, ClientArea());
    option->setFont(KitFont());
    option->setGeometry(60, y, 460, 26);
    return option;
}

int TFrm_AccuLaborImportConfig::ConfirmWidth(const QString& caption, int fontHeight) {
    return TImportConfigLogic::ConfirmWidth(caption.toStdString(), fontHeight);
}

void TFrm_AccuLaborImportConfig::Choose(TImportOption option) {
    logic_.Choose(option);
    ShowOptions();
}

void TFrm_AccuLaborImportConfig::ShowOptions() {
    RBtnImport->setChecked(logic_.Option() == ioExcel);
    RBtn0GZ->setChecked(logic_.Option() == ioZeroIncome);
    const QString confirm = Q(logic_.ConfirmCaption());
    btnOk->setText(confirm);
    btnOk->setFixedWidth(ConfirmWidth(confirm, btnOk->font().pixelSize() > 0 ? btnOk->font().pixelSize() : 14));
    btnOk->move(btnBtnClose->x() - kButtonGap - btnOk->width(), btnBtnClose->y());
}

void TFrm_AccuLaborImportConfig::InitImportForm(const std::string& month) {
    logic_.Init(month);
    SetTitle(Q(logic_.Caption()));
    lblTitle->setText(Q(logic_.Caption()));
    ShowOptions();
}

TFrm_ImportConfig::TFrm_ImportConfig(IARU_YKYJ_TaxItemManager* manager, QWidget* parent)
    : TFrm_AccuLaborImportConfig(true, manager, parent) {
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
    connect(RBtnLSYF, &QRadioButton::clicked, this, [this] { Choose(ioPreMonth); });
}

void TFrm_ImportConfig::ShowOptions() {
    RBtnLSYF->setEnabled(logic_.CopyEnabled());
    RBtnLSYF->setChecked(logic_.Option() == ioPreMonth);
    lblWXTS->setVisible(logic_.TipShown());
    imgTips->setVisible(logic_.TipShown());
    TFrm_AccuLaborImportConfig::ShowOptions();
}

bool TFrm_ImportConfig::UpdateCurrentModule() {
    if (TKitDialog::UpdateCurrentModule()) return true;
    DescribeDialog(this, ModuleCode(), lblSysTitle->text().toStdString(), 4, {},
                   {{"BZMBDR", RBtnImport, 5, "标准模板导入按钮"}, {"DRSJ", btnOk, 0, "导入"}});
    return false;
}

namespace {

template <class Dialog>
int RunOptions(const char* name, std::string& month, int& option, IARU_YKYJ_TaxItemManager* manager) {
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
    return RunOptions<TFrm_ImportConfig>("ShowPromtImp", month, option, manager);
}

int ShowLaborPromtImp(std::string& month, int& option, IARU_YKYJ_TaxItemManager* manager) {
    return RunOptions<TFrm_AccuLaborImportConfig>("ShowLaborPromtImp", month, option, manager);
}

}  // namespace kv
