// The equity-transfer schedule of individual shareholders (个人股东股权转让信息表)
// as the classified-income and non-resident returns both keep it: a header
// per equity-transfer income row with the invested enterprise, the detail
// rows of transferor parts and transferees, their lists and the schedule's
// manager. The shapes are one; each return publishes them under its own
// identities (the detail row and its list share theirs).
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// One detail row: a transferor part (CRF_) with its transferee (SRF_).
struct IGQZR_MXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{63CB652E-43A3-479F-AC23-F4703EEA4FEA}");
    virtual int32_t GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetGQZRWYID() = 0;
    virtual std::string GetCRF_ZRHTBH() = 0;
    virtual Currency GetCRF_GQZRFE() = 0;
    // Percent; four decimals count.
    virtual Currency GetCRF_ZRGQZQYZGFBZ() = 0;
    virtual Currency GetCRF_GQZRHTXYJG() = 0;
    virtual Currency GetCRF_GQYZ() = 0;
    virtual Currency GetCRF_XGHLSF() = 0;
    virtual bool GetCRF_SFFQDYNS() = 0;
    virtual std::string GetCRF_BABH() = 0;
    virtual std::string GetCRF_BZ() = 0;
    virtual std::string GetSRF_KJYWRBM() = 0;
    virtual std::string GetSRF_KJYWRMC() = 0;
    virtual std::string GetSRF_BZ() = 0;
    // 1 natural person, 2 organisation.
    virtual int32_t GetSRF_SRFLX() = 0;
    // 1 immediate family, anything else not.
    virtual int32_t GetSRF_YGQCRFGX() = 0;
    virtual std::string GetSRF_SZSF() = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetNSRID(const std::string& v) = 0;
    virtual void SetGQZRWYID(const std::string& v) = 0;
    virtual void SetCRF_ZRHTBH(const std::string& v) = 0;
    virtual void SetCRF_GQZRFE(Currency v) = 0;
    virtual void SetCRF_ZRGQZQYZGFBZ(Currency v) = 0;
    virtual void SetCRF_GQZRHTXYJG(Currency v) = 0;
    virtual void SetCRF_GQYZ(Currency v) = 0;
    virtual void SetCRF_XGHLSF(Currency v) = 0;
    virtual void SetCRF_SFFQDYNS(bool v) = 0;
    virtual void SetCRF_BABH(const std::string& v) = 0;
    virtual void SetCRF_BZ(const std::string& v) = 0;
    virtual void SetSRF_KJYWRBM(const std::string& v) = 0;
    virtual void SetSRF_KJYWRMC(const std::string& v) = 0;
    virtual void SetSRF_BZ(const std::string& v) = 0;
    virtual void SetSRF_SRFLX(int32_t v) = 0;
    virtual void SetSRF_YGQCRFGX(int32_t v) = 0;
    virtual void SetSRF_SZSF(const std::string& v) = 0;
    // "CHECK=ALL" in params runs every check; else the first failure
    // ends it. True when message stays empty.
    virtual bool Verify(const std::string& params, std::string& message) = 0;
    // Every published property equal as text, ASCII case ignored.
    virtual bool IsEqual(IGQZR_MXItem* other) = 0;
};

struct IGQZR_MXItems : virtual IItems {
    KV_DECLARE_IID("{0224C96D-E73F-436C-8BF8-5679FE09D604}");
    virtual IPtr<IGQZR_MXItem> GetMXItem(int index) = 0;
    virtual int IndexOf(IGQZR_MXItem* row) = 0;
    // A new list sharing the rows whose GQZRWYID is exactly the text.
    virtual IPtr<IGQZR_MXItems> SelectByGQZRWYID(const std::string& gqzrwyid) = 0;
    virtual bool IsEqual(IGQZR_MXItems* other) = 0;
    // Copies of the source's rows; nil empties the list.
    virtual void Assign(IGQZR_MXItems* source) = 0;
};

// The header of one equity transfer; its person fields are those of the
// linked staff record (empty without one).
struct IGQZR_ItemData : virtual IBusinessObject {
    KV_DECLARE_IID("{756B3806-4389-4994-A963-B11EEFCEAA43}");
    virtual int32_t GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetGQZRWYID() = 0;
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetNSRSBH() = 0;
    // 0 the withholding agent declares, 1 the invested enterprise.
    virtual int32_t GetGQZRGRSDSSBLX() = 0;
    virtual std::string GetBTZQYKJYWRBM() = 0;
    virtual std::string GetBTZQYMC() = 0;
    virtual std::string GetBTZQYDJXH() = 0;
    virtual Currency GetBTZQYZCZB() = 0;
    virtual TDateTime GetGQZRSJ() = 0;
    virtual Currency GetZRSQYZMJZCJE() = 0;
    virtual Currency GetSSZB() = 0;
    virtual Currency GetZBGJ() = 0;
    virtual Currency GetYYGJ() = 0;
    virtual Currency GetWFPLR() = 0;
    virtual Currency GetQTZCJE() = 0;
    virtual Currency GetYYGDZCDQYZRSJZCGYJZ() = 0;
    virtual int32_t GetTag() = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    // Links the staff record of the NSRID in the staff manager's list.
    virtual void SetNSRID(const std::string& v) = 0;
    virtual void SetGQZRWYID(const std::string& v) = 0;
    virtual void SetNsrItem(INsrItem* person) = 0;
    virtual void SetGQZRGRSDSSBLX(int32_t v) = 0;
    virtual void SetBTZQYKJYWRBM(const std::string& v) = 0;
    virtual void SetBTZQYMC(const std::string& v) = 0;
    virtual void SetBTZQYDJXH(const std::string& v) = 0;
    virtual void SetBTZQYZCZB(Currency v) = 0;
    virtual void SetGQZRSJ(TDateTime v) = 0;
    virtual void SetZRSQYZMJZCJE(Currency v) = 0;
    virtual void SetSSZB(Currency v) = 0;
    virtual void SetZBGJ(Currency v) = 0;
    virtual void SetYYGJ(Currency v) = 0;
    virtual void SetWFPLR(Currency v) = 0;
    virtual void SetQTZCJE(Currency v) = 0;
    virtual void SetYYGDZCDQYZRSJZCGYJZ(Currency v) = 0;
    virtual void SetTag(int32_t v) = 0;
    virtual IPtr<IGQZR_MXItems> GetMXItems() = 0;
    virtual void SetMXItems(IGQZR_MXItems* items) = 0;
    // The header's checks, then each detail row's and the duplicate rows.
    virtual bool Verify(const std::string& params, std::string& message) = 0;
    virtual bool IsEqual(IGQZR_ItemData* other) = 0;
    // The published properties, the staff link and copies of the rows.
    virtual void Assign(IGQZR_ItemData* source) = 0;
};

struct IGQZR_ItemsData : virtual IItems {
    KV_DECLARE_IID("{E3A79C36-4DB5-48DE-B195-BB807A90EF45}");
    virtual IPtr<IGQZR_ItemData> GetGQZRItem(int index) = 0;
    virtual IPtr<IGQZR_ItemData> FindByGQZRWYID(const std::string& gqzrwyid) = 0;
    virtual int IndexOfGQZRWYID(const std::string& gqzrwyid) = 0;
    // 4 empty, 1 no header has rows, 2 every one has, 3 some have.
    virtual int GetFillState() = 0;
    // The distinct persons of the headers.
    virtual int GetPersonCount() = 0;
};

// The month's schedule: the headers of this month's equity-transfer income
// rows (to fill) and stored headers whose income row is gone.
struct IGQZRFB_Schedule : virtual IBusinessObject {
    KV_DECLARE_IID("{86A91CE5-4BD2-4779-814C-486D40289C0A}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IGQZR_ItemsData> GetGQZRItems() = 0;
    virtual IPtr<IGQZR_ItemsData> GetNoNeedItems() = 0;
    // Loads the month when nothing is loaded; the checks do not block.
    virtual bool GetCanDeclare() = 0;
    // The income rows and stored headers of the current agent and month;
    // false with the reason in GetLastError.
    virtual bool Init(int option, IProgressView* progress) = 0;
    virtual IPtr<IGQZR_ItemData> NewGQZRItem() = 0;
    virtual IPtr<IGQZR_ItemsData> NewGQZRItems() = 0;
    virtual IPtr<IGQZR_MXItem> NewMXItem() = 0;
    // Empties both lists and the reason.
    virtual void Clear() = 0;
    // Replaces (or with isDelete removes) the header and its rows, all or
    // nothing: 0, or -1 with the reason.
    virtual int SaveObject(IGQZR_ItemData* header, bool isDelete) = 0;
    // Each header all or nothing: 0 all saved, 1 some, -1 none.
    virtual int SaveObjects(IGQZR_ItemsData* headers, bool isDelete, IProgressView* progress) = 0;
};

// The classified-income return's identities (its manager's:
// IFLSD_GQZRFB_Manager in f_ARU_FLSD_MgrIntf.h).
struct IFLSD_GQZR_Item : virtual IGQZR_ItemData {
    KV_DECLARE_IID("{86188653-D6AD-4AA5-802D-4A6E3087C478}");
};
struct IFLSD_GQZR_Items : virtual IGQZR_ItemsData {
    KV_DECLARE_IID("{E08D1842-AE1C-4DA6-B749-909479EB0583}");
};
using IFLSD_GQZR_MXItem = IGQZR_MXItem;
using IFLSD_GQZR_MXItems = IGQZR_MXItems;

}  // namespace kv
