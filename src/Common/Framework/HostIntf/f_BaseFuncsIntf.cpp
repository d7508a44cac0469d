#include "f_BaseFuncsIntf.h"

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_SysUtils.h"

namespace kv {
namespace {
IBaseFuncs* g_baseFuncs = nullptr;  // no counted reference: the factory keeps it
}

IPtr<IBaseFuncs> GetBaseFuncs() { return DefaultNamedService(g_baseFuncs, "创建公共函数集组件接口失败！"); }

void SetMessageFileError(IErrorInfo& error, const std::string& text) {
    const std::string file = GetBaseFuncs()->NewTempFileName(".~tmp");
    if (file.empty()) throw Exception("创建临时文件失败！");
    SaveStringToFile(Utf8ToGbk(text), file);
    error.SetError(2, file);
}

}  // namespace kv
