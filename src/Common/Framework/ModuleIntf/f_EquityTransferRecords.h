// The records of the equity-transfer schedule that the classified-income and
// non-resident modules both compile: the detail row and its list, and the
// header and header list, whose identities each module adds with
// TGQZR_ItemOf and TGQZR_ItemsOf over its own interfaces.
#pragma once

#include <string>

#include "f_ARU_GQZRIntf.h"
#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"

namespace kv {

// The checks of one Verify: "CHECK=ALL" collects every failed text, else
// the first failure ends the run. Each text ends in "。" and is appended
// as it is.
class TGQZRChecks {
public:
    TGQZRChecks(const std::string& params, std::string& message);
    // False when the run stops here.
    bool Check(bool failed, const char* text) {
        if (!failed) return true;
        message_ += text;
        return all_;
    }
    bool All() const { return all_; }

private:
    bool all_;
    std::string& message_;
};

// Every published property of a and b equal as text, ASCII case ignored.
bool SamePropsAsText(IBusinessObject& a, IBusinessObject& b);

class TGQZR_MXItem : public TBusinessObject, public virtual IGQZR_MXItem {
    KV_BUSINESS_CLASS(TGQZR_MXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IGQZR_MXItem)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetGQZRWYID() override { return FGQZRWYID; }
    std::string GetCRF_ZRHTBH() override { return FCRF_ZRHTBH; }
    Currency GetCRF_GQZRFE() override { return FCRF_GQZRFE; }
    Currency GetCRF_ZRGQZQYZGFBZ() override { return FCRF_ZRGQZQYZGFBZ; }
    Currency GetCRF_GQZRHTXYJG() override { return FCRF_GQZRHTXYJG; }
    Currency GetCRF_GQYZ() override { return FCRF_GQYZ; }
    Currency GetCRF_XGHLSF() override { return FCRF_XGHLSF; }
    bool GetCRF_SFFQDYNS() override { return FCRF_SFFQDYNS; }
    std::string GetCRF_BABH() override { return FCRF_BABH; }
    std::string GetCRF_BZ() override { return FCRF_BZ; }
    std::string GetSRF_KJYWRBM() override { return FSRF_KJYWRBM; }
    std::string GetSRF_KJYWRMC() override { return FSRF_KJYWRMC; }
    std::string GetSRF_BZ() override { return FSRF_BZ; }
    int32_t GetSRF_SRFLX() override { return FSRF_SRFLX; }
    int32_t GetSRF_YGQCRFGX() override { return FSRF_YGQCRFGX; }
    std::string GetSRF_SZSF() override { return FSRF_SZSF; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetGQZRWYID(const std::string& v) override { FGQZRWYID = v; }
    void SetCRF_ZRHTBH(const std::string& v) override { FCRF_ZRHTBH = v; }
    void SetCRF_GQZRFE(Currency v) override { FCRF_GQZRFE = v; }
    void SetCRF_ZRGQZQYZGFBZ(Currency v) override { FCRF_ZRGQZQYZGFBZ = v; }
    void SetCRF_GQZRHTXYJG(Currency v) override { FCRF_GQZRHTXYJG = v; }
    void SetCRF_GQYZ(Currency v) override { FCRF_GQYZ = v; }
    void SetCRF_XGHLSF(Currency v) override { FCRF_XGHLSF = v; }
    void SetCRF_SFFQDYNS(bool v) override { FCRF_SFFQDYNS = v; }
    void SetCRF_BABH(const std::string& v) override { FCRF_BABH = v; }
    void SetCRF_BZ(const std::string& v) override { FCRF_BZ = v; }
    void SetSRF_KJYWRBM(const std::string& v) override { FSRF_KJYWRBM = v; }
    void SetSRF_KJYWRMC(const std::string& v) override { FSRF_KJYWRMC = v; }
    void SetSRF_BZ(const std::string& v) override { FSRF_BZ = v; }
    void SetSRF_SRFLX(int32_t v) override { FSRF_SRFLX = v; }
    void SetSRF_YGQCRFGX(int32_t v) override { FSRF_YGQCRFGX = v; }
    void SetSRF_SZSF(const std::string& v) override { FSRF_SZSF = v; }
    // The share ratio reads with its four decimals, so that comparisons see them.
    std::string GetPropAsText(int index) override { return GetPropAsTextByName(GetPropName(index)); }
    std::string GetPropAsTextByName(const std::string& name) override;
    bool Verify(const std::string& params, std::string& message) override;
    bool IsEqual(IGQZR_MXItem* other) override;

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF, FNSRID, FGQZRWYID, FCRF_ZRHTBH;
    Currency FCRF_GQZRFE, FCRF_ZRGQZQYZGFBZ, FCRF_GQZRHTXYJG, FCRF_GQYZ, FCRF_XGHLSF;
    bool FCRF_SFFQDYNS = false;
    std::string FCRF_BABH, FCRF_BZ;
    int32_t FSRF_SRFLX = 2;
    std::string FSRF_KJYWRBM, FSRF_KJYWRMC;
    int32_t FSRF_YGQCRFGX = 1;
    std::string FSRF_BZ, FSRF_SZSF;
};

class TGQZR_MXItems : public TItems, public virtual IGQZR_MXItems {
public:
    KV_INTERFACES(TItems, IGQZR_MXItems)
    IPtr<IGQZR_MXItem> GetMXItem(int index) override { return Supports<IGQZR_MXItem>(GetItem(index)); }
    int IndexOf(IGQZR_MXItem* row) override;
    IPtr<IGQZR_MXItems> SelectByGQZRWYID(const std::string& gqzrwyid) override;
    bool IsEqual(IGQZR_MXItems* other) override;
    void Assign(IGQZR_MXItems* source) override;
};

// The header's data and rules; a module's header class adds its identity.
class TGQZR_ItemCore : public TBusinessObject, public virtual IGQZR_ItemData {
    KV_BUSINESS_CLASS(TGQZR_ItemCore, TBusinessObject)
public:
    TGQZR_ItemCore();
    KV_INTERFACES(TBusinessObject, IGQZR_ItemData)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetNSRID() override { return Person(&INsrItem::GetNSRID); }
    std::string GetGQZRWYID() override { return FGQZRWYID; }
    IPtr<INsrItem> GetNsrItem() override { return FNsr; }
    std::string GetGH() override { return Person(&INsrItem::GetGH); }
    std::string GetXM() override { return Person(&INsrItem::GetXM); }
    std::string GetZZLX() override { return Person(&INsrItem::GetZZLX); }
    std::string GetZZHM() override { return Person(&INsrItem::GetZZHM); }
    std::string GetNSRSBH() override { return Person(&INsrItem::GetNSRSBH); }
    int32_t GetGQZRGRSDSSBLX() override { return FGQZRGRSDSSBLX; }
    std::string GetBTZQYKJYWRBM() override { return FBTZQYKJYWRBM; }
    std::string GetBTZQYMC() override { return FBTZQYMC; }
    std::string GetBTZQYDJXH() override { return FBTZQYDJXH; }
    Currency GetBTZQYZCZB() override { return FBTZQYZCZB; }
    TDateTime GetGQZRSJ() override { return FGQZRSJ; }
    Currency GetZRSQYZMJZCJE() override { return FZRSQYZMJZCJE; }
    Currency GetSSZB() override { return FSSZB; }
    Currency GetZBGJ() override { return FZBGJ; }
    Currency GetYYGJ() override { return FYYGJ; }
    Currency GetWFPLR() override { return FWFPLR; }
    Currency GetQTZCJE() override { return FQTZCJE; }
    Currency GetYYGDZCDQYZRSJZCGYJZ() override { return FYYGDZCDQYZRSJZCGYJZ; }
    int32_t GetTag() override { return FTag; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetNSRID(const std::string& v) override;
    void SetGQZRWYID(const std::string& v) override { FGQZRWYID = v; }
    void SetNsrItem(INsrItem* person) override { FNsr = person; }
    void SetGQZRGRSDSSBLX(int32_t v) override { FGQZRGRSDSSBLX = v; }
    void SetBTZQYKJYWRBM(const std::string& v) override { FBTZQYKJYWRBM = v; }
    void SetBTZQYMC(const std::string& v) override { FBTZQYMC = v; }
    void SetBTZQYDJXH(const std::string& v) override { FBTZQYDJXH = v; }
    void SetBTZQYZCZB(Currency v) override { FBTZQYZCZB = v; }
    void SetGQZRSJ(TDateTime v) override { FGQZRSJ = v; }
    void SetZRSQYZMJZCJE(Currency v) override { FZRSQYZMJZCJE = v; }
    void SetSSZB(Currency v) override { FSSZB = v; }
    void SetZBGJ(Currency v) override { FZBGJ = v; }
    void SetYYGJ(Currency v) override { FYYGJ = v; }
    void SetWFPLR(Currency v) override { FWFPLR = v; }
    void SetQTZCJE(Currency v) override { FQTZCJE = v; }
    void SetYYGDZCDQYZRSJZCGYJZ(Currency v) override { FYYGDZCDQYZRSJZCGYJZ = v; }
    void SetTag(int32_t v) override { FTag = v; }
    IPtr<IGQZR_MXItems> GetMXItems() override { return FMXItems; }
    void SetMXItems(IGQZR_MXItems* items) override;
    bool Verify(const std::string& params, std::string& message) override;
    bool IsEqual(IGQZR_ItemData* other) override;
    void Assign(IGQZR_ItemData* source) override;

private:
    std::string Person(std::string (INsrItem::*field)()) const { return FNsr ? ((*FNsr).*field)() : std::string(); }

    int32_t FKJYWRID = 0;
    std::string FSDYF, FGQZRWYID;
    IPtr<INsrItem> FNsr;
    int32_t FGQZRGRSDSSBLX = 0;
    std::string FBTZQYKJYWRBM, FBTZQYMC, FBTZQYDJXH;
    Currency FBTZQYZCZB;
    TDateTime FGQZRSJ;
    Currency FZRSQYZMJZCJE, FSSZB, FZBGJ, FYYGJ, FWFPLR, FQTZCJE, FYYGDZCDQYZRSJZCGYJZ;
    int32_t FTag = 0;
    IPtr<IGQZR_MXItems> FMXItems;
};

class TGQZR_ItemsCore : public TItems, public virtual IGQZR_ItemsData {
public:
    KV_INTERFACES(TItems, IGQZR_ItemsData)
    IPtr<IGQZR_ItemData> GetGQZRItem(int index) override { return Supports<IGQZR_ItemData>(GetItem(index)); }
    IPtr<IGQZR_ItemData> FindByGQZRWYID(const std::string& gqzrwyid) override;
    int IndexOfGQZRWYID(const std::string& gqzrwyid) override;
    int GetFillState() override;
    int GetPersonCount() override;
};

// A module's header and header list: the shared data under its identity.
template <class I>
class TGQZR_ItemOf : public TGQZR_ItemCore, public virtual I {
public:
    KV_INTERFACES(TGQZR_ItemCore, I)
};

template <class I>
class TGQZR_ItemsOf : public TGQZR_ItemsCore, public virtual I {
public:
    KV_INTERFACES(TGQZR_ItemsCore, I)
};

}  // namespace kv
