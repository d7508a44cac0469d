#include "f_ReturnFilingSteps.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_FileNames.h"
#include "f_PendingInvitations.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPayFunction = "M9300-20-00-00-00";

}  // namespace

std::string CodeName(IBaseCodeDict* dict, const std::string& code) {
    return dict && !code.empty() ? dict->GetNameByCode(code).Text() : std::string();
}

void ShowDeclareError(TReturnFilingServices& services) {
    IPtr<IErrorInfo> e = services.DeclareError();
    GetUIService()->ShowInfo(e ? e->GetErrorMsg() : std::string());
}

bool DeclarePreconditions(TReturnFilingServices& services, const std::string& month) {
    IPtr<IUIService> ui = GetUIService();
    if (!services.InDeclarePeriod()) {
        ui->ShowInfo("当前所选税款所属月份未到法定申报期，您无法提交申报表，请于法定申报期内办理申报。");
        return false;
    }
    IPtr<IStringList> persons;
    if (services.LoadPersons(month, persons) != 0) {
        ShowDeclareError(services);
        return false;
    }
    if (persons && services.HasDeclareFailData(persons.get())) {
        ui->ShowInfo("您准备提交的申报表中，存在人员信息报送状态不是【报送成功】的人员，请先通过【人员信息采集】功能报送成功后，"
                     "再提交申报。");
        return false;
    }
    return true;
}

std::string InvitationTime(TReturnFilingServices& services, IARU_DeclareInfo* record) {
    if (record && record->GetSBLX() == 1)
        if (IPtr<IARU_DeclareInfo> normal = services.NormalOfAmend(record))
            return FormatDateTime("yyyy-mm-dd hh:nn:ss", normal->GetSBSJ());
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", Now());
}

void LoadPendingInvitations(TReturnFilingServices& services, const std::string& month, IARU_DeclareInfo* record,
                            IPtr<IInvitationList>& invitations) {
    IPtr<IStringList> persons;
    if (services.LoadPersons(month, persons) != 0) {
        ShowDeclareError(services);
        return;
    }
    if (!persons || persons->Count() == 0) return;
    std::string error;
    IPtr<IInvitationList> pending = PendingInvitations(services.NewInvitationList(), [&](IInvitationList* list) {
        return services.FillInvitations(list, month, persons.get(), InvitationTime(services, record), error);
    });
    if (!pending) {
        GetUIService()->ShowInfo(error);
        return;
    }
    invitations = pending;
}

std::vector<std::string> InvitationLines(IInvitationList& invitations) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IYQQRZTCodeDict> states = dicts->GetYQQRZTCodeDict();
    std::vector<std::string> lines{
        Format("以下%d位纳税人需要同意您发起的确认邀请后才能申报，您可以发起确认邀请，并通知纳税人确认同意后再申报；"
               "无需申报的，请删除纳税人的申报信息后再申报。",
               {invitations.GetCount()})};
    invitations.Sort("QRZT", "XM", 1, 1);
    for (int i = 0; i < invitations.GetCount(); ++i) {
        IPtr<IBusinessObject> p = invitations.GetItem(i);
        if (!p) continue;
        lines.push_back(Format("姓名【%s】证件类型【%s】证件号码【%s】状态为：%s。",
                               {p->GetPropAsTextByName("XM"), CodeName(dicts->GetZZLXCodeDict().get(), p->GetPropAsTextByName("ZZLX")),
                                p->GetPropAsTextByName("ZZHM"), CodeName(states.get(), p->GetPropAsTextByName("QRZT"))}));
    }
    return lines;
}

void OfferPaymentNow(TReturnFilingServices& services) {
    if (GetUIService()->AskYesNo("申报成功，是否立即办理缴税业务？")) services.RunFunction(kPayFunction, "CloseOldForm=1;");
}

bool FetchPaymentResult(TReturnFilingServices& services, IARU_DeclareInfo* record) {
    if (services.PaymentResult(record) != -1) return true;
    ShowDeclareError(services);
    return false;
}

std::string ExportTargetName(const std::string& chosen, const std::string& extension) {
    const std::string name = Trim(chosen);
    const std::string ext = fs::path(name).extension().string();
    return LowerCase(ext) == LowerCase(extension) ? name : name + extension;
}

void ExportReturnForm(TReturnFilingServices& services, bool hall, const std::string& month,
                      const TReturnExportNames& names) {
    IPtr<IUIService> ui = GetUIService();
    if (hall && !ui->AskYesNo("导出的文件请勿修改，否则可能无法在办税服务厅导入。如需修改，请在扣缴端修改完成后再导出。"))
        return;
    const std::string agent = PlainFileNamePart(services.AgentName());
    std::string chosen = Format(hall ? names.Hall : names.Standard, {agent, month});
    const char* ext = hall ? ".zip" : ".xlsx";
    if (!ui->SaveFileDialog(chosen, hall ? "导出大厅表样" : "导出标准表样", ext,
                            hall ? "导出zip文件（*.zip）|*.zip" : "导出EXCEL文件（*.xlsx）|*.xlsx"))
        return;
    const std::string target = ExportTargetName(chosen, ext);
    std::error_code ec;
    if (fs::exists(target, ec)) {
        if (!ui->AskYesNo(fs::path(target).filename().string() + "文件已存在。\r\n要替换它吗？")) return;
        if (GetBaseFuncs()->IsFileInUse(target)) {
            ui->ShowInfo("\"" + target + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
            return;
        }
        fs::remove(target, ec);
    }
    std::string params, error;
    GetBaseFuncs()->SetParamValue(params, "form", hall ? "hall" : "standard");
    const int result = hall ? services.ExportHall(target, params, error) : services.ExportStandard(target, error);
    ui->ShowInfo(result == 0 ? "导出申报表成功！" : error);
}

std::vector<TFilingActionButton> FilingActionButtons(const TDeclareActions& allowed) {
    static constexpr TFilingActionButton kOrder[] = {
        {daFeedback, "获取反馈"}, {daDeclare, "发送申报"},    {daCancel, "作废申报"},
        {daStartAmend, "更正申报"}, {daRevokeAmend, "撤销更正"},
    };
    std::vector<TFilingActionButton> buttons;
    for (const TFilingActionButton& b : kOrder)
        if (allowed.Contains(b.Action)) buttons.push_back(b);
    return buttons;
}

std::string JoinLogLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

void SaveFilingLog(const std::string& text) {
    std::string file;
    IPtr<IUIService> ui = GetUIService();
    if (!ui->SaveFileDialog(file, "导出", ".txt", "文本文件(*.txt)|*.txt")) return;
    std::string error;
    try {
        SaveStringToFile(text, file);
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::error_code ec;
    if (error.empty() && fs::exists(file, ec)) {
        ui->OpenFolder(fs::path(file).parent_path().string());
        ui->ShowInfo("文件保存成功。");
    } else {
        ui->ShowInfo(Format("保存文件出错：%s", {error}));
    }
}

}  // namespace kv
