// The donation schedules of the business-operation returns: one summary per
// investor, schedule kind and period in the local database, committed or
// rolled back with the caller's bracket, and the limits the published rule
// gives.
#include <gtest/gtest.h>

#include <memory>

#include "TestInstallation.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

Currency Money(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

struct TDonationRow {
    const char* voucher;
    const char* amount;
    int kcbl;
};

class ScjySchedule : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>();
        install_->InitHub();
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, SBZT) VALUES "
            "(7, 'T1', '201', '110105194912310025', '张三', '001', '156', 10, 0, 2),"
            "(7, 'T2', '201', '110105194912310041', '李四', '002', '156', 10, 0, 2)");
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(7);
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        schedules_ = ARU_ScheduleManager();
        ASSERT_TRUE(schedules_);
    }
    void TearDown() override {
        schedules_ = nullptr;
        install_.reset();
    }
    IPtr<IARU_ZYKCDJZZCSummaryItem> Summary(const std::string& nsrid, std::initializer_list<TDonationRow> rows,
                                           const std::string& skssqq = "2021-01-01") {
        IPtr<IARU_ZYKCDJZZCSummaryItem> s = schedules_->NewZYKCDJZZCSummaryItem();
        s->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(nsrid).get());
        s->SetSKSSQQ(skssqq);
        s->SetSKSSQZ(skssqq.substr(0, 4) + "-12-31");
        for (const TDonationRow& r : rows) {
            IPtr<IARU_ZYKCDJZZCItem> d = schedules_->NewDonation();
            d->SetSDXM("0200");
            d->SetJZPZH(r.voucher);
            d->SetSZDWMC("红十字会");
            d->SetJZRQ("2021-03-05");
            d->SetJZJE(Money(r.amount));
            d->SetKCBL(r.kcbl);
            d->SetKCJE(Money(r.amount));
            d->SetSKSSQQ("2021-03-01");
            d->SetSKSSQZ("2021-03-31");
            s->GetItems()->Add(d.get());
        }
        return s;
    }
    // The vouchers of the stored summary, joined by ",".
    std::string Stored(int kind, const std::string& nsrid, const std::string& skssqq = "2021-01-01") {
        IPtr<IARU_ZYKCDJZZCSummaryItem> s;
        EXPECT_EQ(schedules_->LoadZYKCDJZZCSummaryItem(s, kind, nsrid, skssqq, skssqq.substr(0, 4) + "-12-31", 0), 0)
            << schedules_->GetLastError()->GetErrorMsg();
        std::string out;
        for (int i = 0; s && i < s->GetItems()->GetCount(); ++i)
            out += (out.empty() ? "" : ",") + s->GetItems()->GetDonation(i)->GetJZPZH();
        return out;
    }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<IARU_ScheduleManager> schedules_;
};

TEST_F(ScjySchedule, SummariesAreKeptPerInvestorKindAndPeriod) {
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {{"A1", "100", 1}, {"A2", "200.5", 2}}).get(), 4, 1), 0);
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {{"B1", "1", 1}}).get(), 6, 1), 0);
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T2", {{"C1", "1", 1}}).get(), 4, 1), 0);
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {{"D1", "1", 1}}, "2022-01-01").get(), 4, 1), 0);
    EXPECT_EQ(Stored(4, "T1"), "A1,A2");
    EXPECT_EQ(Stored(6, "T1"), "B1");
    EXPECT_EQ(Stored(4, "T2"), "C1");
    IPtr<IARU_ZYKCDJZZCSummaryItem> s;
    ASSERT_EQ(schedules_->LoadZYKCDJZZCSummaryItem(s, 4, "T1", "2021-01-01", "2021-12-31", 0), 0);
    IPtr<IARU_ZYKCDJZZCItem> second = s->GetItems()->GetDonation(1);
    EXPECT_EQ(second->GetJZJE(), Money("200.50"));
    EXPECT_EQ(second->GetKCBL(), 2);
    EXPECT_EQ(second->GetSKSSQQ(), "2021-03-01");
    EXPECT_EQ(s->GetNsrItem()->GetXM(), "张三");
}

TEST_F(ScjySchedule, ASummaryWithoutDonationsRemovesThemAndASavedOneReplaces) {
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {{"A1", "100", 1}, {"A2", "1", 1}}).get(), 4, 1), 0);
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {{"A3", "100", 1}}).get(), 4, 1), 0);
    EXPECT_EQ(Stored(4, "T1"), "A3");
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {}).get(), 4, 1), 0);
    EXPECT_EQ(Stored(4, "T1"), "");
}

TEST_F(ScjySchedule, ASummarySavedInARolledBackBracketIsNotKept) {
    ASSERT_TRUE(install_->DB()->BeginTrans());
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {{"A1", "100", 1}}).get(), 4, 1), 0);
    ASSERT_TRUE(install_->DB()->RollbackTrans());
    EXPECT_EQ(Stored(4, "T1"), "");
}

// An emptied summary removes only its own investor, kind and period, and
// only once the caller's bracket commits.
TEST_F(ScjySchedule, AnEmptiedSummaryRemovesItsOwnDonationsWithTheCallersBracket) {
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {{"A1", "100", 1}}).get(), 4, 1), 0);
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {{"B1", "1", 1}}).get(), 6, 1), 0);
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T2", {{"C1", "1", 1}}).get(), 4, 1), 0);
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {{"D1", "1", 1}}, "2022-01-01").get(), 4, 1), 0);
    ASSERT_TRUE(install_->DB()->BeginTrans());
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {}).get(), 4, 1), 0);
    ASSERT_TRUE(install_->DB()->RollbackTrans());
    EXPECT_EQ(Stored(4, "T1"), "A1");
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {}).get(), 4, 1), 0);
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {}).get(), 4, 1), 0);
    EXPECT_EQ(Stored(4, "T1"), "");
    EXPECT_EQ(Stored(6, "T1"), "B1");
    EXPECT_EQ(Stored(4, "T2"), "C1");
    EXPECT_EQ(Stored(4, "T1", "2022-01-01"), "D1");
}

TEST_F(ScjySchedule, OtherKindsAndUnknownInvestorsAreRefused) {
    EXPECT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {{"A1", "1", 1}}).get(), 1, 1), -1);
    IPtr<IARU_ZYKCDJZZCSummaryItem> s;
    EXPECT_EQ(schedules_->LoadZYKCDJZZCSummaryItem(s, 4, "NOBODY", "2021-01-01", "2021-12-31", 0), -1);
    EXPECT_EQ(schedules_->GetLastError()->GetErrorMsg(), "捐赠附表中的纳税人ID【NOBODY】无对应的人员信息。");
    EXPECT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(schedules_->NewZYKCDJZZCSummaryItem().get(), 4, 1), -1);
    EXPECT_EQ(install_->Count("ARU_SCJY_JZKCMXB"), 0);
}

// The stored rows of a kind as text, each value with its storage type.
std::string StoredRows(TTestInstallation& install, int kind) {
    return install.Value(Format(
        "SELECT group_concat(r, '|') FROM (SELECT NSRID || ',' || SKSSQQ || ',' || XH || ',' || JZPZH || ',' || "
        "typeof(JZJE) || ':' || JZJE || ',' || KCBL || ',' || typeof(KCJE) || ':' || KCJE || ',' || MX_SKSSQZ AS r "
        "FROM ARU_SCJY_JZKCMXB WHERE ZBLX = %d ORDER BY NSRID, SKSSQQ, XH)",
        {kind}));
}

// The calls for many investors at once do what one call each does: the
// last summary of a key stays, one without donations removes them, an
// NSRID with a quote is bound as any other, other periods are left alone,
// and the load gives a summary per NSRID in the order asked.
TEST_F(ScjySchedule, TheCallsForManyInvestorsDoWhatOneCallEachDoes) {
    install_->Exec(
        "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, SBZT) VALUES "
        "(7, 'T''3', '201', '110105194912310068', '王五', '003', '156', 10, 0, 2)");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    const auto list = [&](std::initializer_list<IPtr<IARU_ZYKCDJZZCSummaryItem>> summaries) {
        IPtr<IARU_ZYKCDJZZCSummaryItems> l = schedules_->NewSummaryItems();
        for (const auto& s : summaries) l->Add(s.get());
        return l;
    };
    // The same donations through one call each (kind 4) and all at once (kind 6).
    for (const int kind : {4, 6})
        ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T2", {{"OLD", "9", 1}}).get(), kind, 1), 0);
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(Summary("T1", {{"KEPT", "5", 1}}, "2022-01-01").get(), 6, 1), 0);
    const auto round = [&](int kind) {
        return std::vector<IPtr<IARU_ZYKCDJZZCSummaryItem>>{
            Summary("T1", {{"X", "1", 1}}), Summary("T'3", {{"Q1", "100.125", 1}, {"Q2", "0.5", 2}}),
            Summary("T2", {}), Summary("T1", {{"A1", "100", 1}, {"A2", "200.5", 2}})};
    };
    for (const auto& s : round(4)) ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItem(s.get(), 4, 1), 0);
    const auto batch = round(6);
    ASSERT_EQ(schedules_->SaveZYKCDJZZCSummaryItems(list({batch[0], batch[1], batch[2], batch[3]}).get(), 6, 1), 0)
        << schedules_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Stored(6, "T1"), "A1,A2");
    EXPECT_EQ(Stored(6, "T'3"), "Q1,Q2");
    EXPECT_EQ(Stored(6, "T2"), "");
    EXPECT_EQ(Stored(6, "T1", "2022-01-01"), "KEPT");
    install_->Exec("DELETE FROM ARU_SCJY_JZKCMXB WHERE SKSSQQ = '2022-01-01'");
    EXPECT_EQ(StoredRows(*install_, 6), StoredRows(*install_, 4));

    IPtr<IARU_ZYKCDJZZCSummaryItems> loaded;
    ASSERT_EQ(schedules_->LoadZYKCDJZZCSummaryItems(loaded, 6, {"T2", "T'3", "T1"}, "2021-01-01", "2021-12-31", 0), 0)
        << schedules_->GetLastError()->GetErrorMsg();
    ASSERT_EQ(loaded->GetCount(), 3);
    const char* const persons[] = {"T2", "T'3", "T1"};
    for (int i = 0; i < 3; ++i) {
        IPtr<IARU_ZYKCDJZZCSummaryItem> one, many = loaded->GetSummary(i);
        ASSERT_EQ(schedules_->LoadZYKCDJZZCSummaryItem(one, 6, persons[i], "2021-01-01", "2021-12-31", 0), 0);
        EXPECT_EQ(many->GetNsrItem()->GetNSRID(), persons[i]);
        EXPECT_EQ(many->GetSKSSQQ(), "2021-01-01");
        EXPECT_EQ(many->GetSKSSQZ(), "2021-12-31");
        ASSERT_EQ(many->GetItems()->GetCount(), one->GetItems()->GetCount()) << persons[i];
        for (int d = 0; d < one->GetItems()->GetCount(); ++d) {
            IPtr<IARU_ZYKCDJZZCItem> a = one->GetItems()->GetDonation(d), b = many->GetItems()->GetDonation(d);
            EXPECT_EQ(b->GetJZPZH(), a->GetJZPZH());
            EXPECT_EQ(b->GetJZJE(), a->GetJZJE());
            EXPECT_EQ(b->GetKCBL(), a->GetKCBL());
            EXPECT_EQ(b->GetKCJE(), a->GetKCJE());
            EXPECT_EQ(b->GetSZDWMC(), a->GetSZDWMC());
            EXPECT_EQ(b->GetSKSSQZ(), a->GetSKSSQZ());
        }
    }
    EXPECT_EQ(schedules_->LoadZYKCDJZZCSummaryItems(loaded, 6, {"T1", "NOBODY"}, "2021-01-01", "2021-12-31", 0), -1);
    EXPECT_EQ(schedules_->GetLastError()->GetErrorMsg(), "捐赠附表中的纳税人ID【NOBODY】无对应的人员信息。");
}

// A list with a summary of no person stores nothing of the list, and a
// failed list inside a bracket leaves the bracket's own writes to it.
TEST_F(ScjySchedule, AListWithASummaryOfNoPersonStoresNothing) {
    IPtr<IARU_ZYKCDJZZCSummaryItems> l = schedules_->NewSummaryItems();
    l->Add(Summary("T1", {{"A1", "1", 1}}).get());
    l->Add(schedules_->NewZYKCDJZZCSummaryItem().get());
    EXPECT_EQ(schedules_->SaveZYKCDJZZCSummaryItems(l.get(), 4, 1), -1);
    EXPECT_EQ(schedules_->GetLastError()->GetErrorMsg(), "捐赠附表中有未指定人员的记录。");
    EXPECT_EQ(schedules_->SaveZYKCDJZZCSummaryItems(l.get(), 1, 1), -1);
    EXPECT_EQ(install_->Count("ARU_SCJY_JZKCMXB"), 0);
}

TEST_F(ScjySchedule, LimitsFollowTheDeductionRatio) {
    struct TCase {
        const char* name;
        const char* base;
        std::vector<TDonationRow> rows;
        const char* total;
        std::vector<const char*> entries;
    };
    const TCase cases[] = {
        {"30 percent caps ratio 1", "10000", {{"a", "5000", 1}, {"b", "1000", 2}}, "4000.00", {"3000.00", "1000.00"}},
        {"below the cap", "10000", {{"a", "1000", 1}, {"b", "500", 1}}, "1500.00", {"1000.00", "500.00"}},
        {"full deduction unlimited", "100", {{"a", "5000", 2}}, "5000.00", {"5000.00"}},
        {"cents", "333.33", {{"a", "1000", 1}}, "100.00", {"100.00"}},
        {"no base", "0", {{"a", "10", 1}}, "0.00", {"0.00"}},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_ZYKCDJZZCSummaryItem> s = Summary("T1", {});
        for (const TDonationRow& r : c.rows) s->GetItems()->Add(Summary("T1", {r})->GetItems()->GetItem(0).get());
        s->SetDeductionBase(Money(c.base));
        EXPECT_EQ(s->GetDeductionLimit().ToString(2), c.total) << c.name;
        for (size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(s->GetEntryLimit(int(i)).ToString(2), c.entries[i]) << c.name << " " << i;
        EXPECT_EQ(s->GetEntryLimit(int(c.entries.size())), Currency()) << c.name;
    }
}

TEST_F(ScjySchedule, AssignCopiesTheDonations) {
    IPtr<IARU_ZYKCDJZZCSummaryItem> source = Summary("T2", {{"A1", "100", 1}});
    source->SetDeductionBase(Currency(1000));
    IPtr<IARU_ZYKCDJZZCSummaryItem> copy = schedules_->NewZYKCDJZZCSummaryItem();
    copy->Assign(source.get());
    source->GetItems()->GetDonation(0)->SetJZPZH("changed");
    EXPECT_EQ(copy->GetNsrItem()->GetNSRID(), "T2");
    EXPECT_EQ(copy->GetSKSSQZ(), "2021-12-31");
    EXPECT_EQ(copy->GetDeductionBase(), Currency(1000));
    ASSERT_EQ(copy->GetItems()->GetCount(), 1);
    EXPECT_EQ(copy->GetItems()->GetDonation(0)->GetJZPZH(), "A1");
}

}  // namespace
}  // namespace kv::test
