// What the office levies on a filed return, item by item, and the late fee
// it adds to tax paid after the deadline.
//
// A return's tax is owed under the levy item (征收品目) of each row's income
// item: the non-residents' and the classified-income returns hold rows of
// several income items and owe one line per levy item (劳务报酬所得,
// 利息、股息、红利所得 …), the tax of its rows; the withholding return owes
// one wage line and the restricted-share return one property-transfer line.
// The lines' amounts add up to the return's tax to pay; the ledger keeps
// one line per return, which its voucher shows item by item.
//
// The late fee is 0.05 % of the tax for each day from the day after the
// deadline to the day the office is asked, rounded to the cent (half away
// from zero); nothing before or on the deadline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TaxSim.h"

namespace taxsim {

// The name of a late fee's line on a voucher.
inline constexpr const char* kLateFeeName = "滞纳金";

struct TLevyItem {
    std::string Code;  // zspmDm
    std::string Name;  // zspmMc
    int64_t Cents = 0;
};

// The levy item of an income item code (sdxmDm), by its group.
TLevyItem LevyItemOf(const std::string& sdxmDm);

// The filing's lines in the order of their first row; cents is the
// filing's tax to pay, which the lines share out.
std::vector<TLevyItem> LevyItemsOf(const json& filing, int64_t cents);

// The levy items a ledger line owes: a return's tax line those of the
// return's rows, any other line its own item; the line's late fee with the
// first.
std::vector<TLevyItem> LevyItemsOfLine(TAgent& agent, const json& line);

// Whole days from deadline ("yyyy-mm-dd") to day, 0 when day is not later.
int DaysLate(const std::string& deadline, const std::string& day);
int64_t LateFeeCents(int64_t taxCents, const std::string& deadline, const std::string& day);

// Today as "yyyy-mm-dd" (local time).
std::string TodayText();

}  // namespace taxsim
