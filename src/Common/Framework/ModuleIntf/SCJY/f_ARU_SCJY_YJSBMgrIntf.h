// The prepayment return of business-operation income for one tax period:
// the held enterprise part and investors, their storage, set-up from the
// assessment, downloads, checks and calculation. Results: 0 success, -1
// failure with the reason in GetLastError, unless said otherwise.
#pragma once

#include <string>

#include "f_ARU_SCJY_YJSBItemIntf.h"

namespace kv {

struct IYJSBManager : virtual IBusinessObject {
    KV_DECLARE_IID("{76BEAE87-EC7B-4A58-A8CA-C168C2B8779B}");
    virtual IPtr<IYJSBQYItem> GetYJSBQYItem() = 0;
    virtual IPtr<IYJSBTZZItems> GetYJSBTZZItems() = 0;
    virtual void SetYJSBQYItem(IYJSBQYItem* item) = 0;
    virtual void SetYJSBTZZItems(IYJSBTZZItems* items) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IYJSBQYItem> NewYJSBQYItem() = 0;
    // UPDATESTATUS 3, the owned schedules made.
    virtual IPtr<IYJSBTZZItem> NewYJSBTZZItem() = 0;
    virtual IPtr<IYJSBTZZItems> NewYJSBTZZItems() = 0;
    // Last year's monthly taxable income of the unlocked investors.
    virtual int DownloadHDXX_SNYYNSSDE(const std::string& SKSSQQ, const std::string& SKSSQZ,
                                       IProgressView* ProgressView) = 0;
    virtual int DownloadYJXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IProgressView* ProgressView,
                             IYJSBTZZItems* Items) = 0;
    virtual int Init(const std::string& SKSSQQ, const std::string& SKSSQZ) = 0;
    virtual int CheckYJSBData() = 0;
    virtual int CheckDataForTZZItem(IYJSBTZZItem* Item) = 0;
    // Every unlocked investor; one investor's failure is reported in the
    // error text, the others are still computed.
    virtual int CalculateTax() = 0;
    virtual int CalculateTaxForTZZItem(IYJSBTZZItem* Item) = 0;
    virtual int SaveObject() = 0;
    virtual int InitByHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ) = 0;
    virtual std::string GetSBFSName(int SBFS) = 0;
    virtual int ExportYJSBData(const std::string& FileName, IYJSBTZZItem* Item, IInterface* Holder) = 0;
    // 0 unchanged; 1 changed (rebuilt, or a correction is needed); 4 a
    // correction to declare by actual profit is needed; -1 failure.
    virtual int MatchWithHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IPtr<IYJSBTZZItems>& RemovableItems,
                              IPtr<IYJSBTZZItems>& KeptItems) = 0;
    virtual int CheckCanRunGZForTZZItem(IYJSBTZZItem* Item) = 0;
    virtual int RunGZ(IYJSBTZZItems* Items, IProgressView* ProgressView) = 0;
    virtual int CheckCanRollBackGZForTZZItem(IYJSBTZZItem* Item) = 0;
    virtual int RollBackGZ(IYJSBTZZItems* Items, IProgressView* ProgressView) = 0;
    virtual void ResetTax() = 0;
    virtual bool GetLastFilledYJSBTZZItems(IYJSBTZZItems* Items) = 0;
    virtual int DeleteInvalidYJSBTZZItems() = 0;
    virtual bool SaveYJSBQYItem() = 0;
    virtual int CheckYjsbData4Profit() = 0;
    virtual int CheckYJSBData(IYJSBTZZItems* Items) = 0;
    virtual int SaveYJSBData(IYJSBTZZItems* Items) = 0;
    virtual IPtr<IYQJNInfo> NewYQJNInfo() = 0;
    virtual int QueryYqjnxx(const std::string& SKSSQQ, const std::string& SKSSQZ, IPtr<IYQJNInfo>& Info) = 0;
    virtual int QuerySfscsb(const std::string& SKSSQQ, const std::string& SKSSQZ, IPtr<IYQJNInfo>& Info) = 0;
    virtual int SaveYqjnqygm(const std::string& QYHXLXDM, const std::string& MDND) = 0;
};

}  // namespace kv
