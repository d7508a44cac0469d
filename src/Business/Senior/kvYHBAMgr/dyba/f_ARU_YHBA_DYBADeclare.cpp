// Filing deferred-tax heads (lock, load and check the rows, body, envelope,
// NO007, cancel on failure) and fetching their feedback (NO008) into the
// heads' marks.
#include "f_ARU_YHBA_DYBABodies.h"
#include "f_ARU_YHBA_DYBADeclareInfo.h"
#include "f_ARU_YHBA_DYBAItem.h"
#include "f_ARU_YHBA_DYBAManager.h"
#include "f_ARU_YHBA_Envelope.h"
#include "f_BaseFuncsIntf.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr int kLockForFiling = 7001;
constexpr const char* kNoRows = "明细数据为空不能申报。";
constexpr const char* kReportSeparator = "==========================================";

// Moves the head's marks by the event.
void ApplyToHead(IARU_YHBA_DYBADeclareItem& head, TYHBAFilingEvent event, const TYHBAEventData& data) {
    TYHBAFilingMarks marks = DYBAHeadMarks(head);
    ApplyFilingEvent(marks, event, data);
    SetDYBAHeadMarks(head, marks);
}

// What the peer answered a feedback request of a filing sent at that time.
// A request that the peer refused outright (another code than "10042" or
// "10043" on an error answer) is a refusal of the filing, unless it says
// the office holds none of it while the office may still be working it
// in; nothing readable is a lost answer.
TYHBAAnswer FeedbackAnswer(INetInfo& info, bool sent, TDateTime filed) {
    TYHBAAnswer answer = ReadYHBAAnswer(info.GetRespText());
    if (sent || answer.Kind == TYHBAAnswerKind::Unreadable || answer.Kind == TYHBAAnswerKind::Pending ||
        answer.Kind == TYHBAAnswerKind::Refused)
        return answer;
    if (answer.Message.empty()) answer.Message = info.GetErrorMessage();
    answer.Kind = YHBAStillBeingWorkedIn(answer.Message, filed) ? TYHBAAnswerKind::Pending : TYHBAAnswerKind::Refused;
    return answer;
}

}  // namespace

// ---- filing ---------------------------------------------------------------------------

int TARU_YHBA_DYBAManager::Declare(IARU_YHBA_DYBADeclareItems* heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_DYBAManager.Declare");
    try {
        if (!heads || heads->GetCount() == 0) {
            LogError("申报失败，请选择待申报的报表。");
            FLastError->SetError(1, "申报失败。请选择待申报的报表。");
            return -1;
        }
        FLastError->Clear();
        FDeclareMessage.clear();
        const int count = heads->GetCount();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在申报，请稍候...", count, "进度");
        bool abnormal = false;
        for (int i = 0; i < count; ++i) {
            view->SetText(Format("正在处理[%d/%d]", {i + 1, count}));
            view->SetPosition(i + 1);
            view->ProcessMessages();
            IPtr<IARU_YHBA_DYBADeclareItem> head = heads->GetDeclareItem(i);
            const int result = head ? DoDeclare(*head) : -1;
            if (result == -1) return -1;
            abnormal = abnormal || result == 1;
        }
        if (abnormal && !FDeclareMessage.empty()) {
            FLastError->SetError(1, FDeclareMessage);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("Declare", e);
    }
}

int TARU_YHBA_DYBAManager::DoDeclare(IARU_YHBA_DYBADeclareItem& head) {
    KV_TRACE("TARU_YHBA_DYBAManager.DoDeclare");
    try {
        // Sent before and not yet answered: only its feedback may free it.
        if (AwaitsFeedback(DYBAHeadMarks(head))) {
            FLastError->SetError(1, kYHBAAwaitingFeedbackText);
            return -1;
        }
        if (!LockSBB(head, kLockForFiling)) {
            LogError("申报失败，锁定申报表出错。");
            FLastError->SetError(1000001, "申报失败，锁定申报表出错。");
            return -1;
        }
        json envelope = json::object();
        const int generated = GenerateDeclareReport(head, envelope);
        if (generated != 0) {
            CancelSBFKBZ(head);
            return generated;
        }
        switch (SendNetDeclareRequestJson(envelope)) {
            case TYHBASending::Sent: return 0;
            case TYHBASending::Refused: CancelSBFKBZ(head); return -1;
            // The head stays locked under this serial: its feedback says
            // whether the tax authority holds the filing.
            case TYHBASending::Unanswered: return -1;
        }
        return -1;
    } catch (const std::exception& e) {
        return Failed("DoDeclare", e);
    }
}

bool TARU_YHBA_DYBAManager::LockSBB(IARU_YHBA_DYBADeclareItem& head, int code) {
    try {
        const int fkbz = head.GetFKBZ();
        ApplyToHead(head, TYHBAFilingEvent::Lock, {Now(), GetGlobalBaseFuncs()->NewGuidText(), {}, {}});
        if (code != kLockForFiling) head.SetFKBZ(fkbz);
        return SaveObject(&head, kSaveTypeUpdate) != -1;
    } catch (const std::exception& e) {
        Failed("LockSBB", e);
        return false;
    }
}

void TARU_YHBA_DYBAManager::CancelSBFKBZ(IARU_YHBA_DYBADeclareItem& head) {
    try {
        ApplyToHead(head, TYHBAFilingEvent::Cancel, {Now(), {}, {}, {}});
        // The reason of the cancelled filing stays the error to show.
        TYHBAKeptError reason(*FLastError);
        SaveObject(&head, kSaveTypeUpdate);
    } catch (const std::exception& e) {
        LogMethodError("TARU_YHBA_DYBAManager.CancelSBFKBZ", e);
    }
}

int TARU_YHBA_DYBAManager::GenerateDeclareReport(IARU_YHBA_DYBADeclareItem& head, json& envelope) {
    KV_TRACE("TARU_YHBA_DYBAManager.GenerateDeclareReport");
    try {
        TARU_YHBA_DYBAItemManager* manager = KindManager(head.GetBALB());
        if (!manager) {
            FLastError->SetError(1, Format("%s不是有效的报表类别。", {head.GetBALB()}));
            return -1;
        }
        IPtr<IARU_YHBA_DYBAQueryCondition> condition = NewQueryCondition();
        condition->SetBALB(head.GetBALB());
        condition->SetWYID(head.GetWYID());
        IPtr<IARU_YHBA_DYBAItems> rows;
        if (manager->LoadObjects(rows, condition.get(), nullptr) != 0) {
            FLastError->Assign(manager->GetLastError().get());
            return -1;
        }
        if (const int checked = CheckNsrZT(head, rows.get()); checked != 0) return checked;
        if (rows->GetCount() == 0) {
            FLastError->SetError(1, kNoRows);
            return -1;
        }
        if (rows->SortBy("ZZLX", "ZZHM", true, true) != 0) {
            FLastError->SetError(1, "明细数据排序失败。");
            return -1;
        }
        return DoGenerateDeclareFileJSon(head, rows.get(), envelope);
    } catch (const std::exception& e) {
        return Failed("GenerateDeclareReport", e);
    }
}

int TARU_YHBA_DYBAManager::CheckNsrZT(IARU_YHBA_DYBADeclareItem& head, IARU_YHBA_DYBAItems* rows) {
    try {
        if (!rows) {
            FLastError->SetError(1, "明细数据出错");
            return -1;
        }
        std::string lines;
        int count = 0;
        for (int i = 0; i < rows->GetCount(); ++i) {
            IPtr<INsrItem> nsr = rows->GetDYBAItem(i)->GetNSR();
            if (!nsr || nsr->GetNSRZT() != 1) continue;
            ++count;
            lines += (lines.empty() ? "" : "\r\n") +
                     Format("姓名[%s]证件类型[%s]证件号码[%s]，人员状态为[非正常]",
                            {nsr->GetXM(), GetZZLXCodeDict()->GetNameByCode(nsr->GetZZLX()).Text(), nsr->GetZZHM()});
        }
        if (count == 0) return 0;
        const std::string report =
            Format("[%s]中存在[%d]个[非正常]人员数据，请修改:",
                   {DYBAFilingKinds()->GetNameByCode(head.GetBALB()).Text(), count}) + "\r\n" + lines;
        FDeclareMessage = FDeclareMessage.empty() ? report
                                                  : FDeclareMessage + "\r\n" + kReportSeparator + "\r\n" + report;
        return 1;
    } catch (const std::exception& e) {
        return Failed("CheckNsrZT", e);
    }
}

int TARU_YHBA_DYBAManager::DoGenerateDeclareFileJSon(IARU_YHBA_DYBADeclareItem& head, IARU_YHBA_DYBAItems* rows,
                                                     json& envelope) {
    try {
        if (!rows || rows->GetCount() == 0) {
            LogError(std::string("TARU_YHBA_DYBAManager.DoGenerateDeclareFileJSon ") + kNoRows);
            FLastError->SetError(1, kNoRows);
            return -1;
        }
        const TDYBAHeadKind* kind = DYBAHeadKind(head.GetBALB());
        const TDYBABodyWriter writer = DYBABodyWriter(head.GetBALB());
        json body;
        if (!kind || !writer || !writer(&head, rows, body, *FLastError)) return -1;
        envelope = YHBAFilingEnvelope({kind->Filing, head.GetYBLSH(), "0", MonthPeriod(head.GetSDYF())}, body);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoGenerateDeclareFileJSon", e);
    }
}

TYHBASending TARU_YHBA_DYBAManager::SendNetDeclareRequestJson(const json& envelope) {
    KV_TRACE("TARU_YHBA_DYBAManager.SendNetDeclareRequestJson");
    try {
        const TYHBASending sending = SendYHBAFiling(envelope.dump(), *FLastError);
        if (sending != TYHBASending::Sent) LogError(Format("申报结果:[%s]", {FLastError->GetErrorMsg()}));
        return sending;
    } catch (const std::exception& e) {
        // The channel reports its own failures: what raises here never left.
        Failed("SendNetDeclareRequestJson", e);
        return TYHBASending::Refused;
    }
}

// ---- feedback -------------------------------------------------------------------------

int TARU_YHBA_DYBAManager::FeedBack(IARU_YHBA_DYBADeclareItems* heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_DYBAManager.FeedBack");
    try {
        if (!heads || heads->GetCount() == 0) {
            FLastError->SetError(1, "参数异常，待反馈数据列表为空。");
            return -1;
        }
        return DoFeedBack(*heads, *ProgressViewOrDefault(progress));
    } catch (const std::exception& e) {
        return Failed("FeedBack", e);
    }
}

int TARU_YHBA_DYBAManager::DoFeedBack(IARU_YHBA_DYBADeclareItems& heads, IProgressView& progress) {
    KV_TRACE("TARU_YHBA_DYBAManager.DoFeedBack");
    try {
        std::string text;
        TProgressScope scope(progress, "正在获取反馈，请稍候...", 100, "进度");
        const int count = heads.GetCount();
        for (int a = 1; a <= count; ++a) {
            IPtr<IARU_YHBA_DYBADeclareItem> head = heads.GetDeclareItem(a - 1);
            if (!head) continue;
            const std::string line =
                Format("备案时间：%s", {FormatDateTime("yyyy-mm-dd hh:nn:ss", head->GetDYBASJ())});
            text += "\r\n" + line + FeedBackOne(*head);
            progress.SetPosition(100 / count * a);
            progress.ProcessMessages();
        }
        SetMessageFileError(*FLastError, text);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoFeedBack", e);
    }
}

// The text the feedback reports for one head after its line.
std::string TARU_YHBA_DYBAManager::FeedBackOne(IARU_YHBA_DYBADeclareItem& head) {
    if (FeedbackSettled(DYBAHeadMarks(head))) return head.GetFKXX();
    const TDYBAHeadKind* kind = DYBAHeadKind(head.GetBALB());
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = cloud->NewNetInfo(kYHBAFeedbackCode);
    if (!info) return cloud->GetErrorInfo()->GetErrorMsg();
    info->SetReqText(kind ? YHBAFeedbackRequest(kind->Filing, head.GetYBLSH()).dump()
                          : json{{"yblsh", head.GetYBLSH()},
                                 {"djxh", GetGlobalKjywrInfo()->GetDJXH()},
                                 {"bblb", ""},
                                 {"ywlxDm", ""}}
                                .dump());
    const bool sent = cloud->HttpPost(info.get()) == 0;
    const TYHBAAnswer answer = FeedbackAnswer(*info, sent, head.GetSBSJ());
    switch (answer.Kind) {
        case TYHBAAnswerKind::Unreadable:
            // The answer was lost on the way: the filing may have gone
            // through, so the head keeps waiting for feedback.
            return cloud->GetErrorInfo()->GetErrorMsg();
        case TYHBAAnswerKind::Pending:
        case TYHBAAnswerKind::NumberMissing: return YHBAAnswerText(answer);
        case TYHBAAnswerKind::Refused:
            ApplyToHead(head, TYHBAFilingEvent::Refused, {Now(), {}, answer.Message, {}});
            return SaveMarks(head);
        case TYHBAAnswerKind::Accepted: break;
    }
    // The filed marks go into a copy first: the head changes only once stored.
    IPtr<IARU_YHBA_DYBADeclareItem> copy = NewDYBADeclareItem(head.GetBALB());
    if (!copy || !copy->TryAssignFrom(&head, nullptr)) return "保存异常：反馈结果未能保存。";
    ApplyToHead(*copy, TYHBAFilingEvent::Accepted, {Now(), {}, {}, answer.Number});
    const std::string saved = SaveMarks(*copy);
    if (saved == copy->GetFKXX()) head.TryAssignFrom(copy.get(), nullptr);
    return saved;
}

// The head's FKXX once stored, else the reason it was not.
std::string TARU_YHBA_DYBAManager::SaveMarks(IARU_YHBA_DYBADeclareItem& head) {
    if (SaveObject(&head, kSaveTypeUpdate) == 0) return head.GetFKXX();
    const std::string reason = FLastError->GetErrorMsg();
    return reason.empty() ? "保存异常：反馈结果未能保存。" : reason;
}

}  // namespace kv
