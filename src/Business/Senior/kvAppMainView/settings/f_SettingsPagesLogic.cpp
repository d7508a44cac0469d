#include "f_SettingsPagesLogic.h"

#include "f_ParamText.h"

namespace kv::appmain {
namespace {

constexpr const char* kSysConfig = "SysConfig";
constexpr const char* kAmendBackup = "AmendBackup";
constexpr const char* kAmendBackupPath = "AmendBackupPath";

std::string AgentSection(TSettingsServices& s) {
    IPtr<IKjywrInfo> agent = s.Agent();
    return agent ? agent->GetKJYWRBM() : std::string();
}

}  // namespace

void RefreshPayMenu(TSettingsServices& s) {
    const std::string code = s.PayMenuCode();
    if (s.PayType() != 3 && s.ReadUser(AgentSection(s), kPayTaxModel, kPayByVoucher) != kPayByAgreement)
        s.HideMenu(code);
    else
        s.ShowMenu(code);
}

void TDeclareModeLogic::FirstShow() {
    if (shown_) return;
    shown_ = true;
    IPtr<IKjywrInfo> agent = s_.Agent();
    net_ = !agent || agent->GetSBMS() != 0;
}

bool TDeclareModeLogic::Save() {
    IPtr<IKjywrInfo> agent = s_.Agent();
    if (!agent) return false;
    const bool toNet = net_ && agent->GetSBMS() == 0;
    const bool toMedia = !net_ && agent->GetSBMS() == 1;
    IPtr<IKjywrInfo> copy = s_.NewAgentRecord();
    copy->AssignFrom(agent.get());
    auto restore = [&] {
        agent->AssignFrom(copy.get());
        if (toMedia) net_ = true;
        if (toNet) net_ = false;
    };
    try {
        if (toNet) agent->SetSBMS(1);
        if (toMedia) agent->SetSBMS(0);
        agent->SetGXSJ(TDateTime(0));
        std::string error;
        if (s_.SaveAgent(agent.get(), error) == -1) {
            s_.ShowInfo(error);
            restore();
            return false;
        }
        s_.ShowInfo("修改成功！");
        RefreshPayMenu(s_);
        s_.WriteLog("设置用户的申报模式为[" + std::to_string(agent->GetSBMS()) + "]");
        return true;
    } catch (const std::exception& e) {
        s_.Trace(std::string("[Tfrm_DeclareModeSet.DoSave]") + e.what());
        restore();
        return false;
    }
}

void TPayTaxModelLogic::Show() {
    agreement_ = s_.ReadUser(AgentSection(s_), kPayTaxModel, kPayByAgreement) == kPayByAgreement;
}

std::string TPayTaxModelLogic::VoucherMenuCode() const { return s_.SubAppCode() + "300-07-01-00-00"; }

void TPayTaxModelLogic::Save() {
    s_.WriteUser(AgentSection(s_), kPayTaxModel, agreement_ ? kPayByAgreement : kPayByVoucher);
    if (agreement_) s_.ShowMenu(VoucherMenuCode());
    else s_.HideMenu(VoucherMenuCode());
    s_.ShowInfo("修改成功！");
}

void TTaxBaseSourceLogic::Confirm() {
    const int source = online_ ? 1 : 0;
    if (source == s_.TaxBaseSource()) {
        s_.ShowInfo("设置成功。");
        return;
    }
    s_.SetTaxBaseSource(source);
    s_.ShowInfo("保存成功，算税方式发生变化，请自行确认当前未申报的综合所得申报表是否需重新算税。");
    const std::string month = s_.IncomeMonth();
    if (month.size() != 6 || month.substr(4, 2) == "01" || s_.MonthDeclared() || !s_.MonthHasRows()) return;
    std::string error;
    if (s_.DownloadPreviousPeriods(error) != 0) s_.ShowInfo(error);
}

bool TAmendBackupLogic::StoredEnabled() const { return s_.ReadUser(kSysConfig, kAmendBackup, "1") == "1"; }

void TAmendBackupLogic::Show() {
    enabled_ = StoredEnabled();
    folder_ = s_.ReadUser(kSysConfig, kAmendBackupPath, "");
    if (folder_.empty()) folder_ = s_.DesktopFolder();
}

bool TAmendBackupLogic::ChooseFolder() {
    std::string chosen = folder_;
    if (!s_.ChooseFolder(chosen, "选择目录", folder_) || chosen.empty()) return false;
    if (chosen.back() != '/') chosen += '/';
    folder_ = chosen;
    return true;
}

void TAmendBackupLogic::Save() {
    s_.WriteUser(kSysConfig, kAmendBackup, enabled_ ? "1" : "0");
    s_.WriteUser(kSysConfig, kAmendBackupPath, folder_);
    s_.ShowInfo("保存成功。");
}

void TAmendBackupLogic::BeforeClose() {
    if (enabled_ != StoredEnabled() && s_.AskYesNo("当前界面数据有变动，是否保存？")) Save();
}

void TZXFJKCDownloadLogic::Confirm() {
    if (!CanConfirm()) return;
    running_ = true;
    IPtr<IErrorInfo> result;
    s_.DownloadAllDeductions(SetParamValue("", "QL", "1"), result);
    s_.ShowResult("下载结果", result.get(), "关闭");
    running_ = false;
}

}  // namespace kv::appmain
