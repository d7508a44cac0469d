// Equity-incentive income of a non-resident: apportioned by days and pay,
// taxed on the year's income so far spread over six months less the tax
// paid before in the year, which a new row takes from the latest earlier
// row of the year.
#include "f_ARU_FJM_LabourIncomeKinds.h"

#include "f_VarConstIntf.h"
#include "f_WorkDayApportion.h"

namespace kv {

namespace {

using K = TIncomeColumnKind;

const TIncomeStatementDef* EquityStatements() {
    static const TIncomeStatementDef def = ApportionedStatementDef(
        {{"LJXQSR", "LJXQSR", K::Money}, {"GDYFS", "GDYFS", K::Int}, {"BCYNSSDE", "BCYNSSDE", K::Money}});
    return &def;
}

}  // namespace

KV_PUBLISH(TARU_FJM_TaxItemGPQQXQSR) {
    using C = TARU_FJM_TaxItemGPQQXQSR;
    p.Prop("LJXQSR", &C::FLJXQSR);
    p.Prop("GDYFS", &C::FGDYFS);
    p.Prop("BCYNSSDE", &C::FBCYNSSDE);
}

int TARU_FJM_TaxItemGPQQXQSR::CalcTax_HS(const std::string&) {
    try {
        SetSQKCXMHJ(GetQT());
        SetMSXMHJ(GetZYKCDJZE() + GetMSSD() + GetSQKCXMHJ());
        CalcTax_SRE();
        SetSREHS(GetSRE());
        FBCYNSSDE = GetSRE();
        SetYNSSDE(Max(Currency(), GetSRE() + FLJXQSR - (GetMSSD() + GetZYKCDJZE() + GetQT())));
        SetSixMonthsTax(*this);
        CalcZYKCJZE_SX();
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemGPQQXQSR.CalcTax_HS", e);
        return -1;
    }
}

void TARU_FJM_TaxItemGPQQXQSR::CalcZYKCJZE_SX() {
    SetZYKCJZE_SX(Max(Currency(), FLJXQSR + GetSRE() - GetMSSD() - GetQT()));
}

int TARU_FJM_TaxItemGPQQXQSR::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemGPQQXQSR.Verify");
    TKindFindings findings(*this, rowId, TARU_FJM_TaxItem::Verify(rowId));
    const auto error = [&](const char* prop, const std::string& msg) { findings.Error(prop, msg); };
    try {
        if (FLJXQSR < Currency()) error("LJXQSR", Format("项目[%s]不能小于零！", {"本年度累计行权收入"}));
        if (GetMSSD() > FLJXQSR + GetSRE())
            error("MSSD", Format("本年累计免税收入不能大于%s + 本年累计股权激励收入（不含本月），请检查。",
                                 {GetSRECaption()}));
        if (GetYNSE() < GetJMSE()) error("JMSE", "本年累计减免税额不能大于应纳税额！");
        if (GetYINGKJSE() < GetYKJSE()) error("YKJSE", "本年累计已缴税额不能大于应扣缴税额");
        if (!SkipsDayRules(GetSYGS()) && GetSRZE() <= Currency()) {
            error("JNZF", "项目[收入总额]不能小于等于零，请检查。");
            error("JWZF", "项目[收入总额]不能小于等于零，请检查。");
        }
        findings.Result() = VerifyWorkDays(rowId, findings.Result());
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemGPQQXQSR.Verify", e);
    }
    return findings.Result();
}

int TARU_FJM_TaxItemGPQQXQSR::GetGDYFSList(std::string& list, int& defaultIndex) {
    list = "－请选择－";
    for (int n = 1; n <= 12; ++n) list += "\r\n" + MonthCountToText(n);
    list += "\r\n" + MonthCountToText(13);
    defaultIndex = 0;
    return 0;
}

// ===== The manager ======================================================================

KV_PUBLISH(TARU_FJM_TaxItemManagerGPQQXQSR) {}

TARU_FJM_TaxItemManagerGPQQXQSR::TARU_FJM_TaxItemManagerGPQQXQSR()
    : TARU_FJM_TaxItemManager(BuiltLabourKind<TARU_FJM_TaxItemGPQQXQSR>("GPQQXQSR", &EquityStatements)) {}

int TARU_FJM_TaxItemManagerGPQQXQSR::DoUpdateTaxItemBasicData(IARU_FJM_TaxItems* items, const std::string& data,
                                                              bool flag) {
    const std::string method = Method("DoUpdateTaxItemBasicData");
    try {
        if (TARU_FJM_TaxItemManager::DoUpdateTaxItemBasicData(items, data, flag) != 0 || !items) return -1;
        const std::string month = GetFJMPublic().GetSDYF();
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<IARU_FJM_TaxItemGPQQXQSR> row = Supports<IARU_FJM_TaxItemGPQQXQSR>(items->GetTaxItem(i).get());
            if (!row || !row->GetLJXQSR().IsZero() || !row->GetYKJSE().IsZero()) continue;
            const std::string sql = FormatSQL(
                "SELECT (SRE + LJXQSR) LJXQSR, (YBTSE + YKJSE) YKJSE FROM %s  WHERE KJYWRID=%d AND NSRID=%q AND "
                "SDXM=%q AND SDYF>=%q AND SDYF<%q  ORDER BY SDYF DESC LIMIT 0,1",
                {GetTableName(), AgentID(), row->GetNSRID(), FSDXM, month.substr(0, 4) + "01", month});
            if (!query->OpenSQL(sql)) {
                FErrorInfo->SetError(2002007, "查询数据库信息失败！");
                return -1;
            }
            if (!query->Eof()) {
                IPtr<IDBFields> fields = query->GetFields();
                row->SetLJXQSR(fields->GetField(0)->AsCurrency());
                row->SetYKJSE(fields->GetField(1)->AsCurrency());
            }
            query->Close();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

}  // namespace kv
