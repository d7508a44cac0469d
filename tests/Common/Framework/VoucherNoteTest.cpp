// The foot of a bank-side voucher: before and on its deadline it asks to
// pay in time, after it it says the deadline is past and what late fee the
// office charges.
#include <gtest/gtest.h>

#include "f_VoucherNote.h"

namespace kv {
namespace {

TEST(VoucherNote, SaysWhenTheDeadlineIsPastAndTheOfficesLateFee) {
    const TDateTime due(EncodeDate(2026, 10, 15).Value + 0.9), late(EncodeDate(2027, 1, 2).Value + 0.5);
    EXPECT_EQ(VoucherNote("2026-10-15", due, Currency(100)), "请持本凭证在限缴日期前到银行柜台缴纳税款。")
        << "the deadline's own day is in time";
    EXPECT_EQ(VoucherNote("", late, Currency(100)), "请持本凭证在限缴日期前到银行柜台缴纳税款。") << "no deadline";
    EXPECT_EQ(VoucherNote("2026-10-15 00:00:00", late, Currency::FromRaw(365600)),
              "本凭证打印时已超过限缴日期2026-10-15，含税务机关加收的滞纳金36.56元，请尽快到银行柜台缴纳。");
    EXPECT_EQ(VoucherNote("2026-10-15", late, Currency()),
              "本凭证打印时已超过限缴日期2026-10-15，税务机关按日加收滞纳金，请尽快到银行柜台缴纳。");
}

}  // namespace
}  // namespace kv
