// New requests from the per-code settings, their heads and file lists, the
// hub's managers, and the clean-up of the exchange files.
#include "NetTestUtil.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class NetInfo : public NetTest {};

TEST_F(NetInfo, ACodeWithoutASectionTakesTheDefaults) {
    Actions("[OTHER]\nYBFK=1\n");
    IPtr<INetInfo> r = hub_->GetCloudNetManager()->NewNetInfo("NX001");
    ASSERT_TRUE(r);
    IPtr<IHttpHead> h = r->GetReqHead();
    EXPECT_EQ(h->GetHAS_BODY(), "1");
    EXPECT_EQ(h->GetIS_COMPRESS(), "1");
    EXPECT_EQ(h->GetIS_CRYPT(), "1");
    EXPECT_EQ(h->GetYBFK(), "0");
    EXPECT_EQ(h->GetYBFKSJ(), 5);
    EXPECT_EQ(h->GetYBQQCS(), 2);
    EXPECT_EQ(h->GetJSONUrl(), "");
    EXPECT_EQ(h->GetJSONUrlFK(), "/dkdj/synfk");
    EXPECT_EQ(h->GetYBLSH(), "");
    EXPECT_EQ(h->GetACTION_CODE(), "NX001");
    EXPECT_EQ(h->GetSJJMFS(), "0004");
    EXPECT_EQ(h->GetSENDER(), kAgentCode);
    EXPECT_EQ(h->GetZZDJXH(), kDjxh);
    EXPECT_EQ(h->GetSWJGDM(), "13302000000");
    EXPECT_EQ(h->GetDJXHHZBZ(), "0");
    // An empty agent flag is sent as "N".
    EXPECT_EQ(h->GetXJHZBZ(), "N");
    EXPECT_EQ(h->GetRESUME(), "0");
    EXPECT_EQ(h->GetRESUME_BEGIN(), "0");
    EXPECT_FALSE(h->GetCPBM().empty());
    EXPECT_FALSE(h->GetCREATE_DATE().empty());
    // The other channels' default feedback path.
    IPtr<INetInfo> j = hub_->GetSxfwNetManager()->NewNetInfo("NX001");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->GetReqHead()->GetJSONUrlFK(), "/dkdj/service/synfk");
}

TEST_F(NetInfo, SettingsOfTheSectionFillTheHead) {
    Actions("[ND002]\nHasBody=0\nIsCompress=0\nIsCrypt=0\nYBFK=1\nYBFKSJ=abc\nYBQQCS=0\n"
            "JSONUrl=/dkdj/ND002\nJSONUrlFK=/dkdj/fk\n");
    IPtr<INetManager> cloud = hub_->GetCloudNetManager();
    IPtr<IHttpHead> a = cloud->NewNetInfo("ND002")->GetReqHead();
    IPtr<IHttpHead> b = cloud->NewNetInfo("ND002")->GetReqHead();
    EXPECT_EQ(a->GetHAS_BODY(), "0");
    EXPECT_EQ(a->GetIS_COMPRESS(), "0");
    EXPECT_EQ(a->GetIS_CRYPT(), "0");
    EXPECT_EQ(a->GetYBFK(), "1");
    EXPECT_EQ(a->GetYBFKSJ(), 5);  // not a number
    EXPECT_EQ(a->GetYBQQCS(), 0);
    EXPECT_EQ(a->GetJSONUrl(), "/dkdj/ND002");
    EXPECT_EQ(a->GetJSONUrlFK(), "/dkdj/fk");
    // Each request of a feedback exchange gets its own serial number.
    EXPECT_FALSE(a->GetYBLSH().empty());
    EXPECT_NE(a->GetYBLSH(), b->GetYBLSH());
}

TEST_F(NetInfo, TheTaxMLChannelAlwaysEnciphers) {
    Action("[6043]\nIsCrypt=0\n");
    IPtr<INetInfo> r = hub_->GetNetManager()->NewNetInfo("6043");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetReqHead()->GetIS_CRYPT(), "1");
}

TEST_F(NetInfo, HeadFieldsByNameAndTheLoggingHeader) {
    IPtr<INetInfo> r = hub_->GetCloudNetManager()->NewNetInfo("NO006");
    IPtr<IHttpHead> h = r->GetReqHead();
    EXPECT_TRUE(h->SetField("SBMM", "x"));
    EXPECT_EQ(h->GetSBMM(), "x");
    EXPECT_FALSE(h->SetField("NOSUCH", "x"));
    EXPECT_EQ(h->GetField("NOSUCH"), "");
    EXPECT_FALSE(h->GethttpHeader());
    EXPECT_EQ(h->GetRZXXDYNR(), "");
    h->SetRZXXDYNR("登录日志 abc");
    ASSERT_TRUE(h->GethttpHeader());
    EXPECT_EQ(h->GetRZXXDYNR(), "登录日志 abc");
    EXPECT_FALSE(h->GethttpHeader()->GetHeader("rzxxDynr").empty());
}

TEST_F(NetInfo, FileListsKeepTheirItemsByIdentity) {
    IPtr<INetFileItems> files = hub_->GetNetManager()->NewNetInfo("6043")->GetReqFiles();
    IPtr<INetFileItem> a = files->NewItem(), b = files->NewItem(), c = files->NewItem();
    EXPECT_EQ(files->GetCount(), 0);
    files->AddItem(a.get());
    files->AddItem(b.get());
    files->InsertItem(1, c.get());
    EXPECT_EQ(files->IndexOfItem(a.get()), 0);
    EXPECT_EQ(files->IndexOfItem(c.get()), 1);
    EXPECT_EQ(files->IndexOfItem(b.get()), 2);
    EXPECT_FALSE(files->GetFileItem(3));
    EXPECT_EQ(files->RemoveItem(c.get()), 1);
    EXPECT_EQ(files->RemoveItem(c.get()), -1);
    EXPECT_EQ(files->GetCount(), 2);
}

TEST_F(NetInfo, TheHubKeepsOneManagerEachAndTwoTaxMLManagers) {
    EXPECT_EQ(hub_->GetCloudNetManager().get(), hub_->GetCloudNetManager().get());
    EXPECT_EQ(hub_->GetJsonNetManager().get(), hub_->GetJsonNetManager().get());
    EXPECT_EQ(hub_->GetNetManager().get(), hub_->GetNetManager().get());
    EXPECT_NE(hub_->GetNetManager().get(), hub_->GetNetManager2().get());
    EXPECT_NE(hub_->GetSxfwNetManager().get(), hub_->GetNetManager().get());
}

TEST_F(NetInfo, TheHubsStartStartsTheChannels) {
    // Start type 1 starts them for this product only.
    install_->SetPlatformValue("ProductType", "XSB2");
    EXPECT_EQ(hub_->Init("STARTTYPE=1"), 0) << hub_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(hub_->GetCloudHttpClient()->GetBaseUrl(), sim_.BaseUrl());
    EXPECT_EQ(hub_->GetHttpClient()->GetBaseUrl(), sim_.BaseUrl() + "/sbzx/taxml");
    EXPECT_EQ(hub_->GetNetHttpClient()->GetBaseUrl(), sim_.BaseUrl());
}

TEST_F(NetInfo, TheTaxMLChannelHasNoAsynchronousMode) {
    IPtr<INetManager> m = hub_->GetNetManager();
    IPtr<INetInfo> r;
    int pending = 7;
    EXPECT_EQ(m->NewAsynKey(), 0);
    EXPECT_EQ(m->FetchData(1, r, pending), -1);
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "TNetManager.FetchData 暂不支持");
    EXPECT_EQ(m->AsynHttpPost(1, m->NewNetInfo("6043").get()), -1);
    EXPECT_EQ(m->GetErrorInfo()->GetErrorMsg(), "TNetManager.AsynHttpPost 暂不支持");
    EXPECT_FALSE(m->SendHotTrackData("x"));
}

struct TCleanCase {
    const char* kjyf;
    std::vector<const char*> kept, deleted;
};
void PrintTo(const TCleanCase& c, std::ostream* os) { *os << c.kjyf; }

class NetworkLogCleanup : public NetTest, public ::testing::WithParamInterface<TCleanCase> {};

TEST_P(NetworkLogCleanup, DeletesTheTwelvePeriodsBeforeTheFiveThatPrecedeTheMonth) {
    const TCleanCase& c = GetParam();
    hub_->GetSystemBusinessInfo()->SetKJYF(c.kjyf);
    const std::string root = AppFile("Logs/NetworkInteraction/");
    for (const auto* list : {&c.kept, &c.deleted})
        for (const char* period : *list) install_->WriteFile("AppModules/ARUKHD/Logs/NetworkInteraction/" +
                                                             std::string(period) + "/A/ND002/x.txt", "x");
    hub_->GetCloudNetManager();
    for (const char* period : c.kept) EXPECT_TRUE(fs::exists(root + period)) << period;
    for (const char* period : c.deleted) EXPECT_FALSE(fs::exists(root + period)) << period;
}

INSTANTIATE_TEST_SUITE_P(
    Months, NetworkLogCleanup,
    ::testing::Values(TCleanCase{"202406", {"202406", "202405", "202401", "202212"}, {"202312", "202306", "202301"}},
                      TCleanCase{"202401", {"202308", "202312", "202307x"}, {"202307", "202301", "202208"}}),
    [](const auto& info) { return std::string("KJYF_") + info.param.kjyf; });

}  // namespace
}  // namespace kv::test
