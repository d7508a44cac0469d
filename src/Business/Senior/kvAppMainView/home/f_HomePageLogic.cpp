#include "f_HomePageLogic.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "f_AppMainFuncs.h"
#include "f_BusinessIntf.h"
#include "f_JsonLimit.h"
#include "f_MainViewCell.h"
#include "f_MenuManagerIntf.h"
#include "f_ParamText.h"
#include "f_ShellViews.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

constexpr const char* kOldYearsFile = "AppComs/Main/VEZIDAppComs.app";
constexpr const char* kOldYearsQuestion =
    "系统已不支持往年业务的在线办理，只能进行本地查看和操作，如有需要，请前往办税服务厅处理";
constexpr const char* kBefore2019 = "当前版面只用于办理2019年及之后的业务，不支持2018年及之前的业务办理";
constexpr const char* kTooFarAhead = "最多只能提前一个年度办理业务，不支持%d年及之后的业务办理。";

std::string FirstChar(const std::string& s) {
    if (s.empty()) return {};
    const unsigned char c = static_cast<unsigned char>(s[0]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return s.substr(0, n);
}

void RunAndLog(const std::string& code, std::string params) {
    try {
        if (ShellPlatformManager()->CallFunction(0, code, params)) return;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.CallFunction", e);
    }
    LogError("执行代扣代缴功能点失败：" + code);
}

void SetNoticeBadge() {
    IPtr<INoticeManager> notices = ShellNoticeManager();
    if (notices) ShellPlatformManager()->SetBadge(kNoticeBadge, notices->GetNoticeCount());
}

}  // namespace

std::string THomePageLogic::NoticePrefix(const std::string& type) {
    if (type == "FXTS") return "【风险提示】";
    if (type == "XSXZ" || type == "QYSDSXSXZ") return "【线上询证】";
    if (type == "QYSDSHC") return "【企业所得税核查】";
    return "【异议申诉】";
}

void THomePageLogic::ResetNotices() { view_ = TNoticeView(); }

int THomePageLogic::NoticeCount() const { return list_ ? list_->GetCount() : 0; }

void THomePageLogic::LoadNotices() {
    ResetNotices();
    try {
        IPtr<INoticeManager> notices = ShellNoticeManager();
        if (!notices) return;
        IPtr<INoticeQuery> query = notices->NewQuery();
        query->SetTypes(kNoticeTypes);
        list_ = notices->NewNoticeList();
        if (notices->LoadNotices(query.get(), list_.get()) != 0)
            LogError("[Tfrm_ARUHomePage.GetMessages]加载申诉争议失败");
        const int n = list_->GetCount();
        if (n <= 0) return;
        view_.Placeholder.clear();
        view_.ListShown = true;
        view_.Count = "(" + IntToStr(n) + ")";
        for (int i = 0; i < std::min(n, kNoticeLines); ++i) {
            IPtr<INoticeItem> item = list_->GetItem(i);
            view_.Lines.push_back({NoticePrefix(item->GetType()) + item->GetTitle(), item->GetTime()});
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.GetMessages", e);
    }
}

std::string THomePageLogic::NoticeParams(INoticeItem& notice) {
    std::string extension = notice.GetExtension();
    if (!extension.empty()) {
        nlohmann::json ext = ParseJsonLimited(extension);
        if (ext.is_object()) {
            ext["qtSwjgDm"] = ext.value("kjdswjgDm", nlohmann::json(""));
            IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
            ext["kjdswjgDm"] = agent ? agent->GetZGSWSKFJ_DM() : std::string();
            extension = ext.dump();
            notice.SetExtension(extension);
        }
    }
    std::string params;
    params = SetParamValue(params, "bt", notice.GetTitle());
    params = SetParamValue(params, "sj", notice.GetTime());
    params = SetParamValue(params, "ywkzzd", extension);
    params = SetParamValue(params, "id", notice.GetID());
    params = SetParamValue(params, "xxlx", notice.GetType());
    params = SetParamValue(params, "xxnr", notice.GetContent());
    return params + ";";
}

bool THomePageLogic::OpenNotice(int index) {
    try {
        IPtr<INoticeItem> notice = list_ ? list_->GetItem(index) : nullptr;
        if (!notice) return false;
        RunAndLog(SubAppFunction("300-12-01-04-00"), NoticeParams(*notice));
        LoadNotices();
        SetNoticeBadge();
        return true;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.OpenNotice", e);
        return false;
    }
}

bool THomePageLogic::OpenMore() {
    try {
        std::string params = SetParamValue("", "xxlx", kMoreNoticeTypes);
        params = SetParamValue(params, "HomePageCall", "1");
        RunAndLog(SubAppFunction("300-12-01-02-00"), params + ";");
        LoadNotices();
        return true;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.labMoreClick", e);
        return false;
    }
}

TMonthChange THomePageLogic::ChangeMonth(int year, int month) {
    TMonthChange change;
    try {
        IPtr<ISystemBusinessInfo> months = GetGlobalSystemBusinessInfo();
        const std::string picked = Format("%.4d%.2d", {year, month});
        if (picked == months->GetSDYF()) return change;
        IPtr<IUIService> ui = GetUIService();
        if (year < 2019) {
            change.ResetPicker = true;
            std::error_code ec;
            const std::string base = IncludeTrailingPathDelimiter(GetGlobalSubAppInfo()->GetPath());
            if (std::filesystem::exists(base + kOldYearsFile, ec)) {
                if (ui->AskYesNo(kOldYearsQuestion))
                    ShellPlatformManager()->SwitchSubApp("93", GetGlobalKjywrInfo()->GetKJYWRBM());
            } else {
                ui->ShowInfo(kBefore2019);
            }
            return change;
        }
        const int current = StrToIntDef(months->GetDQYF().substr(0, 4), 0);
        if (year >= current + 2) {
            change.ResetPicker = true;
            ui->ShowInfo(Format(kTooFarAhead, {current + 2}));
            return change;
        }
        if (months->SwitchSDYF(picked, ui->GetProgressView().get())) {
            change.Switched = true;
        } else {
            change.ResetPicker = change.ClosePicker = true;
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.dtSDYFCloseUp", e);
        change.ResetPicker = true;
    }
    return change;
}

bool THomePageLogic::RefreshCounts(std::vector<IPtr<IFlowCell>>& cells, IFlowCell* staffCell) {
    bool staffChanged = false;
    for (size_t i = cells.size(); i-- > 0;) {
        IFlowCell* cell = cells[i].get();
        if (!cell || !cell->GetAutoRefresh()) {
            cells.erase(cells.begin() + long(i));
            continue;
        }
        IPtr<ISubList> lines = cell->GetSubItems();
        std::string before, after;
        bool allZero = true;
        for (int k = 0; k < lines->Count(); ++k) {
            IPtr<ISubElement> e = lines->Items(k);
            TSubTextProvider provide = e ? e->GetOnGetText() : nullptr;
            if (!provide) continue;
            std::string text = e->GetText();
            before += FirstChar(text);
            provide(k, e->GetTemplate(), text);
            e->SetText(text);
            after += FirstChar(text);
            allZero = allZero && FirstChar(text) == "0";
        }
        if (before == after || cell != staffCell) continue;
        for (int k = 0; k < lines->Count(); ++k)
            if (IPtr<ISubElement> e = lines->Items(k)) e->SetVisible((k == 0) == allZero);
        staffChanged = true;
    }
    return staffChanged;
}

void THomePageLogic::UpdateNavIcon() {
    try {
        IPtr<IDKDJCompanyManager> companies = GetDKDJCompanyManager();
        const bool online = companies && companies->IsOnline() != 0;
        std::string params = SetParamValue("", "AppCode", "M9");
        params = SetParamValue(params, "NormalIcoImg",
                               online ? "Images\\Navbar\\login_on.png" : "Images\\Navbar\\login_off.png");
        ShellPlatformManager()->SetNavIcon("DV-ZXZT", params);
        if (companies) companies->RefreshAgent(GetGlobalKjywrInfo().get(), "");
        SetCompanySwitching(false);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.RefreshNavIcon", e);
    }
}

void THomePageLogic::InitMenus() {
    try {
        IPtr<IMenuManager> menus = GetMenuManager();
        if (!menus) return;
        if (menus->InitMenus("00") != 0) LogError("初始化菜单失败！");
        IPtr<ISysConfig> config = GetGlobalSysConfig();
        menus->HideMenu(config->GetPayType() == 1 ? "M9300-07-00-00-00" : "M9300-20-00-00-00");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ARUHomePage.InitMenus", e);
    }
}

}  // namespace kv::appmain
