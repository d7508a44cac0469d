// The payment-result rule: an NM002 answer read and judged into the
// declaration's state, the batch's return code and the feedback's outcome.
#include <gtest/gtest.h>

#include "f_PaymentStateRule.h"

namespace kv {
namespace {

struct TRuleCase {
    const char* Answer;
    int32_t KKFKBZ;
    const char* KKFHDM;
    int Result;
};

class PaymentStateRule : public ::testing::TestWithParam<TRuleCase> {};

TEST_P(PaymentStateRule, JudgesWhatIsLeftAndTheVouchers) {
    const TRuleCase& c = GetParam();
    TPaymentResultAnswer answer;
    ASSERT_TRUE(ReadPaymentResultAnswer(c.Answer, answer)) << c.Answer;
    const TPaymentOutcome outcome = PaymentOutcome(answer);
    EXPECT_EQ(outcome.KKFKBZ, c.KKFKBZ) << c.Answer;
    EXPECT_EQ(outcome.KKFHDM, c.KKFHDM) << c.Answer;
    EXPECT_EQ(outcome.Result, c.Result) << c.Answer;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PaymentStateRule,
    ::testing::Values(
        // Nothing left and every voucher paid: settled.
        TRuleCase{R"({"data":{"ybtye":"0.00","spList":[{"jsztDm":"A2"},{"jsztDm":"A2"}]}})", 1, "000", 0},
        // Paid vouchers but still something left: not paid.
        TRuleCase{R"({"data":{"ybtye":"12.50","spList":[{"jsztDm":"A2"},{"jsztDm":"A2"}]}})", 0, "", -1},
        TRuleCase{R"({"data":{"ybtye":"0","spList":[{"jsztDm":"A2"},{"jsztDm":"X9"}]}})", 6, "004", 2},
        // An unpaid voucher outweighs one of unknown state.
        TRuleCase{R"({"data":{"ybtye":"5","spList":[{"jsztDm":"X9"},{"jsztDm":"A1"}]}})", 0, "", -1},
        TRuleCase{R"({"data":{"ybtye":"0","spList":[{"jsztDm":"A1"}]}})", 0, "", -1},
        // A refund whatever the vouchers say.
        TRuleCase{R"({"data":{"ybtye":"-3.00","spList":[{"jsztDm":"A1"}]}})", 3, "005", 0},
        TRuleCase{R"({"data":{"ybtye":"0.00"}})", 3, "005", 0},
        TRuleCase{R"({"data":{"ybtye":"0.00","spList":[]}})", 3, "005", 0},
        // Something left with no voucher at all is still to pay.
        TRuleCase{R"({"data":{"ybtye":"8.00"}})", 0, "", -1},
        // A left amount that is no number counts as 0.
        TRuleCase{R"({"data":{"ybtye":"abc","spList":[{"jsztDm":"A2"}]}})", 1, "000", 0},
        // Rounded to cents before it is judged; a number is read as well.
        TRuleCase{R"({"data":{"ybtye":" 0.004 ","spList":[{"jsztDm":"A2"}]}})", 1, "000", 0},
        TRuleCase{R"({"data":{"ybtye":0.005,"spList":[{"jsztDm":"A2"}]}})", 0, "", -1},
        // A list that is no array holds no voucher.
        TRuleCase{R"({"data":{"ybtye":"0","spList":"A2"}})", 3, "005", 0}));

TEST(PaymentResultAnswer, WithoutDataIsNotRead) {
    for (const char* text : {R"({"type":"SUCCESS"})", R"({"data":"null"})", R"({"data":null})", R"({"data":{}})",
                             R"({"data":[{"ybtye":"1"}]})", "not json", ""}) {
        TPaymentResultAnswer answer;
        answer.Vouchers = "kept";
        EXPECT_FALSE(ReadPaymentResultAnswer(text, answer)) << text;
        EXPECT_EQ(answer.Vouchers, "kept") << text;
    }
}

TEST(PaymentResultAnswer, KeepsTheVoucherStatesInOrder) {
    TPaymentResultAnswer answer;
    ASSERT_TRUE(ReadPaymentResultAnswer(
        R"({"data":{"ybtye":"1.235","spList":[{"jsztDm":"A2"},{"jsztDm":"A1"},{"jsztDm":""},{"x":1}]}})", answer));
    EXPECT_EQ(answer.Vouchers, "2133");
    EXPECT_EQ(answer.Left, Currency::FromRaw(12400)) << "halves away from zero";
}

}  // namespace
}  // namespace kv
