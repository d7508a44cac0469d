// The module's view entry: the codes it serves, the notice after a change
// of the payment mode, a view that cannot be made.
#include "PayViewTestUtil.h"
#include "f_TaxReceiptsViewManager.h"

namespace kv::test {
namespace {

constexpr const char* kModeNotice = "您刚才切换了缴税方式，如果您存在查询不到的申报欠税信息，建议您30分钟后重试。";
constexpr const char* kCreators[] = {"PayTaxG3SKJN", "PayTaxYHDJKPZ", "ShowHdTfSxf", "ShowYLJKView",
                                     "ShowPayTaxThirdMainView"};

class TaxReceiptsViewEntry : public PayViewFixture {
protected:
    void SetUp() override {
        PayViewFixture::SetUp();
        for (const char* name : kCreators)
            saved_.emplace_back(name, PayTaxViews().Register(name, [this, name] {
                                    made_.push_back(name);
                                    return new QWidget;
                                }));
    }
    void TearDown() override {
        for (auto& [name, creator] : saved_) PayTaxViews().Register(name, creator);
        PayViewFixture::TearDown();
    }
    TWindowHandle Open(const char* code) {
        const TWindowHandle handle = InternalViewCenter(nullptr, code, "");
        if (handle > 0) delete WidgetOf(handle);
        return handle;
    }
    void ModeChangedMinutesAgo(double minutes) {
        SetModeChange(FormatDateTime("yyyy-mm-dd hh:nn:ss", TDateTime(services_->Clock.Value - minutes / (24 * 60))));
    }
    static void SetModeChange(const std::string& text) {
        PayTaxViewServices().SetUserValue("SysConfig", "payTaxModeChangeTime", text);
    }

    std::vector<std::pair<std::string, TViewCreator>> saved_;
    std::vector<std::string> made_;
};

TEST_F(TaxReceiptsViewEntry, TheCodesOfTheTableAndNoOther) {
    EXPECT_EQ(Open("07-02-00-00"), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"该功能已迁移到【查询统计】-【缴税记录查询】。"});
    kvhost::ClearUIRecords();
    for (const char* code : {"07-09-00-00", "07-01-00-0", "", "06-01-00-00"}) EXPECT_EQ(Open(code), 0) << code;
    EXPECT_EQ(InternalViewCenter(nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(kvhost::UIRecords().empty()) << "silent";
    EXPECT_TRUE(made_.empty());
    const std::pair<const char*, const char*> served[] = {{"07-01-00-00", "PayTaxG3SKJN"},
                                                          {"07-03-00-00", "PayTaxYHDJKPZ"},
                                                          {"07-04-00-00", "ShowHdTfSxf"},
                                                          {"07-05-00-00", "ShowYLJKView"},
                                                          {"20-00-00-00", "ShowPayTaxThirdMainView"}};
    for (const auto& [code, creator] : served) {
        EXPECT_GT(Open(code), 0) << code;
        EXPECT_EQ(made_.back(), creator);
    }
}

TEST_F(TaxReceiptsViewEntry, AViewThatCannotBeMadeAnswersMinusOneAndIsLogged) {
    PayTaxViews().Register("PayTaxG3SKJN", []() -> QWidget* { throw Exception("界面资源不足"); });
    PayTaxViews().Register("PayTaxYHDJKPZ", {});
    EXPECT_EQ(Open("07-01-00-00"), -1);
    EXPECT_TRUE(LogHas("[PayTaxG3SKJN]界面资源不足"));
    EXPECT_EQ(Open("07-03-00-00"), -1) << "no view of the code installed";
    EXPECT_TRUE(Shown().empty()) << "the user sees nothing";
}

TEST_F(TaxReceiptsViewEntry, AChangeOfThePaymentModeWithinHalfAnHourIsToldBeforeThreeViews) {
    ModeChangedMinutesAgo(10);
    for (const char* code : {"07-01-00-00", "07-03-00-00", "07-05-00-00", "07-04-00-00", "20-00-00-00"}) {
        kvhost::ClearUIRecords();
        EXPECT_GT(Open(code), 0);
        const bool told = std::string(code) < "07-04" || std::string(code) == "07-05-00-00";
        EXPECT_EQ(Shown(), told ? std::vector<std::string>{kModeNotice} : std::vector<std::string>{}) << code;
    }
    // A time ahead of the clock counts alike.
    ModeChangedMinutesAgo(-20);
    kvhost::ClearUIRecords();
    Open("07-01-00-00");
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(TaxReceiptsViewEntry, AnOldEmptyOrUnreadableChangeTimeTellsNothing) {
    for (const double minutes : {31.0, 60.0 * 24 * 3}) {
        ModeChangedMinutesAgo(minutes);
        kvhost::ClearUIRecords();
        EXPECT_GT(Open("07-01-00-00"), 0);
        EXPECT_TRUE(Shown().empty()) << minutes;
    }
    for (const char* text : {"", "abc", "2023-13-40 99:00:00"}) {
        SetModeChange(text);
        kvhost::ClearUIRecords();
        EXPECT_GT(Open("07-03-00-00"), 0);
        EXPECT_TRUE(Shown().empty()) << text;
    }
}

}  // namespace
}  // namespace kv::test
