#include "f_FJMEditKinds.h"

#include <algorithm>
#include <cstdio>

#include "f_SysUtils.h"

namespace kv {

namespace {

using TPairs = std::vector<std::pair<std::string, std::string>>;

bool In(const std::string& code, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

// What the wage-type dialogs hide: the deduction of the wage standard.
const std::vector<std::string> kNoJCFY = {"Label2", "cbbEditJCFY"};

std::vector<std::string> Plus(std::vector<std::string> a, std::initializer_list<const char*> b) {
    for (const char* s : b) a.emplace_back(s);
    return a;
}

const TPairs kFormulaBindings = {{"SYGS", "cbxSYGS"}};
const std::vector<std::string> kWageHints = {"lbl14", "Label1", "Label2", "lbl7",  "lbl5",
                                             "lbl11", "lbl9",   "lbl12",  "lbl6", "lblKCJJCXMHJ"};

std::vector<TFJMEditKind> BuildKinds() {
    using R = TFJMEditRule;
    std::vector<TFJMEditKind> k;
    k.push_back({"WJRZCGZXJ", "TfrmEditWJRZCGZXJ", "0102", R::Formula, "", {}, true, kFormulaBindings, {}, {}, {},
                 kWageHints, {}});
    k.push_back({"WJRYSYJJ", "TfrmFJMEditWJRYSYJJ", "0104", R::Formula, "", {}, true, kFormulaBindings, kNoJCFY, {},
                 {{"lbl14", "当月取得数月奖金额："}}, Plus(kWageHints, {"lblQT"}), {}});
    k.push_back({"JCLDHTYCXBC", "TfrmEditJCLDHTYCXBC", "0108", R::Termination, "", {}, true,
                 {{"SJGZNXS", "cbbEdtSJGZNXS"}}, Plus(kNoJCFY, {"lblSJGZNXS", "cbbEdtSJGZNXS"}), {"pnlTips"},
                 {{"lbl14", "一次性补偿收入："}},
                 {"lbl14", "lbl11", "Label1", "lbl6", "lbl_YSBSE", "lblKCJJCXMHJ", "lbl5"}, {}});
    k.push_back({"GPQQXQSR", "TfrmEditGPQQXQSR", "0109", R::Formula, "", {}, true,
                 {{"LJXQSR", "edtLJXQSR"}, {"SYGS", "cbxSYGS"}}, kNoJCFY, {},
                 {{"lbl14", "本月股权激励收入："},
                  {"lbl7", "本年累计准予\r\n扣除的捐赠额："},
                  {"lbl12", "本年累计减免税额："},
                  {"lbl_MSSD", "本年累计免税收入："},
                  {"lbl_YSBSE", "本年累计已缴税额："},
                  {"lblQT", "本年累计其他："}},
                 {}, {}});
    k.push_back({"LWBC", "TfrmEditLWBC", "0401", R::Labour, "cbbEdtSDXM", {"0402", "0403", "0401", "0499"}, true,
                 {{"SDXM", "cbbEdtSDXM"}, {"ZYCB", "edtZYCB"}, {"YXKCSF", "edtYXKCDSF"}, {"XDJM", "edtEdtXDJM"}},
                 kNoJCFY, {"lbl_FY", "edtEdtFY"}, {},
                 {"lblSDXM", "lbl14", "Label1", "Label2", "lbl7", "lbl5", "lbl11", "lbl9", "lbl12", "lbl6",
                  "lblKCJJCXMHJ", "lbl_FY", "Label3"},
                 {}});
    k.push_back({"GCSD", "TfrmEditGCSD", "0500", R::Author, "", {}, false, {},
                 Plus(kNoJCFY, {"lblQT", "edtQT"}), {"lbl_FY", "edtEdtFY"}, {},
                 Plus(kWageHints, {"lbl_FY", "lbl_MSSD"}), {}});
    k.push_back({"TXQSYFSD", "TfrmEditTXQSYFSD", "0600", R::Royalty, "", {}, false,
                 {{"XDSL", "cbbXDSL"}, {"XDJM", "edtEdtXDJM"}}, Plus(kNoJCFY, {"lblQT", "edtQT"}),
                 {"lbl_FY", "edtEdtFY"}, {{"lbl12", "协定减免："}},
                 {"lbl14", "Label1", "Label2", "Label3", "lbl7", "lbl5", "lbl11", "lbl9", "lbl12", "lbl6", "lbl_FY",
                  "lblKCJJCXMHJ"},
                 {}});
    k.push_back({"LGH", "TfrmEditLGH", "0701", R::Interest, "cbbEdtSDXM",
                 {"0701", "0702", "0703", "0704", "0705", "0706", "0707", "0708", "0709", "0799"}, false,
                 {{"SDXM", "cbbEdtSDXM"}, {"XDSL", "cbbXDSL"}, {"JJBL", "cbbEdtJJBL"}, {"XDJM", "edtEdtXDJM"}},
                 Plus(kNoJCFY, {"lblQT", "edtQT", "Label1", "edtEdtSSKCS"}), {}, {{"lbl12", "协定减免："}},
                 {"lbl14", "Label2", "Label3", "lbl7", "lbl5", "lbl11", "lbl9", "lblJJBL", "lbl12", "Label5"},
                 {"0704", "0705", "0706"}});
    k.push_back({"QTCCZL", "TfrmEditQTCCZL", "0899", R::Lease, "cbxEdtSDXM", {"0801", "0899"}, false,
                 {{"SDXM", "cbxEdtSDXM"}, {"YXKCSF", "edtEdtYXKCSF"}}, {"lblQT", "edtQT", "Label1", "edtEdtSSKCS"},
                 {}, {},
                 {"lbl14", "Label2", "lbl7", "lbl5", "lbl11", "lbl9", "lbl12", "lbl6", "lblKCJJCXMHJ", "lbl18",
                  "lblSDXM", "lbl_YSBSE"},
                 {}});
    k.push_back({"CCZRSD", "TfrmEditCCZRSD", "0905", R::Transfer, "cbbEdtSDXM", {"0904", "0905", "0999"}, false,
                 {{"SDXM", "cbbEdtSDXM"}, {"CCYZ", "edtEdtCCYZ"}, {"YXKCSF", "edtEdtYXKCSF"}},
                 Plus(kNoJCFY, {"lblQT", "Label1", "edtEdtSSKCS"}), {"lblQTHJ"}, {{"lblQTHJ", "其他："}},
                 {"lblSDXM", "lbl14", "lbl_MSSD", "lblSFTGCCYZ", "lbl5", "lbl11", "lbl6", "lbl12", "lbl9", "lbl7",
                  "lbl18", "lbl19", "lblKCJJCXMHJ", "lbl_YSBSE", "lblCZYBTSE", "lblBZ"},
                 {}});
    k.push_back({"ORSD", "TfrmEditORSD", "1001", R::Incidental, "cbbEdtSDXM",
                 {"1001", "1002", "1003", "1004", "1005", "1006", "1008", "1099"}, false,
                 {{"SDXM", "cbbEdtSDXM"}}, Plus(kNoJCFY, {"lblQT", "edtQT", "Label1", "edtEdtSSKCS"}), {}, {},
                 {"lblSDXM", "lbl14", "lbl5", "lbl11", "lbl6", "lbl12", "lbl9", "lbl7"},
                 {"1001", "1002", "1003", "1004"}});
    k.push_back({"QNJ", "TfrmFJMEditQNJ", "0103", R::Bonus, "", {}, true,
                 {{"YXKCSF", "edtEdtYXKCSF"}, {"YGZXJSDYJCFYECE", "edtEdtYGZXJYJCFYBZCE"}}, kNoJCFY, {},
                 {{"lbl14", "全年一次性奖金额："}}, {}, {}});
    k.push_back({"SSDYXSYYLJ", "TfrmFJMEditSSDYXSYYLJ", "0114", R::Pension, "", {}, true, {},
                 Plus(kNoJCFY, {"Label1", "edtEdtSSKCS"}), {}, {},
                 {"lbl14", "lblKCJJCXMHJ", "lbl5", "lbl11", "lbl6", "lbl_YSBSE", "lblCZYBTSE"}, {"0114"}});
    return k;
}

// The property transfer whose rates depend on a proven original value: the
// auction, as the transfer record's rate list has it.
const char* const kAuction = "0904";

}  // namespace

const std::vector<std::pair<std::string, std::string>>& FJMBaseBindings() {
    static const TPairs bindings = {
        {"GH", "edtGH"},           {"XM", "edtXM"},           {"ZZHM", "edtZZHM"},
        {"SRE", "edtEdtSRE"},      {"MSSD", "edtEdtMSSD"},    {"FY", "edtEdtFY"},
        {"QT", "edtQT"},           {"JCFY", "cbbEditJCFY"},   {"ZYKCDJZE", "edtEdtZYKCJZE"},
        {"KCJJCXMHJ", "edtEdtKCJJCXMHJ"}, {"YNSSDE", "edtEdtYNSSDE"}, {"SL", "cbbEdtSL"},
        {"SSKCS", "edtEdtSSKCS"},  {"YNSE", "edtEdtYNSE"},    {"JMSE", "edtEdtJMSE"},
        {"YINGKJSE", "edtEdtYingKJSE"}, {"YKJSE", "edtEdtYSBSE"}, {"YBTSE", "edtEdtSJYNSE"},
        {"BZ", "edtEdtBZ"},
    };
    return bindings;
}

const std::vector<TFJMEditKind>& FJMEditKinds() {
    static const std::vector<TFJMEditKind> kinds = BuildKinds();
    return kinds;
}

const TFJMEditKind* FJMEditKindOf(const std::string& kindOrCode) {
    for (const TFJMEditKind& k : FJMEditKinds())
        if (SameText(k.Kind, kindOrCode) || k.Code == kindOrCode ||
            std::find(k.SubItems.begin(), k.SubItems.end(), kindOrCode) != k.SubItems.end())
            return &k;
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> FJMBindingsOf(const TFJMEditKind& kind) {
    TPairs all = FJMBaseBindings();
    all.insert(all.end(), kind.Bindings.begin(), kind.Bindings.end());
    return all;
}

std::string FJMHintControl(const std::vector<std::pair<std::string, std::string>>& bindings,
                           const std::string& propName, const std::function<bool(const std::string&)>& has) {
    for (const auto& [prop, control] : bindings)
        if (SameText(prop, propName)) return control;
    for (const char* prefix : {"edt", "cbx"}) {
        const std::string name = prefix + UpperCase(propName);
        if (has && has(name)) return name;
    }
    return {};
}

const std::vector<std::string>& FJMFormulaCodes() {
    static const std::vector<std::string> codes = {"0", "1", "2", "3", "4", "5", "6"};
    return codes;
}

bool FJMIncomeFromSplit(const std::string& sygs) {
    const auto& codes = FJMFormulaCodes();
    return std::find(codes.begin(), codes.end(), Trim(sygs)) != codes.end();
}

std::string FJMTerminationExempt(Currency sre, Currency limit) {
    return (sre <= limit ? sre : limit).ToString(2);
}

bool FJMTerminationExemptTooHigh(Currency mssd, Currency limit) { return limit < mssd; }

std::string FJMTerminationTip(Currency averageWage) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.2f", averageWage.Round(2).ToDouble());
    return std::string("温馨提示：本地年平均工资为：") + buf + "元";
}

Currency FJMPensionExempt(Currency sre) { return MulDivRound2(sre, 1, 4); }

Currency FJMLapsedPensionExempt(Currency sre, Currency typed) { return Max(typed, FJMPensionExempt(sre)); }

bool FJMExemptInFull(const TFJMEditKind& kind, const std::string& code) {
    if (kind.Rule == TFJMEditRule::Pension) return false;  // a quarter, not the whole
    return std::find(kind.ExemptFromIncome.begin(), kind.ExemptFromIncome.end(), code) != kind.ExemptFromIncome.end();
}

std::string FJMLabourDefault(const std::string& rzsglx) {
    if (rzsglx == "21") return "0402";
    if (rzsglx == "22") return "0403";
    if (rzsglx == "23") return "0489";
    return "0401";
}

std::vector<std::string> FJMLabourSubItems(const std::string& recordCode, const std::string& defaultCode,
                                           bool hasPerson) {
    if (recordCode == "0402" || defaultCode == "0402") return {"0402", "0401", "0499"};
    if (recordCode == "0403" || defaultCode == "0403") return {"0403", "0401", "0499"};
    if (hasPerson && defaultCode != "0489") return {"0401", "0499"};
    return {"0402", "0403", "0401", "0499"};
}

bool FJMReducedRatioEnabled(const std::string& code) { return In(code, {"0701", "0702", "0709"}); }

bool FJMSaveAllowed(const std::string& code) { return code != "0708"; }

std::vector<std::string> FJMTransferRates(const std::string& code, bool proven, const std::vector<std::string>& rates) {
    if (code != kAuction || rates.size() < 3) return rates;
    if (proven) return {rates.begin() + 2, rates.end()};
    std::vector<std::string> out = rates;
    out.erase(out.begin() + 2);
    return out;
}

int FJMTransferProofOf(const std::string& code) { return code == kAuction ? 0 : 1; }

bool FJMTransferNoOffered(const std::string& code) { return code == kAuction; }

bool FJMSubItemChosen(const std::string& text) {
    const std::string t = Trim(text);
    return !t.empty() && t != kFJMChoose;
}

}  // namespace kv
