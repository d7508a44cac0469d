// What the FJM filing tests share: the loopback simulator as the tax
// office, agent 7 in income month 202103 with two persons submitted to the
// office (P1, P2) and one submitted without an archive number (P5), income
// rows of the labour and the other-income table, and the stored marks and
// requests the tests look at.
#pragma once

#include <string>

#include "ReturnDeclareTest.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_DeclareImpl.h"

namespace kv::test {

using taxsim::json;

// One income row; figures as text, NULL where not given.
struct TFjmRow {
    bool Labour = true;
    std::string Nsrid = "P1", Sdxm = "0402";
    const char* Sre = "1000";
    const char* Sl = "20";
    const char* Ynse = "200";
    const char* Ykjse = "0";
    const char* Ybtse = "200";
    const char* Fy = nullptr;
    const char* Ljxqsr = nullptr;
    const char* Xdsl = nullptr;
    const char* Jjbl = nullptr;
    const char* Jmse = nullptr;
    const char* Xdjm = nullptr;
    std::string Sdyf = "202103";
};

class FJMFilingTest : public ReturnDeclareTest<IARU_DeclareManager> {
protected:
    FJMFilingTest() : ReturnDeclareTest("ARU_FJM_SBZB") {}

    void Agent(IKjywrInfo& agent) override {
        BranchAgent(agent);
        agent.SetZGSWSKFJ_MC("宁波市税务局&第一分局");
    }
    std::string StaffRows() override {
        return "(7, 'P1', 'G01', '208', 'E12345678', 'John Smith', '840', 10, 0, 2, 'S1', 'D1', 'A1'),"
               "(7, 'P2', 'G02', '208', 'E87654321', 'Anna Berg', '752', 10, 0, 2, 'S2', 'D2', 'A2'),"
               "(7, 'P5', 'G05', '208', 'E55555555', 'Lee Five', '840', 10, 0, 2, '', '', '')" +
               MoreStaff();
    }
    IPtr<IARU_DeclareManager> Service() override {
        IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
        return facade ? facade->GetDeclareManager() : nullptr;
    }
    // Further staff rows (", (...)" values) a suite adds before the staff is read.
    virtual std::string MoreStaff() { return ""; }

    void AddRow(const TFjmRow& r) {
        const auto v = [](const char* text) { return std::string(text ? text : "NULL"); };
        const std::string common = FormatSQL("7, 'W%d', %q, %q, %q, %q, ", {++rows_, r.Nsrid, r.Sdyf, r.Sdxm, r.Sdyf});
        if (r.Labour)
            install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, YNSE, "
                           "YKJSE, YBTSE, FY, LJXQSR, XDSL, JMSE, XDJM, QT, ZYCB, BZ) VALUES (" +
                           common + v(r.Sre) + ", " + v(r.Sl) + ", " + v(r.Sre) + ", " + v(r.Ynse) + ", " + v(r.Ykjse) +
                           ", " + v(r.Ybtse) + ", " + v(r.Fy) + ", " + v(r.Ljxqsr) + ", " + v(r.Xdsl) + ", " +
                           v(r.Jmse) + ", " + v(r.Xdjm) + ", 1.5, 2.25, 'A&B')");
        else
            install_->Exec("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, YNSE, "
                           "YKJSE, YBTSE, XDSL, JJBL, JMSE, XDJM, CCYZ) VALUES (" +
                           common + v(r.Sre) + ", " + v(r.Sl) + ", " + v(r.Sre) + ", " + v(r.Ynse) + ", " + v(r.Ykjse) +
                           ", " + v(r.Ybtse) + ", " + v(r.Xdsl) + ", " + v(r.Jjbl) + ", " + v(r.Jmse) + ", " +
                           v(r.Xdjm) + ", 100)");
    }

    json FiledReturn() { return FiledReturnOf("A061005020"); }

    // The month's return of two rows, filed and accepted by the office with
    // tax to pay.
    IPtr<IARU_DeclareInfo> Accepted() {
        AddRow({});
        AddRow({.Labour = false, .Nsrid = "P2", .Sdxm = "0701", .Sre = "500", .Ynse = "100", .Ybtse = "100"});
        return FiledAndAccepted();
    }
    // Every table an amendment touches, as Table reads them.
    std::string Tables() {
        std::string text;
        for (const char* t : {"ARU_FJM_LDSDB", "ARU_FJM_LDSDBBG", "ARU_FJM_FLDSDB", "ARU_FJM_FLDSDBBG", "ARU_FJM_SBCB",
                              "ARU_FJM_SBCBBG", "ARU_FJM_SBZB", "ARU_FJM_JMMXB", "ARU_FJM_JMMXBBG", "ARU_FJM_SSXDSXB",
                              "ARU_FJM_SSXDSXBBG", "ARU_FJM_GQZRFB", "ARU_FJM_GQZRFBBG", "ARU_FJM_GQZR_MXB",
                              "ARU_FJM_GQZR_MXBBG", "ARU_JZKCMXB", "ARU_JZKCMXBBG"})
            text += Table(t) + "--\n";
        return text;
    }
};

}  // namespace kv::test
