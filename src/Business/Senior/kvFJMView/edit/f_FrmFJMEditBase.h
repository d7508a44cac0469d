// The income-record dialog TfrmFJMEditBase of every FJM kind, bound to
// TFJMEditLogic: its controls come from the form's panels, the kind shows,
// hides and captions them. Also the income split TfrmFJMSREDetailsEdit.
#pragma once

#include <QImage>
#include <functional>

#include "f_FJMEditLogic.h"
#include "f_KVDKDJHintMgr.h"
#include "f_RecordEditDialog.h"

namespace kv {

class TARUEdit;

class TfrmFJMEditBase : public TRecordEditDialog, public TFJMEditHost {
    Q_OBJECT
public:
    TfrmFJMEditBase(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* source, int mode);
    TFJMEditLogic& Logic() { return logic_; }
    // Opens the logic and shows it; false when the dialog cannot open.
    bool Prepare();
    void Sync() override;

    // The split dialog over the row shown, as a picture; the row is not changed.
    Q_INVOKABLE QImage SplitPicture();

    std::string FormulaWizard() override;
    bool SplitDetails(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* record) override;
    void Focus(const std::string& control) override { View().Focus(control); }

protected:
    bool MayClose() override { return logic_.MayClose(); }

private:
    TFJMEditLogic logic_;
    TKVDKDJHintMgr hints_{true};
};

class TfrmFJMSREDetailsEdit : public TKitDialog {
    Q_OBJECT
public:
    TfrmFJMSREDetailsEdit(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* record);
    TFJMSREDetailsLogic& Logic() { return logic_; }
    TARUEdit* Edit(const std::string& name) const;
    void ShowValues();
    void SaveClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool Take();

    TFJMSREDetailsLogic logic_;
    bool ready_ = false;
};

// The modal dialog of the manager's kind: true when a record was saved
// while it was open. onSaved runs after each save (true: an update).
bool ShowFJMEditDialog(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* source, int mode,
                       std::function<void(bool)> onSaved = {});
// The split of the record; true when the record took it.
bool ShowFJMSREDetailsEdit(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* record);

}  // namespace kv
