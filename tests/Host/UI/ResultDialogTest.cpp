// The UI service's result dialog: the text and buttons shown, the button chosen.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "TestInstallation.h"
#include "UI/HeadlessUI.h"
#include "f_UIIntf.h"

namespace kv::test {
namespace {

TEST(HostResultDialog, ShowsTheTextAndAnswersTheChosenButton) {
    TTestInstallation install;
    kvhost::ClearUIRecords();
    IPtr<IResultDialog> dialog = GetUIService()->GetResultDialog();
    ASSERT_TRUE(dialog);
    kvhost::QueueUIAnswer("2");
    EXPECT_EQ(dialog->ShowResult("申报成功。", ";确定;"), 2) << "callers leaving the first entry empty test for 2";
    const auto records = kvhost::UIRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Kind, "ShowResultText");
    EXPECT_EQ(records[0].Text, "申报成功。|;确定;") << "no caption";
}

TEST(HostResultDialog, ShowsATextOrAFileUnderItsCaptionAndTellsAClose) {
    TTestInstallation install;
    kvhost::ClearUIRecords();
    IPtr<IResultDialog> dialog = GetUIService()->GetResultDialog();
    kvhost::QueueUIAnswer("2");
    EXPECT_EQ(dialog->ShowText("校验未通过", "保存;关闭", "检查信息"), 2);
    EXPECT_EQ(dialog->ShowText("校验未通过", "保存;关闭", "检查信息"), -1) << "closed without a button";
    install.WriteFile("result.~tmp", "第一行\r\n第二行");
    kvhost::QueueUIAnswer("1");
    EXPECT_EQ(dialog->ShowFile(install.File("result.~tmp"), "关闭", "重计人员的扣除金额结果"), 1);
    EXPECT_EQ(dialog->ShowFile(install.File("missing.~tmp"), "关闭", ""), -1);
    const auto records = kvhost::UIRecords();
    ASSERT_EQ(records.size(), 3u) << "the missing file shows nothing";
    EXPECT_EQ(records[0].Kind, "ShowResultDialog");
    EXPECT_EQ(records[0].Text, "检查信息|校验未通过|保存;关闭");
    EXPECT_EQ(records[2].Text, "重计人员的扣除金额结果|第一行\r\n第二行|关闭");
}

TEST(HostUIService, TheNoticeAndTheBusyIndicatorAreWrittenDown) {
    TTestInstallation install;
    kvhost::ClearUIRecords();
    GetUIService()->ShowNotice("提示", "已自动清理", "知道了");
    IPtr<IBusyIndicator> busy = GetUIService()->GetBusyIndicator();
    ASSERT_TRUE(busy);
    busy->Show("正在检查，请稍候…");
    busy->Close();
    const auto records = kvhost::UIRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Kind, "ShowNotice");
    EXPECT_EQ(records[0].Text, "提示|已自动清理|知道了");
    EXPECT_EQ(records[1].Kind, "Busy.Show");
    EXPECT_EQ(records[1].Text, "正在检查，请稍候…");
    EXPECT_EQ(records[2].Kind, "Busy.Close");
}

}  // namespace
}  // namespace kv::test
