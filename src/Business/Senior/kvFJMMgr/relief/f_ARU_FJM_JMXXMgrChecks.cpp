// The checks of the relief schedule (before filing, of one summary, of a
// list, and the limit of the reduction for the disabled, lonely elderly and
// martyrs' families) and the exempt-income lines author's remuneration
// needs.
#include <unordered_set>

#include "f_ARU_FJM_JMXXItemImpl.h"
#include "f_ARU_FJM_JMXXMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_ReliefChecks.h"
#include "f_ReliefScheduleRules.h"
#include "f_ReliefWorkbook.h"
#include "f_SysConfigIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

std::string DocumentTypeName(INsrItem* person) {
    return person ? GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text() : std::string();
}

// "证件类型[…] 证件号码[…] 姓名[…] 原因：[<item>]" + the reason.
std::string PersonReason(INsrItem* person, const std::string& sdxm, const char* reason) {
    return Format("证件类型[%s] 证件号码[%s] 姓名[%s] 原因：[%s]",
                  {DocumentTypeName(person), person ? person->GetZZHM() : std::string(),
                   person ? person->GetXM() : std::string(), GetSDXMCodeDict()->GetNameByCode(sdxm).Text()}) +
           reason;
}

void AddLine(std::string& text, const std::string& line) {
    if (!text.empty()) text += "\r\n";
    text += line;
}

}  // namespace

bool TARU_FJM_JMXXManager::GetCanDeclare() {
    KV_TRACE("TARU_FJM_JMXXManager.GetCanDeclare");
    try {
        FError->Clear();
        if (!EnsureLoaded(FJS->GetCount() == 0 && FMS->GetCount() == 0 && FSSXD->GetCount() == 0)) return false;
        const int a = FJS->GetTXZT(), b = FMS->GetTXZT(), c = FSSXD->GetTXZT();
        if (a == relief::kNotFilled || b == relief::kNotFilled || c == relief::kNotFilled) {
            FError->SetError(1, "减免事项附表未填写，请完成后再进行申报。");
            return false;
        }
        std::string report;
        const auto summaries = [&](IARU_FJM_JMSummarys& list, const char* reason) {
            for (int i = 0; i < list.GetCount(); ++i) {
                IPtr<IARU_FJM_JMSummary> s = list.GetSummary(i);
                if (!s || s->GetTXZT() == relief::kFilled) continue;
                AddLine(report, PersonReason(s->GetNsr().get(), s->GetSDXM(), reason));
            }
        };
        if (a == relief::kPartial) summaries(*FJS, "所得项目的减免税额和减免附表中的减免税额不一致。");
        if (b == relief::kPartial) summaries(*FMS, "所得项目的免税收入和免税附表中的免税收入不一致。");
        if (c == relief::kPartial)
            for (int i = 0; i < FSSXD->GetCount(); ++i) {
                IPtr<IARU_FJM_SSXDItem> r = FSSXD->GetItem(i);
                if (r && r->GetTXZT() == 1)
                    AddLine(report, PersonReason(r->GetNsr().get(), r->GetSDXM(), "所得项目的税收协定明细未填写。"));
            }
        if (report.empty()) return true;
        FError->SetError(1, report);
        return false;
    } catch (const std::exception& e) {
        Failed("GetCanDeclare", e);
        return false;
    }
}

int TARU_FJM_JMXXManager::VerifyJMSummary(IARU_FJM_JMSummary* summary) {
    KV_TRACE("TARU_FJM_JMXXManager.VerifyJMSummary");
    try {
        FError->Clear();
        if (!summary) return -1;
        IPtr<IARU_FJM_JMItems> lines = summary->GetJMItems();
        const int n = lines->GetCount();
        const std::string fault = relief::LinesFault<IARU_FJM_JMItem>(
            *lines, GetJMXXCodeDict()->GetCJLSGLJMSXDM(), summary->GetNsr().get(), true);
        if (!fault.empty()) {
            FError->SetError(1, fault);
            return -1;
        }
        if (CheckCJLSGLJMSE(summary) != 0) return -1;
        const Currency total = summary->GetMXJMJE();
        if (total == summary->GetJMJE()) return 0;
        const std::string name = relief::MethodText(summary->GetJMFS());
        FError->SetError(1, Format("共填写了【%d】条减免事项，但总%s[%s]元与【%s】中的%s[%s]元不一致，请修改。",
                                   {n, name, total.ToString(2),
                                    GetSDXMCodeDict()->GetNameByCode(summary->GetSDXM()).Text(), name,
                                    summary->GetJMJE().ToString(2)}));
        return -1;
    } catch (const std::exception& e) {
        return Failed("VerifyJMSummary", e);
    }
}

int TARU_FJM_JMXXManager::CheckCJLSGLJMSE(IARU_FJM_JMSummary* summary) {
    try {
        const std::string fault =
            relief::DisabledLimitFault<IARU_FJM_JMItem>(*summary->GetJMItems(), summary->GetSDXM(), summary->GetNsr().get());
        if (fault.empty()) return 0;
        FError->SetError(1, fault);
        return -1;
    } catch (const std::exception& e) {
        // A check that could not run must not let a limit breach through.
        return Failed("CheckCJLSGLJMSE", e);
    }
}

int TARU_FJM_JMXXManager::VerifyJMSummarys(IARU_FJM_JMSummarys* summarys, std::string& messages) {
    KV_TRACE("TARU_FJM_JMXXManager.VerifyJMSummarys");
    try {
        FError->Clear();
        if (!summarys) return -1;
        for (int i = summarys->GetCount() - 1; i >= 0; --i) {
            if (VerifyJMSummary(summarys->GetSummary(i).get()) == 0) continue;
            AddLine(messages, FError->GetErrorMsg());
            summarys->Delete(i);
            FError->Clear();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("VerifyJMSummarys", e);
    }
}

void TARU_FJM_JMXXManager::GetNeedAutoCreateJMItemsForGCSD(const std::string& sdyf, IPtr<IARU_FJM_JMItems>& lines) {
    KV_TRACE("TARU_FJM_JMXXManager.GetNeedAutoCreateJMItemsForGCSD");
    lines = NewJMItems();
    try {
        FError->Clear();
        const int32_t agent = GetGlobalKjywrInfo()->GetKJYWRID();
        const std::string item = GetSDXMCodeDict()->GetDM0500();
        IPtr<IDBQuery> fees, stored;
        if (!Open(FormatSQL("SELECT KJYWRID, NSRID, SDYF, SDXM, SJLY, SUM(SRE)*1.00 AS SRE, SUM(FY)*1.00 AS FY  FROM "
                            "ARU_FJM_LDSDB WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q AND MSSD <> 0 GROUP BY NSRID, SDXM ",
                            {agent, sdyf, item}),
                  "GetNeedAutoCreateJMItemsForGCSD", "查询稿酬所得数据失败。", fees))
            return;
        if (!Open(FormatSQL("SELECT NSRID FROM ARU_FJM_JMMXB WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q ",
                            {agent, sdyf, item}),
                  "GetNeedAutoCreateJMItemsForGCSD", "查询减免附表数据失败。", stored))
            return;
        std::unordered_set<std::string> filled;
        IPtr<IDBValue> storedId = stored->GetFields()->FieldByName("NSRID");
        for (; !stored->Eof(); stored->Next()) filled.insert(storedId->GetAsString());
        stored->Close();
        IPtr<IDBFields> f = fees->GetFields();
        IPtr<IDBValue> nsrid = f->FieldByName("NSRID"), sre = f->FieldByName("SRE"), fy = f->FieldByName("FY");
        for (; !fees->Eof(); fees->Next()) {
            const std::string id = nsrid->GetAsString();
            // Stored as floating sums; the exempt share to the cent.
            const Currency base = Currency::FromDouble(sre->IsNull() ? 0 : sre->AsFloat()) -
                                  Currency::FromDouble(fy->IsNull() ? 0 : fy->AsFloat());
            const Currency exempt = Currency::FromRaw(DivRoundHalfAway(__int128(base.Raw()) * 3, 10)).Round(2);
            if (filled.count(id) || exempt <= Currency()) continue;
            IPtr<TARU_FJM_JMItem> line = New<TARU_FJM_JMItem>();
            line->SetKJYWRID(agent);
            line->SetNSRID(id);
            line->SetSDYF(sdyf);
            line->SetSDXM(item);
            line->SetJMSX(relief::kAuthorMatter);
            line->SetJMXZ(relief::kAuthorNature);
            line->SetJMJE(exempt);
            line->SetJMFS(relief::kExemption);
            line->SetSJLY(0);
            lines->Add(static_cast<IARU_FJM_JMItem*>(line.get()));
        }
        fees->Close();
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_JMXXManager.GetNeedAutoCreateJMItemsForGCSD", e);
    }
}

int TARU_FJM_JMXXManager::SaveAutoCreateJMItemsForGCSD(IARU_FJM_JMItems* lines, IProgressView* progress) {
    KV_TRACE("TARU_FJM_JMXXManager.SaveAutoCreateJMItemsForGCSD");
    try {
        FError->Clear();
        if (!lines) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        const int n = lines->GetCount();
        view->Start("", n, "");
        const struct TFinish {
            IProgressView& View;
            ~TFinish() { View.Finish(); }
        } finish{*view};
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        IPtr<IDBCommand> command = db->NewCommand();
        for (int i = 0; i < n; ++i) {
            view->SetText(Format("正在生成[%d/%d]", {i + 1, n}));
            view->SetPosition(i);
            view->ProcessMessages();
            IPtr<IARU_FJM_JMItem> l = lines->GetJMItem(i);
            if (!l) continue;
            const std::string sql = FormatSQL(
                "INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (%d, %q, "
                "%q, %q, %q, %q, %.2f, %d, %d)",
                {l->GetKJYWRID(), l->GetNSRID(), l->GetSDYF(), l->GetSDXM(), l->GetJMSX(), l->GetJMXZ(), l->GetJMJE(),
                 l->GetJMFS(), l->GetSJLY()});
            if (!Execute(*command, sql, "SaveAutoCreateJMItemsForGCSD", "保存稿酬所得免税收入数据失败。")) return -1;
        }
        if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_JMXXManager.SaveAutoCreateJMItemsForGCSD", e);
        return -1;
    }
}

}  // namespace kv
