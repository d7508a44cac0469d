#include "f_ARU_SCJY_TaxPayItemImpl.h"

#include <algorithm>

#include "f_CodeDictIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// ---- published properties -------------------------------------------------------------------

KV_PUBLISH(TSCJYSFXYItem) {}
KV_PUBLISH(TSCJYQSXXItem) {}
KV_PUBLISH(TSCJYTaxPayJSPZItem) {}

KV_PUBLISH(TSCJYYQJSTXItem) {
    using C = TSCJYYQJSTXItem;
    for (const auto& [name, field] : {std::pair{"SBXH", &C::FSBXH}, std::pair{"SBJYLSH", &C::FSBJYLSH},
                                      std::pair{"SFHJTX", &C::FSFHJTX}, std::pair{"TXFS", &C::FTXFS}})
        p.Prop(name, field);
    p.Prop("YQJKBL", &C::FYQJKBL);
    p.Prop("YQJKQX", &C::FYQJKQX);
    p.Prop("SCYYQJKQX", &C::FSCYYQJKQX);
}

KV_PUBLISH(TSCJYTaxPayItem) {
    using C = TSCJYTaxPayItem;
    p.Prop("SFCF", &C::FSFCF);
    p.Prop("RequestID", &C::FRequestID);
    p.Prop("NSRID", &C::FNSRID);
    p.Prop("SKSSQQ", &C::FSKSSQQ);
    p.Prop("SKSSQZ", &C::FSKSSQZ);
    p.Prop("BBLB", &C::FBBLB);
    p.Prop("SBLX", &C::FSBLX);
    p.Prop("SBXH", &C::FSBXH);
    p.Prop("JKLX", &C::FJKLX);
    p.Prop("JKZT", &C::FJKZT);
    p.Prop("JKSJ", &C::FJKSJ);
    p.Prop("JKFKXX", &C::FJKFKXX);
    p.Prop("YBLSH", &C::FYBLSH);
    p.Prop("SFXYDJUUID", &C::FSFXYDJUUID);
    p.Prop("DYCS", &C::FDYCS);
    p.Prop("YHDDZSPHM", &C::FYHDDZSPHM);
    p.Prop("DYSJ", &C::FDYSJ);
    p.Prop("DZSPHM", &C::FDZSPHM);
    p.Prop("EWMXX", &C::FEWMXX);
    p.Prop("SXSJ", &C::FSXSJ);
    p.Prop("SXDJS", &C::FSXDJS);
    p.Prop("BeginTickCount", &C::FBeginTickCount);
    p.Prop("TQJKYY", &C::FTQJKYY);
    p.Prop("BZ", &C::FBZ);
    p.Prop("BXSYY", &C::FBXSYY);
}

KV_PUBLISH(TSCJYJKJLCXItem) {
    using C = TSCJYJKJLCXItem;
    p.Prop("NSRID", &C::FNSRID);
    p.Prop("SKSSQQ", &C::FSKSSQQ);
    p.Prop("SKSSQZ", &C::FSKSSQZ);
    p.Prop("BBLB", &C::FBBLB);
    for (const auto& [name, field] :
         {std::pair{"SBXH", &C::FSBXH}, std::pair{"DZSPHM", &C::FDZSPHM}, std::pair{"ZFZTDM", &C::FZFZTDM},
          std::pair{"ZFZTMC", &C::FZFZTMC}, std::pair{"JKFSDM", &C::FJKFSDM}, std::pair{"JKFSMC", &C::FJKFSMC}})
        p.Prop(name, field);
    p.Prop("ZFJE", &C::FZFJE);
    p.Prop("ZSJE", &C::FZSJE);
    p.Prop("ZNJ", &C::FZNJ);
    p.Prop("PAYTIME", &C::FPAYTIME);
    p.Prop("WSZMZTDM", &C::FWSZMZTDM);
    p.Prop("WSZMXX", &C::FWSZMXX);
}

// ---- payable record -------------------------------------------------------------------------

namespace {

std::string LocalNowText() { return FormatDateTime("yyyy-mm-dd hh:nn:ss", Now()); }

// The smallest date-time value.
constexpr TDateTime kSmallestDateTime{-693593.0};

}  // namespace

std::string (*TSCJYTaxPayItem::NowText)() = &LocalNowText;

TSCJYTaxPayItem::TSCJYTaxPayItem() {
    FSCJYSFXYItems = New<TSCJYSFXYItems>();
    FSCJYQSXXItems = New<TSCJYQSXXItems>();
    FDYSJ = kSmallestDateTime;
    FSFCF = "0";
}

std::string TSCJYTaxPayItem::GetXMStr() {
    if (FTZZItem) return FTZZItem->GetXM();
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    IPtr<INsrItem> person = staff ? staff->GetNsrItemByNsrid(FNSRID) : nullptr;
    return person ? person->GetXM() : std::string();
}

bool TSCJYTaxPayItem::IsEWMXXInvalid() {
    KV_TRACE("TSCJYTaxPayItem.IsEWMXXInvalid");
    try {
        return FDZSPHM.empty() || NowText() > FSXSJ;
    } catch (const std::exception& e) {
        LogError(std::string("[TSCJYTaxPayItem.IsEWMXXInvalid]") + e.what());
        return false;
    }
}

void TSCJYTaxPayItem::ClearEWMXX() {
    FDZSPHM.clear();
    FEWMXX.clear();
    FSXSJ.clear();
    FSXDJS = 0;
    FBeginTickCount = 0;
}

bool TSCJYTaxPayItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    IPtr<ISCJYTaxPayItem> from = Supports<ISCJYTaxPayItem>(source);
    if (!from) return true;
    try {
        IPtr<IHDXXManager> levy = HDXXManager();
        FTZZItem = levy ? levy->NewHDXXTZZItem() : nullptr;
        if (FTZZItem && from->GetTZZItem()) FTZZItem->AssignFrom(from->GetTZZItem().get());
        IPtr<TSCJYSFXYItems> agreements = New<TSCJYSFXYItems>();
        if (IPtr<ISCJYSFXYItems> theirs = from->GetSCJYSFXYItems())
            for (int i = 0; i < theirs->GetCount(); ++i) agreements->Add(theirs->GetItem(i).get());
        FSCJYSFXYItems = agreements;
        IPtr<TSCJYQSXXItems> arrears = New<TSCJYQSXXItems>();
        if (IPtr<ISCJYQSXXItems> theirs = from->GetSCJYQSXXItems())
            for (int i = 0; i < theirs->GetCount(); ++i) arrears->Add(theirs->GetItem(i).get());
        FSCJYQSXXItems = arrears;
        return true;
    } catch (const std::exception& e) {
        if (error) *error = {TPropErrorKind::Other, e.what()};
        return false;
    }
}

std::string SCJYPayStateName(int32_t state) {
    static const char* const names[] = {"待缴款",     "缴款成功",   "缴款失败",    "无需缴款",
                                        "缴款已冻结", "缴款待反馈", "缴款状态不明"};
    return state >= 0 && state < int32_t(std::size(names)) ? names[state] : "";
}

// ---- issued voucher -------------------------------------------------------------------------

std::string TSCJYTaxPayJSPZItem::GetBBLBMC() {
    static const std::pair<const char*, const char*> kinds[] = {{"BDA0610753", "预缴纳税申报"},
                                                                {"BDA0610754", "年度汇算清缴"}};
    std::vector<std::string> names;
    for (const std::string& code : SplitString(FYZPZZLDM, ','))
        for (const auto& [known, name] : kinds)
            if (code == known && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return JoinStrings(names, ",");
}

// ---- lists ----------------------------------------------------------------------------------

IPtr<ISCJYTaxPayItem> TSCJYTaxPayItems::NewItem() {
    IPtr<ISCJYTaxPayItem> item = New<TSCJYTaxPayItem>();
    Add(item.get());
    return item;
}

IPtr<ISCJYTaxPayItem> TSCJYTaxPayItems::FindItem(const std::string& key) {
    return FirstWhere([&](ISCJYTaxPayItem& record) {
        if (SameText(record.GetSBXH(), key)) return true;
        IPtr<ISCJYQSXXItems> arrears = record.GetSCJYQSXXItems();
        for (int i = 0; arrears && i < arrears->GetCount(); ++i)
            if (IPtr<ISCJYQSXXItem> a = arrears->GetItems(i); a && SameText(a->GetSBXH(), key)) return true;
        return false;
    });
}

IPtr<ISCJYSFXYItem> TSCJYSFXYItems::NewItem() {
    IPtr<ISCJYSFXYItem> item = New<TSCJYSFXYItem>();
    Add(item.get());
    return item;
}

IPtr<ISCJYSFXYItem> TSCJYSFXYItems::FindItem(const std::string& key) {
    return FirstWhere([&](ISCJYSFXYItem& a) { return SameText(a.GetSFXYDJUUID(), key); });
}

IPtr<ISCJYQSXXItem> TSCJYQSXXItems::NewItem() {
    IPtr<ISCJYQSXXItem> item = New<TSCJYQSXXItem>();
    Add(item.get());
    return item;
}

namespace {

IPtr<ISKZLCodeDict> TaxKinds() {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    if (!dicts) throw Exception("代码字典服务不可用。");
    return dicts->GetSKZLCodeDict();
}

}  // namespace

// Principal tax: the items of the principal-tax kind or of none.
Currency TSCJYQSXXItems::GetTotalDue() {
    if (FDueComputed || GetCount() == 0) return FDueComputed ? FTotalDue : Currency();
    const std::string principal = TaxKinds()->GetTaxCode();
    Currency sum;
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<ISCJYQSXXItem> a = GetItems(i); a && (a->GetSKZLDM().empty() || SameText(a->GetSKZLDM(), principal)))
            sum += a->GetYBTYE();
    SetTotalDue(sum);
    return sum;
}

// A late-fee item is due in full; of the others their fee.
Currency TSCJYQSXXItems::GetTotalLateFee() {
    if (FLateFeeComputed || GetCount() == 0) return FLateFeeComputed ? FTotalLateFee : Currency();
    const std::string lateFee = TaxKinds()->GetLateFeeCode();
    Currency sum;
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<ISCJYQSXXItem> a = GetItems(i))
            sum += SameText(a->GetSKZLDM(), lateFee) ? a->GetYBTYE() : a->GetZNJ();
    SetTotalLateFee(sum);
    return sum;
}

void TSCJYQSXXItems::SetTotalDue(Currency value) {
    FTotalDue = value;
    FDueComputed = true;
}

void TSCJYQSXXItems::SetTotalLateFee(Currency value) {
    FTotalLateFee = value;
    FLateFeeComputed = true;
}

int TSCJYJKJLCXItems::QueryInterface(const TGUID& iid, void** out) {
    if (iid == ISortIntf::IID) {
        IPtr<TSortImpl> sorter = New<TSortImpl>(this);
        sorter->SetOnGetValue(TGetValueEvent{&TSCJYJKJLCXItems::GetDataFunc, this});
        *out = static_cast<ISortIntf*>(sorter.detach());
        return S_OK;
    }
    return TSCJYItems::QueryInterface(iid, out);
}

void TSCJYJKJLCXItems::GetDataFunc(void*, IInterface* item, const std::string& propName, TVariant& value,
                                   TBusinessPropKind& kind) {
    KV_TRACE("TSCJYJKJLCXItems.GetDataFunc");
    try {
        IPtr<ISCJYJKJLCXItem> record = Supports<ISCJYJKJLCXItem>(item);
        if (!record) return;
        kind = TBusinessPropKind::Text;
        value.VType = TVariant::Type::Str;
        value.S = SameText(propName, "SKSSQZ") ? record->GetSKSSQZ() : std::string();
    } catch (const std::exception& e) {
        LogError(std::string("[TSCJYJKJLCXItems.GetDataFunc]") + e.what());
    }
}

IPtr<ISCJYJKJLCXItem> TSCJYJKJLCXItems::FindItem(const std::string& key) {
    return FirstWhere([&](ISCJYJKJLCXItem& r) { return SameText(r.GetDZSPHM(), key); });
}

}  // namespace kv
