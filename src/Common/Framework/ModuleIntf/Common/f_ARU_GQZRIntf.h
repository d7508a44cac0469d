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

// The keys every record of the schedule carries.
#define KV_GQZR_KEY_OPS                              \
    virtual int32_t GetKJYWRID() = 0;                \
    virtual void SetKJYWRID(int32_t v) = 0;          \
    virtual std::string GetSDYF() = 0;               \
    virtual void SetSDYF(const std::string& v) = 0;  \
    virtual std::string GetNSRID() = 0;              \
    virtual void SetNSRID(const std::string& v) = 0; \
    virtual std::string GetGQZRWYID() = 0;           \
    virtual void SetGQZRWYID(const std::string& v) = 0;
#define KV_GQZR_TEXT_OPS(Name)           \
    virtual std::string Get##Name() = 0; \
    virtual void Set##Name(const std::string& v) = 0;
#define KV_GQZR_AMOUNT_OPS(Name)      \
    virtual Currency Get##Name() = 0; \
    virtual void Set##Name(Currency v) = 0;
#define KV_GQZR_INT_OPS(Name)        \
    virtual int32_t Get##Name() = 0; \
    virtual void Set##Name(int32_t v) = 0;

// The separate transferor and transferee records of the published
// interfaces; the detail row holds both sides, and nothing fills or stores
// these. Their stamp tax (YHS) is kept by both returns; the non-residents'
// identities publish it.
#define KV_GQZR_TRANSFEROR_AMOUNTS(X) X(GQZRFE) X(ZRGQZQYZGFBZ) X(GQZRHTXYJG) X(GQYZ) X(XGHLSF)

struct IGQZR_TransferorItem : virtual IBusinessObject {
    KV_DECLARE_IID("{0D8E8C7B-57A1-4C5E-9F0B-3B9C2E7A6D11}");
    KV_GQZR_KEY_OPS
    KV_GQZR_TEXT_OPS(ZRHTBH)
    KV_GQZR_TRANSFEROR_AMOUNTS(KV_GQZR_AMOUNT_OPS)
    virtual bool GetSFFQDYNS() = 0;
    virtual void SetSFFQDYNS(bool v) = 0;
    KV_GQZR_TEXT_OPS(BABH)
    KV_GQZR_TEXT_OPS(BZ)
    virtual bool Verify(const std::string& params, std::string& message) = 0;
    virtual bool IsEqual(IGQZR_TransferorItem* other) = 0;
};

struct IGQZR_TransfereeItem : virtual IBusinessObject {
    KV_DECLARE_IID("{5B1F7E32-8C4D-4A9E-B6F1-2E8D4C7A9B22}");
    KV_GQZR_KEY_OPS
    KV_GQZR_TEXT_OPS(ZRHTBH)
    KV_GQZR_INT_OPS(SRFLX)
    KV_GQZR_TEXT_OPS(KJYWRBM)
    KV_GQZR_TEXT_OPS(KJYWRMC)
    KV_GQZR_INT_OPS(YGQCRFGX)
    KV_GQZR_TEXT_OPS(BZ)
    virtual bool Verify(const std::string& params, std::string& message) = 0;
    virtual bool IsEqual(IGQZR_TransfereeItem* other) = 0;
};

struct IGQZR_TransferorItems : virtual IItems {
    KV_DECLARE_IID("{7A3C9D54-1E6B-4F2A-8D0C-5B4E9F1A3C33}");
    virtual IPtr<IGQZR_TransferorItem> GetTransferor(int index) = 0;
    // A new list of the same class sharing the records of the GQZRWYID.
    virtual IPtr<IGQZR_TransferorItems> SelectByGQZRWYID(const std::string& gqzrwyid) = 0;
    virtual bool IsEqual(IGQZR_TransferorItems* other) = 0;
    // Copies of the source's records; nil empties the list.
    virtual void Assign(IGQZR_TransferorItems* source) = 0;
};

struct IGQZR_TransfereeItems : virtual IItems {
    KV_DECLARE_IID("{9E5D2B76-3A8F-4C1B-A2E4-7D6C1B8E5F44}");
    virtual IPtr<IGQZR_TransfereeItem> GetTransferee(int index) = 0;
    virtual IPtr<IGQZR_TransfereeItems> SelectByGQZRWYID(const std::string& gqzrwyid) = 0;
    virtual bool IsEqual(IGQZR_TransfereeItems* other) = 0;
    virtual void Assign(IGQZR_TransfereeItems* source) = 0;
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
    // Empty lists of the header's own; never filled, stored or copied.
    virtual IPtr<IGQZR_TransferorItems> GetTransferors() = 0;
    virtual void SetTransferors(IGQZR_TransferorItems* list) = 0;
    virtual IPtr<IGQZR_TransfereeItems> GetTransferees() = 0;
    virtual void SetTransferees(IGQZR_TransfereeItems* list) = 0;
    // The header's checks, then each detail row's and the duplicate rows.
    virtual bool Verify(const std::string& params, std::string& message) = 0;
    virtual bool IsEqual(IGQZR_ItemData* other) = 0;
    // The published properties, the staff link and copies of the rows.
    virtual void Assign(IGQZR_ItemData* source) = 0;
};

// A header list also answers ISortIntf: a view's column sorts the headers
// by the person's staff number, name, document type name or number, or by
// the enterprise's name.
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
    virtual IPtr<IGQZR_TransferorItem> NewTransferorItem() = 0;
    virtual IPtr<IGQZR_TransfereeItem> NewTransfereeItem() = 0;
    // Empties both lists and the reason.
    virtual void Clear() = 0;
    // Replaces (or with isDelete removes) the header and its rows, all or
    // nothing: 0, or -1 with the reason.
    virtual int SaveObject(IGQZR_ItemData* header, bool isDelete) = 0;
    // Each header all or nothing: 0 all saved, 1 some, -1 none.
    virtual int SaveObjects(IGQZR_ItemsData* headers, bool isDelete, IProgressView* progress) = 0;
    // One workbook per header to fill (the month is loaded when nothing
    // is), written into the folder, made when missing; the list and the
    // third argument are not read. 0, or -1 with the reason.
    virtual int ExportObjects(IGQZR_ItemsData* unused, const std::string& folder, const std::string& unusedToo,
                              IProgressView* progress) = 0;
};

// The classified-income return's identities (its manager's:
// IFLSD_GQZRFB_Manager in f_ARU_FLSD_MgrIntf.h).
struct IFLSD_GQZR_Item : virtual IGQZR_ItemData {
    KV_DECLARE_IID("{86188653-D6AD-4AA5-802D-4A6E3087C478}");
    // A new header assigned from this one.
    virtual IPtr<IFLSD_GQZR_Item> Clone() = 0;
};
struct IFLSD_GQZR_Items : virtual IGQZR_ItemsData {
    KV_DECLARE_IID("{E08D1842-AE1C-4DA6-B749-909479EB0583}");
};
using IFLSD_GQZR_MXItem = IGQZR_MXItem;
using IFLSD_GQZR_MXItems = IGQZR_MXItems;
struct IFLSD_GQZR_TRANSFEROR_Item : virtual IGQZR_TransferorItem {
    KV_DECLARE_IID("{20931106-49D5-49B3-9A07-4CD08FFACDA9}");
};
struct IFLSD_GQZR_TRANSFEROR_Items : virtual IGQZR_TransferorItems {
    KV_DECLARE_IID("{6A874C1B-EB1D-4E06-92CE-EABF7722D953}");
};
struct IFLSD_GQZR_TRANSFEREE_Item : virtual IGQZR_TransfereeItem {
    KV_DECLARE_IID("{76D3BE7B-86E0-489C-9DF0-9A155F4FB80F}");
};
struct IFLSD_GQZR_TRANSFEREE_Items : virtual IGQZR_TransfereeItems {
    KV_DECLARE_IID("{0E32C463-0CE8-4DFF-9CBA-BA8FDB792D2C}");
};

#undef KV_GQZR_KEY_OPS
#undef KV_GQZR_TEXT_OPS
#undef KV_GQZR_AMOUNT_OPS
#undef KV_GQZR_INT_OPS
#undef KV_GQZR_TRANSFEROR_AMOUNTS

}  // namespace kv
