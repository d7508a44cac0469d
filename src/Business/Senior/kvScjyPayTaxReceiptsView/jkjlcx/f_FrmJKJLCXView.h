// "缴税记录查询": the investors' payment records with "导出" and
// "完税证明开具", the folding search panel with the two search boxes, the
// grid sorted by a header click and the balloon over the ID number of an
// investor missing from the register; bound to TJKJLCXLogic.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ARUControlMsgHint.h"
#include "f_IntelligentSearch.h"
#include "f_JKJLCXLogic.h"
#include "f_frmViewBase.h"
#include "kvXPDateEdit.h"

namespace kv {

class TVSTGridViewer;

class TfrmJKJLCXView : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit TfrmJKJLCXView(QWidget* parent = nullptr);
    ~TfrmJKJLCXView() override;

    TJKJLCXLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    std::vector<int> TickedRows();
    // Runs the pending load now instead of waiting for the timer.
    Q_INVOKABLE void FireLoad();
    // The balloon over the ID column, when one shows.
    TControlMsgHint* IdNumberHint() const { return hint_.data(); }
    // The mouse over a point of the grid's viewport.
    void ShowIDNumberHint(const QPoint& at);

    QWidget *pnlSearch, *pnlVST;
    QPushButton *btnExport, *btnWSZMKJ, *btnSearch, *btnQuery, *btnClear;
    QComboBox* cbbBBLB;
    TIntelligentSearch *igsName, *igsZJHM;
    TkvXPTrellisDateEdit *dtSKSSQQ, *dtSKSSQZ;
    QTimer tmrLoadData;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Guarded(const char* name, const std::function<void()>& handler);
    void InitSearchCondition();
    void OnCompleteSelect(void* data);
    void btnQueryClick();
    void tmrLoadDataTimer();
    void ShowVSTGrid();
    void FitColumns();
    void HideIDNumberHint();
    int RowOf(IBusinessObject* item) const;

    TJKJLCXLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    std::unordered_map<IBusinessObject*, int> rows_;
    QPointer<TControlMsgHint> hint_;
    QRect hintRect_;
};

}  // namespace kv
