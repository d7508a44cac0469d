// The company forms open offscreen and bind their logic: the wizard's walk
// and its message, the manager's grid, the department dialogs' fields.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTimer>

#include "FakeCompanyServices.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_CompanyAuth.h"
#include "f_FrmCompanyDialogs.h"
#include "f_FrmCompanyMgrView.h"
#include "f_FrmDeptDialogs.h"
#include "f_FrmRegisterCompany.h"
#include "f_MessageServiceIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

class CompanyWidgets : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
        fakes_.Install();
        SetLoginAuthDialog(nullptr);
        GetGlobalVars()->GetKjywrInfo()->Clear();
    }
    void TearDown() override {
        ResetCompanyServices();
        GetGlobalVars()->GetKjywrInfo()->Clear();
    }
    TFakeCompanyServices fakes_;
};

TEST_F(CompanyWidgets, TheWizardWalksItsStepsAndKeepsTheRegisteredCompany) {
    TFrmRegisteCompany wizard;
    wizard.ShowStep(0);
    ASSERT_TRUE(wizard.CurrentFrame());
    EXPECT_FALSE(wizard.btnBack->isVisibleTo(&wizard));
    wizard.GoNext();  // nothing entered
    EXPECT_EQ(wizard.StepIndex(), 0);
    EXPECT_EQ(kvhost::UIRecords().back().Text, "请输入纳税人识别号。");
    auto* step1 = static_cast<TFrameBaseInfo_STD*>(wizard.CurrentFrame());
    step1->edtNSRSBH->setText("914403001");
    step1->edtConfirm->setText("914403001");
    wizard.GoNext();
    EXPECT_EQ(wizard.StepIndex(), 1);
    EXPECT_TRUE(wizard.btnBack->isVisibleTo(&wizard));
    EXPECT_FALSE(wizard.lblNetwork->isVisibleTo(&wizard));
    wizard.GoBack();
    EXPECT_EQ(wizard.StepIndex(), 0);
    wizard.ShowStep(3);
    EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("完成"));
    // The company step 1 handed over comes back from ShowRegiste.
    QTimer::singleShot(0, &wizard, [&wizard] { wizard.accept(); });
    IPtr<IKjywrInfo> company;
    EXPECT_EQ(wizard.ShowRegiste(0, company), 0);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->GetKJYWRBM(), "914403001");
}

TEST_F(CompanyWidgets, TheConfirmationTakesNoPaste) {
    TNoPasteEdit edit;
    QApplication::clipboard()->setText("914403001");
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&edit, &paste);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "914403001");  // the clipboard stays
}

TEST_F(CompanyWidgets, TheManagerChecksAPresetCompanyWithoutShowing) {
    IPtr<IKjywrInfo> c = fakes_.Companies->Add("A001", "甲公司", 1);
    TFrmCompanyMgrView view;
    IPtr<IKjywrInfo> chosen;
    view.Select(kLoginOffline, c.get(), chosen, "");
    EXPECT_EQ(chosen.get(), c.get());
    EXPECT_FALSE(view.isVisible());
    view.Select(kLoginIdentity, c.get(), chosen, "");  // online, no authorisation, no dialog
    EXPECT_FALSE(chosen);
    view.Logic().Prepare(kLoginIdentity, "ShowDelete=1;");
    view.Reload();
    ASSERT_EQ(view.VSTMain->rowCount(), 1);
    EXPECT_EQ(view.VSTMain->item(0, mcName)->text(), QStringLiteral("甲公司"));
    EXPECT_FALSE(view.btnDelete->isVisibleTo(&view));  // a single company is not deleted here
    EXPECT_TRUE(view.VSTMain->isColumnHidden(mcBusiness));
}

TEST_F(CompanyWidgets, UncheckingDepartmentFilingEmptiesAndLocksTheFields) {
    IPtr<IKjywrInfo> c = fakes_.Companies->Add("A001", "甲公司", 1);
    c->SetBMBH("7");
    TFrmAddCompanyBMXX dialog;
    dialog.Prepare(c.get());
    EXPECT_EQ(dialog.edtBMBH->text(), "7");
    dialog.chkEnable->setChecked(false);
    EXPECT_EQ(dialog.edtBMBH->text(), "");
    EXPECT_FALSE(dialog.edtBMBH->isEnabled());
    EXPECT_FALSE(dialog.btnSave->isEnabled());
    TfrmSetBMBH set;
    EXPECT_FALSE(set.btn_Close->isVisibleTo(&set));
}

TEST_F(CompanyWidgets, TheManagerPointsAtTheEnterPictureAndTipsARemark) {
    fakes_.Companies->Add("A001", "甲公司", 1)->SetBZ("总部");
    fakes_.Companies->Add("A002", "乙公司", 2);
    TFrmCompanyMgrView view;
    view.Logic().Prepare(kLoginIdentity, "ShowDelete=1;");
    view.Reload();
    ASSERT_EQ(view.VSTMain->rowCount(), 2);
    const int remarked = view.VSTMain->item(0, mcRemark)->text() == QStringLiteral("总部") ? 0 : 1;
    const auto cursor = [&view] { return view.VSTMain->viewport()->cursor().shape(); };
    const auto tipShown = [&view] { return view.RemarkTip().Balloon() && view.RemarkTip().Balloon()->isVisible(); };
    view.HoverCell(0, mcEnter);
    EXPECT_EQ(cursor(), Qt::PointingHandCursor);
    EXPECT_FALSE(tipShown());
    view.HoverCell(remarked, mcRemark);
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    EXPECT_TRUE(tipShown());
    view.HoverCell(1 - remarked, mcRemark);  // no remark, no tip
    EXPECT_FALSE(tipShown());
    view.HoverCell(remarked, mcRemark);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.VSTMain->viewport(), &leave);
    EXPECT_FALSE(tipShown());
}

TEST_F(CompanyWidgets, TheWizardsNextButtonTakesThePicturesOfTheImagesFolder) {
    TFrmRegisteCompany wizard;
    wizard.ShowStep(3);
    EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("完成"));  // no picture installed
    EXPECT_TRUE(wizard.btnNext->icon().isNull());
    const std::string images = IncludeTrailingPathDelimiter(GetGlobalSubAppInfo()->GetImagesPath());
    std::filesystem::create_directories(images);
    for (const char* name : {"BeginAPP.png", "regNext.png"}) {
        QPixmap picture(100, 36);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(QString::fromStdString(images + name)));
    }
    wizard.ShowStep(2);
    EXPECT_EQ(wizard.btnNext->text(), QString());
    EXPECT_FALSE(wizard.btnNext->icon().isNull());
    wizard.ShowStep(3);
    EXPECT_FALSE(wizard.btnNext->icon().isNull());
    for (const char* name : {"BeginAPP.png", "regNext.png"}) std::filesystem::remove(images + name);
    wizard.ShowStep(0);
    EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("下一步"));
}

}  // namespace
}  // namespace kv::test
