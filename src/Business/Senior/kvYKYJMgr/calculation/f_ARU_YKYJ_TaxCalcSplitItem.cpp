#include "f_ARU_YKYJ_TaxCalcSplitItem.h"

namespace kv {

KV_PUBLISH(TYKYJSplitItem) {
    using C = TYKYJSplitItem;
    p.Prop("SDXM", &C::FSDXM);
    p.Prop("SRE", &C::FSRE);
    p.Prop("MSSR", &C::FMSSR);
    p.Prop("JCFY", &C::FJCFY);
    p.Prop("ZXKC", &C::FZXKC);
    p.Prop("ZNJYZC", &C::FZNJYZC);
    p.Prop("ZFDKLXZC", &C::FZFDKLXZC);
    p.Prop("ZFZJZC", &C::FZFZJZC);
    p.Prop("SYLRZC", &C::FSYLRZC);
    p.Prop("JXJYZC", &C::FJXJYZC);
    p.Prop("ZYKCDJZE", &C::FZYKCDJZE);
    p.Prop("ZXFJKC", &C::FZXFJKC);
    p.Prop("QTKC", &C::FQTKC);
    p.Prop("YNSSDE", &C::FYNSSDE);
    p.Prop("SL", &C::FSL);
    p.Prop("SSKCS", &C::FSSKCS);
    p.Prop("YNSE", &C::FYNSE);
    p.Prop("JMSE", &C::FJMSE);
    p.Prop("YINGKJSE", &C::FYINGKJSE);
    p.Prop("YKJSE", &C::FYKJSE);
    p.Prop("YBTSE", &C::FYBTSE);
    p.Func<int64_t>(
        "Status", [](const C& c) { return int64_t(c.FStatus); },
        [](C& c, const int64_t& v) { c.FStatus = uint32_t(v); })
        .Range(0, UINT32_MAX);
}

IPtr<IYKYJSplitItem> TYKYJSplitItems::GetSplitItem(int index) { return Supports<IYKYJSplitItem>(GetItem(index)); }

IPtr<IYKYJSplitItem> TYKYJSplitItems::FindBySDXM(const std::string& sdxm) {
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IYKYJSplitItem> item = GetSplitItem(i); item && SameText(item->GetSDXM(), sdxm)) return item;
    return nullptr;
}

}  // namespace kv
