// The filed month paid: 三方协议缴税 lists the month's return as owed,
// 立即缴款 with the company's agreement, 确认扣款 (the box says 缴款成功);
// the return leaves the arrears, and its declaration view reads 缴款成功.
#include "AmendmentSteps.h"
#include "ReturnSteps.h"

namespace kvwalk {

KV_WALK_ROAD(60, "税款缴纳") {
    std::vector<TStep> steps = PayByAgreement("pay");
    steps.push_back(Do("pay-return", "综合所得申报", [](TWalk& w) { w.Menu(QStringLiteral("综合所得申报")); },
                       Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJView_Main") && StepButton(w, "SBBBS"); })));
    steps.push_back(Do("pay-state", "4 申报表报送：申报成功,缴款成功", [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
                       Until([](TWalk& w) {
                           return ViewIs(w, "Tfrm_YKYJReportDeclare") &&
                                  Shown(w.CurrentView()).contains(QStringLiteral("缴款成功"));
                       })));
    return steps;
}

}  // namespace kvwalk
