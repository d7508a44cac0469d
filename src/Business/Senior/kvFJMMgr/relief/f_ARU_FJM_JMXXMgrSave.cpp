// Saving the relief and treaty schedules: one summary's lines or one
// treaty record replaced in a transaction of its own, a batch all or none
// inside an outer one, and the stored rows without income rows removed.
#include "f_ARU_FJM_JMXXMgrImpl.h"

#include "f_CodeDictIntf.h"
#include "f_ReliefChecks.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kDeleteLinesSQL =
    "DELETE FROM ARU_FJM_JMMXB WHERE KJYWRID = %d AND SDYF = %q AND  SDXM = %q AND NSRID = %q AND JMFS = %d ";
// %f writes the Currency with two decimals.
constexpr const char* kInsertLineSQL =
    "INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (%d, %q, %q, %q, %q, "
    "%q, %f, %d, %d)";
constexpr const char* kDeleteTreatySQL =
    "DELETE FROM ARU_FJM_SSXDSXB WHERE KJYWRID = %d AND SDYF = %q AND  SDXM = %q AND NSRID = %q AND FLDBID = %q ";
// Every text quoted by %q, the two free-text names included.
constexpr const char* kInsertTreatySQL =
    "INSERT INTO ARU_FJM_SSXDSXB (KJYWRID, NSRID, SDYF, SDXM, FLDBID, XDNRDM, SSXDMCJTK, SSXDDM, SSXDTK, SSXDJMSXDM, "
    "SSXDJMXZDM, LXDZ_SHENG, LXDZ_SHI, LXDZ_QX, LXDZ_JD, LXDZ_XXDZ, YZBM, JMG_MC, JMG_NSRSBH, JMG_LXDH, JMG_YZBM, "
    "JMG_LXDZ, DZYX, SFQDZM, ZCBH, SM, JMG_DQ, ZWMC, LXDH ) VALUES (%d, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, "
    "%q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q)";

constexpr const char* kLinesDeleteFailed = "删除减免事项明细失败。";
constexpr const char* kTreatyDeleteFailed = "删除税收协定事项明细失败。";

// The refusal of a treaty the dictionary knows of a country other than the
// one of residence (JMG_DQ, else the person's nationality): a treaty code
// leads with its country's code; empty when it may be saved.
std::string TreatyCountryFault(IARU_FJM_SSXDItem& t) {
    IPtr<IJMXXCodeDict> treaties = GetJMXXCodeDict();
    const std::string code = treaties->GetCurrentSSXDDM(t.GetSSXDDM());
    const std::string name = treaties->GetSSXDMCByDM(code);
    const std::string country = t.GetJMG_DQ().empty() ? t.GetXDGJDM() : t.GetJMG_DQ();
    if (name.empty() || country.empty() || code.compare(0, 3, country, 0, 3) == 0) return {};
    return Format("[享受协定名称]【%s】不是我国与居民国（地区）【%s】签订的税收协定，请重新选择。",
                  {name, GetGJDQCodeDict()->GetNameByCode(country).Text()});
}

// The staff record's NSRID: the key of every stored row.
std::string StaffNSRID(INsrItem* person) {
    if (!person) throw Exception("未关联人员信息。");
    return person->GetNSRID();
}

// The person's warning line when the summary claims the reduction for the
// disabled, lonely elderly and martyrs' families without the staff mark.
std::string DisabledWarning(IARU_FJM_JMSummary& summary, const std::string& matter) {
    IPtr<INsrItem> person = summary.GetNsr();
    if (!person || relief::HasDisabledRecord(person.get())) return {};
    IPtr<IARU_FJM_JMItems> lines = summary.GetJMItems();
    for (int i = 0; i < lines->GetCount(); ++i) {
        IPtr<IARU_FJM_JMItem> line = lines->GetJMItem(i);
        if (!line || line->GetJMSX() != matter) continue;
        const std::string zzlx = GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text();
        return Format("%s [%s: %s]", {person->GetXM(), zzlx, person->GetZZHM()}) + "\r\n";
    }
    return {};
}

}  // namespace

bool TARU_FJM_JMXXManager::Execute(IDBCommand& command, const std::string& sql, const char* tag,
                                   const char* message) {
    if (command.ExecuteSQL(sql)) return true;
    FError->SetError(1, message);
    LogError(std::string("[TARU_FJM_JMXXManager.") + tag + "]" + message + sql + " " + command.GetLastError());
    return false;
}

int TARU_FJM_JMXXManager::DoSaveObject(IARU_FJM_JMSummary* summary) {
    if (!summary) return -1;
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    TDBTransaction transaction(db.get());
    if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
    IPtr<IDBCommand> command = db->NewCommand();
    const std::string nsrid = StaffNSRID(summary->GetNsr().get());
    if (!Execute(*command,
                 FormatSQL(kDeleteLinesSQL, {summary->GetKJYWRID(), summary->GetSDYF(), summary->GetSDXM(), nsrid,
                                             summary->GetJMFS()}),
                 "SaveObject", kLinesDeleteFailed))
        return -1;
    IPtr<IARU_FJM_JMItems> lines = summary->GetJMItems();
    for (int i = 0; i < lines->GetCount(); ++i) {
        IPtr<IARU_FJM_JMItem> l = lines->GetJMItem(i);
        if (!l) continue;
        const std::string sql =
            FormatSQL(kInsertLineSQL, {l->GetKJYWRID(), StaffNSRID(l->GetNsr().get()), l->GetSDYF(), l->GetSDXM(),
                                       l->GetJMSX(), l->GetJMXZ(), l->GetJMJE(), l->GetJMFS(), l->GetSJLY()});
        if (!Execute(*command, sql, "SaveObject", "新增减免事项明细失败。")) return -1;
    }
    if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
    return 0;
}

void TARU_FJM_JMXXManager::KeepSaved(IARU_FJM_JMSummary& summary) {
    IPtr<IARU_FJM_JMSummarys> list = ListOfMethod(summary.GetJMFS());
    IPtr<IARU_FJM_JMSummary> kept = list->FindSummary(summary.GetNSRID(), summary.GetSDXM(), summary.GetJMFS());
    if (!kept) {
        list->Add(&summary);
    } else if (kept.get() != &summary) {
        kept->Assign(&summary);
    }
}

int TARU_FJM_JMXXManager::SaveObject(IARU_FJM_JMSummary* summary, const std::string&) {
    KV_TRACE("TARU_FJM_JMXXManager.SaveObject");
    try {
        FError->Clear();
        if (DoSaveObject(summary) != 0) return -1;
        KeepSaved(*summary);
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveObject", e);
    }
}

int TARU_FJM_JMXXManager::SaveObjects(IARU_FJM_JMSummarys* summarys, const std::string&, IProgressView* progress) {
    KV_TRACE("TARU_FJM_JMXXManager.SaveObjects");
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        FError->Clear();
        if (!summarys) return -1;
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        const int n = summarys->GetCount();
        TProgressScope scope(*view, "", n, "");
        if (n > 100) view->Show();
        const std::string disabled = GetJMXXCodeDict()->GetCJLSGLJMSXDM();
        std::string warnings;
        for (int i = 0; i < n; ++i) {
            view->SetText(Format("正在保存[%d/%d]", {i + 1, n}));
            view->SetPosition(i);
            view->ProcessMessages();
            IPtr<IARU_FJM_JMSummary> s = summarys->GetSummary(i);
            if (s) warnings += DisabledWarning(*s, disabled);
            if (DoSaveObject(s.get()) != 0) {
                FError->SetError(1000001, "批量修改减免事项保存时失败。");
                return -1;
            }
        }
        if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
        if (!warnings.empty())
            FError->SetErrorMsg(
                "导入成功。以下人员享受了残疾、孤老、烈属减征个人所得税政策，但在【人员信息采集】中，未采集对应信息，"
                "请确认是否符合政策要求。\r\n\r\n" +
                warnings);
        for (int i = 0; i < n; ++i) KeepSaved(*summarys->GetSummary(i));
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveObjects", e);
    }
}

int TARU_FJM_JMXXManager::DoSaveSSXDObject(IARU_FJM_SSXDItem* t) {
    if (!t) return -1;
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    TDBTransaction transaction(db.get());
    if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
    IPtr<IDBCommand> command = db->NewCommand();
    const std::string nsrid = StaffNSRID(t->GetNsr().get());
    if (!Execute(*command,
                 FormatSQL(kDeleteTreatySQL, {t->GetKJYWRID(), t->GetSDYF(), t->GetSDXM(), nsrid, t->GetFLDBID()}),
                 "DoSaveSSXDObject", kTreatyDeleteFailed))
        return -1;
    const std::string sql = FormatSQL(
        kInsertTreatySQL,
        {t->GetKJYWRID(), nsrid, t->GetSDYF(), t->GetSDXM(), t->GetFLDBID(), t->GetXDNR(), t->GetSSXDMCJTK(),
         t->GetSSXDDM(), t->GetSSXDTK(), t->GetSSXDJMSXDM(), t->GetSSXDJMXZDM(), t->GetLXDZ_SHENG(), t->GetLXDZ_SHI(),
         t->GetLXDZ_QX(), t->GetLXDZ_JD(), t->GetLXDZ_XXDZ(), t->GetYZBM(), t->GetJMG_MC(), t->GetJMG_NSRSBH(),
         t->GetJMG_LXDH(), t->GetJMG_YZBM(), t->GetJMG_LXDZ(), t->GetDZYX(), t->GetSFQDZM(), t->GetZCBH(), t->GetSM(),
         t->GetJMG_DQ(), t->GetZWMC(), t->GetLXDH()});
    if (!Execute(*command, sql, "SaveObject", "新增税收协定事项明细失败。")) return -1;
    if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
    return 0;
}

void TARU_FJM_JMXXManager::KeepSaved(IARU_FJM_SSXDItem& item) {
    const int i = FSSXD->IndexOf(&item);
    if (i < 0) {
        FSSXD->Add(&item);
    } else if (IPtr<IARU_FJM_SSXDItem> kept = FSSXD->GetItem(i); kept.get() != &item) {
        kept->Assign(&item);
    }
}

int TARU_FJM_JMXXManager::SaveSSXDObject(IARU_FJM_SSXDItem* item, const std::string&) {
    KV_TRACE("TARU_FJM_JMXXManager.SaveSSXDObject");
    try {
        FError->Clear();
        if (const std::string fault = item ? TreatyCountryFault(*item) : ""; !fault.empty())
            return FError->SetError(1, fault), -1;
        if (DoSaveSSXDObject(item) != 0) return -1;
        KeepSaved(*item);
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveSSXDObject", e);
    }
}

int TARU_FJM_JMXXManager::SaveSSXDObjects(IARU_FJM_SSXDItems* items, const std::string&, IProgressView* progress) {
    KV_TRACE("TARU_FJM_JMXXManager.SaveSSXDObjects");
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        FError->Clear();
        if (!items) return -1;
        const int n = items->GetCount();
        for (int i = 0; i < n; ++i)
            if (const std::string fault = TreatyCountryFault(*items->GetItem(i)); !fault.empty())
                return FError->SetError(1, fault), -1;
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        TProgressScope scope(*view, "", n, "");
        if (n > 100) view->Show();
        for (int i = 0; i < n; ++i) {
            view->SetText(Format("正在保存[%d/%d]", {i + 1, n}));
            view->SetPosition(i);
            view->ProcessMessages();
            if (DoSaveSSXDObject(items->GetItem(i).get()) != 0) {
                FError->SetError(1000001, "批量修改税收协定事项保存时失败。");
                return -1;
            }
        }
        if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
        for (int i = 0; i < n; ++i) KeepSaved(*items->GetItem(i));
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveSSXDObjects", e);
    }
}

int TARU_FJM_JMXXManager::ClearZeroList() {
    KV_TRACE("TARU_FJM_JMXXManager.ClearZeroList");
    try {
        FError->Clear();
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        IPtr<IDBCommand> command = db->NewCommand();
        for (int i = 0; i < FZeroJM->GetCount(); ++i) {
            IPtr<IARU_FJM_JMSummary> s = FZeroJM->GetSummary(i);
            const std::string sql = FormatSQL(kDeleteLinesSQL, {s->GetKJYWRID(), s->GetSDYF(), s->GetSDXM(),
                                                                StaffNSRID(s->GetNsr().get()), s->GetJMFS()});
            if (!Execute(*command, sql, "ClearZeroList", kLinesDeleteFailed)) return -1;
        }
        for (int i = 0; i < FZeroSSXD->GetCount(); ++i) {
            IPtr<IARU_FJM_SSXDItem> t = FZeroSSXD->GetItem(i);
            const std::string sql = FormatSQL(kDeleteTreatySQL, {t->GetKJYWRID(), t->GetSDYF(), t->GetSDXM(),
                                                                 StaffNSRID(t->GetNsr().get()), t->GetFLDBID()});
            if (!Execute(*command, sql, "ClearZeroList", kTreatyDeleteFailed)) return -1;
        }
        if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
        FZeroJM->Clear();
        FZeroSSXD->Clear();
        return 0;
    } catch (const std::exception& e) {
        return Failed("ClearZeroList", e);
    }
}

}  // namespace kv
