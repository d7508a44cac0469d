// One filing written into a copy of the export template: the head's cells,
// the tax office's filing number in the heading, one sheet row a person.
#include "f_ARU_YHBA_ExportBook.h"
#include "f_ARU_YHBA_KJCGZHXJManager.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kExportTemplate = "科技成果转化现金奖励导出模板.xlsx";
constexpr const char* kNumberLabel = "备案编号（主管税务机关填写）";
// The template's sample detail rows, replaced by the filing's rows.
constexpr int kFirstRow = 11;
constexpr int kLastSampleRow = 17;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

int TARU_YHBA_KJCGZHXJJLBAManager::ExportObject(IARU_YHBA_KJCGZHXJJLBASBInfo* head, const std::string& fileName) {
    KV_TRACE("TARU_YHBA_KJCGZHXJJLBAManager.ExportObject");
    try {
        if (!head) return -1;
        IPtr<IExcelService> excel = GetGlobalExcelService();
        IPtr<IExcelCells> sheet = OpenYHBAExportTemplate(*excel, kExportTemplate, *FLastError);
        if (!sheet) return -1;
        WriteHead(*sheet, *head);
        WriteRows(*sheet, *head->GetItems());
        return SaveYHBAExport(*excel, fileName, *FLastError) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("ExportObject", e);
    }
}

void TARU_YHBA_KJCGZHXJJLBAManager::WriteHead(IExcelCells& sheet, IARU_YHBA_KJCGZHXJJLBASBInfo& head) {
    if (!head.GetBABH().empty()) {
        std::string heading = sheet.GetCellText(0, 1);
        ReplaceAll(heading, std::string(kNumberLabel) + std::string(15, ' '), kNumberLabel + head.GetBABH());
        sheet.SetCellText(0, 1, heading);
    }
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    std::string name;
    sheet.SetCellText(2, 3, agent ? agent->GetKJYWRMC() : std::string());
    sheet.SetCellText(4, 3, agent ? agent->GetKJYWRBM() : std::string());
    GetKJYWRLXName(head.GetKJYWRLX(), name);
    sheet.SetCellText(6, 3, name);
    sheet.SetCellText(2, 5, head.GetKJCGMC());
    GetKJCGLXName(head.GetKJCGLX(), name);
    sheet.SetCellText(4, 5, name);
    sheet.SetCellText(6, 5, head.GetFZBM());
    sheet.SetCellText(11, 5, head.GetKJCGZSBH());
    GetZHFSName(head.GetZHFS(), name);
    sheet.SetCellText(2, 7, name);
    sheet.SetCellText(4, 7, head.GetJSHTDJJG());
    sheet.SetCellText(7, 7, head.GetJSHTBH());
    sheet.SetCellText(11, 7, head.GetJSHTXMMC());
    sheet.SetCellNumber(2, 8, head.GetQDZHSRJE().ToDouble());
    sheet.SetCellText(4, 8, head.GetQDZHSRSJ());
    sheet.SetCellText(7, 8, head.GetGSJGWJWH());
    sheet.SetCellText(11, 8, head.GetGSJGWJMC());
}

void TARU_YHBA_KJCGZHXJJLBAManager::WriteRows(IExcelCells& sheet, IARU_YHBA_KJCGZHXJJLBAItems& rows) {
    const int count = rows.GetCount();
    // Put in above the samples, the rows look like them.
    if (count > 0 && !sheet.InsertRowsLike(kFirstRow, count, kFirstRow))
        throw Exception("科技人员过多，超出Excel工作表的行数。");
    sheet.DeleteRows(kFirstRow + count, kLastSampleRow + count);
    IPtr<IZZLXCodeDict> codes = GetZZLXCodeDict();
    for (int i = 0; i < count; ++i) {
        IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = rows.GetXJJLItem(i);
        IPtr<INsrItem> nsr = row->GetNsr();
        const int at = kFirstRow + i;
        sheet.SetCellInteger(0, at, i + 1);
        sheet.SetCellText(1, at, nsr->GetXM());
        sheet.SetCellText(2, at, codes->GetNameByCode(nsr->GetZZLX()).Text());
        sheet.MergeCells(3, at, 4, at);
        sheet.SetCellText(3, at, nsr->GetZZHM());
        sheet.MergeCells(5, at, 7, at);
        sheet.SetCellNumber(5, at, row->GetXJJLJE().ToDouble());
        sheet.MergeCells(8, at, 11, at);
        sheet.SetCellText(8, at, row->GetXJJLHQSJ());
    }
}

}  // namespace kv
