// The commercial health insurance rows of an investor of a
// business-operation return, one per policy, and their manager.
#pragma once

#include <string>

#include "f_ARU_SCJY_TaxCommonIntf.h"

namespace kv {

#define KV_SCJY_SYJKBX_PROPERTIES(X) \
    X(std::string, NSRID)            \
    X(int32_t, BBLB)                 \
    X(std::string, SKSSQQ)           \
    X(std::string, SKSSQZ)           \
    X(std::string, SYSBM)            \
    X(std::string, BDSXRQ)           \
    X(Currency, NDBF)                \
    X(Currency, YDBF)                \
    X(Currency, JZBQKCJE)

struct ISYJKBXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{94CA9F0A-56C7-4F17-9048-EA451464B648}");
    KV_SCJY_SYJKBX_PROPERTIES(KV_SCJY_DECLARE_PROP)
};

// An identifier of its own: sharing the relief list's would let a query
// for one list answer the other.
struct ISYJKBXItems : virtual IItems {
    KV_DECLARE_IID("{3B7E5C21-9D46-4A8F-B2E0-6C1F84D7A953}");
    virtual IPtr<ISYJKBXItem> GetSYJKBXItem(int index) = 0;
    virtual void SetSYJKBXItem(int index, ISYJKBXItem* item) = 0;
    virtual void Assign(ISYJKBXItems* source) = 0;
    virtual Currency GetTotalJZBQKCJE() = 0;
};

struct ISYJKBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{6143527D-BB9E-4F5E-B262-219F6B0FBAE9}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual int LoadSYJKBXItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                                IPtr<ISYJKBXItems>& Items) = 0;
    // One investor's rows: 0 valid, -1 the first finding.
    virtual int CheckSYJKBX(ISYJKBXItems* Items) = 0;
    virtual int DeleteSYJKBX(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                             const std::string& NSRID) = 0;
    // Inserts every row, all or none.
    virtual int SaveSYJKBX(ISYJKBXItems* Items) = 0;
    virtual IPtr<ISYJKBXItem> NewSYJKBXItem() = 0;
    virtual IPtr<ISYJKBXItems> NewSYJKBXItems() = 0;
};

}  // namespace kv
