#include "f_ARU_YKYJ_SYJKBXItemImpl.h"

#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_InsuranceCode.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// In the order the message lists them.
constexpr const char* kSpecialChars[] = {"（", "’", "‘", "<", ">", "&", "\"", "）", "；", "'"};

// The largest amount the return's fields hold.
constexpr Currency kAmountMax = Currency::FromRaw(99999999999999999);

}  // namespace

bool CheckPolicyAmount(Currency value, const char* field, const char* title, std::string& fieldName,
                       std::string& message) {
    if (value <= Currency()) message = Format("项目[%s]不能小于等于0！", {title});
    else if (value > kAmountMax) message = Format("项目[%s]数据超过了最大范围，请检查！", {title});
    else return true;
    fieldName = field;
    return false;
}

bool HasSYSBMSpecialChar(const std::string& code) {
    for (const char* c : kSpecialChars)
        if (code.find(c) != std::string::npos) return true;
    return false;
}

std::string SYSBMSpecialCharText() {
    std::vector<std::string> quoted;
    for (const char* c : kSpecialChars) quoted.push_back(std::string("'") + c + "'");
    return JoinStrings(quoted, ",") + "等";
}

KV_PUBLISH(TARU_YKYJ_SYJKBXItem) {
    using C = TARU_YKYJ_SYJKBXItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SYSBM", &C::FSYSBM);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("QSRQ", &C::FQSRQ);
    p.Prop("ZZRQ", &C::FZZRQ);
    p.Prop("NDBF", &C::FNDBF);
    p.Prop("YDBF", &C::FYDBF);
    p.Prop("BQKCJE", &C::FBQKCJE);
    p.Prop("BDSXRQ", &C::FBDSXRQ);
    p.Prop("LSID", &C::FLSID);
    p.Prop("BZ", &C::FBZ);
    p.Prop("SJLY", &C::FSJLY);
}

TARU_YKYJ_SYJKBXItem::TARU_YKYJ_SYJKBXItem() : FKJYWRID(GetGlobalAgentID()), FSDYF(YKYJDeclareSDYF()) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    FQSRQ = funcs->MonthFirstDay(FSDYF);
    FZZRQ = funcs->MonthLastDay(FSDYF);
}

int TARU_YKYJ_SYJKBXItem::Verify(std::string& fieldName, std::string& message, const std::string&) {
    KV_TRACE("TARU_YKYJ_SYJKBXItem.Verify");
    try {
        const auto fail = [&](const char* field, const std::string& text) {
            fieldName = field;
            message = text;
            return -1;
        };
        if (FSYSBM.empty()) return fail("SYSBM", "税优识别码不能为空。");
        if (!IsInsuranceCode(FSYSBM)) return fail("SYSBM", "税优识别码不符合规则，请修改。");
        if (HasSYSBMSpecialChar(FSYSBM))
            return fail("SYSBM", Format("税优识别码不能包含特殊字符%s。", {SYSBMSpecialCharText()}));
        if (IsUnsetDate(FBDSXRQ)) return fail("BDSXRQ", "保单生效日期不能为空，请补充。");
        if (!CheckPolicyAmount(FNDBF, "NDBF", "年度保费", fieldName, message) ||
            !CheckPolicyAmount(FYDBF, "YDBF", "月度保费", fieldName, message) ||
            !CheckPolicyAmount(FBQKCJE, "BQKCJE", "本期扣除金额", fieldName, message))
            return -1;
        if (FNDBF < FYDBF) return fail("YDBF", "月度保费不能大于年度保费，请修改。");
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_SYJKBXItem.Verify]") + e.what());
        return -1;
    }
}

KV_PUBLISH(TARU_YKYJ_SYJKBXSummaryItem) {
    using C = TARU_YKYJ_SYJKBXSummaryItem;
    p.Prop("BXHJ", &C::FBXHJ);
    p.Prop("KJYWRID", &C::FKJYWRID);
}

TARU_YKYJ_SYJKBXSummaryItem::TARU_YKYJ_SYJKBXSummaryItem() : FKJYWRID(GetGlobalAgentID()) {}

KV_PUBLISH(TARU_YKYJ_SYJKBXQueryCondition) {
    using C = TARU_YKYJ_SYJKBXQueryCondition;
    p.Prop("SDYF", &C::FSDYF);
}

}  // namespace kv
