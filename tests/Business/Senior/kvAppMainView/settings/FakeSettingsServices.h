// A double of what the settings pages ask of the host: messages, questions
// and log lines are recorded, the user settings are a map, the agent is a
// temporary record, and the operator keeps its password in memory.
#pragma once

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "f_KjywrInfoImpl.h"
#include "f_SettingsServices.h"

namespace kv::test {

class TFakeOperator : public TInterfacedObject, public virtual ICZYManager {
public:
    KV_INTERFACES(TInterfacedObject, ICZYManager)
    std::string password;
    bool enabled = false, saveFails = false, setFails = false;
    std::string GetXM() override { return {}; }
    std::string GetSJ() override { return {}; }
    std::string GetGDDH() override { return {}; }
    std::string GetLXDZ() override { return {}; }
    void SetXM(const std::string&) override {}
    void SetSJ(const std::string&) override {}
    void SetGDDH(const std::string&) override {}
    void SetLXDZ(const std::string&) override {}
    void MarkCollected(int) override {}
    int VerifyOperator(std::string&) override { return 0; }
    int SaveOperator() override {
        if (saveFails) return -1;
        storedPassword = password, storedEnabled = enabled;
        return 0;
    }
    std::string GetOperatorError() override { return saveFails ? "磁盘已满" : "登录密码错误，请重新输入。"; }
    bool IsLoginPasswordEnabled() override { return enabled; }
    void SetLoginPasswordEnabled(bool v) override { enabled = v; }
    bool IsPasswordSetupDone() override { return true; }
    void SetPasswordSetupDone(bool) override {}
    bool GetRememberPassword() override { return false; }
    void SetRememberPassword(bool) override {}
    std::string GetLoginPassword() override { return {}; }
    int CheckLoginPassword(const std::string& p, std::string& message) override {
        if (p.size() >= 8) return 0;
        message = "密码长度应为8-20位。";
        return 1;
    }
    int SetLoginPassword(const std::string& p) override {
        if (setFails) return -1;
        password = p;
        return 0;
    }
    int VerifyLoginPassword(const std::string& p) override { return !storedPassword.empty() && p == storedPassword ? 0 : -1; }
    std::string storedPassword;
    bool storedEnabled = false;
};

class TFakeSettingsServices : public appmain::TSettingsServices {
public:
    TFakeSettingsServices() : agent(New<TKjywrInfo>(true)) { agent->SetKJYWRBM("91440300MA5F000001"); }

    std::vector<std::string> infos, asked, logs, traces, shownMenus, hiddenMenus;
    bool answer = true;
    std::string chosenFolder;
    std::map<std::pair<std::string, std::string>, std::string> user;
    IPtr<IKjywrInfo> agent;
    int saveAnswer = 0, saves = 0, payType = 1;
    TDateTime savedGXSJ{1};
    int source = 1, downloads = 0, downloadAnswer = 0;
    std::string month = "202403";
    bool declared = false, hasRows = true;
    std::string deductionParams;
    IPtr<TFakeOperator> op = New<TFakeOperator>();

    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        asked.push_back(text);
        return answer;
    }
    bool ChooseFolder(std::string& folder, const std::string&, const std::string&) override {
        if (chosenFolder.empty()) return false;
        folder = chosenFolder;
        return true;
    }
    void WriteLog(const std::string& operation) override { logs.push_back(operation); }
    void Trace(const std::string& text) override { traces.push_back(text); }
    std::string ReadUser(const std::string& section, const std::string& key, const std::string& def) override {
        auto it = user.find({section, key});
        return it == user.end() ? def : it->second;
    }
    void WriteUser(const std::string& section, const std::string& key, const std::string& value) override {
        user[{section, key}] = value;
    }
    std::string DesktopFolder() override { return "/home/clerk/Desktop/"; }
    IPtr<IKjywrInfo> Agent() override { return agent; }
    IPtr<IKjywrInfo> NewAgentRecord() override { return New<TKjywrInfo>(true); }
    int SaveAgent(IKjywrInfo* a, std::string& error) override {
        ++saves;
        savedGXSJ = a->GetGXSJ();
        if (saveAnswer == -1) error = "保存扣缴义务人信息失败：网络异常。";
        return saveAnswer;
    }
    int PayType() override { return payType; }
    std::string SubAppCode() override { return "ARUKHD"; }
    std::string PayMenuCode() override { return "PAYMENU"; }
    void ShowMenu(const std::string& code) override { shownMenus.push_back(code); }
    void HideMenu(const std::string& code) override { hiddenMenus.push_back(code); }
    int TaxBaseSource() override { return source; }
    void SetTaxBaseSource(int s) override { source = s; }
    std::string IncomeMonth() override { return month; }
    bool MonthDeclared() override { return declared; }
    bool MonthHasRows() override { return hasRows; }
    int DownloadPreviousPeriods(std::string& error) override {
        ++downloads;
        if (downloadAnswer != 0) error = "下载往期申报数据失败：税局服务繁忙。";
        return downloadAnswer;
    }
    void DownloadAllDeductions(const std::string& params, IPtr<IErrorInfo>& result) override {
        deductionParams = params;
        result = nullptr;
    }
    std::vector<std::string> results;
    void ShowResult(const std::string& caption, IErrorInfo*, const std::string& button) override {
        results.push_back(caption + "|" + button);
    }
    IPtr<ICZYManager> Operator() override { return op; }

    std::string cryptFile;
    int cryptType = 0;
    std::vector<std::string> splashes;
    TDateTime now = EncodeDateTime(2024, 3, 15, 10, 0, 0);
    std::string CryptConfigFile() override { return cryptFile; }
    int CryptType() override { return cryptType; }
    void SetCryptType(int type, const std::string& status) override {
        cryptType = type;
        splashes.push_back(status);
    }
    TDateTime Now() override { return now; }

    std::string downloadHost = "https://download.example.test", webHost = "https://www.example.test";
    std::vector<std::string> opened, started;
    bool startFails = false;
    std::string installFolder;
    std::string DownloadHost() override { return downloadHost; }
    std::string WebHost() override { return webHost; }
    bool OpenWebPage(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::string InstallFolder() override { return installFolder; }
    bool StartProgram(const std::string& program, const std::vector<std::string>& args, std::string& error) override {
        if (startFails) {
            error = "无法启动[" + program + "]。";
            return false;
        }
        started.push_back(program);
        for (const std::string& a : args) started.push_back(a);
        return true;
    }
};

// The pages over the double, with the offscreen application.
class SettingsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureViewApplication();
        appmain::UseSettingsServices(&s);
    }
    void TearDown() override { appmain::UseSettingsServices(nullptr); }
    TFakeSettingsServices s;
};

}  // namespace kv::test
