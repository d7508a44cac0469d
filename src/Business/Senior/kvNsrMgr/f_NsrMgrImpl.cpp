#include "f_NsrMgrImpl.h"

#include <dlfcn.h>

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_NsrCharChecks.h"
#include "f_NsrCodeText.h"
#include "f_NsrDAO.h"
#include "f_NsrPageInfoImpl.h"
#include "f_NsrQueryConditionImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TTaxNsrManager) {}

namespace {

constexpr const char* kRZZTNames[] = {"待验证", "验证中", "验证通过", "验证不通过", "暂不验证"};
constexpr const char* kSBZTNames[] = {"待报送", "待反馈", "报送成功", "报送失败"};

template <size_t N>
IPtr<IStringList> NameList(const char* const (&names)[N]) {
    IPtr<IListService> lists = GetListService();
    IPtr<IStringList> list = lists ? lists->NewStringList() : nullptr;
    if (list)
        for (const char* n : names) list->Add(n);
    return list;
}

template <size_t N>
uint8_t CodeOfName(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return uint8_t(i);
    return 255;
}

// Calendar years from the date to today, counted whole.
// The income month being worked on (SDYF), else the calendar's.
void IncomeMonthOf(TDateTime now, int& y, int& m) {
    int d = 0;
    DecodeDate(now, y, m, d);
    IPtr<ISystemBusinessInfo> months = GetGlobalSystemBusinessInfo();
    const std::string sdyf = months ? months->GetSDYF() : std::string();
    if (sdyf.size() != 6) return;
    const int year = StrToIntDef(sdyf.substr(0, 4), 0), month = StrToIntDef(sdyf.substr(4, 2), 0);
    if (year > 0 && month >= 1 && month <= 12) y = year, m = month;
}

bool SameMonth(TDateTime a, int y, int m) {
    if (a.Value == kEmptyDate) return false;
    int ay, am, ad;
    DecodeDate(a, ay, am, ad);
    return ay == y && am == m;
}

}  // namespace

TTaxNsrManager::TTaxNsrManager() {
    KV_TRACE("TTaxNsrManager.Create");
    try {
        lastError_ = NewModuleErrorInfo();
        columns_ = CreateColumnInfos();
        pageInfo_ = New<TNsrPageInfo>();
        condition_ = New<TNsrQueryCondition>();
        for (IPtr<TNsrItems>* list : {&spareItems_, &pageItems_, &mainItems_, &normalItems_, &employedItems_,
                                      &employeeItems_, &nonEmployeeItems_})
            *list = New<TNsrItems>();
        rzztNames_ = NameList(kRZZTNames);
        sbztNames_ = NameList(kSBZTNames);
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.Create", e);
    }
}

TTaxNsrManager::~TTaxNsrManager() {
    try {
        ClearData();
    } catch (const std::exception& e) {
        LogMethodError("TTaxNsrManager.Destroy", e);
    }
}

void TTaxNsrManager::Fail(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    if (lastError_) lastError_->SetError(1000001, std::string("[") + method + "]" + e.what());
}

bool TTaxNsrManager::TryGetNsrItems(IPtr<INsrItems>& items, std::string& failure) {
    if (!initialized_) {
        failure = "请先调用TTaxNsrManager.Init函数";
        return false;
    }
    items = IPtr<INsrItems>(mainItems_.get());
    return true;
}

IPtr<INsrItem> TTaxNsrManager::FindNsrItem(const std::string& zzlx, const std::string& zzhm) {
    try {
        return mainItems_->GetNsrItem(mainItems_->IndexOfZZLXZZHM(zzlx, zzhm));
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.FindNsrItem", e);
        return nullptr;
    }
}

IPtr<INsrItem> TTaxNsrManager::GetNsrItemByNsrid(const std::string& nsrid) {
    KV_TRACE("TTaxNsrManager.GetNsrItemByNsrid");
    try {
        return mainItems_->GetNsrItem(mainItems_->IndexOfNSRID(nsrid));
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.GetNsrItemByNsrid", e);
        return nullptr;
    }
}

void TTaxNsrManager::AddColumnInfo(IColumnInfo* column) {
    if (columns_ && column) columns_->Add(column);
}

IPtr<INsrItems> TTaxNsrManager::NewNsrItems() { return New<TNsrItems>(); }
IPtr<INsrItem> TTaxNsrManager::NewNsrItem() { return New<TNsrItem>(); }
IPtr<INsrQueryCondition> TTaxNsrManager::NewQueryCondition() { return New<TNsrQueryCondition>(); }

IPtr<IExportInfo> TTaxNsrManager::NewExportInfo() {
    IPtr<IExportInfo> info = CreateExportInfo();
    if (info) info->SetItems(NewNsrItems().get());
    return info;
}

IPtr<IImportInfo> TTaxNsrManager::NewImportInfo() {
    try {
        IPtr<IServiceFactory> factory = GetServiceFactory();
        IPtr<IImportInfo> info;
        if (factory && factory->CreateService(kImportInfoClassName, IImportInfo::IID, info.out())) return info;
        return nullptr;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.NewImportInfo", e);
        return nullptr;
    }
}

// ---- Init ---------------------------------------------------------------------

int TTaxNsrManager::Init(void*, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.Init");
    try {
        if (initialized_) return 0;
        lastError_->Clear();
        GetNsrDAO().RefreshDBObjects();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        if (!DoInitColumnInfos()) return -1;
        if (DoInitNsrItems(*view) != 0) return -1;
        initialized_ = true;
        return 0;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.Init", e);
        return -1;
    }
}

bool TTaxNsrManager::DoInitColumnInfos() {
    KV_TRACE("TTaxNsrManager.DoInitColumnInfos");
    try {
        if (!columns_) throw Exception("创建列信息列表失败！");
        columns_->Clear();
        const std::string file = GetGlobalSubAppInfo()->GetColumnInfoPath() + kNsrColumnFile;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) throw Exception("系统缺少文件，请联系软件供应商。");
        return columns_->Init(file);
    } catch (const std::exception& e) {
        LogMethodError("TTaxNsrManager.DoInitColumnInfos", e);
        return false;
    }
}

int TTaxNsrManager::DoInitNsrItems(IProgressView& progress) {
    KV_TRACE("TTaxNsrManager.DoInitNsrItems");
    IPtr<IDBQuery> query;
    try {
        lastError_->Clear();
        mainItems_->Clear();
        TNsrDAO& dao = GetNsrDAO();
        query = GetGlobalDBMechanism()->NewQuery();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        const int kjywrid = agent->GetKJYWRID();
        if (dao.CountNsrFromDB(query, kjywrid) != 0) {
            lastError_->Assign(dao.GetLastError().get());
            return -1;
        }
        const int total = query->Eof() ? 0 : query->GetFields()->GetField(0)->AsInteger();
        query->Close();
        const bool ordered = total < TNsrDAO::kPageRows;
        if (total > 0) {
            mainItems_->Reserve(size_t(total));
            progress.Start("正在初始化人员信息，请稍等", 100, "进度");
            int offset = 0;
            int64_t lastRow = 0;
            do {
                progress.BeginSubRange(int(int64_t(offset) * 100 / total),
                                       int(int64_t(offset + TNsrDAO::kPageRows) * 100 / total));
                if (dao.QueryNsrFromDB(lastRow, ordered, kjywrid, query) != 0) {
                    lastError_->Assign(dao.GetLastError().get());
                    progress.Finish();
                    return -1;
                }
                progress.SetMax(std::min(TNsrDAO::kPageRows, total - offset));
                const int rows = dao.ReadNsrRows(query.get(), *mainItems_, progress, &lastRow);
                query->Close();
                progress.EndSubRange();
                if (rows <= 0) break;  // the table shrank while it was read
                offset += rows;
            } while (offset < total);
            progress.Finish();
            if (dao.ReadWjrProps(kjywrid, *mainItems_) != 0) {
                lastError_->Assign(dao.GetLastError().get());
                return -1;
            }
        }
        return RefreshCurrSdyfStatisticsInfo();
    } catch (const std::exception& e) {
        if (query) query->Close();
        Fail("TTaxNsrManager.DoInitNsrItems", e);
        return -1;
    }
}

int TTaxNsrManager::RefreshCurrSdyfStatisticsInfo() {
    KV_TRACE("TTaxNsrManager.RefreshCurrSdyfStatisticsInfo");
    try {
        unsubmittedCount_ = submittedCount_ = verifyFailCount_ = hiredThisMonthCount_ = leftThisMonthCount_ =
            submittedNormalCount_ = 0;
        for (TNsrItems* list : {normalItems_.get(), employedItems_.get(), employeeItems_.get(), nonEmployeeItems_.get()})
            list->Clear();
        const int employee = StrToIntDef(NsrCodes().Employee, 10);
        const TDateTime now = Now();
        // Hired and left "this month" count in the income month the window
        // shows, which a clerk works on after the calendar month ended.
        int y, m;
        IncomeMonthOf(now, y, m);
        // The lists each person belongs to are found first, then each list
        // is filled in the room it needs: a register lists most persons in
        // three of them.
        TNsrItems* lists[] = {normalItems_.get(), employeeItems_.get(), nonEmployeeItems_.get(), employedItems_.get()};
        enum : uint8_t { kNormal = 1, kEmployee = 2, kNonEmployee = 4, kEmployed = 8 };
        std::vector<uint8_t> member(size_t(mainItems_->GetCount()));
        size_t counts[std::size(lists)] = {};
        for (int i = 0; i < mainItems_->GetCount(); ++i) {
            INsrItem* n = mainItems_->At(i);
            const int nsrzt = n->GetNSRZT(), sbzt = n->GetSBZT();
            uint8_t& in = member[size_t(i)];
            // The main list holds each person once: no key check needed.
            if (nsrzt == 0) in |= kNormal | (n->GetRZSGLX() == employee ? kEmployee : kNonEmployee);
            // A person without a leave date is still employed.
            const TDateTime rz = n->GetRZSGRQ(), lz = n->GetLZRQ();
            if (rz < now && (lz.Value == kEmptyDate || lz > now)) in |= kEmployed;
            for (size_t k = 0; k < std::size(lists); ++k) counts[k] += in >> k & 1;
            if (SameMonth(rz, y, m)) ++hiredThisMonthCount_;
            if (SameMonth(lz, y, m)) ++leftThisMonthCount_;
            if (sbzt == 2 || sbzt == 3) ++submittedCount_;
            else if (sbzt == 0 && !(nsrzt == 1 && n->GetZRRDZDAH().empty())) ++unsubmittedCount_;
            if (n->GetRZZT() == 3) ++verifyFailCount_;
            if (sbzt == 2 && nsrzt == 0) ++submittedNormalCount_;
        }
        for (size_t k = 0; k < std::size(lists); ++k) lists[k]->ReserveUnkeyed(counts[k]);
        for (int i = 0; i < mainItems_->GetCount(); ++i) {
            // Listing a record writes its reference count.
            mainItems_->AskHeadAhead(size_t(i) + TNsrItems::kAhead);
            for (size_t k = 0; k < std::size(lists); ++k)
                if (member[size_t(i)] >> k & 1) lists[k]->AppendUniqueOf(*mainItems_, i);
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.RefreshCurrSdyfStatisticsInfo", e);
        return -1;
    }
}

void TTaxNsrManager::ClearData() {
    if (pageInfo_) pageInfo_->SetPageIndex(1);
    if (condition_) condition_->Reset();
    for (TNsrItems* list : {pageItems_.get(), spareItems_.get(), mainItems_.get()})
        if (list) list->Clear();
    if (lastError_) lastError_->Clear();
    if (columns_) columns_->Clear();
    initialized_ = false;
}

// ---- queries ---------------------------------------------------------------------

int TTaxNsrManager::PageSize() {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    const int user = StrToIntDef(app->ReadUserIniValue("SysConfig", "PageSize", "0"), 0);
    return user != 0 ? user : StrToIntDef(app->ReadSysConfigValue("SysConfig", "PageSize", "1000"), 1000);
}

// The page's own list is made when it is asked for (GetPageNsrItems): the
// staff view shows a part of the query's matches instead.
int TTaxNsrManager::InitPages(INsrItems* items) {
    if (pageInfo_->Init(items, pageItems_.get(), PageSize()) != 0) return -1;
    pageInfo_->SetPageIndex(1);
    return 0;
}

IPtr<INsrItems> TTaxNsrManager::GetPageNsrItems() {
    // The pager fills its page when the page is asked for.
    if (IPtr<INsrItems> page = pageInfo_ ? pageInfo_->GetNsrPageItems() : nullptr) return page;
    return IPtr<INsrItems>(pageItems_.get());
}

int TTaxNsrManager::QueryNsrFromNsrItems(INsrItems& target, INsrQueryCondition* condition, IProgressView& progress) {
    KV_TRACE("TTaxNsrManager.QueryNsrFromNsrItems");
    const int n = mainItems_->GetCount();
    progress.Start("正在查询，请稍等", n, "进度");
    try {
        IPtr<IBaseFuncs> f = GetBaseFuncs();
        const TNsrMatcher matcher(condition ? static_cast<IQueryCondition*>(condition) : condition_.get(), *f);
        // An empty list of this module takes the persons without their keys
        // (the main list holds each once); they are built if it is searched.
        auto* fresh = target.GetCount() == 0 ? dynamic_cast<TNsrItems*>(&target) : nullptr;
        for (int i = 0; i < n; ++i) {
            progress.SetPosition(i);
            progress.ProcessMessages();
            mainItems_->AskAhead(size_t(i) + TNsrItems::kAhead);
            INsrItem* item = mainItems_->At(i);
            if (matcher.Matches(item, true)) fresh ? fresh->AppendUniqueOf(*mainItems_, i) : void(target.AddNsr(item));
        }
        progress.Finish();
        return 0;
    } catch (const std::exception& e) {
        progress.Finish();
        Fail("TTaxNsrManager.QueryNsrFromNsrItems", e);
        return -1;
    }
}

int TTaxNsrManager::LoadObjects(INsrItems* items, bool clear, INsrQueryCondition* condition, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.LoadObjects");
    if (!items) {
        LogError("[TTaxNsrManager.LoadObjects]参数不正确，AItems = nil");
        return -1;
    }
    try {
        lastError_->Clear();
        if (clear) items->Clear();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        if (QueryNsrFromNsrItems(*items, condition, *view) != 0) return -1;
        return InitPages(items);
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.LoadObjects", e);
        return -1;
    }
}

int TTaxNsrManager::LoadObjects(INsrItems* items, INsrItems* allItems, INsrQueryCondition* condition,
                                IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.LoadObjects");
    if (!items) {
        LogError("[TTaxNsrManager.LoadObjects]参数不正确，AItems = nil");
        return -1;
    }
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        lastError_->Clear();
        items->Clear();
        if (allItems) allItems->Clear();
        const int n = mainItems_->GetCount();
        view->Start("正在查询，请稍等", n, "进度");
        IPtr<IBaseFuncs> f = GetBaseFuncs();
        const TNsrMatcher matcher(condition ? static_cast<IQueryCondition*>(condition) : condition_.get(), *f);
        // Both lists start empty and the main list holds each person once:
        // lists of this module take the persons without their keys, which
        // are built only if a list is ever searched by one.
        const bool apart = items != allItems;
        auto* found = apart ? dynamic_cast<TNsrItems*>(items) : nullptr;
        auto* all = apart ? dynamic_cast<TNsrItems*>(allItems) : nullptr;
        // The matches are found first, then the lists filled in the room
        // they need.
        enum : uint8_t { kFound = 1, kAll = 2 };
        std::vector<uint8_t> matched(static_cast<size_t>(n));
        size_t inFound = 0, inAll = 0;
        for (int i = 0; i < n; ++i) {
            view->SetPosition(i);
            view->ProcessMessages();
            mainItems_->AskAhead(size_t(i) + TNsrItems::kAhead);
            INsrItem* item = mainItems_->At(i);
            // The tab's matches are those of both tabs that are of its kind;
            // without both tabs' list, the kind turns most persons away early.
            uint8_t& m = matched[size_t(i)];
            const bool matches = matcher.Matches(item, !allItems);
            if (matches && (!allItems || matcher.ForeignerMatches(item))) m |= kFound, ++inFound;
            if (allItems && matches) m |= kAll, ++inAll;
        }
        if (found) found->ReserveUnkeyed(inFound);
        if (all) all->ReserveUnkeyed(inAll);
        for (int i = 0; i < n; ++i) {
            // Listing a record writes its reference count: the heads of those
            // listed are asked for ahead.
            if (const size_t ahead = size_t(i) + TNsrItems::kAhead; ahead < matched.size() && matched[ahead])
                mainItems_->AskHeadAhead(ahead);
            if (!matched[size_t(i)]) continue;
            INsrItem* item = mainItems_->At(i);
            if (matched[size_t(i)] & kFound) found ? found->AppendUniqueOf(*mainItems_, i) : void(items->AddNsr(item));
            if (matched[size_t(i)] & kAll) all ? all->AppendUniqueOf(*mainItems_, i) : void(allItems->AddNsr(item));
        }
        view->Finish();
        return InitPages(items);
    } catch (const std::exception& e) {
        view->Finish();
        Fail("TTaxNsrManager.LoadObjects", e);
        return -1;
    }
}

int TTaxNsrManager::FilterObjects(INsrItems* items, INsrQueryCondition* condition, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.FilterObjects");
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        view->Start("正在查询，请稍等", mainItems_->GetCount(), "进度");
        if (items) {
            IPtr<IBaseFuncs> f = GetBaseFuncs();
            const TNsrMatcher matcher(condition ? static_cast<IQueryCondition*>(condition) : condition_.get(), *f);
            for (int i = items->GetCount() - 1; i >= 0; --i) {
                view->SetPosition(i);
                view->ProcessMessages();
                if (!matcher.Matches(items->GetNsrItem(i).get(), true)) items->Delete(i);
            }
        }
        view->Finish();
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        Fail("TTaxNsrManager.FilterObjects", e);
        return -1;
    }
}

bool TTaxNsrManager::HasIncomeData(INsrItem* item, const std::string& sdyf) {
    return item && GetNsrDAO().checkExistMxData(item, sdyf);
}

// ---- states --------------------------------------------------------------------

std::string TTaxNsrManager::GetRZZTNameByCode(int code) {
    if (code >= 0 && code < int(std::size(kRZZTNames))) return kRZZTNames[code];
    LogError("[TTaxNsrManager.GetRZZTNameByCode]验证状态：" + IntToStr(code));
    return "";
}

std::string TTaxNsrManager::GetSBZTNameByCode(int code) {
    if (code >= 0 && code < int(std::size(kSBZTNames))) return kSBZTNames[code];
    LogError("[TTaxNsrManager.GetSBZTNameByCode]自然人报送状态：" + IntToStr(code));
    return "";
}

uint8_t TTaxNsrManager::GetRZZTCodeByName(const std::string& name) { return CodeOfName(kRZZTNames, name); }
uint8_t TTaxNsrManager::GetSBZTCodeByName(const std::string& name) { return CodeOfName(kSBZTNames, name); }

// ---- character checks ------------------------------------------------------------

bool TTaxNsrManager::HasSpecialChar(const std::string& text) { return NsrHasSpecialChar(text); }
std::string TTaxNsrManager::GetSpecialCharHint() { return NsrSpecialCharHint(); }
bool TTaxNsrManager::CheckExistTSZF_JN(const std::string& text) { return NsrCheckExistTSZF_JN(text); }
bool TTaxNsrManager::CheckExistZYZF(const std::string& text) { return NsrCheckExistZYZF(text); }
int TTaxNsrManager::CheckChineseXM(const std::string& name, std::string& message) {
    return NsrCheckChineseXM(name, message);
}

// ---- registration ----------------------------------------------------------------

namespace {

void RegisterNsrManager() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&RegisterNsrManager), &info) && info.dli_fname)
        LogError(Format("加载模块：%s 基址：%s", {info.dli_fname, Format("%x", {int64_t(reinterpret_cast<uintptr_t>(info.dli_fbase))})}));
    RegisterServiceClass(ITaxNsrManager::IID, TTaxNsrManager::ClassRef());
}

void UnregisterNsrManager() {
    UnregisterServiceClass(ITaxNsrManager::IID);
    FreeNsrDAO();
}

const TServiceUnit g_nsrManagerUnit(&RegisterNsrManager, &UnregisterNsrManager);

}  // namespace

}  // namespace kv
