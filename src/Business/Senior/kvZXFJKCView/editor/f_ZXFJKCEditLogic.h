// The per-taxpayer editor without a window: one person's deductions of one
// year. It owns the person record the kind editors share, decides the view
// mode, the title and the notices, makes a kind editor the first time its
// tab is chosen (a table of tabs; a tab without an editor is hidden), and
// saves the record through the person manager with its confirmations. The
// choice of a person for "下载更新---指定人员" is here too.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "f_ZXFJKCKindEditLogic.h"

namespace kv {

// A tab of the strip and what makes its editor.
struct TZXFJKCTab {
    const char* Button;   // "btnPOXX" …
    const char* Caption;  // "配偶信息" …
    std::function<std::unique_ptr<TZXFJKCKindEditLogic>()> Creator;  // unset: not built, hidden
};

// The tabs in the strip's order.
const std::vector<TZXFJKCTab>& ZXFJKCTabs();

// A staff record offered by a person search box.
struct TStaffChoice {
    std::string Text, Key;  // "XM[GH]" or "ZZHM[XM]"; the pinyin initials
    IPtr<INsrItem> Item;
};

// Employees of normal status by name ("XM[GH]", XM alone without GH) and
// by number ("ZZHM[XM]"); employeesOnly keeps RZSGLX "10".
void StaffChoices(bool employeesOnly, std::vector<TStaffChoice>& byName, std::vector<TStaffChoice>& byNumber);

class TZXFJKCEditLogic {
public:
    // given: the list's record (nil to add); incomeYear: SDNF.
    TZXFJKCEditLogic(IPtr<IARU_ZXFJKC_ZrrXXManager> manager, IARU_ZXFJKC_ZRRXXItem* given, const std::string& year,
                     std::string incomeYear);
    ~TZXFJKCEditLogic();

    void FormShow();
    const std::string& Title() const { return title_; }
    int Mode() const { return mode_; }
    bool SaveEnabled() const { return saveEnabled_; }
    bool PersonFieldsEnabled() const { return given_ == nullptr; }
    bool Saved() const { return saved_; }
    bool TabVisible(const std::string& button) const;
    const std::string& ActiveTab() const { return active_; }
    // The person bar: name, ID-type name, ID number.
    const std::string& BarXM() const { return barXM_; }
    const std::string& BarZZLX() const { return barZZLX_; }
    const std::string& BarZZHM() const { return barZZHM_; }
    IARU_ZXFJKC_ZRRXXItem* Person() const { return person_.get(); }

    // A person chosen in the add mode's search boxes (nil: the choice emptied).
    void ChoosePerson(INsrItem* nsr);
    // A tab clicked; false when refused.
    bool TabClicked(const std::string& button);
    // Shows the tab's editor (made on first use) over the shared record.
    void ShowTab(const std::string& button);
    // The editor of a tab; nil until it was first shown.
    TZXFJKCKindEditLogic* Editor(const std::string& button) const;

    bool GetDataChange() const;
    bool DoSave();
    // The close question; true when the dialog may close.
    bool CloseQuery();

    // The widget's part: before an editor is hidden (its cell edit ends),
    // the tab shown, the bar and title changed.
    std::function<void(const std::string& button)> OnEndEdits, OnTabShown;
    std::function<void()> OnFormChanged;

private:
    void DoInitForm();
    void GetDataFromView();
    bool ConfirmedSpouseInfo();
    bool ConfirmedSylrInfo();
    bool Counts(const TZXFJKCTab& tab) const;

    IPtr<IARU_ZXFJKC_ZrrXXManager> mgr_;
    IPtr<IARU_ZXFJKC_ZRRXXItem> person_, given_;
    std::string year_, incomeYear_, title_, active_, barXM_, barZZLX_, barZZHM_;
    int mode_ = vmAdd;
    bool saveEnabled_ = true, saved_ = false, warned_ = false, askOnClose_ = true, yyzhVisible_ = true;
    std::vector<std::unique_ptr<TZXFJKCKindEditLogic>> editors_;  // by the tab's place
};

// "下载更新---指定人员" without a window.
class TXiazZdNsrLogic {
public:
    explicit TXiazZdNsrLogic(IPtr<IARU_ZXFJKC_ZrrXXManager> manager) : mgr_(std::move(manager)) {}
    void Choose(INsrItem* nsr);
    INsrItem* Chosen() const { return chosen_.get(); }
    // "确定": true when it downloaded and the dialog closes.
    bool Confirm();

private:
    IPtr<IARU_ZXFJKC_ZrrXXManager> mgr_;
    IPtr<INsrItem> chosen_;
};

}  // namespace kv
