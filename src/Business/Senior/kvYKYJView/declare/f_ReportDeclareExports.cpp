// The declaration view's exports of the declaration form: the standard
// form as one workbook and the tax hall's files in a folder, both after the
// same check.
#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_ReportDeclareLogic.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRefused = "申报校验不通过，请核对。";
constexpr const char* kStandardExtension = ".xlsx";

}  // namespace

std::string TReportDeclareLogic::StandardFormFileName(const std::string& chosen) {
    const std::string name = Trim(chosen);
    return EndsText(kStandardExtension, name) ? name : name + kStandardExtension;
}

bool TReportDeclareLogic::VerifyBeforeGenerateReport() {
    TLogScope trace("Tfrm_YKYJReportDeclare.VerifyBeforeGenerateReport");
    if (record_ && record_->GetSBFKBZ() == 3) return true;
    IPtr<IBusyIndicator> busy = GetUIService()->GetBusyIndicator();
    busy->Show("正在检测申报数据...");
    bool ok = false;
    try {
        const auto schedulesFileable = [this] {
            for (int s = 0; s < kDeclareSchedules; ++s) {
                IPtr<IErrorInfo> unused;
                if (!services().ScheduleCanDeclare(TDeclareSchedule(s), sdyf_, unused)) return false;
            }
            return true;
        };
        // A comparison that cannot be made proves nothing: no export.
        const auto previousUnchanged = [this] {
            bool changed = false;
            std::string unused;
            return services().PreviousPeriodChanged(false, changed, unused) == 0 && !changed;
        };
        ok = (record_ ? record_->GetSBRS() : 0) + services().SummaryPersons() > 0 && services().StaffErrors() == 0 &&
             services().CanDeclareKinds() && schedulesFileable() && services().UncalculatedPersons() == 0 &&
             previousUnchanged();
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_YKYJReportDeclare.VerifyBeforeGenerateReport]") + e.what());
        busy->Close();
        return false;
    }
    busy->Close();
    if (!ok) GetUIService()->ShowInfo(kRefused);
    return ok;
}

bool TReportDeclareLogic::DoGenerateReport() {
    TLogScope trace("Tfrm_YKYJReportDeclare.DoGenerateReport");
    try {
        if (!VerifyBeforeGenerateReport()) return false;
        IPtr<IUIService> ui = GetUIService();
        std::string chosen = Format("%s_综合所得申报_%s", {services().AgentName(), services().IncomeMonth()});
        if (!ui->SaveFileDialog(chosen, "导出申报表信息", kStandardExtension, "导出EXCEL文件（*.xlsx）|*.xlsx")) return false;
        const std::string file = StandardFormFileName(chosen);
        std::error_code ec;
        const bool replacing = fs::exists(file, ec);
        if (replacing) {
            if (!ui->AskYesNo(fs::path(file).filename().string() + "文件已存在。\r\n要替换它吗？")) return false;
            if (GetBaseFuncs()->IsFileInUse(file)) {
                ui->ShowInfo("\"" + file + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
                return false;
            }
        }
        // The old workbook stays until the new one is written.
        const std::string target = replacing ? file + ".new" + kStandardExtension : file;
        if (services().GenerateReport(record_.get(), target) == -1) {
            if (replacing) fs::remove(target, ec);
            IPtr<IErrorInfo> e = services().DeclareError();
            ui->ShowInfo(e ? e->GetErrorMsg() : std::string());
            return false;
        }
        if (replacing) {
            fs::rename(target, file, ec);
            if (ec) {
                fs::remove(target, ec);
                ui->ShowInfo(Format("保存文件出错：%s", {ec.message()}));
                return false;
            }
        }
        ui->ShowInfo("导出申报表成功！");
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_YKYJReportDeclare.DoGenerateReport]") + e.what());
        return false;
    }
}

bool TReportDeclareLogic::DoGenerateHallReport() {
    TLogScope trace("Tfrm_YKYJReportDeclare.DoGenerateHallReport");
    try {
        if (!VerifyBeforeGenerateReport()) return false;
        IPtr<IUIService> ui = GetUIService();
        if (!ui->AskYesNo("导出的文件请勿修改，否则可能无法在办税服务厅导入。如需修改，请在扣缴端修改完成后再导出。"))
            return false;
        std::string params;
        GetBaseFuncs()->SetParamValue(params, "form", "hall");
        std::string folder;
        if (!ui->ChooseFolder(folder, "选择目录", "") || folder.empty()) return false;
        std::string error;
        if (services().ExportHall(IncludeTrailingPathDelimiter(folder), params, error) == -1) {
            ui->ShowInfo(error);
            return false;
        }
        ui->ShowInfo("导出申报表成功！\r\n注意：请确认已将扣缴端本地最新的人员信息和专项附加扣除信息报送到税务局端，如未报送，"
                     "请导出一并报送。");
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_YKYJReportDeclare.DoGenerateHallReport]") + e.what());
        return false;
    }
}

}  // namespace kv
