#include "f_DeferralConfirmLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr const char* kSmallAndMicro = "000000000052";

constexpr TDeferralReason kSmallAndMicroReasons[] = {
    {"不是制造业", "05"}, {"不是小微企业", "07"}, {"相关部门办理证照需要", "04"}, {"其他", "99"}};
constexpr TDeferralReason kMediumSizedReasons[] = {
    {"不是制造业", "05"}, {"不是中型企业", "06"}, {"相关部门办理证照需要", "04"}, {"其他", "99"}};

constexpr const char* kPolicyOpening =
    "        对制造业中小微企业实施缓缴税费是党中央、国务院助企纾困的重要举措，\r\n请您确认是否属于制造业";
// The 2022 periods fall under one announcement (6 months); the others
// under both (9 months in all).
constexpr const char* kSixMonthsPolicy =
    "企业，并选择享受《国家税务总局 财政部关于延\r\n续实施制造业中小微企业延缓缴纳部分税费有关事项的公告》（税务总局公告"
    "\r\n2022年第2号）规定的2022年第一季度、第二季度部分税费延缓6个月缴纳政策。";
constexpr const char* kNineMonthsPolicy =
    "企业，并选择享受《国家税务总局 财政部关于制\r\n造业中小微企业延缓缴纳2021年第四季度部分税费有关事项的公告》（税务总"
    "\r\n局公告2021年第30号）及《国家税务总局 财政部关于延续实施制造业中小微\r\n企业延缓缴纳部分税费有关事项的公告》"
    "（税务总局公告2022年第2号）规定\r\n的合计延缓9个月缴纳政策。";

constexpr const char* kEarlierDeadlineHint =
    "       您属于制造业中小微企业，选择的税款中包含已享受缓缴政策的税款，建议您先勾选未享受缓缴政策的税款进行缴纳。"
    "是否确认要提前缴纳已缓缴的税款？";
constexpr const char* kAdvanceHint =
    "       选择的税款中含\"享受制造业中小微企业延缓缴纳\"政策的税款，是否确认要提前缴纳已缓缴的税款？";

constexpr size_t kLeastReasonBytes = 20;

void SetParam(std::string& params, const char* key, const std::string& value) {
    GetBaseFuncs()->SetParamValue(params, key, value);
}

}  // namespace

bool LongEnoughReason(const std::string& utf8) { return AnsiLength(utf8) >= kLeastReasonBytes; }

TDelayPayConfirmLogic::TDelayPayConfirmLogic(std::string sizeCode, int months) {
    const bool small = sizeCode == kSmallAndMicro;
    if (small) reasons_ = kSmallAndMicroReasons;
    else reasons_ = kMediumSizedReasons;
    const bool six = months == 6;
    hint_ = std::string(kPolicyOpening) + (small ? "小微" : "中型") + (six ? kSixMonthsPolicy : kNineMonthsPolicy);
    hintHeight_ = six ? 90 : 136;
    clientHeight_ = six ? 390 : 436;
}

void TDelayPayConfirmLogic::Choose(TChoice choice) {
    choice_ = choice;
    if (!ReasonEnabled()) {
        reason_ = -1;
        memo_.clear();
    }
}

void TDelayPayConfirmLogic::ChooseReason(int index) {
    reason_ = ReasonEnabled() && index >= 0 && index < int(reasons_.size()) ? index : -1;
}

bool TDelayPayConfirmLogic::Confirm() const {
    const char* refusal = nullptr;
    if (choice_ == dcNone) refusal = "请确认是否享受该政策。";
    else if (choice_ == dcDecline && reason_ < 0) refusal = "请选择不享受原因。";
    else if (MemoEnabled() && !LongEnoughReason(memo_)) refusal = "请输入至少10个汉字的不享受原因说明。";
    if (refusal) GetUIService()->ShowWarning(refusal);
    return !refusal;
}

void TDelayPayConfirmLogic::WriteParams(std::string& params) const {
    SetParam(params, "yqjnLx", choice_ == dcDecline ? "1" : "0");
    if (choice_ != dcDecline || reason_ < 0) return;
    SetParam(params, "jsyyDm", reasons_[reason_].Code);
    SetParam(params, "jsyymc", reasons_[reason_].Name);
    if (MemoEnabled()) SetParam(params, "bz", memo_);
}

TAdvancePayConfirmLogic::TAdvancePayConfirmLogic(bool hasEarlierDeadline)
    : hint_(hasEarlierDeadline ? kEarlierDeadlineHint : kAdvanceHint), hintTop_(hasEarlierDeadline ? 15 : 30) {}

void TAdvancePayConfirmLogic::Choose(TChoice choice) {
    choice_ = choice;
    if (choice_ != acYes) memo_.clear();
}

bool TAdvancePayConfirmLogic::Confirm() const {
    const char* refusal = nullptr;
    if (choice_ == acNone) refusal = "请确认是否要提前缴纳已缓缴的税款。";
    else if (choice_ == acYes && !LongEnoughReason(memo_)) refusal = "请输入至少10个汉字的提前缴纳原因说明。";
    if (refusal) GetUIService()->ShowWarning(refusal);
    return !refusal;
}

void TAdvancePayConfirmLogic::WriteParams(std::string& params) const {
    SetParam(params, "tqjnLx", choice_ == acYes ? "1" : "0");
    if (choice_ == acYes) SetParam(params, "bz", memo_);
}

}  // namespace kv
