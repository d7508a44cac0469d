// The module's view entry and the main view's dispatcher: the codes served,
// one live view of each embedded kind, the functions handed to the host.
#include <QApplication>
#include <memory>

#include "YKYJViewTestUtil.h"
#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_MenuManagerIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_YKYJViewManager.h"

namespace kv::test {
namespace {

int TopLevelCount() { return int(QApplication::topLevelWidgets().size()); }

class YKYJViewManager : public YKYJViewFixture {
protected:
    void TearDown() override {
        if (replaced_) RegisterEmbeddedView(TYKYJEmbeddedKind::CalcTax, previous_);
        YKYJViewFixture::TearDown();
    }
    // A creator of calculation views that counts what it made.
    void UseTestCalcView() {
        replaced_ = true;
        previous_ = RegisterEmbeddedView(TYKYJEmbeddedKind::CalcTax,
                                         [this](QWidget*, QWidget* panel, const std::string& params) {
                                             ++made_;
                                             lastParams_ = params;
                                             return new QWidget(panel);
                                         });
    }
    std::string Params(std::initializer_list<std::pair<const char*, const char*>> items) {
        std::string p;
        for (const auto& [k, v] : items) GetBaseFuncs()->SetParamValue(p, k, v);
        return p;
    }

    TEmbeddedCreator previous_;
    bool replaced_ = false;  // the module's own creator stays unless a test replaced it
    int made_ = 0;
    std::string lastParams_;
};

TEST_F(YKYJViewManager, TheEntryServesTheMainViewAndNothingItDoesNotKnow) {
    const int before = TopLevelCount();
    for (const char* code : {"06-02-00-00", "06-09-00-00", "06-04-00-00", "", "06-02-01-00"})
        EXPECT_EQ(InternalViewCenter(nullptr, code, ""), -1) << code;
    EXPECT_EQ(InternalViewCenter(nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(TopLevelCount(), before) << "nothing created";
    QWidget host;
    const TWindowHandle handle = InternalViewCenter(&host, "06-01-00-00", "");
    ASSERT_NE(handle, -1);
    QWidget* view = WidgetOf(handle);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->objectName(), "Tfrm_YKYJView_Main");
    EXPECT_EQ(view->parentWidget(), nullptr) << "the module's, not the host's";
    delete view;
}

TEST_F(YKYJViewManager, ALaterRoutineServesItsCodesOnceRegistered) {
    std::vector<std::string> asked;
    const TEntryRoutine before =
        RegisterEntryRoutine("ShowReportFillExt", [&](QWidget*, const std::string& code, const std::string& params) {
            asked.push_back(code + "|" + params);
            return TWindowHandle(-1);
        });
    InternalViewCenter(nullptr, "06-02-01-03", "SDXM=0103;");
    InternalViewCenter(nullptr, "06-02-06-00", "");
    InternalViewCenter(nullptr, "06-02-00-00", "");
    RegisterEntryRoutine("ShowReportFillExt", before);
    EXPECT_EQ(asked, (std::vector<std::string>{"06-02-01-03|SDXM=0103;", "06-02-06-00|"}));
}

TEST_F(YKYJViewManager, TwoRequestsOfOneKindLeaveOneLiveView) {
    UseTestCalcView();
    QWidget panel;
    std::string params = Params({{"Code", "06-04-00-00"}});
    const TWindowHandle first = ExecuteYKYJFunction(nullptr, &panel, params);
    ASSERT_NE(first, -1);
    EXPECT_EQ(EmbeddedView(TYKYJEmbeddedKind::CalcTax), WidgetOf(first));
    QPointer<QWidget> firstView = WidgetOf(first);
    const TWindowHandle second = ExecuteYKYJFunction(nullptr, &panel, params);
    EXPECT_TRUE(firstView.isNull()) << "the first is freed before the second is made";
    EXPECT_EQ(made_, 2);
    EXPECT_EQ(panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(EmbeddedView(TYKYJEmbeddedKind::CalcTax), WidgetOf(second));
    EXPECT_EQ(WidgetOf(second)->parentWidget(), &panel);
    delete WidgetOf(second);
    EXPECT_EQ(EmbeddedView(TYKYJEmbeddedKind::CalcTax), nullptr) << "a view freed otherwise clears the holder";
}

TEST_F(YKYJViewManager, AKindWithoutItsViewYetEmbedsNothing) {
    QWidget panel;
    const TEmbeddedCreator chooser = RegisterEmbeddedView(TYKYJEmbeddedKind::SelectSDXM, {});
    const TEmbeddedCreator schedules = RegisterEmbeddedView(TYKYJEmbeddedKind::SelectFuB, {});
    const TEmbeddedCreator declaration = RegisterEmbeddedView(TYKYJEmbeddedKind::ReportDeclare, {});
    for (const char* code : {"06-02-00-00", "06-03-00-00", "06-05-00-00", "06-99-00-00"}) {
        std::string params = Params({{"Code", code}});
        EXPECT_EQ(ExecuteYKYJFunction(nullptr, &panel, params), -1) << code;
    }
    EXPECT_TRUE(panel.findChildren<QWidget*>().isEmpty());
    std::string params = Params({{"Code", "06-04-00-00"}});
    EXPECT_EQ(ExecuteYKYJFunction(nullptr, nullptr, params), -1) << "no panel";
    RegisterEmbeddedView(TYKYJEmbeddedKind::SelectSDXM, chooser);
    RegisterEmbeddedView(TYKYJEmbeddedKind::SelectFuB, schedules);
    RegisterEmbeddedView(TYKYJEmbeddedKind::ReportDeclare, declaration);
}

TEST_F(YKYJViewManager, FunctionsGoToTheHostThroughTheMenuEntryThenThePlatform) {
    QWidget panel;
    std::string schedule = Params({{"Code", "06-03-01-00"}, {"FYKYJMainForm", "123"}});
    EXPECT_EQ(ExecuteYKYJFunction(nullptr, &panel, schedule), -1);
    std::string filling = Params({{"Code", "06-02-01-00"}, {"NbFuncCode", "06-02-04-00"}});
    ExecuteYKYJFunction(nullptr, &panel, filling);
    EXPECT_EQ(services_->MenuCodes, (std::vector<std::string>{"300-06-03-01-00", "300-06-02-04-00"}));
    EXPECT_EQ(services_->Runs, (std::vector<std::string>{"M9300-06-03-01-00|" + schedule, "M9300-06-02-04-00|" + filling}));
    EXPECT_TRUE(Shown("ShowInfo").empty());
    services_->RunOk = false;
    CallFunc("06-03-02-00", Params({{"ExecuteMsg", "商业健康保险附表无法打开"}}));
    CallFunc("06-03-03-00", "");
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"商业健康保险附表无法打开", ""}))
        << "a refusal shows ExecuteMsg, an empty box without one";
}

TEST_F(YKYJViewManager, TheDonationScheduleLearnsTheMonthAndWhetherItMayChange) {
    QWidget panel;
    for (const int sbbz : {2, 0, 1}) {
        services_->Runs.clear();
        services_->Declare.SBBZ = sbbz;
        std::string params = Params({{"Code", "19-01-00-00"}});
        EXPECT_EQ(ExecuteYKYJFunction(nullptr, &panel, params), -1);
        ASSERT_EQ(services_->Runs.size(), 1u);
        const std::string run = services_->Runs[0].substr(services_->Runs[0].find('|') + 1);
        EXPECT_EQ(GetBaseFuncs()->GetParamValue(run, "SDYF"), "202103");
        EXPECT_EQ(GetBaseFuncs()->GetParamValue(run, "MKLX"), "1");
        EXPECT_EQ(GetBaseFuncs()->GetParamValue(run, "CanModify"), sbbz == 2 ? "0" : "1") << sbbz;
    }
    EXPECT_EQ(services_->MenuCodes.back(), "300-19-01-00-00");
}

TEST_F(YKYJViewManager, TheHostsOwnServicesRunAModuleFunctionAndRefuseAnUnknownOne) {
    SetYKYJViewServices(nullptr);
    ASSERT_EQ(GetMenuManager()->InitMenus("00"), 0);
    kvhost::ClearUIRecords();
    CallFunc("06-03-01-00", "FYKYJMainForm=1;");
    CallFunc("99-01-00-00", "ExecuteMsg=捐赠附表无法打开;");
    EXPECT_EQ(Shown("Platform.CallFunction"), (std::vector<std::string>{"M9300-06-03-01-00|FYKYJMainForm=1;"}));
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"捐赠附表无法打开"}));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// A clerk who opens 综合所得申报 before 人员信息采集: the return's entry
// loads the staff register, so the schedule managers the views start find
// it and no box asks for its start.
class YKYJViewEntryFirst : public YKYJViewFixture {};

TEST_F(YKYJViewEntryFirst, OpeningTheReturnFirstStartsTheStaffRegister) {
    IPtr<INsrItems> staff;
    std::string failure;
    ASSERT_FALSE(GetTaxNsrManager()->TryGetNsrItems(staff, failure)) << "the register is not started before";
    EXPECT_EQ(failure, "请先调用TTaxNsrManager.Init函数");
    QWidget host;
    const TWindowHandle handle = InternalViewCenter(&host, "06-01-00-00", "");
    ASSERT_NE(handle, -1);
    std::unique_ptr<QWidget> view(WidgetOf(handle));
    EXPECT_TRUE(GetTaxNsrManager()->TryGetNsrItems(staff, failure)) << failure;
    IPtr<IARU_YKYJ_JMXXManager> reliefs = GetYKYJCategoryManager()->GetJMXXManager();
    ASSERT_TRUE(reliefs);
    EXPECT_EQ(reliefs->Init("202103"), 0);
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        EXPECT_EQ(r.Text.find("请先调用"), std::string::npos) << r.Text;
}

}  // namespace
}  // namespace kv::test
