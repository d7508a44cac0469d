// The agent's three-party agreements: downloaded with NM003 from the
// loopback simulator over real HTTP, one per agreement number, stored in
// place of the agent's earlier ones, and read back.
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "PaymentTestEnv.h"
#include "TaxSimPayment.h"
#include "f_TaxPayG3Lists.h"

namespace kv::test {
namespace {

using taxsim::json;

class PaymentAgreements : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterPaymentHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(kPayAgent);
        rows_ = std::make_unique<TPaymentRows>(*install_);
        manager_ = New<TTaxPayG3Manager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        rows_.reset();
        NetTest::TearDown();
    }
    static json Agreement(const std::string& sfxyh, const std::string& jkzh, const std::string& verified) {
        return {{"sfxyh", sfxyh}, {"jkzh", jkzh}, {"sfxyyztgRq", verified}, {"sfxyztDm", "02"}};
    }
    void Seed(const json& agreements) {
        std::string error;
        ASSERT_TRUE(taxsim::SeedAgreements(sim_, kDjxh, agreements, &error)) << error;
    }
    // SFXYH:JKZH of each agreement, in order.
    static std::string Listed(ITaxPayG3XYItems& items) {
        std::string out;
        for (int i = 0; i < items.GetCount(); ++i) {
            IPtr<ITaxPayG3XYItem> a;
            items.GetItem(i, a);
            out += (out.empty() ? "" : ",") + a->GetSFXYH() + ":" + a->GetJKZH();
        }
        return out;
    }
    std::string Stored() {
        IPtr<ITaxPayG3XYItems> items;
        EXPECT_EQ(manager_->LoadXYObjects(items, nullptr, nullptr), 0) << Error();
        return items ? Listed(*items) : std::string();
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    std::unique_ptr<TPaymentRows> rows_;
    IPtr<TTaxPayG3Manager> manager_;
};

TEST_F(PaymentAgreements, OneAgreementPerNumberIsKeptTheOneVerifiedLast) {
    Seed(json::array({Agreement("X", "A", "2020-01-02"), Agreement("Y", "B", "2020-01-01"),
                      Agreement("X", "C", "2020-03-01"), Agreement("Y", "D", "2020-01-01"),
                      Agreement("Z", "E", "2021-05-01"), Agreement("Z", "F", "2021-01-01"),
                      Agreement("W", "G", "not a date"), Agreement("W", "H", "")}));
    rows_->Agreement("OLD", "0000");
    rows_->Agreement("THEIRS", "9999", kOtherAgent);
    IPtr<ITaxPayG3XYItems> items;
    ASSERT_EQ(manager_->DownLoadXY(items, nullptr), 0) << Error();
    // X: the later date, placed after; Y: equal dates, the later one; Z: the
    // later date, placed first; W: two unreadable dates count as equal.
    EXPECT_EQ(Listed(*items), "X:C,Y:D,Z:E,W:H");
    EXPECT_EQ(Stored(), "X:C,Y:D,Z:E,W:H");
    EXPECT_EQ(install_->Count("SFXY", "KJYWRID=8"), 1) << "another agent's agreements stay";
    EXPECT_EQ(install_->Value("SELECT CZNR FROM RZB ORDER BY rowid DESC LIMIT 1"), "下载三方协议成功。");

    const json request = BodyOf(sim_.Received().back());
    EXPECT_EQ(request, (json{{"zjlxdm", ""}, {"zjhm", ""}, {"xm", ""}, {"gjdqdm", ""}, {"nsrlxDm", "1"}}));
}

TEST_F(PaymentAgreements, EveryFieldOfTheAnswerIsTakenTrimmedAsText) {
    json a = {{"sfxydjuuid", " U-1 "}, {"djxh", kDjxh},          {"skssswjgDm", "13302000000"},
              {"sfxyh", "XY-1"},       {"yhhbDm", 102},          {"yhhbMc", "中国工商银行"},
              {"yhyywdDm", "W1"},      {"xzqhszDm", "330201"},   {"qsyhhh", "102"},
              {"khyhhh", "1023"},      {"jkzh", " 6222 0001 "},  {"jkzhmc", "宁波测试有限公司"},
              {"sfxyztDm", "02"},      {"sfxyyzxx", "验证通过"}, {"sfxyyztgRq", "2020-05-06"},
              {"pkbz", nullptr},       {"sjtbSj", "2020-05-06 10:00:00"}, {"unread", "x"}};
    Seed(json::array({a}));
    IPtr<ITaxPayG3XYItems> items;
    const TDateTime before = Now();
    ASSERT_EQ(manager_->DownLoadXY(items, nullptr), 0) << Error();
    IPtr<ITaxPayG3XYItem> x;
    items->GetItem(0, x);
    EXPECT_EQ(x->GetSFXYDJUUID(), "U-1");
    EXPECT_EQ(x->GetYHHBDM(), "102");
    EXPECT_EQ(x->GetJKZH(), "6222 0001");
    EXPECT_EQ(x->GetJKZHMC(), "宁波测试有限公司");
    EXPECT_EQ(x->GetPKBZ(), "");
    EXPECT_TRUE(x->GetSFYX());
    EXPECT_GE(x->GetGXSJ().Value, before.Value - 1.0 / 86400);
    IPtr<ITaxPayG3XYItems> stored;
    ASSERT_EQ(manager_->LoadXYObjects(stored, nullptr, nullptr), 0);
    IPtr<ITaxPayG3XYItem> y;
    stored->GetItem(0, y);
    for (const char* column : kAgreementTextColumns)
        EXPECT_EQ(y->GetPropAsTextByName(column), x->GetPropAsTextByName(column)) << column;
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", y->GetGXSJ()), FormatDateTime("yyyy-mm-dd hh:nn:ss", x->GetGXSJ()));
}

TEST_F(PaymentAgreements, AFailedDownloadLeavesTheStoredAgreements) {
    rows_->Agreement("OLD", "0000");
    sim_.InjectFault(taxsim::TFault::Garble, 1);
    IPtr<ITaxPayG3XYItems> items;
    EXPECT_EQ(manager_->DownLoadXY(items, nullptr), -1);
    EXPECT_FALSE(Error().empty());
    EXPECT_EQ(Stored(), "OLD:0000");

    // An answer the client cannot use: no list, or an agreement without its number.
    for (const json& data : {json(nullptr), json::object(), json::array({{{"jkzh", "6222"}}}), json::array({"XY-1"})}) {
        sim_.Register("NM003", [data](const taxsim::TRequest&, taxsim::TAgent&) {
            json answer = taxsim::Success();
            if (!data.is_null()) answer["data"] = data;
            return answer;
        });
        EXPECT_EQ(manager_->DownLoadXY(items, nullptr), -1) << data.dump();
        EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000001) << data.dump();
        EXPECT_EQ(Error().rfind("[TTaxPayG3Manager.DoSaveXYCloud]税务机关返回的", 0), 0u) << Error();
        EXPECT_EQ(Stored(), "OLD:0000") << data.dump();
    }
}

TEST_F(PaymentAgreements, AStoreThatFailsIsRolledBack) {
    rows_->Agreement("OLD", "0000");
    Seed(json::array({Agreement("X", "A", "2020-01-02"), Agreement("Y", "B", "2020-01-01")}));
    install_->Exec("CREATE TRIGGER no_y BEFORE INSERT ON SFXY WHEN NEW.SFXYH = 'Y' BEGIN SELECT RAISE(ABORT, 'no'); END");
    IPtr<ITaxPayG3XYItems> items;
    EXPECT_EQ(manager_->DownLoadXY(items, nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000002);
    EXPECT_EQ(Stored(), "OLD:0000");
    EXPECT_EQ(install_->DB()->TransLevel(), 0);
}

TEST_F(PaymentAgreements, TheStoredAgreementsOfAnAgentIdByUpdateTime) {
    rows_->Agreement("XY-1", "6222", kPayAgent, "2020-01-01 08:00:00");
    rows_->Agreement("XY-2", "6223", kPayAgent, "2020-06-01 08:00:00");
    rows_->Agreement("XY-3", "6224", kOtherAgent, "2020-06-01 08:00:00");
    struct TFrom : TInterfacedObject, virtual ITaxPayG3XYQueryCondition {
        explicit TFrom(TDateTime d) : from(d) {}
        KV_INTERFACES(TInterfacedObject, ITaxPayG3XYQueryCondition)
        TDateTime GetGXSJ_Q() override { return from; }
        TDateTime from;
    };
    IPtr<ITaxPayG3XYItems> items;
    ASSERT_EQ(manager_->LoadXYObjectsEx("8", items, nullptr, nullptr), 0);
    EXPECT_EQ(Listed(*items), "XY-3:6224");
    IPtr<TFrom> june = New<TFrom>(EncodeDateTime(2020, 6, 1, 8, 0, 0));
    ASSERT_EQ(manager_->LoadXYObjectsEx("7", items, nullptr, june.get()), 0);
    EXPECT_EQ(Listed(*items), "XY-2:6223");
    IPtr<TFrom> empty = New<TFrom>(TDateTime(kEmptyDate));
    ASSERT_EQ(manager_->LoadXYObjectsEx("7", items, nullptr, empty.get()), 0);
    EXPECT_EQ(Listed(*items), "XY-1:6222,XY-2:6223");

    manager_->GetLastError()->SetError(5, "之前的信息");
    EXPECT_EQ(manager_->LoadXYObjectsEx("", items, nullptr, nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 5);
    EXPECT_EQ(Error(), "之前的信息");
    EXPECT_EQ(manager_->LoadXYObjectsEx("7' OR '1'='1", items, nullptr, nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000001);
    install_->Exec("DROP TABLE SFXY");
    EXPECT_EQ(manager_->LoadXYObjectsEx("7", items, nullptr, nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2002007);
}

}  // namespace
}  // namespace kv::test
