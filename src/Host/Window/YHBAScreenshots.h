// The instalment filing views for make screenshots: the detail view of the
// month's first filing inside the list view, and its row editor on the
// first row with the payment plan.
#pragma once

#include "ScreenshotSteps.h"

namespace kvhost {

// listView: the instalment filing list ("Tfrm_FQBADeclare"); nothing for
// another view or a month without filings. False only when a save fails.
bool WriteYHBAScreenshots(QWidget* listView, const TSave& save);

}  // namespace kvhost
