// The payment result of a filed XSGZR return: the tax office tells with
// NM002 what is still to pay and how each voucher stands, and the record
// takes the payment mark and the text for the user.

#include "f_ARU_XSGZR_DeclareImpl.h"

namespace kv {
namespace {

constexpr const char* kOtherKindLog =
    "TARU_XSGZR_DeclareManager.GetTaxPaymentResult ADeclareInfo未实现限售股申报信息类型。";

// A missing record counts as one of another kind.
const TActionCheck kPaymentCheck{daNull, "", kOtherKindLog, false, kOtherKindLog};

}  // namespace

int TARU_XSGZR_DeclareManager::GetTaxPaymentResult(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TARU_XSGZR_DeclareManager.GetTaxPaymentResult");
    try {
        FLastError->Clear();
        return CheckAction(record, kPaymentCheck)
                   ? DoGetTaxPaymentResult(record, 2, ProgressViewOrDefault(progress).get())
                   : -1;
    } catch (const std::exception& e) {
        return Failed("GetTaxPaymentResult", e), -1;
    }
}

int TARU_XSGZR_DeclareManager::DoGetTaxPaymentResult(IARU_DeclareInfo* record, int mode, IProgressView*) {
    KV_TRACE("TARU_XSGZR_DeclareManager.DoGetTaxPaymentResult");
    try {
        return FetchPaymentResult(record, mode);
    } catch (const std::exception& e) {
        return Failed("DoGetTaxPaymentResult", e), -1;
    }
}

}  // namespace kv
