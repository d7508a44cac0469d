// What the calculation view asks of the calculation manager, the
// previous-period manager, the declaration record and the income-item
// managers, in one place so that tests put their own answers in. The
// module's instance goes to the managers at the moment of use.
#pragma once

#include <memory>
#include <string>

#include "f_ARU_YKYJ_TaxCalcPublicIntf.h"
#include "f_Currency.h"
#include "f_ServiceIntf.h"

namespace kv {

// The income items of the calculation view in the chooser's order.
enum class TCalcTaxKind {
    GZXJ, QNJ, NTBC, NJLQ, JCLDHTYCXBC, YQFZRSR, DWDJXZGSF, AccumulateLWBC, LWBC, GCSD, TXQSYFSD, TQTX, GQJL,
    SSDYXSYYLJ
};
inline constexpr int kCalcTaxKinds = 14;

// The month's declaration record as the view reads it.
struct TCalcTaxDeclare {
    int SBBZ = 0;  // 2 filed
    int SBLX = 0;  // 1 correction
    int SBRS = 0;
    Currency YBTSE;
    // The following month is filed or under correction.
    bool NextMonthDeclared = false;
};

// An income item's summary of the month: persons, income, tax to pay;
// Exists false without a manager.
struct TCalcTaxItemTotals {
    bool Exists = false;
    int Persons = 0;
    Currency Income;
    Currency Tax;
};

class TCalcTaxServices {
public:
    virtual ~TCalcTaxServices() = default;

    virtual std::string IncomeMonth() = 0;
    virtual TCalcTaxDeclare Declaration() = 0;
    virtual TCalcTaxItemTotals ItemTotals(TCalcTaxKind kind) = 0;
    // The wage manager's item name.
    virtual std::string WageItemName() = 0;
    // The items declared in summary (the dictionary's list) exist.
    virtual bool HasSummaryDeclaredItems() = 0;
    // The page size of the wage manager's paging.
    virtual int WagePageSize() = 0;

    // ---- the previous periods
    virtual bool HasCurrentDataDownloaded() = 0;
    // Download from the configured source: the manager's result, the
    // entries it gave and its last error text.
    virtual int Download(int& entries, std::string& error) = 0;
    virtual bool OnlineTaxBase() = 0;

    // ---- the calculation manager; its error in CalcError
    virtual bool Init() = 0;
    // The persons with a changed row; -1 when the query fails.
    virtual int UnCalcPersons() = 0;
    virtual int CalcTax(IStringList* persons, const std::string& sdxm, const std::string& params) = 0;
    virtual bool Summarize() = 0;
    virtual int LoadData(const std::string& sdxm, IPtr<IYKYJCalcItems>& items, const std::string& params) = 0;
    virtual IPtr<IYKYJCalcItems> NewCalcItems() = 0;
    virtual bool ExportItems(IYKYJCalcItems* items, const std::string& fileName, const std::string& params) = 0;
    virtual IPtr<IErrorInfo> CalcError() = 0;
};

// The module's services; tests set their own (nil: the managers' again).
TCalcTaxServices& CalcTaxServices();
void SetCalcTaxServices(std::shared_ptr<TCalcTaxServices> services);

}  // namespace kv
