// The report on held equity investments (持有权益性投资情况报告): whether the
// withholding agent holds equity investments, with the period of validity
// of that statement, queried from the tax authority (NR020) and submitted
// to it (NR021); nothing of it is stored locally. The texts pass through
// as the authority writes them.
#pragma once

#include <string>

#include "f_CommonIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct ICYQYXTZQKBGQueryCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{2CB90EDF-F43B-493D-87AC-AE24F7AF4F36}");
    // The first and last report dates of the query.
    virtual std::string GetBGRQQ() = 0;
    virtual void SetBGRQQ(const std::string& value) = 0;
    virtual std::string GetBGRQZ() = 0;
    virtual void SetBGRQZ(const std::string& value) = 0;
};

// One report: the authority's serial number, whether equity investments
// are held, the date of the last change and the period of validity.
struct ICYQYXTZQKBGItem : virtual IBusinessObject {
    KV_DECLARE_IID("{DEB523A9-09E8-422C-9176-A2E4B992FE71}");
    virtual std::string GetQYXTZXXXH() = 0;
    virtual std::string GetSFCYQYXTZ() = 0;
    virtual std::string GetXGRQ() = 0;
    virtual std::string GetYXQQ() = 0;
    virtual std::string GetYXQZ() = 0;
    virtual void SetQYXTZXXXH(const std::string& value) = 0;
    virtual void SetSFCYQYXTZ(const std::string& value) = 0;
    virtual void SetXGRQ(const std::string& value) = 0;
    virtual void SetYXQQ(const std::string& value) = 0;
    virtual void SetYXQZ(const std::string& value) = 0;
};

struct ICYQYXTZQKBGItems : virtual IItems {
    KV_DECLARE_IID("{629C6B8E-7A88-452E-A2C5-5C1E820C2913}");
    // nil outside the list.
    virtual IPtr<ICYQYXTZQKBGItem> GetCYQYXTZQKBGItem(int index) = 0;
    virtual void SetCYQYXTZQKBGItem(int index, ICYQYXTZQKBGItem* item) = 0;
};

// A nil progress view is replaced by one that shows nothing.
struct ICYQYXTZQKBGManager : virtual IBusinessObject {
    KV_DECLARE_IID("{70455548-946C-4C9E-991B-CB766AD96DC5}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // 0 reports found (appended to Items, made when nil, emptied first),
    // 1 none (code 1, "查询不到持有权益性投资情况报告"), -1 failure. Without a
    // condition every report is asked for.
    virtual int QueryQyxtzxx(IPtr<ICYQYXTZQKBGItems>& Items, ICYQYXTZQKBGQueryCondition* Condition,
                             IProgressView* Progress) = 0;
    // 0 submitted, -1 failure (a nil report leaves the error empty).
    virtual int SaveQyxtzxx(ICYQYXTZQKBGItem* Item, IProgressView* Progress) = 0;
    virtual IPtr<ICYQYXTZQKBGQueryCondition> NewCYQYXTZQKBGQueryCondition() = 0;
    virtual IPtr<ICYQYXTZQKBGItem> NewCYQYXTZQKBGItem() = 0;
};

// The registered service; nil, with the tag and the failure text logged,
// when it cannot be had.
IPtr<ICYQYXTZQKBGManager> CYQYXTZQKBGManager();

}  // namespace kv
