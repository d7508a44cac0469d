// The income-record dialog of the non-residents' return without its
// widgets, one for every kind: the kind read from the manager's income
// item, its fields shown, hidden and captioned from the kinds table, the
// person header with the stored row of a picked person, the record shown
// in the fields and read back quietly, the recalculation on every change
// with the typed property named to the record's rules, the kinds' rules
// (formula and split, exemptions, sub-items, rates, proof), the checks
// with their findings at the fields, the save and the close question.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_FJM_MgrIntf.h"
#include "f_FJMEditHeader.h"
#include "f_FJMEditKinds.h"
#include "f_IncomeRowEditModel.h"

namespace kv {

// What the logic asks of its dialog.
class TFJMEditHost {
public:
    virtual ~TFJMEditHost() = default;
    // The formula wizard; the formula's name, empty when cancelled.
    virtual std::string FormulaWizard() = 0;
    // The income split over the record; true when the record took it.
    virtual bool SplitDetails(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* record) = 0;
    virtual void Focus(const std::string& control) = 0;
};

class TFJMEditLogic : public TIncomeRowEditModel {
public:
    // mode 0 add, 1 edit, 2 browse; source nil when adding.
    TFJMEditLogic(TFJMEditHost& host, IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* source, int mode);

    // Everything before the dialog shows; false (told) when it cannot open.
    bool Open();
    // After each save: true when the save updated a stored row.
    void SetOnSaved(std::function<void(bool updated)> saved) { onSaved_ = std::move(saved); }

    // ---- record and view
    void SetDataToView(const std::string& except = {}) override;
    void SetViewToData();
    // The user typed into a field or chose in a list.
    void FieldChanged(const std::string& control, const std::string& text);
    // A key typed into a field: false when it is to be ignored.
    bool AcceptsTyping(const std::string& control) const;
    void FieldLeft(const std::string& control);
    // A person chosen in a search box.
    void PersonPicked(const std::string& nsrid);
    void FormulaHelp();
    void SplitDetails();

    // ---- checks, saving, closing
    bool CheckData();
    int DoSetVerifyInfos();
    bool DoSave() override;

    // ---- what the dialog shows
    const std::string& Title() const { return title_; }
    const TFJMHeaderChoices& Choices() const { return choices_; }
    const TFJMEditKind& Kind() const { return *kind_; }
    bool IncomeGreyed() const;
    bool Saved() const { return saved_; }
    const std::string& Code() const { return code_; }
    IARU_FJM_TaxItem* Edited() const { return edited_.get(); }
    IARU_FJM_TaxItem* Source() const { return source_.get(); }
    IARU_FJM_TaxItemManager* Manager() const { return manager_.get(); }
    bool Exists() const { return exists_; }
    // The control a finding of the property is shown at.
    std::string HintControl(const std::string& prop) const;
    // The field help of the shown controls' labels: (control, hint) for the
    // bound properties the follow-help dictionary explains for the item.
    std::vector<std::pair<std::string, std::string>> LabelHints() const;

private:
    bool CreateTaxItem(const std::string& code);
    void BuildForm();
    void FillLists();
    void FillPersons();
    void ApplyMode();
    void ReadHeadToItem();
    void ApplyNsr(bool calc);
    void InitTaxItem(IARU_FJM_TaxItem* record);
    void ShowNsrData();
    void ResetForNext();
    bool CheckKindData();
    void SubItemChosen(const std::string& text);
    void ProofChosen(const std::string& text);
    void KindChangeRule(const std::string& control, const std::string& text);
    void SetUserChangeProp(const std::string& prop);
    bool Recalculate(bool picked);
    void WriteCombo(TEditField& f, const std::string& prop);
    void ReadCombo(const TEditField& f, const std::string& prop);
    void WriteProof();
    bool Proven() const;
    void SetProven(bool proven);
    std::string Text(const std::string& prop);

    TFJMEditHost& host_;
    IPtr<IARU_FJM_TaxItemManager> manager_;
    IPtr<IARU_FJM_TaxItem> source_, edited_;
    IPtr<INsrItem> person_;
    const TFJMEditKind* kind_ = nullptr;
    std::string code_, labourDefault_ = "0401", title_, sdyf_;
    Currency limit_;
    bool exists_ = false, saved_ = false;
    TFJMHeaderChoices choices_;
    std::function<void(bool)> onSaved_;
};

// The split of a foreigner's income by working days and the place of
// payment, over a copy of the record: the copy takes the four figures,
// the record takes the copy on "确定".
class TFJMSREDetailsLogic {
public:
    TFJMSREDetailsLogic(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* record)
        : manager_(manager), record_(record) {}

    // False (logged) when the record has no split or no copy can be made.
    bool Init();
    // The header texts ("GH", "XM", "ZZLX", "ZZHM", "QSRQ", "ZZRQ") and the
    // figures ("TS", "JNTS", "JWTS", "SRE", "JNZF", "JWZF") as shown.
    std::string Head(const std::string& name) const;
    std::string Value(const std::string& name) const;
    // A typed figure: the totals follow; false with the hint when refused.
    bool Take(const std::string& name, const std::string& text);
    // "确定": true when every figure was taken and the record took them.
    bool Save();
    std::string Hint(const std::string& name) const;

private:
    IPtr<IARU_FJM_TaxItemManager> manager_;
    IPtr<IARU_FJM_TaxItem> record_;
    IPtr<IARU_FJM_TaxItemWorkDays> copy_;
    std::vector<std::pair<std::string, std::string>> hints_;
};

}  // namespace kv
