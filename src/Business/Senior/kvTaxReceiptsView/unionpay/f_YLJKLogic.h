// What the UnionPay payment view does without a window: the month's unpaid
// returns one record each, the payment of one record on the UnionPay page
// in the browser with its state kept "处理中" until the payer's answer and
// the office's feedback, and the update of the state afterwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_PayTaxViewPublic.h"
#include "f_TaxPayYLIntf.h"

namespace kv {

// SB0701 "综合所得预扣预缴表" … ; empty for another code.
std::string ReportKindName(const std::string& bblb);
// 0 "未缴款" … 6 "状态不明"; empty for another state.
std::string UnionPayStateText(int jkzt);

// Whether a stored record is listed: unpaid, failed, processing or of an
// unknown state; an unpaid or failed one only while its return is found
// and neither deducted nor on a bank-side voucher.
bool ListsStoredRecord(ITaxPayYLJkxxItem& record, IARU_DeclareInfos* declarations);

class TYLJKLogic {
public:
    TYLJKLogic();

    // Opens the address in the system browser; false when it did not open.
    std::function<bool(const std::string& url)> OpenPage;
    // The payer's answer after the page: 1 "支付完成", 2 "支付未完成", 0 closed.
    std::function<int()> AskPaid;

    // The month's arrears and the stored records still to pay.
    void Load();
    int Count() const { return records_ ? records_->GetCount() : 0; }
    IPtr<ITaxPayYLJkxxItem> Record(int index) const;
    // Columns 1 to 6 of the grid.
    static std::string CellText(ITaxPayYLJkxxItem& record, int column);
    std::string MonthLabel() const;
    // "更新状态" has something to update.
    bool CanFeedBack() const { return Count() > 0; }

    // "立即缴款" of the ticked records; true when the list is to load again.
    bool Pay(const std::vector<ITaxPayYLJkxxItem*>& selected);
    // "更新状态" of the ticked records; true when the list is to load again.
    bool FeedBack(const std::vector<ITaxPayYLJkxxItem*>& selected);

private:
    bool LoadStored(ITaxPayYLManager& manager);
    void OpenYLUrl(ITaxPayYLManager& manager, ITaxPayYLJkxxItem& record, const std::string& content);

    IPtr<ITaxPayYLJkxxItems> records_;
    std::string month_;
};

}  // namespace kv
