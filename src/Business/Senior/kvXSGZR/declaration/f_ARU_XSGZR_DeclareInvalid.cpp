// Invalidation of a filed XSGZR return: the tax office is asked with ND005;
// an accepted invalidation leaves the month an unfiled normal return under
// the next version, a refused one keeps the return with the reason.

#include "f_ARU_XSGZR_DeclareImpl.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kRefused = "当前申报记录不可执行作废操作。";

const TActionCheck kInvalidCheck{
    daCancel,
    kRefused,
    "TARU_XSGZR_DeclareManager.InvalidDeclare ADeclareInfo = nil，提示：",
    true,
    "TARU_XSGZR_DeclareManager.InvalidDeclare ADeclareInfo ADeclareInfo未实现限售股转让所得申报信息类型。",
    "作废申报参数异常。"};

}  // namespace

int TARU_XSGZR_DeclareManager::InvalidDeclare(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TARU_XSGZR_DeclareManager.InvalidDeclare");
    try {
        FLastError->Clear();
        if (!CheckAction(record, kInvalidCheck)) return -1;
        // Only the month's current version is invalidated: the office would
        // invalidate an older one, yet its result could not be kept.
        IPtr<IARU_DeclareInfo> current;
        if (QueryCurrent(record->GetSDYF(), current) < 0) return -1;
        if (!current || current->GetSBCS() != record->GetSBCS()) {
            FLastError->SetError(1, kRefused);
            LogRefusedAction(record, daCancel);
            return -1;
        }
        return DoInvalidDeclare(record, current.get(), ProgressViewOrDefault(progress).get());
    } catch (const std::exception& e) {
        return Failed("InvalidDeclare", e), -1;
    }
}

int TARU_XSGZR_DeclareManager::DoInvalidDeclare(IARU_DeclareInfo* record, IARU_DeclareInfo* current,
                                                IProgressView* progress) {
    KV_TRACE("TARU_XSGZR_DeclareManager.DoInvalidDeclare");
    int result = -1;
    try {
        progress->Start("正在作废申报记录，请稍候...", 100, "进度");
        IPtr<IARU_DeclareInfo> work = NewDeclareInfo();
        work->AssignFrom(record);
        const std::string request = InvalidationRequest(work.get());
        progress->SetPosition(60 - RandomBelow(10));
        progress->ProcessMessages();
        bool rejected = false;
        std::string answer;
        if (DoSendRequestJSon("ND005", rejected, answer, request) && ParseInvalidData(work.get(), answer, progress)) {
            // The answer for the user stays what the office said.
            const std::string message = FLastError->GetErrorMsg();
            const bool stored = !current || current->GetSBXH() != record->GetSBXH() ||
                                SaveDeclareInfo(work.get()) == 0;
            if (stored) {
                FLastError->SetError(1, message);
                record->AssignFrom(work.get());
                progress->SetPosition(100);
                ReSet();
                GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "作废申报"));
                result = 0;
            }
        }
    } catch (const std::exception& e) {
        Failed("DoInvalidDeclare", e);
        result = -1;
    }
    progress->Finish();
    return result;
}

bool TARU_XSGZR_DeclareManager::ParseInvalidData(IARU_DeclareInfo* record, const std::string& answer,
                                                 IProgressView*) {
    KV_TRACE("TARU_XSGZR_DeclareManager.ParseInvalidData");
    try {
        return ReadInvalidAnswer(record, answer);
    } catch (const std::exception& e) {
        return Failed("ParseInvalidData", e), false;
    }
}

}  // namespace kv
