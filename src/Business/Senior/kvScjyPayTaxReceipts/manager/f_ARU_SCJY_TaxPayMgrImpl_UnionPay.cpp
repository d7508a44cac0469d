// Around a payment: whether a payable record can be paid at all, and the
// data of the UnionPay page of one record (NR010), whose refusals the
// user is told in words they can act on.
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_JsonLimit.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

struct TUnionPayRefusal {
    const char* Code;
    const char* Text;
};
constexpr TUnionPayRefusal kUnionPayRefusals[] = {
    {"LW_WBJR_KP_UNION_PAY_LOCKED",
     "因您之前在银联缴款界面未成功缴款，造成银联端锁定，您可通过【订单管理】作废订单后再缴款。"},
    {"LW_WBJR_KP_PAYED", "该笔记录已缴款成功，无需再次缴款。"},
    {"LW_WBJR_KP_EXISTS_SP", "该笔申报记录已打印了银行端缴款凭证，不可使用银联缴款。"},
};
constexpr const char* kUnionPayFailed = "缴款失败，请稍候再缴款。";

const char* RefusalText(const std::string& code) {
    for (const TUnionPayRefusal& r : kUnionPayRefusals)
        if (code == r.Code) return r.Text;
    return kUnionPayFailed;
}

}  // namespace

int TSCJYTaxPayManager::CheckCanPayTax(ISCJYTaxPayItem* item) {
    KV_TRACE("TSCJYTaxPayManager.CheckCanPayTax");
    try {
        FLastError->Clear();
        if (!item) return -1;
        if (!item->GetTZZItem()) {
            FLastError->SetError(1, item->GetXMStr() + "在该属期内已失效，无法进行缴税，请确认。如确认已失效，请尽快作废申报表。");
            return -1;
        }
        if (item->GetJKLX() != 1) return 0;
        IPtr<ISCJYSFXYItems> agreements = item->GetSCJYSFXYItems();
        if (agreements && agreements->FindItem(item->GetSFXYDJUUID())) return 0;
        const bool none = !agreements || agreements->GetCount() == 0;
        FLastError->SetError(1, "\n\r" + item->GetXMStr() +
                                    (none ? " 没有三方协议信息！" : " 请先在三方协议账户所在列选择需要缴款的三方协议！"));
        return -1;
    } catch (const std::exception& e) {
        LogError(std::string("[TSCJYTaxPayManager.CheckCanPayTax]") + e.what());
        return -1;
    }
}

int TSCJYTaxPayManager::PayTax_YL(ISCJYTaxPayItem* item, std::string& data, IProgressView* progressView) {
    constexpr const char* tag = "[TSCJYTaxPayManager.PayTax_YL]";
    return Guarded("TSCJYTaxPayManager.PayTax_YL", [&] {
        FLastError->Clear();
        data.clear();
        const TSCJYProgress progress(progressView, "正在发送缴款请求");
        progress.Position(50);
        if (!item) throw Exception("缴款记录为空。");
        IPtr<INsrItem> person = StaffRecord(item->GetNSRID());
        if (!person) {
            NoInvestor(item->GetNSRID(), tag);
            return -1;
        }
        const ojson request = {{"requestId", GetGlobalBaseFuncs()->NewUniqueID()},
                               {"nsrdah", person->GetZRRDZDAH()},
                               {"nsrMc", item->GetXMStr()},
                               {"jyqdDm", "13"},
                               {"yhhbDm", ""},
                               {"yhyywdDm", ""},
                               {"yhzh", ""},
                               {"nsrlxDm", "0"},
                               {"tqjnly", item->GetTQJKYY()},
                               {"kpSkDTOs", ArrearsEntries(*item, false)}};
        std::string answerText;
        int result = 0;
        json answer;
        if (!PostNow("NR010", request.dump(), answerText)) {
            result = 1;
            answer = ParseJsonLimited(answerText);
            if (!answer.is_object()) {
                LogError(tag + FLastError->GetErrorMsg());
                return 1;
            }
            if (JsonText(answer, "type") != "SUCCESS") {
                FLastError->SetError(1, RefusalText(JsonText(answer, "errorCode")));
                LogError(tag + FLastError->GetErrorMsg());
                return 1;
            }
        } else {
            answer = ParseJsonLimited(answerText);
        }
        const std::string content = AnswerDataText(answer);
        if (answerText.empty() || answerText == "null" || content.empty()) {
            FLastError->SetError(1, "没有返回银联信息。");
            LogError(std::string(tag) + "没有返回银联信息。");
            return result == 1 ? 1 : -1;
        }
        FLastError->Clear();
        data = content;
        return 0;
    });
}

}  // namespace kv
