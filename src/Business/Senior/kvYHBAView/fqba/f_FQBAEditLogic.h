// What the instalment row editor does without a window: its mode and
// title, the person chosen from the staff register by work number, name
// or identity number, and saving, closing and moving to the next or the
// previous row through the callbacks of the detail view.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "f_FQBAEditFrames.h"
#include "f_TaxNsrIntf.h"

namespace kv {

enum TFQBAEditMode : uint8_t { emAdd = 0, emModify = 1, emView = 4 };

// Stores the row in the mode; true when it was stored. After an add the
// callback may hand back the next row to fill.
using TFQBASaveDetail = std::function<bool(IPtr<IARU_YHBA_FQBAItem>& row, int mode)>;
// The next (or previous) row of the grid and its position: 0 the first,
// 2 the last, 1 between.
using TFQBANavigate = std::function<void(bool next, IPtr<IARU_YHBA_FQBAItem>& row, int& position)>;

enum TFQBAPersonField : int { pfGH = 0, pfXM = 1, pfZZHM = 2 };

struct TFQBAPersonEntry {
    std::string Text;
    size_t Staff;  // index in the staff list
};

class TFQBAEditLogic {
public:
    static constexpr size_t kMaxEntries = 50;

    TFQBAEditLogic(IPtr<IARU_YHBA_FQBAItem> row, int mode, bool readOnly, std::string params, TFQBASaveDetail save,
                   TFQBANavigate navigate, std::vector<IPtr<INsrItem>> staff = NormalStaff());
    // The register's persons in normal state, in register order.
    static std::vector<IPtr<INsrItem>> NormalStaff();

    int Mode() const { return mode_; }
    std::string Title() const;
    TFQBAEditFrame& Frame() { return *frame_; }
    IPtr<IARU_YHBA_FQBAItem> Row() const { return row_; }

    // The mode applied and the row shown.
    void Show();

    // ---- person fields
    std::string FieldText(int field) const { return texts_[size_t(field)]; }
    // The field shows its placeholder ("请输入工号" …) in the grey colour.
    bool ShowsPlaceholder(int field) const;
    static const char* Placeholder(int field);
    const std::string& IdentityTypeText() const { return zzlxText_; }
    const std::string& PeriodStart() const { return qsrq_; }
    const std::string& PeriodEnd() const { return zzrq_; }
    bool PersonEditable() const { return mode_ == emAdd && !readOnly_; }
    bool SaveEnabled() const { return mode_ != emView; }
    bool MoveShown() const { return mode_ != emAdd; }
    bool PrevEnabled() const { return prevEnabled_; }
    bool NextEnabled() const { return nextEnabled_; }

    // ---- search
    int ActiveField() const { return active_; }
    void EnterField(int field);
    void FieldChanged(int field, const std::string& text);
    const std::vector<TFQBAPersonEntry>& Entries() const { return entries_; }
    bool ListVisible() const { return listVisible_; }
    int SelectedEntry() const { return selected_; }
    void SelectNext();
    void SelectPrevious();
    void HideList() { listVisible_ = false; }
    // Backspace: the other fields back to their placeholders.
    void ResetOtherFields();
    // Enter or a double click: the entry's person is chosen.
    void TakeEntry(int index);
    void TakeSelected() { TakeEntry(selected_); }
    // Leaving a field shows the chosen person again.
    void LeaveField();
    // A click outside the person fields and the list (add mode).
    void ClickOutside();
    bool PersonChosen() const { return chosen_; }
    IPtr<INsrItem> Person() const { return person_; }

    // ---- buttons; true when the dialog closes
    bool Save();
    bool Close();
    void Move(bool next);

    // The frame's input to focus after a failed check.
    std::function<void(const std::string& control)> OnFocus;

private:
    void ShowPerson();
    void SetFields(INsrItem* nsr);
    void Search();
    bool Changed() const;
    // The row's full check; false with the message shown and the field focused.
    bool Verified();
    void Focus(const std::string& field);
    void ResetForNext();

    IPtr<IARU_YHBA_FQBAItem> row_;
    int mode_;
    bool readOnly_;
    std::string params_;
    TFQBASaveDetail save_;
    TFQBANavigate navigate_;
    std::vector<IPtr<INsrItem>> staff_;
    std::unique_ptr<TFQBAEditFrame> frame_;
    std::string texts_[3];
    std::string zzlxText_, qsrq_, zzrq_;
    IPtr<INsrItem> person_;
    int active_ = pfGH;
    bool chosen_ = false;
    std::vector<TFQBAPersonEntry> entries_;
    bool listVisible_ = false;
    int selected_ = -1;
    bool prevEnabled_ = true, nextEnabled_ = true;
};

}  // namespace kv
