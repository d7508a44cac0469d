// The month's tax-reduction schedule: building the summaries, saving and
// checking them, the filing gate, the orphaned lines and the automatic
// exempt-income lines of author's remuneration.
#include "f_ARU_YKYJ_JMXXMgrImpl.h"

#include <deque>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "f_ARU_YKYJ_JMXXItemImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_ScheduleStatements.h"
#include "f_ReliefChecks.h"
#include "f_ReliefScheduleRules.h"
#include "f_ScheduleSQL.h"
#include "f_SysConfigIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kClass = "TARU_YKYJ_JMXXManager";

// The income tables whose rows carry JMSE and MSSD (eleven pairs of agent
// and month). The non-wage table is summed per person, month and item; the
// others give a row per income row.
constexpr const char* kIncomeSQL =
    "SELECT NSRID, SDYF, SDXM, sum(JMSE) + 0.0 JMSE, sum(MSSD) + 0.0 MSSD FROM (SELECT NSRID, SDYF, SDXM, JMSE + 0.00 "
    "JMSE, MSSD + 0.00 MSSD FROM ARU_YKYJ_FGZXJB  WHERE KJYWRID = %d AND SDYF = %q AND (JMSE <> 0 or MSSD <> 0)) "
    "GROUP BY NSRID, SDYF, SDXM UNION ALL SELECT NSRID, SDYF, SDXM, JMSE + 0.00 JMSE, MSSD + 0.00 MSSD FROM "
    "ARU_YKYJ_GZXJB  WHERE KJYWRID = %d AND SDYF = %q AND (JMSE <> 0 or MSSD <> 0) UNION ALL SELECT NSRID, SDYF, "
    "SDXM, JMSE + 0.00 JMSE, MSSD + 0.00 MSSD FROM ARU_YKYJ_QNJMXB  WHERE KJYWRID = %d AND SDYF = %q AND (JMSE <> 0 "
    "or MSSD <> 0) UNION ALL SELECT NSRID, SDYF, SDXM, JMSE + 0.00 JMSE, MSSD + 0.00 MSSD FROM "
    "ARU_YKYJ_JCLDHTYCXBCB  WHERE KJYWRID = %d AND SDYF = %q AND (JMSE <> 0 or MSSD <> 0) UNION ALL SELECT NSRID, "
    "SDYF, SDXM, JMSE + 0.00 JMSE, MSSD + 0.00 MSSD FROM ARU_YKYJ_YQFZRSRMXB  WHERE KJYWRID = %d AND SDYF = %q AND "
    "(JMSE <> 0 or MSSD <> 0) UNION ALL SELECT NSRID, SDYF, SDXM, JMSE + 0.00 JMSE, MSSD + 0.00 MSSD FROM "
    "ARU_YKYJ_DWDJXZGSFMXB  WHERE KJYWRID = %d AND SDYF = %q AND (JMSE <> 0 or MSSD <> 0) UNION ALL SELECT NSRID, "
    "SDYF, SDXM, JMSE + 0.00 JMSE, MSSD + 0.00 MSSD FROM ARU_YKYJ_NTBCMXB  WHERE KJYWRID = %d AND SDYF = %q AND "
    "(JMSE <> 0 or MSSD <> 0) UNION ALL SELECT NSRID, SDYF, SDXM, JMSE + 0.00 JMSE, MSSD + 0.00 MSSD FROM "
    "ARU_YKYJ_TQTXMXB  WHERE KJYWRID = %d AND SDYF = %q AND (JMSE <> 0 or MSSD <> 0) UNION ALL SELECT NSRID, SDYF, "
    "SDXM, JMSE + 0.00 JMSE, MSSD + 0.00 MSSD FROM ARU_YKYJ_NJLQMXB  WHERE KJYWRID = %d AND SDYF = %q AND (JMSE <> 0 "
    "or MSSD <> 0) UNION ALL SELECT NSRID, SDYF, SDXM, JMSE + 0.00 JMSE, MSSD + 0.00 MSSD FROM "
    "ARU_YKYJ_GRGQJLSRMXB  WHERE KJYWRID = %d AND SDYF = %q AND (JMSE <> 0 or MSSD <> 0) UNION ALL SELECT NSRID, "
    "SDYF, SDXM, JMSE + 0.00 JMSE, MSSD + 0.00 MSSD FROM ARU_YKYJ_SSDYXSYYLJMXB  WHERE KJYWRID = %d AND SDYF = %q "
    "AND (JMSE <> 0 or MSSD <> 0)";

constexpr const char* kDeleteSQL =
    "DELETE FROM ARU_YKYJ_JMMXB WHERE KJYWRID = %d AND SDYF = %q AND  SDXM = %q AND NSRID = %q AND JMFS = %d ";

std::string Method(const char* name) { return std::string(kClass) + "." + name; }

bool DeleteLines(IARU_YKYJ_JMSummary& s, TScheduleStatements& statements, const char* method) {
    return statements.Run(kDeleteSQL, {s.GetKJYWRID(), s.GetSDYF(), s.GetSDXM(), NsridOf(s), s.GetJMFS()}, method,
                          "删除减免事项明细失败。");
}

// The names of codes, each asked of its dictionary once a report: a
// month's unfilled summaries share a few document types and income items.
template <class Dict>
class TNamesOnce {
public:
    explicit TNamesOnce(IPtr<Dict> dict) : dict_(std::move(dict)) {}
    const std::string& operator()(const std::string& code) {
        for (const auto& [known, name] : names_)
            if (known == code) return name;
        return names_.emplace_back(code, dict_->GetNameByCode(code).Text()).second;
    }

private:
    IPtr<Dict> dict_;
    std::deque<std::pair<std::string, std::string>> names_;
};

// What the filing gate says of a list's summary after its income item.
struct TReasons {
    std::string_view Unequal, Unfilled;
};

// The filing gate's report under its head: a line for each summary whose
// lines fall short of its amount or that has none, its person's document
// type, number and name and its income item, in its list's words. The
// manager's own lists give only those summaries, from the checks their
// state just took.
class TUnfilledReport {
public:
    TUnfilledReport() : text_(kHead), types_(GetZZLXCodeDict()), items_(GetSDXMCodeDict()) {}
    void Collect(IARU_YKYJ_JMSummarys& list, const TReasons& reasons) {
        auto* own = ExactObject<TARU_YKYJ_JMSummarys>(&list);
        if (!own) {
            for (int i = 0; i < list.GetCount(); ++i)
                if (IPtr<IARU_YKYJ_JMSummary> s = list.GetSummary(i))
                    Add(s->GetNsrItem().get(), s->GetSDXM(), s->GetFillState(), reasons);
            return;
        }
        std::vector<std::pair<IInterface*, int>> unfilled;
        own->ForEachUnfilled([&](IInterface* entry, int state) { unfilled.emplace_back(entry, state); });
        text_.reserve(text_.size() + unfilled.size() * kLineBytes);
        // The summaries lie apart in memory: each is asked for a few turns ahead.
        constexpr size_t kAhead = 8;
        for (size_t i = 0; i < unfilled.size(); ++i) {
            if (i + kAhead < unfilled.size()) PrefetchAfter(unfilled[i + kAhead].first, sizeof(TARU_YKYJ_JMSummary));
            AddEntry(unfilled[i].first, unfilled[i].second, reasons);
        }
    }
    int Lines() const { return lines_; }
    const std::string& Text() const { return text_; }

private:
    // About a line's bytes: its words and a person's texts.
    static constexpr size_t kLineBytes = 160;
    static constexpr const char* kHead =
        "===================================================\r\n减免信息数据校验失败，详细错误信息如下：\r\n"
        "===================================================\r\n";

    // An entry of the manager's list with the state its check kept, 0 for none.
    void AddEntry(IInterface* entry, int state, const TReasons& reasons) {
        if (TARU_YKYJ_JMSummary* own = ExactObject<TARU_YKYJ_JMSummary>(entry))
            return Add(own->Person(), own->Item(), state ? state : own->FillState(), reasons);
        if (IPtr<IARU_YKYJ_JMSummary> s = Supports<IARU_YKYJ_JMSummary>(entry))
            Add(s->GetNsrItem().get(), s->GetSDXM(), state ? state : s->GetFillState(), reasons);
    }
    void Add(INsrItem* person, const std::string& sdxm, int state, const TReasons& reasons) {
        if (state != kFillPartial && state != kFillNone) return;
        if (lines_++ > 0) text_ += "\r\n";
        const std::string none;
        Append({"证件类型[", person ? types_(person->GetZZLX()) : none, "] 证件号码[", person ? person->GetZZHM() : none,
                "] 姓名[", person ? person->GetXM() : none, "] 原因：[", items_(sdxm), "]",
                state == kFillPartial ? reasons.Unequal : reasons.Unfilled});
    }
    void Append(std::initializer_list<std::string_view> parts) {
        for (const std::string_view part : parts) text_ += part;
    }

    std::string text_;
    int lines_ = 0;
    TNamesOnce<IZZLXCodeDict> types_;
    TNamesOnce<ISDXMCodeDict> items_;
};

}  // namespace

bool LacksDisabledRecord(IARU_YKYJ_JMSummary& summary) {
    if (relief::HasDisabledRecord(summary.GetNsrItem().get())) return false;
    const std::string matter = GetJMXXCodeDict()->GetCJLSGLJMSXDM();
    IPtr<IARU_YKYJ_JMItems> lines = summary.GetJMItems();
    for (int i = 0; i < lines->GetCount(); ++i)
        if (IPtr<IARU_YKYJ_JMItem> line = lines->GetJMItem(i); line && line->GetJMSX() == matter) return true;
    return false;
}

std::string DocumentTypeName(INsrItem* person) {
    return person ? GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text() : std::string();
}

std::string YKYJDeclareSDYF() {
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    return declare ? declare->GetSDYF() : GetGlobalSystemBusinessInfo()->GetSDYF();
}

KV_PUBLISH(TARU_YKYJ_JMXXManager) {}

TARU_YKYJ_JMXXManager::TARU_YKYJ_JMXXManager()
    : FError(NewModuleErrorInfo()),
      FJS(New<TARU_YKYJ_JMSummarys>()),
      FMS(New<TARU_YKYJ_JMSummarys>()),
      FZero(New<TARU_YKYJ_JMSummarys>()) {}

int TARU_YKYJ_JMXXManager::Failed(const char* method, const std::exception& e) {
    return TScheduleSQL{*FError, kClass}.Failed(method, e);
}

bool TARU_YKYJ_JMXXManager::Run(const std::string& sql, const char* method, const char* message, const char* logText) {
    return TScheduleSQL{*FError, kClass}.Run(sql, method, message, logText);
}

bool TARU_YKYJ_JMXXManager::Open(const std::string& sql, const char* method, const char* message,
                                 IPtr<IDBQuery>& query, const char* logText) {
    return TScheduleSQL{*FError, kClass}.Open(sql, method, message, query, logText);
}

IPtr<IARU_YKYJ_JMItem> TARU_YKYJ_JMXXManager::NewJMItem() { return New<TARU_YKYJ_JMItem>(); }
IPtr<IARU_YKYJ_JMItems> TARU_YKYJ_JMXXManager::NewJMItems() { return New<TARU_YKYJ_JMItems>(); }
IPtr<IARU_YKYJ_JMSummary> TARU_YKYJ_JMXXManager::NewJMSummary() { return New<TARU_YKYJ_JMSummary>(); }
IPtr<IARU_YKYJ_JMSummarys> TARU_YKYJ_JMXXManager::NewJMSummarys() { return New<TARU_YKYJ_JMSummarys>(); }
IPtr<IARU_YKYJ_JMQueryCondition> TARU_YKYJ_JMXXManager::NewQueryCondition() {
    return New<TARU_YKYJ_JMQueryCondition>();
}

// ---- building the month ----------------------------------------------------------------

int TARU_YKYJ_JMXXManager::Init(const std::string& sdyf) {
    KV_TRACE("TARU_YKYJ_JMXXManager.Init");
    try {
        FZero->Clear();
        if (!GetJMSummarysFromDB(sdyf)) return -1;
        IPtr<IARU_YKYJ_JMItems> lines = GetJMSXMXItemsFromDB(sdyf);
        if (!lines) return -1;
        return DealWithJMSXMXItems(lines.get()) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("Init", e);
    }
}

bool TARU_YKYJ_JMXXManager::GetJMSummarysFromDB(const std::string& sdyf) {
    const int32_t agent = GetGlobalAgentID();
    const std::string& m = sdyf;
    const std::string sql = FormatSQL(kIncomeSQL, {agent, m, agent, m, agent, m, agent, m, agent, m, agent, m, agent, m,
                                                   agent, m, agent, m, agent, m, agent, m});
    IPtr<IDBQuery> query;
    if (!Open(sql, "GetJMSummarysFromDB", "查询减免信息失败。", query)) return false;
    FJS->Clear();
    FMS->Clear();
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    const std::string detailFiling = GetSBFSCodeDict()->GetDetailFilingCode();
    const bool exemptions = GetGlobalSysConfig()->GetMSEnabled();
    const auto add = [&](IARU_YKYJ_JMSummarys& list, INsrItem* person, IDBFields& f, Currency amount, int32_t jmfs) {
        IPtr<TARU_YKYJ_JMSummary> s = New<TARU_YKYJ_JMSummary>();
        s->SetKJYWRID(agent);
        s->SetNSRID(FieldText(f, "NSRID"));
        s->SetNsrItem(person);
        s->SetSDYF(FieldText(f, "SDYF"));
        s->SetSDXM(FieldText(f, "SDXM"));
        s->SetJMJE(amount);
        s->SetJMFS(jmfs);
        list.Add(static_cast<IARU_YKYJ_JMSummary*>(s.get()));
    };
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) {
        const int index = staff->IndexOfNSRID(FieldText(*f, "NSRID"));
        IPtr<INsrItem> person = index < 0 ? nullptr : staff->GetNsrItem(index);
        if (!person || IntToStr(person->GetSBFS()) != detailFiling) continue;
        if (const Currency jmse = FieldMoney(*f, "JMSE"); !jmse.IsZero()) add(*FJS, person.get(), *f, jmse, kJMFS_Reduction);
        if (const Currency mssd = FieldMoney(*f, "MSSD"); !mssd.IsZero() && exemptions)
            add(*FMS, person.get(), *f, mssd, kJMFS_Exempt);
    }
    return true;
}

IPtr<IARU_YKYJ_JMItems> TARU_YKYJ_JMXXManager::GetJMSXMXItemsFromDB(const std::string& sdyf) {
    const int32_t agent = GetGlobalAgentID();
    IPtr<IDBQuery> query;
    if (!Open(FormatSQL(" SELECT * FROM ARU_YKYJ_JMMXB WHERE KJYWRID = %d AND SDYF = %q ORDER BY rowid", {agent, sdyf}),
              "GetJMSXMXItemsFromDB", "查询减免事项明细失败。", query))
        return nullptr;
    IPtr<IARU_YKYJ_JMItems> lines = NewJMItems();
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) {
        const int index = staff->IndexOfNSRID(FieldText(*f, "NSRID"));
        if (index < 0) continue;
        IPtr<INsrItem> person = staff->GetNsrItem(index);
        IPtr<TARU_YKYJ_JMItem> line = New<TARU_YKYJ_JMItem>();
        line->SetKJYWRID(agent);
        line->SetNSRID(FieldText(*f, "NSRID"));
        line->SetNsrItem(person.get());
        line->SetSDYF(FieldText(*f, "SDYF"));
        line->SetSDXM(FieldText(*f, "SDXM"));
        line->SetJMSX(FieldText(*f, "JMSX"));
        line->SetJMXZ(FieldText(*f, "JMXZ"));
        line->SetJMJE(FieldMoney(*f, "JMJE"));
        line->SetSJLY(FieldInt(*f, "SJLY"));
        line->SetJMFS(FieldInt(*f, "JMFS"));
        lines->Add(static_cast<IARU_YKYJ_JMItem*>(line.get()));
    }
    return lines;
}

bool TARU_YKYJ_JMXXManager::DealWithJMSXMXItems(IARU_YKYJ_JMItems* lines) {
    try {
        relief::TSummaryIndex<IARU_YKYJ_JMSummary> reductions, exemptions, zero;
        reductions.AddList(*FJS);
        exemptions.AddList(*FMS);
        zero.AddList(*FZero);
        for (int i = 0; i < lines->GetCount(); ++i) {
            IPtr<IARU_YKYJ_JMItem> line = lines->GetJMItem(i);
            if (!line) continue;
            const int32_t jmfs = line->GetJMFS();
            IARU_YKYJ_JMSummary* target = nullptr;
            if (jmfs == kJMFS_Exempt) target = exemptions.Find(*line);
            else if (jmfs == kJMFS_Reduction) target = reductions.Find(*line);
            if (!target) target = zero.Find(*line);
            if (!target) {
                IPtr<TARU_YKYJ_JMSummary> s = New<TARU_YKYJ_JMSummary>();
                s->SetKeyOf(*line, line->GetNsrItem().get());
                FZero->Add(static_cast<IARU_YKYJ_JMSummary*>(s.get()));
                target = s.get();
                zero.Add(target);
            }
            target->GetJMItems()->Add(line.get());
        }
        return true;
    } catch (const std::exception& e) {
        Failed("DealWithJMSXMXItems", e);
        return false;
    }
}

void TARU_YKYJ_JMXXManager::InitWhenEmpty() {
    if (FJS->GetCount() == 0 && FMS->GetCount() == 0) Init(YKYJDeclareSDYF());
}

int TARU_YKYJ_JMXXManager::LoadObjects(IARU_YKYJ_JMQueryCondition* condition, IARU_YKYJ_JMSummarys* list,
                                       IInterface*) {
    KV_TRACE("TARU_YKYJ_JMXXManager.LoadObjects");
    try {
        if (!condition || !list) throw Exception("查询条件或列表为空。");
        InitWhenEmpty();
        IPtr<IARU_YKYJ_JMSummarys> source = ListOfMode(condition->GetJMFS());
        const int32_t state = condition->GetTXZT();
        list->Clear();
        for (int i = 0; i < source->GetCount(); ++i) {
            IPtr<IARU_YKYJ_JMSummary> s = source->GetSummary(i);
            if (s && (state == 0 || s->GetFillState() == state)) list->Add(s.get());
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

// ---- saving ----------------------------------------------------------------------------

int TARU_YKYJ_JMXXManager::DoSaveObject(IARU_YKYJ_JMSummary* summary) {
    try {
        if (!summary) return -1;
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        TScheduleStatements statements(*FError, kClass);
        if (WriteLines(summary, statements) != 0) return -1;
        if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoSaveObject", e);
    }
}

// In the caller's transaction: a list's save opens one for all and undoes
// it when a person fails, so a savepoint a person would only copy aside
// every page it touches.
int TARU_YKYJ_JMXXManager::WriteLines(IARU_YKYJ_JMSummary* summary, TScheduleStatements& statements) {
    static constexpr const char* kInsert =
        "INSERT INTO ARU_YKYJ_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (%d, %q, %q, %q, "
        "%q, %q, %f, %d, %d)";
    try {
        if (!summary) return -1;
        if (!DeleteLines(*summary, statements, "SaveObject")) return -1;
        IPtr<IARU_YKYJ_JMItems> lines = summary->GetJMItems();
        for (int i = 0; i < lines->GetCount(); ++i) {
            IPtr<IARU_YKYJ_JMItem> l = lines->GetJMItem(i);
            if (!l) continue;
            if (!statements.Run(kInsert,
                                {l->GetKJYWRID(), NsridOf(*l), l->GetSDYF(), l->GetSDXM(), l->GetJMSX(), l->GetJMXZ(),
                                 l->GetJMJE(), l->GetJMFS(), l->GetSJLY()},
                                "SaveObject", "新增减免事项明细失败。"))
                return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoSaveObject", e);
    }
}

void TARU_YKYJ_JMXXManager::MergeSaved(IARU_YKYJ_JMSummary* summary) {
    IPtr<IARU_YKYJ_JMSummarys> list = ListOfMode(summary->GetJMFS());
    IPtr<IARU_YKYJ_JMSummary> own = list->FindSummary(summary->GetNSRID(), summary->GetSDXM(), summary->GetJMFS());
    if (!own) list->Add(summary);
    else if (own.get() != summary) own->AssignFrom(summary);
}

// As MergeSaved for the first n of a list, each own list indexed once
// rather than walked a summary.
void TARU_YKYJ_JMXXManager::MergeSavedList(IARU_YKYJ_JMSummarys& saved, int n) {
    relief::TSummaryIndex<IARU_YKYJ_JMSummary> index[2];
    bool indexed[2] = {false, false};
    for (int i = 0; i < n; ++i) {
        IPtr<IARU_YKYJ_JMSummary> summary = saved.GetSummary(i);
        if (!summary) continue;
        IPtr<IARU_YKYJ_JMSummarys> list = ListOfMode(summary->GetJMFS());
        const int k = list.get() == FJS.get() ? 0 : 1;
        if (!indexed[k]) index[k].AddList(*list), indexed[k] = true;
        IARU_YKYJ_JMSummary* own = index[k].Find(*summary);
        if (!own) {
            list->Add(summary.get());
            index[k].Add(summary.get());
        } else if (own != summary.get()) {
            own->AssignFrom(summary.get());
        }
    }
}

int TARU_YKYJ_JMXXManager::SaveObject(IARU_YKYJ_JMSummary* summary, IInterface*) {
    KV_TRACE("TARU_YKYJ_JMXXManager.SaveObject");
    try {
        if (DoSaveObject(summary) != 0) return -1;
        MergeSaved(summary);
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveObject", e);
    }
}

int TARU_YKYJ_JMXXManager::SaveObjects(IARU_YKYJ_JMSummarys* list, const std::string&, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_JMXXManager.SaveObjects");
    try {
        if (!list) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        FError->Clear();
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        const int n = list->GetCount();
        view->Start("", n, "");
        if (n > 100) view->Show();
        TProgressFinish finish{*view};
        TScheduleStatements statements(*FError, kClass);
        std::string notice;
        for (int i = 0; i < n; ++i) {
            view->SetText(Format("正在保存[%d/%d]", {i + 1, n}));
            view->SetPosition(i);
            view->ProcessMessages();
            IPtr<IARU_YKYJ_JMSummary> s = list->GetSummary(i);
            if (s && LacksDisabledRecord(*s)) {
                IPtr<INsrItem> person = s->GetNsrItem();
                notice += Format("%s [%s: %s]", {person ? person->GetXM() : std::string(), DocumentTypeName(person.get()),
                                                 person ? person->GetZZHM() : std::string()}) +
                          "\r\n";
            }
            if (WriteLines(s.get(), statements) != 0) {
                FError->SetError(1000001, "批量修改减免事项保存时失败。");
                return -1;
            }
        }
        if (!notice.empty())
            FError->SetErrorMsg(
                "导入成功。以下人员享受了残疾、孤老、烈属减征个人所得税政策，但在【人员信息采集】中，未采集对应信息，"
                "请确认是否符合政策要求。\r\n\r\n" +
                notice);
        if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
        MergeSavedList(*list, n);
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveObjects", e);
    }
}

// ---- checks ----------------------------------------------------------------------------

int TARU_YKYJ_JMXXManager::VerifyJMSummary(IARU_YKYJ_JMSummary* summary) {
    KV_TRACE("TARU_YKYJ_JMXXManager.VerifyJMSummary");
    try {
        FError->Clear();
        if (!summary) return -1;
        const std::string fault = relief::LinesFault<IARU_YKYJ_JMItem>(
            *summary->GetJMItems(), GetJMXXCodeDict()->GetCJLSGLJMSXDM(), summary->GetNsrItem().get(), false);
        if (!fault.empty()) {
            FError->SetError(1, fault);
            return -1;
        }
        if (CheckCJLSGLJMSE(summary) != 0) return -1;
        if (summary->GetJMJE() != summary->GetDetailTotal()) {
            FError->SetError(1, "明细减免事项的汇总减免税额与总减免税额不一致，请检查。");
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("VerifyJMSummary", e);
    }
}

int TARU_YKYJ_JMXXManager::CheckCJLSGLJMSE(IARU_YKYJ_JMSummary* summary) {
    try {
        const std::string fault = relief::DisabledLimitFault<IARU_YKYJ_JMItem>(
            *summary->GetJMItems(), summary->GetSDXM(), summary->GetNsrItem().get());
        if (fault.empty()) return 0;
        FError->SetError(1, fault);
        return -1;
    } catch (const std::exception& e) {
        // A check that could not run must not let a ceiling breach through.
        return Failed("CheckCJLSGLJMSE", e);
    }
}

int TARU_YKYJ_JMXXManager::VerifyJMSummarys(IARU_YKYJ_JMSummarys* list, std::string& messages) {
    KV_TRACE("TARU_YKYJ_JMXXManager.VerifyJMSummarys");
    try {
        if (!list) return -1;
        FError->Clear();
        for (int i = list->GetCount() - 1; i >= 0; --i) {
            if (VerifyJMSummary(list->GetSummary(i).get()) == 0) continue;
            list->Delete(i);
            if (!messages.empty()) messages += "\r\n";
            messages += FError->GetErrorMsg();
            FError->Clear();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("VerifyJMSummarys", e);
    }
}

bool TARU_YKYJ_JMXXManager::GetCanDeclare() {
    KV_TRACE("TARU_YKYJ_JMXXManager.GetCanDeclare");
    try {
        InitWhenEmpty();
        const int a = FJS->GetFillState(), b = FMS->GetFillState();
        if (a == kFillNone || b == kFillNone) {
            FError->SetError(1, "减免事项附表未填写，请完成后再进行申报。");
            return false;
        }
        TUnfilledReport report;
        if (a == kFillPartial)
            report.Collect(*FJS, {"所得项目的减免税额和减免附表中的减免税额不一致。", "所得项目的减免附表未填写。"});
        if (b == kFillPartial)
            report.Collect(*FMS, {"所得项目的免税收入和免税附表中的免税收入不一致。", "所得项目的免税附表未填写。"});
        if (report.Lines() == 0) return true;
        FError->Clear();
        SetMessageFileError(*FError, report.Text());
        return false;
    } catch (const std::exception& e) {
        Failed("GetCanDeclare", e);
        return false;
    }
}

// ---- orphaned and automatic lines ---------------------------------------------------------

int TARU_YKYJ_JMXXManager::ClearZeroList() {
    KV_TRACE("TARU_YKYJ_JMXXManager.ClearZeroList");
    try {
        if (FZero->GetCount() == 0) return 0;
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        TScheduleStatements statements(*FError, kClass);
        for (int i = 0; i < FZero->GetCount(); ++i) {
            IPtr<IARU_YKYJ_JMSummary> s = FZero->GetSummary(i);
            if (s && !DeleteLines(*s, statements, "ClearZeroList")) return -1;
        }
        if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
        FZero->Clear();
        return 0;
    } catch (const std::exception& e) {
        return Failed("ClearZeroList", e);
    }
}

void TARU_YKYJ_JMXXManager::GetNeedAutoCreateJMItemsForGCSD(const std::string& sdyf, IPtr<IARU_YKYJ_JMItems>& lines) {
    KV_TRACE("TARU_YKYJ_JMXXManager.GetNeedAutoCreateJMItemsForGCSD");
    lines = NewJMItems();
    try {
        FError->Clear();
        const int32_t agent = GetGlobalAgentID();
        const std::string item = GetSDXMCodeDict()->GetDM0500();
        IPtr<IDBQuery> fees, stored;
        if (!Open(FormatSQL("SELECT NSRID, (SUM(MSSD)+0.0) AS MSSD  FROM ARU_YKYJ_FGZXJB WHERE KJYWRID=%d AND SDYF=%q "
                            "AND SDXM=%q AND MSSD <> 0 GROUP BY NSRID ",
                            {agent, sdyf, item}),
                  "GetNeedAutoCreateJMItemsForGCSD", "查询稿酬所得数据失败。", fees, " 查询稿酬所得数据失败"))
            return;
        if (!Open(FormatSQL("SELECT NSRID FROM ARU_YKYJ_JMMXB WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q ",
                            {agent, sdyf, item}),
                  "GetNeedAutoCreateJMItemsForGCSD", "查询减免附表数据失败。", stored, " 查询减免附表数据失败"))
            return;
        std::unordered_map<std::string, bool> filled;
        for (IPtr<IDBFields> f = stored->GetFields(); !stored->Eof(); stored->Next()) filled[FieldText(*f, "NSRID")] = true;
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        const std::string summaryFiling = GetSBFSCodeDict()->GetSummaryFilingCode();
        for (IPtr<IDBFields> f = fees->GetFields(); !fees->Eof(); fees->Next()) {
            const std::string nsrid = FieldText(*f, "NSRID");
            IPtr<INsrItem> person = staff->GetNsrItemByNsrid(nsrid);
            if (!person || IntToStr(person->GetSBFS()) == summaryFiling || filled.count(nsrid)) continue;
            IPtr<TARU_YKYJ_JMItem> line = New<TARU_YKYJ_JMItem>();
            line->SetKJYWRID(agent);
            line->SetNSRID(nsrid);
            line->SetSDYF(sdyf);
            line->SetSDXM(item);
            line->SetJMSX(relief::kAuthorMatter);
            line->SetJMXZ(relief::kAuthorNature);
            line->SetJMJE(FieldMoney(*f, "MSSD"));
            line->SetJMFS(kJMFS_Exempt);
            line->SetSJLY(0);
            lines->Add(static_cast<IARU_YKYJ_JMItem*>(line.get()));
        }
    } catch (const std::exception& e) {
        LogMethodError(Method("GetNeedAutoCreateJMItemsForGCSD").c_str(), e);
    }
}

int TARU_YKYJ_JMXXManager::SaveAutoCreateJMItemsForGCSD(IARU_YKYJ_JMItems* lines, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_JMXXManager.SaveAutoCreateJMItemsForGCSD");
    try {
        FError->Clear();
        if (!lines) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        const int n = lines->GetCount();
        view->Start("", n, "");
        TProgressFinish finish{*view};
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        for (int i = 0; i < n; ++i) {
            view->SetText(Format("正在生成[%d/%d]", {i + 1, n}));
            view->SetPosition(i);
            view->ProcessMessages();
            IPtr<IARU_YKYJ_JMItem> l = lines->GetJMItem(i);
            if (!l) continue;
            const std::string sql = FormatSQL(
                "INSERT INTO ARU_YKYJ_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (%d, %q, "
                "%q, %q, %q, %q, %.2f, %d, %d)",
                {l->GetKJYWRID(), l->GetNSRID(), l->GetSDYF(), l->GetSDXM(), l->GetJMSX(), l->GetJMXZ(), l->GetJMJE(),
                 l->GetJMFS(), l->GetSJLY()});
            if (!Run(sql, "SaveAutoCreateJMItemsForGCSD", "保存稿酬所得免税收入数据失败。", " 保存稿酬所得免税收入数据失败"))
                return -1;
        }
        if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError(Method("SaveAutoCreateJMItemsForGCSD").c_str(), e);
        return -1;
    }
}

namespace {
void RegisterJMXX() { RegisterServiceClass(IARU_YKYJ_JMXXManager::IID, TARU_YKYJ_JMXXManager::ClassRef()); }
void UnregisterJMXX() { UnregisterServiceClass(IARU_YKYJ_JMXXManager::IID); }
const TServiceUnit g_jmxxUnit(&RegisterJMXX, &UnregisterJMXX);
}  // namespace

}  // namespace kv
