// The task runner: a result handed back, a time-out that leaves the task
// running and tells it to stop, a task that raises.
#include <gtest/gtest.h>

#include <thread>

#include "f_SyncTaskUtils.h"

namespace kv::download {
namespace {

TEST(SyncTaskUtilsTest, ResultTimeOutAndRaise) {
    TSyncTaskHelper ok(1);
    ok.SetTaskMethod([](std::string& error, const std::atomic<bool>&) {
        error = "报告";
        return 7;
    });
    EXPECT_EQ(ok.Execute(), 7);
    EXPECT_EQ(ok.Error(), "报告");

    auto stopped = std::make_shared<std::atomic<bool>>(false);
    TSyncTaskHelper slow(1);
    slow.SetTimeOut(1000);
    slow.SetTaskMethod([stopped](std::string&, const std::atomic<bool>& stop) {
        for (int i = 0; i < 30 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        *stopped = bool(stop);
        return 0;
    });
    EXPECT_EQ(slow.Execute(), kTaskTimedOut);
    EXPECT_EQ(slow.Error(), "执行类 [TSyncTask] 中的方法超时，当前设置的超时时间 [1000 ms]");
    for (int i = 0; i < 50 && !*stopped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(*stopped);

    TSyncTaskHelper raising(1);
    raising.SetTaskMethod([](std::string&, const std::atomic<bool>&) -> int { throw std::runtime_error("坏了"); });
    EXPECT_EQ(raising.Execute(), kTaskNotRun);
    EXPECT_EQ(raising.Error(), "ClassName:[TSyncTask],Funcname:[doSysTask],err:[坏了]");

    TSyncTaskHelper wrong(5);
    EXPECT_EQ(wrong.Execute(), kTaskBadSyncType);
    EXPECT_EQ(wrong.Error(), "参数错误，请检查 FsyncType 参数值：[5]");
}

}  // namespace
}  // namespace kv::download
