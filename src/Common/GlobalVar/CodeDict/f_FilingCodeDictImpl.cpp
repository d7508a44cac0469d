#include "f_FilingCodeDictImpl.h"

#include <cmath>

namespace kv {
namespace {

constexpr TCodeRow kInstallmentFilings[] = {
    {"1", "股票期权或认购股票个人所得税分期缴纳备案表"},
    {"2", "股权奖励个人所得税分期缴纳备案表"},
    {"3", "转增股本个人所得税分期缴纳备案表"},
};
constexpr TCodeRow kDonationWays[] = {
    {"0", TYXLZJZECodeDict::kLimitedName}, {"1", TYXLZJZECodeDict::kFullName}, {"2", TYXLZJZECodeDict::kMixedName}};
constexpr const char* kDonationRatios[] = {"0.30", "1.00", "0.00"};
constexpr TCodeRow kDeferralFilings[] = {
    {"DYBA01", "非上市公司递延纳税备案表"},
    {"DYBA02", "上市公司延期纳税备案表"},
    {"DYBA03", "技术成果投资入股递延纳税备案表"},
    {"DYBA04", "递延纳税情况年度报告表"},
};
constexpr TCodeRow kDeferralData[] = {
    {"DYBA0101", "非上市公司-股票期权"}, {"DYBA0102", "非上市公司-股权奖励"}, {"DYBA0103", "非上市公司-限制性股票"},
    {"DYBA0201", "上市公司-股票期权"},   {"DYBA0202", "上市公司-股权奖励"},   {"DYBA0203", "上市公司-限制性股票"},
    {"DYBA0301", "技术成果投资入股"},     {"DYBA0401", "递延纳税情况年度报告表"},
};
constexpr TCodeRow kTechnologyResults[] = {
    {"0", "－请选择－"},       {"1", "专利技术（含国防专利）"}, {"2", "计算机软件著作权"},
    {"3", "集成电路布图设计专有权"}, {"4", "植物新品种权"},       {"5", "生物医药新品种"},
    {"6", "其他技术成果"},
};

}  // namespace

TFQBALXCodeDict::TFQBALXCodeDict() : TFixedCodeDict("TFQBALXCodeDict", "分期备案类型", "9008", kInstallmentFilings) {}

// ---- Donation ways ---------------------------------------------------------------------

KV_PUBLISH(TYXLZJZECodeDict) {
    using T = TYXLZJZECodeDict;
    p.Func<int32_t>("LZBLCode_30", [](const T& d) { return d.PositionOf(T::kLimitedName); });
    p.Func<int32_t>("LZBLCode_100", [](const T& d) { return d.PositionOf(T::kFullName); });
    p.Func<int32_t>("LZBLCode_HH", [](const T& d) { return d.PositionOf(T::kMixedName); });
}

TYXLZJZECodeDict::TYXLZJZECodeDict() : TFixedCodeDict("TYXLZJZECodeDict", "捐赠方式", "", kDonationWays) {}

void TYXLZJZECodeDict::Clear() {
    TFixedCodeDict::Clear();
    Ratios.clear();
}

void TYXLZJZECodeDict::OnLoaded() { Ratios.assign(std::begin(kDonationRatios), std::end(kDonationRatios)); }

std::string TYXLZJZECodeDict::GetRatio(const std::string& code) {
    const int i = Codes.IndexOf(code);
    return i >= 0 && size_t(i) < Ratios.size() ? Ratios[size_t(i)] : std::string();
}

std::string TYXLZJZECodeDict::GetCodeByRatio(const std::string& ratio) {
    double wanted = 0;
    if (!TryStrToFloat(Trim(ratio), wanted)) return {};
    for (size_t i = 0; i < Ratios.size() && i < size_t(Codes.Count()); ++i)
        if (std::abs(StrToFloatDef(Ratios[i], -1) - wanted) < 1e-9) return Codes[int(i)];
    return {};
}

// ---- Deferred-tax filings ----------------------------------------------------------------

KV_PUBLISH(TDYBASBLBCodeDict) {
    p.ReadOnly("BALB_FSSGS", &TDYBASBLBCodeDict::BALB_FSSGS);
    p.ReadOnly("BALB_SSGS", &TDYBASBLBCodeDict::BALB_SSGS);
    p.ReadOnly("BALB_JSRG", &TDYBASBLBCodeDict::BALB_JSRG);
    p.ReadOnly("BALB_NDBGB", &TDYBASBLBCodeDict::BALB_NDBGB);
}

// Traced under the name the filing types were always loaded with.
TDYBASBLBCodeDict::TDYBASBLBCodeDict()
    : TFixedCodeDict("TDYBACodeDict", "递延纳税申报类型", "9012", kDeferralFilings) {}

void TDYBASBLBCodeDict::OnLoaded() {
    BALB_FSSGS = "DYBA01";
    BALB_SSGS = "DYBA02";
    BALB_JSRG = "DYBA03";
    BALB_NDBGB = "DYBA04";
}

KV_PUBLISH(TDYBASJLBCodeDict) {
    p.ReadOnly("FSSGS_GPQQ", &TDYBASJLBCodeDict::FSSGS_GPQQ);
    p.ReadOnly("FSSGS_GQJL", &TDYBASJLBCodeDict::FSSGS_GQJL);
    p.ReadOnly("FSSGS_XZXGP", &TDYBASJLBCodeDict::FSSGS_XZXGP);
    p.ReadOnly("SSGS_GPQQ", &TDYBASJLBCodeDict::SSGS_GPQQ);
    p.ReadOnly("SSGS_GQJL", &TDYBASJLBCodeDict::SSGS_GQJL);
    p.ReadOnly("SSGS_XZXGP", &TDYBASJLBCodeDict::SSGS_XZXGP);
    p.ReadOnly("JSRG_BASE", &TDYBASJLBCodeDict::JSRG_BASE);
    p.ReadOnly("NDBGB", &TDYBASJLBCodeDict::NDBGB);
}

TDYBASJLBCodeDict::TDYBASJLBCodeDict()
    : TFixedCodeDict("TDYBASJLBCodeDict", "递延纳税数据类型", "9013", kDeferralData) {}

void TDYBASJLBCodeDict::OnLoaded() {
    FSSGS_GPQQ = "DYBA0101";
    FSSGS_GQJL = "DYBA0102";
    FSSGS_XZXGP = "DYBA0103";
    SSGS_GPQQ = "DYBA0201";
    SSGS_GQJL = "DYBA0202";
    SSGS_XZXGP = "DYBA0203";
    JSRG_BASE = "DYBA0301";
    NDBGB = "DYBA0401";
}

KV_PUBLISH(TDYBAJSCGCodeDict) {
    p.ReadOnly("JSZL", &TDYBAJSCGCodeDict::JSZL);
    p.ReadOnly("JSJZZ", &TDYBAJSCGCodeDict::JSJZZ);
    p.ReadOnly("JCDL", &TDYBAJSCGCodeDict::JCDL);
    p.ReadOnly("ZWPZ", &TDYBAJSCGCodeDict::ZWPZ);
    p.ReadOnly("SWYY", &TDYBAJSCGCodeDict::SWYY);
    p.ReadOnly("QTCG", &TDYBAJSCGCodeDict::QTCG);
}

TDYBAJSCGCodeDict::TDYBAJSCGCodeDict()
    : TFixedCodeDict("TDYBAJSCGCodeDict", "递延纳税备案技术成果类型", "9014", kTechnologyResults) {}

void TDYBAJSCGCodeDict::OnLoaded() {
    JSZL = 1;
    JSJZZ = 2;
    JCDL = 3;
    ZWPZ = 4;
    SWYY = 5;
    QTCG = 6;
}

}  // namespace kv
