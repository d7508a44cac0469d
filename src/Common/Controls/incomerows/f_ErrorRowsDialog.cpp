#include "f_ErrorRowsDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"

namespace kv {

TErrorRowsDialog::TErrorRowsDialog(QWidget* parent, const char* head) : TKitDialog(parent) {
    setObjectName("Tfrm_ErrorTaxItemList");
    resize(1100, 560);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(8);
    lblHead = new QLabel(QString::fromUtf8(head), ClientArea());
    lblHead->setFont(KitFont(12));
    lblHead->setWordWrap(true);
    layout->addWidget(lblHead);
    pnlDlgClient = new QWidget(ClientArea());
    pnlDlgClient->setObjectName("pnlDlgClient");
    layout->addWidget(pnlDlgClient, 1);
    btnClear = NewKitButton(QStringLiteral("清除"), pnl_Bottom, true);
    btn1 = NewKitButton(QStringLiteral("关闭"), pnl_Bottom);
    btnBtnSave = NewKitButton(QStringLiteral("保存"), pnl_Bottom);
    btnClear->setObjectName("btnClear");
    btn1->setObjectName("btn1");
    btnBtnSave->setObjectName("btnBtnSave");
    btnBtnSave->hide();
    btnClear->move(width() - 2 * 88 - 30, 12);
    btn1->move(width() - 88 - 20, 12);
}

TErrorRowsDialog::~TErrorRowsDialog() = default;

void TErrorRowsDialog::FormShow() {
    TKitDialog::FormShow();
    if (grid_) return;
    const TErrorRowsGrid rows = GridRows();
    grid_ = std::make_unique<TVSTGridViewer>(pnlDlgClient);
    TVstUtils::InitVst(grid_.get(), false, true);
    GridLook(*grid_);
    grid_->SetPropValueObject(rows.Cells);
    InitColumns(rows);
    auto* gridLayout = new QVBoxLayout(pnlDlgClient);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grid_->Frame());
    grid_->BeginUpdate();
    grid_->Items() = rows.Rows;
    grid_->LoadData();
    grid_->EndUpdate();
}

void TErrorRowsDialog::InitColumns(const TErrorRowsGrid& rows) {
    TLogScope trace("Tfrm_ErrorTaxItemList.InitColumns");
    try {
        grid_->Columns().Clear();
        for (const TErrorRowsColumn& info : *rows.Columns) {
            TVSTColumn* c = grid_->Columns().Add();
            c->Caption = info.Caption;
            c->FieldName = info.Prop;
            c->Width = info.Width;
            c->Alignment = info.RightAligned ? vaRight : vaLeft;
            c->SortType = stText;
            if (!*info.Prop) c->Visible = false, c->Fixed = true;
            if (info.Prop == rows.CountProp) {
                c->GetFooterColumn()->SetSumType(smCount);
                c->GetFooterColumn()->SetDisplayFormat("记录数：0");
            }
        }
        grid_->BuildColumns();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ErrorTaxItemList.InitColumns", e);
    }
}

}  // namespace kv
