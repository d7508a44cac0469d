// The bank-side voucher views: the embedded view "打印银行端缴款凭证" over
// the month's vouchers, the bank choice "请选择银行信息" and the issued
// vouchers "已开具查询"; the widgets bind the logic classes of
// f_PayTaxYHDJKPZLogic.h.
#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "f_FrmPayTaxMonthList.h"
#include "f_IntelligentSearch.h"
#include "f_KitDialog.h"
#include "f_PayTaxYHDJKPZLogic.h"
#include "f_frmViewBase.h"

namespace kv {

class TVSTGridViewer;

class Tfrm_PayTaxYHDJKPZView : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit Tfrm_PayTaxYHDJKPZView(QWidget* parent = nullptr);
    ~Tfrm_PayTaxYHDJKPZView() override;

    TPayTaxYHDJKPZLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    std::vector<ITaxPayYHDJKPZItem*> Ticked();
    Q_INVOKABLE void FireInit();
    // The bank choice and the issued vouchers, for the screenshots.
    Q_INVOKABLE void OpenBankChoice();
    Q_INVOKABLE void OpenIssued();

    QLabel* lblSDYF;
    QPushButton *btnExport, *btnYKJCX;
    QWidget* pnlVST;
    QTimer tmrInit;

private:
    void tmrInitTimer();
    void ShowVouchers();
    void Guarded(const char* name, const std::function<void()>& command);

    TPayTaxYHDJKPZLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
};

class TfrmYHXXSelectView : public TKitDialog {
    Q_OBJECT
public:
    explicit TfrmYHXXSelectView(IPtr<ITaxPayG3YHXXItems> banks, QWidget* parent = nullptr);
    TYHXXSelectLogic& Logic() { return logic_; }

    TIntelligentSearch* cbbKHYHMC;
    QComboBox* cbbFKRZH;
    QLineEdit* edtFKRMC;
    QPushButton *btnOK, *btnCancel;

protected:
    void FormShow() override;

private:
    void ShowAccounts();

    TYHXXSelectLogic logic_;
};

class TfrmPayTaxYHDYDYView : public TPayTaxMonthListDialog {
    Q_OBJECT
public:
    explicit TfrmPayTaxYHDYDYView(IPtr<ITaxPayG3YHXXItems>& banks, QWidget* parent = nullptr);
    TYHDYDYLogic& Logic() { return logic_; }

    QPushButton* btnPrint;

private:
    void LoadMonth(const std::string& month) override { logic_.Load(month); }
    void ShowList() override;

    TYHDYDYLogic logic_;
};

// The bank of the voucher chosen from the list: false when cancelled; the
// bank stays nil when the user confirmed printing without one.
bool ShowYHXXSelectView(ITaxPayG3YHXXItems* banks, IPtr<ITaxPayG3YHXXItem>& bank);
// The issued vouchers; changed tells whether one was invalidated.
void ShowIssuedVouchers(IPtr<ITaxPayG3YHXXItems>& banks, bool& changed);

}  // namespace kv
