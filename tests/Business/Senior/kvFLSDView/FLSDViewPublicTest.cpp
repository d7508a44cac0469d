// The module's entry and the helpers every FLSD view shares: the codes
// served and the configuration's codes that must reach them, the caller
// window a view learns, opening a function through the host, the colours
// of states, money texts, the outcome of a business call and a row's cells.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "FLSDViewTestUtil.h"
#include "f_FLSDPublic.h"
#include "f_FLSDViewManager.h"

namespace kv::test {
namespace {

std::string SourceFile(const std::string& relative) {
    std::ifstream in(std::string(KV_SOURCE_ROOT) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FLSDViewEntry : public FLSDViewFixture {
protected:
    void TearDown() override {
        RegisterFLSDEntryRoutine("ShowLGHList", before_);
        FLSDViewFixture::TearDown();
    }
    // A list routine that writes down the caller it was given.
    void UseTestList() {
        before_ = RegisterFLSDEntryRoutine("ShowLGHList", [this](QWidget* caller, const std::string&) {
            callers_.push_back(caller);
            return TWindowHandle(77);
        });
    }
    TFLSDEntryRoutine before_;
    std::vector<QWidget*> callers_;
};

TEST_F(FLSDViewEntry, CodesOutsideTheTableOrNotWrittenExactlyOpenNothing) {
    UseTestList();
    for (const char* code : {"05-09-00-00", "05-02-04-00", "05-02-01-00 ", "05-02-01-0", "", "09-02-08-00"})
        EXPECT_EQ(InternalViewCenter(nullptr, code, ""), -1) << '"' << code << '"';
    EXPECT_TRUE(callers_.empty());
    EXPECT_EQ(InternalViewCenter(nullptr, "05-02-01-00", ""), 77);
    EXPECT_EQ(InternalViewCenter(nullptr, "05-02-01-00", nullptr), 77);
}

TEST_F(FLSDViewEntry, TheCallerIsALiveWindowOrNoneSoAStaleHandleGetsNoPosts) {
    UseTestList();
    auto live = std::make_unique<QWidget>();
    QWidget* closed = new QWidget;
    const TWindowHandle gone = HandleOf(closed);
    delete closed;
    const std::string handles[] = {"", "Handle=abc;", "Handle=0;", "Handle=" + std::to_string(gone) + ";",
                                   "Handle=" + std::to_string(HandleOf(live.get())) + ";"};
    for (const std::string& params : handles) InternalViewCenter(nullptr, "05-02-01-00", params.c_str());
    ASSERT_EQ(callers_.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(callers_[i], nullptr) << handles[i];
    EXPECT_EQ(callers_[4], live.get());
}

// Every view the category file names is one the entry serves and one the
// host's menu knows; the donation-deduction schedule is the host's own.
TEST(FLSDViewConfiguration, EveryFunctionOfTheCategoryFileHasItsEntryAndMenuRow) {
    const std::string config = SourceFile("data/AppModules/ARUKHD/Configs/ARU_FLSD_CategoryConfig.xml");
    const std::string menus = SourceFile("data/Common/Menus.json");
    ASSERT_FALSE(config.empty());
    const std::vector<std::string> served = FLSDEntryCodes();
    const std::set<std::string> entries(served.begin(), served.end());
    std::set<std::string> named;
    const std::regex attribute("NbFuncCode=\"300-([0-9-]+)\"");
    for (std::sregex_iterator it(config.begin(), config.end(), attribute), end; it != end; ++it) {
        const std::string code = (*it)[1];
        named.insert(code);
        EXPECT_NE(menus.find("\"M9300-" + code + "\""), std::string::npos) << code;
        if (code != "19-01-00-00") { EXPECT_TRUE(entries.count(code)) << code; }
    }
    EXPECT_EQ(named.size(), 8u) << "four kinds, relief, equity transfer, donations, donation deduction";
    EXPECT_TRUE(named.count("19-01-00-00"));
    EXPECT_EQ(served.size(), 9u);
}

TEST_F(FLSDViewEntry, TheEquityEditorsEntryRefusesACallWithoutItsListWindow) {
    for (const char* params : {"GQZRWYID=W1;", "PreHandle=0;GQZRWYID=W1;"}) {
        EXPECT_EQ(InternalViewCenter(nullptr, "05-03-04-00", params), -1) << params;
        EXPECT_FALSE(TraceLines(std::string("ShowGQZRFBEditor 参数【") + params + "】异常").empty()) << params;
    }
}

TEST_F(FLSDViewEntry, AFunctionRunsTheMenusEntryWithTheCallersHandle) {
    CallFunc("300-05-02-01-00", "PrevFuncCode=M9300-05-01-00-00;", 4242);
    ASSERT_EQ(services_->Runs.size(), 1u);
    EXPECT_EQ(services_->MenuCodes, std::vector<std::string>{"300-05-02-01-00"});
    const std::string& run = services_->Runs[0];
    const std::string params = run.substr(run.find('|') + 1);
    EXPECT_EQ(run.substr(0, run.find('|')), "M9300-05-02-01-00");
    EXPECT_EQ(GetBaseFuncs()->GetParamValue(params, "Handle"), "4242");
    EXPECT_EQ(GetBaseFuncs()->GetParamValue(params, "PrevFuncCode"), "M9300-05-01-00-00");
    EXPECT_TRUE(Shown("ShowInfo").empty());

    services_->RunOk = false;
    services_->RefusalText = "该功能尚未开放";
    CallFunc("300-05-02-99-00", "", 0);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"该功能尚未开放"});
}

TEST(FLSDViewPublic, StateAndTypeColours) {
    const std::pair<const char*, TColor> states[] = {
        {"待申报", 0xA69D99},    {"申报成功,待缴款", 0x7CC331}, {"申报成功", 0x7CC331},  {"申报失败", 0x4155FC},
        {"申报处理中", 0xF2BB00}, {"作废处理中", 0xF2BB00},     {"更正处理中", 0xF2BB00}, {"未申报", 0x333333},
    };
    for (const auto& [text, colour] : states) EXPECT_EQ(GetDeclareStateColor(text), colour) << text;
    const std::pair<const char*, TColor> types[] = {{"更正申报", 0xF2BB00}, {"正常申报", 0x7CC331}, {"", 0x333333}};
    for (const auto& [text, colour] : types) EXPECT_EQ(GetDeclareTypeColor(text), colour) << text;
    EXPECT_EQ(GetFillStateColor("未填写"), 0x333333);
}

TEST(FLSDViewPublic, MoneyHasThousandsAndTwoDecimals) {
    EXPECT_EQ(FormatMoney(Currency::FromDouble(1234567.895)), "1,234,567.90");
    EXPECT_EQ(FormatMoney(Currency()), "0.00");
    EXPECT_EQ(FormatMoney(Currency::FromDouble(-0.5)), "-0.50");
}

TEST_F(FLSDViewEntry, AnOutcomeIsShownOnceAndAnEmptyOneNotAtAll) {
    IPtr<IErrorInfo> error = New<TErrorInfo>();
    error->SetError(2, "");
    ShowErrorInfoDefault(error.get());
    error->SetError(1, "");
    ShowErrorInfoDefault(error.get());
    ShowErrorInfoDefault(nullptr);
    EXPECT_TRUE(kvhost::UIRecords().empty());
    error->SetError(1, "申报成功");
    ShowErrorInfoDefault(error.get());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"申报成功"});
}

}  // namespace
}  // namespace kv::test
