// The declaration view's actions: filing after its ordered checks, the
// feedback, amendment and invalidation, what follows a filing, and the
// payment result.
#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_DKDJPublics.h"
#include "f_ReportDeclareLogic.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// At most these many persons of a failed identity check are named.
constexpr int kMaxNamedPersons = 500;

std::string CheckParams(const char* check) {
    std::string params;
    GetBaseFuncs()->SetParamValue(params, "Check", check);
    return params;
}

std::string ErrorText(IErrorInfo* e) { return e ? e->GetErrorMsg() : std::string(); }

void RemoveFile(const std::string& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

}  // namespace

void TReportDeclareLogic::DoAction(const std::string& tag, std::string& result) {
    TLogScope trace("Tfrm_YKYJReportDeclare.DoAction");
    result.clear();
    try {
        bool stop = false;
        if (tag == "Declare") {
            AddTextToMemo("", true);
            stop = !DeclareChecks();
            if (!stop) DeclareBranch();
        } else if (tag == "FeedBack") {
            FeedBackBranch(result);
        } else if (tag == "StartAmend") {
            StartAmendBranch(stop);
        } else if (tag == "RevokeAmend") {
            RevokeAmendBranch(stop);
        } else if (tag == "InvalidDeclare") {
            InvalidDeclareBranch(stop);
        }
        if (!stop) RefreshUI();
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_YKYJReportDeclare.DoAction]") + e.what());
    }
}

bool TReportDeclareLogic::DeclareChecks() {
    IPtr<IUIService> ui = GetUIService();
    if (!services().InDeclarePeriod()) {
        ui->ShowInfo("当前所选税款所属月份未到法定申报期，您无法提交申报表，请于法定申报期内办理申报。");
        return false;
    }
    if (totalPersons_ <= 0) {
        ui->ShowInfo("还未填写报表，请填写后再申报。");
        return false;
    }
    if (services().CanDeclareCheck(CheckParams("AfterAmend")) != 0) {
        AddErrorInfoToMemo("", services().DeclareError().get(), false, true);
        AddResultHeader(0, true);
        return false;
    }
    IPtr<IStringList> persons;
    if (services().LoadPersons(services().BusinessMonth(), persons) != 0 || !persons) {
        ui->ShowInfo(ErrorText(services().DeclareError().get()));
        return false;
    }
    IPtr<IErrorInfo> deduction;
    if (services().DeductionCheck(deduction) != 0) {
        ShowErrorInfo("专项附加扣除报送状态检查", deduction.get(), "保存;关闭");
        return false;
    }
    if (services().HasDeclareFailData(persons.get())) {
        ui->ShowInfo("您准备提交的申报表中，存在人员信息报送状态不是【报送成功】的人员，请先通过【人员信息采集】功能报送成功"
                     "后，再提交申报。");
        return false;
    }
    if (!CheckPersonsBeforeDeclare(persons.get())) return false;
    bool checked = overall_;
    for (bool f : schedules_) checked = checked && f;
    if (!checked) {
        ui->ShowInfo("请先检查申报数据。");
        return false;
    }
    // A list the manager cannot give blocks the filing as well.
    if (services().UncalculatedPersons() != 0) {
        ui->ShowInfo("存在人员的税款未进行计算，不能申报，请重新进入[税款计算]进行计算。");
        return false;
    }
    if (!WholeReturnChecked()) return false;
    bool changed = false;
    std::string error;
    if (services().PreviousPeriodChanged(true, changed, error) != 0) {
        ui->ShowInfo(error);
        return false;
    }
    if (changed) {
        ui->ShowInfo("本月申报表税款计算后，上一属期的申报表发生变化，请进入【税款计算】自动采用【在线算税】方式自动算税后"
                     "再申报。");
        host_.PostCalculationStep();
        return false;
    }
    return true;
}

bool TReportDeclareLogic::WholeReturnChecked() {
    const int result = services().CanDeclareCheck(CheckParams("WholeClerk"));
    if (result == 0) return true;
    IPtr<IErrorInfo> error = services().DeclareError();
    const std::string text = ErrorText(error.get());
    const bool file = error && error->GetErrorCode() == 2;
    // Errors stop the filing whatever the dialog answers; warnings may be accepted.
    const std::string buttons = result == 1 ? "取消;继续申报;导出" : "确定;导出";
    const int exportButton = result == 1 ? 3 : 2;
    IPtr<IResultDialog> dialog = GetUIService()->GetResultDialog();
    const int answer = file ? dialog->ShowFile(text, buttons, "结果") : dialog->ShowText(text, buttons, "结果");
    if (answer == exportButton && file) ExportResultFile(text);
    if (file) RemoveFile(text);
    return result == 1 && answer == 2;
}

void TReportDeclareLogic::ExportResultFile(const std::string& file) {
    SaveText([&file](const std::string& target, std::string& error) {
        std::error_code ec;
        if (fs::copy_file(file, target, fs::copy_options::none, ec)) return true;
        error = ec.message();
        return false;
    });
}

void TReportDeclareLogic::SaveText(const std::function<bool(const std::string& target, std::string& error)>& write) {
    IPtr<IUIService> ui = GetUIService();
    std::string target;
    if (!ui->SaveFileDialog(target, "导出", ".txt", "文本文件(*.txt)|*.txt") || target.empty()) return;
    std::string error;
    std::error_code ec;
    if (write(target, error) && fs::exists(target, ec)) {
        ui->OpenFolder(fs::path(target).parent_path().string());
        ui->ShowInfo("文件保存成功。");
    } else {
        ui->ShowInfo(Format("保存文件出错：%s", {error}));
    }
}

void TReportDeclareLogic::DeclareBranch() {
    if (services().Declare(record_.get()) != 0) {
        ShowErrorInfo("申报失败", services().DeclareError().get(), "关闭");
        return;
    }
    usage_.startHotTrackZNJYMXB();
    AfterDeclare();
}

void TReportDeclareLogic::FeedBackBranch(std::string& result) {
    AddTextToMemo("", true);
    const bool amendNeverFetched = record_ && record_->GetSBLX() == 1 && record_->GetSBLSH().empty();
    if (services().FeedBack(record_.get()) != 0) {
        ShowErrorInfo("获取反馈失败", services().DeclareError().get(), "关闭");
        return;
    }
    AddErrorInfoToMemo(kFeedbackHeader, services().DeclareError().get(), false, true);
    if (amendNeverFetched && record_->GetSBBZ() == 2 && record_->GetSBFKBZ() == 3 &&
        services().IsDeclaredNextSDYF(record_.get()) == 1) {
        GetUIService()->ShowInfo("更正申报成功，请逐月更正后面属期的申报表。");
        result = Format("%s=%s", {std::string("tips"), std::string("1")});
    }
}

void TReportDeclareLogic::StartAmendBranch(bool& stop) {
    const char* question = services().IsDeclaredNextSDYF(record_.get()) == 1
                               ? "您已对后面的税款所属期进行了综合所得申报，本期更正申报成功后，需要对后面属期进行逐月更正，"
                                 "否则将影响后面属期申报表的算税和报送功能。"
                               : "是否确认要进行更正申报？";
    if (!GetUIService()->AskYesNo(question)) {
        stop = true;
        return;
    }
    if (services().StartAmend(record_.get()) != 0) {
        ShowErrorInfo("更正失败", services().DeclareError().get(), "关闭");
        return;
    }
    AddTextToMemo("更正操作执行成功。", true);
    ShowErrorInfo("更正申报", services().DeclareError().get(), "关闭");
}

void TReportDeclareLogic::RevokeAmendBranch(bool& stop) {
    if (!GetUIService()->AskYesNo("撤销更正后，申报表当前修改的内容将无法还原，请确认是否要撤销更正？")) {
        stop = true;
        return;
    }
    if (services().RevokeAmend(record_.get()) != 0) ShowErrorInfo("撤销更正失败", services().DeclareError().get(), "关闭");
    else AddTextToMemo("撤销更正操作执行成功。", true);
}

void TReportDeclareLogic::InvalidDeclareBranch(bool& stop) {
    if (!GetUIService()->AskYesNo("您确定要进行作废申报吗？作废后，如未在法定申报期限内重新申报，将产生逾期申报的风险。")) {
        stop = true;
        return;
    }
    if (services().InvalidDeclare(record_.get()) != 0) ShowErrorInfo("作废失败", services().DeclareError().get(), "关闭");
    else AddErrorInfoToMemo(kFeedbackHeader, services().DeclareError().get(), true, true);
}

bool TReportDeclareLogic::CheckPersonsBeforeDeclare(IStringList* persons) {
    IPtr<IStringList> failed = GetListService()->NewStringList();
    services().HasVerifiedFailData(persons, failed.get());
    std::string mobiles;
    const int sharing = services().SharedMobiles(persons, mobiles);
    std::string text;
    if (failed->Count() > 0)
        text += "      " + IntToStr(failed->Count()) +
                "位纳税人身份信息【验证不通过】（即【人员信息采集】中报送的人员信息未通过公安身份验证），请核实是否采集正确。"
                "填写错误的，请及时修改并重新报送；填写无误的，请您尽快联系纳税人前往办税服务厅进行身份验证后，通过【人员信息"
                "采集】-【更多操作】进行【状态更新】；故意编造虚假信息的，将依法承担相应法律责任。\r\n";
    if (sharing > 0)
        text += "      " + IntToStr(sharing) +
                "位纳税人【手机号码】相同，请您尽快联系纳税人确认手机号码并在【人员信息采集】菜单中修改报送。\r\n";
    if (failed->Count() > 0) {
        text += "============身份验证不通过人员名单=============\r\n";
        int named = 0;
        for (int i = 0; i < failed->Count(); ++i) {
            if (named == kMaxNamedPersons) {
                text += "......\r\n";
                break;
            }
            std::string xm, zzhm;
            if (!services().PersonOf(failed->Get(i), xm, zzhm)) continue;
            text += xm + " [" + zzhm + "]\r\n";
            ++named;
        }
    }
    if (sharing > 0) text += "=============手机号码相同人员名单==============" + mobiles;
    if (text.empty()) return true;
    const std::string file = GetBaseFuncs()->NewTempFileName(".~tmp");
    SaveStringToFile(text, file);
    const int answer = GetUIService()->GetResultDialog()->ShowFile(file, "保存;继续申报;取消", "提示");
    RemoveFile(file);
    return answer == 2;
}

void TReportDeclareLogic::AfterDeclare() {
    IPtr<IARU_DeclareInfo> info = services().CurrentRecord();
    const int answer = host_.WaitForFeedback(info ? info->GetWYSBH() : std::string());
    if (answer == 1) {
        DoAction("FeedBack");
        AskForPayment();
        return;
    }
    if (answer != 6) return;
    std::string result;
    DoAction("FeedBack", result);
    IPtr<IUIService> ui = GetUIService();
    switch (record_ ? record_->GetSBFKBZ() : 0) {
        case 5: ui->ShowInfo("当前暂未获取到申报结果，您后续可以通过【获取反馈】按钮手动获取申报结果。"); break;
        case 4: ui->ShowInfo("申报失败。"); break;
        case 3:
            if (GetBaseFuncs()->GetParamValue(result, "tips") != "1" && !AskForPayment()) ui->ShowInfo("申报成功。");
            break;
        default: break;
    }
}

bool TReportDeclareLogic::AskForPayment() {
    if (services().PayType() != 1 || !record_ || record_->GetStateText().find("待缴款") == std::string::npos)
        return false;
    if (GetUIService()->AskYesNo("申报成功，是否立即办理缴税业务？"))
        services().RunFunction("M9300-20-00-00-00", "CloseOldForm=1;");
    return true;
}

void TReportDeclareLogic::lblUpdateClick() {
    TLogScope trace("Tfrm_YKYJReportDeclare.lblUpdateClick");
    try {
        if (services().PaymentResult(record_.get()) == -1) GetUIService()->ShowInfo(ErrorText(services().DeclareError().get()));
        else RefreshUI();
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_YKYJReportDeclare.lblUpdateClick]") + e.what());
    }
}

void TReportDeclareLogic::pnlStreamInfoClick() {
    if (memo_.empty()) return;
    const std::string text = MemoText();
    SaveText([&text](const std::string& target, std::string& error) {
        try {
            SaveStringToFile(text, target);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    });
}

}  // namespace kv
