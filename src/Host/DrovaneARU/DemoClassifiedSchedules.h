// The schedules of the demo month's classified income, filled in as a clerk
// fills them before filing: the exempt interest of the first employee
// explained by its relief line, the third one's sale of shares in a Ningbo
// company to the demo company (the equity-transfer header with its detail
// row), and the fourth one's donation out of the prize, both in the
// donation-deduction schedule the return counts and in the donation
// schedule with its voucher. The month then files as it stands.
#pragma once

#include <string>

#include "DemoReturn.h"

namespace kvdemo {

// The staff the demo's classified-income rows belong to (empty: none).
struct TDemoClassifiedPersons {
    std::string Exempt;    // the interest row with exempt income
    std::string Transfer;  // the equity-transfer row (0905)
    std::string Donor;     // the incidental income with a deducted donation
    std::string DonorItem; // that row's income item
};

// The donation of the demo's incidental income: the amount deducted, the
// voucher and the recipient, as both donation schedules carry them.
inline constexpr int kDemoClassifiedDonation = 500;
inline constexpr const char* kDemoClassifiedVoucher = "NBCS2024000303";

// After the month's classified-income rows are entered; only where the
// classified-income module is installed and its month is not declared.
// What an earlier run or the clerk stored is kept: only lines, details and
// donations still missing are added. False with the reason.
bool FillDemoClassifiedSchedules(const TDemoClassifiedPersons& persons, TDemoReport& report, std::string& error);

}  // namespace kvdemo
