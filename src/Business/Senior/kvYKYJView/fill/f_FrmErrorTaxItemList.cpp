#include "f_FrmErrorTaxItemList.h"

#include <QPushButton>

#include "f_BusinessIntf.h"

namespace kv {

Tfrm_ErrorTaxItemList::Tfrm_ErrorTaxItemList(const std::string& caption, IARU_YKYJ_TaxItemManager* manager,
                                             IARU_YKYJ_TaxItems* items, QWidget* parent)
    : TErrorRowsDialog(parent, TErrorTaxItemListLogic::kHeadText), logic_(caption, manager, items) {
    SetTitle(QString::fromStdString(logic_.Title()));
    connect(btnClear, &QPushButton::clicked, this, [this] {
        if (logic_.Clear()) accept();
    });
    connect(btn1, &QPushButton::clicked, this, &QDialog::reject);
}

TErrorRowsGrid Tfrm_ErrorTaxItemList::GridRows() const {
    TErrorRowsGrid rows{logic_.Cells(), &TErrorTaxItemListLogic::Columns(), "GH", {}};
    for (int i = 0; i < logic_.RowCount(); ++i) rows.Rows.push_back(logic_.Row(i).get());
    return rows;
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
