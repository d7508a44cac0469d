// The investors' prepaid-tax information downloaded with NR009 from the
// loopback simulator over real HTTP: requests of at most 180 investors,
// investors without a staff record left out, the answers filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "NetTestUtil.h"
#include "ScjyTestEnv.h"
#include "TaxSimScjy.h"
#include "f_ARU_SCJY_TaxCommonImpl.h"

namespace kv::test {
namespace {

using taxsim::json;

constexpr const char* kOffice = "13302000000";

class PrepaidDownload : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterScjyHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        manager_ = New<scjy::TYJXXManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    // Investors 1..count in the staff register, current agent loaded.
    void Staff(int count) {
        SeedInvestors(*install_, count);
        UseAgent(*hub_, kScjyAgent);
    }
    void Seed(const json& figures, const std::string& office = kOffice) {
        std::string error;
        ASSERT_TRUE(taxsim::SeedPrepaid(sim_, kDjxh, office, figures, &error)) << error;
    }
    // Records of investors first..last (NSRIDs that need not be staff).
    IPtr<IYJXXItems> Records(int first, int last) {
        IPtr<IYJXXItems> items = manager_->NewYJXXItems();
        for (int i = first; i <= last; ++i) {
            IPtr<IYJXXItem> item = manager_->NewYJXXItem();
            item->SetNSRID(InvestorId(i));
            item->SetUPDATESTATUS(2);
            items->Add(item.get());
        }
        return items;
    }
    int Download(IYJXXItems* items, const std::string& kind = "A061001031") {
        return manager_->DownLoadYJXX("2021-01-01", "2021-03-31", items, kind, nullptr);
    }
    // The number of investors in each NR009 request, smallest first: the
    // batch's posts travel side by side, so they may arrive in any order.
    std::vector<size_t> Posted() {
        std::vector<size_t> sizes;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path == "/dkdj/NR009") sizes.push_back(BodyOf(r).size());
        std::sort(sizes.begin(), sizes.end());
        return sizes;
    }
    // Posting is asynchronous: after a refusal the later requests may still
    // be on their way to the simulator when the download returns.
    std::vector<size_t> PostedWhenArrived(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<size_t> sizes = Posted();
        while (sizes.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            sizes = Posted();
        }
        return sizes;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<scjy::TYJXXManager> manager_;
};

TEST_F(PrepaidDownload, InvestorsGoInRequestsOfAtMost180AndEveryAnswerIsTaken) {
    struct TCase {
        int investors;
        std::vector<size_t> requests;
    };
    for (const TCase& c : {TCase{180, {180}}, TCase{181, {1, 180}}}) {
        sim_.Reset();
        sim_.AddToken(kIdentityToken, kDjxh);
        sim_.AddToken(kSbmmToken, kDjxh);
        Staff(c.investors);
        json figures = json::object();
        for (int i = 1; i <= c.investors; ++i) figures[ArchiveNo(i)] = {{"yjse", IntToStr(i)}};
        Seed(figures);
        IPtr<IYJXXItems> items = Records(1, c.investors);
        ASSERT_EQ(Download(items.get()), 0) << Error();
        EXPECT_EQ(Posted(), c.requests) << c.investors;
        for (int i = 1; i <= c.investors; ++i) {
            IPtr<IYJXXItem> item = items->FindByNSRID(InvestorId(i));
            ASSERT_EQ(item->GetUPDATESTATUS(), 1) << i;
            ASSERT_EQ(item->GetYJSE(), Currency(i)) << i;
        }
    }
}

TEST_F(PrepaidDownload, EachRequestCarriesThePeriodTheArchiveNumberTheOfficeAndTheKind) {
    Staff(1);
    Seed({{ArchiveNo(1), {{"yjse", "1"}}}});
    ASSERT_EQ(Download(Records(1, 1).get(), "A061001032"), 0) << Error();
    const json sent = BodyOf(sim_.Received().back());
    EXPECT_EQ(sent.dump(), json::array({json{{"skssqq", "2021-01-01"},
                                             {"skssqz", "2021-03-31"},
                                             {"zrrdah", ArchiveNo(1)},
                                             {"zgswjgDm", kOffice},
                                             {"zspmDm", "101060200"},
                                             {"ywlxDm", "A061001032"}}})
                               .dump());
}

TEST_F(PrepaidDownload, AnswersFillTheFiguresAndUnreadableOnesCountAsZero) {
    Staff(2);
    Seed({{ArchiveNo(1),
           {{"yjseye", "4000.50"}, {"zrrysyyjse", 500}, {"ysyyjse", "1000"}, {"zrrysbsyyjse", "0"}, {"yjse", "x"}}},
          {ArchiveNo(2), {{"yjse", ""}, {"yjseye", nullptr}}}});
    IPtr<IYJXXItems> items = Records(1, 2);
    items->GetYJXXItem(1)->SetYJSE(Currency(77));
    ASSERT_EQ(Download(items.get()), 0) << Error();
    IPtr<IYJXXItem> first = items->GetYJXXItem(0), second = items->GetYJXXItem(1);
    EXPECT_EQ(first->GetYJSEYE(), Currency::FromRaw(40005000));
    EXPECT_EQ(first->GetZRRYSYYJSE(), Currency(500));
    EXPECT_EQ(first->GetYSYYJSE(), Currency(1000));
    EXPECT_EQ(first->GetYJSE(), Currency());
    EXPECT_EQ(second->GetYJSE(), Currency());
    EXPECT_EQ(second->GetYJSEYE(), Currency());
    EXPECT_EQ(second->GetUPDATESTATUS(), 1);
}

TEST_F(PrepaidDownload, InvestorsWithoutAStaffRecordAreLeftOutAndKeepTheirState) {
    Staff(2);
    Seed({{ArchiveNo(1), {{"yjse", "5"}}}, {ArchiveNo(2), {{"yjse", "6"}}}});
    IPtr<IYJXXItems> items = Records(1, 3);  // investor 3 is no staff
    ASSERT_EQ(Download(items.get()), 0) << Error();
    EXPECT_EQ(Posted(), std::vector<size_t>{2});
    EXPECT_EQ(items->GetYJXXItem(2)->GetUPDATESTATUS(), 2);
}

TEST_F(PrepaidDownload, NothingToAskFailsWithoutAText) {
    Staff(1);
    struct TCase {
        const char* name;
        std::string skssqq;
        IPtr<IYJXXItems> items;
    };
    for (const TCase& c : {TCase{"no period", "", Records(1, 1)}, TCase{"no records", "2021-01-01", Records(1, 0)},
                           TCase{"no staff among them", "2021-01-01", Records(5, 6)}}) {
        EXPECT_EQ(manager_->DownLoadYJXX(c.skssqq, "2021-03-31", c.items.get(), "A061001031", nullptr), -1) << c.name;
        EXPECT_EQ(Error(), "") << c.name;
    }
    EXPECT_TRUE(Posted().empty());
}

TEST_F(PrepaidDownload, ARefusedRequestFailsWithTheAuthoritysReason) {
    Staff(1);
    Seed({{ArchiveNo(1), {{"yjse", "5"}}}}, "13302999999");
    IPtr<IYJXXItems> items = Records(1, 1);
    EXPECT_EQ(Download(items.get()), -1);
    EXPECT_EQ(Error(), "获取预缴信息失败，失败原因为[主管税务机关代码zgswjgDm与纳税人不符。]。");
    EXPECT_EQ(items->GetYJXXItem(0)->GetUPDATESTATUS(), 2);
}

// A refusal is an answer: both requests are on the wire before it is read.
TEST_F(PrepaidDownload, EveryRequestIsPostedBeforeAnswersAreReadAndTheProgressAlwaysFinishes) {
    struct TCase {
        const char* name;
        const char* office;
        int result;
    };
    Staff(181);
    for (const TCase& c : {TCase{"answered", kOffice, 0}, TCase{"refused", "13302999999", -1}}) {
        sim_.Reset();
        sim_.AddToken(kIdentityToken, kDjxh);
        sim_.AddToken(kSbmmToken, kDjxh);
        Seed(json::object(), c.office);
        kvhost::ClearUIRecords();
        IPtr<IYJXXItems> items = Records(1, 181);
        EXPECT_EQ(manager_->DownLoadYJXX("2021-01-01", "2021-03-31", items.get(), "A061001031",
                                         GetUIService()->GetProgressView().get()),
                  c.result)
            << c.name;
        std::string positions, last, started;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords()) {
            if (r.Kind == "Progress.SetPosition") positions += (positions.empty() ? "" : ",") + r.Text;
            if (r.Kind == "Progress.Start") started = r.Text;
            if (r.Kind.rfind("Progress.", 0) == 0) last = r.Kind;
        }
        EXPECT_EQ(PostedWhenArrived(2), (std::vector<size_t>{1, 180})) << c.name;
        EXPECT_EQ(positions, "20,40,60,100") << c.name;
        EXPECT_NE(started.find("正在获取预缴信息"), std::string::npos) << c.name;
        EXPECT_EQ(last, "Progress.Finish") << c.name;
    }
}

}  // namespace
}  // namespace kv::test
