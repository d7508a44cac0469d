// The annual return's questions to the tax authority, against the loopback
// simulator over real HTTP: the registered special additional deductions
// (NR011), the Hainan talent list in batches (NR013) and what the person
// claimed in the comprehensive-income annual return (NR019).
#include <gtest/gtest.h>

#include <set>

#include "NetTestUtil.h"
#include "ScjyTestEnv.h"
#include "TaxSimScjy.h"
#include "f_ARU_SCJY_NDSBMgrImpl.h"

namespace kv::test {
namespace {

using taxsim::json;

constexpr const char* kOffice = "13302000000";
constexpr const char* kHainanOffice = "14600000000";

class AnnualQueries : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterScjyHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        manager_ = New<scjy::TNDSBManager>();
        SeedInvestors(*install_, 3);
        UseAgent(*hub_, kScjyAgent);
        Seed({{"zgswjgDm", kOffice}});
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    void Seed(const json& state) {
        std::string error;
        ASSERT_TRUE(taxsim::SeedScjyQueries(sim_, kDjxh, state, &error)) << error;
    }
    IPtr<INDSBTZZItem> Investor(int i, const char* from = "2023-01-01", const char* to = "2023-12-31") {
        IPtr<INDSBTZZItem> item = manager_->NewNDSBTZZItem();
        item->SetNSRID(InvestorId(i));
        item->SetSKSSQQ(from);
        item->SetSKSSQZ(to);
        item->SetFPBL(Currency(100));
        item->GetHDXXTZZItem()->SetXM("投资者" + IntToStr(i));
        manager_->GetNDSBTZZItems()->Add(item.get());
        return item;
    }
    std::vector<json> Sent(const char* code) {
        std::vector<json> bodies;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path == std::string("/dkdj/") + code) bodies.push_back(BodyOf(r));
        return bodies;
    }
    // The text of the latest request of the code, as sent.
    std::string LastText(const char* code) {
        std::string text;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path == std::string("/dkdj/") + code) text = r.Body;
        return text;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<scjy::TNDSBManager> manager_;
};

// ---- NR011 ---------------------------------------------------------------------------------

constexpr const char* kNothingCollected =
    "预填失败。纳税人未采集专项附加扣除或虽采集但未选择在自行申报时扣除，请通知纳税人确认后再重新预填。";

json Amounts(const char* znjy, const char* jxjy, const char* dbyl, const char* fdlx, const char* zfzj,
             const char* sylr) {
    return {{"znjyLjye", znjy}, {"jxjyLjye", jxjy}, {"dbylLjye", dbyl},
            {"fdlxLjye", fdlx}, {"zfzjLjye", zfzj}, {"sylrLjye", sylr}};
}

TEST_F(AnnualQueries, TheRegisteredDeductionsFillTheInvestorByTheRulesOfTheAnswer) {
    struct TCase {
        const char* name;
        json seeded;
        int result;
        std::string message;
        const char* housingLoan;  // ZXFJKC_ZFDKLX after
        const char* total;        // ZXFJKCHJ after the recalculation
    };
    const TCase cases[] = {
        {"both housing amounts", Amounts("1000", "2000", "3000", "12000", "18000", "4000"), 1,
         "预填成功。但纳税人同时采集了住房贷款利息和住房租金支出，请通知纳税人修改【2023】年度专项附加扣除信息后再重新预填", "0",
         "10000"},
        {"some amounts", Amounts("24000", "", "x", "12000", "0", "36000"), 0,
         "预填成功。预填数据仅供参考，请确认无误后再申报。", "12000", "72000"},
        {"all zero", Amounts("0", "0", "0", "0", "0", "0"), 1, kNothingCollected, "0", "0"},
    };
    for (const TCase& c : cases) {
        Seed({{"zxfjkc", {{ArchiveNo(1), c.seeded}}}});
        manager_->GetNDSBTZZItems()->Clear();
        IPtr<INDSBTZZItem> item = Investor(1);
        item->SetZXFJKCHJ(Yuan("999"));
        EXPECT_EQ(manager_->FillZxfjkc(item.get(), nullptr), c.result) << c.name;
        EXPECT_EQ(Error(), c.message) << c.name;
        EXPECT_EQ(item->GetZXFJKC_ZFDKLX(), Yuan(c.housingLoan)) << c.name;
        EXPECT_EQ(item->GetZXFJKCHJ(), Yuan(c.total)) << c.name;
    }
    EXPECT_EQ(LastText("NR011"), R"({"zrrdahs":["DA1"],"skssqq":"2023-01-01","skssqz":"2023-12-31",)"
                                 R"("zxfjkclxDms":["0201","0202","0203","0204","0205","0206"],"sflj":"1",)"
                                 R"("swjgDm":"13302000000","kjywrdah":"10113302000012345678","sgqxq":"","sgqxz":""})");
}

TEST_F(AnnualQueries, NoRegisteredDeductionsLeaveTheInvestorUnchanged) {
    Seed({{"zxfjkc", {{ArchiveNo(1), nullptr}}}});
    IPtr<INDSBTZZItem> item = Investor(1);
    item->SetZXFJKC_ZNJY(Yuan("500"));
    item->SetZXFJKCHJ(Yuan("500"));
    EXPECT_EQ(manager_->FillZxfjkc(item.get(), nullptr), -1);
    EXPECT_EQ(Error(), kNothingCollected);
    EXPECT_EQ(item->GetZXFJKC_ZNJY(), Yuan("500"));
    EXPECT_EQ(item->GetZXFJKCHJ(), Yuan("500"));
    EXPECT_TRUE(LogHas("[TNDSBManager.FillZxfjkc] 未获取到专项附加扣除信息。"));
}

TEST_F(AnnualQueries, ARefusedRequestNamesTheAuthoritysReason) {
    Seed({{"zgswjgDm", "13302999999"}, {"zxfjkc", {{ArchiveNo(1), Amounts("1", "0", "0", "0", "0", "0")}}}});
    IPtr<INDSBTZZItem> item = Investor(1);
    EXPECT_EQ(manager_->FillZxfjkc(item.get(), nullptr), -1);
    EXPECT_EQ(Error().rfind("预填失败。失败原因为[", 0), 0u) << Error();
    EXPECT_NE(Error().find("swjgDm"), std::string::npos) << Error();
    EXPECT_EQ(item->GetZXFJKC_ZNJY(), Currency());
    // A person the staff register does not know is not asked for.
    IPtr<INDSBTZZItem> stranger = Investor(77);
    EXPECT_EQ(manager_->FillZxfjkc(stranger.get(), nullptr), -1);
    EXPECT_EQ(Sent("NR011").size(), 1u);
}

// ---- NR013 ---------------------------------------------------------------------------------

TEST_F(AnnualQueries, OutsideHainanTheTalentListIsNotAsked) {
    Investor(1);
    EXPECT_EQ(manager_->QueryHnGdrcBmd("2023", manager_->GetNDSBTZZItems().get(), nullptr), 0) << Error();
    EXPECT_TRUE(Sent("NR013").empty());
    EXPECT_EQ(manager_->QueryHnGdrcBmd("2023", nullptr, nullptr), -1);
}

TEST_F(AnnualQueries, TheTalentListIsAskedInBatchesOf50AndMarksTheListedInvestors) {
    SeedInvestors(*install_, 120);
    install_->Exec(Format("UPDATE ARU_NSRJCXXZB SET ZRRDZDAH='330100123' WHERE KJYWRID=%d AND NSRID='T5'",
                          {kScjyAgent}));
    UseAgent(*hub_, kScjyAgent);
    hub_->GetKjywrInfo()->SetZGSWJG(kHainanOffice);
    for (int i = 1; i <= 120; ++i) Investor(i);
    Seed({{"hnbmd", {{ArchiveNo(3), "y"}, {"330100123", "Y"}, {ArchiveNo(4), "N"}}}});
    kvhost::ClearUIRecords();
    ASSERT_EQ(manager_->QueryHnGdrcBmd("2023", manager_->GetNDSBTZZItems().get(),
                                       GetUIService()->GetProgressView().get()),
              0)
        << Error();
    // The batches are answered in parallel, so they arrive in any order.
    std::multiset<size_t> sizes;
    int numbers = 0;
    for (const json& body : Sent("NR013")) {
        EXPECT_EQ(body["skssnd"], "2023");
        sizes.insert(body["zrrdahs"].size());
        // An archive number of digits goes as a number.
        for (const json& archive : body["zrrdahs"]) numbers += archive == json(330100123);
    }
    EXPECT_EQ(sizes, (std::multiset<size_t>{50, 50, 20}));
    EXPECT_EQ(numbers, 1);
    IPtr<INDSBTZZItems> held = manager_->GetNDSBTZZItems();
    for (int i = 1; i <= 120; ++i)
        EXPECT_EQ(held->GetNDSBTZZItem(i - 1)->GetSFSYHNBMD(), i == 3 || i == 5) << i;
    std::string positions;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == "Progress.SetPosition") positions += (positions.empty() ? "" : ",") + r.Text;
    EXPECT_EQ(positions, "20,40,60,80,100");
}

TEST_F(AnnualQueries, AListElementOfAnotherPersonChangesNothing) {
    IPtr<INDSBTZZItem> item = Investor(1);
    const json data = json::parse(R"([{"zrrdah":"DA2","sfbmd":"Y"},{"zrrdah":"DA404","sfbmd":"Y"},)"
                                  R"({"zrrdah":"DA1","sfbmd":"Y"}])");
    EXPECT_EQ(manager_->DoDealQueryHnGdrcBmdFk(manager_->GetNDSBTZZItems().get(), data), 0);
    EXPECT_TRUE(item->GetSFSYHNBMD());
    EXPECT_EQ(manager_->DoDealQueryHnGdrcBmdFk(manager_->GetNDSBTZZItems().get(), json::object()), -1);
}

TEST_F(AnnualQueries, AFailedBatchNamesTheReason) {
    hub_->GetKjywrInfo()->SetZGSWJG(kHainanOffice);
    Investor(1);
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    EXPECT_EQ(manager_->QueryHnGdrcBmd("2023", manager_->GetNDSBTZZItems().get(), nullptr), -1);
    EXPECT_EQ(Error().rfind("获取海南自贸港高端和紧缺人才白名单信息失败，失败原因为[", 0), 0u) << Error();
    EXPECT_FALSE(manager_->GetNDSBTZZItems()->GetNDSBTZZItem(0)->GetSFSYHNBMD());
}

// ---- NR019 ---------------------------------------------------------------------------------

class DoubleDipping : public AnnualQueries {
protected:
    // The person's comprehensive-income annual return of 2023.
    void Filed(const json& data) { Seed({{"zhsd", {{ArchiveNo(1), {{"2023", data}}}}}}); }
    int Verify(IPtr<INDSBTZZItem> item) { return manager_->VerifyDoubleDipping(item.get(), msg_, nullptr); }
    std::string msg_;
};

TEST_F(DoubleDipping, AReturnBefore2021IsNotAsked) {
    EXPECT_EQ(Verify(Investor(1, "2020-01-01", "2020-12-31")), 0);
    EXPECT_TRUE(Sent("NR019").empty());
    EXPECT_EQ(msg_, "");
}

TEST_F(DoubleDipping, WhatBothReturnsClaimIsNamedInOrder) {
    struct TCase {
        json filed;
        const char* tzzjcfy;
        const char* zxkchj;
        const char* zxfjkchj;
        const char* syjkbx;
        int result;
        std::string msg;
    };
    const std::string prefix = "该纳税人已经在2023年度综合所得汇算清缴中填报了\"";
    const std::string suffix = "\"，根据税法规定，上述费用或扣除不可在综合所得汇算清缴与经营所得汇算清缴中重复享受。";
    const TCase cases[] = {
        {{{"sfsb", "Y"}, {"tzzjcfy", "60000"}}, "60000", "0", "0", "0", -1, prefix + "减除费用" + suffix},
        {{{"sfsb", "Y"}, {"tzzjcfy", "60000"}, {"zxkcehj", "100"}, {"syylbx", "5"}},
         "60000", "200", "0", "30", -1, prefix + "减除费用、专项扣除、商业健康保险或税延养老保险" + suffix},
        {{{"sfsb", "Y"}, {"zxfjkcehj", "100"}}, "0", "0", "9", "0", -1, prefix + "专项附加扣除" + suffix},
        {{{"sfsb", "Y"}, {"tzzjcfy", "0"}}, "0", "0", "0", "0", -1,
         "该纳税人未享受每年6万元的减除费用扣除，请填报减除费用后再继续办理。"},
        {{{"sfsb", "Y"}, {"tzzjcfy", "60000"}, {"zxfjkcehj", "100"}}, "0", "0", "0", "0", 0, ""},
        {{{"sfsb", "N"}, {"tzzjcfy", "60000"}}, "60000", "0", "0", "0", 0, ""},
    };
    for (const TCase& c : cases) {
        Filed(c.filed);
        manager_->GetNDSBTZZItems()->Clear();
        IPtr<INDSBTZZItem> item = Investor(1);
        item->SetTZZJCFY(Yuan(c.tzzjcfy));
        item->SetZXKCHJ(Yuan(c.zxkchj));
        item->SetZXFJKCHJ(Yuan(c.zxfjkchj));
        item->SetYFQDDQTKC_SYJKBX(Yuan(c.syjkbx));
        EXPECT_EQ(Verify(item), c.result) << c.filed.dump();
        EXPECT_EQ(msg_, c.msg) << c.filed.dump();
    }
    EXPECT_EQ(LastText("NR019"), R"({"zrrdah":"DA1","skssnd":"2023"})");
    EXPECT_TRUE(Sent("NR011").empty());
}

TEST_F(DoubleDipping, RegisteredButUnclaimedDeductionsAreAQuestion) {
    Filed({{"sfsb", "Y"}, {"tzzjcfy", "0"}});
    IPtr<INDSBTZZItem> item = Investor(1);
    item->SetTZZJCFY(Yuan("60000"));
    Seed({{"zxfjkc", {{ArchiveNo(1), Amounts("0", "0", "0", "0", "0", "0")}}}});
    EXPECT_EQ(Verify(item), 0);
    Seed({{"zxfjkc", {{ArchiveNo(1), nullptr}}}});
    EXPECT_EQ(Verify(item), 0) << "none registered";
    Seed({{"zxfjkc", {{ArchiveNo(1), Amounts("0", "0", "0", "0", "12", "0")}}}});
    EXPECT_EQ(Verify(item), 1);
    EXPECT_EQ(msg_, "该纳税人填报了专项附加扣除但未在综合所得汇算清缴和经营所得汇算清缴中享受，请确认是否继续保存？");
    EXPECT_EQ(Sent("NR011").size(), 3u);
}

TEST_F(DoubleDipping, AnAnswerThatCannotBeReadFailsTheVerification) {
    Filed({{"sfsb", "Y"}, {"tzzjcfy", "60000"}});
    IPtr<INDSBTZZItem> item = Investor(1);
    sim_.InjectFault(taxsim::TFault::Garble, 1);
    EXPECT_EQ(Verify(item), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000001);
    EXPECT_EQ(Error().rfind("[TNDSBManager.VerifyDoubleDipping]", 0), 0u) << Error();
    // Nothing filed for the year: "data" is null.
    Seed({{"zhsd", json::object()}});
    EXPECT_EQ(Verify(item), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000001);
}

}  // namespace
}  // namespace kv::test
