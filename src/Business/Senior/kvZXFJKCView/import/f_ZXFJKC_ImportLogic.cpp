#include "f_ZXFJKC_ImportLogic.h"

#include <algorithm>
#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_MessageServiceIntf.h"
#include "f_UIIntf.h"
#include "f_ZXFJKC_ImportMgr.h"

namespace kv {
namespace fs = std::filesystem;

std::vector<std::string> ListExcelFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string ext = LowerCase(it->path().extension().string());
        if (name.find("~$") != std::string::npos || (ext != ".xlsx" && ext != ".xls")) continue;
        if (!it->is_regular_file(ec) || it->is_directory(ec)) continue;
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

}  // namespace kv
