// The host's login stand-ins, as the channels reach them through the factory.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "TestInstallation.h"
#include "f_DKDJCompanyManagerIntf.h"

namespace kv::test {
namespace {

TEST(LoginManagers, HoldWhatTheLoginLeft) {
    TTestInstallation install;
    IPtr<IDKDJCompanyManager> company = GetDKDJCompanyManager();
    IPtr<IIdentityManager> identity = GetIdentityManager();
    IPtr<ISBMMManager> sbmm = GetSBMMManager();
    EXPECT_EQ(company->GetLoginState(), kLoginOffline);
    EXPECT_EQ(identity->GetToken(), "");
    company->SetLoginState(kLoginIdentity);
    identity->SetIdentity("tok", "b1", " 111 ,222,");
    sbmm->SetToken("pw-token");
    EXPECT_EQ(GetDKDJCompanyManager()->GetLoginState(), kLoginIdentity);
    IPtr<IStringList> companies = identity->GetCompanies();
    ASSERT_TRUE(companies);
    EXPECT_EQ(companies->Count(), 2);
    EXPECT_EQ(companies->IndexOf("222"), 1);
    EXPECT_EQ(companies->IndexOf("333"), -1);
    EXPECT_EQ(identity->GetBsydah(), "b1");
    sbmm->ClearToken();
    EXPECT_EQ(sbmm->GetToken(), "");
    // A restart of the client forgets the login.
    install.Restart();
    EXPECT_EQ(GetDKDJCompanyManager()->GetLoginState(), kLoginOffline);
}

}  // namespace
}  // namespace kv::test
