// The tax-deferred pension insurance rows of an investor of a
// business-operation return, one per pension account, and their manager.
#pragma once

#include <string>

#include "f_ARU_SCJY_TaxCommonIntf.h"

namespace kv {

#define KV_SCJY_SYYLBX_PROPERTIES(X) \
    X(std::string, NSRID)            \
    X(int32_t, BBLB)                 \
    X(std::string, SKSSQQ)           \
    X(std::string, SKSSQZ)           \
    X(std::string, SYYLZHBH)         \
    X(std::string, BSJYM)            \
    X(std::string, SBKCYF_Q)         \
    X(std::string, SBKCYF_Z)         \
    X(Currency, NDBF)                \
    X(Currency, YDBF)                \
    X(Currency, BQKCJE)

struct ISYYLBXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{D51715A3-452B-4F14-9503-EDBFAAFAF8B4}");
    KV_SCJY_SYYLBX_PROPERTIES(KV_SCJY_DECLARE_PROP)
};

struct ISYYLBXItems : virtual IItems {
    KV_DECLARE_IID("{54E7BE06-F60C-40E7-A6BB-B78127181F4E}");
    virtual IPtr<ISYYLBXItem> GetSYYLBXItem(int index) = 0;
    virtual void SetSYYLBXItem(int index, ISYYLBXItem* item) = 0;
    virtual void Assign(ISYYLBXItems* source) = 0;
    virtual Currency GetTotalBQKCJE() = 0;
};

struct ISYYLBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{7EA1E07F-40B8-4F94-A0B1-3246D40140C5}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual int LoadSYYLBXItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                                IPtr<ISYYLBXItems>& Items) = 0;
    // The rows of one investor and the month's cap: the investor's share
    // (FPBL percent) of Income, the month of PeriodDate. The investor
    // record is not read. 0 valid, -1 a finding.
    virtual int CheckSYYLBX(IInterface* Investor, const std::string& PeriodDate, Currency Income, Currency FPBL,
                            ISYYLBXItems* Items) = 0;
    virtual int DeleteSYYLBX(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                             const std::string& NSRID) = 0;
    virtual int SaveSYYLBX(ISYYLBXItems* Items) = 0;
    virtual IPtr<ISYYLBXItem> NewSYYLBXItem() = 0;
    virtual IPtr<ISYYLBXItems> NewSYYLBXItems() = 0;
};

}  // namespace kv
