// Plug-in protocol, service-class registration and the tracing helpers.
#include "f_BusinessIntf.h"

#include <algorithm>

namespace kv {
namespace {

// Module-wide state: each module library links its own copy of this unit.
struct TModuleState {
    std::vector<TServiceProc> initProcs;
    std::vector<TServiceProc> finalProcs;
    IPtr<INamedClassList> classList;
    intptr_t savedAppHandle = 0;
    intptr_t appHandle = 0;
};

// Freed when the module is unloaded: the class list goes back to the host
// and the procedure lists with it.
TModuleState& Module() {
    static TModuleState state;
    return state;
}

void AddProc(std::vector<TServiceProc>& list, TServiceProc proc) {
    if (!proc || std::find(list.begin(), list.end(), proc) != list.end()) return;
    list.push_back(proc);
}

}  // namespace

void AddServiceInitProc(TServiceProc proc) { AddProc(Module().initProcs, proc); }
void AddServiceFinalProc(TServiceProc proc) { AddProc(Module().finalProcs, proc); }
std::vector<TServiceProc>& GetServiceInitProcs() { return Module().initProcs; }
std::vector<TServiceProc>& GetServiceFinalProcs() { return Module().finalProcs; }

IPtr<INamedClassList> GetServiceClassList() {
    TModuleState& m = Module();
    if (!m.classList && IsServiceFactoryReady()) {
        if (IPtr<IListService> lists = GetListService()) m.classList = lists->NewNamedClassList(389);
    }
    return m.classList;
}

void RegisterServiceClass(const TGUID& iid, TClass cls) { RegisterServiceClassByName(iid.ToString(), cls); }

void RegisterServiceClassByName(const std::string& name, TClass cls) {
    if (name.empty()) return;
    IPtr<INamedClassList> list = GetServiceClassList();
    if (!list) return;
    const int i = list->IndexOf(name);
    if (i >= 0)
        list->SetClass(i, cls);
    else
        list->Add(name, cls);
}

void UnregisterServiceClass(const TGUID& iid) { UnregisterServiceClassByName(iid.ToString()); }

void UnregisterServiceClassByName(const std::string& name) {
    try {
        IPtr<INamedClassList> list = GetServiceClassList();
        if (!list) return;
        const int i = list->IndexOf(name);
        if (i >= 0) list->Delete(i);
    } catch (...) {
    }
}

void RunServicesInit(const std::string& /*params*/) {
    auto& procs = Module().initProcs;
    // Procedures added while the pass runs wait for the next pass.
    const size_t n = procs.size();
    for (size_t i = 0; i < n; ++i) {
        try {
            procs[i]();
        } catch (...) {
        }
    }
}

void RunServicesFinal() {
    auto& procs = Module().finalProcs;
    const size_t n = procs.size();
    for (size_t i = n; i-- > 0;) {
        try {
            if (i < procs.size()) procs[i]();
        } catch (...) {
        }
    }
}

TClass LookupServiceClass(const std::string& name, std::string& errorText) {
    errorText.clear();
    try {
        IPtr<INamedClassList> list = GetServiceClassList();
        if (!list) throw Exception(Format("%s服务不存在或尚未注册！", {name}));
        const int i = list->IndexOf(name);
        if (i < 0) {
            errorText = Format("%s服务不存在或尚未注册！", {name});
            return nullptr;
        }
        return list->GetClass(i);
    } catch (const std::exception& e) {
        errorText = e.what();
        return nullptr;
    }
}

void SwapAppHandle(intptr_t handle) {
    TModuleState& m = Module();
    m.savedAppHandle = m.appHandle;
    m.appHandle = handle;
}
intptr_t SavedAppHandle() { return Module().savedAppHandle; }

// ---- tracing --------------------------------------------------------------
namespace {

IPtr<IDebugger> Sink() { return GetDebugger(); }

IPtr<IDebugger> ActiveSink() {
    IPtr<IDebugger> d = Sink();
    return d && d->Active() ? d : nullptr;
}

}  // namespace

void LogDebug(const std::string& msg, const std::string& category, int level) {
    if (auto d = ActiveSink()) d->WriteLog(msg, category, level);
}

void LogDebugFmt(std::string_view fmt, TVarRecs args, const std::string& category, int level) {
    if (auto d = ActiveSink()) d->WriteLog(Format(fmt, args), category, level);
}

// Asked by every traced scope: no factory fetched, no reference taken.
bool LogTracing() {
    IDebugger* d = FactoryDebugger();
    return d && d->Active();
}

void LogEnter(const std::string& name, const std::string& category) {
    if (auto d = ActiveSink()) d->EnterProc(name, category);
}

void LogLeave(const std::string& name, const std::string& category) {
    if (auto d = ActiveSink()) d->ExitProc(name, category);
}

void LogSQLError(const std::string& sql, const std::string& msg, const std::string& category, int level) {
    if (auto d = Sink()) {
        d->WriteTitled(Format("【%s】:%s", {StringReplace(sql, "\r\n", " "), msg}), category, level);
    }
}

void LogError(const std::string& msg, const std::string& category, int level) {
    auto d = Sink();
    if (!d) return;
    if (!msg.empty() && msg[0] == '[')
        d->WriteError(msg, category, level);
    else
        d->WriteText(msg, category, level);
}

void LogErrorFmt(std::string_view fmt, TVarRecs args, const std::string& category, int level) {
    auto d = Sink();
    if (!d) return;
    const std::string text = Format(fmt, args);
    if (!fmt.empty() && fmt[0] == '[')
        d->WriteError(text, category, level);
    else
        d->WriteText(text, category, level);
}

void LogMethodError(const char* method, const std::exception& e) {
    LogError(std::string("[") + method + "]" + e.what());
}

}  // namespace kv
