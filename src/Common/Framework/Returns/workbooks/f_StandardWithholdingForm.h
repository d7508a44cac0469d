// The national withholding form "个人所得税扣缴申报表" that the returns fill on
// one sheet: the head in rows 1 to 3, one line per income row from row 8,
// the totals line below the lines but not above row 14 (the template's six
// prepared lines and its totals line).
#pragma once

#include <string>

#include "f_Currency.h"
#include "f_ExcelServiceIntf.h"

namespace kv {

inline constexpr const char* kStandardFormSheet = "个人所得税扣缴申报表";
inline constexpr int kStandardFormFirstRow = 8, kStandardFormTotalsRow = 14, kStandardFormPreparedRows = 6;

struct TStandardFormTotals {
    Currency SR, FY, MSSR, JCFY, JBYLAOBXF, JBYLBXF, SYBXF, ZFGJJ, NJ, SYJKBX, SYYLBX, CCYZ, YXKCDSF, QT, LJSRE,
        LJJCFY, LJZXKC, ZNJY, YYZH, SYLR, ZFDKLX, ZFZJ, JXJY, LJQTKC, ZYKCDJZE, YNSSDE, YNSE, JMSE, YJSE, YBTSE;
};

// The period, the agent's name and its taxpayer code with the unit of the
// amounts, of the month "yyyymm".
void WriteStandardFormHead(IExcelCells& sheet, const std::string& sdyf);
// The totals line at the row: the amounts, "-" where the form sums nothing.
void WriteStandardFormTotals(IExcelCells& sheet, int row, const TStandardFormTotals& totals);

}  // namespace kv
