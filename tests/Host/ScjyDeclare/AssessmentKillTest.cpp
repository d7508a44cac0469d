// A fetch of the assessment killed on the way: the next start finds the
// assessment kept before (or none), never part of the new one. The fetch
// runs in a child process killed (SIGKILL) at the named point; the parent
// then starts again on the files the kill left.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "AssessmentEnv.h"

namespace kv::test {
namespace {

using taxsim::json;

enum class TKill { WhileAsking, BeforeTheCommit, AfterTheCommit };

struct TCase {
    const char* Name;
    TKill Kill;
    bool Kept;          // an assessment kept before the fetch
    const char* Found;  // what the next start finds
};
void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

constexpr const char* kOld = "P2:李四:100";
constexpr const char* kNew = "P1:张三:60,:王五:40";

class AssessmentKill : public AssessmentTest, public ::testing::WithParamInterface<TCase> {
protected:
    // The refresh in a child killed at the point; true when the kill ended it.
    bool KilledAt(TKill point) {
        if (point == TKill::WhileAsking) sim_.InjectFault(taxsim::TFault::Delay, 1, 2000, "NR022");
        const pid_t child = fork();
        if (child == 0) {
            IPtr<IDBMechanism> db = GetGlobalDBMechanism();
            // The fetch's own transaction inside one that never ends: as
            // if killed between its writes and their commit.
            if (point == TKill::BeforeTheCommit && !db->BeginTrans()) _exit(1);
            if (hdxx_->DownloadHDXX(kQ1From, kQ1To, 7) != 0) _exit(2);
            ::raise(SIGKILL);
            _exit(3);
        }
        if (point == TKill::WhileAsking) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (Sent("NR022") == 0 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};

TEST_P(AssessmentKill, TheNextStartFindsTheAssessmentKeptBeforeOrTheNewOneWhole) {
    const TCase& c = GetParam();
    if (c.Kept) {
        Office(Assessed(json::array({Investor("李四", "110105194912310041", "100")})));
        ASSERT_EQ(Investors(), kOld);
    }
    Office(TwoInvestors());
    ASSERT_TRUE(KilledAt(c.Kill)) << "the child failed before the kill";
    hdxx_ = nullptr;
    install_->Restart();
    install_->InitHub();
    EXPECT_EQ(install_->Value("PRAGMA integrity_check"), "ok");
    hub_ = install_->Hub();
    hub_->GetKjywrInfo()->SetKJYWRID(7);
    hdxx_ = HDXXManager();
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);  // what is kept answers, nothing is asked
    EXPECT_EQ(Investors(), c.Found);
    EXPECT_EQ(install_->Count("ARU_SCJY_HDXX_QYXX"), std::string(c.Found).rfind("-1", 0) == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, AssessmentKill,
    ::testing::Values(
        TCase{"while_asking", TKill::WhileAsking, true, kOld},
        TCase{"while_asking_none_kept", TKill::WhileAsking, false,
              "-1 未获取到2021-01-01至2021-03-31的核定信息，请在线登录后重试。"},
        TCase{"before_the_commit", TKill::BeforeTheCommit, true, kOld},
        TCase{"before_the_commit_none_kept", TKill::BeforeTheCommit, false,
              "-1 未获取到2021-01-01至2021-03-31的核定信息，请在线登录后重试。"},
        TCase{"after_the_commit", TKill::AfterTheCommit, true, kNew}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kv::test
