#include "f_XTCSCodeDictImpl.h"

#include "f_SDXMCodeDictImpl.h"

namespace kv {

// ---- System parameters -------------------------------------------------------------------

TXTCSCodeDict::TXTCSCodeDict() : TBaseCodeDict("系统参数字典", "xtcsGz", "dm", "mc") {}

void TXTCSCodeDict::Clear() {
    TBaseCodeDict::Clear();
    SecondTexts.Clear();
    NRTexts.Clear();
}

int TXTCSCodeDict::DoUpdateDict(int) {
    KV_TRACE("TXTCSCodeDict.DoUpdateDict");
    try {
        return LoadParameters();
    } catch (const std::exception& e) {
        LogMethodError("TXTCSCodeDict.DoUpdateDict", e);
        return -1;
    }
}

int TXTCSCodeDict::LoadParameters() {
    KV_TRACE("TXTCSCodeDict.PraseGzxx");
    try {
        Clear();
        LogUpdate();
        // Filing is not forced: the one parameter the client knows.
        Codes.Add("qzsbbs");
        Names.Add("强制申报标识");
        SecondTexts.Add("");
        NRTexts.Add("N");
        return 0;
    } catch (const std::exception& e) {
        return Failed("TXTCSCodeDict.PraseGzxx", e);
    }
}

std::string TXTCSCodeDict::GetNRByCode(const std::string& code) {
    KV_TRACE("TXTCSCodeDict.GetNRByCode");
    try {
        const int i = Codes.IndexOf(code);
        return NRTexts.InRange(i) ? NRTexts[i] : std::string();
    } catch (const std::exception& e) {
        Failed("TXTCSCodeDict.GetNRByCode", e);
        return {};
    }
}

// ---- Summary filing --------------------------------------------------------------------------

namespace {

// The items an issued group stands for, besides itself.
struct TGroupItems {
    const char* Group;
    std::vector<const char*> Items;
};

const TGroupItems kGroupItems[] = {
    {"0100", {"0101", "0102", "0103", "0104", "0105", "0106", "0107", "0108", "0109", "0110", "0112", "0113", "0111",
              "0114"}},
    {"0400", {"0401", "0402", "0403", "0499"}},
    {"0500", {"0500"}},
    {"0600", {"0600"}},
};

}  // namespace

THZSBKTXXCodeDict::THZSBKTXXCodeDict() : TBaseCodeDict("汇总申报开通信息", "hzsbktxx", "sdxm") {}

int THZSBKTXXCodeDict::DoUpdateDict(int) {
    return RunLoad("THZSBKTXXCodeDict.DoUpdateDict", [this] { return PraseGzxx("hzsbktxxLb"); });
}

std::string THZSBKTXXCodeDict::GetConfigJOSNBySelf(const std::string& typeId, int agent) {
    KV_TRACE("THZSBKTXXCodeDict.GetConfigJOSNBySelf");
    try {
        IPtr<IDBMechanism> db = Context().GetDBMechanism();
        IPtr<IDBQuery> query = db ? db->NewQuery() : nullptr;
        if (!query || !query->OpenSQL(FormatSQL("SELECT GZXX FROM PZB_NEW WHERE LXID=%q AND Kjywrid=%d ", {typeId, agent}))) {
            LogDebugFmt("查询企业[%d]的[%s]类型信息出错，请检查！", {agent, typeId});
            return {};
        }
        struct TCloser {
            IDBQuery* q;
            ~TCloser() { q->Close(); }
        } closer{query.get()};
        if (query->Eof()) {
            LogDebugFmt("企业[%d]的[%s]类型信息不存在，请检查！", {agent, typeId});
            return {};
        }
        return query->GetFields()->GetField(0)->GetAsString();
    } catch (const std::exception& e) {
        LogMethodError("THZSBKTXXCodeDict.GetConfigJOSNBySelf", e);
        return {};
    }
}

int THZSBKTXXCodeDict::PraseGzxx(const std::string& arrayPath) {
    KV_TRACE("THZSBKTXXCodeDict.PraseGzxx");
    try {
        Clear();
        LogUpdate();
        const nlohmann::json config =
            ParseJsonObject(Trim(GetConfigJOSNBySelf(dictType_, Context().GetKJYWRID())));
        if (config.is_null()) {
            LogError("字典未下发！");
            return -1;
        }
        const nlohmann::json* list = JsonArray(config, arrayPath);
        if (!list) return -1;
        const auto nameOf = [](const std::string& code) { return TSDXMCodeDict::ItemName(code); };
        for (const nlohmann::json& element : *list) {
            const std::string code = element.is_string() ? element.get<std::string>() : element.dump();
            const std::string name = nameOf(code);
            Append(code, name, name);
            for (const TGroupItems& group : kGroupItems) {
                if (code != group.Group) continue;
                for (const char* item : group.Items) Append(item, nameOf(item), nameOf(item));
            }
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("THZSBKTXXCodeDict.PraseGzxx", e);
    }
}

// ---- App addresses -----------------------------------------------------------------------------

TKVAPPDownLoadUrlCodeDict::TKVAPPDownLoadUrlCodeDict() : TBaseCodeDict("PellAPP下载地址编码字典", "AppDownLoad") {}

int TKVAPPDownLoadUrlCodeDict::DoUpdateDict(int) {
    KV_TRACE("TKVAPPDownLoadUrlCodeDict.DoUpdateDict");
    try {
        const std::string text = GetConfigDat(dictType_);
        if (text.empty()) {
            LogError("TKVAPPDownLoadUrlCodeDict.DoUpdateDict 文件不存在或内容为空。");
            return -1;
        }
        const nlohmann::json config = ParseJsonObject(text);
        if (config.is_null()) throw Exception("下载地址不是JSON对象");
        Codes.Add(JsonMemberText(config, "AppUrl"));
        Names.Add(JsonMemberText(config, "WebUrl"));
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TKVAPPDownLoadUrlCodeDict.DoUpdateDict", e);
        return -1;
    }
}

}  // namespace kv
