// What the filing tests of a kind with heads of its own table share: the
// loopback simulator answering the preferential filings, agent 7 current in
// 202402 with its staff stored, the kind's filing service, the next answer
// scripted, and what the tax office received and the installation stored.
#pragma once

#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "TaxSimYHBA.h"
#include "YHBATestEnv.h"
#include "f_VarConstIntf.h"

namespace kv::test {

template <class Manager, IPtr<Manager> (*Service)(), class Head>
class YHBAHeadFilingTest : public NetTest {
protected:
    explicit YHBAHeadFilingTest(const char* headTable) : headTable_(headTable) {}

    void SetUp() override {
        taxsim::RegisterYHBAHandlers(sim_, {-1});
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(kYHBAAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202402");
        StoreYHBAStaff(*install_);
        mgr_ = Service();
        ASSERT_TRUE(mgr_);
    }
    void TearDown() override {
        mgr_ = nullptr;
        NetTest::TearDown();
    }

    std::string Error() { return mgr_->GetLastError()->GetErrorMsg(); }
    std::string Stored(const std::string& wysbh, const char* columns = "SBZT") {
        return install_->Value(
            FormatSQL("SELECT %s FROM %s WHERE WYSBH=%q", {std::string(columns), std::string(headTable_), wysbh}));
    }
    // The summary of a feedback of the heads with the expected result.
    std::string Feedback(std::initializer_list<IPtr<Head>> heads, int result) {
        EXPECT_EQ(mgr_->Feedback(Heads(*mgr_, heads).get(), nullptr), result);
        return SummaryOf(*mgr_->GetLastError());
    }
    void Next(taxsim::json entry) {
        entry["djxh"] = kDjxh;
        std::string error;
        ASSERT_TRUE(taxsim::ScriptNext(sim_, entry, &error)) << error;
    }
    taxsim::json Filed(Head& head) { return taxsim::Filed(sim_, kDjxh, "yblsh", head.GetYBLSH()); }
    int Sent(const std::string& code) {
        int n = 0;
        for (const taxsim::TReceived& r : sim_.Received()) n += r.Path.find(code) != std::string::npos;
        return n;
    }

    IPtr<Manager> mgr_;

private:
    const char* headTable_;
};

}  // namespace kv::test
