// The third-party payment's arrears lines with their late-fee lines and the
// payment page's parameters, as the payment view lists and opens them.
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_TaxPayG3Lists.h"
#include "f_TaxPayThirdItemIntf.h"

namespace kv {

class TTaxPayThirdQsxxSTZNJItem : public TBusinessObject, public virtual ITaxPayThirdQsxxSTZNJItem {
    KV_BUSINESS_CLASS(TTaxPayThirdQsxxSTZNJItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ITaxPayThirdQsxxSTZNJItem)
    Currency GetDJZNJSE() const override { return FDJZNJSE; }
    std::string GetZNJSBXH() const override { return FZNJSBXH; }
    std::string GetZSSBXH() const override { return FZSSBXH; }
    void SetDJZNJSE(Currency v) override { FDJZNJSE = v; }
    void SetZNJSBXH(const std::string& v) override { FZNJSBXH = v; }
    void SetZSSBXH(const std::string& v) override { FZSSBXH = v; }

private:
    std::string FZSSBXH, FZNJSBXH;
    Currency FDJZNJSE;
};

class TTaxPayThirdQsxxSTZNJItems
    : public TTaxPayItems<ITaxPayThirdQsxxSTZNJItems, ITaxPayThirdQsxxSTZNJItem, TTaxPayThirdQsxxSTZNJItem> {};

class TTaxPayThirdQsxxItem : public TBusinessObject, public virtual ITaxPayThirdQsxxItem {
    KV_BUSINESS_CLASS(TTaxPayThirdQsxxItem, TBusinessObject)
public:
    TTaxPayThirdQsxxItem();
    KV_INTERFACES(TBusinessObject, ITaxPayThirdQsxxItem)
    std::string GetDJZCLXDM() const override { return FDJZCLXDM; }
    std::string GetDJZCLXMC() const override { return FDJZCLXMC; }
    std::string GetJKQX() const override { return FJKQX; }
    std::string GetSKGKDM() const override { return FSKGKDM; }
    std::string GetSKGKMC() const override { return FSKGKMC; }
    std::string GetSKSSQQ() const override { return FSKSSQQ; }
    std::string GetSKSSQZ() const override { return FSKSSQZ; }
    std::string GetSKSSSWJGDM() const override { return FSKSSSWJGDM; }
    std::string GetSKSSSWJGMC() const override { return FSKSSSWJGMC; }
    IPtr<ITaxPayThirdQsxxSTZNJItems> GetSTZNJItems() const override { return FSTZNJItems; }
    Currency GetXNZNJ() const override { return FXNZNJ; }
    Currency GetYBTSE() const override { return FYBTSE; }
    Currency GetYBTYE() const override { return FYBTYE; }
    std::string GetYZPZZLMC() const override { return FYZPZZLMC; }
    Currency GetZNJHJ() const override { return FZNJHJ; }
    std::string GetSBXH() const override { return FSBXH; }
    void SetDJZCLXDM(const std::string& v) override { FDJZCLXDM = v; }
    void SetDJZCLXMC(const std::string& v) override { FDJZCLXMC = v; }
    void SetJKQX(const std::string& v) override { FJKQX = v; }
    void SetSKGKDM(const std::string& v) override { FSKGKDM = v; }
    void SetSKGKMC(const std::string& v) override { FSKGKMC = v; }
    void SetSKSSQQ(const std::string& v) override { FSKSSQQ = v; }
    void SetSKSSQZ(const std::string& v) override { FSKSSQZ = v; }
    void SetSKSSSWJGDM(const std::string& v) override { FSKSSSWJGDM = v; }
    void SetSKSSSWJGMC(const std::string& v) override { FSKSSSWJGMC = v; }
    void SetSTZNJItems(ITaxPayThirdQsxxSTZNJItems* v) override { FSTZNJItems = IPtr<ITaxPayThirdQsxxSTZNJItems>(v); }
    void SetXNZNJ(Currency v) override { FXNZNJ = v; }
    void SetYBTSE(Currency v) override { FYBTSE = v; }
    void SetYBTYE(Currency v) override { FYBTYE = v; }
    void SetYZPZZLMC(const std::string& v) override { FYZPZZLMC = v; }
    void SetZNJHJ(Currency v) override { FZNJHJ = v; }
    void SetSBXH(const std::string& v) override { FSBXH = v; }
    std::string GetYZPZZLDM() const override { return FYZPZZLDM; }
    void SetYZPZZLDM(const std::string& v) override { FYZPZZLDM = v; }

private:
    std::string FSKSSQQ, FSKSSQZ, FYZPZZLMC, FJKQX, FSKSSSWJGDM, FSKSSSWJGMC, FSKGKDM, FSKGKMC, FDJZCLXDM,
        FDJZCLXMC, FSBXH, FYZPZZLDM;
    Currency FYBTSE, FYBTYE, FXNZNJ, FZNJHJ;
    IPtr<ITaxPayThirdQsxxSTZNJItems> FSTZNJItems;
};

class TTaxPayThirdQsxxItems : public TTaxPayItems<ITaxPayThirdQsxxItems, ITaxPayThirdQsxxItem, TTaxPayThirdQsxxItem> {
};

class TTaxPayThirdUrlItem : public TBusinessObject, public virtual ITaxPayThirdUrlItem {
    KV_BUSINESS_CLASS(TTaxPayThirdUrlItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ITaxPayThirdUrlItem)
    std::string GetAPPID() const override { return FAPPID; }
    std::string GetDATAID() const override { return FDATAID; }
    std::string GetSIGN() const override { return FSIGN; }
    std::string GetURL() const override { return FURL; }
    void SetAPPID(const std::string& v) override { FAPPID = v; }
    void SetDATAID(const std::string& v) override { FDATAID = v; }
    void SetSIGN(const std::string& v) override { FSIGN = v; }
    void SetURL(const std::string& v) override { FURL = v; }

private:
    std::string FDATAID, FAPPID, FSIGN, FURL;
};

}  // namespace kv
