// The host's progress view without a screen: found as a host service, its
// commands and texts written down, sub-ranges filling their part of the bar.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "UI/HeadlessUI.h"
#include "f_ServiceIntf.h"
#include "f_UIIntf.h"

namespace kvhost {
namespace {

kv::IPtr<kv::IProgressView> NewView() {
    ServiceFactory();
    kv::IPtr<kv::IProgressView> view;
    kv::GetServiceFactory()->CreateService(kv::IProgressView::IID.ToString(), kv::IProgressView::IID, view.out());
    return view;
}

std::vector<std::string> Commands() {
    std::vector<std::string> out;
    for (const TUIRecord& r : UIRecords())
        if (r.Kind.rfind("Progress.", 0) == 0) out.push_back(r.Kind.substr(9) + ":" + r.Text);
    return out;
}

TEST(HostProgressView, IsAHostServiceAndWritesDownWhatItShows) {
    kv::IPtr<kv::IProgressView> view = NewView();
    ASSERT_TRUE(view);
    EXPECT_NE(view.get(), NewView().get()) << "each caller gets a view of its own";
    ClearUIRecords();
    view->Start("正在保存数据，请稍候...", 100, "进度");
    EXPECT_TRUE(view->IsShowing());
    view->SetPosition(1);
    view->SetText(kv::Format("正在保存[%d/%d]，请稍等", {2, 3}));
    view->Finish();
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(Commands(), (std::vector<std::string>{"Start:正在保存数据，请稍候...|100|进度", "SetPosition:1",
                                                    "SetText:正在保存[2/3]，请稍等", "Finish:"}));
    EXPECT_EQ(view->GetText(), "正在保存[2/3]，请稍等");
    EXPECT_EQ(view->GetCaption(), "进度");
}

TEST(HostProgressView, WritesDownAPositionOnlyWhereItMovesTheBar) {
    kv::IPtr<kv::IProgressView> view = NewView();
    ClearUIRecords();
    view->Start("", 1000, "进度");
    for (int row = 1; row <= 1000; ++row) view->SetPosition(row);
    std::vector<std::string> positions;
    for (const std::string& c : Commands())
        if (c.rfind("SetPosition:", 0) == 0) positions.push_back(c.substr(12));
    ASSERT_EQ(positions.size(), 101u) << "a position each percent, from the first row's";
    EXPECT_EQ(positions.front(), "1");
    EXPECT_EQ(positions[1], "10");
    EXPECT_EQ(positions.back(), "1000");
    EXPECT_EQ(view->GetPosition(), 1000);
    view->SetText("下一步");
    view->SetPosition(1000);
    EXPECT_EQ(Commands().back(), "SetPosition:1000") << "after another change the position is written down again";
}

TEST(HostProgressView, ASubRangeTakesItsPartOfTheBar) {
    kv::IPtr<kv::IProgressView> view = NewView();
    view->Start("", 100, "进度");
    view->SetPosition(30);
    EXPECT_EQ(view->GetPercent(), 30);
    view->BeginSubRange(50, 100);
    EXPECT_EQ(view->GetSubRangeFrom(), 50);
    view->SetPosition(0);
    EXPECT_EQ(view->GetPercent(), 50);
    view->SetPosition(50);
    EXPECT_EQ(view->GetPercent(), 75);
    view->SetPosition(100);
    EXPECT_EQ(view->GetPercent(), 100);
    view->SetPosition(250);
    EXPECT_EQ(view->GetPercent(), 100) << "a callee's position past the range stays inside it";
    EXPECT_EQ(view->GetPosition(), 250) << "the callee reads back what it wrote";
    view->EndSubRange();
    view->SetPosition(20);
    EXPECT_EQ(view->GetPercent(), 20);
}

TEST(HostProgressView, TheUIServiceKeepsOneViewForItsCallers) {
    ServiceFactory();
    kv::IPtr<kv::IUIService> ui = kv::GetUIService();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->GetProgressView().get(), ui->GetProgressView().get());
}

}  // namespace
}  // namespace kvhost
