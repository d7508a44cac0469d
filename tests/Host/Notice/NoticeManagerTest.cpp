// The notice manager: the current agent's notices, their download and read
// marks, and the invitations.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "Login/LoginManagers.h"
#include "NetTestUtil.h"
#include "TaxSimNotices.h"
#include "TestInstallation.h"
#include "f_NoticeManagerIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

class NoticeManager : public ::testing::Test {
protected:
    void SetUp() override {
        install_.InitHub();
        kvhost::ClearOnlineScript();
        GetGlobalKjywrInfo()->SetKJYWRID(1);
        notices_ = GetNoticeManager();
        ASSERT_TRUE(notices_);
    }
    std::vector<std::string> Titles(IPtr<INoticeQuery> query) {
        IPtr<INoticeList> list = notices_->NewNoticeList();
        EXPECT_EQ(notices_->LoadNotices(query.get(), list.get()), 0) << notices_->GetLastError();
        std::vector<std::string> titles;
        for (int i = 0; i < list->GetCount(); ++i) titles.push_back(list->GetItem(i)->GetTitle());
        return titles;
    }

    TTestInstallation install_;
    IPtr<INoticeManager> notices_;
};

TEST_F(NoticeManager, DownloadedNoticesAreTheAgentsNewestFirst) {
    install_.Exec("INSERT INTO MSG_TZGGXXB (KJYWRID, XXID, BT, FBSJ, XXLX, SFYD) VALUES (2, 'other', '别家', '2026-12-01', 1, 0)");
    kvhost::ScriptOnlineAnswer("DownloadNotices", 0,
                               R"([{"id":"n1","title":"旧通知","content":"c1","time":"2026-11-01 09:00:00","type":1},
                                   {"id":"n2","title":"新通知","content":"c2","time":"2026-12-01 09:00:00","type":2,
                                    "ext":{"url":"https://example.cn"}}])");
    ASSERT_EQ(notices_->DownloadNotices(nullptr), 0) << notices_->GetLastError();
    EXPECT_EQ(Titles(notices_->NewQuery()), (std::vector<std::string>{"新通知", "旧通知"}));
    EXPECT_EQ(notices_->GetNoticeCount(), 2);
    IPtr<INoticeQuery> ofType = notices_->NewQuery();
    ofType->SetTypes("1;FXTS");
    EXPECT_EQ(Titles(ofType), (std::vector<std::string>{"旧通知"}));
    IPtr<INoticeList> list = notices_->NewNoticeList();
    ASSERT_EQ(notices_->LoadNotices(nullptr, list.get()), 0);
    EXPECT_EQ(list->GetItem(0)->GetExtension(), R"({"url":"https://example.cn"})");
    EXPECT_EQ(list->GetItem(1)->GetExtension(), "{}");

    EXPECT_TRUE(notices_->MarkRead("n2"));
    EXPECT_FALSE(notices_->MarkRead("other")) << "another agent's notice";
    IPtr<INoticeQuery> unread = notices_->NewQuery();
    unread->SetUnreadOnly(true);
    EXPECT_EQ(Titles(unread), (std::vector<std::string>{"旧通知"}));
    // A notice downloaded again keeps its read mark.
    kvhost::ScriptOnlineAnswer("DownloadNotices", 0, R"([{"id":"n2","title":"新通知（更正）","time":"2026-12-01"}])");
    ASSERT_EQ(notices_->DownloadNotices(nullptr), 0);
    EXPECT_EQ(notices_->GetNoticeCount(), 1);
    IPtr<INoticeQuery> newest = notices_->NewQuery();
    newest->SetMaxCount(1);
    EXPECT_EQ(Titles(newest), (std::vector<std::string>{"新通知（更正）"}));
}

TEST_F(NoticeManager, ABadDownloadKeepsWhatWasThere) {
    kvhost::ScriptOnlineAnswer("DownloadNotices", 0, R"([{"id":"n1","title":"一"}])");
    ASSERT_EQ(notices_->DownloadNotices(nullptr), 0);
    for (const char* answer : {R"({"id":"x"})", R"([{"id":"n3","title":"三"},{"title":"无标识"}])", "not json"}) {
        kvhost::ScriptOnlineAnswer("DownloadNotices", 0, answer);
        EXPECT_EQ(notices_->DownloadNotices(nullptr), -1) << answer;
        EXPECT_FALSE(notices_->GetLastError().empty());
    }
    EXPECT_EQ(notices_->DownloadNotices(nullptr), -1) << "no answer at all";
    EXPECT_EQ(Titles(notices_->NewQuery()), (std::vector<std::string>{"一"}));
}

TEST_F(NoticeManager, InvitationsNeedStaffAndAnAnswer) {
    IPtr<IStringList> staff = notices_->NewNsrList();
    EXPECT_EQ(notices_->SendInvitations("YKYJ", "202611", staff.get(), "", nullptr), -1);
    staff->Add("nsr-1");
    EXPECT_EQ(notices_->SendInvitations("YKYJ", "202611", staff.get(), "", nullptr), -1);
    EXPECT_EQ(notices_->GetLastError(), kvhost::kNoOnlineService);
    kvhost::ScriptOnlineAnswer("SendInvitations", 0);
    EXPECT_EQ(notices_->SendInvitations("YKYJ", "202611", staff.get(), "", nullptr), 0);
}

class NoticeDownload : public NetTest {};

TEST_F(NoticeDownload, TheMessageCentresNoticesAreKeptForTheAgent) {
    taxsim::RegisterNoticeHandlers(sim_);
    Actions("[NX001]\nJSONUrl=/dkdj/NX001\n");
    install_->InitHub();
    Cloud();
    hub_->GetKjywrInfo()->SetKJYWRID(3);
    const taxsim::json notices = taxsim::json::array(
        {{{"id", "x1"}, {"title", "风险提示"}, {"time", "2019-10-09 09:00:00"}, {"type", "FXTS"}, {"ext", {{"a", 1}}}},
         {{"id", "x2"}, {"title", "异议申诉"}, {"time", "2019-10-08 09:00:00"}, {"type", "ZYSS"}}});
    sim_.Control("notices", {{"djxh", kDjxh}, {"notices", notices}}, true);
    IPtr<INoticeManager> manager = GetNoticeManager();
    ASSERT_EQ(manager->DownloadNotices(nullptr), 0) << manager->GetLastError();
    EXPECT_EQ(BodyOf(sim_.Received().back()), (taxsim::json{{"djxh", kDjxh}}));
    IPtr<INoticeQuery> query = manager->NewQuery();
    query->SetTypes("FXTS;XSXZ");
    IPtr<INoticeList> list = manager->NewNoticeList();
    ASSERT_EQ(manager->LoadNotices(query.get(), list.get()), 0);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetItem(0)->GetType(), "FXTS");
    EXPECT_EQ(list->GetItem(0)->GetExtension(), R"({"a":1})");
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    EXPECT_EQ(manager->DownloadNotices(nullptr), -1);
    EXPECT_EQ(manager->GetNoticeCount(), 2) << "a failed download keeps what was there";
}

}  // namespace
}  // namespace kv::test
