// What the tests of the assessment fetched from the tax office share: agent
// 7 signed in against the loopback simulator, 张三 (P1) and 李四 (P2) in
// its staff register, and the office's assessment of 2021 set as a test
// needs it.
#pragma once

#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "TaxSimAssessment.h"
#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

inline constexpr const char* kQ1From = "2021-01-01";
inline constexpr const char* kQ1To = "2021-03-31";
inline constexpr const char* kQ2From = "2021-04-01";
inline constexpr const char* kQ2To = "2021-06-30";
inline constexpr const char* kZhangId = "110105194912310025";
inline constexpr const char* kWangId = "110105194912310068";

class AssessmentTest : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterAssessmentHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(7);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, SBZT) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '001', '156', 10, 0, 2),"
            "(7, 'P2', '201', '110105194912310041', '李四', '002', '156', 10, 0, 2)");
        hdxx_ = HDXXManager();
        ASSERT_TRUE(hdxx_);
    }
    void TearDown() override {
        hdxx_ = nullptr;
        NetTest::TearDown();
    }

    static taxsim::json Investor(const char* xm, const char* zjhm, const char* fpbl) {
        return {{"xm", xm}, {"zjlxDm", "201"}, {"zjhm", zjhm}, {"fpbl", fpbl}};
    }
    // The office's assessment of 2021: a partnership on an income rate,
    // the half levy withheld, equity investments held; changed by the test.
    static taxsim::json Assessed(taxsim::json investors) {
        return {{"yxqq", "2021-01-01"}, {"yxqz", "2021-12-31"}, {"jsbs", "2"},   {"nsqxDm", "08"},
                {"qylx", "3"},          {"yssdl", "0.10"},      {"yynssde", "0"}, {"jbzsbz", "1"},
                {"yxqyxtzbz", "Y"},     {"tzzxxList", std::move(investors)}};
    }
    static taxsim::json TwoInvestors() {
        return Assessed(taxsim::json::array({Investor("张三", kZhangId, "60"), Investor("王五", kWangId, "40")}));
    }
    void Office(const taxsim::json& assessment) {
        std::string error;
        ASSERT_TRUE(taxsim::SeedAssessments(sim_, kDjxh, taxsim::json::array({assessment}), &error)) << error;
    }

    // "NSRID:XM:share" of the period's kept investors; "-1 reason" when
    // they cannot be had.
    std::string Investors(const char* from = kQ1From, const char* to = kQ1To, int agent = 7) {
        IPtr<IHDXXTZZItems> list;
        if (hdxx_->LoadHDXXTZZItems(from, to, agent, 1, list) != 0) return "-1 " + Error();
        std::string out;
        for (int i = 0; i < list->GetCount(); ++i) {
            IPtr<IHDXXTZZItem> t = list->GetHDXXTZZItem(i);
            out += (i ? "," : "") + t->GetNSRID() + ":" + t->GetXM() + ":" + t->GetFPBL().ToShortString();
        }
        return out;
    }
    std::string Error() { return hdxx_->GetLastError()->GetErrorMsg(); }
    int KeptInvestors() { return install_->Count("ARU_SCJY_HDXX_TZZXX", "KJYWRID = 7"); }

    IPtr<IHDXXManager> hdxx_;
};

}  // namespace kv::test
