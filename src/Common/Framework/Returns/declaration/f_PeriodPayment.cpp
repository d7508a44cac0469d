#include "f_PeriodPayment.h"

#include <algorithm>

#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_ReturnModules.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr int32_t kAccepted = 3, kPaid = 1;

Currency PaidOf(const IARU_DeclareInfo& filed) {
    return filed.GetSBFKBZ() == kAccepted && filed.GetKKFKBZ() == kPaid ? filed.GetYBTSE() : Currency();
}

}  // namespace

bool PeriodPaidBefore(const IARU_DeclareInfo& record, Currency& paid, std::string& why) {
    paid = Currency();
    const TReturnModule* module = ReturnModuleOf(record.GetReportCode());
    if (!module) {
        why = "不支持的报表类别：" + record.GetReportCode();
        return false;
    }
    const std::string sql = FormatSQL(
        "SELECT IFNULL(SUM(%s), 0) + 0.0 FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SBCS < %d AND SBFKBZ = %d "
        "AND KKFKBZ = %d",
        {module->Owed, module->DeclareTable, record.GetKJYWRID(), record.GetSDYF(), record.GetSBCS(), kAccepted, kPaid});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        why = "读取本所属期已缴税款失败：" + query->GetLastError();
        LogError("PeriodPaidBefore 执行SQL【" + sql + "】异常，原因：" + query->GetLastError());
        return false;
    }
    if (!query->Eof()) paid = query->GetFields()->GetField(0)->AsCurrency().Round(2);
    query->Close();
    return true;
}

Currency AmendmentPaidBefore(IARU_DeclareInfo* record) {
    Currency paid;
    std::string why;
    if (record && record->GetSBLX() == 1 && !PeriodPaidBefore(*record, paid, why)) throw Exception(why);
    return paid;
}

void TakePeriodPayment(IARU_DeclareInfo& record, Currency paid) {
    record.SetYKJSE(record.GetYKJSE() + paid);
    record.SetYBTSE(Max(Currency(), record.GetYBTSE() - paid));
}

bool ChargeOnlyTheDifference(IARU_DeclareInfo& record, std::string& why) {
    if (record.GetSBLX() != 1) return true;
    Currency paid;
    if (!PeriodPaidBefore(record, paid, why)) return false;
    TakePeriodPayment(record, paid);
    return true;
}

bool OwedAfterPeriodPayment(const IARU_DeclareInfo& record, Currency tax, Currency& owed, std::string& why) {
    Currency paid;
    if (record.GetSBLX() == 1 && !PeriodPaidBefore(record, paid, why)) return false;
    owed = Max(Currency(), tax - paid);
    return true;
}

void CarryPeriodPayment(const IARU_DeclareInfo& filed, IARU_DeclareInfo& amendment) {
    amendment.SetYKJSE(filed.GetYKJSE());
    amendment.SetYBTSE(filed.GetYBTSE());
    TakePeriodPayment(amendment, PaidOf(filed));
}

void TakeOfficeDue(IARU_DeclareInfo& record, Currency due) {
    due = Max(Currency(), due);
    record.SetYKJSE(record.GetYKJSE() + record.GetYBTSE() - due);
    record.SetYBTSE(due);
}

void SpreadPeriodPayment(const std::vector<TPaymentLine>& lines, Currency paid) {
    if (lines.empty() || paid <= Currency()) return;
    for (const TPaymentLine& line : lines) {
        const Currency covered = std::min(paid, Max(Currency(), *line.ToPay));
        *line.ToPay -= covered;
        *line.Paid += covered;
        paid -= covered;
    }
    *lines.front().Paid += paid;
}

}  // namespace kv
