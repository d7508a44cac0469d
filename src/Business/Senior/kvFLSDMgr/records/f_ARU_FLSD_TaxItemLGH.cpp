// Interest, dividends and bonuses: the reduced-taxation ratio, the
// holding period of listed shares, the halving for rural credit
// cooperatives and the tax-deferred pension taxed at 10 %.
#include "f_ARU_FLSD_TaxItemKinds.h"

#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TARU_FLSD_TaxItemLGH) {
    using C = TARU_FLSD_TaxItemLGH;
    p.Prop("CGYFS", &C::FCGYFS);
    p.Prop("NCXYS", &C::FNCXYS);
    p.Prop("JJBL", &C::FJJBL);
}

namespace {

constexpr const char* kHintCGYFS = "提示：“持股月份数”仅适用于上市公司申报股息利息红利所得时填写。";
constexpr int kMaxCGYFS = 999;

// The share of a listed company's dividend that is taxed, by the months the
// shares were held (CGYFS; 13 is more than twelve). Caishui [2015] No. 101,
// article 1 (the depositary receipts of innovative enterprises by
// announcement 2019 No. 52, the shares of the NEEQ by announcement 2019
// No. 78): up to a month in full, up to a year half, longer nothing. The
// quarter of Caishui [2012] No. 85 ended before 201909, the first month this
// return files. Any other count is taxed in full.
struct THoldingShare {
    int FromMonths, ToMonths;
    Currency Share;
};
constexpr THoldingShare kHoldingShares[] = {
    {2, 12, Currency::FromRaw(5000)},
    {13, 13, Currency()},
};
const Currency kNCXYSShare = Currency::FromRaw(5000);

Currency HoldingShare(int months) {
    for (const THoldingShare& s : kHoldingShares)
        if (months >= s.FromMonths && months <= s.ToMonths) return s.Share;
    return Currency(1);
}

// The tax-deferred commercial pension: 10 % (Caishui [2018] No. 22); the
// other items 20 % (Individual Income Tax Law, article 3).
int RateOf(bool pension) { return pension ? 10 : 20; }

}  // namespace

TARU_FLSD_TaxItemLGH::TARU_FLSD_TaxItemLGH() { FSL = 20; }

void TARU_FLSD_TaxItemLGH::SetSDXM(const std::string& v) {
    if (!SameText(v, FSDXM)) FJJBL = 100;
    FSDXM = v;
}

int TARU_FLSD_TaxItemLGH::GetCGYFSList(std::string& list, int& defaultIndex) {
    KV_TRACE("TARU_FLSD_TaxItemLGH.GetCGYFSList");
    return Guarded("TARU_FLSD_TaxItemLGH.GetCGYFSList", [&] {
        list = "－请选择－";
        for (int months = 1; months <= 13; ++months) list += "\r\n" + kv::CGYFSToText(months);
        defaultIndex = 0;
        return 0;
    });
}

int TARU_FLSD_TaxItemLGH::GetJJBLList(std::string& list, int& defaultIndex) {
    KV_TRACE("TARU_FLSD_TaxItemLGH.GetJJBLList");
    list = "0\r\n50\r\n100";
    defaultIndex = 2;
    return 0;
}

int TARU_FLSD_TaxItemLGH::GetSLList(std::string& rates, int& defaultIndex) {
    return Guarded("TARU_FLSD_TaxItemLGH.GetSLList", [&] {
        rates = RateList({RateOf(FSDXM == FLSDItemDict()->GetDM0708())});
        defaultIndex = 0;
        return 0;
    });
}

void TARU_FLSD_TaxItemLGH::ResetValues() {
    TARU_FLSD_TaxItem::ResetValues();
    FCGYFS = 0;
    FNCXYS = false;
}

int TARU_FLSD_TaxItemLGH::CalcTax_HS(IARU_FLSD_CalcRun& calc) {
    return Guarded("TARU_FLSD_TaxItemLGH.CalcTax_HS", [&] {
        const TFLSDItemCodes& codes = RunItemCodes(calc);
        const bool pension = SameShortText(FSDXM, codes.DM0708);
        FSREHS = FSRE;
        // At least a quarter of the pension is exempt (Caishui [2018] No. 22).
        if (pension) FMSSD = Max(FMSSD, MulDivRound2(FSRE, 1, 4));
        // Every item but the listed dividends is taxed on the whole income.
        if (!IsReducedRatioItem(codes, FSDXM)) FJJBL = 100;
        FMSXMHJ = FMSSD + FZYKCJZE;
        FKCJJCXMHJ = FZYKCJZE;
        FYNSSDE = Max(Currency(), MulDivRound2(FSRE - FMSSD, FJJBL, Currency(100)) - FKCJJCXMHJ);
        // The holding period counts for listed companies only; the reset stays.
        if (!RunAgentIsListed(calc)) FCGYFS = 0;
        if (FNCXYS && RunSysConfig(calc).GetNCXYSJB())
            FYNSSDE = FYNSSDE * kNCXYSShare;
        else
            FYNSSDE = FYNSSDE * HoldingShare(FCGYFS);
        FYNSSDE = FYNSSDE.Round(2);
        FSL = RateOf(pension);
        FYNSE = MulDivRound2(FYNSSDE, FSL, Currency(100));
        SettleTax();
        return 0;
    });
}

int TARU_FLSD_TaxItemLGH::Verify_HS(IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params) {
    return RunVerify("TARU_FLSD_TaxItemLGH.Verify", calc, fieldName, params, true, [&](TVerifyRun& run) {
        const TFLSDItemCodes& codes = run.Codes();
        const bool pension = SameShortText(FSDXM, codes.DM0708);
        if (pension && GetZZLX() == GetCodeDictService()->GetZZLXCodeDict()->GetDM50())
            run.Error("ZZLX", Format("所得项目【%s】不可进行汇总申报。", {SDXMName(codes.DM0708)}));
        VerifyBase(run);
        if (IsReducedRatioItem(codes, FSDXM) && FJJBL != 0 && FJJBL != 50 && FJJBL != 100)
            run.Error("JJBL", Format("所得项目[%s]减按计税比例只能是0%%，50%%和100%%。", {SDXMName(FSDXM)}));
        if (FCGYFS < 0) run.Error("CGYFS", "持股月份数不能小于0！");
        if (FCGYFS > kMaxCGYFS) run.Error("CGYFS", Format("持股月份数超过有效范围[%d]！", {kMaxCGYFS}));
        if (const int rate = RateOf(pension); FSL != rate)
            run.Error("SL", "[税率]只能为" + std::to_string(rate) + "%");
        if (!RunAgentIsListed(run.Calc()) && FCGYFS != 0) {
            GetLastError()->SetError(1, kHintCGYFS);
            run.Hint("CGYFS", kHintCGYFS);
        }
    });
}

}  // namespace kv
