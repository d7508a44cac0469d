// The named event as another process sees it: created once, set and reset
// through its notification file, and a waiting child process woken by a set
// in its parent.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "f_Interface.h"
#include "f_NamedEvent.h"

using namespace kv;

namespace {

namespace fs = std::filesystem;

class NamedEvent : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kv_event_" + TGUID::NewGUID().ToString());
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Folder() const { return dir_.string(); }

    // Runs body in a child process; its result is the child's exit code.
    template <class F>
    static int InChild(F body) {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(body());
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

TEST_F(NamedEvent, CreateMakesTheFileOnceAndKeepsAnExistingState) {
    TNamedEvent e("DS_SB_STATUS_CHANGED_2019", Folder());
    EXPECT_FALSE(e.Exists());
    EXPECT_EQ(e.Sequence(), 0u);
    ASSERT_TRUE(e.Create());
    EXPECT_TRUE(fs::exists(e.FileName()));
    EXPECT_EQ(fs::path(e.FileName()).filename(), "DS_SB_STATUS_CHANGED_2019.event");
    EXPECT_TRUE(e.Exists());
    EXPECT_FALSE(e.IsSignalled());
    ASSERT_TRUE(e.Set());
    // A second creator opens the signalled event and leaves it so.
    TNamedEvent again("DS_SB_STATUS_CHANGED_2019", Folder());
    ASSERT_TRUE(again.Create(false));
    EXPECT_TRUE(again.IsSignalled());
    EXPECT_EQ(again.Sequence(), 1u);
}

TEST_F(NamedEvent, StaysSignalledUntilResetAndCountsEverySet) {
    TNamedEvent e("ev", Folder());
    ASSERT_TRUE(e.Create());
    EXPECT_FALSE(e.Wait(0));
    ASSERT_TRUE(e.Set());
    ASSERT_TRUE(e.Set());
    EXPECT_TRUE(e.Wait(0));
    EXPECT_TRUE(e.Wait(0)) << "manual reset: a wait does not consume the signal";
    EXPECT_EQ(e.Sequence(), 2u);
    ASSERT_TRUE(e.Reset());
    EXPECT_FALSE(e.IsSignalled());
    EXPECT_EQ(e.Sequence(), 2u) << "a reset keeps the count";
}

TEST_F(NamedEvent, NamesThatAreNoPlainFileNamesAreRefused) {
    for (const char* bad : {"", "../x", "a/b", ".hidden", "名字"})
        EXPECT_THROW(TNamedEvent(bad, Folder()), std::exception) << bad;
}

TEST_F(NamedEvent, AWaitingChildProcessSeesTheParentsSet) {
    TNamedEvent e("ev", Folder());
    ASSERT_TRUE(e.Create());
    // The child waits in its own process; the parent sets while it waits or
    // before it starts, either way the child must see the signal.
    const pid_t pid = ::fork();
    if (pid == 0) {
        TNamedEvent mine("ev", Folder());
        ::_exit(mine.Wait(60000) ? 0 : 1);
    }
    ASSERT_TRUE(e.Set());
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(NamedEvent, AChildsSetAndResetReachTheParent) {
    TNamedEvent e("ev", Folder());
    ASSERT_EQ(InChild([&] { return TNamedEvent("ev", Folder()).Create(true) ? 0 : 1; }), 0);
    EXPECT_TRUE(e.IsSignalled());
    ASSERT_EQ(InChild([&] { return TNamedEvent("ev", Folder()).Reset() ? 0 : 1; }), 0);
    EXPECT_FALSE(e.Wait(0));
    EXPECT_EQ(e.Sequence(), 1u);
}

}  // namespace
