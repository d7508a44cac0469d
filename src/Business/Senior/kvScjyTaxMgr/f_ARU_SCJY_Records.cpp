#include "f_ARU_SCJY_Records.h"

#include "f_VarConstIntf.h"

namespace kv::scjy {

int32_t CurrentAgentId() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("取不到当前扣缴义务人。");
    return agent->GetKJYWRID();
}

std::string PeriodFilter(const std::string& skssqq, const std::string& skssqz, int bblb) {
    return FormatSQL("KJYWRID=%d AND SKSSQQ=%q AND SKSSQZ=%q AND BBLB=%d", {CurrentAgentId(), skssqq, skssqz, bblb});
}

bool OpenQuery(IDBMechanism* db, const std::string& sql, IPtr<IDBQuery>& query) {
    query = db->NewQuery();
    if (query && query->OpenSQL(sql)) return true;
    LogSQLError(sql, query ? query->GetLastError() : std::string("no query"));
    return false;
}

void SetFromRow(IDBQuery* query, IBusinessObject* record) {
    IPtr<IDBFields> fields = query->GetFields();
    for (int c = 0; c < fields->Count(); ++c) {
        const std::string name = fields->FieldName(c);
        if (!record->HasProp(name)) continue;
        IPtr<IDBValue> value = fields->GetField(c);
        record->SetPropAsTextByName(name, value->IsNull() ? std::string() : value->GetAsString());
    }
}

bool Execute(IDBMechanism* db, const std::string& sql) {
    IPtr<IDBCommand> command = db->NewCommand();
    if (command && command->ExecuteSQL(sql)) return true;
    LogSQLError(sql, command ? command->GetLastError() : std::string("no command"));
    return false;
}

std::string InsertSQL(const char* table, int32_t agent, IBusinessObject& row) {
    std::string columns = "KJYWRID", values = IntToStr(agent);
    for (int i = 0; i < row.GetPropCount(); ++i) {
        columns += ", " + row.GetPropName(i);
        TVariant value;
        row.GetPropValue(i, value);
        switch (row.GetPropKind(i)) {
            case TBusinessPropKind::Currency: values += Format(", %16.2f", {value.C}); break;
            case TBusinessPropKind::Integer: values += ", " + IntToStr(value.I); break;
            default: values += ", " + QuotedSQL(row.GetPropAsText(i)); break;
        }
    }
    return std::string("INSERT INTO ") + table + " (" + columns + ") VALUES (" + values + ")";
}

int SaveRows(IDBMechanism* db, IErrorInfo* error, const char* table, IItems* items, const char* failText) {
    if (!items || items->GetCount() == 0) return 0;
    TTransaction transaction(db);
    if (!transaction.Started()) return Fail(error, failText);
    const int32_t agent = CurrentAgentId();
    for (int i = 0; i < items->GetCount(); ++i) {
        IPtr<IBusinessObject> row = Supports<IBusinessObject>(items->GetItem(i));
        if (row && !Execute(db, InsertSQL(table, agent, *row))) return Fail(error, failText);
    }
    if (!transaction.Commit()) return Fail(error, failText);
    return 0;
}

int DeleteRows(IDBMechanism* db, IErrorInfo* error, const char* table, const std::string& skssqq,
               const std::string& skssqz, int bblb, const std::string& nsrid, const char* failText) {
    const std::string sql = std::string("DELETE FROM ") + table + " WHERE " + PeriodFilter(skssqq, skssqz, bblb) +
                            FormatSQL(" AND NSRID=%q", {nsrid});
    return Execute(db, sql) ? 0 : Fail(error, failText);
}

int Fail(IErrorInfo* error, const std::string& text) {
    error->SetError(1, text);
    LogError(text);
    return -1;
}

TTransaction::TTransaction(IDBMechanism* db) : db_(db) { open_ = db_ && db_->BeginTrans(); }

TTransaction::~TTransaction() {
    if (open_) db_->RollbackTrans();
}

bool TTransaction::Commit() {
    if (!open_) return false;
    open_ = false;
    if (db_->CommitTrans()) return true;
    db_->RollbackTrans();
    return false;
}

}  // namespace kv::scjy
