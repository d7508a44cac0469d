// A month's run killed at any moment: the database stays sound and holds
// either every result of the run or none. The run goes on in a child
// process, killed by SIGKILL at fractions of the time a whole run takes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "TaxCalcTestEnv.h"

namespace kv::test {
namespace {

constexpr int kPersons = 3000;

class YKYJCalcKill : public YKYJTaxCalcTest {
protected:
    void SetUp() override {
        YKYJTaxCalcTest::SetUp();
        const std::string series = Format(
            "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) ", {kPersons});
        install_->Exec(series +
                       "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, "
                       "SFKCJCFY) SELECT 7, printf('K%04d', i), '201', printf('110105194912%06d', i), '员工' || i, "
                       "printf('K%04d', i), '156', 10, 0, '2015-01-01', 2, 1 FROM s");
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        install_->Exec(series +
                       "INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, GXBZ, WYID) "
                       "SELECT 7, printf('K%04d', i), '2021-03-01', '2021-03-28', '202103', '0101', '202103', "
                       "10000 + i, 1, printf('W%04d', i) FROM s");
    }

    // The run in a child process, killed after the delay (none: left to
    // finish); true when the child ended by itself with success.
    static bool RunInChild(TYKYJTaxCalcManager& manager, std::chrono::microseconds delay, bool kill) {
        const pid_t child = fork();
        if (child == 0) _exit(manager.CalcTax(nullptr) == 0 ? 0 : 1);
        if (kill) {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

TEST_F(YKYJCalcKill, AKilledRunLeavesASoundDatabaseWithAllOrNoneOfItsResults) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunInChild(*manager_, {}, false));
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_EQ(install_->Count("ARU_YKYJ_GZXJJSB"), kPersons);

    int none = 0;
    for (const int percent : {5, 15, 30, 45, 60, 75, 90}) {
        install_->Exec("DELETE FROM ARU_YKYJ_GZXJJSB");
        install_->Exec("DELETE FROM ARU_YKYJ_GZXJFCB");
        install_->Exec("UPDATE ARU_YKYJ_GZXJB SET GXBZ = 1");
        const bool finished = RunInChild(*manager_, whole * percent / 100, true);
        EXPECT_EQ(install_->Value("PRAGMA integrity_check"), "ok") << percent << "%";
        const int results = install_->Count("ARU_YKYJ_GZXJJSB");
        const int splits = install_->Count("ARU_YKYJ_GZXJFCB");
        const int unchanged = install_->Count("ARU_YKYJ_GZXJB", "GXBZ = 1");
        if (results == 0) {
            ++none;
            EXPECT_FALSE(finished) << percent << "%";
            EXPECT_EQ(splits, 0) << percent << "%";
            EXPECT_EQ(unchanged, kPersons) << percent << "%";
        } else {
            EXPECT_EQ(results, kPersons) << percent << "%";
            EXPECT_EQ(splits, kPersons) << percent << "%";
            EXPECT_EQ(unchanged, 0) << percent << "%";
        }
    }
    // At least the early kills fell inside the run.
    EXPECT_GT(none, 0);
}

}  // namespace
}  // namespace kv::test
