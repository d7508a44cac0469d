#include "f_ParamText.h"

#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_IniFiles.h"

namespace kv::appmain {
namespace {

// An item's name (before its first "="; empty without one) and value.
void SplitItem(const std::string& item, std::string& name, std::string& value) {
    const size_t eq = item.find('=');
    name = eq == std::string::npos ? std::string() : item.substr(0, eq);
    value = eq == std::string::npos ? item : item.substr(eq + 1);
}

}  // namespace

std::string EncodeParamValue(const std::string& text) {
    return StringReplace(StringReplace(text, "=", "&eq%"), ";", "&lim%");
}

std::string DecodeParamValue(const std::string& text) {
    return StringReplace(StringReplace(text, "&eq%", "="), "&lim%", ";");
}

std::string GetParamValue(const std::string& text, const std::string& name) {
    std::string itemName, value;
    for (size_t pos = 0;;) {
        const size_t semi = text.find(';', pos);
        SplitItem(text.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos), itemName, value);
        const bool match = SameText(itemName, name);
        if (semi == std::string::npos) return match ? DecodeParamValue(value) : std::string();
        if (match && !value.empty()) return DecodeParamValue(value);
        pos = semi + 1;
    }
}

std::string SetParamValue(const std::string& text, const std::string& name, const std::string& value) {
    const std::string encoded = EncodeParamValue(value);
    if (text.empty()) return name + "=" + encoded;
    std::vector<std::string> items;
    SplitText(text, items, ';');
    for (size_t i = 0; i < items.size(); ++i) {
        std::string itemName, itemValue;
        SplitItem(items[i], itemName, itemValue);
        if (!SameText(itemName, name)) continue;
        items[i] = itemName + "=" + encoded;
        std::string rebuilt;
        for (const std::string& item : items) rebuilt += item + ";";
        return rebuilt;
    }
    return text + (text.back() == ';' ? "" : ";") + name + "=" + encoded;
}

void SplitText(const std::string& text, std::vector<std::string>& list, char separator) {
    for (const std::string& piece : SplitString(text, separator))
        if (!piece.empty()) list.push_back(piece);
}

std::string ReplaceParamValue(const std::string& text, const std::string& name, const std::string& value) {
    const std::string t = Trim(text);
    const std::string n = EncodeParamValue(name), v = EncodeParamValue(value);
    if (n.empty()) return t;
    if (t.empty()) return n + "=" + v;
    const std::string s = ";" + t, upper = UpperCase(s), key = ";" + UpperCase(n);
    size_t at = upper.find(key + "=");
    for (size_t from = 0; at == std::string::npos;) {
        const size_t bare = upper.find(key, from);
        if (bare == std::string::npos) break;
        const size_t after = bare + key.size();
        if (after == upper.size() || upper[after] == ';') at = bare;
        from = bare + 1;
    }
    if (at == std::string::npos) return t + (t.back() == ';' ? "" : ";") + n + "=" + v;
    const size_t end = s.find(';', at + 1);
    return s.substr(1, at) + n + "=" + v + (end == std::string::npos ? std::string() : s.substr(end));
}

std::string TIniUtil::ReadString(const std::string& fileName, const std::string& section, const std::string& ident,
                                 const std::string& def) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return def;
    TMemIniFile ini;
    ini.SetText(LoadStringFromFile(fileName));
    return ini.ReadString(section, ident, def);
}

}  // namespace kv::appmain
