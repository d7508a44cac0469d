#include "f_ARU_YHBA_FQBADeclareInfo.h"

namespace kv {

KV_PUBLISH(TARU_YHBA_FQBADeclareInfo) {
    using C = TARU_YHBA_FQBADeclareInfo;
    KV_FQBA_HEAD_PROPERTIES(KV_YHBA_PUBLISH)
    p.Func<std::string>("FQBALBName", [](const C& c) { return const_cast<C&>(c).GetFQBALBName(); });
}

#define KV_FQBA_HEAD_PUBLISH(Class, PROPS) \
    KV_PUBLISH(Class) {                    \
        using C = Class;                   \
        PROPS(KV_YHBA_PUBLISH)             \
    }
KV_FQBA_HEAD_PUBLISH(TARU_YHBA_FQBAGPQQDeclareInfo, KV_FQBA_GPQQ_HEAD_PROPERTIES)
KV_FQBA_HEAD_PUBLISH(TARU_YHBA_FQBAGQJLDeclareInfo, KV_FQBA_GQJL_HEAD_PROPERTIES)
KV_FQBA_HEAD_PUBLISH(TARU_YHBA_FQBAZZGBDeclareInfo, KV_FQBA_ZZGB_HEAD_PROPERTIES)
#undef KV_FQBA_HEAD_PUBLISH

namespace {

const Currency kLargest = Currency::FromDouble(9e14);

struct TRule {
    bool Broken;
    const char* Msg;
    const char* Field;
};

// The first broken rule of the list in order; true when none is.
bool Passes(std::initializer_list<TRule> rules, std::string& msg, std::string& field) {
    for (const TRule& r : rules)
        if (r.Broken) {
            msg = r.Msg;
            field = r.Field;
            return false;
        }
    return true;
}

}  // namespace

std::string TARU_YHBA_FQBADeclareInfo::GetFQBALBName() {
    static const char* const kNames[] = {"股票期权或认购股票", "股权奖励", "转增股本"};
    if (FFQBALB < kFQBA_GPQQ || FFQBALB > kFQBA_ZZGB) return {};
    return std::string(kNames[FFQBALB - 1]) + "个人所得税分期缴纳备案";
}

bool TARU_YHBA_FQBADeclareInfo::Verify(bool full, std::string& msg, std::string& field) {
    if (!full) return true;
    // Only a share capital of 0 counts as missing; a negative one passes.
    return Passes({{FDZ.empty(), "地址不能为空。", "DZ"},
                   {FLXR.empty(), "联系人不能为空。", "LXR"},
                   {FDH.empty(), "电话不能为空。", "DH"},
                   {FGBZE > kLargest, "总股本的值超过最大范围，请检查。", "GBZE"},
                   {FGBZE == Currency(), "总股本不能为空。", "GBZE"}},
                  msg, field);
}

bool TARU_YHBA_FQBAGPQQDeclareInfo::Verify(bool full, std::string& msg, std::string& field) {
    return TARU_YHBA_FQBADeclareInfo::Verify(full, msg, field);
}

bool TARU_YHBA_FQBAGQJLDeclareInfo::Verify(bool full, std::string& msg, std::string& field) {
    if (!TARU_YHBA_FQBADeclareInfo::Verify(full, msg, field)) return false;
    if (!full) return true;
    return Passes({{FGXJSQYZSBH.empty(), "高新技术企业证书编号不能为空。", "GXQYZSBH"},
                   {FMGJG > kLargest, "每股价格的值超过最大范围，请检查。", "MGJG"},
                   {FMGJG <= Currency(), "每股价格必须大于0.00。", "MGJG"},
                   {FGQJGQDFF == 4 && FGQJGQDFFXX.empty(), "其他合理方法需要填写确定依据。", "GQJGQDFFXX"}},
                  msg, field);
}

bool TARU_YHBA_FQBAZZGBDeclareInfo::Verify(bool full, std::string& msg, std::string& field) {
    if (!TARU_YHBA_FQBADeclareInfo::Verify(full, msg, field)) return false;
    if (!full) return true;
    // Annual sales may be 0; the three converted amounts together may not.
    return Passes({{FGXJSQYZSBH.empty(), "高新技术企业证书编号不能为空。", "GXQYZSBH"},
                   {FNXSE > kLargest, "年销售额的值超过最大范围，请检查。", "NXSE"},
                   {FZCZE <= Currency(), "资产总额不能为空。", "ZCZE"},
                   {FZCZE > kLargest, "资产总额的值超过最大范围，请检查。", "ZCZE"},
                   {FYGRS < 0, "员工人数不能小于0。", "YGRS"},
                   {FWFPLRZZJE > kLargest, "未分配利润转增金额的值超过最大范围，请检查。", "WFPLRZZJE"},
                   {FYYGJZZJE > kLargest, "盈余公积转增金额的值超过最大范围，请检查。", "YYGJZZJE"},
                   {FZBGJZZJE > kLargest, "资本公积转增金额的值超过最大范围，请检查。", "ZBGJZZJE"},
                   {FWFPLRZZJE + FYYGJZZJE + FZBGJZZJE <= Currency(), "转增股本情况三项合计必须大于0.00。",
                    "WFPLRZZJE"}},
                  msg, field);
}

int TARU_YHBA_FQBADeclareInfos::IndexOfWYSBH(const std::string& wysbh) {
    for (int i = 0; i < GetCount(); ++i) {
        IPtr<IARU_YHBA_FQBADeclareInfo> head = GetDeclareInfo(i);
        if (head && head->GetWYSBH() == wysbh) return i;
    }
    return -1;
}

IPtr<IARU_YHBA_FQBADeclareInfo> TARU_YHBA_FQBADeclareInfos::FindByWYSBH(const std::string& wysbh) {
    const int at = IndexOfWYSBH(wysbh);
    return at >= 0 ? GetDeclareInfo(at) : nullptr;
}

IPtr<IARU_YHBA_FQBADeclareInfo> NewFQBAHead(int32_t kind) {
    switch (kind) {
        case kFQBA_GPQQ: return New<TARU_YHBA_FQBAGPQQDeclareInfo>();
        case kFQBA_GQJL: return New<TARU_YHBA_FQBAGQJLDeclareInfo>();
        case kFQBA_ZZGB: return New<TARU_YHBA_FQBAZZGBDeclareInfo>();
        default: return nullptr;
    }
}

}  // namespace kv
