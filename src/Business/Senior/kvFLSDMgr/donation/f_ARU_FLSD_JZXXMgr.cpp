// The month's donation schedule: one summary per person built from the
// income rows with a deductible donation, the stored donation rows
// attached, the view's selection, the checks of a person's rows before
// they are saved, the saves, and the removal of rows nobody claims.
#include <filesystem>
#include <unordered_map>

#include "f_ARU_FLSD_JZXXImpl.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_FLSD_Public.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kClass = "TARU_FLSD_JZXXManager";
constexpr const char* kLayout = "FLSD_QTFB_JZQKFB_Edit.dat";

constexpr const char* kCriterion = "KJYWRID = %d and SDYF = %q";
constexpr const char* kIncomeSQL = "SELECT NSRID,JZLX,ZYKCJZE,SJJZE FROM ARU_FLSD_MXB WHERE %s and ZYKCJZE >0";
constexpr const char* kDonationSQL = "SELECT * FROM ARU_FLSD_JZMXB WHERE %s";
constexpr const char* kDeleteSQL = "DELETE FROM ARU_FLSD_JZMXB WHERE KJYWRID = %d and SDYF = %q and NSRID = %q";
// %f writes the amount with two decimals.
constexpr const char* kInsertSQL =
    "INSERT INTO ARU_FLSD_JZMXB(KJYWRID, NSRID, SDYF, JZLX, XMMC, SJZDWMC, SJZDWKJYWRBM, JZPZH, JZJE) VALUES(%d, %q, "
    "%q, %d, %q, %q, %q, %q, %f)";
constexpr const char* kUseLessSQL =
    "DELETE FROM ARU_FLSD_JZMXB WHERE\tKJYWRID = %d AND SDYF = %q AND NOT EXISTS (SELECT 1\tFROM ARU_FLSD_MXB b\tWHERE\t"
    "b.KJYWRID = %d AND b.SDYF = %q AND b.NSRID = ARU_FLSD_JZMXB.NSRID)";

std::string FieldText(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? v->GetAsString() : std::string();
}
Currency FieldMoney(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? v->AsCurrency() : Currency();
}

// An empty criterion lets every person through; else contained (or equal
// without regard to case).
bool Passes(const std::string& criterion, const std::string& value, bool exact) {
    if (criterion.empty()) return true;
    return exact ? SameText(value, criterion) : value.find(criterion) != std::string::npos;
}

// A summary without a staff record passes only criteria that are not set.
bool Selected(IARU_FLSD_JZXXQueryCondition& c, IARU_FLSD_JZXXSummery& s) {
    if (c.GetTXZT() != 0 && c.GetTXZT() != s.GetTXZT()) return false;
    IPtr<INsrItem> person = s.GetNsr();
    const auto value = [&](std::string (INsrItem::*get)()) { return person ? ((*person).*get)() : std::string(); };
    return Passes(c.GetGH(), value(&INsrItem::GetGH), false) && Passes(c.GetXM(), value(&INsrItem::GetXM), false) &&
           Passes(c.GetZZHM(), value(&INsrItem::GetZZHM), false) &&
           Passes(c.GetZZLX(), value(&INsrItem::GetZZLX), true);
}

// The summaries of a list by upper-case NSRID: a month's thousands of
// income rows find their person without a walk.
class TSummeryIndex {
public:
    IARU_FLSD_JZXXSummery* Find(const std::string& nsrid) const {
        auto it = index_.find(UpperCase(nsrid));
        return it == index_.end() ? nullptr : it->second;
    }
    void Add(const std::string& nsrid, IARU_FLSD_JZXXSummery* s) { index_.emplace(UpperCase(nsrid), s); }

private:
    std::unordered_map<std::string, IARU_FLSD_JZXXSummery*> index_;
};

}  // namespace

KV_PUBLISH(TARU_FLSD_JZXXManager) {}

TARU_FLSD_JZXXManager::TARU_FLSD_JZXXManager()
    : FError(NewModuleErrorInfo()), FSummerys(New<TARU_FLSD_JZXXSummerys>()), FUseLess(New<TARU_FLSD_JZXXSummerys>()) {}

int TARU_FLSD_JZXXManager::Failed(const char* method, const std::exception& e) {
    const std::string name = std::string(kClass) + "." + method;
    LogMethodError(name.c_str(), e);
    FError->SetError(1000001, name + e.what());
    return -1;
}

bool TARU_FLSD_JZXXManager::Execute(IDBCommand& command, const std::string& sql, const char* method) {
    if (command.ExecuteSQL(sql)) return true;
    FError->SetError(1000002, kDBOperationFailed);
    LogError(std::string("[") + kClass + "." + method + "]" + kDBOperationFailed + sql + " " + command.GetLastError());
    return false;
}

bool TARU_FLSD_JZXXManager::Open(IDBQuery& query, const std::string& sql, const char* method) {
    if (query.OpenSQL(sql)) return true;
    FError->SetError(1000002, kDBOperationFailed);
    LogError(std::string("[") + kClass + "." + method + "]" + kDBOperationFailed + sql + " " + query.GetLastError());
    return false;
}

IPtr<IARU_FLSD_JZXXItem> TARU_FLSD_JZXXManager::NewJZXXItem() { return New<TARU_FLSD_JZXXItem>(); }
IPtr<IARU_FLSD_JZXXItems> TARU_FLSD_JZXXManager::NewJZXXItems() { return New<TARU_FLSD_JZXXItems>(); }
IPtr<IARU_FLSD_JZXXSummery> TARU_FLSD_JZXXManager::NewJZXXSummery() { return New<TARU_FLSD_JZXXSummery>(); }
IPtr<IARU_FLSD_JZXXSummerys> TARU_FLSD_JZXXManager::NewJZXXSummerys() { return New<TARU_FLSD_JZXXSummerys>(); }

IPtr<IARU_FLSD_JZXXQueryCondition> TARU_FLSD_JZXXManager::NewQueryCondition() {
    IPtr<TARU_FLSD_JZXXQueryCondition> condition = New<TARU_FLSD_JZXXQueryCondition>();
    IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
    if (IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr)
        condition->SetSDYF(declare->GetSDYF());
    return condition;
}

// ---- building the month ----------------------------------------------------------------

int TARU_FLSD_JZXXManager::Init(const std::string& sdyf, const std::string& options) {
    KV_TRACE("TARU_FLSD_JZXXManager.Init");
    try {
        const int32_t agent = GetGlobalAgentID();
        if (options != "FORCEUPDATE" && FInitialized && sdyf == FSDYF && agent == FKJYWRID) return 0;
        // Until this load is complete the month counts as not loaded.
        FInitialized = false;
        FKJYWRID = agent;
        FSDYF = sdyf;
        FError->Clear();
        FSummerys->Clear();
        FUseLess->Clear();
        IPtr<IARU_FLSD_JZXXQueryCondition> condition = NewQueryCondition();
        condition->SetKJYWRID(agent);
        condition->SetSDYF(sdyf);
        IPtr<IARU_FLSD_JZXXSummerys> loaded = NewJZXXSummerys();
        if (DoLoadObjects(condition.get(), loaded.get()) != 0) return -1;
        for (int i = 0; i < loaded->GetCount(); ++i) {
            IPtr<IARU_FLSD_JZXXSummery> from = loaded->GetJZXXSummery(i);
            IPtr<IARU_FLSD_JZXXSummery> s = NewJZXXSummery();
            s->Assign(from.get());
            (s->GetJZLXHZ() == TARU_FLSD_JZXXSummery::kNoIncome ? FUseLess : FSummerys)->Add(s.get());
        }
        FInitialized = true;
        return 0;
    } catch (const std::exception& e) {
        return Failed("Init", e);
    }
}

void TARU_FLSD_JZXXManager::DoBuildQuerySQL(IARU_FLSD_JZXXQueryCondition* condition, std::string& incomeSQL,
                                            std::string& donationSQL) {
    const std::string criterion = FormatSQL(kCriterion, {condition->GetKJYWRID(), condition->GetSDYF()});
    incomeSQL = Format(kIncomeSQL, {criterion});
    donationSQL = Format(kDonationSQL, {criterion});
}

IPtr<IARU_FLSD_JZXXSummery> TARU_FLSD_JZXXManager::SummeryOf(IARU_FLSD_JZXXSummerys& list, const std::string& nsrid,
                                                             IARU_FLSD_JZXXQueryCondition& condition) {
    IPtr<IARU_FLSD_JZXXSummery> s = NewJZXXSummery();
    s->SetKJYWRID(condition.GetKJYWRID());
    s->SetSDYF(condition.GetSDYF());
    s->SetNsr(FLSDPublic().GetNsrItem(nsrid).get());
    s->SetNSRID(nsrid);
    s->SetJZLXHZ(TARU_FLSD_JZXXSummery::kNoIncome);
    list.Add(s.get());
    return s;
}

int TARU_FLSD_JZXXManager::DoLoadObjects(IARU_FLSD_JZXXQueryCondition* condition, IARU_FLSD_JZXXSummerys* summerys) {
    KV_TRACE("TARU_FLSD_JZXXManager.DoLoadObjects");
    try {
        if (!condition || !summerys) throw Exception("查询条件或列表为空。");
        summerys->Clear();
        std::string incomeSQL, donationSQL;
        DoBuildQuerySQL(condition, incomeSQL, donationSQL);
        TSummeryIndex index;
        const auto summeryOf = [&](const std::string& nsrid) {
            IARU_FLSD_JZXXSummery* s = index.Find(nsrid);
            if (s) return s;
            s = SummeryOf(*summerys, nsrid, *condition).get();
            index.Add(nsrid, s);
            return s;
        };
        const int32_t mixed = GetCodeDictService()->GetYXLZJZECodeDict()->GetLZBLCode_HH();
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!Open(*query, incomeSQL, "DoLoadObjects")) return -1;
        for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) {
            IARU_FLSD_JZXXSummery* s = summeryOf(FieldText(*f, "NSRID"));
            s->SetZYKCJZEHZ(s->GetZYKCJZEHZ() + FieldMoney(*f, "ZYKCJZE"));
            s->SetSJJZJEHZ(s->GetSJJZJEHZ() + FieldMoney(*f, "SJJZE"));
            IPtr<IDBValue> v = f->FieldByName("JZLX");
            const int32_t jzlx = v && !v->IsNull() ? v->AsInteger() : 0;
            if (s->GetJZLXHZ() == TARU_FLSD_JZXXSummery::kNoIncome) s->SetJZLXHZ(jzlx);
            else if (s->GetJZLXHZ() != jzlx) s->SetJZLXHZ(mixed);
        }
        query->Close();
        if (!Open(*query, donationSQL, "DoLoadObjects")) return -1;
        IPtr<IDBFields> f = query->GetFields();
        // The columns the donation row has, found once for the whole result.
        IPtr<TARU_FLSD_JZXXItem> probe = New<TARU_FLSD_JZXXItem>();
        std::vector<std::pair<int, std::string>> columns;
        for (int c = 0; c < f->Count(); ++c)
            if (probe->HasProp(f->FieldName(c))) columns.emplace_back(c, f->FieldName(c));
        for (; !query->Eof(); query->Next()) {
            IARU_FLSD_JZXXSummery* s = summeryOf(FieldText(*f, "NSRID"));
            IPtr<TARU_FLSD_JZXXItem> row = New<TARU_FLSD_JZXXItem>();
            // A column the row was saved without (NULL) keeps the row's default.
            for (const auto& [c, name] : columns) {
                IPtr<IDBValue> v = f->GetField(c);
                if (v && !v->IsNull()) row->SetPropAsTextByName(name, v->GetAsString());
            }
            s->GetJZXXItems()->Add(static_cast<IARU_FLSD_JZXXItem*>(row.get()));
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoLoadObjects", e);
    }
}

int TARU_FLSD_JZXXManager::LoadObjects(IARU_FLSD_JZXXQueryCondition* condition, IARU_FLSD_JZXXSummerys* list,
                                       IProgressView* progress) {
    KV_TRACE("TARU_FLSD_JZXXManager.LoadObjects");
    std::unique_ptr<TProgressScope> scope;
    try {
        if (!condition || !list) throw Exception("查询条件或列表为空。");
        if (progress) scope = std::make_unique<TProgressScope>(*progress, "正在加载数据，请稍等", FSummerys->GetCount(), "进度");
        if (!FInitialized && Init(condition->GetSDYF(), "") != 0) return -1;
        const int n = FSummerys->GetCount();
        for (int i = 0; i < n; ++i) {
            if (progress) {
                progress->SetPosition(i);
                progress->SetText(Format("正在加载数据[%d/%d]，请稍等", {i + 1, n}));
                progress->ProcessMessages();
            }
            IPtr<IARU_FLSD_JZXXSummery> s = FSummerys->GetJZXXSummery(i);
            if (s && Selected(*condition, *s)) list->Add(s.get());
        }
        scope.reset();
        if (progress) progress->ProcessMessages();
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

// ---- checks ------------------------------------------------------------------------------

bool TARU_FLSD_JZXXManager::MissingField(IColumnInfos& layout, IARU_FLSD_JZXXItem& row, std::string& caption) {
    caption.clear();
    for (int c = 0; c < layout.Count(); ++c) {
        IPtr<IColumnInfo> column = layout.GetItem(c);
        const std::string prop = column ? column->GetPropName() : std::string();
        // The layout says which columns a row must have (the type and the project may stay empty).
        if (prop.empty() || SameText(prop, "XH") || SameText(prop, "CZ") || !column->GetIsMust()) continue;
        const bool missing = SameText(prop, "JZJE") ? row.GetJZJE().IsZero()
                                                    : row.HasProp(prop) && row.GetPropAsTextByName(prop).empty();
        if (!missing) continue;
        caption = column->GetCaption();
        return true;
    }
    return false;
}

int TARU_FLSD_JZXXManager::VerifyJZXXSummary(IARU_FLSD_JZXXSummery* summary) {
    KV_TRACE("TARU_FLSD_JZXXManager.VerifyJZXXSummary");
    try {
        if (!summary) throw Exception("捐赠信息为空。");
        const std::string path = GetGlobalSubAppInfo()->GetColumnInfoPath() + kLayout;
        IPtr<IARU_FLSD_JZXXItems> rows = summary->GetJZXXItems();
        std::vector<std::string> vouchers;
        Currency total;
        for (int i = 0; i < rows->GetCount(); ++i) {
            IPtr<IARU_FLSD_JZXXItem> row = rows->GetJZXXItem(i);
            if (!row) continue;
            // Read for every row: the editor may have replaced it meanwhile.
            if (!std::filesystem::exists(std::filesystem::u8path(path)))
                return FError->SetError(1000003, Format("%s文件不存在。", {path})), -1;
            IPtr<IColumnInfos> layout = CreateColumnInfos();
            if (!layout || !layout->Init(path)) return FError->SetError(1000003, Format("%s文件加载失败。", {path})), -1;
            std::string caption;
            if (MissingField(*layout, *row, caption))
                return FError->SetError(1000003, Format("行【%d】【%s】未填写，无法保存", {i + 1, caption})), -1;
            total += row->GetJZJE();
            const std::string voucher = UpperCase(row->GetJZPZH());
            for (size_t j = 0; j < vouchers.size(); ++j)
                if (vouchers[j] == voucher)
                    return FError->SetError(1000003, Format("【行%d】与【行%d】的捐赠凭证号相同，请勿重复添加。",
                                                            {int(j) + 1, i + 1})),
                           -1;
            vouchers.push_back(voucher);
        }
        if (summary->GetSJJZJEHZ() != total)
            return FError->SetError(1000003, "捐赠金额总额不等于【实际捐赠额】，无法保存。"), -1;
        return 0;
    } catch (const std::exception& e) {
        return Failed("VerifyJZXXSummary", e);
    }
}

int TARU_FLSD_JZXXManager::Verify() {
    KV_TRACE("TARU_FLSD_JZXXManager.Verify");
    for (int i = 0; i < FSummerys->GetCount(); ++i)
        if (VerifyJZXXSummary(FSummerys->GetJZXXSummery(i).get()) != 0) return -1;
    return 0;
}

// ---- saving --------------------------------------------------------------------------------

// By the summary's own NSRID, so the rows of a person who has left the
// register are replaced as well.
int TARU_FLSD_JZXXManager::DoSaveObject(IARU_FLSD_JZXXSummery* summary) {
    if (!summary) throw Exception("捐赠信息为空。");
    IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
    const std::string nsrid = summary->GetNSRID();
    if (!Execute(*command, FormatSQL(kDeleteSQL, {summary->GetKJYWRID(), summary->GetSDYF(), nsrid}), "DoSaveObject"))
        return -1;
    IPtr<IARU_FLSD_JZXXItems> rows = summary->GetJZXXItems();
    for (int i = 0; i < rows->GetCount(); ++i) {
        IPtr<IARU_FLSD_JZXXItem> r = rows->GetJZXXItem(i);
        if (!r) continue;
        const std::string sql =
            FormatSQL(kInsertSQL, {r->GetKJYWRID(), nsrid, r->GetSDYF(), r->GetJZLX(), r->GetXMMC(), r->GetSJZDWMC(),
                                   r->GetSJZDWKJYWRBM(), r->GetJZPZH(), r->GetJZJE()});
        if (!Execute(*command, sql, "DoSaveObject")) return -1;
    }
    return 0;
}

int TARU_FLSD_JZXXManager::SaveObject(IARU_FLSD_JZXXSummery* summary, const std::string&) {
    KV_TRACE("TARU_FLSD_JZXXManager.SaveObject");
    try {
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) return FError->SetError(1000002, kDBOperationFailed), -1;
        if (DoSaveObject(summary) != 0) return -1;
        if (!transaction.Commit()) return FError->SetError(1000002, kDBOperationFailed), -1;
        return 0;
    } catch (const std::exception& e) {
        return Failed("SaveObject", e);
    }
}

int TARU_FLSD_JZXXManager::SaveObjects(IARU_FLSD_JZXXSummerys* list, const std::string&, IProgressView* progress) {
    KV_TRACE("TARU_FLSD_JZXXManager.SaveObjects");
    try {
        if (!list) throw Exception("捐赠信息列表为空。");
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        if (!transaction.Began()) return FError->SetError(1000002, kDBOperationFailed), -1;
        const int n = list->GetCount();
        int result = 0;
        {
            std::unique_ptr<TProgressScope> scope;
            if (progress) scope = std::make_unique<TProgressScope>(*progress, "正在保存数据，请稍等", n, "进度");
            for (int i = 0; i < n && result == 0; ++i) {
                if (progress) {
                    progress->SetPosition(i);
                    progress->SetText(Format("正在保存数据[%d/%d]，请稍等", {i + 1, n}));
                    progress->ProcessMessages();
                }
                result = DoSaveObject(list->GetJZXXSummery(i).get());
            }
        }
        if (result == 0 && !transaction.Commit()) return FError->SetError(1000002, kDBOperationFailed), -1;
        return result;
    } catch (const std::exception& e) {
        return Failed("SaveObjects", e);
    }
}

int TARU_FLSD_JZXXManager::DeleteUseLessData(const std::string& sdyf) {
    KV_TRACE("TARU_FLSD_JZXXManager.DeleteUseLessData");
    try {
        if (!FInitialized && Init(sdyf, "") != 0) return -1;
        const int32_t agent = GetGlobalAgentID();
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        if (!Execute(*command, FormatSQL(kUseLessSQL, {agent, sdyf, agent, sdyf}), "DeleteUseLessData")) return -1;
        FUseLess->Clear();
        return 0;
    } catch (const std::exception& e) {
        return Failed("DeleteUseLessData", e);
    }
}

// ---- reserved ------------------------------------------------------------------------------

int TARU_FLSD_JZXXManager::Reserved() {
    FError->SetError(1000003, "需求未确定。");
    return -1;
}
int TARU_FLSD_JZXXManager::ImportFromFile(const std::string&, IProgressView*) { return Reserved(); }
int TARU_FLSD_JZXXManager::ExportToFile(const std::string&, IProgressView*) { return Reserved(); }
int TARU_FLSD_JZXXManager::ExportObjects(IARU_FLSD_JZXXSummerys*, IProgressView*, IInterface*) { return Reserved(); }

namespace {
void RegisterJZXX() { RegisterServiceClass(IARU_FLSD_JZXXManager::IID, TARU_FLSD_JZXXManager::ClassRef()); }
void UnregisterJZXX() { UnregisterServiceClass(IARU_FLSD_JZXXManager::IID); }
const TServiceUnit g_jzxxUnit(&RegisterJZXX, &UnregisterJZXX);
}  // namespace

}  // namespace kv
