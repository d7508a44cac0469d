// The labour kinds of the non-residents' return beyond the wages: the bonus
// of several months "0104", the termination compensation "0108", the equity
// incentive "0109", labour remuneration "0401"-"0499" and author's
// remuneration "0500", with their managers, and what their rules share.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "f_ARU_FJM_LabourKindsIntf.h"
#include "f_ARU_FJM_WageKinds.h"

namespace kv {

// The kind of the labour table built here: its row of the kinds with the
// record class and the row statements joined.
template <class Record>
const TFJMKindDef& BuiltLabourKind(const char* kind, const TIncomeStatementDef* (*statements)()) {
    static const TFJMKindDef def = [&] {
        TFJMKindDef d = FJMKind(kind);
        d.ItemClass = &NewFJMItemOf<Record>;
        d.Statements = statements;
        return d;
    }();
    return def;
}

// The row statements of an apportioned kind of the labour table: its days
// and pay, then its own columns.
TIncomeStatementDef ApportionedStatementDef(std::initializer_list<TIncomeColumn> own);

// The tax of the record's taxable income spread over six months: six times
// the tax of its sixth under the item's formula of the month, to the cent,
// with the rate in percent and the quick deduction of the sixth (see
// FormulaRate when no bracket fits); then what is to withhold and to pay
// after relief and paid tax, and the deductions other than the exempt part.
void SetSixMonthsTax(IARU_FJM_TaxItem& item);

// The findings of a kind's own checks, after the base's result: each error
// on the row, the result -1.
class TKindFindings {
public:
    TKindFindings(IARU_FJM_TaxItem& item, const std::string& rowId, int result)
        : item_(item), row_(rowId.empty() ? "-1" : rowId), result_(result) {}
    void Error(const char* prop, const std::string& msg) {
        item_.AddVerifyInfo(prop, msg, false, row_);
        result_ = -1;
    }
    int& Result() { return result_; }

private:
    IARU_FJM_TaxItem& item_;
    std::string row_;
    int result_;
};

// The rate in percent and the quick deduction of a taxable amount on the
// monthly table of the income month; raises when the formula dictionary
// allows no tax.
void MonthlyTableRate(const std::string& month, Currency taxable, Currency& ratePercent, Currency& quickDeduction);

// The expense deduction of labour and author's remuneration: a fifth of
// the income, to the cent.
Currency LabourExpense(Currency income);

// ===== The bonus of several months =========================================================

class TARU_FJM_TaxItemWJRYSYJJ : public TARU_FJM_TaxItemWorkDays, public virtual IARU_FJM_TaxItemWJRYSYJJ {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemWJRYSYJJ, TARU_FJM_TaxItemWorkDays)
public:
    KV_INTERFACES(TARU_FJM_TaxItemWorkDays, IARU_FJM_TaxItemWJRYSYJJ)

    int Verify(const std::string& rowId) override;
    std::string GetSRECaption() override { return "当月取得数月奖金额"; }
    int CalcTax_HS(const std::string& params) override;
    int CheckDataExist(std::string& message) override;

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemWJRYSYJJ"; }

private:
    Currency FYXKCSF;
};

class TARU_FJM_TaxItemManagerWJRYSYJJ : public TARU_FJM_TaxItemManager,
                                        public virtual IARU_FJM_TaxItemManagerWJRYSYJJ {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerWJRYSYJJ, TARU_FJM_TaxItemManager)
public:
    TARU_FJM_TaxItemManagerWJRYSYJJ();
    KV_INTERFACES(TARU_FJM_TaxItemManager, IARU_FJM_TaxItemManagerWJRYSYJJ)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerWJRYSYJJ)

    void DoBeforeModifyColumn(IARU_FJM_TaxItem* item, const std::string& propName) override {
        ClearFormulaOnIncomeChange(item, propName);
    }

protected:
    int DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_FJM_TaxItem* item) override {
        return FilterEmployee(nsr, propName, item);
    }
};

// ===== The termination compensation ========================================================

class TARU_FJM_TaxItemJCLDHTYCXBC : public TARU_FJM_TaxItem, public virtual IARU_FJM_TaxItemJCLDHTYCXBC {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemJCLDHTYCXBC, TARU_FJM_TaxItem)
public:
    TARU_FJM_TaxItemJCLDHTYCXBC();
    KV_INTERFACES(TARU_FJM_TaxItem, IARU_FJM_TaxItemJCLDHTYCXBC)

    Currency GetSJGZNXS() override { return FSJGZNXS; }
    void SetSJGZNXS(Currency v) override { FSJGZNXS = v; }
    int GetSJGZNXSList(std::string& list, int& defaultIndex) override;
    int Verify(const std::string& rowId) override;
    std::string GetSRECaption() override { return "一次性补偿收入"; }
    int CalcTax_HS(const std::string& params) override;

    // Three times the local annual average wage of staff.
    static Currency ExemptCeiling();

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemJCLDHTYCXBC"; }

private:
    Currency FSJGZNXS;
    Currency FTaxable;  // of the last calculation
};

class TARU_FJM_TaxItemManagerJCLDHTYCXBC : public TARU_FJM_TaxItemManager,
                                           public virtual IARU_FJM_TaxItemManagerJCLDHTYCXBC {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerJCLDHTYCXBC, TARU_FJM_TaxItemManager)
public:
    TARU_FJM_TaxItemManagerJCLDHTYCXBC();
    KV_INTERFACES(TARU_FJM_TaxItemManager, IARU_FJM_TaxItemManagerJCLDHTYCXBC)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerJCLDHTYCXBC)

protected:
    int DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_FJM_TaxItem* item) override {
        return FilterEmployee(nsr, propName, item);
    }
    // A blank or zero exempt part takes the default.
    bool DoParseText(IARU_FJM_TaxItem* item, IColumnInfo* column, const std::string& text) override;
};

// ===== Equity-incentive income ==============================================================

class TARU_FJM_TaxItemGPQQXQSR : public TARU_FJM_TaxItemWorkDays, public virtual IARU_FJM_TaxItemGPQQXQSR {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemGPQQXQSR, TARU_FJM_TaxItemWorkDays)
public:
    KV_INTERFACES(TARU_FJM_TaxItemWorkDays, IARU_FJM_TaxItemGPQQXQSR)

    Currency GetLJXQSR() override { return FLJXQSR; }
    int32_t GetGDYFS() override { return FGDYFS; }
    Currency GetBCYNSSDE() override { return FBCYNSSDE; }
    void SetBCYNSSDE(Currency v) override { FBCYNSSDE = v; }
    void SetLJXQSR(Currency v) override { FLJXQSR = v; }
    void SetGDYFS(int32_t v) override { FGDYFS = v; }
    int GetGDYFSList(std::string& list, int& defaultIndex) override;
    int32_t StrToGDYFS(const std::string& text) override { return MonthCountFromText(text); }
    void GDYFSToStr(int32_t months, std::string& text) override { text = MonthCountToText(months); }
    int Verify(const std::string& rowId) override;
    std::string GetSRECaption() override { return "本月股权激励收入"; }
    int CalcTax_HS(const std::string& params) override;
    void CalcZYKCJZE_SX() override;

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemGPQQXQSR"; }

private:
    Currency FLJXQSR, FBCYNSSDE;
    int32_t FGDYFS = 0;
};

class TARU_FJM_TaxItemManagerGPQQXQSR : public TARU_FJM_TaxItemManager,
                                        public virtual IARU_FJM_TaxItemManagerGPQQXQSR {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerGPQQXQSR, TARU_FJM_TaxItemManager)
public:
    TARU_FJM_TaxItemManagerGPQQXQSR();
    KV_INTERFACES(TARU_FJM_TaxItemManager, IARU_FJM_TaxItemManagerGPQQXQSR)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerGPQQXQSR)

    void DoBeforeModifyColumn(IARU_FJM_TaxItem* item, const std::string& propName) override {
        ClearFormulaOnIncomeChange(item, propName);
    }

protected:
    int DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_FJM_TaxItem* item) override {
        return FilterEmployee(nsr, propName, item);
    }
    // A row without the year's earlier income and tax takes them from the
    // latest earlier row of the year.
    int DoUpdateTaxItemBasicData(IARU_FJM_TaxItems* items, const std::string& data, bool flag) override;
};

// ===== Labour remuneration =================================================================

// The four sub-items of labour remuneration, and whether a code is one of
// the two of several rows a person and month.
struct TLabourItems {
    std::string General, Insurance, Broker, Other;  // "0401", "0402", "0403", "0499"
    static const TLabourItems& Get();
    bool Has(const std::string& sdxm) const;
    bool ManyRows(const std::string& sdxm) const;
};

class TARU_FJM_TaxItemLWBC : public TARU_FJM_TaxItem, public virtual IARU_FJM_TaxItemLWBC {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemLWBC, TARU_FJM_TaxItem)
public:
    KV_INTERFACES(TARU_FJM_TaxItem, IARU_FJM_TaxItemLWBC)

    // Always a fifth of the income; the value set is only stored.
    Currency GetFY() override { return LabourExpense(GetSRE()); }
    void SetFY(Currency v) override { FFY = v; }
    Currency GetYXKCSF() override { return FYXKCSF; }
    Currency GetZYCB() override { return FZYCB; }
    void SetYXKCSF(Currency v) override { FYXKCSF = v; }
    void SetZYCB(Currency v) override { FZYCB = v; }
    std::string GetRecordKey() override;
    int CalcTax_HS(const std::string& params) override;
    int Verify(const std::string& rowId) override;
    int GetSLList(std::string& list, int& defaultIndex) override;

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemLWBC"; }

private:
    // The employment rules of the sub-item, from the withholding month on.
    void VerifyEmployment(const std::function<void(const char*, const std::string&)>& error);

    Currency FFY, FYXKCSF, FZYCB;
};

class TARU_FJM_TaxItemManagerLWBC : public TARU_FJM_TaxItemManager, public virtual IARU_FJM_TaxItemManagerLWBC {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerLWBC, TARU_FJM_TaxItemManager)
public:
    TARU_FJM_TaxItemManagerLWBC();
    ~TARU_FJM_TaxItemManagerLWBC() override;
    KV_INTERFACES(TARU_FJM_TaxItemManager, IARU_FJM_TaxItemManagerLWBC)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerLWBC)

    bool IsSupportedSDXM(const std::string& sdxm) override { return TLabourItems::Get().Has(sdxm); }
    int DoGetSQL(std::string& sql, IARU_FJM_TaxItem* item, const TIncomeRowStatement*& binder) override;
    // Option 5 checks each row's person against the row's own sub-item.
    int LoadNsrByOption(IPtr<INsrItems>& list, bool clear, IARU_FJM_TaxItems* records, IProgressView* progress,
                        int option, const std::string& month) override;

protected:
    int DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_FJM_TaxItem* item) override;
    int DoFilterLoadedList(IARU_FJM_TaxItem* item, IARU_FJM_TaxItems* found, bool& exists) override;
    std::vector<std::string> GetSDXMFilter() override;
    bool CanNewTaxItem(std::string& sdxm) override;

private:
    int DoLoadNsrUnNormal(IPtr<INsrItems>& list, bool clear, IARU_FJM_TaxItems* records, IProgressView* progress);

    // The statements of the sub-items of several rows, named by WYID.
    std::unique_ptr<TIncomeRowStatements> FRowStatements;
};

// ===== Author's remuneration ===============================================================

class TARU_FJM_TaxItemGCSD : public TARU_FJM_TaxItem, public virtual IARU_FJM_TaxItemGCSD {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemGCSD, TARU_FJM_TaxItem)
public:
    KV_INTERFACES(TARU_FJM_TaxItem, IARU_FJM_TaxItemGCSD)

    Currency GetFY() override { return FFY; }
    void SetFY(Currency v) override { FFY = v; }
    std::string GetRecordKey() override { return GetWYID(); }
    int CalcTax_HS(const std::string& params) override;
    int Verify(const std::string& rowId) override;
    int GetSLList(std::string& list, int& defaultIndex) override;

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemGCSD"; }

private:
    Currency FFY;
};

class TARU_FJM_TaxItemManagerGCSD : public TARU_FJM_TaxItemManager, public virtual IARU_FJM_TaxItemManagerGCSD {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerGCSD, TARU_FJM_TaxItemManager)
public:
    TARU_FJM_TaxItemManagerGCSD();
    KV_INTERFACES(TARU_FJM_TaxItemManager, IARU_FJM_TaxItemManagerGCSD)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerGCSD)
};

// The rate list of labour and author's remuneration: the normal wages' of
// a person without domicile; -1, logged under the kind's name, when it
// cannot be had.
int LabourRateList(const char* kind, const std::string& month, std::string& list, int& defaultIndex);

}  // namespace kv
