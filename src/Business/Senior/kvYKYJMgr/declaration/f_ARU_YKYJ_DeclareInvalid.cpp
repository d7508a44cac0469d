// Invalidation of a filed YKYJ return: the tax office is asked with ND005;
// an accepted invalidation leaves the month an unfiled normal return under
// the next declaration count, a refused one keeps the return with the reason.
#include <nlohmann/json.hpp>

#include "f_ARU_YKYJ_DeclareExchange.h"
#include "f_JsonLimit.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr const char* kRefused = "当前申报记录不可执行作废操作。";

const TYKYJDeclareManager::TActionCheck kInvalidCheck{
    .Action = daCancel,
    .RefusedText = kRefused,
    .MissingLog = "TYKYJDeclareManager.InvalidDeclare ADeclareInfo = nil，提示：",
    .MissingLogNamesReason = true,
    .OtherKindLog = "TYKYJDeclareManager.InvalidDeclare ADeclareInfo未实现预扣预缴申报信息类型。",
    .MissingText = "作废申报参数异常。"};

std::string InvalidRequest(IARU_DeclareInfo& record) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    const TMonthDays days = MonthDays(record.GetSDYF());
    return json{{"ywlxDm", kYKYJBusinessType},
                {"bmbh", agent->GetBMBH()},
                {"sblsh", record.GetSBLSH()},
                {"skssqq", days.First},
                {"skssqz", days.Last},
                {"swjgDm", agent->GetZGSWJG()}}
        .dump();
}

// The month's return as it stands after an accepted invalidation: unfiled,
// normal, the next declaration count under a new number.
void Invalidated(IARU_DeclareInfo& r) {
    r.SetSBLX(0);
    r.SetSBBZ(0);
    r.SetSBCS(r.GetSBCS() + 1);
    r.SetWYSBH(MakeWYSBH(r.GetReportCode(), GetGlobalKjywrInfo()->GetKJYWRBM(), 0, r.GetSBCS()));
    r.SetSBFKBZ(0);
    r.SetKKFKBZ(0);
    r.SetZFBZ(-2);
    r.SetYBLSH("");
    r.SetSBLSH("");
    r.SetSBXH("");
    r.SetSBFKXX("");
    r.SetKKFKXX("");
    // A normal return amends nothing.
    r.SetYSBLSH("");
}

}  // namespace

int TYKYJDeclareManager::InvalidDeclare(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.InvalidDeclare");
    try {
        IPtr<IYKYJDeclareInfo> ykyj = ActionableRecord(record, kInvalidCheck);
        if (!ykyj) return -1;
        const int next = IsDeclaredNextSDYF(record);
        if (next < 0) return -1;
        if (next == 1) {
            FLastError->SetError(1, "扣缴义务人已进行后期申报，不能再进行作废申报数据。");
            LogRefusedAction(record, daCancel);
            return -1;
        }
        // Only the month's current return is invalidated: the office would
        // invalidate an older one, yet the client could not keep the result.
        IPtr<IARU_DeclareInfo> newest;
        if (FindCurrent(record->GetSDYF(), newest) < 0) return -1;
        if (!newest || newest->GetSBCS() != record->GetSBCS()) {
            FLastError->SetError(1, kRefused);
            LogRefusedAction(record, daCancel);
            return -1;
        }
        return DoInvalidDeclare(ykyj.get(), newest.get(), ProgressViewOrDefault(progress).get());
    } catch (const std::exception& e) {
        return Failed("InvalidDeclare", e), -1;
    }
}

int TYKYJDeclareManager::DoInvalidDeclare(IYKYJDeclareInfo* record, IARU_DeclareInfo* newest, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.DoInvalidDeclare");
    try {
        progress->Start("正在作废申报记录，请稍候...", 100, "进度");
        TProgressEnd end{progress};
        progress->SetPosition(10);
        IPtr<IARU_DeclareInfo> work = NewDeclareInfo();
        work->AssignFrom(record);
        const std::string request = InvalidRequest(*work);
        progress->SetPosition(60 - RandomBelow(10));
        progress->ProcessMessages();
        bool rejected = false;
        std::string answer;
        IPtr<IYKYJDeclareInfo> ykyj = Supports<IYKYJDeclareInfo>(work);
        if (!DoSendRequestJSon("ND005", rejected, answer, request) ||
            !ParseInvalidData(ykyj.get(), answer, progress))
            return -1;
        progress->SetPosition(100);
        if (newest && SameText(newest->GetSBXH(), record->GetSBXH())) {
            // The answer for the user stays what the office said.
            const std::string message = FLastError->GetErrorMsg();
            if (SaveDeclareInfo(work.get()) != 0) return -1;
            FLastError->SetError(1, message);
        }
        record->AssignFrom(work.get());
        GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "作废申报"));
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoInvalidDeclare", e), -1;
    }
}

bool TYKYJDeclareManager::ParseInvalidData(IYKYJDeclareInfo* record, const std::string& answerText, IProgressView*) {
    KV_TRACE("TYKYJDeclareManager.ParseInvalidData");
    try {
        std::string message = "\r\n" + std::string(66, '-') + "\r\n作废反馈信息如下：\r\n";
        const json answer = ParseJsonLimited(answerText);
        const json& data = AnswerData(answer);
        if (!SameText(AnswerText(data, "djxh"), GetGlobalKjywrInfo()->GetDJXH())) {
            FLastError->SetError(1, message + "作废反馈的企业登记序号与当前企业的登记序号不一致。");
            return false;
        }
        if (AnswerText(data, "sblsh") != record->GetSBLSH()) {
            FLastError->SetError(1, message + "校验出错，反馈和本地申报流水号不匹配。");
            return false;
        }
        const bool invalidated = StrToIntDef(AnswerText(data, "zfjg"), 0) == 1;
        if (invalidated) {
            Invalidated(*record);
        } else {
            record->SetZFBZ(0);
            record->SetSBFKXX(Trim(AnswerText(data, "errorMessage")));
        }
        record->SetFKSJ(Now());
        const std::string sdyf = record->GetSDYF();
        message += "所得月份：" + sdyf.substr(0, 4) + "年" + sdyf.substr(4, 2) + "月\r\n";
        message += invalidated ? std::string("作废反馈信息：作废成功\r\n")
                               : Format("作废反馈信息：%s", {record->GetSBFKXX()}) + "\r\n";
        FLastError->SetError(1, message);
        return true;
    } catch (const std::exception& e) {
        return Failed("ParseInvalidData", e), false;
    }
}

}  // namespace kv
