// Filing an equity-incentive report (NO007 in the YHBA envelope), fetching
// the tax authority's answer (NO008) and invalidating accepted reports
// (NO022).
#include <cmath>

#include "f_ARU_YHBA_Envelope.h"
#include "f_ARU_YHBA_GQJLQKBGBMgrImpl.h"
#include "f_ARU_YHBA_GQJLQKBGBRecords.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr const char* kInvalidCode = "NO022";
constexpr const char* kNoAnswer = "网络异常，未收到局端反馈信息，请稍后重试。";

const char* BusinessType() { return YHBAFilingKind(TYHBAFilingKind::GQJLQKBGB).YWLXDM; }

// The first count characters of a UTF-8 text.
std::string LeadingChars(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t n = 0; n < count && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

}  // namespace

std::string GQJLQKBGBAgentProvince() {
    IPtr<IBusinFuncs> funcs = GetGlobalVars()->GetBusinFuncs();
    std::string code = funcs ? funcs->GetRegionCode(nullptr) : std::string();
    if (code.empty()) {
        IPtr<IPlatformManager> platform = GetGlobalPlatformManager();
        if (platform) code = LeadingChars(platform->GetAreaText(), 6);
    }
    if (code.size() < 6) code.append(6 - code.size(), '0');
    return code;
}

namespace {

json SummaryObject(IARU_YHBA_GQJLQKBGBSBInfo& h, const std::string& china) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("未获取到扣缴义务人信息。");
    const std::string today = IsoDate(Today()), office = agent->GetZGSWJG();
    json z = {{"bdqydz", h.GetBDQYDZ()},
              {"bdqygjhdq", h.GetBDQYGJ()},
              {"bdqylxdh", h.GetBDQYDH()},
              {"bdqylxr", h.GetBDQYLXR()},
              {"bdqymc", h.GetBDQYMC()},
              {"bdqynsrsbh", h.GetBDQYNSRSBH()},
              {"bdqyszsf", h.GetBDQYSHENG()},
              {"gqjlxs", std::to_string(h.GetGQJLXS())},
              {"gqjlxssm", h.GetGQJLXSBZ()},
              {"jbr", ""},
              {"jdssgqjljhrq", IsoDate(h.GetJDSSGQJLJHRQ())},
              {"nsrlxDm", "1"},
              {"qygx", std::to_string(h.GetSSQYBDQYGX())},
              {"qygxsm", h.GetSSQYBDQYGXBZ()},
              {"ssqydz", h.GetSSQYDZ()},
              {"ssqygjhdq", h.GetSSQYGJ()},
              {"ssqylxdh", h.GetSSQYDH()},
              {"ssqylxr", h.GetSSQYLXR()},
              {"ssqymc", h.GetSSQYMC()},
              {"ssqynsrsbh", h.GetSSQYNSRSBH()},
              {"sfdlsb", "N"},
              {"dljgrmc", ""},
              {"dljgjbrxm", ""},
              {"dljgjbrzyzjhm", ""},
              {"dlsbrq", today},
              {"slswjgDm", office},
              {"slrDm", "99999999999"},
              {"slrq", today},
              {"bars", std::to_string(h.CountPersons())},
              {"lrrDm", "9999999999"},
              {"lrrq", today},
              {"xgrDm", "99999999999"},
              {"xgrq", today},
              {"sjgsdq", office},
              {"sjxgdq", office},
              {"jyqdDm", "13"},
              {"requestid", GetBaseFuncs()->NewGuidText()}};
    if (h.GetSBLX() == 1) {
        z["baxh"] = h.GetBAXH();
        z["babh"] = h.GetBGBH();
    }
    if (h.GetSSQYGJ() == china) z["ssqyszsf"] = GQJLQKBGBAgentProvince();
    return z;
}

json RowObject(IARU_YHBA_BJLDXJBQKItem& row, IZIWUCodeDict& positions) {
    IPtr<INsrItem> nsr = row.GetNsr();
    if (!nsr) throw Exception("被激励对象缺少人员信息。");
    json r = {{"ywxm", nsr->GetXM()},
              {"zwxm", nsr->GetXM()},
              {"sfzjhm", nsr->GetZZHM()},
              {"gjhdqDm", nsr->GetGJ()},
              {"sfzjlxDm", GetZZLXCodeDict()->GetNewCodeByCode(nsr->GetZZLX()).Text()},
              {"sygs", std::round(row.GetSYGS() * 10000.0) / 10000.0},
              {"syjg", row.GetSYJG().ToDouble()},
              {"syr", IsoDate(row.GetSYR())},
              {"kxqr", IsoDate(row.GetKXQR())},
              {"zrrdah", nsr->GetZRRDZDAH()}};
    if (row.GetZW() == positions.GetSeniorCode()) r["zw"] = "1";
    else if (row.GetZW() == positions.GetOrdinaryCode()) r["zw"] = "9";
    return r;
}

}  // namespace

int TARU_YHBA_GQJLQKBGBManager::Post(const char* code, const std::string& request, std::string& answer,
                                     std::string& failure) {
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = cloud->NewNetInfo(code);
    if (!info) {
        FLastError->Assign(cloud->GetErrorInfo().get());
        failure = FLastError->GetErrorMsg();
        return -1;
    }
    info->SetReqText(request);
    const int result = cloud->HttpPost(info.get());
    answer = info->GetRespText();
    if (result != 0) {
        FLastError->Assign(cloud->GetErrorInfo().get());
        failure = FLastError->GetErrorMsg();
    }
    return result;
}

// ---- filing -------------------------------------------------------------------------

int TARU_YHBA_GQJLQKBGBManager::Declare(IARU_YHBA_GQJLQKBGBSBInfo* head, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.Declare");
    try {
        FLastError->Clear();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在报送数据", 100, "进度");
        if (!head) return -1;
        return DoDeclare(*head);
    } catch (const std::exception& e) {
        return Failed("Declare", e);
    }
}

int TARU_YHBA_GQJLQKBGBManager::DoDeclare(IARU_YHBA_GQJLQKBGBSBInfo& head) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.DoDeclare");
    try {
        if (head.GetSBZT() == kGQJLQKBGB_Filing) {
            FLastError->SetError(1, kYHBAAwaitingFeedbackText);
            return -1;
        }
        const int32_t sbzt = head.GetSBZT();
        const std::string previous = head.GetYBLSH();
        const auto restore = [&] {
            head.SetSBZT(sbzt);
            head.SetYBLSH(previous);
        };
        if (!head.GetBAXH().empty()) head.SetSBLX(1);
        json body;
        if (!GenerateDeclareReport(head, body)) return -1;
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const std::string sql = FormatSQL("SELECT 1 FROM ARU_GQJLQKBGBSBB WHERE WYSBH=%q", {head.GetWYSBH()});
        if (!query->OpenSQL(sql)) {
            FLastError->SetError(1000002, kDBOperationFailed);
            LogError("[TARU_YHBA_GQJLQKBGBManager.DoDeclare]" + query->GetLastError() + " " + sql);
            return -1;
        }
        const bool stored = !query->Eof();
        query->Close();
        head.SetYBLSH(GetBaseFuncs()->NewGuidText());
        const std::string request = YHBAFilingEnvelope(
            {TYHBAFilingKind::GQJLQKBGB, head.GetYBLSH(), std::to_string(head.GetSBLX()), {}}, body).dump();
        // Stored as being filed under the new serial before it goes: a run
        // that ends meanwhile leaves the report waiting for feedback.
        head.SetSBZT(kGQJLQKBGB_Filing);
        if (SaveObject(&head) != 0) {
            restore();
            return -1;
        }
        switch (SendYHBAFiling(request, *FLastError)) {
            case TYHBASending::Sent: return 0;
            case TYHBASending::Refused: {
                // Nothing of a report the tax office never took stays behind.
                restore();
                TYHBAKeptError reason(*FLastError);
                if (stored) SaveObject(&head);
                else DeleteObject(&head);
                return -1;
            }
            case TYHBASending::Unanswered: return -1;
        }
        return -1;
    } catch (const std::exception& e) {
        return Failed("DoDeclare", e);
    }
}

bool TARU_YHBA_GQJLQKBGBManager::GenerateDeclareReport(IARU_YHBA_GQJLQKBGBSBInfo& head, json& body) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.GenerateDeclareReport");
    try {
        IPtr<IZIWUCodeDict> positions = GetCodeDictService()->GetZIWUCodeDict();
        if (!positions) throw Exception("创建职务代码字典失败！");
        json rows = json::array();
        IPtr<IARU_YHBA_BJLDXJBQKItems> items = head.GetItems();
        for (int i = 0; i < items->GetCount(); ++i)
            if (IPtr<IARU_YHBA_BJLDXJBQKItem> row = items->GetBJLDXJBQKItem(i))
                rows.push_back(RowObject(*row, *positions));
        body = {{"jylxDm", head.GetSBLX() == 1 ? "1" : "0"},
                {"gqjlqkbgbaZbDTO", SummaryObject(head, GetGJDQCodeDict()->GetChinaCode())},
                {"gqjlqkbgbaMxDTOS", std::move(rows)}};
        return true;
    } catch (const std::exception& e) {
        Failed("GenerateDeclareReport", e);
        return false;
    }
}

// ---- feedback -----------------------------------------------------------------------

int TARU_YHBA_GQJLQKBGBManager::Feedback(IARU_YHBA_GQJLQKBGBSBInfos* heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.Feedback");
    try {
        IPtr<IProgressView> view = progress;
        if (!view)
            if (IPtr<IUIService> ui = GetGlobalUIService()) view = ui->GetProgressView();
        view = ProgressViewOrDefault(view.get());
        const int count = heads ? heads->GetCount() : 0;
        view->SetMax(count);
        FLastError->Clear();
        view->Show();
        std::string text = "获取反馈\r\n";
        int failed = 0;
        for (int i = 1; i <= count; ++i) {
            view->SetText(Format("正在获取反馈[%d/%d]", {i, count}));
            view->SetPosition(i);
            IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = heads->GetSBInfo(i - 1);
            if (!head) continue;
            const std::string when = FormatDateTime("yyyy-mm-dd hh:nn:ss", head->GetBGSJ());
            const int32_t state = head->GetSBZT();
            if (state == kGQJLQKBGB_NotFiled || state == kGQJLQKBGB_Failed) {
                text += Format("报告时间【%s】未申报或申报失败，不可获取反馈，请确认业务数据后重新发起申报。", {when});
                ++failed;
            } else if (state == kGQJLQKBGB_Invalid) {
                text += Format("报告时间【%s】已作废，不可获取反馈。", {when});
                ++failed;
            } else if (DoFeedback(*head) != 0) {
                text += Format("报告时间【%s】获取反馈失败，详细信息如下：", {when}) + FLastError->GetErrorMsg();
                ++failed;
            } else {
                text += Format("报告时间【%s】申报成功。", {when});
            }
            text += "\r\n";
        }
        view->Finish();
        SetMessageFileError(*FLastError, text);
        return failed == 0 ? 0 : failed == count ? -1 : 1;
    } catch (const std::exception& e) {
        return Failed("Feedback", e);
    }
}

int TARU_YHBA_GQJLQKBGBManager::DoFeedback(IARU_YHBA_GQJLQKBGBSBInfo& head) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.DoFeedback");
    try {
        FLastError->Clear();
        if (head.GetYBLSH().empty() && head.GetSBZT() == kGQJLQKBGB_Accepted) return 0;
        const json request = {{"yblsh", head.GetYBLSH()}, {"ywlxDm", BusinessType()}};
        std::string answer, failure;
        const int posted = Post(kYHBAFeedbackCode, request.dump(), answer, failure);
        const auto stored = [&](int result) { return DoSaveGQJLQKBGBSBInfo(head) == 0 ? result : -1; };
        if (answer.empty()) {
            FLastError->SetError(1, kNoAnswer);
            head.SetFKXX(kNoAnswer);
            stored(-1);
            return -1;
        }
        if (posted != 0) {
            head.SetSBZT(kGQJLQKBGB_Failed);
            FLastError->SetError(1, failure);
            head.SetFKXX(failure);
            stored(-1);
            FLastError->SetError(1, failure);
            return -1;
        }
        const json j = ParseJsonLimited(answer);
        const auto data = j.is_object() ? j.find("data") : j.end();
        const bool hasData = j.is_object() && data != j.end() && data->is_object();
        const std::string baxh = hasData ? JsonText(*data, "baxh") : std::string();
        if (!baxh.empty() && baxh != "null") {
            head.SetBAXH(baxh);
            head.SetBGBH(JsonText(*data, "babh"));
            head.SetSBZT(kGQJLQKBGB_Accepted);
            return stored(0);
        }
        const std::string reason = j.is_object() ? JsonText(j, "errorMessage") : std::string();
        head.SetSBZT(j.is_object() && JsonText(j, "errorCode") == "10042" ? kGQJLQKBGB_Filing : kGQJLQKBGB_Failed);
        head.SetFKXX(reason);
        stored(-1);
        FLastError->SetError(1, reason);
        return -1;
    } catch (const std::exception& e) {
        return Failed("DoFeedback", e);
    }
}

// ---- invalidation -------------------------------------------------------------------

int TARU_YHBA_GQJLQKBGBManager::Invalid(IARU_YHBA_GQJLQKBGBSBInfos* heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.Invalid");
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在作废数据", 100, "进度");
        if (!heads) return -1;
        return DoInvalidSBInfos(*heads);
    } catch (const std::exception& e) {
        return Failed("Invalid", e);
    }
}

int TARU_YHBA_GQJLQKBGBManager::DoInvalidSBInfos(IARU_YHBA_GQJLQKBGBSBInfos& heads) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.DoInvalidSBInfos");
    try {
        json body;
        if (!GenerateInvalidReport(heads, body)) return -1;
        if (body["baxhs"].empty()) {
            FLastError->SetError(1, "没有可作废的数据。");
            return -1;
        }
        std::string answer, failure;
        if (Post(kInvalidCode, body.dump(), answer, failure) != 0) return -1;
        // Only the heads whose numbers were sent are invalidated.
        for (int i = 0; i < heads.GetCount(); ++i) {
            IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = heads.GetSBInfo(i);
            if (!head || head->GetSBZT() != kGQJLQKBGB_Accepted) continue;
            head->SetSBZT(kGQJLQKBGB_Invalid);
            if (DoSaveGQJLQKBGBSBInfo(*head) != 0) return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoInvalidSBInfos", e);
    }
}

bool TARU_YHBA_GQJLQKBGBManager::GenerateInvalidReport(IARU_YHBA_GQJLQKBGBSBInfos& heads, json& body) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.GenerateInvalidReport");
    try {
        json numbers = json::array();
        for (int i = 0; i < heads.GetCount(); ++i) {
            IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = heads.GetSBInfo(i);
            if (head && head->GetSBZT() == kGQJLQKBGB_Accepted) numbers.push_back(head->GetBAXH());
        }
        body = {{"ywlxDm", BusinessType()}, {"baxhs", std::move(numbers)}};
        return true;
    } catch (const std::exception& e) {
        Failed("GenerateInvalidReport", e);
        return false;
    }
}

}  // namespace kv
