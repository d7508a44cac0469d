// The demo company's individual investors: in the staff register with the
// archive numbers the simulator's demo knows them by, assessed for the last
// quarter before the demo month, and each with a filed prepayment return
// whose tax the office still awaits (the business-operation payment views
// list them).
#pragma once

#include <string>

#include "DemoReturn.h"

namespace kvdemo {

// Once per installation; later runs find the investors and do nothing.
// On screen only: the month's return and its tests know the employees
// alone. The report's month (the income month when empty) places the
// quarter; its lines tell what was done.
bool AddDemoInvestors(TDemoReport& report, std::string& error);

}  // namespace kvdemo
