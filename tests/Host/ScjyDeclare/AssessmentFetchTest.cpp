// The assessment comes from the tax office: a period not kept is asked for
// once and kept whole; offline only what is kept answers; an answer that
// fails its checks, none at all, or one lost on the way keeps nothing and
// is asked again next time; a refresh replaces what was kept.
#include "AssessmentEnv.h"

namespace kv::test {
namespace {

using taxsim::json;

class AssessmentFetch : public AssessmentTest {};

TEST_F(AssessmentFetch, TheFirstLoadOfAPeriodAsksTheOfficeOnceAndKeepsItsAnswer) {
    Office(TwoInvestors());
    IPtr<IHDXXQYItem> qy;
    ASSERT_EQ(hdxx_->LoadHDXXQYItem(kQ1From, kQ1To, 7, qy), 0) << Error();
    EXPECT_EQ(qy->GetJSBS(), 2);
    EXPECT_EQ(qy->GetQYLX(), 3);
    EXPECT_EQ(qy->GetNSQXDM(), "08");
    EXPECT_EQ(qy->GetYSSDL(), Currency::FromRaw(1000));
    // Wang is not in the register yet: kept without a staff record.
    EXPECT_EQ(Investors(), "P1:张三:60,:王五:40");
    EXPECT_EQ(hdxx_->GetHalfLevyFlag(), 1);
    EXPECT_TRUE(hdxx_->HasValidQyxtzxx(kQ1To));
    EXPECT_FALSE(hdxx_->HasValidQyxtzxx(kQ2To)) << "the second quarter was never asked for";
    ASSERT_EQ(Sent("NR022"), 1);
    EXPECT_EQ(BodyOf(sim_.Received().back()), json({{"skssqq", kQ1From}, {"skssqz", kQ1To}}));

    // Once registered, Wang is found by his ID; nothing is asked again.
    install_->Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, SBZT) VALUES "
                   "(7, 'P3', '201', '110105194912310068', '王五', '003', '156', 10, 0, 2)");
    EXPECT_EQ(Investors(), "P1:张三:60,P3:王五:40");
    ASSERT_EQ(hdxx_->LoadHDXXQYItem(kQ1From, kQ1To, 7, qy), 0);
    EXPECT_EQ(Sent("NR022"), 1);
    std::string from, to;
    hdxx_->GetDefaultSKSSQ(7, from, to);
    EXPECT_EQ(from + ".." + to, std::string(kQ1From) + ".." + kQ1To);
}

TEST_F(AssessmentFetch, OfflineWhatIsKeptAnswersAndAPeriodNotKeptIsRefusedWithTheReason) {
    Office(TwoInvestors());
    ASSERT_EQ(Investors(), "P1:张三:60,:王五:40");
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    EXPECT_EQ(Investors(), "P1:张三:60,:王五:40");
    EXPECT_EQ(Investors(kQ2From, kQ2To), "-1 未获取到2021-04-01至2021-06-30的核定信息，请在线登录后重试。");
    EXPECT_EQ(hdxx_->DownloadHDXX(kQ1From, kQ1To, 7), -1);
    EXPECT_EQ(Error(), "未获取到2021-01-01至2021-03-31的核定信息，请在线登录后重试。");
    EXPECT_EQ(Sent("NR022"), 1);
    EXPECT_EQ(Investors(), "P1:张三:60,:王五:40") << "kept as it was";
}

TEST_F(AssessmentFetch, APeriodTheOfficeHasNoAssessmentOfKeepsNothingAndIsAskedAgain) {
    Office(TwoInvestors());
    for (int asked = 1; asked <= 2; ++asked) {
        EXPECT_EQ(Investors("2022-01-01", "2022-03-31"), "-1 税务机关没有2022-01-01至2022-03-31的核定信息。");
        EXPECT_EQ(Sent("NR022"), asked);
    }
    EXPECT_EQ(install_->Count("ARU_SCJY_HDXX_QYXX"), 0);
    // Another agent's period is not asked for: the office answers for the
    // agent signed in.
    EXPECT_EQ(Investors(kQ1From, kQ1To, 8), "-1 没有2021-01-01至2021-03-31的核定信息。");
    EXPECT_EQ(hdxx_->DownloadHDXX(kQ1From, kQ1To, 8), -1);
    EXPECT_EQ(Error(), "只能获取当前扣缴义务人的核定信息。");
    EXPECT_EQ(Sent("NR022"), 2);
}

TEST_F(AssessmentFetch, AnAnswerThatFailsItsChecksIsRefusedWithItsReasonAndKeepsNothing) {
    const auto with = [](const char* key, json value) {
        json a = TwoInvestors();
        if (value.is_null()) a.erase(key);
        else a[key] = value;
        return a;
    };
    const auto investors = [&](std::initializer_list<json> list) { return with("tzzxxList", json(list)); };
    const struct {
        const char* reason;
        json assessment;
    } cases[] = {
        {"投资者的分配比例合计为90%，应为100%",
         investors({Investor("张三", kZhangId, "60"), Investor("王五", kWangId, "30")})},
        {"投资者【王五】缺少证件类型或证件号码", investors({Investor("张三", kZhangId, "60"), Investor("王五", "", "40")})},
        {"投资者【王五】重复", investors({Investor("张三", kZhangId, "60"), Investor("王五", kZhangId, "40")})},
        {"投资者【张三】的分配比例应大于0且不超过100",
         investors({Investor("张三", kZhangId, "abc"), Investor("王五", kWangId, "100")})},
        {"投资者【张三】的分配比例应大于0且不超过100",
         investors({Investor("张三", kZhangId, "0"), Investor("王五", kWangId, "100")})},
        {"没有投资者", investors({})},
        {"没有投资者", with("tzzxxList", nullptr)},
        {"成员jsbs缺失或无效", with("jsbs", "二")},
        {"成员qylx缺失或无效", with("qylx", nullptr)},
        {"成员nsqxDm缺失或无效", with("nsqxDm", "")},
        {"应税所得率yssdl应为0至1之间的数", with("yssdl", "1.5")},
        {"应纳税所得额yynssde应为不小于0的数", with("yynssde", "-1")},
        {"权益性投资标志yxqyxtzbz应为Y或N", with("yxqyxtzbz", nullptr)},
    };
    // The first quarter kept from an earlier answer: a refresh keeps it.
    Office(Assessed(json::array({Investor("李四", "110105194912310041", "100")})));
    ASSERT_EQ(Investors(), "P2:李四:100");
    for (const auto& c : cases) {
        Office(c.assessment);
        EXPECT_EQ(hdxx_->DownloadHDXX(kQ1From, kQ1To, 7), -1) << c.reason;
        EXPECT_EQ(Error(), std::string("税务机关返回的2021-01-01至2021-03-31核定信息有误，未予保存：") + c.reason + "。");
        EXPECT_EQ(Investors(), "P2:李四:100") << c.reason;
        EXPECT_EQ(Investors(kQ2From, kQ2To).rfind("-1 税务机关返回的2021-04-01至2021-06-30核定信息有误", 0), 0u)
            << c.reason;
    }
    EXPECT_EQ(install_->Count("ARU_SCJY_HDXX_QYXX"), 1) << "the second quarter was never kept";
}

TEST_F(AssessmentFetch, ARefreshReplacesTheKeptAssessmentWholeNeverMerged) {
    Office(TwoInvestors());
    ASSERT_EQ(Investors(), "P1:张三:60,:王五:40");
    json one = Assessed(json::array({Investor("李四", "110105194912310041", "100")}));
    one["jsbs"] = "0";
    one["jbzsbz"] = "0";
    one["yxqyxtzbz"] = "N";
    Office(one);
    ASSERT_EQ(hdxx_->DownloadHDXX(kQ1From, kQ1To, 7), 0) << Error();
    EXPECT_EQ(Investors(), "P2:李四:100");
    IPtr<IHDXXQYItem> qy;
    ASSERT_EQ(hdxx_->LoadHDXXQYItem(kQ1From, kQ1To, 7, qy), 0);
    EXPECT_EQ(qy->GetJSBS(), 0);
    EXPECT_EQ(hdxx_->GetHalfLevyFlag(), 0);
    EXPECT_FALSE(hdxx_->HasValidQyxtzxx(kQ1To));
    EXPECT_EQ(Sent("NR022"), 2);
}

// The new answer is kept in one transaction: a write refused half-way
// leaves the old assessment whole, its levy and flags with it.
TEST_F(AssessmentFetch, AStoreRefusedHalfWayKeepsTheOldAssessmentWhole) {
    Office(Assessed(json::array({Investor("李四", "110105194912310041", "100")})));
    ASSERT_EQ(Investors(), "P2:李四:100");
    install_->Exec("CREATE TRIGGER refuse_wang BEFORE INSERT ON ARU_SCJY_HDXX_TZZXX WHEN NEW.XM = '王五' BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END");
    json two = TwoInvestors();
    two["jsbs"] = "0";
    two["jbzsbz"] = "0";
    Office(two);
    EXPECT_EQ(hdxx_->DownloadHDXX(kQ1From, kQ1To, 7), -1);
    EXPECT_EQ(Error(), "保存核定信息失败。");
    EXPECT_EQ(Investors(), "P2:李四:100");
    IPtr<IHDXXQYItem> qy;
    ASSERT_EQ(hdxx_->LoadHDXXQYItem(kQ1From, kQ1To, 7, qy), 0);
    EXPECT_EQ(qy->GetJSBS(), 2);
    EXPECT_EQ(hdxx_->GetHalfLevyFlag(), 1);
}

// Lost, broken or unreadable answers keep nothing: the period is asked for
// again at the next load, a kept one stays as it was.
TEST_F(AssessmentFetch, AnAnswerLostOnTheWayKeepsNothingAndTheNextLoadAsksAgain) {
    for (taxsim::TFault fault : {taxsim::TFault::Fail, taxsim::TFault::Drop, taxsim::TFault::Lost,
                                 taxsim::TFault::Garble, taxsim::TFault::Malformed}) {
        install_->Exec("DELETE FROM ARU_SCJY_HDXX_QYXX");
        install_->Exec("DELETE FROM ARU_SCJY_HDXX_TZZXX");
        Office(TwoInvestors());
        sim_.InjectFault(fault, 1, 0, "NR022");
        const std::string failed = Investors();
        EXPECT_EQ(failed.rfind("-1 获取2021-01-01至2021-03-31的核定信息失败：", 0), 0u) << int(fault) << failed;
        EXPECT_EQ(KeptInvestors(), 0) << int(fault);
        EXPECT_EQ(Investors(), "P1:张三:60,:王五:40") << int(fault);

        Office(Assessed(json::array({Investor("李四", "110105194912310041", "100")})));
        sim_.InjectFault(fault, 1, 0, "NR022");
        EXPECT_EQ(hdxx_->DownloadHDXX(kQ1From, kQ1To, 7), -1) << int(fault);
        EXPECT_EQ(Investors(), "P1:张三:60,:王五:40") << int(fault) << ": the old one stays";
    }
}

// An answer that comes after the exchange gave up is none.
class AssessmentLate : public AssessmentTest {
protected:
    int ExchangeTimeoutSeconds() const override { return 1; }
};

TEST_F(AssessmentLate, AnAnswerThatComesTooLateKeepsNothing) {
    Office(TwoInvestors());
    sim_.InjectFault(taxsim::TFault::Late, 1, 2500, "NR022");
    EXPECT_EQ(Investors().rfind("-1 获取2021-01-01至2021-03-31的核定信息失败：", 0), 0u);
    EXPECT_EQ(KeptInvestors(), 0);
    EXPECT_EQ(Investors(), "P1:张三:60,:王五:40");
}

// Without an assessment kept the payment views start on the quarter before
// the income month's.
TEST_F(AssessmentFetch, WithoutAKeptAssessmentTheDefaultPeriodIsTheQuarterBeforeTheIncomeMonths) {
    const struct {
        const char *month, *period;
    } cases[] = {{"202105", "2021-01-01..2021-03-31"},
                 {"202103", "2020-10-01..2020-12-31"},
                 {"202112", "2021-07-01..2021-09-30"},
                 {"202007", "2020-04-01..2020-06-30"}};
    for (const auto& c : cases) {
        hub_->GetSystemBusinessInfo()->SetSDYF(c.month);
        std::string from, to;
        hdxx_->GetDefaultSKSSQ(7, from, to);
        EXPECT_EQ(from + ".." + to, c.period) << c.month;
    }
    EXPECT_EQ(Sent("NR022"), 0);
}

}  // namespace
}  // namespace kv::test
