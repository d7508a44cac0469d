// The arrears query (NM019) against the strict peer: chunks of 50, the
// entries attached to their returns by either serial number, a second query
// replacing the first, and the agreement chosen by the arrears' office.
#include <set>

#include "ScjyPayEnv.h"

namespace kv::test {
namespace {

class ScjyPayArrears : public ScjyPayTest {};

TEST_F(ScjyPayArrears, RecordsGoInChunksOfFifty) {
    Staff(1, 120);
    json investors = json::array();
    for (int i = 1; i <= 120; ++i) {
        Filed(i);
        investors.push_back(Investor(i, json::array({Entry(i, "1", "1.00", "0")})));
    }
    Peer(investors);
    IPtr<ISCJYTaxPayItems> all = Load({0});
    ASSERT_EQ(all->GetCount(), 120);
    using TSizes = std::multiset<size_t>;
    const std::pair<int, TSizes> cases[] = {{49, {49}}, {50, {50}}, {51, {1, 50}}, {120, {20, 50, 50}}};
    for (const auto& [count, sizes] : cases) {
        const size_t before = Sent("/dkdj/NM019").size();
        IPtr<ISCJYTaxPayItems> some = manager_->NewTaxPayItems();
        for (int i = 0; i < count; ++i) some->Add(all->GetItem(i).get());
        ASSERT_EQ(manager_->DownLoadQSXX(some.get(), nullptr), 0) << count << ": " << Error();
        std::vector<json> sent = Sent("/dkdj/NM019");
        sent.erase(sent.begin(), sent.begin() + long(before));
        TSizes got;
        std::set<std::string> asked;
        for (const json& body : sent) {
            got.insert(body.size());
            for (const json& e : body) asked.insert(e["nsrdah"].get<std::string>() + "/" + e["sbxhs"][0].get<std::string>());
        }
        EXPECT_EQ(got, sizes) << count;
        EXPECT_EQ(int(asked.size()), count);
        EXPECT_TRUE(asked.count(ArchiveNo(120) + "/" + Serial(120)));
        for (int i = 0; i < count; ++i) EXPECT_EQ(some->GetItems(i)->GetSCJYQSXXItems()->GetCount(), 1) << i;
    }
}

// The channel refuses an empty request, so a chunk without any investor
// the register knows is not sent: the others are still asked.
TEST_F(ScjyPayArrears, UnregisteredInvestorsAreLeftOutOfTheRequests) {
    Staff(1, 1);
    Filed(1);
    Peer(json::array({Investor(1, json::array({Entry(1, "1", "5.00", "0")}))}));
    IPtr<ISCJYTaxPayItems> items = Load({0});
    for (int i = 2; i <= 52; ++i) {
        IPtr<ISCJYTaxPayItem> r = items->NewItem();
        r->SetNSRID(InvestorId(i));
        r->SetSBXH(Serial(i));
    }
    ASSERT_EQ(manager_->DownLoadQSXX(items.get(), nullptr), 0) << Error();
    const std::vector<json> sent = Sent("/dkdj/NM019");
    ASSERT_EQ(sent.size(), 1u) << "the second chunk names no investor";
    EXPECT_EQ(sent[0].size(), 1u);
    EXPECT_EQ(At(*items, 0)->GetSCJYQSXXItems()->GetCount(), 1);
    EXPECT_EQ(At(*items, 1)->GetSCJYQSXXItems()->GetQueryState(), -1);
    EXPECT_EQ(At(*items, 51)->GetSCJYQSXXItems()->GetQueryState(), -1);
}

TEST_F(ScjyPayArrears, EntriesAttachByEitherSerialAndASecondQueryReplacesThem) {
    Staff(1, 2);
    Filed(1);
    Filed(2);
    json lateFee = Entry(1, "2", "3.20", "0.00", kOfficeA, "20");
    lateFee["sbxh"] = "ZN-1";  // its own serial; zsSbxh names the return
    Peer(json::array({Investor(1, json::array({Entry(1, "1", "100.00", "1.50"), lateFee})), Investor(2, json::array())}));
    IPtr<ISCJYTaxPayItems> items = Load({0});
    At(*items, 0)->SetJKZT(jkztFailed);
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(manager_->DownLoadQSXX(items.get(), nullptr), 0) << Error();
        IPtr<ISCJYTaxPayItem> first = items->FindItem(Serial(1));
        IPtr<ISCJYQSXXItems> arrears = first->GetSCJYQSXXItems();
        ASSERT_EQ(arrears->GetCount(), 2) << "run " << run;
        EXPECT_EQ(arrears->GetQueryState(), 0);
        EXPECT_EQ(arrears->GetItems(1)->GetSBXH(), "ZN-1");
        EXPECT_EQ(arrears->GetItems(1)->GetZSSBXH(), Serial(1));
        EXPECT_EQ(arrears->GetItems(0)->GetVERSION(), "1");
        EXPECT_EQ(arrears->GetTotalDue().ToString(2), "100.00");
        EXPECT_EQ(arrears->GetTotalLateFee().ToString(2), "4.70");
        EXPECT_EQ(items->FindItem("zn-1").get(), first.get());
        EXPECT_EQ(items->FindItem(Serial(2))->GetSCJYQSXXItems()->GetQueryState(), -1);
    }
    EXPECT_EQ(At(*items, 1)->GetJKZT(), jkztUnpaid);
}

TEST_F(ScjyPayArrears, TheLastAgreementLevyingAnArrearsOfficeIsChosen) {
    Staff(1, 3);
    for (int i = 1; i <= 3; ++i) Filed(i);
    Peer(json::array({Investor(1, json::array({Entry(1, "1", "10.00", "0", kOfficeA), Entry(1, "2", "20.00", "0", kOfficeB)})),
                      Investor(2, json::array({Entry(2, "1", "10.00", "0", kOfficeB)})),
                      Investor(3, json::array({Entry(3, "1", "10.00", "0", kOfficeB)}))}));
    IPtr<ISCJYTaxPayItems> items = Load({0});
    for (int i = 0; i < 3; ++i) {
        IPtr<ISCJYSFXYItems> agreements = At(*items, i)->GetSCJYSFXYItems();
        for (auto [uuid, office] : {std::pair{"A", kOfficeA}, std::pair{"B", kOfficeB}}) {
            IPtr<ISCJYSFXYItem> a = agreements->NewItem();
            a->SetSFXYDJUUID(uuid);
            a->SetSKSSSWJGDM(office);
        }
    }
    At(*items, 0)->SetSFXYDJUUID("KEPT");  // investor 3: already chosen
    ASSERT_EQ(manager_->DownLoadQSXX(items.get(), nullptr), 0) << Error();
    EXPECT_EQ(items->FindItem(Serial(1))->GetSFXYDJUUID(), "B");
    EXPECT_EQ(items->FindItem(Serial(2))->GetSFXYDJUUID(), "B");
    EXPECT_EQ(items->FindItem(Serial(3))->GetSFXYDJUUID(), "KEPT");
}

TEST_F(ScjyPayArrears, TheStrictPeerRefusesAnInvestorOfAnotherAgent) {
    Staff(1, 1);
    Filed(1);
    Peer(json::array());
    IPtr<ISCJYTaxPayItems> items = Load({0});
    EXPECT_EQ(manager_->DownLoadQSXX(items.get(), nullptr), -1);
    EXPECT_NE(Error().find("查询欠税信息失败，失败原因为["), std::string::npos) << Error();
    EXPECT_NE(Error().find("不是本单位的投资者"), std::string::npos) << Error();
    EXPECT_EQ(manager_->DownLoadQSXX(manager_->NewTaxPayItems().get(), nullptr), -1);
}

}  // namespace
}  // namespace kv::test
