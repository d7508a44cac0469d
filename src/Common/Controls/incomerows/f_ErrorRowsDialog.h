// The frame of "纳税基础信息校验结果", the rows of a month whose person data
// break the rules of their income item: the head text, the grid of the
// rows with their reasons (made when the dialog first shows), "清除",
// "关闭" and a hidden "保存". A return's dialog derives it and binds the
// buttons to its logic.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_ErrorRowsColumn.h"
#include "f_KitDialog.h"
#include "f_PropValue.h"
#include "f_VstGridView.h"

class QLabel;
class QPushButton;

namespace kv {

// What the grid shows: its cells, columns, the column counting the rows
// ("记录数：") and the rows.
struct TErrorRowsGrid {
    IPropValueObject* Cells = nullptr;
    const std::vector<TErrorRowsColumn>* Columns = nullptr;
    std::string CountProp;
    std::vector<TVSTItem> Rows;
};

class TErrorRowsDialog : public TKitDialog {
    Q_OBJECT
public:
    ~TErrorRowsDialog() override;
    TVSTGridViewer* Grid() const { return grid_.get(); }
    QLabel* lblHead = nullptr;
    QPushButton *btnClear = nullptr, *btn1 = nullptr, *btnBtnSave = nullptr;

protected:
    TErrorRowsDialog(QWidget* parent, const char* head);
    virtual TErrorRowsGrid GridRows() const = 0;
    // The grid's looks before its columns are built.
    virtual void GridLook(TVSTGridViewer&) {}
    void FormShow() override;

private:
    void InitColumns(const TErrorRowsGrid& rows);

    QWidget* pnlDlgClient = nullptr;
    std::unique_ptr<TVSTGridViewer> grid_;
};

}  // namespace kv
