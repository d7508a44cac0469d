// The accessors of the preferential-filing services as the views reach
// them: the instance is kept, a missing service gives nil under the
// accessor's log tag and is tried again, and the failures that raise carry
// the factory's own reason.
#include <algorithm>

#include "HostApi.h"
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_FQBADeclareInfoMgr.h"
#include "f_ARU_YHBA_FQBAManager.h"
#include "f_ARU_YHBA_FQBAMgrIntf.h"
#include "f_ARU_YHBA_GQJLQKBGBMgrImpl.h"
#include "f_ARU_YHBA_GQJLQKBGBMgrIntf.h"
#include "f_ARU_YHBA_KJCGBAManager.h"
#include "f_ARU_YHBA_KJCGBAMgrIntf.h"

namespace kv::test {
namespace {

class YHBAAccessors : public YHBATest {
protected:
    static bool Logged(const std::string& text) {
        const auto lines = kvhost::RecentLogLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // The text of the accessor's error while its class is not registered.
    template <class I>
    static std::string FailureWithout(IPtr<I> (*accessor)(), TClass restore) {
        UnregisterServiceClass(I::IID);
        std::string failure;
        try {
            accessor();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        RegisterServiceClass(I::IID, restore);
        return failure;
    }
};

TEST_F(YHBAAccessors, TheFirstInstanceIsKeptForLaterCalls) {
    IPtr<IARU_YHBA_FQBADeclareInfoMgr> first = ARU_YHBA_FQBADeclareInfoMgr();
    ASSERT_TRUE(first);
    // Without its class the factory could make no other one.
    UnregisterServiceClass(IARU_YHBA_FQBADeclareInfoMgr::IID);
    EXPECT_EQ(ARU_YHBA_FQBADeclareInfoMgr().get(), first.get());
    RegisterServiceClass(IARU_YHBA_FQBADeclareInfoMgr::IID, TARU_YHBA_FQBADeclareInfoMgr::ClassRef());
    IPtr<IARU_YHBA_FQBAManager> rows = ARU_YHBA_FQBAManager();
    ASSERT_TRUE(rows);
    EXPECT_EQ(ARU_YHBA_FQBAManager().get(), rows.get());
}

TEST_F(YHBAAccessors, AMissingFilingServiceIsNilAndTriedAgain) {
    kvhost::ClearRecentLogLines();
    UnregisterServiceClass(IARU_YHBA_FQBADeclareInfoMgr::IID);
    UnregisterServiceClass(IARU_YHBA_FQBAManager::IID);
    EXPECT_FALSE(ARU_YHBA_FQBADeclareInfoMgr());
    EXPECT_FALSE(ARU_YHBA_FQBAManager());
    EXPECT_TRUE(Logged("[DataTransManager]创建分期备案申报信息管理接口失败！"));
    EXPECT_TRUE(Logged("[DataTransManager]创建分期缴纳备案明细管理接口失败！"));
    RegisterServiceClass(IARU_YHBA_FQBADeclareInfoMgr::IID, TARU_YHBA_FQBADeclareInfoMgr::ClassRef());
    RegisterServiceClass(IARU_YHBA_FQBAManager::IID, TARU_YHBA_FQBAManager::ClassRef());
    EXPECT_TRUE(ARU_YHBA_FQBADeclareInfoMgr());
    EXPECT_TRUE(ARU_YHBA_FQBAManager());
}

TEST_F(YHBAAccessors, ARaisedFailureEndsWithTheFactorysReason) {
    const struct {
        std::string failure;
        const char* text;
    } cases[] = {
        {FailureWithout(&ARU_YHBA_KJCGBAManager, TARU_YHBA_KJCGBAManager::ClassRef()), "创建科技成果备案管理接口失败！"},
        {FailureWithout(&ARU_YHBA_GQJLQKBGBManager, TARU_YHBA_GQJLQKBGBManager::ClassRef()),
         "创建股权激励情况报告表管理接口失败！"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.failure.rfind(c.text, 0), 0u) << c.failure;
        // The factory names the class it could not find.
        EXPECT_NE(c.failure.find("服务不存在或尚未注册！"), std::string::npos) << c.failure;
    }
    EXPECT_TRUE(ARU_YHBA_KJCGBAManager());
    EXPECT_TRUE(ARU_YHBA_GQJLQKBGBManager());
}

}  // namespace
}  // namespace kv::test
