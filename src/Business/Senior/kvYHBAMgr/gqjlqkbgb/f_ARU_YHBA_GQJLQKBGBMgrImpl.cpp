#include "f_ARU_YHBA_GQJLQKBGBMgrImpl.h"

#include <vector>

#include "f_ARU_YHBA_GQJLQKBGBRecords.h"
#include "f_ARU_YHBA_WYSBH.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kStateNames[] = {"未申报", "申报处理中", "申报成功", "申报失败", "作废"};
constexpr int32_t kStateCount = int32_t(std::size(kStateNames));

const std::string kRule(51, '=');

std::string Stamp(TDateTime t) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", t); }

// The columns of a head row, in the order of the values below.
constexpr const char* kHeadColumns =
    "(KJYWRID, WYSBH, BAXH, SBLX, YBLSH, BGBH, SSQYMC, SSQYNSRSBH, SSQYGJ, SSQYDZ, SSQYLXR, SSQYDH, SSQYSHENG, "
    "BDQYMC, BDQYNSRSBH, BDQYGJ, BDQYDZ, BDQYLXR, BDQYDH, SSQYBDQYGX, BDQYSHENG, SSQYBDQYGXBZ, GQJLXS, GQJLXSBZ, "
    "JDSSGQJLJHRQ, BGRS, BGSJ, SBZT, FKXX) VALUES(%d, %q, %q, %d, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, %q, "
    "%q, %q, %q, %d, %q, %q, %d, %q, %q, %d, %q, %d, %q)";

// verb: "INSERT INTO" or "REPLACE INTO". BGRS is the head's person count.
std::string HeadSQL(const char* verb, IARU_YHBA_GQJLQKBGBSBInfo& h) {
    return FormatSQL(std::string(verb) + " ARU_GQJLQKBGBSBB" + kHeadColumns,
                     {h.GetKJYWRID(), h.GetWYSBH(), h.GetBAXH(), h.GetSBLX(), h.GetYBLSH(), h.GetBGBH(),
                      h.GetSSQYMC(), h.GetSSQYNSRSBH(), h.GetSSQYGJ(), h.GetSSQYDZ(), h.GetSSQYLXR(), h.GetSSQYDH(),
                      h.GetSSQYSHENG(), h.GetBDQYMC(), h.GetBDQYNSRSBH(), h.GetBDQYGJ(), h.GetBDQYDZ(),
                      h.GetBDQYLXR(), h.GetBDQYDH(), h.GetSSQYBDQYGX(), h.GetBDQYSHENG(), h.GetSSQYBDQYGXBZ(),
                      h.GetGQJLXS(), h.GetGQJLXSBZ(), Stamp(h.GetJDSSGQJLJHRQ()), h.CountPersons(),
                      Stamp(h.GetBGSJ()), h.GetSBZT(), h.GetFKXX()});
}

std::string RowSQL(int32_t agent, IARU_YHBA_BJLDXJBQKItem& r) {
    IPtr<INsrItem> nsr = r.GetNsr();
    return FormatSQL(
        "INSERT INTO ARU_GQJLQKBGBMXB(KJYWRID, WYSBH, NSRID, ZW, SYGS, SYJG, SYR, KXQR) "
        "VALUES(%d, %q, %q, %q, %.2f, %.2f, %q, %q)",
        {agent, r.GetWYSBH(), nsr ? nsr->GetNSRID() : std::string(), r.GetZW(), r.GetSYGS(), r.GetSYJG(),
         IsoDate(r.GetSYR()), IsoDate(r.GetKXQR())});
}

// The report list's conditions, each beginning " AND".
std::string BuildReportWhere(IARU_YHBA_BJLDXJBQKQueryCondition& c) {
    std::string where;
    if (!c.GetBGSJQ().empty()) where += FormatSQL(" AND BGSJ>=%q", {c.GetBGSJQ() + " 00:00:00"});
    if (!c.GetBGSJZ().empty()) where += FormatSQL(" AND BGSJ<%q", {c.GetBGSJZ() + " 24:00:00"});
    if (!c.GetQYMC().empty()) {
        const std::string pattern = "%" + GetBaseFuncs()->PrepareLikeText(c.GetQYMC()) + "%";
        where += FormatSQL(" AND (SSQYMC LIKE %q ESCAPE '\\' OR BDQYMC LIKE %q ESCAPE '\\')", {pattern, pattern});
    }
    if (c.GetSBZT() >= 0) where += FormatSQL(" AND SBZT=%d", {c.GetSBZT()});
    return where;
}

// Sets the stored values of the record's columns that the object has.
void ReadColumns(IBusinessObject& object, IDBFields& fields) {
    for (int i = 0; i < fields.Count(); ++i) {
        const std::string name = fields.FieldName(i);
        if (!object.HasProp(name)) continue;
        IPtr<IDBValue> value = fields.GetField(i);
        const bool text = TBusinessPropKind(object.GetPropKindByName(name)) == TBusinessPropKind::Text;
        if (value->IsNull()) object.SetPropAsTextByName(name, text ? "" : "0");
        else object.SetPropAsTextByName(name, value->GetAsString());
    }
}

}  // namespace

KV_PUBLISH(TARU_YHBA_GQJLQKBGBManager) {}

TARU_YHBA_GQJLQKBGBManager::TARU_YHBA_GQJLQKBGBManager() : FLastError(NewModuleErrorInfo()) {}

int TARU_YHBA_GQJLQKBGBManager::Failed(const char* method, const std::exception& e) {
    const std::string text = std::string("[TARU_YHBA_GQJLQKBGBManager.") + method + "]" + e.what();
    LogError(text);
    FLastError->SetError(1000001, text);
    return -1;
}

bool TARU_YHBA_GQJLQKBGBManager::Execute(IDBCommand& command, const std::string& sql, const char* method) {
    if (command.ExecuteSQL(sql)) return true;
    LogError(std::string("[TARU_YHBA_GQJLQKBGBManager.") + method + "] SQL ERROR:" + sql + " " +
             command.GetLastError());
    FLastError->SetError(1000002, kDBOperationFailed);
    return false;
}

IPtr<IARU_YHBA_GQJLQKBGBSBInfos> TARU_YHBA_GQJLQKBGBManager::NewSBInfos() {
    return New<TARU_YHBA_GQJLQKBGBSBInfos>();
}

// The records' defaults come from the agent, the dictionaries and the
// staff service; a failure there is reported here, not thrown at the caller.
IPtr<IARU_YHBA_GQJLQKBGBSBInfo> TARU_YHBA_GQJLQKBGBManager::NewSBInfo() {
    try {
        IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = New<TARU_YHBA_GQJLQKBGBSBInfo>();
        head->SetSBLX(0);
        head->SetWYSBH(MakeWYSBH(head.get()));
        return head;
    } catch (const std::exception& e) {
        Failed("NewSBInfo", e);
        return nullptr;
    }
}

IPtr<IARU_YHBA_BJLDXJBQKItems> TARU_YHBA_GQJLQKBGBManager::NewItems() { return New<TARU_YHBA_BJLDXJBQKItems>(); }

IPtr<IARU_YHBA_BJLDXJBQKItem> TARU_YHBA_GQJLQKBGBManager::NewItem() {
    try {
        return New<TARU_YHBA_BJLDXJBQKItem>();
    } catch (const std::exception& e) {
        Failed("NewItem", e);
        return nullptr;
    }
}

IPtr<IARU_YHBA_BJLDXJBQKQueryCondition> TARU_YHBA_GQJLQKBGBManager::NewQueryCondition() {
    return New<TARU_YHBA_BJLDXJBQKQueryCondition>();
}

std::string TARU_YHBA_GQJLQKBGBManager::GetSBZTText(int32_t state) {
    return state >= 0 && state < kStateCount ? kStateNames[state] : "";
}

int32_t TARU_YHBA_GQJLQKBGBManager::GetSBZTCode(const std::string& text) {
    for (int32_t k = 0; k < kStateCount; ++k)
        if (text == kStateNames[k]) return k;
    return -1;
}

std::string TARU_YHBA_GQJLQKBGBManager::MakeWYSBH(IARU_YHBA_GQJLQKBGBSBInfo* head) {
    try {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        return MakeYHBAWYSBH("SB06999", agent ? agent->GetKJYWRBM() : std::string(), head ? head->GetSBLX() : 0);
    } catch (const std::exception& e) {
        Failed("MakeWYSBH", e);
        return {};
    }
}

// ---- loading ------------------------------------------------------------------------

int TARU_YHBA_GQJLQKBGBManager::LoadObjects(IPtr<IARU_YHBA_GQJLQKBGBSBInfos>& heads,
                                            IARU_YHBA_BJLDXJBQKQueryCondition* condition, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.LoadObjects");
    try {
        if (!heads) heads = NewSBInfos();
        heads->Clear();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在加载数据", 100, "进度");
        const std::string sql =
            FormatSQL("SELECT * FROM ARU_GQJLQKBGBSBB WHERE KJYWRID=%d %s order by BGSJ DESC",
                      {GetGlobalAgentID(), condition ? BuildReportWhere(*condition) : std::string()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogError("[TARU_YHBA_GQJLQKBGBManager.LoadObjects] SQL ERROR:" + sql + " " + query->GetLastError());
            FLastError->SetError(1000002, kDBOperationFailed);
            return -1;
        }
        std::vector<IPtr<IARU_YHBA_GQJLQKBGBSBInfo>> read;
        for (; !query->Eof(); query->Next()) {
            IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = New<TARU_YHBA_GQJLQKBGBSBInfo>();
            ReadColumns(*head, *query->GetFields());
            read.push_back(head);
        }
        query->Close();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const int count = int(read.size());
        view->SetMax(count);
        for (int n = 1; n <= count; ++n) {
            view->SetText(Format("正在加载数据[%d/%d]", {n, count}));
            view->SetPosition(n);
            if (!LoadRows(*read[n - 1], *staff)) return -1;
            heads->AddSBInfo(read[n - 1].get());
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

bool TARU_YHBA_GQJLQKBGBManager::LoadRows(IARU_YHBA_GQJLQKBGBSBInfo& head, INsrItems& staff) {
    const std::string sql = FormatSQL("SELECT * FROM ARU_GQJLQKBGBMXB WHERE WYSBH=%q", {head.GetWYSBH()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogError("[TARU_YHBA_GQJLQKBGBManager.LoadObjects] SQL ERROR:" + sql + " " + query->GetLastError());
        FLastError->SetError(1000002, kDBOperationFailed);
        return false;
    }
    IPtr<IARU_YHBA_BJLDXJBQKItems> rows = head.GetItems();
    for (; !query->Eof(); query->Next()) {
        IPtr<IDBFields> fields = query->GetFields();
        IPtr<IARU_YHBA_BJLDXJBQKItem> row = New<TARU_YHBA_BJLDXJBQKItem>();
        ReadColumns(*row, *fields);
        row->SetKJYWRID(GetGlobalAgentID());
        // A person who left the register loads as an empty record that
        // keeps the stored key, so that saving again does not lose it.
        const std::string nsrid = fields->FieldByName("NSRID")->GetAsString();
        const int at = staff.IndexOfNSRID(nsrid);
        if (at >= 0) row->GetNsr()->AssignFrom(staff.GetNsrItem(at).get());
        else row->GetNsr()->SetNSRID(nsrid);
        rows->AddItem(row.get());
    }
    return true;
}

// ---- storing ------------------------------------------------------------------------

int TARU_YHBA_GQJLQKBGBManager::SaveObject(IARU_YHBA_GQJLQKBGBSBInfo* head) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.SaveObject");
    try {
        if (!head) {
            LogError("[TARU_YHBA_GQJLQKBGBManager.SaveObject]保存数据失败，申报信息为nil");
            return -1;
        }
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        IPtr<IDBCommand> command = db->NewCommand();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) {
            FLastError->SetError(1000002, kDBOperationFailed);
            return -1;
        }
        const std::string wysbh = head->GetWYSBH();
        std::vector<std::string> statements = {
            FormatSQL("DELETE FROM ARU_GQJLQKBGBSBB WHERE WYSBH=%q", {wysbh}),
            FormatSQL("DELETE FROM ARU_GQJLQKBGBMXB WHERE WYSBH=%q", {wysbh}), HeadSQL("INSERT INTO", *head)};
        IPtr<IARU_YHBA_BJLDXJBQKItems> rows = head->GetItems();
        for (int i = 0; rows && i < rows->GetCount(); ++i)
            if (IPtr<IARU_YHBA_BJLDXJBQKItem> row = rows->GetBJLDXJBQKItem(i))
                statements.push_back(RowSQL(head->GetKJYWRID(), *row));
        for (const std::string& sql : statements)
            if (!Execute(*command, sql, "SaveObject")) return -1;
        if (transaction.Commit()) return 0;
        FLastError->SetError(1000002, kDBOperationFailed);
        return -1;
    } catch (const std::exception& e) {
        return Failed("SaveObject", e);
    }
}

int TARU_YHBA_GQJLQKBGBManager::DoSaveGQJLQKBGBSBInfo(IARU_YHBA_GQJLQKBGBSBInfo& head) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.DoSaveGQJLQKBGBSBInfo");
    try {
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        return Execute(*command, HeadSQL("REPLACE INTO", head), "DoSaveGQJLQKBGBSBInfo") ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("DoSaveGQJLQKBGBSBInfo", e);
    }
}

// ---- deleting -----------------------------------------------------------------------

int TARU_YHBA_GQJLQKBGBManager::DeleteObject(IARU_YHBA_GQJLQKBGBSBInfo* head) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.DeleteObject");
    try {
        if (!head) {
            LogError("[TARU_YHBA_GQJLQKBGBManager.DeleteObject]删除数据失败，申报信息为nil");
            return -1;
        }
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        IPtr<IDBCommand> command = db->NewCommand();
        TDBTransaction transaction(db.get());
        const std::string wysbh = head->GetWYSBH();
        const bool done =
            transaction.Began() &&
            Execute(*command, FormatSQL("DELETE FROM ARU_GQJLQKBGBSBB WHERE WYSBH=%q", {wysbh}), "DeleteObject") &&
            Execute(*command, FormatSQL("DELETE FROM ARU_GQJLQKBGBMXB WHERE WYSBH=%q", {wysbh}), "DeleteObject");
        if (done && transaction.Commit()) return 0;
        FLastError->SetError(1000002, kDBOperationFailed);
        return -1;
    } catch (const std::exception& e) {
        return Failed("DeleteObject", e);
    }
}

namespace {

bool Deletable(IARU_YHBA_GQJLQKBGBSBInfo& head) {
    return head.GetSBZT() == kGQJLQKBGB_NotFiled || head.GetSBZT() == kGQJLQKBGB_Failed;
}

}  // namespace

int TARU_YHBA_GQJLQKBGBManager::DeleteObjects(IARU_YHBA_GQJLQKBGBSBInfos* heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBManager.DeleteObjects");
    try {
        IPtr<IARU_YHBA_GQJLQKBGBSBInfos> list = heads ? IPtr<IARU_YHBA_GQJLQKBGBSBInfos>(heads) : NewSBInfos();
        IPtr<IARU_YHBA_GQJLQKBGBSBInfo> only = list->GetCount() == 1 ? list->GetSBInfo(0) : nullptr;
        if (!only) return DeleteList(*list, *ProgressViewOrDefault(progress));
        if (!Deletable(*only)) FLastError->SetError(1, "已申报数据不可删除。");
        else if (DeleteObject(only.get()) == 0) FLastError->SetError(1, "数据删除成功。");
        return 0;
    } catch (const std::exception& e) {
        return Failed("DeleteObjects", e);
    }
}

int TARU_YHBA_GQJLQKBGBManager::DeleteList(IARU_YHBA_GQJLQKBGBSBInfos& heads, IProgressView& view) {
    const int count = heads.GetCount();
    view.SetPosition(0);
    view.SetMax(count);
    view.Show();
    std::string text;
    int deleted = 0;
    for (int i = count; i >= 1; --i) {
        view.SetText(Format("正在删除[%d/%d]", {i, count}));
        view.SetPosition(i);
        view.ProcessMessages();
        IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = heads.GetSBInfo(i - 1);
        if (!head) continue;
        const std::string line = "报告时间：" + Stamp(head->GetBGSJ());
        if (!Deletable(*head)) text += line + " 为已申报数据，不可删除。\r\n";
        else if (DeleteObject(head.get()) != 0) text += line + " 删除失败，原因：" + FLastError->GetErrorMsg() + "\r\n";
        else ++deleted;
    }
    text += kRule + "\r\n" + Format("共处理[%d]条数据，可删除数据[%d]条", {count, deleted}) + "\r\n" + kRule;
    SetMessageFileError(*FLastError, text);
    view.Finish();
    return 0;
}

namespace {

void RegisterGQJLQKBGBManager() {
    RegisterServiceClass(IARU_YHBA_GQJLQKBGBManager::IID, TARU_YHBA_GQJLQKBGBManager::ClassRef());
}
void UnregisterGQJLQKBGBManager() { UnregisterServiceClass(IARU_YHBA_GQJLQKBGBManager::IID); }
const TServiceUnit g_gqjlqkbgbManagerUnit(&RegisterGQJLQKBGBManager, &UnregisterGQJLQKBGBManager);

}  // namespace

}  // namespace kv
