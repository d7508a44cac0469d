#include "f_ARU_YKYJ_TaxCalcPublicImpl.h"

#include <cmath>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

// ===== TYKYJCalcBase ===============================================================

KV_PUBLISH(TYKYJCalcBase) {
    using C = TYKYJCalcBase;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Func<std::string>(
        "NSRID", [](const C& c) { return const_cast<C&>(c).GetNSRID(); },
        [](C& c, const std::string& v) { c.SetNSRID(v); });
}

void TYKYJCalcBase::SetNSRID(const std::string& value) {
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const int index = staff ? staff->IndexOfNSRID(value) : -1;
    FNsr = index < 0 ? nullptr : staff->GetNsrItem(index);
}

void TYKYJCalcBase::AssignCalcBase(IYKYJCalcBase* source) {
    if (!source) return;
    AssignFrom(source);
    FNsr = source->GetNsrItem();
}

std::string TYKYJCalcBase::IdentityName() const { return FNsr ? FNsr->GetXM() : std::string(); }

std::string TYKYJCalcBase::IdentityTypeName() const {
    if (!FNsr) return {};
    return GetZZLXCodeDict()->GetNameByCode(FNsr->GetZZLX()).Text();
}

// ===== TYKYJCalcItem ===============================================================

TYKYJCalcItem::TYKYJCalcItem() {
    if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) FKJYWRID = agent->GetKJYWRID();
}

KV_PUBLISH(TYKYJCalcItem) {
    using C = TYKYJCalcItem;
    p.ReadOnly("SDXM", &C::FSDXM);
    p.Prop("SDZM", &C::FSDZM);
    p.Prop("SRE", &C::FSRE);
    p.Prop("MSSR", &C::FMSSR);
    p.Prop("JCFY", &C::FJCFY);
    p.Prop("ZXKC", &C::FZXKC);
    p.Prop("QTKC", &C::FQTKC);
    p.Prop("ZXFJKC", &C::FZXFJKC);
    p.Prop("KCXMHJ", &C::FKCXMHJ);
    p.Prop("YNSSDE", &C::FYNSSDE);
    p.Prop("SL", &C::FSL);
    p.Prop("SSKCS", &C::FSSKCS);
    p.Prop("YNSE", &C::FYNSE);
    p.Prop("JMSE", &C::FJMSE);
    p.Prop("YINGKJSE", &C::FYINGKJSE);
    p.Prop("YKJSE", &C::FYKJSE);
    p.Prop("YBTSE", &C::FYBTSE);
    p.Prop("NJ", &C::FNJ);
    p.Prop("FY", &C::FFY);
    p.Prop("ZYKCDJZE", &C::FZYKCDJZE);
    p.Prop("DYGZ", &C::FDYGZ);
    p.Prop("DYGZJCFY", &C::FDYGZJCFY);
    p.Prop("YGZXJSDYJCFYECE", &C::FYGZXJSDYJCFYECE);
    p.Func<int64_t>(
        "FTYFS", [](const C& c) { return int64_t(c.FFTYFS); }, [](C& c, const int64_t& v) { c.FFTYFS = uint32_t(v); })
        .Range(0, UINT32_MAX);
    p.Func<int64_t>(
        "Status", [](const C& c) { return int64_t(c.FStatus); },
        [](C& c, const int64_t& v) { c.FStatus = uint32_t(v); })
        .Range(0, UINT32_MAX);
    p.Func<IPtr<IErrorInfo>>("LastError", [](const C& c) { return const_cast<C&>(c).GetLastError(); });
    p.Prop("SREHJ", &C::FSREHJ);
    p.Prop("LJSRE", &C::FLJSRE);
    p.Prop("WYID", &C::FWYID);
}

IPtr<IErrorInfo> TYKYJCalcItem::GetLastError() {
    if (!FLastError) FLastError = NewModuleErrorInfo();
    return FLastError;
}

bool TYKYJCalcItem::CheckData() {
    if (FSRE < Currency()) {
        SetError(1, Format("【%s】不能小于%s。", {"收入", "0"}));
        return false;
    }
    const Currency base = FSDXM == GetSDXMCodeDict()->GetDM0109() ? FSRE + FLJSRE : FSRE;
    if (base < FMSSR) {
        SetError(1, Format("【%s】不能大于%s。", {"免税收入", "收入"}));
        return false;
    }
    return true;
}

// ===== TYKYJCalcItems ==============================================================

int TYKYJCalcItems::QueryInterface(const TGUID& iid, void** out) {
    if (iid == ISortIntf::IID) {
        IPtr<TSortImpl> sorter = New<TSortImpl>(this);
        sorter->SetOnGetValue(TGetValueEvent{&TYKYJCalcItems::GetDataFunc, this});
        *out = static_cast<ISortIntf*>(sorter.detach());
        return S_OK;
    }
    return TItems::QueryInterface(iid, out);
}

IPtr<IYKYJCalcItem> TYKYJCalcItems::GetCalcItem(int index) { return Supports<IYKYJCalcItem>(GetItem(index)); }

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool Matches(IYKYJCalcItem& item, IYKYJCalcFilter& f) {
    const std::string xm = f.GetXM(), gh = f.GetGH(), zzlx = f.GetZZLX(), zzhm = f.GetZZHM();
    if (!xm.empty() && !Contains(item.GetXM(), xm)) return false;
    if (!gh.empty()) {
        IPtr<INsrItem> nsr = item.GetNsrItem();
        if (!nsr || !Contains(nsr->GetGH(), gh)) return false;
    }
    if (!zzlx.empty() && !SameText(item.GetZZLX(), zzlx)) return false;
    if (!zzhm.empty() && !Contains(item.GetZZHM(), zzhm)) return false;
    return true;
}

}  // namespace

IPtr<IYKYJCalcItems> TYKYJCalcItems::Filte(IYKYJCalcFilter* filter) {
    KV_TRACE("TYKYJCalcItems.Filte");
    if (!filter) return nullptr;
    IPtr<TYKYJCalcItems> result = New<TYKYJCalcItems>();
    try {
        for (int i = 0; i < GetCount(); ++i)
            if (IPtr<IYKYJCalcItem> item = GetCalcItem(i); item && Matches(*item, *filter)) result->Add(item.get());
    } catch (const std::exception& e) {
        LogMethodError("TYKYJCalcItems.Filte", e);
    }
    return result;
}

IPtr<IYKYJCalcItems> TYKYJCalcItems::PageItems(uint32_t pageSize, uint32_t pageIndex) {
    KV_TRACE("TYKYJCalcItems.PageItems");
    try {
        if (pageIndex == 0) pageIndex = 1;
        const uint32_t count = uint32_t(GetCount());
        if (pageSize == 0 || pageSize >= count) return this;
        const uint32_t pages = (count + pageSize - 1) / pageSize;
        if (pageIndex > pages) return nullptr;
        IPtr<TYKYJCalcItems> page = New<TYKYJCalcItems>();
        const uint32_t first = (pageIndex - 1) * pageSize;
        for (uint32_t i = first; i < count && i < first + pageSize; ++i) page->Add(GetItem(int(i)).get());
        return page;
    } catch (const std::exception& e) {
        LogMethodError("TYKYJCalcItems.PageItems", e);
        return nullptr;
    }
}

void TYKYJCalcItems::GetDataFunc(void*, IInterface* item, const std::string& propName, TVariant& value,
                                 TBusinessPropKind& kind) {
    try {
        IPtr<IYKYJCalcItem> calc = Supports<IYKYJCalcItem>(item);
        if (!calc) return;
        IPtr<INsrItem> nsr = calc->GetNsrItem();
        if (!nsr) nsr = GetTaxNsrManager()->GetNsrItemByNsrid(calc->GetNSRID());
        value.VType = TVariant::Type::Str;
        kind = TBusinessPropKind::Text;
        if (SameText(propName, "SDXM")) {
            IPtr<ISDXMCodeDict> dict = GetSDXMCodeDict();
            if (!calc->GetSDZM().empty())
                value.S = dict->GetNameByCode(calc->GetSDZM()).Text();
            else if (calc->GetSDXM() != dict->GetDM0100())
                value.S = dict->GetNameByCode(calc->GetSDXM()).Text();
            else if (IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager())
                if (IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = facade->GetTaxItemManagerGZXJ())
                    value.S = wages->GetCaption();
        } else if (SameText(propName, "GH")) {
            value.S = nsr ? nsr->GetGH() : std::string();
        } else if (SameText(propName, "XM")) {
            value.S = nsr ? nsr->GetXM() : calc->GetXM();
        } else if (SameText(propName, "ZZHM")) {
            value.S = nsr ? nsr->GetZZHM() : calc->GetZZHM();
        } else if (SameText(propName, "ZZLX")) {
            value.S = nsr ? GetZZLXCodeDict()->GetNameByCode(nsr->GetZZLX()).Text() : std::string();
        } else {
            value.S = calc->GetPropAsTextByName(propName);
            kind = TBusinessPropKind::Float;
        }
    } catch (const std::exception& e) {
        LogMethodError("TYKYJCalcItems.GetDataFunc", e);
        value.S.clear();
    }
}

}  // namespace kv
