// The payment result of a filed YKYJ return: the tax office tells with
// NM002 what is still to pay and how each voucher stands, and the record
// takes the payment mark and the text for the user.
#include <nlohmann/json.hpp>

#include "f_ARU_YKYJ_DeclareExchange.h"
#include "f_JsonLimit.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_PaymentStateRule.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr int kToPay = 0, kUnknown = 6;

const TYKYJDeclareManager::TActionCheck kPaymentCheck{
    .Action = daNull,
    .RefusedText = "",
    .MissingLog = "TYKYJDeclareManager.GetTaxPaymentResult ADeclareInfo未实现预扣预缴申报信息类型。",
    .MissingLogNamesReason = false,
    .OtherKindLog = "TYKYJDeclareManager.GetTaxPaymentResult ADeclareInfo未实现预扣预缴申报信息类型。"};

struct TPaymentTexts {
    const char* Plain;    // paid, or nothing due
    const char* ToPay;
    const char* Unknown;
};

// Mode 1 speaks of the filing (SBFKXX), mode 2 of the payment (KKFKXX).
const TPaymentTexts kFilingTexts{"申报成功。", "申报成功，请及时缴纳税款。",
                                 "申报成功，请及通过税款缴纳功能查询是否有欠税信息并及时缴纳税款。"};
const TPaymentTexts kPaymentTexts{
    "缴款状态更新成功。", "缴款状态更新成功，请及时缴纳税款。",
    "缴款状态未获取到，请确认账户是否扣款成功或联系税局查询缴款情况。若缴款成功，请更新缴款结果（建议第二天更新）。"
    "若缴款失败，请重新缴款。"};

std::string PaymentText(int mark, const TPaymentTexts& texts) {
    return mark == kToPay ? texts.ToPay : mark == kUnknown ? texts.Unknown : texts.Plain;
}

}  // namespace

int TYKYJDeclareManager::GetTaxPaymentResult(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.GetTaxPaymentResult");
    try {
        IPtr<IYKYJDeclareInfo> ykyj = ActionableRecord(record, kPaymentCheck);
        return ykyj ? DoGetTaxPaymentResult(ykyj.get(), 2, ProgressViewOrDefault(progress).get()) : -1;
    } catch (const std::exception& e) {
        return Failed("GetTaxPaymentResult", e), -1;
    }
}

int TYKYJDeclareManager::DoGetTaxPaymentResult(IYKYJDeclareInfo* record, int mode, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.DoGetTaxPaymentResult");
    try {
        FLastError->Clear();
        IPtr<IARU_DeclareInfo> work = NewDeclareInfo();
        work->AssignFrom(record);
        const std::string request = json{{"nsrlxDm", "1"},
                                         {"btzdwdjxh", ""},
                                         {"nsrdah", GetGlobalKjywrInfo()->GetDJXH()},
                                         {"sbxh", work->GetSBXH()}}
                                        .dump();
        bool rejected = false;
        std::string answerText;
        if (!DoSendRequestJSon("NM002", rejected, answerText, request)) {
            LogError("[TYKYJDeclareManager.DoGetTaxPaymentResult]  " + FLastError->GetErrorMsg());
            return -1;
        }
        TPaymentResultAnswer answer;
        if (!ReadPaymentResultAnswer(answerText, answer)) {
            FLastError->SetError(1, "没有返回明细状态。");
            LogError("[TYKYJDeclareManager.DoGetTaxPaymentResult]没有返回明细状态。");
            return -1;
        }
        const int mark = PaymentOutcome(answer).KKFKBZ;
        work->SetKKFKXX("");
        if (mode == 1)
            work->SetSBFKXX(PaymentText(mark, kFilingTexts));
        else
            work->SetKKFKXX(PaymentText(mark, kPaymentTexts));
        work->SetKKFKBZ(mark);
        // The record and the payment table change together.
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        if (SaveDeclareInfo(work.get()) != 0 || (mode == 2 && UpdateJKZB(work.get()) != 0)) return -1;
        if (!transaction.Commit()) {
            DatabaseFailed("DoGetTaxPaymentResult 执行SQL【%s】异常，原因：%s。", "COMMIT",
                           db->GetLastError());
            return -1;
        }
        record->AssignFrom(work.get());
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoGetTaxPaymentResult", e), -1;
    }
}

}  // namespace kv
