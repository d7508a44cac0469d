#include "f_CodeDictIntf.h"

#include "f_ServiceIntf.h"

namespace kv {
namespace {
ICodeDictService* g_codeDictService = nullptr;  // announced to the factory
}

IPtr<ICodeDictService> GetCodeDictService() {
    return SingletonService(g_codeDictService, "创建编码字典访问接口失败！");
}

IPtr<IZHCSCodeDict> GetZHCSCodeDict() {
    IPtr<IZHCSCodeDict> dict = GetCodeDictService()->GetZHCSCodeDict();
    if (!dict) throw Exception("创建综合参数字典失败！");
    return dict;
}

}  // namespace kv
