#include "f_ARU_SCJY_YJSBItemImpl.h"

#include <cstddef>

#include "f_ARU_SCJY_TaxCommonImpl.h"
#include "f_SysUtils.h"

namespace kv::scjy {

// ---- enterprise part --------------------------------------------------------------------

KV_PUBLISH(TYJSBQYItem) {
    using C = TYJSBQYItem;
    KV_SCJY_YJSBQY_PROPERTIES(KV_SCJY_RECORD_PUBLISH)
}

bool TYJSBQYItem::Equals(IYJSBQYItem* other) {
    try {
        if (!other) return false;
        if (static_cast<IYJSBQYItem*>(this) == other) return true;
        return scjy::SameProps(*this, *other);
    } catch (const std::exception& e) {
        LogMethodError("TYJSBQYItem.Equals", e);
        return false;
    }
}

// ---- investor part ----------------------------------------------------------------------

KV_PUBLISH(TYJSBTZZItem) {
    using C = TYJSBTZZItem;
    KV_SCJY_YJSBTZZ_PROPERTIES(KV_SCJY_RECORD_PUBLISH)
    p.Prop("SBZT", &C::FSBZT);
    p.Prop("SBLX", &C::FSBLX);
    p.Prop("UPDATESTATUS", &C::FUPDATESTATUS);
    p.Prop("ZYKCDGRJZZC", &C::FZYKCDGRJZZC);
}

long TYJSBTZZItem::HotBytes() {
    // As the annual record's: fixed offsets all the same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    return long(offsetof(TYJSBTZZItem, FParts) + scjy::TInvestorParts::HotBytes());
#pragma GCC diagnostic pop
}

bool TYJSBTZZItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    if (IPtr<IYJSBTZZItem> other = Supports<IYJSBTZZItem>(source); other && other.get() != static_cast<IYJSBTZZItem*>(this))
        FParts.CopyFrom(scjy::TInvestorParts::OfSource<TYJSBTZZItem>(*other, other->GetDeclareInfo()));
    return true;
}

void TYJSBTZZItem::Assign(IBusinessObject* source) {
    try {
        AssignFrom(source);
    } catch (const std::exception& e) {
        LogMethodError("TYJSBTZZItem.Assign", e);
    }
}

IPtr<IYJSBTZZItem> TYJSBTZZItems::FindByNSRID(const std::string& NSRID) {
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IYJSBTZZItem> item = ItemAt(i); item && item->GetNSRID() == NSRID) return item;
    return nullptr;
}

KV_PUBLISH(TYQJNInfo) {
    using C = TYQJNInfo;
    KV_SCJY_YQJN_PROPERTIES(KV_SCJY_RECORD_PUBLISH)
}

}  // namespace kv::scjy
