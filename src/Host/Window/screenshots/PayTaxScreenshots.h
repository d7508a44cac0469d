// The withholding payment views for make screenshots, after the demo month
// is filed: the agreement deduction with the month's arrears and its
// dialogs, the bank-side vouchers with theirs, the UnionPay and the
// third-party payment views with their dialogs, the fee refund's two steps
// and its dialogs.
#pragma once

#include <QTimer>

#include "ScreenshotSteps.h"

namespace kvhost {

class TMainWindow;

// The notices the payment views open by themselves on their first load
// (the new payment function's, the fee refund's reminder or closing
// notice): shot once and closed for as long as this lives.
class TPayTaxNoticeCloser {
public:
    explicit TPayTaxNoticeCloser(TSave save);

private:
    TSave save_;
    QTimer tick_;
    bool shot_ = false;
    int waited_ = 0;
};

// False only when a save fails.
bool WritePayTaxScreenshots(TMainWindow& window, const TSave& save);

}  // namespace kvhost
