// "纳税基础信息校验结果" of a classified-income kind: the rows that fail the
// staff check with their reasons, "清除" to delete them, "关闭", and a
// hidden "保存". Bound to TFLSDErrorTaxItemListLogic.
#pragma once

#include <memory>

#include "f_FLSDErrorTaxItemListLogic.h"
#include "f_KitDialog.h"

class QPushButton;

namespace kv {

class TVSTGridViewer;

class Tfrm_ErrorTaxItemList : public TKitDialog {
    Q_OBJECT
public:
    Tfrm_ErrorTaxItemList(const std::string& prefix, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItems* items);
    ~Tfrm_ErrorTaxItemList() override;
    TFLSDErrorTaxItemListLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    QPushButton *btnClear = nullptr, *btn1 = nullptr, *btnBtnSave = nullptr;

protected:
    void FormShow() override;

private:
    void InitColumns();

    TFLSDErrorTaxItemListLogic logic_;
    QWidget* pnlDlgClient = nullptr;
    std::unique_ptr<TVSTGridViewer> grid_;
};

// The modal list of the rows: 0 (nothing shown) without a row, 1 after a
// "清除" that deleted them, 2 after "关闭".
int ShowErrorTaxItems(const std::string& prefix, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItems* items);

}  // namespace kv
