// The result of an Excel import inside the calling view: the wrong and the
// correct rows on two tabs, page by page, with submit, export and reload.
// TShowExcelContentLogic holds what it shows and does; this form binds it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "f_ShowExcelContentLogic.h"
#include "f_frmViewBase.h"

class QPushButton;

namespace kv {

class TVSTGridViewer;
class TARUTabControl;
class TMorvPanel;

class TfrmShowExcelContent : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit TfrmShowExcelContent(QWidget* parent = nullptr);
    ~TfrmShowExcelContent() override;

    TShowExcelContentLogic& Logic() { return logic_; }
    void ShowForm();
    void RefreshCaption();
    void RefreshForm();

    QLabel *lblTitle, *lblPageInfo, *lblPageRecCount, *lblTip, *lblOver;
    TARUTabControl *btnFail, *btnSucc;
    QPushButton *btnExportExcel, *btnSaveData, *btnReLoad, *btnCancel, *btnPagePre, *btnPageNext, *btnFinish;
    QLineEdit* edtPageNum;
    QWidget *pnlResult, *pnlOver, *pnlSucc, *pnlFail;
    TVSTGridViewer* SuccGrid() const { return succGrid_.get(); }
    TVSTGridViewer* FailGrid() const { return failGrid_.get(); }

    bool UpdateCurrentModule() override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Choose(bool errors);
    void Layout();

    TShowExcelContentLogic logic_;
    std::unique_ptr<TVSTGridViewer> succGrid_, failGrid_;
};

// Makes the viewer inside parent over the two result managers and shows it.
TfrmShowExcelContent* ShowImportExcelResult(QWidget* parent, const std::string& fileName, IBaseVSTMgr* okMgr,
                                            IBaseVSTMgr* errMgr, IExcelColumnInfoRecs* roles, const std::string& msg,
                                            TImportResultCallbacks callbacks);

}  // namespace kv
