// What the pay button of each payment list runs: the records that can be
// paid, the deferral questions, the reminder about order management, the
// pay operation and its failure shown. The lists differ only in their row
// of the table of payment kinds and in the pay operation they give.
#pragma once

#include <functional>
#include <string>

#include "f_ARU_SCJY_TaxPayItemIntf.h"

namespace kv {

enum class TPayFailureShown {
    TextWindow,    // the collected texts in the text window
    InfoBox,       // ... in the information box
    AfterEveryCall // the text window after every call, success or not
};

struct TScjyPayKind {
    int32_t JKLX;
    const char* SelectionPrompt;
    bool OneRecordOnly;
    bool Reminder;  // the reminder about order management first
    TPayFailureShown Failure;
    // Asked before anything goes to the office, where the payment is made at
    // once (no page, voucher or code between); nullptr for none.
    const char* Question = nullptr;
};

// The rows of the four payment lists: 1 agreement, 2 UnionPay, 3 bank-side
// voucher, 4 scan-to-pay.
const TScjyPayKind& ScjyPayKind(int32_t jklx);

// The list's pay operation over the records to pay: 0 success; otherwise
// the manager's last error tells why.
using TScjyPayOperation = std::function<int(ISCJYTaxPayItems* payItems)>;

class TScjyPaySequence {
public:
    TScjyPaySequence(const TScjyPayKind& kind, TScjyPayOperation pay) : kind_(kind), pay_(std::move(pay)) {}

    // Pays the chosen rows of the whole list; true when the list is to be
    // loaded again (the office was asked to pay or to defer).
    bool Run(ISCJYTaxPayItems* selected, ISCJYTaxPayItems* all);

private:
    bool AdvancePaymentAgreed(ISCJYTaxPayItems* payItems, ISCJYTaxPayItems* all);
    void ShowFailure(const std::string& msg);

    const TScjyPayKind& kind_;
    TScjyPayOperation pay_;
};

}  // namespace kv
