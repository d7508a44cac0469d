#include "f_NsrMgrViewLogic.h"

#include <algorithm>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ColumnSetIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_DKDJPublics.h"
#include "f_PlatformManagerIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxItemCommon.h"
#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr int32_t kRed = 0x000000FF, kLink = 0x00F48542, kText = 0x00333333;
constexpr const char* kWaitVerify = "等待验证结果，请稍后通过【更多操作】功能进行【状态更新】。";
constexpr const char* kTipsSubmitted = "只有“报送成功”的纳税人才能进行扣缴申报操作，请及时进行【报送】。";
constexpr const char* kTipsCount = "只有“报送成功”的纳税人才能进行扣缴申报操作，当前有";
constexpr const char* kDownloadTitle = "人员信息下载提示";
// The document types of foreign staff, in the order the box lists them.
constexpr const char* kForeignZZLX[] = {"227", "210", "213", "237", "238", "208", "233", "239", "240", "241"};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::string line : SplitString(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

std::vector<std::string> WithPleaseChoose(const std::string& list) { return Lines(PrependPleaseChoose(list)); }

std::string Joined(IStringList* list) {
    std::string text;
    for (int i = 0; list && i < list->Count(); ++i) text += (i ? "\n" : "") + list->Get(i);
    return text;
}

std::string FirstOf(const std::vector<std::string>& list) { return list.empty() ? std::string() : list.front(); }

bool Chosen(const std::string& text) { return !text.empty() && text != kPleaseChoose; }

// A state code of the staff service, -1 for the blank entry.
int StateCode(uint8_t code) { return code == 255 ? -1 : code; }

bool IsVerifying(int state) { return state == 1 || state == 3; }

IPtr<IBaseCodeDict> NsrztDict() { return IPtr<IBaseCodeDict>(GetCodeDictService()->GetNSRZTCodeDict().get()); }

}  // namespace

TNsrViewHost TNsrViewHost::Default() {
    TNsrViewHost h;
    h.LoginKind = [] {
        IPtr<IIdentityManager> id = GetIdentityManager();
        return id ? id->GetLoginKind() : 0;
    };
    h.IsAuthorizedAgent = [](const std::string& djxh) {
        IPtr<IIdentityManager> id = GetIdentityManager();
        return id && id->HasAuthorization(djxh) != -1;
    };
    h.DownloadFunctionState = [](std::string& state, std::string& failure) {
        IPtr<IDKDJCompanyManager> companies = GetDKDJCompanyManager();
        IPtr<IUIService> ui = GetGlobalUIService();
        if (companies->GetDownloadFunctionState(state, ui ? ui->GetProgressView().get() : nullptr)) return true;
        failure = companies->GetErrorInfo()->GetErrorMsg();
        return false;
    };
    h.SendSmsCode = [](const std::string& kind, std::string& phone, std::string& failure) {
        IPtr<IDKDJCompanyManager> companies = GetDKDJCompanyManager();
        IPtr<IUIService> ui = GetGlobalUIService();
        if (companies->SendSmsCode(kind, phone, ui ? ui->GetProgressView().get() : nullptr)) return true;
        failure = companies->GetErrorInfo()->GetErrorMsg();
        return false;
    };
    h.Relogin = [] {
        if (IPtr<IPlatformManager> p = GetGlobalPlatformManager()) p->Relogin();
    };
    h.EditionCode = [] {
        IPtr<IPlatformManager> p = GetGlobalPlatformManager();
        return p ? p->GetEditionCode() : std::string();
    };
    h.Today = [] { return kv::Today(); };
    return h;
}

TNsrMgrViewLogic::TNsrMgrViewLogic(IPtr<ITaxNsrManager> manager, TNsrViewHost host)
    : mgr_(std::move(manager)), host_(std::move(host)) {
    if (mgr_) {
        allTabs_ = mgr_->NewNsrItems();
        query_ = mgr_->NewNsrItems();
    }
}

IPtr<IProgressView> TNsrMgrViewLogic::Progress(bool show) const {
    IPtr<IUIService> ui = show ? GetGlobalUIService() : nullptr;
    return ui ? ui->GetProgressView() : nullptr;
}

std::string TNsrMgrViewLogic::InitForm() {
    KV_TRACE("TfrmNsrMgrView.InitForm");
    InitPopControl();
    InitControlsValue();
    if (mgr_->Init(nullptr, Progress(true).get()) != 0) return mgr_->GetLastError()->GetErrorMsg();
    started_ = true;
    InitColumns();
    showIncomeChecks_ = host_.EditionCode && host_.EditionCode() == "XSB2";
    return {};
}

std::string TNsrMgrViewLogic::DefaultNsrzt() const {
    if (!GetGlobalUserConfig()->GetHideNsr()) return kPleaseChoose;
    return NsrztDict()->GetNameByCode("0").Text();
}

void TNsrMgrViewLogic::InitControlsValue() {
    try {
        IPtr<IZZLXCodeDict> zzlx = GetZZLXCodeDict();
        std::string types;
        if (foreign_) {
            for (const char* code : kForeignZZLX) types += zzlx->GetNameByCode(code).Text() + "\n";
        } else {
            types = zzlx->GetMC201();
        }
        lists_.ZZLX = WithPleaseChoose(types);
        lists_.NSRZT = WithPleaseChoose(NsrztDict()->GetNameList());
        lists_.RZZT = WithPleaseChoose(Joined(mgr_->GetRZZTNames().get()));
        lists_.SBZT = WithPleaseChoose(Joined(mgr_->GetSBZTNames().get()));
        lists_.SFCJLSGL = Lines(GetSIFUCodeDict()->GetPromptNameList());
        lists_.SFGY = WithPleaseChoose(GetRZSGCYLXCodeDict()->GetNameList());
        search_.ZZLX = FirstOf(lists_.ZZLX);
        search_.NSRZT = DefaultNsrzt();
        search_.RZZT = FirstOf(lists_.RZZT);
        search_.SBZT = FirstOf(lists_.SBZT);
        search_.SFCJLSGL = FirstOf(lists_.SFCJLSGL);
        search_.SFGY = FirstOf(lists_.SFGY);
        search_.GXSJ_Q = search_.GXSJ_Z = search_.RZYF = search_.LZYF = "";
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrMgrView.InitControlsValue]") + e.what());
    }
}

void TNsrMgrViewLogic::InitColumns() {
    KV_TRACE("TfrmNsrMgrView.InitColumns");
    layoutName_ = foreign_ ? "NSRJCXXB_WJR" : "NSRJCXXB_ZGJ";
    IPtr<IColumnInfos> infos = mgr_->GetColunms();
    infos->Clear();
    // Each tab's layout file is read once: a tab switch takes the copy.
    IPtr<IColumnInfos>& layout = layouts_[layoutName_];
    if (!layout) {
        layout = CreateColumnInfos();
        layout->Init(GetGlobalSubAppInfo()->GetColumnInfoPath() + layoutName_ + ".dat");
    }
    infos->Assign(layout.get());
    shown_ = CreateColumnInfos();
    shown_->Assign(infos.get());
    if (IPtr<IColumnSetManager> sets = GetColumnSetManager()) sets->ApplyColumnSet(layoutName_, shown_.get());
    yesNoProps_.clear();
    for (int i = 0; i < shown_->Count(); ++i)
        if (IPtr<IColumnInfo> c = shown_->GetItem(i); c->GetColumnType() == 11) yesNoProps_.insert(c->GetPropName());
    if (OnColumnsChanged) OnColumnsChanged();
}

void TNsrMgrViewLogic::FirstLoad() {
    if (!started_) return;
    LoadData(true);
    ShowRYDJTips();
    OfferStaffDownload();
}

void TNsrMgrViewLogic::BuildQueryCondition() {
    IPtr<INsrQueryCondition> c = mgr_->GetQueryCondition();
    c->SetGH(Trim(search_.GH));
    c->SetXM(Trim(search_.XM));
    c->SetNSRSBH(Trim(search_.NSRSBH));
    c->SetZZHM(Trim(search_.ZZHM));
    c->SetZZLX(Chosen(search_.ZZLX) ? GetZZLXCodeDict()->GetCodeByName(search_.ZZLX).Text() : "");
    c->SetNSRZT(Chosen(search_.NSRZT) ? StrToIntDef(NsrztDict()->GetCodeByName(search_.NSRZT).Text(), -1) : -1);
    c->SetRZZT(IntToStr(Chosen(search_.RZZT) ? StateCode(mgr_->GetRZZTCodeByName(search_.RZZT)) : -1));
    c->SetSBZT(IntToStr(Chosen(search_.SBZT) ? StateCode(mgr_->GetSBZTCodeByName(search_.SBZT)) : -1));
    const int yesNo = Chosen(search_.SFCJLSGL) ? GetSIFUCodeDict()->ParseYesNo(search_.SFCJLSGL) : -1;
    c->SetSFCJLSGL(yesNo < 0 ? 255 : uint8_t(yesNo));
    c->SetSFGY(Chosen(search_.SFGY) ? StrToIntDef(GetRZSGCYLXCodeDict()->GetCodeByName(search_.SFGY).Text(), 10)
                                    : -1);
    c->SetBYWSR(search_.BYWSR);
    c->SetBYWSK(search_.BYWSK);
    c->SetSYWSR(search_.SYWSR);
    c->SetSYWSK(search_.SYWSK);
    c->SetGXSJ_Q(search_.GXSJ_Q);
    c->SetGXSJ_Z(search_.GXSJ_Z);
    c->SetRZYF(search_.RZYF);
    c->SetLZYF(search_.LZYF);
    c->SetHasAdvOption(true);
    c->SetSFWJR(foreign_ ? 1 : 0);
}

bool TNsrMgrViewLogic::LoadData(bool showProgress) { return Query(showProgress, false); }

// What the matches on both tabs depend on: every input (the tab aside) and
// the register's size.
std::string TNsrMgrViewLogic::BothTabsKey() const {
    const TNsrSearchInput& s = search_;
    std::string key;
    for (const std::string* text : {&s.XM, &s.ZZHM, &s.NSRSBH, &s.GH, &s.ZZLX, &s.NSRZT, &s.RZZT, &s.SBZT, &s.SFCJLSGL,
                                    &s.SFGY, &s.GXSJ_Q, &s.GXSJ_Z, &s.RZYF, &s.LZYF})
        key += *text + '\x1f';
    for (bool b : {s.BYWSR, s.BYWSK, s.SYWSR, s.SYWSK}) key += b ? '1' : '0';
    return key + IntToStr(mgr_->GetNsrItems()->GetCount());
}

bool TNsrMgrViewLogic::Query(bool showProgress, bool sameBothTabs) {
    KV_TRACE("TfrmNsrMgrView.LoadData");
    if (!search_.GXSJ_Q.empty() && !search_.GXSJ_Z.empty() && search_.GXSJ_Q > search_.GXSJ_Z) {
        GetGlobalUIService()->ShowInfo("[更新时间]起始日期不能大于终止日期。");
        return false;
    }
    try {
        BuildQueryCondition();
        // A tab switch keeps the matches on both tabs when nothing they
        // depend on changed: only the tab's are looked for again.
        const std::string key = BothTabsKey();
        INsrItems* both = sameBothTabs && key == bothTabsKey_ ? nullptr : allTabs_.get();
        bothTabsKey_.clear();
        mgr_->LoadObjects(query_.get(), both, mgr_->GetQueryCondition().get(), Progress(showProgress).get());
        bothTabsKey_ = key;
        ShowGridData(true, false);
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrMgrView.LoadData]") + e.what());
    }
    return true;
}

void TNsrMgrViewLogic::UpdateButtons() {
    exportEnabled_ = allTabs_->GetCount() > 0;
    editEnabled_ = query_->GetCount() > 0;
    for (const char* name : {"miModify", "miDel"})
        if (TNsrPopEntry* e = Entry(name)) e->Enabled = editEnabled_;
}

void TNsrMgrViewLogic::ShowGridData(bool firstPage, bool sort) {
    try {
        UpdateButtons();
        IPtr<INsrPageInfo> paging = mgr_->GetPageInfo();
        if (firstPage) paging->SetPageIndex(1);
        pageInfo_ = Format("%d/%d", {paging->GetPageIndex(), paging->GetPageCount()});
        recCount_ = Format("共%d条记录", {paging->GetRecordCount()});
        FillPage(sort);
        UpdateCounts();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrMgrView.ShowGridData]") + e.what());
    }
}

// The page is a part of the query's matches, as the pager counts them; a
// page ordered alone is a list of its own.
void TNsrMgrViewLogic::FillPage(bool sort) {
    IPtr<INsrPageInfo> paging = mgr_->GetPageInfo();
    const int size = std::max(paging->GetPageSize(), 1), first = (std::max(paging->GetPageIndex(), 1) - 1) * size;
    const int n = std::clamp(query_->GetCount() - first, 0, size);
    INsrItems* shown = query_.get();
    int from = first;
    page_ = nullptr;
    if (sort && n > 0) {
        page_ = mgr_->NewNsrItems();
        for (int i = first; i < first + n; ++i) page_->AddNsr(query_->GetNsrItem(i).get());
        SortBySavedOrder(page_.get());
        shown = page_.get();
        from = 0;
    }
    shown->GetObjects(from, n, rows_);
    if (OnPageShown) OnPageShown();
}

void TNsrMgrViewLogic::PriorPage() {
    mgr_->GetPageInfo()->PriorPage();
    ShowGridData(false, false);
}

void TNsrMgrViewLogic::NextPage() {
    mgr_->GetPageInfo()->NextPage();
    ShowGridData(false, false);
}

int TNsrMgrViewLogic::PageSize() const { return IncomePageSize(TPageSizeOverride::User); }

std::string TNsrMgrViewLogic::PageSizeTyped(const std::string& text) {
    if (StrToIntDef(Trim(text), 0) <= kMaxPageSize) return text;
    GetGlobalUIService()->ShowInfo("每页最多显示10000条！");
    return IntToStr(kDefaultPageSize);
}

void TNsrMgrViewLogic::PageSizeLeft(const std::string& text) {
    int size = StrToIntDef(Trim(text), 0);
    if (size < 1) size = kDefaultPageSize;
    IPtr<INsrPageInfo> paging = mgr_->GetPageInfo();
    if (size == paging->GetPageSize()) return;
    GetGlobalSubAppInfo()->WriteUserIniValue("SysConfig", "PageSize", IntToStr(size));
    paging->SetPageSize(size);
    ShowGridData(true, false);
}

void TNsrMgrViewLogic::ClearQueryCondition() {
    search_.XM = search_.ZZHM = search_.NSRSBH = search_.GH = "";
    search_.ZZLX = FirstOf(lists_.ZZLX);
    search_.RZZT = FirstOf(lists_.RZZT);
    search_.SFCJLSGL = FirstOf(lists_.SFCJLSGL);
    search_.SFGY = FirstOf(lists_.SFGY);
    search_.NSRZT = DefaultNsrzt();
    search_.BYWSR = search_.BYWSK = search_.SYWSR = search_.SYWSK = false;
    search_.GXSJ_Q = search_.GXSJ_Z = search_.RZYF = search_.LZYF = "";
    search_.SBZT = FirstOf(lists_.SBZT);
}

void TNsrMgrViewLogic::SwitchTab(bool foreign) {
    KV_TRACE(foreign ? "TfrmNsrMgrView.btnForeignerClick" : "TfrmNsrMgrView.btnChineseClick");
    try {
        foreign_ = foreign;
        mgr_->GetQueryCondition()->SetSFWJR(foreign ? 1 : 0);
        // The text inputs stay; the boxes take the lists of the tab.
        const TNsrSearchInput kept = search_;
        InitControlsValue();
        search_.XM = kept.XM, search_.ZZHM = kept.ZZHM, search_.NSRSBH = kept.NSRSBH, search_.GH = kept.GH;
        InitColumns();
        Query(false, true);
    } catch (const std::exception& e) {
        LogError(std::string(foreign ? "[TfrmNsrMgrView.btnForeignerClick]" : "[TfrmNsrMgrView.btnChineseClick]") +
                 e.what());
    }
}

void TNsrMgrViewLogic::UpdateCounts() {
    zrs_ = IntToStr(mgr_->GetEmployeeNsrItems()->GetCount() + mgr_->GetNonEmployeeNsrItems()->GetCount());
    byrz_ = IntToStr(mgr_->GetHiredThisMonthCount());
    bylz_ = IntToStr(mgr_->GetLeftThisMonthCount());
    const int unsubmitted = mgr_->GetNormalNsrItems()->GetCount() - mgr_->GetSubmittedNormalCount();
    if (unsubmitted <= 0) {
        tip_ = {kTipsSubmitted, "", false};
    } else {
        tip_ = {kTipsCount, Format(" %d ", {unsubmitted}), true};
    }
}

std::string TNsrMgrViewLogic::CellText(INsrItem* item, const std::string& propName) {
    if (!item) return {};
    std::string text = mgr_->GetTextByPropName(item, propName);
    if (yesNoProps_.count(propName)) text = (text == "1" || SameText(text, "true") || text == "是") ? "是" : "否";
    return text;
}

int32_t TNsrMgrViewLogic::CellColor(INsrItem* item, const std::string& propName) const {
    if (!item) return kText;
    if (propName == "SBZT") return item->GetSBZT() == 3 ? kRed : kText;
    if (propName == "XM") return kLink;
    if (propName == "RZZT") return IsVerifying(item->GetRZZT()) ? kLink : kText;
    if (propName == "YHZH_YZZT") return IsVerifying(item->GetYHZH_YZZT()) ? kLink : kText;
    return kText;
}

bool TNsrMgrViewLogic::IsLinkCell(INsrItem* item, const std::string& propName) const {
    if (!item) return false;
    if (propName == "SBZT" || propName == "XM") return true;
    if (propName == "RZZT") return IsVerifying(item->GetRZZT());
    if (propName == "YHZH_YZZT") return IsVerifying(item->GetYHZH_YZZT());
    return false;
}

void TNsrMgrViewLogic::ClickCell(INsrItem* item, const std::string& propName) {
    if (!IsLinkCell(item, propName)) return;
    IPtr<IUIService> ui = GetGlobalUIService();
    if (propName == "SBZT") {
        if (item->GetSBZT() == 3) ui->ShowInfo(item->GetFKXX());
    } else if (propName == "RZZT") {
        ui->ShowInfo(item->GetRZZT() == 1 ? kWaitVerify
                                          : "如核实身份信息准确无误，则请该人员前往办税服务厅进行现场身份核验，"
                                            "并在核验通过后，通过【更多操作】功能进行【状态更新】。");
    } else if (propName == "YHZH_YZZT") {
        ui->ShowInfo(item->GetYHZH_YZZT() == 1 ? kWaitVerify
                                               : "可能不是纳税人本人正确的卡号，或其他原因。此状态不影响扣缴申报业务。");
    } else if (propName == "XM") {
        DoubleClick(item);
    }
}

void TNsrMgrViewLogic::DoubleClick(INsrItem* item) {
    if (item && OnModify) OnModify(item);
    UpdateCounts();
}

void TNsrMgrViewLogic::SortBySavedOrder(INsrItems* items) {
    IPtr<IColumnSetManager> sets = GetColumnSetManager();
    std::string field;
    int direction = 0;
    if (items && sets && sets->GetCurrentSort(layoutName_, field, direction) && direction)
        items->SortBy(field, "", direction == 1, false);
}

void TNsrMgrViewLogic::HeaderClick(const std::string& fieldName, bool ascending) {
    KV_TRACE("TfrmNsrMgrView.GridHeaderClick");
    try {
        IPtr<IColumnSetManager> sets = GetColumnSetManager();
        if (fieldName.empty() || !sets) return;
        std::string settings;
        for (int i = 0; shown_ && i < shown_->Count(); ++i) {
            const std::string field = shown_->GetItem(i)->GetFieldName();
            if (!field.empty()) settings += field + "=" + (field == fieldName ? (ascending ? "1" : "2") : "0") + ";";
        }
        sets->SaveSortSettings(layoutName_, settings);
        IPtr<INsrPageInfo> paging = mgr_->GetPageInfo();
        if (paging->GetPageIndex() != 1) return ShowGridData(false, true);
        IPtr<IProgressView> progress = query_->GetCount() > 1000 ? Progress(true) : nullptr;
        if (progress) progress->Start("正在排序，请稍候...", 100, "进度"), progress->SetPosition(30);
        try {
            SortBySavedOrder(query_.get());
        } catch (...) {
            if (progress) progress->Finish();
            throw;
        }
        if (progress) progress->Finish();
        // Page 1 is the first part of the ordered whole.
        ShowGridData(true, false);
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrMgrView.GridHeaderClick]") + e.what());
    }
}

void TNsrMgrViewLogic::ShowRYDJTips() {
    try {
        const std::string section = "ShowRYDJTips202104";
        const std::string key = "IsShowRYDJTips" + IntToStr(GetGlobalKjywrInfo()->GetKJYWRID());
        IPtr<IUserConfig> config = GetGlobalUserConfig();
        const std::string today = IsoDate(host_.Today());
        if (config->ReadValue(section, key, "") == today) return;
        IPtr<INsrItems> all = mgr_->GetNsrItems();
        bool failed = false;
        for (int i = 0; i < all->GetCount() && !failed; ++i) {
            IPtr<INsrItem> n = all->GetNsrItem(i);
            failed = n->GetRZZT() == 3 && n->GetNSRZT() == 0;
        }
        if (!failed) return;
        bool checked = false;
        GetGlobalUIService()->ShowWithCheck(
            "当前存在【身份验证状态】为【验证不通过】的人员，请核实是否采集正确。填写错误的，请及时修改并重新报送；"
            "填写无误的，可联系纳税人前往办税服务厅进行身份验证后，通过【更多操作】进行【状态更新】。",
            "今日不再提示", checked);
        if (checked) config->WriteValue(section, key, today);
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrMgrView.ShowRYDJTips]") + e.what());
    }
}

void TNsrMgrViewLogic::OfferStaffDownload() {
    KV_TRACE("TfrmNsrMgrView.OfferStaffDownload");
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (mgr_->GetNsrItems()->GetCount() > 0 || agent->GetFBMSBSFQY()) return;
    IPtr<IUIService> ui = GetGlobalUIService();
    const int kind = host_.LoginKind();
    if (kind != 1 && kind != 2) {
        if (ui->ShowChoice(kDownloadTitle,
                           "当前还未采集人员信息，如果您已开通【Vexlo数据下载】功能，可以切换实名方式登录后，"
                           "从税务局端下载之前报送的人员信息。",
                           ";重新登录;取消") == 2)
            host_.Relogin();
        return;
    }
    if (!host_.IsAuthorizedAgent(agent->GetDJXH())) {
        ui->ShowInfo("当前还未采集人员信息，如需从税务局端下载之前报送的人员信息，请授予办税权限并前往办税服务厅开通"
                     "【Vexlo数据下载】功能。");
        return;
    }
    std::string state, failure;
    if (!host_.DownloadFunctionState(state, failure)) return ui->ShowInfo(failure);
    if (state == "01")
        return ui->ShowInfo("当前未采集人员信息，如需从税务局端下载之前报送的人员信息，请前往办税服务厅开通"
                            "【Vexlo数据下载】功能，并在使用期限内及时下载。");
    if (state == "03")
        return ui->ShowInfo("您之前开通的【Vexlo数据下载】功能已过期，如需从税务局端下载之前报送的人员信息，"
                            "请前往办税服务厅重新开通，并在使用期限内及时下载。");
    if (ui->ShowChoice(kDownloadTitle,
                       "当前还未采集人员信息,是否从税务局端下载之前报送过【当前未离职且任职受雇类型不是其他】的人员信息？"
                       "\r\n\r\n下载将视人员多少及网络环境决定时间长短，下载过程请耐心等待......",
                       ";下载;取消") != 2)
        return;
    std::string phone, code;
    if (!host_.SendSmsCode("0", phone, failure)) return ui->ShowInfo(failure);
    if (!host_.AskSmsCode || !host_.AskSmsCode(phone, code)) return;
    if (mgr_->downloadRyxx(code, Progress(true).get()) != 0)
        return ui->ShowInfo(Format("下载失败，【%s】", {mgr_->GetLastError()->GetErrorMsg()}));
    LoadData(true);
    // Persons of the other tab count: a download of foreigners only is no empty one.
    ui->ShowInfo(mgr_->GetNsrItems()->GetCount() == 0 ? "未下载到符合条件的人员信息，请确认。"
                               : "下载成功。如果下载的人员已离职，请填写离职日期后重新报送；如在职人员未下载到，"
                                 "请重新采集后报送。 ");
}

}  // namespace kv
