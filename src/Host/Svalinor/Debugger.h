// The host's debugger service: the modules' trace scopes (EnterProc,
// ExitProc) and log lines go to the log sink of Debugger.cpp, which keeps
// day files and the recent lines in memory.
#pragma once

#include "f_ServiceIntf.h"

namespace kvhost {

class TDebugger : public kv::TInterfacedObject, public virtual kv::IDebugger {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IDebugger)
    bool Active() override;
    void EnterProc(const std::string& name, const std::string& category) override;
    void ExitProc(const std::string& name, const std::string& category) override;
    void WriteLog(const std::string& text, const std::string& category, int level) override;
    void WriteText(const std::string& text, const std::string& category, int level) override;
    void WriteTitled(const std::string& text, const std::string& category, int level) override;
    void WriteError(const std::string& text, const std::string& category, int level) override;
};

}  // namespace kvhost
