#include "f_FJMFilingLogic.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_DKDJPublics.h"
#include "f_FJMPublic.h"
#include "f_PeriodPayment.h"
#include "f_ReturnFilingSteps.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInitText = "正在初始化申报界面，请稍候...";

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines = SplitString(text, '\n');
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lines.size() > 1 && !text.empty() && text.back() == '\n') lines.pop_back();
    return lines;
}

IPtr<IDeclareEntry> NewEntry(const std::string& name, const std::string& code) {
    IPtr<IDeclareEntry> e = New<TDeclareEntry>();
    e->SetSDXM(name);
    e->SetCode(code);
    e->SetCanDeclare(true);
    return e;
}

IPtr<IProgressView> Progress() { return GetUIService()->GetProgressView(); }

}  // namespace

// ---- the step --------------------------------------------------------------------------------

std::string TFJMFilingLogic::MonthText() const { return GetBaseFuncs()->FormatPeriod(sdyf_, "yyyy年MM月"); }
TColor TFJMFilingLogic::TypeColor() const { return GetDeclareTypeColor(typeText_); }
TColor TFJMFilingLogic::StatusColor() const { return GetDeclareStateColor(statusText_); }

void TFJMFilingLogic::Reset() {
    sdyf_ = services().IncomeMonth();
    record_ = services().ReloadRecord();
    lastState_ = record_ ? record_->GetStateText() : std::string();
    if (!invitations_) invitations_ = services().NewInvitationList();
}

void TFJMFilingLogic::Enter() {
    memo_.clear();
    LoadInvitations();
    statusLink_ = false;
    entering_ = true;
    Init(true);
    entering_ = false;
    if (IPtr<IInvitationList> shown = invitations_; shown && shown->GetCount() > 0) host_.ShowInvitations(shown.get(), InvitationTime());
    timerEnabled_ = true;
}

void TFJMFilingLogic::Init(bool withTree) {
    IPtr<IProgressView> progress = Progress();
    TProgressScope scope(*progress, kInitText, 100, "进度");
    const int stages = withTree ? 3 : 2;
    try {
        sdyf_ = services().IncomeMonth();
        record_ = services().ReloadRecord();
        StatePanel();
        progress->StepBy(100 / stages);
        CreateButtons();
        progress->StepBy(100 / stages);
        if (withTree) {
            BuildTree();
            Messages();
        }
    } catch (const std::exception& e) {
        LogMethodError("TFrmFJMMgr.InitSentView", e);
    }
}

void TFJMFilingLogic::StatePanel() {
    typeText_ = record_ && record_->GetSBLX() != 0 ? "更正申报" : "正常申报";
    statusText_ = record_ ? record_->GetStateText() : std::string();
    updateVisible_ = record_ && record_->GetSYBZ() == 1 &&
                     (statusText_.find("待缴款") != std::string::npos || statusText_.find("状态不明") != std::string::npos);
    if (statusText_ == lastState_) return;
    lastState_ = statusText_;
    try {
        services().SignalStateChanged();
    } catch (const std::exception& e) {
        LogMethodError("TFrmFJMMgr.SignalStateChanged", e);
    }
}

void TFJMFilingLogic::CreateButtons() {
    buttons_ = {{"导出申报表", -1}};
    for (const TFilingActionButton& b : FilingActionButtons(record_ ? record_->GetAllowedActions() : TDeclareActions{}))
        buttons_.push_back({b.Caption, int(b.Action)});
}

bool TFJMFilingLogic::DeclareEnabled() const {
    for (const TFJMFilingButton& b : buttons_)
        if (b.Tag == daDeclare) return b.Enabled;
    return false;
}

std::string TFJMFilingLogic::InvitationTime() { return kv::InvitationTime(services(), record_.get()); }

void TFJMFilingLogic::LoadInvitations() {
    if (!invitations_) invitations_ = services().NewInvitationList();
    if (!invitations_) return;
    invitations_->Clear();
    if (services().AgentExemptFlag() == "1") return;
    if (!record_) record_ = services().ReloadRecord();
    if (record_ && record_->GetSBBZ() == 2) return;
    LoadPendingInvitations(services(), sdyf_, record_.get(), invitations_);
}

// ---- the tree --------------------------------------------------------------------------------

namespace {

// An amendment's kinds show what the month already paid and owe the rest
// (the return's own line is the record's, which holds it already).
void SpreadOverKinds(IDeclareEntry& root, Currency paid) {
    if (paid <= Currency()) return;
    std::vector<IDeclareEntry*> kinds;
    for (const IPtr<IDeclareEntry>& child : root.GetChildren()) {
        if (child->GetChildren().empty()) kinds.push_back(child.get());
        for (const IPtr<IDeclareEntry>& kind : child->GetChildren()) kinds.push_back(kind.get());
    }
    std::vector<Currency> paidTax(kinds.size()), toPay(kinds.size());
    std::vector<TPaymentLine> lines;
    for (size_t i = 0; i < kinds.size(); ++i) {
        paidTax[i] = kinds[i]->GetYKJSE();
        toPay[i] = kinds[i]->GetYBTSE();
        lines.push_back({&paidTax[i], &toPay[i]});
    }
    SpreadPeriodPayment(lines, paid);
    for (size_t i = 0; i < kinds.size(); ++i) {
        kinds[i]->SetYKJSE(paidTax[i]);
        kinds[i]->SetYBTSE(toPay[i]);
    }
}

}  // namespace

void TFJMFilingLogic::BuildTree() {
    root_ = NewEntry(kReturnName, "");
    if (record_) {
        root_->SetSRE(record_->GetSRE());
        root_->SetNSRS(record_->GetSBRS());
        root_->SetYNSE(record_->GetYNSE());
        root_->SetYBTSE(record_->GetYBTSE());
        root_->SetYINGKJSE(record_->GetYINGKJSE());
        root_->SetYKJSE(record_->GetYKJSE());
    }
    AddIncomeEntries(*root_);
    SpreadOverKinds(*root_, services().PeriodPaid(record_.get()));
    const bool invited = invitations_ && invitations_->GetCount() > 0;
    for (const IPtr<IDeclareEntry>& child : root_->GetChildren())
        if (!child->GetCanDeclare()) root_->SetCanDeclare(false);
    if (invited) root_->SetCanDeclare(false);
    if (root_->GetChildren().empty()) {
        root_->SetCanDeclare(false);
        AddLines("当前月份申报数据未填写！");
    }
    if (invited) ShowInvitationLines();
    if (!root_->GetChildren().empty()) AddScheduleEntries(*root_);
    FlattenRows();
}

void TFJMFilingLogic::AddIncomeEntries(IDeclareEntry& root) {
    const bool declared = services().IsDeclared();
    for (const TFJMCategory& c : services().TaxItemCategories()) {
        if (!c.Enabled()) continue;
        IPtr<IDeclareEntry> category = NewEntry(c.Name, c.Code);
        for (const TFJMReport& r : c.Reports) {
            if (!r.Enabled) continue;
            const TFJMKindFigures f = services().KindFigures(r);
            if (f.Persons <= 0) continue;
            IPtr<IDeclareEntry> entry = NewEntry(f.Caption.empty() ? r.Name : f.Caption, r.NbFuncCode);
            entry->SetNSRS(f.Persons);
            entry->SetSRE(f.SRE);
            entry->SetYNSE(f.YNSE);
            entry->SetYBTSE(f.YBTSE);
            entry->SetYINGKJSE(f.YINGKJSE);
            entry->SetYKJSE(f.YKJSE);
            if (!declared) CheckIncomeEntry(r, *entry);
            if (!entry->GetCanDeclare()) category->SetCanDeclare(false);
            category->GetChildren().push_back(entry);
        }
        std::vector<IPtr<IDeclareEntry>>& kinds = category->GetChildren();
        if (kinds.size() == 1) root.GetChildren().push_back(kinds.front());
        else if (kinds.size() > 1) root.GetChildren().push_back(category);
    }
}

void TFJMFilingLogic::CheckIncomeEntry(const TFJMReport& report, IDeclareEntry& entry) {
    std::string message;
    if (services().PensionCheck(report, message) != 0) {
        AddLines(message);
        entry.SetCanDeclare(false);
    }
    std::vector<TFJMBlockedPerson> persons;
    if (services().BlockedPersons(report, sdyf_, persons) != 0) {
        AddLines(Format("查询【%s】状态异常人员失败，请联系主管税务机关。", {entry.GetSDXM()}));
        entry.SetCanDeclare(false);
        return;
    }
    if (persons.empty()) return;
    entry.SetCanDeclare(false);
    AddLines(Format("所得项目【%s】存在以下状态异常人员记录：", {entry.GetSDXM()}));
    for (const TFJMBlockedPerson& p : persons)
        AddLines(p.Abnormal ? Format("姓名【%s】证件类型【%s】证件号码【%s】：人员状态为：非正常。", {p.XM, p.ZZLX, p.ZZHM})
                            : Format("姓名【%s】证件类型【%s】证件号码【%s】：任职受雇从业类型为：%s。",
                                     {p.XM, p.ZZLX, p.ZZHM, p.Employment}));
}

void TFJMFilingLogic::ShowInvitationLines() {
    for (const std::string& line : InvitationLines(*invitations_)) AddLines(line);
    AddLines("申报校验不通过，请核对。");
}

void TFJMFilingLogic::AddScheduleEntries(IDeclareEntry& root) {
    const auto add = [&](const char* name, const char* code, bool ok, int count, const std::string& header,
                         const std::string& reason) {
        IPtr<IDeclareEntry> e = NewEntry(name, code);
        e->SetIsMain(false);
        e->SetCanDeclare(ok);
        e->SetNSRS(count);
        if (!ok) {
            AddLines(header);
            AddLines(reason);
            root.SetCanDeclare(false);
        }
        if (count > 0) root.GetChildren().push_back(e);
    };
    std::string reason;
    const bool relief = services().ReliefCanDeclare(reason);
    add("减免事项附表", "300-09-02-14-00", relief, services().ReliefRecords(), "减免事项附表填写校验结果如下：", reason);
    reason.clear();
    const bool equity = services().EquityCanDeclare(reason);
    add("股权转让附表", "300-09-02-15-00", equity, services().EquityPersons(), "股权转让附表填写校验结果如下：", reason);
    std::string file;
    const bool donations = services().DonationsCanDeclare(sdyf_, file);
    std::error_code ec;
    // A reason that names no file still blocks the filing, with the header alone.
    const std::string text = !donations && !file.empty() && fs::is_regular_file(file, ec) ? LoadResultFileText(file) : "";
    add("捐赠扣除附表", kFJMDonationFuncCode, donations, services().DonationRecords(sdyf_), "捐赠扣除附表填写校验结果如下：",
        text);
}

void TFJMFilingLogic::FlattenRows() {
    rows_.clear();
    if (!root_) return;
    const std::function<void(IDeclareEntry*, int)> walk = [&](IDeclareEntry* e, int level) {
        rows_.push_back({e, level});
        for (const IPtr<IDeclareEntry>& c : e->GetChildren()) walk(c.get(), level + 1);
    };
    walk(root_.get(), 0);
}

std::string TFJMFilingLogic::CellText(int row, int column) const {
    if (row < 0 || row >= int(rows_.size())) return {};
    IDeclareEntry* e = rows_[row].Entry;
    const int level = rows_[row].Level;
    const bool group = level > 0 && !e->GetChildren().empty();
    switch (column) {
        case 0: return level == 0 ? kReturnName : e->GetSDXM();
        case 1: return group ? "--" : std::to_string(e->GetNSRS());
        case 5: return group && e->GetIsMain() ? "--" : e->GetCanDeclare() ? "是" : "否";
        default: break;
    }
    if (!e->GetIsMain() || group) return "--";
    switch (column) {
        case 2: return e->GetSRE().ToString(2);
        case 3: return e->GetYNSE().ToString(2);
        case 4: return e->GetYBTSE().ToString(2);
        default: return {};
    }
}

void TFJMFilingLogic::ClickEntry(int row) {
    if (row < 0 || row >= int(rows_.size()) || rows_[row].Entry->GetCode().empty()) return;
    const std::string code = services().SubAppCode() + rows_[row].Entry->GetCode();
    services().RunFunction(code, "");
    services().FunctionOpened(code);
}

// ---- the messages ----------------------------------------------------------------------------

void TFJMFilingLogic::AddLines(const std::string& text) {
    for (std::string& line : LinesOf(text)) memo_.push_back(std::move(line));
}

std::string TFJMFilingLogic::MemoText() const { return JoinLogLines(memo_); }

void TFJMFilingLogic::Messages() {
    if (!record_) return;
    if (services().IsDeclared()) {
        if (record_->GetZFBZ() == 2) return;
        if (record_->GetKKFKBZ() != 0) {
            AddLines(kFeedbackHeader);
            AddLines(record_->GetKKFKXX());
        } else if (record_->GetSBFKBZ() != 5) {
            AddLines(kFeedbackHeader);
            AddLines(record_->GetSBFKXX());
        }
        return;
    }
    if (memo_.empty()) {
        if (record_->GetSBBZ() == 1 && record_->GetSBFKBZ() == 4) {
            if (entering_) statusLink_ = true;
            else {
                AddLines(kFeedbackHeader);
                AddLines(record_->GetSBFKXX());
            }
        }
        return;
    }
    memo_.insert(memo_.begin(), kCheckHeader);
    for (TFJMFilingButton& b : buttons_)
        if (b.Tag == daDeclare) b.Enabled = false;
}

void TFJMFilingLogic::ShowResult(IErrorInfo* error, const char* header, bool replace) {
    statusLink_ = false;
    std::string text;
    if (error && (error->GetErrorCode() == 1 || error->GetErrorCode() == -1)) text = error->GetErrorMsg();
    else if (error && error->GetErrorCode() == 2) {
        const std::string file = error->GetErrorMsg();
        std::error_code ec;
        if (!file.empty() && fs::is_regular_file(file, ec)) {
            text = LoadResultFileText(file);
            if (IsInModuleTempFolder(file)) fs::remove(file, ec);
        }
    }
    std::vector<std::string> lines{header};
    for (std::string& line : LinesOf(text)) lines.push_back(std::move(line));
    if (replace) memo_ = std::move(lines);
    else memo_.insert(memo_.begin(), lines.begin(), lines.end());
}

void TFJMFilingLogic::lblStatusClick() {
    if (!statusLink_ || !record_) return;
    GetUIService()->ShowError(std::string(kFeedbackHeader) + "\r\n" + record_->GetSBFKXX());
}

void TFJMFilingLogic::pnlStreamInfoClick() {
    if (!memo_.empty()) SaveFilingLog(MemoText());
}

// ---- the operations --------------------------------------------------------------------------

void TFJMFilingLogic::Operation(int tag) {
    memo_.clear();
    try {
        switch (tag) {
            case daDeclare: Send(); break;
            case daFeedback: Feedback(); break;
            case daCancel: Invalidate(); break;
            case daStartAmend: StartAmendment(); break;
            case daRevokeAmend: RevokeAmendment(); break;
            default: GetUIService()->ShowInfo("异常申报操作标识。"); break;
        }
    } catch (const std::exception& e) {
        LogMethodError("TFrmFJMMgr.DoOperation", e);
    }
}

void TFJMFilingLogic::Send() {
    IPtr<IUIService> ui = GetUIService();
    if (!DeclarePreconditions(services(), sdyf_)) return;
    if (!record_ || record_->GetSBRS() <= 0) {
        ui->ShowInfo("还未填写报表，请填写后再申报。");
        return;
    }
    if (!services().CanDeclare()) {
        ShowErrorInfo("发送申报", services().DeclareError().get(), "关闭");
        return;
    }
    if (services().Declare(record_.get()) != 0) {
        ShowResult(services().DeclareError().get(), kFeedbackHeader, true);
        return;
    }
    AfterSend();
}

void TFJMFilingLogic::AfterSend() {
    const int answer = host_.WaitForFeedback(record_->GetWYSBH());
    if (answer == 1) {
        Feedback();
        PaymentPrompt();
    } else if (answer == 6) {
        Feedback();
        IPtr<IUIService> ui = GetUIService();
        switch (record_->GetSBFKBZ()) {
            case 5: ui->ShowInfo("当前暂未获取到申报结果，您后续可以通过【获取反馈】按钮手动获取申报结果。"); break;
            case 4: ui->ShowInfo("申报失败。"); break;
            case 3:
                if (!PaymentPrompt()) ui->ShowInfo("申报成功。");
                break;
            default: break;
        }
    } else {
        GetUIService()->ShowInfo("已成功发送申报，请稍候获取反馈结果。");
        host_.PostRebuild();
    }
}

void TFJMFilingLogic::Feedback() {
    if (services().FeedBack(record_.get()) != 0) {
        ShowErrorInfo("反馈结果", services().DeclareError().get(), "关闭");
        return;
    }
    ShowResult(services().DeclareError().get(), kFeedbackHeader, true);
    host_.PostRebuild();
}

bool TFJMFilingLogic::PaymentPrompt() {
    if (services().PayType() != 1 || !record_ || record_->GetStateText().find("待缴款") == std::string::npos) return false;
    OfferPaymentNow(services());
    return true;
}

void TFJMFilingLogic::Invalidate() {
    if (!GetUIService()->AskYesNo("您确定要进行作废申报吗？作废后，如未在法定申报期限内重新申报，将产生逾期申报的风险。")) return;
    const int result = services().InvalidDeclare(record_.get());
    ShowResult(services().DeclareError().get(), kFeedbackHeader, true);
    if (result == 0) host_.PostRebuild();
}

void TFJMFilingLogic::StartAmendment() {
    IPtr<IUIService> ui = GetUIService();
    if (!ui->AskYesNo("是否确认要进行更正（更正后，后续所得月份无需逐月更正）？")) return;
    if (services().StartAmend(record_.get()) != 0) {
        ShowResult(services().DeclareError().get(), kFeedbackHeader, true);
        return;
    }
    ui->ShowInfo("已启动更正申报，您可在报表填写中修改申报数据后重新申报。");
    RefreshForAmend();
}

void TFJMFilingLogic::RevokeAmendment() {
    if (!GetUIService()->AskYesNo("撤销更正后，申报表当前修改的内容将无法还原，请确认是否要撤销更正？")) return;
    if (services().RevokeAmend(record_.get()) != 0) {
        ShowResult(services().DeclareError().get(), kFeedbackHeader, true);
        return;
    }
    ShowErrorInfo("撤销更正", services().DeclareError().get(), "关闭");
    RefreshForAmend();
}

void TFJMFilingLogic::RefreshForAmend() {
    TLogScope trace("TFrmFJMMgr.RefreshViewForAmend");
    IPtr<IProgressView> progress = Progress();
    TProgressScope scope(*progress, kInitText, 100, "进度");
    try {
        progress->SetPosition(20);
        record_ = services().ReloadRecord();
        StatePanel();
        CreateButtons();
        progress->SetPosition(40);
        LoadInvitations();
        BuildTree();
        Messages();
        if (IPtr<IInvitationList> shown = invitations_; shown && shown->GetCount() > 0) host_.ShowInvitations(shown.get(), InvitationTime());
        progress->SetPosition(100);
    } catch (const std::exception& e) {
        LogMethodError("TFrmFJMMgr.RefreshViewForAmend", e);
    }
}

void TFJMFilingLogic::lblUpdateClick() {
    TLogScope trace("TFrmFJMMgr.lblUpdateClick");
    try {
        if (!FetchPaymentResult(services(), record_.get())) return;
        statusLink_ = false;
        memo_ = LinesOf(record_->GetKKFKXX());
        host_.PostRebuild();
    } catch (const std::exception& e) {
        LogMethodError("TFrmFJMMgr.lblUpdateClick", e);
    }
}

void TFJMFilingLogic::TimerFired() {
    timerEnabled_ = false;
    if (services().BusinessMonth() <= "201908") return;
    for (const TFJMFilingButton& b : buttons_)
        if (b.Tag == daFeedback) {
            Operation(daFeedback);
            return;
        }
}

// ---- the exports -----------------------------------------------------------------------------

std::string TFJMFilingLogic::TargetFileName(const std::string& chosen, const std::string& extension) {
    return ExportTargetName(chosen, extension);
}

bool TFJMFilingLogic::ExportChecks() {
    if (record_ && record_->GetSBFKBZ() == 3) return true;
    std::string reason, file;
    return record_ && record_->GetSBRS() > 0 && services().CanDeclare() && services().ReliefCanDeclare(reason) &&
           services().EquityCanDeclare(reason) && services().DonationsCanDeclare(sdyf_, file);
}

void TFJMFilingLogic::Export(const std::string& entry) {
    TLogScope trace("TFrmFJMMgr.DoGenerateReport");
    try {
        const bool hall = entry == kExportHall;
        if (!hall && entry != kExportStandard) return;
        IPtr<IUIService> ui = GetUIService();
        if (!record_) record_ = services().ReloadRecord();
        if (!ExportChecks()) {
            ui->ShowInfo("申报校验不通过，请核对。");
            return;
        }
        ExportReturnForm(services(), hall, sdyf_, {"%s_非居民个人所得税代扣代缴申报表_%s", "%s_非居民所得申报_%s"});
    } catch (const std::exception& e) {
        LogMethodError("TFrmFJMMgr.DoGenerateReport", e);
    }
}

}  // namespace kv
