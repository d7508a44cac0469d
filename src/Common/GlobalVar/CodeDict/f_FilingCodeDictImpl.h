// The built-in types of the installment, deferral and technology-investment
// filings and the donation deduction ways with their ratios; the codes that
// business code tests are published properties.
#pragma once

#include "f_FixedCodeDictImpl.h"

namespace kv {

class TFQBALXCodeDict : public TFixedCodeDict, public virtual IFQBALXCodeDict {
public:
    TFQBALXCodeDict();
    KV_INTERFACES(TFixedCodeDict, IFQBALXCodeDict)
};

class TYXLZJZECodeDict : public TFixedCodeDict, public virtual IYXLZJZECodeDict {
    KV_BUSINESS_CLASS(TYXLZJZECodeDict, TFixedCodeDict)
public:
    TYXLZJZECodeDict();
    KV_INTERFACES(TFixedCodeDict, IYXLZJZECodeDict)
    void Clear() override;
    static constexpr const char* kLimitedName = "限额扣除";
    static constexpr const char* kFullName = "全额扣除";
    static constexpr const char* kMixedName = "混合";
    int GetLZBLCode_30() override { return PositionOf(kLimitedName); }
    int GetLZBLCode_100() override { return PositionOf(kFullName); }
    int GetLZBLCode_HH() override { return PositionOf(kMixedName); }
    std::string GetRatio(const std::string& code) override;
    std::string GetCodeByRatio(const std::string& ratio) override;

protected:
    void OnLoaded() override;

private:
    int32_t PositionOf(const char* name) const { return Names.IndexOf(name); }

    std::vector<std::string> Ratios;
};

class TDYBASBLBCodeDict : public TFixedCodeDict, public virtual IDYBASBLBCodeDict {
    KV_BUSINESS_CLASS(TDYBASBLBCodeDict, TFixedCodeDict)
public:
    TDYBASBLBCodeDict();
    KV_INTERFACES(TFixedCodeDict, IDYBASBLBCodeDict)
    std::string GetBALB_FSSGS() override { return BALB_FSSGS; }
    std::string GetBALB_SSGS() override { return BALB_SSGS; }
    std::string GetBALB_JSRG() override { return BALB_JSRG; }
    std::string GetBALB_NDBGB() override { return BALB_NDBGB; }

protected:
    void OnLoaded() override;

private:
    std::string BALB_FSSGS, BALB_SSGS, BALB_JSRG, BALB_NDBGB;
};

class TDYBASJLBCodeDict : public TFixedCodeDict, public virtual IDYBASJLBCodeDict {
    KV_BUSINESS_CLASS(TDYBASJLBCodeDict, TFixedCodeDict)
public:
    TDYBASJLBCodeDict();
    KV_INTERFACES(TFixedCodeDict, IDYBASJLBCodeDict)
    std::string GetFSSGS_GPQQ() override { return FSSGS_GPQQ; }
    std::string GetFSSGS_GQJL() override { return FSSGS_GQJL; }
    std::string GetFSSGS_XZXGP() override { return FSSGS_XZXGP; }
    std::string GetSSGS_GPQQ() override { return SSGS_GPQQ; }
    std::string GetSSGS_GQJL() override { return SSGS_GQJL; }
    std::string GetSSGS_XZXGP() override { return SSGS_XZXGP; }
    std::string GetJSRG_BASE() override { return JSRG_BASE; }
    std::string GetNDBGB() override { return NDBGB; }

protected:
    void OnLoaded() override;

private:
    std::string FSSGS_GPQQ, FSSGS_GQJL, FSSGS_XZXGP, SSGS_GPQQ, SSGS_GQJL, SSGS_XZXGP, JSRG_BASE, NDBGB;
};

class TDYBAJSCGCodeDict : public TFixedCodeDict, public virtual IDYBAJSCGCodeDict {
    KV_BUSINESS_CLASS(TDYBAJSCGCodeDict, TFixedCodeDict)
public:
    TDYBAJSCGCodeDict();
    KV_INTERFACES(TFixedCodeDict, IDYBAJSCGCodeDict)
    int GetJSZL() override { return JSZL; }
    int GetJSJZZ() override { return JSJZZ; }
    int GetJCDL() override { return JCDL; }
    int GetZWPZ() override { return ZWPZ; }
    int GetSWYY() override { return SWYY; }
    int GetQTCG() override { return QTCG; }

protected:
    void OnLoaded() override;

private:
    int32_t JSZL = 0, JSJZZ = 0, JCDL = 0, ZWPZ = 0, SWYY = 0, QTCG = 0;
};

}  // namespace kv
