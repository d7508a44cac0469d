#include "Kestrune.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_VarConstIntf.h"
#include "f_UIIntf.h"

namespace kestrune {
namespace {

struct TState {
    std::mutex mu;
    THost host;
    std::vector<std::string> calls;
};

TState& State() {
    static auto* s = new TState;
    return *s;
}

THost Host() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().host;
}

void Record(const std::string& call) {
    std::lock_guard<std::mutex> g(State().mu);
    State().calls.push_back(call);
}

// The platform's answer; empty while the host has none.
template <class F>
std::string FromPlatform(F f) {
    try {
        kv::IPtr<kv::IPlatformManager> platform = kv::GetPlatformManager();
        return platform ? f(*platform) : std::string();
    } catch (const std::exception& e) {
        kv::LogMethodError("Kestrune", e);
        return {};
    }
}

}  // namespace

void SplashStatus(const std::string& text) {
    if (auto splash = Host().Splash) splash(text);
    else Record("SplashStatus|" + text);
}

void StopSplashStatus() { CloseSplash(); }

void CloseSplash() {
    if (auto close = Host().CloseSplash) close();
    else Record("CloseSplash");
}

void InfoMsgBox(const std::string& text, int) {
    if (auto info = Host().Info) {
        info(text);
        return;
    }
    Record("InfoMsgBox|" + text);
    try {
        kv::GetUIService()->ShowInfo(text);
    } catch (const std::exception& e) {
        kv::LogMethodError("Kestrune.InfoMsgBox", e);
    }
}

bool ModuleFormShowProc(QWidget* parent, QWidget* form, const std::string& params, int, int, int, int) {
    if (!form) return false;
    if (auto show = Host().ShowForm) return show(parent, form, params);
    Record("ModuleFormShowProc|" + params);
    return true;
}

QWidget* GetAppHandle() { return GetMainFrameHandle(); }

QWidget* GetMainFrameHandle() {
    auto frame = Host().MainFrame;
    return frame ? frame() : nullptr;
}

std::string GetAppPath() {
    return FromPlatform([](kv::IPlatformManager& p) { return p.GetRootPath(); });
}

std::string GetSubAppPath(const std::string& code) {
    return FromPlatform([&](kv::IPlatformManager& p) { return p.GetAppPath(code); });
}

std::string GetCurSubAppCode() {
    return FromPlatform([](kv::IPlatformManager& p) { return p.GetCurAppCode(); });
}

bool GetpSubAppInfo(const std::string& code, TSubAppRecord& record) {
    record = {};
    if (code.empty()) return false;
    record.Code = code;
    record.Path = GetSubAppPath(code);
    return !record.Path.empty();
}

bool GetSubAppMoudleByPath(const std::string& moduleFile, TSubAppRecord& record) {
    record = {};
    try {
        kv::IPtr<kv::IPlatformManager> platform = kv::GetPlatformManager();
        kv::IPtr<kv::IListService> lists = kv::GetListService();
        if (!platform || !lists) return false;
        kv::IPtr<kv::IStringList> codes = lists->NewStringList();
        platform->GetInstalledApps(codes.get());
        const std::string file = std::filesystem::weakly_canonical(moduleFile).string();
        for (int i = 0; i < codes->Count(); ++i) {
            const std::string path = platform->GetAppPath(codes->Get(i));
            if (path.empty()) continue;
            const std::string folder = std::filesystem::weakly_canonical(path).string() + "/";
            if (file.compare(0, folder.size(), folder) == 0) return GetpSubAppInfo(codes->Get(i), record);
        }
    } catch (const std::exception& e) {
        kv::LogMethodError("Kestrune.GetSubAppMoudleByPath", e);
    }
    return false;
}

std::string GetCurFuncCode() {
    auto code = Host().CurFuncCode;
    return code ? code() : std::string();
}

void CloseALLOtherForm(int) {
    if (auto close = Host().CloseOtherForms) close();
    else Record("CloseALLOtherForm");
}

bool SwitchCompanyContext(const std::string& agentCode, const std::string& params) {
    if (agentCode.empty()) return false;
    Record("SwitchCompanyContext|" + agentCode + "|" + params);
    return true;
}

void DoPopupBalloon(const std::string& text) { Record("DoPopupBalloon|" + text); }
void DoCloseBalloon() { Record("DoCloseBalloon"); }

std::string AppVerTypeCode() {
    return FromPlatform([](kv::IPlatformManager& p) {
        return kv::GetBaseFuncs()->ReadIniString(p.GetRootPath() + "Platform.ini", "Platform", "AppVerTypeCode", "");
    });
}

QWidget* GetCurParentForm() {
    auto area = Host().ViewArea;
    return area ? area() : nullptr;
}

QWidget* GetkvMainFrameParentForm() { return GetMainFrameHandle(); }

TUserInfo GetUserInfoVO() {
    TUserInfo user;
    try {
        if (kv::IPtr<kv::IPlatformManager> p = kv::GetPlatformManager())
            p->GetCurrentUser(user.Id, user.Name, user.Account, user.Mobile, user.Role);
    } catch (const std::exception& e) {
        kv::LogMethodError("Kestrune.GetUserInfoVO", e);
    }
    return user;
}

TCompanyInfo GetCompanyInfoVO() {
    TCompanyInfo company;
    try {
        if (kv::IPtr<kv::IKjywrInfo> agent = kv::GetGlobalKjywrInfo()) {
            company.Code = agent->GetKJYWRBM();
            company.Name = agent->GetKJYWRMC();
        }
    } catch (const std::exception& e) {
        kv::LogMethodError("Kestrune.GetCompanyInfoVO", e);
    }
    return company;
}

bool SetAutoDBSaveRestoreEx(const std::string& params) {
    Record("SetAutoDBSaveRestoreEx|" + params);
    return true;
}

void SetSkinSchemeCtrls(QWidget*) {}

int giSysFontCharSet = 134;  // GB2312
int giSysFontSize = 10;
int32_t gclSysFontColor = 0x333333;
int32_t gclModuleBackColor = 0xFFFFFF;
int32_t gclModuleToolBarColor = 0xF7F8FA;

void SetKestruneHost(THost host) {
    std::lock_guard<std::mutex> g(State().mu);
    State().host = std::move(host);
}

std::vector<std::string> RecordedCalls() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().calls;
}

void ClearRecordedCalls() {
    std::lock_guard<std::mutex> g(State().mu);
    State().calls.clear();
}

}  // namespace kestrune
