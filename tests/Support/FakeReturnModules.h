// Stand-ins of the FLSD, FJM and XSGZR return modules, as a module that
// reaches their declarations sees them (until those modules exist): the
// FLSD and FJM facades hand out a declaration manager, the XSGZR manager is
// a service of its own. Each keeps the declaration records a test gives it,
// writes down what it was asked, and fails a load, save or feedback when
// told to.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"

namespace kv::test {

struct TFakeReturnModule {
    explicit TFakeReturnModule(std::string reportCode) : ReportCode(std::move(reportCode)) {}

    std::string ReportCode;
    // What LoadData gives, in this order; the records are shared, so a saved
    // change shows in them.
    std::vector<IPtr<IARU_DeclareInfo>> Records;
    bool FailLoad = false, FailSave = false, FailFeedBack = false, FailPaymentResult = false;
    // The reason a failing call leaves (code 2000 + the call: 1 load, 2 save,
    // 3 feedback, 9 payment result).
    std::string FailText = "模拟的申报模块故障。";
    // The WYSBH of every record saved or asked for feedback, in order.
    std::vector<std::string> Saved, FedBack;
    // The WYSBH of every record whose payment result was asked, in order.
    std::vector<std::string> PaymentResults;

    // A record of the module's report kind, listed after the others.
    IPtr<IARU_DeclareInfo> Add(const std::string& wysbh, const std::string& sdyf, int sbbz, int sbfkbz, int kkfkbz);
};

class TFakeReturnModules {
public:
    // Registers the stand-ins of the report kinds named (kReportCodeFLSD,
    // kReportCodeFJM, kReportCodeXSGZR); the others stay not installed.
    explicit TFakeReturnModules(std::initializer_list<const char*> installed = {kReportCodeFLSD, kReportCodeFJM,
                                                                                 kReportCodeXSGZR});
    ~TFakeReturnModules();
    TFakeReturnModules(const TFakeReturnModules&) = delete;
    TFakeReturnModules& operator=(const TFakeReturnModules&) = delete;

    TFakeReturnModule FLSD{kReportCodeFLSD}, FJM{kReportCodeFJM}, XSGZR{kReportCodeXSGZR};

private:
    std::vector<std::string> installed_;
};

}  // namespace kv::test
