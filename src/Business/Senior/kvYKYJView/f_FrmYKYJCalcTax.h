// The calculation view "税款计算", step 2 of the YKYJ main view: the chooser
// of income items, the return's and the item's totals, the search panel,
// the results grid with its pages and the re-calculation and export
// buttons, bound to TCalcTaxViewLogic. It calculates when it is shown.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "f_KVDKDJHintMgr.h"
#include "f_YKYJCalcTaxLogic.h"
#include "f_frmViewBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kv {

class TVSTGridViewer;

// The basic-deduction choice dialog: true when confirmed, the option
// checked either way. Tests set their own; nil: Tfrm_ReCalcJcfy.
using TReCalcJcfyDialog = std::function<bool(bool& updateJcfy)>;
void SetReCalcJcfyDialog(TReCalcJcfyDialog dialog);
// The detail dialog of a calculation record of an income item; nil: the
// item's own dialog.
using TCalcItemDetailDialog = std::function<void(TCalcTaxKind kind, IYKYJCalcItem* item)>;
void SetCalcItemDetailDialog(TCalcItemDetailDialog dialog);

class Tfrm_YKYJCalcTax : public Tfrm_CustomedViewer, public TCalcTaxViewHost {
    Q_OBJECT
public:
    // notify: the main view that hears of changed data.
    Tfrm_YKYJCalcTax(QWidget* parent, QWidget* notify, bool automatic);
    ~Tfrm_YKYJCalcTax() override;

    TCalcTaxViewLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    QComboBox* ItemChooser() const { return cbxSDXM; }
    QToolButton* ReCalcButton() const { return pcntrl_ReCalc; }
    // The labels the view shows, by object name (tests).
    QString LabelText(const char* name) const;

    // TCalcTaxViewHost
    bool AskReCalcJcfy(bool& updateJcfy) override;
    std::vector<std::string> SelectedPersons() override;
    void PostRefresh() override;
    void ColumnsChanged() override;
    void RowsChanged() override;

    bool UpdateCurrentModule() override;

protected:
    void FormShow() override;

private:
    void BuildTop();
    void BuildTotals();
    void BuildSearch();
    void BuildGrid();
    void BuildPages();
    void ShowTotals();
    void ShowEntries();
    void ToggleSearch();
    void OpenDetail(IBusinessObject* row);

    TCalcTaxViewLogic logic_{*this};
    TKVDKDJHintMgr hints_{true};
    QPointer<QWidget> notify_;
    bool automatic_ = true, shown_ = false;
    std::unique_ptr<TVSTGridViewer> grid_;
    QWidget *pnl_Operater = nullptr, *pnlSearchPanel = nullptr, *pnlClient = nullptr;
    QComboBox* cbxSDXM = nullptr;
    QLabel *lbl_NY = nullptr, *lbl_JJFS = nullptr, *lblHZSBHint = nullptr;
    QLabel *lblRS = nullptr, *lblSRZE = nullptr, *lblYBTSE = nullptr;
    QLabel *lblSDXMRS = nullptr, *lblSDXMSRE = nullptr, *lblSDXMYKJSE = nullptr;
    QLabel *lblPageInfo = nullptr, *lblPageRecCount = nullptr;
    QLineEdit *edtEdtGH = nullptr, *edtEdtXM = nullptr, *edtEdtZZHM = nullptr, *edtPageNum = nullptr;
    QPushButton *btnFind = nullptr, *btnExport = nullptr, *btnReCalc = nullptr, *btnPagePre = nullptr,
                *btnPageNext = nullptr;
    QToolButton* pcntrl_ReCalc = nullptr;
};

}  // namespace kv
