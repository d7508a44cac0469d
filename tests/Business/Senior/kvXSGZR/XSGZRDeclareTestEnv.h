// What the XSGZR declaration tests share: the loopback simulator as the tax
// office, agent 7 in income month 202103 with two persons submitted to the
// office (P1, P2), one whose staff status is not normal (P3) and one never
// submitted (P4), one submitted without an archive number (P5), income rows written as the income manager writes them,
// and the stored marks and requests the tests look at.
#pragma once

#include <string>

#include "ReturnDeclareTest.h"
#include "f_ARU_XSGZR_DeclareImpl.h"
#include "f_ARU_XSGZR_MgrIntf.h"
#include "f_CodeDictIntf.h"

namespace kv::test {

using taxsim::json;

// One income row: the figures follow from shares and price unless given.
struct TXsgRow {
    std::string Nsrid = "P1", Xm = "张三", Zzlx = "201", Zzhm = "110101199001011234";
    int Shares = 1000;
    std::string Price = "10.5";
    // the original value and the fees; without an original value 15 % of
    // the income stands for both
    const char* Xsgyz = "0";
    const char* Hlsf = "0";
    // explicit figures: income, costs and fees total, taxable income, tax, rate
    const char* Sre = nullptr;
    const char* Yzsfhj = nullptr;
    const char* Ynssde = nullptr;
    const char* Ynse = nullptr;
    const char* Sl = "20";
    std::string Sdxm{};  // the module's income item when empty
};

class XSGZRDeclare : public ReturnDeclareTest<IARU_XSGZR_DeclareManager> {
protected:
    XSGZRDeclare() : ReturnDeclareTest("ARU_FLSD_XSGZR_SBZB") {}

    void Agent(IKjywrInfo& agent) override {
        BranchAgent(agent);
        agent.SetHYDM("6110");
        agent.SetJJLX("159");
    }
    std::string StaffRows() override {
        return "(7, 'P1', 'G01', '201', '110101199001011234', '张三', '156', 10, 0, 2, 'S1', 'D1', 'A1'),"
               "(7, 'P2', 'G02', '201', '110101199202022345', '李四', '156', 10, 0, 2, 'S2', 'D2', 'A2'),"
               "(7, 'P3', 'G03', '201', '110101199303033456', '王五', '156', 10, 1, 2, 'S3', 'D3', 'A3'),"
               "(7, 'P4', 'G04', '201', '110101199404044567', '赵六', '156', 10, 0, 1, '', '', ''),"
               "(7, 'P5', 'G05', '201', '110101199505055678', '钱七', '156', 10, 0, 2, '', '', '')";
    }
    IPtr<IARU_XSGZR_DeclareManager> Service() override { return GetXSGZRDeclareManager(); }

    static std::string XsgzrCode() { return GetCodeDictService()->GetSDXMCodeDict()->GetXSGZRCode(); }

    void AddRow(const TXsgRow& r, const std::string& sdyf = "202103") {
        Currency price, sre, yzsfhj, ynssde, ynse;
        EXPECT_TRUE(Currency::TryParse(r.Price, price));
        sre = r.Sre ? Money(r.Sre) : price * r.Shares;
        yzsfhj = r.Yzsfhj                     ? Money(r.Yzsfhj)
                 : Money(r.Xsgyz).IsZero() ? Currency::FromDouble(sre.ToDouble() * 0.15)
                                           : Money(r.Xsgyz) + Money(r.Hlsf);
        ynssde = r.Ynssde ? Money(r.Ynssde) : sre - yzsfhj;
        ynse = r.Ynse ? Money(r.Ynse) : Currency::FromDouble(ynssde.ToDouble() * 0.2);
        const std::string month = sdyf.substr(0, 4) + "-" + sdyf.substr(4, 2);
        install_->Exec(FormatSQL(
            "INSERT INTO ARU_FLSD_XSGZRSDB (KJYWRID, WYID, NSRID, GH, XM, ZZLX, ZZHM, GJ, QSRQ, ZZRQ, SDYF, SDXM, KJYF, "
            "ZQZH, GPMC, GPDM, MGJSJG, ZRGS, XSGYZ, SRE_CJ, SRE, HLSF, YZSFHJ, YNSSDE, SL, YNSE, SJYNSE) VALUES (7, "
            "'W%d', %q, 'G', %q, %q, %q, '156', %q, %q, %q, %q, %q, 'A123456789', '测试&股份', '600000', %s, %d, %s, %s, "
            "%s, %s, %s, %s, %s, %s, %s)",
            {++rows_, r.Nsrid, r.Xm, r.Zzlx, r.Zzhm, month + "-01", month + "-28", sdyf,
             r.Sdxm.empty() ? XsgzrCode() : r.Sdxm, sdyf, r.Price, r.Shares, Money(r.Xsgyz).ToString(4),
             sre.ToString(4), sre.ToString(4), Money(r.Hlsf).ToString(4),
             yzsfhj.ToString(4), ynssde.ToString(4), std::string(r.Sl), ynse.ToString(4), ynse.ToString(4)}));
    }
    static Currency Money(const char* text) {
        Currency c;
        EXPECT_TRUE(Currency::TryParse(text, c)) << text;
        return c;
    }

    json FiledReturn() { return taxsim::Filed(sim_, kDjxh, "skssqq", "2021-03-01"); }

    // The month's return of two rows, filed and accepted by the office with
    // tax to pay.
    IPtr<IARU_DeclareInfo> Accepted() {
        AddRow({});
        AddRow({.Nsrid = "P2", .Xm = "李四", .Zzhm = "110101199202022345", .Shares = 2000});
        return FiledAndAccepted();
    }
    // The three tables of a month's declaration, as Table reads them.
    std::string Tables() {
        return Table("ARU_FLSD_XSGZRSDB") + "--\n" + Table("ARU_FLSD_XSGZRSDBBG") + "--\n" + Table("ARU_FLSD_XSGZR_SBZB");
    }
};

}  // namespace kv::test
