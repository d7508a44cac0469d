// What the instalment filings' head and detail managers share: the error
// information, trace names under the kind class, exceptions turned into
// (1000001, "[Class.Method]message"), statements on a new command of the
// main connection, and stored values read into properties.
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_DBIntf.h"

namespace kv {

class TARU_YHBA_FQBAStorage : public TBusinessObject {
    KV_BUSINESS_CLASS(TARU_YHBA_FQBAStorage, TBusinessObject)
public:
    TARU_YHBA_FQBAStorage();

protected:
    std::string Method(const char* name) const;
    int Failed(const char* name, const std::exception& e);
    // False, logged with the statement, when it does not run.
    bool Execute(const std::string& sql);
    // False for no list (no message) and for an empty one ("没有可处理的数据。").
    bool HasItems(IItems* items);

    IPtr<IErrorInfo> FLastError;
};

// Sets the property from a stored value; a NULL number or date reads as 0,
// a NULL text as empty.
void SetPropFromField(IBusinessObject& object, const std::string& name, IDBValue& value);
// The same by the property's index.
void SetPropFromField(IBusinessObject& object, int index, IDBValue& value);

}  // namespace kv
