// The module's view entry: the five codes it serves, what it refuses, a
// view that cannot be made.
#include "ScjyPayViewTestUtil.h"
#include "f_ScjyPayTaxReceiptsViewManager.h"

namespace kv::test {
namespace {

constexpr std::pair<const char*, const char*> kServed[] = {{"15-01-00-00", "ShowSKJN"},
                                                          {"15-02-00-00", "ShowYHDJK"},
                                                          {"15-03-00-00", "ShowLSCX"},
                                                          {"15-04-00-00", "ShowYLJK"},
                                                          {"15-05-00-00", "ShowSMJK"}};

class ScjyPayViewEntry : public ScjyPayViewTest {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
    void SetUp() override {
        ScjyPayViewTest::SetUp();
        for (const auto& [code, name] : kServed)
            saved_.emplace_back(name, ScjyPayViews().Register(name, [this, name = name] {
                                    made_.push_back(name);
                                    return new QWidget;
                                }));
    }
    void TearDown() override {
        for (auto& [name, creator] : saved_) ScjyPayViews().Register(name, creator);
        ScjyPayViewTest::TearDown();
    }
    static TWindowHandle Open(const char* code) {
        const TWindowHandle handle = ShowScjyPayTaxReceiptsView(nullptr, code, "");
        if (handle > 0) delete WidgetOf(handle);
        return handle;
    }

    std::vector<std::pair<std::string, TViewCreator>> saved_;
    std::vector<std::string> made_;
};

TEST_F(ScjyPayViewEntry, TheCodesOfTheTableAndNoOther) {
    for (const char* code : {"", "15-09-00-00", "15-01-00-0", "15-01-00-00 ", "07-01-00-00"})
        EXPECT_EQ(Open(code), -1) << code;
    EXPECT_EQ(ShowScjyPayTaxReceiptsView(nullptr, nullptr, nullptr), -1);
    EXPECT_TRUE(made_.empty());
    for (const auto& [code, name] : kServed) {
        EXPECT_GT(Open(code), 0) << code;
        ASSERT_FALSE(made_.empty());
        EXPECT_EQ(made_.back(), name);
    }
    EXPECT_TRUE(kvhost::UIRecords().empty()) << "the entry shows nothing";
}

TEST_F(ScjyPayViewEntry, AViewThatCannotBeMadeIsLoggedAndRefused) {
    ScjyPayViews().Register("ShowSKJN", []() -> QWidget* { throw Exception("资源不足"); });
    EXPECT_EQ(Open("15-01-00-00"), -1);
    EXPECT_FALSE(TraceLines("[ShowSKJN]资源不足").empty());
    ScjyPayViews().Register("ShowYLJK", {});
    EXPECT_EQ(Open("15-04-00-00"), -1) << "a view not installed";
    EXPECT_TRUE(kvhost::UIRecords().empty()) << "the user sees nothing";
}

}  // namespace
}  // namespace kv::test
