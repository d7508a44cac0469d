// What the settings pages ask of the host and of the business modules:
// messages and questions, the user settings, the operation log, the
// current agent's record and its saving, the menus, the previous-period
// manager of the tax base, the deduction download and the operator's login
// password. The shell's own services by default; the tests put doubles in.
#pragma once

#include <string>
#include <vector>

#include "f_DKDJCompanyManagerIntf.h"
#include "f_KjywrInfoIntf.h"

namespace kv::appmain {

class TSettingsServices {
public:
    virtual ~TSettingsServices() = default;

    virtual void ShowInfo(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual bool ChooseFolder(std::string& folder, const std::string& caption, const std::string& start) = 0;
    virtual void WriteLog(const std::string& operation) = 0;
    // The trace of the module (failures the user is not shown).
    virtual void Trace(const std::string& text) = 0;
    virtual std::string ReadUser(const std::string& section, const std::string& key, const std::string& def) = 0;
    virtual void WriteUser(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual std::string DesktopFolder() = 0;

    // The current withholding agent; nil without one.
    virtual IPtr<IKjywrInfo> Agent() = 0;
    virtual IPtr<IKjywrInfo> NewAgentRecord() = 0;
    // -1 with the company manager's text.
    virtual int SaveAgent(IKjywrInfo* agent, std::string& error) = 0;

    virtual int PayType() = 0;
    virtual std::string SubAppCode() = 0;
    virtual std::string PayMenuCode() = 0;
    virtual void ShowMenu(const std::string& code) = 0;
    virtual void HideMenu(const std::string& code) = 0;

    // The tax base: 1 online, 0 local.
    virtual int TaxBaseSource() = 0;
    virtual void SetTaxBaseSource(int source) = 0;
    // The income month of the comprehensive-income return, whether it is
    // declared and whether it holds wage or labour rows.
    virtual std::string IncomeMonth() = 0;
    virtual bool MonthDeclared() = 0;
    virtual bool MonthHasRows() = 0;
    // 0 on success, else the manager's text.
    virtual int DownloadPreviousPeriods(std::string& error) = 0;

    // The full download of the deduction information; the result's code
    // and text as the result display shows them.
    virtual void DownloadAllDeductions(const std::string& params, IPtr<IErrorInfo>& result) = 0;
    virtual void ShowResult(const std::string& caption, IErrorInfo* result, const std::string& button) = 0;

    // The operator with the login password; nil when the host has none.
    virtual IPtr<ICZYManager> Operator() = 0;

    // The declaration-security types of the installation (cryptConfig.xml).
    virtual std::string CryptConfigFile() = 0;
    // The sub-application's type at the platform, and its change (the
    // splash shows the status meanwhile).
    virtual int CryptType() = 0;
    virtual void SetCryptType(int type, const std::string& status) = 0;
    virtual TDateTime Now() = 0;

    // The tax authority's download and web hosts ("https://..."), settings
    // of the installation.
    virtual std::string DownloadHost() = 0;
    virtual std::string WebHost() = 0;
    // Opens an address in the system browser; false when it could not.
    virtual bool OpenWebPage(const std::string& url) = 0;
    // The client's installation folder, and the start of a program there
    // with its arguments (no shell); false with the reason.
    virtual std::string InstallFolder() = 0;
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                              std::string& error) = 0;
};

// The shell's services; one for the module.
TSettingsServices& ShellSettingsServices();
// Puts a double in (nil: the shell's again).
void UseSettingsServices(TSettingsServices* services);
TSettingsServices& SettingsServices();

}  // namespace kv::appmain
