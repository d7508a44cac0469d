// Filing the reports (NO007, the YHBA envelope around the report body) and
// fetching the answers (NO008), with the status moves and the result lines
// "备案时间为<BASJ>的记录...".
#include <nlohmann/json.hpp>

#include <set>

#include "f_ARU_YHBA_Envelope.h"
#include "f_ARU_YHBA_PYCJManager.h"
#include "f_ARU_YHBA_PYCJRecords.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr const char* kPending = "10042";

std::string Line(IARU_YHBA_PYCJBGBSBInfo& head, const std::string& what, const std::string& detail) {
    return Format("备案时间为%s的记录%s%s。", {PYCJFilingTime(head), what, detail});
}

// The dispatch year's first and last day; raises for a text that is no year.
TYHBAPeriod YearPeriod(const std::string& pcssnd) {
    const int year = StrToIntDef(pcssnd, 0);
    if (pcssnd.size() != 4 || year < 1) throw EConvertError(Format("派出年度[%s]不是有效的年份。", {pcssnd}));
    return {pcssnd + "-01-01", pcssnd + "-12-31"};
}

json SummaryObject(IARU_YHBA_PYCJBGBSBInfo& head, IKjywrInfo& agent, size_t persons) {
    const std::string today = IsoDate(Now());
    const std::string office = agent.GetZGSWJG();
    return {{"baxh", head.GetBAXH()},
            {"babh", head.GetBABH()},
            {"nsrdah", agent.GetDJXH()},
            {"lrrDm", "9999999999"},
            {"xgrDm", "99999999999"},
            {"sjgsdq", office},
            {"sjxgdq", office},
            {"jyqdDm", "13"},
            {"slswjgDm", office},
            {"slrDm", "99999999999"},
            {"slrq", today},
            // A filing the tax authority already holds is changed.
            {"jylxDm", head.GetBAXH().empty() ? "0" : "1"},
            {"nsrlxDm", "1"},
            {"pcssnd", head.GetPCSSND()},
            {"tbrq", today},
            {"bars", std::to_string(persons)},
            {"sfdlsb", "N"}};
}

json RowObject(IARU_YHBA_PYCJDetailItem& row, int number, IZZLXCodeDict& types, IZIWUCodeDict& positions) {
    json o = {{"mxxh", std::to_string(number)}};
    if (IPtr<INsrItem> nsr = row.GetNsr()) {
        o["zrrdah"] = nsr->GetZRRDZDAH();
        o["xm"] = nsr->GetXM();
        o["sfzjlxDm"] = types.GetNewCodeByCode(nsr->GetZZLX()).Text();
        o["sfzjhm"] = nsr->GetZZHM();
        o["gjhdqDm"] = nsr->GetGJ();
    } else {
        LogError("申报唯一识别号对应的人员不存在");
    }
    // The tax authority knows senior ("1") and ordinary ("9") staff only.
    if (row.GetZW() == positions.GetSeniorCode()) o["zwDm"] = "1";
    else if (row.GetZW() == positions.GetOrdinaryCode()) o["zwDm"] = "9";
    o["pwgjhdq"] = row.GetPWJGHDQ();
    o["jwgzdwmc"] = row.GetJWGZDWMC();
    o["jwgzdwdz"] = row.GetJWGZDWDZ();
    o["pqqxq"] = IsoDate(row.GetPQQXQ());
    o["pqqxz"] = IsoDate(row.GetPQQXZ());
    o["jnwsr"] = row.GetJNWSR().ToShortString();
    o["jsqk"] = row.GetJSQK();
    o["bz"] = row.GetBZ();
    return o;
}

}  // namespace

std::string TARU_YHBA_PYCJBGBManager::FilingBody(IARU_YHBA_PYCJBGBSBInfo& head, IARU_YHBA_PYCJDetailItems& rows) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("未获取到扣缴义务人信息。");
    IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
    IPtr<IZIWUCodeDict> positions = GetCodeDictService()->GetZIWUCodeDict();
    json details = json::array();
    // The persons of the rows filed: the head object's BARS may predate its last save.
    std::set<std::string> persons;
    for (int i = 0; i < rows.GetCount(); ++i) {
        IPtr<IARU_YHBA_PYCJDetailItem> row = rows.GetDetailItem(i);
        if (row->GetNsr()) persons.insert(row->GetNsr()->GetNSRID());
        details.push_back(RowObject(*row, i + 1, *types, *positions));
    }
    return json{{"pycjbgZbDTO", SummaryObject(head, *agent, persons.size())}, {"pycjbgMxDTOS", std::move(details)}}
        .dump();
}

void TARU_YHBA_PYCJBGBManager::EachHead(IARU_YHBA_PYCJBGBSBInfos& heads, IProgressView* progress,
                                        const TPYCJHeadStep& step) {
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    TProgressScope scope(*view, "正在处理中，请稍候...", 100, "进度");
    std::vector<std::string> lines;
    const int count = heads.GetCount();
    for (int i = 0; i < count; ++i) {
        view->SetPosition((i + 1) * 100 / count);
        view->ProcessMessages();
        if (IPtr<IARU_YHBA_PYCJBGBSBInfo> head = heads.GetSBInfo(i)) step(*head, lines);
    }
    SetPYCJResultFile(*FLastError, lines);
}

// ---- filing -------------------------------------------------------------------------------

int TARU_YHBA_PYCJBGBManager::Declare(IARU_YHBA_PYCJBGBSBInfos* heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.Declare");
    try {
        FLastError->Clear();
        if (!heads || heads->GetCount() == 0) {
            LogError("参数ASBInfos等于nil或为空。");
            FLastError->SetError(1, kPYCJBadParam);
            return -1;
        }
        int sent = 0;
        EachHead(*heads, progress, [&](IARU_YHBA_PYCJBGBSBInfo& head, std::vector<std::string>& lines) {
            // What is filed is the stored state of the rows.
            IPtr<IARU_YHBA_PYCJDetailItems> rows = head.GetDetails();
            if (!LoadDetails(head, rows)) {
                lines.push_back(Line(head, "加载数据失败：", FLastError->GetErrorMsg()));
            } else if (DoDeclareSingle(head, *rows)) {
                lines.push_back(Line(head, "已发送，关闭弹窗后获取反馈", ""));
                ++sent;
            } else {
                lines.push_back(Line(head, "申报失败：", FLastError->GetErrorMsg()));
            }
        });
        return sent > 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("Declare", e);
    }
}

bool TARU_YHBA_PYCJBGBManager::DoDeclareSingle(IARU_YHBA_PYCJBGBSBInfo& head, IARU_YHBA_PYCJDetailItems& rows) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.DoDeclareSingle");
    try {
        if (head.GetSBZT() == 1) {
            FLastError->SetError(1, kYHBAAwaitingFeedbackText);
            return false;
        }
        const std::string body = FilingBody(head, rows);
        const TYHBAPeriod year = YearPeriod(head.GetPCSSND());
        IPtr<IARU_YHBA_PYCJBGBSBInfo> copy = New<TARU_YHBA_PYCJBGBSBInfo>();
        copy->AssignFromInfo(&head);
        copy->SetYBLSH(GetGlobalBaseFuncs()->NewGuidText());
        copy->SetSBZT(1);
        const json envelope = YHBAFilingEnvelopeOfText(
            {TYHBAFilingKind::PYCJ, copy->GetYBLSH(), std::to_string(head.GetSBLX()), year}, body);
        // Stored as sent under the new serial before it goes: a run that
        // ends meanwhile leaves the report waiting for feedback.
        if (!DoDecAndFeedSave(*copy)) return false;
        // The answer of a filing that arrived is not read.
        switch (SendYHBAFiling(envelope.dump(), *FLastError)) {
            case TYHBASending::Sent: break;
            case TYHBASending::Refused: {
                TYHBAKeptError reason(*FLastError);
                DoDecAndFeedSave(head);
                return false;
            }
            case TYHBASending::Unanswered:
                head.AssignFromInfo(copy.get());
                return false;
        }
        head.AssignFromInfo(copy.get());
        return true;
    } catch (const std::exception& e) {
        Failed("DoDeclareSingle", e);
        return false;
    }
}

bool TARU_YHBA_PYCJBGBManager::DoDecAndFeedSave(IARU_YHBA_PYCJBGBSBInfo& head) {
    const std::string sql = FormatSQL(
        "UPDATE %s SET SBZT = %d, FKXX = %q, BAXH = %q, BABH = %q,YBLSH = %q WHERE KJYWRID = %d AND WYSBH = %q",
        {"ARU_PYCJ_SBB", head.GetSBZT(), head.GetFKXX(), head.GetBAXH(), head.GetBABH(), head.GetYBLSH(),
         head.GetKJYWRID(), head.GetWYSBH()});
    return Execute(sql, "执行SQL：[%s]失败，原因：%s");
}

bool TARU_YHBA_PYCJBGBManager::DoUpdateSBCS(IARU_YHBA_PYCJBGBSBInfo& head) {
    return Execute(FormatSQL("UPDATE %s SET SBCS = SBCS + 1 WHERE KJYWRID = %d AND WYSBH = %q",
                             {"ARU_PYCJ_MXB", head.GetKJYWRID(), head.GetWYSBH()}),
                   "执行SQL：[%s]失败，原因：%s");
}

int TARU_YHBA_PYCJBGBManager::Invalid(IARU_YHBA_PYCJBGBSBInfos* heads, IProgressView*) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.Invalid");
    if (!heads || heads->GetCount() == 0) {
        LogError("参数ASBInfos=nil或count=0");
        FLastError->SetError(1, "参数异常");
        return -1;
    }
    // The tax authority takes no invalidation of this report.
    FLastError->SetError(1, "派员出境个人所得税事项报告表不支持作废。");
    return -1;
}

// ---- feedback -----------------------------------------------------------------------------

int TARU_YHBA_PYCJBGBManager::Feedback(IARU_YHBA_PYCJBGBSBInfos* heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.Feedback");
    try {
        FLastError->Clear();
        if (!heads || heads->GetCount() == 0) {
            LogError("TARU_YHBA_PYCJBGBManager.Feedback ASBInfos = nil or ASBInfos.count = 0");
            FLastError->SetError(1, kPYCJBadParam);
            return -1;
        }
        EachHead(*heads, progress, [&](IARU_YHBA_PYCJBGBSBInfo& head, std::vector<std::string>& lines) {
            const int32_t status = head.GetSBZT();
            if (status == 0 || status == 3) {
                lines.push_back(Line(head, GetSBZTText(status), "，不可获取反馈，请确认业务数据后重新发起申报"));
                return;
            }
            IPtr<IARU_YHBA_PYCJBGBSBInfo> copy = New<TARU_YHBA_PYCJBGBSBInfo>();
            copy->AssignFromInfo(&head);
            bool stored = true;
            if (DoFeedBack(*copy, stored)) head.AssignFromInfo(copy.get());
            if (!stored) lines.push_back(Line(head, "获取反馈失败：", FLastError->GetErrorMsg()));
            else if (const std::string line = FeedbackLine(head); !line.empty()) lines.push_back(line);
        });
        return 0;
    } catch (const std::exception& e) {
        return Failed("Feedback", e);
    }
}

std::string TARU_YHBA_PYCJBGBManager::FeedbackLine(IARU_YHBA_PYCJBGBSBInfo& head) {
    const std::string name = GetSBZTText(head.GetSBZT());
    switch (head.GetSBZT()) {
        case 1: return Line(head, name, "，请稍候重新获取反馈");
        case 2: return Line(head, name, "");
        case 3: return Line(head, name, ":" + FLastError->GetErrorMsg());
        default: return {};
    }
}

bool TARU_YHBA_PYCJBGBManager::DoFeedBack(IARU_YHBA_PYCJBGBSBInfo& head, bool& stored) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.DoFeedBack");
    try {
        const int32_t before = head.GetSBZT();
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        IPtr<INetInfo> info = cloud->NewNetInfo(kYHBAFeedbackCode);
        if (!info) {
            FLastError->Assign(cloud->GetErrorInfo().get());
            return false;
        }
        info->SetReqText(YHBAFeedbackRequest(TYHBAFilingKind::PYCJ, head.GetYBLSH()).dump());
        cloud->HttpPost(info.get());
        const std::string answerText = info->GetRespText();
        bool result = true;
        if (answerText.empty()) {
            // Nothing came back: the stored head notes why, the one in memory stays.
            head.SetFKXX(cloud->GetErrorInfo()->GetErrorMsg());
            FLastError->Assign(cloud->GetErrorInfo().get());
            result = false;
        } else {
            const TYHBAAnswer answer = ReadYHBAAnswer(answerText);
            if (answer.Number.empty()) {
                FLastError->SetErrorMsg(answer.Message);
                head.SetSBZT(answer.Code == kPending ? 1 : 3);
                head.SetFKXX(answer.Message);
            } else {
                const json parsed = ParseJsonLimited(answerText);
                head.SetBABH(answer.Number);
                head.SetBAXH(JsonText(parsed["data"], "baxh"));
                head.SetSBZT(2);
                head.SetFKXX("");
            }
        }
        TDBTransaction transaction(GetGlobalDBMechanism().get());
        stored = transaction.Began() && DoDecAndFeedSave(head) &&
                 (before != 1 || head.GetSBZT() != 2 || DoUpdateSBCS(head)) && transaction.Commit();
        if (!stored) {
            FLastError->SetError(1, kDBOperationFailed);
            return false;
        }
        return result;
    } catch (const std::exception& e) {
        Failed("DoFeedBack", e);
        stored = false;
        return false;
    }
}

}  // namespace kv
