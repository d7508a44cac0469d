// What the declaration manager's tests share: a scratch installation with
// the agent and a manager of its own, and stored rows of ARU_YKYJ_SBZB.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_VarConstIntf.h"

namespace kv::test {

constexpr int kAgent = 7;
constexpr const char* kAgentCode = "91110000MA01XYZ12K";
constexpr const char* kDBFailure = "执行数据库操作失败，请联系主管税务机关。";

class YKYJDeclare : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(kAgent);
        install_->Hub()->GetKjywrInfo()->SetKJYWRBM(kAgentCode);
        manager_ = New<TYKYJDeclareManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        install_.reset();
    }

    // A stored row of the agent, saved through the manager.
    IPtr<TYKYJDeclareInfo> Row(const std::string& sdyf, int sbcs, int sblx, int sbbz, int sbfkbz = 0,
                               int kkfkbz = 0) {
        IPtr<TYKYJDeclareInfo> r = New<TYKYJDeclareInfo>();
        r->SetKJYWRID(kAgent);
        r->SetSDYF(sdyf);
        r->SetSBCS(sbcs);
        r->SetSBLX(sblx);
        r->SetSBBZ(sbbz);
        r->SetSBFKBZ(sbfkbz);
        r->SetKKFKBZ(kkfkbz);
        r->SetZFBZ(-2);
        r->SetWYSBH(Format("SB0701_%s_%d", {sdyf, sbcs}));
        EXPECT_EQ(manager_->SaveDeclareInfo(r.get()), 0) << manager_->GetLastError()->GetErrorMsg();
        return r;
    }
    std::string Stored(const std::string& column, const std::string& sdyf, int sbcs) {
        return install_->Value(Format("SELECT %s FROM ARU_YKYJ_SBZB WHERE KJYWRID=7 AND SDYF='%s' AND SBCS=%d",
                                      {column, sdyf, sbcs}));
    }
    std::string ErrorText() { return manager_->GetLastError()->GetErrorMsg(); }
    int ErrorCode() { return manager_->GetLastError()->GetErrorCode(); }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<TYKYJDeclareManager> manager_;
};

}  // namespace kv::test
