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

struct IARU_YKYJ_ZBXSYJKBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{CEAB2BA9-D58B-4C55-AD80-42E7E707C364}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_YKYJ_ZBXSYYLBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{7FB9EE17-5D9E-4AEA-8796-C780562F88DD}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

}  // namespace kv
