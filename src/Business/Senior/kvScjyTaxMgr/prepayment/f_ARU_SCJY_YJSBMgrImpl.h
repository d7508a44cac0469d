// The prepayment return manager, a registered service: holds one period's
// enterprise part and investors. Storage and the held state live in
// f_ARU_SCJY_YJSBMgrImpl.cpp, the calculation and the checks in
// f_ARU_SCJY_YJSBCalc.cpp, the set-up from the assessment and the
// downloads in f_ARU_SCJY_YJSBSetUp.cpp, the correction in
// f_ARU_SCJY_YJSBCorrect.cpp, the deferral queries in
// f_ARU_SCJY_YJSBDeferral.cpp.
#pragma once

#include <type_traits>

#include <utility>
#include <vector>

#include "f_ARU_SCJY_TaxCommonImpl.h"
#include "f_ARU_SCJY_YJSBItemImpl.h"
#include "f_ARU_SCJY_YJSBMgrIntf.h"

namespace kv::scjy {

class TYJSBManager : public TBusinessObject, public virtual IYJSBManager {
    KV_BUSINESS_CLASS(TYJSBManager, TBusinessObject)
public:
    TYJSBManager();
    KV_INTERFACES(TBusinessObject, IYJSBManager)
    KV_SERVICE_CLASS(TYJSBManager)

    IPtr<IYJSBQYItem> GetYJSBQYItem() override { return FQYItem; }
    IPtr<IYJSBTZZItems> GetYJSBTZZItems() override { return FTZZItems; }
    void SetYJSBQYItem(IYJSBQYItem* item) override { FQYItem = item; }
    void SetYJSBTZZItems(IYJSBTZZItems* items) override { FTZZItems = items; }
    IPtr<IErrorInfo> GetLastError() override { return FErrorInfo; }
    IPtr<IYJSBQYItem> NewYJSBQYItem() override { return New<TYJSBQYItem>(); }
    IPtr<IYJSBTZZItem> NewYJSBTZZItem() override { return New<TYJSBTZZItem>(); }
    IPtr<IYJSBTZZItems> NewYJSBTZZItems() override { return New<TYJSBTZZItems>(); }
    int DownloadHDXX_SNYYNSSDE(const std::string& SKSSQQ, const std::string& SKSSQZ,
                               IProgressView* ProgressView) override;
    int DownloadYJXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IProgressView* ProgressView,
                     IYJSBTZZItems* Items) override;
    int Init(const std::string& SKSSQQ, const std::string& SKSSQZ) override;
    int CheckYJSBData() override;
    int CheckDataForTZZItem(IYJSBTZZItem* Item) override;
    int CalculateTax() override;
    int CalculateTaxForTZZItem(IYJSBTZZItem* Item) override;
    int SaveObject() override;
    int InitByHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ) override;
    std::string GetSBFSName(int SBFS) override;
    int ExportYJSBData(const std::string& FileName, IYJSBTZZItem* Item, IInterface* Holder) override;
    int MatchWithHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IPtr<IYJSBTZZItems>& RemovableItems,
                      IPtr<IYJSBTZZItems>& KeptItems) override;
    int CheckCanRunGZForTZZItem(IYJSBTZZItem* Item) override;
    int RunGZ(IYJSBTZZItems* Items, IProgressView* ProgressView) override;
    int CheckCanRollBackGZForTZZItem(IYJSBTZZItem* Item) override;
    int RollBackGZ(IYJSBTZZItems* Items, IProgressView* ProgressView) override;
    void ResetTax() override;
    bool GetLastFilledYJSBTZZItems(IYJSBTZZItems* Items) override;
    int DeleteInvalidYJSBTZZItems() override;
    bool SaveYJSBQYItem() override;
    int CheckYjsbData4Profit() override;
    int CheckYJSBData(IYJSBTZZItems* Items) override;
    int SaveYJSBData(IYJSBTZZItems* Items) override;
    IPtr<IYQJNInfo> NewYQJNInfo() override { return New<TYQJNInfo>(); }
    int QueryYqjnxx(const std::string& SKSSQQ, const std::string& SKSSQZ, IPtr<IYQJNInfo>& Info) override;
    int QuerySfscsb(const std::string& SKSSQQ, const std::string& SKSSQZ, IPtr<IYQJNInfo>& Info) override;
    int SaveYqjnqygm(const std::string& QYHXLXDM, const std::string& MDND) override;

    // At most this many investors go into one request of last year's income.
    static constexpr int kSNYYNSSDEBatch = 50;

    // Storage steps, also used by the set-up.
    bool LoadYJSBQYItem(const std::string& SKSSQQ, const std::string& SKSSQZ, IYJSBQYItem* Item);
    bool LoadYJSBTZZItems(const std::string& SKSSQQ, const std::string& SKSSQZ);
    bool InitDeclareInfo(IYJSBTZZItems* Items);
    int InitYJSBTZZItem(IPtr<IYJSBTZZItem>& Item, const std::string& SKSSQQ, IHDXXTZZItem* Assessed,
                        const std::string& SKSSQZ);
    int DoCalculateYYJSE(IYJSBTZZItem* Item);
    // The enterprise part kept when the investor's correction started.
    bool LoadYJSBQYBGXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IYJSBQYItem* Item,
                        const std::string& NSRID);

    // Steps of the correction (f_ARU_SCJY_YJSBCorrect.cpp): one investor,
    // one of its tables.
    int DoRunGZ(IYJSBTZZItem* Item, IProgressView* ProgressView);
    int BackupDataByTableName(const std::string& TableName, IYJSBTZZItem* Item);
    int DoRollBackGZ(IYJSBTZZItem* Item, IProgressView* ProgressView);
    int RestoreDataByTableName(const std::string& TableName, IYJSBTZZItem* Item);

private:
    bool GetYJSBQYItemFromDB(const std::string& sql, IYJSBQYItem* Item);
    bool GetYJSBTZZItemsFromDB(const std::string& sql, IYJSBTZZItems* Items);
    bool LoadSchedules(const std::string& SKSSQQ, const std::string& SKSSQZ);
    bool DoSaveYJSBData(IYJSBTZZItems* Items);
    bool CopyError(IErrorInfo* source);

    // What an investor's tax reads of the enterprise record, read once for
    // a run over the investors (no investor's tax changes it).
    struct TEnterprise {
        int SBFS;
        Currency SRZE, CBFYZE, YSSDL, LRZE, YQNDKS, YYNSSDE;
    };
    TEnterprise Enterprise();
    // One investor's tax with the relief service of the run (nil: none).
    // Item the interface, or the return's own record class, read in place.
    template <class Item>
    int CalculateOne(Item* item, IJMSXManager* reliefs, const TEnterprise& qy);
    template <class Item>
    int RunMethod(Item& t, IJMSXManager* reliefs, const TEnterprise& qy);
    template <class Item>
    int CalculateTail(Item& t, const scjy::TInvestorParts& parts, IJMSXManager* reliefs, int SBFS, bool prepaid);
    template <class Item>
    int CalculateByLevyRate(Item& t, const scjy::TInvestorParts& parts, IJMSXManager* reliefs, const TEnterprise& qy);
    int DoCheckYjsbData(IYJSBTZZItems* Items);
    int CheckRules(IYJSBTZZItem* Item);
    int CalculateAfterSetUp();
    bool DoDownloadHDXX_SNYYNSSDE(IYJSBTZZItems* Batch, const std::string& SKSSQQ, const std::string& SKSSQZ);

    IPtr<IErrorInfo> FErrorInfo;
    IPtr<IYJSBQYItem> FQYItem;
    IPtr<IYJSBTZZItems> FTZZItems;
    IPtr<TSLXXManager> FSLXXManager;
    IPtr<IYJXXManager> FYJXXManager;
};

// The name the assessment gives the investor, empty without one.
std::string InvestorName(IYJSBTZZItem* Item);
// MonthOf for a date whose month is not two digits.
int MonthOfText(const std::string& date);
// The month number of a "yyyy-mm-dd" text; 0 when it has none. Two digits,
// as every stored date has them, read in place: the tax reads each
// investor's period.
inline int MonthOf(const std::string& date) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (date.size() >= 7 && digit(date[5]) && digit(date[6])) return (date[5] - '0') * 10 + (date[6] - '0');
    return MonthOfText(date);
}
// Months of the investor's period, both ends counted.
inline int PeriodMonths(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    return MonthOf(SKSSQZ) - MonthOf(SKSSQQ) + 1;
}
// The return's own record's period read in place.
template <class Item>
int PeriodMonths(Item& item) {
    if constexpr (std::is_same_v<Item, TYJSBTZZItem>) return PeriodMonths(item.PeriodFrom(), item.PeriodTo());
    else return PeriodMonths(item.GetSKSSQQ(), item.GetSKSSQZ());
}

}  // namespace kv::scjy
