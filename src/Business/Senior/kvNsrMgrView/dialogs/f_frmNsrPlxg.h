// "人员批量修改": one field of the selected staff records set at once; the
// widgets bind TNsrPlxgLogic.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ARUComboBox.h"
#include "f_KitDialog.h"
#include "f_NsrPlxgLogic.h"
#include "kvXPDateEdit.h"

namespace kv {

class TfrmNsrPlxg : public TKitDialog {
    Q_OBJECT
public:
    TfrmNsrPlxg(IPtr<ITaxNsrManager> manager, IPtr<INsrItems> selected, QWidget* parent = nullptr);
    QLabel *lblSelectNsr, *lblEditProp, *lblProp, *lblProp2, *lblNote, *lblLZRQ;
    TARUComboBox *cbxEditProp, *cbxProp;
    QLineEdit *edtProp, *edtProp2;
    TkvXPTrellisDateEdit *dtpEdtProp, *dtpEdtLZRQ;
    QCheckBox* chkClearLZRQ;
    QPushButton *btnOK, *btnCancel;
    TNsrPlxgLogic& Logic() { return logic_; }

    // True when it closed with OK; the results of the logic then hold.
    bool Execute();

private:
    void cbxEditPropChange(int index);
    void cbxPropChange(int index);
    void btnOKClick();
    void ShowInputs();
    // The inputs into the logic.
    void TakeInputs();

    TNsrPlxgLogic logic_;
};

// The batch change of the records: the property, its value and format and
// the leaving date a status sets, assigned in every case (empty when
// nothing was saved).
bool ExecuteNsrPlxg(QWidget* owner, ITaxNsrManager* manager, INsrItems* items, std::string& prop, std::string& value, std::string& format,
                    std::optional<TDateTime>& lzrq);

}  // namespace kv
