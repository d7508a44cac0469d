// Filing the YKYJ return and fetching its feedback, against the loopback
// simulator over real HTTP: what is sent, what the record's marks become
// on each kind of answer, and what a wrong answer leaves untouched.
#include <filesystem>

#include "DeclareFilingTestEnv.h"
#include "f_Base64.h"
#include "f_BaseFuncsIntf.h"
#include "f_IniFiles.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

TEST_F(DeclareFiling, MonthsBeforeSeptember2019AreRefusedBeforeAnyLock) {
    Month("201908");
    manager_->SetSDYF("201908");
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_TRUE(r);
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "系统当前不支持2019年8月及之前属期的申报表操作。");
    EXPECT_EQ(r->GetSBBZ(), 0);
    EXPECT_EQ(Shared("Force_Crypt"), "");
    EXPECT_TRUE(sim_.Received().empty());
    EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), -1) << "feedback is not offered to an unfiled return either";
}

TEST_F(DeclareFiling, RecordsOfAnotherKindOrWithoutTheActionAreRefused) {
    EXPECT_EQ(manager_->Declare(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
    IPtr<TARU_DeclareInfo> plain = New<TARU_DeclareInfo>();
    plain->SetSDYF("201910");
    EXPECT_EQ(manager_->Declare(plain.get(), nullptr), -1);
    EXPECT_EQ(Error(), "参数异常。");
    IPtr<IARU_DeclareInfo> r = Record();
    r->SetSBBZ(2);
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "当前申报记录不可执行申报操作。");
    EXPECT_TRUE(LogHas("不可执行【daDeclare】操作，当前可操作【daFeedback】"));
}

TEST_F(DeclareFiling, TheFilingCarriesThePeriodAndThePackage) {
    IPtr<IARU_DeclareInfo> r = Filed();
    EXPECT_EQ(Marks(*r), "2/5/0");
    EXPECT_EQ(r->GetStateText(), "申报处理中");
    EXPECT_EQ(Stored(), "2/5/0");
    EXPECT_EQ(Shared("Force_Crypt"), "") << "only while the filing runs";
    EXPECT_EQ(GetGlobalWorkState()->GetWorkState(), kWorkIdle);
    const std::string temp = GetGlobalSubAppInfo()->GetTempPath();
    EXPECT_TRUE(!fs::exists(temp) || fs::is_empty(temp)) << "the documents leave the temporary folder";
    const json body = LastBody("ND002");
    EXPECT_EQ(body["skssqq"], "2019-10-01");
    EXPECT_EQ(body["skssqz"], "2019-10-31");
    EXPECT_EQ(body["ywlxDm"], "A061005019");
    EXPECT_EQ(body["sblx"], "0");
    EXPECT_EQ(body["yblsh"], r->GetYBLSH());
    EXPECT_EQ(body["djxh"], kDjxh);
    std::string zip;
    ASSERT_TRUE(DecodeBase64(body["ywbw"].get<std::string>(), zip));
    const std::string zipFile = install_->AppFolder() + "filed.zip", folder = install_->AppFolder() + "filed";
    SaveStringToFile(zip, zipFile);
    std::string files;
    ASSERT_TRUE(GetGlobalBaseFuncs()->UnzipFile(zipFile, folder, files));
    EXPECT_TRUE(fs::exists(folder + "/TaxMLBd_A061005019.xml")) << files;
    // The peer read and kept what was sent.
    const json filed = taxsim::Filed(sim_, kDjxh, "yblsh", r->GetYBLSH());
    ASSERT_FALSE(filed.is_null());
    EXPECT_EQ(filed["mainForm"]["rows"].size(), 2u);
}

TEST_F(DeclareFiling, ARejectedFilingFreesTheRecordAndALostOneKeepsItLocked) {
    CalculatedWages("3000");
    IPtr<IARU_DeclareInfo> r = Record();
    Next({{"code", "ND002"}, {"result", "refused"}, {"text", "申报数据有误。"}});
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Marks(*r), "1/0/0");
    EXPECT_EQ(Stored(), "1/0/0");
    EXPECT_EQ(r->GetStateText(), "待申报");

    // A request the channel refuses to send is as good as refused.
    Actions("[ND002]\nHasBody=1\n");
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), kNoJsonUrlText);
    EXPECT_EQ(Marks(*r), "1/0/0");

    Actions("[ND002]\nJSONUrl=/dkdj/ND002\n");
    sim_.Stop();
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_EQ(Marks(*r), "2/5/0") << "the filing may have reached the tax office";
    EXPECT_EQ(Stored(), "2/5/0");
    EXPECT_EQ(r->GetStateText(), "申报处理中");
}

// A month that fails the checks before filing is neither locked nor sent.
TEST_F(DeclareFiling, AMonthFailingTheChecksIsRefusedWithItsReasons) {
    struct Case {
        const char* Label;
        const char* Change;  // SQL that spoils the calculated month
        const char* Reason;  // in the refusal
    };
    const Case cases[] = {
        {"uncalculated", "UPDATE ARU_YKYJ_GZXJB SET GXBZ = 1 WHERE NSRID = 'P2'", "以下人员工资薪金所得未计算税款："},
        {"a row written past the client", "UPDATE ARU_YKYJ_GZXJB SET WYID = 'P2-201910' WHERE NSRID = 'P2'",
         "数据非法修改，不能申报！"},
        {"an employee without wages",
         "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, ZRRDZDAH) VALUES "
         "(7, 'P3', '201', '110105194912310068', '王五', '156', 10, 0, '2019-01-01', 2, 'A3')",
         "以下1名人员未填写正常工资薪金所得，其中1名人员的证件类型为居民身份证"},
    };
    CalculatedWages("3000");
    for (const Case& c : cases) {
        install_->Exec(c.Change);
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        IPtr<IARU_DeclareInfo> r = Record();
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1) << c.Label;
        const std::string reason = manager_->GetLastError()->GetErrorCode() == 2
                                       ? GbkToUtf8(LoadStringFromFile(Error()))
                                       : Error();
        EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.Label << ": " << reason;
        EXPECT_EQ(Marks(*r), "0/0/0") << c.Label;
        EXPECT_EQ(Stored(), "0/0/0") << c.Label;
        EXPECT_TRUE(r->GetAllowedActions().Contains(daDeclare)) << c.Label;
        EXPECT_TRUE(LastBody("ND002").is_null()) << c.Label << ": the simulator saw no filing";
        // The month whole again.
        install_->Exec("DELETE FROM ARU_YKYJ_GZXJB");
        install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID = 'P3'");
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        CalculatedWages("3000");
    }
    IPtr<IARU_DeclareInfo> r = Record();
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
}

TEST_F(DeclareFiling, AReturnWithTextTheOfficeCannotReadIsNeverWritten) {
    // Taken in before such text was refused at the door: "张" and U+FFFE.
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    staff->GetNsrItem(staff->IndexOfNSRID("P1"))->SetXM("张\xEF\xBF\xBE");
    CalculatedWages("3000");
    IPtr<IARU_DeclareInfo> r = Record();
    EXPECT_EQ(manager_->Declare(r.get(), nullptr), -1);
    EXPECT_NE(Error().find("含有无法识别的字符"), std::string::npos) << Error();
    EXPECT_NE(Error().find("张\xEF\xBF\xBD"), std::string::npos) << "the text is shown readable: " << Error();
    EXPECT_EQ(Marks(*r), "1/0/0") << "nothing went out, so the return is fileable";
    EXPECT_TRUE(LastBody("ND002").is_null());
}

TEST_F(DeclareFiling, AcceptedFeedbackWithoutTaxToPayMarksThePaymentDone) {
    IPtr<IARU_DeclareInfo> r = Filed();
    Next({{"code", "ND003"}, {"result", "accepted"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/3/3");
    EXPECT_EQ(Stored(), "2/3/3");
    EXPECT_FALSE(r->GetSBLSH().empty());
    EXPECT_EQ(LastBody("ND003"), (json{{"djxh", kDjxh}, {"yblsh", r->GetYBLSH()}}));
    ASSERT_EQ(manager_->GetLastError()->GetErrorCode(), 2);
    EXPECT_EQ(GbkToUtf8(LoadStringFromFile(Error())),
              "“获取反馈”操作完成。\r\n申报反馈信息：" + r->GetSBFKXX() + "\r\n");
    EXPECT_EQ(r->GetStateText(), "申报成功,无需缴款");
    // The other process hears of the filed return once.
    TMemIniFile status;
    status.SetText(LoadStringFromFile(install_->File("Common/dkdjinfo.ini")));
    EXPECT_EQ(status.ReadSection(kAgentCode).size(), 1u);
}

TEST_F(DeclareFiling, FeedbackThatIsRefusedOrStillProcessing) {
    IPtr<IARU_DeclareInfo> r = Filed();
    Next({{"code", "ND003"}, {"result", "processing"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "2/5/0");
    EXPECT_FALSE(r->GetSBFKXX().empty()) << "the message of the peer is kept";

    Next({{"code", "ND003"}, {"result", "refused"}, {"text", "纳税人识别号有误。"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "1/4/0");
    EXPECT_EQ(r->GetSBFKXX(), "纳税人识别号有误。");
    EXPECT_EQ(r->GetStateText(), "申报失败");
    EXPECT_EQ(Stored(), "1/4/0");
}

TEST_F(DeclareFiling, AFailedFilingOfTheFeedbackEndsAsFailed) {
    IPtr<IARU_DeclareInfo> r = Filed();
    Next({{"code", "ND003"}, {"result", "failed"}, {"text", "申报失败：数据校验未通过。"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "1/4/0");
    EXPECT_EQ(r->GetSBFKXX(), "申报失败：数据校验未通过。");
}

struct TForeignAnswer {
    const char* name;
    json data;
};
void PrintTo(const TForeignAnswer& c, std::ostream* os) { *os << c.name; }

class DeclareFilingForeign : public DeclareFiling, public ::testing::WithParamInterface<TForeignAnswer> {};

TEST_P(DeclareFilingForeign, FeedbackOfAnotherRequestChangesNothing) {
    IPtr<IARU_DeclareInfo> r = Filed();
    Next({{"code", "ND003"}, {"result", "accepted"}, {"data", GetParam().data}});
    EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), -1);
    EXPECT_EQ(Error(), "反馈报文异常，数据校验不匹配。");
    EXPECT_EQ(Marks(*r), "2/5/0");
    EXPECT_EQ(Stored(), "2/5/0");
}

INSTANTIATE_TEST_SUITE_P(Answers, DeclareFilingForeign,
                         ::testing::Values(TForeignAnswer{"skssqz_on_the_30th", {{"skssqz", "2019-10-30"}}},
                                           TForeignAnswer{"other_period_start", {{"skssqq", "2019-09-01"}}},
                                           TForeignAnswer{"other_business", {{"ywlxDm", "A061005018"}}},
                                           TForeignAnswer{"other_request", {{"yblsh", "someone-else"}}},
                                           TForeignAnswer{"other_agent", {{"djxh", "10113302000000000000"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeclareFiling, AnAcceptedReturnIsRecheckedAndResetWhenTheOfficeDropsIt) {
    IPtr<IARU_DeclareInfo> r = Filed();
    Next({{"code", "ND003"}, {"result", "accepted"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    const std::string sblsh = r->GetSBLSH();

    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(LastBody("ND004"), (json{{"djxh", kDjxh}, {"bmbh", ""}, {"sblsh", sblsh}}));
    EXPECT_EQ(Marks(*r), "2/3/3") << "still in force";

    Next({{"code", "ND004"}, {"sbjlzt", "0"}});
    ASSERT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
    EXPECT_EQ(Marks(*r), "0/0/0");
    EXPECT_EQ(r->GetZFBZ(), -2);
    EXPECT_EQ(r->GetSBLSH(), "");
    EXPECT_EQ(r->GetYBLSH(), "");
    EXPECT_EQ(Stored(), "0/0/0");
}

}  // namespace
}  // namespace kv::test
