// The records of the two insurance schedules: the checks of a policy and an
// account row, the sums and agreement states of the summaries and their
// lists, the copies, and the lookup by person.
#include <functional>

#include "InsuranceTestEnv.h"

namespace kv::test {
namespace {

class InsuranceRecords : public InsuranceTest {};

struct TCheck {
    const char* Case;
    std::function<void(IARU_YKYJ_SYJKBXItem&)> Change;
    int Result;
    const char* Field;
    std::string Message;
};

TEST_F(InsuranceRecords, APolicyRowIsCheckedInItsOrder) {
    const auto money = [](const char* text) { return Yuan(text); };
    const std::string special = "税优识别码不能包含特殊字符'（','’','‘','<','>','&','\"','）','；','''等。";
    const TCheck cases[] = {
        {"valid", [](IARU_YKYJ_SYJKBXItem&) {}, 0, "", ""},
        {"no code", [](IARU_YKYJ_SYJKBXItem& r) { r.SetSYSBM(""); }, -1, "SYSBM", "税优识别码不能为空。"},
        {"2014", [](IARU_YKYJ_SYJKBXItem& r) { r.SetSYSBM("201412345678901231"); }, -1, "SYSBM",
         "税优识别码不符合规则，请修改。"},
        {"17 characters", [](IARU_YKYJ_SYJKBXItem& r) { r.SetSYSBM("20151234567890121"); }, -1, "SYSBM",
         "税优识别码不符合规则，请修改。"},
        {"2015", [](IARU_YKYJ_SYJKBXItem& r) { r.SetSYSBM("201512345678901231"); }, 0, "", ""},
        {"fullwidth semicolon", [](IARU_YKYJ_SYJKBXItem& r) { r.SetSYSBM("201812345678901；1"); }, -1, "SYSBM", special},
        {"no effective date, no premium",
         [&](IARU_YKYJ_SYJKBXItem& r) {
             r.SetBDSXRQ(TDateTime());
             r.SetNDBF(money("0"));
         },
         -1, "BDSXRQ", "保单生效日期不能为空，请补充。"},
        {"the empty date", [](IARU_YKYJ_SYJKBXItem& r) { r.SetBDSXRQ(TDateTime(kEmptyDate)); }, -1, "BDSXRQ",
         "保单生效日期不能为空，请补充。"},
        {"negative annual", [&](IARU_YKYJ_SYJKBXItem& r) { r.SetNDBF(money("-100")); }, -1, "NDBF",
         "项目[年度保费]不能小于等于0！"},
        {"huge annual", [&](IARU_YKYJ_SYJKBXItem& r) { r.SetNDBF(Currency::FromRaw(100000000000000000)); }, -1, "NDBF",
         "项目[年度保费]数据超过了最大范围，请检查！"},
        {"no monthly", [&](IARU_YKYJ_SYJKBXItem& r) { r.SetYDBF(money("0")); }, -1, "YDBF", "项目[月度保费]不能小于等于0！"},
        {"no deduction", [&](IARU_YKYJ_SYJKBXItem& r) { r.SetBQKCJE(money("0")); }, -1, "BQKCJE",
         "项目[本期扣除金额]不能小于等于0！"},
        {"monthly above annual",
         [&](IARU_YKYJ_SYJKBXItem& r) {
             r.SetNDBF(money("0.01"));
             r.SetYDBF(money("0.02"));
         },
         -1, "YDBF", "月度保费不能大于年度保费，请修改。"},
        {"equal premiums",
         [&](IARU_YKYJ_SYJKBXItem& r) {
             r.SetNDBF(money("0.02"));
             r.SetYDBF(money("0.02"));
         },
         0, "", ""},
    };
    for (const TCheck& c : cases) {
        IPtr<IARU_YKYJ_SYJKBXItem> row = Policy("P1", PolicyCode(1), "100");
        c.Change(*row);
        std::string field, message;
        EXPECT_EQ(row->Verify(field, message, ""), c.Result) << c.Case;
        EXPECT_EQ(field, c.Field) << c.Case;
        EXPECT_EQ(message, c.Message) << c.Case;
    }
}

TEST_F(InsuranceRecords, APensionRowIsCheckedInItsOrder) {
    const struct {
        const char* Case;
        std::function<void(IARU_YKYJ_SYYLBXItem&)> Change;
        int Result;
        const char* Field;
        const char* Message;
    } cases[] = {
        {"valid", [](IARU_YKYJ_SYYLBXItem&) {}, 0, "", ""},
        {"no account", [](IARU_YKYJ_SYYLBXItem& r) { r.SetSYYLZHBH(""); }, -1, "SYYLZHBH", "【税延养老账户编码】不能为空。"},
        {"51 characters", [](IARU_YKYJ_SYYLBXItem& r) { r.SetSYYLZHBH(std::string(51, 'A')); }, -1, "SYYLZHBH",
         "【税延养老账户编码】长度不能超过50。"},
        {"no code", [](IARU_YKYJ_SYYLBXItem& r) { r.SetBSJYM(""); }, -1, "BSJYM", "【报税校验码】不能为空。"},
        {"12a4", [](IARU_YKYJ_SYYLBXItem& r) { r.SetBSJYM("12a4"); }, -1, "BSJYM", "【报税校验码】必须为四位数字。"},
        {"five digits", [](IARU_YKYJ_SYYLBXItem& r) { r.SetBSJYM("01234"); }, -1, "BSJYM", "【报税校验码】必须为四位数字。"},
        {"0123", [](IARU_YKYJ_SYYLBXItem& r) { r.SetBSJYM("0123"); }, 0, "", ""},
        {"no monthly", [](IARU_YKYJ_SYYLBXItem& r) { r.SetYDBF(Currency()); }, -1, "YDBF", "【月度保费】不能为空。"},
        {"negative monthly", [](IARU_YKYJ_SYYLBXItem& r) { r.SetYDBF(Yuan("-5")); }, 0, "", ""},
        {"no annual", [](IARU_YKYJ_SYYLBXItem& r) { r.SetNDBF(Currency()); }, 0, "", ""},
        {"no deduction", [](IARU_YKYJ_SYYLBXItem& r) { r.SetBQKCJE(Currency()); }, -1, "BQKCJE",
         "【本期扣除金额】不能为空。"},
        {"last month 201812",
         [](IARU_YKYJ_SYYLBXItem& r) {
             r.SetSBKCYF_Q("2018-01");
             r.SetSBKCYF_Z("201812");
         },
         -1, "SBKCYF_Z", "【申报扣除月份】格式不正确，请填写格式如：2018-01"},
        {"2018-13", [](IARU_YKYJ_SYYLBXItem& r) { r.SetSBKCYF_Q("2018-13"); }, -1, "SBKCYF_Q",
         "【申报扣除月份】格式不正确，请填写格式如：2018-01"},
        {"2018-00", [](IARU_YKYJ_SYYLBXItem& r) { r.SetSBKCYF_Q("2018-00"); }, -1, "SBKCYF_Q",
         "【申报扣除月份】格式不正确，请填写格式如：2018-01"},
        {"2018-1", [](IARU_YKYJ_SYYLBXItem& r) { r.SetSBKCYF_Z("2018-1"); }, -1, "SBKCYF_Z",
         "【申报扣除月份】格式不正确，请填写格式如：2018-01"},
        {"no first month", [](IARU_YKYJ_SYYLBXItem& r) { r.SetSBKCYF_Q(""); }, -1, "SBKCYF_Q", "【申报扣除月份】不能为空。"},
    };
    for (const auto& c : cases) {
        IPtr<IARU_YKYJ_SYYLBXItem> row = Account("P1", "ZH1", "100");
        c.Change(*row);
        std::string field, message;
        EXPECT_EQ(row->Verify(field, message, ""), c.Result) << c.Case;
        EXPECT_EQ(field, c.Field) << c.Case;
        EXPECT_EQ(message, c.Message) << c.Case;
    }
}

TEST_F(InsuranceRecords, NewRowsTakeTheAgentAndTheMonth) {
    IPtr<IARU_YKYJ_SYJKBXItem> policy = health_->NewItem();
    EXPECT_EQ(policy->GetKJYWRID(), kInsAgent);
    EXPECT_EQ(policy->GetSDYF(), "202103");
    EXPECT_EQ(IsoDate(policy->GetQSRQ()), "2021-03-01");
    EXPECT_EQ(IsoDate(policy->GetZZRQ()), "2021-03-31");
    EXPECT_EQ(policy->GetXM(), "") << "no person attached";
    IPtr<IARU_YKYJ_SYYLBXItem> account = pension_->NewItem();
    EXPECT_EQ(account->GetSBKCYF_Q(), "202103");
    EXPECT_EQ(account->GetSBKCYF_Z(), "202103");
    // As created, with every other field valid, the first month fails its format.
    account->SetSYYLZHBH("ZH1");
    account->SetBSJYM("0123");
    account->SetYDBF(Yuan("100"));
    account->SetBQKCJE(Yuan("100"));
    std::string field, message;
    EXPECT_EQ(account->Verify(field, message, ""), -1);
    EXPECT_EQ(field, "SBKCYF_Q");
    EXPECT_EQ(message, "【申报扣除月份】格式不正确，请填写格式如：2018-01");
}

TEST_F(InsuranceRecords, SummariesAgreeWithTheirTotalExactly) {
    const auto summary = [&](const char* nsrid, const char* bxhj, std::initializer_list<const char*> rows) {
        IPtr<IARU_YKYJ_SYJKBXSummaryItem> s = health_->NewSummaryItem();
        s->SetNsr(Person(nsrid).get());
        s->SetBXHJ(Yuan(bxhj));
        int n = 0;
        for (const char* amount : rows) s->GetItems()->Add(Policy(nsrid, PolicyCode(++n), amount).get());
        return s;
    };
    EXPECT_EQ(summary("P1", "100", {})->GetCheckState(), kFillNone);
    EXPECT_EQ(summary("P1", "0", {})->GetCheckState(), kFillNone);
    EXPECT_EQ(summary("P1", "100", {"60", "40"})->GetCheckState(), kFillComplete);
    EXPECT_EQ(summary("P1", "100", {"60", "40.01"})->GetCheckState(), kFillPartial);

    IPtr<IARU_YKYJ_SYJKBXSummaryItems> list = health_->NewSummaryItems();
    EXPECT_EQ(list->GetCheckState(), kFillEmptyList);
    list->Add(summary("P1", "100", {}).get());
    EXPECT_EQ(list->GetCheckState(), kFillNone);
    list->Add(summary("P2", "50", {"20", "30"}).get());
    EXPECT_EQ(list->GetCheckState(), kFillPartial) << "one matching, one without rows";
    EXPECT_EQ(list->GetNsrCount(), 1);
    EXPECT_EQ(list->GetBQKCJEHJ(), Yuan("50"));
    EXPECT_EQ(list->GetSummaryItemByNsrid("P2")->GetBXHJ(), Yuan("50"));
    EXPECT_FALSE(list->GetSummaryItemByNsrid("p2")) << "letter case counts";
    EXPECT_FALSE(list->GetSummaryItemByNsrid("P3"));
}

TEST_F(InsuranceRecords, CopiesShareOnlyThePersons) {
    IPtr<IARU_YKYJ_SYYLBXSummaryItem> s = pension_->NewSummaryItem();
    s->SetNsr(Person("P1").get());
    s->SetSDYF("202103");
    s->SetSRE(Yuan("5000"));
    for (const char* account : {"ZH1", "ZH2", "ZH3"}) s->GetItems()->Add(Account("P1", account, "10").get());
    IPtr<IARU_YKYJ_SYYLBXItems> copy = pension_->NewItems();
    copy->Assign(nullptr);
    EXPECT_EQ(copy->GetCount(), 0);
    copy->Assign(s->GetItems().get());
    ASSERT_EQ(copy->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        IPtr<IARU_YKYJ_SYYLBXItem> a = s->GetItems()->GetSYYLBXItem(i), b = copy->GetSYYLBXItem(i);
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(b->GetSYYLZHBH(), a->GetSYYLZHBH());
        EXPECT_EQ(b->GetSBKCYF_Q(), "2021-03");
        EXPECT_EQ(b->GetBQKCJE(), a->GetBQKCJE());
        EXPECT_EQ(b->GetNsr().get(), a->GetNsr().get());
    }
    IPtr<IARU_YKYJ_SYYLBXSummaryItem> t = pension_->NewSummaryItem();
    t->AssignFrom(s.get());
    EXPECT_EQ(t->GetSRE(), Yuan("5000"));
    EXPECT_EQ(t->GetNsr().get(), s->GetNsr().get());
    ASSERT_EQ(t->GetItems()->GetCount(), 3);
    EXPECT_NE(t->GetItems().get(), s->GetItems().get());
    EXPECT_NE(t->GetItems()->GetItem(0).get(), s->GetItems()->GetItem(0).get());
    // The pension rows sort by their published properties.
    EXPECT_EQ(copy->SortBy("SYYLZHBH", "", false, true), 0);
    EXPECT_EQ(copy->GetSYYLBXItem(0)->GetSYYLZHBH(), "ZH3");
}

}  // namespace
}  // namespace kv::test
