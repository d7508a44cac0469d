#include "f_FLSDSendLogic.h"

#include <filesystem>
#include <functional>

#include "f_BaseFuncsIntf.h"
#include "f_DKDJPublics.h"
#include "f_FLSDPublic.h"
#include "f_PeriodPayment.h"
#include "f_ReturnFilingSteps.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr TColor kLinkColor = 0xF48542;  // #4285F4
constexpr TColor kTextColor = 0x333333;
constexpr TColor kYesColor = 0x7CC331;
constexpr TColor kNoColor = 0x4155FC;
const std::string kStars(66, '*');

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines = SplitString(text, '\n');
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

IPtr<IErrorInfo> ErrorOf(const std::string& text) {
    IPtr<IErrorInfo> e = New<TErrorInfo>();
    e->SetError(1, text);
    return e;
}

std::string FileText(const std::string& file) {
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec) ? LoadResultFileText(file) : std::string();
}

std::string Money(const Currency& c) { return c.ToString(2); }

}  // namespace

std::string TFLSDSendLogic::MonthText() const { return GetBaseFuncs()->FormatPeriod(sdyf_, "yyyy年MM月"); }
TColor TFLSDSendLogic::TypeColor() const { return GetDeclareTypeColor(typeText_); }
TColor TFLSDSendLogic::StatusColor() const { return GetDeclareStateColor(statusText_); }

// ---- showing and the initial load ------------------------------------------------------------

void TFLSDSendLogic::FormShow() {
    sdyf_ = services().IncomeMonth();
    invitations_ = services().NewInvitationList();
    firstLoad_ = true;
    host_.StartInitTimer();
}

void TFLSDSendLogic::InitTimer() {
    TLogScope trace("Tfrm_FLSDSent.tmrInitTimer");
    busy_ = true;
    try {
        if (Load()) {
            CheckLog();
            FeedbackLog();
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_FLSDSent.tmrInitTimer", e);
    }
    firstLoad_ = false;
    busy_ = false;
    host_.StartVerifyTimer();
}

// The record is read once a load: clearing the schedules' invalid lines
// and reading the donations leave it as stored.
bool TFLSDSendLogic::Load() {
    ClearLog();
    sdyf_ = services().IncomeMonth();
    record_ = services().ReloadRecord();
    if (!ClearInvalidRows()) return false;
    std::string error;
    if (services().LoadDonations(sdyf_, donations_, error) != 0) {
        LogError("[Tfrm_FLSDSent.tmrInitTimer]" + error);
        return false;
    }
    ShowState();
    if (services().BusinessMonth() > "201908") FetchFeedback();
    LoadPendingConfirmations();
    BuildReportTree();
    return true;
}

// Relief and donation lines no income backs any more go, in a month not
// yet filed only: a filed return keeps its schedules as they were filed.
bool TFLSDSendLogic::ClearInvalidRows() {
    if (services().IsDeclared()) return true;
    IPtr<IUIService> ui = GetUIService();
    if (services().InvalidReliefCount() > 0) {
        IPtr<IErrorInfo> error;
        if (services().ClearInvalidRelief(error) != 0) {
            ShowErrorInfo("清除失败", error.get(), "关闭");
            return false;
        }
        ui->ShowInfo("减免附表本月存在无效数据，已经自动清除。");
    }
    IPtr<IErrorInfo> error;
    const int cleaned = services().CleanDonations(sdyf_, error);
    if (cleaned < 0) {
        ShowErrorInfo("清除失败", error.get(), "关闭");
        return false;
    }
    if (cleaned > 0) ui->ShowInfo("捐赠扣除附表本月存在无效数据，已经自动清除。");
    return true;
}

void TFLSDSendLogic::VerifyTimer() {
    if (IPtr<IInvitationList> shown = invitations_; shown && shown->GetCount() > 0) host_.ShowInvitations(shown.get(), InvitationTime());
}

void TFLSDSendLogic::DataChanged(intptr_t wparam, intptr_t lparam) {
    (void)lparam;
    host_.PostToMain(kMsgDataChanged, wparam);
    host_.StartInitTimer();
}

// ---- the state -------------------------------------------------------------------------------

void TFLSDSendLogic::RefreshState() {
    record_ = services().ReloadRecord();
    ShowState();
}

void TFLSDSendLogic::ShowState() {
    typeText_ = record_ && record_->GetSBLX() == 1 ? "更正申报" : "正常申报";
    statusText_ = record_ ? record_->GetStateText() : std::string();
    updateVisible_ = record_ && record_->GetSYBZ() == 1 &&
                     (statusText_.find("待缴款") != std::string::npos || statusText_.find("状态不明") != std::string::npos);
    allowed_ = record_ ? record_->GetAllowedActions() : TDeclareActions{};
}

bool TFLSDSendLogic::Visible(TDeclareAction action) const { return allowed_.Contains(action); }

std::vector<TFLSDSendButton> TFLSDSendLogic::Buttons() const {
    std::vector<TFLSDSendButton> buttons{{"导出申报表", -1, true}};
    for (const TFilingActionButton& b : FilingActionButtons(allowed_))
        buttons.push_back({b.Caption, int(b.Action), b.Action != daDeclare || DeclareEnabled()});
    return buttons;
}

bool TFLSDSendLogic::DeclareEnabled() const {
    return record_ && record_->GetSBRS() >= 1 && UndeclarableRows().empty();
}

std::string TFLSDSendLogic::UndeclarableRows() const {
    std::string message;
    for (const auto& row : topRows_) {
        const bool yes = row->CanDeclare && !(row.get() == root_.get() && row->Persons == 0);
        if (!yes) message += Format("%s不可申报，请填写完整。", {row->Name}) + "\r\n";
    }
    return message;
}

// ---- the tree --------------------------------------------------------------------------------

namespace {

// An amendment's kinds show what the month already paid and owe the rest;
// the groups and the return total what their kinds show.
void SpreadOverTree(TReportItem& root, Currency paid) {
    if (paid <= Currency()) return;
    std::vector<TPaymentLine> lines;
    const auto line = [&](TReportItem& item) { lines.push_back({&item.YKJSE, &item.YBTSE}); };
    for (const auto& child : root.Children) {
        if (child->Children.empty()) line(*child);
        for (const auto& kind : child->Children) line(*kind);
    }
    SpreadPeriodPayment(lines, paid);
    const auto total = [](TReportItem& parent) {
        if (parent.Children.empty()) return;
        parent.YKJSE = parent.YBTSE = Currency();
        for (const auto& c : parent.Children) parent.YKJSE += c->YKJSE, parent.YBTSE += c->YBTSE;
    };
    for (const auto& child : root.Children) total(*child);
    total(root);
}

}  // namespace

void TFLSDSendLogic::BuildReportTree() {
    TLogScope trace("Tfrm_FLSDSent.BuildReportTree");
    topRows_.clear();
    root_ = std::make_shared<TReportItem>();
    root_->Name = kReturnName;
    try {
        for (const TFLSDCategory& c : services().TaxItemCategories()) {
            if (!c.Enabled()) continue;
            if (c.Reports.size() < 2) {
                if (!c.Reports.front().Enabled) continue;
                std::shared_ptr<TReportItem> item = FillReportItem(c.Reports.front());
                if (item->Persons > 0) root_->Children.push_back(item);
                continue;
            }
            auto group = std::make_shared<TReportItem>();
            group->Name = c.Name;
            for (const TFLSDReport& r : c.Reports) {
                if (!r.Enabled) continue;
                std::shared_ptr<TReportItem> item = FillReportItem(r);
                if (item->Persons <= 0) continue;
                group->Persons += item->Persons;
                group->SRE += item->SRE, group->YNSE += item->YNSE;
                group->YKJSE += item->YKJSE, group->YBTSE += item->YBTSE;
                group->CanDeclare = group->CanDeclare && item->CanDeclare;
                group->ProblemText += item->ProblemText;
                group->Children.push_back(item);
            }
            if (!group->Children.empty()) root_->Children.push_back(group);
        }
        for (const auto& child : root_->Children) {
            root_->SRE += child->SRE, root_->YNSE += child->YNSE;
            root_->YKJSE += child->YKJSE, root_->YBTSE += child->YBTSE;
            root_->CanDeclare = root_->CanDeclare && child->CanDeclare;
            root_->ProblemText += child->ProblemText;
        }
        SpreadOverTree(*root_, services().PeriodPaid(record_.get()));
        root_->Persons = record_ ? record_->GetSBRS() : 0;
        if (invitations_ && invitations_->GetCount() > 0) root_->CanDeclare = false;
        topRows_.push_back(root_);
        for (const TFLSDCategory& c : services().ScheduleCategories()) {
            if (!c.Enabled()) continue;
            for (const TFLSDReport& r : c.Reports) {
                if (!r.Enabled) continue;
                std::shared_ptr<TReportItem> item = FillReportItem(r);
                item->IsSchedule = true;
                if (item->Persons < 1 && item->CanDeclare) continue;
                topRows_.push_back(item);
            }
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_FLSDSent.BuildReportTree", e);
    }
    FlattenRows();
}

std::shared_ptr<TReportItem> TFLSDSendLogic::FillReportItem(const TFLSDReport& report) {
    auto item = std::make_shared<TReportItem>();
    item->Name = report.Name;
    item->FuncCode = report.NbFuncCode;
    const bool sending = Visible(daDeclare);
    switch (report.Kind) {
        case TFLSDReportKind::Donation: {
            item->Persons = donations_.Persons;
            std::string file;
            item->CanDeclare = services().DonationsCanDeclare(sdyf_, file);
            const std::string text = FileText(file);
            if (sending && !item->CanDeclare && !text.empty()) item->ProblemText = "\r\n" + text + "\r\n" + kStars;
            break;
        }
        case TFLSDReportKind::Income: FillIncome(report, *item); break;
        case TFLSDReportKind::Relief: {
            item->Persons = services().ReliefPersons();
            std::string unfinished;
            item->CanDeclare = services().ReliefCanDeclare(unfinished);
            if (sending && !item->CanDeclare) item->ProblemText = unfinished + "\r\n" + kStars + "\r\n";
            break;
        }
        case TFLSDReportKind::Gifts:
            item->Persons = services().GiftPersons();
            item->CanDeclare = services().GiftsCanDeclare();
            if (sending && !item->CanDeclare) item->ProblemText = "捐赠情况附表待完善。\r\n" + kStars + "\r\n";
            break;
        case TFLSDReportKind::Equity: item->Persons = services().EquityPersons(); break;
        default: break;
    }
    return item;
}

// A row of a person whose taxpayer state is not normal cannot be filed:
// the office refuses it, so the row says why before the filing does.
void TFLSDSendLogic::FillIncome(const TFLSDReport& report, TReportItem& item) {
    const TFLSDKindFigures f = services().KindFigures(report);
    item.Persons = f.Persons;
    item.SRE = f.SRE, item.YNSE = f.YNSE, item.YKJSE = f.YKJSE, item.YBTSE = f.YBTSE;
    std::string reason;
    item.CanDeclare = services().KindCanDeclare(report, reason);
    if (!item.CanDeclare) item.ProblemText = reason.empty() ? reason : reason + "\r\n";
    if (!Visible(daDeclare) || f.Persons == 0) return;
    std::vector<TFLSDAbnormalRow> rows;
    if (services().AbnormalRows(report, rows) != 0) {
        item.CanDeclare = false;
        item.ProblemText += Format("查询【%s】状态异常人员失败，请稍后重试。", {report.Name}) + "\r\n";
        return;
    }
    for (const TFLSDAbnormalRow& r : rows) {
        item.CanDeclare = false;
        item.ProblemText +=
            Format("【%s：%s】状态为【非正常】，但存在【%s】收入，请修改。", {r.XM, r.ZZHM, r.SDXMName}) + "\r\n";
    }
}

void TFLSDSendLogic::FlattenRows() {
    rows_.clear();
    const std::function<void(TReportItem*, int)> walk = [&](TReportItem* e, int level) {
        rows_.push_back({e, level});
        for (const auto& c : e->Children) walk(c.get(), level + 1);
    };
    for (const auto& row : topRows_) walk(row.get(), 0);
}

std::string TFLSDSendLogic::CellText(int row, int column) const {
    if (row < 0 || row >= int(rows_.size())) return {};
    const TReportItem& e = *rows_[row].Item;
    if (column == 0) return e.Name;
    if (rows_[row].Level == 0) {
        const bool isRoot = &e == root_.get();
        switch (column) {
            case 1: return std::to_string(e.Persons);
            case 6: return !e.CanDeclare || (isRoot && e.Persons == 0) ? "否" : "是";
            default: break;
        }
        if (!isRoot) return "--";
    } else {
        if (!e.Children.empty()) return "--";
        switch (column) {
            case 1: return std::to_string(e.Persons);
            case 6: return !e.CanDeclare ? "否" : e.Persons > 0 ? "是" : "--";
            default: break;
        }
    }
    switch (column) {
        case 2: return Money(e.SRE);
        case 3: return Money(e.YNSE);
        case 4: return Money(e.YKJSE);
        case 5: return Money(e.YBTSE);
        default: return {};
    }
}

bool TFLSDSendLogic::IsLink(int row) const {
    return row >= 0 && row < int(rows_.size()) && (rows_[row].Level == 0 || rows_[row].Item->Children.empty());
}

TColor TFLSDSendLogic::CellColor(int row, int column) const {
    if (column == 0) return IsLink(row) ? kLinkColor : kTextColor;
    if (column == 6) {
        const std::string text = CellText(row, column);
        return text == "是" ? kYesColor : text == "否" ? kNoColor : kTextColor;
    }
    return kTextColor;
}

void TFLSDSendLogic::ClickRow(int row, TWindowHandle caller) {
    if (!IsLink(row)) return;
    const TReportItem& e = *rows_[row].Item;
    if (!e.FuncCode.empty()) CallFunc(e.FuncCode, "", caller);
}

// ---- the consents ----------------------------------------------------------------------------

std::string TFLSDSendLogic::InvitationTime() { return kv::InvitationTime(services(), record_.get()); }

void TFLSDSendLogic::LoadPendingConfirmations() {
    if (!invitations_) invitations_ = services().NewInvitationList();
    if (!invitations_) return;
    invitations_->Clear();
    if (services().AgentExemptFlag() == "1" || (record_ && record_->GetSBBZ() == 2)) return;
    LoadPendingInvitations(services(), sdyf_, record_.get(), invitations_);
}

// ---- the log ---------------------------------------------------------------------------------

void TFLSDSendLogic::CheckLog() {
    if (!record_ || record_->GetSBRS() == 0) {
        AppendTitled(kCheckHeader, "当前月份申报数据未填写！");
        return;
    }
    std::string text;
    if (invitations_ && invitations_->GetCount() > 0)
        for (const std::string& line : InvitationLines(*invitations_)) text += (text.empty() ? "" : "\r\n") + line;
    std::string problems;
    for (const auto& row : topRows_) problems += row->ProblemText;
    if (!problems.empty()) text += (text.empty() ? "" : "\r\n") + problems;
    AppendTitled(kCheckHeader, text);
}

void TFLSDSendLogic::FeedbackLog() {
    if (!record_) return;
    const std::string sdyf = record_->GetSDYF();
    const std::string prefix =
        Format("所得月份：%s年%s月", {sdyf.substr(0, std::min<size_t>(4, sdyf.size())), sdyf.size() > 4 ? sdyf.substr(4, 2) : ""}) +
        "\r\n";
    if (!record_->GetSBFKXX().empty()) {
        if (firstLoad_ && record_->GetSBFKBZ() == 4) {
            statusLink_ = true;
            ClearLog();
        } else {
            AppendTitled(kFeedbackHeader, prefix + record_->GetSBFKXX());
        }
    }
    if (!record_->GetKKFKXX().empty()) AppendTitled(kFeedbackHeader, prefix + record_->GetKKFKXX());
}

void TFLSDSendLogic::ClearLog() { memo_.clear(); }

void TFLSDSendLogic::AppendLog(const std::string& text) {
    if (!firstLoad_) statusLink_ = false;
    if (text.empty()) return;
    for (std::string& line : LinesOf(text)) memo_.push_back(std::move(line));
}

void TFLSDSendLogic::AppendTitled(const std::string& title, const std::string& text) {
    if (text.empty()) return;
    AppendLog(title + "\r\n" + text + "\r\n");
}

void TFLSDSendLogic::ShowResultInLog(IErrorInfo* error, bool feedback) {
    std::string text;
    if (error && error->GetErrorCode() == 1) text = error->GetErrorMsg();
    else if (error && error->GetErrorCode() == 2) {
        const std::string file = error->GetErrorMsg();
        text = FileText(file);
        std::error_code ec;
        if (!text.empty() && IsInModuleTempFolder(file)) fs::remove(file, ec);
    }
    if (text.empty()) return;
    ClearLog();
    AppendLog(std::string(feedback ? kFeedbackHeader : kCheckHeader) + "\r\n" + text);
}

std::string TFLSDSendLogic::MemoText() const { return JoinLogLines(memo_); }

void TFLSDSendLogic::pnlStreamInfoClick() {
    if (!memo_.empty()) SaveFilingLog(MemoText());
}

// ---- the actions -----------------------------------------------------------------------------

bool TFLSDSendLogic::SameMonth() const { return record_ && record_->GetSDYF() == services().IncomeMonth(); }

void TFLSDSendLogic::btnSentClick() {
    ClearLog();
    if (!DeclarePreconditions(services(), services().BusinessMonth())) return;
    if (const std::string message = UndeclarableRows(); !message.empty()) {
        ShowErrorInfoDefault(ErrorOf(message).get());
        return;
    }
    if (!record_ || services().Declare(record_.get()) != 0) {
        ShowErrorInfoDefault(services().DeclareError().get());
        return;
    }
    RefreshState();
    AfterDeclare();
}

void TFLSDSendLogic::AfterDeclare() {
    const int answer = host_.WaitForFeedback(record_ ? record_->GetWYSBH() : std::string());
    if (answer == 1) {
        btnFeedbackClick();
        OfferPayment();
    } else if (answer == 6) {
        btnFeedbackClick();
        IPtr<IUIService> ui = GetUIService();
        switch (record_ ? record_->GetSBFKBZ() : 0) {
            case 5: ui->ShowInfo("当前暂未获取到申报结果，您后续可以通过【获取反馈】按钮手动获取申报结果。"); break;
            case 4: ui->ShowInfo("申报失败。"); break;
            case 3:
                if (!OfferPayment()) ui->ShowInfo("申报成功。");
                break;
            default: break;
        }
    }
}

bool TFLSDSendLogic::OfferPayment() {
    if (services().PayType() != 1 || !record_ || record_->GetSBBZ() != 2 || record_->GetSBFKBZ() != 3 ||
        record_->GetKKFKBZ() != 0)
        return false;
    OfferPaymentNow(services());
    return true;
}

void TFLSDSendLogic::btnFeedbackClick() {
    if (busy_) return;
    FetchFeedback();
}

void TFLSDSendLogic::FetchFeedback() {
    if (!Visible(daFeedback) || !record_) return;
    ClearLog();
    if (services().FeedBack(record_.get()) != 0) {
        ShowErrorInfoDefault(services().DeclareError().get());
        return;
    }
    RefreshState();
    ShowResultInLog(services().DeclareError().get(), true);
}

void TFLSDSendLogic::btnDeleteClick() {
    if (busy_) return;
    if (!SameMonth() || statusText_.rfind("申报成功", 0) != 0 || record_->GetKKFKBZ() == 1 || record_->GetKKFKBZ() == 4 ||
        record_->GetKKFKBZ() == 5) {
        ShowErrorInfoDefault(ErrorOf("当前申报记录不可执行作废操作。").get());
        return;
    }
    if (!GetUIService()->AskYesNo("您确定要进行作废申报吗？作废后，如未在法定申报期限内重新申报，将产生逾期申报的风险。")) return;
    if (services().InvalidDeclare(record_.get()) != 0) {
        ShowErrorInfoDefault(services().DeclareError().get());
        return;
    }
    RefreshState();
    ShowResultInLog(services().DeclareError().get(), true);
}

void TFLSDSendLogic::btnUpdateClick() {
    if (busy_) return;
    IPtr<IUIService> ui = GetUIService();
    if (!ui->AskYesNo("是否确认要进行更正（更正后，后续所得月份无需逐月更正）？")) return;
    if (!SameMonth() || statusText_.rfind("申报成功", 0) != 0) {
        ShowErrorInfoDefault(ErrorOf("当前申报记录不可执行更正操作。").get());
        return;
    }
    if (services().StartAmend(record_.get()) != 0) {
        ShowErrorInfoDefault(services().DeclareError().get());
        return;
    }
    ui->ShowInfo("已启动更正申报，你可在报表填写中修改申报数据后重新申报。");
    host_.StartInitTimer();
}

void TFLSDSendLogic::btnCancelClick() {
    if (busy_) return;
    if (!GetUIService()->AskYesNo("撤销更正后，申报表当前修改的内容将无法还原，请确认是否要撤销更正？")) return;
    if (!SameMonth() || record_->GetSBBZ() != 1 || record_->GetSBLX() != 1) {
        ShowErrorInfoDefault(ErrorOf("当前所得月份申报数据不可执行撤销更正操作。").get());
        return;
    }
    if (services().RevokeAmend(record_.get()) != 0) {
        ShowErrorInfoDefault(services().DeclareError().get());
        return;
    }
    ClearLog();
    services().ResetFacade();
    host_.PostToMain(kMsgDataChanged, 1);
    host_.StartInitTimer();
}

void TFLSDSendLogic::lblUpdateClick() {
    TLogScope trace("Tfrm_FLSDSent.lblUpdateClick");
    try {
        if (!record_) return;
        if (!FetchPaymentResult(services(), record_.get())) return;
        RefreshState();
        ClearLog();
        AppendTitled(kFeedbackHeader, record_ ? record_->GetKKFKXX() : std::string());
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_FLSDSent.lblUpdateClick", e);
    }
}

void TFLSDSendLogic::lblSbztClick() {
    if (!statusLink_ || !record_) return;
    const std::string sdyf = record_->GetSDYF();
    GetUIService()->ShowError(std::string("【分类所得代扣代缴申报表】反馈结果") + "\r\n" +
                              Format("所得月份：%s年%s月", {sdyf.substr(0, 4), sdyf.size() > 4 ? sdyf.substr(4, 2) : ""}) +
                              "\r\n" + record_->GetSBFKXX());
}

// ---- the exports -----------------------------------------------------------------------------

std::string TFLSDSendLogic::TargetFileName(const std::string& chosen, const std::string& extension) {
    return ExportTargetName(chosen, extension);
}

bool TFLSDSendLogic::ExportAllowed() {
    if (record_ && record_->GetSBFKBZ() == 3) return true;
    std::string unfinished, file;
    if (!record_ || record_->GetSBRS() <= 0 || !services().ReliefCanDeclare(unfinished) ||
        !services().EquityCanDeclare() || !services().DonationsCanDeclare(sdyf_, file))
        return false;
    for (const TFLSDSendRow& r : rows_)
        if (r.Item->Children.empty() && !r.Item->CanDeclare) return false;
    return true;
}

void TFLSDSendLogic::ExportSelect(const std::string& entry) {
    TLogScope trace("Tfrm_FLSDSent.DoGenerateReport");
    try {
        const bool hall = entry == kExportHall;
        if (!hall && entry != kExportStandard) return;
        IPtr<IUIService> ui = GetUIService();
        if (!ExportAllowed()) {
            ui->ShowInfo("申报校验不通过，请核对。");
            return;
        }
        ExportReturnForm(services(), hall, sdyf_, {"%s_扣缴个人所得税申报表（适用于分类所得代扣代缴）_%s", "%s_分类所得申报_%s"});
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_FLSDSent.DoGenerateReport", e);
    }
}

}  // namespace kv
