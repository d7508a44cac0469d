// What the common functions give the print of vouchers: amounts in Chinese
// capital numerals and the in-memory table the print engine reads.
#include <map>
#include <vector>

#include "BaseFuncs.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

constexpr const char* kDigits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
constexpr const char* kPlaces[] = {"", "拾", "佰", "仟"};

// The yuan in capital numerals: zeros inside are said once ("壹仟零壹"),
// zeros at the end of a group not at all; groups of four digits take 万, 亿
// and 万 again (万亿).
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
    }
    return out;
}

class TMemTable : public kv::TInterfacedObject, public virtual kv::IMemTable {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IMemTable)

    void AddField(const std::string& name, int, int, int) override {
        if (created_ || index_.count(name)) return;
        index_[name] = fields_.size();
        fields_.push_back(name);
    }
    bool CreateTable() override {
        created_ = !fields_.empty();
        return created_;
    }
    void Append() override {
        if (created_) open_.assign(fields_.size(), std::string());
        editing_ = created_;
    }
    bool SetFieldText(const std::string& name, const std::string& text) override {
        const auto it = index_.find(name);
        if (!editing_ || it == index_.end()) return false;
        open_[it->second] = text;
        return true;
    }
    void Post() override {
        if (!editing_) return;
        rows_.push_back(std::move(open_));
        open_.clear();
        editing_ = false;
    }
    int FieldCount() override { return int(fields_.size()); }
    std::string FieldName(int index) override {
        return index >= 0 && index < int(fields_.size()) ? fields_[index] : std::string();
    }
    int RecordCount() override { return int(rows_.size()); }
    std::string FieldText(int row, const std::string& name) override {
        const auto it = index_.find(name);
        if (row < 0 || row >= int(rows_.size()) || it == index_.end()) return {};
        return rows_[row][it->second];
    }

private:
    std::vector<std::string> fields_;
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
        if (jiao > 0) out += std::string(kDigits[jiao]) + "角";
        else if (fen > 0 && yuan > 0) out += kDigits[0];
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
