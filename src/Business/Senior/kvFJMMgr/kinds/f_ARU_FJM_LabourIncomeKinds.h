// The labour kinds of the non-residents' return beyond the wages: the bonus
// of several months "0104", the termination compensation "0108", and
// author's remuneration "0500", with their managers.
#pragma once

#include <string>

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

// The rate in percent and the quick deduction of a taxable amount on the
// monthly table of the income month.
void MonthlyTableRate(const std::string& month, Currency taxable, Currency& ratePercent, Currency& quickDeduction);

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

    void DoBeforeModifyColumn(IARU_FJM_TaxItem* item, const std::string& propName) override;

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

// The expense deduction of labour and author's remuneration: a fifth of
// the income, to the cent.
Currency LabourExpense(Currency income);
// The rate list of labour and author's remuneration: the normal wages' of
// a person without domicile.
int LabourRateList(const std::string& month, std::string& list, int& defaultIndex);

}  // namespace kv
