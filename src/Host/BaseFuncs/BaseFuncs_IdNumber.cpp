// Resident ID numbers: six digits of the issuing area, the birth date
// (yymmdd in the old 15-digit form, yyyymmdd in the 18-digit form), a
// sequence whose last digit is odd for men and even for women, and in the
// 18-digit form a check character by ISO 7064 MOD 11-2.
#include <algorithm>

#include "BaseFuncs.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Digits(std::string_view s) { return std::all_of(s.begin(), s.end(), IsDigit); }

char CheckChar(std::string_view first17) {
    static const int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) sum += (first17[i] - '0') * kWeights[i];
    return "10X98765432"[sum % 11];
}

bool Is15(const std::string& n) { return n.size() == 15 && Digits(n); }
// The last character is not judged here: reading date and sex does not need it.
bool Is18(const std::string& n) { return n.size() == 18 && Digits(std::string_view(n).substr(0, 17)); }

// The birth date digits "yyyymmdd" of a 15- or 18-digit number, empty when
// the number has neither form.
std::string DateDigits(const std::string& n) {
    if (Is18(n)) return n.substr(6, 8);
    if (Is15(n)) return "19" + n.substr(6, 6);
    return "";
}

bool BirthDate(const std::string& n, kv::TDateTime& date) {
    const std::string d = DateDigits(n);
    return !d.empty() &&
           kv::TryEncodeDate(std::stoi(d.substr(0, 4)), std::stoi(d.substr(4, 2)), std::stoi(d.substr(6, 2)), date);
}

}  // namespace

std::string TBaseFuncs::IDNumber15To18(const std::string& number) {
    try {
        if (!Is15(number)) return number;
        const std::string s = number.substr(0, 6) + "19" + number.substr(6);
        return s + CheckChar(s);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.IDNumber15To18", e);
        return number;
    }
}

std::string TBaseFuncs::BirthDateOfIDNumber(const std::string& number) {
    try {
        kv::TDateTime date;
        return BirthDate(number, date) ? kv::FormatDateTime("yyyy-mm-dd", date) : "";
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.BirthDateOfIDNumber", e);
        return "";
    }
}

int TBaseFuncs::SexOfIDNumber(const std::string& number) {
    const size_t at = Is18(number) ? 16 : Is15(number) ? 14 : std::string::npos;
    if (at == std::string::npos) return -1;
    return (number[at] - '0') % 2 == 1 ? 1 : 2;
}

int TBaseFuncs::CheckSFZHM(const std::string& number, std::string& message) {
    try {
        message.clear();
        if (number.size() != 18) {
            message = "身份证号码必须为18位。";
            return -1;
        }
        if (!Digits(std::string_view(number).substr(0, 17))) {
            message = "身份证号码的前17位只能是数字。";
            return -1;
        }
        // The tax authority keeps the check character as a capital; a small
        // "x" would make a second spelling of the same person.
        const char last = number[17];
        if (!IsDigit(last) && last != 'X') {
            message = "身份证号码的最后一位只能是数字或大写字母X。";
            return -1;
        }
        kv::TDateTime date;
        if (!BirthDate(number, date)) {
            message = "身份证号码中的出生日期不正确。";
            return 1;
        }
        if (date > kv::Today()) {
            message = "身份证号码中的出生日期不能晚于今天。";
            return 1;
        }
        if (CheckChar(number) != last) {
            message = "身份证号码的校验位不正确。";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.CheckSFZHM", e);
        message = kv::ExceptionMessage(e);
        return -1;
    }
}

bool TBaseFuncs::CheckZZHM3040(const std::string& number) {
    // Nothing is known of these numbers beyond being a document number: no
    // blank, no control character.
    try {
        const std::vector<char32_t> cps = kv::Utf8Decode(number);
        return !cps.empty() && std::none_of(cps.begin(), cps.end(), [](char32_t c) {
            return c <= 0x20 || c == 0x7F || c == 0x3000;
        });
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.CheckZZHM3040", e);
        return false;
    }
}

}  // namespace kvhost
