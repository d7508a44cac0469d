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

}  // namespace kv
