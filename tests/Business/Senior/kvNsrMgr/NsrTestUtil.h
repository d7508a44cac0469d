// What the staff tests share: a person who passes every field rule, and a
// scratch installation whose agent and staff tables are ready.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HostApi.h"
#include "TestInstallation.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictContext.h"
#include "f_CodeDictIntf.h"
#include "f_JZDZCodeDictImpl.h"
#include "f_NsrDAO.h"
#include "f_NsrItemImpl.h"
#include "f_NsrMgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv::test {

// A valid 18-digit resident number of the given 15-digit one.
inline std::string ResidentNumber(const std::string& fifteen = "110105491231002") {
    return GetBaseFuncs()->IDNumber15To18(fifteen);
}

// A resident employee who passes every rule.
inline IPtr<TNsrItem> ValidPerson(const std::string& name = "张三", const std::string& fifteen = "110105491231002") {
    IPtr<TNsrItem> n = New<TNsrItem>();
    n->SetZZLX("201");
    n->SetZZHM(ResidentNumber(fifteen));
    n->SetXM(name);
    n->SetGJ("156");
    n->SetXB(1);
    n->SetCSNY(TDate(EncodeDate(1949, 12, 31)));
    n->SetRZSGLX(10);
    n->SetRZSGRQ(TDate(EncodeDate(2020, 1, 1)));
    n->SetLXDH("13800000000");
    return n;
}

// A foreign employee (foreign passport) who passes every rule.
inline IPtr<TNsrItem> ValidForeigner(const std::string& name = "JOHN SMITH", const std::string& passport = "P1234567") {
    IPtr<TNsrItem> n = New<TNsrItem>();
    n->SetZZLX("208");
    n->SetZZHM(passport);
    n->SetXM(name);
    n->SetGJ("840");
    n->SetXB(1);
    n->SetCSNY(TDate(EncodeDate(1980, 5, 6)));
    n->SetRZSGLX(10);
    n->SetRZSGRQ(TDate(EncodeDate(2021, 3, 1)));
    n->SetLXDH("13900000000");
    n->SetWJR_CSGJ("840");
    n->SetWJR_SSSY("10");
    n->SetWJR_SCRJSJ(TDate(EncodeDate(2021, 2, 1)));
    n->SetWJR_YJLJSJ(TDate(EncodeDate(2025, 2, 1)));
    return n;
}

// The code dictionaries without an installation: a context of the test's
// own that reads the shipped data set where the source tree keeps it.
class TShippedDictContext : public ICodeDictContext {
public:
    IPtr<IDBMechanism> GetDBMechanism() override { return nullptr; }
    int GetKJYWRID() override { return 7; }
    std::string GetKJYWRBM() override { return "91110108MA01TEST9X"; }
    std::string GetAgentRegionCode() override { return "11"; }
    std::string GetRegionCode(const std::string&) override { return "11"; }
    std::string GetSDYF() override { return FormatDateTime("yyyymm", Now()); }
    std::string GetConfigsPath() override { return std::string(KV_SOURCE_DATA) + "/AppModules/ARUKHD/Configs/"; }
    std::string GetDataFileKey() override { return ""; }
    IPtr<IBaseFuncs> GetBaseFuncs() override { return kv::GetBaseFuncs(); }
    std::string GetReportsPath() override { return std::string(KV_SOURCE_DATA) + "/AppModules/ARUKHD/Report/"; }
    std::string GetSDNF() override { return FormatDateTime("yyyy", Now()); }
    bool UserSectionExists(const std::string&) override { return false; }
    std::string ReadUserValue(const std::string&, const std::string&, const std::string& def) override { return def; }
    void WriteUserValue(const std::string&, const std::string&, const std::string&) override {}
    void EraseUserSection(const std::string&) override {}
};

// Until the address tree, which loads on a worker, is there.
inline void WaitForAddresses() {
    IPtr<IJZDZCodeDict> addresses = GetCodeDictService()->GetJZDZCodeDict();
    static_cast<TJZDZCodeDict*>(Supports<IBusinessObject>(addresses)->GetObject())->WaitForReload();
}

// Starts the linked modules once, for tests that need no installation; the
// code dictionaries of the suite read the shipped data set.
class NsrModules : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StartLinkedModules();
        hubContext_ = CurrentCodeDictContext();
        // A fresh service, so that every dictionary is made with this context.
        kvhost::DropServices();
        SetCodeDictContext(std::make_shared<TShippedDictContext>());
    }
    static void TearDownTestSuite() {
        kvhost::DropServices();
        SetCodeDictContext(hubContext_);
        hubContext_.reset();
    }
    static inline std::shared_ptr<ICodeDictContext> hubContext_;
};

// A scratch installation with agent 7 current and the staff service fresh.
class NsrInstallation : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>();
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        ASSERT_TRUE(install_->DB()) << "no database";
        // The module's storage object follows the new connection.
        GetNsrDAO().RefreshDBObjects();
    }
    void TearDown() override { install_.reset(); }

    // A new manager, initialised over what the tables hold now.
    IPtr<TTaxNsrManager> InitManager() {
        IPtr<TTaxNsrManager> m = New<TTaxNsrManager>();
        EXPECT_EQ(m->Init(nullptr, nullptr), 0) << m->GetLastError()->GetErrorMsg();
        return m;
    }
    IPtr<INsrItems> ListOf(std::initializer_list<INsrItem*> items) {
        IPtr<INsrItems> list = New<TNsrItems>();
        for (INsrItem* i : items) list->AddNsr(i);
        return list;
    }

    static constexpr int kAgent = 7;
    std::unique_ptr<TTestInstallation> install_;
};

}  // namespace kv::test
