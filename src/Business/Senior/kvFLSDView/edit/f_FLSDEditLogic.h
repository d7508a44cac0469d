// The classified-income row editor without its widgets, one for the four
// kinds: the binding table of the kind, the record shown in the fields and
// read back quietly, the recalculation on every change, the person chosen
// in the three search boxes with a stored row of the person taken up, the
// kinds' rules (income item, summary filing, tax-free items, the reduced
// ratio, the lapsed pension item, the income limit, the transfer's
// voucher and rates), the save checks with the findings at their fields,
// the follow-up of a save and the question about unsaved changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_FLSD_MgrIntf.h"
#include "f_FLSDEditKinds.h"
#include "f_IncomeRowEditModel.h"

namespace kv {

// What the logic asks of its dialog.
class TFLSDEditHost {
public:
    virtual ~TFLSDEditHost() = default;
    virtual void Focus(const std::string& control) = 0;
};

// A person a search box offers: its text and the person's NSRID.
struct TFLSDPersonChoice {
    std::string Text, NSRID;
};

class TFLSDEditLogic : public TIncomeRowEditModel {
public:
    // row nil when adding; refresh (0 after an add, 1 after a change) is
    // the list's.
    TFLSDEditLogic(TFLSDEditHost& host, TFLSDKindId kind, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItem* row);
    void SetRefresh(std::function<void(int)> refresh) { refresh_ = std::move(refresh); }

    // Everything before the dialog shows (the record made, the form filled)
    // in mode 0 add, 1 edit, 2 view; false (told) when it cannot open.
    bool Execute(int mode);

    // ---- record and view
    void SetDataToView(const std::string& except = {}) override;
    void SetViewToData();
    // The user typed into a field or chose in a list.
    void FieldChanged(const std::string& control, const std::string& text);
    void FieldLeft(const std::string& control);
    // A person chosen in a search box.
    void PersonPicked(const std::string& nsrid);

    // ---- checks, saving, closing
    bool CheckNsrInfo();
    bool CheckKindData();
    int DoSetVerifyInfos();
    bool DoSave() override;

    // ---- what the dialog shows
    const std::string& Title() const { return title_; }
    const TFLSDEditKind& Kind() const { return kind_; }
    const std::vector<TFLSDPersonChoice>& Choices(const std::string& box) const;
    bool Saved() const { return saved_; }
    bool ExistingRow() const { return exists_; }
    bool Summary() const { return summary_; }
    const std::string& SDXMCode() const { return code_; }
    IARU_FLSD_TaxItem* TaxItem() const { return item_.get(); }
    IARU_FLSD_TaxItem* SourceItem() const { return source_.get(); }
    IARU_FLSD_TaxItemManager* Manager() const { return manager_.get(); }
    // The empty text of a search box.
    std::string EmptyText(const std::string& box) const;
    std::string HintControl(const std::string& prop) const;
    // (control, hint) of the labels the kind explains.
    std::vector<std::pair<std::string, std::string>> LabelHints() const;

private:
    bool CreateTaxItem(IPtr<IARU_FLSD_TaxItem>& item);
    void BuildForm();
    void FillPersons();
    void ShowNsrInfo();
    void LockNsrInfo();
    void ReadNsrInfo();
    void SetNsrToData(bool calc, bool report);
    void InitTaxItem(IARU_FLSD_TaxItem* record);
    void ResetForNext();
    bool ProcessDataOnChange();
    void ItemChosen(const std::string& text);
    void WayChosen(const std::string& text);
    void VoucherChosen(const std::string& text);
    void AfterShowData();
    void EnableReliefFields(bool enabled);
    void WriteCombo(TEditField& f, const std::string& prop);
    void ReadCombo(const TEditField& f, const std::string& prop);
    bool Voucher() const;
    std::string Text(const std::string& prop) const;
    bool TaxFree(const std::string& code) const;
    bool ItemChoiceShown() const;
    // The code of the item the list shows; empty for "－请选择－".
    std::string ChosenItemCode() const;
    IPtr<IARU_FLSD_TaxItem> Fresh();

    TFLSDEditHost& host_;
    const TFLSDEditKind& kind_;
    IPtr<IARU_FLSD_TaxItemManager> manager_;
    IPtr<IARU_FLSD_TaxItem> source_, item_;
    IPtr<INsrItem> person_;
    std::string code_, title_, sdyf_;
    bool exists_ = false, saved_ = false, summary_ = false, summaryOpened_ = false;
    std::vector<TFLSDPersonChoice> gh_, xm_, zzhm_;
    std::function<void(int)> refresh_;
};

}  // namespace kv
