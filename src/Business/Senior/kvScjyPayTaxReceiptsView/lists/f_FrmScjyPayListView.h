// The view the four business-operation payment lists are built on: the
// button row (the list's pay button, "订单管理", "展开查询条件"), the
// folding search panel, the grid of the list's columns and the load timer,
// bound to the list's logic. A list adds its own buttons and handlers.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <unordered_map>
#include <vector>

#include "f_ScjyPayListLogic.h"
#include "f_frmViewBase.h"
#include "kvXPDateEdit.h"

namespace kv {

class TVSTGridViewer;

// The grid's columns after its check-box column brought within the grid's
// width (FitColumnWidths): each wants its width and its text, floors are
// the least a long text's column may be narrowed to (0: never).
void FitGridColumns(TVSTGridViewer& grid, const std::vector<int>& widths, const std::vector<int>& floors);

// A piece of a tips line: its text, red when it is to stand out.
struct TTipPart {
    const char* Text;
    bool Red = false;
};

class TfrmScjyPayListView : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    TfrmScjyPayListView(std::unique_ptr<TScjyPayListLogic> logic, const QString& payCaption, QWidget* parent = nullptr);

    TScjyPayListLogic& ListLogic() { return *logic_; }
    ~TfrmScjyPayListView() override;

    TVSTGridViewer* Grid() const { return grid_.get(); }
    // The ticked rows, in list order.
    std::vector<int> TickedRows();
    // Runs the pending load now instead of waiting for the timer.
    Q_INVOKABLE void FireLoad();

    QWidget *pnlTop, *pnlSearch, *pnlVST;
    QHBoxLayout* buttonRow;
    QPushButton *btnPay, *btnOrde, *btnSearch, *btnQuery, *btnClear;
    QComboBox* cbbBBLB;
    QLineEdit *edtEdtXM, *edtEdtZZHM;
    TkvXPTrellisDateEdit *dtSKSSQQ, *dtSKSSQZ;
    QTimer tmrLoadData;

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;
    // The list's pay button.
    virtual void PayClick() = 0;
    // Runs a handler, its failure logged under its name.
    void Guarded(const char* name, const std::function<void()>& handler);
    void StartLoad() { tmrLoadData.start(); }
    void ShowVSTGrid();
    // The fixed tips panel under the list: "温馨提示：" and the lines, each
    // of its pieces side by side.
    void AddTipsPanel(std::initializer_list<std::initializer_list<TTipPart>> lines);
    // The row of a grid item; -1 when none.
    int RowOf(IBusinessObject* item) const;

private:
    void InitSearchCondition();
    void TakeConditions();
    void ShowHints();
    // The columns fitted to their texts, then brought within the grid's
    // width (FitColumnWidths).
    void FitColumns();
    void tmrLoadDataTimer();
    void btnSearchClick();
    void btnOrdeClick();

    std::unique_ptr<TScjyPayListLogic> logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    std::unordered_map<IBusinessObject*, int> rows_;
};

}  // namespace kv
