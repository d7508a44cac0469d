// What the two deferral questions show, allow and write back, without a
// window: "延期缴税提示" (does the enterprise take the deferral policy, and
// why not) and "请确认" (pay deferred tax in advance, and why). The forms
// bind these; the reason memos count bytes in the 8-bit code page (GBK), so
// ten Chinese characters or twenty ASCII letters are the least.
#pragma once

#include <span>
#include <string>

namespace kv {

// A reason for not taking the policy: its name and code.
struct TDeferralReason {
    const char* Name;
    const char* Code;
};

// The least reason text: 20 bytes in GBK.
bool LongEnoughReason(const std::string& utf8);

class TDelayPayConfirmLogic {
public:
    enum TChoice { dcNone, dcEnjoy, dcDecline };

    TDelayPayConfirmLogic(std::string sizeCode, int months);

    const std::string& HintText() const { return hint_; }
    int HintPanelHeight() const { return hintHeight_; }
    int ClientHeight() const { return clientHeight_; }
    std::span<const TDeferralReason> Reasons() const { return reasons_; }

    // A radio button: the reasons are open only to "确认不享受该政策";
    // closing them drops the reason and the memo.
    void Choose(TChoice choice);
    // -1: no reason.
    void ChooseReason(int index);
    void SetMemo(const std::string& memo) { if (MemoEnabled()) memo_ = memo; }

    TChoice Choice() const { return choice_; }
    int ReasonIndex() const { return reason_; }
    const std::string& Memo() const { return memo_; }
    bool ReasonEnabled() const { return choice_ == dcDecline; }
    bool ReasonStarVisible() const { return ReasonEnabled(); }
    // The memo is asked for the last reason ("其他") only.
    bool MemoEnabled() const { return ReasonEnabled() && reason_ == int(reasons_.size()) - 1; }
    bool MemoStarVisible() const { return MemoEnabled(); }

    // "确定": true closes with OK; else the warning says what is missing.
    bool Confirm() const;
    // yqjnLx, and for a declined policy jsyyDm, jsyymc and (其他) bz.
    void WriteParams(std::string& params) const;

private:
    std::span<const TDeferralReason> reasons_;
    std::string hint_;
    int hintHeight_, clientHeight_;
    TChoice choice_ = dcNone;
    int reason_ = -1;
    std::string memo_;
};

class TAdvancePayConfirmLogic {
public:
    enum TChoice { acNone, acYes, acNo };

    explicit TAdvancePayConfirmLogic(bool hasEarlierDeadline);

    const std::string& HintText() const { return hint_; }
    int HintTop() const { return hintTop_; }

    // "是" opens the reason panel; "否" closes it and drops the reason.
    void Choose(TChoice choice);
    void SetMemo(const std::string& memo) { if (ReasonVisible()) memo_ = memo; }

    TChoice Choice() const { return choice_; }
    const std::string& Memo() const { return memo_; }
    bool ReasonVisible() const { return choice_ == acYes; }
    int ClientHeight() const { return ReasonVisible() ? 396 : 311; }

    bool Confirm() const;
    // tqjnLx, and for "是" bz.
    void WriteParams(std::string& params) const;

private:
    std::string hint_;
    int hintTop_;
    TChoice choice_ = acNone;
    std::string memo_;
};

}  // namespace kv
