// The host's shared-data object as the modules reach it through the common
// functions: module records, the switch lock, the modal bracket, the trace
// and the work state.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "ShareData/ShareData.h"
#include "f_BaseFuncsIntf.h"

namespace kv::test {
namespace {

class ShareData : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        kvhost::ResetShareData();
        data = GetBaseFuncs()->GetShareData();
        ASSERT_TRUE(data);
    }
    IPtr<IShareDataInf> data;
};

TEST_F(ShareData, OneObjectForTheProcessWithTwoRecords) {
    EXPECT_EQ(GetBaseFuncs()->GetShareData().get(), data.get());
    EXPECT_EQ(data->GetViewModule().get(), data->GetViewModule().get());
    EXPECT_NE(data->GetViewModule().get(), data->GetDialogModule().get());
    QWidget* window = reinterpret_cast<QWidget*>(0x1000);
    data->GetViewModule()->SetModuleCode("frmZHSDSB");
    data->GetViewModule()->SetWindow(window);
    data->GetViewModule()->SetState(5);
    data->GetViewModule()->Publish();
    const kvhost::TModuleRecordState view = kvhost::ViewModuleState();
    EXPECT_EQ(view.Code, "frmZHSDSB");
    EXPECT_EQ(view.Window, window);
    EXPECT_EQ(view.State, 5);
    EXPECT_EQ(view.Publishes, 1);
    EXPECT_EQ(data->GetViewModule()->GetModuleCode(), "frmZHSDSB");
    EXPECT_TRUE(kvhost::DialogModuleState().Calls.empty());
}

TEST_F(ShareData, CommitsAreCountedAndMayBeRefused) {
    int told = 0;
    kvhost::SetModuleChangeListener([&] { ++told; });
    EXPECT_TRUE(data->CommitModuleChange(nullptr));
    kvhost::SetCommitAccepted(false);
    EXPECT_FALSE(data->CommitModuleChange(nullptr));
    data->GetDialogModule()->Publish();
    EXPECT_EQ(kvhost::CommitCount(), 2);
    EXPECT_EQ(told, 3);
    kvhost::SetModuleChangeListener(nullptr);
}

TEST_F(ShareData, LockModalBracketWorkStateAndTrace) {
    EXPECT_FALSE(data->IsModuleSwitchLocked());
    kvhost::SetModuleSwitchLocked(true);
    EXPECT_TRUE(data->IsModuleSwitchLocked());
    data->BeginModal();
    data->BeginModal();
    EXPECT_EQ(kvhost::ModalDepth(), 2);
    data->EndModal();
    data->EndModal();
    data->EndModal();
    EXPECT_EQ(kvhost::ModalDepth(), 0) << "an unmatched end leaves no negative depth";
    data->SetWorkState(kWorkBusy);
    EXPECT_EQ(data->GetWorkState(), kWorkBusy);
    kvhost::ClearRecentLogLines();
    data->WriteTrace("Tfrm_SelectSDXM.UpdateCurrentModule in");
    ASSERT_FALSE(kvhost::RecentLogLines().empty());
    EXPECT_NE(kvhost::RecentLogLines().back().find("[Trace] Tfrm_SelectSDXM.UpdateCurrentModule in"), std::string::npos);
}

TEST_F(ShareData, TheCurrentModuleAndDialogAreDescribedAndCommitted) {
    QWidget* button = reinterpret_cast<QWidget*>(0x2000);
    IPtr<IShareCurrentModule> module = data->GetCurrentModule();
    module->SetCaption("综合所得申报");
    module->AddModuleControl("TXBB", button, 0, "1 收入及减除填写", 20, 16, 300, 56);
    module->SetControlText("TXBB", "已选");
    module->SetControlText("NONE", "x");
    EXPECT_TRUE(kvhost::CommittedModuleDescription().Controls.empty()) << "not yet committed";
    EXPECT_TRUE(data->CommitModule());
    const kvhost::TDescriptionState committed = kvhost::CommittedModuleDescription();
    EXPECT_EQ(committed.Caption, "综合所得申报");
    ASSERT_EQ(committed.Controls.size(), 1u);
    EXPECT_EQ(committed.Controls[0].Caption, "1 收入及减除填写");
    EXPECT_EQ(committed.Controls[0].Text, "已选");
    EXPECT_EQ(committed.Controls[0].Width, 300);
    data->GetCurrentModule();
    EXPECT_TRUE(kvhost::CurrentModuleDescription().Controls.empty()) << "each description starts afresh";
    kvhost::SetCommitAccepted(false);
    EXPECT_FALSE(data->CommitModule());
    EXPECT_EQ(kvhost::CommittedModuleDescription().Caption, "综合所得申报") << "a refused commit keeps the last";

    IPtr<IShareCurrentDialog> dialog = data->GetCurrentDialog();
    dialog->SetDialogMessage("您的数据尚未保存,是否保存?");
    dialog->AddDialogControl("Save", button, 0, "保存", 0, 0, 80, 30);
    EXPECT_EQ(kvhost::CurrentDialogDescription().Caption, "您的数据尚未保存,是否保存?");
    EXPECT_EQ(kvhost::CurrentDialogDescription().Controls.size(), 1u);
    data->RegisterDialogWindow(button, "06-01-00-00", "提示", 1);
    ASSERT_EQ(kvhost::DialogWindows().size(), 1u);
    EXPECT_EQ(kvhost::DialogWindows()[0].Title, "提示");
}

}  // namespace
}  // namespace kv::test
