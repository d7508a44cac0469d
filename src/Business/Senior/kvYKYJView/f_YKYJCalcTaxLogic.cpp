#include "f_YKYJCalcTaxLogic.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ColumnSetIntf.h"
#include "f_DKDJPublics.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysUtils.h"
#include "f_ShareDataIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kAutoCalcDone = "自动%s成功，确认后即可进行申报表报送。";
constexpr const char* kFiledNotice = "当前所得月份已申报，数据仅允许查看，请注意！";
constexpr const char* kNoSelection = "请选中待计税人员。";
constexpr const char* kNoLayout = "列信息配置不存在，请检查系统环境是否完整。";
constexpr const char* kBadLayout = "列信息配置初始化出错。";
constexpr const char* kPageTooLarge = "每页最多显示10000条！";
constexpr const char* kClose = "关闭";

const TCalcTaxKindInfo kKinds[kCalcTaxKinds] = {
    {TCalcTaxKind::GZXJ, "ARU_YKYJ_CalcTax.dat", ""},
    {TCalcTaxKind::QNJ, "ARU_YKYJ_CalcTax_QNJ.dat", ""},
    {TCalcTaxKind::NTBC, "ARU_YKYJ_CalcTax_NTBC.dat", ""},
    {TCalcTaxKind::NJLQ, "ARU_YKYJ_CalcTax_NJLQ.dat", ""},
    {TCalcTaxKind::JCLDHTYCXBC, "ARU_YKYJ_CalcTax_JCLDHTYCXBC.dat", ""},
    {TCalcTaxKind::YQFZRSR, "ARU_YKYJ_CalcTax_YQFZRSRMXB.dat", ""},
    {TCalcTaxKind::DWDJXZGSF, "ARU_YKYJ_CalcTax_DWDJXZGSF.dat", ""},
    {TCalcTaxKind::AccumulateLWBC, "ARU_YKYJ_CalcTax_AccuLabor.dat", "ACCUMULATE"},
    {TCalcTaxKind::LWBC, "ARU_YKYJ_CalcTax_LWBC.dat", "INDIVIDUAL"},
    {TCalcTaxKind::GCSD, "ARU_YKYJ_CalcTax_GCSD.dat", ""},
    {TCalcTaxKind::TXQSYFSD, "ARU_YKYJ_CalcTax_TXQSD.dat", ""},
    {TCalcTaxKind::TQTX, "ARU_YKYJ_CalcTax_TQTX.dat", ""},
    {TCalcTaxKind::GQJL, "ARU_YKYJ_CalcTax_GQJL.dat", ""},
    {TCalcTaxKind::SSDYXSYYLJ, "ARU_YKYJ_CalcTax_SSDYXSYYLJ.dat", ""},
};

bool IsLabour(TCalcTaxKind kind) { return kind == TCalcTaxKind::LWBC || kind == TCalcTaxKind::AccumulateLWBC; }

IPtr<ISDXMCodeDict> Items() {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<ISDXMCodeDict> items = dicts ? dicts->GetSDXMCodeDict() : nullptr;
    if (!items) throw Exception("取不到所得项目字典。");
    return items;
}

// The dictionary's code of an income item (the labour group for both labour kinds).
std::string DictCode(TCalcTaxKind kind) {
    IPtr<ISDXMCodeDict> d = Items();
    switch (kind) {
        case TCalcTaxKind::GZXJ: return d->GetDM0100();
        case TCalcTaxKind::QNJ: return d->GetDM0103();
        case TCalcTaxKind::NTBC: return d->GetDM0107();
        case TCalcTaxKind::NJLQ: return d->GetDM0110();
        case TCalcTaxKind::JCLDHTYCXBC: return d->GetDM0108();
        case TCalcTaxKind::YQFZRSR: return d->GetDM0112();
        case TCalcTaxKind::DWDJXZGSF: return d->GetDM0113();
        case TCalcTaxKind::AccumulateLWBC:
        case TCalcTaxKind::LWBC: return d->GetDM0400();
        case TCalcTaxKind::GCSD: return d->GetDM0500();
        case TCalcTaxKind::TXQSYFSD: return d->GetDM0600();
        case TCalcTaxKind::TQTX: return d->GetDM0111();
        case TCalcTaxKind::GQJL: return d->GetDM0109();
        case TCalcTaxKind::SSDYXSYYLJ: return d->GetDM0114();
    }
    return {};
}

std::string Contained(const std::string& text, const std::string& part) {
    return part.empty() || text.find(part) != std::string::npos ? "1" : "";
}

IProgressView* Progress(IPtr<IProgressView>& keep) {
    IPtr<IUIService> ui = GetUIService();
    keep = ui ? ui->GetProgressView() : nullptr;
    return keep.get();
}

void Inform(const std::string& text) {
    if (IPtr<IUIService> ui = GetUIService()) ui->ShowInfo(text);
}

}  // namespace

const TCalcTaxKindInfo& CalcTaxKindInfo(TCalcTaxKind kind) { return kKinds[static_cast<int>(kind)]; }

std::string TCalcTaxViewLogic::KindCode(TCalcTaxKind kind) const {
    switch (kind) {
        case TCalcTaxKind::GZXJ: return Items()->GetDM0101();
        case TCalcTaxKind::AccumulateLWBC: return Items()->GetDM0402();
        case TCalcTaxKind::LWBC: return Items()->GetDM0401();
        default: return DictCode(kind);
    }
}

std::string TCalcTaxViewLogic::ItemCode(TCalcTaxKind kind) const {
    if (kind == TCalcTaxKind::GZXJ) return Items()->GetDM0101();
    if (IsLabour(kind)) return Items()->GetDM0401();
    return DictCode(kind);
}

std::string TCalcTaxViewLogic::EntryText(TCalcTaxKind kind) const {
    if (kind == TCalcTaxKind::GZXJ) return CalcTaxServices().WageItemName();
    const std::string name = Items()->GetNameByCode(DictCode(kind)).Text();
    if (kind == TCalcTaxKind::AccumulateLWBC) return name + "(保险营销员、证券经纪人、其他连续劳务)";
    if (kind == TCalcTaxKind::LWBC) return name + "(一般劳务、其他非连续劳务)";
    return name;
}

void TCalcTaxViewLogic::Create() {
    TLogScope trace("Tfrm_YKYJCalcTax.FormCreate");
    try {
        TCalcTaxServices& services = CalcTaxServices();
        sdyf_ = services.IncomeMonth();
        declare_ = services.Declaration();
        all_ = services.NewCalcItems();
        filtered_ = services.NewCalcItems();
        page_ = services.NewCalcItems();
        paging_ = CreatePageInfo();
        columns_ = CreateColumnInfos();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.FormCreate", e);
    }
}

std::string TCalcTaxViewLogic::MonthText() const { return GetBaseFuncs()->FormatPeriod(sdyf_, "yyyy年MM月"); }

void TCalcTaxViewLogic::Show(bool automatic) {
    TLogScope trace("Tfrm_YKYJCalcTax.FormShow");
    automatic_ = automatic;
    try {
        TCalcTaxServices& services = CalcTaxServices();
        summaryHint_ = services.HasSummaryDeclaredItems();
        filed_ = declare_.SBBZ == 2;
        if (filed_) Inform(kFiledNotice);
        if (paging_ && paging_->Init(filtered_.get(), page_.get(), services.WagePageSize()) == -1) {
            IPtr<IErrorInfo> e = paging_->GetErrorInfo();
            Inform(e ? e->GetErrorMsg() : std::string());
        }
        if (!filed_) lateCorrection_ = declare_.SBLX == 1 && declare_.NextMonthDeclared;
        DoInitPageBtn();
        ShowTSLHZInfo();
        DoInitFormData();
        online_ = services.OnlineTaxBase();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.FormShow", e);
    }
}

std::string TCalcTaxViewLogic::ModeText() const {
    bool online = online_;
    try {
        online = CalcTaxServices().OnlineTaxBase();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.ModeText", e);
    }
    return online ? "在线算税" : "离线算税";
}

void TCalcTaxViewLogic::DoInitPageBtn() {
    try {
        entries_.clear();
        std::vector<TCalcTaxItemTotals> totals;
        bool anyone = false;
        for (const TCalcTaxKindInfo& kind : kKinds) {
            totals.push_back(CalcTaxServices().ItemTotals(kind.Kind));
            anyone = anyone || totals.back().Persons > 0;
        }
        for (const TCalcTaxKindInfo& kind : kKinds) {
            const bool wages = kind.Kind == TCalcTaxKind::GZXJ;
            if (totals[static_cast<size_t>(kind.Kind)].Persons > 0 || (wages && !anyone))
                entries_.push_back({kind.Kind, EntryText(kind.Kind), ItemCode(kind.Kind)});
        }
        current_ = entries_.empty() ? -1 : 0;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.DoInitPageBtn", e);
    }
}

void TCalcTaxViewLogic::ChooseEntry(int index) {
    if (index < 0 || index >= int(entries_.size())) return;
    current_ = index;
    const TCalcTaxKindInfo& kind = CalcTaxKindInfo(entries_[size_t(index)].Kind);
    ChooseKind(kind);
    // The face of "重新计算" on wages and continuous labour: a correction
    // after a filed later month must choose the basic deduction first.
    faceRecalculates_ = !filed_ && !(lateCorrection_ && (kind.Kind == TCalcTaxKind::GZXJ ||
                                                         kind.Kind == TCalcTaxKind::AccumulateLWBC));
}

void TCalcTaxViewLogic::ChooseKind(const TCalcTaxKindInfo& kind) {
    const char* trace = "Tfrm_YKYJCalcTax.TabClick";
    TLogScope scope(trace);
    try {
        kind_ = &kind;
        code_ = DictCode(kind.Kind);
        if (!DoInitColumns(kind)) return;
        host_.ColumnsChanged();
        std::string params;
        if (*kind.LoadParam) GetBaseFuncs()->SetParamValue(params, "LWBC", kind.LoadParam);
        LoadData(params);
    } catch (const std::exception& e) {
        LogMethodError(trace, e);
    }
}

bool TCalcTaxViewLogic::DoInitColumns(const TCalcTaxKindInfo& kind) {
    try {
        columns_->Clear();
        const std::string file = GetGlobalSubAppInfo()->GetColumnInfoPath() + kind.ColumnFile;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            Inform(kNoLayout);
            return false;
        }
        if (!columns_->Init(file)) {
            Inform(kBadLayout);
            return false;
        }
        if (IPtr<IColumnSetManager> sets = GetColumnSetManager()) sets->ApplyColumnSet(kCaption, columns_.get());
        return true;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.DoInitColumns", e);
        return false;
    }
}

std::string TCalcTaxViewLogic::BuildJcfyParam(bool updateJcfy) const {
    std::string params;
    GetBaseFuncs()->SetParamValue(params, "JCFY", updateJcfy ? "1" : "0");
    return params;
}

void TCalcTaxViewLogic::ShowCalcError() {
    IPtr<IErrorInfo> error = CalcTaxServices().CalcError();
    ShowErrorInfo(kCaption, error.get(), kClose);
}

bool TCalcTaxViewLogic::RunDownload() {
    int entries = 0;
    std::string error;
    const int result = CalcTaxServices().Download(entries, error);
    if (!(result == 0 && entries > 0) && !error.empty()) Inform(error);
    return result != -1;
}

bool TCalcTaxViewLogic::DownloadPrevious() {
    TCalcTaxServices& services = CalcTaxServices();
    if (services.ItemTotals(TCalcTaxKind::GZXJ).Persons < 1 &&
        services.ItemTotals(TCalcTaxKind::AccumulateLWBC).Persons < 1)
        return true;
    if (services.HasCurrentDataDownloaded()) return true;
    const std::string month = GetGlobalSystemBusinessInfo()->GetSDYF();
    if (month.size() == 6 && month.substr(4) == "01") return true;
    return RunDownload();
}

void TCalcTaxViewLogic::DoInitFormData() {
    TLogScope trace("Tfrm_YKYJCalcTax.DoInitFormData");
    try {
        [&] {
            if (filed_) return;
            TCalcTaxServices& services = CalcTaxServices();
            const bool proceed = DownloadPrevious();
            if (!services.Init()) return ShowCalcError();
            if (proceed) {
                std::string params;
                if (lateCorrection_) {
                    bool update = false;
                    if (services.UnCalcPersons() > 0) host_.AskReCalcJcfy(update);
                    params = BuildJcfyParam(update);
                }
                if (services.CalcTax(nullptr, "", params) != 0) return ShowCalcError();
                if (!automatic_) Inform(Format(kAutoCalcDone, {ModeText()}));
            }
            if (!services.Summarize()) return ShowCalcError();
            host_.PostRefresh();
            declare_ = services.Declaration();
            ShowTSLHZInfo();
        }();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.DoInitFormData", e);
    }
    ChooseEntry(current_ < 0 ? 0 : current_);
}

void TCalcTaxViewLogic::LoadData(const std::string& params) {
    TLogScope trace("Tfrm_YKYJCalcTax.LoadData");
    IPtr<IProgressView> keep;
    IProgressView* progress = Progress(keep);
    try {
        if (progress) progress->Start("正在加载数据。。。", 100, "进度");
        if (progress) progress->SetPosition(0);
        if (CalcTaxServices().LoadData(code_, all_, params) != 0) {
            ShowCalcError();
        } else {
            if (progress) progress->SetPosition(90);
            ShowSDXMInfo();
            DoFilter();
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.LoadData", e);
    }
    if (progress) progress->Finish();
}

void TCalcTaxViewLogic::ShowSDXMInfo() {
    itemTotals_ = kind_ ? CalcTaxServices().ItemTotals(kind_->Kind) : TCalcTaxItemTotals{};
    if (!itemTotals_.Exists) itemTotals_ = {};
}

void TCalcTaxViewLogic::ShowTSLHZInfo() {
    try {
        Currency total;
        for (const TCalcTaxKindInfo& kind : kKinds) total = total + CalcTaxServices().ItemTotals(kind.Kind).Income;
        totalIncome_ = total;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.ShowTSLHZInfo", e);
    }
}

void TCalcTaxViewLogic::DoFilter() {
    try {
        filtered_->Clear();
        if (all_) {
            for (int i = 0; i < all_->GetCount(); ++i) {
                IPtr<IYKYJCalcItem> item = all_->GetCalcItem(i);
                if (!item) continue;
                IPtr<INsrItem> person = item->GetNsrItem();
                const std::string gh = person ? person->GetGH() : std::string();
                if (Contained(gh, FilterGH).empty() || Contained(item->GetXM(), FilterXM).empty() ||
                    Contained(item->GetZZHM(), FilterZZHM).empty())
                    continue;
                filtered_->Add(item.get());
            }
        }
        // Every opening lists the rows in one order: the clerk's sort, else by staff number.
        ShowGridData(true, true);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.DoFilter", e);
    }
}

void TCalcTaxViewLogic::ShowGridData(bool reset, bool sort) {
    try {
        if (reset) paging_->SetPageIndex(1);
        if (sort) RestoreSort();
        if (sort && !sortField_.empty()) {
            const bool firstPage = paging_->GetPageIndex() <= 1;
            if (!firstPage) paging_->RebuildPage();
            IItems* target = firstPage ? static_cast<IItems*>(filtered_.get()) : page_.get();
            if (IPtr<ISortIntf> sorter = Supports<ISortIntf>(target)) sorter->Sort(sortField_, sortAscending_);
            // The first page is taken again from the sorted list.
            if (firstPage) paging_->Init(filtered_.get(), page_.get(), paging_->GetPageSize());
        }
        paging_->RebuildPage();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.ShowGridData", e);
    }
    host_.RowsChanged();
}

std::string TCalcTaxViewLogic::PageInfoText() const {
    return paging_ ? std::to_string(paging_->GetPageIndex()) + "/" + std::to_string(paging_->GetPageCount()) : "0/0";
}

std::string TCalcTaxViewLogic::RecordCountText() const {
    return "共" + std::to_string(paging_ ? paging_->GetRecordCount() : 0) + "条记录";
}

bool TCalcTaxViewLogic::CanNext() const { return paging_ && !paging_->IsLastPage(); }
bool TCalcTaxViewLogic::CanPrior() const { return paging_ && !paging_->IsFirstPage(); }
int TCalcTaxViewLogic::PageSize() const { return paging_ ? paging_->GetPageSize() : kDefaultPageSize; }

void TCalcTaxViewLogic::NextPage() {
    paging_->NextPage();
    ShowGridData(false, false);
}

void TCalcTaxViewLogic::PriorPage() {
    paging_->PriorPage();
    ShowGridData(false, false);
}

void TCalcTaxViewLogic::Search() {
    std::string params;
    if (kind_ && *kind_->LoadParam) GetBaseFuncs()->SetParamValue(params, "LWBC", kind_->LoadParam);
    LoadData(params);
}

// The sort is kept by the column-set manager under the view's caption, as
// "<field>=<0|1|2>;" for every column (1 ascending, 2 descending).
void TCalcTaxViewLogic::Sort(const std::string& field, bool ascending) {
    sortField_ = field;
    sortAscending_ = ascending;
    if (IPtr<IColumnSetManager> sets = GetColumnSetManager()) {
        std::string settings;
        for (int i = 0; columns_ && i < columns_->Count(); ++i) {
            const std::string name = columns_->GetItem(i)->GetFieldName();
            if (!name.empty()) settings += name + "=" + (name == field ? (ascending ? "1" : "2") : "0") + ";";
        }
        sets->SaveSortSettings(kCaption, settings);
    }
    ShowGridData(false, true);
}

void TCalcTaxViewLogic::RestoreSort() {
    IPtr<IColumnSetManager> sets = GetColumnSetManager();
    std::string field;
    int direction = 0;
    if (!sets || !sets->GetCurrentSort(kCaption, field, direction) || direction == 0) {
        sortField_ = "GH";
        sortAscending_ = true;
        return;
    }
    sortField_ = field;
    sortAscending_ = direction == 1;
}

void TCalcTaxViewLogic::PageSizeTyped(std::string& text) {
    if (StrToIntDef(Trim(text), 0) > kMaxPageSize) {
        Inform(kPageTooLarge);
        text = std::to_string(kMaxPageSize);
    }
}

void TCalcTaxViewLogic::SetNewPageSize(const std::string& text) {
    int size = StrToIntDef(Trim(text), 0);
    if (size < 1) size = kDefaultPageSize;
    if (size == PageSize()) return;
    paging_->SetPageSize(size);
    GetGlobalSubAppInfo()->WriteUserIniValue("SysConfig", "PageSize", Trim(text));
    ShowGridData(true, false);
}

int TCalcTaxViewLogic::CompareCells(const std::string& field, const std::string& a, const std::string& b) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    if (field == "GH") return funcs->CompareGH(a, b);
    if (field == "SL") return funcs->CompareRate(a, b);
    if (field == "XM" || field == "ZZLX" || field == "ZZHM" || field == "SDXM") return funcs->CompareText(a, b);
    return funcs->CompareNumber(a, b);
}

void TCalcTaxViewLogic::FaceClick() {
    if (!faceRecalculates_) return;
    TLogScope trace("Tfrm_YKYJCalcTax.btnReCalcClick");
    DoReCalc(nullptr, BuildJcfyParam(!lateCorrection_));
}

void TCalcTaxViewLogic::ReCalcPersons(bool selected) {
    try {
        std::vector<std::string> persons;
        if (selected) {
            persons = host_.SelectedPersons();
            if (persons.empty()) return Inform(kNoSelection);
        }
        bool update = false;
        if (!host_.AskReCalcJcfy(update)) return;
        IPtr<IStringList> list;
        if (selected) {
            list = GetListService()->NewStringList();
            for (const std::string& nsrid : persons) list->Add(nsrid);
        }
        DoReCalc(list.get(), BuildJcfyParam(update));
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.ReCalcPersons", e);
    }
}

void TCalcTaxViewLogic::DoReCalc(IStringList* persons, const std::string& params) {
    try {
        TCalcTaxServices& services = CalcTaxServices();
        bool proceed = true;
        if (sdyf_.size() == 6 && sdyf_.substr(4) != "01" &&
            !(lateCorrection_ && persons && persons->Count() > 0 && services.HasCurrentDataDownloaded()))
            proceed = RunDownload();
        if (proceed && services.CalcTax(persons, code_, params) != 0) return ShowCalcError();
        if (!services.Summarize()) return ShowCalcError();
        Search();
        host_.PostRefresh();
        declare_ = services.Declaration();
        ShowTSLHZInfo();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.DoReCalc", e);
    }
}

std::string TCalcTaxViewLogic::ExportFileName() const {
    return sdyf_ + "_税款计算_" + (kind_ ? Items()->GetNameByCode(KindCode(kind_->Kind)).Text() : std::string());
}

void TCalcTaxViewLogic::Export() {
    TLogScope trace("Tfrm_YKYJCalcTax.btnExportClick");
    IPtr<IUIService> ui = GetUIService();
    if (!ui || !kind_) return;
    IPtr<IShareDataInf> state;
    try {
        std::string file = ExportFileName();
        if (!ui->SaveFileDialog(file, "导出收入信息", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx")) return;
        if ((state = GetGlobalWorkState())) state->SetWorkState(kWorkBusy);
        if (LowerCase(std::filesystem::path(file).extension().string()) != ".xlsx") file += ".xlsx";
        if (GetBaseFuncs()->CheckFilePath(file)) {
            if (CalcTaxServices().ExportItems(filtered_.get(), file, "SDXM=" + KindCode(kind_->Kind)))
                ui->ShowInfo("导出成功!");
            else
                ShowErrorInfo("导出结果", CalcTaxServices().CalcError().get(), kClose);
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJCalcTax.btnExportClick", e);
    }
    if (state) state->SetWorkState(kWorkIdle);
}

}  // namespace kv
