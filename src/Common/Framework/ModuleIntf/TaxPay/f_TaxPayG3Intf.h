// The tax-payment module as the payment views reach it: the payment batch
// (one per filed declaration to pay), its levied items, the three-party
// agreement, the bank information and bank-side voucher, the payment
// certificate, a list of each, the batch query condition and the payment
// manager. The order of each interface's operations is part of the contract
// with the view modules.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

// Payment states (JKZT of a batch, KKFKBZ of a declaration).
enum TPaymentState : int32_t {
    psUnpaid = 0,
    psPaid = 1,
    psFailed = 2,
    psNothingDue = 3,
    psFrozen = 4,
    psProcessing = 5,
    psUnknown = 6,
};

struct ITaxPayG3XYItem;
struct ITaxPayG3ZSPMItems;

// A payment batch: pays the declaration of the same WYSBH.
struct ITaxPayG3PCItem : virtual IBusinessObject {
    KV_DECLARE_IID("{0AF6943D-EA6D-4AD3-AAEF-3CDA04433F25}");
    virtual std::string GetBBLB() const = 0;
    virtual std::string GetDZSPHM() const = 0;
    virtual TDate GetJKQX() const = 0;
    virtual std::string GetKKFHDM() const = 0;
    virtual std::string GetKKFHMC() const = 0;
    virtual std::string GetSDYF() const = 0;
    virtual Currency GetSJSE() const = 0;
    virtual TDate GetSKSSQ_Q() const = 0;
    virtual TDate GetSKSSQ_Z() const = 0;
    // The batch's own list, the same on every call.
    virtual IPtr<ITaxPayG3ZSPMItems> GetZSPMItems() const = 0;
    virtual std::string GetWYSBH() const = 0;
    virtual Currency GetYBTSE() const = 0;
    virtual TDate GetJKRQ() const = 0;
    virtual int32_t GetJKZT() const = 0;
    virtual std::string GetJKXX() const = 0;
    virtual std::string GetYZPZXH() const = 0;
    virtual Currency GetSJSEHZ() const = 0;
    virtual Currency GetYBTSEHZ() const = 0;
    virtual int32_t GetKKFKTBBZ() const = 0;
    virtual std::string GetSFXYH() const = 0;
    // The agent's stored agreement of the batch's SFXYH, read afresh on every
    // call; nil when none matches or the agreements cannot be read.
    virtual IPtr<ITaxPayG3XYItem> GetSFXY() const = 0;
    virtual void SetBBLB(const std::string& v) = 0;
    virtual void SetDZSPHM(const std::string& v) = 0;
    virtual void SetJKQX(TDate v) = 0;
    virtual void SetKKFHDM(const std::string& v) = 0;
    virtual void SetKKFHMC(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetSJSE(Currency v) = 0;
    virtual void SetSKSSQ_Q(TDate v) = 0;
    virtual void SetSKSSQ_Z(TDate v) = 0;
    virtual void SetWYSBH(const std::string& v) = 0;
    virtual void SetYBTSE(Currency v) = 0;
    virtual void SetJKRQ(TDate v) = 0;
    virtual void SetJKZT(int32_t v) = 0;
    virtual void SetJKXX(const std::string& v) = 0;
    virtual void SetYZPZXH(const std::string& v) = 0;
    virtual void SetSJSEHZ(Currency v) = 0;
    virtual void SetYBTSEHZ(Currency v) = 0;
    virtual void SetKKFKTBBZ(int32_t v) = 0;
    virtual void SetSFXYH(const std::string& v) = 0;
    // The text of a payment state; empty for a number outside 0..6.
    virtual std::string GetJKZTName(int32_t state) const = 0;
    virtual std::string GetYBLSH() const = 0;
    virtual void SetYBLSH(const std::string& v) = 0;
    virtual std::string GetSBXH() const = 0;
    virtual void SetSBXH(const std::string& v) = 0;
    // Every batch goes by the cloud codes when it has an SBXH: reads 1
    // whatever was set.
    virtual int32_t GetQDSY() const = 0;
    virtual void SetQDSY(int32_t v) = 0;
};

// A levied item: one line of the batch's levy voucher.
struct ITaxPayG3ZSPMItem : virtual IBusinessObject {
    KV_DECLARE_IID("{B2E11249-96BC-4126-99C3-E6676F6E7633}");
    virtual TDate GetJKQX() const = 0;
    virtual Currency GetSJSE() const = 0;
    virtual std::string GetSKGKDM() const = 0;
    virtual TDate GetSKSSQ_Q() const = 0;
    virtual TDate GetSKSSQ_Z() const = 0;
    virtual Currency GetSL() const = 0;
    virtual std::string GetWYSBH() const = 0;
    virtual Currency GetYBTSE() const = 0;
    virtual int32_t GetYZPZMXXH() const = 0;
    virtual std::string GetYZPZXH() const = 0;
    virtual std::string GetZSPMDM() const = 0;
    virtual std::string GetZSPMMC() const = 0;
    virtual std::string GetZSSWJGDM() const = 0;
    virtual std::string GetZSXMDM() const = 0;
    virtual std::string GetZSXMMC() const = 0;
    virtual void SetJKQX(TDate v) = 0;
    virtual void SetSJSE(Currency v) = 0;
    virtual void SetSKGKDM(const std::string& v) = 0;
    virtual void SetSKSSQ_Q(TDate v) = 0;
    virtual void SetSKSSQ_Z(TDate v) = 0;
    virtual void SetSL(Currency v) = 0;
    virtual void SetWYSBH(const std::string& v) = 0;
    virtual void SetYBTSE(Currency v) = 0;
    virtual void SetYZPZMXXH(int32_t v) = 0;
    virtual void SetYZPZXH(const std::string& v) = 0;
    virtual void SetZSPMDM(const std::string& v) = 0;
    virtual void SetZSPMMC(const std::string& v) = 0;
    virtual void SetZSSWJGDM(const std::string& v) = 0;
    virtual void SetZSXMDM(const std::string& v) = 0;
    virtual void SetZSXMMC(const std::string& v) = 0;
    virtual std::string GetSKSSSWJGDM() const = 0;
    virtual std::string GetSKSSSWJGMC() const = 0;
    virtual void SetSKSSSWJGDM(const std::string& v) = 0;
    virtual void SetSKSSSWJGMC(const std::string& v) = 0;
    virtual Currency GetZNJ() const = 0;
    virtual Currency GetZNTS() const = 0;
    virtual std::string GetVERSION() const = 0;
    virtual void SetZNJ(Currency v) = 0;
    virtual void SetZNTS(Currency v) = 0;
    virtual void SetVERSION(const std::string& v) = 0;
    virtual std::string GetSKZLDM() const = 0;
    virtual void SetSKZLDM(const std::string& v) = 0;
    virtual std::string GetSBXH() const = 0;
    virtual void SetSBXH(const std::string& v) = 0;
};

// A three-party agreement (taxpayer, bank, tax office) that lets the tax
// office debit the account.
struct ITaxPayG3XYItem : virtual IBusinessObject {
    KV_DECLARE_IID("{1A28C272-4E6C-4AA1-8136-2B29EE55321B}");
    virtual std::string GetDJXH() const = 0;
    virtual std::string GetJKZH() const = 0;
    virtual std::string GetJKZHMC() const = 0;
    virtual std::string GetKHYHHH() const = 0;
    virtual std::string GetPKBZ() const = 0;
    virtual std::string GetQSYHHH() const = 0;
    virtual std::string GetSFXYDJUUID() const = 0;
    virtual std::string GetSFXYH() const = 0;
    virtual std::string GetSFXYYZTGRQ() const = 0;
    virtual std::string GetSFXYYZXX() const = 0;
    virtual std::string GetSFXYZTDM() const = 0;
    virtual std::string GetSJTBSJ() const = 0;
    virtual std::string GetXZQHSZDM() const = 0;
    virtual std::string GetYHHBDM() const = 0;
    virtual std::string GetYHHBMC() const = 0;
    virtual std::string GetYHYYWDDM() const = 0;
    virtual std::string GetSKSSSWJGDM() const = 0;
    virtual TDateTime GetGXSJ() const = 0;
    // True exactly when SFXYZTDM is "02".
    virtual bool GetSFYX() const = 0;
    virtual void SetDJXH(const std::string& v) = 0;
    virtual void SetJKZH(const std::string& v) = 0;
    virtual void SetJKZHMC(const std::string& v) = 0;
    virtual void SetKHYHHH(const std::string& v) = 0;
    virtual void SetPKBZ(const std::string& v) = 0;
    virtual void SetQSYHHH(const std::string& v) = 0;
    virtual void SetSFXYDJUUID(const std::string& v) = 0;
    virtual void SetSFXYH(const std::string& v) = 0;
    virtual void SetSFXYYZTGRQ(const std::string& v) = 0;
    virtual void SetSFXYYZXX(const std::string& v) = 0;
    virtual void SetSFXYZTDM(const std::string& v) = 0;
    virtual void SetSJTBSJ(const std::string& v) = 0;
    virtual void SetSKSSSWJGDM(const std::string& v) = 0;
    virtual void SetXZQHSZDM(const std::string& v) = 0;
    virtual void SetYHHBDM(const std::string& v) = 0;
    virtual void SetYHHBMC(const std::string& v) = 0;
    virtual void SetYHYYWDDM(const std::string& v) = 0;
    virtual void SetGXSJ(TDateTime v) = 0;
    virtual std::string GetSKSSSWJGMC() const = 0;
    virtual void SetSKSSSWJGMC(const std::string& v) = 0;
};

// The payer's bank as a bank-side voucher prints it.
struct ITaxPayG3YHXXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{C3250084-936D-4B51-91F5-2F8BC45B5E4E}");
    virtual std::string GetFKRMC() const = 0;
    virtual std::string GetFKRZH() const = 0;
    virtual std::string GetKHYHMC() const = 0;
    virtual void SetFKRMC(const std::string& v) = 0;
    virtual void SetFKRZH(const std::string& v) = 0;
    virtual void SetKHYHMC(const std::string& v) = 0;
};

// A bank-side payment voucher of a declaration.
struct ITaxPayYHDJKPZItem : virtual IBusinessObject {
    KV_DECLARE_IID("{E75E477A-3F8C-4803-BA5D-2807E19C58A3}");
    virtual IPtr<IARU_DeclareInfo> GetDeclareInfo() const = 0;
    virtual int32_t GetDYCS() const = 0;
    virtual TDateTime GetDYSJ() const = 0;
    virtual Currency GetSJJE() const = 0;
    virtual std::string GetWYSBH() const = 0;
    virtual std::string GetYHDZSPHM() const = 0;
    virtual void SetDeclareInfo(IARU_DeclareInfo* v) = 0;
    virtual void SetDYCS(int32_t v) = 0;
    virtual void SetDYSJ(TDateTime v) = 0;
    virtual void SetSJJE(Currency v) = 0;
    virtual void SetWYSBH(const std::string& v) = 0;
    virtual void SetYHDZSPHM(const std::string& v) = 0;
    virtual IPtr<ITaxPayG3YHXXItem> GetYHXX() const = 0;
    virtual void SetYHXX(ITaxPayG3YHXXItem* v) = 0;
};

// A payment certificate the tax authority issued.
struct ITaxPayJSPZItem : virtual IBusinessObject {
    KV_DECLARE_IID("{49363097-22C9-4955-B65B-8E528544E711}");
    virtual std::string GetDZSPHM() const = 0;
    virtual void SetDZSPHM(const std::string& v) = 0;
    virtual std::string GetSPXJQX() const = 0;
    virtual void SetSPXJQX(const std::string& v) = 0;
    virtual Currency GetSJZJE() const = 0;
    virtual void SetSJZJE(Currency v) = 0;
    virtual std::string GetKJRQ() const = 0;
    virtual void SetKJRQ(const std::string& v) = 0;
    virtual std::string GetJKRQ() const = 0;
    virtual void SetJKRQ(const std::string& v) = 0;
    // "01" to "04".
    virtual std::string GetJKZT() const = 0;
    virtual void SetJKZT(const std::string& v) = 0;
    // Levy-voucher kind codes separated by commas.
    virtual std::string GetYZPZZLDM() const = 0;
    virtual void SetYZPZZLDM(const std::string& v) = 0;
    // The text of JKZT; empty for another code.
    virtual std::string GetJKZTMC() const = 0;
    // The names of the known voucher kinds of YZPZZLDM, each once, joined by ",".
    virtual std::string GetYZPZZLMC() const = 0;
};

// ===== Lists ===================================================================
// GetItem answers nil outside the range; the IndexOf... look-ups the first
// match (texts compared exactly), -1 when none.

struct ITaxPayG3PCItems : virtual IItems {
    KV_DECLARE_IID("{EC7235D5-90A7-49B4-A032-A64B940DD21D}");
    using IItems::Add;
    using IItems::GetItem;
    // The entry that is this very record.
    virtual int IndexOf(ITaxPayG3PCItem* item) = 0;
    // The former index, -1 (and nothing changed) when absent.
    virtual int Remove(ITaxPayG3PCItem* item) = 0;
    // A new empty batch, appended.
    virtual int AddNew(IPtr<ITaxPayG3PCItem>& item) = 0;
    virtual int Add(ITaxPayG3PCItem* item) = 0;
    // A new empty batch, not appended.
    virtual void NewItem(IPtr<ITaxPayG3PCItem>& item) = 0;
    virtual void GetItem(int index, IPtr<ITaxPayG3PCItem>& item) = 0;
    virtual int IndexOfWYSBH(const std::string& wysbh) = 0;
    virtual int IndexOfYZPZXH(const std::string& yzpzxh) = 0;
};

struct ITaxPayG3ZSPMItems : virtual IItems {
    KV_DECLARE_IID("{4948138C-505E-4EEC-BA8C-9180EA329B50}");
    using IItems::Add;
    using IItems::GetItem;
    virtual int IndexOf(ITaxPayG3ZSPMItem* item) = 0;
    virtual int Remove(ITaxPayG3ZSPMItem* item) = 0;
    virtual int AddNew(IPtr<ITaxPayG3ZSPMItem>& item) = 0;
    virtual int Add(ITaxPayG3ZSPMItem* item) = 0;
    virtual void NewItem(IPtr<ITaxPayG3ZSPMItem>& item) = 0;
    virtual void GetItem(int index, IPtr<ITaxPayG3ZSPMItem>& item) = 0;
    virtual int IndexOfYZPZMXXH(int32_t yzpzmxxh) = 0;
};

struct ITaxPayG3XYItems : virtual IItems {
    KV_DECLARE_IID("{1AD91836-2BE1-4E82-A59D-C83AE4054084}");
    using IItems::Add;
    using IItems::GetItem;
    virtual int IndexOf(ITaxPayG3XYItem* item) = 0;
    virtual int Remove(ITaxPayG3XYItem* item) = 0;
    virtual int AddNew(IPtr<ITaxPayG3XYItem>& item) = 0;
    virtual int Add(ITaxPayG3XYItem* item) = 0;
    virtual void NewItem(IPtr<ITaxPayG3XYItem>& item) = 0;
    virtual void GetItem(int index, IPtr<ITaxPayG3XYItem>& item) = 0;
    virtual int IndexOfSFXYH(const std::string& sfxyh) = 0;
    virtual int IndexOfJKZH(const std::string& jkzh) = 0;
    // The JKZH of the first agreement of that account name; empty when none.
    virtual std::string GetJKZHByJKZHMC(const std::string& jkzhmc) = 0;
};

struct ITaxPayG3YHXXItems : virtual IItems {
    KV_DECLARE_IID("{884709D1-6471-4EC8-99FB-5FFD8DF2F80E}");
    using IItems::GetItem;
    using IItems::SetItem;
    virtual void GetItem(int index, IPtr<ITaxPayG3YHXXItem>& item) = 0;
    virtual void SetItem(int index, ITaxPayG3YHXXItem* item) = 0;
    // nil when no entry has that FKRZH.
    virtual void FindByFKRZH(const std::string& fkrzh, IPtr<ITaxPayG3YHXXItem>& item) = 0;
};

struct ITaxPayYHDJKPZItems : virtual IItems {
    KV_DECLARE_IID("{8244EF26-0958-4BC8-BC5D-B696601BB0A6}");
    using IItems::GetItem;
    virtual void GetItem(int index, IPtr<ITaxPayYHDJKPZItem>& item) = 0;
    virtual int AddNew(IPtr<ITaxPayYHDJKPZItem>& item) = 0;
    virtual void NewItem(IPtr<ITaxPayYHDJKPZItem>& item) = 0;
};

struct ITaxPayJSPZItems : virtual IItems {
    KV_DECLARE_IID("{5D545583-511B-403E-8D22-519097C46AEA}");
    using IItems::GetItem;
    using IItems::SetItem;
    virtual void GetItem(int index, IPtr<ITaxPayJSPZItem>& item) = 0;
    virtual void SetItem(int index, ITaxPayJSPZItem* item) = 0;
};

// ===== Query conditions ===========================================================

// Which batches (or certificates) a query asks for. A new condition has
// JKZT 0, which filters nothing; Reset gives -1.
struct ITaxPayG3PCQueryCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{C0E072C3-43C8-482E-8EC3-1A8604CFC881}");
    virtual int32_t GetJKZT() const = 0;
    // Periods "yyyymm" for batches, dates "yyyy-MM-dd" for certificates.
    virtual std::string GetSDYF_Q() const = 0;
    virtual std::string GetSDYF_Z() const = 0;
    virtual TDate GetRQ_Q() const = 0;
    virtual TDate GetRQ_Z() const = 0;
    virtual void SetJKZT(int32_t v) = 0;
    virtual void SetRQ_Q(TDate v) = 0;
    virtual void SetRQ_Z(TDate v) = 0;
    virtual void SetSDYF_Q(const std::string& v) = 0;
    virtual void SetSDYF_Z(const std::string& v) = 0;
    // JKZT -1, both dates the empty date, both periods empty; SKJNFS stays.
    virtual void Reset() = 0;
    virtual std::string GetSKJNFS() const = 0;
    virtual void SetSKJNFS(const std::string& v) = 0;
};

// The stored agreements a caller asks for: those updated from GXSJ_Q on
// (an empty date or nil: all).
struct ITaxPayG3XYQueryCondition : virtual IInterface {
    KV_DECLARE_IID("{6B0F2C7E-3D91-4A58-B7E4-1C9A5F20D863}");
    virtual TDateTime GetGXSJ_Q() = 0;
};

// ===== The payment manager ========================================================
// 0 success, -1 failure with the reason in GetLastError, unless an operation
// says otherwise. A nil list handed in by reference is replaced by a new one;
// a nil progress view shows nothing.

struct ITaxPayG3Manager : virtual IBusinessObject {
    KV_DECLARE_IID("{AC8AA490-78C3-457F-AE75-09C647DC0062}");
    // The same object on every call.
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The agent's stored batches that match, each with its levied items.
    virtual int LoadObjects(ITaxPayG3PCQueryCondition* condition, IPtr<ITaxPayG3PCItems>& items,
                            IProgressView* progress) = 0;
    // The tax authority's agreements of the agent, stored in place of the
    // agent's earlier ones and given in the list.
    virtual int DownLoadXY(IPtr<ITaxPayG3XYItems>& items, IProgressView* progress) = 0;
    // The agent's stored agreements; a nil condition gives all.
    virtual int LoadXYObjects(IPtr<ITaxPayG3XYItems>& items, ITaxPayG3XYQueryCondition* condition,
                              IProgressView* progress) = 0;
    virtual int DownLoadMX(IPtr<ITaxPayG3PCItems>& items, ITaxPayG3PCQueryCondition* condition,
                           IProgressView* progress) = 0;
    virtual int PayTax(ITaxPayG3XYItem* agreement, IPtr<ITaxPayG3PCItems>& items, IProgressView* progress) = 0;
    virtual int FeedBack(ITaxPayG3PCQueryCondition* condition, IProgressView* progress) = 0;
    virtual bool CanFeedBack() = 0;
    virtual int ExprotObjects(IExportInfo* info, IProgressView* progress) = 0;
    virtual IPtr<ITaxPayG3PCQueryCondition> NewPCQueryCondition() = 0;
    virtual IPtr<ITaxPayG3XYItems> NewXYItems() = 0;
    virtual IPtr<ITaxPayG3PCItems> NewPCItems() = 0;
    virtual int PrintYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) = 0;
    virtual IPtr<ITaxPayYHDJKPZItems> NewYHDJKPZItems() = 0;
    virtual int LoadTaxPayYHDJKPZObject(ITaxPayG3PCQueryCondition* condition, IPtr<ITaxPayYHDJKPZItems>& vouchers,
                                        IInterface* reserved) = 0;
    virtual int CompareYkjseWithHisDeclareInfo() = 0;
    virtual int AutoFeedBack(ITaxPayG3PCQueryCondition* condition, bool& needToPay, IProgressView* progress) = 0;
    virtual int ExportYHJKPZ(ITaxPayYHDJKPZItems* vouchers, const std::string& fileName, IProgressView* progress) = 0;
    virtual int CancelYHJKPZ(ITaxPayYHDJKPZItems* vouchers, IProgressView* progress) = 0;
    virtual int PayTax_YB(ITaxPayG3XYItem* agreement, IPtr<ITaxPayG3PCItems>& items, IProgressView* progress) = 0;
    virtual int FeedBack_YB(ITaxPayG3PCQueryCondition* condition, ITaxPayG3PCItems* items, IProgressView* progress) = 0;
    // The stored agreements of the agent of that id (an empty id: -1 and the
    // error left as it was).
    virtual int LoadXYObjectsEx(const std::string& agentID, IPtr<ITaxPayG3XYItems>& items, IInterface* reserved,
                                ITaxPayG3XYQueryCondition* condition) = 0;
    // "SFXY" three-party agreement (also when none is stored) or "YHD"
    // bank-side voucher, per agent.
    virtual std::string GetPayTaxModel() = 0;
    // Any other text is stored as "SFXY".
    virtual void SetPayTaxModel(const std::string& mode) = 0;
    virtual int PrintYHJKPZ_Cloud(ITaxPayYHDJKPZItems* vouchers, ITaxPayG3PCItems* items, IProgressView* progress) = 0;
    virtual int CancelYHJKPZ_Cloud(ITaxPayJSPZItem* certificate, IProgressView* progress) = 0;
    virtual int GetTaxPaymentResult(ITaxPayYHDJKPZItem* voucher, IProgressView* progress) = 0;
    virtual int ExportYHJKPZ_Cloud(ITaxPayYHDJKPZItems* vouchers, ITaxPayG3PCItems* items, const std::string& fileName,
                                   IProgressView* progress) = 0;
    virtual int DownLoadYHXX(IPtr<ITaxPayG3YHXXItems>& banks, IProgressView* progress) = 0;
    virtual int DownLoadJSPZItems(IPtr<ITaxPayJSPZItems>& certificates, ITaxPayG3PCQueryCondition* condition,
                                  IProgressView* progress) = 0;
    virtual int ReExportYHDJKPZ(ITaxPayJSPZItem* certificate, ITaxPayG3YHXXItem* bank, const std::string& fileName,
                                IProgressView* progress) = 0;
    // The batch's payment request went out within the office's working
    // time: the office may still carry it out, so its "unpaid" says nothing
    // yet and the batch stays in processing.
    virtual bool AwaitsOffice(ITaxPayG3PCItem* batch) = 0;
};

// nil when the module does not provide it (logged as "[TaxPayG3Manager]").
inline IPtr<ITaxPayG3Manager> TaxPayG3Manager() {
    static ITaxPayG3Manager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建税款缴纳管理接口失败！", "[TaxPayG3Manager]");
}

}  // namespace kv
