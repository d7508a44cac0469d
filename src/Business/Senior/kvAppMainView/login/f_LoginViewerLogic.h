// What the login dialog does, without its window: the four ways in
// (offline, account password, QR code, declaration password) against the
// host's company, identity and operator managers, the captcha needs kept in
// the user settings, and the offline lock-out that survives closing.
#pragma once

#include <string>
#include <vector>

#include "f_DKDJCompanyManagerIntf.h"
#include "f_SysUtils.h"

namespace kv::appmain {

// The login modes the company manager keeps.
enum TLoginMode : int { lmOffline = 0, lmAccount = 1, lmQRCode = 2, lmDeclare = 3 };

// The fields whose frame shows the error look after a refusal.
enum TLoginField : uint8_t {
    lfNone,
    lfAccount,
    lfPassword,
    lfAccountCaptcha,
    lfDeclarePassword,
    lfDeclareCaptcha,
    lfSetupPassword,
    lfSetupConfirm,
    lfOfflinePassword
};

// The captcha pages of message $0504.
inline constexpr int kCaptchaAccount = 1, kCaptchaDeclare = 2;

// A captcha picture of the identity manager: the local file, empty when
// none could be fetched (the half-made one is dropped).
std::string FetchCaptchaPicture();
// The company's declaration-password login needs a captcha (its last one was refused).
bool DeclareNeedsCaptcha(IKjywrInfo* company);

// The offline lock-out: five tries, then 300 seconds of waiting.
class TOfflineLockout {
public:
    static constexpr int kSeconds = 300, kTries = 5;

    int SecondsLeft() const { return seconds_; }
    int TriesLeft() const { return tries_; }
    bool Locked() const { return locked_; }
    void Reset();
    // From what a close stored: locked when less than wait seconds passed
    // since last (a clock set back before last unlocks).
    bool Restore(int wait, TDateTime last, TDateTime now);
    // A wrong password: the message to show; the fifth locks.
    std::string WrongTry();
    // One second passed; false once the lock ended (then reset).
    bool Tick();
    // The login button's caption while locked.
    std::string Caption() const;

private:
    int seconds_ = kSeconds, tries_ = kTries;
    bool locked_ = false;
};

// The answer of a step of the dialog.
struct TLoginStep {
    bool Ok = false;                 // the dialog ends with OK
    TLoginField Error = lfNone;      // the field in error look
    int FetchCaptcha = 0;            // a captcha page to fetch ($0504)
    bool ShowCaptcha = false;        // the captcha controls show (with FetchCaptcha or a refusal)
    bool ModifyPassword = false;     // open the declaration-password change
    bool ShowLoginPage = false;      // the offline login page comes next
};

// What the offline entry leads to.
enum TOfflineEntry : uint8_t { oeStay, oeSettings, oeLoginPage, oeDone };

class TLoginViewerLogic {
public:
    TLoginViewerLogic();

    int Mode();
    void SetMode(int mode);

    // Captcha needs, by user settings (also across restarts).
    bool AccountNeedsCaptcha();
    bool CompanyNeedsCaptcha(IKjywrInfo* company);
    // Fetches a captcha picture; empty when it could not.
    std::string FetchCaptcha();
    // A new captcha after the old one is dropped (click on the picture).
    std::string RefreshCaptcha();
    bool CaptchaFetched() const { return captchaFetched_; }
    void ForgetCaptcha() { captchaFetched_ = false; }

    // The companies of the declaration page: the preset one alone, else every registered one.
    std::vector<IPtr<IKjywrInfo>> DeclareCompanies(IKjywrInfo* preset);
    // The first registered company of that KJYWRBM (case ignored); nil when none.
    IPtr<IKjywrInfo> CompanyOfCode(const std::string& kjywrbm);

    TLoginStep StaticLogin(const std::string& account, const std::string& password, const std::string& captcha);
    TLoginStep DeclareLogin(IKjywrInfo* company, const std::string& password, const std::string& captcha);

    // Offline.
    TOfflineEntry EnterOffline();
    TLoginStep OfflineSetup(bool use, const std::string& password, const std::string& confirm);
    // The offline login page's start: the remembered password (empty when
    // none) and the lock-out restored from what was stored.
    std::string PrepareOfflineLogin(bool& remember);
    TLoginStep OfflineLogin(const std::string& password, bool remember);
    TOfflineLockout& Lockout() { return lockout_; }
    // Keeps a running lock-out's time left (closing or leaving the page).
    void StoreLockout();
    // A lock-out second: false once it ended (the stored wait is cleared).
    bool TickLockout();

    // The taxpayer-app web address + page; empty when there is none.
    static std::string AppWebAddress(const std::string& page);

private:
    TLoginStep GoOffline();

    bool captchaFetched_ = false;
    TOfflineLockout lockout_;
};

// The lock-out keys of the user settings.
inline constexpr const char* kWaitSection = "PassWordWait";

}  // namespace kv::appmain
