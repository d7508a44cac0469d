// The prepayment return's questions about the deferral of payment for small
// enterprises, against the loopback simulator: the enterprise size (NR016)
// that saving it (NR018) answers back, and the first-declaration flag
// (NR017).
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "ScjyTestEnv.h"
#include "TaxSimScjy.h"
#include "f_ARU_SCJY_YJSBMgrImpl.h"

namespace kv::test {
namespace {

using taxsim::json;

class Deferral : public NetTest {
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
    size_t Requests(const char* code) {
        size_t n = 0;
        for (const taxsim::TReceived& r : sim_.Received()) n += r.Path == std::string("/dkdj/") + code;
        return n;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<scjy::TYJSBManager> manager_;
};

TEST_F(Deferral, AnEmptyPeriodIsRefusedBeforeAnyRequest) {
    IPtr<IYQJNInfo> info;
    EXPECT_EQ(manager_->QueryYqjnxx("", "2023-03-31", info), -1);
    EXPECT_EQ(Error(), "参数异常。");
    EXPECT_EQ(manager_->QueryYqjnxx("2023-01-01", "", info), -1);
    EXPECT_FALSE(info);
    EXPECT_EQ(Requests("NR016"), 0u);
    // The first-declaration flag is asked anyway; the peer refuses it.
    EXPECT_EQ(manager_->QuerySfscsb("", "", info), -1);
    EXPECT_EQ(Requests("NR017"), 1u);
    EXPECT_NE(Error(), "参数异常。");
}

TEST_F(Deferral, TheSavedEnterpriseSizeIsAnsweredBack) {
    IPtr<IYQJNInfo> info;
    ASSERT_EQ(manager_->QueryYqjnxx("2023-01-01", "2023-03-31", info), 0) << Error();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetQYHXLXDM(), "");
    ASSERT_EQ(manager_->SaveYqjnqygm("02", "2023"), 0) << Error();
    EXPECT_EQ(sim_.Received().back().Body, R"({"qyhxlxDm":"02","mdnd":"2023"})");
    IPtr<IYQJNInfo> same = info;
    ASSERT_EQ(manager_->QueryYqjnxx("2023-04-01", "2023-06-30", info), 0) << Error();
    EXPECT_EQ(info.get(), same.get()) << "a given record is filled";
    EXPECT_EQ(info->GetQYHXLXDM(), "02");
    EXPECT_EQ(sim_.Received().back().Body, R"({"skssqq":"2023-04-01","skssqz":"2023-06-30"})");
    EXPECT_EQ(manager_->SaveYqjnqygm("02", "23"), -1);
    EXPECT_NE(Error().find("mdnd"), std::string::npos) << Error();
}

TEST_F(Deferral, TheFirstDeclarationFlagIsFalseWithoutData) {
    IPtr<IYQJNInfo> info;
    ASSERT_EQ(manager_->QuerySfscsb("2023-01-01", "2023-03-31", info), 0) << Error();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->GetSFSCSB());
    std::string error;
    ASSERT_TRUE(taxsim::SeedScjyQueries(sim_, kDjxh, {{"sfscsb", {{"2023-01-01~2023-03-31", true}}}}, &error)) << error;
    ASSERT_EQ(manager_->QuerySfscsb("2023-01-01", "2023-03-31", info), 0) << Error();
    EXPECT_TRUE(info->GetSFSCSB());
}

TEST_F(Deferral, ANetworkFailureGivesTheNetworksReason) {
    sim_.InjectFault(taxsim::TFault::Fail, 2);
    IPtr<IYQJNInfo> info;
    EXPECT_EQ(manager_->QueryYqjnxx("2023-01-01", "2023-03-31", info), -1);
    EXPECT_FALSE(info);
    EXPECT_EQ(Error(), hub_->GetCloudNetManager()->GetErrorInfo()->GetErrorMsg());
    EXPECT_FALSE(Error().empty());
    EXPECT_EQ(manager_->SaveYqjnqygm("02", "2023"), -1);
}

}  // namespace
}  // namespace kv::test
