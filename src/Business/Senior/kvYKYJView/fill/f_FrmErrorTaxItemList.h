// "纳税基础信息校验结果": the rows of a loaded month whose person data break
// the rules of the income item, with "清除" to delete them all and "关闭".
// The grid is bound to TErrorTaxItemListLogic.
#pragma once

#include <memory>

#include "f_ErrorTaxItemListLogic.h"
#include "f_KitDialog.h"

class QLabel;
class QPushButton;

namespace kv {

class TVSTGridViewer;

class Tfrm_ErrorTaxItemList : public TKitDialog {
    Q_OBJECT
public:
    Tfrm_ErrorTaxItemList(const std::string& caption, IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItems* items,
                          QWidget* parent = nullptr);
    ~Tfrm_ErrorTaxItemList() override;

    TErrorTaxItemListLogic& Logic() { return logic_; }
    TVSTGridViewer* VST() const { return grid_.get(); }
    QLabel* lblHead = nullptr;
    QPushButton *btnClear = nullptr, *btn1 = nullptr, *btnBtnSave = nullptr;

protected:
    void FormShow() override;

private:
    void InitColumns();
    void btnClearClick();

    TErrorTaxItemListLogic logic_;
    QWidget* pnlDlgClient = nullptr;
    std::unique_ptr<TVSTGridViewer> grid_;
};

// Shows the list modally when it holds a row; nothing otherwise.
void ShowErrorTaxItemList(const std::string& caption, IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItems* items,
                          QWidget* owner = nullptr);

}  // namespace kv
