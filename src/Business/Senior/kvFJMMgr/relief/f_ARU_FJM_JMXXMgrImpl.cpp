// Loading the month's relief and treaty schedules: the summaries and treaty
// records of the income rows, the stored rows attached or set apart, and
// the filtered lists of the views.
#include "f_ARU_FJM_JMXXMgrImpl.h"

#include <unordered_map>
#include <vector>

#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_JMXXItemImpl.h"
#include "f_ReliefScheduleRules.h"
#include "f_ScheduleSQL.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kClass = "TARU_FJM_JMXXManager";

// The income rows' sums of the reduced tax and of the exempt income by
// person and item, labour rows first.
constexpr const char* kReductionSQL =
    "SELECT NSRID, SDYF, SDXM, sum(JMSE)*1.00 as JMSE FROM ARU_FJM_LDSDB  WHERE KJYWRID = %d AND SDYF = %q AND JMSE "
    "<> 0 GROUP BY NSRID, SDXM  UNION ALL SELECT NSRID, SDYF, SDXM, sum(JMSE)*1.00 as JMSE FROM ARU_FJM_FLDSDB  WHERE "
    "KJYWRID = %d AND SDYF = %q AND JMSE <> 0 GROUP BY NSRID, SDXM";
constexpr const char* kExemptionSQL =
    "SELECT NSRID, SDYF, SDXM, sum(MSSD)*1.00 as MSSD FROM ARU_FJM_LDSDB  WHERE KJYWRID = %d AND SDYF = %q AND MSSD "
    "<> 0 GROUP BY NSRID, SDXM  UNION ALL SELECT NSRID, SDYF, SDXM, sum(MSSD)*1.00 as MSSD FROM ARU_FJM_FLDSDB  WHERE "
    "KJYWRID = %d AND SDYF = %q AND MSSD <> 0 GROUP BY NSRID, SDXM";
constexpr const char* kLinesSQL = " SELECT * FROM ARU_FJM_JMMXB WHERE KJYWRID = %d AND SDYF = %q AND JMFS = %d";
constexpr const char* kTreatyRowsSQL =
    "SELECT NSRID, SDYF, SDXM, SRE, XDJM, '' FLDBID FROM ARU_FJM_LDSDB  WHERE KJYWRID = %d AND SDYF = %q AND XDJM <> "
    "0  UNION ALL SELECT NSRID, SDYF, SDXM, SRE, XDJM, WYID FLDBID FROM ARU_FJM_FLDSDB  WHERE KJYWRID = %d AND SDYF = "
    "%q AND XDJM <> 0 ";
constexpr const char* kTreatiesSQL = " SELECT * FROM ARU_FJM_SSXDSXB WHERE KJYWRID = %d AND SDYF = %q";

// Sums come back as floating values.
Currency FieldSum(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? Currency::FromDouble(v->AsFloat()) : Currency();
}

IPtr<INsrItem> PersonOf(const std::string& nsrid) {
    IPtr<INsrItem> person;
    FindTaxItemNsr(nsrid, person);
    return person;
}

// The persons of the rows of one statement, as PersonOf finds them: the
// special persons' keys and the staff list fetched once, not per row.
class TRowPersons {
public:
    TRowPersons() {
        IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
        if (!zzlx) return;
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (agent && agent->GetSFSS()) special_.push_back(zzlx->GetSSGSGDZKey());
        special_.push_back(zzlx->GetNCXYSKey());
        special_.push_back(zzlx->GetHZSBKey());
    }
    // One of the persons made for their rows rather than kept in the staff.
    bool Pseudo(const std::string& nsrid) const {
        for (const std::string& key : special_)
            if (SameText(nsrid, key)) return true;
        return false;
    }
    IPtr<INsrItem> Find(const std::string& nsrid) {
        if (Pseudo(nsrid)) return PersonOf(nsrid);
        if (!staff_) staff_ = GetTaxNsrManager()->GetNsrItems();
        const int at = staff_->IndexOfNSRID(nsrid);
        return at >= 0 ? staff_->GetNsrItem(at) : nullptr;
    }

private:
    std::vector<std::string> special_;
    IPtr<INsrItems> staff_;
};

// The key by which IndexOf compares two treaty records.
std::string TreatyKey(IARU_FJM_SSXDItem& t) {
    IPtr<INsrItem> person = t.GetNsr();
    return (person ? person->GetNSRID() : std::string()) + '\x1f' + std::to_string(t.GetKJYWRID()) + '\x1f' +
           t.GetSDXM() + '\x1f' + t.GetSDYF() + '\x1f' + t.GetFLDBID();
}

}  // namespace

KV_PUBLISH(TARU_FJM_JMXXManager) {}

// The first summary of a key, as FindSummary gives it, found without a
// walk; each stored line's summary found as the line is read (null: none
// yet, or the line's person is made for it).
struct TARU_FJM_JMXXManager::TLineOwners {
    relief::TSummaryIndex<IARU_FJM_JMSummary> Matched;
    std::vector<IARU_FJM_JMSummary*> Of;
};

TARU_FJM_JMXXManager::TARU_FJM_JMXXManager()
    : FError(NewModuleErrorInfo()),
      FJS(New<TARU_FJM_JMSummarys>()),
      FMS(New<TARU_FJM_JMSummarys>()),
      FZeroJM(New<TARU_FJM_JMSummarys>()),
      FSSXD(New<TARU_FJM_SSXDItems>()),
      FZeroSSXD(New<TARU_FJM_SSXDItems>()) {
    if (IPtr<ISubAppInfo> app = GetGlobalSubAppInfo())
        FTemplatePath = app->GetHelpPath() + "zy/非居民所得减免事项附表导入模板.xlsx";
}

int TARU_FJM_JMXXManager::Failed(const char* method, const std::exception& e) {
    return TScheduleSQL{*FError, kClass}.Failed(method, e);
}

bool TARU_FJM_JMXXManager::Open(const std::string& sql, const char* method, const char* message,
                                IPtr<IDBQuery>& query) {
    return TScheduleSQL{*FError, kClass}.Open(sql, method, message, query);
}

IPtr<IARU_FJM_JMItem> TARU_FJM_JMXXManager::NewJMItem() { return New<TARU_FJM_JMItem>(); }
IPtr<IARU_FJM_JMItems> TARU_FJM_JMXXManager::NewJMItems() { return New<TARU_FJM_JMItems>(); }
IPtr<IARU_FJM_JMSummary> TARU_FJM_JMXXManager::NewJMSummary() { return New<TARU_FJM_JMSummary>(); }
IPtr<IARU_FJM_JMSummarys> TARU_FJM_JMXXManager::NewJMSummarys() { return New<TARU_FJM_JMSummarys>(); }
IPtr<IARU_FJM_SSXDItem> TARU_FJM_JMXXManager::NewSSXDItem() { return New<TARU_FJM_SSXDItem>(); }
IPtr<IARU_FJM_SSXDItems> TARU_FJM_JMXXManager::NewSSXDItems() { return New<TARU_FJM_SSXDItems>(); }
IPtr<IARU_FJM_JMQueryCondition> TARU_FJM_JMXXManager::NewQueryCondition() {
    return New<TARU_FJM_JMQueryCondition>();
}

// ---- building the month ----------------------------------------------------------------

int TARU_FJM_JMXXManager::Init(const std::string& sdyf, const std::string& param) {
    KV_TRACE("TARU_FJM_JMXXManager.Init");
    try {
        const int32_t agent = GetGlobalAgentID();
        if (param != "FORCEUPDATE" && FLoaded && FLoadedSDYF == sdyf && FLoadedKJYWRID == agent) return 0;
        FJS->Clear();
        FMS->Clear();
        FZeroJM->Clear();
        FSSXD->Clear();
        FZeroSSXD->Clear();
        TLineOwners owners;
        if (!InitJMSX(sdyf, relief::kReduction, owners) || !InitSSXD(sdyf)) return -1;
        if (GetGlobalSysConfig()->GetMSEnabled() && !InitJMSX(sdyf, relief::kExemption, owners)) return -1;
        FLoaded = true;
        FLoadedSDYF = sdyf;
        FLoadedKJYWRID = agent;
        return 0;
    } catch (const std::exception& e) {
        return Failed("Init", e);
    }
}

bool TARU_FJM_JMXXManager::InitJMSX(const std::string& sdyf, int32_t jmfs, TLineOwners& owners) {
    if (!GetSummarysFromDB(sdyf, jmfs, owners)) return false;
    owners.Of.clear();
    IPtr<IARU_FJM_JMItems> lines = NewJMItems();
    if (!GetJMSXMXItemsFromDB(sdyf, jmfs, *lines, owners)) return false;
    DealWithJMSXMXItems(*lines, owners);
    return true;
}

bool TARU_FJM_JMXXManager::GetSummarysFromDB(const std::string& sdyf, int32_t jmfs, TLineOwners& owners) {
    const char* column = jmfs == relief::kReduction ? "JMSE" : "MSSD";
    const char* method = jmfs == relief::kReduction ? "GetJSSummarysFromDB" : "GetMSSummarysFromDB";
    const int32_t agent = GetGlobalAgentID();
    const char* pattern = jmfs == relief::kReduction ? kReductionSQL : kExemptionSQL;
    IPtr<IDBQuery> query;
    if (!Open(FormatSQL(pattern, {agent, sdyf, agent, sdyf}), method, "查询减免信息失败。", query)) return false;
    IPtr<IARU_FJM_JMSummarys> list = ListOfMethod(jmfs);
    list->Clear();
    IPtr<IDBFields> f = query->GetFields();
    const TFieldColumn nsridColumn(*f, "NSRID"), sdyfColumn(*f, "SDYF"), sdxmColumn(*f, "SDXM"), sum(*f, column);
    TRowPersons persons;
    for (; !query->Eof(); query->Next()) {
        const std::string nsrid = nsridColumn.Text();
        IPtr<INsrItem> person = persons.Find(nsrid);
        if (!person) continue;
        const std::string sdxm = sdxmColumn.Text();
        IPtr<IARU_FJM_JMSummary> s = NewJMSummary();
        s->SetKJYWRID(agent);
        s->SetNsr(person.get());
        s->SetNSRID(nsrid);
        s->SetSDYF(sdyfColumn.Text());
        s->SetSDXM(sdxm);
        s->SetJMJE(sum.Sum());
        s->SetJMFS(jmfs);
        list->Add(s.get());
        owners.Matched.Add(nsrid, sdxm, jmfs, s.get());
    }
    return true;
}

bool TARU_FJM_JMXXManager::GetJMSXMXItemsFromDB(const std::string& sdyf, int32_t jmfs, IARU_FJM_JMItems& lines,
                                                TLineOwners& owners) {
    IPtr<IDBQuery> query;
    if (!Open(FormatSQL(kLinesSQL, {GetGlobalAgentID(), sdyf, jmfs}), "GetJMSXMXItemsFromDB", "查询减免事项明细失败。",
              query))
        return false;
    IPtr<IDBFields> f = query->GetFields();
    const TFieldColumn kjywrid(*f, "KJYWRID"), nsridColumn(*f, "NSRID"), sdyfColumn(*f, "SDYF"),
        sdxmColumn(*f, "SDXM"), jmsx(*f, "JMSX"), jmxz(*f, "JMXZ"), jmje(*f, "JMJE"), sjly(*f, "SJLY"),
        jmfsColumn(*f, "JMFS");
    TRowPersons persons;
    for (; !query->Eof(); query->Next()) {
        const std::string nsrid = nsridColumn.Text(), sdxm = sdxmColumn.Text();
        const int32_t method = jmfsColumn.Int();
        IPtr<IARU_FJM_JMItem> line = NewJMItem();
        line->SetKJYWRID(kjywrid.Int());
        line->SetNSRID(nsrid);
        line->SetSDYF(sdyfColumn.Text());
        line->SetSDXM(sdxm);
        line->SetJMSX(jmsx.Text());
        line->SetJMXZ(jmxz.Text());
        line->SetJMJE(jmje.Sum());
        line->SetSJLY(sjly.Int());
        line->SetJMFS(method);
        // A staff person's summary holds the staff record the lookup would
        // give for the same NSRID; a pseudo person is made for each line.
        IARU_FJM_JMSummary* owner = persons.Pseudo(nsrid) ? nullptr : owners.Matched.Find(nsrid, sdxm, method);
        IPtr<INsrItem> person = owner ? owner->GetNsr() : persons.Find(nsrid);
        if (!person) continue;
        line->SetNsr(person.get());
        lines.Add(line.get());
        owners.Of.push_back(owner);
    }
    return true;
}

void TARU_FJM_JMXXManager::DealWithJMSXMXItems(IARU_FJM_JMItems& lines, TLineOwners& owners) {
    relief::TSummaryIndex<IARU_FJM_JMSummary> unmatched;
    unmatched.AddList(*FZeroJM);
    for (int i = 0; i < lines.GetCount(); ++i) {
        IPtr<IARU_FJM_JMItem> line = lines.GetJMItem(i);
        IARU_FJM_JMSummary* owner = owners.Of[size_t(i)];
        if (!owner) owner = owners.Matched.Find(*line);
        if (!owner) owner = unmatched.Find(*line);
        if (!owner) {
            IPtr<TARU_FJM_JMSummary> s = New<TARU_FJM_JMSummary>();
            s->SetKeyOf(*line, line->GetNsr().get());
            FZeroJM->Add(static_cast<IARU_FJM_JMSummary*>(s.get()));
            owner = s.get();
            unmatched.Add(owner);
        }
        owner->GetJMItems()->Add(line.get());
    }
}

bool TARU_FJM_JMXXManager::InitSSXD(const std::string& sdyf) {
    if (!GetSSXDListFromDB(sdyf)) return false;
    IPtr<IARU_FJM_SSXDItems> stored = NewSSXDItems();
    if (!GetSSXDMXItemsFromDB(sdyf, *stored)) return false;
    DealWithSSXDMXItems(*stored);
    return true;
}

bool TARU_FJM_JMXXManager::GetSSXDListFromDB(const std::string& sdyf) {
    const int32_t agent = GetGlobalAgentID();
    IPtr<IDBQuery> query;
    if (!Open(FormatSQL(kTreatyRowsSQL, {agent, sdyf, agent, sdyf}), "GetSSXDListFromDB", "查询减免信息失败。", query))
        return false;
    FSSXD->Clear();
    TRowPersons persons;
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) {
        const std::string nsrid = FieldText(*f, "NSRID");
        IPtr<INsrItem> person = persons.Find(nsrid);
        if (!person) continue;
        IPtr<IARU_FJM_SSXDItem> t = NewSSXDItem();
        t->SetKJYWRID(agent);
        t->SetNSRID(nsrid);
        t->SetNsr(person.get());
        t->SetSDYF(FieldText(*f, "SDYF"));
        t->SetSDXM(FieldText(*f, "SDXM"));
        t->SetJMSE(FieldSum(*f, "XDJM"));
        t->SetFLDBID(FieldText(*f, "FLDBID"));
        t->SetSRE(FieldSum(*f, "SRE"));
        FSSXD->Add(t.get());
    }
    return true;
}

bool TARU_FJM_JMXXManager::GetSSXDMXItemsFromDB(const std::string& sdyf, IARU_FJM_SSXDItems& stored) {
    IPtr<IDBQuery> query;
    if (!Open(FormatSQL(kTreatiesSQL, {GetGlobalAgentID(), sdyf}), "GetSSXDMXItemsFromDB", "查询税收协定明细失败。",
              query))
        return false;
    TRowPersons persons;
    IPtr<IJMXXCodeDict> treaties = GetJMXXCodeDict();
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) {
        IPtr<INsrItem> person = persons.Find(FieldText(*f, "NSRID"));
        if (!person) continue;
        IPtr<IARU_FJM_SSXDItem> t = NewSSXDItem();
        t->SetKJYWRID(FieldInt(*f, "KJYWRID"));
        t->SetNsr(person.get());
#define KV_FJM_SSXD_READ(Name) t->Set##Name(FieldText(*f, #Name));
        KV_FJM_SSXD_TEXTS(KV_FJM_SSXD_READ)
#undef KV_FJM_SSXD_READ
        t->SetXDNR(FieldText(*f, "XDNRDM"));
        t->SetSSXDMCJTK(FieldText(*f, "SSXDMCJTK"));
        // A row stored under a treaty's former code reads as its present one.
        t->SetSSXDDM(treaties->GetCurrentSSXDDM(t->GetSSXDDM()));
        stored.Add(t.get());
    }
    return true;
}

void TARU_FJM_JMXXManager::DealWithSSXDMXItems(IARU_FJM_SSXDItems& stored) {
    // IndexOf by its key, the first record of a key kept.
    std::unordered_map<std::string, IARU_FJM_SSXDItem*> rows, unmatched;
    for (int i = 0; i < FSSXD->GetCount(); ++i) {
        IPtr<IARU_FJM_SSXDItem> t = FSSXD->GetItem(i);
        rows.emplace(TreatyKey(*t), t.get());
    }
    for (int i = 0; i < stored.GetCount(); ++i) {
        IPtr<IARU_FJM_SSXDItem> t = stored.GetItem(i);
        const std::string key = TreatyKey(*t);
        if (auto it = rows.find(key); it != rows.end()) {
            it->second->Assign(t.get());
        } else if (!unmatched.count(key)) {
            IPtr<IARU_FJM_SSXDItem> copy = NewSSXDItem();
            copy->Assign(t.get());
            FZeroSSXD->Add(copy.get());
            unmatched.emplace(key, copy.get());
        }
    }
}

// ---- filtered lists --------------------------------------------------------------------

bool TARU_FJM_JMXXManager::EnsureLoaded(bool needed) {
    if (!needed) return true;
    IPtr<IARU_FJM_CategoryManager> category = GetFJMCategoryManager();
    IPtr<IARU_DeclareManager> declare = category ? category->GetDeclareManager() : nullptr;
    return Init(declare ? declare->GetSDYF() : FLoadedSDYF, "") == 0;
}

int TARU_FJM_JMXXManager::LoadObjects(IARU_FJM_JMQueryCondition* condition, IARU_FJM_JMSummarys* summarys,
                                      IProgressView*) {
    KV_TRACE("TARU_FJM_JMXXManager.LoadObjects");
    try {
        if (!condition || !summarys) throw Exception("查询条件或结果列表为空。");
        if (!EnsureLoaded(FJS->GetCount() == 0 && FMS->GetCount() == 0)) return -1;
        IPtr<TARU_FJM_JMSummarys> source = ListOfMethod(condition->GetJMFS());
        summarys->Clear();
        source->AddPassing(relief::TReliefFilter(*condition), *summarys, nullptr);
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

int TARU_FJM_JMXXManager::LoadSSXDObjects(IARU_FJM_JMQueryCondition* condition, IARU_FJM_SSXDItems* items,
                                          IProgressView*) {
    KV_TRACE("TARU_FJM_JMXXManager.LoadSSXDObjects");
    try {
        if (!condition || !items) throw Exception("查询条件或结果列表为空。");
        if (!EnsureLoaded(FSSXD->GetCount() == 0)) return -1;
        items->Clear();
        const relief::TReliefFilter filter(*condition);
        for (int i = 0; i < FSSXD->GetCount(); ++i) {
            IPtr<IARU_FJM_SSXDItem> t = FSSXD->GetItem(i);
            if (filter.Passes(*t)) items->Add(t.get());
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadSSXDObjects", e);
    }
}

namespace {
void RegisterJMXX() { RegisterServiceClass(IARU_FJM_JMXXManager::IID, TARU_FJM_JMXXManager::ClassRef()); }
void UnregisterJMXX() { UnregisterServiceClass(IARU_FJM_JMXXManager::IID); }
const TServiceUnit g_jmxxUnit(&RegisterJMXX, &UnregisterJMXX);
}  // namespace

}  // namespace kv
