// The income list view TfrmFJMListBase of every FJM kind, bound to
// TFJMListLogic: the month and the kind's caption with the totals, the
// commands and their pop-up menus, the folding search panel, the grid of
// the page (the kit's grid with its check boxes, its own footer sums and
// the list's stored sort) whose cells are edited in place through the cell
// editor's logic, the paging bar, and an import's result viewer
// over the whole view. The thirteen entries of the view table open it
// with their kind.
#pragma once

#include <QPointer>
#include <memory>

#include "f_TaxCellEditLogic.h"
#include "f_FJMListLogic.h"
#include "f_FrmShowExcelContent.h"
#include "f_IncomeListKit.h"
#include "f_frmViewBase.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeView;

namespace kv {

class TVSTGridViewer;

class TfrmFJMListBase : public Tfrm_CustomedViewer, public TFJMListHost {
    Q_OBJECT
public:
    TfrmFJMListBase(const TFJMListKind& kind, QWidget* caller);
    ~TfrmFJMListBase() override;
    TFJMListLogic& Logic() { return logic_; }
    // The first load; false when the view is to close.
    bool Load();
    void ShowAll();

    bool EditRecord(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* row, int mode,
                    const std::function<void(bool)>& onSaved) override;
    void GridChanged() override { ShowAll(); }
    void PostToCaller(uint32_t message, intptr_t wParam) override;
    int ShowCheckResult(const std::string& title, IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItems* rows) override;
    int ImportMode(IARU_FJM_TaxItemManager* manager, const std::string& period) override;
    void ShowImportResult(const std::string& file, IBaseVSTMgr* ok, IBaseVSTMgr* failed, IExcelColumnInfoRecs* roles,
                          const std::string& note, TImportResultCallbacks callbacks) override;
    // A pop-up entry by its name ("M_ImportFile", "M_Del", …) as the clerk picks it.
    void RunEntry(const std::string& name);
    QAction* Entry(const std::string& name) const;
    TfrmShowExcelContent* ImportResult() const { return result_.Viewer(); }
    TVSTGridViewer& Grid() const { return *vst_; }

    QPushButton *btnBack, *btn_Add, *pc_Import, *pc_Export, *pc_Advance, *btn_Find;
    // The grid's main tree and its footer line.
    QTreeView *grid, *footer;
    QWidget* pnlSearchPanel;
    QComboBox* cbxSFJCLSGL_search;

protected:
    void FormClose(TCloseAction& action) override;
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::vector<IPtr<IARU_FJM_TaxItem>> Selected() const;
    void BuildMenus();
    void BuildSearch();
    QWidget* BuildGrid();
    void InitColumns();
    void GridEvents();
    void DoModify();
    void BatchModify();
    void ColumnSet();
    // The list's column of a grid column (the first holds the check boxes); nil.
    const TFJMListColumn* ColumnAt(int column) const;
    void ShowTotals();
    void ShowSortIndicator();

    TFJMListLogic logic_;
    std::unique_ptr<TTaxCellEditLogic> cells_;
    QPointer<QWidget> caller_;
    std::unique_ptr<TVSTGridViewer> vst_;
    TIncomeImportResult result_;
    QLabel *lblSDYF, *lblBBInfo, *lblTotals;
    TIncomeListSearch search_;
    TIncomeListPaging paging_;
};

}  // namespace kv
