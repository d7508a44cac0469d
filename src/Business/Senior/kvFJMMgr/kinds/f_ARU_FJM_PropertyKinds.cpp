// What the non-labour kinds share: the treaty rate, the tax on an item's
// formula, the row statements and the manager of several income items.
#include "f_ARU_FJM_PropertyKinds.h"

#include "f_BaseFuncsIntf.h"
#include "f_ARU_FJM_WageKinds.h"
#include "f_CodeDictIntf.h"

namespace kv {

// ===== The treaty rate ===================================================================

std::string TreatyRateChoices(const std::string& sdxm, const std::string& month) {
    std::string rates;
    if (IPtr<IXDSLCodeDict> dict = GetCodeDictService()->GetXDSLCodeDict())
        rates = dict->GetRatesText(sdxm, month).Text();
    std::string list = kNoTreatyRate;
    if (Trim(rates).empty()) return list;
    TARU_FJM_TaxItem::FormatSLList(rates);
    return list + "\r\n" + rates;
}

Currency TreatyRelief(Currency ynse, Currency ynssde, Currency xdsl) {
    if (xdsl == Currency(-1)) return Currency();
    return Max(Currency(), ynse - MulDivRound2(ynssde, xdsl, Currency(100))).Round(2);
}

namespace {

// A rate as the user reads it: 12.5, 11, -1.
std::string PlainRate(Currency rate) {
    std::string text = rate.ToString(4);
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

int TreatyRateList(IARU_FJM_TaxItem& item, std::string& list, int& defaultIndex, const char* kindName) {
    list.clear();
    try {
        list = TreatyRateChoices(item.GetSDXM(), item.GetSDYF());
        defaultIndex = 0;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError((std::string(kindName) + ".GetXDSLList").c_str(), e);
        return -1;
    }
}

int VerifyTreatyRate(IARU_FJM_TreatyRate& item, const std::string& rowId, int result) {
    if (item.GetXDJM() + item.GetJMSE() > item.GetYNSE()) {
        item.AddVerifyInfo("JMSE", "协定减免和减免税额的合计不能大于应纳税额。", false, rowId);
        result = -1;
    }
    std::string list;
    int index = 0;
    if (item.GetXDSLList(list, index) != 0) {
        item.AddVerifyInfo("XDSL", "加载协定税率列表异常。", false, rowId);
        return -1;
    }
    if (list.empty()) return result;
    list = StringReplace(list, kNoTreatyRate, "-1");
    for (const std::string& line : SplitString(StringReplace(list, "\r", ""), '\n')) {
        Currency rate;
        if (!Currency::TryParse(Trim(line), rate)) rate = Currency();
        if (rate == item.GetXDSL()) return result;
    }
    item.AddVerifyInfo("XDSL", Format("【%s】不是有效的协定税率。", {PlainRate(item.GetXDSL())}), false, rowId);
    return -1;
}

bool TreatyRateDisplay(const std::string& value, IColumnInfo* column, std::string& text) {
    if (!SameText(column->GetPropName(), "XDSL")) return false;
    Currency rate;
    if (!Currency::TryParse(Trim(value), rate) || rate != Currency(-1)) return false;
    text = kNoTreatyRate;
    return true;
}

bool ParseTreatyRate(IARU_FJM_TaxItem* item, IColumnInfo* column, const std::string& text) {
    if (!SameText(column->GetPropName(), "XDSL") || Trim(text) != kNoTreatyRate) return false;
    item->SetPropAsTextByName(column->GetPropName(), "-1");
    return true;
}

// ===== The tax on a formula ==============================================================

bool TaxOnItemFormula(IARU_FJM_TaxItem& item, const std::string& sdxm, Currency amount) {
    IPtr<IJSGSCodeDict> dict = GetCodeDictService()->GetJSGSCodeDict();
    Currency tax, rate, quick;
    if (dict->GetSeSlSskcs(sdxm, tax, amount, rate, quick, item.GetSDYF(), "1", "") != 0) {
        LogError(Format("[%s]的计税公式: %s", {sdxm, dict->GetErrorInfo()->GetErrorMsg()}));
        // No tax of an earlier income stays behind.
        item.SetYNSE(Currency());
        item.SetSL(Currency());
        return false;
    }
    item.SetYNSE(tax.Round(2));
    item.SetSL(rate * Currency(100));
    return true;
}

// ===== Row statements ====================================================================

namespace {

using K = TIncomeColumnKind;

// The non-labour table's columns every kind writes, then the kind's own; an
// update names the row by person, month, item, agent and WYID, a delete by
// its WYID.
TIncomeStatementDef NonLabourStatementDef(std::initializer_list<TIncomeColumn> own) {
    TIncomeStatementDef def{
        "ARU_FJM_FLDSDB",
        {{"WYID", "WYID", K::Text},         {"KJYWRID", "KJYWRID", K::Int},     {"NSRID", "NSRID", K::Text},
         {"QSRQ", "QSRQ", K::Date},          {"ZZRQ", "ZZRQ", K::Date},          {"SDYF", "SDYF", K::Text},
         {"SDXM", "SDXM", K::Text},          {"KJYF", "KJYF", K::Text},          {"SJLY", "SJLY", K::Int},
         {"SRE", "SRE", K::Money},           {"MSSD", "MSSD", K::Money},         {"JCFY", "JCFY", K::Money},
         {"SQKCXMHJ", "SQKCXMHJ", K::Money}, {"SREHS", "SREHS", K::Money},       {"SJJZE", "SJJZE", K::Money},
         {"JZLX", "JZLX", K::Int},           {"ZYKCDJZE", "ZYKCDJZE", K::Money}, {"MSXMHJ", "MSXMHJ", K::Money},
         {"KCJJCXMHJ", "KCJJCXMHJ", K::Money}, {"YNSSDE", "YNSSDE", K::Money},   {"SL", "SL", K::Money},
         {"YNSE", "YNSE", K::Money},         {"JMSE", "JMSE", K::Money},         {"YINGKJSE", "YINGKJSE", K::Money},
         {"YKJSE", "YKJSE", K::Money},       {"YBTSE", "YBTSE", K::Money},       {"BZ", "BZ", K::Text}},
        {"NSRID", "SDYF", "SDXM", "KJYWRID", "WYID"},
        {"WYID"},
    };
    def.Columns.insert(def.Columns.end(), own.begin(), own.end());
    return def;
}

}  // namespace

const TIncomeStatementDef* RoyaltyStatements() {
    static const TIncomeStatementDef def = [] {
        TIncomeStatementDef d =
            LabourStatementDef({{"XDSL", "XDSL", K::Money}, {"FY", "FY", K::Money}, {"XDJM", "XDJM", K::Money}});
        d.UpdateKey = d.DeleteKey = {"KJYWRID", "NSRID", "SDYF", "SDXM", "WYID"};
        return d;
    }();
    return &def;
}

const TIncomeStatementDef* InterestStatements() {
    static const TIncomeStatementDef def = NonLabourStatementDef(
        {{"XDSL", "XDSL", K::Money}, {"JJBL", "JJBL", K::Money}, {"XDJM", "XDJM", K::Money}});
    return &def;
}

const TIncomeStatementDef* LeaseStatements() {
    static const TIncomeStatementDef def = NonLabourStatementDef({{"YXKCSF", "YXKCSF", K::Money}});
    return &def;
}

const TIncomeStatementDef* TransferStatements() {
    static const TIncomeStatementDef def = NonLabourStatementDef({{"YXKCSF", "YXKCSF", K::Money},
                                                                  {"CCYZ", "CCYZ", K::Money},
                                                                  {"TZDK", "TZDK", K::Money},
                                                                  {"QT", "QT", K::Money},
                                                                  {"QTHJ", "QTHJ", K::Money},
                                                                  {"SFTGCCYZPZ", "SFTGCCYZPZ", K::Int}});
    return &def;
}

const TIncomeStatementDef* IncidentalStatements() {
    static const TIncomeStatementDef def = NonLabourStatementDef({});
    return &def;
}

// ===== The manager of several items ======================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerMultiItem) {}

TARU_FJM_TaxItemManagerMultiItem::TARU_FJM_TaxItemManagerMultiItem(const TFJMKindDef& kind,
                                                                   std::vector<std::string> codes, bool caseless)
    : TARU_FJM_TaxItemManager(kind), FCodes(std::move(codes)), FCaseless(caseless) {}

bool TARU_FJM_TaxItemManagerMultiItem::IsSupportedSDXM(const std::string& sdxm) {
    for (const std::string& c : FCodes)
        if (FCaseless ? SameText(c, sdxm) : c == sdxm) return true;
    return false;
}

int TARU_FJM_TaxItemManagerMultiItem::FilterLoadedByItem(IARU_FJM_TaxItem* item, IARU_FJM_TaxItems* found,
                                                         bool& exists, const char* notOfKind) {
    exists = false;
    try {
        if (!found || found->GetCount() == 0) return 0;
        if (!item) {
            FErrorInfo->SetError(1, "未指定待查询数据的所得项目代码。");
            return -1;
        }
        if (!IsSupportedSDXM(item->GetSDXM())) {
            FErrorInfo->SetError(1, Format(notOfKind, {item->GetSDXM()}));
            return -1;
        }
        for (int i = 0; i < found->GetCount(); ++i) {
            IPtr<IARU_FJM_TaxItem> row = found->GetTaxItem(i);
            if (!SameText(row->GetSDXM(), item->GetSDXM())) continue;
            item->AssignFrom(row.get());
            exists = true;
            break;
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError(Method("DoFilterLoadedList").c_str(), e);
        return -1;
    }
}

}  // namespace kv
