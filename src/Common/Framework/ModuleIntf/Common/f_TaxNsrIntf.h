// The staff register as every module sees it: the staff record, the keyed
// staff list, the staff query condition and paging, the staff manager
// service and its accessor, and the character lists of the field rules.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "f_CommonIntf.h"
#include "f_ExcelColumnIntf.h"
#include "f_UIIntf.h"

namespace kv {

// ===== Staff record ===========================================================

// The published values of the record, in property order:
// X(type, name, rule). PLAIN stores the value, TRIM stores it trimmed,
// CUSTOM has a setter of its own (GH, XM, YHZH), RO is read only.
#define KV_NSR_PROPERTIES(X)                  \
    X(std::string, NSRID, TRIM)               \
    X(std::string, ZZLX, TRIM)                \
    X(std::string, ZZHM, TRIM)                \
    X(std::string, NSRSBH, TRIM)              \
    X(std::string, GH, CUSTOM)                \
    X(std::string, XM, CUSTOM)                \
    X(std::string, GJ, TRIM)                  \
    X(int32_t, XB, PLAIN)                     \
    X(TDate, CSNY, PLAIN)                     \
    X(std::string, LXDZ_SHENG, PLAIN)         \
    X(std::string, LXDZ_SHI, PLAIN)           \
    X(std::string, LXDZ_QX, PLAIN)            \
    X(std::string, LXDZ_JD, PLAIN)            \
    X(std::string, LXDZ_XXDZ, PLAIN)          \
    X(std::string, JCJZD_SHENG, PLAIN)        \
    X(std::string, JCJZD_SHI, PLAIN)          \
    X(std::string, JCJZD_QX, PLAIN)           \
    X(std::string, JCJZD_JD, PLAIN)           \
    X(std::string, JCJZD_XXDZ, PLAIN)         \
    X(std::string, HJSZD_SHENG, PLAIN)        \
    X(std::string, HJSZD_SHI, PLAIN)          \
    X(std::string, HJSZD_QX, PLAIN)           \
    X(std::string, HJSZD_JD, PLAIN)           \
    X(std::string, HJSZD_XXDZ, PLAIN)         \
    X(std::string, LXDH, TRIM)                \
    X(std::string, DZYX, TRIM)                \
    X(std::string, ZW, PLAIN)                 \
    X(std::string, XL, PLAIN)                 \
    X(Currency, GRTZE, PLAIN)                 \
    X(Currency, GRTZBL, PLAIN)                \
    X(std::string, GXSJ, PLAIN)               \
    X(std::string, KHYH, PLAIN)               \
    X(std::string, YHZH, CUSTOM)              \
    X(bool, SFBMD, PLAIN)                     \
    X(int32_t, RZSGLX, PLAIN)                 \
    X(TDate, RZSGRQ, PLAIN)                   \
    X(TDate, LZRQ, PLAIN)                     \
    X(std::string, ZRRDJXH, PLAIN)            \
    X(std::string, ZRRDZDAH, PLAIN)           \
    X(int32_t, SBZT, PLAIN)                   \
    X(int32_t, RZZT, PLAIN)                   \
    X(int32_t, NSRZT, PLAIN)                  \
    X(std::string, FKXX, PLAIN)               \
    X(std::string, BDDAH, PLAIN)              \
    X(bool, SFCJ, PLAIN)                      \
    X(bool, SFGL, PLAIN)                      \
    X(bool, SFLS, PLAIN)                      \
    X(std::string, CJZH, PLAIN)               \
    X(std::string, LSZH, PLAIN)               \
    X(std::string, BZ, PLAIN)                 \
    X(std::string, WJR_XM, TRIM)              \
    X(std::string, WJR_QTZZLX, PLAIN)         \
    X(std::string, WJR_QTZZHM, PLAIN)         \
    X(std::string, WJR_CSGJ, PLAIN)           \
    X(TDate, WJR_SCRJSJ, PLAIN)               \
    X(TDate, WJR_YJLJSJ, PLAIN)               \
    X(std::string, WJR_SSSY, PLAIN)           \
    X(std::string, UniqueID, RO)              \
    X(std::string, Tag, PLAIN)                \
    X(std::string, NSRJCXXFBPropList, RO)     \
    X(std::string, ErrorMsg, PLAIN)           \
    X(std::string, ExcelContent, PLAIN)       \
    X(std::string, XM_PY, RO)                 \
    X(IPtr<IErrorInfo>, LastError, RO)        \
    X(int32_t, SBFS, PLAIN)                   \
    X(std::string, KHYH_SHENG, PLAIN)         \
    X(int32_t, SFKCJCFY, PLAIN)               \
    X(int32_t, YHZH_YZZT, PLAIN)              \
    X(std::string, YHZH_YZXX, PLAIN)          \
    X(std::string, YHYYWDMC, PLAIN)           \
    X(std::string, RZNDJYQK, PLAIN)           \
    X(std::string, BSSBCODE, PLAIN)

#define KV_NSR_DECL_GET(T, N) virtual T Get##N() = 0;
#define KV_NSR_DECL_SET_PLAIN(T, N) virtual void Set##N(const T& value) = 0;
#define KV_NSR_DECL_SET_TRIM(T, N) KV_NSR_DECL_SET_PLAIN(T, N)
#define KV_NSR_DECL_SET_CUSTOM(T, N) KV_NSR_DECL_SET_PLAIN(T, N)
#define KV_NSR_DECL_SET_RO(T, N)
#define KV_NSR_DECL(T, N, RULE) KV_NSR_DECL_GET(T, N) KV_NSR_DECL_SET_##RULE(T, N)

struct INsrItem : virtual IBusinessObject {
    KV_DECLARE_IID("{88B9B252-510A-45D7-9BD7-C9BB8F8FB03F}");
    KV_NSR_PROPERTIES(KV_NSR_DECL)

    // The field rules: 0 passed (or collect mode), -1 failed with the
    // property named.
    virtual int Vieify(std::string& propName, const std::string& params) = 0;
    // Sex and birth date from a resident ID number; 0, or -1 after an
    // exception.
    virtual int RefreshData(const std::string& params) = 0;
    // The foreigners' fields apply; the person is identified by name,
    // nationality, sex and birth date.
    virtual bool NeedWJRInfo() = 0;
    virtual bool IsNSRJCXXFBProp(const std::string& propName) = 0;
    // 0 when the ID type may go with the nationality, -1 when not.
    virtual int VerifyZzlxGj(const std::string& zzlx, const std::string& gj) = 0;
    virtual void SetTagValue(const std::string& key, const std::string& value) = 0;
    virtual std::string GetTagValue(const std::string& key) = 0;
    // Every published property reads the same text.
    virtual bool IsEqual(INsrItem* other) = 0;
    // Appends {"errorMsg", "propName"} to ErrorMsg unless the property has
    // a message already.
    virtual void SetItemErrorMsg(const std::string& message, const std::string& propName) = 0;
    virtual bool CheckZZHMFormat(const std::string& zzlx, const std::string& zzhm, std::string& message) = 0;
    // Whether the person may have income of a non-resident: not with the
    // resident identity card, nor with the other personal document of a
    // Chinese national.
    virtual bool CanHaveFJMIncome() = 0;
    // A foreigner's record: not the resident identity card, nor the other
    // personal document of a Chinese national.
    virtual bool IsForeigner() = 0;
    // The count of writes of the texts of every staff record the module
    // that made this one keeps: a copy of a record's texts stands while the
    // count stands. Nil when the record keeps none.
    virtual const std::atomic<uint64_t>* GetTextsChanges() = 0;
};

#undef KV_NSR_DECL
#undef KV_NSR_DECL_GET
#undef KV_NSR_DECL_SET_PLAIN
#undef KV_NSR_DECL_SET_TRIM
#undef KV_NSR_DECL_SET_CUSTOM
#undef KV_NSR_DECL_SET_RO

// Values of the "STATE" key in a record's Tag.
inline constexpr const char* kNsrStateKey = "STATE";
inline constexpr const char* kNsrStateNormal = "0";
inline constexpr const char* kNsrStateDeleted = "1";
inline constexpr const char* kNsrStateModified = "2";

// ===== Staff list =============================================================

// Keeps its records in order with hash indexes by unique ID (type and
// number), NSRID, GH, personal-data key, registration and archive number.
// Keys ignore ASCII letter case.
struct INsrItems : virtual IItems {
    KV_DECLARE_IID("{6098BC96-829C-43A9-8BEA-EE8616A5F162}");
    virtual bool GetUseHash() = 0;
    virtual bool GetNeedReHash() = 0;
    // nil outside the list.
    virtual IPtr<INsrItem> GetNsrItem(int index) = 0;
    virtual void SetNsrItem(int index, INsrItem* item) = 0;
    virtual void SetUseHash(bool value) = 0;
    virtual void SetNeedReHash(bool value) = 0;
    // The same reference; -1 when absent.
    virtual int IndexOf(INsrItem* item) = 0;
    virtual int IndexOfNSRID(const std::string& nsrid) = 0;
    virtual int IndexOfZZLXZZHM(const std::string& zzlx, const std::string& zzhm) = 0;
    virtual IPtr<INsrItem> GetNsrItemByGH(const std::string& gh) = 0;
    virtual IPtr<INsrItem> GetNsrItemByPersonKey(const std::string& xm, const std::string& gj, int xb,
                                                 TDateTime csny) = 0;
    // Keyed: the position of the person already listed, else the new one.
    virtual int AddNsr(INsrItem* item) = 0;
    virtual int AddNsrItems(INsrItems* items) = 0;
    // Keeps the records also in other, in other's order; 0, -1 on failure.
    virtual int GetIntersection(INsrItems* other) = 0;
    virtual void Insert(int index, INsrItem* item) = 0;
    virtual int Remove(INsrItem* item) = 0;
    virtual void RemoveDeleted() = 0;
    // Takes over the records of other marked modified, in one transaction.
    virtual void MergeModified(INsrItems* other) = 0;
    virtual void ClearDeleteMarks() = 0;
    // Linear searches without regard to case: the position of the one
    // match, -1 for none, -2 for several.
    virtual int IndexOfXM(const std::string& xm) = 0;
    virtual int IndexOfZZHM(const std::string& zzhm) = 0;
    // By the first property alone; 0 sorted, -1 not sorted.
    virtual int SortBy(const std::string& first, const std::string& second, bool ascending, bool secondFlag) = 0;
    virtual IPtr<INsrItem> GetNsrItemByDJXH(const std::string& djxh) = 0;
    virtual IPtr<INsrItem> GetNsrItemByDZDAH(const std::string& dzdah) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The records [first, first + count) as business objects, in the
    // list's order, into out (what lies past the list left out), without
    // references of their own (the list holds them): a view's page.
    virtual void GetObjects(int first, int count, std::vector<IBusinessObject*>& out) = 0;
};

// ===== Staff query condition and paging ======================================

struct INsrQueryCondition : virtual IQueryCondition {
    KV_DECLARE_IID("{2A601F26-0EA0-4F61-A71D-2B5BDF4529CD}");
    virtual bool GetHasAdvOption() = 0;
    virtual void SetHasAdvOption(bool value) = 0;
    virtual bool GetBYWSK() = 0;
    virtual bool GetBYWSR() = 0;
    virtual bool GetSYWSK() = 0;
    virtual bool GetSYWSR() = 0;
    virtual void SetBYWSK(bool value) = 0;
    virtual void SetBYWSR(bool value) = 0;
    virtual void SetSYWSK(bool value) = 0;
    virtual void SetSYWSR(bool value) = 0;
    // Periods "yyyymm"; empty when not set.
    virtual std::string GetRZYF() = 0;
    virtual void SetRZYF(const std::string& value) = 0;
    virtual std::string GetLZYF() = 0;
    virtual void SetLZYF(const std::string& value) = 0;
};

struct INsrPageInfo : virtual IPageInfo {
    KV_DECLARE_IID("{8DF882F6-74B9-4580-A2B6-305C5E88AF02}");
    virtual IPtr<INsrItems> GetNsrSourceItems() = 0;
    virtual IPtr<INsrItems> GetNsrPageItems() = 0;
};

// ===== Staff manager service ==================================================

// The one staff service of the process. Results 0/-1 leave the reason in
// GetLastError. Operations that raise for their caller come as Try...
// answering the failure text, with an inline wrapper that raises it in the
// caller's module.
struct ITaxNsrManager : virtual IInterface {
    KV_DECLARE_IID("{523BB025-5142-4072-9513-CB89218CAE6A}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual std::string GetTextByCaption(INsrItem* item, const std::string& caption) = 0;
    virtual std::string GetTextByColumn(INsrItem* item, int index) = 0;
    virtual std::string GetTextByPropName(INsrItem* item, const std::string& propName) = 0;
    virtual IPtr<INsrItem> FindNsrItem(const std::string& zzlx, const std::string& zzhm) = 0;
    virtual IPtr<IColumnInfos> GetColunms() = 0;
    virtual IPtr<INsrItems> GetPageNsrItems() = 0;
    // False with "请先调用TTaxNsrManager.Init函数" before Init.
    virtual bool TryGetNsrItems(IPtr<INsrItems>& items, std::string& failure) = 0;
    virtual IPtr<INsrPageInfo> GetPageInfo() = 0;
    virtual IPtr<INsrQueryCondition> GetQueryCondition() = 0;
    virtual IPtr<INsrItems> GetSpareNsrItems() = 0;
    virtual IPtr<INsrItems> GetEmployeeNsrItems() = 0;
    virtual IPtr<INsrItems> GetNormalNsrItems() = 0;
    virtual IPtr<INsrItems> GetEmployedNsrItems() = 0;
    virtual IPtr<INsrItems> GetNonEmployeeNsrItems() = 0;
    virtual int GetVerifyFailCount() = 0;
    virtual int GetHiredThisMonthCount() = 0;
    virtual int GetLeftThisMonthCount() = 0;
    virtual int GetUnsubmittedCount() = 0;
    virtual int GetSubmittedCount() = 0;
    // False with the text of the ID-type errors ("证件类型不能为空。", "[%s]为不支持的证件类型。").
    virtual bool TrySetTextByCaption(INsrItem* item, const std::string& caption, const std::string& text,
                                     std::string& failure) = 0;
    virtual bool TrySetTextByColumn(INsrItem* item, int index, const std::string& text, std::string& failure) = 0;
    virtual bool TrySetTextByPropName(INsrItem* item, const std::string& propName, const std::string& text,
                                      std::string& failure) = 0;
    virtual std::string GetCaption() = 0;
    virtual std::string GetDBTable() = 0;
    virtual IPtr<IColumnInfo> NewColumnInfo() = 0;
    virtual void AddColumnInfo(IColumnInfo* column) = 0;
    virtual IPtr<INsrItems> NewNsrItems() = 0;
    virtual IPtr<IExportInfo> NewExportInfo() = 0;
    virtual IPtr<IImportInfo> NewImportInfo() = 0;
    virtual IPtr<INsrItem> NewNsrItem() = 0;
    virtual IPtr<INsrQueryCondition> NewQueryCondition() = 0;
    virtual int Init(void* reserved, IProgressView* progress) = 0;
    virtual void ReSet() = 0;
    virtual void ClearData() = 0;
    virtual IPtr<IStringList> GetRZZTNames() = 0;
    virtual IPtr<IStringList> GetSBZTNames() = 0;
    virtual std::string GetRZZTNameByCode(int code) = 0;
    virtual std::string GetSBZTNameByCode(int code) = 0;
    // 255 for an unknown name.
    virtual uint8_t GetRZZTCodeByName(const std::string& name) = 0;
    virtual uint8_t GetSBZTCodeByName(const std::string& name) = 0;
    // The checks of one record before it is saved, beyond its own field
    // rules: 0 passed, 4 passed with a question for the user in
    // GetLastError (code 1), -1 refused. caption gets the column at fault.
    virtual int VerifyObject(INsrItem* item, std::string& caption, std::string& params) = 0;
    virtual int LoadObjects(INsrItems* items, bool clear, INsrQueryCondition* condition, IProgressView* progress) = 0;
    virtual int FilterObjects(INsrItems* items, INsrQueryCondition* condition, IProgressView* progress) = 0;
    virtual int SaveObjects(INsrItems* items, const std::string& params, bool askBeforeUpdate,
                            IProgressView* progress) = 0;
    // Sets one property of every record (a job number renumbered from record
    // to record) and saves them; the saving's result.
    virtual int PLXGSX(INsrItems* items, const std::string& propName, const std::string& value, void* reserved,
                       IProgressView* progress) = 0;
    virtual bool HasIncomeData(INsrItem* item, const std::string& sdyf) = 0;
    virtual IPtr<INsrItem> GetNsrItemByNsrid(const std::string& nsrid) = 0;
    // 0 when no person blocks a filing; -1 with a report file (code 2).
    virtual int CheckErrorData() = 0;
    // Asks the authority for the identity of each person (mode 1 by ID,
    // otherwise by taxpayer number); 0 when every one was confirmed.
    virtual int VerifySFZYCRYInfo(int mode, INsrItems* items, IProgressView* progress) = 0;
    // Submits the persons, 50 a request; the outcome for the user in
    // GetLastError (a report file, code 2, or a message). "IsSingleNsr=1;"
    // submits one person of the editor, who saves the record itself.
    // The authority's name of the person's file number into XM.
    virtual int SearchNSRInfo(INsrItem* item, const std::string& params, IProgressView* progress) = 0;
    // Fetches the identity verification state of the submitted persons;
    // the report as a file (code 2).
    virtual int GetIdentityVerifyResult(INsrItems* items, IProgressView* progress) = 0;
    // The person's main file number, merged numbers (stored) and other
    // identities (candidates in items): 0 candidates only, 1 nothing to
    // update, 4 merged numbers stored and candidates (a question), -1.
    virtual int DownBDXX(INsrItem* item, IPtr<INsrItems>& items, IProgressView* progress) = 0;
    virtual int DeclareNSRJCXXToCloud(INsrItems* items, const std::string& params, IProgressView* progress) = 0;
    // A normal person failed the identity check (true after a failure too).
    virtual bool HasIdentityUnVerifiedData() = 0;
    // A listed person is unknown or not submitted successfully.
    virtual bool HasDeclareFailData(IStringList* nsrids, IProgressView* progress) = 0;
    // Adds the listed persons that failed the identity check to failedIds;
    // false at an unknown person.
    virtual bool HasVerifiedFailData(IStringList* nsrids, IStringList* failedIds, IProgressView* progress) = 0;
    virtual bool HasSpecialChar(const std::string& text) = 0;
    virtual std::string GetSpecialCharHint() = 0;
    virtual bool CheckExistTSZF_JN(const std::string& text) = 0;
    virtual bool CheckExistZYZF(const std::string& text) = 0;
    virtual int CheckChineseXM(const std::string& name, std::string& message) = 0;
    // The identities the authority verified for the person, as candidate
    // records of the same ID type.
    virtual int GetCJRYInfos(INsrItem* item, IPtr<INsrItems>& items, IProgressView* progress) = 0;
    virtual int GetSubmittedNormalCount() = 0;
    // Downloads and stores the persons the agent submitted earlier.
    virtual int downloadRyxx(const std::string& code, IProgressView* progress) = 0;
    // The matches with the foreigner criterion into items (paged), without
    // it into allItems.
    virtual int LoadObjects(INsrItems* items, INsrItems* allItems, INsrQueryCondition* condition,
                            IProgressView* progress) = 0;
    // Removes a person whose file number was merged into another's, the
    // history moved to the person kept.
    virtual int DeleteDuplicateNsrItem(INsrItem* item, IProgressView* progress) = 0;
    // Fetches the chosen states (kClerkIdentity, kClerkBank) of the persons
    // being verified or failed; the report as a file (code 2).
    virtual int UpdateClerkStatus(INsrItems* items, uint8_t kinds, IProgressView* progress) = 0;
    // True when no other normal person has the record's mobile number.
    virtual bool CheckMobilePhone(INsrItem* item, std::string& message) = 0;
    // True when no two of the persons share a mobile number; count is the
    // number of persons that do.
    virtual bool CheckMobilePhoneBeforDeclare(IStringList* nsrids, int& count, std::string& message) = 0;
    // Excel import: records without errors into items, with errors into
    // errorItems; the row-id text (one line per worksheet row) in and out.
    virtual int ImportExcelObjects(const std::string& fileName, INsrItems* items, INsrItems* errorItems,
                                   IExcelColumnInfoRecs* columns, std::string& rowIds, IProgressView* progress) = 0;
    // The records an import refused, their findings in front.
    virtual int ExportExcelObjects(const std::string& fileName, INsrItems* items, IColumnInfos* columns,
                                   IProgressView* progress) = 0;
    // The staff list as a workbook (FileType 1) or a text file (0).
    virtual int ExprotObjects(IExportInfo* info, IProgressView* progress) = 0;
    // The tax hall's collection table, in files of 5000 persons.
    virtual int ExprotObjects_BSDT(IExportInfo* info, IProgressView* progress) = 0;
    // The short staff list of the staff-list template.
    virtual int ExportObjects_JZSB(IExportInfo* info, IProgressView* progress) = 0;

    IPtr<INsrItems> GetNsrItems() {
        IPtr<INsrItems> items;
        std::string failure;
        if (!TryGetNsrItems(items, failure)) throw Exception(failure);
        return items;
    }
    void SetTextByCaption(INsrItem* item, const std::string& caption, const std::string& text) {
        std::string failure;
        if (!TrySetTextByCaption(item, caption, text, failure)) throw Exception(failure);
    }
    void SetTextByColumn(INsrItem* item, int index, const std::string& text) {
        std::string failure;
        if (!TrySetTextByColumn(item, index, text, failure)) throw Exception(failure);
    }
    void SetTextByPropName(INsrItem* item, const std::string& propName, const std::string& text) {
        std::string failure;
        if (!TrySetTextByPropName(item, propName, text, failure)) throw Exception(failure);
    }
};

// The states UpdateClerkStatus fetches.
inline constexpr uint8_t kClerkIdentity = 1;
inline constexpr uint8_t kClerkBank = 2;

// Class-list key of the staff paging object's inner pager is the system's
// (kPageInfoClassName); the staff service registers under its own GUID.
inline constexpr const char* kNsrColumnFile = "NSRJCXXB_ZGJ.dat";
inline constexpr const char* kNsrMainTable = "ARU_NSRJCXXZB";
inline constexpr const char* kNsrForeignTable = "ARU_NSRJCXXFB";

// The one staff service; created and registered on first use. Raises
// "创建纳税人管理接口失败！" when the factory cannot give it.
IPtr<ITaxNsrManager> GetTaxNsrManager();

// ===== Character lists of the field rules =====================================

// 59 special characters (U+2026 twice, as the list has it).
inline constexpr char32_t kNsrSpecialChars[] = {
    0x007E, 0x003F, 0x0021, 0x0040, 0x0023, 0x0024, 0x0025, 0x005E, 0x0026, 0x002A, 0x007F, 0x005C,
    0x002F, 0x003C, 0x003E, 0x007B, 0x007D, 0x002B, 0x003D, 0x003B, 0x003A, 0x0022, 0x007C, 0xFF5C,
    0x005D, 0x005B, 0xFF5E, 0xFF40, 0xFF0A, 0xFE3F, 0xFF01, 0xFF20, 0xFF06, 0xFF03, 0xFFE5, 0xFF05,
    0x2026, 0x2026, 0x2014, 0x00D7, 0xFF0D, 0xFF3F, 0xFF0B, 0xFF1D, 0xFF3B, 0xFF3D, 0xFF5B, 0xFF5D,
    0x3010, 0x3011, 0xFF3C, 0xFF1A, 0xFF1B, 0x201C, 0x300A, 0x300B, 0x3002, 0xFF1F, 0xFF0F};
static_assert(sizeof(kNsrSpecialChars) / sizeof(char32_t) == 59);

// Characters a Chinese name may not hold beyond the 59: 147 more, 206 in all.
inline constexpr char32_t kNsrNotInChineseNameExtra[] = {
    0x201C, 0x201D, 0x0028, 0x0029, 0xFF08, 0xFF09, 0x005F, 0x002D, 0x002D, 0x002E,
    // digits, small and capital letters
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x0061, 0x0062, 0x0063,
    0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070,
    0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x0041, 0x0042, 0x0043,
    0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050,
    0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x0027, 0x0060,
    // full-width digits, small and capital letters
    0xFF10, 0xFF11, 0xFF12, 0xFF13, 0xFF14, 0xFF15, 0xFF16, 0xFF17, 0xFF18, 0xFF19, 0xFF41, 0xFF42, 0xFF43,
    0xFF44, 0xFF45, 0xFF46, 0xFF47, 0xFF48, 0xFF49, 0xFF4A, 0xFF4B, 0xFF4C, 0xFF4D, 0xFF4E, 0xFF4F, 0xFF50,
    0xFF51, 0xFF52, 0xFF53, 0xFF54, 0xFF55, 0xFF56, 0xFF57, 0xFF58, 0xFF59, 0xFF5A, 0xFF21, 0xFF22, 0xFF23,
    0xFF24, 0xFF25, 0xFF26, 0xFF27, 0xFF28, 0xFF29, 0xFF2A, 0xFF2B, 0xFF2C, 0xFF2D, 0xFF2E, 0xFF2F, 0xFF30,
    0xFF31, 0xFF32, 0xFF33, 0xFF34, 0xFF35, 0xFF36, 0xFF37, 0xFF38, 0xFF39, 0xFF3A,
    0xFF04, 0xFF3E, 0xFF02, 0xFF07, 0xFF1C, 0xFF1E, 0xFF0C, 0x2018, 0x2019, 0x3001, 0xFF0E};
static_assert(sizeof(kNsrSpecialChars) / sizeof(char32_t) +
                  sizeof(kNsrNotInChineseNameExtra) / sizeof(char32_t) == 206);

// 12 characters that must not reach a document as they stand.
inline constexpr char32_t kNsrEscapeChars[] = {0x003C, 0x003E, 0x0026, 0x0022, 0x007B, 0x007D,
                                               0x005B, 0x005D, 0x002C, 0x003A, 0x002F, 0x005C};

// The staff loader of an income record: a plain function that finds the
// person of a staff id, nil when there is none.
using TGetNsrProc = void (*)(const std::string& nsrid, IPtr<INsrItem>& nsr);

}  // namespace kv
