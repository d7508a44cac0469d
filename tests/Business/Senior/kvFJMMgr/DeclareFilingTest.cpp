// Filing the non-resident return and fetching its feedback against the
// loopback simulator over real HTTP, the simulator checking the package as
// strictly as the peer: what is sent, what the record's marks become, the
// status broadcast another process sees, and what a refused, lost or
// foreign answer leaves.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "FJMDeclareTestEnv.h"
#include "TaxSimPackage.h"
#include "f_BaseFuncsIntf.h"
#include "f_IniFiles.h"
#include "f_NamedEvent.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class FJMFiling : public FJMFilingTest {
protected:
    IPtr<IARU_DeclareInfo> Filed() {
        AddRow({});
        AddRow({.Labour = false, .Nsrid = "P2", .Sdxm = "0701", .Sre = "500", .Ynse = "100", .Ybtse = "100"});
        IPtr<IARU_DeclareInfo> r = Record();
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        return r;
    }
    std::string MessageFile() {
        EXPECT_EQ(ErrorCode(), 2);
        return GbkToUtf8(LoadStringFromFile(Error()));
    }
    // The broadcasts of the agent, undone by the inverse transform.
    std::vector<json> Broadcasts() {
        std::vector<json> out;
        const std::string file = install_->File("Common/dkdjinfo.ini");
        if (!fs::exists(file)) return out;
        TMemIniFile ini;
        ini.SetText(LoadStringFromFile(file));
        for (const std::string& key : ini.ReadSection(kAgentCode)) {
            std::string text;
            EXPECT_TRUE(GetBaseFuncs()->DecodeStatusText(ini.ReadString(kAgentCode, key, ""), text));
            out.push_back(json::parse(text));
        }
        return out;
    }
    TNamedEvent Event() { return TNamedEvent("DS_SB_STATUS_CHANGED_2019", install_->File("Common/")); }
};

TEST_F(FJMFiling, TheFilingCarriesTheMainDocumentAndTheAcceptedReturnIsBroadcast) {
    IPtr<IARU_DeclareInfo> r = Filed();
    EXPECT_EQ(Marks(*r), "2/5/0");
    EXPECT_EQ(StoredMarks(), "2/5/0");
    EXPECT_EQ(r->GetQDSY(), 1);
    EXPECT_EQ(Shared("Force_Crypt"), "");

    const std::vector<json> filings = Bodies("ND002");
    ASSERT_EQ(filings.size(), 1u);
    EXPECT_EQ(filings[0]["ywlxDm"], "A061005020");
    EXPECT_EQ(filings[0]["sblx"], "0");
    EXPECT_EQ(filings[0]["yblsh"], r->GetYBLSH());
    std::string zip, error;
    ASSERT_TRUE(taxsim::Base64Decode(filings[0]["ywbw"].get<std::string>(), zip));
    std::map<std::string, std::string> files;
    ASSERT_TRUE(taxsim::UnzipPackage(zip, files, error)) << error;
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, "TaxMLBd_A061005020.xml");

    const json filed = FiledReturn();
    ASSERT_FALSE(filed.is_null());
    EXPECT_EQ(filed["state"], "accepted") << filed["reason"];
    ASSERT_EQ(filed["mainForm"]["rows"].size(), 2u);
    EXPECT_EQ(filed["mainForm"]["rows"][0]["fy"], "0") << "a labour row carries its fee";
    EXPECT_FALSE(fs::exists(hub_->GetSubAppInfo()->GetTempPath() + "TaxMLBd_A061005020.xml")) << "temp emptied";
    EXPECT_EQ(install_->Count("RZB", "CZNR LIKE 'ID[7]%报表类别[综合所得非居民代扣代缴]：发送申报。'"), 1);
    EXPECT_TRUE(Broadcasts().empty()) << "not accepted yet";

    // Accepted with tax to pay; another process waits for the event.
    ASSERT_TRUE(Event().Create());
    const pid_t waiter = ::fork();
    if (waiter == 0) ::_exit(Event().Wait(60000) ? 0 : 1);
    Next({{"code", "ND003"}, {"result", "accepted"}, {"data", {{"sfxyjk", "Y"}}}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    int status = 0;
    ::waitpid(waiter, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the waiting process saw the event";
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(StoredMarks(), "2/3/0");
    EXPECT_EQ(r->GetSBLSH(), filed["sblsh"]);
    EXPECT_EQ(MessageFile().rfind("“获取反馈”操作完成。\r\n申报反馈信息：申报成功", 0), 0u);
    EXPECT_EQ(install_->Count("RZB", "CZNR LIKE 'ID[7]%报表类别[综合所得非居民代扣代缴]：获取反馈。'"), 1);
    const std::vector<json> sent = Broadcasts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["bblb"], "3");
    EXPECT_EQ(sent[0]["batchNumber"], r->GetWYSBH());
    EXPECT_EQ(sent[0]["sdyf"], "202103");

    // Asked again, by the filing serial: the return stands, nothing new is told.
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(Sent("ND004"), 1);
    EXPECT_EQ(Bodies("ND004")[0]["sblsh"], r->GetSBLSH());
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(Broadcasts().size(), 1u);
}

TEST_F(FJMFiling, ARefusedFilingFreesTheRecordALostAnswerKeepsItLocked) {
    AddRow({});
    IPtr<IARU_DeclareInfo> r = Record();
    Next({{"code", "ND002"}, {"result", "refused"}, {"text", "申报数据有误。"}});
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "申报数据有误。");
    EXPECT_EQ(Marks(*r), "1/0/0");
    EXPECT_EQ(StoredMarks(), "1/0/0");
    EXPECT_EQ(Stored("SBSJ"), "0100-01-01 00:00:00") << "the empty date";

    sim_.Stop();
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Marks(*r), "2/5/0") << "the filing may have reached the tax office";
    EXPECT_EQ(StoredMarks(), "2/5/0");
}

TEST_F(FJMFiling, ADocumentThatCannotBeWrittenIsNotSent) {
    AddRow({.Sl = "0"});
    IPtr<IARU_DeclareInfo> r = Record();
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。");
    EXPECT_EQ(Marks(*r), "1/0/0");
    EXPECT_EQ(StoredMarks(), "1/0/0");
    EXPECT_EQ(Sent("ND002"), 0);
}

TEST_F(FJMFiling, AFeedbackOfAnotherMonthChangesNothingARefusalFreesTheRecord) {
    IPtr<IARU_DeclareInfo> r = Filed();
    Next({{"code", "ND003"}, {"result", "accepted"}, {"data", {{"skssqq", "2021-02-01"}}}});
    EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "反馈报文异常，数据校验不匹配。");
    EXPECT_EQ(Marks(*r), "2/5/0");
    EXPECT_EQ(StoredMarks(), "2/5/0");
    EXPECT_EQ(Stored("SBLSH"), "");

    Next({{"code", "ND003"}, {"result", "refused"}, {"text", "非居民数据有误。"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "1/4/0");
    EXPECT_EQ(r->GetSBFKXX(), "非居民数据有误。");
}

TEST_F(FJMFiling, TheOperationsRefuseAMissingForeignOrEarlyRecord) {
    EXPECT_EQ(manager_->Declare(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
    IPtr<TARU_DeclareInfo> other = New<TARU_DeclareInfo>();
    EXPECT_EQ(manager_->FeedBack(other.get(), nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
    EXPECT_TRUE(LogHas("TFJMDeclareManager.Declare ADeclareInfo ADeclareInfo未实现非居民代扣代缴申报信息类型。"));
    EXPECT_EQ(manager_->InvalidDeclare(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "作废申报参数异常。");
    EXPECT_EQ(manager_->StartAmend(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "启动更正参数异常，请联系主管税务机关。");

    IPtr<IARU_DeclareInfo> r = Record();
    EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前申报记录不能执行获取反馈操作。");
    EXPECT_EQ(manager_->InvalidDeclare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前申报记录不可执行作废操作。");
    EXPECT_EQ(manager_->RevokeAmend(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前所得月份申报数据不可执行撤销更正操作。");
    r->SetSDYF("201908");
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "系统当前不支持2019年8月及之前属期的申报表操作。");
    EXPECT_EQ(manager_->GetTaxPaymentResult(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "系统当前不支持2019年8月及之前属期的申报表操作。");
    EXPECT_EQ(Sent("ND002") + Sent("NM002"), 0);
}

TEST_F(FJMFiling, APersonNeverSubmittedStopsTheCheckBeforeFiling) {
    AddRow({});
    EXPECT_TRUE(manager_->CanDeclare());
    EXPECT_EQ(ErrorCode(), 1);
    EXPECT_EQ(Error(), "{}");
    EXPECT_EQ(manager_->CanDeclare(nullptr, "whatever"), 0);
    AddRow({.Labour = false, .Nsrid = "P5", .Sdxm = "0701"});
    EXPECT_FALSE(manager_->CanDeclare());
    EXPECT_EQ(Error(), "存在人员信息采集后，从未报送成功过的人员，请从【人员信息采集】菜单进行【报送】和【获取反馈】。");
    EXPECT_EQ(manager_->CanDeclare(nullptr, ""), -1);
}

}  // namespace
}  // namespace kv::test
