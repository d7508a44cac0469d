// Third-party payment of filed returns: an arrears line of the agent with
// its late-fee lines, a list of each, and the parameters of the payment
// platform's page. The order of each interface's operations is part of the
// contract with the payment view.
#pragma once

#include <string>

#include "f_CommonIntf.h"

namespace kv {

struct ITaxPayThirdQsxxSTZNJItem : virtual IBusinessObject {
    KV_DECLARE_IID("{2A9D59F7-6DDA-4ABD-B04C-0B1246048A78}");
    virtual Currency GetDJZNJSE() const = 0;
    virtual std::string GetZNJSBXH() const = 0;
    virtual std::string GetZSSBXH() const = 0;
    virtual void SetDJZNJSE(Currency v) = 0;
    virtual void SetZNJSBXH(const std::string& v) = 0;
    virtual void SetZSSBXH(const std::string& v) = 0;
};

struct ITaxPayThirdQsxxSTZNJItems : virtual IItems {
    KV_DECLARE_IID("{6282C158-6B61-4126-96F5-2427C70D8796}");
    using IItems::GetItem;
    using IItems::SetItem;
    // nil when the index is out of range.
    virtual void GetItem(int index, IPtr<ITaxPayThirdQsxxSTZNJItem>& item) = 0;
    virtual void SetItem(int index, ITaxPayThirdQsxxSTZNJItem* item) = 0;
};

struct ITaxPayThirdQsxxItem : virtual IBusinessObject {
    KV_DECLARE_IID("{78EBE39C-2393-463E-8FFB-B179FD9D3750}");
    virtual std::string GetDJZCLXDM() const = 0;
    virtual std::string GetDJZCLXMC() const = 0;
    virtual std::string GetJKQX() const = 0;
    virtual std::string GetSKGKDM() const = 0;
    virtual std::string GetSKGKMC() const = 0;
    virtual std::string GetSKSSQQ() const = 0;
    virtual std::string GetSKSSQZ() const = 0;
    virtual std::string GetSKSSSWJGDM() const = 0;
    virtual std::string GetSKSSSWJGMC() const = 0;
    virtual IPtr<ITaxPayThirdQsxxSTZNJItems> GetSTZNJItems() const = 0;
    virtual Currency GetXNZNJ() const = 0;
    virtual Currency GetYBTSE() const = 0;
    virtual Currency GetYBTYE() const = 0;
    virtual std::string GetYZPZZLMC() const = 0;
    // XNZNJ and the late-fee lines' amounts.
    virtual Currency GetZNJHJ() const = 0;
    virtual std::string GetSBXH() const = 0;
    virtual void SetDJZCLXDM(const std::string& v) = 0;
    virtual void SetDJZCLXMC(const std::string& v) = 0;
    virtual void SetJKQX(const std::string& v) = 0;
    virtual void SetSKGKDM(const std::string& v) = 0;
    virtual void SetSKGKMC(const std::string& v) = 0;
    virtual void SetSKSSQQ(const std::string& v) = 0;
    virtual void SetSKSSQZ(const std::string& v) = 0;
    virtual void SetSKSSSWJGDM(const std::string& v) = 0;
    virtual void SetSKSSSWJGMC(const std::string& v) = 0;
    virtual void SetSTZNJItems(ITaxPayThirdQsxxSTZNJItems* v) = 0;
    virtual void SetXNZNJ(Currency v) = 0;
    virtual void SetYBTSE(Currency v) = 0;
    virtual void SetYBTYE(Currency v) = 0;
    virtual void SetYZPZZLMC(const std::string& v) = 0;
    virtual void SetZNJHJ(Currency v) = 0;
    virtual void SetSBXH(const std::string& v) = 0;
    // Selects the return module that fetches the payment result.
    virtual std::string GetYZPZZLDM() const = 0;
    virtual void SetYZPZZLDM(const std::string& v) = 0;
};

struct ITaxPayThirdQsxxItems : virtual IItems {
    KV_DECLARE_IID("{80C78490-048E-4A80-923A-907352053516}");
    using IItems::GetItem;
    using IItems::SetItem;
    // nil when the index is out of range.
    virtual void GetItem(int index, IPtr<ITaxPayThirdQsxxItem>& item) = 0;
    virtual void SetItem(int index, ITaxPayThirdQsxxItem* item) = 0;
};

struct ITaxPayThirdUrlItem : virtual IBusinessObject {
    KV_DECLARE_IID("{CB457AE7-1495-43C1-800B-6A19249CF5B3}");
    virtual std::string GetAPPID() const = 0;
    virtual std::string GetDATAID() const = 0;
    virtual std::string GetSIGN() const = 0;
    virtual std::string GetURL() const = 0;
    virtual void SetAPPID(const std::string& v) = 0;
    virtual void SetDATAID(const std::string& v) = 0;
    virtual void SetSIGN(const std::string& v) = 0;
    virtual void SetURL(const std::string& v) = 0;
};

}  // namespace kv
