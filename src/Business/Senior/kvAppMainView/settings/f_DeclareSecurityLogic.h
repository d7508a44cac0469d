// The declaration-security setting ("申报安全设置") without a window: the
// security types the installation lists, the current agent's type and the
// forced verification after login, and the count-down after wrong
// declaration passwords that keeps "保存" off, kept across openings.
#pragma once

#include <string>
#include <vector>

#include "f_SettingsServices.h"

namespace kv::appmain {

inline constexpr const char* kDeclarePasswordType = "0006";

struct TCryptTypeItem {
    std::string Code, Desc;
};

class TDeclareSecurityLogic {
public:
    static constexpr int kWaitSeconds = 300;
    explicit TDeclareSecurityLogic(TSettingsServices& s);

    // Reads the types; false with the message to show.
    bool LoadTypes(std::string& message);
    const std::vector<TCryptTypeItem>& Items() const { return items_; }
    int Selected() const { return selected_; }
    void Select(int index) { selected_ = index; }
    // "修改密码" shows for the declaration password's type only.
    bool ModifyVisible() const;
    bool Forced() const { return forced_; }
    void SetForced(bool v) { forced_ = v; }
    void Save();

    bool CountingDown() const { return counting_; }
    int SecondsLeft() const { return seconds_; }
    // "4分59秒".
    std::string CountDownText() const;
    // One second; false once the count-down ended.
    bool Tick();
    // The page goes: a running count-down is kept.
    void StoreCountDown();

private:
    std::string Section() const;
    std::string WaitKey(const char* suffix) const;
    TSettingsServices& s_;
    std::vector<TCryptTypeItem> items_;
    int selected_ = -1, seconds_ = kWaitSeconds;
    bool forced_ = false, counting_ = false;
};

// A type code as the platform keeps it ("0006" is 6) and back.
int CryptTypeNumber(const std::string& code);
std::string CryptTypeCode(int type);

}  // namespace kv::appmain
