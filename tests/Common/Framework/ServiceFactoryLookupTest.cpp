// The module side's lookup of the host's factory when many threads make the
// first call at once: each finds the host's one factory. Built into the
// reload test's program, so the thread sanitizer build runs it too.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "HostApi.h"
#include "f_ServiceIntf.h"

namespace kv::test {

TEST(ServiceFactoryLookup, ThreadsLookingAtOnceEachFindTheHostsFactory) {
    IServiceFactory* host = kvhost::ServiceFactory();
    ASSERT_NE(host, nullptr);
    constexpr int kThreads = 8;
    for (int round = 0; round < 20; ++round) {
        ResetServiceFactoryLookup();
        std::atomic<int> waiting{kThreads};
        std::vector<IServiceFactory*> found(kThreads, nullptr);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] {
                waiting.fetch_sub(1);
                while (waiting.load() > 0) std::this_thread::yield();
                found[i] = GetServiceFactory().get();
            });
        for (std::thread& t : threads) t.join();
        for (int i = 0; i < kThreads; ++i) EXPECT_EQ(found[i], host) << "round " << round << ", thread " << i;
    }
}

}  // namespace kv::test
