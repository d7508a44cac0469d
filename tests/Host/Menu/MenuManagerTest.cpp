// The host's menu manager over the installation's menu file.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "Menu/MenuManager.h"
#include "TestInstallation.h"
#include "f_MenuManagerIntf.h"

namespace kv::test {
namespace {

class MenuManager : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install_ = new TTestInstallation; }
    static void TearDownTestSuite() { delete install_; }

    // The item of the code as the menus hold it now.
    static const kvhost::TMenuItemInfo* Item(const std::vector<kvhost::TMenuInfo>& menus, const std::string& code) {
        for (const auto& m : menus)
            for (const auto& i : m.Items)
                if (i.Code == code) return &i;
        return nullptr;
    }

    static TTestInstallation* install_;
};
TTestInstallation* MenuManager::install_ = nullptr;

TEST_F(MenuManager, InitMenusReadsTheInstallationsMenuFile) {
    IPtr<IMenuManager> menus = GetMenuManager();
    ASSERT_TRUE(menus);
    ASSERT_EQ(menus->InitMenus("00"), 0);
    const auto all = kvhost::HostMenus();
    ASSERT_FALSE(all.empty());
    const kvhost::TMenuItemInfo* ykyj = Item(all, "M9300-06-01-00-00");
    ASSERT_NE(ykyj, nullptr);
    EXPECT_EQ(ykyj->Caption, "综合所得申报");
    EXPECT_EQ(ykyj->Module, "kvYKYJView");
    EXPECT_EQ(ykyj->Entry, kvhost::kDefaultViewEntry) << "the view entry unless the file names another";
    EXPECT_EQ(Item(all, "M9300-04-00-00-00")->Entry, "ShowNSRInfoMgr");
    EXPECT_EQ(kvhost::ViewCodeOf("M9300-06-01-00-00"), "06-01-00-00");
    EXPECT_EQ(kvhost::ViewCodeOf("06-01-00-00"), "06-01-00-00");
}

TEST_F(MenuManager, HideAndShowByFunctionCodeUntilTheNextInit) {
    IPtr<IMenuManager> menus = GetMenuManager();
    ASSERT_EQ(menus->InitMenus("00"), 0);
    int changes = 0;
    kvhost::SetMenuListener([&] { ++changes; });
    menus->HideMenu("M9300-20-00-00-00");
    EXPECT_FALSE(Item(kvhost::HostMenus(), "M9300-20-00-00-00")->Visible);
    EXPECT_EQ(changes, 1);
    menus->HideMenu("M9300-20-00-00-00");
    menus->HideMenu("M9300-99-00-00-00");  // no item has it
    EXPECT_EQ(changes, 1) << "nothing changed, nobody told";
    menus->ShowMenu("M9300-20-00-00-00");
    EXPECT_TRUE(Item(kvhost::HostMenus(), "M9300-20-00-00-00")->Visible);
    menus->HideMenu("M9300-07-01-00-00");
    ASSERT_EQ(menus->InitMenus("00"), 0);
    EXPECT_TRUE(Item(kvhost::HostMenus(), "M9300-07-01-00-00")->Visible) << "built afresh, every item shown";
    kvhost::SetMenuListener(nullptr);
}

TEST_F(MenuManager, AFileThatIsNoMenuFileIsRefusedWithItsName) {
    const struct {
        const char* Text;
        const char* Reason;
    } cases[] = {
        {"not json", "格式错误"},
        {"{\"menus\": 3}", "格式错误"},
        {"{\"menus\": [{\"caption\": \"税款缴纳\", \"items\": [{\"caption\": \"缴税\"}]}]}", "缺少名称或功能代码"},
        {"{\"menus\": [{\"caption\": \"系统设置\", \"items\": [{\"caption\": \"单位信息\", \"code\": \"M9302-02-02-00-00\", "
         "\"kind\": \"dialog\"}]}]}",
         "调用方式[dialog]无法识别"},
    };
    for (const auto& c : cases) {
        install_->WriteFile("bad-menus.json", c.Text);
        std::string error;
        EXPECT_FALSE(kvhost::LoadMenuFile(install_->File("bad-menus.json"), error)) << c.Text;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
        EXPECT_NE(error.find("bad-menus.json"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(kvhost::LoadMenuFile(install_->File("missing.json"), error));
}

TEST_F(MenuManager, AMissingMenuFileFailsInitAndIsLogged) {
    const std::string file = install_->File(kvhost::kMenuFile);
    const std::string kept = file + ".kept";
    ASSERT_EQ(std::rename(file.c_str(), kept.c_str()), 0);
    kvhost::ClearRecentLogLines();
    EXPECT_EQ(GetMenuManager()->InitMenus("00"), -1);
    bool logged = false;
    for (const std::string& line : kvhost::RecentLogLines()) logged |= line.find("TMenuManager.InitMenus") != std::string::npos;
    EXPECT_TRUE(logged);
    ASSERT_EQ(std::rename(kept.c_str(), file.c_str()), 0);
}

TEST_F(MenuManager, TheEntryOfAMenuCodeIsTheFunctionThatCarriesIt) {
    IPtr<IMenuManager> menus = GetMenuManager();
    ASSERT_EQ(menus->InitMenus("00"), 0);
    EXPECT_EQ(menus->GetMenuEntry("300-06-01-00-00"), "M9300-06-01-00-00") << "a menu item";
    EXPECT_EQ(menus->GetMenuEntry("300-06-02-01-00"), "M9300-06-02-01-00") << "a function no menu shows";
    EXPECT_EQ(menus->GetMenuEntry("300-06-03-03-00"), "M9300-06-03-03-00");
    EXPECT_EQ(menus->GetMenuEntry("300-19-01-00-00"), "M9300-19-01-00-00") << "the donation schedule's view";
    EXPECT_EQ(menus->GetMenuEntry("300-99-01-00-00"), "") << "no item or function carries it";
    EXPECT_EQ(menus->GetMenuEntry(""), "");
    EXPECT_EQ(Item(kvhost::HostMenus(), "M9300-06-02-01-00"), nullptr) << "functions stay out of the menus";
    EXPECT_EQ(menus->GetMenuEntry("300-09-02-08-00"), "M9300-09-02-08-00") << "a non-residents' list";
    EXPECT_EQ(menus->GetMenuEntry("300-05-03-04-00"), "M9300-05-03-04-00") << "the classified income's equity editor";
    EXPECT_EQ(menus->GetMenuEntry("300-09-02-16-00"), "M9300-09-02-16-00") << "the non-residents' equity editor";
    EXPECT_EQ(kvhost::HostFunctions().size(), 42u);
}

}  // namespace
}  // namespace kv::test
