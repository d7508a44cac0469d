// The non-labour kinds of the non-residents' return: royalties "0600",
// interest, dividends and bonuses "07", property lease "08", property
// transfer "09" and incidental income "10", each a record and a manager;
// and the treaty rate that royalties and interest share.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_FJM_MgrImpl.h"

namespace kv {

// ===== The treaty rate ===================================================================

// The text of "no treaty rate", -1 in the record.
inline constexpr const char* kNoTreatyRate = "不享受";

// "不享受" and the treaty-rate dictionary's rates of the item and month,
// two decimals each, CR LF between lines.
std::string TreatyRateChoices(const std::string& sdxm, const std::string& month);
// The relief of a treaty rate: the tax less the taxable income at the rate,
// never below 0, to the cent; 0 without a treaty rate.
Currency TreatyRelief(Currency ynse, Currency ynssde, Currency xdsl);
// The record's choices of a treaty rate: 0, or -1 logged under the kind.
int TreatyRateList(IARU_FJM_TaxItem& item, std::string& list, int& defaultIndex, const char* kindName);
// The treaty relief and the relief together within the tax, and the rate
// among the record's choices; else errors on JMSE and XDSL: -1, else result.
int VerifyTreatyRate(IARU_FJM_TreatyRate& item, const std::string& rowId, int result);
// -1 in the XDSL column shows as "不享受": true with the text.
bool TreatyRateDisplay(const std::string& value, IColumnInfo* column, std::string& text);
// "不享受" typed or imported in the XDSL column stores -1: true when stored.
bool ParseTreatyRate(IARU_FJM_TaxItem* item, IColumnInfo* column, const std::string& text);

// ===== Records ==========================================================================

// Royalties: a fifth of the income as expense, the rest taxed on the
// monthly table, less the treaty relief.
class TARU_FJM_TaxItemTXQSYFSD : public TARU_FJM_TaxItem, public virtual IARU_FJM_TaxItemTXQSYFSD {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemTXQSYFSD, TARU_FJM_TaxItem)
public:
    TARU_FJM_TaxItemTXQSYFSD();
    KV_INTERFACES(TARU_FJM_TaxItem, IARU_FJM_TreatyRate, IARU_FJM_TaxItemTXQSYFSD)

    Currency GetXDSL() override { return FXDSL; }
    void SetXDSL(Currency v) override { FXDSL = v; }
    int GetXDSLList(std::string& list, int& defaultIndex) override;
    Currency GetFY() override { return FFY; }
    void SetFY(Currency v) override { FFY = v; }

    std::string GetRecordKey() override { return GetWYID(); }
    int Verify(const std::string& rowId) override;
    int CalcTax_HS(const std::string& params) override;
    int GetSLList(std::string& list, int& defaultIndex) override;

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemTXQSYFSD"; }

private:
    Currency FXDSL, FFY;
};

// Interest, dividends and bonuses: 20 % (the expired pension 10 %) of the
// income less exempt income, dividends taken in at JJBL, less the treaty
// relief.
class TARU_FJM_TaxItemLGH : public TARU_FJM_TaxItemFLDSD, public virtual IARU_FJM_TaxItemLGH {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemLGH, TARU_FJM_TaxItemFLDSD)
public:
    TARU_FJM_TaxItemLGH();
    KV_INTERFACES(TARU_FJM_TaxItemFLDSD, IARU_FJM_TreatyRate, IARU_FJM_TaxItemLGH)

    Currency GetXDSL() override { return FXDSL; }
    void SetXDSL(Currency v) override { FXDSL = v; }
    int GetXDSLList(std::string& list, int& defaultIndex) override;
    int GetJJBLList(std::string& list, int& defaultIndex) override;
    Currency GetJJBL() override { return FJJBL; }
    void SetJJBL(Currency v) override { FJJBL = v; }
    // The stored mark, else whether the attached staff record is the pseudo person.
    bool GetNCXYS() override;
    void SetNCXYS(bool v) override { FNCXYS = v; }

    std::string GetRecordKey() override { return GetWYID(); }
    // A new item takes its income in whole.
    void SetSDXM(const std::string& v) override;
    int Verify(const std::string& rowId) override;
    int CalcTax_HS(const std::string& params) override;
    int GetSLList(std::string& list, int& defaultIndex) override;
    void ClearData() override;

    // Whether the item's income is taken into tax at a reduced share.
    static bool HasReducedShare(const std::string& sdxm);

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemLGH"; }

private:
    Currency FXDSL, FJJBL;
    bool FNCXYS = false;
};

// Property lease: 800 off up to 4000 after taxes and fees, a fifth above,
// 20 % (a dwelling 10 % or 20 %).
class TARU_FJM_TaxItemCCZL : public TARU_FJM_TaxItemFLDSD, public virtual IARU_FJM_TaxItemCCZL {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemCCZL, TARU_FJM_TaxItemFLDSD)
public:
    TARU_FJM_TaxItemCCZL();
    KV_INTERFACES(TARU_FJM_TaxItemFLDSD, IARU_FJM_TaxItemCCZL)

    Currency GetYXKCSF() override { return FYXKCSF; }
    void SetYXKCSF(Currency v) override { FYXKCSF = v; }

    std::string GetRecordKey() override { return GetWYID(); }
    int Verify(const std::string& rowId) override;
    int CalcTax_HS(const std::string& params) override;
    int GetSLList(std::string& list, int& defaultIndex) override;
    void ClearData() override;

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemCCZL"; }

private:
    Currency FYXKCSF;
};

// Property transfer: an auction at the row's rate (3 % or 2 % of the income
// without a proven original value), equity and other property on the
// dictionary's formula of the item.
class TARU_FJM_TaxItemCCZRSD : public TARU_FJM_TaxItemFLDSD, public virtual IARU_FJM_TaxItemCCZRSD {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemCCZRSD, TARU_FJM_TaxItemFLDSD)
public:
    KV_INTERFACES(TARU_FJM_TaxItemFLDSD, IARU_FJM_TaxItemCCZRSD)

    Currency GetYXKCSF() override { return FYXKCSF; }
    Currency GetCCYZ() override { return FCCYZ; }
    int32_t GetSFTGCCYZPZ() override { return FSFTGCCYZPZ; }
    Currency GetTZDK() override { return FTZDK; }
    Currency GetQTHJ() override { return FQTHJ; }
    void SetYXKCSF(Currency v) override { FYXKCSF = v; }
    void SetCCYZ(Currency v) override { FCCYZ = v; }
    void SetSFTGCCYZPZ(int32_t v) override { FSFTGCCYZPZ = v; }
    void SetTZDK(Currency v) override { FTZDK = v; }
    void SetQTHJ(Currency v) override { FQTHJ = v; }

    std::string GetRecordKey() override { return GetWYID(); }
    int Verify(const std::string& rowId) override;
    int CalcTax_HS(const std::string& params) override;
    int GetSLList(std::string& list, int& defaultIndex) override;
    void ClearData() override;

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemCCZRSD"; }

private:
    void VerifyVoucher(const std::string& row, const std::string& itemName, bool auction, bool equity);

    Currency FYXKCSF, FCCYZ, FTZDK, FQTHJ;
    int32_t FSFTGCCYZPZ = 0;
};

// Incidental income: every code on the formula of "1001".
class TARU_FJM_TaxItemORSD : public TARU_FJM_TaxItemFLDSD, public virtual IARU_FJM_TaxItemORSD {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemORSD, TARU_FJM_TaxItemFLDSD)
public:
    KV_INTERFACES(TARU_FJM_TaxItemFLDSD, IARU_FJM_TaxItemORSD)

    std::string GetRecordKey() override { return GetWYID(); }
    int Verify(const std::string& rowId) override;
    int CalcTax_HS(const std::string& params) override;
    int GetSLList(std::string& list, int& defaultIndex) override;

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemORSD"; }
};

// The tax of the amount on the dictionary's formula of the item and month,
// to the cent, with the rate in percent: true. False, YNSE and SL 0, when
// the dictionary has no formula; its reason is logged.
bool TaxOnItemFormula(IARU_FJM_TaxItem& item, const std::string& sdxm, Currency amount);

// ===== Managers ==========================================================================

// A manager of several income items of one family: the codes in the order
// of the filter, matched without regard to case where caseless.
class TARU_FJM_TaxItemManagerMultiItem : public TARU_FJM_TaxItemManager {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerMultiItem, TARU_FJM_TaxItemManager)
public:
    TARU_FJM_TaxItemManagerMultiItem(const TFJMKindDef& kind, std::vector<std::string> codes, bool caseless);
    bool IsSupportedSDXM(const std::string& sdxm) override;

protected:
    std::vector<std::string> GetSDXMFilter() override { return FCodes; }
    // The first loaded row of the requested row's item; -1 with the kind's
    // text when the item is none of the kind's.
    int FilterLoadedByItem(IARU_FJM_TaxItem* item, IARU_FJM_TaxItems* found, bool& exists, const char* notOfKind);

    std::vector<std::string> FCodes;
    bool FCaseless;
};

class TARU_FJM_TaxItemManagerTXQSYFSD : public TARU_FJM_TaxItemManager,
                                        public virtual IARU_FJM_TaxItemManagerTXQSYFSD {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerTXQSYFSD, TARU_FJM_TaxItemManager)
public:
    TARU_FJM_TaxItemManagerTXQSYFSD();
    KV_INTERFACES(TARU_FJM_TaxItemManager, IARU_FJM_TaxItemManagerTXQSYFSD)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerTXQSYFSD)

protected:
    std::string DoGetDisplayText(const std::string& value, IColumnInfo* column) override;
    bool DoParseText(IARU_FJM_TaxItem* item, IColumnInfo* column, const std::string& text) override;
};

class TARU_FJM_TaxItemManagerLGH : public TARU_FJM_TaxItemManagerMultiItem,
                                   public virtual IARU_FJM_TaxItemManagerLGH {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerLGH, TARU_FJM_TaxItemManagerMultiItem)
public:
    TARU_FJM_TaxItemManagerLGH();
    KV_INTERFACES(TARU_FJM_TaxItemManagerMultiItem, IARU_FJM_TaxItemManagerLGH)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerLGH)

    int CheckExistSSDYXSYYLJ() override;

protected:
    std::string DoGetDisplayText(const std::string& value, IColumnInfo* column) override;
    bool DoParseText(IARU_FJM_TaxItem* item, IColumnInfo* column, const std::string& text) override;
    int DoFilterLoadedList(IARU_FJM_TaxItem* item, IARU_FJM_TaxItems* found, bool& exists) override {
        return FilterLoadedByItem(item, found, exists, "【%s】不是有效的利息股息红利所得代码。");
    }
};

class TARU_FJM_TaxItemManagerQTCCZL : public TARU_FJM_TaxItemManagerMultiItem,
                                      public virtual IARU_FJM_TaxItemManagerQTCCZL {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerQTCCZL, TARU_FJM_TaxItemManagerMultiItem)
public:
    TARU_FJM_TaxItemManagerQTCCZL();
    KV_INTERFACES(TARU_FJM_TaxItemManagerMultiItem, IARU_FJM_TaxItemManagerQTCCZL)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerQTCCZL)
};

// The six totals of the three transfer items, each asked of the database
// once per income month until a save or Init.
class TARU_FJM_TaxItemManagerCCZRSD : public TARU_FJM_TaxItemManagerMultiItem,
                                      public virtual IARU_FJM_TaxItemManagerCCZRSD {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerCCZRSD, TARU_FJM_TaxItemManagerMultiItem)
public:
    TARU_FJM_TaxItemManagerCCZRSD();
    KV_INTERFACES(TARU_FJM_TaxItemManagerMultiItem, IARU_FJM_TaxItemManagerCCZRSD)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerCCZRSD)

    int Init() override;
    void ClearQuery() override;
    int SaveObject(IARU_FJM_TaxItem* item, const std::string& params) override;
    int GetTotalRS() override;
    Currency GetTotalSRE() override { return Total(kSRE); }
    Currency GetTotalYNSE() override { return Total(kYNSE); }
    Currency GetTotalYBTSE() override { return Total(kYBTSE); }
    Currency GetTotalYKJSE() override { return Total(kYKJSE); }
    Currency GetTotalYINGKJSE() override { return Total(kYINGKJSE); }

    // How many totals queries ran since the manager was made.
    int QueryCount() const { return FQueries; }

protected:
    int DoNewTaxItem(IPtr<IARU_FJM_TaxItem>& item, const std::string& sdxm) override;
    int DoSaveObjects(IARU_FJM_TaxItems* items, const std::string& params, IProgressView* progress) override;

private:
    enum TTotal { kRS, kSRE, kYNSE, kYBTSE, kYKJSE, kYINGKJSE, kTotals };
    struct TCachedTotal {
        Currency Value;
        std::string Month;  // empty: asked again on next use
    };
    Currency Total(TTotal which);
    // The total of the month from the database: 0, or -1 (1000002) with
    // the month not remembered.
    int QueryTotal(TTotal which, const std::string& month);
    void MarkTotalsStale();

    TCachedTotal FTotals[kTotals];
    int FQueries = 0;
};

class TARU_FJM_TaxItemManagerORSD : public TARU_FJM_TaxItemManagerMultiItem,
                                    public virtual IARU_FJM_TaxItemManagerORSD {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerORSD, TARU_FJM_TaxItemManagerMultiItem)
public:
    TARU_FJM_TaxItemManagerORSD();
    KV_INTERFACES(TARU_FJM_TaxItemManagerMultiItem, IARU_FJM_TaxItemManagerORSD)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerORSD)

protected:
    int DoFilterLoadedList(IARU_FJM_TaxItem* item, IARU_FJM_TaxItems* found, bool& exists) override {
        return FilterLoadedByItem(item, found, exists, "【%s】不是有效的偶然所得代码。");
    }
};

// The row statements of the five kinds.
const TIncomeStatementDef* RoyaltyStatements();
const TIncomeStatementDef* InterestStatements();
const TIncomeStatementDef* LeaseStatements();
const TIncomeStatementDef* TransferStatements();
const TIncomeStatementDef* IncidentalStatements();

}  // namespace kv
