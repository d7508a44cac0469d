// What the staff tests share: a person who passes every field rule, and a
// scratch installation whose agent and staff tables are ready.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TestInstallation.h"
#include "f_BaseFuncsIntf.h"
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
    n->SetWJR_SSSY("01");
    n->SetWJR_SCRJSJ(TDate(EncodeDate(2021, 2, 1)));
    n->SetWJR_YJLJSJ(TDate(EncodeDate(2025, 2, 1)));
    return n;
}

// Starts the linked modules once, for tests that need no installation.
class NsrModules : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartLinkedModules(); }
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
