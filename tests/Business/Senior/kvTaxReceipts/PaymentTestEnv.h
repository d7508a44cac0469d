// A scratch installation with a current agent and the payment manager, and
// the rows the payment tests store directly: batches, levied items,
// agreements and YKYJ declarations.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestInstallation.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv::test {

inline constexpr int kPayAgent = 7;
inline constexpr int kOtherAgent = 8;
inline constexpr const char* kPayAgentCode = "91330201MA2PAY001X";
inline constexpr const char* kPayAgentDjxh = "10113302000077770001";
inline constexpr const char* kPayAgentSwdjzh = "91330201MA2PAY001X-S";

// Sets the hub's current agent to the payment tests' agent.
inline void UsePaymentAgent(IGlobalVars& hub) {
    IPtr<IKjywrInfo> agent = hub.GetKjywrInfo();
    agent->SetKJYWRID(kPayAgent);
    agent->SetKJYWRBM(kPayAgentCode);
    agent->SetDJXH(kPayAgentDjxh);
    agent->SetSWDJZH(kPayAgentSwdjzh);
}

// The WYSBH of the batches, joined by ",".
inline std::string BatchNumbers(ITaxPayG3PCItems& items) {
    std::string out;
    for (int i = 0; i < items.GetCount(); ++i) {
        IPtr<ITaxPayG3PCItem> b;
        items.GetItem(i, b);
        out += (out.empty() ? "" : ",") + b->GetWYSBH();
    }
    return out;
}

// Rows of the payment tables and of the YKYJ declarations.
class TPaymentRows {
public:
    explicit TPaymentRows(TTestInstallation& install) : install_(install) {}

    void Batch(const std::string& wysbh, const std::string& sdyf, const std::string& kkfhdm,
               const std::string& sjse = "0", int agent = kPayAgent, const std::string& sfxyh = "") {
        install_.Exec(Format("INSERT INTO JKZB (KJYWRID, WYSBH, YZPZXH, SDYF, BBLB, KKFHDM, KKFHMC, JKRQ, JKQX, SJSE, "
                             "SFXYH, QDSY) VALUES (%d, '%s', 'YZ-%s', '%s', 'SB0701', '%s', '', '2019-11-10', "
                             "'2019-11-15', %s, '%s', 1)",
                             {agent, wysbh, wysbh, sdyf, kkfhdm, sjse, sfxyh}));
    }
    void Item(const std::string& wysbh, int line, const std::string& ybtse, const std::string& znj,
              const std::string& sjse, int agent = kPayAgent) {
        install_.Exec(Format("INSERT INTO JKMX (KJYWRID, YZPZXH, WYSBH, YZPZMXXH, YBTSE, SJSE, ZNJ, SKSSQ_Q, SKSSQ_Z) "
                             "VALUES (%d, 'YZ-%s', '%s', %d, %s, %s, %s, '2019-10-01', '2019-10-31')",
                             {agent, wysbh, wysbh, line, ybtse, sjse, znj}));
    }
    void Agreement(const std::string& sfxyh, const std::string& jkzh, int agent = kPayAgent,
                   const std::string& gxsj = "2020-01-01 08:00:00") {
        install_.Exec(Format("INSERT INTO SFXY (KJYWRID, SFXYH, JKZH, SFXYZTDM, GXSJ) VALUES (%d, '%s', '%s', '02', '%s')",
                             {agent, sfxyh, jkzh, gxsj}));
    }
    // A YKYJ declaration of the month: SBBZ 2 and SBFKBZ 3 is a filed return.
    void Declaration(const std::string& wysbh, const std::string& sdyf, int sbbz, int sbfkbz, int kkfkbz,
                     int agent = kPayAgent) {
        install_.Exec(Format("INSERT INTO ARU_YKYJ_SBZB (KJYWRID, SDYF, KJYF, SBCS, SBLX, SBBZ, SBFKBZ, KKFKBZ, ZFBZ, "
                             "WYSBH, SYBZ, QDSY, MARK) VALUES (%d, '%s', '%s', 1, 0, %d, %d, %d, -2, '%s', 1, 1, 0)",
                             {agent, sdyf, sdyf, sbbz, sbfkbz, kkfkbz, wysbh}));
    }
    std::string Declared(const std::string& column, const std::string& wysbh) {
        return install_.Value(Format("SELECT %s FROM ARU_YKYJ_SBZB WHERE WYSBH='%s'", {column, wysbh}));
    }

private:
    TTestInstallation& install_;
};

class PaymentTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       "STARTTYPE=1;SDYF=201910");
        install_->InitHub();
        UsePaymentAgent(*install_->Hub());
        rows_ = std::make_unique<TPaymentRows>(*install_);
        manager_ = New<TTaxPayG3Manager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        rows_.reset();
        install_.reset();
    }

    std::string ErrorText() { return manager_->GetLastError()->GetErrorMsg(); }
    int ErrorCode() { return manager_->GetLastError()->GetErrorCode(); }
    static std::string Numbers(ITaxPayG3PCItems& items) { return BatchNumbers(items); }
    IPtr<ITaxPayG3PCItems> Loaded(ITaxPayG3PCQueryCondition* condition) {
        IPtr<ITaxPayG3PCItems> items;
        EXPECT_EQ(manager_->LoadObjects(condition, items, nullptr), 0) << ErrorText();
        return items;
    }

    std::unique_ptr<TTestInstallation> install_;
    std::unique_ptr<TPaymentRows> rows_;
    IPtr<TTaxPayG3Manager> manager_;
};

}  // namespace kv::test
