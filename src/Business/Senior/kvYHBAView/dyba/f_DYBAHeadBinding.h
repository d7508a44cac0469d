// The head of a deferred-tax filing as the head frames show it, without
// widgets: the controls of each category, which of them bind a head
// property (the control's name without its three-letter prefix), the
// snapshot taken at each load that tells whether the clerk changed the
// head, the incentive-method boxes whose clicks the detail view handles,
// and the key filter of the phone and code fields.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "f_ARU_YHBA_DYBADeclareInfoIntf.h"

namespace kv {

enum class TDYBAFrameKind { FSSGS, SSGS, JSRG, NDBGB };
// The frame of a filing category; false for a code of none.
bool DYBAFrameKindOf(const std::string& balb, TDYBAFrameKind& kind);
// The category code of a frame kind, from the category dictionary.
std::string DYBACategoryCode(TDYBAFrameKind kind);

enum class TDYBAControl { Edit, Combo, Check };

struct TDYBAHeadControl {
    const char* Name;     // "edtLXR", "cbxJSCGLX", "chkGQJLFSGQJL"
    const char* Caption;  // label or box caption
    TDYBAControl Kind;
    int MaxLength;        // edits; 0 no limit
    int Decimals;         // edits: -1 text, else a number with these decimals
    bool ReadOnly;        // shown, never typed into
    bool Starred;         // drawn with a red "*"
    bool Filtered;        // the key filter applies
    const char* Initial;  // the text before a head is shown
    int Panel;            // 0 top, 1 middle, 2 bottom
};

// Keeps copy, backspace, Enter, paste, "-", digits and ASCII letters.
bool DYBAKeyPasses(char32_t key);

class TDYBAHeadBinding {
public:
    explicit TDYBAHeadBinding(TDYBAFrameKind kind);

    TDYBAFrameKind Kind() const { return kind_; }
    const std::vector<TDYBAHeadControl>& Controls() const;
    const TDYBAHeadControl* Control(const std::string& name) const;
    // The heading of each panel; empty for none.
    std::string PanelHeading(int panel) const;
    bool BottomVisible() const { return kind_ != TDYBAFrameKind::SSGS; }
    int GetFrameHeight() const;

    // ---- the controls' state as shown and typed
    std::string Text(const std::string& name) const;
    void SetText(const std::string& name, const std::string& text);
    bool Checked(const std::string& name) const;
    // Sets a box as a click would, firing the method event (unless it is
    // suspended); the equity award of the non-listed frame first enables or
    // disables the target company.
    void Click(const std::string& name, bool checked);
    // Sets a box without firing anything (undoing a refused unchecking).
    void SetChecked(const std::string& name, bool checked) { checked_[name] = checked; }
    int ComboIndex(const std::string& name) const;
    void SetComboIndex(const std::string& name, int index) { combo_[name] = index; }
    const std::vector<std::string>& ComboItems(const std::string& name) const;
    bool Enabled(const std::string& name) const;
    bool ReadOnlyView() const { return readOnlyView_; }

    // ---- binding
    void SetDeclareInfo(IPtr<IARU_YHBA_DYBADeclareItem> head, bool show);
    IPtr<IARU_YHBA_DYBADeclareItem> Head() const { return head_; }
    // The key of the field hints of the last head given: its category
    // followed by "_Head"; empty before one is given.
    const std::string& HintKey() const { return hintKey_; }
    bool IsDataChanged() const;
    void SaveData();
    bool HeadValid() const { return headValid_; }
    // The edit of the property ("edt" + prop), empty when there is none.
    std::string FindEditByProp(const std::string& prop) const;
    void SetReadOnlyView() { readOnlyView_ = true; }
    void UpdateTargetCompany();

    // The method boxes' click: the box's name.
    std::function<void(const std::string& box)> OnGQJLFSClick;
    bool MethodEventSuspended = false;

private:
    bool Bound(const TDYBAHeadControl& c) const;
    std::string ControlValue(const TDYBAHeadControl& c) const;
    void ShowValue(const TDYBAHeadControl& c, const std::string& value);
    void LoadData(bool show);
    bool Accepts(IARU_YHBA_DYBADeclareItem* head) const;

    TDYBAFrameKind kind_;
    IPtr<IARU_YHBA_DYBADeclareItem> head_;
    std::string hintKey_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, bool> checked_;
    std::map<std::string, int> combo_;
    std::map<std::string, bool> enabled_;
    std::vector<std::string> achievementTypes_;
    std::vector<std::pair<std::string, std::string>> snapshot_;
    bool headValid_ = false;
    bool readOnlyView_ = false;
};

}  // namespace kv
