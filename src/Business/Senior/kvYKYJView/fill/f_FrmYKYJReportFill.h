// The return filling view of one income kind: the kind's rows of the month
// page by page in the grid (the grid's rows are the manager's records), the
// search panel, the totals, and the commands in its buttons and menus,
// bound to TReportFillLogic and TReportFillCommands. Opened by the host
// for the codes 06-02-01-00 … 06-02-06-00 through ShowReportFillExt.
#pragma once

#include <QPointer>
#include <memory>

#include "f_ReportFillCommands.h"
#include "f_ReportFillLogic.h"
#include "f_frmViewBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kv {

class TVSTGridViewer;

class TFrm_YKYJView_ReportFill : public Tfrm_CustomedViewer, public TReportFillHost {
    Q_OBJECT
public:
    explicit TFrm_YKYJView_ReportFill(QWidget* parent = nullptr);
    ~TFrm_YKYJView_ReportFill() override;

    // The kind of the parameters; false without a manager.
    bool Open(const std::string& params);
    TReportFillLogic& Logic() { return logic_; }
    TReportFillCommands& Commands() { return commands_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    QLabel* TotalsLabel(int index) const { return totals_[index]; }
    QLabel* PageInfoLabel() const { return lblPageInfo; }
    // The first load now (tests; the view's start timer runs it once).
    Q_INVOKABLE void LoadDataOnTimer();
    void Search(const TFillQuery& query);
    // The records of the checked rows, else of the selected ones.
    std::vector<IARU_YKYJ_TaxItem*> ChosenRows() override;
    void ShowRow(IARU_YKYJ_TaxItem* row) override;
    void RunMenu(const std::string& key);

    // TReportFillHost
    void GridChanged() override;
    void TotalsChanged() override;
    void NotifyMainView() override;

    bool UpdateCurrentModule() override;

protected:
    void FormShow() override;

private:
    void BuildHead();
    void BuildMenus();
    void InitColumns();
    void ToggleSearch();
    void BatchEdit();
    void RunHook(const std::function<bool(TReportFillLogic&)>& hook);
    void ColumnSet();

    TReportFillLogic logic_{*this};
    TReportFillCommands commands_{logic_};
    bool loaded_ = false;
    QWidget* pnlSearchPanel = nullptr;
    QWidget* pnlClientPanel = nullptr;
    QLabel* lblBBInfo = nullptr;
    QLabel* lbl_NY = nullptr;
    QLabel* totals_[4] = {};
    QLabel* lblPageRecCount = nullptr;
    QLabel* lblPageInfo = nullptr;
    QLineEdit* edtPageNum = nullptr;
    QLineEdit* edtEdtGH = nullptr;
    QLineEdit* edtEdtXM = nullptr;
    QLineEdit* edtEdtZZHM = nullptr;
    QComboBox* cbxSFJCLSGL_search = nullptr;
    QPushButton* btn_Add = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnPagePre = nullptr;
    QPushButton* btnPageNext = nullptr;
    QPushButton* pc_Add = nullptr;
    QPushButton* pc_Import = nullptr;
    QPushButton* btnZXFJKCYT = nullptr;
    QPushButton* pc_ZDKC = nullptr;
    QPushButton* pc_Export = nullptr;
    QPushButton* pc_Advance = nullptr;
    std::unique_ptr<TVSTGridViewer> grid_;
    // The grid columns' texts, found once a column (again when its field changes).
    std::vector<TFillCellColumn> cellColumns_;
    // The same for a drawn row's texts, asked at once (again when a field changes).
    TFillRowColumns rowColumns_;
    const TFillRowColumns& RowColumns();
};

}  // namespace kv
