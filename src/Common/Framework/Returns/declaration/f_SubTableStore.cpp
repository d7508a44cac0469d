#include "f_SubTableStore.h"

#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

bool TSubTableStore::Open(const std::string& sql, const char* operation, IPtr<IDBQuery>& query) {
    query = GetGlobalDBMechanism()->NewQuery();
    if (query->OpenSQL(sql)) return true;
    error_.SetError(1, "数据查询出错。");
    LogError(name_ + "." + operation + "报错：" + sql + " " + query->GetLastError());
    return false;
}

bool TSubTableStore::Execute(const std::string& sql, IDBCommand* command) {
    IPtr<IDBCommand> own;
    if (!command) command = (own = GetGlobalDBMechanism()->NewCommand()).get();
    if (!sql.empty() && command->ExecuteSQL(sql)) return true;
    error_.SetError(1, "数据保存出错。");
    LogError(name_ + ".SaveObject报错：" + (sql.empty() ? std::string("SAVETYPE") : sql) + " " +
             command->GetLastError());
    return false;
}

int TSubTableStore::Failed(const char* operation, const std::exception& e) {
    const std::string method = name_ + "." + operation;
    LogMethodError(method.c_str(), e);
    error_.SetError(1000001, "[" + method + "]" + e.what());
    return -1;
}

int TSubTableStore::SaveAll(int count, const std::function<int(int, IDBCommand*)>& save) {
    if (count <= 0) return -1;
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    TDBTransaction transaction(db.get());
    if (!transaction.Began()) throw Exception("开启数据库事务失败：" + db->GetLastError());
    for (int i = 0; i < count; ++i)
        if (save(i, db->NewCommand().get()) != 0) return -1;
    if (!transaction.Commit()) throw Exception("提交数据库事务失败：" + db->GetLastError());
    return 0;
}

std::string SubTableStatement(const std::string& table, const std::string& type, const TSubTableValues& r) {
    const auto money = [](Currency c) { return c.ToString(2); };
    const std::string key = FormatSQL(" WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q", {r.KJYWRID, r.SDYF, r.SDXM});
    if (type == "INSERT") {
        std::string columns = "KJYWRID,SDYF,SDXM,KJYF,SBRS,SBRC,SRE,MSSD,YBTSE";
        std::string values = FormatSQL("%d, %q, %q, %q, %d, %d, %s, %s, %s",
                                       {r.KJYWRID, r.SDYF, r.SDXM, r.KJYF, r.SBRS, r.SBRC, money(r.SRE),
                                        money(r.MSSD), money(r.YBTSE)});
        for (const auto& [name, value] : r.Own) {
            columns += std::string(",") + name;
            values += ", " + value;
        }
        return "INSERT INTO " + table + " (" + columns + ") VALUES(" + values + ")";
    }
    if (type == "UPDATE") {
        std::string set = FormatSQL("KJYF=%q, SBRS=%d, SBRC=%d, SRE=%s, MSSD=%s, YBTSE=%s",
                                    {r.KJYF, r.SBRS, r.SBRC, money(r.SRE), money(r.MSSD), money(r.YBTSE)});
        for (const auto& [name, value] : r.Own) set += std::string(", ") + name + "=" + value;
        return "UPDATE " + table + " SET " + set + key;
    }
    if (type == "DELETE") return "DELETE FROM " + table + key;
    return {};
}

std::string SubTableText(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? v->GetAsString() : std::string();
}

int32_t SubTableCount(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? v->AsInteger() : 0;
}

Currency SubTableMoney(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? Currency::FromDouble(v->AsFloat()) : Currency();
}

}  // namespace kv
