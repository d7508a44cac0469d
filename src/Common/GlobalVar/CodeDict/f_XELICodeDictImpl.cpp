#include "f_XELICodeDictImpl.h"

namespace kv {

TXELICodeDict::TXELICodeDict() : TBaseCodeDictEx("学历", "xlGz") {}

int TXELICodeDict::PraseGzxx(const std::string& arrayPath) {
    KV_TRACE("TXELICodeDict.PraseGzxx");
    return PraseFileList("TXELICodeDict.PraseGzxx", "学历字典文件", arrayPath);
}

TBanksCodeDict::TBanksCodeDict() : TBaseCodeDictEx("开户银行字典", "khyhGz") {}

int TBanksCodeDict::PraseGzxx(const std::string& arrayPath) {
    KV_TRACE("TBanksCodeDict.PraseGzxx");
    try {
        Clear();
        LogUpdate();
        const nlohmann::json config = GetConfigJSonEx(dictType_, Context().GetKJYWRID());
        if (config.is_null()) return -1;
        const nlohmann::json* list = JsonArray(config, arrayPath);
        if (!list) {
            SetError(1, "解析开户银行信息文件异常，请联系主管税务机关。");
            LogErrorFmt("TBanksCodeDict.PraseGzxx 节点【%s】缺失或不是数组类型。", {arrayPath});
            return -1;
        }
        AppendInUse(*list);
        return 0;
    } catch (const std::exception& e) {
        return Failed("TBanksCodeDict.PraseGzxx", e);
    }
}

}  // namespace kv
