#include "f_ReportFillLogic.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ColumnSetIntf.h"
#include "f_DKDJPublics.h"
#include "f_SysConfigIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_WorkNumberOrder.h"
#include "f_YKYJViewServices.h"

namespace kv {
namespace {

constexpr const char* kContinuousLabourFunc = "06-02-06-00";

// The entries that a filed month turns off.
constexpr const char* kLockedKeys[] = {"M_Add",         "M_AddHZ",  "M_ImportFile", "M_Del",        "M_EditCol",
                                       "M_MonthDelete", "M_SYJKBX", "M_SYYLBX",     "M_BatchDelete"};
// The entries that need rows.
constexpr const char* kRowKeys[] = {"M_Del",         "M_EditCol",       "M_MonthDelete",
                                    "M_BatchDelete", "M_ExportCurPage", "M_ExportAll"};

bool SameKey(const std::string& a, const std::string& b) { return CompareText(a, b) == 0; }

// The whole text as a number; false for anything else.
bool ParseInt(const std::string& text, long& value) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    value = std::strtol(t.c_str(), &end, 10);
    return end && *end == '\0';
}

bool IsInsuranceKind(TSDXMKind k) {
    return k == TSDXMKind::GZXJ || k == TSDXMKind::LWBC || k == TSDXMKind::AccumulateLWBC || k == TSDXMKind::NJLQ;
}

// One record's sort key, read once.
struct TSortKey {
    std::string Text;
    Currency Number;
    bool IsNumber = false;
    IARU_YKYJ_TaxItem* Item = nullptr;
};

// Amounts as numbers, the rest as text.
int CompareKeys(const TSortKey& a, const TSortKey& b) {
    if (a.IsNumber && b.IsNumber) return a.Number < b.Number ? -1 : (b.Number < a.Number ? 1 : 0);
    return CompareText(a.Text, b.Text);
}

// One record's work number in its sort key, made once a sort: a view of the
// text as shown (or of its copy in the code page) and the record's place in
// the range, small so that the sort's merges move little.
struct TWorkNumberKey {
    const char* Key = nullptr;
    uint32_t Size = 0;
    uint32_t At = 0;
    std::string_view View() const { return {Key, Size}; }
};

}  // namespace

bool TReportFillLogic::KindOf(const std::string& sdxm, const std::string& nbFuncCode, TSDXMKind& kind) {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    const std::pair<std::string, TSDXMKind> kinds[] = {
        {d->GetDM0101(), TSDXMKind::GZXJ},        {d->GetDM0500(), TSDXMKind::GCSD},
        {d->GetDM0600(), TSDXMKind::TXQSYFSD},    {d->GetDM0103(), TSDXMKind::QNJ},
        {d->GetDM0110(), TSDXMKind::NJLQ},        {d->GetDM0108(), TSDXMKind::JCLDHTYCXBC},
        {d->GetDM0112(), TSDXMKind::YQFZRSR},     {d->GetDM0111(), TSDXMKind::TQTX},
        {d->GetDM0109(), TSDXMKind::GQJL},        {d->GetDM0113(), TSDXMKind::DWDJXZGSF},
        {d->GetDM0107(), TSDXMKind::NTBC},        {d->GetDM0114(), TSDXMKind::SSDYXSYYLJ},
    };
    if (sdxm == d->GetDM0400()) {
        kind = nbFuncCode == kContinuousLabourFunc ? TSDXMKind::AccumulateLWBC : TSDXMKind::LWBC;
        return true;
    }
    for (const auto& [code, k] : kinds)
        if (!code.empty() && sdxm == code) {
            kind = k;
            return true;
        }
    return false;
}

bool TReportFillLogic::Open(const std::string& params) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string sdxm = funcs->GetParamValue(params, "SDXM");
    nbFuncCode_ = funcs->GetParamValue(params, "NbFuncCode");
    long main = 0;
    mainView_ = ParseInt(funcs->GetParamValue(params, "FYKYJMainForm"), main) ? intptr_t(main) : 0;
    TSDXMKind kind;
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    IPtr<IARU_YKYJ_TaxItemManager> manager = facade && KindOf(sdxm, nbFuncCode_, kind) ? FacadeManager(*facade, kind) : nullptr;
    if (!manager) {
        LogError("[ShowReportFillExt]所得项目[" + sdxm + "]没有对应的管理对象");
        return false;
    }
    IPtr<IARU_YKYJ_TaxItemManagerHZXM> summary;
    if (GetHZSBKTXXCodeDict()->IsItemEnabled(manager->GetSDXM())) {
        summary = facade->GetTaxItemManagerHZXM();
        if (summary) {
            summary->Init("");
            summary->SetColunms(manager->GetColunms().get());
        }
    }
    Attach(manager.get(), kind, summary.get());
    return true;
}

void TReportFillLogic::Attach(IARU_YKYJ_TaxItemManager* manager, TSDXMKind kind, IARU_YKYJ_TaxItemManagerHZXM* summary) {
    manager_ = manager;
    kind_ = kind;
    summary_ = summary;
    TYKYJViewServices& declare = YKYJViewServices();
    month_ = declare.IncomeMonth();
    filed_ = declare.DeclareState().SBBZ == 2;
    if (IPtr<IPageInfo> page = manager_ ? manager_->GetPageInfo() : nullptr; page && page->GetPageSize() > 0)
        pageSize_ = page->GetPageSize();
}

int TReportFillLogic::LoadData(const TFillQuery& q, IARU_YKYJ_TaxItems* failed) {
    TLogScope trace("TFrm_YKYJView_ReportFill.LoadData");
    try {
        IPtr<IARU_YKYJ_TaxQueryCondition> condition = manager_->GetQueryCondition();
        condition->ResetCondition(false);
        condition->SetGH(Trim(q.GH));
        condition->SetXM(Trim(q.XM));
        condition->SetZZHM(Trim(q.ZZHM));
        const int yesNo = GetSIFUCodeDict()->ParseYesNo(q.SFJCLSGL);
        condition->SetSFCJLSGL(uint8_t(yesNo < 0 ? 255 : yesNo));
        IPtr<IProgressView> progress = GetUIService()->GetProgressView();
        IPtr<IARU_YKYJ_TaxItems> items = manager_->GetTaxItems();
        if (manager_->LoadObjects(items, true, failed && !filed_, condition.get(), progress.get(), failed) == -1) {
            ShowErrorInfo("查询结果", manager_->GetLastError().get(), "关闭");
            return -1;
        }
        if (summary_) {
            IPtr<IARU_YKYJ_TaxItems> rows = summary_->GetTaxItems();
            if (summary_->LoadObjects(rows, true, condition.get(), progress.get(), 0) == -1) {
                ShowErrorInfo("查询结果", summary_->GetLastError().get(), "关闭");
                return -1;
            }
        }
        ShowGridData(true, false);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.LoadData", e);
        return -1;
    }
}

// ---- menus ----------------------------------------------------------------------------------

void TReportFillLogic::BuildMenus() {
    menus_.clear();
    IPtr<ISysConfig> config = GetGlobalSysConfig();
    if (SummaryOpen()) {
        menus_.push_back({"pc_Add", "明细申报", "M_Add"});
        menus_.push_back({"pc_Add", "汇总申报", "M_AddHZ"});
    }
    menus_.push_back({"pc_Import", "导入数据", "M_ImportFile"});
    menus_.push_back({"pc_Import", "模板下载", "M_ModuleDownload"});
    menus_.push_back({"pc_Export", "导出当页", "M_ExportCurPage"});
    menus_.push_back({"pc_Export", "导出全部", "M_ExportAll"});
    menus_.push_back({"pc_Advance", "删除", "M_Del"});
    menus_.push_back({"pc_Advance", "自定义显示列", "M_DefCol"});
    menus_.push_back({"pc_Advance", "批量修改", "M_EditCol"});
    if (config && config->GetShowZBXSYJKBX())
        menus_.push_back({"pc_Advance", "商业健康保险扣除", "M_SYJKBX", IsInsuranceKind(kind_)});
    if (config && config->GetCanSyylbxUse())
        menus_.push_back({"pc_Advance", "税延养老保险扣除", "M_SYYLBX", IsInsuranceKind(kind_)});
    menus_.push_back({"pc_Advance", "整月数据清除", "M_MonthDelete"});
    if (kind_ == TSDXMKind::GZXJ || kind_ == TSDXMKind::AccumulateLWBC)
        menus_.push_back({"pc_Advance", "批量导入删除", "M_BatchDelete"});
    IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
    if (manager_ && (manager_->SupportsSDXM(items->GetDM0101()) || manager_->SupportsSDXM(items->GetDM0402())) &&
        month_ >= "202101")
        menus_.push_back({"pc_Advance", "减除费用扣除确认", "M_Jcfykcqr"});
}

const TFillMenuEntry* TReportFillLogic::Entry(const std::string& key) const {
    for (const TFillMenuEntry& e : menus_)
        if (SameKey(e.Key, key)) return &e;
    return nullptr;
}

void TReportFillLogic::SetEntryEnabled(const std::string& key, bool enabled) {
    for (TFillMenuEntry& e : menus_)
        if (SameKey(e.Key, key)) e.Enabled = enabled;
}

void TReportFillLogic::SetEntryVisible(const std::string& key, bool visible) {
    for (TFillMenuEntry& e : menus_)
        if (SameKey(e.Key, key)) e.Visible = e.Visible && visible;
}

void TReportFillLogic::FilledMonthLock() {
    if (!filed_) {
        TYKYJViewServices& declare = YKYJViewServices();
        zxfjkcEnabled_ = !(declare.DeclareState().SBLX == 1 && declare.IsLaterMonthDeclared() == 1);
        return;
    }
    addEnabled_ = zxfjkcEnabled_ = false;
    for (const char* key : kLockedKeys) SetEntryEnabled(key, false);
}

void TReportFillLogic::FiledMonthNotice() {
    if (!filed_) return;
    GetUIService()->ShowInfo("您本月[" + GetBaseFuncs()->FormatPeriod(month_, "yyyy年MM月") +
                             "]数据已经申报，不能修改明细数据！");
}

void TReportFillLogic::ApplyMenuStates() {
    const bool rows = !source_.empty();
    for (const char* key : kRowKeys) SetEntryEnabled(key, rows);
    if (!filed_) return;
    addEnabled_ = false;
    for (const char* key : kLockedKeys) SetEntryEnabled(key, false);
}

// ---- pages ----------------------------------------------------------------------------------

int TReportFillLogic::PageSizeOf(const std::string& text) {
    long v = 0;
    return ParseInt(text, v) && v >= 1 && v <= kMaxPageSize ? int(v) : (ParseInt(text, v) && v > kMaxPageSize ? kMaxPageSize : kDefaultPageSize);
}

bool TReportFillLogic::LimitPageSizeText(std::string& text) {
    long v = 0;
    if (!ParseInt(text, v) || v <= kMaxPageSize) return false;
    GetUIService()->ShowInfo("每页最多显示10000条！");
    text = "10000";
    return true;
}

bool TReportFillLogic::SetPageSize(const std::string& text) {
    const int size = PageSizeOf(text);
    if (size == pageSize_) return false;
    pageSize_ = size;
    if (IPtr<IPageInfo> page = manager_ ? manager_->GetPageInfo() : nullptr) page->SetPageSize(size);
    if (IPtr<ISubAppInfo> app = GetGlobalSubAppInfo()) app->WriteUserIniValue("SysConfig", "PageSize", Trim(text));
    ShowGridData(true, false);
    return true;
}

int TReportFillLogic::PageCount() const { return int((source_.size() + size_t(pageSize_) - 1) / size_t(pageSize_)); }

std::string TReportFillLogic::PageInfoText() const {
    return std::to_string(source_.empty() ? 0 : pageIndex_) + "/" + std::to_string(PageCount());
}

std::string TReportFillLogic::RecordCountText() const { return "共" + std::to_string(source_.size()) + "条记录"; }

void TReportFillLogic::NextPage() {
    if (!CanNextPage()) return;
    ++pageIndex_;
    ShowGridData(false, false);
}

void TReportFillLogic::PriorPage() {
    if (!CanPriorPage()) return;
    --pageIndex_;
    ShowGridData(false, false);
}

int TReportFillLogic::PageRowCount() const {
    const int start = PageStart();
    return std::max(0, std::min(pageSize_, int(source_.size()) - start));
}

IARU_YKYJ_TaxItem* TReportFillLogic::PageRow(int index) const {
    return index < 0 || index >= PageRowCount() ? nullptr : source_[size_t(PageStart() + index)];
}

void TReportFillLogic::ShowGridData(bool resetPage, bool keepSort) {
    TLogScope trace("TFrm_YKYJView_ReportFill.ShowGridData");
    try {
        source_.clear();
        if (manager_)
            if (IPtr<IARU_YKYJ_TaxItems> items = manager_->GetTaxItems()) {
                source_.resize(size_t(std::max(0, items->GetCount())));
                source_.resize(size_t(items->PeekTaxItems(0, int(source_.size()), source_.data())));
            }
        if (summary_)
            if (IPtr<IARU_YKYJ_TaxItems> items = summary_->GetTaxItems())
                for (int i = 0; i < items->GetCount(); ++i)
                    if (IARU_YKYJ_TaxItem* item = items->GetTaxItem(i).get(); manager_->SupportsSDXM(item->GetSDXM()))
                        source_.push_back(item);
        if (resetPage || pageIndex_ > std::max(1, PageCount())) pageIndex_ = 1;
        if (keepSort && !sortField_.empty()) {
            if (pageIndex_ == 1) SortRange(0, source_.size());
            else SortRange(size_t(PageStart()), size_t(PageStart() + PageRowCount()));
        }
    } catch (const std::exception& e) {
        LogMethodError("TFrm_YKYJView_ReportFill.ShowGridData", e);
    }
    ApplyMenuStates();
    host_.GridChanged();
}

void TReportFillLogic::SortRange(size_t from, size_t to) {
    IPtr<IColumnInfos> columns = manager_->GetColunms();
    IPtr<IARU_YKYJ_ColumnTexts> texts = columns ? manager_->GetColumnTexts(columns->IndexOfPropName(sortField_)) : nullptr;
    if (sortField_ == "GH") return SortRangeByGH(from, to, texts.get());
    std::vector<std::string> shown(to - from);
    if (texts) texts->GetColumnTextsOf(source_.data() + from, to - from, shown.data());
    std::vector<TSortKey> keys;
    keys.reserve(to - from);
    for (size_t i = from; i < to; ++i) {
        TSortKey k;
        k.Item = source_[i];
        k.Text = std::move(shown[i - from]);
        k.IsNumber = Currency::TryParse(k.Text, k.Number);
        keys.push_back(std::move(k));
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const TSortKey& a, const TSortKey& b) {
        const int c = CompareKeys(a, b);
        return sortAscending_ ? c < 0 : c > 0;
    });
    for (size_t i = 0; i < keys.size(); ++i) source_[from + i] = keys[i].Item;
}

// Work numbers in the order of the host's CompareGH, each turned into its key
// once instead of at each of the sort's comparisons; the text as shown
// breaks a tie, as in the host's order.
void TReportFillLogic::SortRangeByGH(size_t from, size_t to, IARU_YKYJ_ColumnTexts* texts) {
    const std::vector<IARU_YKYJ_TaxItem*> rows(source_.begin() + std::ptrdiff_t(from), source_.begin() + std::ptrdiff_t(to));
    std::vector<std::string> shown(rows.size());  // the keys view these texts: they must not move
    if (texts) texts->GetColumnTextsOf(rows.data(), rows.size(), shown.data());
    std::deque<std::string> converted;  // keys other than the shown texts, kept in place as it grows
    std::vector<TWorkNumberKey> keys;
    keys.reserve(rows.size());
    std::string scratch;
    for (const std::string& text : shown) {
        std::string_view key = WorkNumberKey(text, scratch);
        if (!scratch.empty()) {
            key = converted.emplace_back(std::move(scratch));
            scratch.clear();
        }
        keys.push_back({key.data(), uint32_t(key.size()), uint32_t(keys.size())});
    }
    const bool ascending = sortAscending_;
    std::stable_sort(keys.begin(), keys.end(), [&](const TWorkNumberKey& a, const TWorkNumberKey& b) {
        int c = CompareWorkNumberKeys(a.View(), b.View());
        if (c == 0) c = shown[a.At].compare(shown[b.At]);
        return ascending ? c < 0 : c > 0;
    });
    for (size_t i = 0; i < keys.size(); ++i) source_[from + i] = rows[keys[i].At];
}

// The sort is kept as "<field>=<0|1|2>;" for every column (1 ascending, 2
// descending), the form the column-set manager reads its current sort from.
void TReportFillLogic::Sort(const std::string& field, bool ascending) {
    sortField_ = UpperCase(Trim(field));
    sortAscending_ = ascending;
    if (IPtr<IColumnSetManager> sets = GetColumnSetManager(); sets && manager_) {
        std::string settings;
        IPtr<IColumnInfos> columns = manager_->GetColunms();
        for (int i = 0; columns && i < columns->Count(); ++i) {
            const std::string name = UpperCase(columns->GetItem(i)->GetFieldName());
            if (!name.empty()) settings += name + "=" + (name == sortField_ ? (ascending ? "1" : "2") : "0") + ";";
        }
        sets->SaveSortSettings(manager_->GetCaption(), settings);
    }
    ShowGridData(false, true);
}

void TReportFillLogic::ApplyColumnSettings() {
    IPtr<IColumnSetManager> sets = GetColumnSetManager();
    if (!sets || !manager_) return;
    if (IPtr<IColumnInfos> columns = manager_->GetColunms()) sets->ApplyColumnSet(manager_->GetCaption(), columns.get());
    std::string field;
    int direction = 0;
    if (!sets->GetCurrentSort(manager_->GetCaption(), field, direction) || direction == 0) return;
    sortField_ = UpperCase(field);
    sortAscending_ = direction == 1;
}

// ---- totals ---------------------------------------------------------------------------------

void TReportFillLogic::ShowTSLHZInfo(bool postRefresh) {
    if (!manager_) {
        LogError("[TFrm_YKYJView_ReportFill.ShowTSLHZInfo] FTaxItemManager = nil");
        return;
    }
    TFillTotals t;
    t.Equity = kind_ == TSDXMKind::GQJL;
    if (IPtr<IARU_YKYJ_TaxItems> items = manager_->GetTaxItems()) {
        t.Persons = items->GetCount();
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<IARU_YKYJ_TaxItem> item = items->GetTaxItem(i);
            t.Income += item->GetSRE();
            t.Exempt += item->GetMSSD();
            Currency prior;
            if (t.Equity && Currency::TryParse(manager_->GetTextByPropName(item.get(), "LJSRE"), prior)) t.PriorIncome += prior;
        }
    }
    if (summary_)
        for (const std::string& code : SummaryCodesOf(kind_, manager_->GetSDXM())) {
            t.Persons += summary_->GetCount(code);
            t.Income += summary_->GetSRE(code);
        }
    totals_ = t;
    host_.TotalsChanged();
    if (postRefresh) host_.NotifyMainView();
}

std::string TReportFillLogic::CellText(IARU_YKYJ_TaxItem* item, const std::string& field) const {
    return CellText(item, CellColumn(field));
}

TFillCellColumn TReportFillLogic::CellColumn(const std::string& field) const {
    TFillCellColumn column{field, nullptr, field == "XM"};
    if (IPtr<IColumnInfos> columns = manager_ && !field.empty() ? manager_->GetColunms() : nullptr)
        column.Texts = manager_->GetColumnTexts(columns->IndexOfPropName(field));
    return column;
}

std::string TReportFillLogic::CellText(IARU_YKYJ_TaxItem* item, const TFillCellColumn& column) const {
    const std::string& field = column.Field;
    if (!item || field.empty()) return {};
    if (column.Name && Supports<IARU_YKYJ_TaxItemHZXM>(item).get()) return "汇总申报";
    static const std::string absent = "--";
    if (column.Texts) return column.Texts->GetText(item, absent);
    return !item->HasProp(field) && field.find('.') == std::string::npos ? "--" : "";
}

TFillRowColumns TReportFillLogic::RowColumns(const std::vector<std::string>& fields) const {
    TFillRowColumns row;
    std::vector<int> indexes;
    IPtr<IColumnInfos> columns = manager_ ? manager_->GetColunms() : nullptr;
    for (const std::string& field : fields) {
        const int cell = int(row.Cells.size());
        TFillCellColumn& column = row.Cells.emplace_back(TFillCellColumn{field, nullptr, field == "XM"});
        if (column.Name) row.Names.push_back(cell);
        // A cell the manager shows is read with the row; the others as CellText reads them.
        const int index = columns && !field.empty() ? columns->IndexOfPropName(field) : -1;
        if (index < 0) continue;
        indexes.push_back(index);
        row.Shown.push_back(cell);
    }
    if (!indexes.empty()) row.Texts = manager_->GetRowTexts(indexes);
    if (!row.Texts) row.Shown.clear();
    return row;
}

void TReportFillLogic::RowTexts(IARU_YKYJ_TaxItem* item, const TFillRowColumns& columns,
                                std::vector<std::string>& texts) const {
    static const std::string absent = "--";
    const size_t cells = columns.Cells.size();
    texts.resize(cells);
    if (!item) {
        for (std::string& text : texts) text.clear();
        return;
    }
    if (columns.Shown.size() == cells) {
        columns.Texts->GetRowTexts(item, absent, texts.data());
    } else {
        columns.Read.resize(columns.Shown.size());
        if (columns.Texts) columns.Texts->GetRowTexts(item, absent, columns.Read.data());
        for (size_t c = 0, k = 0; c < cells; ++c)
            if (k < columns.Shown.size() && size_t(columns.Shown[k]) == c) texts[c] = std::move(columns.Read[k++]);
            else texts[c] = CellText(item, columns.Cells[c]);
    }
    if (columns.Names.empty()) return;
    if (const std::type_info& type = typeid(*item); &type != columns.Class) {
        columns.Summary = Supports<IARU_YKYJ_TaxItemHZXM>(item).get() != nullptr;
        columns.Class = &type;
    }
    if (columns.Summary)
        for (int cell : columns.Names) texts[size_t(cell)] = "汇总申报";
}

}  // namespace kv
