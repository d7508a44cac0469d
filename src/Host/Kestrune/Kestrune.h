// The host's module loader library as the main-view module imports it: the
// splash screen, message boxes, embedding a module's form in the host's
// window, the host's main frame and the sub-applications that hold the
// modules. The windowed host serves it (SetKestruneHost); without one every
// call is written down for tests and headless runs, and messages go to the
// host's UI service.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#define KESTRUNE_API __attribute__((visibility("default")))

class QWidget;

namespace kestrune {

// A sub-application as the loader knows it.
struct TSubAppRecord {
    std::string Code;
    std::string Path;
    // The loader's own mark of the sub-application (0 none).
    int32_t Value = 0;
};

KESTRUNE_API void SplashStatus(const std::string& text);
KESTRUNE_API void StopSplashStatus();
KESTRUNE_API void CloseSplash();
KESTRUNE_API void InfoMsgBox(const std::string& text, int flags);
// Embeds form in parent (the host's view area); false when it cannot.
KESTRUNE_API bool ModuleFormShowProc(QWidget* parent, QWidget* form, const std::string& params, int a, int b, int c,
                                     int d);
KESTRUNE_API QWidget* GetAppHandle();
// nil while the host shows no main frame.
KESTRUNE_API QWidget* GetMainFrameHandle();
KESTRUNE_API std::string GetAppPath();
KESTRUNE_API std::string GetSubAppPath(const std::string& code);
// The sub-application whose folder holds the module file; false when none.
KESTRUNE_API bool GetSubAppMoudleByPath(const std::string& moduleFile, TSubAppRecord& record);
KESTRUNE_API std::string GetCurSubAppCode();
KESTRUNE_API bool GetpSubAppInfo(const std::string& code, TSubAppRecord& record);
// The function code of the view the host shows now; empty when none.
KESTRUNE_API std::string GetCurFuncCode();
KESTRUNE_API void CloseALLOtherForm(int reserved);
// Makes the agent of the code the host's current company ("UseCache=0").
KESTRUNE_API bool SwitchCompanyContext(const std::string& agentCode, const std::string& params);
KESTRUNE_API void DoPopupBalloon(const std::string& text);
KESTRUNE_API void DoCloseBalloon();
// The host's view area and main frame as parents of a module's forms; nil
// while the host shows none.
KESTRUNE_API QWidget* GetCurParentForm();
KESTRUNE_API QWidget* GetkvMainFrameParentForm();
// The platform user (GetCurrentUser's five texts).
struct TUserInfo {
    std::string Id, Name, Account, Mobile, Role;
};
KESTRUNE_API TUserInfo GetUserInfoVO();
// The current withholding agent's code and name; empty before a login.
struct TCompanyInfo {
    std::string Code, Name;
};
KESTRUNE_API TCompanyInfo GetCompanyInfoVO();
// The host's database backup on leave ("key=value;" text); written down.
KESTRUNE_API bool SetAutoDBSaveRestoreEx(const std::string& params);
// The host's skin for a module's form; the kit's look stays.
KESTRUNE_API void SetSkinSchemeCtrls(QWidget* form);
// The host's skin scheme as the modules read it: the system font's
// character set (kept for the record, glyphs come from font fallback) and
// size in points, its colour, the module page's and its tool bar's colours
// (colours in the kit's 0xRRGGBB form).
KESTRUNE_API extern int giSysFontCharSet;
KESTRUNE_API extern int giSysFontSize;
KESTRUNE_API extern int32_t gclSysFontColor;
KESTRUNE_API extern int32_t gclModuleBackColor;
KESTRUNE_API extern int32_t gclModuleToolBarColor;
// The edition's type code (Platform.ini AppVerTypeCode; "10" has no
// multi-company view).
KESTRUNE_API std::string AppVerTypeCode();

// ---- the host side
struct THost {
    std::function<void(const std::string&)> Splash;
    std::function<void()> CloseSplash;
    std::function<void(const std::string&)> Info;
    std::function<bool(QWidget* parent, QWidget* form, const std::string& params)> ShowForm;
    std::function<QWidget*()> MainFrame;
    std::function<std::string()> CurFuncCode;
    std::function<void()> CloseOtherForms;
    std::function<QWidget*()> ViewArea;
};
KESTRUNE_API void SetKestruneHost(THost host);
// The calls written down while no host serves them, "SplashStatus|text" and
// the like.
KESTRUNE_API std::vector<std::string> RecordedCalls();
KESTRUNE_API void ClearRecordedCalls();

}  // namespace kestrune
