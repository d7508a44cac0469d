#include "f_ARU_YHBA_StatusFiling.h"

#include "f_ARU_YHBA_Envelope.h"
#include "f_BaseFuncsIntf.h"
#include "f_DBIntf.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kCRLF = "\r\n";

std::string Prop(IBusinessObject& head, const char* name) { return head.GetPropAsTextByName(name); }
int32_t Status(IBusinessObject& head) { return int32_t(StrToIntDef(Prop(head, "SBZT"), 0)); }
void SetStatus(IBusinessObject& head, int32_t status) { head.SetPropAsTextByName("SBZT", std::to_string(status)); }

int Result(int failures, int total) { return failures == 0 ? 0 : failures == total ? -1 : 1; }

IPtr<IBusinessObject> HeadAt(IItems& heads, int index) {
    IPtr<IBusinessObject> head = Supports<IBusinessObject>(heads.GetItem(index));
    if (!head) throw Exception(Format("第%d条申报数据无效。", {index + 1}));
    return head;
}

}  // namespace

int StoreRenumberedAtomically(IErrorInfo& error, const std::function<int()>& renumber,
                              const std::function<int()>& store, const std::function<void()>& restore) {
    TDBTransaction transaction(GetGlobalDBMechanism().get());
    if (!transaction.Began()) {
        error.SetError(1000002, kDBOperationFailed);
        return -1;
    }
    if (renumber() == 0 && store() == 0 && transaction.Commit()) return 0;
    if (error.GetErrorMsg().empty()) error.SetError(1000002, kDBOperationFailed);
    restore();
    return -1;
}

std::string TYHBAStatusFiler::Name(const char* method) const { return std::string(FKind.Manager) + "." + method; }

int TYHBAStatusFiler::Failed(const char* method, const std::exception& e) {
    const std::string text = "[" + Name(method) + "]" + e.what();
    LogError(text);
    FError.SetError(1000001, text);
    return -1;
}

// ---- filing --------------------------------------------------------------------------

int TYHBAStatusFiler::Walk(const char* method, IItems* heads, IProgressView* progress, const char* title,
                           bool lastFirst, const TStep& step) {
    KV_TRACE(Name(method));
    try {
        FError.Clear();
        if (!heads) return -1;
        const int total = heads->GetCount();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        std::string summary;
        int failures = 0;
        {
            TProgressScope scope(*view, title, total, "进度");
            for (int k = 0; k < total; ++k)
                if (!step(*heads, lastFirst ? total - 1 - k : k, *view, summary)) ++failures;
        }
        SetMessageFileError(FError, summary);
        return Result(failures, total);
    } catch (const std::exception& e) {
        return Failed(method, e);
    }
}

int TYHBAStatusFiler::Declare(IItems* heads, IProgressView* progress) {
    // Last to first: a refused head leaves the list without moving the ones still to come.
    return Walk("Declare", heads, progress, "正在发送申报", true,
                [this](IItems& list, int n, IProgressView& view, std::string& summary) {
                    view.SetText(Format("正在发送申报[%d/%d]", {n + 1, list.GetCount()}));
                    view.SetPosition(n + 1);
                    view.ProcessMessages();
                    IPtr<IBusinessObject> head = HeadAt(list, n);
                    std::string refusal;
                    if (!CanDeclare(*head, refusal)) {
                        summary += refusal + kCRLF + kCRLF;
                        list.Delete(n);
                        return false;
                    }
                    return DoDeclare(*head) != -1;
                });
}

bool TYHBAStatusFiler::CanDeclare(IBusinessObject& head, std::string& msg) {
    KV_TRACE(Name("CanDeclare"));
    msg.clear();
    const int32_t status = Status(head);
    if (status == 1 || status == 2) {
        msg = Format("申报记录号【%s】已申报，请勿重复申报。", {Prop(head, "SBJLH")});
        return false;
    }
    if (!FKind.PersonsKnown(head)) {
        msg = Format("申报记录号【%s】申报失败，详细信息如下：存在异常的人员数据，人员信息不存在，不允许申报。",
                     {Prop(head, "SBJLH")});
        return false;
    }
    return true;
}

int TYHBAStatusFiler::DoDeclare(IBusinessObject& head) {
    KV_TRACE(Name("DoDeclare"));
    try {
        const std::string yblsh = GetGlobalBaseFuncs()->NewGuidText();
        const std::string request =
            YHBAFilingEnvelopeOfText({FKind.Kind, yblsh, Prop(head, "SBLX"), MonthPeriod(Prop(head, "SDYF"))},
                                     FKind.Body(head))
                .dump();
        const std::string status = Prop(head, "SBZT"), previous = Prop(head, "YBLSH");
        const auto restore = [&] {
            head.SetPropAsTextByName("SBZT", status);
            head.SetPropAsTextByName("YBLSH", previous);
        };
        // Stored as being processed under the new serial before it goes: a
        // run that ends meanwhile leaves the head waiting for feedback.
        SetStatus(head, 1);
        head.SetPropAsTextByName("YBLSH", yblsh);
        if (FKind.Store(head) != 0) {
            restore();
            return -1;
        }
        switch (SendYHBAFiling(request, FError)) {
            case TYHBASending::Sent: break;
            case TYHBASending::Refused: {
                // It never reached the tax authority or was refused there:
                // it is not being processed anywhere.
                restore();
                TYHBAKeptError reason(FError);
                FKind.Store(head);
                return -1;
            }
            case TYHBASending::Unanswered:
                head.SetPropAsTextByName("FKXX", kYHBAUnansweredText);
                FKind.Store(head);
                return -1;
        }
        head.SetPropAsTextByName("FKXX", GetGlobalCloudNetManager()->GetErrorInfo()->GetErrorMsg());
        return FKind.Store(head);
    } catch (const std::exception& e) {
        return Failed("DoDeclare", e);
    }
}

// ---- feedback ------------------------------------------------------------------------

int TYHBAStatusFiler::Feedback(IItems* heads, IProgressView* progress) {
    return Walk("Feedback", heads, progress, "正在获取反馈", false,
                [this](IItems& list, int i, IProgressView& view, std::string& summary) {
                    view.SetText(Format("正在获取反馈[%d/%d]", {i + 1, list.GetCount()}));
                    view.SetPosition(i + 1);
                    view.ProcessMessages();
                    IPtr<IBusinessObject> head = HeadAt(list, i);
                    const std::string number = Prop(*head, "SBJLH");
                    std::string refusal;
                    if (!CanFeedback(*head, refusal)) {
                        summary += refusal + kCRLF + kCRLF;
                        return false;
                    }
                    switch (DoFeedback(*head)) {
                        case TOutcome::Failed:
                            summary += Format("申报记录号【%s】获取反馈失败，详细信息如下：", {number}) +
                                       FError.GetErrorMsg() + kCRLF;
                            return false;
                        case TOutcome::Pending:
                            summary += Format("申报记录号【%s】申报处理中。", {number}) +
                                       (FKind.PendingTakesMessage ? Prop(*head, "FKXX") : std::string()) + kCRLF;
                            return true;
                        case TOutcome::Filed: break;
                    }
                    summary += Format("申报记录号【%s】申报成功。", {number}) + FError.GetErrorMsg() + kCRLF;
                    return true;
                });
}

bool TYHBAStatusFiler::CanFeedback(IBusinessObject& head, std::string& msg) {
    KV_TRACE(Name("CanFeedback"));
    const int32_t status = Status(head);
    if (status != 0 && status != 3) return true;
    msg = Format("申报记录号【%s】未申报或申报失败，不可获取反馈，请确认业务数据后重新发起申报。", {Prop(head, "SBJLH")});
    return false;
}

TYHBAStatusFiler::TOutcome TYHBAStatusFiler::DoFeedback(IBusinessObject& head) {
    KV_TRACE(Name("DoFeedback"));
    try {
        FError.Clear();
        const std::string yblsh = Prop(head, "YBLSH");
        if (yblsh.empty() && Status(head) == 2) return TOutcome::Filed;
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        IPtr<INetInfo> info = cloud->NewNetInfo(kYHBAFeedbackCode);
        if (!info) {
            FError.Assign(cloud->GetErrorInfo().get());
            return TOutcome::Failed;
        }
        info->SetReqText(YHBAFeedbackRequest(FKind.Kind, yblsh).dump());
        const bool posted = cloud->HttpPost(info.get()) == 0;
        const std::string answerText = info->GetRespText();
        if (answerText.empty()) {
            // Nothing came back: the filing may still be processed.
            FError.SetError(1, kYHBANoAnswer);
            head.SetPropAsTextByName("FKXX", kYHBANoAnswer);
            FKind.Store(head);
            return TOutcome::Failed;
        }
        if (!posted) return Refused(head, cloud->GetErrorInfo()->GetErrorMsg());
        const TYHBAAnswer answer = ReadYHBAAnswer(answerText);
        if (answer.Code == "10042") {
            SetStatus(head, 1);
            head.SetPropAsTextByName("FKXX", FKind.PendingTakesMessage ? answer.Message : kYHBAProcessing);
            return Stored(head, TOutcome::Pending);
        }
        if (!answer.Number.empty() && answer.Number != "null") {
            head.SetPropAsTextByName("BABH", answer.Number);
            SetStatus(head, 2);
            return Stored(head, TOutcome::Filed);
        }
        return Refused(head, answer.Message);
    } catch (const std::exception& e) {
        Failed("DoFeedback", e);
        return TOutcome::Failed;
    }
}

// A refused filing gets a new number, so it can be sent again.
TYHBAStatusFiler::TOutcome TYHBAStatusFiler::Refused(IBusinessObject& head, const std::string& reason) {
    SetStatus(head, 3);
    head.SetPropAsTextByName("FKXX", reason);
    if (FKind.StoreRenumbered(head) == 0) FError.SetError(1, reason);
    return TOutcome::Failed;
}

TYHBAStatusFiler::TOutcome TYHBAStatusFiler::Stored(IBusinessObject& head, TOutcome outcome) {
    return FKind.Store(head) == 0 ? outcome : TOutcome::Failed;
}

}  // namespace kv
