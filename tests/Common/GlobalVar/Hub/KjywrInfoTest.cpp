// The withholding agent's record and lists of such records.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "f_KjywrInfoImpl.h"

namespace kv::test {
namespace {

struct TCounter {
    int calls = 0;
    int entries = 0;
    void OnChange(INamedList* changes) {
        ++calls;
        entries += changes->Count();
    }
    TChangeNotifyEvent Event() { return MakeChangeNotify<TCounter, &TCounter::OnChange>(this); }
};

class KjywrInfo : public ::testing::Test {
protected:
    void SetUp() override { kvhost::ServiceFactory(); }
};

TEST_F(KjywrInfo, AnnouncedValuesTellTheListenersUnlessTheRecordIsTemporary) {
    for (const bool temporary : {false, true}) {
        auto agent = New<TKjywrInfo>(temporary);
        TCounter counter;
        agent->RegisterNotify("test", counter.Event());
        agent->SetKJYWRMC("宁波某某有限公司");
        agent->SetYHM("admin");  // not announced
        EXPECT_EQ(agent->GetKJYWRMC(), "宁波某某有限公司");
        EXPECT_EQ(agent->GetYHM(), "admin");
        EXPECT_EQ(counter.calls, temporary ? 0 : 1);
        EXPECT_EQ(counter.entries, temporary ? 0 : 1);
    }
}

TEST_F(KjywrInfo, BusinessOperationCompaniesAreOfEconomicType410Only) {
    auto agent = New<TKjywrInfo>(true);
    for (const auto& [jjlx, expected] : {std::pair{"410", true}, {"41", false}, {"4101", false}, {"", false}}) {
        agent->SetJJLX(jjlx);
        EXPECT_EQ(agent->IsSCJYCompany(), expected) << jjlx;
    }
}

TEST_F(KjywrInfo, ClearRestoresTheDefaults) {
    auto agent = New<TKjywrInfo>(true);
    agent->SetNeedDownLoad(false);
    agent->SetYXBZ(false);
    agent->SetNJBABZ(0);
    agent->SetNJLQBABZ(0);
    agent->SetKJYWRBM("91330200MA2AAAAA1X");
    agent->Clear();
    EXPECT_TRUE(agent->GetNeedDownLoad());
    EXPECT_TRUE(agent->GetYXBZ());
    EXPECT_EQ(agent->GetNJBABZ(), 1);
    EXPECT_EQ(agent->GetNJLQBABZ(), 1);
    EXPECT_EQ(agent->GetKJYWRBM(), "");
}

TEST_F(KjywrInfo, ListsFindByCodeWithoutRegardToCaseAndByKey) {
    auto list = New<TKjywrInfos>();
    for (int id : {1, 2}) {
        auto agent = New<TKjywrInfo>(true);
        agent->SetKJYWRID(id);
        agent->SetKJYWRBM(id == 1 ? "91330200ma2aaaaa1x" : "91330200MA2BBBBB2X");
        list->Add(agent.get());
    }
    ASSERT_TRUE(list->FindByKJYWRBM("91330200MA2AAAAA1X"));
    EXPECT_EQ(list->FindByKJYWRBM("91330200MA2AAAAA1X")->GetKJYWRID(), 1);
    EXPECT_EQ(list->FindByKJYWRID(2)->GetKJYWRBM(), "91330200MA2BBBBB2X");
    EXPECT_FALSE(list->FindByKJYWRID(3));
    EXPECT_EQ(list->IndexOfKJYWRBM("91330200ma2bbbbb2x"), 1);
}

}  // namespace
}  // namespace kv::test
