// What "扣缴申报确认" loads, filters, shows and sends, without a window:
// the confirmation records of the agent from the host's notice manager,
// the state filter and the two search boxes, the grid's texts and the
// invitation of the selected persons.
#pragma once

#include <string>
#include <vector>

#include "f_NoticeManagerIntf.h"

namespace kv {

// A choice of a search box: its text, the record's key and the record.
struct TConfirmationEntry {
    std::string Text, Key;
    IDeclareConfirmationItem* Item;
};

class TDeclareConfirmationLogic {
public:
    static constexpr const char* kInvitationCode = "G011010";

    explicit TDeclareConfirmationLogic(IPtr<INoticeManager> notices);

    // The state box's entries: "未发送", "待确认", "不同意", "同意".
    static const std::vector<std::string>& States();
    // The first load: every record of the agent, then the list.
    bool LoadData(IProgressView* progress);
    // The list by the filter; reportEmpty tells when nothing matched.
    void RefreshList(bool reportEmpty);
    // "重置": both search texts emptied, the first state; no refresh.
    void Reset();
    // A choice of either search box.
    void ChooseEntry(IDeclareConfirmationItem* item);
    // "发起确认邀请" of the selected rows, in grid order.
    void Send(const std::vector<IDeclareConfirmationItem*>& selected, IProgressView* progress);

    // The inputs: the state box's text and the search texts.
    std::string State, Name, Number;
    bool SendEnabled() const { return sendEnabled_; }
    int Count() const { return shown_ ? shown_->GetCount() : 0; }
    IPtr<IDeclareConfirmationItem> Row(int i) const { return shown_ ? shown_->GetConfirmation(i) : nullptr; }
    // "姓名", "证件类型", "证件号码", "国籍(地区)", "状态" of a record.
    static std::string CellText(IDeclareConfirmationItem* item, int column);
    const std::vector<TConfirmationEntry>& NameEntries() const { return names_; }
    const std::vector<TConfirmationEntry>& NumberEntries() const { return numbers_; }

    // The income month and the time the invitation carries (tests set them).
    std::string SDYF;
    std::function<TDateTime()> Now;
    // The widget's part: the rows or the search lists changed.
    std::function<void()> OnListChanged;

private:
    void FilterItems();
    void InitNsrInfo();

    IPtr<INoticeManager> notices_;
    IPtr<IDeclareConfirmationItems> all_, shown_;
    std::vector<TConfirmationEntry> names_, numbers_;
    bool sendEnabled_ = false;
};

}  // namespace kv
