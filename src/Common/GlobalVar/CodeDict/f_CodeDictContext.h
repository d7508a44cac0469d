// What the code dictionaries need from outside themselves: the main
// database connection, the current withholding agent, the income month, the
// configuration folder and the data-file key with the host's file cipher.
// The module installs the implementation over the global-variables hub;
// tests install their own.
#pragma once

#include <memory>
#include <string>

#include "f_BaseFuncsIntf.h"
#include "f_DBIntf.h"

namespace kv {

class ICodeDictContext {
public:
    virtual ~ICodeDictContext() = default;

    // Nil while the database is not open.
    virtual IPtr<IDBMechanism> GetDBMechanism() = 0;
    // Of the current withholding agent; raise when there is none.
    virtual int GetKJYWRID() = 0;
    virtual std::string GetKJYWRBM() = 0;
    // Two digits for a province, four for a separately planned city: of the
    // current agent, and of an agent under the given tax office.
    virtual std::string GetAgentRegionCode() = 0;
    virtual std::string GetRegionCode(const std::string& taxOfficeCode) = 0;
    // The income month being processed, "yyyymm".
    virtual std::string GetSDYF() = 0;
    // The configuration folder of the withholding sub-application.
    virtual std::string GetConfigsPath() = 0;
    virtual std::string GetDataFileKey() = 0;
    // Raises when the host cannot give it.
    virtual IPtr<IBaseFuncs> GetBaseFuncs() = 0;

    // These ask the global-variables hub unless an implementation knows
    // better. The report folder of the withholding sub-application.
    virtual std::string GetReportsPath();
    // The income year, "yyyy".
    virtual std::string GetSDNF();
    // Sections of the settings of the user at the keyboard; raise when there
    // are none.
    virtual bool UserSectionExists(const std::string& section);
    virtual std::string ReadUserValue(const std::string& section, const std::string& key, const std::string& def);
    virtual void WriteUserValue(const std::string& section, const std::string& key, const std::string& value);
    virtual void EraseUserSection(const std::string& section);
};

// The context new dictionaries take; a dictionary keeps the one it was made
// with. Nil while none is installed.
std::shared_ptr<ICodeDictContext> CurrentCodeDictContext();
void SetCodeDictContext(std::shared_ptr<ICodeDictContext> context);

}  // namespace kv
