// What the kinds of the labour table share: their row statements; and the
// manager of the annual one-off bonus.
#include "f_ARU_FJM_WageKinds.h"

namespace kv {

using K = TIncomeColumnKind;

TIncomeStatementDef LabourStatementDef(std::initializer_list<TIncomeColumn> own) {
    TIncomeStatementDef def{
        "ARU_FJM_LDSDB",
        {{"KJYWRID", "KJYWRID", K::Int},     {"NSRID", "NSRID", K::Text},        {"QSRQ", "QSRQ", K::Date},
         {"ZZRQ", "ZZRQ", K::Date},          {"SDYF", "SDYF", K::Text},          {"SDXM", "SDXM", K::Text},
         {"KJYF", "KJYF", K::Text},          {"SJLY", "SJLY", K::Int},           {"SRE", "SRE", K::Money},
         {"MSSD", "MSSD", K::Money},         {"JCFY", "JCFY", K::Money},         {"QT", "QT", K::Money},
         {"SSKCS", "SSKCS", K::Money},       {"SQKCXMHJ", "SQKCXMHJ", K::Money}, {"SREHS", "SREHS", K::Money},
         {"SJJZE", "SJJZE", K::Money},       {"JZLX", "JZLX", K::Int},           {"ZYKCDJZE", "ZYKCDJZE", K::Money},
         {"MSXMHJ", "MSXMHJ", K::Money},     {"KCJJCXMHJ", "KCJJCXMHJ", K::Money}, {"YNSSDE", "YNSSDE", K::Money},
         {"SL", "SL", K::Money},             {"YNSE", "YNSE", K::Money},         {"JMSE", "JMSE", K::Money},
         {"YINGKJSE", "YINGKJSE", K::Money}, {"YKJSE", "YKJSE", K::Money},       {"YBTSE", "YBTSE", K::Money},
         {"BZ", "BZ", K::Text},              {"WYID", "WYID", K::Text}},
        {"KJYWRID", "NSRID", "QSRQ", "ZZRQ", "SDYF", "SDXM"},
        {"KJYWRID", "NSRID", "QSRQ", "ZZRQ", "SDYF", "SDXM"},
    };
    def.Columns.insert(def.Columns.end(), own.begin(), own.end());
    return def;
}

const TIncomeStatementDef* WageStatements() {
    static const TIncomeStatementDef def =
        LabourStatementDef({{"SYGS", "SYGS", K::Text},
                            {"JNTS", "JNTS", K::Money},
                            {"JWTS", "JWTS", K::Money},
                            {"JNZF", "JNZF", K::Money},
                            {"JWZF", "JWZF", K::Money}});
    return &def;
}

const TIncomeStatementDef* AnnualBonusStatements() {
    static const TIncomeStatementDef def = LabourStatementDef({{"DYGZ", "DYGZ", K::Money},
                                                               {"DYGZJCFY", "DYGZJCFY", K::Money},
                                                               {"YGZXJSDYJCFYECE", "YGZXJSDYJCFYECE", K::Money},
                                                               {"YXKCSF", "YXKCSF", K::Money}});
    return &def;
}

// ===== The annual one-off bonus ============================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerQNJ) {}

TARU_FJM_TaxItemManagerQNJ::TARU_FJM_TaxItemManagerQNJ() : TARU_FJM_TaxItemManager(FJMKind("QNJ")) {}

}  // namespace kv
