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

}  // namespace
}  // namespace kv::test
