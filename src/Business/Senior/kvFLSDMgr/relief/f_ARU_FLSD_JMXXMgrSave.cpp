// Saving the relief schedule: a summary's stored lines replaced (or only
// removed) in one savepoint, a list of summaries all or none.
#include "f_ARU_FLSD_JMXXMgrImpl.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kDeleteSQL =
    "DELETE FROM ARU_FLSD_JMMXB WHERE KJYWRID = %d AND SDYF = %q AND  SDXM = %q AND NSRID=%q AND JMFS = %d";
// %f writes the Currency with two decimals, halves away from zero.
constexpr const char* kInsertSQL =
    "INSERT INTO ARU_FLSD_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES (%d, %q, %q, %q, "
    "%q, %q, %f, %d, %d)";

// The person's line of the notice when the summary claims the disabled,
// lonely-elderly and martyrs'-family reduction without the person's record.
std::string DisabledNotice(IARU_FLSD_JMSummary& summary, const std::string& disabledItem) {
    IPtr<INsrItem> person = summary.GetNsr();
    if (HasDisabledRecord(person.get())) return {};
    IPtr<IARU_FLSD_JMItems> lines = summary.GetJMItems();
    for (int i = 0; i < lines->GetCount(); ++i) {
        IPtr<IARU_FLSD_JMItem> line = lines->GetJMItem(i);
        if (!line || line->GetJMSX() != disabledItem) continue;
        const std::string zzlx = person ? GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text() : std::string();
        return Format("%s [%s: %s]", {person ? person->GetXM() : summary.GetNSRID(), zzlx,
                                      person ? person->GetZZHM() : std::string()}) +
               "\r\n";
    }
    return {};
}

}  // namespace

bool TARU_FLSD_JMXXManager::Execute(IDBCommand& command, const std::string& sql, const char* method) {
    if (command.ExecuteSQL(sql)) return true;
    const std::string reason = command.GetLastError();
    FError->SetError(1000002, "保存减免事项明细失败：" + reason);
    LogError(std::string("[") + "TARU_FLSD_JMXXManager." + method + "]" + sql + " " + reason);
    return false;
}

int TARU_FLSD_JMXXManager::WriteSummary(IARU_FLSD_JMSummary& summary, bool deleteOnly) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    TDBTransaction transaction(db.get());
    if (!transaction.Began()) {
        FError->SetError(1000002, "开启数据库事务失败：" + db->GetLastError());
        return -1;
    }
    IPtr<IDBCommand> command = db->NewCommand();
    // By the summary's own NSRID: also the lines of a person who has left
    // the register can be cleared.
    const std::string nsrid = summary.GetNSRID();
    if (!Execute(*command,
                 FormatSQL(kDeleteSQL, {summary.GetKJYWRID(), summary.GetSDYF(), summary.GetSDXM(), nsrid,
                                        summary.GetJMFS()}),
                 "SaveObject"))
        return -1;
    IPtr<IARU_FLSD_JMItems> lines = summary.GetJMItems();
    for (int i = 0; !deleteOnly && i < lines->GetCount(); ++i) {
        IPtr<IARU_FLSD_JMItem> l = lines->GetJMItem(i);
        if (!l) continue;
        const std::string lineNsrid = l->GetNSRID().empty() ? nsrid : l->GetNSRID();
        const std::string sql = FormatSQL(kInsertSQL, {l->GetKJYWRID(), lineNsrid, l->GetSDYF(), l->GetSDXM(),
                                                       l->GetJMSX(), l->GetJMXZ(), l->GetJMJE(), l->GetJMFS(),
                                                       l->GetSJLY()});
        if (!Execute(*command, sql, "SaveObject")) return -1;
    }
    if (!transaction.Commit()) {
        FError->SetError(1000002, "提交数据库事务失败：" + db->GetLastError());
        return -1;
    }
    return 0;
}

int TARU_FLSD_JMXXManager::SaveObject(IARU_FLSD_JMSummary* summary, const std::string& params) {
    KV_TRACE("TARU_FLSD_JMXXManager.SaveObject");
    try {
        if (!summary) return -1;
        FError->Clear();
        const bool deleteOnly = SameText(GetBaseFuncs()->GetParamValue(params, "SAVETYPE"), "DELETE");
        return WriteSummary(*summary, deleteOnly);
    } catch (const std::exception& e) {
        return Failed("SaveObject", e);
    }
}

int TARU_FLSD_JMXXManager::SaveObjects(IARU_FLSD_JMSummarys* list, const std::string& params,
                                       IProgressView* progress) {
    KV_TRACE("TARU_FLSD_JMXXManager.SaveObjects");
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        FError->Clear();
        if (!list) return -1;
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
        const int n = list->GetCount();
        TProgressScope scope(*view, "", n, "");
        if (n > 100) view->Show();
        const std::string disabledItem = GetJMXXCodeDict()->GetCJLSGLJMSXDM();
        std::string notice;
        for (int i = 0; i < n; ++i) {
            view->SetText(Format("正在保存[%d/%d]", {i + 1, n}));
            view->SetPosition(i);
            view->ProcessMessages();
            IPtr<IARU_FLSD_JMSummary> s = list->GetSummary(i);
            if (s) notice += DisabledNotice(*s, disabledItem);
            if (SaveObject(s.get(), params) != 0) {
                const std::string reason = FError->GetErrorMsg();
                FError->SetError(1000001, "批量修改减免事项保存时失败。" + reason);
                return -1;
            }
        }
        if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
        if (!notice.empty())
            FError->SetErrorMsg(
                "导入成功。以下人员享受了残疾、孤老、烈属减征个人所得税政策，但在【人员信息采集】中，未采集对应信息，"
                "请确认是否符合政策要求。\r\n\r\n" +
                notice);
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveObjects", e);
    }
}

}  // namespace kv
