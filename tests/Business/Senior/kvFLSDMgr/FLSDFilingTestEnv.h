// The FLSD return against the loopback simulator: agent 7 in month 202103
// logged in over the cloud channel, three persons (P5 never submitted),
// income rows, the record's marks as held and as stored, the requests the
// simulator received and the return it keeps.
#pragma once

#include <filesystem>

#include "ReturnDeclareTest.h"
#include "TaxSimPackage.h"
#include "f_ARU_FLSD_MgrIntf.h"

namespace kv::test {

using taxsim::json;

class FLSDFiling : public ReturnDeclareTest<IARU_DeclareManager> {
protected:
    FLSDFiling() : ReturnDeclareTest("ARU_FLSD_SBZB") {}

    void Agent(IKjywrInfo& agent) override { agent.SetKJYWRMC("宁波测试有限公司"); }
    std::string StaffRows() override {
        return "(7, 'P1', 'G01', '201', '110101199001011234', '张三', '156', 10, 0, 2, 'S1', 'D1', 'A1'),"
               "(7, 'P2', 'G02', '201', '110101199202022345', '李四', '156', 10, 0, 2, 'S2', 'D2', 'A2'),"
               "(7, 'P5', 'G05', '201', '110101199505055555', '王五', '156', 10, 0, 2, '', '', '')";
    }
    IPtr<IARU_DeclareManager> Service() override {
        IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
        return facade ? facade->GetDeclareManager() : nullptr;
    }
    void AddRow(const std::string& nsrid, const char* sdxm, const char* sre, const char* ybtse) {
        install_->Exec(FormatSQL("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, "
                                 "YNSE, YINGKJSE, YKJSE, YBTSE) VALUES (7, %q, %q, '202103', %q, '202103', %s, 20, %s, "
                                 "%s, %s, 0, %s)",
                                 {"W" + std::to_string(++rows_), nsrid, std::string(sdxm), std::string(sre),
                                  std::string(sre), std::string(ybtse), std::string(ybtse), std::string(ybtse)}));
    }
    json FiledReturn() { return FiledReturnOf("A061005018"); }

    // The month's return, filed and accepted by the office.
    IPtr<IARU_DeclareInfo> Accepted() {
        AddRow("P1", "0801", "1000", "200");
        return FiledAndAccepted();
    }
};

}  // namespace kv::test
