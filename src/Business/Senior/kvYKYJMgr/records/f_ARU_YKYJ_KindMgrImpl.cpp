// The kind managers: row statements and loading from the kind's column
// table, single-record saves, the person rules, the totals over the
// calculated results and the registration of the four kind managers that
// are services.
#include <unordered_map>

#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_RecordMark.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_Verify.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

// Where a column's value lives in a record: a property of the record, or a
// property of one of its parts.
struct TColumnAccess {
    const TKindColumn* Column = nullptr;
    const TPropInfo* Head = nullptr;  // the part property, for a dotted name
    const TPropInfo* Prop = nullptr;
};

TBusinessObject* Target(const TColumnAccess& a, TBusinessObject* record, IPtr<IBusinessObject>& hold) {
    if (!a.Head) return record;
    hold = a.Head->Access->GetIntf(record);
    return hold ? hold->GetObject() : nullptr;
}

// Where a column's value is read: a part the record keeps read in place,
// one not made yet as the empty part it stands for.
const TBusinessObject* Source(const TColumnAccess& a, TBusinessObject* record, IPtr<IBusinessObject>& hold) {
    if (a.Head)
        if (const TBusinessObject* kept = a.Head->Access->PeekObj(record)) return kept;
    return Target(a, record, hold);
}

// Whether a loaded value is what a part not made yet reads already: the
// part then stays unmade.
bool AbsentReads(const TColumnAccess& a, TBusinessObject* record, IDBValue& value) {
    if (!a.Head || !a.Head->Access->Absent(record)) return false;
    const TBusinessObject* empty = a.Head->Access->PeekObj(record);
    switch (a.Column->Kind) {
        case TColKind::Int: return a.Prop->Access->GetInt(empty) == value.AsInt64();
        case TColKind::Money: return a.Prop->IsCurrency && a.Prop->Access->GetCurr(empty) == value.AsCurrency();
        case TColKind::Text: return a.Prop->Access->GetStr(empty) == value.GetAsString();
        case TColKind::Date: return false;
    }
    return false;
}

std::vector<const char*> KeyColumns(TRowKey key) {
    switch (key) {
        case TRowKey::Full: return {"KJYWRID", "NSRID", "QSRQ", "ZZRQ", "SDYF", "SDXM"};
        case TRowKey::Short: return {"KJYWRID", "NSRID", "SDYF", "SDXM"};
        case TRowKey::FullWYID: return {"KJYWRID", "NSRID", "QSRQ", "ZZRQ", "SDYF", "SDXM", "WYID"};
        case TRowKey::WYID: return {"WYID"};
    }
    return {};
}

bool Listed(const std::vector<const char*>& names, const char* name) {
    for (const char* n : names)
        if (SameText(n, name)) return true;
    return false;
}

}  // namespace

// Whether an insert gives the stored row a new id: never, when the record
// has none, or always (the record keeps its own).
enum class TNewWYID { Never, WhenEmpty, Always };

// One row statement: its SQL and the columns of its parameters, in order.
class TKindStatement final : public TSaveBinder {
public:
    TKindStatement(const std::vector<TColumnAccess>& access, TNewWYID newWYID) : access_(access), newWYID_(newWYID) {}

    std::string SQL;
    std::vector<int> Params;

    void Bind(IDBParamList& params, IARU_YKYJ_TaxItem& item) const override {
        TBusinessObject* record = item.GetObject();
        for (size_t i = 0; i < Params.size(); ++i) {
            const int index = int(i) + 1;
            const TColumnAccess& a = access_[size_t(Params[i])];
            IPtr<IBusinessObject> hold;
            const TBusinessObject* target = Source(a, record, hold);
            if (!target || !a.Prop) {
                params.SetNull(index);
                continue;
            }
            switch (a.Column->Kind) {
                case TColKind::Int: params.SetInt(index, a.Prop->Access->GetInt(target)); break;
                case TColKind::Money: params.SetFloat(index, a.Prop->Access->GetCurr(target).Round(2).ToDouble()); break;
                case TColKind::Date:
                    params.SetText(index, FormatDateTime("yyyy-mm-dd", TDateTime(a.Prop->Access->GetFloat(target))));
                    break;
                case TColKind::Text: {
                    std::string text = a.Prop->Access->GetStr(target);
                    // A stored row always has its own id, also where a record keeps none.
                    if (SameText(a.Column->Name, "WYID") &&
                        (newWYID_ == TNewWYID::Always || (newWYID_ == TNewWYID::WhenEmpty && text.empty())))
                        text = NewMarkedWYID();
                    params.SetText(index, text);
                    break;
                }
            }
        }
    }

private:
    const std::vector<TColumnAccess>& access_;
    TNewWYID newWYID_;
};

struct TARU_YKYJ_KindManager::TStatements {
    std::vector<TColumnAccess> Access;
    std::unordered_map<std::string, int> ByName;
    TKindStatement Insert, Update, FilteredUpdate, Delete;

    explicit TStatements(const TKindDef& kind)
        : Insert(Access, kind.NewWYIDPerInsert ? TNewWYID::Always : TNewWYID::WhenEmpty),
          Update(Access, TNewWYID::Never),
          FilteredUpdate(Access, TNewWYID::Never),
          Delete(Access, TNewWYID::Never) {
        IPtr<IARU_YKYJ_TaxItem> prototype = kind.RecordClass();
        TBusinessObject* record = prototype->GetObject();
        const TPropTable& props = record->Props();
        for (const TKindColumn& c : kind.Columns) {
            TColumnAccess a;
            a.Column = &c;
            const std::string prop = c.Prop;
            const size_t dot = prop.find('.');
            if (dot == std::string::npos) {
                const int i = props.IndexOf(prop);
                if (i >= 0) a.Prop = &props.Props[size_t(i)];
            } else {
                const int h = props.IndexOf(prop.substr(0, dot));
                if (h >= 0) {
                    a.Head = &props.Props[size_t(h)];
                    IPtr<IBusinessObject> part = a.Head->Access->GetIntf(record);
                    if (part) {
                        const TPropTable& partProps = part->GetObject()->Props();
                        const int t = partProps.IndexOf(prop.substr(dot + 1));
                        if (t >= 0) a.Prop = &partProps.Props[size_t(t)];
                    }
                }
            }
            if (!a.Prop) LogError(Format("[TARU_YKYJ_KindManager]列[%s]没有对应的属性[%s]", {c.Name, c.Prop}));
            ByName.emplace(UpperCase(c.Name), int(Access.size()));
            Access.push_back(a);
        }
        BuildInsert(kind);
        BuildUpdate(kind, Update, {});
        BuildUpdate(kind, FilteredUpdate, kind.FilteredColumns);
        Delete.SQL = std::string("DELETE FROM ") + kind.Table + " WHERE " + KeyClause(kind.DeleteKey, Delete);
    }

    int IndexOf(const char* name) const {
        auto it = ByName.find(UpperCase(name));
        return it == ByName.end() ? -1 : it->second;
    }

    void BuildInsert(const TKindDef& kind) {
        std::string names, marks;
        for (size_t i = 0; i < Access.size(); ++i) {
            names += (i ? "," : "") + std::string(Access[i].Column->Name);
            marks += (i ? ",?" : "?") + IntToStr(int64_t(i + 1));
            Insert.Params.push_back(int(i));
        }
        Insert.SQL = std::string("INSERT INTO ") + kind.Table + " (" + names + ") VALUES (" + marks + ")";
    }

    std::string KeyClause(TRowKey key, TKindStatement& st) {
        std::string where;
        for (const char* name : KeyColumns(key)) {
            const int i = IndexOf(name);
            if (i < 0) continue;
            st.Params.push_back(i);
            where += (where.empty() ? "" : " AND ") + std::string(name) + "=?" + IntToStr(int64_t(st.Params.size()));
        }
        return where;
    }

    void BuildUpdate(const TKindDef& kind, TKindStatement& st, const std::vector<const char*>& left) {
        const std::vector<const char*> keys = KeyColumns(kind.UpdateKey);
        std::string set;
        for (size_t i = 0; i < Access.size(); ++i) {
            const char* name = Access[i].Column->Name;
            if (Listed(keys, name) || SameText(name, "WYID") || Listed(left, name)) continue;
            st.Params.push_back(int(i));
            set += (set.empty() ? "" : ", ") + std::string(name) + "=?" + IntToStr(int64_t(st.Params.size()));
        }
        st.SQL = std::string("UPDATE ") + kind.Table + " SET " + set + " WHERE " + KeyClause(kind.UpdateKey, st);
    }
};

KV_PUBLISH(TARU_YKYJ_KindManager) {}

TARU_YKYJ_KindManager::TARU_YKYJ_KindManager(const TKindDef& kind) : FKind(kind) {
    FSDXM = kind.SDXM;
    FCaption = kind.Caption;
    FSingleRowPerPerson = kind.SingleRowPerPerson;
    FRecordClass = kind.RecordClass;
    FPageItems->SetText(kind.Table);
}

TARU_YKYJ_KindManager::~TARU_YKYJ_KindManager() { delete FStatements; }

TARU_YKYJ_KindManager::TStatements& TARU_YKYJ_KindManager::Statements() {
    if (!FStatements) FStatements = new TStatements(FKind);
    return *FStatements;
}

int TARU_YKYJ_KindManager::GetSDXMListText(std::string& text, bool quoted) {
    text.clear();
    for (const char* item : FKind.Items) text += (text.empty() ? "" : ",") + (quoted ? QuotedSQL(item) : item);
    return int(FKind.Items.size());
}

int TARU_YKYJ_KindManager::DoGetSaveSQL(std::string& sql, IARU_YKYJ_TaxItem* item, const TSaveBinder*& binder) {
    sql.clear();
    binder = nullptr;
    try {
        if (!item || (FKind.IsRecord && !FKind.IsRecord(item))) {
            FErrorInfo->SetError(1, FKind.SaveSQLRefusal);
            return -1;
        }
        if (!SupportsSDXM(item->GetSDXM())) {
            FErrorInfo->SetError(1, Format("不支持的所得项目类型[%s]！", {item->GetSDXM()}));
            return -1;
        }
        TStatements& st = Statements();
        const std::string type = item->GetTagValue(kTagSaveType);
        const TKindStatement* chosen = nullptr;
        if (type == "INSERT") chosen = &st.Insert;
        else if (type == "DELETE") chosen = &st.Delete;
        else if (type == "UPDATE")
            chosen = !FKind.FilteredColumns.empty() && item->TagValueExists(kTagFieldFilter) ? &st.FilteredUpdate
                                                                                              : &st.Update;
        // An empty statement would be run and counted as saved.
        if (!chosen) {
            FErrorInfo->SetError(2002009, Format("设置保存数据集出错，不支持的保存类型参数[%s]！", {type}));
            return -1;
        }
        sql = chosen->SQL;
        binder = chosen;
        return 0;
    } catch (const std::exception& e) {
        return Failed(Method(FKind.SaveSQLMethod).c_str(), e);
    }
}

int TARU_YKYJ_KindManager::DoFindLoadColumn(const std::string& name) {
    TStatements& st = Statements();
    auto it = st.ByName.find(UpperCase(name));
    return it == st.ByName.end() ? -1 : int(it->second);
}

void TARU_YKYJ_KindManager::DoLoadFieldValue(const std::string&, int column, IDBValue* value, IARU_YKYJ_TaxItem* item) {
    if (column < 0 || !value || value->IsNull()) return;
    const TColumnAccess& a = Statements().Access[size_t(column)];
    if (!a.Prop || !a.Prop->Access->CanWrite() || AbsentReads(a, item->GetObject(), *value)) return;
    IPtr<IBusinessObject> hold;
    TBusinessObject* target = Target(a, item->GetObject(), hold);
    if (!target) return;
    switch (a.Column->Kind) {
        case TColKind::Int: a.Prop->Access->SetInt(target, value->AsInt64()); break;
        case TColKind::Money: a.Prop->Access->SetCurr(target, value->AsCurrency()); break;
        case TColKind::Text: a.Prop->Access->SetStr(target, value->GetAsString()); break;
        case TColKind::Date: {
            const std::string text = value->GetAsString();
            if (!text.empty()) a.Prop->Access->SetFloat(target, StrToDateEx(text).Value);
            break;
        }
    }
}

int TARU_YKYJ_KindManager::SaveObject(IARU_YKYJ_TaxItem* item, const std::string& params, IProgressView*) {
    const std::string method = Method("SaveObject");
    TKindTrace trace(method);
    try {
        FErrorInfo->Clear();
        if (!FKind.SaveObjectAsList) return SaveOneRecord(item, params);
        IPtr<IARU_YKYJ_TaxItems> list = NewTaxItems();
        if (item) list->AddTaxItem(item);
        std::string text = params;
        IPtr<IProgressView> none = New<TDefaultProgressView>();
        const int result = SaveObjects(list.get(), text, none.get());
        // One record: its own failure is the save's.
        if (result == 0 && item && item->GetTagValue(kTagSaveResult) != "1") {
            FErrorInfo->SetError(1, FLastRowFailure);
            return -1;
        }
        return result;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_YKYJ_KindManager::SaveOneRecord(IARU_YKYJ_TaxItem* item, const std::string& params) {
    IPtr<IDBMechanism> db;
    bool owned = false;
    try {
        if (!item || (FKind.IsRecord && !FKind.IsRecord(item))) {
            FErrorInfo->SetError(1, FKind.SaveObjectRefusal);
            return -1;
        }
        item->SetTagValue(kTagSaveType, GetBaseFuncs()->GetParamValue(params, kTagSaveType));
        std::string sql;
        const TSaveBinder* binder = nullptr;
        if (DoGetSaveSQL(sql, item, binder) != 0) return -1;
        db = GetGlobalDBMechanism();
        if (db->TransLevel() == 0) owned = db->BeginTrans();
        IPtr<IDBCommand> command = db->NewCommand();
        command->SetSQL(sql);
        if (binder) binder->Bind(*command->GetParams(), *item);
        if (!command->Execute()) {
            FErrorInfo->SetError(1, "数据保存出错。");
            LogError(Method("SaveObject") + "报错：" + sql + "：" + command->GetLastError());
            if (owned) db->RollbackTrans();
            return -1;
        }
        if (UpdateSBCB() != 0) {
            if (owned) db->RollbackTrans();
            return -1;
        }
        FSBCBDirty = true;
        if (owned && !db->CommitTrans()) {
            FErrorInfo->SetError(1000002, db->GetLastError());
            db->RollbackTrans();
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        if (owned && db) db->RollbackTrans();
        return Failed(Method("SaveObject").c_str(), e);
    }
}

// ===== Persons ============================================================================

int TARU_YKYJ_KindManager::Refuse(std::string& propName, const char* prop, int code, const std::string& msg) {
    propName = prop;
    FErrorInfo->SetError(code, msg);
    return -1;
}

int TARU_YKYJ_KindManager::DoFilterNsr(INsrItem* nsr, std::string& propName, IARU_YKYJ_TaxItem* item) {
    const std::string method = Method("DoFilterNsr");
    TKindTrace trace(method);
    try {
        if (!nsr) return 0;
        TTaxItemEnv& env = TaxItemEnv();
        const std::string sdyf = env.BusinessSDYF();
        const bool earlier = sdyf < env.BusinessKJYF();
        const TEmploymentCodes codes = env.EmploymentCodes();
        const int type = nsr->GetRZSGLX();
        if (FKind.NsrRule == TNsrRule::InternBefore202007) {
            // The base rule with the month test reversed.
            if (earlier) {
                if (sdyf < "202007" && type == EmploymentCodeNumber(codes.Intern))
                    return Refuse(propName, "SFGY", 1, "任职受雇从业类型【实习学生】不允许填写" + GetCaption());
            } else if (nsr->GetNSRZT() != 0) {
                return Refuse(propName, "NSRZT", 2002023, "状态不能为[非正常]。");
            }
            return 0;
        }
        if (TARU_YKYJ_TaxItemManager::DoFilterNsr(nsr, propName, item) != 0) return -1;
        if (earlier) return 0;
        auto typeName = [&] { return env.EmploymentTypeName(IntToStr(type)); };
        switch (FKind.NsrRule) {
            case TNsrRule::Employee:
                if (type != EmploymentCodeNumber(codes.Employee)) return Refuse(propName, "SFGY", 2002027, "纳税人需为[雇员]。");
                break;
            case TNsrRule::NoEmployeeOrIntern:
                if (type == EmploymentCodeNumber(codes.Employee) || type == EmploymentCodeNumber(codes.Intern))
                    return Refuse(propName, "SFGY", 2002027, Format("%s不允许填写劳务报酬所得", {typeName()}));
                break;
            case TNsrRule::NotIntern:
                if (type == EmploymentCodeNumber(codes.Intern))
                    return Refuse(propName, "SFGY", 2002027, Format(FKind.InternRefusal, {typeName()}));
                break;
            default: break;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

// ===== Totals =============================================================================

Currency TARU_YKYJ_KindManager::Total(const char* method, const std::string& sql) {
    const std::string name = "[" + Method(method) + "]";
    try {
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogError(name + query->GetLastError());
            return {};
        }
        return query->Eof() ? Currency() : query->GetFields()->GetField(0)->AsCurrency();
    } catch (const std::exception& e) {
        LogError(name + e.what());
        return {};
    }
}

Currency TARU_YKYJ_KindManager::ResultTotal(const char* method, const char* column, const char* table) {
    if (!*FKind.ResultTable) return {};
    return Total(method, FormatSQL("SELECT sum(%s + 0.00) + 0.00 AS %s FROM %s WHERE KJYWRID=%d AND SDYF =%q %s",
                                   {column, column, table, AgentID(), DeclareSDYF(), GetExtraWhereSQL()}));
}

Currency TARU_YKYJ_KindManager::GetTotalLJSRE() {
    if (*FKind.PersonResultTable)
        return Total("GetTotalLJSRE", FormatSQL("SELECT SUM(SRE + 0.00) + 0.00 AS SRE FROM %s WHERE KJYWRID=%d AND SDYF =%q ",
                                                {FKind.PersonResultTable, AgentID(), DeclareSDYF()}));
    if (!*FKind.ResultTable) return {};
    if (FKind.IncomeFromResult)
        return Total("GetTotalLJSRE",
                     FormatSQL("SELECT SUM(SRE + 0.00) + 0.00 AS SRE FROM %s  WHERE KJYWRID =%d AND SDYF =%q %s ",
                               {FKind.ResultTable, AgentID(), DeclareSDYF(), GetExtraWhereSQL()}));
    // The income of the rows that have a calculated result.
    return Total("GetTotalLJSRE",
                 FormatSQL("SELECT SUM(%s + 0.00) + 0.00 AS SRE FROM %s A, %s B  WHERE A.KJYWRID = B.KJYWRID AND "
                           "A.SDYF = B.SDYF AND A.NSRID = B.NSRID  AND A.SDXM = B.SDXM %s AND A.KJYWRID = %d AND "
                           "A.SDYF =%q %s ",
                           {FKind.TotalIncome, FKind.ResultTable, GetTableName(),
                            FKind.ResultByWYID ? "AND A.WYID = B.WYID" : "", AgentID(), DeclareSDYF(),
                            StringReplace(GetExtraWhereSQL(), "SDXM", "A.SDXM")}));
}

Currency TARU_YKYJ_KindManager::GetTotalYingKJSE() {
    return ResultTotal("GetTotalYingKJSE", "YINGKJSE", FKind.ResultTable);
}
Currency TARU_YKYJ_KindManager::GetTotalYBTSE() { return ResultTotal("GetTotalYBTSE", "YBTSE", FKind.ResultTable); }
Currency TARU_YKYJ_KindManager::GetTotalYNSE() { return ResultTotal("GetTotalYNSE", "YNSE", FKind.ResultTable); }

Currency TARU_YKYJ_KindManager::GetTotalYKJSE() {
    switch (FKind.YKJSE) {
        case TYKJSESource::Result: return ResultTotal("GetTotalYKJSE", "YKJSE", FKind.ResultTable);
        case TYKJSESource::Detail: return ResultTotal("GetTotalYKJSE", "YKJSE", FKind.Table);
        case TYKJSESource::None: break;
    }
    return {};
}

// ===== Registration ======================================================================

namespace {

void RegisterYKYJManagerClasses() {
    RegisterServiceClass(IARU_YKYJ_TaxItemManagerGZXJ::IID, TARU_YKYJ_TaxItemManagerGZXJ::ClassRef());
    RegisterServiceClass(IARU_YKYJ_TaxItemManagerLWBC::IID, TARU_YKYJ_TaxItemManagerLWBC::ClassRef());
    RegisterServiceClass(IARU_YKYJ_TaxItemManagerGCSD::IID, TARU_YKYJ_TaxItemManagerGCSD::ClassRef());
    RegisterServiceClass(IARU_YKYJ_TaxItemManagerTXQSYFSD::IID, TARU_YKYJ_TaxItemManagerTXQSYFSD::ClassRef());
}

void UnregisterYKYJManagerClasses() {
    UnregisterServiceClass(IARU_YKYJ_TaxItemManagerGZXJ::IID);
    UnregisterServiceClass(IARU_YKYJ_TaxItemManagerLWBC::IID);
    UnregisterServiceClass(IARU_YKYJ_TaxItemManagerGCSD::IID);
    UnregisterServiceClass(IARU_YKYJ_TaxItemManagerTXQSYFSD::IID);
}

const TServiceUnit g_managerUnit(&RegisterYKYJManagerClasses, &UnregisterYKYJManagerClasses);

}  // namespace

}  // namespace kv
