// The company forms' logic over stand-ins of the host's managers: the step
// indicator, the registration steps and the short forms, the multi-company
// list, the departments, the tool set and the settings views.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "FakeCompanyServices.h"
#include "Kestrune.h"
#include "Menu/MenuManager.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_CompanyAuth.h"
#include "f_CompanyDeptLogic.h"
#include "f_CompanyInfoLogic.h"
#include "f_CompanyMgrLogic.h"
#include "f_CodeDictIntf.h"
#include "f_CompanyToolSets.h"
#include "f_ProcedureFlow.h"
#include "f_RegisterWizardLogic.h"
#include "f_UserConfigIntf.h"
#include "f_MenuManagerIntf.h"
#include "f_ViewMessages.h"
#include "f_SysConfigIntf.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == "ShowInfo") texts.push_back(r.Text);
    return texts;
}

bool Recorded(const std::string& call) {
    for (const std::string& c : kestrune::RecordedCalls())
        if (c == call) return true;
    return false;
}

class CompanyFormsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
        kestrune::ClearRecordedCalls();
        fakes_.Install();
        SetLoginAuthDialog(nullptr);  // no modal password dialog: the check is refused
        GetGlobalVars()->GetKjywrInfo()->Clear();
    }
    void TearDown() override {
        ResetCompanyServices();
        GetGlobalVars()->GetKjywrInfo()->Clear();
        ViewTest::TearDown();
    }
    TFakeCompanies& Companies() { return *fakes_.Companies; }
    TFakeOperator& Operator() { return *fakes_.Operator; }
    void LogIn(IKjywrInfo* company) { GetGlobalVars()->GetKjywrInfo()->AssignFrom(company); }

    TFakeCompanyServices fakes_;
};

// ----- the step indicator -----

TEST(ProcedureFlowTest, CentresTheChainAndLightsTheBarsBesideTheStep) {
    const TProcedureFlow flow(4, {"录入单位信息", "获取办税信息", "备案办税人员信息"});
    EXPECT_DOUBLE_EQ(flow.OriginX(920), 140);
    auto lit = [&flow](int step) {
        std::vector<bool> bars;
        for (const TFlowBar& b : flow.Locate(step, 920).Bars) bars.push_back(b.Lit);
        return bars;
    };
    EXPECT_EQ(lit(1), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(lit(2), (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(lit(4), (std::vector<bool>{false, false, false, true, true}));
    const TFlowLayout layout = flow.Locate(2, 920);
    ASSERT_EQ(layout.Rings.size(), 4u);
    EXPECT_TRUE(layout.Rings[1].Active);
    EXPECT_EQ(layout.Rings[3].Caption, "");  // the list has three captions
    EXPECT_DOUBLE_EQ(layout.Rings[0].Centre.x(), 140 + 50 + 30);
    EXPECT_DOUBLE_EQ(layout.Bars.back().Rect.right(), 920 - 140);
}

TEST(ProcedureFlowTest, PaintsTheActiveRingInItsColour) {
    EnsureViewApplication();
    const TProcedureFlow flow(4, {"a", "b", "c", "d"});
    QImage image(920, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    flow.LocateFlow(painter, 2, image.size());
    painter.end();
    const TFlowRing ring = flow.Locate(2, 920).Rings[1];
    const TFlowRing idle = flow.Locate(2, 920).Rings[0];
    EXPECT_EQ(image.pixelColor(int(ring.Centre.x() + 27.5), int(ring.Centre.y())), TProcedureFlow::ActiveColor);
    EXPECT_EQ(image.pixelColor(int(idle.Centre.x() + 27.5), int(idle.Centre.y())), TProcedureFlow::IdleColor);
    EXPECT_EQ(image.pixelColor(int(ring.Centre.x() - 22), int(ring.Centre.y())), QColor(Qt::white));  // the hole
}

// ----- the registration -----

TEST_F(CompanyFormsTest, TaxNumberRefusalsInTheirOrder) {
    const std::string n21(21, '9');
    const struct {
        std::string Number, Confirm, Message;
        TCompanyField Field;
    } cases[] = {
        {"", "", "请输入纳税人识别号。", cfNumber},
        {"  ", "", "请输入纳税人识别号。", cfNumber},
        {"9144 0300", "9144 0300", "您输入的纳税人识别号格式不正确，只允许输入数字或字母。", cfNumber},
        {"91440300-X", "91440300-X", "您输入的纳税人识别号格式不正确，只允许输入数字或字母。", cfNumber},
        {n21, n21, "您输入的纳税人识别号长度不能大于20位。", cfNumber},
        {"914403001", "914403002", "您两次输入的纳税人识别号不一致，请重新输入。", cfConfirm},
        {"914403001", " 914403001 ", "", cfNone},
    };
    for (const auto& c : cases) {
        const TInputFault f = CheckTaxNumber(c.Number, c.Confirm);
        EXPECT_EQ(f.Message, c.Message) << c.Number;
        EXPECT_EQ(f.Field, c.Field) << c.Number;
    }
}

TEST_F(CompanyFormsTest, RegistrationMarksEarlierCompaniesInvalidFirstAndSwitches) {
    Companies().Add("OLD1", "旧单位", 1);
    TBaseInfoStep step;
    IPtr<IKjywrInfo> told;
    ASSERT_TRUE(step.Save("91440300NEW", "91440300NEW", nullptr, [&told](IKjywrInfo* c) { told = c; }));
    const std::vector<std::string>& calls = Companies().Calls;
    const auto del = std::find(calls.begin(), calls.end(), "DeleteCompany:OLD1:0:YXBZ=0;");
    const auto reg = std::find(calls.begin(), calls.end(), "RegisterCompany:91440300NEW:1");
    ASSERT_NE(del, calls.end());
    ASSERT_NE(reg, calls.end());
    EXPECT_LT(del, reg);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->GetKJYWRBM(), "91440300NEW");
    EXPECT_EQ(GetGlobalKjywrInfo()->GetKJYWRBM(), "91440300NEW");
    EXPECT_TRUE(Companies().Called("SwitchCompany:91440300NEW:IgnoreLogin=1"));
}

TEST_F(CompanyFormsTest, ARefusedRegistrationStaysAndAFailedSwitchGoesOn) {
    Companies().RegisterOk = false;
    Companies().Error = "该纳税人识别号未在税务机关登记。";
    TBaseInfoStep step;
    EXPECT_FALSE(step.Save("914403001", "914403001", nullptr, nullptr));
    EXPECT_EQ(Shown(), std::vector<std::string>{"该纳税人识别号未在税务机关登记。"});
    Companies().RegisterOk = true;
    Companies().SwitchOk = false;
    Companies().Error = "切换失败。";
    EXPECT_TRUE(step.Save("914403001", "914403001", nullptr, nullptr));
    EXPECT_EQ(Shown().back(), "切换失败。");
}

TEST_F(CompanyFormsTest, TheNewCompanyClosesEvenWhenTheOperatorIsNotSaved) {
    IPtr<IKjywrInfo> old = Companies().Add("OLD1", "旧单位", 1);
    LogIn(old.get());
    Operator().SaveResult = -1;
    TNewCompanyLogic logic;
    EXPECT_TRUE(logic.Save("914403009", "914403009", nullptr));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"保存成功。", "办税人员信息有误。"}));
    EXPECT_TRUE(old->GetYXBZ());
    EXPECT_FALSE(Companies().Called("DeleteCompany"));
    EXPECT_FALSE(Companies().Called("SwitchCompany"));
    EXPECT_EQ(GetGlobalKjywrInfo()->GetKJYWRBM(), "OLD1");
}

TEST(ValidityDateTest, TheOpenEndShowsEmpty) {
    EXPECT_EQ(ValidityDateText("99999999"), "");
    EXPECT_EQ(ValidityDateText(""), "");
    EXPECT_EQ(ValidityDateText("20240701"), "2024-07-01");
}

TEST_F(CompanyFormsTest, OperatorStepChecksThenVerifiesAndTellsThePlatform) {
    TOperatorStep step(TOperatorStep::okWizard);
    EXPECT_FALSE(step.Save({"张三", "1381234567", "", ""}));
    EXPECT_EQ(Shown().back(), "请填写办税人员正确的11位手机号码（只能填写数字）。");
    EXPECT_EQ(step.Focus(), cfMobile);
    EXPECT_TRUE(Operator().Calls.empty());  // the wizard checks before it hands over
    Operator().VerifyField = "SJ";
    EXPECT_FALSE(step.Save({"张三", "13812345678", "", ""}));
    EXPECT_EQ(step.Focus(), cfMobile);
    EXPECT_EQ(Shown().back(), "办税人员信息有误。");
    Operator().VerifyField = "";
    EXPECT_TRUE(step.Save({" 张三 ", "13812345678", "0755-1", "深圳"}));
    EXPECT_EQ(Operator().XM, "张三");
    bool told = false;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords()) told = told || r.Kind.rfind("Platform.", 0) == 0;
    EXPECT_TRUE(told);
}

TEST_F(CompanyFormsTest, TheCollectorHandsOverFirstAndIsSkippedWithAName) {
    TOperatorStep collector(TOperatorStep::okCollector);
    EXPECT_FALSE(collector.Save({"李四", "", "", ""}));
    EXPECT_EQ(Shown().back(), "请输入手机号码。");
    EXPECT_EQ(Operator().XM, "李四");
    EXPECT_FALSE(OperatorCollectNeeded());
    Operator().XM.clear();
    EXPECT_TRUE(OperatorCollectNeeded());
}

TEST(WelcomeCounterTest, ClosesAfter180Ticks) {
    TWelcomeCounter counter;
    int ticks = 1;
    while (counter.Tick()) ++ticks;
    EXPECT_EQ(ticks, 180);
    EXPECT_EQ(counter.Text(), "已加载 18 %");
}

TEST(VersionTest, PartsCompareAsNumbers) {
    EXPECT_LT(CompareVersions("V3.0.99", "V3.0.181"), 0);
    EXPECT_LT(CompareVersions("V3.0.180", "V3.0.181"), 0);
    EXPECT_EQ(CompareVersions("V3.0.181", "V3.0.181"), 0);
    EXPECT_GT(CompareVersions("V3.1", "V3.0.181"), 0);
    EXPECT_LT(CompareVersions("", "V3.0.181"), 0);
}

TEST_F(CompanyFormsTest, BackupCountsAndThePlatformVersion) {
    EXPECT_EQ(CheckBackupCount("0"), "备份的数据需要大于0份，请修改");
    EXPECT_EQ(CheckBackupCount("x"), "备份的数据需要大于0份，请修改");
    EXPECT_EQ(CheckBackupCount("101"), "备份的数据不能大于100份，请修改");
    EXPECT_EQ(CheckBackupCount("100"), "");
    TBackupInput input;
    input.Folder = "/home/u/Tormavel/dataBackup/";
    TBackupStep step;
    input.Count = "101";
    EXPECT_FALSE(step.Save(input));
    input.Count = "10";
    install_->SetPlatformValue("PlatformVersion", "V3.0.180");
    GetGlobalUserConfig()->WriteValue("SysConfig", "DBBackupTip", "0");
    EXPECT_TRUE(step.Save(input));
    EXPECT_TRUE(kestrune::RecordedCalls().empty());
    EXPECT_EQ(GetGlobalUserConfig()->ReadValue("SysConfig", "DBBackupTip", ""), "0");
    install_->SetPlatformValue("PlatformVersion", "V3.0.1000");
    EXPECT_TRUE(step.Save(input));
    EXPECT_TRUE(Recorded("SetAutoDBSaveRestoreEx|Enable=1;HintWhenBak=0;BackupPath=/home/u/Tormavel/dataBackup/;"
                         "AutoDelete=1;SaveLastCnt=10"));
    EXPECT_EQ(GetGlobalUserConfig()->ReadValue("SysConfig", "DBBackupTip", ""), "1");
}

TEST_F(CompanyFormsTest, WithoutBackupTheQuestionDecides) {
    TBackupInput input;
    input.Enable = false;
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(TBackupStep().Save(input));
}

TEST(BackupFolderTest, LiesUnderTheHomeFolder) {
    const std::string folder = DefaultBackupFolder();
    EXPECT_NE(folder.find("/Tormavel/dataBackup/"), std::string::npos);
    EXPECT_EQ(folder.find(":\\"), std::string::npos);
}

// ----- the multi-company list -----

class CompanyMgrTest : public CompanyFormsTest {
protected:
    void SetUp() override {
        CompanyFormsTest::SetUp();
        a_ = Companies().Add("A001", "甲公司", 1, 2);
        b_ = Companies().Add("B002", "乙公司", 2, 0);
        c_ = Companies().Add("C003", "丙公司", 3, 1);
        auto states = IPtr<TFakeDeclareInfos>::Adopt(new TFakeDeclareInfos);
        states->Add(1, "---", 0);
        states->Add(2, "申报成功,无需缴款", 3);
        states->Add(3, "申报处理中", 1);
        Companies().States = states;
        logic_.Prepare(kLoginIdentity, "ShowDelete=1;");
        logic_.Refresh();
        logic_.LoadDeclareStates();
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> texts;
        for (int r = 0; r < logic_.RowCount(); ++r) texts.push_back(logic_.Text(r, column));
        return texts;
    }

    IPtr<IKjywrInfo> a_, b_, c_;
    TCompanyMgrLogic logic_;
};

TEST_F(CompanyMgrTest, RowsFollowTheDefaultOrderAndStatesSortByTheirRank) {
    EXPECT_EQ(Column(mcNumber), (std::vector<std::string>{"B002", "C003", "A001"}));
    EXPECT_EQ(Column(mcIndex), (std::vector<std::string>{"1", "2", "3"}));
    logic_.SortBy(mcComprehensive);
    EXPECT_EQ(Column(mcComprehensive), (std::vector<std::string>{"申报处理中", "申报成功,无需缴款", "---"}));
    logic_.SortBy(mcComprehensive);
    EXPECT_EQ(Column(mcComprehensive).front(), "---");
    EXPECT_TRUE(logic_.OrderChanged());
    const TCompanyMgrSummary s = logic_.Summary();
    EXPECT_EQ(s.TotalText(), "3");
    EXPECT_EQ(s.ComprehensiveText(), "1/3");
    EXPECT_FALSE(s.BusinessVisible);
    EXPECT_EQ(Column(mcBusiness), (std::vector<std::string>(3, "---")));
    EXPECT_TRUE(logic_.Look().DeleteVisible);
}

TEST_F(CompanyMgrTest, TheLoggedInCompanyIsNeverDeleted) {
    LogIn(b_.get());
    kvhost::QueueUIAnswer("1");
    logic_.Delete({0, 1});  // B002 logged in, C003
    EXPECT_EQ(Shown(), std::vector<std::string>{"不能删除当前登录的企业。"});
    EXPECT_TRUE(Companies().Called("DeleteCompany:C003:0:"));
    EXPECT_FALSE(Companies().Called("DeleteCompany:B002"));
    logic_.Delete({});
    EXPECT_EQ(Shown().back(), "请选择需要删除的企业。");
}

TEST_F(CompanyMgrTest, DeletingTheDataTooIsAskedOnceMore) {
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes;checked");
    kvhost::QueueUIAnswer("no");
    logic_.Delete({0});  // B002
    EXPECT_FALSE(Companies().Called("DeleteCompany:B002")) << "the warning's no keeps it";
    std::vector<std::string> asked;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == "AskYesNo") asked.push_back(r.Text);
    EXPECT_EQ(asked, std::vector<std::string>{"是否确定需要删除该单位全部数据？删除后数据将不可恢复，请谨慎操作！"});
    kvhost::QueueUIAnswer("yes;checked");
    kvhost::QueueUIAnswer("yes");
    logic_.Delete({0});
    EXPECT_TRUE(Companies().Called("DeleteCompany:B002:1:"));
}

TEST_F(CompanyMgrTest, ASearchMatchingNothingEmptiesTheGridAndLocksTheDefaultOrder) {
    logic_.SetSearch("ZZZ", "");
    EXPECT_EQ(logic_.RowCount(), 0);
    EXPECT_EQ(logic_.Summary().TotalText(), "0");
    EXPECT_FALSE(logic_.DefaultOrderEnabled());
    logic_.SetSearch("", " 乙");
    EXPECT_EQ(Column(mcNumber), std::vector<std::string>{"B002"});
    logic_.SetSearch(" ", "");
    EXPECT_TRUE(logic_.DefaultOrderEnabled());
    EXPECT_EQ(logic_.RowCount(), 3);
}

TEST_F(CompanyMgrTest, EnteringTheLoggedInCompanyAgainNeedsNoCheckUnlessNotInitialised) {
    LogIn(b_.get());
    EXPECT_EQ(logic_.Enter(0), TCompanyMgrLogic::enSame);
    EXPECT_TRUE(fakes_.Sbmm->Sets.empty());
    GetGlobalKjywrInfo()->SetBZ("UnLocalInit");
    // Online, no authorisation held and no password dialog: refused, the value restored.
    EXPECT_EQ(logic_.Enter(0), TCompanyMgrLogic::enStay);
    EXPECT_EQ(fakes_.Sbmm->Sets, (std::vector<std::string>{"", "saved-value"}));
    logic_.Prepare(kLoginOffline, "");
    EXPECT_EQ(logic_.Enter(1), TCompanyMgrLogic::enChosen);
}

TEST_F(CompanyMgrTest, AddingIsRefusedOfflineAndAtTheLimit) {
    logic_.Prepare(kLoginOffline, "");
    EXPECT_FALSE(logic_.MayAdd());
    EXPECT_EQ(Shown().back(),
              "当前为离线登录模式，请先在系统右上角点击【登录状态】切换到在线登录模式后再来执行此操作。");
    logic_.Prepare(kLoginIdentity, "");
    EXPECT_TRUE(logic_.MayAdd());  // this edition does not limit the companies
    EXPECT_EQ(CompanyLimitRefusal(3, true, 3), "为保证系统正常运行，最多可添加3户企业");
    EXPECT_EQ(CompanyLimitRefusal(2, true, 3), "");
    EXPECT_EQ(CompanyLimitRefusal(30, false, 3), "");
}

TEST_F(CompanyMgrTest, RemarkAndDefaultOrderGoThroughTheManager) {
    EXPECT_TRUE(logic_.SetRemark(0, "a=b;c"));
    EXPECT_TRUE(Companies().Called("UpdateCompany:B002:BZ=a&eq%b&lim%c"));
    EXPECT_EQ(b_->GetBZ(), "a=b;c");
    Companies().UpdateResult = -1;
    EXPECT_FALSE(logic_.SetRemark(0, "x"));
    EXPECT_EQ(b_->GetBZ(), "a=b;c");
    Companies().UpdateResult = 0;
    EXPECT_EQ(logic_.Move(2, -1), 1);
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(logic_.SaveDefaultOrder());
    EXPECT_TRUE(Companies().Called("UpdateCompany:A001:CINDEX=1"));
    EXPECT_FALSE(logic_.OrderChanged());
}

// ----- the company choice and the departments -----

TEST_F(CompanyFormsTest, AFailedCrossRegionQueryKeepsTheRows) {
    IPtr<IKjywrInfos> list = GetGlobalVars()->NewKjywrInfos();
    for (int i = 0; i < 3; ++i) {
        IPtr<IKjywrInfo> c = GetGlobalVars()->NewKjywrInfo();
        c->SetKJYWRMC("单位" + std::to_string(i));
        c->SetDJXH("1000" + std::to_string(i));
        c->SetZGSWJGMC(i == 2 ? "国家税务总局深圳市南山区税务局" : "国家税务总局深圳市福田区税务局");
        list->Add(c.get());
    }
    TSelectQYXXLogic logic;
    logic.Pick(list.get(), nullptr);
    ASSERT_EQ(logic.RowCount(), 3);
    EXPECT_EQ(logic.Text(2, ccAuthority), "深圳市南山区税务局");
    EXPECT_TRUE(logic.DoSearch("南山", ""));
    EXPECT_EQ(logic.RowCount(), 1);
    Companies().CrossResult = -1;
    Companies().Error = "跨区查询失败。";
    EXPECT_FALSE(logic.DoSearch("", "KQ-1"));
    EXPECT_EQ(logic.RowCount(), 1);
    EXPECT_EQ(Shown().back(), "跨区查询失败。");
    Companies().CrossResult = 0;
    Companies().CrossAnswer = R"({"data":[{"djxh":"10000"}]})";
    EXPECT_TRUE(logic.DoSearch("", "KQ-1"));
    ASSERT_EQ(logic.RowCount(), 1);
    EXPECT_EQ(logic.Row(0)->GetDJXH(), "10000");
    EXPECT_NE(Companies().Calls.back().find(R"("djxhList":["10000","10001","10002"])"), std::string::npos);
    EXPECT_FALSE(logic.Confirm(-1));
    EXPECT_EQ(Shown().back(), "请选择一家企业！");
}

TEST_F(CompanyFormsTest, ADepartmentNumberUsedUnderTheSameTaxNumberIsRefused) {
    IPtr<IKjywrInfo> one = Companies().Add("T001", "甲", 1), two = Companies().Add("t001", "甲", 2);
    for (IKjywrInfo* c : {one.get(), two.get()}) c->SetFBMSBBABZ(1), c->SetFBMSBSFQY(true);
    one->SetBMBH("101");
    TAddCompanyBMXXLogic logic(two);
    EXPECT_FALSE(logic.Save(true, " 101 ", "二部"));
    EXPECT_EQ(Shown().back(), "当前部门编号已被本企业使用，请输入其他部门编号。");
    EXPECT_TRUE(logic.NumberRefused());
    EXPECT_FALSE(logic.Save(true, kDeptNumberHint, ""));
    EXPECT_EQ(Shown().back(), "部门编号不能为空。");
    EXPECT_FALSE(logic.Save(true, "1001", ""));
    EXPECT_EQ(Shown().back(), "部门编号只能为三位以内的数字");
    EXPECT_TRUE(logic.Save(true, "102", kDeptNameHint));
    EXPECT_TRUE(Companies().Called("UpdateCompany:t001:BMBH=102;BMMC=;FBMSBSFQY=True"));
    EXPECT_TRUE(Companies().Called("RefreshAgent:t001:"));
    EXPECT_EQ(Shown().back(), "部门设置成功。");
    // The department's own number is no other department's: saved again.
    TAddCompanyBMXXLogic own(one);
    EXPECT_TRUE(own.Save(true, "101", "一部"));
    EXPECT_TRUE(Companies().Called("UpdateCompany:T001:BMBH=101;BMMC=一部;FBMSBSFQY=True"));
}

TEST_F(CompanyFormsTest, WithoutDepartmentsEnabledNoNumberIsCompared) {
    IPtr<IKjywrInfo> one = Companies().Add("T001", "甲", 1), two = Companies().Add("T001", "甲", 2);
    one->SetFBMSBBABZ(1), one->SetFBMSBSFQY(true), one->SetBMBH("101");
    EXPECT_TRUE(TAddCompanyBMXXLogic(two).Save(true, "101", "一部"));
}

TEST_F(CompanyFormsTest, TheLoggedInDepartmentNumberIsAlsoItsName) {
    IPtr<IKjywrInfo> c = Companies().Add("T001", "甲", 1);
    LogIn(c.get());
    EXPECT_FALSE(SaveLoggedInDeptNumber(kSetBMBHHint));
    EXPECT_EQ(Shown().back(), "部门编号不能为空。");
    EXPECT_FALSE(SaveLoggedInDeptNumber("12a"));
    EXPECT_EQ(Shown().back(), "部门编号只能为三位以内的数字");
    EXPECT_TRUE(SaveLoggedInDeptNumber(" 7 "));
    EXPECT_TRUE(Companies().Called("UpdateCompany:T001:BMBH=7;BMMC=7;FBMSBSFQY=1"));
}

TEST_F(CompanyFormsTest, TheCompanyViewWithoutDepartmentFilingKeepsTheNumberAndAsksNothing) {
    IPtr<IKjywrInfo> c = Companies().Add("T001", "甲", 1);
    c->SetBMBH("5");
    EXPECT_TRUE(SaveCompanyDeptNumber(*c, c->GetBMBH()));
    EXPECT_TRUE(Companies().Called("UpdateCompany:T001:BMBH=5;BMMC=5;FBMSBSFQY=1"));
    for (const kvhost::TUIRecord& r : kvhost::UIRecords()) EXPECT_NE(r.Kind, "AskYesNo");
}

// ----- the tool set -----

class ToolSetTest : public CompanyFormsTest {
protected:
    std::string Call(void (*entry)(intptr_t, intptr_t, TParamBuffer*), const std::string& text) {
        std::vector<char> buffer(text.begin(), text.end());
        buffer.resize(1024, '\0');
        TParamBuffer params{buffer.data(), uint32_t(buffer.size())};
        entry(0, 0, &params);
        return std::string(buffer.data());
    }
};

TEST_F(ToolSetTest, CheckAuthFindsTheAgentInAnyLetterCase) {
    Companies().Add("91440300ABC", "甲", 1);
    EXPECT_EQ(Call(&::CheckAuth, "KJYWRBM=NOPE;"), "KJYWRBM=NOPE;returncode=0;returnmsg=没有找到对应的企业。");
    EXPECT_TRUE(fakes_.Sbmm->Sets.empty());
    // Found; without a password dialog the check does not pass and the value comes back.
    EXPECT_EQ(Call(&::CheckAuth, "KJYWRBM=91440300abc;"), "KJYWRBM=91440300abc;returncode=0;returnmsg=校验不通过。");
    EXPECT_EQ(fakes_.Sbmm->Sets, (std::vector<std::string>{"", "saved-value"}));
}

TEST_F(ToolSetTest, APassedCheckKeepsTheManagersNewState) {
    Companies().Add("91440300ABC", "甲", 1);
    SetLoginAuthDialog([](TLoginAuthLogic& logic) { return logic.Company()->GetKJYWRBM() == "91440300ABC"; });
    EXPECT_EQ(Call(&::CheckAuth, "KJYWRBM=91440300ABC;"), "KJYWRBM=91440300ABC;returncode=1;returnmsg=校验通过。");
    EXPECT_EQ(fakes_.Sbmm->Sets, std::vector<std::string>{""});
    SetLoginAuthDialog(nullptr);
}

TEST_F(ToolSetTest, VisibilityAnswers) {
    install_->WriteFile("Platform.ini.tmp", "");
    GetBaseFuncs()->WriteIniString(install_->Root() + "Platform.ini", "Platform", "AppVerTypeCode", "10");
    EXPECT_EQ(Call(&::IsShowMutiCompany, ""), "ChannelCanVisible=0");
    GetBaseFuncs()->WriteIniString(install_->Root() + "Platform.ini", "Platform", "AppVerTypeCode", "11");
    EXPECT_EQ(Call(&::IsShowMutiCompany, "a=1;"), "a=1;ChannelCanVisible=1");
    std::filesystem::remove_all(GetPlatformManager()->GetRootPath() + "AppModules/VEZID");
    EXPECT_EQ(Call(&::CanSwitchVersionVisible, ""), "ChannelCanVisible=0");
    std::filesystem::create_directories(GetPlatformManager()->GetRootPath() + "AppModules/VEZID");
    EXPECT_EQ(Call(&::CanSwitchVersionVisible, ""), "ChannelCanVisible=1");
    std::filesystem::remove_all(GetPlatformManager()->GetRootPath() + "AppModules/VEZID");
    EXPECT_EQ(Call(&::ShowSCJY_CL, ""), "ChannelCanVisible=0");
}

// A selector that writes down that it was asked.
struct TCountingSelector : ICompanyMgrView {
    int Calls = 0;
    void Select(int, IPtr<IKjywrInfo>&) override { ++Calls; }
    void Select(uint8_t, IKjywrInfo*, IPtr<IKjywrInfo>&, const std::string&) override { ++Calls; }
};

// A main frame that refuses the selector.
class TRefusingFrame : public QWidget {
public:
    TRefusingFrame() { setObjectName("Tfrm_MainFrame"); }

protected:
    bool event(QEvent* e) override {
        if (TViewMessageEvent* m = TViewMessageEvent::Of(e)) {
            if (m->Msg == kMsgMayShowSelector) m->Result = kSelectorRefused;
            return true;
        }
        return QWidget::event(e);
    }
};

TEST_F(ToolSetTest, TheMainFrameRefusingTheSelectorStopsIt) {
    TCountingSelector selector;
    Companies().Selector = &selector;
    ShowMutilCompanyViewer(0, 0, nullptr);  // no main frame: the selector opens
    EXPECT_EQ(selector.Calls, 1);
    EXPECT_EQ(fakes_.Sbmm->Sets, std::vector<std::string>{"saved-value"});  // no switch: the value back
    TRefusingFrame frame;
    ShowMutilCompanyViewer(0, 0, nullptr);
    EXPECT_EQ(selector.Calls, 1);
}

// ----- the settings views -----

TEST_F(CompanyFormsTest, AMediumFileIsReadWithTheZipExtension) {
    TTaxInfoMgrLogic logic;
    EXPECT_FALSE(logic.DoSave(true));
    EXPECT_EQ(Shown().back(), "您没有选择导入文件！");
    const std::string base = install_->Root() + "data";
    logic.SetImportFile(base);
    EXPECT_FALSE(logic.DoSave(true));
    EXPECT_EQ(Shown().back(), "选定文件【" + base + ".zip】不存在。");
    install_->WriteFile("data.zip", "PK");
    IPtr<IKjywrInfo> c = Companies().Add("T001", "甲", 1);
    LogIn(c.get());
    EXPECT_TRUE(logic.DoSave(true));
    EXPECT_TRUE(Companies().Called("SaveCompany:MediaFile=" + base + ".zip"));
    EXPECT_EQ(MediumFilePath("x.ZIP"), "x.ZIP");
}

TEST_F(CompanyFormsTest, AFailedDownloadKeepsTheUpdateTime) {
    IPtr<IKjywrInfo> c = Companies().Add("T001", "甲", 1);
    c->SetGXSJ(TDateTime(45000.25));
    LogIn(c.get());
    Companies().SaveResult = -1;
    Companies().Error = "下载失败。";
    TTaxInfoMgrLogic logic;
    EXPECT_FALSE(logic.DoSave(false));
    EXPECT_EQ(GetGlobalKjywrInfo()->GetGXSJ().Value, 45000.25);
    EXPECT_EQ(Shown().back(), "下载失败。");
    EXPECT_TRUE(logic.Rows().empty());
}

TEST_F(CompanyFormsTest, ASecondUpdateChangesOnlyTheTimesAndALapsedFilingIsTold) {
    install_->InitHub();  // the operation log's database
    IPtr<IKjywrInfo> c = Companies().Add("T001", "甲", 1);
    c->SetFBMSBBABZ(1);
    LogIn(c.get());
    int told = 0;
    TTaxInfoMgrLogic logic;
    logic.DeptFilingLapsed = [&told] { ++told; };
    const char* const logged = "CZNR = '通过网络下载更新办税信息。' AND KJYWRID = 1";
    const int before = install_->Count("RZB", logged);
    ASSERT_TRUE(logic.DoSave(false));
    EXPECT_EQ(install_->Count("RZB", logged), before + 1) << "the operation log has the update";
    ASSERT_EQ(logic.Rows().size(), 9u);
    EXPECT_EQ(logic.Rows()[0].Name, "所得信息");
    EXPECT_EQ(logic.Rows()[0].Before, "");
    const std::string first = logic.Rows()[8].After;
    EXPECT_EQ(Shown().back(), "办税信息下载成功！");
    EXPECT_EQ(told, 0);
    Companies().SavedGXSJ = TDateTime(45001.5);
    Companies().SavedFBMSBBABZ = 0;
    ASSERT_TRUE(logic.DoSave(false));
    ASSERT_EQ(logic.Rows().size(), 9u);
    EXPECT_EQ(logic.Rows()[8].Name, "减免事项");
    EXPECT_EQ(logic.Rows()[8].Before, first);
    EXPECT_NE(logic.Rows()[8].After, first);
    EXPECT_EQ(told, 1);
}

TEST_F(CompanyFormsTest, TheDeclarerViewSavesOnlyChangesAndAlwaysTellsThePlatform) {
    Operator().XM = "张三", Operator().SJ = "13812345678";
    TDeclarerInfoLogic logic;
    EXPECT_FALSE(logic.Save({"张三", "13812345678", "", ""}));
    EXPECT_TRUE(kvhost::UIRecords().empty());
    EXPECT_FALSE(logic.Save({"张三", "1381234567a", "", ""}));
    EXPECT_EQ(Shown().back(), "手机号码包含非数值型字符。");
    Operator().VerifyField = "SJ";
    EXPECT_TRUE(logic.Save({"张三", "13812345679", "", ""}));
    EXPECT_EQ(Shown().back(), "办税人员信息有误。");
    EXPECT_EQ(std::count(Operator().Calls.begin(), Operator().Calls.end(), "Save"), 0);
    Operator().VerifyField = "";
    EXPECT_TRUE(logic.Save({"张三", "13812345679", "0755", ""}));
    EXPECT_EQ(Shown().back(), "保存成功。");
}

TEST_F(CompanyFormsTest, AnUpdateShowsTheReliefMenuByTheDictionaryAndTheSFZDGSMenuByTheCompany) {
    install_->WriteFile("menus.json",
                        R"({"menus":[{"caption":"申报","items":[{"caption":"减免事项","code":"M9300-30-00-00-00",)"
                        R"("module":"m","role":"relief"}]},{"caption":"汇总","code":"M9300-31-00-00-00","role":"zdgs",)"
                        R"("items":[{"caption":"汇总申报","code":"M9300-31-01-00-00","module":"m","role":"zdgs"}]}]})");
    std::string error;
    ASSERT_TRUE(kvhost::LoadMenuFile(install_->Root() + "menus.json", error)) << error;
    const auto visible = [](const std::string& code) {
        for (const kvhost::TMenuInfo& menu : kvhost::HostMenus())
            for (const kvhost::TMenuItemInfo& item : menu.Items)
                if (item.Code == code) return item.Visible;
        return false;
    };
    IPtr<IJMXXCodeDict> dict = GetCodeDictService()->GetJMXXCodeDict();
    ASSERT_TRUE(dict);
    IPtr<IKjywrInfo> c = Companies().Add("T001", "甲", 1);
    c->SetSFZDGS(false);
    UpdateMenusAfterUpdate(*c);
    EXPECT_EQ(visible("M9300-30-00-00-00"), !dict->GetValidJMSXDMList().empty());
    EXPECT_FALSE(visible("M9300-31-01-00-00"));
    c->SetSFZDGS(true);
    UpdateMenusAfterUpdate(*c);
    EXPECT_TRUE(visible("M9300-31-01-00-00"));
    // Without the gating menu the item stays as it is.
    install_->WriteFile("menus.json", R"({"menus":[{"caption":"汇总","items":[{"caption":"汇总申报",)"
                                      R"("code":"M9300-31-01-00-00","module":"m","role":"zdgs"}]}]})");
    ASSERT_TRUE(kvhost::LoadMenuFile(install_->Root() + "menus.json", error)) << error;
    c->SetSFZDGS(false);
    UpdateMenusAfterUpdate(*c);
    EXPECT_TRUE(visible("M9300-31-01-00-00"));
    GetMenuManager()->InitMenus("00");
}

}  // namespace
}  // namespace kv::test
