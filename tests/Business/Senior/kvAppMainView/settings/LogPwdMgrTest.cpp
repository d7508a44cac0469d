// The login password: the refusals of a save in both layouts, a first
// password and a change, switching it off with and without the current
// password, and the confirmation dialog.
#include <gtest/gtest.h>

#include "FakeSettingsServices.h"
#include "ViewTestSupport.h"
#include "f_FrmLogPwdMgr.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

void StorePassword(TFakeOperator& op, const std::string& p) {
    op.password = p, op.enabled = true;
    op.SaveOperator();
}

TEST(LogPwdLogic, RefusalsOfASave) {
    struct Case {
        bool stored;
        const char *oldPwd, *newPwd, *confirmPwd, *message;
        TLogPwdField focus;
    } cases[] = {
        {true, " ", "abcd1234", "abcd1234", "请输入原密码。", pfOld},
        {true, "old12345", "", " ", "请输入新密码。", pfNew},
        {false, "", "", "", "请输入登录密码。", pfNew},
        {true, "old12345", "abcd1234", "abcd1235", "两次输入的密码不一致。", pfNew},
        {true, "old12345", "old12345", "old12345", "新密码不能等于原密码。", pfNone},
        {true, "old12345", "abc", "abc", "密码长度应为8-20位。", pfNone},
        {true, "wrong123", "abcd1234", "abcd1234", "原密码错误。", pfOld},
    };
    for (const Case& c : cases) {
        TFakeSettingsServices s;
        if (c.stored) StorePassword(*s.op, "old12345");
        TLogPwdLogic page(s, s.op);
        if (!c.stored) page.ClickLogPwd(true), s.infos.clear();
        TLogPwdField focus = pfNone;
        EXPECT_FALSE(page.Save(c.oldPwd, c.newPwd, c.confirmPwd, focus)) << c.message;
        EXPECT_EQ(s.infos, std::vector<std::string>{c.message});
        EXPECT_EQ(focus, c.focus) << c.message;
        EXPECT_EQ(s.op->storedPassword, c.stored ? "old12345" : "");
    }
}

TEST(LogPwdLogic, AFirstPasswordIsSavedAndLoggedThenChanged) {
    TFakeSettingsServices s;
    TLogPwdLogic page(s, s.op);
    EXPECT_EQ(page.Layout(), plSet);
    EXPECT_FALSE(page.NewRowsEnabled());
    page.ClickLogPwd(true);
    EXPECT_TRUE(page.NewRowsEnabled());
    EXPECT_TRUE(s.logs.empty());  // nothing stored yet
    EXPECT_FALSE(s.op->storedEnabled);
    TLogPwdField focus;
    ASSERT_TRUE(page.Save("", "abcd1234", "abcd1234", focus));
    EXPECT_EQ(s.infos.back(), "保存密码成功。");
    EXPECT_EQ(s.logs, std::vector<std::string>{"启用登录密码验证功能。"});
    EXPECT_TRUE(s.op->storedEnabled);
    EXPECT_EQ(page.Layout(), plChange);
    EXPECT_TRUE(page.TakeClearEdits());
    ASSERT_TRUE(page.Save("abcd1234", "wxyz9876", "wxyz9876", focus));
    EXPECT_EQ(s.infos.back(), "修改密码成功。");
    EXPECT_EQ(s.op->storedPassword, "wxyz9876");
    EXPECT_EQ(s.logs.size(), 1u);
}

TEST(LogPwdLogic, SwitchedOnAndLeftUnsavedStoresNothing) {
    TFakeSettingsServices s;
    {
        TLogPwdLogic page(s, s.op);
        page.ClickLogPwd(true);
    }
    EXPECT_FALSE(s.op->storedEnabled);
    TLogPwdLogic again(s, s.op);
    EXPECT_FALSE(again.Checked());
    again.ClickLogPwd(true);
    again.ClickLogPwd(false);  // no password enabled: the rows go off
    EXPECT_FALSE(again.NewRowsEnabled());
    EXPECT_TRUE(again.TakeClearEdits());
}

TEST(LogPwdLogic, SwitchingOffNeedsTheCurrentPassword) {
    TFakeSettingsServices s;
    StorePassword(*s.op, "old12345");
    TLogPwdLogic page(s, s.op);
    ASSERT_TRUE(page.Checked());
    page.ConfirmCancel = [] { return false; };
    page.ClickLogPwd(false);
    EXPECT_TRUE(page.Checked());
    EXPECT_TRUE(s.op->storedEnabled);
    // A failed store keeps it on.
    page.ConfirmCancel = [] { return true; };
    s.op->saveFails = true;
    page.ClickLogPwd(false);
    EXPECT_TRUE(page.Checked());
    EXPECT_TRUE(s.op->enabled);
    EXPECT_EQ(s.infos.back(), "保存设置失败。");
    EXPECT_EQ(s.traces.back(), "Tfrm_LogPwdMgr.chkLogPwdClick:磁盘已满");
    s.op->saveFails = false;
    page.ClickLogPwd(false);
    EXPECT_FALSE(page.Checked());
    EXPECT_FALSE(s.op->storedEnabled);
    EXPECT_EQ(s.infos.back(), "登录密码验证功能已取消，请注意系统使用安全！");
    EXPECT_EQ(s.logs.back(), "取消登录密码验证功能。");
    EXPECT_EQ(page.Layout(), plSet);
}

TEST(CancelLogSetLogic, AsksForTheRightPassword) {
    TFakeSettingsServices s;
    StorePassword(*s.op, "old12345");
    TCancelLogSetLogic dialog(s, s.op);
    EXPECT_FALSE(dialog.Save("  "));
    EXPECT_EQ(s.infos.back(), "登录密码不能为空！");
    EXPECT_FALSE(dialog.Save("nope1234"));
    EXPECT_EQ(s.infos.back(), "登录密码错误，请重新输入。");
    s.answer = false;
    dialog.Close("old12345");
    EXPECT_EQ(s.asked, std::vector<std::string>{"界面数据有修改，是否需要保存？"});
    EXPECT_FALSE(dialog.Confirmed());
    s.answer = true;
    dialog.Close("old12345");
    EXPECT_TRUE(dialog.Confirmed());
    TCancelLogSetLogic empty(s, s.op);
    empty.Close("");
    EXPECT_EQ(s.asked.size(), 2u);
}

using LogPwdPage = SettingsViewTest;

TEST_F(LogPwdPage, LayoutsFollowTheStoredState) {
    Tfrm_LogPwdMgr page(nullptr, s.op);
    page.show();
    EXPECT_FALSE(page.edtYMM->isVisible());
    EXPECT_EQ(page.lblXMM->text(), "请输入登录密码：");
    EXPECT_FALSE(page.edtXMM->isEnabled());
    EXPECT_FALSE(page.btnSave->isEnabled());
    page.chkLogPwd->click();
    EXPECT_TRUE(page.edtXMM->isEnabled());
    page.edtXMM->setText("abcd1234");
    page.edtQRMM->setText("abcd1234");
    page.DoSave();
    EXPECT_TRUE(page.edtYMM->isVisible());
    EXPECT_EQ(page.lblXMM->text(), "请输入新密码：");
    EXPECT_EQ(page.edtXMM->text(), "");
    EXPECT_EQ(page.edtXMM->echoMode(), QLineEdit::Password);
    page.chkShow->setChecked(true);
    EXPECT_EQ(page.edtXMM->echoMode(), QLineEdit::Normal);
}

}  // namespace
}  // namespace kv::test
