// The prepaid tax of an annual return's investors, downloaded with NR009
// (the annual business type) from the loopback simulator over real HTTP.
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "ScjyTestEnv.h"
#include "TaxSimScjy.h"
#include "f_ARU_SCJY_NDSBMgrImpl.h"

namespace kv::test {
namespace {

using taxsim::json;

class AnnualDownload : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterScjyHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        manager_ = New<scjy::TNDSBManager>();
        SeedInvestors(*install_, 3);
        UseAgent(*hub_, kScjyAgent);
        for (int i = 1; i <= 3; ++i) {
            IPtr<INDSBTZZItem> item = manager_->NewNDSBTZZItem();
            item->SetNSRID(InvestorId(i));
            item->SetSKSSQQ("2022-01-01");
            item->SetSKSSQZ("2022-12-31");
            item->SetFPBL(Currency(100));
            item->SetYNSE(Currency(1000));
            manager_->GetNDSBTZZItems()->Add(item.get());
        }
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    int Download() {
        return manager_->DownloadYJXX("2022-01-01", "2022-12-31", manager_->GetNDSBTZZItems().get(), nullptr);
    }
    // The investors asked for, each request's business type checked.
    std::vector<std::string> Asked() {
        std::vector<std::string> archives;
        for (const taxsim::TReceived& r : sim_.Received()) {
            if (r.Path != "/dkdj/NR009") continue;
            for (const json& e : json::parse(r.Body)) {
                EXPECT_EQ(e["ywlxDm"], "A061001032");
                EXPECT_EQ(e["skssqq"], "2022-01-01");
                archives.push_back(e["zrrdah"].is_string() ? e["zrrdah"].get<std::string>() : e["zrrdah"].dump());
            }
        }
        return archives;
    }
    IPtr<INDSBTZZItem> Held(int i) { return manager_->GetNDSBTZZItems()->GetNDSBTZZItem(i - 1); }

    IPtr<scjy::TNDSBManager> manager_;
};

TEST_F(AnnualDownload, UnlockedInvestorsAreAskedForWithTheAnnualBusinessTypeAndCounted) {
    Held(2)->SetSBZT(2);
    std::string error;
    ASSERT_TRUE(taxsim::SeedPrepaid(sim_, kDjxh, "13302000000",
                                    {{ArchiveNo(1), {{"yjse", "300"}}}, {ArchiveNo(3), {{"yjse", "1500"}}}}, &error))
        << error;
    ASSERT_EQ(Download(), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Asked(), (std::vector<std::string>{ArchiveNo(1), ArchiveNo(3)}));
    EXPECT_EQ(Held(1)->GetSJYJ(), Currency(300));
    EXPECT_EQ(Held(1)->GetYYJSE(), Currency(300));
    EXPECT_EQ(Held(1)->GetUPDATESTATUS(), 1);
    EXPECT_EQ(Held(2)->GetSJYJ(), Currency());
    // More paid than due: all of it counts, the refund is the consumer's
    // next calculation.
    EXPECT_EQ(Held(3)->GetYYJSE(), Currency(1500));
    EXPECT_EQ(Held(3)->GetYBTSE(), Currency());
}

TEST_F(AnnualDownload, OnlyLockedInvestorsMeansNoRequest) {
    for (int i = 1; i <= 3; ++i) Held(i)->SetSBZT(i == 2 ? 2 : 4);
    EXPECT_EQ(Download(), 0);
    EXPECT_TRUE(Asked().empty());
}

TEST_F(AnnualDownload, MissingPeriodOrInvestorsEndsWithoutARequest) {
    EXPECT_EQ(manager_->DownloadYJXX("", "2022-12-31", manager_->GetNDSBTZZItems().get(), nullptr), -1);
    EXPECT_EQ(manager_->DownloadYJXX("2022-01-01", "2022-12-31", manager_->NewNDSBTZZItems().get(), nullptr), -1);
    EXPECT_EQ(manager_->DownloadYJXX("2022-01-01", "2022-12-31", nullptr, nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "");
    EXPECT_TRUE(Asked().empty());
}

}  // namespace
}  // namespace kv::test
