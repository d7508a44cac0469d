// The business functions every module needs on the withholding database and
// on the current agent: block-wise deletes and updates of large tables, the
// key column of a table, the parameter table CSB, names of temporary files
// and the agent's region code.
#pragma once

#include <string>

#include "f_BusinessIntf.h"

namespace kv {

struct IBusinFuncs : virtual IInterface {
    KV_DECLARE_IID("{6C103552-7B0B-4634-A83D-9F1003905F2B}");
    // The full name of a temporary file of the current agent.
    virtual std::string MakeTempFileName(const std::string& name, const std::string& ext) = 0;
    // True when the row was written.
    virtual bool UpdateDKDJCSB(const std::string& kind, const std::string& name, const std::string& value,
                               const std::string& remark) = 0;
    // where: an SQL condition built by the caller, without a leading "AND".
    virtual bool BlockDeleteTable(const std::string& table, std::string& error, const std::string& where) = 0;
    virtual bool BlockUpdateTable(const std::string& table, const std::string& setText, std::string& error,
                                  const std::string& where) = 0;
    // The key column used for blocks, or empty.
    virtual std::string GetKeyField(const std::string& table) = 0;
    // The agent code, "_" and the converted text.
    virtual std::string MakeKjywrName(const std::string& text) = 0;
    // Two digits for a province, four for a separately planned city; agent
    // nil stands for the current one.
    virtual std::string GetRegionCode(IBusinessObject* agent) = 0;
};

}  // namespace kv
