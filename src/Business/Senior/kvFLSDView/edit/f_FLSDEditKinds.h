// The four classified-income editors as one table: per kind the form's
// caption and title, the income-item list with its control, the default
// item, the tax-free items, the summary group, the controls it binds
// beside the base's, its label hints and which of the kinds' rules it
// follows. The codes are read from the income-item dictionary.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "f_CodeDictIntf.h"
#include "f_FLSDListLogic.h"

namespace kv {

using TFLSDCode = std::string (ISDXMCodeDict::*)();

struct TFLSDEditKind {
    TFLSDKindId Id;
    const char* Form;         // the form's caption
    const char* Title;        // the title bar's
    const char* ItemControl;  // "cbbEdtSDXM" or "cbxEdtSDXM"
    TFLSDCode DefaultItem;
    std::vector<TFLSDCode> Items;
    std::vector<TFLSDCode> TaxFree;  // the exemption follows the income
    const char* SummaryGroup;        // "0700", "1000"; "" without summary filing
    // (property, control) beside the base's, in binding order.
    std::vector<std::pair<std::string, std::string>> Bindings;
    // The labels' captions without "：" that carry the field help; "已缴税额"
    // is left out where the kind switches its hint off.
    std::vector<std::string> LabelHints;
};

const std::vector<TFLSDEditKind>& FLSDEditKinds();
const TFLSDEditKind& FLSDEditKindOf(TFLSDKindId id);
// The base's bindings, then the kind's.
std::vector<std::pair<std::string, std::string>> FLSDBindingsOf(const TFLSDEditKind& kind);

std::string FLSDCodeOf(TFLSDCode code);
std::vector<std::string> FLSDCodesOf(const std::vector<TFLSDCode>& codes);

// Texts of the editors.
inline constexpr const char* kFLSDChoose = "－请选择－";
inline constexpr const char* kFLSDNoItem = "所得项目没有指定或在编码字典中不存在：信息获取不对，请联系主管税务机关！";
inline constexpr const char* kFLSDNoPerson = "纳税人信息不全，系统不能进行保存，请检查！";
inline constexpr const char* kFLSDChooseItem = "请选择一个所得项目！";
inline constexpr const char* kFLSDSummaryHint = "(如需汇总申报，请先前往办税服务厅进行开通)";
inline constexpr const char* kFLSDDetail = "明细申报";
inline constexpr const char* kFLSDSummary = "汇总申报";
inline constexpr const char* kFLSDYes = "是";
inline constexpr const char* kFLSDNo = "否";

// The reduced-taxation ratio is offered for these items only.
bool FLSDReducedRatioItem(const std::string& code);
// The interest item's largest income.
inline constexpr const char* kFLSDIncomeMax = "9999999999999.9999";
// "超过最大值:" with the largest income as the general float format writes
// it (15 significant digits).
std::string FLSDIncomeOverMax();
// The rates the transfer editor offers: the auction item with a voucher
// keeps the third, without one the first two; other items the record's.
std::vector<std::string> FLSDTransferRates(const std::string& code, bool voucher, const std::vector<std::string>& rates);

}  // namespace kv
