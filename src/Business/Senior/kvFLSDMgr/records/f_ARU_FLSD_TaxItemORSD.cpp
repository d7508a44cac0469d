// Incidental income: every item taxed by the formula of the provincial
// awards (1001); the random gifts (1008) only from the period the item opened.
#include "f_ARU_FLSD_TaxItemKinds.h"

namespace kv {

KV_PUBLISH(TARU_FLSD_TaxItemORSD) {}

namespace {

// The first period the tax authority takes the item of random gifts in.
constexpr const char* kGiftsFirstMonth = "202001";

}  // namespace

int TARU_FLSD_TaxItemORSD::GetSLList(std::string& rates, int& defaultIndex) {
    rates = RateList({20});
    defaultIndex = 0;
    return 0;
}

int TARU_FLSD_TaxItemORSD::CalcTax_HS(IARU_FLSD_CalcRun& calc) {
    return Guarded("TARU_FLSD_TaxItemORSD.CalcTax_HS", [&] {
        FSREHS = FSRE;
        FMSXMHJ = FMSSD + FZYKCJZE;
        FYNSSDE = Max(Currency(), FSREHS - FMSXMHJ);
        const std::string& item = RunItemCodes(calc).DM1001;
        if (TaxByFormula(calc, item) != 0) return -1;
        SettleTax();
        FKCJJCXMHJ = FMSXMHJ - FMSSD;
        return 0;
    });
}

int TARU_FLSD_TaxItemORSD::Verify_HS(IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params) {
    return RunVerify("TARU_FLSD_TaxItemORSD.Verify", calc, fieldName, params, true, [&](TVerifyRun& run) {
        if (SameShortText(FSDXM, run.Codes().DM1008) && FSDYF < kGiftsFirstMonth)
            run.Error("SDXM", "该所得项目于2020年1月属期正式生效，若之前属期取得了该项所得，请填写到“其他偶然所得”项目中。");
        if (FSL != 20) run.Error("SL", "[税率]只能为20%");
        VerifyBase(run);
    });
}

}  // namespace kv
