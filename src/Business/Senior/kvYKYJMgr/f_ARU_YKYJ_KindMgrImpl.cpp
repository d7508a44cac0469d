// The kind managers: row statements and loading from the kind's column
// table, single-record saves, the kinds' column hooks and the registration
// of the four kind managers that are services.
#include <unordered_map>

#include "f_ARU_YKYJ_MgrImpl.h"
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

// One row statement: its SQL and the columns of its parameters, in order.
class TKindStatement final : public TSaveBinder {
public:
    TKindStatement(const std::vector<TColumnAccess>& access, bool newWYID) : access_(access), newWYID_(newWYID) {}

    std::string SQL;
    std::vector<int> Params;

    void Bind(IDBParamList& params, IARU_YKYJ_TaxItem& item) const override {
        TBusinessObject* record = item.GetObject();
        for (size_t i = 0; i < Params.size(); ++i) {
            const int index = int(i) + 1;
            const TColumnAccess& a = access_[size_t(Params[i])];
            IPtr<IBusinessObject> hold;
            TBusinessObject* target = Target(a, record, hold);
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
                    if (newWYID_ && text.empty() && SameText(a.Column->Name, "WYID"))
                        text = GetBaseFuncs()->NewUniqueID();
                    params.SetText(index, text);
                    break;
                }
            }
        }
    }

private:
    const std::vector<TColumnAccess>& access_;
    bool newWYID_;
};

struct TARU_YKYJ_KindManager::TStatements {
    std::vector<TColumnAccess> Access;
    std::unordered_map<std::string, int> ByName;
    TKindStatement Insert, Update, FilteredUpdate, Delete;

    explicit TStatements(const TKindDef& kind)
        : Insert(Access, true), Update(Access, false), FilteredUpdate(Access, false), Delete(Access, false) {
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
        if (!item || !SupportsSDXM(item->GetSDXM())) {
            FErrorInfo->SetError(1, Format("不支持的所得项目类型[%s]！", {item ? item->GetSDXM() : std::string()}));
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
        if (!chosen) {
            FErrorInfo->SetError(2002009, Format("设置保存数据集出错，不支持的保存类型参数[%s]！", {type}));
            return -1;
        }
        sql = chosen->SQL;
        binder = chosen;
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_KindManager.DoGetSaveSQL", e);
    }
}

void TARU_YKYJ_KindManager::DoLoadFieldValue(const std::string& name, IDBValue* value, IARU_YKYJ_TaxItem* item) {
    TStatements& st = Statements();
    auto it = st.ByName.find(UpperCase(name));
    if (it == st.ByName.end() || !value || value->IsNull()) return;
    const TColumnAccess& a = st.Access[size_t(it->second)];
    if (!a.Prop || !a.Prop->Access->CanWrite()) return;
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
    KV_TRACE("TARU_YKYJ_TaxItemManager.SaveObject");
    IPtr<IDBMechanism> db;
    bool owned = false;
    try {
        FErrorInfo->Clear();
        if (!item) return -1;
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
            LogError("TARU_YKYJ_TaxItemManager.SaveObject报错：" + sql + "：" + command->GetLastError());
            if (owned) db->RollbackTrans();
            return -1;
        }
        if (UpdateSBCB() != 0) {
            if (owned) db->RollbackTrans();
            return -1;
        }
        FSBCBDirty = true;
        if (owned) db->CommitTrans();
        return 0;
    } catch (const std::exception& e) {
        if (owned && db) db->RollbackTrans();
        return Failed("TARU_YKYJ_TaxItemManager.SaveObject", e);
    }
}

// ===== The kinds =====================================================================

KV_PUBLISH(TARU_YKYJ_TaxItemManagerGZXJ) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerLWBC) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerAccumulateLWBC) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerGCSD) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerTXQSYFSD) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerQNJ) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerNJLQ) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerGQJL) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerJCLDHTYCXBC) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerTQTX) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerYQFZRSR) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerDWDJXZGSF) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerNTBC) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerSSDYXSYYLJ) {}

void TARU_YKYJ_TaxItemManagerGZXJ::BeforeColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) {
    if (IPtr<IARU_YKYJ_TaxItemGZXJ> wage = Supports<IARU_YKYJ_TaxItemGZXJ>(item); wage && propName == "SRE")
        wage->SetSYGS("");
}

void TARU_YKYJ_TaxItemManagerGQJL::BeforeColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) {
    if (IPtr<IARU_YKYJ_TaxItemGQJL> equity = Supports<IARU_YKYJ_TaxItemGQJL>(item); equity && propName == "SRE")
        equity->SetSYGS("");
}

Currency TARU_YKYJ_TaxItemManagerGQJL::GetBQSRE() {
    try {
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const std::string sql = FormatSQL("SELECT SUM(SRE) FROM %s WHERE KJYWRID=%d AND SDYF=%q %s",
                                          {GetTableName(), AgentID(), DeclareSDYF(), GetExtraWhereSQL()});
        if (!query->OpenSQL(sql)) {
            LogError("[TARU_YKYJ_TaxItemManagerGQJL.GetBQSRE]" + query->GetLastError());
            return {};
        }
        return query->Eof() ? Currency() : query->GetFields()->GetField(0)->AsCurrency();
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManagerGQJL.GetBQSRE", e);
        return {};
    }
}

void TARU_YKYJ_TaxItemManagerLWBC::AfterColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) {
    IPtr<IARU_YKYJ_TaxItemLWBC> labour = Supports<IARU_YKYJ_TaxItemLWBC>(item);
    if (!labour || propName != "SRE") return;
    labour->SetFY(labour->CalcFY());
    const std::string sdxm = labour->GetSDXM();
    if (sdxm == kSDXM_BXYXYYJ || sdxm == kSDXM_ZQJJRYJ)
        labour->GetBQQTKC()->SetZYCB(MulDivRound2(labour->GetSRE() - labour->GetFY(), 25, 100));
}

int TARU_YKYJ_TaxItemManagerAccumulateLWBC::AccumulateReserved(const std::string&, const std::string&) {
    FErrorInfo->SetError(1, "暂不支持该功能。");
    return -1;
}

void TARU_YKYJ_TaxItemManagerSSDYXSYYLJ::AfterColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) {
    IPtr<IARU_YKYJ_TaxItemSSDYXSYYLJ> pension = Supports<IARU_YKYJ_TaxItemSSDYXSYYLJ>(item);
    if (!pension) return;
    if (propName == "SRE") pension->SetMSSD(pension->CalcMSSD());
    else if (propName == "MSSD") pension->SetMSSD(Max(pension->GetMSSD(), pension->CalcMSSD()));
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
