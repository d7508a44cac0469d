// The income records of the non-residents' return: the base record with the
// staff fallback, tags and verification findings, the non-labour record
// with a WYID of its own, the kinds built so far, and the keyed list.
#pragma once

#include <string>

#include "f_ARU_FJM_TaxItemIntf.h"
#include "f_BusinessIntf.h"
#include "f_KeyedTaxItems.h"
#include "f_TaxItemCommon.h"

namespace kv {

// Makes a new record of one kind.
using TFJMItemClass = IPtr<IARU_FJM_TaxItem> (*)();
template <class T>
IPtr<IARU_FJM_TaxItem> NewFJMItemOf() {
    return IPtr<IARU_FJM_TaxItem>::Adopt(new T());
}

class TARU_FJM_TaxItem : public TBusinessObject, public virtual IARU_FJM_TaxItem {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItem, TBusinessObject)
public:
    TARU_FJM_TaxItem();
    KV_INTERFACES(TBusinessObject, IARU_FJM_TaxItem)

    std::string GetRecordKey() override;
    std::string GetErrorMsg() override { return FErrorMsg; }
    IPtr<INsrItem> GetNsr() override;
    std::string GetGH() override;
    std::string GetXM() override;
    std::string GetZZLX() override;
    std::string GetZZHM() override;
    std::string GetGJ() override;
    std::string GetNSRID() override;
    std::string GetTag() override { return FTag; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetKJYF() override { return FKJYF; }
    TDate GetQSRQ() override { return FQSRQ; }
    std::string GetSDXM() override { return FSDXM; }
    TDate GetZZRQ() override { return FZZRQ; }
    Currency GetSRE() override { return FSRE; }
    Currency GetSREHS() override { return FSREHS; }
    int32_t GetSJLY() override { return FSJLY; }
    Currency GetSL() override { return FSL; }
    Currency GetYBTSE() override { return FYBTSE; }
    Currency GetSJJZE() override { return FSJJZE; }
    Currency GetYKJSE() override { return FYKJSE; }
    Currency GetZYKCDJZE() override { return FZYKCDJZE; }
    Currency GetZYKCJZE_SX() override { return FZYKCJZE_SX; }
    Currency GetYNSSDE() override { return FYNSSDE; }
    Currency GetYNSE() override { return FYNSE; }
    Currency GetJMSE() override { return FJMSE; }
    TGetNsrProc GetOnGetNsr() override { return FOnGetNsr; }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    bool IsLabourIncome() override { return true; }
    Currency GetMSSD() override { return FMSSD; }
    std::string GetBZ() override { return FBZ; }
    Currency GetKCJJCXMHJ() override { return FKCJJCXMHJ; }
    Currency GetSQKCXMHJ() override { return FSQKCXMHJ; }
    int32_t GetJZLX() override { return FJZLX; }
    Currency GetMSXMHJ() override { return FMSXMHJ; }
    Currency GetSSKCS() override { return FSSKCS; }
    Currency GetJCFY() override { return FJCFY; }
    Currency GetQT() override { return FQT; }
    Currency GetYINGKJSE() override { return FYINGKJSE; }
    std::string GetExcelContent() override { return FExcelContent; }
    void SetYINGKJSE(Currency v) override { FYINGKJSE = v; }
    void SetExcelContent(const std::string& v) override { FExcelContent = v; }
    void SetErrorMsg(const std::string& v) override { FErrorMsg = v; }
    void SetQT(Currency v) override { FQT = v; }
    void SetJCFY(Currency v) override { FJCFY = v; }
    void SetSSKCS(Currency v) override { FSSKCS = v; }
    void SetMSXMHJ(Currency v) override { FMSXMHJ = v; }
    void SetJZLX(int32_t v) override { FJZLX = v; }
    void SetSQKCXMHJ(Currency v) override { FSQKCXMHJ = v; }
    void SetKCJJCXMHJ(Currency v) override { FKCJJCXMHJ = v; }
    void SetBZ(const std::string& v) override { FBZ = v; }
    void SetNsr(INsrItem* v) override;
    void SetGH(const std::string& v) override { FGH = v; }
    void SetXM(const std::string& v) override { FXM = v; }
    void SetZZLX(const std::string& v) override { FZZLX = v; }
    void SetZZHM(const std::string& v) override { FZZHM = v; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetKJYF(const std::string& v) override { FKJYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetQSRQ(TDate v) override { FQSRQ = v; }
    void SetZZRQ(TDate v) override { FZZRQ = v; }
    void SetTag(const std::string& v) override { FTag = v; }
    void SetSRE(Currency v) override { FSRE = v; }
    void SetSREHS(Currency v) override { FSREHS = v; }
    void SetSJLY(int32_t v) override { FSJLY = v; }
    void SetSL(Currency v) override { FSL = v; }
    void SetYBTSE(Currency v) override { FYBTSE = v; }
    void SetSJJZE(Currency v) override { FSJJZE = v; }
    void SetYKJSE(Currency v) override { FYKJSE = v; }
    void SetZYKCDJZE(Currency v) override { FZYKCDJZE = v; }
    void SetZYKCJZE_SX(Currency v) override { FZYKCJZE_SX = v; }
    void SetYNSSDE(Currency v) override { FYNSSDE = v; }
    void SetYNSE(Currency v) override { FYNSE = v; }
    void SetJMSE(Currency v) override { FJMSE = v; }
    void SetOnGetNsr(TGetNsrProc v) override { FOnGetNsr = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetMSSD(Currency v) override { FMSSD = v; }
    int Verify(const std::string& rowId) override;
    int CalcTax(const std::string& params) override { return CalcTax_HS(params); }
    int GetSLList(std::string& list, int& defaultIndex) override;
    void ClearData() override;
    void ClearTag() override { FTag.clear(); }
    void SetTagValue(const std::string& key, const std::string& value) override;
    std::string GetTagValue(const std::string& key) override;
    bool TagValueExists(const std::string& key) override;
    void DeleteTagValue(const std::string& key) override;
    int GetReserved() override { return 0; }
    void AddVerifyInfo(const std::string& propName, const std::string& msg, bool isHint,
                       const std::string& rowId) override;
    std::string GetFirstErrorMsg() override;
    std::string GetWYID() override { return FWYID; }
    void SetWYID(const std::string& v) override { FWYID = v; }
    Currency GetXDJM() override { return FXDJM; }
    void SetXDJM(Currency v) override { FXDJM = v; }

    // The copy of the published properties, then the source's staff record.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

    // The caption of the income amount in the kind's messages.
    virtual std::string GetSRECaption() { return "收入"; }
    virtual void CalcZYKCJZE_SX() {}
    // The kind's tax rule: 0, or -1. The base changes nothing.
    virtual int CalcTax_HS(const std::string&) { return 0; }

    // Whether the user typed the property by hand ("COL_USERCHANGE" of the tag text).
    static bool UserChangeProp(const std::string& tagText, const std::string& propName);
    // Each rate line as a number with two decimals, CR LF between lines;
    // a line that is no number raises EConvertError.
    static void FormatSLList(std::string& list);
    static Currency IfThen(bool condition, Currency whenTrue, Currency whenFalse) {
        return condition ? whenTrue : whenFalse;
    }

protected:
    // The staff record without asking the loader.
    INsrItem* AttachedNsr() const { return FNsr.get(); }
    // The log name of the kind's methods.
    virtual const char* KindName() const { return "TARU_FJM_TaxItem"; }

private:
    // Rule 9 of the checks and those after it name the cumulative item's
    // captions.
    void VerifyCommon(const std::string& rowId);

    int32_t FKJYWRID = 0;
    std::string FGH, FXM, FZZLX, FZZHM, FGJ, FNSRID, FSDXM;
    TDate FQSRQ, FZZRQ;
    std::string FSDYF, FKJYF;
    Currency FSRE, FMSSD, FSREHS, FSJJZE;
    int32_t FJZLX = 0;
    Currency FZYKCDJZE, FZYKCJZE_SX, FKCJJCXMHJ, FYNSSDE, FJCFY, FQT, FSQKCXMHJ, FMSXMHJ, FSL, FSSKCS, FYNSE, FJMSE,
        FYINGKJSE, FYKJSE, FYBTSE;
    std::string FBZ;
    int32_t FSJLY = 0;
    std::string FTag, FExcelContent, FErrorMsg, FWYID;
    Currency FXDJM;
    IPtr<INsrItem> FNsr;
    TGetNsrProc FOnGetNsr = nullptr;
    bool FNsrLoaded = false;
};

// The non-labour rows: one WYID in both interfaces, made anew at creation.
class TARU_FJM_TaxItemFLDSD : public TARU_FJM_TaxItem, public virtual IARU_FJM_TaxItemFLDSD {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemFLDSD, TARU_FJM_TaxItem)
public:
    TARU_FJM_TaxItemFLDSD();
    KV_INTERFACES(TARU_FJM_TaxItem, IARU_FJM_TaxItemFLDSD)
    bool IsLabourIncome() override { return false; }
    std::string GetWYID() override { return FOwnWYID; }
    void SetWYID(const std::string& v) override { FOwnWYID = v; }

private:
    std::string FOwnWYID;
};

// The tax-deferred commercial pension: a quarter at least is exempt, the
// rest taxed at 10 %.
class TARU_FJM_TaxItemSSDYXSYYLJ : public TARU_FJM_TaxItem, public virtual IARU_FJM_TaxItemSSDYXSYYLJ {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemSSDYXSYYLJ, TARU_FJM_TaxItem)
public:
    KV_INTERFACES(TARU_FJM_TaxItem, IARU_FJM_TaxItemSSDYXSYYLJ)
    Currency GetExemptShare() override;
    std::string GetSRECaption() override { return "税收递延型商业养老金"; }
    int CalcTax_HS(const std::string& params) override;
    int GetSLList(std::string& list, int& defaultIndex) override;

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemSSDYXSYYLJ"; }
};

// ===== The keyed list ===============================================================

class TARU_FJM_TaxItems : public TKeyedTaxItems<IARU_FJM_TaxItem, IARU_FJM_TaxItems> {
public:
    TARU_FJM_TaxItems() : TKeyedTaxItems("TARU_FJM_TaxItems") {}

    IPtr<IARU_FJM_TaxItem> GetTaxItem(int index) override { return DoGetTaxItem(index); }
    std::span<IARU_FJM_TaxItem* const> TaxItemRange(int from, int count) override {
        return DoTaxItemRange(from, count);
    }
    std::string GetNote() override { return FNote; }
    bool GetIndexed() override { return indexed_; }
    void SetTaxItem(int index, IARU_FJM_TaxItem* item) override { DoSetTaxItem(index, item); }
    void SetNote(const std::string& text) override { FNote = text; }
    void SetIndexed(bool value) override { indexed_ = value; }
    int IndexOf(IARU_FJM_TaxItem* item) override { return DoIndexOf(item); }
    int IndexOfKey(const std::string& key) override { return DoIndexOfKey(key); }
    int IndexOfNSRID(const std::string& nsrid) override { return DoIndexOfNSRID(nsrid); }
    int FindBySDXM(const std::string& sdxm, int nth) override { return DoIndexOfSDXM(sdxm, nth); }
    int FindByNSRIDAndSDXM(const std::string& nsrid, const std::string& sdxm, int nth) override {
        return DoIndexOfNSRIDAndSDXM(nsrid, sdxm, nth);
    }
    int AddTaxItem(IARU_FJM_TaxItem* item) override { return DoAddTaxItem(item); }
    void InsertTaxItem(int index, IARU_FJM_TaxItem* item) override { DoInsertTaxItem(index, item); }
    int Remove(IARU_FJM_TaxItem* item) override { return DoRemove(item); }
    int SortBy(const std::string& propName, const std::string& secondPropName, bool ascending) override {
        return DoSortBy(propName, secondPropName, ascending);
    }

protected:
    std::string KeyOf(IARU_FJM_TaxItem& item) override { return item.GetRecordKey(); }

private:
    std::string FNote;
};

// ===== Shared helpers ===============================================================

// The income and withholding months of the business calendar.
class TFJMPublic {
public:
    std::string GetSDYF();
    std::string GetKJYF();
};
TFJMPublic& GetFJMPublic();

// "12个月以上" is 13; "n个月" or a number is n, clamped to 0..13; no number is 0.
int MonthCountFromText(const std::string& text);
// Empty for 0 or less, "12个月以上" above 12, else "n个月".
std::string MonthCountToText(int count);

}  // namespace kv
