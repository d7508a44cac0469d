// The third-party payment service: the agent's open arrears with their late
// fees (NM016), the payment platform's page parameters for the chosen lines
// (NM018) and the payment results fetched by the return modules. It keeps
// nothing locally.
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_TaxPayThirdItemImpl.h"
#include "f_TaxPayThirdMgrIntf.h"

namespace kv {

class TTaxPayThirdManager : public TBusinessObject, public virtual ITaxPayThirdManager {
    KV_BUSINESS_CLASS(TTaxPayThirdManager, TBusinessObject)
public:
    TTaxPayThirdManager();
    KV_INTERFACES(TBusinessObject, ITaxPayThirdManager)
    KV_SERVICE_CLASS(TTaxPayThirdManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<ITaxPayThirdQsxxItems> NewQsxxItems() override;
    int DownloadQsxxThird(IPtr<ITaxPayThirdQsxxItems>& items, IProgressView* progress) override;
    int GetPayTaxThirdUrl(ITaxPayThirdQsxxItems* items, IPtr<ITaxPayThirdUrlItem>& page,
                          IProgressView* progress) override;
    int GetTaxPaymentResult(ITaxPayThirdQsxxItems* items) override;

private:
    int DoGetTaxPaymentResult(ITaxPayThirdQsxxItem* line, IProgressView* progress);
    template <class F>
    int Guarded(const char* name, F&& body);

    IPtr<IErrorInfo> FLastError;
};

template <class F>
int TTaxPayThirdManager::Guarded(const char* name, F&& body) {
    KV_TRACE(name);
    FLastError->Clear();
    try {
        return body();
    } catch (const std::exception& e) {
        LogMethodError(name, e);
        FLastError->Clear();
        return -1;
    }
}

}  // namespace kv
