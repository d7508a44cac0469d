#include "f_CompanyRules.h"

#include <cctype>
#include <cstdlib>

#include "f_BaseFuncsIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {

TInputFault CheckTaxNumber(const std::string& number, const std::string& confirm) {
    const std::string trimmed = Trim(number);
    if (trimmed.empty()) return {"请输入纳税人识别号。", cfNumber};
    if (!GetBaseFuncs()->IsLettersOrDigits(trimmed))
        return {"您输入的纳税人识别号格式不正确，只允许输入数字或字母。", cfNumber};
    if (number.size() > 20) return {"您输入的纳税人识别号长度不能大于20位。", cfNumber};
    if (Trim(confirm) != trimmed) return {"您两次输入的纳税人识别号不一致，请重新输入。", cfConfirm};
    return {};
}

IPtr<IRegisterInfo> NetworkRegistration(IDKDJCompanyManager& manager, const std::string& number) {
    IPtr<IRegisterInfo> info = manager.NewRegisterInfo();
    info->SetNSRSBH(Trim(number));
    info->SetNSRMC("");
    info->SetSBMS(1);
    return info;
}

namespace {

// The numbers of a version text, "V3.0.181" → 3, 0, 181.
std::vector<long> VersionParts(const std::string& text) {
    std::vector<long> parts;
    size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    for (const std::string& piece : SplitString(text.substr(i), '.')) parts.push_back(std::strtol(piece.c_str(), nullptr, 10));
    return parts;
}

}  // namespace

int CompareVersions(const std::string& a, const std::string& b) {
    const std::vector<long> x = VersionParts(a), y = VersionParts(b);
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const long p = i < x.size() ? x[i] : 0, q = i < y.size() ? y[i] : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

std::string DefaultBackupFolder() { return DefaultDataBackupFolder(); }

std::string CompanyValue(const std::string& key, const std::string& value) {
    std::string text;
    GetBaseFuncs()->SetParamValue(text, key, value);
    return text;
}

void AddCompanyValue(std::string& text, const std::string& key, const std::string& value) {
    GetBaseFuncs()->SetParamValue(text, key, value);
}

bool SameCompany(IKjywrInfo* a, IKjywrInfo* b) { return a && b && a->GetKJYWRID() == b->GetKJYWRID(); }

IPtr<IKjywrInfo> LoggedInCompany() {
    IPtr<IKjywrInfo> current = GetGlobalKjywrInfo();
    return current && current->GetKJYWRID() != 0 ? current : nullptr;
}

}  // namespace kv::appmain
