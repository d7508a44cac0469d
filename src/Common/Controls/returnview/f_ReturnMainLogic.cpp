#include "f_ReturnMainLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_DKDJPublics.h"
#include "f_ReturnViewPublic.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr TColor kLinkColor = 0xF48542;  // #4285F4
constexpr TColor kTextColor = 0x333333;
constexpr const char* kScheduleHint = "(有附表待完善)";

std::string Amount(const Currency& c) { return GetBaseFuncs()->FormatAmount(c.ToDouble(), 2); }

bool FilledOrNothing(int state) { return state == 2 || state == 4; }

}  // namespace

std::array<TReturnStepButton, TReturnMainLogic::kSteps> TReturnMainLogic::StepButtons() {
    return {{{"1 收入及减除填写", "", 1, true, true}, {"2 附表填写", "", 1, false, true}, {"3 申报表报送", "", 1, false, true}}};
}

std::string TReturnMainLogic::MonthText() const { return GetBaseFuncs()->FormatPeriod(sdyf_, "yyyy年MM月"); }

// ---- showing and the steps -------------------------------------------------------------------

void TReturnMainLogic::Show() {
    TLogScope trace(Trace("FormShow"));
    SwitchStep(1);
    sdyf_ = Services().IncomeMonth();
    LoadDonations();
    BuildIncomeRows();
    LoadSchedules(texts_.ForceReliefOnShow);
    buttons_[2].Visible = !Services().CheckCode("22");
    IPtr<IARU_DeclareInfo> record = Services().DeclareRecord();
    const int sbbz = record ? record->GetSBBZ() : 0;
    if ((sbbz == 0 && texts_.PensionNoticeUnfiled) || sbbz == 1 || sbbz == 3) {
        std::string message;
        if (Services().CheckPensionRows(message) == 5) GetUIService()->ShowInfo(texts_.PensionNotice);
    }
}

void TReturnMainLogic::SwitchStep(int step) {
    step_ = step;
    for (int i = 0; i < kSteps; ++i) buttons_[i].Down = i + 1 == step;
}

void TReturnMainLogic::ClickStep(int step) {
    switch (step) {
        case 1: SwitchStep(1); break;
        case 2:
            SwitchStep(2);
            ScheduleStepEntered();
            break;
        case 3:
            if (step_ == 3 || !buttons_[2].Visible) return;
            SwitchStep(3);
            host_.EnterFilingStep();
            break;
        default: break;
    }
}

bool TReturnMainLogic::ViewMessage(uint32_t msg, intptr_t wparam) {
    switch (msg) {
        case kMsgReturnDataChanged:
            if (wparam == 1) {
                Services().ReInitDeclare();
                sdyf_ = Services().IncomeMonth();
                LoadDonations();
                LoadSchedules(true);
            }
            RefreshScheduleHint();
            return true;
        case kMsgReturnSwitchStep:
            if (wparam == 3) ClickStep(3);
            return true;
        default: return false;
    }
}

// ---- the income grid -------------------------------------------------------------------------

void TReturnMainLogic::BuildIncomeRows() {
    incomeRows_.clear();
    for (const TReturnCategory& c : Services().TaxItemCategories()) {
        if (!c.Enabled()) continue;
        if (c.Reports.size() < 2) {
            incomeRows_.push_back({false, 0, c.Name, c.Reports.front()});
            continue;
        }
        incomeRows_.push_back({true, 0, c.Name, {}});
        for (const TReturnReport& r : c.Reports)
            if (r.Enabled) incomeRows_.push_back({false, 1, c.Name, r});
    }
}

std::string TReturnMainLogic::IncomeCell(int row, int column) const {
    if (row < 0 || row >= int(incomeRows_.size())) return {};
    const TReturnIncomeRow& r = incomeRows_[row];
    if (r.IsCategory) return column == 0 ? r.CategoryName : "--";
    if (column == 0) return r.Report.Name;
    try {
        const TReturnKindFigures f = Services().KindFigures(r.Report);
        if (f.Persons > 0) {
            switch (column) {
                case 1: return GetFillStateName(2);
                case 2: return std::to_string(f.Persons);
                case 3: return Amount(f.SRE);
                case 4: return Amount(f.YNSE);
                case 5: return Amount(f.YBTSE);
                case 6: return std::string(kFillWord) + "  " + kClearWord;
                default: return {};
            }
        }
        switch (column) {
            case 1: return GetFillStateName(1);
            case 2: return "0";
            case 3: case 4: case 5: return "0.00";
            case 6: return std::string(kFillWord) + std::string(15, ' ');
            default: return {};
        }
    } catch (const std::exception& e) {
        LogError(Format("VSTFLSDGridGetText[%d]异常：", {column}) + e.what());
        return {};
    }
}

TColor TReturnMainLogic::IncomeColor(int row, int column) const {
    if (row < 0 || row >= int(incomeRows_.size()) || incomeRows_[row].IsCategory) return kTextColor;
    if (column == 0 || column == 6) return kLinkColor;
    if (column == 1) return GetFillStateColor(IncomeCell(row, column));
    return kTextColor;
}

std::string TReturnMainLogic::OperationWordAt(const std::string& text, int x, int left, int width, int textWidth,
                                              int firstWidth, int gapWidth) {
    if (text == "--") return {};
    const size_t gap = text.find("  ");
    if (gap == std::string::npos) return x > left && x < left + width ? Trim(text) : std::string();
    const int boundary = left + (width - textWidth) / 2 + firstWidth + gapWidth / 2;
    if (x > left && x < boundary) return Trim(text.substr(0, gap));
    if (x >= boundary && x < left + width) return Trim(text.substr(gap));
    return {};
}

void TReturnMainLogic::ClickIncome(int row, int column, const std::string& word) {
    if (row < 0 || row >= int(incomeRows_.size()) || incomeRows_[row].IsCategory) return;
    const TReturnReport& report = incomeRows_[row].Report;
    if (column == 0 || (column == 6 && word == kFillWord)) DoFillAction(report);
    else if (column == 6 && word == kClearWord) DoClearAction(report);
}

void TReturnMainLogic::DoFillAction(const TReturnReport& report) {
    const std::string where = Trace("DoFillAction");
    TLogScope trace(where);
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        std::string params;
        funcs->SetParamValue(params, "PrevFuncCode", texts_.MainFuncCode);
        if (report.NbFuncCode == kReturnDonationFuncCode) {
            IPtr<IARU_DeclareInfo> record = Services().DeclareRecord();
            funcs->SetParamValue(params, "Handle", std::to_string(host_.Handle()));
            funcs->SetParamValue(params, "SDYF", sdyf_);
            funcs->SetParamValue(params, "MKLX", texts_.DonationKind);
            funcs->SetParamValue(params, "CanModify", record && record->GetSBBZ() == 2 ? "0" : "1");
        }
        CallReturnFunc(Services(), texts_.FormName, report.NbFuncCode, params, host_.Handle());
    } catch (const std::exception& e) {
        LogMethodError(where.c_str(), e);
    }
}

void TReturnMainLogic::DoClearAction(const TReturnReport& report) {
    const std::string where = Trace("DoClearAction");
    TLogScope trace(where);
    try {
        IPtr<IUIService> ui = GetUIService();
        if (Services().IsDeclared()) {
            ui->ShowInfo("您本月[" + sdyf_ + "]数据已经申报，不能删除数据！");
            return;
        }
        if (!ui->AskYesNo("确定删除该所得项目数据吗？")) return;
        std::string error;
        if (Services().SaveEmptyKind(report, "SAVETYPE=DELFFYF;", error) != 0) {
            ui->ShowInfo(error);
            return;
        }
        host_.PostToSelf(kMsgReturnDataChanged, 1);
        RefreshScheduleHint();
    } catch (const std::exception& e) {
        LogMethodError(where.c_str(), e);
    }
}

// ---- the schedules -------------------------------------------------------------------------

void TReturnMainLogic::LoadDonations() {
    try {
        donations_ = Services().LoadDonations(sdyf_);
    } catch (const std::exception& e) {
        donations_ = {};
        LogMethodError(Trace("LoadDonations").c_str(), e);
    }
}

void TReturnMainLogic::LoadSchedules(bool force) {
    IPtr<IUIService> ui = GetUIService();
    std::string error;
    if (!Services().LoadRelief(sdyf_, force, error)) ui->ShowInfo(error);
    relief_ = ReadReliefLists();
    error.clear();
    if (!Services().LoadEquity(error)) ui->ShowInfo(error);
    equity_ = Services().EquityState();
    LoadOwnSchedules(force);
    scheduleRows_.clear();
    for (const TReturnCategory& c : Services().ScheduleCategories())
        if (c.Enabled()) scheduleRows_.push_back(c.Reports.front());
    RefreshScheduleHint();
}

void TReturnMainLogic::RefreshScheduleHint() {
    const bool done = FilledOrNothing(relief_.ReductionState) && FilledOrNothing(relief_.ExemptionState) &&
                      FilledOrNothing(donations_.State);
    buttons_[1].Hint = done ? "" : kScheduleHint;
    buttons_[1].StyleIndex = done ? 1 : 0;
}

int TReturnMainLogic::ReliefState() const {
    const TReturnReliefLists& l = relief_;
    if (l.Reductions == 0 && l.Exemptions == 0 && l.Treaties == 0) return 4;
    if ((l.Reductions > 0 && l.ReductionState != 2) || (l.Exemptions > 0 && l.ExemptionState != 2)) return 1;
    return l.Treaties == 0 || l.TreatyState == 2 ? 2 : 1;
}

int TReturnMainLogic::ScheduleState(int row) const {
    if (row < 0 || row >= int(scheduleRows_.size())) return 4;
    switch (const TReturnReportKind kind = scheduleRows_[row].Kind) {
        case TReturnReportKind::Donation: return donations_.State;
        case TReturnReportKind::Relief: return ReliefState();
        case TReturnReportKind::Equity: return equity_.Headers == 0 ? 4 : equity_.FillState;
        default: return OwnScheduleState(kind);
    }
}

std::string TReturnMainLogic::ScheduleCell(int row, int column) const {
    if (row < 0 || row >= int(scheduleRows_.size())) return {};
    const TReturnReport& r = scheduleRows_[row];
    switch (column) {
        case 0: return r.Name;
        case 1: {
            const int state = ScheduleState(row);
            if (state == 2) return "已填写";
            if (state == 4) return "无需填写";
            if (r.Kind == TReturnReportKind::Equity) return state == 3 ? "部分未填写" : "未填写";
            return "待完善";
        }
        case 2: {
            const int persons = SchedulePersons(r.Kind);
            return persons == 0 && texts_.BlankNoPersons ? std::string() : std::to_string(persons);
        }
        case 3: return kFillWord;
        default: return {};
    }
}

int TReturnMainLogic::SchedulePersons(TReturnReportKind kind) const {
    switch (kind) {
        case TReturnReportKind::Donation: return donations_.Persons;
        case TReturnReportKind::Relief: return relief_.Persons;
        case TReturnReportKind::Equity: return equity_.Persons;
        default: return OwnSchedulePersons(kind);
    }
}

TColor TReturnMainLogic::ScheduleColor(int, int column) const {
    if (column == 0 || column == 3) return kLinkColor;
    return kTextColor;
}

void TReturnMainLogic::ClickSchedule(int row, int column) {
    if (row < 0 || row >= int(scheduleRows_.size()) || (column != 0 && column != 3)) return;
    try {
        DoFillAction(scheduleRows_[row]);
    } catch (const std::exception& e) {
        GetUIService()->ShowInfo(e.what());
    }
}

}  // namespace kv
