// The order management "支付订单管理" without a window: the electronic tax
// tickets issued and not yet paid, in an issue-date range of at most three
// months, and their voiding. Changed tells the payment list to reload.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_SCJY_TaxPayItemIntf.h"
#include "f_PayTaxReceiptsMethod.h"

namespace kv {

class TPayTaxOrderLogic {
public:
    TPeriodEdit From, To;
    std::string XM;
    bool Changed = false;

    // Also "重置": no name; the current month (services' clock) and the two
    // before it; no hints.
    void ResetConditions();
    // Both months, the first not after the last, at most three months.
    bool CheckKjrqqz();
    // Also "查询": the list emptied, then the office's tickets.
    void QueryOrders();
    // "作废": the chosen tickets voided after the user's yes; true when
    // the list is to be queried again.
    bool Void(const std::vector<int>& rows);

    int Count() const { return items_ ? items_->GetCount() : 0; }
    ISCJYTaxPayJSPZItems* Items() const { return items_.get(); }
    // The cells: row number, report kind, ticket number, name, deadline,
    // total amount, issue date (the check-box column not counted).
    std::string CellText(int row, int column) const;

private:
    IPtr<ISCJYTaxPayJSPZItems> items_;
};

}  // namespace kv
