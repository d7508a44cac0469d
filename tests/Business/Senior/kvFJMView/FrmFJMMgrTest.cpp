// The main window opened offscreen over scripted services: the entry
// makes it, showing it loads the month into both grids, the guide buttons
// switch the steps and the filing step shows its state and buttons.
#include <QStackedWidget>
#include <QTreeView>

#include "FJMViewTestUtil.h"
#include "f_FJMFilingLogic.h"
#include "f_FJMViewManager.h"
#include "f_FrmFJMMgr.h"
#include "f_GuideButton.h"

namespace kv::test {
namespace {

class TNoFiling : public TFJMFilingServices {
public:
    IPtr<IARU_DeclareInfo> Record = New<TARU_DeclareInfo>();
    std::string IncomeMonth() override { return "202403"; }
    IPtr<IARU_DeclareInfo> ReloadRecord() override { return Record; }
    IPtr<IARU_DeclareInfo> NormalOfAmend(IARU_DeclareInfo*) override { return nullptr; }
    bool IsDeclared() override { return false; }
    bool CanDeclare() override { return true; }
    int LoadPersons(const std::string&, IPtr<IStringList>& persons) override {
        persons = nullptr;
        return 0;
    }
    int Declare(IARU_DeclareInfo*) override { return -1; }
    int FeedBack(IARU_DeclareInfo*) override { return -1; }
    int StartAmend(IARU_DeclareInfo*) override { return -1; }
    int RevokeAmend(IARU_DeclareInfo*) override { return -1; }
    int InvalidDeclare(IARU_DeclareInfo*) override { return -1; }
    int PaymentResult(IARU_DeclareInfo*) override { return -1; }
    IPtr<IErrorInfo> DeclareError() override { return NewModuleErrorInfo(); }
    std::vector<TFJMCategory> TaxItemCategories() override { return {}; }
    TFJMKindFigures KindFigures(const TFJMReport&) override { return {}; }
    int PensionCheck(const TFJMReport&, std::string&) override { return 0; }
    int BlockedPersons(const TFJMReport&, const std::string&, std::vector<TFJMBlockedPerson>&) override { return 0; }
    bool ReliefCanDeclare(std::string&) override { return true; }
    int ReliefRecords() override { return 0; }
    bool EquityCanDeclare(std::string&) override { return true; }
    int EquityPersons() override { return 0; }
    bool DonationsCanDeclare(const std::string&, std::string&) override { return true; }
    int DonationRecords(const std::string&) override { return 0; }
    IPtr<IInvitationList> NewInvitationList() override { return nullptr; }
    int FillInvitations(IInvitationList*, const std::string&, IStringList*, const std::string&, std::string&) override {
        return 0;
    }
    bool HasDeclareFailData(IStringList*) override { return false; }
    int ExportHall(const std::string&, const std::string&, std::string&) override { return -1; }
    int ExportStandard(const std::string&, std::string&) override { return -1; }
    bool InDeclarePeriod() override { return true; }
    std::string BusinessMonth() override { return "202403"; }
    int PayType() override { return 0; }
    std::string AgentName() override { return "演示"; }
    std::string AgentExemptFlag() override { return "0"; }
    bool RunFunction(const std::string&, const std::string&) override { return true; }
    void FunctionOpened(const std::string&) override {}
    std::string SubAppCode() override { return "M9"; }
    void SignalStateChanged() override {}
};

class FrmFJMMgr : public FJMViewFixture {
protected:
    void SetUp() override {
        FJMViewFixture::SetUp();
        SetFJMFilingServices(std::make_shared<TNoFiling>());
    }
    void TearDown() override {
        SetFJMFilingServices(nullptr);
        FJMViewFixture::TearDown();
    }
};

TEST_F(FrmFJMMgr, TheEntryMakesTheMainWindowWhichLoadsTheMonthWhenShown) {
    const TWindowHandle handle = InternalViewCenter(nullptr, "09-01-00-00", "");
    ASSERT_NE(handle, -1);
    std::unique_ptr<QWidget> form(WidgetOf(handle));
    ASSERT_EQ(form->objectName(), "TFrmFJMMgr");
    auto* frm = static_cast<TFrmFJMMgr*>(form.get());
    services_->Figures["劳务报酬所得"] = Figures(2, 12000, 2240, 2240);
    frm->resize(1200, 700);
    frm->show();
    ProcessPostedEvents();
    EXPECT_EQ(frm->IncomeGrid()->model()->rowCount(), 2);
    EXPECT_EQ(frm->IncomeGrid()->model()->index(0, 6).data().toString(), QString::fromUtf8("填写  清除数据"));
    EXPECT_EQ(frm->ScheduleGrid()->model()->rowCount(), 3);
    EXPECT_EQ(frm->Logic().DownStep(), 1);

    QMetaObject::invokeMethod(frm->StepButton(3), "clicked");
    ProcessPostedEvents();
    EXPECT_EQ(frm->Logic().DownStep(), 3);
    EXPECT_TRUE(frm->EntryGrid()->isVisible());
    EXPECT_EQ(frm->EntryGrid()->model()->index(0, 0).data().toString(), QString::fromUtf8("非居民所得"));
    EXPECT_EQ(frm->Filing().Memo().back(), "当前月份申报数据未填写！");

    // The host's flag leaves the filing step out.
    services_->Check22 = true;
    frm->hide();
    frm->show();
    ProcessPostedEvents();
    EXPECT_FALSE(frm->StepButton(3)->isVisible());
    EXPECT_EQ(frm->Logic().DownStep(), 1);
}

}  // namespace
}  // namespace kv::test
