// The rules the payment lists share: the period of the search panel, one
// row per main tax entry, a consistent selection, the running deferrals and
// the reminder about order management.
#include "ScjyPayViewTestUtil.h"
#include "f_PayTaxReceiptsMethod.h"

namespace kv::test {
namespace {

using ScjyListRules = ScjyPayViewTest;

// The keys of a row's arrears entries, in order.
std::vector<std::string> Keys(ISCJYTaxPayItem* record) {
    std::vector<std::string> keys;
    IPtr<ISCJYQSXXItems> arrears = record->GetSCJYQSXXItems();
    for (int i = 0; i < arrears->GetCount(); ++i) keys.push_back(arrears->GetItems(i)->GetSKXH());
    return keys;
}

void SetMonth(TPeriodEdit& edit, int year, int month) {
    edit.Edit.Clear();  // a new edit shows today
    if (year == 0) return;
    // A month edit with the month chosen in its calendar.
    edit.Edit.SetCalendarMode(cmMonths);
    edit.Edit.SetDate(EncodeDate(year, month, 1));
}

TEST_F(ScjyListRules, ThePeriodOfTheSearchPanel) {
    struct TCase {
        int FromYear, FromMonth, ToYear, ToMonth;
        const char* FromHint;  // "": none
        const char* ToHint;
        bool Passes;
    } const cases[] = {
        {0, 0, 2023, 3, "请选择税款所属期起", "", false},
        {2023, 1, 0, 0, "", "请选择税款所属期止", false},
        {2023, 11, 2024, 2, "", "税款所属期起止必须为同一年度", false},
        {2023, 5, 2023, 3, "税款所属期起不能大于税款所属期止", "", false},
        {2023, 1, 2023, 3, "", "", true},
        {2023, 3, 2023, 3, "", "", true},
    };
    for (const TCase& c : cases) {
        TPeriodEdit from, to;
        // An earlier refusal on both edits: a passing edit loses it.
        for (TPeriodEdit* e : {&from, &to}) e->Hint.SetText("旧的提示");
        SetMonth(from, c.FromYear, c.FromMonth);
        SetMonth(to, c.ToYear, c.ToMonth);
        const std::string label = IntToStr(c.FromYear) + "-" + IntToStr(c.FromMonth) + " → " + IntToStr(c.ToYear) +
                                  "-" + IntToStr(c.ToMonth);
        EXPECT_EQ(CheckSKSSQQZ(from, to), c.Passes) << label;
        for (const auto& [edit, hint] : {std::pair{&from, c.FromHint}, std::pair{&to, c.ToHint}}) {
            if (*hint) {
                EXPECT_TRUE(edit->Hint.IsError()) << label;
                EXPECT_EQ(edit->Hint.Text().toStdString(), hint) << label;
            } else if (c.Passes) {
                EXPECT_FALSE(edit->Hint.Shows()) << label;
            }
        }
    }
}

TEST_F(ScjyListRules, OneRowPerMainEntry) {
    // Two main entries, each with its late fee, and a record of one entry.
    IPtr<ISCJYTaxPayItems> list = List({Record("SB1", {{"A", "", "2023-04-15", ""},
                                                       {"A-ZNJ", "A", "2023-04-15", ""},
                                                       {"B", "", "2023-04-10", ""},
                                                       {"B-ZNJ", "B", "2023-04-20", ""}}),
                                        Record("SB2", {{"C", "", "2023-05-15", ""}})});
    DealQSXXInTaxPatItems(list.get());
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(Keys(list->GetItems(0).get()), (std::vector<std::string>{"A", "A-ZNJ"}));
    EXPECT_EQ(Keys(list->GetItems(1).get()), (std::vector<std::string>{"B", "B-ZNJ"}));
    EXPECT_EQ(Keys(list->GetItems(2).get()), (std::vector<std::string>{"C"}));
    EXPECT_EQ(list->GetItems(1)->GetSBXH(), "SB1") << "the second row is a copy of the return";
    EXPECT_NE(list->GetItems(0)->GetSCJYQSXXItems().get(), list->GetItems(1)->GetSCJYQSXXItems().get());
    EXPECT_EQ(list->GetItems(0)->GetSCJYQSXXItems()->GetExtraText(), "2023-04-15");
    EXPECT_EQ(list->GetItems(1)->GetSCJYQSXXItems()->GetExtraText(), "2023-04-10") << "the smallest deadline";
    EXPECT_EQ(list->GetItems(2)->GetSCJYQSXXItems()->GetExtraText(), "2023-05-15");
}

TEST_F(ScjyListRules, AThirdMainEntryAndAReturnWithoutOneLeaveTheList) {
    IPtr<ISCJYTaxPayItems> list = List({Record("SB1", {{"A", "", "2023-04-15", ""},
                                                       {"B", "", "2023-04-15", ""},
                                                       {"C", "", "2023-04-15", ""},
                                                       {"C-ZNJ", "C", "2023-04-15", ""}}),
                                        Record("SB2", {{"D-ZNJ", "D", "2023-04-15", ""},
                                                       {"E-ZNJ", "E", "2023-04-15", ""}}),
                                        Record("SB3", {})});
    DealQSXXInTaxPatItems(list.get());
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(Keys(list->GetItems(0).get()), std::vector<std::string>{"A"});
    EXPECT_EQ(Keys(list->GetItems(1).get()), std::vector<std::string>{"B"});
    EXPECT_EQ(list->GetItems(2)->GetSBXH(), "SB3") << "a record without arrears stays as it is";
    EXPECT_EQ(list->GetItems(2)->GetSCJYQSXXItems()->GetExtraText(), "");
}

TEST_F(ScjyListRules, ASelectionMustAgree) {
    EXPECT_FALSE(CheckSelectedItemsConsistent(nullptr));
    EXPECT_FALSE(CheckSelectedItemsConsistent(List({}).get()));
    EXPECT_TRUE(kvhost::UIRecords().empty()) << "nothing chosen is refused silently";

    const auto row = [this](const std::string& jkqx, int32_t bblb, const std::string& skssqz) {
        IPtr<ISCJYTaxPayItem> r = Record("SB", {{"A", "", jkqx, ""}}, bblb, skssqz);
        r->GetSCJYQSXXItems()->SetExtraText(jkqx);
        return r;
    };
    struct TCase {
        std::vector<IPtr<ISCJYTaxPayItem>> Rows;
        const char* Message;  // "": agrees
    } const cases[] = {
        {{row("2023-04-15", 1, "2023-03-31"), row("2023-04-15", 1, "2023-03-31")}, ""},
        {{row("2023-04-15", 1, "2023-03-31"), row("2023-04-15", 2, "2023-03-31")},
         "当前所选择的记录报表类型不一致，请重新选择。"},
        {{row("2023-04-15", 1, "2023-03-31"), row("2024-03-31", 2, "2023-12-31")},
         "当前所选择的记录缴税期限、报表类型、税款所属期不一致，请重新选择。"},
        {{row("2023-04-15", 1, "2023-03-31"), row("2023-04-15", 1, "2023-06-30"), row("2023-07-15", 1, "2023-03-31")},
         "当前所选择的记录税款所属期、缴税期限不一致，请重新选择。"},
    };
    for (const TCase& c : cases) {
        kvhost::ClearUIRecords();
        EXPECT_EQ(CheckSelectedItemsConsistent(List(c.Rows).get()), !*c.Message) << c.Message;
        EXPECT_EQ(Shown(), *c.Message ? std::vector<std::string>{c.Message} : std::vector<std::string>{});
    }
}

TEST_F(ScjyListRules, AnEarlierRowOfTheSameReturn) {
    IPtr<ISCJYTaxPayItems> all = List({Record("SB1", {{"A", "", "2023-04-15", ""}, {"B", "", "2023-10-15", ""}}),
                                       Record("SB2", {{"C", "", "2023-01-15", ""}})});
    DealQSXXInTaxPatItems(all.get());
    ASSERT_EQ(all->GetCount(), 3);
    EXPECT_TRUE(hasProposePaymentInfo(List({all->GetItems(1)}).get(), all.get())) << "SB1's April row is earlier";
    EXPECT_FALSE(hasProposePaymentInfo(List({all->GetItems(0)}).get(), all.get()))
        << "SB2's January row is another return";
    EXPECT_FALSE(hasProposePaymentInfo(List({all->GetItems(0), all->GetItems(2)}).get(), all.get()));
    EXPECT_FALSE(hasProposePaymentInfo(nullptr, all.get()));
}

TEST_F(ScjyListRules, ARunningDeferralAndTheReasonOfPayingItEarly) {
    // The clock is in February 2023.
    struct TCase {
        const char* YqJkqx;
        bool Running;
    } const cases[] = {{"", false}, {"2023-01-31", false}, {"2023-02-28", false}, {"2023-03-01", true},
                       {"2024-01-15", true}};
    for (const TCase& c : cases) {
        IPtr<ISCJYTaxPayItem> deferred = Record("SB1", {{"A", "", "2023-04-15", c.YqJkqx}});
        IPtr<ISCJYTaxPayItem> plain = Record("SB2", {{"B", "", "2023-04-15", ""}});
        IPtr<ISCJYTaxPayItems> list = List({plain, deferred});
        EXPECT_EQ(HasDeferredTax(list.get()), c.Running) << c.YqJkqx;
        SetAdvancePayReason(list.get(), "资金充裕，提前缴纳税款");
        EXPECT_EQ(deferred->GetTQJKYY(), c.Running ? "资金充裕，提前缴纳税款" : "") << c.YqJkqx;
        EXPECT_EQ(plain->GetTQJKYY(), "");
    }
    services_->Clock = EncodeDateTime(2023, 3, 2, 8, 0, 0);
    EXPECT_FALSE(HasDeferredTax(List({Record("SB1", {{"A", "", "2023-04-15", "2023-03-01"}})}).get()))
        << "the month comes from the clock";
}

TEST_F(ScjyListRules, TheOrderReminderIsSilencedPerKindAndMonth) {
    const std::string reminder = "点击确定按钮后，如果您未完成税款缴纳，可通过订单管理作废订单。";
    const auto reminded = [&](int kind, const char* answer) {
        kvhost::ClearUIRecords();
        kvhost::QueueUIAnswer(answer);
        ShowPayTaxDDGLTips(kind);
        const std::vector<kvhost::TUIRecord> records = kvhost::UIRecords();
        return !records.empty() && records[0].Kind == "ShowWithCheck" &&
               records[0].Text.find(reminder) != std::string::npos &&
               records[0].Text.find("本月不再提示") != std::string::npos;
    };
    EXPECT_TRUE(reminded(2, ""));
    EXPECT_TRUE(reminded(2, "checked"));
    EXPECT_FALSE(reminded(2, "")) << "silenced for UnionPay this month";
    EXPECT_TRUE(reminded(3, "")) << "the voucher's reminder stays";
    EXPECT_EQ(services_->Settings["PayTaxDDGLTips/2_202302"], "1");
    services_->Month = "202303";
    EXPECT_TRUE(reminded(2, "")) << "a new withholding month";
}

}  // namespace
}  // namespace kv::test
