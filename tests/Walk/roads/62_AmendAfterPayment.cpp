// The paid month amended twice: upward, the amendment shows what the month
// paid and owes only the difference, which the payment by agreement offers
// and takes; then downward, below what was paid, it owes nothing and
// nothing is offered.
#include "AmendmentSteps.h"
#include "ReturnSteps.h"

namespace kvwalk {
namespace {

// The return's paid tax and tax to pay are as expected (cents, from the
// walk's values); waits while the view does not show them.
TCheck Declared(TWalk& w, std::string& why, qint64 paid, qint64 due) {
    const qint64 shownPaid = DeclaredCents(w, kDeclaredPaid), shownDue = DeclaredCents(w, kDeclaredDue);
    if (shownPaid < 0 || shownDue < 0) return TCheck::Wait;
    if (shownPaid != paid || shownDue != due) {
        why = "已缴税额 " + std::to_string(shownPaid) + " 分、应补（退）税额 " + std::to_string(shownDue) + " 分，应为 " +
              std::to_string(paid) + " 分、" + std::to_string(due) + " 分";
        return TCheck::Failed;
    }
    return TCheck::Done;
}

// What the amendment carries as paid: the tax the month's earlier months
// had prepaid (the return's own 已缴税额) and what the month itself paid.
qint64 Paid(TWalk& w) { return std::stoll(w.Value("month-prepaid")) + std::stoll(w.Value("month-paid")); }

}  // namespace

KV_WALK_ROAD(62, "缴款后更正") {
    std::vector<TStep> steps{
        Do("paid-month", "已缴款的本月：应补（退）税额已缴", nullptr,
           [](TWalk& w, std::string&) {
               if (!ViewIs(w, "Tfrm_YKYJReportDeclare") || !Shown(w.CurrentView()).contains(QStringLiteral("缴款成功")))
                   return TCheck::Wait;
               const qint64 paid = DeclaredCents(w, kDeclaredDue), prepaid = DeclaredCents(w, kDeclaredPaid);
               if (paid <= 0 || prepaid < 0) return TCheck::Wait;
               w.Value("month-paid") = std::to_string(paid);
               w.Value("month-prepaid") = std::to_string(prepaid);
               return TCheck::Done;
           }),
    };
    // Upward: 13000 to 14000 adds 30.00 of tax in the 3 % band.
    for (TStep& s : AmendWage("raise", QStringLiteral("14000"))) steps.push_back(std::move(s));
    for (TStep& s : FileAndFetchFeedback("raise", 3, TPayNow::Later)) steps.push_back(std::move(s));
    steps.push_back(Do("raise-owes", "更正后：已缴税额为本年已缴的税款，应补（退）税额 30.00", nullptr,
                       [](TWalk& w, std::string& why) { return Declared(w, why, Paid(w), 3000); }));
    for (TStep& s : PayByAgreement("raise-pay", [](TWalk&) { return qint64(3000); })) steps.push_back(std::move(s));
    steps.push_back(Do("raise-paid", "综合所得申报：申报成功,缴款成功",
                       [](TWalk& w) { w.Menu(QStringLiteral("综合所得申报")); },
                       Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJView_Main") && StepButton(w, "SBBBS"); })));
    steps.push_back(Do("raise-paid-state", "4 申报表报送：缴款成功", [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
                       Until([](TWalk& w) {
                           return ViewIs(w, "Tfrm_YKYJReportDeclare") &&
                                  Shown(w.CurrentView()).contains(QStringLiteral("缴款成功"));
                       })));
    // Downward, below what was paid: nothing owed, nothing offered.
    for (TStep& s : AmendWage("lower", QStringLiteral("12000"), false)) steps.push_back(std::move(s));
    for (TStep& s : FileAndFetchFeedback("lower", 4, TPayNow::Later)) steps.push_back(std::move(s));
    steps.push_back(Do("lower-owes-nothing", "更正后：无需缴款，应补（退）税额 0.00", nullptr,
                       [](TWalk& w, std::string& why) {
                           if (!Shown(w.CurrentView()).contains(QStringLiteral("无需缴款"))) return TCheck::Wait;
                           return Declared(w, why, Paid(w) + 3000, 0);
                       }));
    return steps;
}

}  // namespace kvwalk
