// The report on held equity investments, against the loopback simulator:
// what is submitted (NR021) is queried back (NR020), an empty answer is
// told apart from a failure, the progress runs with or without a view.
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "ScjyTestEnv.h"
#include "TaxSimScjy.h"
#include "f_ARU_SCJY_CYQYXTZQKBGMgrImpl.h"

namespace kv::test {
namespace {

using taxsim::json;

class EquityReport : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterScjyHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        manager_ = CYQYXTZQKBGManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    IPtr<ICYQYXTZQKBGItem> Report(const char* sfcyqyxtz, const char* yxqq, const char* yxqz, const char* xgrq) {
        IPtr<ICYQYXTZQKBGItem> item = manager_->NewCYQYXTZQKBGItem();
        item->SetQYXTZXXXH("not sent");
        item->SetSFCYQYXTZ(sfcyqyxtz);
        item->SetYXQQ(yxqq);
        item->SetYXQZ(yxqz);
        item->SetXGRQ(xgrq);
        return item;
    }
    std::string Positions() {
        std::string positions;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "Progress.SetPosition") positions += (positions.empty() ? "" : ",") + r.Text;
        return positions;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<ICYQYXTZQKBGManager> manager_;
};

TEST_F(EquityReport, AQueryWithoutReportsIsNotAFailure) {
    IPtr<ICYQYXTZQKBGItems> items;
    EXPECT_EQ(manager_->QueryQyxtzxx(items, nullptr, nullptr), 1);
    EXPECT_EQ(Error(), "查询不到持有权益性投资情况报告");
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_EQ(sim_.Received().back().Body, "{}");
}

TEST_F(EquityReport, WhatIsSubmittedIsQueriedBack) {
    kvhost::ClearUIRecords();
    ASSERT_EQ(manager_->SaveQyxtzxx(Report("Y", "2023-01-01", "2023-12-31", "2023-03-15").get(),
                                    GetUIService()->GetProgressView().get()),
              0)
        << Error();
    EXPECT_EQ(Positions(), "40,80,100");
    EXPECT_EQ(sim_.Received().back().Body, R"({"sfcyqyxtz":"Y","yxqq":"2023-01-01","yxqz":"2023-12-31","xgrq":"2023-03-15"})");
    ASSERT_EQ(manager_->SaveQyxtzxx(Report("N", "2024-01-01", "2024-12-31", "2024-02-01").get(), nullptr), 0) << Error();

    IPtr<ICYQYXTZQKBGQueryCondition> condition = manager_->NewCYQYXTZQKBGQueryCondition();
    condition->SetBGRQQ("2023-01-01");
    condition->SetBGRQZ("2023-12-31");
    IPtr<ICYQYXTZQKBGItems> items = New<scjy::TCYQYXTZQKBGItems>();
    items->Add(Report("N", "", "", "").get());
    kvhost::ClearUIRecords();
    ASSERT_EQ(manager_->QueryQyxtzxx(items, condition.get(), GetUIService()->GetProgressView().get()), 0) << Error();
    EXPECT_EQ(Positions(), "20,40,80,100");
    EXPECT_EQ(sim_.Received().back().Body, R"({"bgrqq":"2023-01-01","bgrqz":"2023-12-31"})");
    ASSERT_EQ(items->GetCount(), 1) << "the list is emptied first";
    IPtr<ICYQYXTZQKBGItem> report = items->GetCYQYXTZQKBGItem(0);
    EXPECT_EQ(report->GetQYXTZXXXH(), "QYXTZ1");
    EXPECT_EQ(report->GetSFCYQYXTZ(), "Y");
    EXPECT_EQ(report->GetYXQQ(), "2023-01-01");
    EXPECT_EQ(report->GetYXQZ(), "2023-12-31");
    EXPECT_EQ(report->GetXGRQ(), "2023-03-15");
    EXPECT_FALSE(items->GetCYQYXTZQKBGItem(1));

    EXPECT_EQ(manager_->QueryQyxtzxx(items, nullptr, nullptr), 0) << Error();
    EXPECT_EQ(items->GetCount(), 2);
}

TEST_F(EquityReport, ASubmissionTheAuthorityRefusesOrNoneAtAllFails) {
    EXPECT_EQ(manager_->SaveQyxtzxx(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "");
    EXPECT_TRUE(sim_.Received().empty());
    EXPECT_EQ(manager_->SaveQyxtzxx(Report("Y", "2023-12-31", "2023-01-01", "2023-03-15").get(), nullptr), -1);
    EXPECT_FALSE(Error().empty());
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    IPtr<ICYQYXTZQKBGItems> items;
    EXPECT_EQ(manager_->QueryQyxtzxx(items, nullptr, nullptr), -1);
    EXPECT_EQ(Error(), hub_->GetCloudNetManager()->GetErrorInfo()->GetErrorMsg());
}

}  // namespace
}  // namespace kv::test
