// The instalment filing views for make screenshots: the detail view of the
// month's first filing inside the list view, and its row editor on the
// first row with the payment plan; the deferred-tax detail view of the
// demo filing with its kind dialog, and an annual report's dialog.
#pragma once

#include "ScreenshotSteps.h"

namespace kvhost {

// listView: the instalment filing list ("Tfrm_FQBADeclare") or the
// deferred-tax list ("Tfrm_DYBADeclareViewMgr"); nothing for
// another view or a month without filings. False only when a save fails.
bool WriteYHBAScreenshots(QWidget* listView, const TSave& save);

}  // namespace kvhost
