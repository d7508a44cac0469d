// The scan-to-pay list "扫码缴税" without a window: the payment lists' load
// and "生成二维码" (payment kind 4): the office issues a QR payment voucher
// for one record, whose card the investor scans; the cards of several
// vouchers are exported as pictures into dated folders.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "f_ScjyPayListLogic.h"

namespace kv {

class TSMJSLogic : public TScjyPayListLogic {
public:
    TSMJSLogic();

    // Shows the card modally: true when the payer says "支付完成".
    std::function<bool(const QImage& card)> ShowCard;

    // "生成二维码": true when the list is to be loaded again.
    bool GenerateQRCode(const std::vector<int>& rows);
    // One record: its card; otherwise the cards of all records exported
    // after the question and the folder.
    void ShowQRCodePreView(ISCJYTaxPayItems* items);

private:
    void ExportCards(ISCJYTaxPayItems* items);
};

}  // namespace kv
