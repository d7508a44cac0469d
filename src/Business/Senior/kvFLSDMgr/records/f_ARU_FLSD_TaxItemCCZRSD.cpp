// Property transfer: the income less the original value, taxes and fees and
// other deductions (and, for an equity transfer, the investment offset),
// taxed by the formula of the item; auctions without proof of the original
// value are levied on the proceeds.
#include "f_ARU_FLSD_TaxItemKinds.h"

#include "f_TaxItemCommon.h"

namespace kv {

KV_PUBLISH(TARU_FLSD_TaxItemCCZRSD) {
    using C = TARU_FLSD_TaxItemCCZRSD;
    p.Prop("CCYZ", &C::FCCYZ);
    p.Prop("YXKCSF", &C::FYXKCSF);
    p.Prop("SFTGCCYZPZ", &C::FSFTGCCYZPZ);
    p.Prop("TZDK", &C::FTZDK);
}

namespace {

// Auctions without proof of the original value: 3 % of the proceeds, 2 %
// for cultural relics bought back from abroad (Guoshuifa [2007] No. 38,
// articles 3 and 4); with proof 20 % of the gain (the law, article 3).
constexpr int kRateWithProof = 20;
bool IsLevyOnProceeds(const Currency& rate) { return rate == 2 || rate == 3; }

}  // namespace

int TARU_FLSD_TaxItemCCZRSD::AdjustDependentFields() {
    if (FSFTGCCYZPZ == 0) {
        FCCYZ = FYXKCSF = FQT = Currency();
        if (FSL == kRateWithProof) FSL = 3;
    } else if (FSFTGCCYZPZ == 1) {
        FSL = kRateWithProof;
    }
    return 0;
}

int TARU_FLSD_TaxItemCCZRSD::GetSLList(std::string& rates, int& defaultIndex) {
    return Guarded("TARU_FLSD_TaxItemCCZRSD.GetSLList", [&] {
        rates = FSDXM == FLSDItemDict()->GetDM0904() ? RateList({3, 2, kRateWithProof}) : RateList({kRateWithProof});
        defaultIndex = 0;
        return 0;
    });
}

void TARU_FLSD_TaxItemCCZRSD::ResetValues() {
    TARU_FLSD_TaxItem::ResetValues();
    FYXKCSF = FCCYZ = Currency();
}

int TARU_FLSD_TaxItemCCZRSD::CalcTax_HS(IARU_FLSD_CalcRun& calc) {
    return Guarded("TARU_FLSD_TaxItemCCZRSD.CalcTax_HS", [&] {
        FSREHS = FSRE;
        // The investment offset counts for an equity transfer only.
        const TFLSDItemCodes& codes = RunItemCodes(calc);
        FQTHJ = SameShortText(FSDXM, codes.DM0905) ? FQT + FTZDK : FQT;
        FSQKCXMHJ = FQTHJ + FYXKCSF + FCCYZ;
        FMSXMHJ = FMSSD + FZYKCJZE + FSQKCXMHJ;
        FYNSSDE = Max(Currency(), FSREHS - FMSXMHJ);
        if (SameShortText(FSDXM, codes.DM0904))
            FYNSE = MulDivRound2(FYNSSDE, FSL, Currency(100));
        else if (TaxByFormula(calc, FSDXM) != 0)
            return -1;
        SettleTax();
        FKCJJCXMHJ = FMSXMHJ - FMSSD;
        return 0;
    });
}

int TARU_FLSD_TaxItemCCZRSD::Verify_HS(IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params) {
    return RunVerify("TARU_FLSD_TaxItemCCZRSD.Verify", calc, fieldName, params, true, [&](TVerifyRun& run) {
        const TFLSDItemCodes& codes = run.Codes();
        if (!SameShortText(FSDXM, codes.DM0904) && FSFTGCCYZPZ == 0)
            run.Error("SFTGCCYZPZ", Format("所得项目为[%s]的[是否提供财产原值凭证]必须为是", {SDXMName(FSDXM)}));
        if (FSFTGCCYZPZ == 0) {
            if (FCCYZ > 0) run.Error("CCYZ", "不提供财产原值凭证时不允许填写[财产原值]");
            if (FYXKCSF > 0) run.Error("YXKCSF", "不提供财产原值凭证时不允许填写[允许扣除的税费]");
            if (!IsLevyOnProceeds(FSL)) run.Error("SL", "不提供财产原值凭证时[税率]只能为2%或者3%");
            if (FQT > 0) run.Error("QT", "不提供财产原值凭证时不允许填写[其他]");
        } else if (FSL != kRateWithProof) {
            run.Error("SL", "提供财产原值凭证时[税率]只能为20%");
        }
        VerifyBase(run);
        VerifyTaxesAndFees(run, FYXKCSF);
        if (FCCYZ > kMaxAmount) run.Error("CCYZ", MsgOverMax("财产原值"));
        if (FCCYZ < 0) run.Error("CCYZ", MsgNegative("财产原值"));
        if (FSQKCXMHJ > kMaxAmount) run.Error("SQKCXMHJ", MsgOverMax("税前扣除项目合计"));
        if (FTZDK < 0) run.Error("TZDK", "[投资抵扣]不能小于零");
        if (!SameShortText(FSDXM, codes.DM0905) && FTZDK > 0)
            run.Error("TZDK", Format("所得项目为[%s]不允许填写[投资抵扣]", {SDXMName(FSDXM)}));
    });
}

}  // namespace kv
