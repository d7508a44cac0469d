#include "f_ARU_YHBA_HeadTables.h"

#include "f_ARU_YHBA_StatusFiling.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

std::string YHBAStoredText(IDBFields& fields, const char* name) {
    IPtr<IDBValue> value = fields.FieldByName(name);
    return value && !value->IsNull() ? value->GetAsString() : std::string();
}

void TYHBAHeadTables::Failed() const { error_.SetError(1000002, kDBOperationFailed); }

bool TYHBAHeadTables::Open(IDBQuery& query, const std::string& sql) const {
    if (query.OpenSQL(sql)) return true;
    LogError(std::string("[") + manager_ + ".LoadObjects] SQL ERROR:" + sql);
    Failed();
    return false;
}

bool TYHBAHeadTables::Execute(IDBCommand& command, const std::string& sql) const {
    if (command.ExecuteSQL(sql)) return true;
    LogError(std::string("[") + manager_ + ".SaveObject] SQL ERROR:" + sql + " " + command.GetLastError());
    Failed();
    return false;
}

int TYHBAHeadTables::Replace(const std::string& wysbh, std::initializer_list<const char*> deletes,
                             const std::string& params, const std::function<bool(IDBCommand&)>& store) const {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    IPtr<IDBCommand> command = db->NewCommand();
    TDBTransaction transaction(db.get());
    if (!transaction.Began()) {
        Failed();
        return -1;
    }
    for (const char* fmt : deletes)
        if (!Execute(*command, FormatSQL(fmt, {wysbh}))) return -1;
    const bool deleteOnly = GetGlobalBaseFuncs()->GetParamValue(params, "SAVETYPE") == "DELETE";
    if (!deleteOnly && !store(*command)) return -1;
    if (transaction.Commit()) return 0;
    Failed();
    return -1;
}

int TYHBAHeadTables::DeleteThenRenumber(const std::function<int(const std::string& params)>& save,
                                        const std::function<void()>& renumber) const {
    std::string params;
    GetGlobalBaseFuncs()->SetParamValue(params, "SAVETYPE", "DELETE");
    if (save(params) != 0) return -1;
    renumber();
    return 0;
}

int TYHBAHeadTables::InTransaction(const std::function<int()>& save) const {
    TDBTransaction transaction(GetGlobalDBMechanism().get());
    if (!transaction.Began()) {
        Failed();
        return -1;
    }
    const int result = save();
    if (result == -1) return -1;
    if (transaction.Commit()) return result;
    Failed();
    return -1;
}

bool TYHBAHeadTables::LoadEach(IProgressView& view, int count, const std::function<bool(int index)>& load) {
    view.SetMax(count);
    for (int i = 0; i < count; ++i) {
        view.SetText(Format("正在加载数据[%d/%d]", {i + 1, count}));
        view.SetPosition(i + 1);
        if (!load(i)) return false;
    }
    return true;
}

}  // namespace kv
