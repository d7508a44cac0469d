// The download offer after a first start without staff, against the
// loopback simulator: the function state and the SMS code through the
// host's company manager, then the staff service's download.
#include <filesystem>
#include <fstream>

#include "NsrCloudTestUtil.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_NsrMgrViewLogic.h"

namespace kv::test {
namespace {

using taxsim::json;

class NsrDownloadOffer : public NsrCloud {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
    void SetUp() override {
        NsrCloud::SetUp();
        kvhost::ClearUIRecords();
        json persons = json::array();
        for (int i = 1; i <= 3; ++i)
            persons.push_back({{"sfzjlxDm", "208"}, {"sfzjhm", Format("E%.6d", {i})}, {"zwxm", ""},
                               {"ywxm", "ANNA LEE"}, {"gj", "840"}, {"xbDm", "2"}, {"rzsgcylxDm", "10"},
                               {"zrrdah", Format("2%.18d", {i})}, {"sfyzzt", "0"}});
        Control({{"persons", persons}});
    }
    void TearDown() override {
        kvhost::ClearUIRecords();
        NsrCloud::TearDown();
    }
    // The offer answered with "下载" and the code.
    std::unique_ptr<TNsrMgrViewLogic> Offer(const std::string& code) {
        TNsrViewHost host = TNsrViewHost::Default();
        host.LoginKind = [] { return 1; };
        host.IsAuthorizedAgent = [](const std::string&) { return true; };
        host.AskSmsCode = [code](const std::string&, std::string& entered) { return entered = code, true; };
        Load({});
        auto logic = std::make_unique<TNsrMgrViewLogic>(IPtr<ITaxNsrManager>(manager_.get()), host);
        EXPECT_EQ(logic->InitForm(), "");
        kvhost::QueueUIAnswer("2");
        logic->FirstLoad();
        return logic;
    }
    static std::vector<std::string> Infos() {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "ShowInfo") out.push_back(r.Text);
        return out;
    }
};

// Whether a text stands in any file below the folder.
bool AnyFileHolds(const std::filesystem::path& folder, const std::string& text) {
    std::error_code ec;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (content.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST_F(NsrDownloadOffer, TheSentCodeDownloadsTheStaffAndTheListReloads) {
    Control({{"smsCode", "482913"}});
    auto logic = Offer("482913");
    const std::vector<json> sms = Bodies("NP012");
    ASSERT_EQ(sms.size(), 1u);
    EXPECT_EQ(sms[0], (json{{"ywlx", "0"}}));
    ASSERT_EQ(Bodies("NP007").size(), 1u);
    EXPECT_TRUE(logic->PageRows().empty()) << "three foreigners, none of the domestic tab";
    EXPECT_EQ(Infos(), std::vector<std::string>{"下载成功。如果下载的人员已离职，请填写离职日期后重新报送；如在职人员未下载到，"
                                                "请重新采集后报送。 "});
    logic->SwitchTab(true);
    EXPECT_EQ(logic->PageRows().size(), 3u);
    EXPECT_FALSE(AnyFileHolds(install_->Root(), "482913")) << "the code reaches no log or exchange file";
}

TEST_F(NsrDownloadOffer, AnotherCodeIsRefused) {
    auto logic = Offer("123456");
    EXPECT_TRUE(logic->PageRows().empty());
    EXPECT_EQ(Infos(), std::vector<std::string>{"下载失败，【手机验证码不正确或已失效，请重新获取。】"});
}

TEST_F(NsrDownloadOffer, AnExpiredFunctionIsTold) {
    Control({{"downloadState", "03"}});
    auto logic = Offer("000000");
    EXPECT_TRUE(Bodies("NP012").empty());
    EXPECT_EQ(Infos(), std::vector<std::string>{"您之前开通的【Vexlo数据下载】功能已过期，如需从税务局端下载之前报送的人员信息，"
                                                "请前往办税服务厅重新开通，并在使用期限内及时下载。"});
}

}  // namespace
}  // namespace kv::test
