// What the agreement choice "三方协议选择" holds and does without a window:
// the agreements offered (only those of the arrears' tax office when the
// setting says so), their ticks (one at a time), the amount to pay, and
// the payment sent for the ticked agreement.
#pragma once

#include <string>
#include <vector>

#include "f_TaxPayG3Intf.h"

namespace kv {

class TPayTaxChooseLogic {
public:
    // What the confirmation ends in.
    enum TOutcome { coStay, coPaid, coRefused };

    TPayTaxChooseLogic(IPtr<ITaxPayG3XYItems> agreements, IPtr<ITaxPayG3PCItems> batches);

    // Before the dialog shows: the agreements offered and the first ticks.
    void Prepare();
    int Count() const { return agreements_ ? agreements_->GetCount() : 0; }
    IPtr<ITaxPayG3XYItem> Agreement(int row) const;
    // Columns 1 agreement number, 2 bank, 3 account name, 4 account.
    std::string CellText(int row, int column) const;
    // "1234.50元": what the first batch owes in all.
    std::string AmountText() const;

    bool Ticked(int row) const { return row >= 0 && row < int(ticks_.size()) && ticks_[size_t(row)]; }
    // A tick set or cleared by the user: a tick leaves only that row ticked.
    void SetTicked(int row, bool on);
    int TickedCount() const;

    // "确认扣款": refused with a message unless exactly one agreement is
    // ticked, else the payment of the batches is sent with it.
    TOutcome Confirm();

private:
    std::string ArrearsOffice() const;

    IPtr<ITaxPayG3XYItems> agreements_;
    IPtr<ITaxPayG3PCItems> batches_;
    std::vector<bool> ticks_;
};

}  // namespace kv
