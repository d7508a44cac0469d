// What the deduction manager view's "导入文件" entry does, without a
// window: the folder chosen, the folder's own workbooks listed and the
// batch import started, the view told (message 0x046F) when the run ends.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace kv {

inline constexpr unsigned kMsgImportFinished = 0x046F;
// Posted to the view while a run has work for the user-interface thread;
// the view answers it with RunImportJobs.
inline constexpr unsigned kMsgRunImportJobs = 0x0470;

// On the user-interface thread: the run's steps waiting for it.
void RunImportJobs();

// The folder's own entries that are no folders (links and FIFOs included:
// the run refuses them), hold no "~$" and end, in any case, in ".xlsx" or
// ".xls"; each as folder + "/" + name.
std::vector<std::string> ListExcelFiles(const std::string& folder);

// Starts the batch import of the files; params "DealFail=1" a repair run.
// Returns at once; the run shows its result itself.
void ImportExcelFiles(const std::vector<std::string>& files, std::string& params, QWidget* window);

class TZXFJKCImportLogic {
public:
    // The host's folder chooser, then ImportFolder; false when nothing was
    // started.
    bool ChooseAndImport(QWidget* window);
    // "您选择的文件夹下没有Excel文件，请重新选择。" for a folder without workbooks.
    bool ImportFolder(const std::string& folder, QWidget* window);
    // "模板下载": the import template copied to a file the clerk names
    // (".xlsx" added when the name lacks it); true when it was written.
    bool DownloadTemplate();
    // The installation's import template.
    static std::string TemplateFile();
};

}  // namespace kv
