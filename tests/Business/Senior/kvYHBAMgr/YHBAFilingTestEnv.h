// What the preferential filings' tests share: the loopback simulator
// answering the filings with agent 7 current, the office's next answer
// scripted and what it received; for a kind with heads of its own table
// also the month 202402 with the staff stored, the kind's filing service
// and what the installation stored.
#pragma once

#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "TaxSimYHBA.h"
#include "YHBATestEnv.h"
#include "f_VarConstIntf.h"

namespace kv::test {

// A delay past the client's time-out of three seconds.
inline constexpr int kPastYHBATimeout = 4000;

class YHBAFilingTest : public NetTest {
protected:
    // By default a filing stays pending until the test decides.
    explicit YHBAFilingTest(taxsim::TYHBAOptions options = {-1}) : options_(options) {}
    int ExchangeTimeoutSeconds() const override { return 3; }

    void SetUp() override {
        taxsim::RegisterYHBAHandlers(sim_, options_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(kYHBAAgent);
    }
    // The filing of the head as the office keeps it.
    template <class Head>
    taxsim::json Filed(Head& head) {
        return taxsim::Filed(sim_, kDjxh, "yblsh", head.GetYBLSH());
    }
    // The filings the office holds in the state ("pending", "accepted",
    // "refused"; empty: all).
    int OfficeFilings(const std::string& state = "") {
        const taxsim::json office = sim_.Agent(kDjxh).Data["yhba"];
        int n = 0;
        if (office.is_object())
            for (const auto& [yblsh, filing] : office["filings"].items())
                n += state.empty() || filing["state"] == state;
        return n;
    }

private:
    taxsim::TYHBAOptions options_;
};

template <class Manager, IPtr<Manager> (*Service)(), class Head>
class YHBAHeadFilingTest : public YHBAFilingTest {
protected:
    explicit YHBAHeadFilingTest(const char* headTable) : headTable_(headTable) {}

    void SetUp() override {
        YHBAFilingTest::SetUp();
        GetGlobalSystemBusinessInfo()->SetSDYF("202402");
        StoreYHBAStaff(*install_);
        mgr_ = Service();
        ASSERT_TRUE(mgr_);
    }
    void TearDown() override {
        mgr_ = nullptr;
        YHBAFilingTest::TearDown();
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
    // The head sent to the simulator and waiting for its answer.
    IPtr<Head> Declared(IPtr<Head> head) {
        EXPECT_EQ(mgr_->Declare(Heads(*mgr_, {head}).get(), nullptr), 0) << Error();
        SummaryOf(*mgr_->GetLastError());
        EXPECT_EQ(head->GetSBZT(), 1);
        return head;
    }
    // Heads never sent or refused are not asked for an answer: a line each.
    void ExpectNotAsked(std::initializer_list<IPtr<Head>> heads) {
        const std::string line = "】未申报或申报失败，不可获取反馈，请确认业务数据后重新发起申报。\r\n\r\n";
        std::string lines;
        for (const IPtr<Head>& head : heads) lines += "申报记录号【" + head->GetSBJLH() + line;
        EXPECT_EQ(Feedback(heads, -1), lines);
        EXPECT_EQ(Sent("NO008"), 0);
    }
    IPtr<Manager> mgr_;

private:
    const char* headTable_;
};

}  // namespace kv::test
