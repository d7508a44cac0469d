// The income details "境内外所得明细填写" of the detail record editor, bound
// to their logic.
#pragma once

#include "f_KitDialog.h"
#include "f_SREDetailsLogic.h"

namespace kv {

class TARUEdit;

class TfrmYKYJSREDetailsEdit : public TKitDialog {
    Q_OBJECT
public:
    TfrmYKYJSREDetailsEdit(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record);
    TSREDetailsLogic& Logic() { return logic_; }
    TARUEdit* Edit(const char* name) const;
    void ShowValues();
    void SaveClick();

protected:
    void FormShow() override;

private:
    void Take();

    TSREDetailsLogic logic_;
    bool ready_ = false;
};

}  // namespace kv
