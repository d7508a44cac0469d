#include "f_YKYJMainViewLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_YKYJViewServices.h"

namespace kv {
namespace {
constexpr const char* kBonusCleaned =
    "根据相关政策规定，全年一次性奖金收入选择单独计算的应纳税额＝全年一次性奖金收入×适用税率－速算扣除数。根据上述规定，"
    "“企业（职业）年金”、“商业健康保险”和“税延养老保险”均不允许在计算全年一次性奖金前扣除，对您已填写的上述扣除项目，"
    "系统做了自动清理，并重新计税，您可以重新进入税款计算界面进行确认";
constexpr const char* kDonationsCleaned =
    "根据相关政策规定，劳务报酬、稿酬、特许权使用费均不允许在预缴时扣除捐赠金额，对您已填写的上述扣除项目，系统做了自动清理，"
    "并重新计税，您可以重新进入税款计算界面进行确认。";
constexpr const char* kLateAmendment =
    "由于后期已申报，本期申报表更正时，不允许新增人员和修改累计专项附加扣除额，如确有需要的，请前往办税服务厅进行更正。";
constexpr const char* kNoSpecialDeductions =
    "本次申报表未填写专项附加扣除，点击【确定】按钮进行手工填写或自动预填，点击【取消】则继续算税。";
constexpr const char* kAskAuthorExemptions =
    "当前存在未填写的稿酬所得免税附表信息，是否需要对法定减免的免税收入自动生成附表信息？";

constexpr const char* kStepHints[] = {"", "(请重新计税)", "(有附表待完善)", "(请及时获取反馈)"};

bool Filled(int state) { return state == 2 || state == 4; }

IPtr<IUIService> UI() { return GetUIService(); }

int32_t AgentId() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("取不到当前扣缴义务人。");
    return agent->GetKJYWRID();
}

// Runs a statement on the main connection; false (logged) when it fails.
bool Execute(IDBMechanism& db, const std::string& sql) {
    IPtr<IDBCommand> command = db.NewCommand();
    if (command->ExecuteSQL(sql)) return true;
    LogSQLError(sql, command->GetLastError());
    return false;
}

}  // namespace

std::array<TYKYJStepButton, TYKYJMainViewLogic::kSteps> TYKYJMainViewLogic::StepButtons() {
    std::array<TYKYJStepButton, kSteps> buttons;
    const char* const keys[] = {"TXBB", "SKJS", "TXFB", "SBBBS"};
    const char* const texts[] = {"1 收入及减除填写", "2 税款计算", "3 附表填写", "4 申报表报送"};
    for (int i = 0; i < kSteps; ++i) {
        buttons[i].Key = keys[i];
        buttons[i].Text = texts[i];
    }
    return buttons;
}

int TYKYJMainViewLogic::ButtonWidth(int clientWidth, int paddingLeft, int paddingRight, int splittersWidth) {
    return (clientWidth - paddingLeft - paddingRight - splittersWidth) / kSteps;
}

int TYKYJMainViewLogic::DownStep() const {
    for (int i = 0; i < kSteps; ++i)
        if (buttons_[i].Down) return i + 1;
    return 0;
}

void TYKYJMainViewLogic::Create() {
    TLogScope trace("Tfrm_YKYJView_Main.FormCreate");
    try {
        sdyf_ = YKYJViewServices().IncomeMonth();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJView_Main.FormCreate", e);
    }
    clickOrigin_ = true;
    InitYKYJData();
}

void TYKYJMainViewLogic::InitYKYJData() {
    TLogScope trace("Tfrm_YKYJView_Main.InitYKYJData");
    try {
        ClearDirtyData();
        TYKYJViewServices& services = YKYJViewServices();
        bool allFilled = true;
        for (const TYKYJScheduleState& s : services.ScheduleStates(sdyf_)) {
            if (!s.Loaded && !s.Error.empty()) UI()->ShowInfo(s.Error, 0);
            allFilled = allFilled && s.Loaded && Filled(s.FillState);
        }
        scheduleHintState_ = allFilled ? 4 : 3;
        const TYKYJDeclareState declare = services.DeclareState();
        calcHint_ = declare.SBBZ != 2 && services.UncalculatedPersons() > 0;
        feedbackHint_ = declare.SBFKBZ == 5 || (declare.SBFKBZ == 0 && declare.SBBZ == 2);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJView_Main.InitYKYJData", e);
    }
    ApplyHints();
}

void TYKYJMainViewLogic::ApplyHints() {
    const bool hinted[] = {false, calcHint_, scheduleHintState_ == 3, feedbackHint_};
    for (int i = 0; i < kSteps; ++i) {
        buttons_[i].StyleIndex = hinted[i] ? 0 : 1;
        buttons_[i].Hint = hinted[i] ? kStepHints[i] : "";
    }
}

namespace {

// The query opened, else the failure logged and told; false then.
bool Opened(IDBQuery& query, const std::string& sql) {
    if (query.OpenSQL(sql)) return true;
    LogSQLError(sql, query.GetLastError());
    UI()->ShowError(kDBOperationFailed, 0);
    return false;
}

// The annual bonus taxed apart deducts no annuity nor insurance: the
// month's rows give them up. False when the database failed.
bool CleanBonusRows(IDBMechanism& db, const std::string& month) {
    IPtr<IDBQuery> query = db.NewQuery();
    if (!Opened(*query, "SELECT COUNT(*) FROM ARU_YKYJ_QNJMXB WHERE " + month +
                            " AND (NJ>0 or SYJKBX>0 or SYYLBX>0)"))
        return false;
    if (query->GetFields()->GetField(0)->AsInteger() == 0) return true;
    UI()->ShowInfo(kBonusCleaned, 0);
    if (Execute(db, "UPDATE ARU_YKYJ_QNJMXB SET BQQTKCHJ = BQQTKCHJ - NJ - SYJKBX - SYYLBX,  KCJJCHJ = KCJJCHJ - NJ - "
                    "SYJKBX - SYYLBX, GXBZ=1, NJ=0, SYJKBX=0, SYYLBX=0  WHERE " +
                        month + " AND ((NJ >0) OR (SYJKBX >0) OR (SYYLBX >0));"))
        return true;
    UI()->ShowError(kDBOperationFailed, 0);
    return false;
}

// Labour remuneration, author's remuneration and royalties deduct no
// donation in a prepayment: the month's rows give theirs up, all or none.
void CleanLabourDonations(IDBMechanism& db, int32_t agent, const std::string& sdyf) {
    IPtr<ISDXMCodeDict> sdxm = GetCodeDictService()->GetSDXMCodeDict();
    IPtr<IDBQuery> query = db.NewQuery();
    if (!Opened(*query, FormatSQL("SELECT NSRID, SDXM FROM ARU_YKYJ_FGZXJB WHERE KJYWRID = %d AND SDYF = %q  AND SDXM "
                                  "IN (%q, %q, %q, %q, %q, %q) AND ZYKCDJZE > 0 ",
                                  {agent, sdyf, sdxm->GetDM0500(), sdxm->GetDM0600(), sdxm->GetDM0401(),
                                   sdxm->GetDM0403(), sdxm->GetDM0402(), sdxm->GetDM0499()})))
        return;
    if (query->Eof()) return;
    UI()->ShowNotice("提示", kDonationsCleaned, "知道了");
    std::vector<std::string> updates;
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next())
        updates.push_back(FormatSQL("UPDATE ARU_YKYJ_FGZXJB SET ZYKCDJZE = 0, GXBZ=1 WHERE KJYWRID = %d AND SDYF = %q  "
                                    "AND SDXM = %q AND NSRID = %q ",
                                    {agent, sdyf, f->FieldByName("SDXM")->GetAsString(),
                                     f->FieldByName("NSRID")->GetAsString()}));
    query = nullptr;
    if (db.BeginTrans()) {
        bool done = true;
        for (size_t i = 0; done && i < updates.size(); ++i) done = Execute(db, updates[i]);
        if (done && db.CommitTrans()) return;
        db.RollbackTrans();
    }
    UI()->ShowError(kDBOperationFailed, 0);
}

}  // namespace

void TYKYJMainViewLogic::ClearDirtyData() {
    TLogScope trace("Tfrm_YKYJView_Main.ClearDirtyData");
    try {
        // A filed month's rows are what was filed: they stay as they are.
        if (YKYJViewServices().IsMonthDeclared()) return;
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        const int32_t agent = AgentId();
        if (CleanBonusRows(*db, FormatSQL("KJYWRID = %d AND SDYF = %q", {agent, sdyf_})))
            CleanLabourDonations(*db, agent, sdyf_);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJView_Main.ClearDirtyData", e);
    }
}

bool TYKYJMainViewLogic::Show() {
    for (TYKYJStepButton& b : buttons_) b.Down = false;
    ClickStep(1);
    bool hideDeclare = false;
    try {
        hideDeclare = YKYJViewServices().PlatformCheck("22");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJView_Main.FormShow", e);
    }
    buttons_[3].Visible = !hideDeclare;
    return true;
}

void TYKYJMainViewLogic::TimerFired() {
    try {
        TYKYJViewServices& services = YKYJViewServices();
        const TYKYJDeclareState d = services.DeclareState();
        if (d.Exists && d.SBLX == 1 && d.SBBZ != 2 && services.IsLaterMonthDeclared() == 1)
            UI()->ShowInfo(kLateAmendment, 0);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJView_Main.tmr1Timer", e);
    }
}

bool TYKYJMainViewLogic::SetGuideState(int step) {
    if (buttons_[step - 1].Down) return false;
    for (int i = 0; i < kSteps; ++i) buttons_[i].Down = i == step - 1;
    return true;
}

void TYKYJMainViewLogic::Open(const char* code, std::initializer_list<std::pair<const char*, std::string>> extra) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    std::string params;
    funcs->SetParamValue(params, "Code", code);
    for (const auto& [key, value] : extra) funcs->SetParamValue(params, key, value);
    host_.Execute(params);
    host_.ActivateStepView();
}

void TYKYJMainViewLogic::ClickStep(int step) {
    static const char* const kHandlers[] = {"btnTXBBClick", "btnTaxCalcClick", "btnTXFBClick", "btnSBBBSClick"};
    if (step < 1 || step > kSteps || buttons_[step - 1].Down) return;
    try {
        switch (step) {
            case 1: ClickFill(); break;
            case 2: ClickCalc(); break;
            case 3: ClickSchedules(); break;
            case 4: ClickDeclare(); break;
        }
    } catch (const std::exception& e) {
        LogMethodError((std::string("Tfrm_YKYJView_Main.") + kHandlers[step - 1]).c_str(), e);
    }
}

void TYKYJMainViewLogic::ClickFill() {
    SetGuideState(1);
    Open("06-02-00-00");
}

bool TYKYJMainViewLogic::WagesFirst() {
    TYKYJViewServices& services = YKYJViewServices();
    const std::string year = sdyf_.substr(0, 4);
    if (services.WageRowCount() > 0 && services.WageSpecialDeductionTotal() <= Currency() &&
        services.HasSpecialDeductionData(year))
        return UI()->AskYesNo(kNoSpecialDeductions, 0);
    return services.ShowSpecialDeductionReport() == 2;
}

void TYKYJMainViewLogic::ClickCalc() {
    if (YKYJViewServices().DeclareState().SBBZ != 2 && WagesFirst()) {
        OpenWageFilling();
        return;
    }
    SetGuideState(2);
    if (clickOrigin_) Open("06-04-00-00");
    else Open("06-04-00-00", {{"Manual", "1"}});
}

void TYKYJMainViewLogic::OpenWageFilling() {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    std::string params;
    funcs->SetParamValue(params, "SDXM", GetCodeDictService()->GetSDXMCodeDict()->GetDM0101());
    funcs->SetParamValue(params, "Code", "06-02-01-00");
    funcs->SetParamValue(params, "NbFuncCode", "06-02-01-00");
    funcs->SetParamValue(params, "FYKYJMainForm", IntToStr(int64_t(host_.MainFormHandle())));
    funcs->SetParamValue(params, "PrevFuncCode", "M9300-06-01-00-00");
    host_.Execute(params);
}

void TYKYJMainViewLogic::ClickSchedules() {
    AutoCreateJMItemsForGCSD();
    SetGuideState(3);
    Open("06-03-00-00", {{"MainTableStatus", GetBaseFuncs()->BoolToText(!buttons_[1].Hint.empty())}});
}

void TYKYJMainViewLogic::CleanInvalidScheduleRows() {
    TYKYJViewServices& services = YKYJViewServices();
    // A filed month's schedules are what was filed.
    if (services.IsMonthDeclared()) return;
    const TYKYJCleanResult reductions = services.CleanReductionSchedule(sdyf_);
    if (reductions.HadInvalid) {
        if (reductions.Removed) UI()->ShowInfo("减免附表附表本月存在无效数据，已经自动清除", 0);
        else UI()->ShowInfo(reductions.Error, 0);
    }
    if (const TYKYJCleanResult r = services.CleanHealthSchedule(sdyf_); r.HadInvalid && r.Removed)
        UI()->ShowInfo("商业健康保险附表本月存在无效数据，已经自动清除。", 0);
    if (const TYKYJCleanResult r = services.CleanPensionSchedule(sdyf_); r.HadInvalid && r.Removed)
        UI()->ShowInfo("税延养老保险附表本月存在无效数据，已经自动清除。", 0);
    if (const TYKYJCleanResult r = services.CleanDonations(sdyf_); r.HadInvalid)
        UI()->ShowInfo("捐赠扣除附表本月存在无效数据，已经自动清除。", 0);
}

void TYKYJMainViewLogic::ClickDeclare() {
    CleanInvalidScheduleRows();
    SetGuideState(4);
    Open("06-05-00-00");
}

void TYKYJMainViewLogic::AutoCreateJMItemsForGCSD() {
    TLogScope trace("Tfrm_YKYJView_Main.AutoCreateJMItemsForGCSD");
    try {
        TYKYJViewServices& services = YKYJViewServices();
        if (services.MissingAuthorExemptions(sdyf_) <= 0 || !UI()->AskYesNo(kAskAuthorExemptions, 0)) return;
        std::string error;
        if (!services.CreateAuthorExemptionLines(sdyf_, error)) {
            UI()->ShowInfo("自动生成失败，" + error + "。", 0);
            return;
        }
        InitYKYJData();
        UI()->ShowInfo("自动生成成功。", 0);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJView_Main.AutoCreateJMItemsForGCSD", e);
    }
}

bool TYKYJMainViewLogic::ViewMessage(uint32_t msg, intptr_t wparam) {
    if (msg == kMsgYKYJStartCalc) {
        if (wparam == 2) {
            clickOrigin_ = false;
            ClickStep(2);
            clickOrigin_ = true;
        }
        return true;
    }
    if (msg == kMsgYKYJRefresh) {
        InitYKYJData();
        host_.RefreshChoosers();
        return true;
    }
    return false;
}

}  // namespace kv
