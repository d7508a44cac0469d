#include "f_FrmFJMImportConfig.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "f_KitFont.h"

namespace kv {

TFrm_FJMImportConfig::TFrm_FJMImportConfig(IARU_FJM_TaxItemManager* manager, const std::string& period)
    : logic_(manager, period) {
    setObjectName("TFrm_ImportConfig");
    logic_.Init();
    SetTitle(QString::fromStdString(logic_.Caption()));
    resize(513, logic_.Height() + 40);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(30, 16, 30, 8);
    rbCopyHis = new QRadioButton(QStringLiteral("  复制上月当期数据"), ClientArea());
    lblWXTS = new QLabel(QString::fromUtf8(TFJMImportPromptLogic::kNoLastMonth), ClientArea());
    lblWXTS->setStyleSheet("color:#F2BB00");
    RBtnImport = new QRadioButton(QStringLiteral("  标准模板导入"), ClientArea());
    RBtn0GZ = new QRadioButton(QStringLiteral("  生成零工资记录，用户手工修改"), ClientArea());
    for (QWidget* w : std::initializer_list<QWidget*>{rbCopyHis, lblWXTS, RBtnImport, RBtn0GZ}) {
        w->setFont(KitFont());
        layout->addWidget(w);
    }
    layout->addStretch(1);
    btnOk = NewKitButton(QString(), pnl_Bottom, true);
    btnOk->setObjectName("btnOk");
    btnOk->setMinimumWidth(120);
    auto* cancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    cancel->setObjectName("btnBtnClose");
    btnOk->move(140, 12);
    cancel->move(280, 12);
    const std::pair<QRadioButton*, TFJMImportPromptLogic::TMode> modes[] = {
        {rbCopyHis, TFJMImportPromptLogic::mCopy}, {RBtnImport, TFJMImportPromptLogic::mImport},
        {RBtn0GZ, TFJMImportPromptLogic::mZero}};
    for (const auto& [button, mode] : modes)
        connect(button, &QRadioButton::clicked, this, [this, m = mode] {
            logic_.Choose(m);
            Sync();
        });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Sync();
}

void TFrm_FJMImportConfig::Sync() {
    rbCopyHis->setVisible(logic_.CopyShown());
    rbCopyHis->setEnabled(logic_.CopyEnabled());
    lblWXTS->setVisible(logic_.TipShown());
    RBtn0GZ->setVisible(logic_.ZeroShown());
    rbCopyHis->setChecked(logic_.Mode() == TFJMImportPromptLogic::mCopy);
    RBtnImport->setChecked(logic_.Mode() == TFJMImportPromptLogic::mImport);
    RBtn0GZ->setChecked(logic_.Mode() == TFJMImportPromptLogic::mZero);
    btnOk->setText(QString::fromStdString(logic_.OkCaption()));
}

bool ShowPromtImp(std::string& period, int& mode, IARU_FJM_TaxItemManager* manager) {
    TLogScope trace("ShowPromtImp");
    mode = 0;
    try {
        TFrm_FJMImportConfig dialog(manager, period);
        if (dialog.ShowModal() != QDialog::Accepted) return false;
        period = dialog.Logic().Period();
        mode = dialog.Logic().Mode();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowPromtImp]") + e.what());
        return false;
    }
}

}  // namespace kv
