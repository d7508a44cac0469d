// The agent's record read by background work (the notices' download, the
// network's requests) while the window changes it: every read gives one
// of the values written, whole. Built into the reload test's program too,
// so the thread sanitizer build runs it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "HostApi.h"
#include "f_KjywrInfoImpl.h"

namespace kv::test {

TEST(KjywrInfoThreads, ReadersDuringChangesSeeOnlyWrittenValues) {
    kvhost::ServiceFactory();
    auto agent = New<TKjywrInfo>();
    // Longer than a string holds in place, so a torn read would show.
    const std::string names[] = {"宁波某某有限公司第一分公司", "杭州另一家有限责任公司总部"};
    const std::string numbers[] = {"10113302000012345678", "10113302000087654321"};
    agent->SetKJYWRMC(names[0]);
    agent->SetDJXH(numbers[0]);
    std::atomic<bool> done{false};
    std::atomic<int> strange{0};
    std::thread reader([&] {
        while (!done.load()) {
            const std::string name = agent->GetKJYWRMC(), number = agent->GetDJXH();
            const std::string byName = agent->GetPropAsTextByName("DJXH");
            strange += (name != names[0] && name != names[1]) + (number != numbers[0] && number != numbers[1]) +
                       (byName != numbers[0] && byName != numbers[1]);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        agent->SetKJYWRMC(names[i % 2]);
        agent->SetDJXH(numbers[(i + 1) % 2]);
    }
    done = true;
    reader.join();
    EXPECT_EQ(strange.load(), 0);
}

}  // namespace kv::test
