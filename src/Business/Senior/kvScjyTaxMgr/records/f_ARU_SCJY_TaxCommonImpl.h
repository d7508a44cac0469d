// The rate table of business-operation income and the investors'
// prepaid-tax information (downloaded with NR009). Neither is a registered
// service: the return managers and the reliefs manager make their own.
// Also the period's assessment as both returns read it.
#pragma once

#include <array>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_ARU_SCJY_Records.h"
#include "f_ARU_SCJY_TaxCommonIntf.h"
#include "f_ShortTextProp.h"

namespace kv::scjy {

// Final, and its lookup by the taxable income inline: the returns' managers
// hold it as this class, and a return's tax asks it for every investor.
class TSLXXManager final : public TBusinessObject, public virtual ISLXXManager {
    KV_BUSINESS_CLASS(TSLXXManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISLXXManager)
    int GetSLAndSSKCSByYNSSDE(Currency& SL, Currency& SSKCS, Currency YNSSDE) override {
        SL = SSKCS = Currency();
        for (const TBracket& b : Brackets())
            if (b.Min <= YNSSDE && YNSSDE <= b.Max) {
                SL = b.SL;
                SSKCS = b.SSKCS;
                break;
            }
        return 0;
    }
    int GetSLAndSSKCSByYNSE(Currency& SL, Currency& SSKCS, Currency YNSE) override;

    struct TBracket {
        Currency Min, Max, SL, SSKCS;
    };
    // The published five brackets, bounds inclusive.
    static const std::array<TBracket, 5>& Brackets();
};

// What a record keeps of a property of type T: a text packed, held apart
// only when not empty; any other value as it is.
template <class T>
struct TKeptAs {
    using Type = T;
};
template <>
struct TKeptAs<std::string> {
    using Type = TShortText;
};

// Publishes a field kept as TKeptAs<T>: in place when it is a T, else as
// the text it keeps.
template <class T, class C, class F>
void PublishKept(TPropBuilder<C>& p, const char* name, F C::*field) {
    if constexpr (std::is_same_v<T, F>)
        p.Prop(name, field);
    else
        PublishShortText(p, name, field);
}

// An investor's prepaid tax: its texts stay empty until a download fills
// them, so they are kept packed.
class TYJXXItem : public TBusinessObject, public virtual IYJXXItem {
    KV_BUSINESS_CLASS(TYJXXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IYJXXItem)
#define KV_SCJY_YJXX_ACCESS(T, N)                      \
    T Get##N() override { return T(F##N); }            \
    void Set##N(const T& value) override { F##N = value; }
    KV_SCJY_YJXX_PROPERTIES(KV_SCJY_YJXX_ACCESS)
#undef KV_SCJY_YJXX_ACCESS

private:
#define KV_SCJY_YJXX_FIELD(T, N) scjy::TKeptAs<T>::Type F##N{};
    KV_SCJY_YJXX_PROPERTIES(KV_SCJY_YJXX_FIELD)
#undef KV_SCJY_YJXX_FIELD
};

class TYJXXItems : public TScjyItems<IYJXXItems, IYJXXItem, TYJXXItem> {
public:
    IPtr<IYJXXItem> GetYJXXItem(int index) override { return ItemAt(index); }
    void SetYJXXItem(int index, IYJXXItem* item) override { PutItem(index, item); }
    IPtr<IYJXXItem> FindByNSRID(const std::string& NSRID) override;
};

class TYJXXManager : public TBusinessObject, public virtual IYJXXManager {
    KV_BUSINESS_CLASS(TYJXXManager, TBusinessObject)
public:
    TYJXXManager();
    KV_INTERFACES(TBusinessObject, IYJXXManager)
    IPtr<IErrorInfo> GetLastError() override { return FErrorInfo; }
    IPtr<IYJXXItems> NewYJXXItems() override { return New<TYJXXItems>(); }
    IPtr<IYJXXItem> NewYJXXItem() override { return New<TYJXXItem>(); }
    int DownLoadYJXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IYJXXItems* Items,
                     const std::string& YWLXDM, IProgressView* ProgressView) override;
    int CalculateYYJSE(int SBLX, IYJXXItem* YJXXItem, Currency YNSE, Currency JMSE, Currency FPBL, Currency& SJYJ,
                       Currency& SJYuJ, Currency& YYJSE) override;

    // At most this many investors go into one request.
    static constexpr int kChunkSize = 180;

private:
    int PostChunk(int key, IYJXXItems* chunk, const std::string& SKSSQQ, const std::string& SKSSQZ,
                  const std::string& YWLXDM);
    int ReadAnswers(int key, IYJXXItems* Items);
    using TRecordIndex = std::unordered_map<std::string, IPtr<IYJXXItem>>;
    int DealWithFK(const std::string& response, const TRecordIndex& Items);
    int NetFailure();

    IPtr<IErrorInfo> FErrorInfo;
};

// The prepaid tax that an investor's return counts, from its prepaid-tax
// record; a change of what is available or paid marks the investor to be
// written. 0, or -1 with the investor unchanged.
template <class Item>
int CalculatePrepaid(IYJXXManager& prepaid, Item& item) {
    try {
        const Currency keptSJYuJ = item.GetSJYuJ(), keptSJYJ = item.GetSJYJ();
        Currency sjyj, sjyuj, yyjse;
        if (prepaid.CalculateYYJSE(item.GetSBLX(), item.GetYJXXItem().get(), item.GetYNSE(), item.GetJMSE(),
                                   item.GetFPBL(), sjyj, sjyuj, yyjse) != 0)
            return -1;
        item.SetSJYJ(sjyj);
        item.SetSJYuJ(sjyuj);
        item.SetYYJSE(yyjse);
        if (sjyuj != keptSJYuJ || sjyj != keptSJYJ) item.SetUPDATESTATUS(1);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("CalculatePrepaid", e);
        return -1;
    }
}

// Downloads the prepaid-tax records of the unlocked investors of a held
// list (YWLXDM the return's business type), then works out the prepaid
// tax of every investor whose record the answer filled, locked ones too.
// 0, or -1 with the prepaid-tax manager's reason in error.
template <class Item>
int DownloadPrepaid(IYJXXManager& prepaid, const std::string& SKSSQQ, const std::string& SKSSQZ, IItems* Items,
                    const char* YWLXDM, IProgressView* ProgressView, IErrorInfo* error) {
    if (SKSSQQ.empty() || SKSSQZ.empty() || !Items || Items->GetCount() == 0) return -1;
    IPtr<IYJXXItems> records = prepaid.NewYJXXItems();
    for (int i = 0; i < Items->GetCount(); ++i) {
        IPtr<Item> item = Supports<Item>(Items->GetItem(i));
        if (!item || item->SBLock() || !item->GetYJXXItem()) continue;
        IPtr<IYJXXItem> record = item->GetYJXXItem();
        record->SetNSRID(item->GetNSRID());
        record->SetSKSSQQ(item->GetSKSSQQ());
        record->SetSKSSQZ(item->GetSKSSQZ());
        records->Add(record.get());
    }
    if (records->GetCount() > 0 && prepaid.DownLoadYJXX(SKSSQQ, SKSSQZ, records.get(), YWLXDM, ProgressView) != 0) {
        if (error) error->Assign(prepaid.GetLastError().get());
        return -1;
    }
    for (int i = 0; i < Items->GetCount(); ++i) {
        IPtr<Item> item = Supports<Item>(Items->GetItem(i));
        if (item && item->GetYJXXItem() && item->GetYJXXItem()->GetUPDATESTATUS() == 1 &&
            CalculatePrepaid(prepaid, *item) != 0)
            return -1;
    }
    return 0;
}

// The current agent's assessment of one period.
class TAssessment {
public:
    // Throws when the assessment service cannot be had.
    TAssessment(const std::string& SKSSQQ, const std::string& SKSSQZ);
    // Nil when the service refuses, its reason in Error().
    IPtr<IHDXXTZZItems> Investors();
    IPtr<IHDXXQYItem> Enterprise();
    IPtr<IErrorInfo> Error() { return FService->GetLastError(); }
    IHDXXManager& Service() { return *FService; }
    // -1, with the refusal in error as the matching shows it.
    int QueryFailed(IErrorInfo* error);

private:
    IPtr<IHDXXManager> FService;
    std::string FSKSSQQ, FSKSSQZ;
    int32_t FAgent;
};

}  // namespace kv::scjy
