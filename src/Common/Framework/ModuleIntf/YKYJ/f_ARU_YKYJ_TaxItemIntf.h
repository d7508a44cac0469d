// The income record of the monthly withholding-prepayment return (one row of
// one person, income item and month), its deduction parts, the interfaces of
// the thirteen income kinds and the keyed list of records.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_TaxItemCommon.h"
#include "f_TaxNsrIntf.h"

namespace kv {

struct IARU_YKYJ_TaxItem : virtual IBusinessObject {
    KV_DECLARE_IID("{935EA747-3DB5-4F45-B159-780CFAFF7D1F}");
    virtual std::string GetErrorMsg() = 0;
    virtual int32_t GetKJYWRID() = 0;
    virtual int32_t GetGXBZ() = 0;
    virtual std::string GetNSRID() = 0;
    // Loads the staff record through the loader on first use; nil when none.
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetGJ() = 0;
    virtual TDate GetQSRQ() = 0;
    virtual TDate GetZZRQ() = 0;
    virtual std::string GetSDXM() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetKJYF() = 0;
    virtual int32_t GetSJLY() = 0;
    virtual Currency GetSRE() = 0;
    virtual Currency GetMSSD() = 0;
    virtual std::string GetBZ() = 0;
    virtual Currency GetJMSE() = 0;
    virtual Currency GetKCJJCHJ() = 0;
    virtual Currency GetQTJE() = 0;
    virtual TGetNsrProc GetOnGetNsr() = 0;
    virtual Currency GetYKJSE() = 0;
    virtual std::string GetItemKey() = 0;
    virtual std::string GetTag() = 0;
    virtual std::string GetExcelContent() = 0;
    virtual Currency GetZYKCDJZE() = 0;
    virtual std::string GetWYID() = 0;
    virtual void SetZYKCDJZE(Currency v) = 0;
    virtual void SetErrorMsg(const std::string& v) = 0;
    virtual void SetExcelContent(const std::string& v) = 0;
    virtual void SetMSSD(Currency v) = 0;
    virtual void SetSRE(Currency v) = 0;
    virtual void SetSJLY(int32_t v) = 0;
    virtual void SetKJYF(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetSDXM(const std::string& v) = 0;
    virtual void SetZZRQ(TDate v) = 0;
    virtual void SetQSRQ(TDate v) = 0;
    virtual void SetGJ(const std::string& v) = 0;
    virtual void SetZZHM(const std::string& v) = 0;
    virtual void SetZZLX(const std::string& v) = 0;
    virtual void SetXM(const std::string& v) = 0;
    virtual void SetGH(const std::string& v) = 0;
    virtual void SetNsr(INsrItem* v) = 0;
    virtual void SetNSRID(const std::string& v) = 0;
    virtual void SetGXBZ(int32_t v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetBZ(const std::string& v) = 0;
    virtual void SetJMSE(Currency v) = 0;
    virtual void SetYKJSE(Currency v) = 0;
    virtual void SetOnGetNsr(TGetNsrProc v) = 0;
    virtual void SetTag(const std::string& v) = 0;
    virtual void SetWYID(const std::string& v) = 0;
    virtual void ClearData() = 0;
    virtual void ClearTag() = 0;
    virtual void SetTagValue(const std::string& key, const std::string& value) = 0;
    virtual std::string GetTagValue(const std::string& key) = 0;
    virtual bool TagValueExists(const std::string& key) = 0;
    virtual void DeleteTagValue(const std::string& key) = 0;
    virtual void AddVerifyInfo(const std::string& propName, const std::string& errorMsg, const std::string& rowId,
                               bool isHint, bool hintConfirm) = 0;
    // 0 no finding, 1 hints only, -1 an error; the findings go to ErrorMsg.
    virtual int Verify(const std::string& rowId) = 0;
    virtual bool HasVerifyError() = 0;
    virtual void Calc(const std::string& params) = 0;
    virtual Currency CalcFY() = 0;
};

// ===== Deduction parts ==========================================================

struct IARU_YKYJ_BQZXKC : virtual IBusinessObject {
    KV_DECLARE_IID("{3BC36A65-C5CB-46E1-B9FA-5F4B8D71FD04}");
    virtual Currency GetJBYLAOBXF() = 0;
    virtual Currency GetJBYLBXF() = 0;
    virtual Currency GetSYBXF() = 0;
    virtual Currency GetZFGJJ() = 0;
    virtual Currency GetBQZXKCHJ() = 0;
    virtual void SetJBYLAOBXF(Currency v) = 0;
    virtual void SetJBYLBXF(Currency v) = 0;
    virtual void SetSYBXF(Currency v) = 0;
    virtual void SetZFGJJ(Currency v) = 0;
    virtual void Clear() = 0;
};

struct IARU_YKYJ_BQZXFJKC : virtual IBusinessObject {
    KV_DECLARE_IID("{0270CD89-81C9-410F-AF26-77F1772B904A}");
    virtual Currency GetZNJYZC() = 0;
    virtual Currency GetDBYLZC() = 0;
    virtual Currency GetJXJYZC() = 0;
    virtual Currency GetZFDKLXZC() = 0;
    virtual Currency GetZFZJZC() = 0;
    virtual Currency GetBQZXFJKCHJ() = 0;
    virtual Currency GetSYLRZC() = 0;
    virtual void SetZNJYZC(Currency v) = 0;
    virtual void SetDBYLZC(Currency v) = 0;
    virtual void SetJXJYZC(Currency v) = 0;
    virtual void SetZFDKLXZC(Currency v) = 0;
    virtual void SetZFZJZC(Currency v) = 0;
    virtual void SetSYLRZC(Currency v) = 0;
    virtual void Clear() = 0;
    virtual Currency GetYYZHZC() = 0;
    virtual void SetYYZHZC(Currency v) = 0;
};

struct IARU_YKYJ_BQQTKC : virtual IBusinessObject {
    KV_DECLARE_IID("{FBC871F7-2384-4EDD-B480-1FCC711469D2}");
    virtual Currency GetNJ() = 0;
    virtual Currency GetSYJKBX() = 0;
    virtual Currency GetSYYLBX() = 0;
    virtual Currency GetQT() = 0;
    virtual Currency GetJCFY() = 0;
    virtual bool GetTJJCFY() = 0;
    virtual Currency GetBQQTKCHJ() = 0;
    virtual void SetNJ(Currency v) = 0;
    virtual void SetSYJKBX(Currency v) = 0;
    virtual void SetSYYLBX(Currency v) = 0;
    virtual void SetQT(Currency v) = 0;
    virtual void SetJCFY(Currency v) = 0;
    virtual void SetTJJCFY(bool v) = 0;
    // Every amount but JCFY to 0; JCFY and TJJCFY stay.
    virtual void Clear() = 0;
    virtual Currency GetYXKCDSF() = 0;
    virtual Currency GetZYCB() = 0;
    virtual void SetYXKCDSF(Currency v) = 0;
    virtual void SetZYCB(Currency v) = 0;
};

// ===== The income kinds =========================================================

struct IARU_YKYJ_TaxItemGZXJ : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{574CF7D2-6403-4DA9-BC63-7CF21A47E825}");
    virtual IPtr<IARU_YKYJ_BQZXKC> GetBQZXKC() = 0;
    virtual IPtr<IARU_YKYJ_BQZXFJKC> GetBQZXFJKC() = 0;
    virtual IPtr<IARU_YKYJ_BQZXFJKC> GetLJZXFJKC() = 0;
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
    virtual std::string GetSYGS() = 0;
    virtual void SetSYGS(const std::string& v) = 0;
    virtual Currency GetJNTS() = 0;
    virtual void SetJNTS(Currency v) = 0;
    virtual Currency GetJWTS() = 0;
    virtual void SetJWTS(Currency v) = 0;
    virtual Currency GetJNZF() = 0;
    virtual void SetJNZF(Currency v) = 0;
    virtual Currency GetJWZF() = 0;
    virtual void SetJWZF(Currency v) = 0;
    virtual Currency GetGZTS() = 0;
    virtual Currency GetSRZE() = 0;
};

struct IARU_YKYJ_TaxItemLWBC : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{3D475958-8D5F-4227-9D52-FC6FA9A47032}");
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
    virtual Currency GetFY() = 0;
    virtual void SetFY(Currency v) = 0;
    virtual Currency GetJCFY() = 0;
    virtual void SetJCFY(Currency v) = 0;
};

struct IARU_YKYJ_TaxItemGCSD : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{1C2E05CA-AD65-486D-AF48-4995E79065F8}");
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
    virtual Currency GetFY() = 0;
    virtual void SetFY(Currency v) = 0;
    virtual Currency GetDefaultMSSD() = 0;
};

struct IARU_YKYJ_TaxItemTXQSYFSD : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{2A84B64A-39C3-4181-98C2-372B03FD4BD7}");
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
    virtual Currency GetFY() = 0;
    virtual void SetFY(Currency v) = 0;
};

struct IARU_YKYJ_TaxItemQNJ : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{EF49FDDD-DE2D-4151-8101-A7560726573A}");
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
    virtual Currency GetDYGZ() = 0;
    virtual Currency GetDYGZJCFY() = 0;
    virtual Currency GetYGZXJSDYJCFYECE() = 0;
    virtual void SetDYGZ(Currency v) = 0;
    virtual void SetDYGZJCFY(Currency v) = 0;
    virtual void SetYGZXJSDYJCFYECE(Currency v) = 0;
    // 0 when the person has wage rows, else -1 with the message.
    virtual int CheckGzxjExist(std::string& msg) = 0;
    // 0 when the person has no bonus row in another month of the year.
    virtual int CheckQnjExist(std::string& msg) = 0;
};

struct IARU_YKYJ_TaxItemNJLQ : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{AF40569E-7192-4C72-8C14-2D9EB656F7D8}");
    virtual Currency GetYWSJFE() = 0;
    virtual Currency GetQBJFE() = 0;
    virtual int32_t GetFTYFS() = 0;
    virtual int32_t GetSFYCXLQ() = 0;
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
    virtual void SetYWSJFE(Currency v) = 0;
    virtual void SetQBJFE(Currency v) = 0;
    virtual void SetFTYFS(int32_t v) = 0;
    virtual void SetSFYCXLQ(int32_t v) = 0;
    virtual std::string GetLQFS() = 0;
    virtual std::string GetLQYY() = 0;
    virtual void SetLQFS(const std::string& v) = 0;
    virtual void SetLQYY(const std::string& v) = 0;
};

struct IARU_YKYJ_TaxItemGQJL : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{61B94478-39AD-4069-BE2B-A46D6EA7646B}");
    virtual Currency GetLJSRE() = 0;
    virtual void SetLJSRE(Currency v) = 0;
    virtual Currency GetQT() = 0;
    virtual void SetQT(Currency v) = 0;
    virtual void LoadPreMonthLJSRE() = 0;
    virtual std::string GetSYGS() = 0;
    virtual void SetSYGS(const std::string& v) = 0;
    virtual Currency GetJNTS() = 0;
    virtual void SetJNTS(Currency v) = 0;
    virtual Currency GetJWTS() = 0;
    virtual void SetJWTS(Currency v) = 0;
    virtual Currency GetJNZF() = 0;
    virtual void SetJNZF(Currency v) = 0;
    virtual Currency GetJWZF() = 0;
    virtual void SetJWZF(Currency v) = 0;
    virtual Currency GetGZTS() = 0;
    virtual Currency GetSRZE() = 0;
    virtual void LoadPreMonthYKJSE() = 0;
};

struct IARU_YKYJ_TaxItemJCLDHTYCXBC : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{AA453642-FC13-4234-A896-9AADA5C962C1}");
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
    virtual Currency CalcMSSD() = 0;
};

struct IARU_YKYJ_TaxItemTQTX : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{1598BDA3-2EFA-4DEE-85D1-5747EDB928D6}");
    virtual Currency GetNJJCFY() = 0;
    virtual int32_t GetYearNum() = 0;
    virtual Currency GetJCFY() = 0;
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
    virtual void SetNJJCFY(Currency v) = 0;
    virtual void SetYearNum(int32_t v) = 0;
    virtual void SetJCFY(Currency v) = 0;
};

struct IARU_YKYJ_TaxItemYQFZRSR : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{FDE16A49-5760-490D-902E-499A18309EBC}");
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
};

struct IARU_YKYJ_TaxItemDWDJXZGSF : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{245FCEDC-600D-4DBD-9423-51DBA0803F3D}");
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
};

struct IARU_YKYJ_TaxItemNTBC : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{C89C5F72-D4CB-46A9-A953-D364E9B1347C}");
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
    virtual int32_t GetFTYFS() = 0;
    virtual Currency GetFTYSRE() = 0;
    virtual void SetFTYFS(int32_t v) = 0;
    // Computed on every read; a written value is ignored.
    virtual void SetFTYSRE(Currency v) = 0;
};

struct IARU_YKYJ_TaxItemSSDYXSYYLJ : virtual IARU_YKYJ_TaxItem {
    KV_DECLARE_IID("{62196489-C56C-4F13-B768-E4E68DE25847}");
    virtual Currency CalcMSSD() = 0;
    virtual IPtr<IARU_YKYJ_BQQTKC> GetBQQTKC() = 0;
};

// ===== The list ===================================================================

// Records in order, indexed by record key and by staff id (letter case
// ignored). The indexes are rebuilt lazily after inserts, deletes and sorts.
struct IARU_YKYJ_TaxItems : virtual IItems {
    KV_DECLARE_IID("{C56E32FE-E601-4984-B9B7-F02C94A72FFD}");
    // nil outside the list.
    virtual IPtr<IARU_YKYJ_TaxItem> GetTaxItem(int index) = 0;
    // The records from index from on, as many as fit count and the list,
    // into out without a reference of their own: they stay valid while the
    // list holds them. Answers how many were written (0 for a from outside).
    virtual int PeekTaxItems(int from, int count, IARU_YKYJ_TaxItem** out) = 0;
    virtual std::string GetText() = 0;
    virtual void SetTaxItem(int index, IARU_YKYJ_TaxItem* item) = 0;
    virtual void SetText(const std::string& value) = 0;
    virtual int IndexOf(IARU_YKYJ_TaxItem* item) = 0;
    virtual int IndexOfKey(const std::string& key) = 0;
    virtual int IndexOfNSRID(const std::string& nsrid) = 0;
    virtual int IndexOfSDXM(const std::string& sdxm, int nth) = 0;
    virtual int IndexOfNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int nth) = 0;
    virtual int AddTaxItem(IARU_YKYJ_TaxItem* item) = 0;
    virtual void InsertTaxItem(int index, IARU_YKYJ_TaxItem* item) = 0;
    virtual int Remove(IARU_YKYJ_TaxItem* item) = 0;
    // 0 sorted, -1 not (logged).
    virtual int SortBy(const std::string& first, const std::string& second, bool firstAscending,
                       bool secondAscending) = 0;
};

}  // namespace kv
