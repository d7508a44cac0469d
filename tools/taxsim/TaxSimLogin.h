// The login services, on endpoints of our own (JSON in the usual envelope,
// no token needed; a success registers the token it answers):
//   LOGIN01 /login/account {"account", "password", "capText", "captchaId"}
//     -> body {"token", "companies": the DJXHs the account acts for, "name"
//     of its person}; a refusal makes that account need a captcha until
//     its next success.
//   LOGIN02 /login/captcha {} -> body {"captchaId", "image": base64 PNG}.
//   LOGIN03 /login/qrcode {} -> body {"qrId", "text"}: a new code.
//   LOGIN04 /login/qrcode/poll {"qrId"} -> body {"state"}: 1 waiting, 0
//     confirmed (with "token"), 2, 3 cancelled on the phone; -1 unknown code.
//   LOGIN05 /login/sbmm {"djxh", "sbmm", "capText", "captchaId"} -> body
//     {"result": 0, or 3 the password must change, "token", "djxh"}; a
//     refusal makes the company need a captcha until its next success.
//   LOGIN06 /login/sbmm/modify {"djxh", "sbmm", "newSbmm"} -> body {}: the
//     declaration password changed (and no longer due for a change).
// Control (POST /taxsim/login, or /taxsim/qrcode for the phone; "djxh"
// may be left out, it is kLoginAgent):
//   {"account", "password", "companies", "name"} seeds an account; {"sbmmDjxh", "sbmm",
//   "mustChange"} a declaration password; {"qrId" (the latest when left
//   out), "phone": "confirm" | "cancel" | "two"} plays the phone; GET gives
//   {"qrId", "captchaId", "captchaText"} of the latest code and captcha.
#pragma once

#include "TaxSim.h"

namespace taxsim {

inline constexpr const char* kLoginRefused = "20001";
inline constexpr const char* kCaptchaWrong = "20002";

void RegisterLoginHandlers(TSimulator& sim);

}  // namespace taxsim
