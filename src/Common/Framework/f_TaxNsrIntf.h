// The staff register as the income records see it: the least of the staff
// record, list, condition and manager that they use. The staff module's own
// declaration of this unit replaces it.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct INsrItem : virtual IBusinessObject {
    KV_DECLARE_IID("{88B9B252-510A-45D7-9BD7-C9BB8F8FB03F}");
    virtual std::string GetNSRID() = 0;
    virtual void SetNSRID(const std::string& value) = 0;
    virtual std::string GetZZLX() = 0;
    virtual void SetZZLX(const std::string& value) = 0;
    virtual std::string GetZZHM() = 0;
    virtual void SetZZHM(const std::string& value) = 0;
    virtual std::string GetGH() = 0;
    virtual void SetGH(const std::string& value) = 0;
    virtual std::string GetXM() = 0;
    virtual void SetXM(const std::string& value) = 0;
    virtual std::string GetGJ() = 0;
    virtual void SetGJ(const std::string& value) = 0;
    virtual int32_t GetXB() = 0;
    virtual TDate GetCSNY() = 0;
    virtual int32_t GetRZSGLX() = 0;
    virtual void SetRZSGLX(const int32_t& value) = 0;
    virtual int32_t GetNSRZT() = 0;
    virtual void SetNSRZT(const int32_t& value) = 0;
    virtual bool GetSFCJ() = 0;
    virtual bool GetSFGL() = 0;
    virtual bool GetSFLS() = 0;
};

struct INsrItems : virtual IItems {
    KV_DECLARE_IID("{6098BC96-829C-43A9-8BEA-EE8616A5F162}");
    virtual IPtr<INsrItem> GetNsrItem(int index) = 0;
    virtual int IndexOfNSRID(const std::string& nsrid) = 0;
    virtual int IndexOfZZLXZZHM(const std::string& zzlx, const std::string& zzhm) = 0;
    virtual int AddNsr(INsrItem* item) = 0;
};

struct INsrQueryCondition : virtual IQueryCondition {
    KV_DECLARE_IID("{2A601F26-0EA0-4F61-A71D-2B5BDF4529CD}");
    virtual bool GetHasAdvOption() = 0;
    virtual void SetHasAdvOption(bool value) = 0;
};

struct ITaxNsrManager : virtual IInterface {
    KV_DECLARE_IID("{523BB025-5142-4072-9513-CB89218CAE6A}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual bool TryGetNsrItems(IPtr<INsrItems>& items, std::string& failure) = 0;
    virtual IPtr<INsrItems> NewNsrItems() = 0;
    virtual IPtr<INsrItem> NewNsrItem() = 0;
    virtual IPtr<INsrQueryCondition> NewQueryCondition() = 0;
    virtual int LoadObjects(INsrItems* items, bool clear, INsrQueryCondition* condition, IProgressView* progress) = 0;

    IPtr<INsrItems> GetNsrItems() {
        IPtr<INsrItems> items;
        std::string failure;
        if (!TryGetNsrItems(items, failure)) throw Exception(failure);
        return items;
    }
};

inline IPtr<ITaxNsrManager> GetTaxNsrManager() {
    static ITaxNsrManager* cache = nullptr;
    return TaggedSingletonService(cache, "创建纳税人管理接口失败！", "[TaxNsrManager]");
}

}  // namespace kv
