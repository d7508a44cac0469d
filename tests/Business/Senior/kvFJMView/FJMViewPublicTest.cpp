// The module's entry and the helpers every FJM view shares: the codes
// served, the caller window a view learns, opening a function through the
// host, the colours and names of states, money texts, the error texts of
// a row and the pop-up entries of a menu.
#include <QAction>
#include <QMenu>

#include "FJMViewTestUtil.h"
#include "f_FJMPublic.h"
#include "f_FJMViewManager.h"
#include "f_PopMenuControl.h"

namespace kv::test {
namespace {

class FJMViewEntry : public FJMViewFixture {
protected:
    void TearDown() override {
        RegisterFJMEntryRoutine("ShowLWBCList", before_);
        FJMViewFixture::TearDown();
    }
    // A list routine that writes down the caller it was given.
    void UseTestList() {
        before_ = RegisterFJMEntryRoutine("ShowLWBCList", [this](QWidget* caller, const std::string&) {
            callers_.push_back(caller);
            return TWindowHandle(77);
        });
    }
    TFJMEntryRoutine before_;
    std::vector<QWidget*> callers_;
};

TEST_F(FJMViewEntry, CodesOutsideTheTableOrNotWrittenExactlyOpenNothing) {
    UseTestList();
    for (const char* code : {"09-02-11-00", "09-02-12-00", "09-02-05-00 ", "09-02-05-0", "", "06-01-00-00"})
        EXPECT_EQ(InternalViewCenter(nullptr, code, ""), -1) << '"' << code << '"';
    EXPECT_TRUE(callers_.empty());
    EXPECT_EQ(InternalViewCenter(nullptr, "09-02-05-00", ""), 77);
    EXPECT_EQ(InternalViewCenter(nullptr, "09-02-05-00", nullptr), 77);
}

TEST_F(FJMViewEntry, TheCallerIsALiveWindowOrNone) {
    UseTestList();
    auto live = std::make_unique<QWidget>();
    QWidget* closed = new QWidget;
    const TWindowHandle gone = HandleOf(closed);
    delete closed;
    const std::string handles[] = {"", "Handle=abc;", "Handle=0;", "Handle=-1;", "Handle=" + std::to_string(gone) + ";",
                                   "Handle=" + std::to_string(HandleOf(live.get())) + ";"};
    for (const std::string& params : handles) InternalViewCenter(nullptr, "09-02-05-00", params.c_str());
    ASSERT_EQ(callers_.size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(callers_[i], nullptr) << handles[i];
    EXPECT_EQ(callers_[5], live.get());
}

TEST_F(FJMViewEntry, AFunctionRunsTheMenusEntryWithTheCallersHandle) {
    CallFunc("300-09-02-08-00", "PrevFuncCode=M9300-09-01-00-00;", 4242);
    ASSERT_EQ(services_->Runs.size(), 1u);
    EXPECT_EQ(services_->MenuCodes, std::vector<std::string>{"300-09-02-08-00"});
    const std::string& run = services_->Runs[0];
    EXPECT_EQ(run.substr(0, run.find('|')), "M9300-09-02-08-00");
    EXPECT_EQ(GetBaseFuncs()->GetParamValue(run.substr(run.find('|') + 1), "Handle"), "4242");
    EXPECT_EQ(GetBaseFuncs()->GetParamValue(run.substr(run.find('|') + 1), "PrevFuncCode"), "M9300-09-01-00-00");
    EXPECT_TRUE(Shown("ShowInfo").empty());

    // The host's refusal is shown with its own reason.
    services_->RunOk = false;
    services_->RefusalText = "该功能尚未开放";
    CallFunc("300-09-02-99-00", "", 0);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"该功能尚未开放"});
}

TEST(FJMViewPublic, StateColoursAndNames) {
    const std::pair<const char*, TColor> states[] = {
        {"待申报", 0xA69D99},    {"申报成功,待缴款", 0x7CC331}, {"申报成功", 0x7CC331},  {"申报失败", 0x4155FC},
        {"申报处理中", 0xF2BB00}, {"作废处理中", 0xF2BB00},     {"更正处理中", 0xF2BB00}, {"未申报", 0x333333},
    };
    for (const auto& [text, colour] : states) EXPECT_EQ(GetDeclareStateColor(text), colour) << text;
    EXPECT_EQ(GetDeclareTypeColor("更正申报"), 0xF2BB00);
    EXPECT_EQ(GetDeclareTypeColor("正常申报"), 0x333333);
    EXPECT_EQ(GetDeclareTypeColor(""), 0x7CC331);
    EXPECT_EQ(GetFillStateColor("未填写"), 0x333333);
    EXPECT_TRUE(IsDeclareSucceeded("申报成功,无需缴款"));
    EXPECT_FALSE(IsDeclareSucceeded("待申报"));
    const char* names[] = {"", "未填写", "已填写", "填写不完整", ""};
    for (int state = 0; state <= 4; ++state) EXPECT_EQ(GetFillStateName(state), names[state]) << state;
}

TEST(FJMViewPublic, MoneyHasThousandsAndTwoDecimals) {
    EXPECT_EQ(FormatMoney(Currency::FromDouble(1234567.895)), "1,234,567.90");
    EXPECT_EQ(FormatMoney(Currency()), "0.00");
    EXPECT_EQ(FormatMoney(Currency::FromDouble(-0.5)), "-0.50");
}

TEST(FJMViewPublic, ARowsErrorTextLeavesItsHintsOut) {
    EXPECT_EQ(FormatErrorMsg(""), "");
    EXPECT_EQ(FormatErrorMsg(R"([{"PropName":"SRE","ErrorMsg":"收入额偏高","Type":"Hint"},)"
                             R"({"PropName":"ZZHM","ErrorMsg":"证件号码错误","Type":"Error"}])"),
              "证件号码错误");
    EXPECT_EQ(FormatErrorMsg(R"([{"ErrorMsg":"甲","Type":"Error"},{"ErrorMsg":"乙","Type":"Error"}])"), "甲\r\n乙");
}

TEST_F(FJMViewEntry, AMenusActionsBecomeThePopEntriesAndTheChosenOneRuns) {
    QWidget form;
    auto* menu = new QMenu(&form);
    QAction* standard = menu->addAction(QStringLiteral("标准表样"));
    standard->setObjectName("export_standard_form");
    QAction* hall = menu->addAction(QStringLiteral("大厅申报表样"));
    hall->setObjectName("export_hall_form");
    hall->setEnabled(false);
    int ran = 0;
    QObject::connect(standard, &QAction::triggered, [&] { ++ran; });
    TPopControl control(&form);
    FillPopRecs(menu, &control);
    control.Model().Build(10);
    ASSERT_EQ(control.Model().Shown().size(), 2u);
    EXPECT_EQ(control.Model().Shown()[0].Caption, "标准表样");
    EXPECT_EQ(control.Model().Shown()[1].Command, "export_hall_form");
    EXPECT_FALSE(control.Model().Shown()[1].Enabled);
    RunPopMenuItem(&form, &control.Model().Shown()[0]);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace kv::test
