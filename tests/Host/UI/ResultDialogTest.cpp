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

}  // namespace
}  // namespace kv::test
