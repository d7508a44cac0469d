// The payment service of business-operation income as the payment views
// reach it: the query condition and the manager, whose operations keep the
// order of the contract with the view module. Results are 0 success, -1
// failure with the text to show in GetLastError (code 1 for the user,
// 1000001 for a caught exception); the operations over many investors
// leave the per-record lines there with code 1.
#pragma once

#include <string>

#include "f_ARU_SCJY_TaxPayItemIntf.h"
#include "f_SCJYPropConst.h"
#include "f_UIIntf.h"

namespace kv {

struct ISCJYTaxPayCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{66097346-27E0-4FCB-85E6-E6EAB8FC5469}");
    // BBLB 0: every report category.
    virtual int32_t GetBBLB() = 0;
    // The element 1 loads each investor's stored agreements.
    virtual IntArray GetLoadOptions() = 0;
    virtual std::string GetSKSSQQ() = 0;
    virtual std::string GetSKSSQZ() = 0;
    virtual void SetBBLB(int32_t value) = 0;
    virtual void SetLoadOptions(IIntArray* value) = 0;
    virtual void SetSKSSQQ(const std::string& value) = 0;
    virtual void SetSKSSQZ(const std::string& value) = 0;
    // Set by the payment-record view; no operation reads it.
    virtual bool GetViewFlag() = 0;
    virtual void SetViewFlag(bool value) = 0;
    // Parts of the investor's name and ID number that a record must hold.
    virtual std::string GetXM() = 0;
    virtual void SetXM(const std::string& value) = 0;
    virtual std::string GetZZHM() = 0;
    virtual void SetZZHM(const std::string& value) = 0;
    virtual IntArray GetSecondOptions() = 0;
    virtual void SetSecondOptions(IIntArray* value) = 0;
    virtual std::string GetNSRID() = 0;
    virtual void SetNSRID(const std::string& value) = 0;
    virtual std::string GetKJRQQ() = 0;
    virtual void SetKJRQQ(const std::string& value) = 0;
    virtual std::string GetKJRQZ() = 0;
    virtual void SetKJRQZ(const std::string& value) = 0;
};

struct ISCJYTaxPayManager : virtual IBusinessObject {
    KV_DECLARE_IID("{CBEED2B9-B0FB-4C57-9B38-74DB4493E08E}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<ISCJYTaxPayCondition> NewTaxPayCondition() = 0;
    // The filed returns (declaration state 4) of the current agent, newest
    // first; a nil list is made.
    virtual int LoadTaxPayItems(IPtr<ISCJYTaxPayItems>& items, ISCJYTaxPayCondition* condition,
                                IProgressView* progress) = 0;
    // NM019: the arrears of each record, and the agreement that fits them.
    virtual int DownLoadQSXX(ISCJYTaxPayItems* items, IProgressView* progress) = 0;
    // NM003: the investors' agreements, stored per investor.
    virtual int DownloadSFXY(ISCJYTaxPayItems* items, IProgressView* progress) = 0;
    // NM004: each record's arrears debited under its chosen agreement.
    virtual int PayTax_SFXY(ISCJYTaxPayItems* items, IProgressView* progress) = 0;
    virtual int ReservedOperation1() = 0;
    virtual int PayTax_YL(ISCJYTaxPayItem* item, std::string& data, IProgressView* progress) = 0;
    virtual int PrintYHDJKPZ(ISCJYTaxPayItems* items, IProgressView* progress) = 0;
    virtual int ReservedOperation2() = 0;
    // The result and the state of a payment the UnionPay and scan-to-pay
    // views made: the office tells neither yet, so both leave the record
    // as it is and answer 0.
    virtual int QueryPayResult(ISCJYTaxPayItem* item, IProgressView* progress) = 0;
    virtual int ReservedOperation4() = 0;
    virtual int UpdatePayState(ISCJYTaxPayItem* item, IProgressView* progress) = 0;
    // The text of a payment state; empty outside 0..6.
    virtual void GetJKZTName(int32_t state, std::string& name) = 0;
    virtual IPtr<ISCJYTaxPayItem> NewTaxPayItem() = 0;
    virtual IPtr<ISCJYTaxPayItems> NewTaxPayItems() = 0;
    virtual int CheckCanPayTax(ISCJYTaxPayItem* item) = 0;
    virtual int ReservedOperation6() = 0;
    virtual int DownLoadJKJLCXItems(IPtr<ISCJYJKJLCXItems>& items, ISCJYTaxPayCondition* condition,
                                    IProgressView* progress) = 0;
    virtual int ExportObjects(IExportInfo* info, IProgressView* progress) = 0;
    virtual int WSZMOpening(ISCJYJKJLCXItems* items, IProgressView* progress) = 0;
    virtual int ExportWSZM(IExportInfo* info, IProgressView* progress) = 0;
    virtual IPtr<ISCJYJKJLCXItems> NewJKJLCXItems() = 0;
    virtual int QRCodeVoucherOpening(ISCJYTaxPayItems* items, IProgressView* progress) = 0;
    virtual IPtr<ISCJYQSXXItem> NewQSXXItem() = 0;
    virtual int DownLoadJSPZItems(IPtr<ISCJYTaxPayJSPZItems>& items, ISCJYTaxPayCondition* condition,
                                  IProgressView* progress) = 0;
    virtual int CancelJSPZItems(ISCJYTaxPayJSPZItems* items, IProgressView* progress) = 0;
    virtual IPtr<ISCJYTaxPayJSPZItems> NewTaxPayJSPZItems() = 0;
    virtual int DownLoadScjyYqjstx(ISCJYTaxPayItems* items, IProgressView* progress) = 0;
    virtual int UpdateScjyYqjsJkqx(ISCJYTaxPayItems* items, IProgressView* progress) = 0;
    virtual int SaveScjyBxsYqjs(ISCJYTaxPayItems* items, IProgressView* progress) = 0;
};

}  // namespace kv
