// The income record of the non-residents' return (one income item of one
// person in one month), the non-labour record with its own WYID, the record
// of the tax-deferred commercial pension, the keyed record list and the
// income query condition.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "f_CommonIntf.h"
#include "f_IncomeQueryCondition.h"
#include "f_TaxNsrIntf.h"

namespace kv {

struct IARU_FJM_TaxItem : virtual IBusinessObject {
    KV_DECLARE_IID("{BFA28A12-8F18-44AB-985B-91D6C94EE75C}");
    // Agent, person, income month and income item joined by "_" unless the
    // kind keeps several rows of one person, month and item.
    virtual std::string GetRecordKey() = 0;
    virtual std::string GetErrorMsg() = 0;
    // Asks the loader once when no staff record is attached; nil when none.
    virtual IPtr<INsrItem> GetNsr() = 0;
    // The person fields read the attached staff record's value when there is one.
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetGJ() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetTag() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetKJYF() = 0;
    virtual TDate GetQSRQ() = 0;
    virtual std::string GetSDXM() = 0;
    virtual TDate GetZZRQ() = 0;
    virtual Currency GetSRE() = 0;
    virtual Currency GetSREHS() = 0;
    virtual int32_t GetSJLY() = 0;
    virtual Currency GetSL() = 0;
    virtual Currency GetYBTSE() = 0;
    virtual Currency GetSJJZE() = 0;
    virtual Currency GetYKJSE() = 0;
    virtual Currency GetZYKCDJZE() = 0;
    virtual Currency GetZYKCJZE_SX() = 0;
    virtual Currency GetYNSSDE() = 0;
    virtual Currency GetYNSE() = 0;
    virtual Currency GetJMSE() = 0;
    virtual TGetNsrProc GetOnGetNsr() = 0;
    virtual int32_t GetKJYWRID() = 0;
    virtual bool IsLabourIncome() = 0;
    virtual Currency GetMSSD() = 0;
    virtual std::string GetBZ() = 0;
    virtual Currency GetKCJJCXMHJ() = 0;
    virtual Currency GetSQKCXMHJ() = 0;
    virtual int32_t GetJZLX() = 0;
    virtual Currency GetMSXMHJ() = 0;
    virtual Currency GetSSKCS() = 0;
    virtual Currency GetJCFY() = 0;
    virtual Currency GetQT() = 0;
    virtual Currency GetYINGKJSE() = 0;
    virtual std::string GetExcelContent() = 0;
    virtual void SetYINGKJSE(Currency v) = 0;
    virtual void SetExcelContent(const std::string& v) = 0;
    virtual void SetErrorMsg(const std::string& v) = 0;
    virtual void SetQT(Currency v) = 0;
    virtual void SetJCFY(Currency v) = 0;
    virtual void SetSSKCS(Currency v) = 0;
    virtual void SetMSXMHJ(Currency v) = 0;
    virtual void SetJZLX(int32_t v) = 0;
    virtual void SetSQKCXMHJ(Currency v) = 0;
    virtual void SetKCJJCXMHJ(Currency v) = 0;
    virtual void SetBZ(const std::string& v) = 0;
    // Attaches the staff record; nil also lets the loader be asked again.
    virtual void SetNsr(INsrItem* v) = 0;
    // The own fields only: the attached staff record stays.
    virtual void SetGH(const std::string& v) = 0;
    virtual void SetXM(const std::string& v) = 0;
    virtual void SetZZLX(const std::string& v) = 0;
    virtual void SetZZHM(const std::string& v) = 0;
    virtual void SetNSRID(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetKJYF(const std::string& v) = 0;
    virtual void SetSDXM(const std::string& v) = 0;
    virtual void SetQSRQ(TDate v) = 0;
    virtual void SetZZRQ(TDate v) = 0;
    virtual void SetTag(const std::string& v) = 0;
    virtual void SetSRE(Currency v) = 0;
    virtual void SetSREHS(Currency v) = 0;
    virtual void SetSJLY(int32_t v) = 0;
    virtual void SetSL(Currency v) = 0;
    virtual void SetYBTSE(Currency v) = 0;
    virtual void SetSJJZE(Currency v) = 0;
    virtual void SetYKJSE(Currency v) = 0;
    virtual void SetZYKCDJZE(Currency v) = 0;
    virtual void SetZYKCJZE_SX(Currency v) = 0;
    virtual void SetYNSSDE(Currency v) = 0;
    virtual void SetYNSE(Currency v) = 0;
    virtual void SetJMSE(Currency v) = 0;
    virtual void SetOnGetNsr(TGetNsrProc v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetMSSD(Currency v) = 0;
    // 0 when the record passes, -1 with the findings in ErrorMsg.
    virtual int Verify(const std::string& rowId) = 0;
    // The kind's calculation: 0, or -1.
    virtual int CalcTax(const std::string& params) = 0;
    // The rate choices of the record's item and month, one "0.00" text a line.
    virtual int GetSLList(std::string& list, int& defaultIndex) = 0;
    virtual void ClearData() = 0;
    virtual void ClearTag() = 0;
    virtual void SetTagValue(const std::string& key, const std::string& value) = 0;
    virtual std::string GetTagValue(const std::string& key) = 0;
    virtual bool TagValueExists(const std::string& key) = 0;
    virtual void DeleteTagValue(const std::string& key) = 0;
    virtual int GetReserved() = 0;
    // A finding of one property; an error replaces the text of an earlier
    // finding of the property, a hint is added only when there is none.
    virtual void AddVerifyInfo(const std::string& propName, const std::string& msg, bool isHint,
                               const std::string& rowId) = 0;
    virtual std::string GetFirstErrorMsg() = 0;
    virtual std::string GetWYID() = 0;
    virtual void SetWYID(const std::string& v) = 0;
    virtual Currency GetXDJM() = 0;
    virtual void SetXDJM(Currency v) = 0;
};

// The non-labour income rows, each named by a WYID of its own.
struct IARU_FJM_TaxItemFLDSD : virtual IARU_FJM_TaxItem {
    KV_DECLARE_IID("{604202C3-CFCD-411F-B9B3-55DCCA3E9C73}");
};

struct IARU_FJM_TaxItemSSDYXSYYLJ : virtual IARU_FJM_TaxItem {
    KV_DECLARE_IID("{17FAA79D-EBEE-4E0D-A446-BA68910B1CDC}");
    // A quarter of the pension, rounded to the cent.
    virtual Currency GetExemptShare() = 0;
};

// The days worked in China and abroad and the pay of each side, from which
// the kinds of a person without domicile apportion the month's income by
// the applicable formula SYGS; GZTS and SRZE are their sums.
struct IARU_FJM_TaxItemWorkDays : virtual IARU_FJM_TaxItem {
    KV_DECLARE_IID("{5D0F8E64-3B7A-4C2E-9E51-2A7C6B1F0D93}");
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

// The normal wages of a person without domicile ("0102").
struct IARU_FJM_TaxItemWJRZCGZXJ : virtual IARU_FJM_TaxItemWorkDays {
    KV_DECLARE_IID("{A9C17327-9AA9-4711-8FA8-4FFC7D40B48F}");
};

// The annual one-off bonus ("0103"), taxed against the month's wage row.
struct IARU_FJM_TaxItemQNJ : virtual IARU_FJM_TaxItem {
    KV_DECLARE_IID("{7C4FBE71-876F-4083-A00D-98CC95EB3897}");
    virtual Currency GetDYGZ() = 0;
    virtual Currency GetDYGZJCFY() = 0;
    virtual Currency GetYGZXJSDYJCFYECE() = 0;
    virtual Currency GetYXKCSF() = 0;
    virtual void SetYXKCSF(Currency v) = 0;
    virtual void SetDYGZ(Currency v) = 0;
    virtual void SetDYGZJCFY(Currency v) = 0;
    virtual void SetYGZXJSDYJCFYECE(Currency v) = 0;
    // 0 when the person has a wage row in the month, else -1 with the message.
    virtual int CheckGzxjExist(std::string& message) = 0;
};

// The treaty rate XDSL in percent, -1 when the person enjoys none; its
// choices are "不享受" and the treaty-rate dictionary's rates of the item.
struct IARU_FJM_TreatyRate : virtual IARU_FJM_TaxItem {
    KV_DECLARE_IID("{6B0E3C1A-94D2-4F57-8E1B-3A6C2D9F4E70}");
    virtual Currency GetXDSL() = 0;
    virtual void SetXDSL(Currency v) = 0;
    virtual int GetXDSLList(std::string& list, int& defaultIndex) = 0;
};

// Royalties ("0600"): the expense FY is a fifth of the income.
struct IARU_FJM_TaxItemTXQSYFSD : virtual IARU_FJM_TreatyRate {
    KV_DECLARE_IID("{390D2CE5-6180-4692-A587-77931F9573CC}");
    virtual Currency GetFY() = 0;
    virtual void SetFY(Currency v) = 0;
};

// Interest, dividends and bonuses ("07"): the share JJBL taken into tax and
// the rural collective's pseudo person NCXYS.
struct IARU_FJM_TaxItemLGH : virtual IARU_FJM_TreatyRate, virtual IARU_FJM_TaxItemFLDSD {
    KV_DECLARE_IID("{3082448D-F43C-483B-8F86-3495258D85F9}");
    virtual int GetJJBLList(std::string& list, int& defaultIndex) = 0;
    virtual Currency GetJJBL() = 0;
    virtual bool GetNCXYS() = 0;
    virtual void SetJJBL(Currency v) = 0;
    virtual void SetNCXYS(bool v) = 0;
};

// Property lease ("0801", "0899").
struct IARU_FJM_TaxItemCCZL : virtual IARU_FJM_TaxItemFLDSD {
    KV_DECLARE_IID("{96AA6F82-3C48-414C-BCA8-A694D67ECE61}");
    virtual Currency GetYXKCSF() = 0;
    virtual void SetYXKCSF(Currency v) = 0;
};

// Property transfer ("0904", "0905", "0999").
struct IARU_FJM_TaxItemCCZRSD : virtual IARU_FJM_TaxItemFLDSD {
    KV_DECLARE_IID("{51106276-4CDE-45E7-B6BE-249B17806E0E}");
    virtual Currency GetYXKCSF() = 0;
    virtual Currency GetCCYZ() = 0;
    virtual int32_t GetSFTGCCYZPZ() = 0;
    virtual Currency GetTZDK() = 0;
    virtual Currency GetQTHJ() = 0;
    virtual void SetYXKCSF(Currency v) = 0;
    virtual void SetCCYZ(Currency v) = 0;
    virtual void SetSFTGCCYZPZ(int32_t v) = 0;
    virtual void SetTZDK(Currency v) = 0;
    virtual void SetQTHJ(Currency v) = 0;
};

// Incidental income ("10"), taxed on the formula of "1001".
struct IARU_FJM_TaxItemORSD : virtual IARU_FJM_TaxItemFLDSD {
    KV_DECLARE_IID("{82EB2EF1-D7A2-442B-93D0-E88B8B22F0CB}");
};

struct IARU_FJM_TaxItems : virtual IItems {
    KV_DECLARE_IID("{03A853D0-2860-4653-9841-2CBBC4784275}");
    // nil outside the list.
    virtual IPtr<IARU_FJM_TaxItem> GetTaxItem(int index) = 0;
    // The records from index from on, as many as count and the list allow,
    // as the list holds them, without a reference of their own: valid until
    // the list next changes. Empty for a from outside the list.
    virtual std::span<IARU_FJM_TaxItem* const> TaxItemRange(int from, int count) = 0;
    virtual std::string GetNote() = 0;
    // Whether record keys are kept and indexed.
    virtual bool GetIndexed() = 0;
    // Replaces the record; the entry keeps the key it had.
    virtual void SetTaxItem(int index, IARU_FJM_TaxItem* item) = 0;
    virtual void SetNote(const std::string& text) = 0;
    virtual void SetIndexed(bool value) = 0;
    virtual int IndexOf(IARU_FJM_TaxItem* item) = 0;
    virtual int IndexOfKey(const std::string& key) = 0;
    virtual int IndexOfNSRID(const std::string& nsrid) = 0;
    // The nth (from 0) record of the item, ignoring case; -1.
    virtual int FindBySDXM(const std::string& sdxm, int nth) = 0;
    virtual int FindByNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int nth) = 0;
    virtual int AddTaxItem(IARU_FJM_TaxItem* item) = 0;
    // Nothing is inserted when a record of the same key is in the list.
    virtual void InsertTaxItem(int index, IARU_FJM_TaxItem* item) = 0;
    virtual int Remove(IARU_FJM_TaxItem* item) = 0;
    // Sorts by the first property; the second only has to exist. 0, or -1
    // with the order kept.
    virtual int SortBy(const std::string& propName, const std::string& secondPropName, bool ascending) = 0;
};

// The amounts -1 where not set.
struct IARU_FJM_TaxQueryCondition : ITaxRangeColumns<IARU_FJM_TaxQueryCondition> {
    KV_DECLARE_IID("{DF20205C-3EF5-4E6A-BE42-7BCBE40678A0}");
};

}  // namespace kv
