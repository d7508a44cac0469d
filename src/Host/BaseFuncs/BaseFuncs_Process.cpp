// The host process's start arguments and its shared-data object.
#include "../Platform/Installation.h"
#include "../ShareData/ShareData.h"
#include "BaseFuncs.h"
#include "f_BusinessIntf.h"

namespace kvhost {

std::string TBaseFuncs::ParamStr(int index) {
    try {
        const std::vector<std::string> args = StartArguments();
        return index >= 0 && size_t(index) < args.size() ? args[size_t(index)] : std::string();
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.ParamStr", e);
        return {};
    }
}

kv::IPtr<kv::IShareDataInf> TBaseFuncs::GetShareData() { return ShareData(); }

}  // namespace kvhost
