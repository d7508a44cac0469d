// The company manager over the registered companies, its login with and
// without the shell's login view, and the declaration states.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostApi.h"
#include "Login/LoginManagers.h"
#include "TestInstallation.h"
#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

class CompanyManager : public ::testing::Test {
protected:
    void SetUp() override {
        install_.InitHub();
        kvhost::ClearOnlineScript();
        kvhost::SetLoginCredential("");
        manager_ = GetDKDJCompanyManager();
        manager_->SetOnLogined(&CountLogin);
        logins_ = 0;
    }
    void TearDown() override {
        manager_->SetOnLogined(nullptr);
        manager_->SetLoginView(nullptr);
        kvhost::SetInteractiveLogin(false);
    }
    // A stored company of the code.
    IPtr<IKjywrInfo> Store(int id, const std::string& code) {
        install_.Exec(Format("INSERT INTO KJYWRXXB (KJYWRID, KJYWRBM, KJYWRMC, YXBZ, CINDEX) VALUES (%d, '%s', '%s', 1, %d)",
                             {id, code, "单位" + code, id}));
        return manager_->GetCompanies()->FindByKJYWRID(id);
    }
    std::string Error() { return manager_->GetErrorInfo()->GetErrorMsg(); }
    static int32_t CountLogin(int32_t) {
        ++logins_;
        return 0;
    }

    TTestInstallation install_;
    IPtr<IDKDJCompanyManager> manager_;
    static int logins_;
};
int CompanyManager::logins_ = 0;

TEST_F(CompanyManager, RegistersACompanyWithWhatTheTaxOfficeAnswers) {
    IPtr<IRegisterInfo> info = manager_->NewRegisterInfo();
    info->SetNSRSBH(" 91330200MA2H8REG1X ");
    info->SetNSRMC("注册测试有限公司");
    EXPECT_FALSE(manager_->RegisterCompany(info.get(), nullptr)) << "offline: the tax office is not asked";
    EXPECT_EQ(Error(), "当前为离线登录模式，请先在系统右上角点击【登录状态】切换到在线登录模式后再来执行此操作。");
    EXPECT_EQ(install_.Count("KJYWRXXB"), 0);

    kvhost::ScriptOnlineAnswer("RegisterCompany", 0, "DJXH=10113302000011112222;ZGSWJGMC=国家税务总局宁波市税务局");
    IPtr<IKjywrInfo> company = manager_->RegisterCompany(info.get(), nullptr);
    ASSERT_TRUE(company) << Error();
    EXPECT_GT(company->GetKJYWRID(), 0);
    IPtr<IKjywrInfo> stored = manager_->GetCompanies()->FindByKJYWRBM("91330200ma2h8reg1x");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetKJYWRMC(), "注册测试有限公司");
    EXPECT_EQ(stored->GetDJXH(), "10113302000011112222");
    EXPECT_EQ(stored->GetZGSWJGMC(), "国家税务总局宁波市税务局");

    kvhost::ScriptOnlineAnswer("RegisterCompany", 0, "");
    EXPECT_FALSE(manager_->RegisterCompany(info.get(), nullptr));
    EXPECT_NE(Error().find("已注册"), std::string::npos) << Error();
}

TEST_F(CompanyManager, UpdatesOnlyTheFieldsItMayWrite) {
    IPtr<IKjywrInfo> company = Store(3, "A3");
    ASSERT_TRUE(company);
    struct TCase {
        const char* Values;
        int Result;
    };
    for (const TCase c : {TCase{"BMBH=101;BMMC=财务部", 0}, TCase{"KJYWRMC=改名;BMBH=102", -1}, TCase{"", -1},
                          TCase{"bz=备注 1", 0}}) {
        EXPECT_EQ(manager_->UpdateCompany(company.get(), c.Values), c.Result) << c.Values;
    }
    EXPECT_EQ(install_.Value("SELECT BMBH || '|' || BMMC || '|' || KJYWRMC || '|' || BZ FROM KJYWRXXB WHERE KJYWRID=3"),
              "101|财务部|单位A3|备注 1");
    EXPECT_EQ(company->GetBMBH(), "101");
}

TEST_F(CompanyManager, AMediumFileOfTheCompanyUpdatesItsRegisteredData) {
    IPtr<IKjywrInfo> company = Store(4, "A4");
    ASSERT_TRUE(company);
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    // A zip of the medium entry with the text.
    const auto medium = [&](const std::string& name, const std::string& text) {
        const std::string folder = install_.Root() + name + "/";
        install_.WriteFile(name + "/" + kvhost::kMediumEntry, text);
        const std::string zip = install_.Root() + name + ".zip";
        EXPECT_TRUE(funcs->ZipFiles(folder + kvhost::kMediumEntry, zip));
        return "MediaFile=" + zip;
    };
    install_.WriteFile("plain.zip", "not a zip");
    const struct {
        std::string Params, Error;
    } refused[] = {
        {"MediaFile=" + install_.Root() + "plain.zip", "介质文件无法解压，请选择税务机关提供的办税信息文件。"},
        {medium("other", "KJYWRBM=B9;KJYWRMC=别家"), "介质文件不是扣缴义务人[A4]的办税信息。"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(manager_->SaveCompany(company.get(), c.Params, nullptr), -1) << c.Params;
        EXPECT_EQ(Error(), c.Error);
    }
    EXPECT_EQ(install_.Value("SELECT KJYWRMC FROM KJYWRXXB WHERE KJYWRID=4"), "单位A4");
    const TDateTime before = Now();
    ASSERT_EQ(manager_->SaveCompany(company.get(), medium("own", "KJYWRBM=a4;KJYWRID=99;KJYWRMC=新名称;FBMSBBABZ=1"),
                                    nullptr),
              0)
        << Error();
    EXPECT_EQ(company->GetKJYWRID(), 4);
    EXPECT_EQ(install_.Value("SELECT KJYWRMC || '|' || FBMSBBABZ FROM KJYWRXXB WHERE KJYWRID=4"), "新名称|1");
    EXPECT_GE(company->GetGXSJ().Value, before.Value - 1.0 / 86400);
    // Nothing unpacked stays behind.
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(GetGlobalSubAppInfo()->GetTempPath(), ec))
        EXPECT_EQ(e.path().filename().string().find("medium"), std::string::npos) << e.path();
}

TEST_F(CompanyManager, DeletingMarksInvalidOrRemovesTheDataOfThatCompanyOnly) {
    IPtr<IKjywrInfo> marked = Store(1, "A1");
    IPtr<IKjywrInfo> removed = Store(2, "A2");
    Store(5, "A5");
    install_.Exec("INSERT INTO RZB (KJYWRID, CZNR) VALUES (2, 'x'), (5, 'y')");
    EXPECT_TRUE(manager_->DeleteCompany(marked.get(), false, "YXBZ=0"));
    EXPECT_EQ(install_.Count("KJYWRXXB", "KJYWRID = 1"), 1) << "only marked";
    EXPECT_TRUE(manager_->DeleteCompany(removed.get(), true, ""));
    EXPECT_EQ(install_.Count("KJYWRXXB", "KJYWRID = 2"), 0);
    EXPECT_EQ(install_.Count("RZB"), 1);
    EXPECT_EQ(install_.Count("RZB", "KJYWRID = 5"), 1);
    IPtr<IKjywrInfos> left = manager_->GetCompanies();
    ASSERT_EQ(left->GetCount(), 1);
    EXPECT_EQ(left->GetKjywrInfo(0)->GetKJYWRBM(), "A5");
}

struct TSignInCase {
    const char* Name;
    const char* Mode;        // Platform.ini LoginMode
    const char* Credential;  // the host program's
    const char* Company;     // Platform.ini LoginCompany
    bool Ok;
    int State;
    const char* Agent;       // the current agent's code after it
    const char* Error;
};

class CompanySignIn : public CompanyManager, public ::testing::WithParamInterface<TSignInCase> {};

TEST_P(CompanySignIn, FollowsTheInstallation) {
    const TSignInCase& c = GetParam();
    Store(1, "A1");
    Store(2, "A2");
    install_.SetPlatformValue("LoginMode", c.Mode);
    install_.SetPlatformValue("LoginCompany", c.Company);
    install_.SetPlatformValue("LoginName", "王会计");
    kvhost::SetLoginCredential(c.Credential);
    EXPECT_EQ(manager_->Login(nullptr), c.Ok);
    EXPECT_NE(Error().find(c.Error), std::string::npos) << Error();
    EXPECT_EQ(logins_, c.Ok ? 1 : 0);
    if (!c.Ok) return;
    EXPECT_EQ(manager_->IsOnline(), c.State);
    EXPECT_EQ(GetGlobalKjywrInfo()->GetKJYWRBM(), c.Agent);
    EXPECT_EQ(GetIdentityManager()->GetToken(), c.Credential);
    EXPECT_EQ(GetSBMMManager()->GetToken(), c.Credential);
    EXPECT_EQ(GetIdentityManager()->GetIdentityName(), c.State ? "王会计" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Installations, CompanySignIn,
    ::testing::Values(TSignInCase{"OfflineFirstCompany", "", "", "", true, kLoginOffline, "A1", ""},
                      TSignInCase{"CredentialGoesOnline", "", "tok-1", "a2", true, kLoginIdentity, "A2", ""},
                      TSignInCase{"DeclarePassword", "3", "tok-3", "", true, kLoginDeclarePassword, "A1", ""},
                      TSignInCase{"OnlineWithoutCredential", "1", "", "", false, 0, "", "没有在线登录的凭据"},
                      TSignInCase{"UnknownMode", "9", "tok", "", false, 0, "", "登录方式[9]无效"},
                      TSignInCase{"UnregisteredCompany", "0", "", "NOPE", false, 0, "", "[NOPE]未注册"}),
    [](const ::testing::TestParamInfo<TSignInCase>& i) { return std::string(i.param.Name); });

// A login view that answers as told and notes its preset company.
class TScriptedLoginView : public ILoginView {
public:
    int Answer = 0;
    IPtr<IKjywrInfo> Gives;
    std::string PresetCode;
    int Shown = 0;
    bool ShowLongin(const std::string&) override { return Answer == 0; }
    int ShowLogin(IPtr<IKjywrInfo>& company, const std::string&) override {
        ++Shown;
        PresetCode = company ? company->GetKJYWRBM() : "";
        if (Answer == 0) company = Gives;
        return Answer;
    }
};

TEST_F(CompanyManager, TheLoginViewDecidesWhenOneIsSet) {
    TScriptedLoginView view;
    view.Gives = Store(2, "A2");
    manager_->SetLoginView(&view);
    kvhost::SetInteractiveLogin(true);  // a user sits at the screen
    EXPECT_TRUE(manager_->Login(nullptr));
    EXPECT_EQ(GetGlobalKjywrInfo()->GetKJYWRBM(), "A2");
    EXPECT_EQ(logins_, 1);
    view.Answer = -1;
    EXPECT_FALSE(manager_->Login(nullptr));
    EXPECT_EQ(logins_, 1);
}

TEST_F(CompanyManager, WithNoUserAtTheScreenTheViewIsNotShown) {
    TScriptedLoginView view;
    view.Gives = Store(2, "A2");
    manager_->SetLoginView(&view);
    manager_->Login(nullptr);
    EXPECT_EQ(view.Shown, 0) << "the installation's sign-in holds";
    EXPECT_EQ(kvhost::CurrentLoginView(), &view);
}

TEST_F(CompanyManager, ASwitchShowsTheLoginUnlessToldNotTo) {
    TScriptedLoginView view;
    IPtr<IKjywrInfo> a1 = Store(1, "A1");
    IPtr<IKjywrInfo> a2 = Store(2, "A2");
    view.Gives = a2;
    manager_->SetLoginView(&view);
    EXPECT_TRUE(manager_->SwitchCompany(a2.get(), "", nullptr));
    EXPECT_EQ(view.PresetCode, "A2");
    EXPECT_TRUE(manager_->SwitchCompany(a1.get(), "IgnoreLogin=1", nullptr));
    EXPECT_EQ(view.Shown, 1);
    EXPECT_EQ(GetGlobalKjywrInfo()->GetKJYWRBM(), "A1");
    IPtr<IKjywrInfo> stranger = GetGlobalVars()->NewKjywrInfo();
    stranger->SetKJYWRID(99);
    EXPECT_FALSE(manager_->SwitchCompany(stranger.get(), "IgnoreLogin=1", nullptr));
    EXPECT_EQ(GetGlobalKjywrInfo()->GetKJYWRBM(), "A1");
}

TEST_F(CompanyManager, DeclareStatesTellFiledReturnsOfTheMonth) {
    Store(1, "A1");
    Store(2, "A2");
    Store(3, "A3");
    const std::string month = GetGlobalSystemBusinessInfo()->GetSDYF();
    install_.Exec(Format("INSERT INTO ARU_YKYJ_SBZB (KJYWRID, SDYF, SBCS, SBBZ, SBFKBZ) VALUES "
                         "(1, '%s', 1, 2, 3), (2, '%s', 1, 2, 3), (2, '%s', 2, 1, 0)",
                         {month, month, month}));
    IPtr<ICompanyDeclareInfos> states = manager_->GetDeclareStates();
    ASSERT_TRUE(states);
    EXPECT_EQ(states->FindByKJYWRID(1)->GetStatusCode(), 3);
    EXPECT_EQ(states->FindByKJYWRID(2)->GetStatusCode(), 1) << "the latest filing counts";
    EXPECT_EQ(states->FindByKJYWRID(3)->GetStatusCode(), 0);
    EXPECT_EQ(states->FindByKJYWRID(3)->GetStatusText(), "未申报");
    EXPECT_FALSE(states->FindByKJYWRID(4));
}

TEST_F(CompanyManager, BusinessOperationStatesAreThoseOfEachCompanysLatestPeriod) {
    for (int id : {1, 2, 3, 4}) Store(id, "A" + IntToStr(id));
    install_.Exec(
        "INSERT INTO ARU_SCJY_SBZB (KJYWRID, NSRID, SKSSQQ, SKSSQZ, BBLB, SBZT) VALUES "
        "(1, 'n1', '2026-01-01', '2026-03-31', 1, 4), (1, 'n2', '2026-01-01', '2026-03-31', 1, 4),"
        "(2, 'n1', '2026-01-01', '2026-03-31', 1, 4), (2, 'n2', '2026-01-01', '2026-03-31', 1, 1),"
        "(3, 'n1', '2026-01-01', '2026-03-31', 1, 1), (3, 'n1', '2026-04-01', '2026-06-30', 1, 2)");
    IPtr<ICompanyDeclareInfos> states = SCJYDecFeedManager()->LoadCompanyDeclareInfos(nullptr);
    ASSERT_TRUE(states);
    struct TCase {
        int Id, Code;
        const char* Text;
    };
    for (const TCase c : {TCase{1, 4, "申报成功"}, TCase{2, 1, "未申报"}, TCase{3, 2, "申报中"}, TCase{4, 0, "未申报"}}) {
        IPtr<ICompanyDeclareInfo> state = states->FindByKJYWRID(c.Id);
        ASSERT_TRUE(state) << c.Id;
        EXPECT_EQ(state->GetStatusCode(), c.Code) << c.Id;
        EXPECT_EQ(state->GetStatusText(), c.Text) << c.Id;
    }
}

}  // namespace
}  // namespace kv::test
