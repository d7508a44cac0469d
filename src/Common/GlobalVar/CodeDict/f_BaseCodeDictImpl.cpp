#include "f_BaseCodeDictImpl.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "f_JsonLimit.h"
#include "f_CommonImpl.h"
#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

// ===== Context ====================================================================

namespace {
std::mutex g_contextMu;
std::shared_ptr<ICodeDictContext> g_context;
}  // namespace

std::shared_ptr<ICodeDictContext> CurrentCodeDictContext() {
    std::lock_guard<std::mutex> g(g_contextMu);
    return g_context;
}

void SetCodeDictContext(std::shared_ptr<ICodeDictContext> context) {
    std::lock_guard<std::mutex> g(g_contextMu);
    g_context = std::move(context);
}

std::string ICodeDictContext::GetReportsPath() { return GetGlobalSubAppInfo()->GetReportsPath(); }
std::string ICodeDictContext::GetSDNF() { return GetGlobalSystemBusinessInfo()->GetSDNF(); }
bool ICodeDictContext::UserSectionExists(const std::string& section) {
    return GetGlobalUserConfig()->SectionExists(section);
}
std::string ICodeDictContext::ReadUserValue(const std::string& section, const std::string& key,
                                            const std::string& def) {
    return GetGlobalUserConfig()->ReadValue(section, key, def);
}
void ICodeDictContext::WriteUserValue(const std::string& section, const std::string& key, const std::string& value) {
    GetGlobalUserConfig()->WriteValue(section, key, value);
}
void ICodeDictContext::EraseUserSection(const std::string& section) { GetGlobalUserConfig()->EraseSection(section); }

// ===== THashedStringList ============================================================

void THashedStringList::Add(std::string text) {
    index_.try_emplace(UpperCase(text), Count());
    items_.push_back(std::move(text));
}

void THashedStringList::Set(int i, std::string text) {
    std::vector<std::string> items = std::move(items_);
    items[size_t(i)] = std::move(text);
    Clear();
    for (std::string& s : items) Add(std::move(s));
}

void THashedStringList::Clear() {
    items_.clear();
    index_.clear();
}

int THashedStringList::IndexOf(std::string_view text) const {
    const auto it = index_.find(UpperCase(text));
    return it == index_.end() ? -1 : it->second;
}

std::string THashedStringList::Text() const {
    std::string text;
    for (const std::string& s : items_) (text += s) += "\r\n";
    return text;
}

// ===== JSON ============================================================================

std::string JsonMemberText(const nlohmann::json& object, const std::string& key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

nlohmann::json ParseJsonObject(std::string_view text) {
    nlohmann::json j = ParseJsonLimited(text);
    return j.is_object() ? j : nlohmann::json();
}

const nlohmann::json* JsonArray(const nlohmann::json& object, const std::string& name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(name);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

std::string CrLfText(const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& s : texts) (text += s) += "\r\n";
    return text;
}

namespace {
std::vector<std::string> Lines(const std::string& list) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find("\r\n", at);
        if (end == std::string::npos) end = list.size();
        lines.push_back(list.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}
}  // namespace

std::string AtSamePosition(const std::string& searchList, const std::string& text, const std::string& resultList) {
    const std::vector<std::string> search = Lines(searchList);
    for (size_t i = 0; i < search.size(); ++i) {
        if (!SameText(search[i], text)) continue;
        const std::vector<std::string> result = Lines(resultList);
        return i < result.size() ? result[i] : std::string();
    }
    return {};
}

// ===== Revision ======================================================================

namespace {
// Never 0, so a reader's 0 means nothing worked out yet.
std::atomic<uint64_t> g_revision{1};
}  // namespace

uint64_t CodeDictsRevision() { return g_revision.load(std::memory_order_acquire); }
void MoveCodeDictsRevision() { g_revision.fetch_add(1, std::memory_order_acq_rel); }

// ===== TCodeDict ======================================================================

TCodeDict::TCodeDict(std::string dictName, std::string dictType)
    : dictName_(std::move(dictName)),
      dictType_(std::move(dictType)),
      errorInfo_(New<TErrorInfo>()),
      context_(CurrentCodeDictContext()) {}

int TCodeDict::UpdateDict(int mode) {
    KV_TRACE("TCodeDict.UpdateDict");
    // However the load ends: a failed one may have cleared the lists.
    struct TMoved {
        ~TMoved() { MoveCodeDictsRevision(); }
    } moved;
    try {
        return DoUpdateDict(mode) == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TCodeDict.UpdateDict", e);
    }
}

void TCodeDict::Clear() {
    errorInfo_->Clear();
    MoveCodeDictsRevision();
}

ICodeDictContext& TCodeDict::Context() {
    if (!context_) throw Exception("编码字典的运行环境尚未设置");
    return *context_;
}

void TCodeDict::SetError(int code, const std::string& msg) { errorInfo_->SetError(code, msg); }

int TCodeDict::Failed(const char* method, const std::exception& e) {
    const std::string text = std::string("[") + method + "]" + e.what();
    LogError(text);
    SetError(1000001, text);
    return -1;
}

int TCodeDict::RunLoad(const char* method, const std::function<int()>& load) {
    KV_TRACE(method);
    try {
        return load() == 0 ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed(method, e);
    }
}

void TCodeDict::LogUpdate() const { LogDebugFmt("更新编码字典[%s] 类型ID[%s]", {dictName_, dictType_}); }

std::string TCodeDict::GetConfigJOSN(const std::string& typeId, int agent) {
    KV_TRACE("TCodeDict.GetConfigJOSN");
    try {
        IPtr<IDBMechanism> db = Context().GetDBMechanism();
        IPtr<IDBQuery> query = db ? db->NewQuery() : nullptr;
        if (!query) {
            LogDebugFmt("查询企业[%d]的[%s]类型信息出错，请检查！", {agent, typeId});
            return {};
        }
        struct TCloser {
            IDBQuery* q;
            ~TCloser() { q->Close(); }
        } closer{query.get()};
        const auto firstGZXX = [&](const std::string& sql, bool& opened) -> TDictText {
            query->Close();
            opened = query->OpenSQL(sql);
            if (!opened || query->Eof()) return {};
            return query->GetFields()->GetField(0)->GetAsString();
        };
        bool opened = false;
        TDictText gzxx =
            firstGZXX(FormatSQL("SELECT GZXX FROM PZB_NEW WHERE LXID=%q AND Kjywrid=%d ", {typeId, agent}), opened);
        if (opened && !gzxx) {
            // A row of another type means the server did not issue this one.
            if (firstGZXX(FormatSQL("SELECT GZXX FROM PZB_NEW WHERE Kjywrid=%d ", {agent}), opened)) return {};
        }
        if (!opened) {
            LogDebugFmt("查询企业[%d]的[%s]类型信息出错，请检查！", {agent, typeId});
            return {};
        }
        if (gzxx) return *gzxx;
        gzxx = firstGZXX(FormatSQL("SELECT GZXX FROM PZB_NEW WHERE LXID=%q AND GXSJ IN "
                                   "(SELECT MAX(GXSJ) FROM PZB_NEW WHERE LXID=%q)",
                                   {typeId, typeId}),
                         opened);
        if (!opened)
            LogDebugFmt("查询[%s]类型信息出错，请检查！", {typeId});
        else if (!gzxx)
            LogDebugFmt("企业[%d]的[%s]类型信息不存在，请检查！", {agent, typeId});
        return gzxx.Text();
    } catch (const std::exception& e) {
        LogMethodError("TCodeDict.GetConfigJOSN", e);
        return {};
    }
}

std::string TCodeDict::ConfigFile(const std::string& name) {
    return (std::filesystem::path(Context().GetConfigsPath()) / (name + ".dat")).string();
}

nlohmann::json TCodeDict::GetConfigJSonEx(const std::string& name, int agent) {
    KV_TRACE("TCodeDict.GetConfigJSonEx");
    try {
        const std::string file = ConfigFile(name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            nlohmann::json j = ParseJsonObject(LoadStringFromFile(file));
            if (!j.is_null()) return j;
        }
        const std::string text = GetConfigJOSN(name, agent);
        return text.empty() ? nlohmann::json() : ParseJsonObject(text);
    } catch (const std::exception& e) {
        LogMethodError("TCodeDict.GetConfigJSonEx", e);
        return {};
    }
}

bool TCodeDict::ReadSealedFile(const std::string& fileName, std::string& text) {
    IPtr<IBaseFuncs> funcs = Context().GetBaseFuncs();
    const std::string temp = funcs->NewTempFileName(".~tmp");
    if (temp.empty()) return false;
    struct TRemover {
        const std::string& name;
        ~TRemover() {
            std::error_code ec;
            std::filesystem::remove(name, ec);
        }
    } remover{temp};
    if (!funcs->UnsealFile(fileName, temp, Context().GetDataFileKey())) return false;
    text = LoadStringFromFile(temp);
    return true;
}

std::string TCodeDict::GetConfigDat(const std::string& name) {
    try {
        std::string text;
        return ReadSealedFile(ConfigFile(name), text) ? text : std::string();
    } catch (const std::exception& e) {
        LogMethodError("TCodeDict.GetConfigDat", e);
        return {};
    }
}

// ===== TBaseCodeDict ===================================================================

TBaseCodeDict::TBaseCodeDict(std::string dictName, std::string dictType, std::string codeKey, std::string nameKey,
                             std::string extraKey)
    : TCodeDict(std::move(dictName), std::move(dictType)),
      CodeKey(std::move(codeKey)),
      NameKey(std::move(nameKey)),
      ExtraKey(std::move(extraKey)) {}

void TBaseCodeDict::Clear() {
    TCodeDict::Clear();
    Codes.Clear();
    Names.Clear();
    Extras.Clear();
}

TDictText TBaseCodeDict::At(const THashedStringList& column, int i) {
    return column.InRange(i) ? TDictText(column[i]) : TDictText();
}

TDictText TBaseCodeDict::GetCodeByName(const std::string& name) { return At(Codes, Names.IndexOf(name)); }

TDictText TBaseCodeDict::GetNameByCode(const std::string& code) { return At(Names, Codes.IndexOf(code)); }

std::string TBaseCodeDict::GetCodeByText(const std::string& text) {
    int i = Names.IndexOf(text);
    if (i < 0) i = Extras.IndexOf(text);
    return At(Codes, i).Text();
}

TDictText TBaseCodeDict::GetExtraByCode(const std::string& code) { return At(Extras, Codes.IndexOf(code)); }

TDictText TBaseCodeDict::ConvertCodeName(const std::string& text) {
    int i = Names.IndexOf(text);
    if (i < 0) i = Extras.IndexOf(text);
    if (i >= 0) return At(Codes, i);
    return At(Names, Codes.IndexOf(text));
}

void TBaseCodeDict::Append(std::string code, std::string name, std::string extra) {
    Codes.Add(std::move(code));
    Names.Add(std::move(name));
    Extras.Add(std::move(extra));
}

int TBaseCodeDict::DoUpdateDict(int) {
    Clear();
    SetError(2000005, Format("编码字典[%s]配置文件不存在！", {dictName_}));
    return -1;
}

int TBaseCodeDict::PraseGzxx(const std::string& arrayPath) {
    KV_TRACE("TBaseCodeDict.PraseGzxx");
    try {
        Clear();
        LogUpdate();
        const int agent = Context().GetKJYWRID();
        const nlohmann::json config = ParseJsonObject(Trim(GetConfigJOSN(dictType_, agent)));
        if (config.is_null()) {
            LogError("字典未下发！");
            return -1;
        }
        const auto list = config.find(arrayPath);
        if (list == config.end() || !list->is_array()) return -1;
        AppendAll(*list);
        return 0;
    } catch (const std::exception& e) {
        return Failed("TBaseCodeDict.PraseGzxx", e);
    }
}

int TBaseCodeDict::PraseFileList(const char* method, const std::string& fileNoun, const std::string& arrayPath) {
    try {
        Clear();
        LogUpdate();
        const std::string file = ConfigFile(dictType_);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            SetError(1, fileNoun + "丢失，请联系主管税务机关。");
            LogErrorFmt(std::string(method) + " 文件：%s不存在。", {file});
            return -1;
        }
        const nlohmann::json config = ParseJsonObject(LoadStringFromFile(file));
        const nlohmann::json* list = config.is_null() ? nullptr : JsonArray(config, arrayPath);
        if (!list) {
            SetError(1, "解析" + fileNoun + "异常，请联系主管税务机关。");
            if (config.is_null()) LogErrorFmt(std::string(method) + " 文件：%s不是有效的JSon格式。", {file});
            else LogErrorFmt(std::string(method) + " 节点【%s】缺失或不是数组类型。", {arrayPath});
            return -1;
        }
        AppendAll(*list);
        return 0;
    } catch (const std::exception& e) {
        return Failed(method, e);
    }
}

void TBaseCodeDict::AppendAll(const nlohmann::json& list) {
    for (const nlohmann::json& item : list) {
        std::string name = JsonMemberText(item, NameKey);
        std::string extra = ExtraKey.empty() ? name : JsonMemberText(item, ExtraKey);
        Append(JsonMemberText(item, CodeKey), std::move(name), std::move(extra));
    }
}

// ===== TBaseCodeDictEx ===================================================================

TBaseCodeDictEx::TBaseCodeDictEx(std::string dictName, std::string dictType)
    : TBaseCodeDict(std::move(dictName), std::move(dictType), "dm", "mc") {}

void TBaseCodeDictEx::Clear() {
    TBaseCodeDict::Clear();
    InUseCodes.Clear();
    InUseNames.Clear();
}

int TBaseCodeDictEx::DoUpdateDict(int) {
    return RunLoad("TBaseCodeDictEx.DoUpdateDict", [this] { return PraseGzxx(ArrayName); });
}

void TBaseCodeDictEx::AppendInUse(const nlohmann::json& list) {
    for (const nlohmann::json& item : list) {
        if (UpperCase(Trim(JsonMemberText(item, InUseKey))) != InUseValue) continue;
        std::string code = Trim(JsonMemberText(item, CodeKey));
        std::string name = Trim(JsonMemberText(item, NameKey));
        std::string extra = ExtraKey.empty() ? name : Trim(JsonMemberText(item, ExtraKey));
        InUseCodes.Add(code);
        InUseNames.Add(name);
        Append(std::move(code), std::move(name), std::move(extra));
    }
}

int TBaseCodeDictEx::PraseGzxx(const std::string& arrayPath) {
    KV_TRACE("TBaseCodeDictEx.PraseGzxx");
    try {
        Clear();
        LogUpdate();
        const nlohmann::json config = ParseJsonObject(Trim(GetConfigJOSN(dictType_, Context().GetKJYWRID())));
        if (config.is_null()) {
            LogError("字典未下发！");
            return -1;
        }
        const nlohmann::json* list = JsonArray(config, arrayPath);
        if (!list) return -1;
        AppendInUse(*list);
        return 0;
    } catch (const std::exception& e) {
        return Failed("TBaseCodeDictEx.PraseGzxx", e);
    }
}

}  // namespace kv
