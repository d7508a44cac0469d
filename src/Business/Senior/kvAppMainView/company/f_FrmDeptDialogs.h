// The company choice among the units of one tax number and the three
// department dialogs: the department filing settings, the department to
// enter and the department number of the logged-in company.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "f_CompanyDeptLogic.h"
#include "f_CompanyWidgets.h"
#include "f_CustomDlgNew.h"

namespace kv::appmain {

class TfrmSelectQYXX : public Tfrm_CustomDlgNew, public ISelectCompanyView {
    Q_OBJECT
public:
    explicit TfrmSelectQYXX(QWidget* parent = nullptr);
    void Pick(IKjywrInfos* candidates, IPtr<IKjywrInfo>& chosen) override;
    TSelectQYXXLogic& Logic() { return logic_; }
    Q_INVOKABLE void DoSearch();
    QLineEdit *edtOffice, *edtCrossNumber;
    QPushButton *btnSearch, *btnReset, *btnOK;
    QTableWidget* grid;

private:
    void Fill();
    TSelectQYXXLogic logic_;
    IPtr<IKjywrInfo> choice_;
};

class TFrmAddCompanyBMXX : public Tfrm_CustomDlgNew, public IAddCompanyDeptView {
    Q_OBJECT
public:
    explicit TFrmAddCompanyBMXX(QWidget* parent = nullptr);
    bool BranchSet(IKjywrInfo* company) override;
    Q_INVOKABLE void Prepare(IKjywrInfo* company);
    QCheckBox* chkEnable;
    QLineEdit *edtBMBH, *edtBMMC;
    QPushButton *btnSave, *btnClose;

private:
    std::unique_ptr<TAddCompanyBMXXLogic> logic_;
};

class Tfrm_SelectBM : public Tfrm_CustomDlgNew, public ISelectDeptView {
    Q_OBJECT
public:
    explicit Tfrm_SelectBM(QWidget* parent = nullptr);
    void Select(IKjywrInfos* departments, IPtr<IKjywrInfo>& chosen) override;
    void Fill(IKjywrInfos* departments);
    QTableWidget* grid;

private:
    std::vector<IPtr<IKjywrInfo>> rows_;
    IPtr<IKjywrInfo> choice_;
};

class TfrmSetBMBH : public Tfrm_CustomDlgNew {
    Q_OBJECT
public:
    explicit TfrmSetBMBH(QWidget* parent = nullptr);
    QLineEdit* edtBMBH;
    QPushButton* btnOK;

protected:
    // Only a successful save ends it.
    void reject() override {}
};
// Modal; true when the number was saved.
bool ShowSetBMBH(QWidget* owner);

}  // namespace kv::appmain
