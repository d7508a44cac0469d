#include "f_FrmErrorTaxItemList.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"

namespace kv {

Tfrm_ErrorTaxItemList::Tfrm_ErrorTaxItemList(const std::string& caption, IARU_YKYJ_TaxItemManager* manager,
                                             IARU_YKYJ_TaxItems* items, QWidget* parent)
    : TKitDialog(parent), logic_(caption, manager, items) {
    setObjectName("Tfrm_ErrorTaxItemList");
    SetTitle(QString::fromStdString(logic_.Title()));
    resize(1100, 560);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(8);
    lblHead = new QLabel(QString::fromUtf8(TErrorTaxItemListLogic::kHeadText), ClientArea());
    lblHead->setFont(KitFont(12));
    lblHead->setWordWrap(true);
    layout->addWidget(lblHead);
    pnlDlgClient = new QWidget(ClientArea());
    layout->addWidget(pnlDlgClient, 1);
    btnClear = NewKitButton(QStringLiteral("清除"), pnl_Bottom, true);
    btn1 = NewKitButton(QStringLiteral("关闭"), pnl_Bottom);
    btnBtnSave = NewKitButton(QStringLiteral("保存"), pnl_Bottom);
    btnBtnSave->hide();
    btnClear->move(width() - 2 * 88 - 30, 12);
    btn1->move(width() - 88 - 20, 12);
    connect(btnClear, &QPushButton::clicked, this, &Tfrm_ErrorTaxItemList::btnClearClick);
    connect(btn1, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_ErrorTaxItemList::~Tfrm_ErrorTaxItemList() = default;

void Tfrm_ErrorTaxItemList::FormShow() {
    TKitDialog::FormShow();
    if (grid_) return;
    grid_ = std::make_unique<TVSTGridViewer>(pnlDlgClient);
    TVstUtils::InitVst(grid_.get(), false, true);
    grid_->SetPropValueObject(logic_.Cells());
    InitColumns();
    auto* gridLayout = new QVBoxLayout(pnlDlgClient);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grid_->Frame());
    grid_->BeginUpdate();
    grid_->Items().clear();
    for (int i = 0; i < logic_.RowCount(); ++i) grid_->Items().push_back(logic_.Row(i).get());
    grid_->LoadData();
    grid_->EndUpdate();
}

void Tfrm_ErrorTaxItemList::InitColumns() {
    TLogScope trace("Tfrm_ErrorTaxItemList.InitColumns");
    try {
        grid_->Columns().Clear();
        for (const TErrorListColumn& info : TErrorTaxItemListLogic::Columns()) {
            TVSTColumn* c = grid_->Columns().Add();
            c->Caption = info.Caption;
            c->FieldName = info.Field;
            c->Width = info.Width;
            c->Alignment = info.RightAligned ? vaRight : vaLeft;
            c->SortType = stText;
            if (!*info.Field) c->Visible = false, c->Fixed = true;
            if (std::string(info.Field) == "GH") {
                c->GetFooterColumn()->SetSumType(smCount);
                c->GetFooterColumn()->SetDisplayFormat("记录数：0");
            }
        }
        grid_->BuildColumns();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ErrorTaxItemList.InitColumns", e);
    }
}

void Tfrm_ErrorTaxItemList::btnClearClick() {
    if (logic_.Clear()) accept();
}

void ShowErrorTaxItemList(const std::string& caption, IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItems* items,
                          QWidget* owner) {
    TLogScope trace("ShowErrorTaxItemList");
    try {
        if (!TErrorTaxItemListLogic::HasRows(items) || !manager) return;
        Tfrm_ErrorTaxItemList dialog(caption, manager, items, owner);
        dialog.ShowModal();
    } catch (const std::exception& e) {
        LogMethodError("ShowErrorTaxItemList", e);
    }
}

}  // namespace kv
