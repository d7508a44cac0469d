#include "f_ARU_YHBA_DYBAItem.h"

#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TARU_YHBA_DYBAItem) {
    using C = TARU_YHBA_DYBAItem;
    auto self = [](const C& c) -> C& { return const_cast<C&>(c); };
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("WYID", &C::FWYID);
    p.Prop("SDYF", &C::FSDYF);
    p.Func<std::string>("GH", [self](const C& c) { return self(c).GetGH(); });
    p.Func<std::string>("XM", [self](const C& c) { return self(c).GetXM(); });
    p.Func<std::string>("ZZLX", [self](const C& c) { return self(c).GetZZLX(); });
    p.Func<std::string>("ZZHM", [self](const C& c) { return self(c).GetZZHM(); });
    p.Prop("NSR", &C::FNSR);
    p.Prop("BBLB", &C::FBBLB);
    p.Prop("Tag", &C::FTag);
    p.Prop("XH", &C::FXH);
}

TARU_YHBA_DYBAItem::TARU_YHBA_DYBAItem() : FKJYWRID(GetGlobalAgentID()), FSDYF(CurrentIncomeMonth()) {}

std::string TARU_YHBA_DYBAItem::GetZZLX() {
    return FNSR ? GetZZLXCodeDict()->GetNameByCode(FNSR->GetZZLX()).Text() : std::string();
}

void TARU_YHBA_DYBAItem::GetPropValue(const std::string& name, std::string& text) {
    text = HasProp(name) ? GetPropAsTextByName(name) : std::string();
}

bool TARU_YHBA_DYBAItem::SetPropValue(const std::string& name, const std::string& text, TPropError* error) {
    return SetPropFromText(*this, name, text, error);
}

std::string TARU_YHBA_DYBAItem::GetPropAsTextByName(const std::string& name) {
    const int i = IndexOfProp(name);
    if (i >= 0) {
        const TPropInfo& prop = Props().Props[size_t(i)];
        if (prop.IsCurrency && UpperCase(prop.Name).find("CGBL") != std::string::npos)
            return prop.Access->GetCurr(this).ToString(4);
    }
    return TBusinessObject::GetPropAsTextByName(name);
}

// ---- the kinds --------------------------------------------------------------------

#define KV_DYBA_ROW_DEFINE(Class, PROPS, Code)                          \
    KV_PUBLISH(Class) {                                                 \
        using C = Class;                                                \
        PROPS(KV_DYBA_PUBLISH)                                          \
    }                                                                   \
    Class::Class() { SetBBLB(DYBARowKinds()->Get##Code()); }

KV_DYBA_ROW_DEFINE(TARU_YHBA_DYBAFSSGSGPQQItem, KV_DYBA_FSSGSGPQQ_PROPERTIES, FSSGS_GPQQ)
KV_DYBA_ROW_DEFINE(TARU_YHBA_DYBAFSSGSGQJLItem, KV_DYBA_FSSGSGQJL_PROPERTIES, FSSGS_GQJL)
KV_DYBA_ROW_DEFINE(TARU_YHBA_DYBAFSSGSXZXGPItem, KV_DYBA_FSSGSXZXGP_PROPERTIES, FSSGS_XZXGP)
KV_DYBA_ROW_DEFINE(TARU_YHBA_DYBASSGSGQJLItem, KV_DYBA_SSGSGQJL_PROPERTIES, SSGS_GQJL)
KV_DYBA_ROW_DEFINE(TARU_YHBA_DYBASSGSXZXGPItem, KV_DYBA_SSGSXZXGP_PROPERTIES, SSGS_XZXGP)
KV_DYBA_ROW_DEFINE(TARU_YHBA_DYBASSGSGPQQItem, KV_DYBA_SSGSGPQQ_PROPERTIES, SSGS_GPQQ)
KV_DYBA_ROW_DEFINE(TARU_YHBA_DYBAJSRGItem, KV_DYBA_JSRG_PROPERTIES, JSRG_BASE)
KV_DYBA_ROW_DEFINE(TARU_YHBA_DYBANDBGBItem, KV_DYBA_NDBGB_PROPERTIES, NDBGB)
#undef KV_DYBA_ROW_DEFINE

int TARU_YHBA_DYBANDBGBItem::CalcZTQK() {
    KV_TRACE("TARU_YHBA_DYBANDBGBItem.CalcZTQK");
    try {
        FZTQK_ZRGS = FGPQQ_ZRGS + FXZXGP_ZRGS + FGQJL_ZRGS + FJSRG_ZRGS;
        FZTQK_SYGS = FGPQQ_SYGS + FXZXGP_SYGS + FGQJL_SYGS + FJSRG_SYGS;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YHBA_DYBANDBGBItem.CalcZTQK", e);
        return -1;
    }
}

IPtr<IARU_YHBA_DYBAItem> NewDYBAItem(const std::string& bblb) {
    IPtr<IDYBASJLBCodeDict> kinds = DYBARowKinds();
    if (bblb.empty()) return nullptr;
    if (bblb == kinds->GetFSSGS_GPQQ()) return New<TARU_YHBA_DYBAFSSGSGPQQItem>();
    if (bblb == kinds->GetFSSGS_GQJL()) return New<TARU_YHBA_DYBAFSSGSGQJLItem>();
    if (bblb == kinds->GetFSSGS_XZXGP()) return New<TARU_YHBA_DYBAFSSGSXZXGPItem>();
    if (bblb == kinds->GetSSGS_GPQQ()) return New<TARU_YHBA_DYBASSGSGPQQItem>();
    if (bblb == kinds->GetSSGS_GQJL()) return New<TARU_YHBA_DYBASSGSGQJLItem>();
    if (bblb == kinds->GetSSGS_XZXGP()) return New<TARU_YHBA_DYBASSGSXZXGPItem>();
    if (bblb == kinds->GetJSRG_BASE()) return New<TARU_YHBA_DYBAJSRGItem>();
    if (bblb == kinds->GetNDBGB()) return New<TARU_YHBA_DYBANDBGBItem>();
    return nullptr;
}

}  // namespace kv
