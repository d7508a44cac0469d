// The small dialogs around the companies: adding a company by its tax
// number, the declarer's data at the login, the welcome picture, the
// declaration-password check of a company and the notice that department
// filing lapsed.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "f_CompanyWidgets.h"
#include "f_CustomDlgNew.h"
#include "f_DeclarePassword.h"
#include "f_RegisterWizardLogic.h"

namespace kv::appmain {

class Tfrm_NewCompany_STD : public Tfrm_CustomDlgNew {
    Q_OBJECT
public:
    explicit Tfrm_NewCompany_STD(QWidget* parent = nullptr);
    QLineEdit* edtNSRSBH;
    TNoPasteEdit* edtConfirm;
    QLabel *imgNSRSBH, *imgConfirm;  // the information images and their hints
    QPushButton *btnSave, *btnClose;

private:
    TNewCompanyLogic logic_;
};
// Modal at the owner's centre; true after a company was registered.
bool ShowNewCompany(QWidget* owner);

class Tfrm_CZYDataCollect : public Tfrm_CustomDlgNew, public IOperatorCollectView {
    Q_OBJECT
public:
    explicit Tfrm_CZYDataCollect(QWidget* parent = nullptr);
    bool Collect() override;
    Q_INVOKABLE void Fill();
    QLineEdit *edtXM, *edtSJ, *edtGDDH, *edtLXDZ;
    QPushButton* btnSave;

protected:
    // Only a successful save closes it.
    void reject() override {}
};

class TfrmDkdjWelcome : public QDialog, public IWelcomeView {
    Q_OBJECT
public:
    explicit TfrmDkdjWelcome(QWidget* parent = nullptr);
    int ShowModal() override;
    const TWelcomeCounter& Counter() const { return counter_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    TWelcomeCounter counter_;
    QTimer timer_;
    QLabel* lblLoad;
    QPixmap picture_;
};

// The declaration-password check of a company (LoginAuth's dialog).
class TfrmLoginAuth : public Tfrm_CustomDlgNew {
    Q_OBJECT
public:
    TfrmLoginAuth(TLoginAuthLogic& logic, QWidget* parent = nullptr);
    QLineEdit *edtPassword, *edtCaptcha;
    QLabel *lblCaptcha, *imgCaptcha;
    // "忘记申报密码？": the reset channels.
    QLabel* lblFindSBMM;
    QPushButton *btnOK, *btnCancel;

private:
    void PlaceFindLink();

    TLoginAuthLogic& logic_;
};

class Tfrm_CancelDepHint : public Tfrm_CustomDlgNew {
    Q_OBJECT
public:
    explicit Tfrm_CancelDepHint(QWidget* parent = nullptr);
    QPushButton* btnOK;
};
void ShowCancelDepHint(QWidget* owner);

}  // namespace kv::appmain
