// The agreement-deduction view "税款缴纳": the month, the commands, the
// month range, the arrears batches with their sums, bound to
// TPayTaxSKJNLogic.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <vector>

#include "f_PayTaxSKJNLogic.h"
#include "f_frmViewBase.h"

namespace kv {

class TVSTGridViewer;

class Tfrm_PayTaxG3SKJNMain : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit Tfrm_PayTaxG3SKJNMain(QWidget* parent = nullptr);
    ~Tfrm_PayTaxG3SKJNMain() override;

    TPayTaxSKJNLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    // The batches ticked now, in grid order.
    std::vector<ITaxPayG3PCItem*> Ticked();
    // Runs the first load now instead of waiting for the timer.
    Q_INVOKABLE void FireInit();
    // A shared dialog opened over the view for the screenshots: "wait",
    // "pay", "upgrade" or "change".
    Q_INVOKABLE void OpenDialogForPicture(const QString& which);

    QLabel *lblSDYF, *lblBBInfo, *Label5, *lblYBTSE, *Label6;
    QPushButton *btnTaxPay, *btnFeedBack, *btnExport, *btnHistory, *btnSearch;
    QWidget *pnlSearch, *pnlVST;
    QComboBox *cbxSdyfQ, *cbxSdyfZ;
    QMenu* pmExport;
    QAction *mnimiExportCurPage, *mnimiExportAll;
    QTimer tmrInit;

protected:
    bool UpdateCurrentModule() override;

private:
    void tmrInitTimer();
    void ShowBatches();
    void RowChecked(const QModelIndex& index);
    void UpdateTickedTotal();
    void TakeMonths();
    // Runs a command of the view, its failure logged under its name.
    void Guarded(const char* name, const std::function<void()>& command);

    TPayTaxSKJNLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
};

}  // namespace kv
