// The earlier months' tax base of the cumulative calculation: one record per
// person and income item with the sums of the year before the current
// month (table ARU_YKYJ_WYLJB), its keyed list and the service that loads,
// stores and sums it and keeps the choice of its source.
#pragma once

#include <string>

#include "f_ARU_YKYJ_TaxCalcPublicIntf.h"
#include "f_UIIntf.h"

namespace kv {

enum class TTaxBaseSource { tbsLocal = 0, tbsOnline = 1 };

#define KV_PRETAX_ITEM_AMOUNTS(X) X(SRE) X(MSSR) X(ZXKC) X(ZXFJKC) X(QTKC) X(JMSE) X(YKJSE) X(ZYKCDJZE) X(FY) X(JCFY)

struct IYKYJPreviousTaxItem : virtual IYKYJCalcBase {
    KV_DECLARE_IID("{68D24273-2481-42EC-B468-E71C195473B9}");
    virtual std::string GetSDXM() = 0;
    virtual void SetSDXM(const std::string& value) = 0;
#define KV_PRETAX_ITEM_AMOUNT_DECL(N)    \
    virtual Currency Get##N() = 0;        \
    virtual void Set##N(Currency value) = 0;
    KV_PRETAX_ITEM_AMOUNTS(KV_PRETAX_ITEM_AMOUNT_DECL)
#undef KV_PRETAX_ITEM_AMOUNT_DECL
    // 1 = changed at the last download, the person needs calculation.
    virtual uint32_t GetGXBZ() = 0;
    virtual void SetGXBZ(uint32_t value) = 0;
    // Every published property reads the same text, letter case ignored.
    virtual bool Equals(IYKYJPreviousTaxItem* other) = 0;
};

// Keyed by NSRID followed by SDXM; a later record of a key hides an earlier.
struct IYKYJPreviousTaxItems : virtual IItems {
    virtual IPtr<IYKYJPreviousTaxItem> GetPreviousTaxItem(int index) = 0;
    virtual void SetPreviousTaxItem(int index, IYKYJPreviousTaxItem* item) = 0;
    virtual IPtr<IYKYJPreviousTaxItems> ItemsOfNsr(const std::string& nsrid) = 0;
    // Without the separately taxed items.
    virtual IPtr<IYKYJPreviousTaxItems> ComprehensiveItemsOfNsr(const std::string& nsrid) = 0;
    virtual IPtr<IYKYJPreviousTaxItem> Find(const std::string& nsrid, const std::string& sdxm) = 0;
    virtual int IndexOf(const std::string& nsrid, const std::string& sdxm) = 0;
};

// Results 0 success, -1 failure with the reason in GetLastError.
struct IYKYJPreviousTaxManager : virtual IInterface {
    KV_DECLARE_IID("{3B83108F-6F1A-40AA-857B-951B44250C2D}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The stored base of the current month; a nil list is made.
    virtual int LoadData(IPtr<IYKYJPreviousTaxItems>& items, IProgressView* progress) = 0;
    // Rebuilds or downloads the base of the month: 0, 1 with a warning, -1.
    virtual int Download(const std::string& source, IPtr<IYKYJPreviousTaxItems>& items, IProgressView* progress) = 0;
    virtual bool HasCurrentDataDownloaded() = 0;
    // The sum of a field over one stored item, or of every comprehensive
    // item together under "0100".
    virtual bool Summary(const std::string& sdxm, const std::string& field, Currency& value) = 0;
    virtual TTaxBaseSource GetTaxBaseSource() = 0;
    virtual void SetTaxBaseSource(TTaxBaseSource value) = 0;
    virtual void ReSet() = 0;
    virtual int HasTaxBaseChanged(const std::string& source, bool& changed, IProgressView* progress) = 0;
};

// nil when the module does not provide it (logged as "[YKYJPreviousTaxManager]").
inline IPtr<IYKYJPreviousTaxManager> YKYJPreviousTaxManager() {
    static IYKYJPreviousTaxManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建预扣预缴往月累计数据下载管理接口失败！", "[YKYJPreviousTaxManager]");
}

}  // namespace kv
