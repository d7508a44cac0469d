// The rules the company forms share: the tax number with its confirmation,
// the platform version compared part by part, the default backup folder and
// the key=value texts written to the company manager.
#pragma once

#include <string>

#include "f_DKDJCompanyManagerIntf.h"

namespace kv::appmain {

// Which edit a refusal points to.
enum TCompanyField : int { cfNone, cfNumber, cfConfirm, cfName, cfMobile, cfPhone, cfAddress, cfCount };

struct TInputFault {
    std::string Message;
    TCompanyField Field = cfNone;
    explicit operator bool() const { return !Message.empty(); }
};

// The tax number and its confirmation as the registration reads them.
TInputFault CheckTaxNumber(const std::string& number, const std::string& confirm);
// The registration of a number in network declaration mode.
IPtr<IRegisterInfo> NetworkRegistration(IDKDJCompanyManager& manager, const std::string& number);

// "V3.0.181" against "V3.0.99": numbers of each part, the letters before
// them ignored; a missing part counts as 0. Negative, 0 or positive.
int CompareVersions(const std::string& a, const std::string& b);
inline constexpr const char* kBackupVersion = "V3.0.181";

// "<home>/Tormavel/dataBackup/".
std::string DefaultBackupFolder();

// One key=value pair as the company manager reads it (separators inside
// the value written the parameter way).
std::string CompanyValue(const std::string& key, const std::string& value);
// Appends a further pair to a text.
void AddCompanyValue(std::string& text, const std::string& key, const std::string& value);

// Same KJYWRID.
bool SameCompany(IKjywrInfo* a, IKjywrInfo* b);
// The logged-in company, nil before a login.
IPtr<IKjywrInfo> LoggedInCompany();

}  // namespace kv::appmain
