#include "f_ZXFJKC_ImportLogic.h"

#include <algorithm>
#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"
#include "f_MessageServiceIntf.h"
#include "f_UIIntf.h"
#include "f_ZXFJKC_ImportMgr.h"

namespace kv {
namespace fs = std::filesystem;

namespace {
constexpr const char* kImportTemplateName = "专项附加扣除信息导入模版.xlsx";
}  // namespace

std::vector<std::string> ListExcelFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string ext = LowerCase(it->path().extension().string());
        if (name.find("~$") != std::string::npos || (ext != ".xlsx" && ext != ".xls")) continue;
        // A link or a FIFO is listed, for the run to refuse with its line.
        if (fs::is_directory(it->symlink_status(ec))) continue;
        files.push_back((fs::path(folder) / name).string());
    }
    return files;
}

void RunImportJobs() { ImportManager().Jobs().RunMainJobs(); }

void ImportExcelFiles(const std::vector<std::string>& files, std::string& params, QWidget* window) {
    TZXFJKC_View_Manager& manager = ImportManager();
    // Posting is safe from any thread; the view runs the jobs when the
    // message arrives.
    manager.Jobs().SetMainDispatcher([window] {
        try {
            if (window) GetMessageService()->PostMessage(window, kMsgRunImportJobs, 0, 0, {});
        } catch (const std::exception& e) {
            LogError(std::string("[ImportExcelFiles]") + e.what());
        }
    });
    manager.SetOnFinished([window] {
        try {
            if (window) GetMessageService()->SendMessage(window, kMsgImportFinished, 0, 0, {});
        } catch (const std::exception& e) {
            LogError(std::string("[ImportExcelFiles]") + e.what());
        }
    });
    manager.ImportExcelFilesByThread(files, params);
}

bool TZXFJKCImportLogic::ChooseAndImport(QWidget* window) {
    std::string folder;
    if (!GetUIService()->ChooseFolder(folder, "选择专项附加扣除信息文件夹", "")) return false;
    return ImportFolder(folder, window);
}

bool TZXFJKCImportLogic::ImportFolder(const std::string& folder, QWidget* window) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return false;
    const std::vector<std::string> files = ListExcelFiles(folder);
    if (files.empty()) {
        GetUIService()->ShowInfo("您选择的文件夹下没有Excel文件，请重新选择。");
        return false;
    }
    std::string params;
    ImportExcelFiles(files, params, window);
    return true;
}

std::string TZXFJKCImportLogic::TemplateFile() {
    return GetGlobalSubAppInfo()->GetHelpPath() + "zy/" + kImportTemplateName;
}

bool TZXFJKCImportLogic::DownloadTemplate() {
    IPtr<IUIService> ui = GetUIService();
    try {
        const std::string source = TemplateFile();
        std::error_code ec;
        if (!fs::is_regular_file(source, ec)) {
            ui->ShowInfo("模板文件不存在！");
            return false;
        }
        std::string target = kImportTemplateName;
        if (!ui->SaveFileDialog(target, "保存", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx")) return false;
        if (LowerCase(fs::path(target).extension().string()) != ".xlsx") target += ".xlsx";
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        if (!funcs->CheckSaveFile(target)) {
            ui->ShowInfo("无法保存到[" + target + "]，请重新选择保存位置。");
            return false;
        }
        if (funcs->IsFileInUse(target)) {
            ui->ShowInfo("\"" + target + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
            return false;
        }
        // Written beside the target and renamed over it, so a failed copy
        // leaves the clerk's file as it was.
        const std::string part = target + ".part";
        fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(part, target, ec);
        if (ec) {
            fs::remove(part, ec);
            ui->ShowInfo("模板下载失败：文件保存到目标路径失败。");
            return false;
        }
        ui->ShowInfo("专项附加扣除信息导入模板下载成功！");
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCMgrView.DownLoadMB]") + e.what());
        return false;
    }
}

}  // namespace kv
