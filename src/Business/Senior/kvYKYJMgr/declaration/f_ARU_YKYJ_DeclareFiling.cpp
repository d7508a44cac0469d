// Filing of the YKYJ return and its feedback: the package goes to the tax
// office as ND002, the result comes back by ND003 (or ND004 for a return
// already accepted) and lands in the record's marks.
#include <nlohmann/json.hpp>

#include <filesystem>

#include "f_ARU_YKYJ_DeclareExchange.h"
#include "f_JsonLimit.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"
#include "f_Base64.h"
#include "f_BaseFuncsIntf.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr const char* kFirstFileableMonth = "201909";
constexpr const char* kTooEarly = "系统当前不支持2019年8月及之前属期的申报表操作。";
constexpr const char* kBadParameter = "参数异常。";

const TYKYJDeclareManager::TActionCheck kDeclareCheck{
    daDeclare, "当前申报记录不可执行申报操作。", "TYKYJDeclareManager.Declare ADeclareInfo = nil，提示：", true,
    "TYKYJDeclareManager.Declare ADeclareInfo ADeclareInfo未实现预扣预缴申报信息类型。"};
const TYKYJDeclareManager::TActionCheck kFeedbackCheck{
    daFeedback, "当前申报记录不能执行获取反馈操作。", "TYKYJDeclareManager.FeedBack 参数ADeclareInfo = nil。", false,
    "TYKYJDeclareManager.FeedBack ADeclareInfo未实现预扣预缴申报信息类型。"};

// The host's work state while a filing or feedback talks to the tax office.
class TBusyWorkState {
public:
    TBusyWorkState() { Set(kWorkBusy); }
    ~TBusyWorkState() { Set(kWorkIdle); }

private:
    static void Set(int state) {
        try {
            if (IPtr<IShareDataInf> w = GetGlobalWorkState()) w->SetWorkState(state);
        } catch (const std::exception& e) {
            LogError(std::string("[TYKYJDeclareManager.WorkState]") + e.what());
        }
    }
};

// An answer that names the agent or the request must name ours.
bool Echoes(const json& data, const char* key, const std::string& sent) {
    const std::string got = AnswerText(data, key);
    return got.empty() || SameText(got, sent);
}

// A peer that refused the request outright: its answer says type ERROR.
bool AnswerIsError(const std::string& answer) {
    const json j = ParseJsonLimited(answer);
    return j.is_object() && SameText(AnswerText(j, "type"), "ERROR");
}

}  // namespace

// ---- filing --------------------------------------------------------------------------

// The YKYJ record on which the action may run, or nil with the reason: a
// missing record, one of another kind, marks that do not allow the action,
// a month before filing by this client began.
IPtr<IYKYJDeclareInfo> TYKYJDeclareManager::ActionableRecord(IARU_DeclareInfo* record, const TActionCheck& check) {
    if (!record) {
        FLastError->SetError(1, check.MissingText ? check.MissingText : kBadParameter);
        LogError(check.MissingLog + (check.MissingLogNamesReason ? FLastError->GetErrorMsg() : std::string()));
        return nullptr;
    }
    IPtr<IYKYJDeclareInfo> ykyj = Supports<IYKYJDeclareInfo>(record);
    if (!ykyj) {
        FLastError->SetError(1, kBadParameter);
        LogError(check.OtherKindLog);
        return nullptr;
    }
    if (check.Action != daNull && !record->GetAllowedActions().Contains(check.Action)) {
        FLastError->SetError(1, check.RefusedText);
        LogRefusedAction(record, check.Action);
        return nullptr;
    }
    if (check.CheckPeriod && record->GetSDYF() < kFirstFileableMonth) {
        FLastError->SetError(1, kTooEarly);
        return nullptr;
    }
    return ykyj;
}

int TYKYJDeclareManager::Declare(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.Declare");
    TForceCrypt forceCrypt("TYKYJDeclareManager.Declare");
    try {
        IPtr<IYKYJDeclareInfo> ykyj = ActionableRecord(record, kDeclareCheck);
        if (!ykyj) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        // Only a month that passes the checks is locked and sent.
        return PreFilingChecks(ykyj.get(), view.get()) && DoDeclare(ykyj.get(), view.get()) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TYKYJDeclareManager.Declare", e), -1;
    }
}

bool TYKYJDeclareManager::DoDeclare(IYKYJDeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.DoDeclare");
    bool result = false, unlock = true;
    IPtr<IStringList> files = GetListService()->NewStringList();
    try {
        progress->Start("正在生成申报信息，请稍候...", 100, "进度");
        if (LockSBB(record)) {
            progress->SetPosition(RandomBelow(10));
            progress->ProcessMessages();
            progress->BeginSubRange(progress->GetPosition(), 70);
            const bool generated = GenerateReportFile(record, files.get(), progress);
            progress->EndSubRange();
            if (generated) {
                progress->ProcessMessages();
                progress->SetText("正在发送申报信息，请稍候...");
                TBusyWorkState busy;
                progress->BeginSubRange(70, 100);
                std::string answer;
                result = DoSendRequestJSon(record, "ND002", unlock, answer, progress, FilingRequest(record, files->Get(0)));
                progress->EndSubRange();
                progress->ProcessMessages();
                if (result) GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "发送申报"));
            }
        }
    } catch (const std::exception& e) {
        Failed("TYKYJDeclareManager.DoDeclare", e);
        result = false;
    }
    FinishDeclare(record, result, unlock, progress);
    return result;
}

// Every path of a filing ends here: the documents of the package leave the
// temporary folder, and a filing that cannot have reached the tax office
// frees the record again.
void TYKYJDeclareManager::FinishDeclare(IYKYJDeclareInfo* record, bool sent, bool unlock, IProgressView* progress) {
    try {
        const std::string temp = GetGlobalSubAppInfo()->GetTempPath();
        std::error_code ec;
        if (!temp.empty() && std::filesystem::is_directory(temp, ec)) GetGlobalBaseFuncs()->ClearFolder(temp, 1);
        if (!sent && unlock) {
            // The reason of the failure stays the one the caller reads.
            IPtr<IErrorInfo> reason = NewModuleErrorInfo();
            reason->Assign(FLastError.get());
            UnLockSBB(record);
            FLastError->Assign(reason.get());
        }
        progress->Finish();
    } catch (const std::exception& e) {
        LogError(std::string("[TYKYJDeclareManager.DoDeclare]") + e.what());
    }
}

bool TYKYJDeclareManager::GenerateReportFile(IYKYJDeclareInfo* record, IStringList* files, IProgressView* progress) {
    TReportFileGenerator generator;
    if (!generator.GenerateReportFile(record, files, progress)) {
        FLastError->Assign(generator.GetLastError().get());
        return false;
    }
    if (files->Count() == 1) {
        progress->SetPosition(100);
        return true;
    }
    if (files->Count() > 1) {
        FLastError->SetError(1, "申报异常，报文组织格式有误。");
        LogError("TYKYJDeclareManager.GenerateReportFile 组织的申报报文有多个。");
    } else {
        FLastError->SetError(1, "申报异常，报文丢失。");
        LogError("TYKYJDeclareManager.GenerateReportFile 组织的申报报文未传递给调用者。");
    }
    return false;
}

std::string TYKYJDeclareManager::FilingRequest(IYKYJDeclareInfo* record, const std::string& package) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    const TMonthDays days = MonthDays(record->GetSDYF());
    return json{{"yblsh", record->GetYBLSH()},
                {"djxh", agent->GetDJXH()},
                {"nsrsbh", agent->GetKJYWRBM()},
                {"sblx", std::to_string(record->GetSBLX())},
                {"ysblsh", record->GetYSBLSH()},
                {"bmbh", agent->GetBMBH()},
                {"ywbw", EncodeBase64(LoadStringFromFile(package))},
                {"skssqq", days.First},
                {"skssqz", days.Last},
                {"swjgDm", agent->GetZGSWJG()},
                {"ywlxDm", kYKYJBusinessType}}
        .dump();
}

bool TYKYJDeclareManager::DoSendRequestJSon(IARU_DeclareInfo*, const std::string& code, bool& rejected,
                                            std::string& answer, IProgressView*, const std::string& request) {
    KV_TRACE("TYKYJDeclareManager.DoSendRequestJSon");
    try {
        answer.clear();
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        IPtr<INetInfo> info = cloud->NewNetInfo(code);
        if (!info) {
            FLastError->Assign(cloud->GetErrorInfo().get());
            return false;
        }
        info->SetReqText(request);
        if (cloud->HttpPost(info.get()) != 0) {
            FLastError->Assign(cloud->GetErrorInfo().get());
            rejected = SameText(GetGlobalBaseFuncs()->GetParamValue(info->GetParamText(), "NETERROR"), "BUSINESS");
            if (!rejected && code == "ND002") rejected = AnswerIsError(info->GetRespText());
            return false;
        }
        answer = info->GetRespText();
        return true;
    } catch (const std::exception& e) {
        return Failed("TYKYJDeclareManager.DoSendRequestJSon", e), false;
    }
}

// ---- feedback ------------------------------------------------------------------------

int TYKYJDeclareManager::FeedBack(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.FeedBack");
    try {
        IPtr<IYKYJDeclareInfo> ykyj = ActionableRecord(record, kFeedbackCheck);
        return ykyj && DoFeedBack(ykyj.get(), ProgressViewOrDefault(progress).get()) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TYKYJDeclareManager.FeedBack", e), -1;
    }
}

bool TYKYJDeclareManager::DoFeedBack(IYKYJDeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.DoFeedBack");
    bool result = false;
    try {
        TBusyWorkState busy;
        progress->Start("正在获取反馈信息，请稍候...", 100, "进度");
        progress->SetPosition(10);
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        const bool recheck = record->GetSBFKBZ() == 3 && !record->GetSBLSH().empty();
        const json request = recheck ? json{{"djxh", agent->GetDJXH()}, {"bmbh", agent->GetBMBH()}, {"sblsh", record->GetSBLSH()}}
                                     : json{{"djxh", agent->GetDJXH()}, {"yblsh", record->GetYBLSH()}};
        bool rejected = false;
        std::string answer, message;
        if (DoSendRequestJSon(record, recheck ? "ND004" : "ND003", rejected, answer, progress, request.dump()) &&
            ParseFeedBackData(record, answer, progress, message, recheck) &&
            FetchAmendedPayment(record, progress, message)) {
            GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "获取反馈"));
            SetMessageFileError(*FLastError, "“获取反馈”操作完成。\r\n" + message);
            progress->SetPosition(100);
            result = true;
        }
    } catch (const std::exception& e) {
        Failed("TYKYJDeclareManager.DoFeedBack", e);
        result = false;
    }
    progress->Finish();
    return result;
}

// An accepted amendment learns at once what is left to pay; the message is
// then what that step says.
bool TYKYJDeclareManager::FetchAmendedPayment(IYKYJDeclareInfo* record, IProgressView* progress, std::string& message) {
    if (record->GetSBLX() != 1 || record->GetSBFKBZ() != 3 || record->GetKKFKBZ() == 3) return true;
    if (DoGetTaxPaymentResult(record, 1, progress) != 0) return false;
    message = record->GetSBFKXX();
    return true;
}

bool TYKYJDeclareManager::ParseFeedBackData(IYKYJDeclareInfo* record, const std::string& answerText, IProgressView*,
                                            std::string& message, bool recheck) {
    KV_TRACE("TYKYJDeclareManager.ParseFeedBackData");
    try {
        const json answer = ParseJsonLimited(answerText);
        if (!answer.is_object()) {
            FLastError->SetError(1, "反馈报文异常，请重试或联系主管税务机关。");
            LogErrorFmt("TYKYJDeclareManager.ParseFeedBackData 反馈报文【%s】不是有效的JSON。", {answerText});
            return false;
        }
        return recheck ? ParseRecheck(record, answer) : ParseFeedback(record, answer, answerText, message);
    } catch (const std::exception& e) {
        return Failed("TYKYJDeclareManager.ParseFeedBackData", e), false;
    }
}

// The marks change on a copy; the record takes them once the copy is stored.
bool TYKYJDeclareManager::SaveChanged(IYKYJDeclareInfo* record, const std::function<void(IYKYJDeclareInfo&)>& change) {
    IPtr<IARU_DeclareInfo> made = NewDeclareInfo();
    IPtr<IYKYJDeclareInfo> copy = Supports<IYKYJDeclareInfo>(made);
    copy->AssignFrom(record);
    change(*copy);
    if (SaveDeclareInfo(copy.get()) != 0) return false;
    record->AssignFrom(copy.get());
    return true;
}

bool TYKYJDeclareManager::ParseRecheck(IYKYJDeclareInfo* record, const json& answer) {
    const json& data = AnswerData(answer);
    const std::string djxh = GetGlobalKjywrInfo()->GetDJXH();
    if (!SameText(AnswerText(data, "djxh"), djxh)) {
        FLastError->SetError(1, "反馈结果异常：登记序号输入与输出不一致。");
        LogErrorFmt("TYKYJDeclareManager.ParseFeedBackData 登记序号输入【%s】输出【%s】，提示：%s",
                    {djxh, AnswerText(data, "djxh"), FLastError->GetErrorMsg()});
        return false;
    }
    if (!SameText(AnswerText(data, "sblsh"), record->GetSBLSH())) {
        FLastError->SetError(1, "反馈结果异常：申报流水号输入与输出不一致。");
        LogErrorFmt("TYKYJDeclareManager.ParseFeedBackData 申报流水号输入【%s】输出【%s】。",
                    {record->GetSBLSH(), AnswerText(data, "sblsh")});
        return false;
    }
    const int state = StrToIntDef(AnswerText(data, "sbjlzt"), -1);
    if (state != 0 && state != 3) return true;
    return SaveChanged(record, [state](IYKYJDeclareInfo& r) {
        if (state == 3) {
            r.SetSBBZ(0);
            r.SetSBFKBZ(0);
            r.SetSBLX(0);
            r.SetYSBLSH("");
        } else if (r.GetSBLX() == 1) {
            r.SetSBBZ(1);
            r.SetSBFKBZ(4);
        } else {
            r.SetSBBZ(0);
            r.SetSBFKBZ(0);
            r.SetYSBLSH("");
        }
        r.SetKKFKBZ(0);
        r.SetZFBZ(-2);
        r.SetSBFKXX("");
        r.SetSBXH("");
        r.SetSBLSH("");
        r.SetYBLSH("");
    });
}

bool TYKYJDeclareManager::ParseFeedback(IYKYJDeclareInfo* record, const json& answer, const std::string& answerText,
                                        std::string& message) {
    const std::string code = AnswerText(answer, "errorCode");
    const auto note = [&](const std::string& fkxx) { message += "申报反馈信息：" + fkxx + "\r\n"; };
    if (code == "10043") {
        const std::string text = AnswerText(answer, "errorMessage");
        note(text);
        return SaveChanged(record, [&](IYKYJDeclareInfo& r) {
            r.SetSBBZ(1);
            r.SetSBFKBZ(4);
            r.SetFKSJ(Now());
            r.SetSBFKXX(text);
        });
    }
    if (code == "10042") {
        record->SetSBFKXX(AnswerText(answer, "errorMessage"));
        note(record->GetSBFKXX());
        return SaveDeclareInfo(record) == 0;
    }
    const json& data = AnswerData(answer);
    const std::string sblsh = AnswerText(data, "sblsh"), sbjg = AnswerText(data, "sbjg");
    if (sblsh.empty() || sbjg.empty()) {
        FLastError->SetError(1, "反馈报文异常，请重试或联系主管税务机关。");
        LogErrorFmt("TYKYJDeclareManager.ParseFeedBackData 反馈报文【%s】缺少节点data.sblsh/data.sbjg，提示：%s。",
                    {answerText, FLastError->GetErrorMsg()});
        return false;
    }
    const TMonthDays days = MonthDays(record->GetSDYF());
    if (AnswerText(data, "ywlxDm") != kYKYJBusinessType || AnswerText(data, "skssqq") != days.First || AnswerText(data, "skssqz") != days.Last ||
        !Echoes(data, "djxh", GetGlobalKjywrInfo()->GetDJXH()) || !Echoes(data, "yblsh", record->GetYBLSH())) {
        FLastError->SetError(1, "反馈报文异常，数据校验不匹配。");
        LogErrorFmt("TYKYJDeclareManager.ParseFeedBackData 反馈报文【%s】数据项bblb【%s】，skssqq【%s】，skssqz【%s】校验不匹配，提示：%s。",
                    {answerText, record->GetReportCode(), days.First, days.Last, FLastError->GetErrorMsg()});
        return false;
    }
    const std::string fkxx = AnswerText(data, "fkxx");
    note(fkxx);
    const int result = StrToIntDef(sbjg, 0);
    return SaveChanged(record, [&](IYKYJDeclareInfo& r) {
        r.SetFKSJ(Now());
        r.SetSBFKXX(fkxx);
        if (result == 0) {
            r.SetSBBZ(1);
            r.SetSBFKBZ(4);
        } else if (result == 1) {
            r.SetSBFKBZ(3);
            r.SetSBLSH(sblsh);
            r.SetSBXH(AnswerText(data, "sbxh"));
            if (SameText(AnswerText(data, "sfxyjk"), "N")) r.SetKKFKBZ(3);
        } else if (result == 2) {
            r.SetSBFKBZ(5);
        }
    });
}

}  // namespace kv
