// The wage kinds of persons without domicile: the record base of the
// apportioned kinds (days and pay in China and abroad), the normal wages
// "0102" and the annual one-off bonus "0103" with their managers, and what
// the kinds of the labour table share (the employee check, the row
// statements, the tax under a formula of the dictionary).
#pragma once

#include <initializer_list>
#include <string>

#include "f_ARU_FJM_MgrImpl.h"

namespace kv {

// ===== What the labour kinds share =======================================================

// The row statements of a kind of the labour table: the columns every kind
// writes, then the kind's own, named by agent, person, period, month and item.
TIncomeStatementDef LabourStatementDef(std::initializer_list<TIncomeColumn> own);

// The rate in percent and the quick deduction of the amount under the
// item's formula of the month, and the formula's tax (not rounded): true.
// False when no bracket fits: the item's flat rate of the month in percent
// (100 when it has none), no deduction, no tax.
bool FormulaRate(const std::string& sdxm, const std::string& month, Currency amount, Currency& tax,
                 Currency& ratePercent, Currency& quickDeduction);

// The monthly deduction of the wages of a person without domicile in the month.
Currency MonthlyDeduction(const std::string& month);

// A typed income is no longer apportioned: a column change of SRE clears
// the applicable formula of an apportioned record first.
void ClearFormulaOnIncomeChange(IARU_FJM_TaxItem* item, const std::string& propName);

// ===== The apportioned records ==========================================================

// Days and pay in China and abroad, and the income apportioned from them
// by the applicable formula.
class TARU_FJM_TaxItemWorkDays : public TARU_FJM_TaxItem, public virtual IARU_FJM_TaxItemWorkDays {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemWorkDays, TARU_FJM_TaxItem)
public:
    KV_INTERFACES(TARU_FJM_TaxItem, IARU_FJM_TaxItemWorkDays)

    std::string GetSYGS() override { return FSYGS; }
    void SetSYGS(const std::string& v) override { FSYGS = v; }
    Currency GetJNTS() override { return FJNTS; }
    void SetJNTS(Currency v) override { FJNTS = v; }
    Currency GetJWTS() override { return FJWTS; }
    void SetJWTS(Currency v) override { FJWTS = v; }
    Currency GetJNZF() override { return FJNZF; }
    void SetJNZF(Currency v) override { FJNZF = v; }
    Currency GetJWZF() override { return FJWZF; }
    void SetJWZF(Currency v) override { FJWZF = v; }
    Currency GetGZTS() override { return FJNTS + FJWTS; }
    Currency GetSRZE() override { return FJNZF + FJWZF; }

    // SRE by the formula; a formula that leaves the typed income keeps it.
    void CalcTax_SRE();

protected:
    // The day and payment rules, when the formula apportions, added to the
    // findings: -1 when one failed, else result.
    int VerifyWorkDays(const std::string& rowId, int result);

private:
    std::string FSYGS;
    Currency FJNTS, FJWTS, FJNZF, FJWZF;
};

// Normal wages: the apportioned month's income less the monthly deduction,
// taxed on the item's monthly table.
class TARU_FJM_TaxItemWJRZCGZXJ : public TARU_FJM_TaxItemWorkDays, public virtual IARU_FJM_TaxItemWJRZCGZXJ {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemWJRZCGZXJ, TARU_FJM_TaxItemWorkDays)
public:
    TARU_FJM_TaxItemWJRZCGZXJ();
    KV_INTERFACES(TARU_FJM_TaxItemWorkDays, IARU_FJM_TaxItemWJRZCGZXJ)

    int Verify(const std::string& rowId) override;
    int CalcTax_HS(const std::string& params) override;

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemWJRZCGZXJ"; }
};

// The annual one-off bonus: less the month's wage shortfall, taxed on the
// whole at the rate and quick deduction that its twelfth takes on the wage
// table.
class TARU_FJM_TaxItemQNJ : public TARU_FJM_TaxItem, public virtual IARU_FJM_TaxItemQNJ {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemQNJ, TARU_FJM_TaxItem)
public:
    KV_INTERFACES(TARU_FJM_TaxItem, IARU_FJM_TaxItemQNJ)

    Currency GetDYGZ() override { return FDYGZ; }
    Currency GetDYGZJCFY() override { return FDYGZJCFY; }
    Currency GetYGZXJSDYJCFYECE() override { return FYGZXJSDYJCFYECE; }
    Currency GetYXKCSF() override { return FYXKCSF; }
    void SetYXKCSF(Currency v) override { FYXKCSF = v; }
    void SetDYGZ(Currency v) override { FDYGZ = v; }
    void SetDYGZJCFY(Currency v) override { FDYGZJCFY = v; }
    void SetYGZXJSDYJCFYECE(Currency v) override { FYGZXJSDYJCFYECE = v; }
    int CheckGzxjExist(std::string& message) override;

    // The wage row's income and deduction, and the shortfall taken as JCFY.
    int CalcJCFY();
    int CalcTax_HS(const std::string& params) override;
    int GetSLList(std::string& list, int& defaultIndex) override;
    int Verify(const std::string& rowId) override;

protected:
    const char* KindName() const override { return "TARU_FJM_TaxItemQNJ"; }

private:
    // The person's wage rows of the month: 0, or -1 with the wage
    // manager's error text.
    int LoadWageRows(IPtr<IARU_FJM_TaxItems>& rows, std::string& failure);

    Currency FDYGZ, FDYGZJCFY, FYGZXJSDYJCFYECE, FYXKCSF;
};

// ===== The managers ======================================================================

class TARU_FJM_TaxItemManagerWJRZCGZXJ : public TARU_FJM_TaxItemManager,
                                         public virtual IARU_FJM_TaxItemManagerWJRZCGZXJ {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerWJRZCGZXJ, TARU_FJM_TaxItemManager)
public:
    TARU_FJM_TaxItemManagerWJRZCGZXJ();
    KV_INTERFACES(TARU_FJM_TaxItemManager, IARU_FJM_TaxItemManagerWJRZCGZXJ)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerWJRZCGZXJ)

    int ImportFromPreMonth(const std::string& month, const std::string& reserved, IProgressView* progress,
                           IARU_FJM_TaxItems* copied) override {
        return TARU_FJM_TaxItemManager::ImportFromPreMonth(month, reserved, progress, copied);
    }
    int SaveObject(IARU_FJM_TaxItem* item, const std::string& params) override {
        return SaveObjectAsList(item, params);
    }
    void DoBeforeModifyColumn(IARU_FJM_TaxItem* item, const std::string& propName) override;

protected:
    int DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_FJM_TaxItem* item) override {
        return FilterEmployee(nsr, propName, item);
    }
    int DoBeforeSaveObjects(const std::string& saveType, IARU_FJM_TaxItems* items, IProgressView* progress,
                            const std::string& params) override;
    int DoAfterSaveObjects(IARU_FJM_TaxItems* items, const std::string& params, IProgressView* progress) override;
    bool CanImportFromPreMonth() override { return true; }
    int DoImportFromPreMonth(const std::string& month, const std::string& reserved, IProgressView* progress,
                             IARU_FJM_TaxItems* copied) override;

private:
    // The month's annual one-off bonus rows, refilled before every save.
    IPtr<IARU_FJM_TaxItems> FQNJItems;
};

class TARU_FJM_TaxItemManagerQNJ : public TARU_FJM_TaxItemManager, public virtual IARU_FJM_TaxItemManagerQNJ {
    KV_BUSINESS_CLASS(TARU_FJM_TaxItemManagerQNJ, TARU_FJM_TaxItemManager)
public:
    TARU_FJM_TaxItemManagerQNJ();
    KV_INTERFACES(TARU_FJM_TaxItemManager, IARU_FJM_TaxItemManagerQNJ)
    KV_SERVICE_CLASS(TARU_FJM_TaxItemManagerQNJ)

    int SaveObject(IARU_FJM_TaxItem* item, const std::string& params) override {
        return SaveObjectAsList(item, params);
    }

protected:
    int DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_FJM_TaxItem* item) override {
        return FilterEmployee(nsr, propName, item);
    }
};

// The row statements of the two kinds.
const TIncomeStatementDef* WageStatements();
const TIncomeStatementDef* AnnualBonusStatements();

}  // namespace kv
