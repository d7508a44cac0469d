#include "f_FrmFLSDErrorTaxItemList.h"

#include <QPushButton>

namespace kv {

Tfrm_ErrorTaxItemList::Tfrm_ErrorTaxItemList(const std::string& prefix, IARU_FLSD_TaxItemManager* manager,
                                             IARU_FLSD_TaxItems* items)
    : TErrorRowsDialog(nullptr, TFLSDErrorTaxItemListLogic::kHeadText), logic_(prefix, manager, items) {
    SetTitle(QString::fromStdString(logic_.Title()));
    connect(btnClear, &QPushButton::clicked, this, [this] {
        if (logic_.Clear()) done(1);
    });
    connect(btn1, &QPushButton::clicked, this, [this] { done(2); });
    connect(btnBtnSave, &QPushButton::clicked, this, [this] { logic_.SaveAs(); });
}

TErrorRowsGrid Tfrm_ErrorTaxItemList::GridRows() const {
    TErrorRowsGrid rows{logic_.Cells(), &TFLSDErrorTaxItemListLogic::Columns(), "XM", {}};
    for (int i = 0; i < logic_.RowCount(); ++i) rows.Rows.push_back(logic_.Row(i).get());
    return rows;
}

void Tfrm_ErrorTaxItemList::GridLook(TVSTGridViewer& grid) {
    grid.Options().SetSortable(false);
    grid.Colors().SetHeaderColor(TColor(202 | (220 << 8) | (241 << 16)));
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
