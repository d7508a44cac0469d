#include "f_FLSDMainLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_DKDJPublics.h"
#include "f_FLSDPublic.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr TColor kLinkColor = 0xF48542;  // #4285F4
constexpr TColor kTextColor = 0x333333;
constexpr const char* kScheduleHint = "(有附表待完善)";
constexpr const char* kPensionNotice =
    "根据相关政策规定，领取的税收递延型商业养老金收入，税款计入“工资、薪金所得”项目，因此分类所得申报不再支持该所得项目，"
    "请删除已填待报的数据，在综合所得申报对应所得项目中填写和申报。";

std::string Amount(const Currency& c) { return GetBaseFuncs()->FormatAmount(c.ToDouble(), 2); }

bool FilledOrNothing(int state) { return state == 2 || state == 4; }

}  // namespace

std::array<TFLSDStepButton, TFLSDMainLogic::kSteps> TFLSDMainLogic::StepButtons() {
    return {{{"1 收入及减除填写", "", 1, true, true}, {"2 附表填写", "", 1, false, true}, {"3 申报表报送", "", 1, false, true}}};
}

std::string TFLSDMainLogic::MonthText() const { return GetBaseFuncs()->FormatPeriod(sdyf_, "yyyy年MM月"); }

// ---- showing and the steps -------------------------------------------------------------------

void TFLSDMainLogic::Show() {
    TLogScope trace("TFrmFLSDMgr.FormShow");
    SwitchStep(1);
    sdyf_ = services().IncomeMonth();
    LoadDonations();
    BuildIncomeRows();
    LoadSchedules(false);
    buttons_[2].Visible = !services().CheckCode("22");
    IPtr<IARU_DeclareInfo> record = services().DeclareRecord();
    const int sbbz = record ? record->GetSBBZ() : 0;
    if (sbbz == 1 || sbbz == 3) {
        std::string message;
        if (services().CheckPensionRows(message) == 5) GetUIService()->ShowInfo(kPensionNotice);
    }
}

void TFLSDMainLogic::SwitchStep(int step) {
    step_ = step;
    for (int i = 0; i < kSteps; ++i) buttons_[i].Down = i + 1 == step;
}

void TFLSDMainLogic::ClickStep(int step) {
    switch (step) {
        case 1: SwitchStep(1); break;
        case 2:
            SwitchStep(2);
            ClearInvalidRelief();
            break;
        case 3:
            if (step_ == 3 || !buttons_[2].Visible) return;
            SwitchStep(3);
            host_.EnterFilingStep();
            break;
        default: break;
    }
}

bool TFLSDMainLogic::ViewMessage(uint32_t msg, intptr_t wparam) {
    switch (msg) {
        case kMsgFLSDDataChanged:
            if (wparam == 1) {
                services().ReInitDeclare();
                sdyf_ = services().IncomeMonth();
                LoadDonations();
                LoadSchedules(true);
            }
            RefreshScheduleHint();
            return true;
        case kMsgFLSDSwitchStep:
            if (wparam == 3) ClickStep(3);
            return true;
        default: return false;
    }
}

// ---- the income grid -------------------------------------------------------------------------

void TFLSDMainLogic::BuildIncomeRows() {
    incomeRows_.clear();
    for (const TFLSDCategory& c : services().TaxItemCategories()) {
        if (!c.Enabled()) continue;
        if (c.Reports.size() < 2) {
            incomeRows_.push_back({false, 0, c.Name, c.Reports.front()});
            continue;
        }
        incomeRows_.push_back({true, 0, c.Name, {}});
        for (const TFLSDReport& r : c.Reports)
            if (r.Enabled) incomeRows_.push_back({false, 1, c.Name, r});
    }
}

std::string TFLSDMainLogic::IncomeCell(int row, int column) const {
    if (row < 0 || row >= int(incomeRows_.size())) return {};
    const TFLSDIncomeRow& r = incomeRows_[row];
    if (r.IsCategory) return column == 0 ? r.CategoryName : "--";
    if (column == 0) return r.Report.Name;
    try {
        const TFLSDKindFigures f = services().KindFigures(r.Report);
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

TColor TFLSDMainLogic::IncomeColor(int row, int column) const {
    if (row < 0 || row >= int(incomeRows_.size()) || incomeRows_[row].IsCategory) return kTextColor;
    if (column == 0 || column == 6) return kLinkColor;
    if (column == 1) return GetFillStateColor(IncomeCell(row, column));
    return kTextColor;
}

std::string TFLSDMainLogic::OperationWordAt(const std::string& text, int x, int left, int width, int textWidth,
                                           int firstWidth, int gapWidth) {
    if (text == "--") return {};
    const size_t gap = text.find("  ");
    if (gap == std::string::npos) return x > left && x < left + width ? Trim(text) : std::string();
    const int boundary = left + (width - textWidth) / 2 + firstWidth + gapWidth / 2;
    if (x > left && x < boundary) return Trim(text.substr(0, gap));
    if (x >= boundary && x < left + width) return Trim(text.substr(gap));
    return {};
}

void TFLSDMainLogic::ClickIncome(int row, int column, const std::string& word) {
    if (row < 0 || row >= int(incomeRows_.size()) || incomeRows_[row].IsCategory) return;
    const TFLSDReport& report = incomeRows_[row].Report;
    if (column == 0 || (column == 6 && word == kFillWord)) DoFillAction(report);
    else if (column == 6 && word == kClearWord) DoClearAction(report);
}

void TFLSDMainLogic::DoFillAction(const TFLSDReport& report) {
    TLogScope trace("TFrmFLSDMgr.DoFillAction");
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        std::string params;
        funcs->SetParamValue(params, "PrevFuncCode", kFLSDMainFuncCode);
        if (report.NbFuncCode == kFLSDDonationFuncCode) {
            IPtr<IARU_DeclareInfo> record = services().DeclareRecord();
            funcs->SetParamValue(params, "Handle", std::to_string(host_.Handle()));
            funcs->SetParamValue(params, "SDYF", sdyf_);
            funcs->SetParamValue(params, "MKLX", "2");
            funcs->SetParamValue(params, "CanModify", record && record->GetSBBZ() == 2 ? "0" : "1");
        }
        CallFunc(report.NbFuncCode, params, host_.Handle());
    } catch (const std::exception& e) {
        LogMethodError("TFrmFLSDMgr.DoFillAction", e);
    }
}

void TFLSDMainLogic::DoClearAction(const TFLSDReport& report) {
    TLogScope trace("TFrmFLSDMgr.DoClearAction");
    try {
        IPtr<IUIService> ui = GetUIService();
        if (services().IsDeclared()) {
            ui->ShowInfo("您本月[" + sdyf_ + "]数据已经申报，不能删除数据！");
            return;
        }
        if (!ui->AskYesNo("确定删除该所得项目数据吗？")) return;
        std::string error;
        if (services().SaveEmptyKind(report, "SAVETYPE=DELFFYF;", error) != 0) {
            ui->ShowInfo(error);
            return;
        }
        host_.PostToSelf(kMsgFLSDDataChanged, 1);
        RefreshScheduleHint();
    } catch (const std::exception& e) {
        LogMethodError("TFrmFLSDMgr.DoClearAction", e);
    }
}

// ---- the schedules -------------------------------------------------------------------------

void TFLSDMainLogic::LoadDonations() {
    try {
        donations_ = services().LoadDonations(sdyf_);
    } catch (const std::exception& e) {
        donations_ = {};
        LogMethodError("TFrmFLSDMgr.LoadDonations", e);
    }
}

void TFLSDMainLogic::LoadSchedules(bool force) {
    IPtr<IUIService> ui = GetUIService();
    std::string error;
    if (!services().LoadRelief(sdyf_, force, error)) ui->ShowInfo(error);
    relief_ = services().ReliefLists();
    error.clear();
    if (!services().LoadEquity(error)) ui->ShowInfo(error);
    equity_ = services().EquityState();
    error.clear();
    if (!services().LoadGifts(sdyf_, force, error)) LogError("[TFrmFLSDMgr.LoadSchedules]" + error);
    gifts_ = services().GiftState();
    scheduleRows_.clear();
    for (const TFLSDCategory& c : services().ScheduleCategories())
        if (c.Enabled()) scheduleRows_.push_back(c.Reports.front());
    RefreshScheduleHint();
}

void TFLSDMainLogic::ReInitFB() {
    LoadDonations();
    LoadSchedules(true);
}

void TFLSDMainLogic::ClearInvalidRelief() {
    TLogScope trace("TFrmFLSDMgr.ClearInvalidRelief");
    try {
        // A filed month keeps its schedules as they were filed.
        if (services().IsDeclared() || services().InvalidReliefCount() == 0) return;
        IPtr<IErrorInfo> error;
        if (services().ClearInvalidRelief(error) != 0) {
            ShowErrorInfo("清除失败", error.get(), "关闭");
            return;
        }
        GetUIService()->ShowInfo("减免附表本月存在无效数据，已经自动清除。");
        relief_ = services().ReliefLists();
        RefreshScheduleHint();
    } catch (const std::exception& e) {
        LogMethodError("TFrmFLSDMgr.ClearInvalidRelief", e);
    }
}

void TFLSDMainLogic::RefreshScheduleHint() {
    const bool done = FilledOrNothing(relief_.ReductionState) && FilledOrNothing(relief_.ExemptionState) &&
                      FilledOrNothing(donations_.State);
    buttons_[1].Hint = done ? "" : kScheduleHint;
    buttons_[1].StyleIndex = done ? 1 : 0;
}

int TFLSDMainLogic::ReliefState() const {
    const TFLSDReliefLists& l = relief_;
    if (l.Reductions == 0 && l.Exemptions == 0) return 4;
    if ((l.Reductions > 0 && l.ReductionState != 2) || (l.Exemptions > 0 && l.ExemptionState != 2)) return 1;
    return 2;
}

int TFLSDMainLogic::ScheduleState(int row) const {
    if (row < 0 || row >= int(scheduleRows_.size())) return 4;
    switch (scheduleRows_[row].Kind) {
        case TFLSDReportKind::Donation: return donations_.State;
        case TFLSDReportKind::Relief: return ReliefState();
        case TFLSDReportKind::Equity: return equity_.Headers == 0 ? 4 : equity_.FillState;
        case TFLSDReportKind::Gifts: return gifts_.FillState;
        default: return 4;
    }
}

std::string TFLSDMainLogic::ScheduleCell(int row, int column) const {
    if (row < 0 || row >= int(scheduleRows_.size())) return {};
    const TFLSDReport& r = scheduleRows_[row];
    switch (column) {
        case 0: return r.Name;
        case 1: {
            const int state = ScheduleState(row);
            if (state == 2) return "已填写";
            if (state == 4) return "无需填写";
            if (r.Kind == TFLSDReportKind::Equity) return state == 3 ? "部分未填写" : "未填写";
            return "待完善";
        }
        case 2: {
            const int persons = SchedulePersons(r.Kind);
            return persons == 0 ? std::string() : std::to_string(persons);
        }
        case 3: return kFillWord;
        default: return {};
    }
}

int TFLSDMainLogic::SchedulePersons(TFLSDReportKind kind) const {
    switch (kind) {
        case TFLSDReportKind::Donation: return donations_.Persons;
        case TFLSDReportKind::Relief: return relief_.Persons;
        case TFLSDReportKind::Equity: return equity_.Persons;
        case TFLSDReportKind::Gifts: return gifts_.Persons;
        default: return 0;
    }
}

bool TFLSDMainLogic::ScheduleWarning(int row) const {
    if (row < 0 || row >= int(scheduleRows_.size())) return false;
    const auto open = [](int state) { return state == 1 || state == 3; };
    switch (scheduleRows_[row].Kind) {
        case TFLSDReportKind::Relief:
            return (relief_.Reductions > 0 && open(relief_.ReductionState)) ||
                   (relief_.Exemptions > 0 && open(relief_.ExemptionState));
        case TFLSDReportKind::Donation: return open(donations_.State);
        default: return false;
    }
}

TColor TFLSDMainLogic::ScheduleColor(int, int column) const {
    if (column == 0 || column == 3) return kLinkColor;
    return kTextColor;
}

void TFLSDMainLogic::ClickSchedule(int row, int column) {
    if (row < 0 || row >= int(scheduleRows_.size()) || (column != 0 && column != 3)) return;
    try {
        DoFillAction(scheduleRows_[row]);
    } catch (const std::exception& e) {
        GetUIService()->ShowInfo(e.what());
    }
}

}  // namespace kv
