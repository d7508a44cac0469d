// The third-party payment service: the agent's open arrears with their late
// fees (NM016), the payment platform's page for the chosen ones (NM018) and
// the payment results of the returns behind them, fetched by the return
// modules.
#pragma once

#include "f_ServiceIntf.h"
#include "f_TaxPayThirdItemIntf.h"
#include "f_UIIntf.h"

namespace kv {

// Results: 0 done, -1 failed with the reason in GetLastError (empty for a
// nil or empty list and an unknown voucher kind). A nil list or parameters
// object is replaced by a new one, a nil progress view by one that does
// nothing.
struct ITaxPayThirdManager : virtual IBusinessObject {
    KV_DECLARE_IID("{96BEF807-41DA-482A-A280-33F760D3BDF4}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<ITaxPayThirdQsxxItems> NewQsxxItems() = 0;
    virtual int DownloadQsxxThird(IPtr<ITaxPayThirdQsxxItems>& items, IProgressView* progress) = 0;
    // Refuses a page address that is not http or https.
    virtual int GetPayTaxThirdUrl(ITaxPayThirdQsxxItems* items, IPtr<ITaxPayThirdUrlItem>& page,
                                  IProgressView* progress) = 0;
    virtual int GetTaxPaymentResult(ITaxPayThirdQsxxItems* items) = 0;
};

// nil when the module does not provide it (logged as "[TaxPayThirdManager]").
inline IPtr<ITaxPayThirdManager> TaxPayThirdManager() {
    static ITaxPayThirdManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建第三方支付管理接口失败！", "[TaxPayThirdManager]");
}

}  // namespace kv
