// "新增人员": one person at a time joins the basic-deduction list, found by
// name or document number, over TJcfyAddClerkLogic.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "f_IntelligentSearch.h"
#include "f_JcfyAddClerkLogic.h"
#include "f_KitDialog.h"

namespace kv {

class Tfrm_JcfyAddClerk : public TKitDialog {
    Q_OBJECT
public:
    Tfrm_JcfyAddClerk(QWidget* owner, TJcfyAddClerkLogic::TAdded added);

    TJcfyAddClerkLogic& Logic() { return logic_; }
    // A person chosen in either box: the three boxes show that person.
    void SelectPerson(INsrItem* person);
    // The person of the index-th name entry; false past the entries.
    Q_INVOKABLE bool SelectEntry(int index);

    QLabel* lblNotice;
    TIntelligentSearch *igsName, *igsZJHM;
    QLineEdit* edtZJLX;
    QPushButton *btnConfirm, *btnCancel;

    void btnConfirmClick();

protected:
    void FormShow() override;

private:
    void ShowSelection();

    TJcfyAddClerkLogic logic_;
    bool filled_ = false;
};

// True when at least one person was added; added receives each one.
bool ShowJcfyAddClerk(QWidget* owner, TJcfyAddClerkLogic::TAdded added);

}  // namespace kv
