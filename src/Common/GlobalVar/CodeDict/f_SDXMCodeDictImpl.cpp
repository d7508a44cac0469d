#include "f_SDXMCodeDictImpl.h"

#include <algorithm>
#include <unordered_set>

namespace kv {
namespace {

struct TItemRow {
    const char* Code;
    const char* Name;
    const char* Zspm;
};

// In the order the load walks it; the columns hold the items sorted by code.
constexpr TItemRow kItems[] = {
    {"0100", "工资薪金所得", "101060100"},
    {"0101", "正常工资薪金", "101060100"},
    {"0102", "无住所个人正常工资薪金", "101060100"},
    {"0103", "全年一次性奖金收入", "101060100"},
    {"0104", "无住所个人数月奖金", "101060100"},
    {"0107", "内退一次性补偿金", "101060100"},
    {"0108", "解除劳动合同一次性补偿金", "101060100"},
    {"0109", "个人股权激励收入", "101060100"},
    {"0110", "年金领取", "101060100"},
    {"0111", "提前退休一次性补贴", "101060100"},
    {"0112", "央企负责人绩效薪金延期兑现收入和任期奖励", "101060100"},
    {"0113", "单位低价向职工售房", "101060100"},
    {"0114", "税收递延型商业养老金", "101060100"},
    {"0200", "经营所得", ""},
    {"0400", "劳务报酬", "101060400"},
    {"0500", "稿酬所得", "101060500"},
    {"0600", "特许权使用费所得", "101060600"},
    {"0701", "上市公司股息红利所得(沪市、深市、创业板)", "101060799"},
    {"0702", "三板市场股息红利所得", "101060799"},
    {"0703", "证券资金利息所得", "101060799"},
    {"0704", "国债利息", "101060799"},
    {"0705", "国家发行的金融债券利息", "101060799"},
    {"0706", "地方政府债券利息", "101060799"},
    {"0707", "储蓄存款利息所得", "101060701"},
    {"0708", "税收递延型商业养老金（已失效）", "101060799"},
    {"0709", "持有创新企业境内发行存托凭证", "101060799"},
    {"0799", "其他利息、股息、红利所得", "101060799"},
    {"0800", "财产租赁所得", "101060899"},
    {"0801", "个人房屋出租所得", "101060801"},
    {"0899", "其他财产租赁所得", "101060899"},
    {"0900", "财产转让所得", "101060900"},
    {"0901", "股票转让所得", "101060904"},
    {"0902", "个人房屋转让所得", "101060902"},
    {"0903", "限售股转让所得", "101060901"},
    {"0904", "财产拍卖所得及回流文物拍卖所得", "101060903"},
    {"0905", "股权转让所得", "101060905"},
    {"0999", "其他财产转让所得", "101060999"},
    {"1001", "省级、部级、军级奖金", "101061000"},
    {"1002", "外国组织和国际组织奖金", "101061000"},
    {"1003", "见义勇为奖金", "101061000"},
    {"1004", "举报、协查违法犯罪奖金", "101061000"},
    {"1005", "社会福利募捐奖金、体彩奖金", "101061000"},
    {"1006", "有奖发票奖金", "101061000"},
    {"1008", "随机赠送礼品", "101061000"},
    {"1099", "其他偶然所得", "101061000"},
    {"0401", "一般劳务报酬所得", "101060400"},
    {"0402", "保险营销员佣金收入", "101060400"},
    {"0403", "证券经纪人佣金收入", "101060400"},
    {"0489", "其他连续劳务报酬", "101060400"},
    {"0499", "其他非连续劳务报酬", "101060400"},
};

constexpr std::pair<const char*, const char*> kAltItems[] = {
    {"0100", "工资薪金"},   {"0200", "生产、经营"},   {"0301", "承包经营、承租经营"},
    {"0902", "房屋转让所得"}, {"0800", "财产租赁所得"}, {"0900", "财产转让所得"},
};

bool IsWageGroup(std::string_view code) { return StartsText("01", code); }

std::string QuotedList(const std::vector<std::string>& texts, const std::string& separator, const std::string& quote) {
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += separator;
        // The list goes into SQL: a quote inside a text is doubled.
        out += QuotedWith(texts[i], quote);
    }
    return out;
}

// Items separated by commas or blanks; an item in double quotes keeps them.
std::vector<std::string> SplitCommaText(std::string_view text) {
    std::vector<std::string> items;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || static_cast<unsigned char>(text[i]) < ' ')) ++i;
        if (i >= text.size()) break;
        std::string item;
        if (text[i] == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        item += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i];
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != ' ') item += text[i++];
        }
        items.push_back(std::move(item));
        while (i < text.size() && text[i] == ' ') ++i;
        if (i < text.size() && text[i] == ',') {
            ++i;
            // A comma at the end stands for one more, empty item.
            if (i == text.size()) items.emplace_back();
        }
    }
    return items;
}

}  // namespace

// Asked for every row a tax is worked out for: the codes in upper case,
// found by hash.
bool TSDXMCodeDict::IsIncomeItem(std::string_view code) {
    // Asked for each row calculated: codes are digits, so most are looked
    // up as they stand, without an upper-cased copy.
    struct THash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    static const std::unordered_set<std::string, THash, std::equal_to<>> codes = [] {
        std::unordered_set<std::string, THash, std::equal_to<>> all;
        for (const TItemRow& r : kItems) all.insert(UpperCase(r.Code));
        return all;
    }();
    const bool lower = std::any_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return lower ? codes.count(UpperCase(code)) != 0 : codes.find(code) != codes.end();
}

std::string TSDXMCodeDict::ItemName(std::string_view code) {
    for (const TItemRow& r : kItems)
        if (SameText(r.Code, code)) return r.Name;
    for (const auto& [altCode, name] : kAltItems)
        if (SameText(altCode, code)) return name;
    return {};
}

bool TSDXMCodeDict::IsOtherItem(std::string_view code) {
    return IsIncomeItem(code) && !IsWageGroup(code) && !SameText(code, kDM0903);
}

TSDXMCodeDict::TSDXMCodeDict() : TBaseCodeDict("所得项目", "sdxxGz") {
    codeFields_["0105"] = "0105";
    codeFields_["0106"] = "0106";
    RefreshFields();
}

void TSDXMCodeDict::RefreshFields() {
    for (TField* f : fields_) f->Value = f->Name ? NameField(f->Code) : CodeField(f->Code);
}

std::string TSDXMCodeDict::CodeField(const char* code) const {
    const auto it = codeFields_.find(std::string_view(code));
    return it == codeFields_.end() ? std::string() : it->second;
}

std::string TSDXMCodeDict::NameField(const char* code) const {
    const auto it = nameFields_.find(std::string_view(code));
    return it == nameFields_.end() ? std::string() : it->second;
}

void TSDXMCodeDict::Clear() {
    TBaseCodeDict::Clear();
    ZspmCodes.Clear();
    NewCodes.Clear();
    SubItems.clear();
    OtherCodes.Clear();
    AltCodes.Clear();
    AltNames.Clear();
}

TDictText TSDXMCodeDict::GetNameByCode(const std::string& code) {
    if (TDictText name = TBaseCodeDict::GetNameByCode(code)) return name;
    return At(AltNames, AltCodes.IndexOf(code));
}

TDictText TSDXMCodeDict::GetZspmByText(const std::string& text) {
    int i = Names.IndexOf(text);
    if (i < 0) i = Extras.IndexOf(text);
    if (i < 0) i = Codes.IndexOf(text);
    return At(ZspmCodes, i);
}

int TSDXMCodeDict::DoUpdateDict(int) {
    const int result = RunLoad("TSDXMCodeDict.DoUpdateDict", [this] { return PraseGzxx_NZ(); });
    RefreshFields();
    return result;
}

int TSDXMCodeDict::PraseGzxx_NZ() {
    KV_TRACE("TSDXMCodeDict.PraseGzxx_NZ");
    try {
        Clear();
        LogUpdate();
        std::vector<const TItemRow*> collected;
        for (const TItemRow& row : kItems) {
            codeFields_[row.Code] = row.Code;
            nameFields_[row.Code] = row.Name;
            const bool seen = std::any_of(collected.begin(), collected.end(),
                                          [&](const TItemRow* r) { return SameText(r->Code, row.Code); });
            if (!seen) collected.push_back(&row);
        }
        std::stable_sort(collected.begin(), collected.end(),
                         [](const TItemRow* a, const TItemRow* b) { return CompareText(a->Code, b->Code) < 0; });
        for (const TItemRow* row : collected) {
            Append(row->Code, row->Name, row->Name);
            ZspmCodes.Add(row->Zspm);
            NewCodes.Add(row->Code);
            SubItems.push_back(std::make_unique<TSubItems>());
        }
        for (const char* code : {"9901", "9999", "0301"}) {
            codeFields_[code] = code;
            nameFields_[code] = GetNameByCode(code).Text();
        }
        for (const auto& [code, name] : kAltItems) {
            AltNames.Add(name);
            AltCodes.Add(code);
        }
        const std::string dm0903 = CodeField(kDM0903);
        for (const std::string& code : Codes.Items())
            if (!IsWageGroup(code) && code != dm0903) OtherCodes.Add(code);
        return 0;
    } catch (const std::exception& e) {
        return Failed("TSDXMCodeDict.PraseGzxx_NZ", e);
    }
}

std::string TSDXMCodeDict::GetOtherSDXMCodeSQL(const std::string& separator, const std::string& quote) {
    return QuotedList(OtherCodes.Items(), separator, quote);
}

std::string TSDXMCodeDict::GetOtherSDXMNameSQL(const std::string& separator, const std::string& quote) {
    std::vector<std::string> names;
    for (const std::string& code : OtherCodes.Items()) names.push_back(GetNameByCode(code).Text());
    return QuotedList(names, separator, quote);
}

std::string TSDXMCodeDict::GetNamesByCodes(const std::string& codes) {
    const std::vector<std::string> items = SplitCommaText(codes);
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string name = GetNameByCode(items[i]).Text();
        if (name.empty()) continue;
        out += name;
        if (i + 1 < items.size()) out += ',';
    }
    return out;
}

const TSDXMCodeDict::TSubItems* TSDXMCodeDict::SubItemsOf(const std::string& code) const {
    const int i = Codes.IndexOf(code);
    return i >= 0 && size_t(i) < SubItems.size() ? SubItems[size_t(i)].get() : nullptr;
}

TDictText TSDXMCodeDict::GetSubItemNames(const std::string& code) {
    const TSubItems* items = SubItemsOf(code);
    if (!items) return {};
    std::vector<std::string> names;
    for (const auto& item : *items) names.push_back(item.second);
    return JoinStrings(names, ",");
}

TDictText TSDXMCodeDict::GetSubItemCodes(const std::string& code) {
    const TSubItems* items = SubItemsOf(code);
    if (!items) return {};
    std::vector<std::string> codes;
    for (const auto& item : *items) codes.push_back(item.first);
    return JoinStrings(codes, ",");
}

int TSDXMCodeDict::IndexOfSubItemCode(const std::string& code, const std::string& subCode) {
    const TSubItems* items = SubItemsOf(code);
    if (!items) return -1;
    for (size_t i = 0; i < items->size(); ++i)
        if (SameText((*items)[i].first, subCode)) return int(i);
    return -1;
}

int TSDXMCodeDict::IndexOfSubItemName(const std::string& code, const std::string& subName) {
    const TSubItems* items = SubItemsOf(code);
    if (!items) return -1;
    for (size_t i = 0; i < items->size(); ++i)
        if (SameText((*items)[i].second, subName)) return int(i);
    return -1;
}

int TSDXMCodeDict::GetSubItemCount(const std::string& code) {
    const TSubItems* items = SubItemsOf(code);
    return items ? int(items->size()) : 0;
}

std::string TSDXMCodeDict::GetSubItemNameByCode(const std::string& code, const std::string& subCode) {
    const int i = IndexOfSubItemCode(code, subCode);
    return i < 0 ? std::string() : (*SubItemsOf(code))[size_t(i)].second;
}

std::string TSDXMCodeDict::GetSubItemCodeByName(const std::string& code, const std::string& subName) {
    const int i = IndexOfSubItemName(code, subName);
    return i < 0 ? std::string() : (*SubItemsOf(code))[size_t(i)].first;
}

}  // namespace kv
