// The manager base's exports: the records with the kind's or the caller's
// columns, and the failed rows of an import with their findings.
#include "f_ARU_FJM_MgrImpl.h"
#include "f_IncomeExcel.h"

namespace kv {

int TARU_FJM_TaxItemManager::ExportObjects(IExportInfo* info, IProgressView* progress) {
    return ExportObjectsWithColumns(info, nullptr, progress);
}

int TARU_FJM_TaxItemManager::ExportObjectsWithColumns(IExportInfo* info, IColumnInfos* columns,
                                                      IProgressView* progress) {
    const std::string method = Method("ExportObjects");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoExportObjects(info, columns, view.get());
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::ExportErrorObjects(IExportInfo* info, IExcelColumnInfoRecs* columns,
                                                IProgressView* progress) {
    const std::string method = Method("ExportErrorObjects");
    KV_TRACE(method);
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoExportErrorObjects(info, columns, view.get());
    } catch (const std::exception& e) {
        return Failed(method.c_str(), e);
    }
}

int TARU_FJM_TaxItemManager::DoExportObjects(IExportInfo* info, IColumnInfos* columns, IProgressView* progress) {
    if (CheckExportInfo(info, *FErrorInfo) != 0) return -1;
    const std::vector<TExportColumn> out = ExportColumnsOf(*FColumnInfos, columns);
    IPtr<IItems> records = info->GetItems();
    TExportSheet sheet = ExportSheetOf(out, records->GetCount());
    sheet.Row = [&](int r, std::string&, std::vector<std::string>& cells) {
        IPtr<IARU_FJM_TaxItem> item = Supports<IARU_FJM_TaxItem>(records->GetItem(r));
        if (!item) return false;
        for (size_t j = 0; j < out.size(); ++j)
            if (out[j].Index >= 0) cells[j] = GetTextByColumn(item.get(), out[j].Index);
        return true;
    };
    return WriteExportSheet(sheet, info->GetFileName(), *progress, *FErrorInfo);
}

int TARU_FJM_TaxItemManager::DoExportErrorObjects(IExportInfo* info, IExcelColumnInfoRecs* columns,
                                                  IProgressView* progress) {
    if (CheckExportInfo(info, *FErrorInfo) != 0) return -1;
    if (!columns) throw Exception("导出参数不完整。");
    IPtr<IItems> records = info->GetItems();
    TExportSheet sheet;
    sheet.Findings = true;
    for (int k = 0; k < columns->Count(); ++k) sheet.Headers.push_back(columns->GetItem(k)->GetFileCaption());
    sheet.Rows = records->GetCount();
    sheet.Row = [&](int r, std::string& findings, std::vector<std::string>& cells) {
        IPtr<IARU_FJM_TaxItem> item = Supports<IARU_FJM_TaxItem>(records->GetItem(r));
        if (!item) return false;
        findings = NumberedFindings(item->GetErrorMsg());
        const std::vector<std::string> values = CellRecordValues(item->GetExcelContent());
        for (size_t j = 0; j < values.size() && j < cells.size(); ++j) cells[j] = values[j];
        return true;
    };
    return WriteExportSheet(sheet, info->GetFileName(), *progress, *FErrorInfo);
}

}  // namespace kv
