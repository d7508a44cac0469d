// The summary record editor of one summary-declared row (one income item
// and rate of the month) without its widgets: the income item and rate
// lists, the fields the item allows, the record in the fields and back,
// the live figures, the check with the overwrite question, the save,
// unsaved changes and the moves between summary rows.
#pragma once

#include <functional>
#include <string>

#include "f_ARU_YKYJ_HZXMMgrIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_EditFormModel.h"
#include "f_ReportEditRows.h"

namespace kv {

// The form's panels and fields, in the order they stand.
const std::vector<TEditPanelDef>& HzEditPanels();

class TReportHzEditLogic : public TEditFormModel {
public:
    // After a save: true for an update.
    using TSaved = std::function<void(bool update)>;
    // The row before or after: its record (nil for none) and whether no
    // further row exists in that direction.
    using TNavigate = std::function<IPtr<IARU_YKYJ_TaxItem>(bool forward, bool& noNext, bool& noPrev)>;

    // summary: the summary-declared items' manager, nil for the facade's.
    TReportHzEditLogic(IARU_YKYJ_TaxItemManager* caller, IARU_YKYJ_TaxItem* record, int mode, std::string funcCode,
                       IARU_YKYJ_TaxItemManagerHZXM* summary = nullptr);

    void SetCallbacks(TSaved saved, TNavigate navigate) { saved_ = std::move(saved), navigate_ = std::move(navigate); }
    // The base-data check, the edit record and the form; false (with its
    // message) when the editor cannot open.
    bool Open();

    void FieldChanged(const std::string& name, const std::string& text);
    bool CheckData();
    bool DoSave() override;
    void SetDataToView(const std::string& except = {}) override;
    void Move(bool forward);

    const std::string& Title() const { return title_; }
    bool Saved() const { return savedFlag_; }
    bool PrevVisible() const { return mode_ != 0; }
    bool SaveEnabled() const { return mode_ != -1; }
    IARU_YKYJ_TaxItem* Edited() const { return edited_.get(); }
    const std::string& SDXM() const { return sdxm_; }

private:
    bool MakeEditRecord();
    void FillItems();
    void InitForm();
    void ApplyEnableRules();
    void SetViewToData();
    bool IsLabour() const;
    std::string Params() const;

    IPtr<IARU_YKYJ_TaxItemManager> caller_;
    IPtr<IARU_YKYJ_TaxItemManagerHZXM> summary_;
    IPtr<IARU_YKYJ_TaxItem> record_, edited_;
    int mode_;
    std::string funcCode_, sdxm_, sdyf_, title_, baseError_;
    bool baseOk_ = false, exists_ = false, savedFlag_ = false;
    TSaved saved_;
    TNavigate navigate_;
};

}  // namespace kv
