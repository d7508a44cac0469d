// The host's donation schedules: kept per agent, return, person and month in
// the local database, found again after a restart, persons resolved from
// the staff register.
#include "ScheduleTestEnv.h"

namespace kv::test {
namespace {

class ScheduleManager : public ScheduleTest {
protected:
    IPtr<IARU_ZYKCDJZZCSummaryItem> Summary(const std::string& nsrid, const std::string& ssq,
                                           std::initializer_list<const char*> vouchers) {
        IPtr<IARU_ScheduleManager> s = ARU_ScheduleManager();
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = s->NewSummaryItem();
        summary->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(nsrid).get());
        summary->SetSSQ(ssq);
        for (const char* v : vouchers) {
            IPtr<IARU_ZYKCDJZZCItem> d = s->NewDonation();
            d->SetSDXM("0101");
            d->SetJZPZH(v);
            d->SetSZDWMC("红十字会");
            d->SetSZDWNSRSBH("53100000500021676K");
            d->SetJZRQ("2021-03-05");
            d->SetJZJE(Currency::FromRaw(12345678));
            d->SetKCBL(1);
            d->SetKCJE(Currency(300));
            d->SetBZ("备注");
            summary->GetItems()->Add(d.get());
        }
        return summary;
    }

    int Save(std::initializer_list<IPtr<IARU_ZYKCDJZZCSummaryItem>> summaries, int returnKind = 0) {
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = ARU_ScheduleManager()->NewSummaryItems();
        for (const auto& s : summaries) list->Add(s.get());
        return returnKind ? ARU_ScheduleManager()->SaveReturnSchedule(list.get(), returnKind)
                          : ARU_ScheduleManager()->SaveSchedule(list.get());
    }

};

TEST_F(ScheduleManager, KeepsEachPersonsMonthAndFindsItAfterARestart) {
    EXPECT_EQ(Load("202103"), "");
    ASSERT_EQ(Save({Summary("P1", "202103", {"A1", "A2"}), Summary("P2", "202103", {"B1"}),
                    Summary("P1", "202104", {"C1"})}),
              0);
    install_->Restart();
    Start();
    EXPECT_EQ(Load("202103"), "张三:A1,A2,;李四:B1,;");
    EXPECT_EQ(Load("202104"), "张三:C1,;");

    IPtr<IARU_ZYKCDJZZCSummaryItems> list;
    IPtr<IInterface> extra;
    ASSERT_EQ(ARU_ScheduleManager()->LoadSchedule(list, extra, 1, "202103", 1, 0), 0);
    IPtr<IARU_ZYKCDJZZCItem> d = list->GetSummary(0)->GetItems()->GetDonation(0);
    EXPECT_EQ(d->GetJZJE(), Currency::FromRaw(12345678));
    EXPECT_EQ(d->GetKCBL(), 1);
    EXPECT_EQ(d->GetSZDWMC(), "红十字会");
    EXPECT_EQ(d->GetJZRQ(), "2021-03-05");
    EXPECT_EQ(list->GetSummary(0)->GetSSQ(), "202103");
}

TEST_F(ScheduleManager, ASavedSummaryReplacesThePersonsMonthAndAnEmptyOneRemovesIt) {
    ASSERT_EQ(Save({Summary("P1", "202103", {"A1", "A2"}), Summary("P2", "202103", {"B1"})}), 0);
    ASSERT_EQ(Save({Summary("P1", "202103", {"A3"}), Summary("P2", "202103", {})}), 0);
    EXPECT_EQ(Load("202103"), "张三:A3,;");
}

TEST_F(ScheduleManager, AgentsKeepTheirOwnSchedules) {
    ASSERT_EQ(Save({Summary("P1", "202103", {"A1"})}), 0);
    Agent(8);
    EXPECT_EQ(Load("202103"), "");
    ASSERT_EQ(Save({Summary("Q1", "202103", {"Q"})}), 0);
    EXPECT_EQ(Load("202103"), "赵六:Q,;");
    Agent(7);
    EXPECT_EQ(Load("202103"), "张三:A1,;");
}

TEST_F(ScheduleManager, TheNonResidentsDonationsAreKeptApartFromTheComprehensiveIncomes) {
    ASSERT_EQ(Save({Summary("P1", "202103", {"A1"})}), 0);
    ASSERT_EQ(Save({Summary("P1", "202103", {"F1", "F2"})}, 3), 0);
    EXPECT_EQ(Load("202103"), "张三:A1,;");
    EXPECT_EQ(Load("202103", 3), "张三:F1,F2,;");
    // Replacing one return's month leaves the other's.
    ASSERT_EQ(Save({Summary("P1", "202103", {})}, 3), 0);
    EXPECT_EQ(Load("202103", 3), "");
    EXPECT_EQ(Load("202103"), "张三:A1,;");
    ASSERT_EQ(Save({Summary("P1", "202103", {"A2"})}, 1), 0);
    EXPECT_EQ(Load("202103"), "张三:A2,;");
}

// The classified-income return reads with scope 2 and the comprehensive
// income's kind: what it reads is its own month, not the other return's.
TEST_F(ScheduleManager, TheClassifiedIncomesReadByItsScopeFindsOnlyItsOwnDonations) {
    ASSERT_EQ(Save({Summary("P1", "202403", {"Y1"})}, kComprehensiveDonations), 0);
    ASSERT_EQ(Save({Summary("P2", "202403", {"F1"})}, kClassifiedDonations), 0);
    const auto read = [](int scope, int kind) {
        IPtr<IARU_ZYKCDJZZCSummaryItems> list;
        IPtr<IInterface> extra;
        if (ARU_ScheduleManager()->LoadSchedule(list, extra, scope, "202403", kind, 0) != 0) return std::string("失败");
        std::string text;
        for (int i = 0; i < list->GetCount(); ++i)
            text += list->GetSummary(i)->GetNsrItem()->GetXM() + ":" +
                    list->GetSummary(i)->GetItems()->GetDonation(0)->GetJZPZH() + ";";
        return text;
    };
    EXPECT_EQ(read(2, kComprehensiveDonations), "李四:F1;") << "the classified income's call";
    EXPECT_EQ(read(1, kComprehensiveDonations), "张三:Y1;") << "the comprehensive income's call";
    EXPECT_EQ(read(1, kNonResidentDonations), "");
    TDonationScheduleSummary summary;
    ASSERT_EQ(ARU_ScheduleManager()->GetDonationSummary("202403", kClassifiedDonations, summary), 0);
    EXPECT_EQ(summary.Persons, 1);
    EXPECT_EQ(summary.Count, 1);
}

TEST_F(ScheduleManager, RefusesWhatItCannotKeepAndChangesNothing) {
    ASSERT_EQ(Save({Summary("P1", "202103", {"A1"})}), 0);
    IPtr<IARU_ZYKCDJZZCSummaryItem> nobody = ARU_ScheduleManager()->NewSummaryItem();
    nobody->SetSSQ("202103");
    EXPECT_EQ(Save({Summary("P2", "202103", {"B1"}), nobody}), -1);
    EXPECT_EQ(ARU_ScheduleManager()->GetLastError()->GetErrorMsg(), "捐赠附表中有未指定人员的记录。");
    EXPECT_EQ(Save({Summary("P2", "2021-3", {"B1"})}), -1);
    EXPECT_EQ(ARU_ScheduleManager()->GetLastError()->GetErrorMsg(), "捐赠附表的所属期【2021-3】不是有效的月份。");
    EXPECT_EQ(Load("202103"), "张三:A1,;");
}

TEST_F(ScheduleManager, APersonNoLongerInTheRegisterFailsTheLoad) {
    ASSERT_EQ(Save({Summary("P2", "202103", {"B1"})}), 0);
    install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID = 'P2'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    EXPECT_EQ(Load("202103"), "-1 捐赠附表中的纳税人ID【P2】无对应的人员信息。");
}

// A table the engine cannot read fails the operation instead of passing for
// an empty schedule; a save the engine refuses half-way changes nothing.
TEST_F(ScheduleManager, AStoreThatFailsIsReportedAndAFailedSaveChangesNothing) {
    ASSERT_EQ(Save({Summary("P1", "202103", {"A1"})}), 0);
    install_->Exec(std::string("ALTER TABLE ") + kDonationTable + " RENAME TO HIDDEN_JZKCMXB");
    EXPECT_EQ(Load("202103"), "-1 读取捐赠附表失败：执行数据库操作失败：捐赠附表未能读写。");
    EXPECT_EQ(Save({Summary("P2", "202103", {"B1"})}), -1);
    install_->Exec(std::string("ALTER TABLE HIDDEN_JZKCMXB RENAME TO ") + kDonationTable);

    install_->Exec(std::string("CREATE TRIGGER REFUSE_B2 BEFORE INSERT ON ") + kDonationTable +
                   " WHEN NEW.JZPZH = 'B2' BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    EXPECT_EQ(Save({Summary("P1", "202103", {"A2"}), Summary("P2", "202103", {"B1", "B2"})}), -1);
    EXPECT_EQ(ARU_ScheduleManager()->GetLastError()->GetErrorMsg(), "保存捐赠附表失败：执行数据库操作失败：捐赠附表未能读写。");
    EXPECT_EQ(Load("202103"), "张三:A1,;");
}

TEST_F(ScheduleManager, TheMonthsSummaryCountsPersonsDonationsAndTheirDeductions) {
    IPtr<IARU_ScheduleManager> s = ARU_ScheduleManager();
    TDonationScheduleSummary summary;
    ASSERT_EQ(s->GetDonationSummary("202103", 1, summary), 0);
    EXPECT_EQ(summary.Persons, 0);
    EXPECT_EQ(summary.State, 4) << "无需填写 without a donation";
    ASSERT_EQ(Save({Summary("P1", "202103", {"V1", "V2"}), Summary("P2", "202103", {"V3"}),
                    Summary("P2", "202104", {"V4"})}),
              0);
    ASSERT_EQ(s->GetDonationSummary("202103", 1, summary), 0);
    EXPECT_EQ(summary.Persons, 2);
    EXPECT_EQ(summary.Count, 3);
    EXPECT_EQ(summary.Amount, Currency(900));
    EXPECT_EQ(summary.State, 2);
    IPtr<IARU_ZYKCDJZZCSummaryItem> unfinished = Summary("P2", "202103", {""});
    ASSERT_EQ(Save({unfinished}), 0);
    ASSERT_EQ(s->GetDonationSummary("202103", 1, summary), 0);
    EXPECT_EQ(summary.State, 3) << "a donation without its voucher is 待完善";
    ASSERT_EQ(s->GetDonationSummary("202103", 3, summary), 0);
    EXPECT_EQ(summary.Count, 0) << "another return's schedule";
}

TEST_F(ScheduleManager, TheCleanUpRemovesLabourDonationsAndThoseOfPersonsGone) {
    IPtr<IARU_ScheduleManager> s = ARU_ScheduleManager();
    ASSERT_EQ(Save({Summary("P1", "202103", {"V1", "V2"}), Summary("P2", "202103", {"V3"})}), 0);
    EXPECT_TRUE(s->CheckAndCleanSchedule("202103", 1)) << "every donation stands";
    EXPECT_EQ(Load("202103"), "张三:V1,V2,;李四:V3,;");
    IPtr<IARU_ZYKCDJZZCSummaryItem> p1 = Summary("P1", "202103", {"V1", "V2"});
    p1->GetItems()->GetDonation(1)->SetSDXM("0401");
    ASSERT_EQ(Save({p1}), 0);
    EXPECT_FALSE(s->CheckAndCleanSchedule("202103", 1));
    EXPECT_EQ(Load("202103"), "李四:V3,;张三:V1,;") << "labour remuneration takes no donation";
    install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID = 'P2'");
    Agent(7);
    EXPECT_FALSE(s->CheckAndCleanSchedule("202103", 1));
    EXPECT_EQ(Load("202103"), "张三:V1,;") << "the person left the register";
    EXPECT_TRUE(s->CheckAndCleanSchedule("202103", 1));
}

}  // namespace
}  // namespace kv::test
