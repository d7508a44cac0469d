// The outcome of asynchronous payments: each batch's state asked with NM002
// and stored with its declaration, one transaction per batch; and, before a
// payment, whether the period holds anything to pay.
#include "f_PaymentStateRule.h"
#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3Lists.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;

constexpr const char* kNoDetailState = "没有返回明细状态。";
constexpr const char* kUnknownStateText =
    "缴款状态不明，请确认账户是否扣款成功或联系税局查询缴款情况。若缴款成功，可从申报表报送界面更新缴款结果（建议第二天更新）。"
    "若缴款失败，请重新缴款。";
constexpr const char* kUndeclaredText = "申报未完成，暂无需缴款。";
constexpr const char* kPaidText = "缴款已经完成，暂无需缴款。";
constexpr const char* kNothingDueText = "税款不足一元，无需缴款。";
constexpr const char* kProcessingText = "缴款未完成，请点击【更新状态】按钮查询缴款结果。";
constexpr const char* kUnansweredText = "缴款结果未知，请稍后更新状态。";

using TRecords = std::vector<IPtr<IARU_DeclareInfo>>;

bool Unsettled(const IARU_DeclareInfo& d) { return d.GetKKFKBZ() == psUnpaid || d.GetKKFKBZ() == psFailed; }

}  // namespace

int TTaxPayG3Manager::DoFeedBackOnQDSY(ITaxPayG3PCItem* batch, IProgressView*) {
    constexpr const char* name = "TTaxPayG3Manager.DoFeedBackOnQDSY";
    return Guarded(name, [&] {
        if (!batch) throw Exception("缴款批次为空。");
        if (batch->GetSBXH().empty()) {
            // NM002 names a declaration by its SBXH: such a batch cannot be asked.
            FLastError->SetError(1, BatchName(*batch) + "没有申报序号，暂无法查询缴款状态，请稍后更新状态。");
            return 2;
        }
        const json request = {
            {"nsrlxDm", "1"}, {"nsrdah", PaymentAgentDjxh()}, {"sbxh", batch->GetSBXH()}, {"btzdwdjxh", ""}};
        std::string answerText;
        bool answered = false;
        if (!Post(GetGlobalCloudNetManager().get(), "NM002", request.dump(), answerText, &answered)) {
            if (answered) return -1;
            // The payment may have gone through: nothing is stored, the
            // batch is asked again later.
            const std::string why = FLastError->GetErrorMsg();
            FLastError->SetError(1, BatchName(*batch) + "，缴款结果未知" + (why.empty() ? "" : "（" + why + "）") +
                                        "，请稍后更新状态。");
            return kPaymentUnanswered;
        }
        TPaymentResultAnswer answer;
        if (!ReadPaymentResultAnswer(answerText, answer)) {
            FLastError->SetError(1, kNoDetailState);
            LogError(std::string("[") + name + "] " + kNoDetailState);
            return -1;
        }
        const TPaymentOutcome outcome = PaymentOutcome(answer);
        // Unpaid while the office may still be carrying out the payment
        // request says nothing yet: the batch stays in processing.
        if (outcome.Result == -1 && batch->GetKKFHDM() == "003" && AwaitsOffice(batch)) {
            FLastError->SetError(1, BatchName(*batch) + "，" + kUnansweredText);
            return kPaymentUnanswered;
        }
        const int stored = InTransaction(name, [&] {
            IPtr<IARU_DeclareInfos> infos;
            if (LoadDeclareInfos(nullptr, infos) != 0 || !infos) return -1;
            IPtr<IARU_DeclareInfo> declaration = infos->GetDeclareInfo(infos->IndexOfWYSBH(batch->GetWYSBH()));
            if (!declaration) {
                FLastError->SetError(1, "未查询到对应的申报明细。");
                LogError(Format("TTaxPayG3Manager.DoFeedBackOnQDSY 唯一识别号【%s】无对应的申报明细。",
                                {batch->GetWYSBH()}));
                return -1;
            }
            declaration->SetKKFKBZ(outcome.KKFKBZ);
            declaration->SetKKFKXX("");
            if (SaveDeclareInfo(declaration.get()) != 0) return -1;
            IPtr<ITaxPayG3PCItems> alone = NewPCItems();
            const std::string before = batch->GetKKFHDM();
            batch->SetKKFHDM(outcome.KKFHDM);
            alone->Add(batch);
            if (UpdateJKZB(alone.get(), nullptr) == 0) return 0;
            batch->SetKKFHDM(before);
            return -1;
        });
        if (stored != 0) return -1;
        batch->SetJKZT(outcome.KKFKBZ);
        // The line the feedback's summary shows for this batch.
        if (outcome.Result == -1) FLastError->SetError(1, BatchName(*batch) + "，缴款未成功，请重新缴款。");
        if (outcome.Result == 2)
            FLastError->SetError(1, BatchName(*batch) + "，缴款状态不明，请稍后通过【更新状态】按钮更新缴款状态。");
        return outcome.Result;
    });
}

int TTaxPayG3Manager::FeedBack_YB(ITaxPayG3PCQueryCondition* condition, ITaxPayG3PCItems* items,
                                  IProgressView* progressView) {
    constexpr const char* name = "TTaxPayG3Manager.FeedBack_YB";
    return Guarded(name, [&] {
        FLastError->Clear();
        if (!condition && !items) return -1;
        const TProgressRun progress(progressView, "正在获取缴款反馈信息");
        progress.Step("正在获取缴款反馈信息", 20);
        IPtr<ITaxPayG3PCItems> batches(items);
        if (!batches) {
            condition->SetJKZT(psProcessing);
            if (LoadObjects(condition, batches, progress.View()) != 0) return -1;
        }
        if (batches->GetCount() == 0) {
            LogError("[TTaxPayG3Manager.FeedBack_YB] 没有需要获取反馈的数据！");
            FLastError->SetError(1, "没有需要获取反馈的数据！");
            return -1;
        }
        progress.Step("正在获取缴款反馈", 50);
        int failed = 0, unknown = 0, unanswered = 0;
        std::string summary;
        for (int i = 0; i < batches->GetCount(); ++i) {
            IPtr<ITaxPayG3PCItem> b;
            batches->GetItem(i, b);
            const int answer = DoFeedBackOnQDSY(b.get(), progress.View());
            if (answer == 0) continue;
            (answer == -1 ? failed : answer == 2 ? unknown : unanswered) += 1;
            summary += "\r\n" + FLastError->GetErrorMsg();
        }
        int result = 0;
        if (failed == 0 && unknown == 0 && unanswered == 0) {
            FLastError->SetError(1, "缴款成功！");
        } else if (failed == batches->GetCount()) {
            FLastError->SetError(1, "缴款失败！" + summary);
            result = -1;
        } else {
            // An unanswered query says nothing of the payment: never a failure.
            FLastError->SetError(1, (failed == 0 && unknown == 0 ? kUnansweredText : "缴款已完成！") + summary);
            result = 1;
        }
        GetGlobalVars()->WriteDKDJLog("用户进行了异步缴款反馈。");
        progress.Step("正在获取缴款反馈", 100);
        return result;
    });
}

int TTaxPayG3Manager::AutoFeedBack(ITaxPayG3PCQueryCondition* condition, bool& needToPay,
                                   IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.AutoFeedBack", [&] {
        FLastError->Clear();
        needToPay = true;
        if (!condition) throw Exception("缴款查询条件为空。");
        const TProgressRun progress(progressView, "正在获取缴款反馈信息");
        progress.Step("正在获取缴款反馈信息", 20);
        IPtr<IARU_DeclareInfos> infos;
        if (LoadDeclareInfos(condition, infos) != 0) return -1;

        TRecords all, undeclared, pending, paid, nothingDue, processing, unknown, payable;
        for (int i = 0; i < infos->GetCount(); ++i) {
            IPtr<IARU_DeclareInfo> d = infos->GetDeclareInfo(i);
            if (!d || d->GetSDYF() < condition->GetSDYF_Q() || d->GetSDYF() > condition->GetSDYF_Z() ||
                d->GetSBRS() == 0)
                continue;
            all.push_back(d);
            const int32_t state = d->GetKKFKBZ();
            if (Unsettled(*d) && (d->GetSBBZ() == 0 || d->GetSBBZ() == 1)) undeclared.push_back(d);
            else if (Unsettled(*d) && d->GetSBBZ() == 2) pending.push_back(d);
            else if (state == psPaid) paid.push_back(d);
            else if (state == psNothingDue) nothingDue.push_back(d);
            else if (state == psProcessing) processing.push_back(d);
            else if (state == psUnknown) unknown.push_back(d);
        }
        const std::string period = PeriodRangeName(condition->GetSDYF_Q(), condition->GetSDYF_Z());
        const auto nothingToPay = [&](const std::string& message) {
            FLastError->SetError(2002007, message);
            needToPay = false;
            progress.Step("正在获取缴款反馈信息", 100);
            return 0;
        };
        if (all.empty() || undeclared.size() == all.size()) {
            FLastError->SetError(2002007, period + kUndeclaredText);
            return -1;
        }
        if (paid.size() + nothingDue.size() + processing.size() + unknown.size() == all.size()) {
            if (nothingDue.size() == all.size()) return nothingToPay(period + kNothingDueText);
            if (!processing.empty()) return nothingToPay(period + kProcessingText);
            if (!unknown.empty()) return nothingToPay(period + kUnknownStateText);
            return nothingToPay(period + kPaidText);
        }
        if (!pending.empty()) {
            IPtr<IARU_DeclareInfos> asked(New<TARU_DeclareInfos>());
            for (const IPtr<IARU_DeclareInfo>& d : pending) asked->Add(d.get());
            if (DoFeedBack(asked.get()) != 0) return -1;
            for (size_t i = pending.size(); i-- > 0;) {
                IPtr<IARU_DeclareInfo> d = pending[i];
                TRecords* into = d->GetKKFKBZ() == psPaid         ? &paid
                                 : d->GetKKFKBZ() == psNothingDue ? &nothingDue
                                 : d->GetKKFKBZ() == psUnknown    ? &unknown
                                 : d->GetSBFKBZ() == 3            ? &payable
                                                                  : nullptr;
                if (!into) continue;
                into->push_back(d);
                pending.erase(pending.begin() + long(i));
            }
        }
        if (undeclared.size() + pending.size() == all.size()) {
            FLastError->SetError(2002007, period + kUndeclaredText);
            return -1;
        }
        if (!payable.empty()) {
            progress.Step("正在获取缴款反馈信息", 100);
            return 0;
        }
        std::string message;
        const auto lines = [&](const TRecords& records, const char* text) {
            for (const IPtr<IARU_DeclareInfo>& d : records)
                message += "\r\n" + PeriodName(d->GetSDYF()) + GetReportName(d->GetReportCode()) + text;
        };
        lines(paid, kPaidText);
        lines(nothingDue, kNothingDueText);
        lines(pending, kUndeclaredText);
        lines(undeclared, kUndeclaredText);
        lines(unknown, kUnknownStateText);
        return nothingToPay(message);
    });
}

}  // namespace kv
