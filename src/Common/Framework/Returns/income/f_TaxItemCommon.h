// What the income records and income-item managers of every return module
// share: the keys of a record's Tag, the amount ceiling and the common
// verification messages, the staff loader of new records, the page size
// and the display and input texts of the coded columns.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "f_CodeDictIntf.h"
#include "f_Currency.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// Keys of a record's Tag.
inline constexpr const char* kTagSaveType = "SAVETYPE";
inline constexpr const char* kTagSaveResult = "SAVERESULT";
inline constexpr const char* kTagState = "STATE";
inline constexpr const char* kTagEditState = "EDITSTATE";
inline constexpr const char* kTagFieldFilter = "FIELDFILTER";
inline constexpr const char* kTagColUserChange = "COL_USERCHANGE";
// A note of how the row's figures were made, for the clerk.
inline constexpr const char* kTagHint = "HINT";

// The common upper bound of every amount: 9999999999999.9999.
inline constexpr Currency kMaxAmount = Currency::FromRaw(99999999999999999LL);

// "项目[%s]数据超过了最大范围，请检查！", "项目[%s]不能小于零！", "数据项[%s]不可填写。"
std::string MsgOverMax(const char* name);
std::string MsgNegative(const char* name);
std::string MsgNotAllowed(const char* name);
inline constexpr const char* kMsgRemarkForQT = "根据政策要求，填写【其他】项，需在备注中写明具体扣除项目名称。";
inline constexpr const char* kMsgNsrIncomplete = "纳税人信息不全，系统不能保存，请检查。";

// The staff loader of new records: the pseudo persons of the ID-type
// dictionary, else the staff register's person of that id.
void FindTaxItemNsr(const std::string& nsrid, IPtr<INsrItem>& nsr);

// Records a page: "PageSize" of section "SysConfig" of the settings that
// override the module's (a value not 0), else the module's setting, else
// 1000. The return modules differ in whose settings override: the host's
// or the user's over the settings data file, or (SysConfig) the settings
// data file over the module's own ini file, where a size below 1 from
// either reads as 1000.
enum class TPageSizeOverride { Host, User, SysConfig };
int IncomePageSize(TPageSizeOverride level);

// ---- display texts of a stored value ------------------------------------------------

// "yyyymm" as "yyyy年mm月"; any other text as it is.
std::string MonthDisplayText(const std::string& month);
// "是" when the upper-cased value is one of 1, TRUE, T, Y, 是, 对, 正确, 有; else "否".
std::string YesNoDisplayText(const std::string& value);
// What a column of the type shows for a row without its property.
std::string ColumnDefaultText(int columnType);
// The names of the identity type, income item, country, applicable formula
// and donation way of a code; the code itself while the dictionary is not
// at hand.
std::string ZZLXName(const std::string& code);
std::string SDXMName(const std::string& code);
std::string GJName(const std::string& code);
std::string SYGSName(const std::string& code);
std::string JZLXName(const std::string& code);

// The dictionaries of those names, as the service gives them (nil when it
// cannot make one).
using TCodeDictOf = IPtr<IBaseCodeDict> (*)();
IPtr<IBaseCodeDict> ZZLXNamesDict();
IPtr<IBaseCodeDict> SDXMNamesDict();
IPtr<IBaseCodeDict> GJNamesDict();
IPtr<IBaseCodeDict> SYGSNamesDict();
// The name of a code in the dictionary; the code itself while there is none.
std::string ShownCodeName(TCodeDictOf dict, const std::string& code);

// ShownCodeName for the many cells of one column: the dictionary fetched once
// and each code's name looked up once, kept while the code dictionaries
// stay at one revision (a month's switch reloads them). One caller at a
// time.
class TCodeNames {
public:
    explicit TCodeNames(TCodeDictOf dict) : dictOf_(dict) {}
    // The code replaced by its name.
    void Show(std::string& code);

private:
    TCodeDictOf dictOf_;
    uint64_t revision_ = 0;
    IPtr<IBaseCodeDict> dict_;
    std::unordered_map<std::string, std::string> names_;
};

// ---- stored values of a typed text (each raises EConvertError for a text
// that cannot be stored, with the message to show) --------------------------------------

// Eight characters (a year, a separator, two digits and one more) give
// "yyyymm", six are taken as they are: "[%s]不是正确的月份数据格式。"
std::string ParseMonthText(const std::string& text);
// "1" when the text as typed is one of 是, 有, True, T, Y, 1, 对, 正确; else "0".
std::string ParseYesNoText(const std::string& text);
// The code of an identity-type name; an unknown name, or the refused code,
// raises "[%s]为不支持的证件类型。".
std::string ParseZZLXText(const std::string& name, const std::string& refusedCode);
// The code of an income-item name: "[%s]为不支持的所得项目。".
std::string ParseSDXMText(const std::string& name);
std::string ParseGJText(const std::string& name);
std::string ParseSYGSText(const std::string& name);
// The donation way of a ratio text ("1" as "1.0"); a ratio no way has
// gives the way of "0.3".
std::string ParseJZLXText(const std::string& text);

}  // namespace kv
