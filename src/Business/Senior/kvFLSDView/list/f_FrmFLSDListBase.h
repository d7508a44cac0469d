// The income list TfrmFLSDListBase of the four classified-income kinds,
// bound to TFLSDListLogic: the month and the kind with the totals, the
// commands and their pop-up menus, the folding search panel, the kit's
// grid over the manager's page with its footer and in-place editing, the
// paging bar, and an import's result viewer over the whole view. The four
// Show…List routines of the entry table open it with their kind.
#pragma once

#include <QPointer>
#include <memory>

#include "f_FLSDListLogic.h"
#include "f_FrmShowExcelContent.h"
#include "f_IncomeListKit.h"
#include "f_PropValue.h"
#include "f_TaxCellEditLogic.h"
#include "f_frmViewBase.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kv {

class TVSTGridViewer;

class TfrmFLSDListBase : public Tfrm_CustomedViewer, public TFLSDListHost {
    Q_OBJECT
public:
    TfrmFLSDListBase(const TFLSDListKind& kind, QWidget* caller);
    ~TfrmFLSDListBase() override;
    TFLSDListLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    // The first load (the timer's); false when the view is to close.
    bool Load();
    void ShowAll();
    // A pop-up entry by its name ("N_ImportFile", "miExportAll", …) as the clerk picks it.
    void RunEntry(const std::string& name);
    QAction* Entry(const std::string& name) const;
    TfrmShowExcelContent* ImportResult() const { return result_.Viewer(); }
    std::vector<IPtr<IARU_FLSD_TaxItem>> Selected() const;

    bool EditRecord(IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItem* row, int mode,
                    const std::function<void(int)>& refresh) override;
    void GridChanged(bool rows) override;
    void PostToCaller(uint32_t message, intptr_t wParam) override;
    int ShowErrorRows(const std::string& caption, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItems* rows) override;
    void ShowImportResult(const std::string& file, IBaseVSTMgr* ok, IBaseVSTMgr* failed, IExcelColumnInfoRecs* roles,
                          const std::string& rule, TImportResultCallbacks callbacks) override;

    QPushButton *btnBack, *btn_Add, *btn_Modify, *btn_Del, *pc_Import, *pc_Export, *btn_Find;
    QLabel *lblSDYF, *lblBBInfo, *lblRS, *lblSRZE, *lblYNSE, *lblYBTSE;
    QWidget* pnlMainGrd;
    QTimer* tmrLoad;

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildMenus();
    void BuildSearch();
    void InitGrid();
    void BuildColumns();
    void DoModify();

    TFLSDListLogic logic_;
    std::unique_ptr<TTaxCellEditLogic> cells_;
    std::unique_ptr<TVSTGridViewer> grid_;
    IPtr<IPropValueObject> values_;
    QPointer<QWidget> caller_;
    TIncomeImportResult result_;
    TIncomeListSearch search_;
    TIncomeListPaging paging_;
    bool loaded_ = false;
};

}  // namespace kv
