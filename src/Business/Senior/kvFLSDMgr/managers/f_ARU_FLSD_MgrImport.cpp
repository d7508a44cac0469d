// The income-item manager's Excel import through the clerk's column
// mapping: each data row made a record of the kind, filled from the mapped
// cells, given its person, calculated and checked, into the records that
// can be saved or those with errors; importing again reads only the rows
// that failed.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "f_ARU_FLSD_MgrImpl.h"
#include "f_IncomeExcel.h"
#include "f_TaxItemCommon.h"
#include "f_TaxItemFindings.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr const char* kTwice = "模板中该人员存在多条数据，请检查后重新导入。";

// Sheet rows count from 0; the numbers shown are one more.
std::string Shown(int row) { return IntToStr(int64_t(row + 1)); }

// An import error of the row on the property, unless the property has one.
void AddRowError(IARU_FLSD_TaxItem& item, int row, const std::string& message, const std::string& prop) {
    json log = ReadFindings(item.GetErrorMsg());
    for (const json& e : log)
        if (e.is_object() && e.value("PropName", std::string()) == prop) return;
    log.push_back({{"RowId", row + 1}, {"ErrorMsg", message}, {"PropName", prop}, {"Type", "Error"}});
    item.SetErrorMsg(log.dump(-1, ' ', false, json::error_handler_t::replace));
}

void RemoveFindings(IARU_FLSD_TaxItem& item, const char* type) {
    if (item.GetErrorMsg().empty()) return;
    json kept = json::array();
    for (const json& e : ReadFindings(item.GetErrorMsg()))
        if (!e.is_object() || e.value("Type", std::string()) != type) kept.push_back(e);
    item.SetErrorMsg(kept.dump(-1, ' ', false, json::error_handler_t::replace));
}

int SheetRowOf(IARU_FLSD_TaxItem& item) { return std::max(0, CellRecordRow(item.GetExcelContent())); }

// Each record's sheet row read once: the cells are a JSON text.
void SortBySheetRow(IARU_FLSD_TaxItems& list) {
    std::vector<std::pair<int, IPtr<IARU_FLSD_TaxItem>>> all;
    all.reserve(size_t(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i) {
        IPtr<IARU_FLSD_TaxItem> r = list.GetTaxItem(i);
        all.emplace_back(SheetRowOf(*r), r);
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    list.Clear();
    for (const auto& entry : all) list.AddTaxItem(entry.second.get());
}

}  // namespace

// The state of one mapped import.
struct TARU_FLSD_TaxItemManager::TMappedImport {
    TMappedImport(IExcelCells& cells, IExcelColumnInfoRecs& mapping, IARU_FLSD_TaxItems& ok, IARU_FLSD_TaxItems& errors)
        : Cells(cells), Mapping(mapping), Ok(ok), Errors(errors), Keys(FindImportKeyColumns(mapping)) {}
    IExcelCells& Cells;
    IExcelColumnInfoRecs& Mapping;
    IARU_FLSD_TaxItems& Ok;
    IARU_FLSD_TaxItems& Errors;
    TImportKeyColumns Keys;
    std::vector<std::string> Lines;
    std::unordered_set<std::string> Seen;
    IPtr<ISDXMCodeDict> Items = GetCodeDictService()->GetSDXMCodeDict();
    IPtr<IZZLXCodeDict> Types = GetCodeDictService()->GetZZLXCodeDict();
    IPtr<IARU_FLSD_CalcRun> Run = New<TARU_FLSD_CalcRun>();

    std::string Cell(int col, int row) { return col < 0 ? std::string() : Cells.GetCellText(col, row); }
    std::string RoleCaption() {
        for (int k = 0; k < Mapping.Count(); ++k)
            if (Mapping.GetItem(k)->GetColIndex() == Keys.SDXM) return WithoutStars(Mapping.GetItem(k)->GetCaption());
        return "所得项目";
    }
};

int TARU_FLSD_TaxItemManager::ImportExcelObjects(const std::string& fileName, IARU_FLSD_TaxItems* okList,
                                                 IARU_FLSD_TaxItems* errorList, IExcelColumnInfoRecs* mapping,
                                                 std::string& rowMap, IProgressView* progress) {
    KV_TRACE("TARU_FLSD_TaxItemManager.ImportExcelObjects");
    try {
        FLastError->Clear();
        if (!okList || !errorList || !mapping) throw Exception("导入参数不完整。");
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoImportExcelObjects(fileName, *okList, *errorList, *mapping, rowMap, *view);
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.ImportExcelObjects", e);
    }
}

int TARU_FLSD_TaxItemManager::DoImportExcelObjects(const std::string& fileName, IARU_FLSD_TaxItems& okList,
                                                   IARU_FLSD_TaxItems& errorList, IExcelColumnInfoRecs& mapping,
                                                   std::string& rowMap, IProgressView& progress) {
    KV_TRACE("TARU_FLSD_TaxItemManager.DoImportExcelObjects");
    try {
        TProgressScope scope(progress, "正在导入数据，请稍候...", 100, "进度");
        TImportWorkbook book;
        IPtr<IExcelCells> cells = book.Open(fileName, 1, *FLastError);
        if (!cells) return -1;
        if (!RequiredColumnsAssigned(*FColunms, mapping))
            return FLastError->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行信息填写。"), -1;
        TMappedImport in(*cells, mapping, okList, errorList);
        if (in.Keys.ZZLX < 0)
            return FLastError->SetError(2002021, Format("[%s]为必导入列，请重新选择。", {"证件类型"})), -1;
        if (in.Keys.ZZHM < 0)
            return FLastError->SetError(2002021, Format("[%s]为必导入列，请重新选择。", {"证件号码"})), -1;

        const std::vector<int> rows = RowsToRead(in, rowMap, progress);
        progress.SetMax(int(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            progress.SetPosition(int(i) + 1);
            progress.ProcessMessages();
            if (!ImportMappedRow(in, rows[i])) return -1;
        }
        SortBySheetRow(okList);
        if (!FCheckRepeatNsr) SortBySheetRow(errorList);
        rowMap = JoinRowList(in.Lines);
        FLastError->Clear();
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_TaxItemManager.DoImportExcelObjects", e);
    }
}

// A first import reads the rows below the header row; again, the rows of
// the records that failed, whose list is emptied for them.
std::vector<int> TARU_FLSD_TaxItemManager::RowsToRead(TMappedImport& in, const std::string& rowMap,
                                                      IProgressView& progress) {
    std::vector<int> rows;
    if (rowMap.empty()) {
        rows = SheetRowsToImport(in.Cells, {in.Keys.ZZLXHead, in.Keys.ZZHMHead, in.Keys.SDXMHead}, in.Lines, progress);
    } else {
        in.Lines = SplitRowList(rowMap);
        if (in.Ok.GetCount() == 0) std::fill(in.Lines.begin(), in.Lines.end(), std::string());
        progress.SetMax(in.Errors.GetCount());
        for (int i = 0; i < in.Errors.GetCount(); ++i) {
            progress.SetPosition(i + 1);
            progress.ProcessMessages();
            const int shown = FirstFindingRow(in.Errors.GetTaxItem(i)->GetErrorMsg());
            if (shown >= 1) rows.push_back(shown - 1);
        }
        in.Errors.Clear();
    }
    if (in.Lines.size() < size_t(in.Cells.GetRowCount())) in.Lines.resize(size_t(in.Cells.GetRowCount()));
    progress.ProcessMessages();
    return rows;
}

// False when the import stops, the reason in the last error.
bool TARU_FLSD_TaxItemManager::ImportMappedRow(TMappedImport& in, int r) {
    const std::string itemText = Trim(in.Cell(in.Keys.SDXM, r));
    const std::string code = itemText.empty() ? std::string() : in.Items->GetCodeByName(itemText).Text();
    if (code.empty()) {
        FLastError->SetError(1, itemText.empty() ? Format("[%s]为空，不能导入！", {in.RoleCaption()})
                                                 : Format("不支持的所得项目[%s]！", {itemText}));
        return false;
    }
    if (!IsKindSDXM(code)) {
        FLastError->SetError(1, Format("不支持的所得项目[%s]！", {in.Items->GetNameByCode(code).Text()}));
        return false;
    }
    IPtr<IARU_FLSD_TaxItem> item;
    if (DoNewTaxItem(item, code) != 0 || !item) return false;
    item->SetTagValue(kTagEditState, "3");
    item->SetTagValue(kTagSaveType, "INSERT");
    const std::string number = Trim(in.Cell(in.Keys.ZZHM, r));
    if (number.empty()) return true;
    const std::string key =
        Format("%s_%s", {in.Types->GetCodeByName(Trim(in.Cell(in.Keys.ZZLX, r))).Text(), number});
    item->SetExcelContent(CellRecordsOfRow(in.Cells, r, in.Mapping));
    if (code == in.Items->GetDM0708()) {
        AddRowError(*item, r, Format("不支持的所得项目[%s]！", {in.Items->GetNameByCode(code).Text()}), "SDXM");
        in.Errors.AddTaxItem(item.get());
        return true;
    }
    if (!FillMappedCells(in, *item, r) || UpdateNsrInfo(key, item.get(), false, 0, r + 1) != 0) {
        in.Errors.AddTaxItem(item.get());
        return true;
    }
    if (item->CalcTaxIn(in.Run.get()) != 0) {
        AddRowError(*item, r, item->GetLastError()->GetErrorMsg(), "XM");
        in.Errors.AddTaxItem(item.get());
        return true;
    }
    std::string caption;
    int check = VerifyObjectIn(item.get(), in.Run.get(), caption, "EXCEL_ROW=" + Shown(r) + ";");
    if (MarkDuplicatePerson(in, *item, r) != 0) check = -1;
    in.Seen.insert(item->GetZZLX() + "_" + item->GetZZHM());
    if (check == -1) {
        // An error sends the row back whatever hints came with it.
        RemoveFindings(*item, "Hint");
        in.Errors.AddTaxItem(item.get());
        return true;
    }
    in.Lines[size_t(r)] = item->GetNSRID();
    in.Ok.AddTaxItem(item.get());
    return true;
}

// The mapped cells written into the record, each on its own: a bad cell
// gets its error on its own column and the row's other cells are still
// read; false when a cell failed.
bool TARU_FLSD_TaxItemManager::FillMappedCells(TMappedImport& in, IARU_FLSD_TaxItem& item, int r) {
    bool passed = true;
    const std::string sdyf = item.GetSDYF();
    for (int k = 0; k < in.Mapping.Count(); ++k) {
        IPtr<IExcelColumnInfoRec> entry = in.Mapping.GetItem(k);
        if (entry->GetColIndex() < 0) continue;
        const int column = FColunms->IndexOfCaption(WithoutStars(entry->GetCaption()));
        if (column < 0) continue;
        IPtr<IColumnInfo> info = FColunms->GetItem(column);
        std::string refusal;
        if (TakeImportedCell(item, *info, Trim(in.Cell(entry->GetColIndex(), r)), sdyf, refusal)) continue;
        AddRowError(item, r, refusal, entry->GetPropName());
        passed = false;
    }
    return passed;
}

bool TARU_FLSD_TaxItemManager::TakeImportedCell(IARU_FLSD_TaxItem& item, IColumnInfo& column, const std::string& text,
                                                const std::string& sdyf, std::string& refusal) {
    std::string value;
    if (!FLSDCellValue(column, item.GetSDXM(), text, value)) return refusal = "数据格式不正确", false;
    try {
        return SetImportedCell(item, column, value, sdyf, [&] { return ParseColumnText(item, column, value); },
                               refusal);
    } catch (const std::exception& e) {
        refusal = e.what();
        return false;
    }
}

// With CheckRepeatNsr a person met before fails on both rows: -1.
int TARU_FLSD_TaxItemManager::MarkDuplicatePerson(TMappedImport& in, IARU_FLSD_TaxItem& item, int r) {
    if (!FCheckRepeatNsr || !in.Seen.count(item.GetZZLX() + "_" + item.GetZZHM())) return 0;
    bool found = false;
    const std::string nsrid = item.GetNSRID();
    if (const int at = in.Errors.IndexOfNSRID(nsrid); at >= 0) {
        IPtr<IARU_FLSD_TaxItem> other = in.Errors.GetTaxItem(at);
        other->AddVerifyInfo("", kTwice, false, Shown(SheetRowOf(*other)));
        item.AddVerifyInfo("", kTwice, false, Shown(r));
        found = true;
    }
    if (const int at = in.Ok.IndexOfNSRID(nsrid); at >= 0) {
        IPtr<IARU_FLSD_TaxItem> other = in.Ok.GetTaxItem(at);
        const int row = SheetRowOf(*other);
        other->AddVerifyInfo("", kTwice, false, Shown(row));
        in.Errors.AddTaxItem(other.get());
        in.Ok.Delete(at);
        if (size_t(row) < in.Lines.size()) in.Lines[size_t(row)].clear();
        in.Lines[size_t(r)].clear();
        item.AddVerifyInfo("", kTwice, false, Shown(r));
        found = true;
    }
    return found ? -1 : 0;
}

}  // namespace kv
