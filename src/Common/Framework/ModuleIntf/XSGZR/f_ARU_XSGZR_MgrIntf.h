// The restricted-share transfer return (XSGZR) as other modules and its
// views reach it: the income row (a person's transfer of restricted shares
// of one stock in one income month), the row lists, the query condition,
// the list of rejected import rows, and the income manager with its
// accessor. The names keep the FLSD prefix of the classified-income module
// the return grew out of; they are the XSGZR module's own.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_DBIntf.h"
#include "f_DeclareConfirmationIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// The plain values of the row, X(type, name): every published property but
// MGJSJG and MSXMHJ, which have rules of their own.
#define KV_XSG_PLAIN_PROPERTIES(X) \
    X(std::string, BZ)             \
    X(Currency, CBYNSE)            \
    X(std::string, GPDM)           \
    X(std::string, GPMC)           \
    X(int32_t, GXBZ)               \
    X(Currency, HLSF)              \
    X(Currency, JMSE)              \
    X(std::string, KJYF)           \
    X(int32_t, KJYWRID)            \
    X(std::string, NSRID)          \
    X(TDate, QSRQ)                 \
    X(std::string, SDXM)           \
    X(std::string, SDYF)           \
    X(std::string, SDZM)           \
    X(int32_t, SFDY)               \
    X(int32_t, SJLY)               \
    X(Currency, SL)                \
    X(Currency, SRE)               \
    X(Currency, SSKCS)             \
    X(std::string, WYID)           \
    X(Currency, YZSFHJ)            \
    X(Currency, XSGYZ)             \
    X(int32_t, XZCS)               \
    X(Currency, SJYNSE)            \
    X(Currency, YNSE)              \
    X(Currency, YNSSDE)            \
    X(Currency, YSBSRE)            \
    X(std::string, ZQZH)           \
    X(int32_t, ZRGS)               \
    X(Currency, SRE_CJ)            \
    X(TDate, ZZRQ)                 \
    X(std::string, GH)             \
    X(std::string, GJ)             \
    X(std::string, GZDW)           \
    X(std::string, XM)             \
    X(std::string, ZZHM)           \
    X(std::string, ZZLX)           \
    X(Currency, MSSD)              \
    X(Currency, KCJJCXMHJ)         \
    X(std::string, ZZLXMC)

#define KV_XSG_DECL(T, N)             \
    virtual T Get##N() = 0;           \
    virtual void Set##N(const T& v) = 0;

struct IARU_FLSD_XSGItem : virtual IBusinessObject {
    KV_DECLARE_IID("{0FA6AA6E-7666-4ECF-A229-6B1BC250AD67}");
    KV_XSG_PLAIN_PROPERTIES(KV_XSG_DECL)
    // The taxable price per share; as text it reads in the general format
    // and is written rounded to six decimals.
    virtual double GetMGJSJG() = 0;
    virtual void SetMGJSJG(double v) = 0;
    // Cost basis, fees and exempt income together.
    virtual Currency GetMSXMHJ() = 0;
    virtual void SetMSXMHJ(Currency v) = 0;
    virtual TGetNsrProc GetOnGetNsr() = 0;
    virtual void SetOnGetNsr(TGetNsrProc v) = 0;
    // The row's state between the managers' steps (key=value text).
    virtual std::string GetTag() = 0;
    virtual void SetTag(const std::string& v) = 0;
    // The staff record, asked of the loader once when none is attached.
    virtual IPtr<INsrItem> GetNsr() = 0;
    // Attaches the person and copies GH, GJ, XM, ZZHM, ZZLX, NSRID and the
    // name of ZZLX; nil only lets the next GetNsr ask the loader again.
    virtual void SetNsr(INsrItem* v) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // 0, or -1 at the first check that fails: the property in propName and
    // the message in the last error.
    virtual int Verify(std::string& propName) = 0;
    virtual void SetTagValue(const std::string& key, const std::string& value) = 0;
    virtual std::string GetTagValue(const std::string& key) = 0;
    // The row's income, deductions and tax at 20 %: 0, or -1 (last error).
    virtual int CalcTax_HS() = 0;
};

#undef KV_XSG_DECL

struct IARU_FLSD_XSGItems : virtual IItems {
    KV_DECLARE_IID("{14577E3B-56A0-4D1B-B4F4-B78EC95031B7}");
    // nil outside the range
    virtual IPtr<IARU_FLSD_XSGItem> GetTaxItem(int index) = 0;
    virtual void SetTaxItem(int index, IARU_FLSD_XSGItem* item) = 0;
    // Whether an import refuses a row whose WYID the list holds already.
    virtual bool GetKeyIndexed() = 0;
    virtual void SetKeyIndexed(bool value) = 0;
    virtual int AddTaxItem(IARU_FLSD_XSGItem* item) = 0;
    // The first row of that WYID; -1 when none.
    virtual int IndexOf(const std::string& wyid) = 0;
};

// The manager's record factory as a method pointer: 0 and a new record of
// the income item, else non-zero with the reason. The flag and the NSRID
// are the row's; the XSGZR manager does not use them.
struct TXSGNewTaxItemEvent {
    int (*Code)(void* self, IPtr<IARU_FLSD_XSGItem>& item, const std::string& sdxm, std::string& errorText,
                bool flag, const std::string& nsrid) = nullptr;
    void* Self = nullptr;
    explicit operator bool() const { return Code != nullptr; }
};

// The rows of an open query, made into records only as far as they are
// asked for, a page size of them at a time.
struct IARU_FLSD_QueryXSGItems : virtual IARU_FLSD_XSGItems {
    KV_DECLARE_IID("{55A2E597-2F61-4E10-A1E9-BA8F36A97FA2}");
    virtual int GetPageSize() = 0;
    virtual IPtr<IDBQuery> GetDataSet() = 0;
    virtual TXSGNewTaxItemEvent GetOnNewTaxItem() = 0;
    virtual void SetPageSize(int size) = 0;
    // Binds the query at its first row (the one bound now: nothing).
    virtual void SetDataSet(IDBQuery* dataSet) = 0;
    virtual void SetOnNewTaxItem(const TXSGNewTaxItemEvent& handler) = 0;
    // As SetDataSet, the columns mapped to positions of the property table.
    virtual void SetDataSetWithProps(IDBQuery* dataSet, const TPropTable* props) = 0;
    // Why the last row could not be made; empty when it could.
    virtual std::string GetFetchError() = 0;
};

struct IARU_FLSD_XSGZRQueryCondition : virtual IQueryCondition {
    KV_DECLARE_IID("{824E1F06-9A3F-419E-96EC-78DBD9B3387D}");
    virtual std::string GetZQZH() = 0;
    virtual std::string GetSDYF() = 0;
    virtual void SetZQZH(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
};

// The rejected rows of an import: each entry's code is the sheet row (the
// first data row is 1), its message the row's log entry.
struct IErrorList : virtual IItems {
    KV_DECLARE_IID("{B26F807B-E589-4D67-AF67-867C564C11EB}");
    virtual IPtr<IErrorInfo> GetErrorItem(int index) = 0;
};

// The income manager of the current agent's XSGZR rows. Results are 0 or
// -1 (the reason in GetLastError) unless a line says otherwise.
struct IARU_FLSD_XSGMgr : virtual IInterface {
    KV_DECLARE_IID("{62BD2C8F-565D-4FBC-9F02-334B44E8A0BC}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IPageInfo> GetPageInfo() = 0;
    // The month's totals: persons, income, tax payable and tax to withhold.
    virtual void SetSBZRS(int32_t v) = 0;
    virtual void SetSRZEHZ(Currency v) = 0;
    virtual void SetYKJSEHZ(Currency v) = 0;
    virtual void SetYNSEHZ(Currency v) = 0;
    virtual int32_t GetSBZRS() = 0;
    virtual Currency GetSRZEHZ() = 0;
    virtual Currency GetYKJSEHZ() = 0;
    virtual Currency GetYNSEHZ() = 0;
    virtual std::string Getsdyf() = 0;
    virtual std::string GetTempletMC() = 0;
    virtual std::string Getkjyf() = 0;
    virtual std::string GetSDXM() = 0;
    // The column list from the module's column file, and its set-up.
    virtual IPtr<IColumnInfos> GetColunms() = 0;
    virtual int Init() = 0;
    // The rows that match the condition (the income month's by default) into
    // records (a new list when nil): with "option=all" in params every row,
    // else the page the page information names. filterByStaff refuses the
    // rows of persons not registered or not normal, into refused when given.
    virtual int LoadObjects(IARU_FLSD_XSGZRQueryCondition* condition, IPtr<IARU_FLSD_XSGItems>& records,
                            IARU_FLSD_XSGItems* refused, IProgressView* progress, const std::string& params,
                            bool filterByStaff, bool clearFirst) = 0;
    // LoadObjects of the page, filtering by staff while the month is not declared.
    virtual int QueryObjects(IARU_FLSD_XSGZRQueryCondition* condition, IPtr<IARU_FLSD_XSGItems>& records,
                             IProgressView* progress, const std::string& params,
                             IPtr<IARU_FLSD_XSGItems>& refused) = 0;
    // The record's Verify; on failure caption names the failing column.
    virtual int VerifyObject(IARU_FLSD_XSGItem* item, std::string& caption) = 0;
    // "SAVETYPE=INSERT;" or "SAVETYPE=UPDATE;" ("SAVEBG" set: the backup
    // twin), all in one transaction level with the month's re-totalled
    // declaration: 0 (code 2: the save log's file, failed rows listed in
    // it), 6 with no records, or -1 and nothing changed.
    virtual int SaveObjects(IARU_FLSD_XSGItems* records, const std::string& params, IProgressView* progress) = 0;
    // Deletes the agent's rows of those WYIDs in one transaction level.
    virtual int DeleteObjects(IStringList* wyids, IProgressView* progress, const std::string& params) = 0;
    // Reads the month's rows from a workbook filled in on the module's
    // import template and stores the good ones: 0 (the log's file as code 2
    // when no row was good, else the save log), or -1. errors (a new list
    // when nil) gets one entry per rejected row.
    virtual int ImportObjects(const std::string& fileName, int& goodRows, IProgressView* progress,
                              const std::string& params, IPtr<IErrorList>& errors, int& badRows) = 0;
    // The month's rows into a new workbook: option "all" every row, "lists"
    // the rows of those WYIDs. 0, or -1.
    virtual int ExportObjects(const std::string& fileName, const std::string& option, IProgressView* progress,
                              const std::string& params, IStringList* wyids) = 0;
    virtual IPtr<IARU_FLSD_XSGItems> NewTaxItems() = 0;
    // A record of the agent, the module's income item, the current months
    // and the month's period: 0, or -1.
    virtual int NewTaxItem(IPtr<IARU_FLSD_XSGItem>& item) = 0;
    // SDYF the current income month, not precise.
    virtual IPtr<IARU_FLSD_XSGZRQueryCondition> NewQueryCondition() = 0;
    virtual IPtr<IErrorList> NewErrorList() = 0;
    // The hall and standard workbooks of the month's return, made on first use.
    virtual IPtr<IARU_ExportMgr> GetExportMgr() = 0;
    // Option 5: the registered persons of the month's rows (of sdyf, empty
    // the current month) whose staff status is not normal, into staff (a
    // new list when nil). Any other option: -1.
    virtual int LoadNsrByOption(IPtr<INsrItems>& staff, bool clearFirst, IProgressView* progress, int option,
                                const std::string& sdyf) = 0;
    virtual std::string GetDBTable() = 0;
    // The confirmations the month's return still waits for (persons who
    // have not agreed to be declared); a failure leaves its reason in the
    // last error.
    virtual void LoadDeclareConfirmationItems(const std::string& sdyf, const std::string& params) = 0;
    virtual IPtr<IDeclareConfirmationItems> GetDeclareConfirmationItems() = 0;
};

// The module's income manager; raises "创建全局访问接口失败！" when none can be had.
inline IPtr<IARU_FLSD_XSGMgr> ARU_FLSD_XSGMgr() {
    static IARU_FLSD_XSGMgr* cache = nullptr;  // announced to the factory
    return SingletonService(cache, "创建全局访问接口失败！");
}

}  // namespace kv
