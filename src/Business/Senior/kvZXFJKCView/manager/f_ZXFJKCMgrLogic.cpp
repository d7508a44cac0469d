#include "f_ZXFJKCMgrLogic.h"

#include <algorithm>
#include <filesystem>

#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"
#include "f_ZXFJKCViewHelpers.h"

namespace kv {
namespace {

constexpr int32_t kTextColor = 0x00333333;
constexpr int32_t kFailedColor = 0x000000FF;  // red as $BBGGRR

// The form's left edges; with the import button the bar moves right of it.
struct TButtonPlace {
    const char* Name;
    int Left, WithImport;
};
constexpr TButtonPlace kPlaces[] = {
    {"btnAdd", 10, 10},       {"btnImport", 82, 82},     {"btn_Delete", 82, 166},  {"btnBS", 154, 238},
    {"btn_HQFK", 226, 310},   {"btnDownLoad", 322, 406}, {"btnQRSNSJ", 430, 514},
};

int PlaceOf(const std::string& name, bool withImport) {
    for (const TButtonPlace& p : kPlaces)
        if (name == p.Name) return withImport ? p.WithImport : p.Left;
    return -1;
}

void Tell(const std::string& text) { GetGlobalUIService()->ShowInfo(text); }

IPtr<IProgressView> Progress() { return GetGlobalUIService()->GetProgressView(); }

template <class F>
void Guarded(const char* method, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCMgrView.") + method + "]" + e.what());
    }
}

std::string ZZLXName(const std::string& code) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IZZLXCodeDict> dict = dicts ? dicts->GetZZLXCodeDict() : nullptr;
    return dict ? dict->GetNameByCode(code).Text() : std::string();
}

std::string ZeroPad(const std::string& number, size_t width) {
    return number.size() >= width ? number : std::string(width - number.size(), '0') + number;
}

std::string WithExtension(const std::string& name, const std::string& ext) {
    return LowerCase(std::filesystem::path(name).extension().string()) == ext ? name : name + ext;
}

}  // namespace

TZXFJKCMgrHost TZXFJKCMgrHost::Default() {
    TZXFJKCMgrHost h;
    h.IncomeMonth = [] { return GetGlobalSystemBusinessInfo()->GetSDYF(); };
    // The global services feed the feedback back by themselves.
    h.IsAutoFeedback = [] { return true; };
    h.Edition = [] {
        IPtr<IServiceFactory> factory = GetServiceFactory();
        IPtr<IStringList> shared = factory ? factory->GetSharedValues() : nullptr;
        return shared ? shared->GetValue("XTBB") : std::string();
    };
    h.Today = [] { return Now(); };
    return h;
}

TZXFJKCMgrLogic::TZXFJKCMgrLogic(IPtr<IARU_ZXFJKC_ZrrXXManager> manager, TZXFJKCMgrHost host)
    : mgr_(std::move(manager)), host_(std::move(host)) {
    if (mgr_) query_ = mgr_->NewQueryCondition();
    if (ZXFJKCImportEntries().empty()) RegisterZXFJKCBatchImportEntries();
}

bool TZXFJKCMgrLogic::Import(const std::string& key, intptr_t view) {
    for (const TZXFJKCImportEntry& e : ZXFJKCImportEntries())
        if (e.Key == key) {
            try {
                if (e.Run) e.Run(view);
            } catch (const std::exception& ex) {
                LogError(std::string("[TZXFJKCMgrLogic.Import]") + ex.what());
                GetGlobalUIService()->ShowError(ex.what());
            }
            return true;
        }
    return false;
}

void TZXFJKCMgrLogic::InitForm() {
    year_ = GetBaseFuncs()->FormatPeriod(host_.IncomeMonth(), "yyyy");
    importShown_ = host_.Edition && !host_.Edition().empty();
    autoFeedback_ = host_.IsAutoFeedback && host_.IsAutoFeedback();
    UpdateFeedbackButton();
    try {
        pageSizeText_ = IntToStr(GetZXFJKCPageSize());
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCMgrView.InitForm]") + e.what());
        pageSizeText_ = IntToStr(kDefaultPageSize);
    }
}

// Under automatic feedback the button is needed only while a loaded person
// waits for it, else such a person could never be fetched.
void TZXFJKCMgrLogic::UpdateFeedbackButton() {
    bool pending = false;
    if (loaded_)
        for (int i = 0; i < loaded_->GetCount() && !pending; ++i) pending = loaded_->GetZRRXX(i)->GetSBBZ() == 1;
    feedbackShown_ = !autoFeedback_ || pending;
}

TZXFJKCButton TZXFJKCMgrLogic::Button(const std::string& name) const {
    TZXFJKCButton b;
    b.Left = PlaceOf(name, importShown_);
    if (name == "btnImport") b.Visible = importShown_;
    if (name == "btnQRSNSJ") b.Visible = year_ != "2019";
    if (name == "btn_HQFK") b.Visible = feedbackShown_;
    if (!feedbackShown_) {
        if (name == "btnDownLoad") b.Left = PlaceOf("btn_HQFK", importShown_);
        if (name == "btnQRSNSJ") b.Left = PlaceOf("btnDownLoad", importShown_) + 12;
    }
    return b;
}

// ---- loading ---------------------------------------------------------------------------

void TZXFJKCMgrLogic::RequestReload() {
    reloadPending_ = true;
    if (OnReloadRequested) OnReloadRequested();
}

void TZXFJKCMgrLogic::TimerFired() {
    reloadPending_ = false;
    Guarded("tmrInitTimer", [&] {
        DoNDQR();
        int unused = 0;
        mgr_->PrepareLoad(unused);
        LoadData();
    });
}

void TZXFJKCMgrLogic::DoNDQR() {
    if (ndqrOffered_) return;
    try {
        if (mgr_->GetNDQRState() == 1 && host_.AnnualTips) host_.AnnualTips(year_);
        ndqrOffered_ = true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCMgrView.DoNDQR]") + e.what());
    }
}

void TZXFJKCMgrLogic::BuildQuery() {
    query_->Reset();
    query_->SetKCND(year_);
    if (!Trim(search_.GH).empty()) query_->SetGH(Trim(search_.GH));
    if (!Trim(search_.XM).empty()) query_->SetXM(Trim(search_.XM));
    if (!Trim(search_.ZZHM).empty()) query_->SetZZHM(Trim(search_.ZZHM));
    static constexpr int32_t kStates[5] = {0, 1, 2, 3, 5};
    for (int i = 0; i < 5; ++i) query_->SetState(kStates[i], search_.States[i]);
}

void TZXFJKCMgrLogic::LoadData() {
    BuildQuery();
    IPtr<IARU_ZXFJKC_ZRRXXItems> items = loaded_;
    ++loads_;
    if (mgr_->LoadData(items, query_.get(), Progress().get()) == -1) {
        IPtr<IErrorInfo> e = mgr_->GetLastError();
        return Tell(e ? e->GetErrorMsg() : std::string());
    }
    loaded_ = items;
    UpdateFeedbackButton();
    ShowGridData(true, false);
}

IPtr<IARU_ZXFJKC_ZRRXXItems> TZXFJKCMgrLogic::Loaded() const { return loaded_; }

void TZXFJKCMgrLogic::ResetSearch() {
    search_.GH.clear();
    search_.XM.clear();
    search_.ZZHM.clear();
    CheckAll(true);
}

void TZXFJKCMgrLogic::CheckAll(bool checked) { std::fill(std::begin(search_.States), std::end(search_.States), checked); }

bool TZXFJKCMgrLogic::AllChecked() const {
    return std::all_of(std::begin(search_.States), std::end(search_.States), [](bool b) { return b; });
}

// ---- the page ------------------------------------------------------------------------------

int TZXFJKCMgrLogic::PageSize() const {
    IPtr<IPageInfo> pages = mgr_->GetPageInfo();
    return pages ? pages->GetPageSize() : kDefaultPageSize;
}

void TZXFJKCMgrLogic::ShowGridData(bool resetPage, bool sort) {
    try {
        pageSizeText_ = IntToStr(GetZXFJKCPageSize());
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCMgrView.ShowGridData]") + e.what());
    }
    IPtr<IPageInfo> pages = mgr_->GetPageInfo();
    if (!pages) return;
    if (resetPage) pages->SetPageIndex(1);
    pageLabel_ = Format("%d/%d", {pages->GetPageIndex(), pages->GetPageCount()});
    countLabel_ = Format("共%d条记录", {pages->GetRecordCount()});
    IPtr<IARU_ZXFJKC_ZRRXXItems> list = mgr_->GetItems();
    const int n = list ? list->GetCount() : 0;
    std::vector<IPtr<IARU_ZXFJKC_ZRRXXItem>> held;
    held.reserve(size_t(n));
    for (int i = 0; i < n; ++i) held.push_back(list->GetZRRXX(i));
    // Only the page: the other pages stay as the query ordered them.
    if (sort && !sortField_.empty()) SortPage(held);
    held_ = std::move(held);
    rows_.clear();
    rows_.reserve(held_.size());
    for (auto& p : held_) rows_.push_back(p.get());
    if (OnPageShown) OnPageShown();
}

// The page's rows stably ordered by their cells' texts (counts as numbers),
// the positions sorted, not the rows. The cells are read once for the
// page's rows as loaded: sorting them again by the same column (the other
// way, say) reads none.
void TZXFJKCMgrLogic::SortPage(std::vector<IPtr<IARU_ZXFJKC_ZRRXXItem>>& rows) {
    const bool number = sortField_ == "ZNJY" || sortField_ == "JXJY" || sortField_ == "ZFDK" || sortField_ == "FWZJ" ||
                        sortField_ == "SYLR" || sortField_ == "YYZH";
    bool same = keysField_ == sortField_ && keyRows_.size() == rows.size();
    for (size_t i = 0; same && i < rows.size(); ++i) same = keyRows_[i].get() == rows[i].get();
    if (!same) {
        keysField_ = sortField_;
        keyRows_.clear();
        keys_.clear();
        for (const auto& row : rows) {
            keyRows_.push_back(row);
            keys_.push_back(number ? ZeroPad(CellText(row.get(), sortField_), 10) : CellText(row.get(), sortField_));
        }
    }
    const std::vector<std::string>& keys = keys_;
    std::vector<uint32_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = uint32_t(i);
    const bool up = sortAscending_;
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return up ? keys[a] < keys[b] : keys[b] < keys[a]; });
    std::vector<IPtr<IARU_ZXFJKC_ZRRXXItem>> sorted;
    sorted.reserve(rows.size());
    for (uint32_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

void TZXFJKCMgrLogic::PriorPage() {
    Guarded("btnPagePreClick", [&] {
        if (IPtr<IPageInfo> pages = mgr_->GetPageInfo(); pages && pages->PriorPage()) ShowGridData(false, false);
    });
}

void TZXFJKCMgrLogic::NextPage() {
    Guarded("btnPageNextClick", [&] {
        if (IPtr<IPageInfo> pages = mgr_->GetPageInfo(); pages && pages->NextPage()) ShowGridData(false, false);
    });
}

std::string TZXFJKCMgrLogic::PageSizeTyped(const std::string& text) {
    int64_t n = 0;
    if (!TryStrToInt64(Trim(text), n) || n <= kMaxPageSize) return text;
    Tell("每页最多显示10000条！");
    return IntToStr(kDefaultPageSize);
}

void TZXFJKCMgrLogic::PageSizeLeft(const std::string& text) {
    Guarded("edtPageNumExit", [&] {
        int64_t n = 0;
        if (!TryStrToInt64(Trim(text), n) || n < 1) n = kDefaultPageSize;
        n = std::min<int64_t>(n, kMaxPageSize);
        IPtr<IPageInfo> pages = mgr_->GetPageInfo();
        if (!pages || n == pages->GetPageSize()) {
            pageSizeText_ = IntToStr(int(n));
            return;
        }
        if (IPtr<ISubAppInfo> app = GetGlobalSubAppInfo()) app->WriteUserIniValue("SysConfig", "PageSize", IntToStr(int(n)));
        pages->SetPageSize(int(n));
        ShowGridData(true, false);
    });
}

void TZXFJKCMgrLogic::Sort(const std::string& field, bool ascending) {
    sortField_ = field;
    sortAscending_ = ascending;
    ShowGridData(false, true);
}

// ---- cells ---------------------------------------------------------------------------------

std::string TZXFJKCMgrLogic::CellText(IARU_ZXFJKC_ZRRXXItem* item, const std::string& field) const {
    if (!item) return {};
    IPtr<INsrItem> nsr = item->GetNsrItem();
    if (field == "GH") return nsr ? nsr->GetGH() : std::string();
    if (field == "XM") return nsr ? nsr->GetXM() : std::string();
    if (field == "ZZHM") return nsr ? nsr->GetZZHM() : std::string();
    if (field == "ZZLX") return nsr ? ZZLXName(nsr->GetZZLX()) : std::string();
    if (field == "ZNJY") return IntToStr(item->GetZNJY());
    if (field == "JXJY") return IntToStr(item->GetJXJY());
    if (field == "ZFDK") return IntToStr(item->GetZFDK());
    if (field == "FWZJ") return IntToStr(item->GetFWZJ());
    if (field == "SYLR") return IntToStr(item->GetSYLR());
    if (field == "YYZH") return IntToStr(item->GetYYZH());
    if (field == "SBBZ") return item->GetSBBZText();
    if (field == "GXSJ") return item->GetGXSJ().substr(0, 10);
    return {};
}

int32_t TZXFJKCMgrLogic::CellColor(IARU_ZXFJKC_ZRRXXItem* item, const std::string& field) const {
    return IsStatusLink(item, field) ? kFailedColor : kTextColor;
}

bool TZXFJKCMgrLogic::IsStatusLink(IARU_ZXFJKC_ZRRXXItem* item, const std::string& field) const {
    return item && field == "SBBZ" && item->GetSBBZ() == 3;
}

void TZXFJKCMgrLogic::ClickCell(IARU_ZXFJKC_ZRRXXItem* item, const std::string& field) {
    Guarded("VSTClickEvent", [&] {
        if (IsStatusLink(item, field)) GetGlobalUIService()->ShowResultText(item->GetFKXX(), "保存;关闭", "结果");
    });
}

// ---- commands ------------------------------------------------------------------------------

IPtr<IARU_ZXFJKC_ZRRXXItems> TZXFJKCMgrLogic::ListOf(const std::vector<IARU_ZXFJKC_ZRRXXItem*>& records) const {
    IPtr<IARU_ZXFJKC_ZRRXXItems> list = mgr_->NewItems();
    for (IARU_ZXFJKC_ZRRXXItem* r : records) list->Add(r);
    return list;
}

IPtr<IARU_ZXFJKC_ZRRXXItems> TZXFJKCMgrLogic::AllLoaded() const {
    IPtr<IARU_ZXFJKC_ZRRXXItems> list = mgr_->NewItems();
    if (IPtr<IARU_ZXFJKC_ZRRXXItems> items = mgr_->GetItems())
        for (int i = 0; i < items->GetCount(); ++i) list->Add(items->GetZRRXX(i).get());
    return list;
}

std::string TZXFJKCMgrLogic::Today(const char* format) const {
    return FormatDateTime(format, host_.Today ? host_.Today() : Now());
}

// What the editor saved is read again: the list's records, their count and
// each record's counts of the kinds are the stored ones at once.
void TZXFJKCMgrLogic::Add() {
    Guarded("btnAddClick", [&] {
        if (host_.EditPerson && host_.EditPerson(nullptr, year_)) LoadData();
    });
}

void TZXFJKCMgrLogic::Edit(IARU_ZXFJKC_ZRRXXItem* item) {
    Guarded("VSTDblClickEvent", [&] {
        if (item && host_.EditPerson && host_.EditPerson(item, year_)) LoadData();
    });
}

void TZXFJKCMgrLogic::Delete(const std::vector<IARU_ZXFJKC_ZRRXXItem*>& selected) {
    Guarded("btn_DeleteClick", [&] {
        if (selected.empty()) return Tell("请先选择待删除数据！");
        IPtr<IProgressView> progress = Progress();
        const bool shown = int(selected.size()) > kDeleteProgressAbove;
        if (shown) progress->Start("正在检查待删除数据", 100, "进度");
        progress->SetMax(int(selected.size()));
        IPtr<IARU_ZXFJKC_ZRRXXItems> list = mgr_->NewItems();
        bool pending = false;
        for (size_t i = 0; i < selected.size(); ++i) {
            if (selected[i]->GetSBBZ() == 1) pending = true;
            else list->Add(selected[i]);
            if (i % 50 == 0) {
                progress->SetPosition(int(i));
                progress->ProcessMessages();
            }
        }
        if (shown) progress->Finish();
        if (list->GetCount() == 0) return Tell("当前无可删除的记录。");
        if (pending) return Tell("待反馈的记录不允许删除，请先【获取反馈】或重新选择。");
        if (!GetGlobalUIService()->AskYesNo(Format("采集来源是纳税人的专扣数据只能由纳税人自行删除，系统只支持删除由扣缴义"
                                                   "务人采集的专扣数据，是否确认删除这【%d】条数据？",
                                                   {list->GetCount()})))
            return;
        const int result = mgr_->DeleteItems(list.get(), "SAVETYPE=DELETE;", progress.get());
        ShowErrorInfo("结果", mgr_->GetLastError().get(), "关闭");
        if (result != -1) RequestReload();
    });
}

bool TZXFJKCMgrLogic::ExportTarget(int style, std::string& target) const {
    IPtr<IUIService> ui = GetGlobalUIService();
    if (style == 0) {
        std::string folder;
        if (!ui->ChooseFolder(folder, "选择专项附加扣除信息存储目录", "") || Trim(folder).empty()) {
            Tell("选择专项附加扣除信息存储目录不可用，请重新选择。");
            return false;
        }
        const std::filesystem::path sub = std::filesystem::path(folder) / ("专项附加扣除信息(导出)_" + Today("yyyymmdd"));
        std::error_code ec;
        std::filesystem::create_directories(sub, ec);
        target = sub.string() + "/";
        return true;
    }
    if (style == 1) {
        std::string name = Today("yyyy-mm-dd") + "_专项附加扣除信息";
        if (!ui->SaveFileDialog(name, "导出专扣信息", ".xlsx", "导出Excel文件(*.xlsx)|*.xlsx")) return false;
        target = WithExtension(name, ".xlsx");
        return true;
    }
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    std::string name = (agent ? agent->GetKJYWRMC() : std::string()) + "_专项附加扣除批量采集_" + Today("yyyymm");
    if (!ui->SaveFileDialog(name, "导出专扣信息", ".zip", "导出文件(*.zip)|*.zip")) return false;
    // An existing file is replaced by the export only once the new one is
    // written, so a failed export keeps it.
    target = WithExtension(name, ".zip");
    return true;
}

void TZXFJKCMgrLogic::Export(bool all, const std::vector<IARU_ZXFJKC_ZRRXXItem*>& selected) {
    Guarded("btnExportPopSelect", [&] {
        IPtr<IARU_ZXFJKC_ZRRXXItems> list;
        if (all) {
            list = AllLoaded();
        } else {
            if (selected.empty()) return Tell("请选择需要导出的数据。");
            list = ListOf(selected);
        }
        int style = 0;
        if (list->GetCount() == 0 || !host_.ExportStyle || !host_.ExportStyle(style)) return;
        std::string target;
        if (!ExportTarget(style, target) || target.empty()) return;
        IPtr<IExportInfo> info = CreateExportInfo();
        info->SetItems(list.get());
        info->SetFileType(style + 1);
        info->SetFileName(target);
        const int result = mgr_->ExportItems(info.get(), Progress().get(), 0);
        ShowErrorInfo(result == -1 ? "导出出错" : "导出成功", mgr_->GetLastError().get(), "关闭");
    });
}

bool TZXFJKCMgrLogic::ExportStandardTo(const std::string& folder) {
    bool written = false;
    Guarded("ExportStandardTo", [&] {
        IPtr<IARU_ZXFJKC_ZRRXXItems> list = AllLoaded();
        if (!list || list->GetCount() == 0) return;
        IPtr<IExportInfo> info = CreateExportInfo();
        info->SetItems(list.get());
        info->SetFileType(1);
        info->SetFileName(folder + "/");
        written = mgr_->ExportItems(info.get(), nullptr, 0) != -1;
    });
    return written;
}

void TZXFJKCMgrLogic::Submit(const std::vector<IARU_ZXFJKC_ZRRXXItem*>& selected) {
    Guarded("btnBSClick", [&] {
        IPtr<IARU_ZXFJKC_ZRRXXItems> list = selected.empty() ? AllLoaded() : ListOf(selected);
        IPtr<IARU_ZXFJKC_ZRRXXItems> toSubmit;
        IPtr<IUIService> ui = GetGlobalUIService();
        auto confirm = [&ui](bool kind, int number) {
            if (kind) return ui->AskYesNo(Format("是否对选择的[%d]条信息进行报送？", {number}));
            return ui->AskYesNo("您准备提交的申报表中，包含身份信息验证不通过的人员，请核实是否采集正确。填写无误的，点击"
                                "【确定】继续报送；存在错误的，请及时更正。");
        };
        const int checked = mgr_->CheckBeforeSubmit(list.get(), toSubmit, nullptr, Progress().get(), confirm);
        if (checked == 3) return;
        if (checked != 0) return ShowErrorInfo("报送前校验结果", mgr_->GetLastError().get(), "保存;关闭");
        mgr_->Submit(toSubmit.get(), Progress().get(), nullptr);
        ShowErrorInfo("专项附加扣除报送结果", mgr_->GetLastError().get(), "关闭");
        RequestReload();
    });
}

void TZXFJKCMgrLogic::Feedback(const std::vector<IARU_ZXFJKC_ZRRXXItem*>& selected) {
    Guarded("btn_HQFKClick", [&] {
        IPtr<IARU_ZXFJKC_ZRRXXItems> from = selected.empty() ? AllLoaded() : ListOf(selected);
        IPtr<IARU_ZXFJKC_ZRRXXItems> list = mgr_->NewItems();
        for (int i = 0; i < from->GetCount(); ++i)
            if (from->GetZRRXX(i)->GetSBBZ() == 1) list->Add(from->GetZRRXX(i).get());
        if (list->GetCount() == 0) {
            if (!selected.empty()) Tell("当前选择的信息无需获取反馈。");
            return;
        }
        mgr_->GetFeedback(list.get(), Progress().get(), nullptr);
        ShowErrorInfo("专项附加扣除获取反馈结果", mgr_->GetLastError().get(), "关闭");
        RequestReload();
    });
}

void TZXFJKCMgrLogic::DownloadAll() {
    Guarded("btnDownLoadPopSelect", [&] {
        IPtr<IARU_ZXFJKC_CategoryManager> category = GetZXFJKCCategoryManager();
        if (!category) return;
        const int state = category->GetNsrDeclareState();
        if (state == -1 || state == 1 || state == 2)
            return Tell("请先进行【人员信息采集】并报送成功后再进行下载更新。");
        IPtr<INsrItems> persons;
        const int checked = category->CheckBeforeDownload("", persons, Progress().get());
        const std::string why = category->GetLastError() ? category->GetLastError()->GetErrorMsg() : std::string();
        if (checked == 2 || checked == -1) return Tell(why);
        if (checked == 4 && !GetGlobalUIService()->ReadAndConfirm(why, "已仔细阅读")) return;
        const int result = mgr_->DownloadUpdates(nullptr, "", Progress().get());
        ShowErrorInfo("下载结果", mgr_->GetLastError().get(), "保存;确定",
                      Format("%s_专项信息更新名单", {Today("yyyymmdd")}));
        if (result == 0) RequestReload();
    });
}

void TZXFJKCMgrLogic::DownloadOne() {
    Guarded("btnDownLoadPopSelect", [&] {
        if (host_.DownloadOne && host_.DownloadOne()) RequestReload();
    });
}

void TZXFJKCMgrLogic::MigrateLastYear() {
    Guarded("btnQRSNSJClick", [&] {
        if (!GetGlobalUIService()->AskYesNo(
                "只对上一扣除年度由扣缴义务人采集，且当前扣除年度仍有效的信息进行迁入，当前扣除年度无效的（被采集人身"
                "份验证不通过、不再发生、已冻结或已离职、非雇员的）将不会被迁入。当前扣除年度已有专项附加扣除信息的人"
                "员也不会进行迁入。"))
            return;
        MigrateZXFJKCLastYear(mgr_.get(), year_);
        RequestReload();
    });
}

void MigrateZXFJKCLastYear(IARU_ZXFJKC_ZrrXXManager* manager, const std::string& year) {
    std::string params;
    GetBaseFuncs()->SetParamValue(params, "CurrYear", year);
    manager->MigrateLastYear(params, GetGlobalUIService()->GetProgressView().get());
    ShowErrorInfo("提示信息", manager->GetLastError().get(), "保存;确定");
}

}  // namespace kv
