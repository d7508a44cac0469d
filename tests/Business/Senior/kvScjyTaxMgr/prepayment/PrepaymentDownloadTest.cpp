// Last year's monthly taxable income of a prepayment return's investors,
// downloaded with NR005 from the loopback simulator over real HTTP.
#include <gtest/gtest.h>

#include <algorithm>

#include "NetTestUtil.h"
#include "ScjyTestEnv.h"
#include "TaxSimScjy.h"
#include "f_ARU_SCJY_YJSBMgrImpl.h"

namespace kv::test {
namespace {

using taxsim::json;

class LastYearDownload : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterScjyHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        manager_ = New<scjy::TYJSBManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    // Investors 1..count held, each with a seeded income of 100 × i.
    void Hold(int count) {
        SeedInvestors(*install_, count);
        UseAgent(*hub_, kScjyAgent);
        json figures = json::object();
        for (int i = 1; i <= count; ++i) {
            IPtr<IYJSBTZZItem> item = manager_->NewYJSBTZZItem();
            item->SetNSRID(InvestorId(i));
            manager_->GetYJSBTZZItems()->Add(item.get());
            figures[ArchiveNo(i)] = IntToStr(100 * i);
        }
        Seed(figures);
    }
    void Seed(const json& figures) {
        std::string error;
        ASSERT_TRUE(taxsim::SeedLastYearIncome(sim_, kDjxh, figures, &error)) << error;
    }
    int Download(IProgressView* progress = nullptr) {
        return manager_->DownloadHDXX_SNYYNSSDE("2021-01-01", "2021-03-31", progress);
    }
    std::vector<std::string> Bodies() {
        std::vector<std::string> bodies;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path == "/dkdj/NR005") bodies.push_back(r.Body);
        return bodies;
    }
    IPtr<IYJSBTZZItem> Held(int i) { return manager_->GetYJSBTZZItems()->GetYJSBTZZItem(i - 1); }

    IPtr<scjy::TYJSBManager> manager_;
};

TEST_F(LastYearDownload, UnlockedInvestorsGoInRequestsOf50AndTheProgressFollows) {
    Hold(120);
    kvhost::ClearUIRecords();
    ASSERT_EQ(Download(GetUIService()->GetProgressView().get()), 0) << manager_->GetLastError()->GetErrorMsg();
    std::vector<size_t> sizes;
    for (const std::string& body : Bodies()) {
        const json sent = json::parse(body);
        EXPECT_EQ(sent["skssqq"], "2021-01-01");
        EXPECT_EQ(sent["skssqz"], "2021-03-31");
        sizes.push_back(sent["tzzxxList"].size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{50, 50, 20}));
    std::string positions, last;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords()) {
        if (r.Kind == "Progress.SetPosition") positions += (positions.empty() ? "" : ",") + r.Text;
        if (r.Kind.rfind("Progress.", 0) == 0) last = r.Kind;
    }
    EXPECT_EQ(positions, "20,30,40,50,100");
    EXPECT_EQ(last, "Progress.Finish");
    EXPECT_EQ(Held(1)->GetSNYYNSSDE(), Currency(100));
    EXPECT_EQ(Held(120)->GetSNYYNSSDE(), Currency(12000));
    // The income alone does not mark the record as changed.
    EXPECT_EQ(Held(1)->GetUPDATESTATUS(), 3);
}

TEST_F(LastYearDownload, LockedInvestorsAreNotAskedFor) {
    Hold(3);
    for (int i = 1; i <= 3; ++i) Held(i)->SetSBZT(i == 2 ? 2 : 4);
    EXPECT_EQ(Download(), 0);
    EXPECT_TRUE(Bodies().empty());
    Held(2)->SetSBZT(1);
    EXPECT_EQ(Download(), 0);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(json::parse(Bodies()[0])["tzzxxList"], json::array({ArchiveNo(2)}));
    EXPECT_EQ(Held(1)->GetSNYYNSSDE(), Currency());
    EXPECT_EQ(Held(2)->GetSNYYNSSDE(), Currency(200));
}

TEST_F(LastYearDownload, AnAmountThatIsNoNumberGivesNothing) {
    Hold(2);
    Held(1)->SetSNYYNSSDE(Currency(5));
    Seed({{ArchiveNo(1), "x"}, {ArchiveNo(2), "8000.5"}});
    EXPECT_EQ(Download(), 0);
    EXPECT_EQ(Held(1)->GetSNYYNSSDE(), Currency());
    EXPECT_EQ(Held(2)->GetSNYYNSSDE(), Currency::FromRaw(80005000));
}

TEST_F(LastYearDownload, DigitsWithoutALeadingZeroGoAsANumberTokenOtherArchiveNumbersAsText) {
    SeedInvestors(*install_, 3);
    install_->Exec("UPDATE ARU_NSRJCXXZB SET ZRRDZDAH='0123' WHERE NSRID='T1'");
    install_->Exec("UPDATE ARU_NSRJCXXZB SET ZRRDZDAH='10113302000012345678' WHERE NSRID='T2'");
    install_->Exec("UPDATE ARU_NSRJCXXZB SET ZRRDZDAH='DA-3' WHERE NSRID='T3'");
    UseAgent(*hub_, kScjyAgent);
    for (int i = 1; i <= 3; ++i) {
        IPtr<IYJSBTZZItem> item = manager_->NewYJSBTZZItem();
        item->SetNSRID(InvestorId(i));
        manager_->GetYJSBTZZItems()->Add(item.get());
    }
    Seed({{"0123", "1"}, {"10113302000012345678", "2"}, {"DA-3", "3"}});
    ASSERT_EQ(Download(), 0) << manager_->GetLastError()->GetErrorMsg();
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_NE(Bodies()[0].find(R"("tzzxxList":["0123",10113302000012345678,"DA-3"])"), std::string::npos)
        << Bodies()[0];
    EXPECT_EQ(Held(2)->GetSNYYNSSDE(), Currency(2));
}

TEST_F(LastYearDownload, ARefusedBatchEndsTheDownloadAndKeepsWhatEarlierBatchesBrought) {
    Hold(60);
    json figures = json::object();
    for (int i = 1; i <= 50; ++i) figures[ArchiveNo(i)] = "7";
    Seed(figures);  // the last ten are not the agent's
    EXPECT_EQ(Download(), -1);
    EXPECT_NE(manager_->GetLastError()->GetErrorMsg().find(ArchiveNo(51)), std::string::npos)
        << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Held(50)->GetSNYYNSSDE(), Currency(7));
    EXPECT_EQ(Held(51)->GetSNYYNSSDE(), Currency());
    EXPECT_EQ(manager_->DownloadHDXX_SNYYNSSDE("", "2021-03-31", nullptr), -1);
}

TEST_F(LastYearDownload, ThePrepaidTaxOfUnlockedInvestorsIsFetchedAndCounted) {
    Hold(2);
    Held(2)->SetSBZT(4);
    for (int i = 1; i <= 2; ++i) {
        Held(i)->SetSKSSQQ("2021-01-01");
        Held(i)->SetSKSSQZ("2021-03-31");
        Held(i)->SetYNSE(Currency(1000));
        Held(i)->SetFPBL(Currency(100));
    }
    std::string error;
    ASSERT_TRUE(taxsim::SeedPrepaid(sim_, kDjxh, "13302000000",
                                    {{ArchiveNo(1), {{"yjse", "300"}}}, {ArchiveNo(2), {{"yjse", "500"}}}}, &error))
        << error;
    ASSERT_EQ(manager_->DownloadYJXX("2021-01-01", "2021-03-31", nullptr, manager_->GetYJSBTZZItems().get()), 0)
        << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Held(1)->GetSJYJ(), Currency(300));
    EXPECT_EQ(Held(1)->GetYYJSE(), Currency(300));
    EXPECT_EQ(Held(1)->GetUPDATESTATUS(), 1);
    EXPECT_EQ(Held(2)->GetSJYJ(), Currency());
    EXPECT_EQ(manager_->DownloadYJXX("2021-01-01", "2021-03-31", nullptr, manager_->NewYJSBTZZItems().get()), -1);
}

}  // namespace
}  // namespace kv::test
