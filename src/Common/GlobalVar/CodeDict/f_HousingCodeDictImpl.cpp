#include "f_HousingCodeDictImpl.h"

#include <filesystem>

namespace kv {
namespace {

constexpr TCodeRow kLoanTypes[] = {{"1", "公积金贷款"}, {"2", "商业贷款"}, {"3", "组合贷款"}};
constexpr TCodeRow kCertificateTypes[] = {
    {"01", "房屋所有权证"}, {"02", "不动产权证"}, {"03", "房屋买卖合同"}, {"04", "房屋预售合同"}};
constexpr TCodeRow kLessorTypes[] = {{"0", "个人"}, {"1", "组织"}};

Currency AmountOf(const std::string& text) {
    Currency c;
    return Currency::TryParse(Trim(text), c) ? c : Currency();
}

}  // namespace

TDKFSCodeDict::TDKFSCodeDict() : TFixedCodeDict("TDKFSCodeDict", "贷款方式", "dkfsGz", kLoanTypes) {}

void TDKFSCodeDict::OnLoaded() {
    FundLoanCode = "1";
    CommercialLoanCode = "2";
    CombinedLoanCode = "3";
}

TFWZSLXCodeDict::TFWZSLXCodeDict() : TFixedCodeDict("TFWZSLXCodeDict", "房屋证书类型", "fwzslxGz", kCertificateTypes) {}

TCZFLXCodeDict::TCZFLXCodeDict() : TFixedCodeDict("TCZFLXCodeDict", "住房租赁出租方类型", "CZFLX", kLessorTypes) {}

void TCZFLXCodeDict::OnLoaded() {
    PersonLessorCode = "0";
    OrganizationLessorCode = "1";
}

// ---- Rent amounts -------------------------------------------------------------------------

TZFZJDKJECodeDict::TZFZJDKJECodeDict() : TBaseCodeDict("住房租金工作城市抵扣金额编码字典", "zxkcdmGz") {}

void TZFZJDKJECodeDict::Clear() {
    TBaseCodeDict::Clear();
    Amounts.clear();
    MaxAmount = Currency();
}

int TZFZJDKJECodeDict::DoUpdateDict(int) {
    return RunLoad("TZFZJDKJECodeDict.DoUpdateDict", [this] { return Load(); });
}

int TZFZJDKJECodeDict::Load() {
    IPtr<IBaseFuncs> funcs = Context().GetBaseFuncs();
    std::string year = Context().GetSDNF();
    std::string file;
    std::error_code ec;
    // The amounts of a year stay until a year brings new ones.
    while (year.size() == 4 && year >= kFirstYear) {
        file = ConfigFile("ZFZJDKJE_" + year);
        if (std::filesystem::is_regular_file(file, ec)) break;
        // The year before, as the month before January of the year.
        year = funcs->PriorPeriod(year + "01").substr(0, 4);
        file.clear();
    }
    if (file.empty()) return -1;
    // Each object is loaded once; a second load starts afresh.
    Clear();
    for (const std::string& raw : SplitString(LoadStringFromFile(file), '\n')) {
        const std::vector<std::string> fields = SplitString(TrimRight(raw), '|');
        if (fields.size() < 3) continue;
        Names.Add(fields[0]);
        Codes.Add(fields[1]);
        Amounts.push_back(fields[2]);
        MaxAmount = Max(MaxAmount, AmountOf(fields[2]));
    }
    return 0;
}

Currency TZFZJDKJECodeDict::GetAmountByCode(const std::string& cityCode) {
    const int i = Codes.IndexOf(cityCode);
    return i >= 0 && size_t(i) < Amounts.size() ? AmountOf(Amounts[size_t(i)]) : Currency();
}

}  // namespace kv
