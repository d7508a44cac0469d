// The company's settings views the host embeds: the update of the tax base
// information, the declarer's data and the company's registered data.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "f_CompanyInfoLogic.h"
#include "f_CustomForm.h"

namespace kv::appmain {

class Tfrm_TaxInfoMgr : public Tfrm_Custom {
    Q_OBJECT
public:
    explicit Tfrm_TaxInfoMgr(QWidget* parent = nullptr);
    TTaxInfoMgrLogic& Logic() { return logic_; }
    void Fill();
    QLineEdit* edtFile;
    QTableWidget* grid;

private:
    TTaxInfoMgrLogic logic_;
};

class Tfrm_TaxDeclarerInfoMgr : public Tfrm_Custom {
    Q_OBJECT
public:
    explicit Tfrm_TaxDeclarerInfoMgr(QWidget* parent = nullptr);
    QLineEdit *edtXM, *edtSJ, *edtGDDH, *edtLXDZ;
};

class Tfrm_CompanyInfo : public Tfrm_Custom {
    Q_OBJECT
public:
    explicit Tfrm_CompanyInfo(QWidget* parent = nullptr);
    void Fill();
    std::vector<QLineEdit*> Fields;
    QLabel* lblBMBH;
    QLineEdit* edtBMBH;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace kv::appmain
