#include "f_ARU_YKYJ_DeclareImpl.h"

namespace kv {

TYKYJDeclareInfo::TYKYJDeclareInfo() { SetReportCode(kYKYJReportCode); }

std::string TYKYJDeclareInfo::GetKKFKXX() const {
    static const std::string zeroDeduction = "缴款成功，扣款金额[0.00]";
    std::string text = TARU_DeclareInfo::GetKKFKXX();
    if (GetSYBZ() != 1 || GetYBTSE() <= Currency(0)) return text;
    const size_t at = text.find(zeroDeduction);
    if (at != std::string::npos) text.replace(at, zeroDeduction.size(), "缴款成功");
    return text;
}

KV_PUBLISH(TYKYJDeclareInfo) {
    using C = TYKYJDeclareInfo;
    p.Prop("SCSJ", &C::GetSCSJ, &C::SetSCSJ);
    p.Prop("ZFSJ", &C::GetZFSJ, &C::SetZFSJ);
}

}  // namespace kv
