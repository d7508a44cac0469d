#include "f_ARU_SCJY_YJSBItemImpl.h"

#include "f_ARU_SCJY_TaxCommonImpl.h"
#include "f_SysUtils.h"

namespace kv {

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

TYJSBTZZItem::TYJSBTZZItem() {
    if (IPtr<IJMSXManager> reliefs = JMSXManager()) {
        FJMSXItems = reliefs->NewJMSXItems();
        FSSXDItem = reliefs->NewSSXDItem();
    }
    if (IPtr<ISYJKBXManager> health = SYJKBXManager()) FSYJKBXItems = health->NewSYJKBXItems();
    if (IPtr<ISYYLBXManager> pension = SYYLBXManager()) FSYYLBXItems = pension->NewSYYLBXItems();
    IPtr<TYJXXItem> prepaid = New<TYJXXItem>();
    prepaid->SetUPDATESTATUS(2);
    FYJXXItem = prepaid;
    if (IPtr<IHDXXManager> assessment = HDXXManager()) FHDXXTZZItem = assessment->NewHDXXTZZItem();
    if (IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager())
        FSummary = schedules->NewZYKCDJZZCSummaryItem();
}

bool TYJSBTZZItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    if (IPtr<IYJSBTZZItem> other = Supports<IYJSBTZZItem>(source)) CopyParts(*other);
    return true;
}

void TYJSBTZZItem::Assign(IBusinessObject* source) {
    try {
        AssignFrom(source);
    } catch (const std::exception& e) {
        LogMethodError("TYJSBTZZItem.Assign", e);
    }
}

void TYJSBTZZItem::CopyParts(IYJSBTZZItem& source) {
    if (&source == static_cast<IYJSBTZZItem*>(this)) return;
    if (FJMSXItems) FJMSXItems->Assign(source.GetJMSXItems().get());
    if (FSYJKBXItems) FSYJKBXItems->Assign(source.GetSYJKBXItems().get());
    if (FSYYLBXItems) FSYYLBXItems->Assign(source.GetSYYLBXItems().get());
    if (IPtr<IYJXXItem> prepaid = source.GetYJXXItem(); FYJXXItem && prepaid) FYJXXItem->AssignFrom(prepaid.get());
    if (IPtr<IHDXXTZZItem> assessed = source.GetHDXXTZZItem(); FHDXXTZZItem && assessed)
        FHDXXTZZItem->AssignFrom(assessed.get());
    if (IPtr<ISSXDItem> treaty = source.GetSSXDItem(); FSSXDItem && treaty) FSSXDItem->AssignFrom(treaty.get());
    if (IPtr<IARU_ZYKCDJZZCSummaryItem> summary = source.GetZYKCDJZZCSummaryItem(); FSummary && summary)
        FSummary->Assign(summary.get());
    IPtr<ISCJYDeclareInfo> declared = source.GetDeclareInfo();
    if (!declared) {
        FDeclareInfo = nullptr;
        return;
    }
    if (!FDeclareInfo)
        if (IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager()) FDeclareInfo = declarations->NewDeclareInfo();
    if (FDeclareInfo) FDeclareInfo->Assign(declared.get());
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

}  // namespace kv
