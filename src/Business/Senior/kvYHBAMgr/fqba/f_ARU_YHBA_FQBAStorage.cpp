#include "f_ARU_YHBA_FQBAStorage.h"

#include "f_ARU_YHBA_SaveProtocol.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TARU_YHBA_FQBAStorage) {}

TARU_YHBA_FQBAStorage::TARU_YHBA_FQBAStorage() : FLastError(NewModuleErrorInfo()) {}

std::string TARU_YHBA_FQBAStorage::Method(const char* name) const {
    return std::string(GetClassProps().ClassName) + "." + name;
}

int TARU_YHBA_FQBAStorage::Failed(const char* name, const std::exception& e) {
    const std::string text = "[" + Method(name) + "]" + e.what();
    LogError(text);
    FLastError->SetError(1000001, text);
    return -1;
}

bool TARU_YHBA_FQBAStorage::Execute(const std::string& sql) {
    IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
    if (command->ExecuteSQL(sql)) return true;
    LogError("[" + Method("Execute") + "]" + command->GetLastError() + " " + sql);
    return false;
}

bool TARU_YHBA_FQBAStorage::HasItems(IItems* items) {
    if (!items) return false;
    if (items->GetCount() > 0) return true;
    FLastError->SetError(1, kNothingToSave);
    return false;
}

namespace {

// The text a stored value sets: a NULL number or date reads as 0, a NULL
// text as empty.
std::string FieldText(TBusinessPropKind kind, IDBValue& value) {
    if (!value.IsNull()) return value.GetAsString();
    switch (kind) {
        case TBusinessPropKind::Text: return "";
        case TBusinessPropKind::Date:
        case TBusinessPropKind::Time:
        case TBusinessPropKind::DateTime: return "1899-12-30 00:00:00";
        default: return "0";
    }
}

}  // namespace

void SetPropFromField(IBusinessObject& object, const std::string& name, IDBValue& value) {
    object.SetPropAsTextByName(name, FieldText(TBusinessPropKind(object.GetPropKindByName(name)), value));
}

void SetPropFromField(IBusinessObject& object, int index, IDBValue& value) {
    object.SetPropAsText(index, FieldText(object.GetPropKind(index), value));
}

}  // namespace kv
