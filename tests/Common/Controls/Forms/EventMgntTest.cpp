// The event-file signaller: one event per name, the file holding the last
// data, and another process woken by the event reading the file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "uMutiEventMgnt.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

struct TScratch {
    fs::path root = fs::temp_directory_path() / ("kvevents_" + std::to_string(::getpid()));
    TScratch() { fs::remove_all(root); }
    ~TScratch() { fs::remove_all(root); }
    std::string Folder() const { return (root / "Common/Data/").string(); }
};

std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(EventMgntTest, OneEventPerNameAndTheFileHoldsTheLastData) {
    TScratch scratch;
    TMutiEventMgnt mgr(scratch.Folder());
    EXPECT_EQ(mgr.AddEvent("first", kShowBizHintEvent), 0);
    EXPECT_TRUE(fs::is_directory(scratch.Folder()));
    EXPECT_EQ(mgr.AddEvent("second", kShowBizHintEvent), 0);
    EXPECT_EQ(mgr.SignalledCount(), 1);
    EXPECT_EQ(ReadFile(mgr.DataFileName(kShowBizHintEvent)), "second");
    TNamedEvent seen(kShowBizHintEvent, scratch.Folder());
    EXPECT_TRUE(seen.IsSignalled());
    EXPECT_EQ(seen.Sequence(), 2u);
    // A name that is no plain file name signals nothing.
    EXPECT_EQ(mgr.AddEvent("x", "../outside"), -1);
    EXPECT_FALSE(fs::exists(scratch.root / "Common/outside.dat"));
}

TEST(EventMgntTest, WaitingProcessWakesAndReadsTheData) {
    TScratch scratch;
    fs::create_directories(scratch.Folder());
    TNamedEvent(kShowBizHintEvent, scratch.Folder()).Create(false);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        TNamedEvent event(kShowBizHintEvent, scratch.Folder());
        std::string text = event.Wait(30000) ? ReadFile(scratch.Folder() + kShowBizHintEvent + ".dat") : "timeout";
        event.Reset();
        if (::write(fds[1], text.data(), text.size()) < 0) _exit(2);
        _exit(0);
    }
    ::close(fds[1]);
    const std::string data = R"({"softVer":"2019","menuCode":"300-08-10-01-01","entType":"1"})";
    TMutiEventMgnt mgr(scratch.Folder());
    EXPECT_EQ(mgr.AddEvent(data, kShowBizHintEvent), 0);
    std::string got;
    char buf[256];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(got, data);
}

}  // namespace
}  // namespace kv
