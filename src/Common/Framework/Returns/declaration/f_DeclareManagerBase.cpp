#include "f_DeclareManagerBase.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>

#include "f_Base64.h"
#include "f_BaseFuncsIntf.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_OfficeHeldRequests.h"
#include "f_PaymentStateRule.h"
#include "f_PeriodPayment.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;

constexpr const char* kFirstFileableMonth = "201909";
constexpr const char* kBadParameter = "参数异常。";
constexpr const char* kForceCrypt = "Force_Crypt";

// The answer code the payment table keeps for a payment mark.
std::string PaymentAnswerCode(int32_t kkfkbz) {
    switch (kkfkbz) {
        case 0: return "";
        case 1:
        case 3: return "000";
        case 5: return "003";
        case 6: return "004";
        default: return "002";
    }
}

const char* ActionName(TDeclareAction a) {
    static const char* const names[] = {"daDeclare",    "daFeedback",    "daCancel", "daPay",
                                        "daStartAmend", "daRevokeAmend", "daNull"};
    return names[int(a)];
}

std::string ActionNames(TDeclareActions actions) {
    std::string text;
    for (int a = daDeclare; a < daNull; ++a)
        if (actions.Contains(TDeclareAction(a)))
            text += std::string(text.empty() ? "" : ",") + ActionName(TDeclareAction(a));
    return text.empty() ? ActionName(daNull) : text;
}

IPtr<IKjywrInfo> CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent;
}

// An answer that names the agent or the request must name ours.
bool Echoes(const json& data, const char* key, const std::string& sent) {
    const std::string got = AnswerText(data, key);
    return got.empty() || SameText(got, sent);
}

// The office's refusal of a second normal return of a period it holds.
bool SaysPeriodFiled(const std::string& fkxx) { return fkxx.find("不能重复申报") != std::string::npos; }

// A peer that refused the request outright: its answer says type ERROR.
bool AnswerIsError(const std::string& answer) {
    const json j = ParseJsonLimited(answer);
    return j.is_object() && SameText(AnswerText(j, "type"), "ERROR");
}

}  // namespace

// ---- the helpers of the exchanges ------------------------------------------------------

TMonthDays MonthDays(const std::string& sdyf) {
    IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
    return {IsoDate(funcs->MonthFirstDay(sdyf)), IsoDate(funcs->MonthLastDay(sdyf))};
}

int RandomBelow(int n) {
    static thread_local std::minstd_rand random{std::random_device{}()};
    return n > 0 ? int(random() % unsigned(n)) : 0;
}

std::string AnswerText(const json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

const json& AnswerData(const json& answer) {
    static const json empty = json::object();
    if (!answer.is_object()) return empty;
    const auto it = answer.find("data");
    return it != answer.end() && it->is_object() ? *it : empty;
}

TBusyWorkState::TBusyWorkState(std::string tag) : tag_(std::move(tag)) { Set(kWorkBusy); }

TBusyWorkState::~TBusyWorkState() { Set(kWorkIdle); }

void TBusyWorkState::Set(int state) {
    try {
        if (IPtr<IShareDataInf> w = GetGlobalWorkState()) w->SetWorkState(state);
    } catch (const std::exception& e) {
        LogError("[" + tag_ + "]" + e.what());
    }
}

TForceCrypt::TForceCrypt(const char* tag) : tag_(tag) { GetServiceFactory()->GetSharedValues()->SetValue(kForceCrypt, "1"); }

TForceCrypt::~TForceCrypt() {
    try {
        IPtr<IStringList> values = GetServiceFactory()->GetSharedValues();
        const int i = values->IndexOfName(kForceCrypt);
        if (i >= 0) values->Delete(i);
    } catch (const std::exception& e) {
        LogError(std::string("[") + tag_ + "]" + e.what());
    }
}

// ---- the manager ----------------------------------------------------------------------

KV_PUBLISH(TDeclareManagerBase) {}

TDeclareManagerBase::TDeclareManagerBase(const TDeclareKind& kind) : FKind(kind), FLastError(NewModuleErrorInfo()) {}

std::string TDeclareManagerBase::Tag(const char* operation) const {
    return std::string(FKind.ClassName) + "." + operation;
}

void TDeclareManagerBase::Failed(const char* operation, const std::exception& e) {
    const std::string tag = Tag(operation);
    LogMethodError(tag.c_str(), e);
    FLastError->SetError(1000001, "[" + tag + "]" + e.what());
}

void TDeclareManagerBase::DatabaseFailed(const std::string& logFormat, const std::string& sql,
                                         const std::string& reason) {
    FLastError->SetError(1, kDBOperationFailed);
    LogErrorFmt(logFormat, {sql, reason});
}

int TDeclareManagerBase::StoreDeclareInfo(IARU_DeclareInfo* info, bool created) {
    const std::string sql = DeclareInfoSaveSQL(*info, FKind.Table, created);
    // The hook may compare with the row as it is still stored.
    BeforeSave(info);
    IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
    if (!command->ExecuteSQL(sql)) {
        DatabaseFailed(Tag("SaveDeclareInfo") + " 执行SQL【%s】失败，原因：%s。", sql, command->GetLastError());
        return -1;
    }
    return 0;
}

int TDeclareManagerBase::QueryCurrent(const std::string& sdyf, IPtr<IARU_DeclareInfo>& record) {
    const int32_t agent = CurrentAgent()->GetKJYWRID();
    const std::string sql = FormatSQL(
        "SELECT * FROM %s A WHERE KJYWRID = %d AND SDYF = %q AND SBCS = (SELECT MAX(B.SBCS) FROM %s B WHERE "
        "B.KJYWRID = A.KJYWRID AND B.SDYF = A.SDYF)",
        {FKind.Table, agent, sdyf, FKind.Table});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        DatabaseFailed(Tag("LoadData") + " 执行SQL【%s】异常，原因：%s。", sql, query->GetLastError());
        return -1;
    }
    std::vector<IPtr<IARU_DeclareInfo>> rows = ReadRecords(*query);
    query->Close();
    if (rows.size() != 1) {
        LogErrorFmt(Tag("LoadData") + " 记载申报信息异常，当前结果集：%d。", {int(rows.size())});
        return 0;
    }
    record = rows.front();
    return 1;
}

int TDeclareManagerBase::QueryAllMonths(IItems& list) {
    const std::string sql = LatestDeclareInfosSQL(FKind.Table, CurrentAgent()->GetKJYWRID());
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        DatabaseFailed(Tag("LoadData") + " 执行SQL【%s】异常，原因：%s。", sql, query->GetLastError());
        return -1;
    }
    for (const IPtr<IARU_DeclareInfo>& record : ReadRecords(*query)) list.Add(record.get());
    query->Close();
    return 0;
}

bool TDeclareManagerBase::DeleteDeclareInfo(IARU_DeclareInfo* info) {
    const std::string trace = Tag("DeleteDeclareInfo");
    KV_TRACE(trace);
    try {
        if (!info) throw Exception("申报记录为空。");
        const std::string sql = FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SBCS = %d",
                                          {FKind.Table, info->GetKJYWRID(), info->GetSDYF(), info->GetSBCS()});
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        if (!command->ExecuteSQL(sql)) {
            DatabaseFailed(Tag("DeleteDeclareInfo") + " 执行SQL【%s】异常，原因：%s。", sql, command->GetLastError());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Failed("DeleteDeclareInfo", e);
        return false;
    }
}

bool TDeclareManagerBase::LockSBB(IARU_DeclareInfo* info) {
    const std::string trace = Tag("LockSBB");
    KV_TRACE(trace);
    try {
        if (!info) throw Exception("申报记录为空。");
        if (info->GetSBLX() == 0) {
            IPtr<ISystemBusinessInfo> business = GetGlobalSystemBusinessInfo();
            const int flag = business->GetServerCloudFlag();
            if (flag == -1) {
                FLastError->Assign(business->GetLastError().get());
                return false;
            }
            info->SetSYBZ(flag);
            info->SetQDSY(1);
        }
        info->SetSBBZ(2);
        info->SetSBSJ(Now());
        info->SetSBFKBZ(5);
        info->SetYBLSH(GetBaseFuncs()->NewUniqueID());
        return SaveDeclareInfo(info) == 0;
    } catch (const std::exception& e) {
        Failed("LockSBB", e);
        return false;
    }
}

bool TDeclareManagerBase::UnLockSBB(IARU_DeclareInfo* info) {
    const std::string trace = Tag("UnLockSBB");
    KV_TRACE(trace);
    try {
        if (!info) throw Exception("申报记录为空。");
        info->SetSBFKBZ(0);
        info->SetSBBZ(1);
        info->SetSBSJ(TDateTime(kEmptyDate));
        return SaveDeclareInfo(info) == 0;
    } catch (const std::exception& e) {
        Failed("UnLockSBB", e);
        return false;
    }
}

int TDeclareManagerBase::UpdateJKZB(IARU_DeclareInfo* info) {
    const std::string trace = Tag("UpdateJKZB");
    KV_TRACE(trace);
    try {
        if (!info) throw Exception("申报记录为空。");
        const int32_t agent = CurrentAgent()->GetKJYWRID();
        const auto failed = [&](const std::string& sql) {
            LogSQLError(sql, "[" + Tag("UpdateJKZB") + "]执行SQL失败");
            FLastError->SetError(1000002, kDBOperationFailed);
            return -1;
        };
        const std::string select =
            FormatSQL("SELECT 1 FROM JKZB WHERE KJYWRID=%d AND WYSBH=%q", {agent, info->GetWYSBH()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(select)) return failed(select);
        const bool stored = !query->Eof();
        query->Close();
        if (!stored) return 0;
        const std::string update = FormatSQL("UPDATE JKZB SET KKFHDM=%q, KKFHMC=%q WHERE KJYWRID=%d AND WYSBH=%q",
                                             {PaymentAnswerCode(info->GetKKFKBZ()), "", agent, info->GetWYSBH()});
        if (!GetGlobalDBMechanism()->NewCommand()->ExecuteSQL(update)) return failed(update);
        return 0;
    } catch (const std::exception& e) {
        Failed("UpdateJKZB", e);
        return -1;
    }
}

void TDeclareManagerBase::LogRefusedAction(IARU_DeclareInfo* info, TDeclareAction refused) {
    if (!info) return;
    LogErrorFmt("申报记录：唯一识别号【%s】、申报标志【%d】、申报反馈标志【%d】、扣款反馈标志【%d】、作废标志【%d】不可执行【%s】"
                "操作，当前可操作【%s】",
                {info->GetWYSBH(), info->GetSBBZ(), info->GetSBFKBZ(), info->GetKKFKBZ(), info->GetZFBZ(),
                 ActionName(refused), ActionNames(info->GetAllowedActions())});
}

bool TDeclareManagerBase::CheckAction(IARU_DeclareInfo* record, const TActionCheck& check) {
    if (!record) {
        FLastError->SetError(1, check.MissingText ? check.MissingText : kBadParameter);
        LogError(check.MissingLog + (check.MissingLogNamesReason ? FLastError->GetErrorMsg() : std::string()));
        return false;
    }
    if (!IsOwnRecord(record)) {
        FLastError->SetError(1, kBadParameter);
        LogError(check.OtherKindLog);
        return false;
    }
    const auto periodRefused = [&] {
        if (!check.CheckPeriod || record->GetSDYF() >= kFirstFileableMonth) return false;
        FLastError->SetError(1, kDeclareTooEarly);
        return true;
    };
    if (check.PeriodBeforeAction && periodRefused()) return false;
    if (check.Action != daNull && !record->GetAllowedActions().Contains(check.Action)) {
        FLastError->SetError(1, check.RefusedText);
        LogRefusedAction(record, check.Action);
        return false;
    }
    return check.PeriodBeforeAction || !periodRefused();
}

std::string TDeclareManagerBase::DeclareLogText(IARU_DeclareInfo* record, const char* what) {
    IPtr<IKjywrInfo> agent = CurrentAgent();
    return Format("ID[%d]税号[%s]登记序号[%s]所得月份[%s]报表类别[%s]：%s。",
                  {record->GetKJYWRID(), agent->GetKJYWRBM(), agent->GetDJXH(), record->GetSDYF(), FKind.ReportName,
                   what});
}

// ---- the exchanges ---------------------------------------------------------------------

bool TDeclareManagerBase::DoSendRequestJSon(const std::string& code, bool& rejected, std::string& answer,
                                            const std::string& request) {
    const std::string trace = Tag("DoSendRequestJSon");
    KV_TRACE(trace);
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
            answer = info->GetRespText();
            rejected = SameText(GetGlobalBaseFuncs()->GetParamValue(info->GetParamText(), "NETERROR"), "BUSINESS");
            if (!rejected && code == "ND002") rejected = AnswerIsError(answer);
            return false;
        }
        answer = info->GetRespText();
        return true;
    } catch (const std::exception& e) {
        return Failed("DoSendRequestJSon", e), false;
    }
}

void TDeclareManagerBase::GetNormalDeclareByAmend(IARU_DeclareInfo* amend, IPtr<IARU_DeclareInfo>& normal) {
    const std::string trace = Tag("GetNormalDeclareByAmend");
    KV_TRACE(trace);
    try {
        normal = nullptr;
        if (!amend) {
            FLastError->SetError(1, "参数异常：申报记录为空。");
            return;
        }
        if (amend->GetSBLX() != 1) {
            FLastError->SetError(1, "参数异常：申报记录非更正申报。");
            return;
        }
        const std::string sql =
            FormatSQL("SELECT * FROM %s WHERE KJYWRID = %d AND SDYF = %q AND SBCS < %d ORDER BY SBCS DESC",
                      {FKind.Table, amend->GetKJYWRID(), amend->GetSDYF(), amend->GetSBCS()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            DatabaseFailed(trace + "执行SQL[%s]异常：%s。", sql, query->GetLastError());
            return;
        }
        const std::vector<IPtr<IARU_DeclareInfo>> earlier = ReadRecords(*query);
        query->Close();
        for (const IPtr<IARU_DeclareInfo>& row : earlier)
            if (row->GetSBLX() == 0) {
                normal = row;
                return;
            }
    } catch (const std::exception& e) {
        Failed("GetNormalDeclareByAmend", e);
    }
}

std::string TDeclareManagerBase::FilingRequest(IARU_DeclareInfo* record, const std::string& package) {
    IPtr<IKjywrInfo> agent = CurrentAgent();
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
                {"ywlxDm", FKind.BusinessType}}
        .dump();
}

bool TDeclareManagerBase::SendFiling(IARU_DeclareInfo* record, const std::string& package, bool& unlock,
                                     IProgressView* progress) {
    progress->ProcessMessages();
    progress->SetText("正在发送申报信息，请稍候...");
    TBusyWorkState busy(Tag("WorkState"));
    progress->BeginSubRange(70, 100);
    std::string answer;
    bool sent = DoSendRequestJSon("ND002", unlock, answer, FilingRequest(record, package));
    progress->EndSubRange();
    progress->ProcessMessages();
    // Refused as a serial the office already has: it holds this very filing
    // (the request reached it twice, the answer heard the second), whose
    // feedback is the one to ask; the record is never freed for it.
    if (!sent && unlock && RefusedAsHeldSerial(answer, record->GetYBLSH())) {
        LogError(Tag("SendFiling") + " 税务机关已收到流水号为" + record->GetYBLSH() + "的申报：" + FLastError->GetErrorMsg());
        FLastError->Clear();
        unlock = false;
        sent = true;
    }
    if (sent) GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "发送申报"));
    return sent;
}

void TDeclareManagerBase::FinishDeclare(IARU_DeclareInfo* record, bool sent, bool unlock, IProgressView* progress) {
    try {
        const std::string temp = GetGlobalSubAppInfo()->GetTempPath();
        std::error_code ec;
        if (!temp.empty() && std::filesystem::is_directory(temp, ec)) GetGlobalBaseFuncs()->ClearFolder(temp, 1);
        if (!sent && unlock) {
            IPtr<IErrorInfo> reason = NewModuleErrorInfo();
            reason->Assign(FLastError.get());
            UnLockSBB(record);
            FLastError->Assign(reason.get());
        }
    } catch (const std::exception& e) {
        LogError("[" + Tag("DoDeclare") + "]" + e.what());
    }
    progress->Finish();
}

std::string TDeclareManagerBase::FeedbackRequest(IARU_DeclareInfo* record, bool recheck) {
    IPtr<IKjywrInfo> agent = CurrentAgent();
    const json request = recheck ? json{{"djxh", agent->GetDJXH()}, {"bmbh", agent->GetBMBH()}, {"sblsh", record->GetSBLSH()}}
                                 : json{{"djxh", agent->GetDJXH()}, {"yblsh", record->GetYBLSH()}};
    return request.dump();
}

bool TDeclareManagerBase::ParseFeedBackData(IARU_DeclareInfo* record, const std::string& answerText,
                                            std::string& message, bool recheck) {
    const std::string trace = Tag("ParseFeedBackData");
    KV_TRACE(trace);
    try {
        const json answer = ParseJsonLimited(answerText);
        if (!answer.is_object()) {
            FLastError->SetError(1, "反馈报文异常，请重试或联系主管税务机关。");
            LogErrorFmt(Tag("ParseFeedBackData") + " 反馈报文【%s】不是有效的JSON。", {answerText});
            return false;
        }
        return recheck ? ParseRecheck(record, answer) : ParseFeedback(record, answer, answerText, message);
    } catch (const std::exception& e) {
        return Failed("ParseFeedBackData", e), false;
    }
}

bool TDeclareManagerBase::SaveChanged(IARU_DeclareInfo* record, const std::function<void(IARU_DeclareInfo&)>& change) {
    IPtr<IARU_DeclareInfo> copy = NewDeclareInfo();
    copy->AssignFrom(record);
    change(*copy);
    if (SaveDeclareInfo(copy.get()) != 0) return false;
    record->AssignFrom(copy.get());
    return true;
}

bool TDeclareManagerBase::ParseRecheck(IARU_DeclareInfo* record, const json& answer) {
    const json& data = AnswerData(answer);
    const std::string djxh = CurrentAgent()->GetDJXH();
    if (!SameText(AnswerText(data, "djxh"), djxh)) {
        FLastError->SetError(1, "反馈结果异常：登记序号输入与输出不一致。");
        LogErrorFmt(Tag("ParseFeedBackData") + " 登记序号输入【%s】输出【%s】，提示：%s",
                    {djxh, AnswerText(data, "djxh"), FLastError->GetErrorMsg()});
        return false;
    }
    if (!SameText(AnswerText(data, "sblsh"), record->GetSBLSH())) {
        FLastError->SetError(1, "反馈结果异常：申报流水号输入与输出不一致。");
        LogErrorFmt(Tag("ParseFeedBackData") + " 申报流水号输入【%s】输出【%s】。",
                    {record->GetSBLSH(), AnswerText(data, "sblsh")});
        return false;
    }
    const int state = StrToIntDef(AnswerText(data, "sbjlzt"), -1);
    if (state != 0 && state != 3) return true;
    return SaveChanged(record, [state](IARU_DeclareInfo& r) {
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

bool TDeclareManagerBase::ParseFeedback(IARU_DeclareInfo* record, const json& answer, const std::string& answerText,
                                        std::string& message) {
    const std::string code = AnswerText(answer, "errorCode");
    const auto note = [&](const std::string& fkxx) { message += "申报反馈信息：" + fkxx + "\r\n"; };
    if (code == "10043") {
        const std::string text = AnswerText(answer, "errorMessage");
        note(text);
        return SaveChanged(record, [&](IARU_DeclareInfo& r) {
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
        LogErrorFmt(Tag("ParseFeedBackData") + " 反馈报文【%s】缺少节点data.sblsh/data.sbjg，提示：%s。",
                    {answerText, FLastError->GetErrorMsg()});
        return false;
    }
    const TMonthDays days = MonthDays(record->GetSDYF());
    if (!SameText(AnswerText(data, "ywlxDm"), FKind.BusinessType) || AnswerText(data, "skssqq") != days.First ||
        AnswerText(data, "skssqz") != days.Last || !Echoes(data, "djxh", CurrentAgent()->GetDJXH()) ||
        !Echoes(data, "yblsh", record->GetYBLSH())) {
        FLastError->SetError(1, "反馈报文异常，数据校验不匹配。");
        LogErrorFmt(Tag("ParseFeedBackData") +
                        " 反馈报文【%s】数据项bblb【%s】，skssqq【%s】，skssqz【%s】校验不匹配，提示：%s。",
                    {answerText, record->GetReportCode(), days.First, days.Last, FLastError->GetErrorMsg()});
        return false;
    }
    const std::string fkxx = AnswerText(data, "fkxx");
    note(fkxx);
    const int result = StrToIntDef(sbjg, 0);
    if (result == 0 && record->GetSBLX() == 0 && SaysPeriodFiled(fkxx)) {
        const TPeriodReturn held = AdoptFiledReturn(record, message);
        if (held != TPeriodReturn::NoneInForce) return held == TPeriodReturn::Held;
    }
    return SaveChanged(record, [&](IARU_DeclareInfo& r) {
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

TDeclareManagerBase::TPeriodReturn TDeclareManagerBase::AdoptFiledReturn(IARU_DeclareInfo* record, std::string& message) {
    TOfficeReturn held;
    std::string why;
    const TPeriodReturn asked = AskPeriodReturn(record, held, why);
    if (asked == TPeriodReturn::Held && TakeOfficeReturn(record, held, message)) return TPeriodReturn::Held;
    if (asked == TPeriodReturn::NoneInForce) return asked;
    if (asked == TPeriodReturn::Held) why = FLastError->GetErrorMsg();
    FLastError->SetError(1, "该所属期在税务机关已有申报成功的记录，但未能取得该申报（" + why +
                                "），本次申报仍为申报处理中，请稍后再获取反馈。");
    LogError(Tag("AdoptFiledReturn") + " " + FLastError->GetErrorMsg());
    return TPeriodReturn::Unknown;
}

TDeclareManagerBase::TPeriodReturn TDeclareManagerBase::AskPeriodReturn(IARU_DeclareInfo* record, TOfficeReturn& held,
                                                                    std::string& why) {
    IPtr<IKjywrInfo> agent = CurrentAgent();
    const TMonthDays days = MonthDays(record->GetSDYF());
    const std::string request = json{{"djxh", agent->GetDJXH()},
                                     {"bmbh", agent->GetBMBH()},
                                     {"skssqq", days.First},
                                     {"skssqz", days.Last},
                                     {"ywlxDm", FKind.BusinessType}}
                                    .dump();
    bool rejected = false;
    std::string answerText;
    if (!DoSendRequestJSon("ND004", rejected, answerText, request)) {
        why = FLastError->GetErrorMsg();
        return TPeriodReturn::Unknown;
    }
    const json answer = ParseJsonLimited(answerText);
    const json& data = AnswerData(answer);
    if (!SameText(AnswerText(data, "djxh"), agent->GetDJXH()) || AnswerText(data, "skssqq") != days.First ||
        AnswerText(data, "skssqz") != days.Last || !SameText(AnswerText(data, "ywlxDm"), FKind.BusinessType)) {
        LogErrorFmt(Tag("AdoptFiledReturn") + " 申报状态查询的反馈报文【%s】与所属期不符。", {answerText});
        why = "反馈报文异常，数据校验不匹配";
        return TPeriodReturn::Unknown;
    }
    held.Sblsh = AnswerText(data, "sblsh");
    if (AnswerText(data, "sbjlzt") != "1" || held.Sblsh.empty()) return TPeriodReturn::NoneInForce;
    if (!Currency::TryParse(AnswerText(data, "ybtse"), held.Ybtse)) {
        why = "反馈报文缺少应补（退）税额";
        return TPeriodReturn::Unknown;
    }
    held.Sbxh = AnswerText(data, "sbxh");
    held.Yblsh = AnswerText(data, "yblsh");
    held.NothingDue = SameText(AnswerText(data, "sfxyjk"), "N");
    return TPeriodReturn::Held;
}

bool TDeclareManagerBase::TakeOfficeReturn(IARU_DeclareInfo* record, const TOfficeReturn& held, std::string& message) {
    // What is to pay, as the office says it of a return the client filed.
    const std::string text = "该所属期已申报成功（申报流水号" + held.Sblsh + "），已取得税务机关的申报结果，" +
                             (held.NothingDue ? std::string("本期无需缴纳税款。")
                                              : "本期应补（退）税额" + held.Ybtse.Round(2).ToString(2) +
                                                    "元，请及时缴纳税款。");
    if (!SaveChanged(record, [&](IARU_DeclareInfo& r) {
            r.SetSBBZ(2);
            r.SetSBFKBZ(3);
            r.SetSBLSH(held.Sblsh);
            r.SetSBXH(held.Sbxh);
            if (!held.Yblsh.empty()) r.SetYBLSH(held.Yblsh);
            r.SetYBTSE(held.Ybtse.Round(2));
            r.SetKKFKBZ(held.NothingDue ? 3 : 0);
            r.SetFKSJ(Now());
            r.SetSBFKXX(text);
        }))
        return false;
    message += "申报反馈信息：" + text + "\r\n";
    GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "取得已申报成功的申报结果"));
    // A return the office holds may have been paid already: it is not
    // offered for payment again before the office says what is left.
    if (!held.NothingDue && FetchPaymentResult(record, 2) != 0)
        LogError(Tag("AdoptFiledReturn") + " 查询缴款结果失败：" + FLastError->GetErrorMsg());
    return true;
}

// ---- invalidation and the payment result ----------------------------------------------

std::string TDeclareManagerBase::InvalidationRequest(IARU_DeclareInfo* record) {
    IPtr<IKjywrInfo> agent = CurrentAgent();
    const TMonthDays days = MonthDays(record->GetSDYF());
    return json{{"ywlxDm", FKind.BusinessType},
                {"bmbh", agent->GetBMBH()},
                {"sblsh", record->GetSBLSH()},
                {"skssqq", days.First},
                {"skssqz", days.Last},
                {"swjgDm", agent->GetZGSWJG()}}
        .dump();
}

bool TDeclareManagerBase::ReadInvalidAnswer(IARU_DeclareInfo* record, const std::string& answerText) {
    std::string message = "\r\n" + std::string(66, '-') + "\r\n作废反馈信息如下：\r\n";
    const json answer = ParseJsonLimited(answerText);
    const json& data = AnswerData(answer);
    if (!SameText(AnswerText(data, "djxh"), CurrentAgent()->GetDJXH())) {
        FLastError->SetError(1, message + "作废反馈的企业登记序号与当前企业的登记序号不一致。");
        return false;
    }
    if (AnswerText(data, "sblsh") != record->GetSBLSH()) {
        FLastError->SetError(1, message + "校验出错，反馈和本地申报流水号不匹配。");
        return false;
    }
    const bool invalidated = StrToIntDef(AnswerText(data, "zfjg"), 0) == 1;
    if (invalidated) {
        record->SetSBLX(0);
        record->SetSBBZ(0);
        record->SetSBCS(record->GetSBCS() + 1);
        record->SetWYSBH(MakeWYSBH(FKind.ReportCode, CurrentAgent()->GetKJYWRBM(), 0, record->GetSBCS()));
        record->SetSBFKBZ(0);
        record->SetKKFKBZ(0);
        record->SetZFBZ(-2);
        record->SetYBLSH("");
        record->SetSBLSH("");
        record->SetSBXH("");
        record->SetSBFKXX("");
        record->SetKKFKXX("");
        // A normal return amends nothing.
        record->SetYSBLSH("");
    } else {
        record->SetZFBZ(0);
        record->SetSBFKXX(Trim(AnswerText(data, "errorMessage")));
    }
    record->SetFKSJ(Now());
    const std::string sdyf = record->GetSDYF();
    message += "所得月份：" + sdyf.substr(0, 4) + "年" + sdyf.substr(4, 2) + "月\r\n";
    message += invalidated ? std::string("作废反馈信息：作废成功") : Format("作废反馈信息：%s", {record->GetSBFKXX()});
    FLastError->SetError(1, message + "\r\n");
    return true;
}

int TDeclareManagerBase::FetchPaymentResult(IARU_DeclareInfo* record, int mode) {
    FLastError->Clear();
    IPtr<IARU_DeclareInfo> work = NewDeclareInfo();
    work->AssignFrom(record);
    const std::string request = json{{"nsrlxDm", "1"},
                                     {"btzdwdjxh", ""},
                                     {"nsrdah", CurrentAgent()->GetDJXH()},
                                     {"sbxh", work->GetSBXH()}}
                                    .dump();
    const std::string tag = "[" + Tag("DoGetTaxPaymentResult") + "]";
    bool rejected = false;
    std::string answerText;
    if (!DoSendRequestJSon("NM002", rejected, answerText, request)) {
        LogError(tag + "  " + FLastError->GetErrorMsg());
        return -1;
    }
    TPaymentResultAnswer answer;
    if (!ReadPaymentResultAnswer(answerText, answer)) {
        FLastError->SetError(1, "没有返回明细状态。");
        LogError(tag + "没有返回明细状态。");
        return -1;
    }
    const int32_t mark = PaymentOutcome(answer).KKFKBZ;
    // An accepted amendment owes what the office says is left of the
    // month's tax, its earlier payments taken off.
    if (mode == 1 && work->GetSBLX() == 1 && answer.HasLeft) TakeOfficeDue(*work, answer.Left);
    work->SetKKFKBZ(mark);
    work->SetKKFKXX("");
    if (mode == 1)
        work->SetSBFKXX(PaymentResultText(answer, mark, mode));
    else
        work->SetKKFKXX(PaymentResultText(answer, mark, mode));
    // The record and the payment table change together.
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    TDBTransaction transaction(db.get());
    if (!transaction.Began()) {
        DatabaseFailed(Tag("DoGetTaxPaymentResult") + " 执行SQL【%s】异常，原因：%s。", "BEGIN", db->GetLastError());
        return -1;
    }
    if (SaveDeclareInfo(work.get()) != 0 || (mode == 2 && UpdateJKZB(work.get()) != 0)) return -1;
    if (!transaction.Commit()) {
        DatabaseFailed(Tag("DoGetTaxPaymentResult") + " 执行SQL【%s】异常，原因：%s。", "COMMIT", db->GetLastError());
        return -1;
    }
    record->AssignFrom(work.get());
    return 0;
}

}  // namespace kv
