// The withholding fee refund views: the embedded view "核对退付手续费" in two
// steps over the check list and the statement, the application dialog
// "代扣代缴手续费退费申请" and the export choice "导出"; the widgets bind the
// logic classes of f_HdTfSxfLogic.h.
#pragma once

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "f_HdTfSxfLogic.h"
#include "f_KitDialog.h"
#include "f_frmViewBase.h"

namespace kv {

// A step's rows straight from the logic: the check list with its ticks, or
// the statement.
class TFeeRefundModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TFeeRefundModel(THdTfSxfLogic& logic, bool checkList, QObject* parent = nullptr);
    int rowCount(const QModelIndex& = {}) const override;
    int columnCount(const QModelIndex& = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void Reload();
    // The ticks as the logic keeps them, after it changed them.
    void TicksChanged();

private:
    THdTfSxfLogic& logic_;
    bool checkList_;
};

class TFrm_HdTfSxf : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit TFrm_HdTfSxf(QWidget* parent = nullptr);

    THdTfSxfLogic& Logic() { return logic_; }
    // Runs the first load now instead of waiting for the timer.
    Q_INVOKABLE void FireInit();
    // The dialogs for the screenshots: "apply" or "export".
    Q_INVOKABLE void OpenDialogForPicture(const QString& which);
    // The statement step, for the screenshots.
    Q_INVOKABLE void ShowStatementStep();

    QPushButton *btnDownLoad, *btnExport, *btnHDQC, *btnJBD, *btnPrev, *btnNext, *btnConfirm, *btnCancel;
    QComboBox* cbbJBDBH;
    QLabel *lbl_SQZTMC, *btn_SQZT, *lblTotal, *lblPeriod, *lblTax, *lblNumber, *lblTickets, *lblQCCount, *lblJBDCount;
    QCheckBox* chkSelectAll;
    QWidget *pnlQC, *pnlJBD;
    QTableView *vstQC, *vstJBD;
    QTimer tmrInit;

private:
    void tmrInitTimer();
    void Refresh();
    void Guarded(const char* name, const std::function<void()>& command);

    THdTfSxfLogic logic_;
    TFeeRefundModel *qc_, *jbd_;
};

class Tfrm_SXFTFSQ : public TKitDialog {
    Q_OBJECT
public:
    explicit Tfrm_SXFTFSQ(IPtr<IHdTfSxfManager> manager, QWidget* parent = nullptr);
    TSXFTFSQLogic& Logic() { return logic_; }

    QLabel *lblKJYWR, *lblNSRSBH, *lblFee;
    QComboBox *cbxKHYH, *cbxYHZH, *cbxKHYHWD, *cbxPayee;
    QTableWidget* vstPayments;
    QPushButton *btnCommit, *btnCancel;

private:
    void ShowCombos();

    TSXFTFSQLogic logic_;
};

class TFrm_TFSXFExportOption : public TKitDialog {
    Q_OBJECT
public:
    explicit TFrm_TFSXFExportOption(bool applied, QWidget* parent = nullptr);
    int Kind() const { return rbForm->isChecked() ? 1 : 0; }

    QRadioButton *rbStatement, *rbForm;
    QPushButton *btnOK, *btnCancel;
};

// True when the user submitted the application.
bool ShowTFSXFConfirmInfo();
// False when cancelled; kind 0 the statement and check list, 1 the form.
bool ShowExportOptionFrm(bool applied, int& kind);

}  // namespace kv
