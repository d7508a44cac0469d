// A scratch installation whose servers are the loopback simulator, a
// withholding agent, and a login with an identity that holds the agent.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "HostApi.h"
#include "TaxSim.h"
#include "TaxSimDeclare.h"
#include "TestInstallation.h"
#include "UI/HeadlessUI.h"
#include "f_DKDJCompanyManagerIntf.h"

namespace kv::test {

inline constexpr const char* kIdentityToken = "id-6f1ed002ab5595859014ebf0951522d9";
inline constexpr const char* kSbmmToken = "sbmm-2c26b46b68ffc68ff99b453c1d304134";
inline constexpr const char* kDjxh = "10113302000012345678";
inline constexpr const char* kAgentCode = "330201000001";

// The texts the channels report, as the users read them.
inline constexpr const char* kOfflineText =
    "当前为离线登录模式，请先在系统右上角点击【登录状态】切换到在线登录模式后再来执行此操作。";
inline constexpr const char* kAbnormalAgentText =
    "企业当前状态不支持通过客户端渠道办理该业务。如需办理，请前往办税服务厅处理。";
inline constexpr const char* kNoJsonUrlText = "JSON请求配置地址为空！";
inline constexpr const char* kBadJsonText = "JSON请求字符串不合法！";
inline constexpr const char* kTryLaterText = "系统异常，请稍后再试！";
inline constexpr const char* kBadAnswerText = "局端返回信息有误。";

class NetTest : public ::testing::Test {
protected:
    // Each exchange's bound. Generous, so that a loaded machine is not a
    // lost answer; a suite that waits past it on purpose shortens it.
    virtual int ExchangeTimeoutSeconds() const { return 30; }

    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>();
        sim_.AddToken(kIdentityToken, kDjxh);
        sim_.AddToken(kSbmmToken, kDjxh);
        const int port = sim_.Start(0);
        ASSERT_GT(port, 0);
        install_->UseLoopbackServices(port, ExchangeTimeoutSeconds());
        hub_ = install_->Hub();
        IPtr<IKjywrInfo> agent = hub_->GetKjywrInfo();
        agent->SetDJXH(kDjxh);
        agent->SetKJYWRBM(kAgentCode);
        agent->SetKJYWRMC("宁波测试有限公司");
        agent->SetSWDJZH("91330201MA2AAAAA1X");
        agent->SetZGSWJG("13302000000");
        GetDKDJCompanyManager()->SetLoginState(kLoginIdentity);
        GetIdentityManager()->SetIdentity(kIdentityToken, "bsydah-1", kDjxh);
        GetIdentityManager()->SetIdentityName("王会计");
        GetSBMMManager()->SetToken(kSbmmToken);
        kvhost::ClearUIRecords();
        kvhost::ClearRecentLogLines();
    }
    void TearDown() override {
        hub_ = nullptr;
        IPtr<IStringList> shared = kvhost::ServiceFactory()->GetSharedValues();
        shared->Clear();
        install_.reset();
        sim_.Stop();
    }

    std::string AppFile(const std::string& name) { return install_->AppFolder() + name; }
    // The per-code settings of the cloud and tax-risk channels, and of the others.
    void Actions(const std::string& text) { install_->WriteFile("AppModules/ARUKHD/Actions.ini", text); }
    void Action(const std::string& text) { install_->WriteFile("AppModules/ARUKHD/Action.ini", text); }

    IPtr<INetManager> Started(IPtr<INetManager> manager) {
        EXPECT_TRUE(manager);
        if (manager) {
            EXPECT_EQ(manager->Init(), 0) << manager->GetErrorInfo()->GetErrorMsg();
        }
        return manager;
    }
    IPtr<INetManager> Cloud() { return Started(hub_->GetCloudNetManager()); }

    bool LogHas(const std::string& text) {
        for (const std::string& line : kvhost::RecentLogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    int Asked(const std::string& kind) {
        int n = 0;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords()) n += r.Kind == kind;
        return n;
    }
    std::string Shared(const std::string& name) {
        return kvhost::ServiceFactory()->GetSharedValues()->GetValueDef(name, "");
    }
    // The office's next answer, for the agent.
    void Next(taxsim::json entry) {
        entry["djxh"] = kDjxh;
        std::string error;
        ASSERT_TRUE(taxsim::ScriptNext(sim_, entry, &error)) << error;
    }
    // How many requests of the business code the office received.
    int Sent(const std::string& code) {
        int n = 0;
        for (const taxsim::TReceived& r : sim_.Received()) n += r.Path.find(code) != std::string::npos;
        return n;
    }

    std::unique_ptr<TTestInstallation> install_;
    taxsim::TSimulator sim_;
    IPtr<IGlobalVars> hub_;
};

// The body of the received request as JSON.
inline taxsim::json BodyOf(const taxsim::TReceived& r) { return taxsim::json::parse(r.Body, nullptr, false); }

}  // namespace kv::test
