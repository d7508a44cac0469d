#include "f_FrmPayTaxChoose.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_ShareDataIntf.h"
#include "f_VarConstIntf.h"
#include <QTreeView>
#include "f_PayTaxViewKit.h"
#include "f_TaxReceiptsViewManager.h"
#include "f_VstGridModel.h"

namespace kv {

Tfrm_PayTaxChoose::Tfrm_PayTaxChoose(IPtr<ITaxPayG3XYItems> agreements, IPtr<ITaxPayG3PCItems> batches,
                                     QWidget* parent)
    : TKitDialog(parent), logic_(std::move(agreements), std::move(batches)) {
    setObjectName("Tfrm_PayTaxChoose");
    SetModuleCode("frmSFXYXZ");
    SetTitle(QStringLiteral("三方协议选择"));
    resize(798, 440);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(20, 12, 20, 8);
    layout->setSpacing(8);
    auto* amount = new QHBoxLayout;
    amount->addWidget(NewPayLabel(QStringLiteral("本次缴款金额："), ClientArea()));
    lblJE = NewPayLabel({}, ClientArea(), 16, true);
    lblJE->setObjectName("lblJE");
    lblJE->setStyleSheet("color: #E5511D;");
    amount->addWidget(lblJE);
    amount->addStretch(1);
    layout->addLayout(amount);
    auto* pnlVst = new QWidget(ClientArea());
    layout->addWidget(pnlVst, 1);
    grid_ = NewListGrid(pnlVst, {.Footer = true},
                       {{"", "", 25},
                        {"三方协议号", "SFXYH", 140, vaLeft, smCount, "记录数：0"},
                        {"开户银行", "KHYH", 260},
                        {"账户名称", "ZHMC", 200},
                        {"缴款账户", "JKZH", 145}});
    grid_->Events().OnGetText = [this](TVSTItem, TVSTItem row, int, int column, std::string& text) {
        const auto& items = grid_->Items();
        const auto it = std::find(items.begin(), items.end(), row);
        text = it == items.end() ? std::string() : logic_.CellText(int(it - items.begin()), column);
    };
    grid_->Events().OnChecked = [this](const QModelIndex& index) { RowChecked(index.row()); };
    btnOK = NewKitButton(QStringLiteral("确认扣款"), pnl_Bottom, true, 100);
    btnOK->setObjectName("btnOK");
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom, false, 88);
    btnCancel->setObjectName("btnCancel");
    btnOK->move(798 - 220, 12);
    btnCancel->move(798 - 108, 12);
    connect(btnOK, &QPushButton::clicked, this, &Tfrm_PayTaxChoose::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

Tfrm_PayTaxChoose::~Tfrm_PayTaxChoose() = default;

void Tfrm_PayTaxChoose::FormShow() {
    TKitDialog::FormShow();
    logic_.Prepare();
    std::vector<IBusinessObject*> rows;
    for (int i = 0; i < logic_.Count(); ++i) rows.push_back(logic_.Agreement(i).get());
    ShowRows(*grid_, rows);
    ShowTicks();
    lblJE->setText(Q(logic_.AmountText()));
}

void Tfrm_PayTaxChoose::RowChecked(int row) {
    logic_.SetTicked(row, RowTicked(*grid_, row));
    ShowTicks();
}

void Tfrm_PayTaxChoose::ShowTicks() {
    for (int i = 0; i < logic_.Count(); ++i) SetRowTicked(*grid_, i, logic_.Ticked(i));
}

void Tfrm_PayTaxChoose::btnOKClick() {
    TLogScope trace("Tfrm_PayTaxChoose.btnOKClick");
    btnOK->setEnabled(false);
    try {
        const TPayTaxChooseLogic::TOutcome outcome = logic_.Confirm();
        btnOK->setEnabled(true);
        if (outcome == TPayTaxChooseLogic::coPaid) done(QDialog::Accepted);
        else if (outcome == TPayTaxChooseLogic::coRefused) done(2);
    } catch (const std::exception& e) {
        btnOK->setEnabled(true);
        LogError(std::string("[Tfrm_PayTaxChoose.btnOKClick]") + e.what());
    }
}

// The host learns the dialog's buttons, the amount and where each
// agreement's row stands.
bool Tfrm_PayTaxChoose::UpdateCurrentModule() {
    TLogScope trace("Tfrm_PayTaxChoose.UpdateCurrentModule");
    if (TKitDialog::UpdateCurrentModule()) return true;
    IPtr<IShareDataInf> share = GetGlobalWorkState();
    if (!share) return false;
    IPtr<IShareCurrentDialog> record = share->GetCurrentDialog();
    const auto place = [&](const std::string& key, QWidget* w, const std::string& caption, QRect r) {
        record->AddDialogControl(key, w, 0, caption, r.left(), r.top(), r.width(), r.height());
    };
    place("QRKK", btnOK, "确认扣款", btnOK->geometry());
    place("QXKK", btnCancel, "取消", btnCancel->geometry());
    place("lblJE", lblJE, lblJE->text().toStdString(), lblJE->geometry());
    std::string numbers;
    const int header = grid_->GetHeaderHeight(), height = grid_->GetRowHeight();
    const int x = grid_->Columns().GetItem(0) ? grid_->Columns().GetItem(0)->Width : 0;
    for (int i = 0; i < logic_.Count(); ++i) {
        const std::string number = logic_.CellText(i, 1);
        place(number, grid_->vstMain(), logic_.CellText(i, 2), QRect(x, header + i * height, grid_->vstMain()->width(), height));
        numbers += (numbers.empty() ? "" : ",") + number;
    }
    record->SetDialogMessage(windowTitle().toStdString() + "|" + numbers);
    if (!share->CommitModule()) LogError("Tfrm_PayTaxChoose.UpdateCurrentModule 失败");
    return false;
}

bool ChoosePayTaxXY(IPtr<ITaxPayG3XYItems> agreements, IPtr<ITaxPayG3PCItems> batches) {
    TLogScope trace("ChoosePayTaxXY");
    try {
        Tfrm_PayTaxChoose dialog(std::move(agreements), std::move(batches), PayTaxViews().AppWindow());
        return dialog.ShowModal() == QDialog::Accepted;
    } catch (const std::exception& e) {
        LogError(std::string("[ChoosePayTaxXY]") + e.what());
        return false;
    }
}

}  // namespace kv
