#include "f_SettingsServices.h"

#include <QProcess>
#include <QStandardPaths>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_MenuManagerIntf.h"
#include "f_PlatformManagerIntf.h"
#include "Kestrune.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_UIIntf.h"
#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

IPtr<IProgressView> Progress() {
    IPtr<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}

std::string ErrorText(IErrorInfo* e) { return e ? e->GetErrorText() : std::string(); }

class TShellSettingsServices : public TSettingsServices {
public:
    void ShowInfo(const std::string& text) override {
        if (IPtr<IUIService> ui = GetUIService()) ui->ShowInfo(text);
    }
    bool AskYesNo(const std::string& text) override {
        IPtr<IUIService> ui = GetUIService();
        return ui && ui->AskYesNo(text);
    }
    bool ChooseFolder(std::string& folder, const std::string& caption, const std::string& start) override {
        IPtr<IUIService> ui = GetUIService();
        return ui && ui->ChooseFolder(folder, caption, start);
    }
    void WriteLog(const std::string& operation) override {
        if (IPtr<IGlobalVars> vars = GetGlobalVars()) vars->WriteDKDJLog(operation);
    }
    void Trace(const std::string& text) override { LogError(text); }
    std::string ReadUser(const std::string& section, const std::string& key, const std::string& def) override {
        IPtr<IUserConfig> config = GetGlobalUserConfig();
        return config ? config->ReadValue(section, key, def) : def;
    }
    void WriteUser(const std::string& section, const std::string& key, const std::string& value) override {
        if (IPtr<IUserConfig> config = GetGlobalUserConfig()) config->WriteValue(section, key, value);
    }
    std::string DesktopFolder() override {
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString() + "/";
    }
    IPtr<IKjywrInfo> Agent() override { return GetGlobalKjywrInfo(); }
    IPtr<IKjywrInfo> NewAgentRecord() override {
        IPtr<IGlobalVars> vars = GetGlobalVars();
        return vars ? vars->NewKjywrInfo() : nullptr;
    }
    int SaveAgent(IKjywrInfo* agent, std::string& error) override {
        IPtr<IDKDJCompanyManager> companies = GetDKDJCompanyManager();
        if (companies->SaveCompany(agent, "", Progress().get()) != -1) return 0;
        error = ErrorText(companies->GetErrorInfo().get());
        return -1;
    }
    int PayType() override {
        IPtr<ISysConfig> config = GetGlobalSysConfig();
        return config ? config->GetPayType() : 0;
    }
    std::string SubAppCode() override {
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        return app ? app->GetCode() : std::string();
    }
    std::string PayMenuCode() override {
        std::string code;
        if (IPtr<IMenuManager> menus = GetMenuManager()) menus->GetPayMenuCode(code);
        return code;
    }
    void ShowMenu(const std::string& code) override {
        if (IPtr<IMenuManager> menus = GetMenuManager()) menus->ShowMenu(code);
    }
    void HideMenu(const std::string& code) override {
        if (IPtr<IMenuManager> menus = GetMenuManager()) menus->HideMenu(code);
    }
    int TaxBaseSource() override {
        IPtr<IYKYJPreviousTaxManager> previous = YKYJPreviousTaxManager();
        return !previous || previous->GetTaxBaseSource() == TTaxBaseSource::tbsOnline ? 1 : 0;
    }
    void SetTaxBaseSource(int source) override {
        if (IPtr<IYKYJPreviousTaxManager> previous = YKYJPreviousTaxManager())
            previous->SetTaxBaseSource(source == 1 ? TTaxBaseSource::tbsOnline : TTaxBaseSource::tbsLocal);
    }
    std::string IncomeMonth() override {
        IPtr<IYKYJDeclareManager> declare = DeclareManager();
        return declare ? declare->GetSDYF() : std::string();
    }
    bool MonthDeclared() override {
        IPtr<IYKYJDeclareManager> declare = DeclareManager();
        IPtr<IARU_DeclareInfo> info = declare ? declare->GetDeclareInfo() : nullptr;
        return info && info->GetSBBZ() == 2;
    }
    bool MonthHasRows() override {
        IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
        if (!category) return false;
        IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = category->GetTaxItemManagerGZXJ();
        IPtr<IARU_YKYJ_TaxItemManagerLWBCAccumulate> labour = category->GetTaxItemManagerAccumulateLWBC();
        return (wages && wages->GetSBRC() > 0) || (labour && labour->GetSBRC() > 0);
    }
    int DownloadPreviousPeriods(std::string& error) override {
        IPtr<IYKYJPreviousTaxManager> previous = YKYJPreviousTaxManager();
        if (!previous) {
            error = "创建预扣预缴往月累计数据下载管理接口失败！";
            return -1;
        }
        IPtr<IYKYJPreviousTaxItems> items;
        if (previous->Download("", items, Progress().get()) == 0) return 0;
        error = ErrorText(previous->GetLastError().get());
        return -1;
    }
    void DownloadAllDeductions(const std::string& params, IPtr<IErrorInfo>& result) override {
        IPtr<IARU_ZXFJKC_CategoryManager> deductions = GetZXFJKCCategoryManager();
        if (!deductions) return;
        deductions->DownloadAll(params, Progress().get());
        result = deductions->GetLastError();
    }
    void ShowResult(const std::string& caption, IErrorInfo* result, const std::string& button) override {
        if (result) ShowErrorInfo(caption, result, button);
        else ShowInfo("创建专项附加扣除管理接口失败！");
    }
    IPtr<ICZYManager> Operator() override { return GetCZYManager(); }
    std::string CryptConfigFile() override {
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        return app ? IncludeTrailingPathDelimiter(app->GetPath()) + "AppComs/crypt/cryptConfig.xml" : std::string();
    }
    int CryptType() override {
        IPtr<IPlatformManager> platform = GetPlatformManager();
        return platform ? platform->GetCryptType(SubAppCode()) : 0;
    }
    void SetCryptType(int type, const std::string& status) override {
        IPtr<IPlatformManager> platform = GetPlatformManager();
        if (!platform) return;
        kestrune::SplashStatus(status);
        platform->SetCryptType(SubAppCode(), type);
        kestrune::CloseSplash();
    }
    TDateTime Now() override { return kv::Now(); }
    std::string DownloadHost() override { return Host("DownloadHost"); }
    std::string WebHost() override { return Host("WebHost"); }
    bool OpenWebPage(const std::string& url) override {
        IPtr<IPlatformManager> platform = GetPlatformManager();
        return platform && platform->ShowWebPage(nullptr, url, 0, 1);
    }
    std::string InstallFolder() override {
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        return app ? IncludeTrailingPathDelimiter(app->GetPath()) : std::string();
    }
    bool StartProgram(const std::string& program, const std::vector<std::string>& args, std::string& error) override {
        QStringList list;
        for (const std::string& a : args) list << QString::fromStdString(a);
        if (QProcess::startDetached(QString::fromStdString(program), list)) return true;
        error = "无法启动[" + program + "]。";
        return false;
    }

private:
    // A host setting of the section "SysConfig", else the authority's web
    // address of the code dictionary.
    std::string Host(const char* key) {
        std::string host = ReadUser("SysConfig", key, "");
        if (!host.empty()) return host;
        IPtr<ICodeDictService> dicts = GetCodeDictService();
        IPtr<IKVAPPDownLoadUrlCodeDict> urls = dicts ? dicts->GetKVAPPDownLoadUrlCodeDict() : nullptr;
        return urls ? urls->GetWebUrl("") : std::string();
    }
    static IPtr<IYKYJDeclareManager> DeclareManager() {
        IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
        return category ? category->GetDeclareManager() : nullptr;
    }
};

TSettingsServices* g_double = nullptr;

}  // namespace

TSettingsServices& ShellSettingsServices() {
    static TShellSettingsServices services;
    return services;
}

void UseSettingsServices(TSettingsServices* services) { g_double = services; }

TSettingsServices& SettingsServices() { return g_double ? *g_double : ShellSettingsServices(); }

}  // namespace kv::appmain
