#include "f_JMXXYHCodeDictImpl.h"

namespace kv {
namespace {

// The category of an income item: its group, "0101" gives "0100".
std::string Category(const std::string& incomeItem) { return incomeItem.substr(0, 2) + "00"; }

std::string Lines(const std::vector<std::string>& texts) { return CrLfText(texts); }

std::vector<std::string> SplitLines(const std::string& list) {
    std::vector<std::string> lines;
    for (std::string& l : SplitString(list, '\n'))
        if (!l.empty()) lines.push_back(TrimRight(l));
    return lines;
}

}  // namespace

TJMXXYHCodeDict::TJMXXYHCodeDict() : TBaseCodeDict("减免信息优惠类型", "jmxxyhGz") {}

int TJMXXYHCodeDict::DoUpdateDict(int) {
    return RunLoad("TJMXXYHCodeDict.DoUpdateDict", [this] {
        const nlohmann::json config = ParseJsonObject(Trim(GetConfigDat("JMXXYH")));
        // A table that cannot be read leaves the rows of the last load.
        if (config.is_null()) return -1;
        const nlohmann::json* list = JsonArray(config, "jmxxLb");
        if (!list) throw Exception("减免信息优惠类型表缺少减免事项列表[jmxxLb]");
        std::vector<TRow> rows;
        for (const nlohmann::json& element : *list) {
            TRow row;
            if (!ReadJMXXRow(element, row)) continue;
            row.Kind.assign(1, JsonMemberText(element, "jmlx") == "1" ? '0' : '1');
            row.IncomeItem = JsonMemberText(element, "sdxmdm");
            row.Natures = *JsonArray(element, "jmxzLb");
            rows.push_back(std::move(row));
        }
        Items = std::move(rows);
        return 0;
    });
}

std::vector<const TJMXXYHCodeDict::TRow*> TJMXXYHCodeDict::ItemsOf(int kind, const std::string& incomeItem,
                                                                  bool anyCategory) const {
    const std::string k = IntToStr(kind);
    const std::string category = Category(incomeItem);
    std::vector<const TRow*> rows;
    for (const TRow& r : Items) {
        if (!SameText(r.Kind, k) || r.ValidNatureCodes.empty()) continue;
        if (!(anyCategory && incomeItem.empty()) && !SameText(r.IncomeItem, category)) continue;
        rows.push_back(&r);
    }
    return rows;
}

const TJMXXYHCodeDict::TRow* TJMXXYHCodeDict::Matching(int kind, const std::string& incomeItem,
                                                       const std::string& itemCode) const {
    const std::string k = IntToStr(kind);
    const std::string category = Category(incomeItem);
    for (const TRow& r : Items)
        if (SameText(r.Kind, k) && SameText(r.IncomeItem, category) && SameText(r.Code, itemCode)) return &r;
    return nullptr;
}

std::string TJMXXYHCodeDict::GetJMSXDMList(int kind, const std::string& incomeItem) {
    std::vector<std::string> codes;
    for (const TRow* r : ItemsOf(kind, incomeItem, true)) codes.push_back(r->Code);
    return Lines(codes);
}

std::string TJMXXYHCodeDict::GetJMSXMCList(int kind, const std::string& incomeItem) {
    std::vector<std::string> names;
    for (const TRow* r : ItemsOf(kind, incomeItem, true)) names.push_back(r->Name);
    return Lines(names);
}

#define KV_JMXXYH_COLUMN(Method, Column)                                                                      \
    std::string TJMXXYHCodeDict::Method(int kind, const std::string& incomeItem, const std::string& itemCode) { \
        const TRow* r = Matching(kind, incomeItem, itemCode);                                                   \
        return r ? r->Column : std::string();                                                                   \
    }
KV_JMXXYH_COLUMN(GetValidJMXZDMList, ValidNatureCodes)
KV_JMXXYH_COLUMN(GetValidJMXZMCList, ValidNatureNames)
KV_JMXXYH_COLUMN(GetJMXZDMList, NatureCodes)
KV_JMXXYH_COLUMN(GetJMXZMCList, NatureNames)
#undef KV_JMXXYH_COLUMN

std::string TJMXXYHCodeDict::GetJMSXMCByDM(const std::string& itemCode) {
    for (const TRow& r : Items)
        if (SameText(r.Code, itemCode)) return r.Name;
    return {};
}

std::string TJMXXYHCodeDict::GetJMSXDMByMC(const std::string& itemName) {
    for (const TRow& r : Items)
        if (!r.ValidNatureCodes.empty() && SameText(r.Name, itemName)) return r.Code;
    return {};
}

std::string TJMXXYHCodeDict::GetJMXZMCByDM(int kind, const std::string& incomeItem, const std::string& itemCode,
                                           const std::string& natureCode) {
    const TRow* r = Matching(kind, incomeItem, itemCode);
    return r ? AtSamePosition(r->NatureCodes, natureCode, r->NatureNames) : std::string();
}

std::string TJMXXYHCodeDict::GetJMXZDMByMC(int kind, const std::string& incomeItem, const std::string& itemCode,
                                           const std::string& natureName) {
    const TRow* r = Matching(kind, incomeItem, itemCode);
    return r ? AtSamePosition(r->ValidNatureNames, natureName, r->ValidNatureCodes) : std::string();
}

int TJMXXYHCodeDict::VerifyJMSXDM(int kind, const std::string& incomeItem, const std::string& itemCode) {
    try {
        return Matching(kind, incomeItem, itemCode) ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TJMXXYHCodeDict.VerifyJMSXDM", e);
        return -1;
    }
}

std::string TJMXXYHCodeDict::NatureCodesInPeriod(const TRow& row, const std::string& from,
                                                 const std::string& to) const {
    std::string list;
    for (const nlohmann::json& nature : row.Natures) {
        if (JsonMemberText(nature, "yxbz") == "N") continue;
        const std::string validFrom = JsonMemberText(nature, "yxqq").substr(0, 10);
        const std::string validTo = JsonMemberText(nature, "yxqz").substr(0, 10);
        // The validity and the period overlap.
        if (from <= validTo && to >= validFrom) (list += JsonMemberText(nature, "jmxzdm")) += "\r\n";
    }
    return list;
}

std::string TJMXXYHCodeDict::GetJMXZDMListInPeriod(int kind, const std::string& incomeItem,
                                                   const std::string& itemCode, const std::string& from,
                                                   const std::string& to) {
    const std::string k = IntToStr(kind);
    const std::string category = Category(incomeItem);
    std::string list;
    for (const TRow& r : Items)
        if (SameText(r.Kind, k) && SameText(r.IncomeItem, category) && SameText(r.Code, itemCode))
            list += NatureCodesInPeriod(r, from, to);
    return list;
}

std::string TJMXXYHCodeDict::GetJMXZMCListInPeriod(int kind, const std::string& incomeItem,
                                                   const std::string& itemCode, const std::string& from,
                                                   const std::string& to) {
    std::vector<std::string> names;
    for (const std::string& code : SplitLines(GetJMXZDMListInPeriod(kind, incomeItem, itemCode, from, to)))
        names.push_back(GetJMXZMCByDM(kind, incomeItem, itemCode, code));
    return Lines(names);
}

std::string TJMXXYHCodeDict::GetJMSXDMListInPeriod(int kind, const std::string& incomeItem, const std::string& from,
                                                   const std::string& to) {
    std::vector<std::string> codes;
    for (const std::string& code : SplitLines(GetJMSXDMList(kind, incomeItem)))
        if (!Trim(GetJMXZDMListInPeriod(kind, incomeItem, code, from, to)).empty()) codes.push_back(code);
    return Lines(codes);
}

std::string TJMXXYHCodeDict::GetJMSXMCListInPeriod(int kind, const std::string& incomeItem, const std::string& from,
                                                   const std::string& to) {
    std::vector<std::string> names;
    for (const std::string& code : SplitLines(GetJMSXDMListInPeriod(kind, incomeItem, from, to)))
        names.push_back(GetJMSXMCByDM(code));
    return Lines(names);
}

}  // namespace kv
