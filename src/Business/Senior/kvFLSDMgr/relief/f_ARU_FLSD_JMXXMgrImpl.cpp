// The month's relief schedule: the summaries of the income rows with the
// stored lines attached, the filtered lists of the view, the filing
// condition and the text of what is left to fill.
#include "f_ARU_FLSD_JMXXMgrImpl.h"

#include <algorithm>
#include <vector>

#include "f_ARU_FLSD_JMXXItemImpl.h"
#include "f_ARU_FLSD_Public.h"
#include "f_CodeDictIntf.h"
#include "f_ReliefScheduleRules.h"
#include "f_ScheduleSQL.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kClass = "TARU_FLSD_JMXXManager";

constexpr const char* kIncomeSQL =
    "SELECT SDYF, NSRID, SDXM, sum(JMSE)*1.00 as JMJE, sum(MSSD)*1.00 as MSSD  FROM ARU_FLSD_MXB  WHERE KJYWRID = %d "
    "AND SDYF = %q AND (JMSE <> 0 OR MSSD <> 0) AND NSRID <> %q  GROUP BY SDYF, NSRID, SDXM";

}  // namespace

KV_PUBLISH(TARU_FLSD_JMXXManager) {}

// The month's summaries by their keys (each kind's own method in its key),
// the first of a key kept as FindSummary gives it; each stored line's
// summary as the line was read (null: none).
struct TARU_FLSD_JMXXManager::TLineOwners {
    relief::TSummaryIndex<IARU_FLSD_JMSummary> Matched;
    std::vector<IARU_FLSD_JMSummary*> Of;
};

TARU_FLSD_JMXXManager::TARU_FLSD_JMXXManager()
    : FError(NewModuleErrorInfo()),
      FJM(New<TARU_FLSD_JMSummarys>()),
      FMS(New<TARU_FLSD_JMSummarys>()),
      FInvalid(New<TARU_FLSD_JMSummarys>()) {
    if (IPtr<ISubAppInfo> app = GetGlobalSubAppInfo())
        FTemplatePath = app->GetHelpPath() + "zy/分类所得减免事项附表导入模板.xlsx";
}

int TARU_FLSD_JMXXManager::Failed(const char* method, const std::exception& e) {
    return TScheduleSQL{*FError, kClass}.Failed(method, e);
}

bool TARU_FLSD_JMXXManager::Open(const std::string& sql, const char* method, const char* message,
                                 IPtr<IDBQuery>& query) {
    return TScheduleSQL{*FError, kClass}.Open(sql, method, message, query);
}

IPtr<IARU_FLSD_JMItem> TARU_FLSD_JMXXManager::NewJMItem() { return New<TARU_FLSD_JMItem>(); }
IPtr<IARU_FLSD_JMItems> TARU_FLSD_JMXXManager::NewJMItems() { return New<TARU_FLSD_JMItems>(); }
IPtr<IARU_FLSD_JMSummary> TARU_FLSD_JMXXManager::NewJMSummary() { return New<TARU_FLSD_JMSummary>(); }
IPtr<IARU_FLSD_JMSummarys> TARU_FLSD_JMXXManager::NewJMSummarys() { return New<TARU_FLSD_JMSummarys>(); }
IPtr<IARU_FLSD_JMQueryCondition> TARU_FLSD_JMXXManager::NewQueryCondition() {
    return New<TARU_FLSD_JMQueryCondition>();
}

// ---- building the month ----------------------------------------------------------------

int TARU_FLSD_JMXXManager::Init(const std::string& sdyf, const std::string& mode) {
    KV_TRACE("TARU_FLSD_JMXXManager.Init");
    try {
        const int32_t agent = GetGlobalAgentID();
        if (mode != "FORCEUPDATE" && FLoaded && sdyf == FLoadedMonth && agent == FLoadedAgent) return 0;
        // Until this load is complete the month counts as not loaded, so a
        // failed load is read again by the next call.
        FLoaded = false;
        FLoadedAgent = agent;
        FLoadedMonth = sdyf;
        FInvalid->Clear();
        TLineOwners owners;
        if (!GetJMSummarysFromDB(FJM.get(), FMS.get(), sdyf, owners)) return -1;
        IPtr<IARU_FLSD_JMItems> lines = GetJMSXMXItemsFromDB(sdyf, owners);
        if (!lines || !DealWithJMSXMXItems(lines.get(), owners)) return -1;
        FLoaded = true;
        return 0;
    } catch (const std::exception& e) {
        return Failed("Init", e);
    }
}

bool TARU_FLSD_JMXXManager::GetJMSummarysFromDB(IARU_FLSD_JMSummarys* reductions, IARU_FLSD_JMSummarys* exemptions,
                                                const std::string& sdyf, TLineOwners& owners) {
    KV_TRACE("TARU_FLSD_JMXXManager.GetJMSummarysFromDB");
    try {
        const int32_t agent = GetGlobalAgentID();
        const std::string sql = FormatSQL(kIncomeSQL, {agent, sdyf, GetZZLXCodeDict()->GetHZSBKey()});
        IPtr<IDBQuery> query;
        if (!Open(sql, "GetJMSummarysFromDB", "查询减免信息失败。", query)) return false;
        reductions->Clear();
        exemptions->Clear();
        const std::string detailFiling = GetSBFSCodeDict()->GetDetailFilingCode();
        const bool exemptionsInUse = GetGlobalSysConfig()->GetMSEnabled();
        IPtr<IDBFields> f = query->GetFields();
        const TFieldColumn nsridColumn(*f, "NSRID"), sdxmColumn(*f, "SDXM"), jmjeColumn(*f, "JMJE"),
            mssdColumn(*f, "MSSD");
        std::string nsrid, sdxm;
        const auto add = [&](IARU_FLSD_JMSummarys& list, INsrItem* person, Currency amount, int32_t jmfs) {
            IPtr<TARU_FLSD_JMSummary> s = New<TARU_FLSD_JMSummary>();
            s->SetKJYWRID(agent);
            s->SetSDYF(sdyf);
            s->SetNSRID(nsrid);
            s->SetSDXM(sdxm);
            s->SetNsr(person);
            s->SetJMJE(amount);
            s->SetJMFS(jmfs);
            list.Add(static_cast<IARU_FLSD_JMSummary*>(s.get()));
            owners.Matched.Add(nsrid, sdxm, jmfs, s.get());
        };
        for (; !query->Eof(); query->Next()) {
            const Currency jmse = jmjeColumn.Money();
            const Currency mssd = exemptionsInUse ? mssdColumn.Money() : Currency();
            if (jmse.IsZero() && mssd.IsZero()) continue;
            nsrid = nsridColumn.Text();
            // Persons declared in aggregate have no relief schedule.
            IPtr<INsrItem> person = FLSDPublic().GetNsrItem(nsrid);
            if (!person || IntToStr(person->GetSBFS()) != detailFiling) continue;
            sdxm = sdxmColumn.Text();
            if (!jmse.IsZero()) add(*reductions, person.get(), jmse, relief::kReduction);
            if (!mssd.IsZero()) add(*exemptions, person.get(), mssd, relief::kExemption);
        }
        return true;
    } catch (const std::exception& e) {
        Failed("GetJMSummarysFromDB", e);
        return false;
    }
}

IPtr<IARU_FLSD_JMItems> TARU_FLSD_JMXXManager::GetJMSXMXItemsFromDB(const std::string& sdyf, TLineOwners& owners) {
    KV_TRACE("TARU_FLSD_JMXXManager.GetJMSXMXItemsFromDB");
    try {
        const int32_t agent = GetGlobalAgentID();
        IPtr<IDBQuery> query;
        if (!Open(FormatSQL(" SELECT * FROM ARU_FLSD_JMMXB WHERE KJYWRID = %d AND SDYF = %q ", {agent, sdyf}),
                  "GetJMSXMXItemsFromDB", "查询减免事项明细失败。", query))
            return nullptr;
        IPtr<IARU_FLSD_JMItems> lines = NewJMItems();
        IPtr<IDBFields> f = query->GetFields();
        const TFieldColumn nsridColumn(*f, "NSRID"), sdyfColumn(*f, "SDYF"), sdxmColumn(*f, "SDXM"),
            jmsx(*f, "JMSX"), jmxz(*f, "JMXZ"), jmje(*f, "JMJE"), sjly(*f, "SJLY"), jmfsColumn(*f, "JMFS");
        // The group pseudo-persons are made anew for each line; anyone else
        // is the staff record the line's summary already holds.
        const std::vector<std::string> pseudo = FLSDPublic().VirtualNsrIds();
        owners.Of.clear();
        for (; !query->Eof(); query->Next()) {
            const std::string nsrid = nsridColumn.Text(), sdxm = sdxmColumn.Text();
            const int32_t method = jmfsColumn.Int();
            IPtr<TARU_FLSD_JMItem> line = New<TARU_FLSD_JMItem>();
            line->SetKJYWRID(agent);
            line->SetNSRID(nsrid);
            line->SetSDYF(sdyfColumn.Text());
            line->SetSDXM(sdxm);
            line->SetJMSX(jmsx.Text());
            line->SetJMXZ(jmxz.Text());
            line->SetJMJE(jmje.Money());
            line->SetSJLY(sjly.Int());
            line->SetJMFS(method);
            IARU_FLSD_JMSummary* owner = owners.Matched.Find(nsrid, sdxm, method);
            const bool staff = owner && std::find(pseudo.begin(), pseudo.end(), nsrid) == pseudo.end();
            line->SetNsr((staff ? owner->GetNsr() : FLSDPublic().GetNsrItem(nsrid)).get());
            lines->Add(static_cast<IARU_FLSD_JMItem*>(line.get()));
            owners.Of.push_back(owner);
        }
        return lines;
    } catch (const std::exception& e) {
        Failed("GetJMSXMXItemsFromDB", e);
        return nullptr;
    }
}

bool TARU_FLSD_JMXXManager::DealWithJMSXMXItems(IARU_FLSD_JMItems* lines, TLineOwners& owners) {
    KV_TRACE("TARU_FLSD_JMXXManager.DealWithJMSXMXItems");
    try {
        FInvalid->Clear();
        relief::TSummaryIndex<IARU_FLSD_JMSummary> invalid;
        for (int i = 0; lines && i < lines->GetCount(); ++i) {
            IPtr<IARU_FLSD_JMItem> line = lines->GetJMItem(i);
            if (!line) continue;
            const int32_t jmfs = line->GetJMFS();
            if (jmfs != relief::kReduction && jmfs != relief::kExemption) {
                FError->SetError(1000003, Format("有异常数据【减免方式:%d】", {jmfs}));
                return false;
            }
            IARU_FLSD_JMSummary* target = owners.Of[size_t(i)];
            if (!target) target = invalid.Find(*line);
            if (!target) {
                IPtr<TARU_FLSD_JMSummary> s = New<TARU_FLSD_JMSummary>();
                s->SetKeyOf(*line, line->GetNsr().get());
                FInvalid->Add(static_cast<IARU_FLSD_JMSummary*>(s.get()));
                target = s.get();
                invalid.Add(target);
            }
            target->GetJMItems()->Add(line.get());
        }
        return true;
    } catch (const std::exception& e) {
        Failed("DealWithJMSXMXItems", e);
        return false;
    }
}

// ---- the view's lists ------------------------------------------------------------------

int TARU_FLSD_JMXXManager::LoadObjects(IARU_FLSD_JMQueryCondition* condition, IARU_FLSD_JMSummarys* list,
                                       IProgressView* progress) {
    KV_TRACE("TARU_FLSD_JMXXManager.LoadObjects");
    std::unique_ptr<TProgressScope> scope;
    try {
        if (progress) scope = std::make_unique<TProgressScope>(*progress, "正在加载数据...", 100, "进度");
        if (!condition || !list) throw Exception("查询条件或列表为空。");
        IPtr<TARU_FLSD_JMSummarys> source = ListOfMethod(condition->GetJMFS());
        list->Clear();
        source->AddPassing(relief::TReliefFilter(*condition), *list, progress);
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

// ---- the filing condition ----------------------------------------------------------------

bool TARU_FLSD_JMXXManager::GetCanDeclare() {
    KV_TRACE("TARU_FLSD_JMXXManager.GetCanDeclare");
    try {
        if (FJM->GetCount() > 0 && FJM->GetTXZT() != relief::kFilled) return false;
        if (FMS->GetCount() > 0) return FMS->GetTXZT() == relief::kFilled;
        return true;
    } catch (const std::exception& e) {
        Failed("GetCanDeclare", e);
        return false;
    }
}

std::string TARU_FLSD_JMXXManager::GetUnfinishedText() {
    KV_TRACE("TARU_FLSD_JMXXManager.GetUnfinishedText");
    std::string text;
    try {
        IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
        for (IARU_FLSD_JMSummarys* list : {FJM.get(), FMS.get()}) {
            for (int i = 0; i < list->GetCount(); ++i) {
                IPtr<IARU_FLSD_JMSummary> s = list->GetSummary(i);
                const int32_t state = s ? s->GetTXZT() : relief::kFilled;
                if (state != relief::kNotFilled && state != relief::kPartial) continue;
                IPtr<INsrItem> person = s->GetNsr();
                text += Format("【%s:%s】%s【%s】%s。",
                               {person ? person->GetXM() : std::string(), person ? person->GetZZHM() : std::string(),
                                JMFSToText(s->GetJMFS()), items->GetNameByCode(s->GetSDXM()).Text(),
                                TXZTToText(state)}) +
                        "\r\n";
            }
        }
    } catch (const std::exception& e) {
        Failed("GetUnfinishedText", e);
    }
    return text;
}

namespace {
void RegisterJMXX() { RegisterServiceClass(IARU_FLSD_JMXXManager::IID, TARU_FLSD_JMXXManager::ClassRef()); }
void UnregisterJMXX() { UnregisterServiceClass(IARU_FLSD_JMXXManager::IID); }
const TServiceUnit g_jmxxUnit(&RegisterJMXX, &UnregisterJMXX);
}  // namespace

}  // namespace kv
