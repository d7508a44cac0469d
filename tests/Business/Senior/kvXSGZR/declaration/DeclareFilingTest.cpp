// Filing the XSGZR return and fetching its feedback against the loopback
// simulator over real HTTP, the simulator checking the package as strictly
// as the peer: what is sent, what the record's marks become on each kind
// of answer, and what a wrong or lost answer leaves.
#include <filesystem>

#include "TaxSimPackage.h"
#include "TaxSimTaxML.h"
#include "XSGZRDeclareTestEnv.h"
#include "f_BaseFuncsIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class XSGZRFiling : public XSGZRDeclare {
protected:
    IPtr<IARU_DeclareInfo> Filed() {
        AddRow({});
        AddRow({.Nsrid = "P2", .Xm = "李&四<>", .Zzhm = "110101199202022345", .Shares = 2000});
        IPtr<IARU_DeclareInfo> r = Record();
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        return r;
    }
    std::string MessageFile() {
        EXPECT_EQ(ErrorCode(), 2);
        return GbkToUtf8(LoadStringFromFile(Error()));
    }
};

TEST_F(XSGZRFiling, TheFilingCarriesTheReturnAloneAndThePeerAcceptsIt) {
    IPtr<IARU_DeclareInfo> r = Filed();
    EXPECT_EQ(Marks(*r), "2/5/0");
    EXPECT_EQ(StoredMarks(), "2/5/0");
    EXPECT_EQ(r->GetSYBZ(), 1) << "the server-cloud flag";
    EXPECT_EQ(r->GetQDSY(), 1);
    EXPECT_FALSE(r->GetYBLSH().empty());
    EXPECT_EQ(Shared("Force_Crypt"), "");

    const std::vector<json> filings = Bodies("ND002");
    ASSERT_EQ(filings.size(), 1u);
    const json& b = filings[0];
    EXPECT_EQ(b["sblx"], "0");
    EXPECT_EQ(b["ysblsh"], "");
    EXPECT_EQ(b["ywlxDm"], "A061005002");
    EXPECT_EQ(b["yblsh"], r->GetYBLSH());
    EXPECT_EQ(b["skssqq"], "2021-03-01");
    EXPECT_EQ(b["skssqz"], "2021-03-31");
    std::string zip, error;
    ASSERT_TRUE(taxsim::Base64Decode(b["ywbw"].get<std::string>(), zip));
    std::map<std::string, std::string> files;
    ASSERT_TRUE(taxsim::UnzipPackage(zip, files, error)) << error;
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, "TaxMLBd_BDA0610137.xml");

    const json filed = FiledReturn();
    ASSERT_FALSE(filed.is_null());
    EXPECT_EQ(filed["state"], "accepted") << filed["reason"];
    ASSERT_EQ(filed["mainForm"]["rows"].size(), 2u);
    EXPECT_EQ(filed["mainForm"]["rows"][1]["nsrxm"], "李&四<>");
    EXPECT_FALSE(fs::exists(hub_->GetSubAppInfo()->GetTempPath() + "TaxMLBd_BDA0610137.xml")) << "temp emptied";
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM RZB WHERE CZNR LIKE '%报表类别[限售股转让所得]：发送申报。'"), "1");

    // Accepted with tax to pay.
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/0");
    EXPECT_EQ(StoredMarks(), "2/3/0");
    EXPECT_EQ(r->GetSBLSH(), filed["sblsh"]);
    EXPECT_EQ(r->GetSBXH(), filed["sbxh"]);
    EXPECT_EQ(MessageFile().rfind("“获取反馈”操作完成。\r\n申报反馈信息：申报成功", 0), 0u);
    EXPECT_TRUE(manager_->IsDeclared());
    EXPECT_EQ(Bodies("ND003").size(), 1u);

    // Asked again, by the filing serial.
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    ASSERT_EQ(Bodies("ND004").size(), 1u);
    EXPECT_EQ(Bodies("ND004")[0]["sblsh"], r->GetSBLSH());
    EXPECT_EQ(Marks(*r), "2/3/0");
    // No status file of the platform is written for this return.
    EXPECT_FALSE(fs::exists(install_->File("Common/dkdjinfo.ini")));
}

TEST_F(XSGZRFiling, FeedbackAnswersSetTheMarksOrAreRefused) {
    IPtr<IARU_DeclareInfo> r = Filed();
    // Accepted, nothing to pay, in lower case.
    Next({{"code", "ND003"}, {"result", "accepted"}, {"data", {{"sfxyjk", "n"}}}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/3");
    EXPECT_EQ(StoredMarks(), "2/3/3");
}

TEST_F(XSGZRFiling, AFeedbackOfAnotherPeriodChangesNothing) {
    IPtr<IARU_DeclareInfo> r = Filed();
    Next({{"code", "ND003"}, {"result", "accepted"}, {"data", {{"skssqz", "2021-03-30"}}}});
    EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "反馈报文异常，数据校验不匹配。");
    EXPECT_EQ(Marks(*r), "2/5/0");
    EXPECT_EQ(StoredMarks(), "2/5/0");
    EXPECT_EQ(Stored("SBLSH"), "");

    Next({{"code", "ND003"}, {"result", "refused"}, {"text", "限售股数据有误。"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "1/4/0");
    EXPECT_EQ(r->GetSBFKXX(), "限售股数据有误。");
    EXPECT_EQ(r->GetStateText(), "申报失败");
}

TEST_F(XSGZRFiling, ARefusedFilingFreesTheRecordALostAnswerKeepsItLocked) {
    AddRow({});
    IPtr<IARU_DeclareInfo> r = Record();
    Next({{"code", "ND002"}, {"result", "refused"}, {"text", "申报数据有误。"}});
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "申报数据有误。");
    EXPECT_EQ(Marks(*r), "1/0/0");
    EXPECT_EQ(StoredMarks(), "1/0/0");

    sim_.Stop();
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Marks(*r), "2/5/0") << "the filing may have reached the tax office";
    EXPECT_EQ(StoredMarks(), "2/5/0");
    EXPECT_TRUE(FiledReturn().is_null());
}

TEST_F(XSGZRFiling, AMonthWhosePersonsAreNotAllSubmittedIsNotSent) {
    AddRow({.Nsrid = "P4", .Xm = "赵六", .Zzhm = "110101199404044567"});
    IPtr<IARU_DeclareInfo> r = Record();
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "您准备提交的申报表中，存在人员信息报送状态不是【报送成功】的人员，请先通过【人员信息采集】功能报送成功"
                       "后，再提交申报。");
    install_->Exec("DELETE FROM ARU_FLSD_XSGZRSDB");
    AddRow({.Nsrid = "P5", .Xm = "钱七", .Zzhm = "110101199505055678"});
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "存在人员信息采集后，从未报送成功过的人员，请从【人员信息采集】菜单进行【报送】和【获取反馈】。");
    EXPECT_EQ(Marks(*r), "1/0/0");
    EXPECT_TRUE(Bodies("ND002").empty());
}

}  // namespace
}  // namespace kv::test
