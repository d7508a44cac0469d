// The rules the business-operation payment lists share: the period check
// of the search panels, one row per main tax entry, the consistency of a
// selection, the running deferrals and the reminder about order
// management. Every routine catches its own errors, logs them under its
// name and ends with its failure value.
#pragma once

#include <string>

#include "ARUEditLogic.h"
#include "f_ARU_SCJY_TaxPayItemIntf.h"
#include "kvXPDateEditLogic.h"

namespace kv {

// A month edit of a search panel: its date and its validation hint.
struct TPeriodEdit {
    TDateEditLogic Edit;
    TCustomedHint Hint;
};

// Both months chosen, of one year, the first not after the second; a
// failing edit gets the error hint with the reason, a passing one none.
bool CheckSKSSQQZ(TPeriodEdit& from, TPeriodEdit& to);

// A record may come back from the office with several main tax entries:
// one row per main entry (two at most), each with the entries attached to
// it; a record without a main entry leaves the list. Each record's
// earliest deadline is set from its entries.
void DealQSXXInTaxPatItems(ISCJYTaxPayItems* items);

// The records share deadline, report category and period; otherwise the
// user is told which differ (in the order found) and the result is false.
// An empty list is false without a word.
bool CheckSelectedItemsConsistent(ISCJYTaxPayItems* items);

// Some chosen record has, in the whole list, a row of the same return with
// an earlier deadline.
bool hasProposePaymentInfo(ISCJYTaxPayItems* selected, ISCJYTaxPayItems* all);

// Some record holds tax whose deferral runs past the current month (from
// the services' clock): paying it now pays in advance.
bool HasDeferredTax(ISCJYTaxPayItems* items);
// The reason of paying in advance, on every record that does.
void SetAdvancePayReason(ISCJYTaxPayItems* items, const std::string& reason);

// What the deferral question left to pay.
enum TDelayPayResult : int {
    dpStop = -1,           // nothing is paid
    dpPayAll = 1,          // every record: the deferral was declined
    dpPayChecked = 2,      // the records not covered, after the advance-payment question
    dpPayNotDeferred = 3,  // the deferral was taken; msg holds the office's lines
};
// Asks, for the records the deferral policy covers, whether the enterprise
// takes it, and tells the office. payItems receives the records not covered.
int DealwithDelayPayConfirm(ISCJYTaxPayItems* items, IPtr<ISCJYTaxPayItems>& payItems, std::string& msg);

// Before a payment that issues an order: how to void an order left unpaid,
// until the user silences it for the payment kind and withholding month.
void ShowPayTaxDDGLTips(int payKind);

}  // namespace kv
