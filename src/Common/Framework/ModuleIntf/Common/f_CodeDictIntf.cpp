#include "f_CodeDictIntf.h"

#include "f_ServiceIntf.h"

namespace kv {
namespace {
ICodeDictService* g_codeDictService = nullptr;  // announced to the factory
}

IPtr<ICodeDictService> GetCodeDictService() {
    return SingletonService(g_codeDictService, "创建编码字典访问接口失败！");
}

uint64_t CodeDictRevision() {
    // The factory's registration keeps the service the cache names alive.
    if (!g_codeDictService) GetCodeDictService();
    return g_codeDictService->GetRevision();
}

#define KV_DEFINE_CODE_DICT_GETTER(Code)                                              \
    IPtr<I##Code##CodeDict> Get##Code##CodeDict() {                                   \
        IPtr<I##Code##CodeDict> dict = GetCodeDictService()->Get##Code##CodeDict();   \
        if (!dict) throw Exception("创建" #Code "编码字典失败！");                      \
        return dict;                                                                  \
    }
KV_CODE_DICT_GETTERS(KV_DEFINE_CODE_DICT_GETTER)
#undef KV_DEFINE_CODE_DICT_GETTER

}  // namespace kv
