// The annual one-off bonus of a non-resident, taxed against the person's
// wage row of the month.
#include "f_ARU_FJM_WageKinds.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"

namespace kv {

namespace {

constexpr const char* kNoWageRow = "检测到该人员不存在工资薪金数据，请先填写。";

// The code of normal wages, whose table the bonus's twelfth is looked up in.
std::string WageTableCode() {
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    return dict ? dict->GetDM0101() : std::string("0101");
}

}  // namespace

KV_PUBLISH(TARU_FJM_TaxItemQNJ) {
    using C = TARU_FJM_TaxItemQNJ;
    p.Prop("DYGZ", &C::FDYGZ);
    p.Prop("DYGZJCFY", &C::FDYGZJCFY);
    p.Prop("YGZXJSDYJCFYECE", &C::FYGZXJSDYJCFYECE);
    p.Prop("YXKCSF", &C::FYXKCSF);
}

int TARU_FJM_TaxItemQNJ::LoadWageRows(IPtr<IARU_FJM_TaxItems>& rows, std::string& failure) {
    IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> wages = ARU_FJM_TaxItemManagerWJRZCGZXJ();
    if (!wages) throw Exception("创建外籍人正常工资薪金管理接口失败！");
    IPtr<IARU_FJM_TaxQueryCondition> c = wages->NewQueryCondition();
    c->SetNSRID(GetNSRID());
    c->SetSDXM(wages->GetSDXM());
    c->SetPreciseQuery(true);
    rows = wages->NewTaxItems();
    if (wages->LoadObjects(rows, true, nullptr, nullptr, c.get(), false) == 0) return 0;
    failure = wages->GetLastError()->GetErrorMsg();
    return -1;
}

int TARU_FJM_TaxItemQNJ::CalcJCFY() {
    try {
        IPtr<IARU_FJM_TaxItems> rows;
        std::string failure;
        if (LoadWageRows(rows, failure) != 0) {
            AddVerifyInfo("YGZXJSDYJCFYECE", failure, false, "");
            return -1;
        }
        if (rows->GetCount() == 0) {
            FDYGZ = FDYGZJCFY = FYGZXJSDYJCFYECE = Currency();
            SetJCFY(Currency());
            return 0;
        }
        IPtr<IARU_FJM_TaxItemWJRZCGZXJ> wage = Supports<IARU_FJM_TaxItemWJRZCGZXJ>(rows->GetTaxItem(0).get());
        if (!wage) return 0;
        FDYGZ = wage->GetSRE();
        FDYGZJCFY = wage->GetJCFY();
        FYGZXJSDYJCFYECE = Max(Currency(), FDYGZJCFY - FDYGZ + wage->GetMSSD() + wage->GetSQKCXMHJ());
        SetJCFY(FYGZXJSDYJCFYECE);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemQNJ.CalcJCFY", e);
        return -1;
    }
}

int TARU_FJM_TaxItemQNJ::CheckGzxjExist(std::string& message) {
    message.clear();
    try {
        IPtr<IARU_FJM_TaxItems> rows;
        if (LoadWageRows(rows, message) != 0) return -1;
        if (rows->GetCount() > 0) return 0;
        message = kNoWageRow;
        return -1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemQNJ.CheckGzxjExist", e);
        return -1;
    }
}

int TARU_FJM_TaxItemQNJ::CalcTax_HS(const std::string&) {
    try {
        SetSREHS(GetSRE());
        if (CalcJCFY() != 0) return -1;
        SetSQKCXMHJ(FYXKCSF + GetQT());
        SetMSXMHJ(GetSQKCXMHJ() + GetZYKCDJZE() + FYGZXJSDYJCFYECE + GetMSSD());
        SetYNSSDE(Max(Currency(), GetSREHS() - GetMSXMHJ()));
        // The twelfth picks rate and quick deduction; the whole bonus is
        // taxed at that rate less one quick deduction.
        Currency twelfthTax, rate, quick;
        FormulaRate(WageTableCode(), GetSDYF(), GetYNSSDE() / 12, twelfthTax, rate, quick);
        SetSL(rate);
        SetSSKCS(quick);
        SetYNSE(Max(Currency(), MulDivRound2(GetYNSSDE(), rate, Currency(100)) - quick));
        SetYINGKJSE(GetYNSE() - GetJMSE());
        SetYBTSE(Max(Currency(), GetYNSE() - GetJMSE()) - GetYKJSE());
        SetKCJJCXMHJ(GetMSXMHJ() - GetMSSD());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemQNJ.CalcTax_HS", e);
        return -1;
    }
}

int TARU_FJM_TaxItemQNJ::GetSLList(std::string& list, int& defaultIndex) {
    KV_TRACE("TARU_FJM_TaxItemQNJ.GetSLList");
    try {
        const std::string period = GetBaseFuncs()->DateToMonthText(GetQSRQ());
        list = GetCodeDictService()->GetJSGSCodeDict()->GetSlList(WageTableCode(), period).Text();
        FormatSLList(list);
        defaultIndex = 0;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemQNJ.GetSLList", e);
        return -1;
    }
}

int TARU_FJM_TaxItemQNJ::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItemQNJ.Verify");
    try {
        std::string message;
        if (CheckGzxjExist(message) != 0) {
            SetErrorMsg("");
            AddVerifyInfo("", kNoWageRow, false, rowId.empty() ? "-1" : rowId);
            return -1;
        }
        return TARU_FJM_TaxItem::Verify(rowId);
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItemQNJ.Verify", e);
        return -1;
    }
}

}  // namespace kv
