// The schedules of the demo month's non-residents, filled in as a clerk
// fills them before filing: the first non-resident's sale of shares in a
// Ningbo company to the demo company (an equity-transfer income row and the
// equity-transfer schedule's header with its detail row), the reduction of
// his consultant's fee explained by its relief line, and the second one's
// dividend at the treaty rate explained by its treaty record. The month
// then files as it stands.
#pragma once

#include <string>

#include "DemoReturn.h"

namespace kvdemo {

// After the month's non-resident rows are entered; only where the
// non-residents' module is installed and its month is not declared. What
// an earlier run or the clerk stored is kept: only rows, lines, records and
// details still missing are added. False with the reason.
bool FillDemoNonResidentSchedules(TDemoReport& report, std::string& error);

}  // namespace kvdemo
