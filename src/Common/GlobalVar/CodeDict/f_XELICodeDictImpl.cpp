#include "f_XELICodeDictImpl.h"

#include <filesystem>

namespace kv {

TXELICodeDict::TXELICodeDict() : TBaseCodeDictEx("学历", "xlGz") {}

int TXELICodeDict::PraseGzxx(const std::string& arrayPath) {
    KV_TRACE("TXELICodeDict.PraseGzxx");
    try {
        Clear();
        LogUpdate();
        const std::string file = ConfigFile(dictType_);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            SetError(1, "学历字典文件丢失，请联系主管税务机关。");
            LogErrorFmt("TXELICodeDict.PraseGzxx 文件：%s不存在。", {file});
            return -1;
        }
        const nlohmann::json config = ParseJsonObject(LoadStringFromFile(file));
        if (config.is_null()) {
            SetError(1, "解析学历字典文件异常，请联系主管税务机关。");
            LogErrorFmt("TXELICodeDict.PraseGzxx 文件：%s不是有效的JSon格式。", {file});
            return -1;
        }
        const nlohmann::json* list = JsonArray(config, arrayPath);
        if (!list) {
            SetError(1, "解析学历字典文件异常，请联系主管税务机关。");
            LogErrorFmt("TXELICodeDict.PraseGzxx 节点【%s】缺失或不是数组类型。", {arrayPath});
            return -1;
        }
        for (const nlohmann::json& item : *list) {
            std::string name = JsonMemberText(item, NameKey);
            std::string extra = ExtraKey.empty() ? name : JsonMemberText(item, ExtraKey);
            Append(JsonMemberText(item, CodeKey), std::move(name), std::move(extra));
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TXELICodeDict.PraseGzxx", e);
    }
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
