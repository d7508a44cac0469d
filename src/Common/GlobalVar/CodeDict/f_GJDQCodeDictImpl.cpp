#include "f_GJDQCodeDictImpl.h"

#include <pugixml.hpp>

#include <filesystem>

namespace kv {
namespace {

constexpr const char* kTaiwanShortName = "中国台湾";

bool IsRegularFile(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

// ---- Countries and regions -------------------------------------------------------------

TGJDQCodeDict::TGJDQCodeDict() : TBaseCodeDict("国家或地区", "gjhdqGz", "gjdm", "gjmc", "gjjc") {}

int TGJDQCodeDict::DoUpdateDict(int) {
    return RunLoad("TGJDQCodeDict.DoUpdateDict", [this] {
        if (PraseGzxx("gjhdqxxLb") != 0) return -1;
        const int taiwan = Codes.IndexOf(TaiwanCode);
        if (taiwan < 0) throw Exception(Format("国籍或地区文件中没有代码[%s]", {TaiwanCode}));
        // The short name is fixed, whatever the file writes.
        Extras.Set(taiwan, kTaiwanShortName);
        ChinaName = GetExtraByCode(ChinaCode).Text();
        HongKongName = GetExtraByCode(HongKongCode).Text();
        MacaoName = GetExtraByCode(MacaoCode).Text();
        TaiwanName = GetExtraByCode(TaiwanCode).Text();
        return 0;
    });
}

int TGJDQCodeDict::PraseGzxx(const std::string& arrayPath) {
    KV_TRACE("TGJDQCodeDict.PraseGzxx");
    return PraseFileList("TGJDQCodeDict.PraseGzxx", "国籍或地区文件", arrayPath);
}

bool TGJDQCodeDict::IsChineseRegion(const std::string& code) {
    return code == ChinaCode || code == HongKongCode || code == MacaoCode || code == TaiwanCode;
}

bool TGJDQCodeDict::IsChineseRegionByName(const std::string& name) {
    return IsChineseRegion(GetCodeByName(name).Text());
}

std::string TGJDQCodeDict::GetNamesForZZLX(const std::string& zzlx) {
    const auto filtered = [&](auto keep) {
        std::vector<std::string> names;
        for (const std::string& e : Extras.Items())
            if (keep(e)) names.push_back(e);
        return CrLfText(names);
    };
    constexpr const char* kHongKong = "中国香港";
    constexpr const char* kMacao = "中国澳门";
    // Permits of Hong Kong and Macao residents.
    if (zzlx == "210" || zzlx == "237")
        return filtered([&](const std::string& e) { return e == kMacao || e == kHongKong; });
    // Foreign documents.
    if (zzlx == "208" || zzlx == "233")
        return filtered([&](const std::string& e) {
            return e != kMacao && e != kHongKong && e != kTaiwanShortName && e != "中国";
        });
    return Extras.Text();
}

// ---- Administrative divisions ---------------------------------------------------------------

TXZQHDMCodeDict::TXZQHDMCodeDict() : TBaseCodeDict("行政区划代码", "9007") {}

int TXZQHDMCodeDict::DoUpdateDict(int) {
    return RunLoad("TXZQHDMCodeDict.DoUpdateDict", [this] {
        // A second load appends the file again, as it always did.
        const std::string file =
            (std::filesystem::path(Context().GetReportsPath()) / "CantonCode4.dat").string();
        if (!IsRegularFile(file)) return 0;
        // Kept in the 8-bit code page: four digits, then the name.
        for (const std::string& raw : SplitString(LoadStringFromFile(file), '\n')) {
            const std::string line = TrimRight(raw);
            if (line.empty()) continue;
            const std::string name = GbkToUtf8(line.size() > 4 ? line.substr(4) : std::string());
            Append(line.substr(0, 4), name, name);
        }
        return 0;
    });
}

std::string TXZQHDMCodeDict::GetFullName(const std::string& code) {
    const std::string province = GetNameByCode(code.substr(0, 2) + "00").Text();
    return Trim(province + "  " + GetNameByCode(code.substr(0, 4)).Text());
}

// ---- Treaty rates ----------------------------------------------------------------------------

TXDSLCodeDict::TXDSLCodeDict() : TCodeDict("协定税率", "ssxdGz") {}

void TXDSLCodeDict::Clear() {
    TCodeDict::Clear();
    Records.clear();
}

int TXDSLCodeDict::DoUpdateDict(int) {
    return RunLoad("TXDSLCodeDict.DoUpdateDict", [this] {
        Clear();
        LogUpdate();
        const std::vector<std::string> royalties = {"5.00", "6.00",  "7.00",  "7.50",  "8.00",
                                                    "9.00", "10.00", "12.50", "15.00", "25.00"};
        const std::vector<std::string> investment = {"0.00", "5.00", "7.00", "7.50", "8.00", "10.00", "15.00", "20.00"};
        Records.push_back({"0600", "", "", royalties});
        Records.push_back({"0707", "", "", investment});
        for (const char* item : {"0701", "0702", "0703", "0704", "0705", "0706", "0707", "0708", "0799", "0709"})
            Records.push_back({item, "", "", investment});
        return 0;
    });
}

const TXDSLRecord* TXDSLCodeDict::Find(const std::string& itemCode, const std::string& period) const {
    const TXDSLRecord* found = nullptr;
    for (const TXDSLRecord& r : Records) {
        if (!r.ItemCode.empty() && r.ItemCode != itemCode) continue;
        const std::string from = r.ValidFrom.substr(0, 4), to = r.ValidTo.substr(0, 4);
        if (!from.empty() && from > period) continue;
        if (!to.empty() && to < period) continue;
        found = &r;
        // A record bound in every way decides; otherwise the last one does.
        if (!r.ItemCode.empty() && !r.ValidFrom.empty() && !r.ValidTo.empty()) break;
    }
    return found;
}

TDictText TXDSLCodeDict::GetRatesCommaText(const std::string& itemCode, const std::string& period) {
    const TXDSLRecord* r = Find(itemCode, period);
    return r ? TDictText(JoinStrings(r->Rates, ",")) : TDictText();
}

TDictText TXDSLCodeDict::GetRatesText(const std::string& itemCode, const std::string& period) {
    const TXDSLRecord* r = Find(itemCode, period);
    return r ? TDictText(CrLfText(r->Rates)) : TDictText();
}

int TXDSLCodeDict::IndexOfRate(const std::string& rate, const std::string& itemCode, const std::string& period) {
    const TXDSLRecord* r = Find(itemCode, period);
    if (!r) return 0;
    for (size_t i = 0; i < r->Rates.size(); ++i)
        if (SameText(r->Rates[i], rate)) return int(i);
    return -1;
}

// ---- Field hints -------------------------------------------------------------------------------

TFollowHelpCodeDict::TFollowHelpCodeDict() : TBaseCodeDict("跟随式帮助", "") {}

int TFollowHelpCodeDict::DoUpdateDict(int) {
    return RunLoad("TFollowHelpCodeDict.DoUpdateDict",
                   [this] { return ReLoadDict(ConfigFile("FollowHelp")); });
}

int TFollowHelpCodeDict::ReLoadDict(const std::string& fileName) {
    KV_TRACE("TFollowHelpCodeDict.ReLoadDict");
    try {
        Clear();
        FileName = fileName;
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_file(fileName.c_str());
        if (!parsed) throw EFileError(Format("跟随式帮助文件[%s]无法读取：%s", {fileName, parsed.description()}));
        for (const pugi::xml_node& field : doc.document_element().children()) {
            if (field.type() != pugi::node_element) continue;
            std::string hint = field.attribute("Hint").value();
            for (const pugi::xml_node& child : field.children()) {
                const std::string own = child.attribute("Hint").value();
                if (child.type() == pugi::node_element && !own.empty()) {
                    hint = own;
                    break;
                }
            }
            Append(field.attribute("PropName").value(), hint, field.attribute("Caption").value());
        }
        Loaded = true;
        return 0;
    } catch (const std::exception& e) {
        return Failed("TFollowHelpCodeDict.ReLoadDict", e);
    }
}

TDictText TFollowHelpCodeDict::HintByPropName(const std::string& propName, const std::string& prefix) {
    try {
        if (!Loaded) return std::string();
        if (!prefix.empty()) {
            TDictText hint = GetNameByCode(prefix + "_" + propName);
            if (!hint.Text().empty()) return hint;
        }
        return GetNameByCode(propName);
    } catch (const std::exception& e) {
        LogMethodError("TFollowHelpCodeDict.HintByPropName", e);
        return {};
    }
}

int TFollowHelpCodeDict::SetPropNameByCaption(const std::string& caption, const std::string& propName) {
    const int i = IndexOfExtra(caption);
    if (i < 0) return -1;
    // Only the columns the user defines take another property.
    if (Codes[i].find("ZDYL") == std::string::npos) return 0;
    Codes.Set(i, propName);
    return 0;
}

int TFollowHelpCodeDict::Save() {
    KV_TRACE("TFollowHelpCodeDict.Save");
    if (FileName.empty()) return -1;
    try {
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_file(FileName.c_str());
        if (!parsed) throw EFileError(Format("跟随式帮助文件[%s]无法读取：%s", {FileName, parsed.description()}));
        int i = 0;
        for (pugi::xml_node field : doc.document_element().children()) {
            if (field.type() != pugi::node_element) continue;
            if (Codes.InRange(i) && !Codes[i].empty()) {
                pugi::xml_attribute prop = field.attribute("PropName");
                if (!prop) prop = field.append_attribute("PropName");
                prop.set_value(Codes[i].c_str());
            }
            ++i;
        }
        Loaded = true;
        if (!doc.save_file(FileName.c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
            throw EFileError(Format("无法写入文件[%s]", {FileName}));
        return 0;
    } catch (const std::exception& e) {
        return Failed("TFollowHelpCodeDict.Save", e);
    }
}

}  // namespace kv
