#include "f_HomePageStartup.h"

#include <unistd.h>

#include <QWidget>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "f_AppMainEntries.h"
#include "f_AppMainFuncs.h"
#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_Currency.h"
#include "f_ViewMessages.h"
#include "f_JsonLimit.h"
#include "f_NamedEvent.h"
#include "f_NetMgrIntf.h"
#include "f_ShellClock.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

constexpr const char* kNotWhiteListText =
    "针对存在异议申诉属实，但仍需为其办理扣缴申报的纳税人，扣缴单位需在【人员信息采集】-【更多操作】-【扣缴申报确认】中"
    "发起确认邀请，并通知纳税人在PellqorAPP或MarqueneWEB确认同意后方可办理。";
constexpr const char* kBlackListText =
    "贵单位为扣缴申报高风险企业，针对需要办理扣缴申报的纳税人，扣缴单位需在申报表报送时发起确认邀请，并通知纳税人在"
    "PellqorAPP或MarqueneWEB确认同意后方可办理。";
constexpr const char* kDeductionCheck = "正在检测专项附加扣除信息";
constexpr const char* kNoNewDeductions = "系统未检测到有新的专项附加扣除信息可以下载更新";
constexpr const char* kNewDeductions = "系统检测到有新的专项附加扣除信息可以下载更新";

void Guarded(const char* name, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        LogError(std::string("[") + name + "]" + e.what());
    }
}

std::string UserValue(const std::string& section, const std::string& key, const std::string& def) {
    return GetGlobalSubAppInfo()->ReadUserIniValue(section, key, def);
}

void SetUserValue(const std::string& section, const std::string& key, const std::string& value) {
    GetGlobalSubAppInfo()->WriteUserIniValue(section, key, value);
}

// The answer's items of an array of "data"; none when it is missing.
const nlohmann::json& Items(const nlohmann::json& data, const char* name) {
    static const nlohmann::json none = nlohmann::json::array();
    const auto it = data.find(name);
    return it != data.end() && it->is_array() ? *it : none;
}

bool HasUndeclared(const nlohmann::json& data) {
    for (const nlohmann::json& due : Items(data, "ysbxxlb")) {
        const std::string code = JsonText(due, "zspmDm");
        bool filed = false;
        for (const nlohmann::json& f : Items(data, "yisbxxlb")) filed = filed || JsonText(f, "zspmDm") == code;
        if (!filed) return true;
    }
    return false;
}

bool HasUnpaid(const nlohmann::json& data) {
    for (const nlohmann::json& tax : Items(data, "yjsxxlb")) {
        Currency payable;
        if (Currency::TryParse(JsonText(tax, "ybtye"), payable) && payable > Currency()) return true;
    }
    return false;
}

// The NQ004 answer for the month; false when it could not be had.
bool QueryPeriod(const std::string& month, nlohmann::json& answer) {
    int y = 0, m = 0;
    if (!SplitMonth(month, y, m)) return false;
    const TDateTime first = EncodeDate(y, m, 1);
    const nlohmann::json body = {{"skssqq", IsoDate(first)},
                                 {"skssqz", IsoDate(TDateTime(IncMonth(first, 1).Value - 1))},
                                 {"cxlxDm", "0"}};
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> request = cloud ? cloud->NewNetInfo("NQ004") : nullptr;
    if (!request) return false;
    request->SetReqText(body.dump());
    if (cloud->HttpPost(request.get()) == -1 || request->GetRespText().empty()) return false;
    answer = ParseJsonLimited(request->GetRespText());
    return true;
}

void SaveRunState(IRunState& run, const char* failure) {
    if (!run.SaveToShareMem()) LogError(failure);
}

IPtr<IRunState> EnabledRunState() {
    IPtr<IRunState> run = GetBaseFuncs()->RunState();
    return run && !run->IsDisabled() ? run : nullptr;
}

}  // namespace

void THomePageStartup::OnFinalEvent(const TStartupHooks& hooks) {
    LogError("Enter OnFinalEvent");
    Guarded("Tfrm_ARUHomePage.OnFinalEvent", [&] {
        if (hooks.PostReady) hooks.PostReady();
    });
    Guarded("Tfrm_ARUHomePage.SignalRunning", &SignalRunning);
    Guarded("Tfrm_ARUHomePage.AskDepartment", [&] {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (agent && agent->GetFBMSBBABZ() == 1 && agent->GetBMBH().empty() && hooks.AskDepartment) {
            ShellPlatformManager()->PrepareDialog();
            hooks.AskDepartment();
        }
    });
    LogError("OnFinalEvent 1");
    WritePID();
    Guarded("Tfrm_ARUHomePage.AfterFirstShow", [] {
        if (IPtr<IDKDJCompanyManager> companies = GetDKDJCompanyManager()) companies->AfterFirstShow();
    });
    LogError("OnFinalEvent 2");
    ShowHomePageHint();
    Guarded("Tfrm_ARUHomePage.ShowTipsNZJ", [&] {
        if (PolicyNoticeDue() && hooks.ShowPolicyNotice) hooks.ShowPolicyNotice();
    });
    const std::string warning = UndeclaredWarning();
    if (hooks.ShowWarning) hooks.ShowWarning(warning);
    ShowNotWhiteListEnterpriseTips();
    LogError("Leave OnFinalEvent");
}

void THomePageStartup::SignalRunning() {
    TNamedEvent event(kRunningEvent, StartEventFolder());
    if (!event.Create(false) || !event.Set()) LogError("[Tfrm_ARUHomePage.SignalRunning]" + event.FileName());
}

void THomePageStartup::WritePID() {
    Guarded("Tfrm_ARUHomePage.WritePID", [] {
        const std::string folder = IncludeTrailingPathDelimiter(ShellPlatformManager()->GetCommonFilesRoot());
        std::filesystem::create_directories(folder);
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        if (!funcs->WriteIniString(folder + kMarkerFile, "info", "pid", IntToStr(::getpid())) ||
            !funcs->WriteIniString(folder + kMarkerFile, "info", "ver", "2019"))
            throw Exception("无法写入" + folder + kMarkerFile);
    });
}

void THomePageStartup::ShowHomePageHint() {
    Guarded("ShowHomePageHint", [] {
        IPtr<IARU_ZXFJKC_CategoryManager> deductions = GetZXFJKCCategoryManager();
        if (!deductions) {
            LogError("[ShowHomePageHint]专项附加扣除模块未安装，跳过检测。");
            return;
        }
        IPtr<IProgressView> progress = GetUIService()->GetProgressView();
        progress->Start(kDeductionCheck, 100, "进度");
        bool upToDate = true;
        try {
            upToDate = deductions->IsDownloadUpToDate("", 0);
        } catch (...) {
            progress->Hide();
            throw;
        }
        progress->Hide();
        if (upToDate) {
            LogError(kNoNewDeductions);
            return;
        }
        LogError(kNewDeductions);
        GetUIService()->ShowInfo(std::string(kNewDeductions) + "，请通过【专项附加扣除信息采集】菜单进行下载更新。");
    });
}

bool THomePageStartup::PolicyNoticeDue() { return UserValue("Tips", "NZJZCYX", "0") != "1"; }

void THomePageStartup::ConfirmPolicyNotice() { SetUserValue("Tips", "NZJZCYX", "1"); }

std::string THomePageStartup::UndeclaredWarning() {
    KV_TRACE("ShowUndeclareTips");
    std::string warning;
    Guarded("Tfrm_ARUHomePage.ShowUndeclareTips", [&] {
        const std::string today = IsoDate(ShellNow());
        const std::string section = "ShowUndeclareTips" + IntToStr(GetGlobalKjywrInfo()->GetKJYWRID());
        IPtr<ISystemBusinessInfo> months = GetGlobalSystemBusinessInfo();
        const std::string month = months->GetSDYF(), withholding = months->GetKJYF();
        if (UserValue(section, month, "") == today) return;
        int y = 0, m = 0, d = 0;
        DecodeDate(ShellNow(), y, m, d);
        if (!(month < withholding || (month == withholding && d >= 12))) return;
        nlohmann::json answer;
        if (!QueryPeriod(month, answer)) return;
        if (answer.is_object() && answer.contains("data") && answer["data"].is_object()) {
            const nlohmann::json& data = answer["data"];
            const bool undeclared = HasUndeclared(data), unpaid = HasUnpaid(data);
            warning = undeclared && unpaid ? kUndeclaredAndUnpaid : unpaid ? kUnpaidOnly : undeclared ? kUndeclaredOnly : "";
        }
        SetUserValue(section, month, today);
    });
    return warning;
}

void THomePageStartup::ShowNotWhiteListEnterpriseTips() {
    Guarded("Tfrm_ARUHomePage.ShowNotWhiteListEnterpriseTips", [] {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        const std::string flag = agent->GetSFMYBMDBZ(), section = agent->GetKJYWRBM();
        const char* key = flag == "0" ? "IsShowNotWhiteList" : flag == "2" ? "IsShowBlackList" : nullptr;
        if (!key || UserValue(section, key, "0") == "1") return;
        GetUIService()->ShowInfo(flag == "0" ? kNotWhiteListText : kBlackListText);
        SetUserValue(section, key, "1");
    });
}

void THomePageStartup::UpdateBaseInfo() {
    Guarded("Tfrm_ARUHomePage.updateBaseInfo", [] {
        IPtr<IRunState> run = EnabledRunState();
        if (!run) return;
        IPtr<IPlatformManager> platform = ShellPlatformManager();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        IPtr<ISystemBusinessInfo> months = GetGlobalSystemBusinessInfo();
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        run->SetValue("app.name", app->GetName());
        run->SetValue("app.exeFileName", std::filesystem::path(GetBaseFuncs()->ParamStr(0)).filename().string());
        run->SetValue("app.path", platform->GetRootPath());
        run->SetValue("app.version", app->GetVersion());
        run->SetValue("app.appId", platform->GetAppId("M9"));
        run->SetValue("company.djxh", agent->GetDJXH());
        run->SetValue("company.nsrsbh", agent->GetKJYWRBM());
        run->SetValue("business.sdyf", months->GetSDYF());
        run->SetValue("business.bmbh", agent->GetBMBH());
        run->SetValue("app.area", platform->GetAreaCode());
        SaveRunState(*run, "RunState.SaveToShareMem 失败");
    });
}

void THomePageStartup::UpdateHomePageBtn(QWidget* frame) {
    Guarded("Tfrm_ARUHomePage.UpdateHomePageBtn", [frame] {
        IPtr<IRunState> run = EnabledRunState();
        if (!run || !frame) return;
        if (frame->findChild<QWidget*>("pnlNavBar"))
            run->SetValue("nav.homePage", "16,30,10,30,首页,1");
        run->SetValue("mainFrame.handle", IntToStr(int64_t(HandleOf(frame))));
        run->SetValue("mainFrame.caption", frame->windowTitle().toStdString());
        run->SetValue("mainFrame.name", "DrovaneNew");
        run->SetValue("mainFrame.bounds", Format("%d,%d,%d,%d", {frame->x(), frame->y(), frame->width(), frame->height()}));
        SaveRunState(*run, "RunState.SaveToShareMem 失败.");
    });
}

void THomePageStartup::UpdateCurrentModule(const std::vector<TPublishedCell>& cells, int gridWidth, int gridHeight) {
    try {
        IPtr<IRunState> run = EnabledRunState();
        if (!run) return;
        run->SetValue("module.view", "1");
        run->SetValue("module.name", "frmDKDJSY");
        run->SetValue("module.caption", "扣缴首页");
        run->SetValue("module.view", "5");
        nlohmann::json elements = nlohmann::json::array();
        for (const TPublishedCell& c : cells) {
            if (c.Code.empty()) continue;
            elements.push_back({{"code", c.Code}, {"parent", "grdViewers"}, {"height", gridHeight * 42 / 100},
                                {"width", gridWidth * 33 / 100}, {"top", c.Top}, {"left", c.Left},
                                {"caption", c.Caption}});
        }
        run->SetValue("module.elements", elements.dump());
        SaveRunState(*run, "RunState.SaveToShareMem 失败.");
    } catch (const std::exception& e) {
        LogError(std::string(" Tfrm_ARUHomePage.UpdateCurrentModule 失败") + e.what());
    }
}

bool THomePageStartup::PublishNavigation(std::string& lastKey) {
    IPtr<IPlatformManager> platform = ShellPlatformManager();
    const std::string module = platform->GetCurModuleText(), position = platform->GetCurPositionText();
    if (module + position == lastKey) return false;
    lastKey = module + position;
    IPtr<IRunState> run = EnabledRunState();
    if (!run) return true;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const bool embedded = platform->GetEmbeddedViewFlag() || platform->GetEmbeddedWebFlag();
    const nlohmann::json nav = {{"openMode", embedded ? "0" : "1"},
                                {"cpVer", GetGlobalSubAppInfo()->GetVersion()},
                                {"module", funcs->EncodeStatusText(module)},
                                {"position", funcs->EncodeStatusText(position)}};
    run->SetValue("Nav", nav.dump());
    SaveRunState(*run, "RunState.SaveToShareMem 失败.");
    return true;
}

}  // namespace kv::appmain
