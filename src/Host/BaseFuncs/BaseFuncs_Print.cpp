// What the common functions give the printed reports: amounts in Chinese
// capital numerals and the in-memory table the print engine reads.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "BaseFuncs.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

constexpr const char* kDigits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
constexpr const char* kPlaces[] = {"", "拾", "佰", "仟"};

// The yuan in capital numerals: zeros inside a group or at its start are
// said once ("壹仟零壹", "壹亿零壹万"), zeros at the end of a group not at
// all ("壹拾万柒仟"); groups of four digits take 万, 亿 and 万 again (万亿).
std::string YuanInWords(uint64_t yuan) {
    const std::string digits = std::to_string(yuan);
    std::string out;
    bool zero = false, groupHasDigit = false, higherHasDigit = false;
    for (size_t i = 0; i < digits.size(); ++i) {
        const size_t pos = digits.size() - 1 - i;
        const int d = digits[i] - '0';
        if (d == 0) {
            zero = !out.empty();
        } else {
            if (zero) out += kDigits[0];
            zero = false;
            out += std::string(kDigits[d]) + kPlaces[pos % 4];
            groupHasDigit = true;
        }
        if (pos % 4 != 0) continue;
        const size_t group = pos / 4;
        if (group == 1 || group == 3) {
            if (groupHasDigit) out += "万";
        } else if (group == 2) {
            if (groupHasDigit || higherHasDigit) out += "亿";
        }
        higherHasDigit = higherHasDigit || groupHasDigit;
        groupHasDigit = false;
        zero = false;
    }
    return out;
}

// The text cut after count characters (UTF-8).
std::string FirstChars(const std::string& text, int count) {
    size_t at = 0;
    for (int n = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && n++ == count) break;
    return text.substr(0, at);
}

// The shortest decimal that reads back as the value, never in exponent form
// (a form shows 300, not 3e+02).
std::string ShortestText(double value) {
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

class TMemTable : public kv::TInterfacedObject, public virtual kv::IMemTable {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IMemTable)

    bool AddField(const std::string& name, int kind, int size, int precision) override {
        if (created_ || name.empty() || index_.count(kv::UpperCase(name))) return false;
        if (kind != kv::kMemFieldText && kind != kv::kMemFieldFloat && kind != kv::kMemFieldDecimal) return false;
        index_[kv::UpperCase(name)] = fields_.size();
        fields_.push_back({name, kind, size, precision});
        return true;
    }
    bool CreateTable() override {
        created_ = !fields_.empty();
        return created_;
    }
    bool Append() override {
        if (created_) open_.assign(fields_.size(), std::string());
        editing_ = created_;
        return editing_;
    }
    bool SetFieldText(const std::string& name, const std::string& text) override {
        const TField* field = nullptr;
        std::string* slot = Slot(name, field);
        if (!slot) return false;
        *slot = field->Kind == kv::kMemFieldText && field->Size > 0 ? FirstChars(text, field->Size) : text;
        return true;
    }
    bool SetFieldFloat(const std::string& name, double value) override {
        const TField* field = nullptr;
        std::string* slot = Slot(name, field);
        if (!slot) return false;
        *slot = field->Kind == kv::kMemFieldDecimal ? kv::Currency::FromDouble(value).ToString(field->Precision)
                                                    : ShortestText(value);
        return true;
    }
    bool SetFieldCurrency(const std::string& name, kv::Currency value) override {
        const TField* field = nullptr;
        std::string* slot = Slot(name, field);
        if (!slot) return false;
        *slot = field->Kind == kv::kMemFieldDecimal ? value.ToString(field->Precision) : value.ToShortString();
        return true;
    }
    bool Post() override {
        if (!editing_) return false;
        rows_.push_back(std::move(open_));
        open_.clear();
        editing_ = false;
        return true;
    }
    int FieldCount() override { return int(fields_.size()); }
    std::string FieldName(int index) override {
        return index >= 0 && index < int(fields_.size()) ? fields_[size_t(index)].Name : std::string();
    }
    int RecordCount() override { return int(rows_.size()); }
    std::string FieldText(int row, const std::string& name) override {
        const auto it = index_.find(kv::UpperCase(name));
        if (row < 0 || row >= int(rows_.size()) || it == index_.end()) return {};
        return rows_[size_t(row)][it->second];
    }

private:
    struct TField {
        std::string Name;
        int Kind, Size, Precision;
    };
    // The open row's slot of the field; nullptr when there is none.
    std::string* Slot(const std::string& name, const TField*& field) {
        const auto it = index_.find(kv::UpperCase(name));
        if (!editing_ || it == index_.end()) return nullptr;
        field = &fields_[it->second];
        return &open_[it->second];
    }

    std::vector<TField> fields_;
    std::map<std::string, size_t> index_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<std::string> open_;
    bool created_ = false, editing_ = false;
};

}  // namespace

std::string TBaseFuncs::AmountInWords(kv::Currency amount) {
    try {
        const int64_t cents = amount.Round(2).Raw() / 100;
        const uint64_t all = cents < 0 ? uint64_t(-(cents + 1)) + 1 : uint64_t(cents);
        const uint64_t yuan = all / 100;
        const int jiao = int(all / 10 % 10), fen = int(all % 10);
        std::string out = cents < 0 ? "负" : "";
        if (yuan > 0) out += YuanInWords(yuan) + "元";
        // A zero in the yuan place, or in the jiao place, before what
        // follows is said once ("贰拾元零叁角", "壹拾元零伍分").
        if (yuan > 0 && (jiao > 0 ? yuan % 10 == 0 : fen > 0)) out += kDigits[0];
        if (jiao > 0) out += std::string(kDigits[jiao]) + "角";
        if (fen > 0) out += std::string(kDigits[fen]) + "分";
        if (all == 0) return "零元整";
        return fen > 0 ? out : out + "整";
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.AmountInWords", e);
        return {};
    }
}

kv::IPtr<kv::IMemTable> TBaseFuncs::NewMemTable() { return kv::New<TMemTable>(); }

}  // namespace kvhost
