// Verification states of submitted persons fetched from the loopback
// simulator (NP003, NP010), and the questions about the states.
#include "NsrCloudTestUtil.h"

namespace kv::test {
namespace {

class NsrStatus : public NsrCloud {
protected:
    // Submitted foreigners with file numbers; the peer holds them with the
    // identity state given.
    std::vector<IPtr<TNsrItem>> Submitted(int n, const std::string& sfyzzt = "1") {
        std::vector<IPtr<TNsrItem>> v = Foreigners(n);
        taxsim::json seed = taxsim::json::array();
        for (int i = 0; i < n; ++i) {
            IPtr<TNsrItem> p = v[size_t(i)];
            p->SetZRRDZDAH(Format("1%.18d", {i + 1}));
            p->SetSBZT(2);
            p->SetRZZT(1);
            seed.push_back({{"sfzjlxDm", "208"}, {"sfzjhm", p->GetZZHM()}, {"zrrdah", p->GetZRRDZDAH()},
                            {"zwxm", p->GetXM()}, {"sfyzzt", sfyzzt}});
        }
        Control({{"persons", seed}});
        return v;
    }
};

TEST_F(NsrStatus, IdentityStatesComeInRequestsOfFifty) {
    for (int n : {150, 151}) {
        SCOPED_TRACE(n);
        sim_.Reset();
        sim_.AddToken(kIdentityToken, kDjxh);
        sim_.AddToken(kSbmmToken, kDjxh);
        install_->Exec("DELETE FROM ARU_NSRJCXXZB");
        IPtr<INsrItems> list = Load(Submitted(n));
        ASSERT_EQ(manager_->GetIdentityVerifyResult(list.get(), nullptr), 0);
        EXPECT_EQ(Bodies("NP003").size(), size_t((n + 49) / 50));
        EXPECT_EQ(Report().rfind(Format("本次共更新[%d]位人员的身份验证状态，其中：[%d]位验证通过，[0]位人员验证不通过。", {n, n}), 0), 0u);
        EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "RZZT=2"), n);
    }
}

TEST_F(NsrStatus, FileNumbersOfDigitsGoAsNumbersWithEveryDigit) {
    const std::pair<const char*, const char*> cases[] = {
        {"10113302000012345678", "10113302000012345678"},    // beyond a double's digits, within 64 bits
        {"18446744073709551615", "18446744073709551615"},    // the largest
        {"18446744073709551616", "\"18446744073709551616\""},  // beyond 64 bits
        {"012", "\"012\""},
        {"A1", "\"A1\""},
        {"", "\"\""},
    };
    for (const auto& [zrrdah, json] : cases) EXPECT_EQ(TTaxNsrManager::FileNumberJson(zrrdah), json) << zrrdah;

    std::vector<IPtr<TNsrItem>> persons = Submitted(1);
    persons[0]->SetZRRDZDAH("10113302000012345678");
    Control({{"persons", {{{"sfzjlxDm", "208"}, {"sfzjhm", "P0000001"}, {"zrrdah", "10113302000012345678"},
                           {"sfyzzt", "2"}}}}});
    IPtr<INsrItems> list = Load(persons);
    ASSERT_EQ(manager_->GetIdentityVerifyResult(list.get(), nullptr), 0);
    ASSERT_EQ(sim_.Received().size(), 1u);
    EXPECT_NE(sim_.Received()[0].Body.find("\"zrrdahs\":[10113302000012345678]"), std::string::npos)
        << sim_.Received()[0].Body;
    EXPECT_EQ(Stored(persons[0].get(), "RZZT"), "3");
}

TEST_F(NsrStatus, ThePersonsOfAnUpdateAreSortedByBothStates) {
    std::vector<IPtr<TNsrItem>> persons = Submitted(2);
    for (const IPtr<TNsrItem>& p : persons) {
        p->SetKHYH("102");
        p->SetKHYH_SHENG("11");
        p->SetYHZH("6222000000000001");
        p->SetYHZH_YZZT(1);
    }
    // The first fails the identity check and passes the bank's; the peer
    // holds no account of the second, who passes the identity check.
    Control({{"persons",
              {{{"sfzjlxDm", "208"}, {"sfzjhm", "P0000001"}, {"zrrdah", persons[0]->GetZRRDZDAH()}, {"zwxm", "JOHN SMITH"},
                {"sfyzzt", "3"}, {"yhzh", "6222000000000001"}, {"yhkyzzt", "1"}}}}});
    IPtr<INsrItems> list = Load(persons);
    ASSERT_EQ(manager_->UpdateClerkStatus(list.get(), kClerkIdentity | kClerkBank, nullptr), 0) << ErrorCode() << Error();
    const std::string sep = "===================================================";
    EXPECT_EQ(Report(), "本次共更新[2]位人员的相关状态，其中[1]位验证不通过，[0]位验证通过，[0]位验证中。\r\n" + sep +
                            "\r\n验证不通过人员\r\n" + sep + "\r\nJOHN SMITH[外国护照：P0000001]身份验证状态验证不通过\r\n");
    EXPECT_EQ(Bodies("NP010").size(), 1u);
    EXPECT_EQ(Stored(persons[0].get(), "YHZH_YZZT"), "2");
    EXPECT_EQ(Stored(persons[1].get(), "RZZT"), "2");
    EXPECT_EQ(Stored(persons[1].get(), "YHZH_YZZT"), "1") << "no bank answer for the second";
}

TEST_F(NsrStatus, AnUpdateNeedsPersonsAndAKind) {
    IPtr<INsrItems> list = Load(Submitted(1));
    EXPECT_EQ(manager_->UpdateClerkStatus(nullptr, kClerkIdentity, nullptr), -1);
    EXPECT_EQ(Error(), "参数异常，请指定待更新人员。");
    EXPECT_EQ(manager_->UpdateClerkStatus(list.get(), 0, nullptr), -1);
    EXPECT_EQ(Error(), "人员状态类型不能为空。");
    EXPECT_TRUE(sim_.Received().empty());
}

TEST_F(NsrStatus, TheStateQuestionsOfAReturn) {
    std::vector<IPtr<TNsrItem>> persons = Submitted(2);
    persons[1]->SetRZZT(3);
    IPtr<INsrItems> list = Load(persons);
    IPtr<IStringList> ids = GetListService()->NewStringList(), failed = GetListService()->NewStringList();
    for (const IPtr<TNsrItem>& p : persons) ids->Add(p->GetNSRID());
    EXPECT_FALSE(manager_->HasDeclareFailData(ids.get(), nullptr));
    EXPECT_TRUE(manager_->HasVerifiedFailData(ids.get(), failed.get(), nullptr));
    ASSERT_EQ(failed->Count(), 1);
    EXPECT_EQ(failed->Get(0), persons[1]->GetNSRID());
    EXPECT_TRUE(manager_->HasIdentityUnVerifiedData());
    ids->Add("gone");
    EXPECT_TRUE(manager_->HasDeclareFailData(ids.get(), nullptr)) << "a person deleted meanwhile";
    EXPECT_FALSE(manager_->HasVerifiedFailData(ids.get(), failed.get(), nullptr));
}

}  // namespace
}  // namespace kv::test
