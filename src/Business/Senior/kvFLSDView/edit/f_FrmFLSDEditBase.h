// The classified-income row editor TfrmFLSDEditBase of the four kinds,
// bound to TFLSDEditLogic: its controls come from the form's panels and
// the kind shows and captions them.
#pragma once

#include <functional>

#include "f_FLSDEditLogic.h"
#include "f_KVDKDJHintMgr.h"
#include "f_RecordEditDialog.h"

namespace kv {

class TfrmFLSDEditBase : public TRecordEditDialog, public TFLSDEditHost {
    Q_OBJECT
public:
    TfrmFLSDEditBase(TFLSDKindId kind, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItem* row);
    TFLSDEditLogic& Logic() { return logic_; }
    // The logic opened in the mode and shown; false when the dialog cannot open.
    bool Prepare(int mode);
    void Sync() override;
    void Focus(const std::string& control) override { View().Focus(control); }

protected:
    bool MayClose() override { return logic_.MayClose(); }

private:
    TFLSDEditLogic logic_;
    TKVDKDJHintMgr hints_{true};
};

// The kind's editor over the row (nil: add) in mode 0 add, 1 edit or 2
// view, run modally; refresh runs after each save (0 an add, 1 a change).
// True when a row was saved while it was open.
bool ShowFLSDEditor(TFLSDKindId kind, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItem* row, int mode,
                    std::function<void(int)> refresh = {});

}  // namespace kv
