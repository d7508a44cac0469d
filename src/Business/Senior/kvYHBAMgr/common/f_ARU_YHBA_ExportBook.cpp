#include "f_ARU_YHBA_ExportBook.h"

#include <filesystem>

#include "f_VarConstIntf.h"

namespace kv {

IPtr<IExcelCells> OpenYHBAExportTemplate(IExcelService& excel, const char* templateName, IErrorInfo& error) {
    const std::string path = GetGlobalSubAppInfo()->GetTemplatesPath() + templateName;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path))) {
        error.SetError(1, "导出失败，模板文件不存在。");
        return nullptr;
    }
    excel.Close();
    IPtr<IExcelCells> sheet = excel.Open(path) ? excel.GetWorkbook()->GetSheet(0) : nullptr;
    if (!sheet) error.SetError(1, Format("读取模板文件[%s]出错！", {path}));
    return sheet;
}

bool SaveYHBAExport(IExcelService& excel, const std::string& fileName, IErrorInfo& error) {
    const bool saved = excel.SaveAs(XlsxFileName(fileName));
    const std::string reason = excel.GetLastErrorText();
    excel.Close();
    if (!saved) error.SetError(1, Format("写文件失败，失败原因：%s", {reason}));
    return saved;
}

}  // namespace kv
