#include "f_ARU_YHBA_FQBAItem.h"

namespace kv {

KV_PUBLISH(TARU_YHBA_FQBAItem) {
    using C = TARU_YHBA_FQBAItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("WYSBH", &C::FWYSBH);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("WYID", &C::FWYID);
    p.Prop("NSR", &C::FNSR);
    p.Prop("YNSSDE", &C::FYNSSDE);
    p.Prop("FQBALB", &C::FFQBALB);
}

#define KV_FQBA_ROW_PUBLISH(Class, PROPS) \
    KV_PUBLISH(Class) {                   \
        using C = Class;                  \
        PROPS(KV_YHBA_PUBLISH)            \
    }
KV_FQBA_ROW_PUBLISH(TARU_YHBA_FQBAGPQQItem, KV_FQBA_GPQQ_PROPERTIES)
KV_FQBA_ROW_PUBLISH(TARU_YHBA_FQBAGQJLItem, KV_FQBA_GQJL_PROPERTIES)
KV_FQBA_ROW_PUBLISH(TARU_YHBA_FQBAZZGBItem, KV_FQBA_ZZGB_PROPERTIES)
#undef KV_FQBA_ROW_PUBLISH

KV_PUBLISH(TARU_YHBA_FQBAQueryCondition) {
    using C = TARU_YHBA_FQBAQueryCondition;
    p.Prop("WYSBH", &C::FWYSBH);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("BALB", &C::FBALB);
}

std::string TARU_YHBA_FQBAItem::GetPropAsTextByName(const std::string& name) {
    const int i = IndexOfProp(name);
    if (i >= 0) {
        const TPropInfo& prop = Props().Props[size_t(i)];
        if (prop.IsCurrency && UpperCase(prop.Name) == "CGBL") return prop.Access->GetCurr(this).ToString(4);
    }
    return TBusinessObject::GetPropAsTextByName(name);
}

IPtr<IARU_YHBA_FQBAItem> NewFQBAItem(int32_t kind) {
    IPtr<IARU_YHBA_FQBAItem> row;
    switch (kind) {
        case kFQBA_GPQQ: row = New<TARU_YHBA_FQBAGPQQItem>(); break;
        case kFQBA_GQJL: row = New<TARU_YHBA_FQBAGQJLItem>(); break;
        case kFQBA_ZZGB: row = New<TARU_YHBA_FQBAZZGBItem>(); break;
        default: return nullptr;
    }
    row->SetFQBALB(kind);
    return row;
}

}  // namespace kv
