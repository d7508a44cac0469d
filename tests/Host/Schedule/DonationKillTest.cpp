// A return's save and its donation schedule in one transaction, the client
// killed on the way: the next start finds both or neither. The save runs in
// a child process that is killed (SIGKILL) at the named point; the parent
// then starts again on the files the kill left.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ScheduleTestEnv.h"
#include "f_ARU_YKYJ_MgrIntf.h"

namespace kv::test {
namespace {

enum class TKill { AfterTheReturn, AfterTheDonations, AfterTheCommit };

struct TCase {
    const char* Name;
    TKill Kill;
    int Wages, Donations;  // what the next start finds
};
void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

class DonationKill : public ScheduleTest, public ::testing::WithParamInterface<TCase> {
protected:
    std::string StartParams() const override { return "STARTTYPE=1;SDYF=202103"; }

    // The month's wages, P1 deducting a donation of 300.
    static bool SaveWages() {
        IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
        IPtr<IARU_YKYJ_TaxItems> rows = wages->NewTaxItems();
        for (const char* nsrid : {"P1", "P2"}) {
            IPtr<IARU_YKYJ_TaxItem> row;
            if (wages->NewTaxItem(row, "0101") != 0) return false;
            row->SetNSRID(nsrid);
            row->SetSRE(Currency(9000));
            if (std::string(nsrid) == "P1") row->SetPropAsTextByName("ZYKCDJZE", "300");
            rows->AddTaxItem(row.get());
        }
        std::string insert = "SAVETYPE=INSERT;";
        return wages->SaveObjects(rows.get(), insert, nullptr) == 0;
    }
    static bool SaveDonations() {
        IPtr<IARU_ScheduleManager> s = ARU_ScheduleManager();
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = s->NewSummaryItem();
        summary->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid("P1").get());
        summary->SetSSQ("202103");
        IPtr<IARU_ZYKCDJZZCItem> d = s->NewDonation();
        d->SetSDXM("0101");
        d->SetJZPZH("JZ-KILLED");
        d->SetSZDWMC("红十字会");
        d->SetJZJE(Currency(300));
        d->SetKCBL(2);
        d->SetKCJE(Currency(300));
        summary->GetItems()->Add(d.get());
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = s->NewSummaryItems();
        list->Add(summary.get());
        return s->SaveSchedule(list.get()) == 0;
    }

    // The save in a child killed at the point; true when the kill ended it.
    static bool KilledAt(TKill point) {
        const pid_t child = fork();
        if (child == 0) {
            const auto killHere = [point](TKill here) {
                if (here == point) ::raise(SIGKILL);
            };
            IPtr<IDBMechanism> db = GetGlobalDBMechanism();
            if (!db->BeginTrans() || !SaveWages()) _exit(1);
            killHere(TKill::AfterTheReturn);
            if (!SaveDonations()) _exit(2);
            killHere(TKill::AfterTheDonations);
            if (!db->CommitTrans()) _exit(3);
            killHere(TKill::AfterTheCommit);
            _exit(4);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};

TEST_P(DonationKill, TheNextStartFindsTheReturnWithItsDonationsOrNeither) {
    const TCase& c = GetParam();
    ASSERT_TRUE(KilledAt(c.Kill)) << "the child failed before the kill";
    // The next start knows nothing but the files.
    install_->Restart();
    Start();
    EXPECT_EQ(install_->Value("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(install_->Count("ARU_YKYJ_GZXJB", "KJYWRID = 7 AND SDYF = '202103'"), c.Wages);
    EXPECT_EQ(install_->Count(kDonationTable, "KJYWRID = 7 AND SDYF = '202103'"), c.Donations);
    TDonationScheduleSummary summary;
    ASSERT_EQ(ARU_ScheduleManager()->GetDonationSummary("202103", kComprehensiveDonations, summary), 0);
    EXPECT_EQ(summary.Count, c.Donations);
    if (c.Wages) {
        EXPECT_EQ(install_->Value("SELECT printf('%.2f', ZYKCDJZE) FROM ARU_YKYJ_GZXJB WHERE NSRID = 'P1'"),
                  "300.00");
    }
}

INSTANTIATE_TEST_SUITE_P(Kills, DonationKill,
                         ::testing::Values(TCase{"after_the_return", TKill::AfterTheReturn, 0, 0},
                                           TCase{"after_the_donations", TKill::AfterTheDonations, 0, 0},
                                           TCase{"after_the_commit", TKill::AfterTheCommit, 2, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kv::test
