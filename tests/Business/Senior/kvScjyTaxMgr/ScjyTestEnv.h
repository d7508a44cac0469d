// What the business-operation engine's tests share: the current agent and
// its staff (investors with archive numbers) in a scratch installation.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestInstallation.h"
#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

inline constexpr int kScjyAgent = 7;
inline constexpr int kScjyOtherAgent = 8;

inline Currency Yuan(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

// The rate table of business-operation income (individual income tax law,
// schedule 2), written out here so the tax is found independently: each
// slice of the taxable income taxed at its own rate.
inline Currency TaxBySlices(Currency income) {
    struct TSlice {
        int64_t upTo;  // yuan, 0 for no end
        int percent;
    };
    static const TSlice slices[] = {{30000, 5}, {90000, 10}, {300000, 20}, {500000, 30}, {0, 35}};
    __int128 tax = 0;  // in 1/10000 yuan x 100
    int64_t lower = 0;
    for (const TSlice& s : slices) {
        const int64_t top = s.upTo ? Currency(s.upTo).Raw() : INT64_MAX;
        if (income.Raw() <= lower) break;
        tax += __int128(std::min(income.Raw(), top) - lower) * s.percent;
        lower = top;
    }
    return Currency::FromRaw(int64_t((tax + 50 * 100) / (100 * 100)) * 100);
}

// The investor number i: NSRID "T<i>", archive number "DA<i>", name "投资者<i>".
inline std::string InvestorId(int i) { return "T" + IntToStr(i); }
inline std::string ArchiveNo(int i) { return "DA" + IntToStr(i); }

// Stores investors 1..count of the agent in the staff register (and, with
// archive false, without archive numbers) and makes the agent current with
// its staff loaded.
inline void SeedInvestors(TTestInstallation& install, int count, int agent = kScjyAgent, int first = 1) {
    for (int i = first; i < first + count; ++i)
        install.Exec(Format("INSERT OR REPLACE INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, "
                            "NSRZT, SBZT, ZRRDZDAH) VALUES (%d, '%s', '201', '1101051949%08d', '投资者%d', '%03d', "
                            "'156', 10, 0, 2, '%s')",
                            {agent, InvestorId(i), i, i, i, ArchiveNo(i)}));
}

inline void UseAgent(IGlobalVars& hub, int agent, const std::string& jjlx = "") {
    IPtr<IKjywrInfo> info = hub.GetKjywrInfo();
    info->SetKJYWRID(agent);
    info->SetJJLX(jjlx);
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
}

// The investors of an assessment, (number, share) each, named as the staff
// register knows the person.
inline IPtr<IHDXXTZZItems> AssessedInvestors(const std::vector<std::pair<int, const char*>>& investors) {
    IPtr<IHDXXManager> hdxx = HDXXManager();
    IPtr<IHDXXTZZItems> list = hdxx->NewHDXXTZZItems();
    for (auto [i, fpbl] : investors) {
        IPtr<IHDXXTZZItem> t = hdxx->NewHDXXTZZItem();
        t->SetNSRID(InvestorId(i));
        t->SetXM("投资者" + IntToStr(i));
        t->SetZZLX("201");
        t->SetZZHM(Format("1101051949%08d", {i}));
        t->SetFPBL(Yuan(fpbl));
        list->Add(t.get());
    }
    return list;
}

// Investor i's declaration state in the return of kind bblb for a period.
inline void DeclareState(int i, int bblb, const std::string& from, const std::string& to, int sbzt) {
    IPtr<ISCJYDecFeedManager> feed = SCJYDecFeedManager();
    IPtr<ISCJYDeclareInfo> d = feed->NewDeclareInfo();
    d->SetNSRID(InvestorId(i));
    d->SetSKSSQQ(from);
    d->SetSKSSQZ(to);
    d->SetBBLB(bblb);
    d->SetSBZT(sbzt);
    ASSERT_EQ(feed->SetUpDeclareState(d.get()), 0) << feed->GetLastError()->GetErrorMsg();
}

// A scratch installation with the agent current and three investors.
class ScjyTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>();
        install_->InitHub();
        SeedInvestors(*install_, 3);
        SeedInvestors(*install_, 1, kScjyOtherAgent, 9);
        UseAgent(*install_->Hub(), kScjyAgent);
    }
    void TearDown() override { install_.reset(); }

    std::unique_ptr<TTestInstallation> install_;
};

}  // namespace kv::test
