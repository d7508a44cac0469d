#include "f_ARU_YKYJ_SYYLBXItemImpl.h"

#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

bool IsDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string CheckSBKCYF(const std::string& month) {
    if (month.empty()) return "【申报扣除月份】不能为空。";
    int64_t year = 0, mm = 0;
    if (month.size() == 7 && month[4] == '-' && TryStrToInt64(month.substr(0, 4), year) &&
        TryStrToInt64(month.substr(5, 2), mm) && mm >= 1 && mm <= 12)
        return {};
    return "【申报扣除月份】格式不正确，请填写格式如：2018-01";
}

KV_PUBLISH(TARU_YKYJ_SYYLBXItem) {
    using C = TARU_YKYJ_SYYLBXItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("SYYLZHBH", &C::FSYYLZHBH);
    p.Prop("SBKCYF_Q", &C::FSBKCYF_Q);
    p.Prop("SBKCYF_Z", &C::FSBKCYF_Z);
    p.Prop("BSJYM", &C::FBSJYM);
    p.Prop("NDBF", &C::FNDBF);
    p.Prop("YDBF", &C::FYDBF);
    p.Prop("BQKCJE", &C::FBQKCJE);
    p.Prop("SJLY", &C::FSJLY);
}

TARU_YKYJ_SYYLBXItem::TARU_YKYJ_SYYLBXItem()
    : FKJYWRID(GetGlobalAgentID()), FSDYF(YKYJDeclareSDYF()), FSBKCYF_Q(FSDYF), FSBKCYF_Z(FSDYF) {}

int TARU_YKYJ_SYYLBXItem::Verify(std::string& fieldName, std::string& message, const std::string&) {
    KV_TRACE("TARU_YKYJ_SYYLBXItem.Verify");
    try {
        const auto fail = [&](const char* field, const std::string& text) {
            fieldName = field;
            message = text;
            return -1;
        };
        if (FSYYLZHBH.empty()) return fail("SYYLZHBH", "【税延养老账户编码】不能为空。");
        if (Utf8Length(FSYYLZHBH) > 50) return fail("SYYLZHBH", "【税延养老账户编码】长度不能超过50。");
        if (FBSJYM.empty()) return fail("BSJYM", "【报税校验码】不能为空。");
        if (FBSJYM.size() != 4 || !IsDigits(FBSJYM)) return fail("BSJYM", "【报税校验码】必须为四位数字。");
        if (FYDBF.IsZero()) return fail("YDBF", "【月度保费】不能为空。");
        if (FBQKCJE.IsZero()) return fail("BQKCJE", "【本期扣除金额】不能为空。");
        if (std::string m = CheckSBKCYF(FSBKCYF_Q); !m.empty()) return fail("SBKCYF_Q", m);
        if (std::string m = CheckSBKCYF(FSBKCYF_Z); !m.empty()) return fail("SBKCYF_Z", m);
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_SYYLBXItem.Verify]") + e.what());
        return -1;
    }
}

KV_PUBLISH(TARU_YKYJ_SYYLBXSummaryItem) {
    using C = TARU_YKYJ_SYYLBXSummaryItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("BXHJ", &C::FBXHJ);
    p.Prop("SRE", &C::FSRE);
}

TARU_YKYJ_SYYLBXSummaryItem::TARU_YKYJ_SYYLBXSummaryItem() : FKJYWRID(GetGlobalAgentID()) {}

KV_PUBLISH(TARU_YKYJ_SYYLBXQueryCondition) {
    using C = TARU_YKYJ_SYYLBXQueryCondition;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
}

}  // namespace kv
