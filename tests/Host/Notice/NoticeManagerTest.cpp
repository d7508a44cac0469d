// The notice manager: the current agent's notices, their download and read
// marks, and the invitations.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "Login/LoginManagers.h"
#include "NetTestUtil.h"
#include "TaxSimConfirmations.h"
#include "TaxSimNotices.h"
#include "TestInstallation.h"
#include "f_NoticeManagerIntf.h"
#include "f_TaxNsrIntf.h"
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

// The invitation list of a return: the staff of the month with the states
// of the agent's confirmation records.
class InvitationList : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterConfirmationHandlers(sim_);
        NetTest::SetUp();
        Actions("[NX010]\nJSONUrl=/dkdj/NX010\n");
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(7);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '001', '156', 10, 0, '2019-01-01', 2), "
            "(7, 'P2', '201', '110105194912310041', '李四', '002', '156', 10, 0, '2019-01-01', 2), "
            "(7, 'P3', '201', '110105194912310068', '王五', '003', '156', 10, 0, '2019-01-01', 2), "
            "(7, 'P4', '201', '110105194912310084', '赵六', '004', '156', 10, 0, '2019-01-01', 2)");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        notices_ = GetNoticeManager();
        ASSERT_TRUE(notices_);
    }
    void Records(const taxsim::json& records) {
        sim_.Control("confirmations", {{"djxh", kDjxh}, {"records", records}}, true);
    }
    IPtr<IStringList> Staff(std::initializer_list<const char*> ids) {
        IPtr<IStringList> staff = notices_->NewNsrList();
        for (const char* id : ids) staff->Add(id);
        return staff;
    }
    // "XM:QRZT" of each entry in list order.
    static std::vector<std::string> Entries(IInvitationList& list) {
        std::vector<std::string> entries;
        for (int i = 0; i < list.GetCount(); ++i) {
            IPtr<IBusinessObject> p = list.GetItem(i);
            entries.push_back(p->GetPropAsTextByName("XM") + ":" + p->GetPropAsTextByName("QRZT"));
        }
        return entries;
    }

    IPtr<INoticeManager> notices_;
};

TEST_F(InvitationList, PersonsTakeTheirRecordsStateOrHaveAgreedAndSortByStateThenName) {
    Records(taxsim::json::array(
        {{{"nsrid", "P1"}, {"xm", "张三"}, {"zzlx", "201"}, {"zzhm", "110105194912310025"}, {"yqqrzt", "1"}},
         // Known by the document only: the office's id differs.
         {{"nsrid", "X-2"}, {"xm", "李四"}, {"zzlx", "201"}, {"zzhm", "110105194912310041"}, {"yqqrzt", "0"}},
         {{"nsrid", "P4"}, {"xm", "赵六"}, {"zzlx", "201"}, {"zzhm", "110105194912310084"}, {"yqqrzt", "1"}},
         // Not in the register: named by the record.
         {{"nsrid", "P9"}, {"xm", "孙七"}, {"zzlx", "201"}, {"zzhm", "110105194912310092"}, {"yqqrzt", "2"}},
         {{"nsrid", "Other"}, {"xm", "周八"}, {"zzlx", "201"}, {"zzhm", "110105194912310105"}, {"yqqrzt", "0"}}}));
    IPtr<IInvitationList> list = notices_->NewInvitationList();
    IPtr<IStringList> staff = Staff({"P1", "P2", "P3", "P4", "P9"});
    ASSERT_EQ(notices_->FillInvitationList(list.get(), "201910", staff.get(), "2019-11-05 10:00:00", nullptr), 0)
        << notices_->GetLastError();
    EXPECT_EQ(Entries(*list), (std::vector<std::string>{"张三:1", "李四:0", "王五:3", "赵六:1", "孙七:2"}));
    EXPECT_EQ(list->GetItem(0)->GetPropAsTextByName("ZZLX"), "201");
    EXPECT_EQ(list->GetItem(1)->GetPropAsTextByName("ZZHM"), "110105194912310041");
    list->Sort("QRZT", "XM", 1, 1);
    EXPECT_EQ(Entries(*list), (std::vector<std::string>{"李四:0", "张三:1", "赵六:1", "孙七:2", "王五:3"}));
    list->Sort("QRZT", "XM", 0, 1);
    EXPECT_EQ(Entries(*list).front(), "王五:3") << "descending by state";
    // Filled again: what was there goes first.
    ASSERT_EQ(notices_->FillInvitationList(list.get(), "201910", Staff({"P3"}).get(), "", nullptr), 0);
    EXPECT_EQ(Entries(*list), std::vector<std::string>{"王五:3"});
}

TEST_F(InvitationList, AFailedFetchOrAForeignListIsAnErrorAndLeavesTheListEmpty) {
    IPtr<IInvitationList> list = notices_->NewInvitationList();
    IPtr<IStringList> staff = Staff({"P1"});
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    EXPECT_EQ(notices_->FillInvitationList(list.get(), "201910", staff.get(), "", nullptr), -1);
    EXPECT_FALSE(notices_->GetLastError().empty());
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(notices_->FillInvitationList(list.get(), "", staff.get(), "", nullptr), -1);
    EXPECT_EQ(notices_->GetLastError(), "缺少所得月份。");
    EXPECT_EQ(notices_->FillInvitationList(nullptr, "201910", staff.get(), "", nullptr), -1);
    EXPECT_EQ(notices_->GetLastError(), "确认邀请列表无效。");
    // Nobody to ask about: an empty list, nothing sent.
    const size_t before = sim_.Received().size();
    EXPECT_EQ(notices_->FillInvitationList(list.get(), "201910", Staff({}).get(), "", nullptr), 0);
    EXPECT_EQ(sim_.Received().size(), before);
}

}  // namespace
}  // namespace kv::test
