// The UnionPay list "银联缴税" without a window: the payment lists' load
// and "立即缴款" for one record (payment kind 2): the office registers the
// payment, its UnionPay page opens in the browser, the payer says whether
// it was finished and the record's state is told.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_PayTaxViewPublic.h"
#include "f_ScjyPayListLogic.h"

namespace kv {

class TYLJSLogic : public TScjyPayListLogic {
public:
    TYLJSLogic();

    // Opens the address in the system browser; false when it did not open.
    std::function<bool(const std::string& url)> OpenPage;
    // The payer's answer after the page: 1 "支付完成", 2 "支付未完成", 0 closed.
    std::function<int()> AskPaid;

    // The page server of the installation's communication file (an empty
    // host when the file names none).
    TUnionPayServer GetServerAddress() const;
    // "立即缴款": true when the list is to be loaded again.
    bool Pay(const std::vector<int>& rows);

private:
    void OpenYLUrl(ISCJYTaxPayItem& record, const std::string& content);
};

// The text of a record's state after the payer's answer (0, 1 and 6);
// empty for another state.
std::string UnionPayResultText(int32_t jkzt, const std::string& name, const std::string& idType,
                               const std::string& idNumber);

}  // namespace kv
