#include "f_CompanyToolSets.h"

#include <filesystem>

#include "f_AppMainFuncs.h"
#include "f_BusinessIntf.h"
#include "f_CompanyAuth.h"
#include "f_CompanyRules.h"
#include "f_CompanyServices.h"
#include "f_ParamText.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

using namespace kv;
using namespace kv::appmain;

namespace {

// Reads the buffer, lets change edit the text and writes it back; logs
// what goes wrong under the entry's name.
template <class F>
void WithBuffer(const char* entry, TParamBuffer* params, F change) {
    KV_TRACE(entry);
    try {
        std::string text = ReadParamBuffer(params);
        change(text);
        WriteParamBuffer(params, text, entry);
    } catch (const std::exception& e) {
        LogError(std::string("[") + entry + "]" + e.what());
    }
}

template <class F>
void Guarded(const char* entry, F run) {
    KV_TRACE(entry);
    try {
        run();
    } catch (const std::exception& e) {
        LogError(std::string("[") + entry + "]" + e.what());
    }
}

std::string Visible(bool shown) { return shown ? "1" : "0"; }

}  // namespace

void ShowSCJY_CL(intptr_t, intptr_t, TParamBuffer* params) {
    WithBuffer("ShowSCYJ_CL", params, [](std::string& text) {
        IPtr<IKjywrInfo> company = LoggedInCompany();
        text = SetParamValue(text, "ChannelCanVisible", Visible(company && company->IsSCJYCompany()));
    });
}

void IsShowMutiCompany(intptr_t, intptr_t, TParamBuffer* params) {
    WithBuffer("IsShowMutiCompany", params, [](std::string& text) {
        text = SetParamValue(text, "ChannelCanVisible", Visible(kestrune::AppVerTypeCode() != "10"));
    });
}

void CanSwitchVersionVisible(intptr_t, intptr_t, TParamBuffer* params) {
    WithBuffer("CanSwitchVersionVisible", params, [](std::string& text) {
        std::error_code ec;
        const bool present = std::filesystem::is_directory(ShellPlatformManager()->GetRootPath() + "AppModules/VEZID", ec);
        text = SetParamValue(text, "ChannelCanVisible", Visible(present));
    });
}

void SwitchVersion(intptr_t, intptr_t, TParamBuffer*) {
    Guarded("SwitchVersion", [] {
        if (!Ask("系统已不支持往年业务的在线办理，只能进行本地查看和操作，如有需要，请前往办税服务厅处理")) return;
        IPtr<IKjywrInfo> company = LoggedInCompany();
        ShellPlatformManager()->SwitchSubApp("93", company ? company->GetKJYWRBM() : std::string());
    });
}

void SwitchLoginMethod(intptr_t, intptr_t, TParamBuffer*) {
    Guarded("SwitchLoginMethod", [] {
        if (CompanyManager().IsOnline() != kLoginOffline) return;
        if (Ask("当前为离线登录状态，是否确定要退出并切换到在线登录方式？")) ShellPlatformManager()->Relogin();
    });
}

void ShowMutilCompanyViewer(intptr_t, intptr_t, TParamBuffer*) {
    KV_TRACE("ShowMutilCompanyViewer");
    ISBMMManager* sbmm = nullptr;
    std::string saved;
    bool switched = false;
    try {
        if (SendMainFrameMessageEx(kMsgMayShowSelector, 0, 0) == kSelectorRefused) return;
        SendMainFrameCopyData(kCopyDataBeforeHostFunction, "");
        IDKDJCompanyManager& manager = CompanyManager();
        ICompanyMgrView* selector = manager.MutilSelector();
        if (!selector) {
            Say("系统异常，请联系主管税务机关。");
            LogError("ShowMutilCompanyViewer DKDJCompanyManager = nil) or (DKDJCompanyManager.MutilSelector = nil，"
                     "提示：系统异常，请联系主管税务机关。");
            return;
        }
        manager.GetErrorInfo()->Clear();
        std::string params;
        AddCompanyValue(params, "ShowDelete", "1");
        sbmm = &SbmmManager();
        saved = sbmm->GetCurrentValue();
        IPtr<IKjywrInfo> chosen;
        selector->Select(uint8_t(manager.IsOnline()), nullptr, chosen, params);
        if (chosen) {
            manager.GetErrorInfo()->Clear();
            switched = manager.SwitchCompany(chosen.get(), "", GetUIService()->GetProgressView().get());
        }
        ShowCompanyError();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowMutilCompanyViewer]") + e.what());
    }
    if (!switched && sbmm) sbmm->SetCurrentValue(saved);
}

void CheckAuth(intptr_t, intptr_t, TParamBuffer* params) {
    KV_TRACE("CheckAuth");
    try {
        std::string text = ReadParamBuffer(params);
        const std::string code = GetParamValue(text, "KJYWRBM");
        IPtr<IKjywrInfos> companies = CompanyManager().GetCompanies();
        IPtr<IKjywrInfo> company;
        for (int i = 0; companies && i < companies->Count() && !company; ++i)
            if (SameText(companies->GetKjywrInfo(i)->GetKJYWRBM(), code)) company = companies->GetKjywrInfo(i);
        auto answer = [&](const char* rc, const char* msg) {
            text = SetParamValue(SetParamValue(text, "returncode", rc), "returnmsg", msg);
            WriteParamBuffer(params, text, "CheckAuth");
        };
        if (!company) return answer("0", "没有找到对应的企业。");
        ISBMMManager& sbmm = SbmmManager();
        const std::string saved = sbmm.GetCurrentValue();
        sbmm.SetCurrentValue("");
        bool passed = false;
        try {
            passed = RunLoginAuth(company.get());
        } catch (...) {
            sbmm.SetCurrentValue(saved);
            throw;
        }
        if (passed) return answer("1", "校验通过。");
        answer("0", "校验不通过。");
        sbmm.SetCurrentValue(saved);
    } catch (const std::exception& e) {
        LogError(std::string("[CheckAuth]") + e.what());
    }
}

std::string kv::appmain::ManualAddress() {
    std::string host = GetGlobalSubAppInfo()->ReadUserIniValue("SysConfig", "ManualHost", "https://www.chinatax.gov.cn");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + kManualPath;
}

void OperationClick(intptr_t, intptr_t, TParamBuffer*) {
    Guarded("OperationClick", [] { ShellPlatformManager()->ShowWebPage(nullptr, ManualAddress(), 0, 1); });
}

void ShowSystemSetting(intptr_t, intptr_t, TParamBuffer*) {
    Guarded("ShowSystemSetting", [] {
        SendMainFrameCopyData(kCopyDataBeforeHostFunction, "");
        IPtr<IPlatformManager> platform = ShellPlatformManager();
        std::string params = "FunTitle=系统设置;";
        params = SetParamValue(params, "NoVisibleMenus", "|M9302-01-01-00-00|M9302-01-02-00-00");
        params = SetParamValue(params, "curSubApp", platform->GetCurSubApp());
        platform->CallFunction(0, "01010-01-09", params);
    });
}
