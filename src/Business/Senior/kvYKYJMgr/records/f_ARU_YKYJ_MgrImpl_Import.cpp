// The base manager's Excel import of income rows and the kind's import
// template.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>

#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_CodeDictIntf.h"
#include "f_SheetImport.h"
#include "f_ExcelServiceIntf.h"
#include "f_PersonsMet.h"
#include "f_SubAppInfoIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using json = nlohmann::json;

json Entries(const std::string& text) {
    json j = json::parse(text.empty() ? "[]" : text, nullptr, false);
    return j.is_array() ? j : json::array();
}

std::string Compact(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// The first message per property wins.
void AddImportError(IARU_YKYJ_TaxItem& item, const std::string& prop, const std::string& msg, int rowId) {
    json entries = Entries(item.GetErrorMsg());
    for (const json& e : entries)
        if (e.is_object() && e.value("PropName", "") == prop) return;
    entries.push_back({{"RowId", rowId}, {"ErrorMsg", msg}, {"PropName", prop}, {"Type", "Error"}});
    item.SetErrorMsg(Compact(entries));
}

// The errors of findings on properties that bad has no message for, after bad.
json WithOtherFindings(json bad, const json& findings) {
    std::unordered_set<std::string> named;
    for (const json& e : bad)
        if (e.is_object()) named.insert(e.value("PropName", ""));
    for (const json& e : findings)
        if (e.is_object() && e.value("Type", "") == "Error" && named.insert(e.value("PropName", "")).second)
            bad.push_back(e);
    return bad;
}

// The worksheet row a record was read from (its first cell record); 0 when none.
int RecordRow(IARU_YKYJ_TaxItem& item) {
    const auto* own = dynamic_cast<const TARU_YKYJ_TaxItem*>(&item);
    return std::max(0, own ? own->ExcelRow() : CellRecordRow(item.GetExcelContent()));
}

void KeepRowCells(IARU_YKYJ_TaxItem& item, const TRowCells& cells) {
    if (auto* own = dynamic_cast<TARU_YKYJ_TaxItem*>(&item)) own->SetExcelCells(cells);
    else item.SetExcelContent(cells.Text());
}

}  // namespace

bool TARU_YKYJ_TaxItemManager::DeductionsLocked() {
    if (FSDXM != kSDXM_GZXJ) return false;
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    IPtr<IARU_DeclareInfo> info = declare ? declare->GetDeclareInfo() : nullptr;
    return info && info->GetSBLX() == 1 && declare->IsDeclaredNextSDYF(info.get()) == 1;
}

int TARU_YKYJ_TaxItemManager::ImportExcelObjects(const std::string& fileName, IARU_YKYJ_TaxItems* items,
                                                 IARU_YKYJ_TaxItems* errorItems, IExcelColumnInfoRecs* columns,
                                                 std::string& rowIds, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.ImportExcelObjects");
    try {
        FErrorInfo->Clear();
        if (!FInitialized && Init() != 0) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TDeductionCasesOfYear cases(AgentID(), DeclareYear());
        return DoImportExcelObjects(fileName, items, errorItems, columns, rowIds, view.get());
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.ImportExcelObjects", e);
    }
}

// One workbook's import: the rows to read, a record of each row with its
// cells, its person and its checks, then the accepted records in the order
// of their rows. rowIds is the row list: one line a sheet row, the accepted
// record's NSRID or empty; an import again of an earlier import's refused
// rows starts from it.
class TARU_YKYJ_TaxItemManager::TExcelImport {
public:
    TExcelImport(TARU_YKYJ_TaxItemManager& owner, IARU_YKYJ_TaxItems& items, IARU_YKYJ_TaxItems& errorItems,
                 IExcelColumnInfoRecs& assigned, std::string& rowIds, IProgressView& progress)
        : owner_(owner), items_(items), errorItems_(errorItems), assigned_(assigned), rowIds_(rowIds),
          progress_(progress) {}

    // The workbook opened, the template and its key columns checked; false
    // with the reason in the owner's error.
    bool Open(IExcelService& excel, const std::string& fileName);
    void ListRows();
    void ReadRecords();
    // Every cell is read: the workbook goes before the lists are ordered.
    void CloseWorkbook(IExcelService& excel);
    void OrderAccepted();
    void WriteRowList() { rowIds_ = JoinRowList(lines_); }

private:
    // What the cells of a row told beside the record they were written into.
    struct TCellsRead {
        bool InError = false, EmptyLJSRE = false, EmptyYKJSE = false;
        // "|" and each property written followed by "|".
        std::string Changed = "|";
    };

    std::string Cell(int col, int row) { return col < 0 ? std::string() : cells_->GetCellText(col, row); }
    std::string& LineOf(int row);
    // An import again: the rows the refused records name.
    void ListRefusedRows();

    void ReadRow(int r);
    // The income item of the row; false when the row is refused for it.
    bool IncomeItemOf(int r, std::string& code);
    // A record of the default item with the refusal on its income item.
    void RefuseIncomeItem(int r, const char* refusal);
    // Every cell is read on its own: a bad one is named on its own column
    // and the row's other cells are still checked.
    TCellsRead ReadCells(IARU_YKYJ_TaxItem& item, const std::string& code, int r);
    // False with the refusal on the record.
    bool StoreCell(IARU_YKYJ_TaxItem& item, IColumnInfo& column, IExcelColumnInfoRec& assignment,
                   const std::string& prop, const std::string& text, int r);
    // A row with bad cells: its other findings (its person, its amounts)
    // are named beside its bad cells, whose own messages come first.
    void RefuseBadCells(IARU_YKYJ_TaxItem& item, const std::string& personKey, int r);
    // A person met before in the workbook: every row of the person refused.
    // False for a person met first.
    bool RefuseRepeatedPerson(IARU_YKYJ_TaxItem& item, int r);
    // The record's hints go to the log; true when errors remain.
    bool KeepErrorsOnly(IARU_YKYJ_TaxItem& item);
    // The accepted records in the order of the row list.
    void MoveIntoRowOrder();
    static void SortByRow(IARU_YKYJ_TaxItems& list);

    TARU_YKYJ_TaxItemManager& owner_;
    IARU_YKYJ_TaxItems& items_;
    IARU_YKYJ_TaxItems& errorItems_;
    IExcelColumnInfoRecs& assigned_;
    std::string& rowIds_;
    IProgressView& progress_;

    IPtr<IExcelCells> cells_;
    TImportKeyColumns key_;
    std::vector<std::string> lines_;
    std::vector<int> rows_;

    bool locked_ = false, handles0110_ = false, handles0109_ = false;
    IPtr<IZZLXCodeDict> zzlxDict_;
    IPtr<ISDXMCodeDict> sdxmDict_;
    std::string sdyf_;
    std::optional<TPersonsMet> persons_;
};

int TARU_YKYJ_TaxItemManager::DoImportExcelObjects(const std::string& fileName, IARU_YKYJ_TaxItems* items,
                                                   IARU_YKYJ_TaxItems* errorItems, IExcelColumnInfoRecs* columns,
                                                   std::string& rowIds, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.DoImportExcelObjects");
    progress->Start("正在导入数据，请稍候...", 100, "进度");
    TProgressGuard guard{progress};
    try {
        if (!items || !errorItems || !columns) throw Exception("导入参数不完整。");
        IPtr<IExcelService> excel = GetGlobalExcelService();
        TExcelImport run(*this, *items, *errorItems, *columns, rowIds, *progress);
        if (!run.Open(*excel, fileName)) return -1;
        run.ListRows();
        run.ReadRecords();
        run.CloseWorkbook(*excel);
        run.OrderAccepted();
        run.WriteRowList();
        progress->SetPosition(progress->GetMax());
        progress->ProcessMessages();
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManager.DoImportExcelObjects", e);
        FErrorInfo->SetError(1000001, e.what());
        return -1;
    }
}

std::string& TARU_YKYJ_TaxItemManager::TExcelImport::LineOf(int row) { return RowLine(lines_, row); }

bool TARU_YKYJ_TaxItemManager::TExcelImport::Open(IExcelService& excel, const std::string& fileName) {
    cells_ = OpenImportWorkbook(excel, fileName, *owner_.FErrorInfo);
    if (!cells_) return false;
    if (!RequiredColumnsAssigned(*owner_.FColumnInfos, assigned_)) {
        owner_.FErrorInfo->SetError(1, "您选择的文件非系统模板，请下载系统导入模板进行信息填写。");
        return false;
    }
    key_ = FindImportKeyColumns(assigned_);
    if (key_.ZZLX < 0 || key_.ZZHM < 0) {
        owner_.FErrorInfo->SetError(2002021,
                                    Format("[%s]为必导入列，请重新选择。", {key_.ZZLX < 0 ? "证件类型" : "证件号码"}));
        return false;
    }
    return true;
}

void TARU_YKYJ_TaxItemManager::TExcelImport::ListRows() {
    if (rowIds_.empty())
        rows_ = SheetRowsToImport(*cells_, {key_.ZZLXHead, key_.ZZHMHead, key_.SDXMHead}, lines_, progress_);
    else
        ListRefusedRows();
}

void TARU_YKYJ_TaxItemManager::TExcelImport::ListRefusedRows() {
    lines_ = SplitRowList(rowIds_);
    if (items_.GetCount() == 0)
        for (auto& l : lines_) l.clear();
    progress_.SetMax(errorItems_.GetCount());
    progress_.SetPosition(0);
    for (int i = 0; i < errorItems_.GetCount(); ++i) {
        progress_.SetPosition(i + 1);
        progress_.ProcessMessages();
        const int row = FirstFindingRow(errorItems_.GetTaxItem(i)->GetErrorMsg());
        if (row > 0) rows_.push_back(row - 1);
    }
    errorItems_.Clear();
}

void TARU_YKYJ_TaxItemManager::TExcelImport::ReadRecords() {
    locked_ = owner_.DeductionsLocked();
    zzlxDict_ = GetCodeDictService()->GetZZLXCodeDict();
    sdxmDict_ = GetCodeDictService()->GetSDXMCodeDict();
    handles0110_ = owner_.SupportsSDXM(kSDXM_NJLQ);
    handles0109_ = owner_.SupportsSDXM(kSDXM_GQJL);
    persons_.emplace(owner_.FSingleRowPerPerson ? rows_.size() : 0);
    sdyf_ = owner_.DeclareSDYF();
    ReadRowsOnce(rowIds_.empty() ? cells_.get() : nullptr, rows_, progress_, [this](int r) { ReadRow(r); });
}

void TARU_YKYJ_TaxItemManager::TExcelImport::ReadRow(int r) {
    std::string code;
    if (!IncomeItemOf(r, code)) return;
    IPtr<IARU_YKYJ_TaxItem> item;
    if (owner_.NewTaxItem(item, code) != 0 || !item) {
        // An income item the manager does not handle is the row's fault.
        RefuseIncomeItem(r, "所得项目选择错误，请检查。");
        return;
    }
    item->SetTagValue("EDITSTATE", "3");
    item->SetTagValue("SAVETYPE", "INSERT");
    const std::string zzlx = zzlxDict_->GetCodeByName(Trim(Cell(key_.ZZLX, r))).Text();
    const std::string zzhm = Trim(Cell(key_.ZZHM, r));
    const std::string personKey = zzlx + "_" + zzhm;
    KeepRowCells(*item, TRowCells::OfRow(*cells_, r, assigned_));

    const TCellsRead read = ReadCells(*item, code, r);
    if (locked_ && !item->TagValueExists("FIELDFILTER")) item->SetTagValue("FIELDFILTER", "LJZXFJKC");
    item->SetTagValue("COL_USERCHANGE", read.Changed);
    if (read.InError) {
        RefuseBadCells(*item, personKey, r);
        return;
    }
    item->SetErrorMsg("");
    // A row without ID number reaches the person look-up, which reports it.
    if (owner_.UpdateNsrInfo(personKey, item.get(), false, 0, r + 1) != 0) {
        errorItems_.AddTaxItem(item.get());
        return;
    }
    if (code == kSDXM_GQJL && read.EmptyLJSRE && read.EmptyYKJSE) {
        if (IPtr<IARU_YKYJ_TaxItemGQJL> gqjl = Supports<IARU_YKYJ_TaxItemGQJL>(item.get())) {
            gqjl->LoadPreMonthLJSRE();
            gqjl->LoadPreMonthYKJSE();
        }
    }
    owner_.DoImportRow(item.get());
    item->Calc("SAVETYPE=IMPORT_EXCEL;");
    const int verified = item->Verify(IntToStr(r + 1));
    const bool duplicate = owner_.FSingleRowPerPerson && RefuseRepeatedPerson(*item, r);
    if ((verified == -1 || duplicate) && KeepErrorsOnly(*item)) {
        errorItems_.AddTaxItem(item.get());
        return;
    }
    LineOf(r) = item->GetNSRID();
    items_.AddTaxItem(item.get());
}

bool TARU_YKYJ_TaxItemManager::TExcelImport::IncomeItemOf(int r, std::string& code) {
    const std::string& kind = owner_.FSDXM;
    if (kind == kSDXM_GZXJ) {
        code = kSDXM_GZXJ;
    } else if (kind == "0400" || kind == kSDXM_YBLWBC || kind == kSDXM_BXYXYYJ) {
        const std::string text = Trim(Cell(key_.SDXM, r));
        code = key_.SDXM < 0 || text.empty() ? std::string() : sdxmDict_->GetCodeByName(text).Text();
        const char* refusal = code.empty()                ? "所得项目不能为空。"
                              : !owner_.SupportsSDXM(code) ? "所得项目选择错误，请检查。"
                                                          : nullptr;
        if (refusal) {
            RefuseIncomeItem(r, refusal);
            return false;
        }
    } else if (kind == "0100") {
        const std::string text = Trim(Cell(key_.SDXM, r));
        code = text.empty() ? std::string() : sdxmDict_->GetCodeByName(text).Text();
        if (code.empty()) code = kSDXM_GZXJ;
    } else {
        code = kind;
    }
    return true;
}

void TARU_YKYJ_TaxItemManager::TExcelImport::RefuseIncomeItem(int r, const char* refusal) {
    IPtr<IARU_YKYJ_TaxItem> bad;
    if (owner_.NewTaxItem(bad, owner_.DefaultSDXM()) != 0 || !bad) throw Exception(owner_.FErrorInfo->GetErrorMsg());
    AddImportError(*bad, "SDXM", refusal, r + 1);
    errorItems_.AddTaxItem(bad.get());
}

TARU_YKYJ_TaxItemManager::TExcelImport::TCellsRead TARU_YKYJ_TaxItemManager::TExcelImport::ReadCells(
    IARU_YKYJ_TaxItem& item, const std::string& code, int r) {
    TCellsRead read;
    for (int k = 0; k < assigned_.Count(); ++k) {
        IPtr<IExcelColumnInfoRec> e = assigned_.GetItem(k);
        if (e->GetColIndex() < 0) continue;
        const int ci = owner_.FColumnInfos->IndexOfCaption(WithoutStars(e->GetCaption()));
        if (ci < 0) continue;
        IPtr<IColumnInfo> column = owner_.FColumnInfos->GetItem(ci);
        const std::string prop = column->GetPropName();
        const std::string text = Trim(Cell(e->GetColIndex(), r));
        if (text.empty()) {
            if (code == kSDXM_GQJL && prop == "LJSRE") read.EmptyLJSRE = true;
            if (code == kSDXM_GQJL && prop == "YKJSE") read.EmptyYKJSE = true;
            if (!(code == kSDXM_JCLDHTYCXBC && prop == "MSSD")) continue;
        }
        if (!StoreCell(item, *column, *e, prop, text, r)) {
            read.InError = true;
            continue;
        }
        read.Changed += prop + "|";
    }
    return read;
}

bool TARU_YKYJ_TaxItemManager::TExcelImport::StoreCell(IARU_YKYJ_TaxItem& item, IColumnInfo& column,
                                                       IExcelColumnInfoRec& assignment, const std::string& prop,
                                                       const std::string& text, int r) {
    const int type = column.GetColumnType();
    try {
        if (type != 2 && type != 3) {
            if (handles0110_ && (prop == "LQFS" || prop == "LQYY")) item.SetTagValue(prop, text);
            owner_.SetCellText(&item, &column, text, sdyf_);
            return true;
        }
        std::string rounded = "0";
        if (!text.empty() && !RoundedNumberText(text, ImportAmountDecimals(handles0109_, prop), rounded)) {
            AddImportError(item, assignment.GetPropName(), "数据格式不正确", r + 1);
            return false;
        }
        owner_.SetCellText(&item, &column, rounded, sdyf_);
        return true;
    } catch (const std::exception& ex) {
        AddImportError(item, prop, ex.what(), r + 1);
        return false;
    }
}

void TARU_YKYJ_TaxItemManager::TExcelImport::RefuseBadCells(IARU_YKYJ_TaxItem& item, const std::string& personKey,
                                                            int r) {
    const json bad = Entries(item.GetErrorMsg());
    item.SetErrorMsg("");
    if (owner_.UpdateNsrInfo(personKey, &item, false, 0, r + 1) == 0) {
        owner_.DoImportRow(&item);
        item.Calc("SAVETYPE=IMPORT_EXCEL;");
        item.Verify(IntToStr(r + 1));
    }
    item.SetErrorMsg(Compact(WithOtherFindings(bad, Entries(item.GetErrorMsg()))));
    errorItems_.AddTaxItem(&item);
}

bool TARU_YKYJ_TaxItemManager::TExcelImport::RefuseRepeatedPerson(IARU_YKYJ_TaxItem& item, int r) {
    if (!persons_->Meet(item.GetNsr().get(), item.GetZZLX() + "_" + item.GetZZHM())) return false;
    const char* msg = "模板中该人员存在多条数据，请检查后重新导入。";
    const int inErrors = errorItems_.IndexOfNSRID(item.GetNSRID());
    if (inErrors >= 0) {
        IPtr<IARU_YKYJ_TaxItem> earlier = errorItems_.GetTaxItem(inErrors);
        earlier->AddVerifyInfo("", msg, IntToStr(RecordRow(*earlier) + 1), false, false);
    }
    const int inItems = items_.IndexOfNSRID(item.GetNSRID());
    if (inItems >= 0) {
        IPtr<IARU_YKYJ_TaxItem> earlier = items_.GetTaxItem(inItems);
        const int row = RecordRow(*earlier);
        earlier->AddVerifyInfo("", msg, IntToStr(row + 1), false, false);
        items_.Delete(inItems);
        errorItems_.AddTaxItem(earlier.get());
        LineOf(row).clear();
    }
    LineOf(r).clear();
    item.AddVerifyInfo("", msg, IntToStr(r + 1), false, false);
    return true;
}

bool TARU_YKYJ_TaxItemManager::TExcelImport::KeepErrorsOnly(IARU_YKYJ_TaxItem& item) {
    json kept = json::array();
    for (const json& e : Entries(item.GetErrorMsg()))
        if (!e.is_object() || e.value("Type", "") != "Hint") kept.push_back(e);
        else LogError("[TARU_YKYJ_TaxItemManager.DoImportExcelObjects]" + e.value("ErrorMsg", std::string()));
    item.SetErrorMsg(Compact(kept));
    return item.GetErrorMsg() != "[]";
}

void TARU_YKYJ_TaxItemManager::TExcelImport::CloseWorkbook(IExcelService& excel) {
    cells_ = nullptr;
    excel.Close();
}

void TARU_YKYJ_TaxItemManager::TExcelImport::OrderAccepted() {
    if (owner_.FSingleRowPerPerson) {
        MoveIntoRowOrder();
        return;
    }
    for (IARU_YKYJ_TaxItems* list : {&items_, &errorItems_}) SortByRow(*list);
}

void TARU_YKYJ_TaxItemManager::TExcelImport::MoveIntoRowOrder() {
    int pos = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i % 100 == 0) progress_.ProcessMessages();
        if (lines_[i].empty()) continue;
        const int j = items_.IndexOfNSRID(lines_[i]);
        if (j < 0) continue;
        if (j != pos) {
            IPtr<IARU_YKYJ_TaxItem> moved = items_.GetTaxItem(j);
            IPtr<IARU_YKYJ_TaxItem> copy;
            if (owner_.NewTaxItem(copy, moved->GetSDXM()) == 0 && copy) {
                copy->AssignFrom(moved.get());
                items_.Delete(j);
                items_.InsertTaxItem(pos, copy.get());
            }
        }
        ++pos;
    }
}

void TARU_YKYJ_TaxItemManager::TExcelImport::SortByRow(IARU_YKYJ_TaxItems& list) {
    std::vector<IPtr<IARU_YKYJ_TaxItem>> sorted;
    for (int i = 0; i < list.GetCount(); ++i) sorted.push_back(list.GetTaxItem(i));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const IPtr<IARU_YKYJ_TaxItem>& a, const IPtr<IARU_YKYJ_TaxItem>& b) {
                         return RecordRow(*a) < RecordRow(*b);
                     });
    list.Clear();
    for (auto& rec : sorted) list.AddTaxItem(rec.get());
}

std::string TARU_YKYJ_TaxItemManager::GetTempletFileName() {
    return GetGlobalSubAppInfo()->GetHelpPath() + "zy/" + TemplateName() + ".xlsx";
}

int TARU_YKYJ_TaxItemManager::DownLoadTemplet() {
    KV_TRACE("TARU_YKYJ_TaxItemManager.DownLoadTemplet");
    try {
        switch (DownloadTemplate(GetTempletFileName(), GetCaption())) {
        case TTemplateDownload::Missing: GetGlobalUIService()->ShowInfo("模板文件不存在！"); return -1;
        case TTemplateDownload::Refused: return -1;
        default: return 0;
        }
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.DownLoadTemplet", e);
    }
}

}  // namespace kv
