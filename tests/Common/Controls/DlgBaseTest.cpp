// The base dialogs: the title bar, the modal bracket and the dialog module
// the host learns of.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <stdexcept>

#include "ShareData/ShareData.h"
#include "f_frmCustomedDlg.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

class TModalDialog : public Tfrm_CustomedDlg {
public:
    std::function<int()> loop;

protected:
    int RunModalLoop() override { return loop(); }
};

class DlgBase : public ViewTest {};

TEST_F(DlgBase, TheDesignOfTheTwoBases) {
    Tfrm_DlgBase base;
    EXPECT_EQ(base.size(), QSize(604, 420));
    EXPECT_EQ(base.pnl_Titile->height(), 44);
    EXPECT_EQ(base.pnl_Bottom->height(), 56);
    EXPECT_EQ(base.lblSysTitle->text(), QStringLiteral("标题"));
    EXPECT_TRUE(base.lblSysTitle->font().bold());
    EXPECT_TRUE(base.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(base.btn_Max->isHidden());
    EXPECT_TRUE(base.btn_Restore->isHidden());
    EXPECT_FALSE(base.btn_Close->isHidden());

    Tfrm_CustomedDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.width(), 798);
    EXPECT_EQ(dialog.pnl_Titile->BorderSides(), sdBottom);
    EXPECT_EQ(dialog.pnl_Titile->FlatColor(), kKitBorderGrey);
    EXPECT_EQ(dialog.pnl_Bottom->BorderSides(), sdTop);
    EXPECT_EQ(dialog.pnlSysTools->geometry(), QRect(696, 0, 102, 42));
    EXPECT_EQ(dialog.btn_Close->geometry(), QRect(74, 12, 17, 17));
    EXPECT_EQ(dialog.Shadow().Form(), &dialog);
}

TEST_F(DlgBase, ShowModalBracketsTheLoopAlsoWhenItThrows) {
    TModalDialog dialog;
    int depthInside = -1;
    dialog.loop = [&] {
        depthInside = kvhost::ModalDepth();
        return 7;
    };
    EXPECT_EQ(dialog.ShowModal(), 7);
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(kvhost::ModalDepth(), 0);
    EXPECT_TRUE(dialog.ShownModal());

    dialog.loop = []() -> int { throw std::runtime_error("loop failed"); };
    EXPECT_THROW(dialog.ShowModal(), std::runtime_error);
    EXPECT_EQ(kvhost::ModalDepth(), 0) << "the bracket is closed";
}

TEST_F(DlgBase, ShowingMakesTheDialogTheCurrentDialogModule) {
    Tfrm_CustomedDlg dialog;
    dialog.SetModuleCode("frmOptHintForm");
    dialog.show();
    const kvhost::TModuleRecordState record = kvhost::DialogModuleState();
    EXPECT_EQ(record.Code, "frmOptHintForm");
    EXPECT_TRUE(record.Active);
    EXPECT_EQ(record.Window, &dialog);
    EXPECT_EQ(record.Form, &dialog);
    EXPECT_EQ(record.Calls, (std::vector<std::string>{"SetModuleCode", "SetActive", "Publish", "SetWindow", "SetModuleForm"}));
    EXPECT_TRUE(dialog.Shadow().ShadowVisible());
    dialog.close();
    EXPECT_TRUE(kvhost::DialogModuleState().Active) << "a dialog does not unregister itself";
}

TEST_F(DlgBase, NoModuleCodeOrALockedSwitchRegistersNothing) {
    Tfrm_DlgBase unnamed;
    unnamed.show();
    EXPECT_TRUE(kvhost::DialogModuleState().Calls.empty());
    Tfrm_DlgBase named;
    named.SetModuleCode("frmZCGZXJSDDR");
    kvhost::SetModuleSwitchLocked(true);
    named.show();
    EXPECT_TRUE(named.ExitCurrentModule());
    kvhost::SetModuleSwitchLocked(false);
    EXPECT_TRUE(kvhost::DialogModuleState().Calls.empty());
    EXPECT_FALSE(named.ExitCurrentModule());
}

TEST_F(DlgBase, DoubleClickingTheTitleMaximisesAndRestores) {
    Tfrm_CustomedDlg dialog;
    dialog.show();
    const QRect normal = dialog.geometry();
    dialog.pnl_TitileDblClick();
    EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
    ProcessPostedEvents();
    EXPECT_EQ(dialog.geometry(), dialog.screen()->availableGeometry());
    EXPECT_TRUE(dialog.btn_Max->isHidden());
    EXPECT_FALSE(dialog.btn_Restore->isHidden());
    dialog.pnl_TitileDblClick();
    EXPECT_EQ(dialog.windowState(), Qt::WindowNoState);
    EXPECT_FALSE(dialog.btn_Max->isHidden());
    EXPECT_TRUE(dialog.btn_Restore->isHidden());
    ProcessPostedEvents();
    EXPECT_EQ(dialog.geometry(), normal);
}

TEST_F(DlgBase, ATitleBackgroundThatIsMissingOrBrokenIsSkipped) {
    struct TPictured : Tfrm_DlgBase {
        std::string file;
        std::string GetTitleBackgroundFile() override { return file; }
    };
    TPictured missing;
    missing.file = install_->Root() + "no-such.png";
    missing.show();
    EXPECT_TRUE(missing.pnl_Titile->BackgroundPicture().isNull());
    install_->WriteFile("broken.png", "not a picture");
    TPictured broken;
    broken.file = install_->Root() + "broken.png";
    broken.show();
    EXPECT_TRUE(broken.pnl_Titile->BackgroundPicture().isNull());
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(install_->Root() + "title.png")));
    TPictured pictured;
    pictured.file = install_->Root() + "title.png";
    pictured.show();
    EXPECT_EQ(pictured.pnl_Titile->BackgroundPicture().size(), QSize(8, 8));
}

}  // namespace
}  // namespace kv::test
