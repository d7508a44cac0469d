#include "f_LogPwdLogic.h"

#include "f_SysUtils.h"

namespace kv::appmain {
namespace {

const std::string kChangeNew = "请输入新密码：", kChangeConfirm = "请确认新密码：";
const std::string kSetNew = "请输入登录密码：", kSetConfirm = "请确认登录密码：";

// "请输入新密码：" becomes "请输入新密码。".
std::string AsRequest(const std::string& caption) {
    const std::string colon = "：";
    std::string text = caption;
    if (text.size() >= colon.size() && text.compare(text.size() - colon.size(), colon.size(), colon) == 0)
        text.erase(text.size() - colon.size());
    return text + "。";
}

}  // namespace

TLogPwdLogic::TLogPwdLogic(TSettingsServices& s, IPtr<ICZYManager> op) : s_(s), op_(std::move(op)) {
    checked_ = op_ && op_->IsLoginPasswordEnabled();
    TakeLayout(checked_ ? plChange : plSet);
}

void TLogPwdLogic::TakeLayout(TLogPwdLayout l) {
    layout_ = l;
    newRowsEnabled_ = l == plChange;
}

const std::string& TLogPwdLogic::NewCaption() const { return layout_ == plChange ? kChangeNew : kSetNew; }
const std::string& TLogPwdLogic::ConfirmCaption() const {
    return layout_ == plChange ? kChangeConfirm : kSetConfirm;
}

bool TLogPwdLogic::TakeClearEdits() {
    const bool clear = clearEdits_;
    clearEdits_ = false;
    return clear;
}

void TLogPwdLogic::ClickLogPwd(bool checked) {
    checked_ = checked;
    if (!op_) return;
    if (checked) {
        s_.ShowInfo("系统已为您启用登录密码验证功能，请先设置登录密码，保存成功后，您下次需输入密码，验证通过后方可进入系统。");
        newRowsEnabled_ = true;
        return;
    }
    if (!op_->IsLoginPasswordEnabled()) {
        clearEdits_ = true;
        newRowsEnabled_ = false;
        return;
    }
    if (!ConfirmCancel || !ConfirmCancel()) {
        checked_ = true;
        return;
    }
    if (op_->SetLoginPassword("") != 0) {
        checked_ = true;
        s_.ShowInfo("保存设置失败。");
        return;
    }
    op_->SetLoginPasswordEnabled(false);
    if (op_->SaveOperator() == -1) {
        op_->SetLoginPasswordEnabled(true);
        checked_ = true;
        s_.ShowInfo("保存设置失败。");
        s_.Trace("Tfrm_LogPwdMgr.chkLogPwdClick:" + op_->GetOperatorError());
        return;
    }
    s_.ShowInfo("登录密码验证功能已取消，请注意系统使用安全！");
    s_.WriteLog("取消登录密码验证功能。");
    clearEdits_ = true;
    TakeLayout(plSet);
}

bool TLogPwdLogic::Save(const std::string& oldPwd, const std::string& newPwd, const std::string& confirmPwd,
                        TLogPwdField& focus) {
    focus = pfNone;
    if (!op_) return false;
    const bool withOld = layout_ == plChange;
    auto refuse = [&](const std::string& text, TLogPwdField field) {
        s_.ShowInfo(text);
        focus = field;
        return false;
    };
    if (withOld && Trim(oldPwd).empty()) return refuse("请输入原密码。", pfOld);
    if (Trim(newPwd).empty() && Trim(confirmPwd).empty()) return refuse(AsRequest(NewCaption()), pfNew);
    if (newPwd != confirmPwd) return refuse("两次输入的密码不一致。", pfNew);
    if (op_->VerifyLoginPassword(newPwd) == 0) return refuse("新密码不能等于原密码。", pfNone);
    std::string message;
    if (op_->CheckLoginPassword(newPwd, message) != 0) return refuse(message, pfNone);
    if (withOld && op_->VerifyLoginPassword(oldPwd) == -1) return refuse("原密码错误。", pfOld);
    const bool wasEnabled = op_->IsLoginPasswordEnabled();
    auto failed = [&] {
        s_.ShowInfo("密码保存失败。");
        s_.Trace(" Tfrm_LogPwdMgr.btnSaveClick:" + op_->GetOperatorError());
        return false;
    };
    if (op_->SetLoginPassword(newPwd) != 0) return failed();
    op_->SetLoginPasswordEnabled(true);
    clearEdits_ = true;
    if (op_->SaveOperator() == -1) {
        // Nothing was stored: the page stays as it was.
        op_->SetLoginPasswordEnabled(wasEnabled);
        return failed();
    }
    s_.ShowInfo(withOld ? "修改密码成功。" : "保存密码成功。");
    if (!wasEnabled) s_.WriteLog("启用登录密码验证功能。");
    checked_ = op_->IsLoginPasswordEnabled();
    TakeLayout(plChange);
    return true;
}

bool TCancelLogSetLogic::Save(const std::string& password) {
    if (Trim(password).empty()) {
        s_.ShowInfo("登录密码不能为空！");
        return false;
    }
    if (!op_ || op_->VerifyLoginPassword(password) == -1) {
        s_.ShowInfo(op_ ? op_->GetOperatorError() : std::string("登录密码验证失败。"));
        return false;
    }
    confirmed_ = true;
    return true;
}

void TCancelLogSetLogic::Close(const std::string& password) {
    if (!password.empty() && s_.AskYesNo("界面数据有修改，是否需要保存？")) Save(password);
}

}  // namespace kv::appmain
