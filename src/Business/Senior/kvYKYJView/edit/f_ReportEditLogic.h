// The detail record editor of one income row without its widgets: the
// income item code of the kind, the caps tips, the kind's layout and
// binding list, the enable rules, the record shown in fields and read back,
// the person search with the stored row of the picked person, the live
// recalculation, the rules on leaving fields, the checks and their
// messages, the save, unsaved changes and the moves to the previous or
// next row. Fields are kept by the names the form gives its controls; the
// form shows them after every call.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_EditFormModel.h"
#include "f_ReportEditRows.h"
#include "f_ReportEditKinds.h"

namespace kv {

// A person of the search boxes: the text shown, the search key and the NSRID.
struct TEditPerson {
    std::string Text, Key, NSRID;
};

// Calls to the filling view: after a save (1 an update, 0 an insert), and
// the row before or after (nil: none; the flags say no further row).
using TEditSaved = std::function<void(int wasUpdate)>;
using TEditNavigate = std::function<IPtr<IARU_YKYJ_TaxItem>(bool forward, bool& atLast, bool& atFirst)>;

// What the logic asks of its form.
class TReportEditHost {
public:
    virtual ~TReportEditHost() = default;
    // The formula wizard; the formula chosen, empty for none.
    virtual std::string FormulaWizard() = 0;
    // The income details dialog over the record.
    virtual void IncomeDetails(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record) = 0;
    virtual void Focus(const std::string& field) = 0;
};

class TReportEditLogic : public TEditFormModel {
public:
    static constexpr const char* kChoose = "－请选择－";
    static constexpr const char* kChooseFormula = "-请选择-";
    static constexpr const char* kRemarkPhrase = "上年各月均有申报且全年收入不超过6万元";

    TReportEditLogic(TReportEditHost& host, IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record, int mode,
                     std::string funcCode);

    // False without manager; true in mode 0; else true when the record's
    // income item is a code of the dictionary.
    static bool CheckBaseData(IARU_YKYJ_TaxItemManager* manager, IARU_YKYJ_TaxItem* record, int mode);
    // The tip of the local caps of the housing fund and the annuity; empty
    // when neither is issued.
    static std::string CapsTip(Currency fund, Currency annuity);
    // The opening: the base-data check (its message shown), InitObj (its
    // message shown) and InitForm; false when the editor cannot open.
    bool Open();
    bool InitObj();
    bool InitForm();

    void SetCallbacks(TEditSaved saved, TEditNavigate navigate) {
        saved_ = std::move(saved), navigate_ = std::move(navigate);
    }

    // ---- record and view
    void SetDataToView(const std::string& except = {}) override;
    std::string RecordText(const std::string& path);
    void SetViewToData();
    // A field typed into or a list chosen by the user.
    void FieldChanged(const std::string& name, const std::string& text);
    // A key typed into a field: false when it is to be ignored.
    bool AcceptsTyping(const std::string& name) const;
    void FieldEntered(const std::string& name);
    // Leaving a field: false when the focus is to stay there.
    bool FieldLeft(const std::string& name);
    void PersonPicked(const std::string& nsrid);
    void ItemChosen(const std::string& text);
    void FormulaHelp();
    void IncomeDetails();

    // ---- checks and saving
    bool CheckData();
    // 0 only hints (confirmed), -1 errors or a refused hint.
    int DoSetVerifyInfos();
    bool DoSave() override;
    void Move(bool forward);

    // ---- what the form shows
    const std::string& Title() const { return title_; }
    const std::vector<TEditPerson>& Persons(const std::string& searchField) const;
    bool Saved() const { return savedFlag_; }
    bool PrevVisible() const { return prevVisible_; }
    bool NextVisible() const { return nextVisible_; }
    bool SaveVisible() const { return saveVisible_; }
    bool SaveEnabled() const { return saveEnabled_; }
    int Mode() const { return mode_; }
    TEditKind Kind() const { return kind_; }
    const std::string& ItemCode() const { return code_; }
    IARU_YKYJ_TaxItem* Edited() const { return edited_.get(); }
    IARU_YKYJ_TaxItemManager* Manager() const { return manager_.get(); }
    IARU_YKYJ_TaxItem* CallerRecord() const { return record_.get(); }
    bool RecordExists() const { return exists_; }
    bool ChoicePending() const { return choicePending_; }

private:
    void BuildFields();
    void Layout();
    void FillLists();
    void FillPersons();
    void ApplyModes();
    void ApplyDeductionRule();
    void ApplyEmploymentRule();
    void ApplyFormula(const std::string& list, const std::string& button, const std::string& income);
    bool CreateEditTaxItem(const std::string& code);
    void Tips();
    void GetHistoryTaxItemData();
    void ApplySelectedNsr();
    void SetLive(bool on);
    std::string BoundField(const std::string& path) const;
    std::string ChosenCode() const;
    void YearsRule(bool refreshJcfy);
    std::string SaveParams() const;
    bool IsWageOrContinuous() const;
    bool ExtraChecks();

    TReportEditHost& host_;
    IPtr<IARU_YKYJ_TaxItemManager> manager_;
    IPtr<IARU_YKYJ_TaxItem> record_, edited_;
    int mode_;
    std::string funcCode_, code_, sdyf_, title_, historyError_;
    TEditKind kind_ = TEditKind::GCSD;
    IPtr<INsrItem> person_;
    bool exists_ = false, historyLoaded_ = false, choicePending_ = false;
    bool employmentHook_ = false, savedFlag_ = false;
    Currency incomeBefore_;
    std::vector<std::pair<std::string, std::string>> bindings_;
    std::map<std::string, std::vector<TEditPerson>> persons_;
    bool prevVisible_ = false, nextVisible_ = false, saveVisible_ = true, saveEnabled_ = true;
    TEditSaved saved_;
    TEditNavigate navigate_;
};

}  // namespace kv
