// The withholding payment views for make screenshots, after the demo month
// is filed: the agreement deduction with the month's arrears and its
// dialogs, and the bank-side vouchers with theirs.
#pragma once

#include "ScreenshotSteps.h"

namespace kvhost {

class TMainWindow;

// False only when a save fails.
bool WritePayTaxScreenshots(TMainWindow& window, const TSave& save);

}  // namespace kvhost
