// The host process's start arguments and the work state.
#include <atomic>

#include "../Platform/Installation.h"
#include "BaseFuncs.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

class TWorkState : public kv::TInterfacedObject, public virtual kv::IWorkState {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IWorkState)
    int GetState() override { return state_; }
    void SetState(int state) override { state_ = state; }

private:
    std::atomic<int> state_{0};
};

}  // namespace

std::string TBaseFuncs::ParamStr(int index) {
    try {
        const std::vector<std::string> args = StartArguments();
        return index >= 0 && size_t(index) < args.size() ? args[size_t(index)] : std::string();
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.ParamStr", e);
        return {};
    }
}

kv::IPtr<kv::IWorkState> TBaseFuncs::GetWorkState() {
    static kv::IWorkState* state = kv::New<TWorkState>().detach();  // one for the process
    return kv::IPtr<kv::IWorkState>(state);
}

}  // namespace kvhost
