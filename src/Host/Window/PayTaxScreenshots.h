// The withholding payment views for make screenshots, after the demo month
// is filed: the agreement deduction with the month's arrears and its
// dialogs, the bank-side vouchers with theirs, the UnionPay and the
// third-party payment views with their dialogs.
#pragma once

#include <QTimer>

#include "ScreenshotSteps.h"

namespace kvhost {

class TMainWindow;

// The notice of the new payment function opens by itself on the first load
// of the third-party payment view: shot once and closed for as long as
// this lives.
class TPayTaxNoticeCloser {
public:
    explicit TPayTaxNoticeCloser(TSave save);

private:
    TSave save_;
    QTimer tick_;
    bool shot_ = false;
};

// False only when a save fails.
bool WritePayTaxScreenshots(TMainWindow& window, const TSave& save);

}  // namespace kvhost
