// The exchange with the insurance information platform (中保信) through the
// tax authority's insurance service: the identity voucher of a month and
// insurance kind, the platform's health insurance policies and pension
// accounts of the month with their lists and conditions, and the managers
// that download, list, deduct, export, print and upload them.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YKYJ_TaxItemIntf.h"
#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_ServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct IARU_DeclareInfo;

// Voucher kinds.
inline constexpr int kVoucherHealth = 0;
inline constexpr int kVoucherPension = 1;

// One identity voucher: agent, tax month (yyyymm), the voucher text, its kind,
// and whether (SFSC 1) and when (SCSJ) deductions were uploaded with it.
struct IARU_YKYJ_ZBXSFPZInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{8EA4BB1F-7EE6-49DF-A473-7DEC68CF2137}");
    virtual int32_t GetKJYWRID() = 0;
    virtual int32_t GetPZLX() = 0;
    virtual std::string GetSCSJ() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetSFPZ() = 0;
    virtual int32_t GetSFSC() = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetPZLX(int32_t v) = 0;
    virtual void SetSCSJ(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetSFPZ(const std::string& v) = 0;
    virtual void SetSFSC(int32_t v) = 0;
};

// Integer results: 0 success, -1 failure with the reason in GetLastError.
struct IARU_YKYJ_ZBXZDDKManager : virtual IBusinessObject {
    KV_DECLARE_IID("{2764092C-6DFE-468A-AD8A-0CE30A2FD4BE}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IARU_YKYJ_ZBXSFPZInfo> NewSFPZInfo() = 0;
    // Replaces the voucher of the record's agent, month and kind.
    virtual int SaveSFPZInfo(IARU_YKYJ_ZBXSFPZInfo* info) = 0;
    // The current agent's and month's voucher of the kind into info (a new
    // record when nil); a record without stored voucher is left as it is.
    virtual int LoadCurSFPZInfo(int kind, IPtr<IARU_YKYJ_ZBXSFPZInfo>& info) = 0;
    // A new voucher of the kind from the tax service, stored.
    virtual int DownLoadSFPZInfo(const std::string& password, int kind, IProgressView* progress) = 0;
};

// ---- health insurance ------------------------------------------------------------

// One policy as the platform reports it; amounts in yuan.
struct IARU_YKYJ_ZBXSYJKBXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{E6DA3896-490E-4DDF-AE8B-CB4D7B3D54C9}");
    virtual std::string GetPushtotaxID() = 0;
    virtual std::string GetNsrID() = 0;
    virtual std::string GetGJ() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetSYSBM() = 0;
    virtual Currency GetNDBF() = 0;
    virtual Currency GetNDKDKBF() = 0;
    virtual Currency GetYDBF() = 0;
    virtual Currency GetYDKDKBF() = 0;
    virtual Currency GetBQKCJE() = 0;
    virtual std::string GetSJXGSJ() = 0;
    virtual std::string GetBDSXRQ() = 0;
    virtual std::string GetBDZT() = 0;
    virtual std::string GetBDZTCaption() = 0;
    virtual std::string GetDKZT() = 0;
    virtual std::string GetDKZTCaption() = 0;
    virtual std::string GetGH() = 0;
    virtual void SetPushtotaxID(const std::string& v) = 0;
    virtual void SetNsrID(const std::string& v) = 0;
    virtual void SetGJ(const std::string& v) = 0;
    virtual void SetXM(const std::string& v) = 0;
    virtual void SetZZLX(const std::string& v) = 0;
    virtual void SetZZHM(const std::string& v) = 0;
    virtual void SetSYSBM(const std::string& v) = 0;
    virtual void SetNDBF(Currency v) = 0;
    virtual void SetNDKDKBF(Currency v) = 0;
    virtual void SetYDBF(Currency v) = 0;
    virtual void SetYDKDKBF(Currency v) = 0;
    virtual void SetBQKCJE(Currency v) = 0;
    virtual void SetSJXGSJ(const std::string& v) = 0;
    virtual void SetBDSXRQ(const std::string& v) = 0;
    virtual void SetBDZT(const std::string& v) = 0;
    virtual void SetDKZT(const std::string& v) = 0;
    virtual void SetGH(const std::string& v) = 0;
    // Against the income records of the item named by "SDXM=" in params; 0
    // passes (message may hold a notice), -1 fails with the property and
    // the message. Changes the matching income records in memory.
    virtual int Verify(IARU_YKYJ_TaxItems* taxItems, std::string& propName, const std::string& params,
                       std::string& message) = 0;
};

struct IARU_YKYJ_ZBXSYJKBXItems : virtual IItems {
    KV_DECLARE_IID("{8696AC43-5CA4-4478-93E0-2325843DB334}");
    virtual IPtr<IARU_YKYJ_ZBXSYJKBXItem> GetRecord(int index) = 0;
    // The first with exactly these; -1 when none.
    virtual int IndexOfZZLXZZHM(const std::string& zzlx, const std::string& zzhm) = 0;
};

// Empty criteria do not filter; BDZT "00" neither.
struct IARU_YKYJ_ZBXSYJKBXQueryCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{9412BCDA-4FFF-40E0-AFEA-71A2DF5F1E0E}");
    virtual std::string GetBDZT() = 0;
    virtual std::string GetDKZT() = 0;
    virtual std::string GetSYSBM() = 0;
    virtual std::string GetXM() = 0;
    virtual void SetBDZT(const std::string& v) = 0;
    virtual void SetDKZT(const std::string& v) = 0;
    virtual void SetSYSBM(const std::string& v) = 0;
    virtual void SetXM(const std::string& v) = 0;
};

// ---- pension insurance -----------------------------------------------------------

struct IARU_YKYJ_ZBXSYYLBXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{29BC4469-0A11-4EC5-AB32-549FE442730F}");
    virtual std::string GetPushtotaxID() = 0;
    virtual std::string GetNsrID() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetGJ() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetSYYLZHBH() = 0;
    virtual std::string GetBSJYM() = 0;
    virtual Currency GetNDBF() = 0;
    virtual Currency GetYDBF() = 0;
    virtual std::string GetJFQQ() = 0;
    virtual std::string GetJFQZ() = 0;
    virtual std::string GetSBKCYF() = 0;
    virtual Currency GetBQKCJE() = 0;
    virtual std::string GetSJXGSJ() = 0;
    virtual std::string GetBDZT() = 0;
    virtual std::string GetDKZT() = 0;
    virtual std::string GetDKZTCaption() = 0;
    virtual Currency GetYDPJBF() = 0;
    virtual std::string GetGH() = 0;
    virtual void SetPushtotaxID(const std::string& v) = 0;
    virtual void SetNsrID(const std::string& v) = 0;
    virtual void SetXM(const std::string& v) = 0;
    virtual void SetGJ(const std::string& v) = 0;
    virtual void SetZZLX(const std::string& v) = 0;
    virtual void SetZZHM(const std::string& v) = 0;
    virtual void SetSYYLZHBH(const std::string& v) = 0;
    virtual void SetBSJYM(const std::string& v) = 0;
    virtual void SetNDBF(Currency v) = 0;
    virtual void SetYDBF(Currency v) = 0;
    virtual void SetJFQQ(const std::string& v) = 0;
    virtual void SetJFQZ(const std::string& v) = 0;
    virtual void SetSBKCYF(const std::string& v) = 0;
    virtual void SetBQKCJE(Currency v) = 0;
    virtual void SetSJXGSJ(const std::string& v) = 0;
    virtual void SetBDZT(const std::string& v) = 0;
    virtual void SetDKZT(const std::string& v) = 0;
    virtual void SetYDPJBF(Currency v) = 0;
    virtual void SetGH(const std::string& v) = 0;
    virtual int Verify(IARU_YKYJ_TaxItems* taxItems, std::string& propName, const std::string& params,
                       std::string& message) = 0;
};

struct IARU_YKYJ_ZBXSYYLBXItems : virtual IItems {
    KV_DECLARE_IID("{234F545F-A760-40EE-910E-5E530F60BB50}");
    virtual IPtr<IARU_YKYJ_ZBXSYYLBXItem> GetRecord(int index) = 0;
    virtual int IndexOfZZLXZZHM(const std::string& zzlx, const std::string& zzhm) = 0;
};

struct IARU_YKYJ_ZBXSYYLBXQueryCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{103ACE0E-96E4-4207-993D-31658F2E8AC7}");
    virtual std::string GetDKZT() = 0;
    virtual std::string GetSYYLZHBH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetBSJYM() = 0;
    virtual void SetBSJYM(const std::string& v) = 0;
    virtual void SetDKZT(const std::string& v) = 0;
    virtual void SetSYYLZHBH(const std::string& v) = 0;
    virtual void SetXM(const std::string& v) = 0;
};

// ---- the two managers ------------------------------------------------------------

// What both platform managers offer over their own records.
template <class Items, class Condition, class Item>
struct IZBXPlatformManager : virtual IBusinessObject {
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // Lines "income item code=table" of the income tables the listing reads.
    virtual IPtr<IStringList> GetSDXMTables() = 0;
    virtual void SetSDXMTables(IStringList* tables) = 0;
    virtual int ImportToDKDJ(Items* items, const std::string& sdxm, IProgressView* progress) = 0;
    virtual int LoadObjects(IPtr<Items>& items, Condition* condition, IProgressView* progress) = 0;
    virtual int ExportObjects(Items* items, const std::string& fileName, IProgressView* progress) = 0;
    virtual int PrintObjects(Items* items) = 0;
    virtual int VerifyObjects(Items* items, IARU_YKYJ_TaxItems* taxItems, IPtr<Items>& passed,
                              const std::string& params) = 0;
    virtual std::string DKZTToCaption(const std::string& code) = 0;
    virtual std::string CaptionToDKZT(const std::string& caption) = 0;
    virtual IPtr<Condition> NewQueryCondition() = 0;
    virtual IPtr<Items> NewItems() = 0;
    virtual IPtr<Item> NewItem() = 0;
};

struct IARU_YKYJ_ZBXSYJKBXManager
    : IZBXPlatformManager<IARU_YKYJ_ZBXSYJKBXItems, IARU_YKYJ_ZBXSYJKBXQueryCondition, IARU_YKYJ_ZBXSYJKBXItem> {
    KV_DECLARE_IID("{CEAB2BA9-D58B-4C55-AD80-42E7E707C364}");
    virtual int DownLoadSYJKBXXX(IPtr<IARU_YKYJ_ZBXSYJKBXItems>& items, IProgressView* progress) = 0;
    virtual int UpLoadSYJKBXXX(IARU_DeclareInfo* declareInfo, IProgressView* progress) = 0;
    virtual std::string BDZTToCaption(const std::string& code) = 0;
    virtual std::string CaptionToBDZT(const std::string& caption) = 0;
    // "全部", "有效", "中止", "终止" separated by CR LF.
    virtual std::string GetBDZTCaptionList() = 0;
};

struct IARU_YKYJ_ZBXSYYLBXManager
    : IZBXPlatformManager<IARU_YKYJ_ZBXSYYLBXItems, IARU_YKYJ_ZBXSYYLBXQueryCondition, IARU_YKYJ_ZBXSYYLBXItem> {
    KV_DECLARE_IID("{7FB9EE17-5D9E-4AEA-8796-C780562F88DD}");
    virtual int DownLoadSYYLBXXX(IPtr<IARU_YKYJ_ZBXSYYLBXItems>& items, IProgressView* progress) = 0;
    virtual int UpLoadSYYLBXXX(IARU_DeclareInfo* declareInfo, IProgressView* progress) = 0;
};

}  // namespace kv
