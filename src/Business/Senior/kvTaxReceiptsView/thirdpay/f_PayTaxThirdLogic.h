// What the third-party payment views do without a window: the agent's
// arrears with their footer sums, the ticked arrears checked to be paid
// together and paid on the payment platform's page, and the payment
// orders of a month ("支付订单管理") listed and invalidated.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_Currency.h"
#include "f_TaxPayG3Intf.h"
#include "f_TaxPayThirdMgrIntf.h"

namespace kv {

// The first reason the ticked arrears cannot be paid together (none
// ticked, then per item against the first: treasury, tax office,
// registration type, deadline); empty when they can.
std::string TickedArrearsRefusal(const std::vector<ITaxPayThirdQsxxItem*>& ticked);

class TPayTaxThirdLogic {
public:
    TPayTaxThirdLogic();

    // Opens the page address through the host; false when it did not open.
    std::function<bool(const std::string& url)> OpenPage;
    // The payment dialog over the address (opened: the browser was started
    // on it); returns when the payer closed it.
    std::function<void(const std::string& url, bool opened)> ShowPage;

    void Load();
    int Count() const { return arrears_ ? arrears_->GetCount() : 0; }
    IPtr<ITaxPayThirdQsxxItem> Arrears(int index) const;
    // Columns 1 to 9 of the grid.
    static std::string CellText(ITaxPayThirdQsxxItem& item, int column);
    // The footer of columns 1 ("记录数：N") and 3 to 5 (the sums); empty elsewhere.
    std::string FooterText(int column) const;
    // The sum of column 3, 4 or 5 over the listed arrears.
    Currency FooterSum(int column) const;

    // "立即缴税" of the ticked arrears; true when the list loaded again.
    bool Pay(const std::vector<ITaxPayThirdQsxxItem*>& ticked);
    // The address of the last page shown, for "复制链接".
    const std::string& PageAddress() const { return pageAddress_; }

    // The user's confirmation of the switch back ("立即切换").
    std::function<bool()> ConfirmSwitch;
    // Back to the old payment function once confirmed: the settings, the
    // two menu items; true when switched (the view then closes).
    bool SwitchBack();

private:
    IPtr<ITaxPayThirdQsxxItems> arrears_;
    std::string pageAddress_;
};

// "支付订单管理": the payment orders of a month, invalidated one at a time.
class TPayTaxOrderLogic {
public:
    void Load(const std::string& month);
    int Count() const { return orders_ ? orders_->GetCount() : 0; }
    IPtr<ITaxPayJSPZItem> Order(int index) const;
    // Columns 0 row number, 1 kind, 2 ticket number, 3 deadline, 4 total, 5 issue date, 6 state.
    std::string CellText(int row, int column) const;
    // "作废" of the focused row (-1 none); the list loads again.
    void Cancel(int row);
    bool Changed() const { return changed_; }
    const std::string& Month() const { return month_; }

private:
    IPtr<ITaxPayJSPZItems> orders_;
    std::string month_;
    bool changed_ = false;
};

}  // namespace kv
