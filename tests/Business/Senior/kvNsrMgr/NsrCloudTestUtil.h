// The staff service against the loopback simulator: a scratch installation
// whose cloud channel is the simulator's, agent 7 current, and persons
// stored and loaded.
#pragma once

#include "NetTestUtil.h"
#include "NsrTestUtil.h"
#include "TaxSimStaff.h"

namespace kv::test {

class NsrCloud : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterStaffHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(7);
        hub_->GetKjywrInfo()->SetBMBH("B01");
        GetNsrDAO().RefreshDBObjects();
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    // Stores the persons and loads the service; the service's records.
    IPtr<INsrItems> Load(const std::vector<IPtr<TNsrItem>>& persons) {
        for (const IPtr<TNsrItem>& p : persons) EXPECT_EQ(GetNsrDAO().InsertNsr(p.get()), 0);
        manager_ = New<TTaxNsrManager>();
        EXPECT_EQ(manager_->Init(nullptr, nullptr), 0) << Error();
        IPtr<INsrItems> list = New<TNsrItems>();
        for (const IPtr<TNsrItem>& p : persons) list->AddNsr(manager_->GetNsrItemByNsrid(p->GetNSRID()).get());
        return list;
    }
    // n foreign passport holders P0000001...
    static std::vector<IPtr<TNsrItem>> Foreigners(int n) {
        std::vector<IPtr<TNsrItem>> v;
        for (int i = 1; i <= n; ++i) v.push_back(ValidForeigner("JOHN SMITH", Format("P%.7d", {i})));
        return v;
    }
    void Control(const taxsim::json& request) {
        taxsim::json r = request;
        r["djxh"] = kDjxh;
        int status = 0;
        const taxsim::json answer = sim_.Control("staff", r, true, &status);
        ASSERT_EQ(status, 200) << answer.dump();
    }
    // The bodies the simulator received for the code, in order.
    std::vector<taxsim::json> Bodies(const std::string& code) {
        std::vector<taxsim::json> out;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path == "/dkdj/" + code) out.push_back(BodyOf(r));
        return out;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    int ErrorCode() { return manager_->GetLastError()->GetErrorCode(); }
    std::string Report() {
        EXPECT_EQ(ErrorCode(), 2) << Error();
        return ErrorCode() == 2 ? GbkToUtf8(LoadStringFromFile(Error())) : std::string();
    }
    std::string Stored(INsrItem* n, const char* column) {
        return install_->Value(std::string("SELECT ") + column + " FROM ARU_NSRJCXXZB WHERE NSRID='" + n->GetNSRID() + "'");
    }

    IPtr<TTaxNsrManager> manager_;
};

}  // namespace kv::test
