// The settings pages: declaration mode with its record save and the pay
// menu, payment mode, the tax base with the previous-period download, the
// amendment backup and the deduction download; then the pages embedded
// through their entries.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>

#include "Kestrune.h"

#include "FakeSettingsServices.h"
#include "ViewTestSupport.h"
#include "f_SettingsEntries.h"
#include "f_SettingsPages.h"
#include "morvCommon.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

const std::string kAgent = "91440300MA5F000001";

TEST(DeclareModeSettings, AnUnchangedChoiceStillSavesWithGXSJZeroed) {
    TFakeSettingsServices s;
    s.agent->SetSBMS(1);
    s.agent->SetGXSJ(TDateTime(45000));
    TDeclareModeLogic page(s);
    page.FirstShow();
    EXPECT_TRUE(page.NetChecked());
    EXPECT_TRUE(page.Save());
    EXPECT_EQ(s.saves, 1);
    EXPECT_EQ(s.savedGXSJ, TDateTime(0));
    EXPECT_EQ(s.infos, std::vector<std::string>{"修改成功！"});
    EXPECT_EQ(s.logs, std::vector<std::string>{"设置用户的申报模式为[1]"});
}

TEST(DeclareModeSettings, ARefusedSaveRestoresRecordAndChoice) {
    TFakeSettingsServices s;
    s.agent->SetSBMS(1);
    s.agent->SetKJYWRMC("深圳市南山区示例科技有限公司");
    s.saveAnswer = -1;
    TDeclareModeLogic page(s);
    page.FirstShow();
    page.Check(false);  // media
    EXPECT_FALSE(page.Save());
    EXPECT_EQ(s.agent->GetSBMS(), 1);
    EXPECT_EQ(s.agent->GetKJYWRMC(), "深圳市南山区示例科技有限公司");
    EXPECT_TRUE(page.NetChecked());
    EXPECT_EQ(s.infos, std::vector<std::string>{"保存扣缴义务人信息失败：网络异常。"});
    EXPECT_TRUE(s.logs.empty());
    // The choice is read on the first show only.
    s.agent->SetSBMS(0);
    page.FirstShow();
    EXPECT_TRUE(page.NetChecked());
}

TEST(DeclareModeSettings, PayMenuHidesUnlessTheAgentPaysByAgreement) {
    struct Case {
        int payType;
        const char* stored;  // nullptr: not set
        bool shown;
    } cases[] = {{1, nullptr, false}, {1, "SFXY", true}, {1, "YHD", false}, {3, nullptr, true}};
    for (const Case& c : cases) {
        TFakeSettingsServices s;
        s.payType = c.payType;
        if (c.stored) s.user[{kAgent, "PayTaxModel"}] = c.stored;
        RefreshPayMenu(s);
        EXPECT_EQ(s.shownMenus.size(), c.shown ? 1u : 0u) << c.payType << (c.stored ? c.stored : "-");
        EXPECT_EQ(s.hiddenMenus.size(), c.shown ? 0u : 1u);
    }
}

TEST(PayTaxModelSettings, MissingSettingReadsAsAgreementAndTheVoucherHidesItsMenu) {
    TFakeSettingsServices s;
    TPayTaxModelLogic page(s);
    page.Show();
    EXPECT_TRUE(page.AgreementChecked());
    page.Check(false);
    page.Save();
    EXPECT_EQ((s.user[{kAgent, "PayTaxModel"}]), "YHD");
    EXPECT_EQ(s.hiddenMenus, std::vector<std::string>{"ARUKHD300-07-01-00-00"});
    EXPECT_EQ(s.infos, std::vector<std::string>{"修改成功！"});
    page.Check(true);
    page.Save();
    EXPECT_EQ((s.user[{kAgent, "PayTaxModel"}]), "SFXY");
    EXPECT_EQ(s.shownMenus, std::vector<std::string>{"ARUKHD300-07-01-00-00"});
}

TEST(TaxBaseSettings, ChangesDownloadOnlyWhereTheMonthNeedsIt) {
    const std::string changed = "保存成功，算税方式发生变化，请自行确认当前未申报的综合所得申报表是否需重新算税。";
    struct Case {
        const char* month;
        bool declared, rows;
        int downloads;
    } cases[] = {{"202403", false, true, 1}, {"202401", false, true, 0}, {"202403", true, true, 0},
                 {"202403", false, false, 0}, {"2024", false, true, 0}};
    for (const Case& c : cases) {
        TFakeSettingsServices s;
        s.month = c.month, s.declared = c.declared, s.hasRows = c.rows;
        TTaxBaseSourceLogic page(s);
        page.Show();
        ASSERT_TRUE(page.OnlineChecked());
        page.Check(false);
        page.Confirm();
        EXPECT_EQ(s.source, 0) << c.month;
        EXPECT_EQ(s.downloads, c.downloads) << c.month << c.declared << c.rows;
        EXPECT_EQ(s.infos, std::vector<std::string>{changed});
    }
}

TEST(TaxBaseSettings, UnchangedSaysSoAndAFailedDownloadKeepsTheNewSource) {
    TFakeSettingsServices s;
    TTaxBaseSourceLogic page(s);
    page.Show();
    page.Confirm();
    EXPECT_EQ(s.infos, std::vector<std::string>{"设置成功。"});
    EXPECT_EQ(s.downloads, 0);
    s.infos.clear();
    s.downloadAnswer = -1;
    page.Check(false);
    page.Confirm();
    ASSERT_EQ(s.infos.size(), 2u);
    EXPECT_EQ(s.infos[1], "下载往期申报数据失败：税局服务繁忙。");
    EXPECT_EQ(s.source, 0);
}

TEST(AmendBackupSettings, ShowsTheDesktopAndStoresOnlyOnSave) {
    TFakeSettingsServices s;
    TAmendBackupLogic page(s);
    page.Show();
    EXPECT_TRUE(page.Enabled());
    EXPECT_EQ(page.Folder(), "/home/clerk/Desktop/");
    EXPECT_TRUE(s.user.empty());
    EXPECT_FALSE(page.ChooseFolder());  // cancelled
    s.chosenFolder = "/data/备份";
    ASSERT_TRUE(page.ChooseFolder());
    EXPECT_EQ(page.Folder(), "/data/备份/");
    page.BeforeClose();  // a changed folder alone does not ask
    EXPECT_TRUE(s.asked.empty());
    EXPECT_TRUE(s.user.empty());
    page.SetEnabled(false);
    page.BeforeClose();
    EXPECT_EQ(s.asked, std::vector<std::string>{"当前界面数据有变动，是否保存？"});
    EXPECT_EQ((s.user[{"SysConfig", "AmendBackup"}]), "0");
    EXPECT_EQ((s.user[{"SysConfig", "AmendBackupPath"}]), "/data/备份/");
    EXPECT_EQ(s.infos, std::vector<std::string>{"保存成功。"});
}

TEST(DeductionDownload, PassesQLAndShowsTheResult) {
    TFakeSettingsServices s;
    TZXFJKCDownloadLogic page(s);
    EXPECT_FALSE(page.CanConfirm());
    page.Confirm();
    EXPECT_TRUE(s.results.empty());
    page.SetUnderstood(true);
    page.Confirm();
    EXPECT_EQ(s.deductionParams, "QL=1");
    EXPECT_EQ(s.results, std::vector<std::string>{"下载结果|关闭"});
    EXPECT_TRUE(page.CanConfirm());
}

using SettingsEntries = SettingsViewTest;

TEST_F(SettingsEntries, EachEntryFillsTheHostsControl) {
    struct Case {
        TSettingsEntryProc entry;
        const char* page;
    } cases[] = {{ShowDeclareModeSet, "Tfrm_DeclareModeSet"}, {ShowPayTaxModeSet, "Tfrm_PayTaxModelSet"},
                 {ShowTaxBaseSetting, "Tfrm_TaxBaseSource"},   {ShowAmendBackupSetting, "Tfrm_AmendBackup"},
                 {ShowDownLoadZXFJKC, "TFrm_ZXFJKCDownload"},  {ShowLogPwdMgr, "Tfrm_LogPwdMgr"},
                 {ShowDeclareSecuritySet, "Tfrm_DeclareSecuritySet"}, {ShowARUKHDFixMgrView, "TfrmARUKHDFixMgr"}};
    for (const Case& c : cases) {
        QWidget host;
        host.resize(800, 500);
        c.entry(0, &host, 0, 0, 0, 0, 0, 0, 0);
        host.show();
        ProcessPostedEvents();
        QWidget* page = host.findChild<QWidget*>(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        EXPECT_EQ(page->size(), host.size()) << c.page;
    }
    ShowLogPwdMgr(0, nullptr, 0, 0, 0, 0, 0, 0, 0);  // no control: logged, nothing raised
}

TEST_F(SettingsEntries, DeclareModePageShowsTheStoredChoiceAndSaves) {
    s.agent->SetSBMS(0);
    QWidget host;
    ShowDeclareModeSet(0, &host, 0, 0, 0, 0, 0, 0, 0);
    host.show();
    auto* page = host.findChild<Tfrm_DeclareModeSet*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Media->Checked());
    page->Net->SetChecked(true);
    page->DoSave();
    EXPECT_EQ(s.agent->GetSBMS(), 1);
    EXPECT_TRUE(page->btnSave->isEnabled());
    EXPECT_EQ(s.logs, std::vector<std::string>{"设置用户的申报模式为[1]"});
}

// The mode pages take the host's skin scheme, again when the host changes
// it; the window buttons keep to the tool bar's right end.
TEST_F(SettingsEntries, ModePagesFollowTheHostsSkinScheme) {
    const int32_t oldBar = kestrune::gclModuleToolBarColor;
    const int oldSize = kestrune::giSysFontSize;
    for (TSettingsEntryProc entry : {ShowDeclareModeSet, ShowPayTaxModeSet}) {
        QWidget host;
        host.resize(800, 500);
        entry(0, &host, 0, 0, 0, 0, 0, 0, 0);
        host.show();
        ProcessPostedEvents();
        auto* page = host.findChild<TSettingsPage*>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ModuleToolbar->palette().color(QPalette::Window), ToQColor(oldBar));
        EXPECT_EQ(page->font().pointSize(), oldSize);
        EXPECT_EQ(page->pnlToolResize->geometry().right(), page->ModuleToolbar->width() - 1);

        kestrune::gclModuleToolBarColor = 0x123456;
        kestrune::giSysFontSize = oldSize + 2;
        TViewMessageEvent skin(kMsgApplySkin, 0, 0, "");
        QCoreApplication::sendEvent(page, &skin);
        EXPECT_EQ(page->ModuleToolbar->palette().color(QPalette::Window), ToQColor(0x123456));
        EXPECT_EQ(page->font().pointSize(), oldSize + 2);
        kestrune::gclModuleToolBarColor = oldBar;
        kestrune::giSysFontSize = oldSize;
    }
}

TEST_F(SettingsEntries, DeductionPageEnablesConfirmByTheCheckBox) {
    QWidget host;
    ShowDownLoadZXFJKC(0, &host, 0, 0, 0, 0, 0, 0, 0);
    auto* page = host.findChild<TFrm_ZXFJKCDownload*>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->btnOK->isEnabled());
    page->chkKnow->setChecked(true);
    EXPECT_TRUE(page->btnOK->isEnabled());
}

}  // namespace
}  // namespace kv::test
