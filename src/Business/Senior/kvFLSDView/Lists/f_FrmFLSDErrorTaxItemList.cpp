#include "f_FrmFLSDErrorTaxItemList.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"

namespace kv {

Tfrm_ErrorTaxItemList::Tfrm_ErrorTaxItemList(const std::string& prefix, IARU_FLSD_TaxItemManager* manager,
                                             IARU_FLSD_TaxItems* items)
    : logic_(prefix, manager, items) {
    setObjectName("Tfrm_ErrorTaxItemList");
    SetTitle(QString::fromStdString(logic_.Title()));
    resize(1100, 560);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(8);
    auto* head = new QLabel(QString::fromUtf8(TFLSDErrorTaxItemListLogic::kHeadText), ClientArea());
    head->setFont(KitFont(12));
    head->setWordWrap(true);
    layout->addWidget(head);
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
    connect(btnClear, &QPushButton::clicked, this, [this] {
        if (logic_.Clear()) done(1);
    });
    connect(btn1, &QPushButton::clicked, this, [this] { done(2); });
    connect(btnBtnSave, &QPushButton::clicked, this, [this] { logic_.SaveAs(); });
}

Tfrm_ErrorTaxItemList::~Tfrm_ErrorTaxItemList() = default;

void Tfrm_ErrorTaxItemList::FormShow() {
    TKitDialog::FormShow();
    if (grid_) return;
    grid_ = std::make_unique<TVSTGridViewer>(pnlDlgClient);
    TVstUtils::InitVst(grid_.get(), false, true);
    grid_->Options().SetSortable(false);
    grid_->Colors().SetHeaderColor(TColor(202 | (220 << 8) | (241 << 16)));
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
        for (const TFLSDErrorColumn& info : TFLSDErrorTaxItemListLogic::Columns()) {
            TVSTColumn* c = grid_->Columns().Add();
            c->Caption = info.Caption;
            c->FieldName = info.Prop;
            c->Width = info.Width;
            c->Alignment = info.RightAligned ? vaRight : vaLeft;
            c->SortType = stText;
            if (!*info.Prop) c->Visible = false, c->Fixed = true;
            if (std::string(info.Prop) == "XM") {
                c->GetFooterColumn()->SetSumType(smCount);
                c->GetFooterColumn()->SetDisplayFormat("记录数：0");
            }
        }
        grid_->BuildColumns();
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_ErrorTaxItemList.InitColumns]") + e.what());
    }
}

int ShowErrorTaxItems(const std::string& prefix, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItems* items) {
    TLogScope trace("ShowErrorTaxItems");
    try {
        if (!manager || !TFLSDErrorTaxItemListLogic::HasRows(items)) return 0;
        Tfrm_ErrorTaxItemList dialog(prefix, manager, items);
        return dialog.ShowModal();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowErrorTaxItems]") + e.what());
        return 0;
    }
}

}  // namespace kv
