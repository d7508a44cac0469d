// The income list view TfrmFJMListBase of every FJM kind, bound to
// TFJMListLogic: the month and the kind's caption with the totals, the
// commands, the grid of the page whose cells are edited in place through
// the cell editor's logic, and the paging bar. The thirteen entries of the
// view table open it with their kind.
#pragma once

#include <QPointer>
#include <memory>

#include "f_FJMCellEditLogic.h"
#include "f_FJMListLogic.h"
#include "f_frmViewBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace kv {

class TCellsModel;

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

    QPushButton *btnBack, *btn_Add, *btnImport, *btnDelete, *btnMonthDelete, *btnExportPage, *btnExportAll, *btnPagePrev,
        *btnPageNext;
    QTreeView* grid;

protected:
    void FormClose(TCloseAction& action) override;

private:
    std::vector<IPtr<IARU_FJM_TaxItem>> Selected() const;
    void BuildModel();
    void WriteCell(int row, int column, const std::string& text);

    TFJMListLogic logic_;
    std::unique_ptr<TFJMCellEditLogic> cells_;
    QPointer<QWidget> caller_;
    std::vector<std::pair<std::string, std::string>> columns_;  // (property, caption)
    TCellsModel* model_ = nullptr;
    QLabel *lblSDYF, *lblBBInfo, *lblTotals, *lblPageInfo, *lblPageRecCount;
    QLineEdit *edtPageNum, *edtEdtGH, *edtEdtXM, *edtEdtZZHM;
    QPushButton *btnSearch, *btnClear;
};

}  // namespace kv
