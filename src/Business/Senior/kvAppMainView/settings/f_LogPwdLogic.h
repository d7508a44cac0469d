// The login password of the offline login, without a window: switching it
// on or off (off needs the current password) and setting or changing it.
// Two layouts: "change" with the old password's row, and "set" without it
// while no password is enabled, its new-password rows disabled until the
// box is checked.
#pragma once

#include <functional>
#include <string>

#include "f_SettingsServices.h"

namespace kv::appmain {

enum TLogPwdLayout : uint8_t { plChange, plSet };
// The edit a refused save puts the focus on.
enum TLogPwdField : uint8_t { pfNone, pfOld, pfNew };

class TLogPwdLogic {
public:
    TLogPwdLogic(TSettingsServices& s, IPtr<ICZYManager> op);

    TLogPwdLayout Layout() const { return layout_; }
    bool Checked() const { return checked_; }
    // The new-password rows and "保存".
    bool NewRowsEnabled() const { return newRowsEnabled_; }
    const std::string& NewCaption() const;
    const std::string& ConfirmCaption() const;
    // The edits are to be emptied (read once).
    bool TakeClearEdits();

    // Asks for the current password before switching off; true when given.
    std::function<bool()> ConfirmCancel;
    void ClickLogPwd(bool checked);
    // False with the field to focus when refused.
    bool Save(const std::string& oldPwd, const std::string& newPwd, const std::string& confirmPwd,
              TLogPwdField& focus);

private:
    void TakeLayout(TLogPwdLayout l);
    TSettingsServices& s_;
    IPtr<ICZYManager> op_;
    TLogPwdLayout layout_ = plChange;
    bool checked_ = false, newRowsEnabled_ = true, clearEdits_ = false;
};

// The confirmation before the login password is switched off.
class TCancelLogSetLogic {
public:
    TCancelLogSetLogic(TSettingsServices& s, IPtr<ICZYManager> op) : s_(s), op_(std::move(op)) {}
    bool Confirmed() const { return confirmed_; }
    // "保存": true when the dialog ends confirmed.
    bool Save(const std::string& password);
    // "关闭": offers to check a typed password first.
    void Close(const std::string& password);

private:
    TSettingsServices& s_;
    IPtr<ICZYManager> op_;
    bool confirmed_ = false;
};

}  // namespace kv::appmain
