// What the detail dialog of labour remuneration taxed cumulatively shows,
// without a window: the person's income row of the month read from the
// labour table, and the record's cumulative figures split into the current
// period and the earlier months of the year.
#pragma once

#include <string>

#include "f_CalcItemDetail.h"
#include "f_DBIntf.h"

namespace kv {

// The month's row of the labour table, as the dialog reads it.
struct TLWBCPeriodRow {
    Currency SRE, MSSD, FY, NJ, SYJKBX, SYYLBX, ZYCB, YXKCDSF, QT, BQQTKCHJ, JCFY, ZYKCDJZE, JMSE;
};

enum class TPeriodRead { Read, NotOne, Failed };

class TAccumulateLWBCLoader {
public:
    static constexpr const char* kTitle = "劳务报酬所得(保险营销员、证券经纪人、其他连续劳务)明细查看";
    // The query of the person's row: the record's agent, month, sub-item
    // (matched against the table's SDXM) and person.
    static std::string PeriodSQL(const std::string& table, IYKYJCalcItem& record);
    // Read when exactly one row came; the query's error when it failed.
    static TPeriodRead ReadPeriodRow(IDBQuery& query, const std::string& sql, TLWBCPeriodRow& row,
                                     std::string& error);
    static TCalcItemDetail Empty();
    // period nil: the grids stay without values (one empty row in the income
    // and other-deduction grids, no deduction row).
    static TCalcItemDetail Build(IYKYJCalcItem& record, const TLWBCPeriodRow* period, const TDetailPerson& person);
};

}  // namespace kv
