#include "f_ARU_YHBA_FQBAInfoManager.h"

#include <filesystem>

#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_FQBADeclareMgr.h"
#include "f_ARU_YHBA_FQBAItem.h"
#include "f_ARU_YHBA_SaveProtocol.h"
#include "f_BaseFuncsIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kStamp = "yyyy-mm-dd hh:nn:ss";
constexpr const char* kDay = "yyyy-mm-dd";

std::string NsrIdOf(IARU_YHBA_FQBAItem& row) {
    IPtr<INsrItem> nsr = row.GetNSR();
    if (!nsr) throw Exception("纳税人信息不全，系统不能进行保存，请检查！");
    return nsr->GetNSRID();
}

template <class Row>
std::string PlanDate(Row& r, int n, const char* fmt) {
    const TDateTime dates[] = {r.GetJXJNSJ_1(), r.GetJXJNSJ_2(), r.GetJXJNSJ_3(), r.GetJXJNSJ_4(), r.GetJXJNSJ_5()};
    return FormatDateTime(fmt, dates[n - 1]);
}

// The insert binds each value as the text the statement once spelled out:
// the figures as "%f" wrote them and the ratio as its short text, which
// the DECIMAL columns read as the engine read the literals; the texts and
// dates as texts, the counts as integers.
class TRowBinder {
public:
    explicit TRowBinder(IDBParamList& params) : params_(params) {}
    TRowBinder& Int(int64_t v) { return Next([&](int at) { params_.SetInt(at, v); }); }
    TRowBinder& Text(const std::string& v) { return Next([&](int at) { params_.SetText(at, v); }); }
    TRowBinder& Figure(Currency v) { return Text(v.ToString(2)); }

private:
    template <class F>
    TRowBinder& Next(F&& set) {
        set(++at_);
        return *this;
    }
    IDBParamList& params_;
    int at_ = 0;
};

constexpr const char* kInsertGQJL =
    "INSERT INTO ARU_FQBA_GQJLMXB (KJYWRID, WYSBH, SDYF, WYID, NSRID, GQJLSJ, CGFS, CGBL, JSJG, YNSSDE, JXJNSE_1, "
    "JXJNSE_2, JXJNSE_3, JXJNSE_4, JXJNSE_5, JXJNSJ_1, JXJNSJ_2, JXJNSJ_3, JXJNSJ_4, JXJNSJ_5) VALUES "
    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

void BindGQJL(IARU_YHBA_FQBAItem& row, IDBParamList& params) {
    auto& r = dynamic_cast<IARU_YHBA_FQBAGQJLItem&>(row);
    TRowBinder bind(params);
    bind.Int(r.GetKJYWRID()).Text(r.GetWYSBH()).Text(r.GetSDYF()).Text(r.GetWYID()).Text(NsrIdOf(r));
    bind.Text(FormatDateTime(kStamp, r.GetGQJLSJ())).Int(r.GetCGFS()).Text(r.GetCGBL().ToShortString());
    bind.Figure(r.GetJSJG()).Figure(r.GetYNSSDE()).Figure(r.GetJXJNSE_1()).Figure(r.GetJXJNSE_2());
    bind.Figure(r.GetJXJNSE_3()).Figure(r.GetJXJNSE_4()).Figure(r.GetJXJNSE_5());
    for (int n = 1; n <= 5; ++n) bind.Text(PlanDate(r, n, kStamp));
}

std::string UpdateGQJL(IARU_YHBA_FQBAItem& row) {
    auto& r = dynamic_cast<IARU_YHBA_FQBAGQJLItem&>(row);
    return FormatSQL(
        "UPDATE ARU_FQBA_GQJLMXB SET WYSBH = %q, NSRID = %q, GQJLSJ = %q, CGFS = %d, CGBL = %s, JSJG = %f, "
        "YNSSDE = %f, JXJNSE_1 = %f, JXJNSE_2 = %f, JXJNSE_3 = %f,JXJNSE_4 = %f, JXJNSE_5 = %f, JXJNSJ_1 = %q, "
        "JXJNSJ_2 = %q, JXJNSJ_3 = %q,JXJNSJ_4 = %q, JXJNSJ_5 = %q  WHERE KJYWRID = %d AND SDYF = %q AND WYID = %q",
        {r.GetWYSBH(), NsrIdOf(r), FormatDateTime(kStamp, r.GetGQJLSJ()), r.GetCGFS(), r.GetCGBL().ToShortString(),
         r.GetJSJG(), r.GetYNSSDE(), r.GetJXJNSE_1(), r.GetJXJNSE_2(), r.GetJXJNSE_3(), r.GetJXJNSE_4(),
         r.GetJXJNSE_5(), PlanDate(r, 1, kStamp), PlanDate(r, 2, kStamp), PlanDate(r, 3, kStamp),
         PlanDate(r, 4, kStamp), PlanDate(r, 5, kStamp), r.GetKJYWRID(), r.GetSDYF(), r.GetWYID()});
}

constexpr const char* kInsertZZGB =
    "INSERT INTO ARU_FQBA_ZZGBMXB (KJYWRID, WYSBH, SDYF, WYID, NSRID, CGFS, CGBL, JSJG, YNSSDE, JXJNSE_1, JXJNSE_2, "
    "JXJNSE_3, JXJNSE_4, JXJNSE_5, JXJNSJ_1, JXJNSJ_2, JXJNSJ_3, JXJNSJ_4, JXJNSJ_5) VALUES "
    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The last plan date keeps its time, as the capitalisation rows always
// stored it.
void BindZZGB(IARU_YHBA_FQBAItem& row, IDBParamList& params) {
    auto& r = dynamic_cast<IARU_YHBA_FQBAZZGBItem&>(row);
    TRowBinder bind(params);
    bind.Int(r.GetKJYWRID()).Text(r.GetWYSBH()).Text(r.GetSDYF()).Text(r.GetWYID()).Text(NsrIdOf(r));
    bind.Int(r.GetCGFS()).Text(r.GetCGBL().ToShortString()).Figure(r.GetJSJG()).Figure(r.GetYNSSDE());
    bind.Figure(r.GetJXJNSE_1()).Figure(r.GetJXJNSE_2()).Figure(r.GetJXJNSE_3()).Figure(r.GetJXJNSE_4());
    bind.Figure(r.GetJXJNSE_5());
    for (int n = 1; n <= 4; ++n) bind.Text(PlanDate(r, n, kDay));
    bind.Text(PlanDate(r, 5, kStamp));
}

std::string UpdateZZGB(IARU_YHBA_FQBAItem& row) {
    auto& r = dynamic_cast<IARU_YHBA_FQBAZZGBItem&>(row);
    return FormatSQL(
        "UPDATE ARU_FQBA_ZZGBMXB SET WYSBH = %q, NSRID = %q, CGFS = %d, CGBL = %s, JSJG = %f, YNSSDE = %f, "
        "JXJNSE_1 = %f, JXJNSE_2 = %f, JXJNSE_3 = %f,JXJNSE_4 = %f, JXJNSE_5 = %f, JXJNSJ_1 = %q, JXJNSJ_2 = %q, "
        "JXJNSJ_3 = %q,JXJNSJ_4 = %q, JXJNSJ_5 = %q  WHERE KJYWRID = %d AND SDYF = %q AND WYID = %q",
        {r.GetWYSBH(), NsrIdOf(r), r.GetCGFS(), r.GetCGBL().ToShortString(), r.GetJSJG(), r.GetYNSSDE(),
         r.GetJXJNSE_1(), r.GetJXJNSE_2(), r.GetJXJNSE_3(), r.GetJXJNSE_4(), r.GetJXJNSE_5(), PlanDate(r, 1, kDay),
         PlanDate(r, 2, kDay), PlanDate(r, 3, kDay), PlanDate(r, 4, kDay), PlanDate(r, 5, kDay), r.GetKJYWRID(),
         r.GetSDYF(), r.GetWYID()});
}

const TFQBADetailStore kStores[] = {
    {kFQBA_GPQQ, "ARU_FQBA_GPQQMXB", "ARU_FQBA_GPQQSBB", "ARU_YHBA_FQBAGPQQMX.dat", nullptr, nullptr, nullptr},
    {kFQBA_GQJL, "ARU_FQBA_GQJLMXB", "ARU_FQBA_GQJLSBB", "ARU_YHBA_FQBAGQJLMX.dat", kInsertGQJL, BindGQJL, UpdateGQJL},
    {kFQBA_ZZGB, "ARU_FQBA_ZZGBMXB", "ARU_FQBA_ZZGBSBB", "ARU_YHBA_FQBAZZGBMX.dat", kInsertZZGB, BindZZGB, UpdateZZGB},
};


}  // namespace

KV_PUBLISH(TARU_YHBA_FQBAInfoManager) {}

TARU_YHBA_FQBAInfoManager::TARU_YHBA_FQBAInfoManager(const TFQBADetailStore& store)
    : FStore(store) {}

#define KV_FQBA_INFO_MANAGER_DEFINE(Class, Index) \
    KV_PUBLISH(Class) {}                          \
    Class::Class() : TARU_YHBA_FQBAInfoManager(kStores[Index]) {}
KV_FQBA_INFO_MANAGER_DEFINE(TARU_YHBA_FQBAInfoGPQQManager, 0)
KV_FQBA_INFO_MANAGER_DEFINE(TARU_YHBA_FQBAInfoGQJLManager, 1)
KV_FQBA_INFO_MANAGER_DEFINE(TARU_YHBA_FQBAInfoZZGBManager, 2)
#undef KV_FQBA_INFO_MANAGER_DEFINE

void TARU_YHBA_FQBAInfoManager::NewItem(IPtr<IARU_YHBA_FQBAItem>& row) {
    row = NewFQBAItem(FStore.Kind);
    row->SetWYID(GetGlobalBaseFuncs()->NewGuidText());
    if (IPtr<IARU_YHBA_FQBAGPQQItem> k = Supports<IARU_YHBA_FQBAGPQQItem>(row)) {
        k->SetXQRGSJ(Today());
        k->SetFQYS(1);
    }
    if (IPtr<IARU_YHBA_FQBAGQJLItem> k = Supports<IARU_YHBA_FQBAGQJLItem>(row)) k->SetGQJLSJ(Today());
}

// ---- columns ----------------------------------------------------------------------------

IPtr<IColumnInfos> TARU_YHBA_FQBAInfoManager::GetColumns() {
    if (!FColumns && !LoadColumnsInfo()) FColumns = nullptr;
    return FColumns;
}

bool TARU_YHBA_FQBAInfoManager::LoadColumnsInfo() {
    KV_TRACE(Method("LoadColumnsInfo"));
    try {
        const std::string file = GetGlobalSubAppInfo()->GetColumnInfoPath() + FStore.ColumnFile;
        if (std::error_code ec; !std::filesystem::is_regular_file(file, ec))
            throw Exception("缺少系统文件，请联系软件供应商。");
        FColumns = CreateColumnInfos();
        return FColumns && FColumns->Init(file);
    } catch (const std::exception& e) {
        Failed("LoadColumnsInfo", e);
        return false;
    }
}

// ---- loading ----------------------------------------------------------------------------

int TARU_YHBA_FQBAInfoManager::LoadObjects(IPtr<IARU_YHBA_FQBAItems>& rows, IARU_YHBA_FQBAQueryCondition* condition,
                                           IProgressView* progress) {
    KV_TRACE(Method("LoadObjects"));
    try {
        if (!rows) rows = New<TARU_YHBA_FQBAItems>();
        rows->Clear();
        std::string where = FormatSQL(" FROM %s WHERE KJYWRID = %d", {FStore.DetailTable, GetGlobalAgentID()});
        if (condition && !condition->GetWYSBH().empty()) where += FormatSQL(" AND WYSBH = %q", {condition->GetWYSBH()});
        if (condition && !condition->GetSDYF().empty()) where += FormatSQL(" AND SDYF = %q", {condition->GetSDYF()});
        // The count first, so the progress shows how far the load is.
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const std::string sql = "SELECT *" + where;
        int count = 0;
        if (query->OpenSQL("SELECT COUNT(*) AS COUNT" + where) && !query->Eof())
            count = int(query->GetFields()->FieldByName("COUNT")->AsInt64());
        if (!query->OpenSQL(sql)) {
            LogError("[" + Method("LoadObjects") + "]" + query->GetLastError() + " " + sql);
            FLastError->SetError(1000002, kDBOperationFailed);
            return -1;
        }
        IPtr<INsrItems> staff;
        std::string failure;
        if (!GetTaxNsrManager()->TryGetNsrItems(staff, failure)) LogError("[" + Method("LoadObjects") + "]" + failure);
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在加载数据，请稍候...", count, "进度");
        // Every row is of the kind's class: its columns' properties are
        // looked up by name once.
        std::vector<int> props;
        for (int i = 1; !query->Eof(); query->Next(), ++i) {
            view->SetText(Format("正在加载数据[%d/%d]", {i, count}));
            view->SetPosition(i);
            view->ProcessMessages();
            IPtr<IARU_YHBA_FQBAItem> row = NewFQBAItem(FStore.Kind);
            if (props.empty()) props = ColumnProps(*row, *query->GetFields());
            if (!GetItemByDBQuery(*row, *query, staff.get(), props)) return -1;
            rows->AddFQBAItem(row.get());
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

std::vector<int> TARU_YHBA_FQBAInfoManager::ColumnProps(IARU_YHBA_FQBAItem& row, IDBFields& fields) {
    std::vector<int> props(size_t(fields.Count()), kNoProp);
    for (int i = 0; i < fields.Count(); ++i) {
        const std::string name = fields.FieldName(i);
        if (name == "NSRID") props[size_t(i)] = kPersonColumn;
        else if (row.HasProp(name)) props[size_t(i)] = row.IndexOfProp(name);
    }
    return props;
}

bool TARU_YHBA_FQBAInfoManager::GetItemByDBQuery(IARU_YHBA_FQBAItem& row, IDBQuery& query, INsrItems* staff,
                                                 const std::vector<int>& props) {
    try {
        IPtr<IDBFields> fields = query.GetFields();
        for (int i = 0; i < fields->Count() && size_t(i) < props.size(); ++i) {
            const int prop = props[size_t(i)];
            if (prop == kNoProp) continue;
            IPtr<IDBValue> value = fields->GetField(i);
            if (prop == kPersonColumn) {
                const int at = staff ? staff->IndexOfNSRID(value->GetAsString()) : -1;
                if (at >= 0) row.SetNSR(staff->GetNsrItem(at).get());
                continue;
            }
            // A plan date never stored loads as 0.
            SetPropFromField(row, prop, *value);
        }
        row.SetFQBALB(FStore.Kind);
        return true;
    } catch (const std::exception& e) {
        Failed("GetItemByDBQuery", e);
        return false;
    }
}

// ---- saving -----------------------------------------------------------------------------

bool TARU_YHBA_FQBAInfoManager::SaveRow(IARU_YHBA_FQBAItem& row, int type, IDBCommand& insert) {
    try {
        switch (TYHBASaveType(type)) {
            case TYHBASaveType::Insert:
                if (row.GetWYID().empty()) row.SetWYID(GetGlobalBaseFuncs()->NewGuidText());
                FStore.BindInsert(row, *insert.GetParams());
                if (insert.Execute()) return true;
                LogError("[" + Method("Execute") + "]" + insert.GetLastError() + " " + FStore.InsertSQL);
                return false;
            case TYHBASaveType::Update: return Execute(FStore.UpdateSQL(row));
            case TYHBASaveType::Delete:
                return Execute(FormatSQL("DELETE FROM %s WHERE WYID = %q", {FStore.DetailTable, row.GetWYID()}));
            case TYHBASaveType::Other: break;
        }
    } catch (const std::exception& e) {
        Failed("SaveObjects", e);
    }
    return false;
}

void TARU_YHBA_FQBAInfoManager::CheckExistDetails(const std::string& sdyf, const std::string& wysbh) {
    KV_TRACE(Method("CheckExistDetails"));
    const std::string count = FormatSQL("SELECT COUNT(*) AS COUNT FROM %s WHERE KJYWRID = %d AND SDYF = %q AND WYSBH = %q",
                                        {FStore.DetailTable, GetGlobalAgentID(), sdyf, wysbh});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    std::string failing = count;
    if (query->OpenSQL(count) && !query->Eof()) {
        if (query->GetFields()->FieldByName("COUNT")->AsInt64() != 0) return;
        const std::string remove = FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND SDYF = %q AND WYSBH = %q",
                                             {FStore.HeadTable, GetGlobalAgentID(), sdyf, wysbh});
        if (Execute(remove)) return;
        failing = remove;
    }
    FLastError->SetError(1000002, kDBOperationFailed);
    LogError(Method("CheckExistDetails") + " SQL执行失败：" + failing);
}

int TARU_YHBA_FQBAInfoManager::RecountHead(IARU_YHBA_FQBAItem& first) {
    IPtr<IARU_YHBA_FQBADeclareInfoMgr> service = ARU_YHBA_FQBADeclareInfoMgr();
    if (!service) return -1;
    IPtr<IARU_YHBA_FQBADeclareMgr> heads = FQBADeclareMgrOfKind(*service, FStore.Kind);
    if (!heads) return -1;
    IPtr<IARU_YHBA_FQBADeclareInfos> month;
    if (heads->LoadObjects(month, first.GetSDYF(), nullptr) != 0) return -1;
    IPtr<IARU_YHBA_FQBADeclareInfo> head = month->FindByWYSBH(first.GetWYSBH());
    return head && heads->UpdateStatus(head.get()) != 0 ? -1 : 0;
}

int TARU_YHBA_FQBAInfoManager::SaveObjects(IARU_YHBA_FQBAItems* rows, const std::string& saveType,
                                           IProgressView* progress) {
    KV_TRACE(Method("SaveObjects"));
    try {
        if (!HasItems(rows)) return -1;
        const int count = rows->GetCount();
        const TYHBASaveType type = ParseSaveType(saveType);
        if (type == TYHBASaveType::Other) {
            FLastError->SetError(1, Format(kWrongSaveType, {saveType}));
            return -1;
        }
        // Stock-option rows are deleted only.
        const bool refused = !FStore.InsertSQL && type != TYHBASaveType::Delete;
        int saved = 0, failed = 0;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        {
            TProgressScope scope(*view, "正在保存数据，请稍候...", count, "进度");
            // The list is one transaction; the head's removal and its
            // recount nest inside it as their own levels.
            TDBTransaction transaction(GetGlobalDBMechanism().get());
            IPtr<IDBCommand> insert = GetGlobalDBMechanism()->NewCommand();
            if (type == TYHBASaveType::Insert && !refused) insert->SetSQL(FStore.InsertSQL);
            if (refused) failed = count;
            for (int k = 0; k < count && !refused; ++k) {
                view->SetText(Format("正在%s[%d/%d]", {std::string(SaveTypeWord(type)), k + 1, count}));
                view->SetPosition(k + 1);
                view->ProcessMessages();
                IPtr<IARU_YHBA_FQBAItem> row = rows->GetFQBAItem(k);
                ++(row && SaveRow(*row, int(type), *insert) ? saved : failed);
            }
            IPtr<IARU_YHBA_FQBAItem> first = rows->GetFQBAItem(0);
            if (type == TYHBASaveType::Delete && first) CheckExistDetails(first->GetSDYF(), first->GetWYSBH());
            // The rows stay when the head cannot be recounted.
            const bool recounted = !first || RecountHead(*first) == 0;
            if (!transaction.Commit()) {
                FLastError->SetError(1000002, kDBOperationFailed);
                return -1;
            }
            if (!recounted) return -1;
        }
        std::string text = SaveSummary(refused ? "" : SaveTypeWord(type), count, saved, failed);
        if (refused) text += std::string("\r\n失败原因如下：\r\n") + kGPQQLapsed;
        SetMessageFileError(*FLastError, text);
        return failed == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("SaveObjects", e);
    }
}

}  // namespace kv
