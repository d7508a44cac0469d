// The declaration view's refresh, rows and buttons, and the checks that
// fill its result panel.
#include "f_ReportDeclareLogic.h"

#include "f_PendingInvitations.h"
#include "f_ReturnFilingSteps.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_PeriodPayment.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_YKYJViewPublic.h"

namespace kv {
namespace {

// The rows of the main table in the order shown: the kind, its name and
// whether its cumulative income is the manager's (or, for equity
// incentives, the manager's income).
struct TKindRow {
    TSDXMKind Kind;
    const char* Name;
    enum { None, Cumulative, Income } LJSRE;
};
constexpr TKindRow kKindRows[] = {
    {TSDXMKind::GZXJ, "正常工资薪金所得", TKindRow::Cumulative},
    {TSDXMKind::QNJ, "全年一次性奖金收入", TKindRow::None},
    {TSDXMKind::NTBC, "内退一次性补偿金", TKindRow::None},
    {TSDXMKind::NJLQ, "年金领取", TKindRow::None},
    {TSDXMKind::JCLDHTYCXBC, "解除劳动合同一次性补偿金", TKindRow::None},
    {TSDXMKind::YQFZRSR, "央企负责人绩效薪金延期兑现收入和任期奖励", TKindRow::None},
    {TSDXMKind::DWDJXZGSF, "单位低价向职工售房", TKindRow::None},
    {TSDXMKind::TQTX, "提前退休一次性补贴", TKindRow::None},
    {TSDXMKind::GCSD, "稿酬所得", TKindRow::None},
    {TSDXMKind::LWBC, "劳务报酬(一般劳务、其他非连续劳务)", TKindRow::None},
    {TSDXMKind::AccumulateLWBC, "劳务报酬(保险营销员、证券经纪人、其他连续劳务)", TKindRow::Cumulative},
    {TSDXMKind::TXQSYFSD, "特许权使用费", TKindRow::None},
    {TSDXMKind::GQJL, "个人股权激励收入", TKindRow::Income},
    {TSDXMKind::SSDYXSYYLJ, "税收递延型商业养老金", TKindRow::None},
};

// The members of the per-kind checks' answer, in the order they are shown.
constexpr std::pair<const char*, TSDXMKind> kKindChecks[] = {
    {"wage", TSDXMKind::GZXJ},          {"labor", TSDXMKind::LWBC},
    {"laboraccu", TSDXMKind::AccumulateLWBC}, {"Royalty", TSDXMKind::GCSD},
    {"Franchise", TSDXMKind::TXQSYFSD}, {"njlq", TSDXMKind::NJLQ},
    {"jcht", TSDXMKind::JCLDHTYCXBC},   {"yqfzrsr", TSDXMKind::YQFZRSR},
    {"dwdjxzgsf", TSDXMKind::DWDJXZGSF}, {"TQTX", TSDXMKind::TQTX},
    {"JCHT", TSDXMKind::JCLDHTYCXBC},   {"qnj", TSDXMKind::QNJ},
    {"NTBC", TSDXMKind::NTBC},          {"SSDYXSYYLJ", TSDXMKind::SSDYXSYYLJ},
    {"GRGQJL", TSDXMKind::GQJL},
};

struct TScheduleRow {
    TDeclareSchedule Schedule;
    const char* Name;   // the grid's row
    const char* Title;  // the result panel's
};
constexpr TScheduleRow kScheduleRows[] = {
    {TDeclareSchedule::Reductions, "减免事项附表", "减免信息"},
    {TDeclareSchedule::Health, "商业健康保险附表", "商业健康保险信息"},
    {TDeclareSchedule::Pension, "税延养老保险附表", "税延养老保险信息"},
    {TDeclareSchedule::Donations, "捐赠扣除附表", "捐赠扣除附表信息"},
};

// The buttons of the allowed actions in the order of the actions.
// The button's tag the view and the host's current-module record know an action by.
const char* ActionTag(TDeclareAction action) {
    switch (action) {
        case daDeclare: return "Declare";
        case daFeedback: return "FeedBack";
        case daCancel: return "InvalidDeclare";
        case daStartAmend: return "StartAmend";
        case daRevokeAmend: return "RevokeAmend";
        default: return "";
    }
}

std::string Amount(const Currency& c) { return c.ToString(2); }

// The lines of a text as the memo takes them: a closing line break ends
// the last line, it does not open an empty one.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines = SplitString(text, '\n');
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lines.size() > 1 && text.back() == '\n') lines.pop_back();
    return lines;
}

std::string NameOf(IBaseCodeDict* dict, const std::string& code) {
    return dict ? dict->GetNameByCode(code).Text() : std::string();
}

}  // namespace

// ---- the view -------------------------------------------------------------------------------

void TReportDeclareLogic::Create() {
    sdyf_ = services().IncomeMonth();
    totalPersons_ = 0;
}

std::string TReportDeclareLogic::MonthText() const { return GetBaseFuncs()->FormatPeriod(sdyf_, "yyyy年MM月"); }
TColor TReportDeclareLogic::TypeColor() const { return DeclareTypeColor(typeText_); }
TColor TReportDeclareLogic::StatusColor() const { return DeclareStateColor(statusText_); }

void TReportDeclareLogic::Show() {
    lastState_.clear();
    firstShow_ = true;
    invitations_ = nullptr;  // each showing loads a list of its own
    RefreshUI();
}

void TReportDeclareLogic::RefreshUI() {
    TLogScope trace("Tfrm_YKYJReportDeclare.RefreshUI");
    const auto step = [](const char* name, const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& e) {
            LogError(std::string("[Tfrm_YKYJReportDeclare.") + name + "]" + e.what());
        }
    };
    // What the last refresh wrote gives way to this one's; what an action
    // wrote since stays above the new findings.
    if (memo_ == refreshedMemo_) memo_.clear();
    step("RefreshUI", [this] { record_ = services().ReloadRecord(); });
    step("RefreshDeclareState", [this] { RefreshDeclareState(); });
    step("CreateActionButtons", [this] { CreateActionButtons(); });
    step("LoadInvitationList", [this] { LoadInvitationList(); });
    step("DoLoadData", [this] { DoLoadData(); });
    step("DoVerifyDeclare", [this] { DoVerifyDeclare(); });
    step("InitNodeItems", [this] { InitNodeItems(); });
    step("UpdateDeclareButton", [this] { UpdateDeclareButton(); });
    host_.PostRefreshMain();
    const std::string state = record_ ? record_->GetStateText() : std::string();
    if (!lastState_.empty() && lastState_ != state)
        step("RefreshUI", [this] { services().SignalStateChanged(); });
    lastState_ = state;
    refreshedMemo_ = memo_;
}

void TReportDeclareLogic::RefreshDeclareState() {
    if (!record_) return;
    if (record_->GetSBLX() == 0) typeText_ = "正常申报";
    else if (record_->GetSBLX() == 1) typeText_ = "更正申报";
    statusText_ = record_->GetStateText();
    updateVisible_ = record_->GetSYBZ() == 1 && (statusText_.find("待缴款") != std::string::npos ||
                                                statusText_.find("状态不明") != std::string::npos);
}

void TReportDeclareLogic::CreateActionButtons() {
    buttons_ = {{"导出申报表", kExportKey}};
    for (const TFilingActionButton& b : FilingActionButtons(record_ ? record_->GetAllowedActions() : TDeclareActions{}))
        buttons_.push_back({b.Caption, ActionTag(b.Action)});
}

bool TReportDeclareLogic::DeclareEnabled() const {
    for (const TDeclareButton& b : buttons_)
        if (b.Tag == "Declare") return b.Enabled;
    return false;
}

void TReportDeclareLogic::DoLoadData() {
    TLogScope trace("Tfrm_YKYJReportDeclare.DoLoadData");
    IPtr<IProgressView> progress = GetUIService()->GetProgressView();
    TProgressScope scope(*progress, "正在查询数据。。。", 100, "进度");
    static const std::pair<TDeclareSchedule, int> steps[] = {{TDeclareSchedule::Reductions, 10},
                                                            {TDeclareSchedule::Health, 30},
                                                            {TDeclareSchedule::Pension, 50},
                                                            {TDeclareSchedule::Donations, 50}};
    static const char* const names[] = {"QueryJMSXItem", "QuerySYJKItem", "QuerySYYLItem", "QueryJZKCItem"};
    for (const auto& [schedule, position] : steps) {
        progress->SetPosition(position);
        TDeclareScheduleFigures& f = figures_[size_t(schedule)];
        f = {};
        try {
            f = services().ScheduleFigures(schedule, sdyf_);
        } catch (const std::exception& e) {
            LogError(std::string("[Tfrm_YKYJReportDeclare.") + names[size_t(schedule)] + "]" + e.what());
        }
        progress->Refresh();
    }
}

void TReportDeclareLogic::InitNodeItems() {
    TLogScope trace("Tfrm_YKYJReportDeclare.InitNodeItems");
    rows_.clear();
    totalPersons_ = 0;
    TReportItem main;
    main.Kind = TReportItem::Main;
    main.Name = "综合所得预扣预缴表";
    try {
        for (const TKindRow& k : kKindRows) {
            const TDeclareKindFigures f = services().KindFigures(k.Kind);
            if (!f.Exists) continue;
            TDeclareSummaryFigures sum;
            for (const std::string& code : SummaryCodesOf(k.Kind, f.Code)) {
                const TDeclareSummaryFigures s = services().SummaryFigures(code);
                sum.Persons += s.Persons;
                sum.Income += s.Income;
                sum.Cumulative += s.Cumulative;
                sum.Payable += s.Payable;
                sum.Paid += s.Paid;
                sum.ToPay += s.ToPay;
            }
            if (f.Persons + sum.Persons <= 0) continue;
            TReportItem row;
            row.Name = k.Name;
            row.Code = f.Code;
            row.Level = 1;
            row.Persons = f.Persons + sum.Persons;
            row.SRE = (k.LJSRE == TKindRow::Income ? f.CurrentIncome : f.Income) + sum.Income;
            if (k.LJSRE == TKindRow::Cumulative) row.LJSRE = f.Cumulative + sum.Cumulative;
            else if (k.LJSRE == TKindRow::Income) row.LJSRE = f.Income + sum.Cumulative;
            row.YNSE = f.Payable + sum.Payable;
            row.YKJSE = f.Paid + sum.Paid;
            row.YBTSE = f.ToPay + sum.ToPay;
            row.CanDeclare = kinds_[size_t(k.Kind)];
            totalPersons_ += row.Persons;
            main.Children.push_back(std::move(row));
        }
        // An amendment shows what the month already paid and owes the rest.
        std::vector<TPaymentLine> lines;
        for (TReportItem& row : main.Children) lines.push_back({&row.YKJSE, &row.YBTSE});
        SpreadPeriodPayment(lines, services().PeriodPaid(record_.get()));
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_YKYJReportDeclare.InitNodeItems]") + e.what());
    }
    overall_ = overall_ && totalPersons_ > 0;
    main.CanDeclare = overall_;
    const bool empty = main.Children.empty();
    rows_.push_back(std::move(main));
    if (empty) {
        AddTextToMemo("当前月份申报数据未填写！", true);
        AddResultHeader(0, true);
        SetStatusLink(false);
    }
    for (const TScheduleRow& s : kScheduleRows) {
        const TDeclareScheduleFigures& f = figures_[size_t(s.Schedule)];
        if (!f.HasEntries) continue;
        TReportItem row;
        row.Kind = TReportItem::Schedule;
        row.Name = s.Name;
        row.Persons = f.Persons;
        row.CanDeclare = schedules_[size_t(s.Schedule)];
        rows_.push_back(std::move(row));
    }
}

void TReportDeclareLogic::UpdateDeclareButton() {
    bool enabled = overall_;
    for (bool f : schedules_) enabled = enabled && f;
    for (TDeclareButton& b : buttons_)
        if (b.Tag == "Declare") b.Enabled = enabled;
}

std::string TReportDeclareLogic::CellText(const TReportItem& row, int column) {
    if (column == 0) return row.Name;
    if (column == 7 || column < 0 || column > 7) return {};
    if (row.Kind == TReportItem::Schedule) return column == 1 ? IntToStr(row.Persons) : "--";
    if (row.Kind == TReportItem::Main) {
        if (column == 1) return "--";
        Currency sum;
        for (const TReportItem& c : row.Children) {
            const Currency* values[] = {&c.SRE, &c.LJSRE, &c.YNSE, &c.YKJSE, &c.YBTSE};
            sum += *values[column - 2];
        }
        return Amount(sum);
    }
    switch (column) {
        case 1: return IntToStr(row.Persons);
        case 2: return Amount(row.SRE);
        case 3: return row.Code == "0101" || row.Code == "0402" || row.Code == "0109" ? Amount(row.LJSRE) : "--";
        case 4: return Amount(row.YNSE);
        case 5: return Amount(row.YKJSE);
        default: return Amount(row.YBTSE);
    }
}

void TReportDeclareLogic::ShowTimer() {
    busy_ = true;
    try {
        // Held here: a load while the dialog runs replaces the view's list.
        IPtr<IInvitationList> shown = invitations_;
        if (shown && shown->GetCount() > 0) host_.ShowInvitations(shown.get(), InvitationTime());
        if (services().BusinessMonth() > "201908") {
            std::vector<std::string> tags;
            for (const TDeclareButton& b : buttons_) tags.push_back(b.Tag);
            for (const std::string& tag : tags)
                if (tag == "FeedBack") DoAction(tag);
        }
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_YKYJReportDeclare.tmrFKTimer]") + e.what());
    }
    busy_ = false;
}

void TReportDeclareLogic::ActionButtonClick(const std::string& tag) {
    firstShow_ = false;
    if (!busy_) DoAction(tag);
}

void TReportDeclareLogic::ExportPopSelect(const std::string& key) {
    if (key == kExportStandard) DoGenerateReport();
    else if (key == kExportHall) DoGenerateHallReport();
}

std::string TReportDeclareLogic::InvitationTime() {
    TDateTime time = Now();
    if (record_ && record_->GetSBLX() == 1)
        if (IPtr<IARU_DeclareInfo> normal = services().NormalOfAmend(record_.get())) time = normal->GetSBSJ();
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", time);
}

// ---- the checks -----------------------------------------------------------------------------

void TReportDeclareLogic::ResetFlags() {
    overall_ = true;
    kinds_.fill(true);
    schedules_.fill(true);
}

void TReportDeclareLogic::DoVerifyDeclare() {
    TLogScope trace("Tfrm_YKYJReportDeclare.DoVerifyDeclare");
    ResetFlags();
    const size_t before = memo_.size();
    try {
        if (record_ && record_->GetSBBZ() == 2) {
            AddTextToMemo(!record_->GetKKFKXX().empty() ? record_->GetKKFKXX() : record_->GetSBFKXX(), true);
            AddResultHeader(1, true);
            return;
        }
        services().InitCalculation();
        CheckKinds();
        CheckInvitations();
        CheckSchedules();
        if (!memo_.empty() && memo_.size() > before) AddResultHeader(0, true);
        if (firstShow_ && record_ && !record_->GetSBFKXX().empty()) {
            if (record_->GetSBFKBZ() == 4) {
                SetStatusLink(true);
                return;
            }
            AddResultHeader(1, false);
            AppendLines(record_->GetSBFKXX());
        }
        SetStatusLink(false);
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_YKYJReportDeclare.DoVerifyDeclare]") + e.what());
    }
}

void TReportDeclareLogic::CheckKinds() {
    if (services().CanDeclareKinds()) return;
    IPtr<IErrorInfo> error = services().DeclareError();
    const std::string text = error ? error->GetErrorMsg() : std::string();
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (text.empty() || !answer.is_object()) {
        // A reason that is no list of the kinds still blocks the filing.
        AppendLines(text.empty() || answer.is_object() ? "预扣预缴报告表校验不通过。" : text);
        overall_ = false;
        return;
    }
    for (const auto& [key, kind] : kKindChecks) {
        const auto it = answer.find(key);
        if (it == answer.end() || !it->is_string() || it->get<std::string>().empty()) continue;
        kinds_[size_t(kind)] = false;
        AppendLines(it->get<std::string>());
    }
    overall_ = true;
    for (bool f : kinds_) overall_ = overall_ && f;
    // Failed without a kind's message: still no filing.
    if (overall_) {
        AppendLines("预扣预缴报告表校验不通过。");
        overall_ = false;
    }
}

void TReportDeclareLogic::CheckInvitations() {
    if (invitationsFailed_) {
        overall_ = false;
        AppendLines("未能获取纳税人确认邀请信息，暂不能申报，请稍后刷新重试。");
        return;
    }
    if (!invitations_ || invitations_->GetCount() == 0) return;
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IYQQRZTCodeDict> states = dicts->GetYQQRZTCodeDict();
    const std::string agreed = states ? states->GetAgreedCode() : "3";
    std::string text = Format("以下%d位纳税人需要同意您发起的确认邀请后才能申报，您可以发起确认邀请，并通知纳税人确认同意后"
                              "再申报；无需申报的，请删除纳税人的申报信息后再申报。",
                              {invitations_->GetCount()});
    invitations_->Sort("QRZT", "XM", 1, 1);
    for (int i = 0; i < invitations_->GetCount(); ++i) {
        IPtr<IBusinessObject> p = invitations_->GetItem(i);
        if (!p || p->GetPropAsTextByName("QRZT") == agreed) continue;
        text += "\r\n" + Format("姓名【%s】证件类型【%s】证件号码【%s】状态为：%s。",
                                {p->GetPropAsTextByName("XM"),
                                 NameOf(dicts->GetZZLXCodeDict().get(), p->GetPropAsTextByName("ZZLX")),
                                 p->GetPropAsTextByName("ZZHM"),
                                 NameOf(states.get(), p->GetPropAsTextByName("QRZT"))});
    }
    AppendLines(text);
    overall_ = false;
}

void TReportDeclareLogic::CheckSchedules() {
    for (const TScheduleRow& s : kScheduleRows) {
        IPtr<IErrorInfo> error;
        bool ok = true;
        try {
            ok = services().ScheduleCanDeclare(s.Schedule, sdyf_, error);
        } catch (const std::exception& e) {
            LogError(std::string("[Tfrm_YKYJReportDeclare.DoVerifyDeclare]") + e.what());
            ok = false;
        }
        if (ok) continue;
        schedules_[size_t(s.Schedule)] = false;
        AddErrorInfoToMemo(s.Title, error.get(), false, false);
    }
}

void TReportDeclareLogic::LoadInvitationList() {
    invitationsFailed_ = false;
    if (!invitations_) invitations_ = services().NewInvitationList();
    if (invitations_) invitations_->Clear();
    if (services().AgentExemptFlag() == "1" || (record_ && record_->GetSBBZ() == 2)) return;
    // Without the notice manager's list nobody's confirmation can be known.
    if (!invitations_) {
        GetUIService()->ShowInfo("创建消息中心管理接口失败！");
        invitationsFailed_ = true;
        return;
    }
    IPtr<IStringList> persons;
    if (services().LoadPersons(services().BusinessMonth(), persons) != 0) {
        IPtr<IErrorInfo> e = services().DeclareError();
        GetUIService()->ShowInfo(e ? e->GetErrorMsg() : std::string());
        invitationsFailed_ = true;
        return;
    }
    if (!persons || persons->Count() == 0) return;
    std::string error;
    IPtr<IInvitationList> pending = PendingInvitations(services().NewInvitationList(), [&](IInvitationList* list) {
        return services().FillInvitations(list, record_ ? record_->GetSDYF() : sdyf_, persons.get(), InvitationTime(),
                                          error);
    });
    if (!pending) {
        GetUIService()->ShowInfo(error);
        invitationsFailed_ = true;
        return;
    }
    invitations_ = pending;
}

// ---- the result panel -------------------------------------------------------------------------

void TReportDeclareLogic::AppendLines(const std::string& text) {
    if (text.empty()) return;
    for (std::string& line : LinesOf(text)) memo_.push_back(std::move(line));
}

std::string TReportDeclareLogic::MemoText() const {
    std::string text;
    for (const std::string& line : memo_) text += line + "\r\n";
    return text;
}

void TReportDeclareLogic::AddErrorInfoToMemo(const std::string& title, IErrorInfo* error, bool appendFeedback,
                                             bool clear) {
    if (clear) memo_.clear();
    const std::string text = error ? error->GetErrorMsg() : std::string();
    if (text.empty()) {
        AppendLines(title + "数据不正确，请确认。");
        return;
    }
    if (error->GetErrorCode() != 2) {
        AppendLines(text);
        return;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(text, ec)) {
        AppendLines(title + "数据不正确，不能申报。");
        return;
    }
    memo_ = LinesOf(LoadStringFromFile(text));
    if (appendFeedback && record_ && !record_->GetSBFKXX().empty()) AppendLines(record_->GetSBFKXX());
}

void TReportDeclareLogic::AddTextToMemo(const std::string& text, bool clear) {
    if (clear) memo_.clear();
    AppendLines(text);
}

void TReportDeclareLogic::AddResultHeader(int kind, bool atTop) {
    if (kind != 0 && kind != 1) return;
    const char* header = kind == 0 ? kCheckHeader : kFeedbackHeader;
    if (atTop) memo_.insert(memo_.begin(), header);
    else memo_.push_back(header);
}

void TReportDeclareLogic::lblStatusClick() {
    GetUIService()->ShowError("申报反馈信息如下：\r\n" + (record_ ? record_->GetSBFKXX() : std::string()));
}

}  // namespace kv
