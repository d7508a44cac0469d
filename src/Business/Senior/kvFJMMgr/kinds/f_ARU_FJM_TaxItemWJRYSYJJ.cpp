// The bonus of several months of a person without domicile: apportioned by
// days and pay like the wages, taxed as six times the monthly-table tax of
// its sixth, and had once a tax year.
#include "f_ARU_FJM_LabourIncomeKinds.h"

#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"
#include "f_WorkDayApportion.h"

namespace kv {

namespace {

using K = TIncomeColumnKind;

// The wage kind's row with the taxes and fees allowed as deduction, which a
// reloaded row needs for its next calculation.
const TIncomeStatementDef* BonusStatements() {
    static const TIncomeStatementDef def = ApportionedStatementDef({{"YXKCSF", "YXKCSF", K::Money}});
    return &def;
}

}  // namespace

KV_PUBLISH(TARU_FJM_TaxItemWJRYSYJJ) {
    using C = TARU_FJM_TaxItemWJRYSYJJ;
    p.Prop("YXKCSF", &C::FYXKCSF);
}

int TARU_FJM_TaxItemWJRYSYJJ::CalcTax_HS(const std::string&) {
    try {
        CalcTax_SRE();
        SetSREHS(GetSRE());
        SetSQKCXMHJ(GetQT() + FYXKCSF);
        SetMSXMHJ(GetZYKCDJZE() + GetMSSD() + GetSQKCXMHJ());
        SetYNSSDE(Max(Currency(), GetSRE() - GetMSXMHJ()));
        SetSixMonthsTax(*this);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemWJRYSYJJ.CalcTax_HS", e);
        return -1;
    }
}

int TARU_FJM_TaxItemWJRYSYJJ::CheckDataExist(std::string& message) {
    message.clear();
    try {
        IPtr<IARU_FJM_TaxItemManagerWJRYSYJJ> manager = ARU_FJM_TaxItemManagerWJRYSYJJ();
        if (!manager) return -1;
        const std::string year = GetSDYF().substr(0, 4);
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const std::string sql = FormatSQL(
            "SELECT 1, SDYF FROM %s WHERE KJYWRID=%d AND NSRID=%q AND SDYF<>%q AND SDYF>=%q AND SDYF<=%q AND SDXM=%q ",
            {manager->GetTableName(), GetGlobalAgentID(), GetNSRID(), GetSDYF(), year + "01", year + "12",
             manager->GetSDXM()});
        if (!query->OpenSQL(sql)) {
            message = "查询数据库信息失败。";
            return -1;
        }
        if (query->Eof()) return 0;
        const std::string month = query->GetFields()->GetField(1)->GetAsString();
        query->Close();
        message = Format("该人员在[%s]年[%s]月已填写[%s]信息，一个人一个税款所属年度内只允许填写一次。",
                         {year, month.substr(4, 2), manager->GetCaption()});
        return -1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemWJRYSYJJ.CheckDataExist", e);
        message.clear();
        return -1;
    }
}

int TARU_FJM_TaxItemWJRYSYJJ::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemWJRYSYJJ.Verify");
    TKindFindings findings(*this, rowId, TARU_FJM_TaxItem::Verify(rowId));
    const auto error = [&](const char* prop, const std::string& msg) { findings.Error(prop, msg); };
    try {
        if (FYXKCSF < Currency()) error("YXKCSF", Format("项目[%s]不能小于零！", {"允许扣除的税费"}));
        if (GetQT() < Currency()) error("QT", Format("项目[%s]不能小于零！", {"其他"}));
        if (!SkipsDayRules(GetSYGS()) && GetSRZE() <= Currency()) {
            error("JNZF", "项目[收入总额]不能小于等于零，请检查。");
            error("JWZF", "项目[收入总额]不能小于等于零，请检查。");
        }
        findings.Result() = VerifyWorkDays(rowId, findings.Result());
        if (GetSRE() <= Currency()) error("SRE", "项目[当月取得数月奖金额]不能小于等于零，请检查。");
        std::string message;
        if (GetTagValue(kTagSaveType) == "INSERT" && CheckDataExist(message) != 0) error("XM", message);
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemWJRYSYJJ.Verify", e);
    }
    return findings.Result();
}

// ===== The manager ======================================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerWJRYSYJJ) {}

TARU_FJM_TaxItemManagerWJRYSYJJ::TARU_FJM_TaxItemManagerWJRYSYJJ()
    : TARU_FJM_TaxItemManager(BuiltLabourKind<TARU_FJM_TaxItemWJRYSYJJ>("WJRYSYJJ", &BonusStatements)) {}

}  // namespace kv
