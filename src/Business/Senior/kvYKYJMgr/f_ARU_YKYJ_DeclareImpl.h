// The YKYJ declaration record: one row of ARU_YKYJ_SBZB, the filing of one
// agent's month (SBCS counts the filings of the month).
#pragma once

#include "f_ARU_YKYJ_DeclareIntf.h"

namespace kv {

inline constexpr const char* kYKYJReportCode = "SB0701";

class TYKYJDeclareInfo : public TARU_DeclareInfo, public virtual IYKYJDeclareInfo {
    KV_BUSINESS_CLASS(TYKYJDeclareInfo, TARU_DeclareInfo)
public:
    // An empty record of the report kind "SB0701".
    TYKYJDeclareInfo();
    KV_INTERFACES(TARU_DeclareInfo, IYKYJDeclareInfo)

    TDateTime GetSCSJ() const override { return FSCSJ; }
    TDateTime GetZFSJ() const override { return FZFSJ; }
    int32_t GetTag() const override { return FTag; }
    void SetSCSJ(TDateTime v) override { FSCSJ = v; }
    void SetZFSJ(TDateTime v) override { FZFSJ = v; }
    void SetTag(int32_t v) override { FTag = v; }
    // A return that needed no payment, yet was confirmed with a zero
    // deduction, reads as plainly paid.
    std::string GetKKFKXX() const override;

private:
    TDateTime FSCSJ, FZFSJ;
    int32_t FTag = 0;
};

}  // namespace kv
