// What a deferred-tax kind dialog does without a window: the rows of one
// person and one sequence number, the inputs bound to them by keys
// ("PREFIX.PROP"), the change markers in each row's Tag, the person
// search over the staff the item manager offers, and the save in three
// steps (prepare, check, store) that puts set-aside rows back on failure.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "f_ARU_YHBA_DYBAMgrIntf.h"
#include "f_DYBAEditKinds.h"

namespace kv {

enum TDYBAEditMode : int { dmAdd = 0, dmModify = 1, dmView = 2 };
enum TDYBASearchField : int { sfGH = 0, sfXM = 1, sfZZHM = 2 };

struct TDYBAPersonEntry {
    std::string Text;
    int Staff;  // index in the offered staff
};

class TDYBADetailEditLogic {
public:
    static constexpr size_t kMaxEntries = 50;

    // nil when the head is of no kind, or of a kind with a method list and
    // none chosen: then no dialog opens.
    static std::unique_ptr<TDYBADetailEditLogic> Open(int mode, IPtr<IARU_YHBA_DYBADeclareItem> head,
                                                      IPtr<IARU_YHBA_DYBAItem> row);

    const TDYBAEditKind& Kind() const { return kind_; }
    std::string Title() const;
    // The category of the filing: the key of the dialog's field hints.
    std::string BALB() const { return head_ ? head_->GetBALB() : std::string(); }
    int FormMode() const { return formMode_; }
    int DataMode() const { return dataMode_; }
    bool Modified() const { return modified_; }
    IPtr<IARU_YHBA_DYBAItems> EditItems() const { return editItems_; }
    bool MethodChecked(int row) const { return checked_[size_t(row)]; }

    // ---- inputs
    const std::vector<const TDYBAEditKey*>& Registered() const { return registered_; }
    std::string Text(const std::string& control) const;
    // Typed by the clerk: the change event of a bound input.
    void SetText(const std::string& control, const std::string& text);
    bool Enabled(const std::string& control) const;
    bool PanelEnabled(int panel) const;
    bool SaveEnabled() const { return formMode_ != dmView; }
    bool SearchEnabled() const { return formMode_ == dmAdd; }
    // The listed dialog's months of employment, not bound.
    std::string RZSGYS() const { return rzsgys_; }
    void SetRZSGYS(const std::string& text) { rzsgys_ = text; }
    // The key of a registered input in upper case; raises for another.
    std::string GetControlKey(const std::string& control) const;
    static std::string GetKeyProp(const std::string& key);
    // 5 with the property in key and the row of its kind; 6 without rows.
    int GetItemByKey(std::string& key, IPtr<IARU_YHBA_DYBAItem>& row) const;

    // ---- person
    const std::vector<IPtr<INsrItem>>& Staff() const { return staff_; }
    IPtr<INsrItem> CurNsr() const { return curNsr_; }
    std::string FieldText(int field) const { return fields_[size_t(field)]; }
    bool ShowsPrompt(int field) const;
    static const char* Prompt(int field);
    std::string ZZLXText() const { return zzlxText_; }
    std::string PeriodStart() const { return qsrq_; }
    std::string PeriodEnd() const { return zzrq_; }
    void EnterField(int field);
    void FieldChanged(int field, const std::string& text);
    const std::vector<TDYBAPersonEntry>& Entries() const { return entries_; }
    bool ListVisible() const { return listVisible_; }
    int SelectedEntry() const { return selected_; }
    void SelectNext();
    void SelectPrevious();
    void HideList() { listVisible_ = false; }
    void TakeEntry(int index);
    void TakeSelected() { TakeEntry(selected_); }
    void LeaveSearch();

    // ---- buttons; true when the dialog closes with OK (Save) or at all (Close)
    bool Save();
    bool Close();
    bool Saved() const { return saved_; }

    // The input to focus after a failed check.
    std::function<void(const std::string& control)> OnFocus;

private:
    TDYBADetailEditLogic(const TDYBAEditKind& kind, int mode, IPtr<IARU_YHBA_DYBADeclareItem> head,
                         IPtr<IARU_YHBA_DYBAItemManager> items);
    int GetEditDetailItems(IPtr<INsrItem> nsr, int mode);
    int LoadEditItems(INsrItem* nsr);
    void RegisterControls();
    void InitFormByMode();
    void SetCurNsrItem();
    void SyncEditNsr();
    void ShowCurNsr();
    void RefreshInitFormData();
    void ShowRZSGYS();
    void DoDataChangeEvent(const std::string& control);
    void SetViewToData();
    void ReadControl(const TDYBAEditKey& k);
    void WriteControl(const TDYBAEditKey& k);
    void DoShowData(const std::string& except);
    int BeforeSave();
    int CheckSave();
    int DoSave();
    bool VerifyIsPropValueLegal();
    const TDYBARowKind* RowKindOf(const std::string& key) const;
    void Filter(int field, const std::string& text);
    void Focus(const std::string& control);

    const TDYBAEditKind& kind_;
    int formMode_, dataMode_;
    IPtr<IARU_YHBA_DYBADeclareItem> head_;
    IPtr<IARU_YHBA_DYBAItemManager> items_;
    IPtr<IARU_YHBA_DYBAItems> editItems_, removedItems_;
    std::vector<bool> checked_;
    int rowXH_ = 0;
    std::vector<const TDYBAEditKey*> registered_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, bool> disabled_;
    std::string rzsgys_ = "0";
    std::vector<IPtr<INsrItem>> staff_;
    IPtr<INsrItem> curNsr_, editNsr_;
    std::string fields_[3];
    std::string zzlxText_, qsrq_, zzrq_;
    int searchField_ = sfGH;
    std::vector<TDYBAPersonEntry> entries_;
    bool listVisible_ = false;
    int selected_ = -1;
    bool modified_ = false;
    bool saved_ = false;
};

}  // namespace kv
