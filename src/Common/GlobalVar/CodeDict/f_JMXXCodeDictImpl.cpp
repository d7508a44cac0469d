#include "f_JMXXCodeDictImpl.h"

#include <filesystem>

namespace kv {
namespace {

constexpr const char* kTreatyNatureName = "我国对外签订的避免双重征税协定及内地对香港和澳门签订的避免双重征税安排";

bool InForce(const nlohmann::json& element) {
    return SameText(JsonMemberText(element, "yxbz"), "Y") && SameText(JsonMemberText(element, "xybz"), "Y");
}

}  // namespace

bool ReadJMXXRow(const nlohmann::json& element, TJMXXRow& row) {
    row = {};
    row.Code = JsonMemberText(element, "jmsxdm");
    row.Name = JsonMemberText(element, "jmsxmc");
    const nlohmann::json* natures = JsonArray(element, "jmxzLb");
    if (!natures) throw Exception(Format("减免事项[%s]缺少减免性质列表", {row.Code}));
    for (const nlohmann::json& nature : *natures) {
        const std::string code = JsonMemberText(nature, "jmxzdm") + "\r\n";
        const std::string name = JsonMemberText(nature, "jmxzmc") + "\r\n";
        row.NatureCodes += code;
        row.NatureNames += name;
        const std::string flag = JsonMemberText(nature, "yxbz");
        if (flag.empty() || flag == "Y") {
            row.ValidNatureCodes += code;
            row.ValidNatureNames += name;
        }
    }
    return !row.Code.empty() && !natures->empty();
}

TJMXXCodeDict::TJMXXCodeDict()
    : context_(CurrentCodeDictContext()),
      treatyRows_{{
          {&DividendCode, "SXA031900436", "税收协定减免股息所得个人所得税", "0005135401"},
          {&InterestCode, "SXA031900438", "税收协定减免利息所得个人所得税", "0005135501"},
          {&RoyaltyCode, "SXA031900440", "税收协定减免特许权使用费所得个人所得税", "0005135601"},
      }} {
    Update("");
}

std::string TJMXXCodeDict::ConfigFile(const std::string& name) const {
    if (!context_) throw Exception("编码字典的运行环境尚未设置");
    return (std::filesystem::path(context_->GetConfigsPath()) / (name + ".dat")).string();
}

bool TJMXXCodeDict::ReadFile(const std::string& file, nlohmann::json& config) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Loaded = false;
        LogErrorFmt("TJMXXCodeDict.Update 文件：%s不存在。", {file});
        return false;
    }
    config = ParseJsonObject(LoadStringFromFile(file));
    return true;
}

void TJMXXCodeDict::Update(const std::string& period) {
    try {
        LogDebugFmt("更新编码字典[%s] 类型ID[%s]", {"减免信息", "jmxxGz"});
        if (!context_) throw Exception("编码字典的运行环境尚未设置");
        const std::string month = context_->GetSDYF();
        const std::string reference = period.empty() ? month : period;
        nlohmann::json config;
        if (!ReadFile(ConfigFile("jmxxGz"), config)) return;
        const nlohmann::json* list = JsonArray(config, "jmxxLb");
        if (!list) throw Exception("减免信息文件缺少减免事项列表[jmxxLb]");
        Loaded = !list->empty() && reference >= MinPeriod;
        Items.clear();
        for (const nlohmann::json& element : *list) {
            TJMXXRow row;
            if (ReadJMXXRow(element, row)) Items.push_back(std::move(row));
        }
        // The treaties in force changed with 2020.
        if (!ReadFile(ConfigFile(month > "201912" ? "ssxdGz_2020" : "ssxdGz"), config)) return;
        LoadTreaties(config);
    } catch (const std::exception& e) {
        Loaded = false;
        LogMethodError("TJMXXCodeDict.Update", e);
    }
}

void TJMXXCodeDict::LoadTreaties(const nlohmann::json& config) {
    for (THashedStringList* l : {&XdnrNames, &XdnrCodes, &SsyhsxCodes, &SsyhsxNames, &JmjzCodes, &JmjzNames}) l->Clear();
    if (const nlohmann::json* contents = JsonArray(config, "xdnrxxLb")) {
        for (const nlohmann::json& c : *contents) {
            if (!InForce(c)) continue;
            XdnrNames.Add(JsonMemberText(c, "xdnrmc"));
            XdnrCodes.Add(JsonMemberText(c, "xdnrdm"));
            SsyhsxCodes.Add(JsonMemberText(c, "ssyhsxdm"));
            SsyhsxNames.Add(JsonMemberText(c, "ssyhsxmc"));
            JmjzCodes.Add(JsonMemberText(c, "jmjzdm"));
            JmjzNames.Add(JsonMemberText(c, "jmjzmc"));
        }
    }
    for (THashedStringList* l :
         {&SsxdCodes, &SsxdNames, &ValidSsxdCodes, &ValidSsxdNames, &FormerSsxdCodes, &FormerSsxdCurrent})
        l->Clear();
    if (const nlohmann::json* treaties = JsonArray(config, "ssxdxxLb")) {
        for (const nlohmann::json& t : *treaties) {
            const std::string code = JsonMemberText(t, "ssxddm"), name = JsonMemberText(t, "ssxdmc");
            SsxdCodes.Add(code);
            SsxdNames.Add(name);
            if (const std::string former = JsonMemberText(t, "yssxddm"); !former.empty()) {
                FormerSsxdCodes.Add(former);
                FormerSsxdCurrent.Add(code);
            }
            if (InForce(t)) {
                ValidSsxdCodes.Add(code);
                ValidSsxdNames.Add(name);
            }
        }
    }
    InterestCode = "11";
    DividendCode = "10";
    RoyaltyCode = "12";
    TreatyItemCode = "SXA031900042";
}

std::string TJMXXCodeDict::GetCurrentSSXDDM(const std::string& treatyCode) {
    if (SsxdCodes.IndexOf(treatyCode) >= 0) return treatyCode;
    const std::string current = Same(FormerSsxdCodes, treatyCode, FormerSsxdCurrent);
    return current.empty() ? treatyCode : current;
}

IPtr<IJMXXCodeDict> TJMXXCodeDict::NewCodeDict() { return IPtr<IJMXXCodeDict>(New<TJMXXCodeDict>().get()); }

// ---- Reduction items -------------------------------------------------------------------------

std::string TJMXXCodeDict::Same(const THashedStringList& from, const std::string& text, const THashedStringList& to) {
    const int i = from.IndexOf(text);
    return to.InRange(i) ? to[i] : std::string();
}

const TJMXXRow* TJMXXCodeDict::RowOf(const std::string& itemCode) const {
    for (const TJMXXRow& r : Items)
        if (SameText(r.Code, itemCode)) return &r;
    return nullptr;
}

std::string TJMXXCodeDict::GetJMSXDMList() {
    std::string list;
    for (const TJMXXRow& r : Items) (list += r.Code) += "\r\n";
    return list;
}

std::string TJMXXCodeDict::GetJMSXMCList() {
    std::string list;
    for (const TJMXXRow& r : Items) (list += r.Name) += "\r\n";
    return list;
}

std::string TJMXXCodeDict::GetValidJMSXDMList() {
    std::string list;
    for (const TJMXXRow& r : Items)
        if (!r.ValidNatureCodes.empty()) (list += r.Code) += "\r\n";
    return list;
}

std::string TJMXXCodeDict::GetValidJMSXMCList() {
    std::string list;
    for (const TJMXXRow& r : Items)
        if (!r.ValidNatureCodes.empty()) (list += r.Name) += "\r\n";
    return list;
}

std::string TJMXXCodeDict::GetJMXZDMList(const std::string& itemCode) {
    const TJMXXRow* r = RowOf(itemCode);
    return r ? r->NatureCodes : std::string();
}

std::string TJMXXCodeDict::GetJMXZMCList(const std::string& itemCode) {
    const TJMXXRow* r = RowOf(itemCode);
    return r ? r->NatureNames : std::string();
}

std::string TJMXXCodeDict::GetValidJMXZDMList(const std::string& itemCode) {
    const TJMXXRow* r = RowOf(itemCode);
    return r ? r->ValidNatureCodes : std::string();
}

std::string TJMXXCodeDict::GetValidJMXZMCList(const std::string& itemCode) {
    const TJMXXRow* r = RowOf(itemCode);
    return r ? r->ValidNatureNames : std::string();
}

std::string TJMXXCodeDict::GetJMSXMCByDM(const std::string& itemCode) {
    const TJMXXRow* r = RowOf(itemCode);
    return r ? r->Name : std::string();
}

std::string TJMXXCodeDict::GetJMSXDMByMC(const std::string& itemName) {
    for (const TJMXXRow& r : Items)
        if (!r.ValidNatureCodes.empty() && SameText(r.Name, itemName)) return r.Code;
    return {};
}

std::string TJMXXCodeDict::GetJMXZMCByDM(const std::string& itemCode, const std::string& natureCode) {
    const TJMXXRow* r = RowOf(itemCode);
    return r ? AtSamePosition(r->NatureCodes, natureCode, r->NatureNames) : std::string();
}

std::string TJMXXCodeDict::GetJMXZDMByMC(const std::string& itemCode, const std::string& natureName) {
    const TJMXXRow* r = RowOf(itemCode);
    return r ? AtSamePosition(r->ValidNatureNames, natureName, r->ValidNatureCodes) : std::string();
}

// ---- Treaty relief ----------------------------------------------------------------------------

const TJMXXCodeDict::TTreatyRow* TJMXXCodeDict::TreatyRow(const std::string& contentCode, const std::string* itemCode,
                                                          const std::string* itemName) const {
    for (const TTreatyRow& r : treatyRows_) {
        // Before the treaty file is read the content codes are empty.
        if (r.ContentCode->empty() || *r.ContentCode != contentCode) continue;
        if (itemCode && *itemCode != r.ItemCode) continue;
        if (itemName && *itemName != r.ItemName) continue;
        return &r;
    }
    return nullptr;
}

std::string TJMXXCodeDict::GetTreatyJMSXDM(const std::string& contentCode) {
    const TTreatyRow* r = TreatyRow(contentCode);
    return r ? r->ItemCode : std::string();
}

std::string TJMXXCodeDict::GetTreatyJMSXMC(const std::string& contentCode) {
    const TTreatyRow* r = TreatyRow(contentCode);
    return r ? r->ItemName : std::string();
}

std::string TJMXXCodeDict::GetTreatyJMXZDM(const std::string& contentCode, const std::string& itemCode) {
    const TTreatyRow* r = TreatyRow(contentCode, &itemCode);
    return r ? r->NatureCode : std::string();
}

std::string TJMXXCodeDict::GetTreatyJMXZMC(const std::string& contentCode, const std::string& itemCode) {
    return TreatyRow(contentCode, &itemCode) ? kTreatyNatureName : std::string();
}

std::string TJMXXCodeDict::GetTreatyJMSXMCByDM(const std::string& contentCode, const std::string& itemCode) {
    const TTreatyRow* r = TreatyRow(contentCode, &itemCode);
    return r ? r->ItemName : std::string();
}

std::string TJMXXCodeDict::GetTreatyJMSXDMByMC(const std::string& contentCode, const std::string& itemName) {
    const TTreatyRow* r = TreatyRow(contentCode, nullptr, &itemName);
    return r ? r->ItemCode : std::string();
}

std::string TJMXXCodeDict::GetTreatyJMXZMCByDM(const std::string& contentCode, const std::string& itemCode,
                                               const std::string& natureCode) {
    const TTreatyRow* r = TreatyRow(contentCode, &itemCode);
    return r && natureCode == r->NatureCode ? kTreatyNatureName : std::string();
}

std::string TJMXXCodeDict::GetTreatyJMXZDMByMC(const std::string& contentCode, const std::string& itemCode,
                                               const std::string& natureName) {
    const TTreatyRow* r = TreatyRow(contentCode, &itemCode);
    return r && natureName == kTreatyNatureName ? r->NatureCode : std::string();
}

}  // namespace kv
