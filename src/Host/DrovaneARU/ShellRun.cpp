#include "ShellRun.h"

#include "f_BaseFuncsIntf.h"
#include "f_ShellEntriesIntf.h"

namespace kvhost {
namespace {
// Room for the start parameters and the result keys.
constexpr size_t kParamBufferSize = 4096;
}  // namespace

void* TShellRun::Entry(const char* name) const { return loader_.FindModuleProc(kShellModule, name); }

bool TShellRun::Present() const { return Entry(kShellInitSubApp) != nullptr; }

bool TShellRun::Init() {
    auto init = reinterpret_cast<TShellStartProc>(Entry(kShellInitSubApp));
    if (!init || !init(0, 0)) return false;
    started_ = true;
    return true;
}

bool TShellRun::Login(const std::string& params, std::string& result) {
    auto login = reinterpret_cast<TShellParamsProc>(Entry(kShellExtraInit));
    result.clear();
    if (!started_ || !login || params.size() >= kParamBufferSize) return false;
    std::string buffer(kParamBufferSize, '\0');
    buffer.replace(0, params.size(), params);
    TParamBuffer text{buffer.data(), uint32_t(buffer.size())};
    login(0, 0, &text);
    result = buffer.c_str();
    return kv::GetBaseFuncs()->GetParamValue(result, "ExecuteRet") == "True";
}

bool TShellRun::ShowHome(QWidget* area) {
    auto show = reinterpret_cast<TShellShowProc>(Entry(kShellShowFrmView));
    if (!started_ || !show) return false;
    std::string buffer(kParamBufferSize, '\0');
    TParamBuffer text{buffer.data(), uint32_t(buffer.size())};
    return show(0, area, &text);
}

bool TShellRun::Exit() {
    auto leave = reinterpret_cast<TShellStartProc>(Entry(kShellFreeDLLProc));
    if (left_ || !started_ || !leave) return true;
    left_ = leave(0, 0);
    return left_;
}

}  // namespace kvhost
