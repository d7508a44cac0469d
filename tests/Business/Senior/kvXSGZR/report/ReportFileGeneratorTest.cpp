// The XSGZR return and certificate request as the generator writes them:
// read by xmllint and by the simulator's checks of the peer, names and
// texts that need escaping or lie outside GBK, rows of pseudo-persons, the
// certificate lines, the limit of the totals and the illegal rate.
#include <cstdlib>
#include <filesystem>

#include "TaxSimTaxML.h"
#include "XSGZRDeclareTestEnv.h"
#include "f_ARU_XSGZR_ReportFileGenerator.h"
#include "f_SysConfigIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class XSGZRReport : public XSGZRDeclare {
protected:
    IPtr<IARU_XSGZR_DeclareInfo> RecordWith(int sybz) {
        IPtr<IARU_DeclareInfo> r = Record();
        if (!r) return nullptr;
        r->SetSYBZ(sybz);
        return Supports<IARU_XSGZR_DeclareInfo>(r);
    }
    // The documents of the package, by name.
    bool Generate(int sybz, TReportFileGenerator& generator) {
        IPtr<IStringList> files = GetListService()->NewStringList();
        const bool done = generator.GenerateReportFile(RecordWith(sybz).get(), files.get(), nullptr);
        if (done) {
            EXPECT_EQ(files->Count(), 1);
            EXPECT_TRUE(fs::exists(files->Get(0)));
        }
        return done;
    }
    static bool XmllintReads(const std::string& path) {
        return std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()) == 0;
    }
    taxsim::TFilingKeys Keys() const {
        return {kDjxh, kAgentCode, "0", "", "2021-03-01", "2021-03-31"};
    }
    using XSGZRDeclare::Error;
    std::string Error(TReportFileGenerator& g) { return g.GetLastError()->GetErrorMsg(); }
};

TEST_F(XSGZRReport, TheReturnIsReadByXmllintAndThePeerWithEveryTextAsWritten) {
    const std::string outsideGbk = "\xF0\xA0\x80\x80\xE6\x9E\x97";  // U+20000 and 林
    AddRow({.Xm = "甲&乙<丙>"});
    AddRow({.Nsrid = "P2", .Xm = outsideGbk, .Zzhm = "110101199202022345", .Shares = 3000});
    // A row of a pseudo-person: no staff record behind it.
    AddRow({.Nsrid = "NCXYS", .Xm = "农村信用社", .Zzlx = "201", .Zzhm = "NCXYS0000000000", .Shares = 10});
    TReportFileGenerator generator;
    ASSERT_TRUE(Generate(1, generator)) << Error(generator);
    ASSERT_EQ(generator.ReportFiles().size(), 1u) << "SYBZ 1: the return alone";
    const std::string path = generator.ReportFiles()[0];
    EXPECT_EQ(fs::path(path).filename(), "TaxMLBd_BDA0610137.xml");
    EXPECT_TRUE(XmllintReads(path));

    const std::string xml = LoadStringFromFile(path);
    taxsim::TXsgzrFacts facts;
    std::string reason;
    EXPECT_TRUE(taxsim::CheckXsgzrReturn(xml, Keys(), facts, reason)) << reason;
    EXPECT_EQ(facts.Rows, 3u) << "kjrs and the lines count the pseudo-person too";
    const json doc = taxsim::XsgzrReturnJson(xml);
    ASSERT_EQ(doc["rows"].size(), 3u);
    EXPECT_EQ(doc["rows"][0]["nsrxm"], "甲&乙<丙>");
    EXPECT_EQ(doc["rows"][1]["nsrxm"], outsideGbk);
    EXPECT_EQ(doc["rows"][0]["gpmc"], "测试&股份");
    EXPECT_EQ(doc["rows"][0]["nsrsbh"], "S1");
    EXPECT_EQ(doc["rows"][0]["zrrdah"], "A1");
    EXPECT_EQ(doc["rows"][0]["mgjsjg"], "10.500000");
    EXPECT_EQ(doc["rows"][0]["sl1"], "0.2");
    EXPECT_EQ(doc["rows"][2]["nsrsbh"], "");
    EXPECT_EQ(doc["head"]["kjrs"], "3");
    EXPECT_EQ(doc["head"]["jbrxm"], "王会计") << "the identity login's name";
    EXPECT_EQ(doc["totals"]["kjsehj"], "7157.85");
    EXPECT_EQ(xml.find("[xm"), std::string::npos) << "no name placeholders";
}

// The return carries the row's figures: without an original value 15 % of
// the income for it and the fees, the fees entered shown beside it; with one
// the value and the fees. The peer refuses a subtotal that follows neither.
TEST_F(XSGZRReport, TheSubtotalIsTheDeemedShareOrTheValueAndTheFees) {
    AddRow({.Hlsf = "500"});
    AddRow({.Nsrid = "P2", .Xm = "李四", .Zzhm = "110101199202022345", .Xsgyz = "3000", .Hlsf = "200"});
    TReportFileGenerator generator;
    ASSERT_TRUE(Generate(1, generator)) << Error(generator);
    const std::string xml = LoadStringFromFile(generator.ReportFiles()[0]);
    taxsim::TXsgzrFacts facts;
    std::string reason;
    EXPECT_TRUE(taxsim::CheckXsgzrReturn(xml, Keys(), facts, reason)) << reason;
    const json doc = taxsim::XsgzrReturnJson(xml);
    ASSERT_EQ(doc["rows"].size(), 2u);
    const std::pair<const char*, const char*> expected[2][3] = {
        {{"xj", "1575.00"}, {"xsgyz", "0.00"}, {"hlsf", "500.00"}},
        {{"xj", "3200.00"}, {"xsgyz", "3000.00"}, {"hlsf", "200.00"}}};
    for (size_t r = 0; r < 2; ++r)
        for (const auto& [name, value] : expected[r]) EXPECT_EQ(doc["rows"][r][name], value) << r << " " << name;

    install_->Exec("UPDATE ARU_FLSD_XSGZRSDB SET YZSFHJ = 1575 WHERE NSRID = 'P2'");
    TReportFileGenerator again;
    ASSERT_TRUE(Generate(1, again)) << Error(again);
    EXPECT_FALSE(taxsim::CheckXsgzrReturn(LoadStringFromFile(again.ReportFiles()[0]), Keys(), facts, reason));
    EXPECT_NE(reason.find("与限售股原值加合理税费不一致"), std::string::npos) << reason;
}

TEST_F(XSGZRReport, WithSYBZ0TheCertificateRequestJoinsTheReturn) {
    AddRow({});
    AddRow({.Nsrid = "P2", .Xm = "李四", .Zzhm = "110101199202022345", .Shares = 2000});
    TReportFileGenerator generator;
    ASSERT_TRUE(Generate(0, generator)) << Error(generator);
    ASSERT_EQ(generator.ReportFiles().size(), 2u);
    const std::string certificate = generator.ReportFiles()[1];
    EXPECT_EQ(fs::path(certificate).filename(), "TaxML_I_GS_SB_010_Request.xml");
    EXPECT_TRUE(XmllintReads(certificate));
    taxsim::TXsgzrFacts facts;
    std::string reason;
    ASSERT_TRUE(taxsim::CheckXsgzrReturn(LoadStringFromFile(generator.ReportFiles()[0]), Keys(), facts, reason))
        << reason;
    size_t lines = 0;
    EXPECT_TRUE(taxsim::CheckCertificate(LoadStringFromFile(certificate), Keys(), facts, lines, reason)) << reason;
    const json rows = taxsim::CertificateJson(LoadStringFromFile(certificate))["rows"];
    ASSERT_EQ(rows.size(), 1u) << "one levy item, rate and registration type: one line";
    EXPECT_EQ(rows[0]["zfsrrc"], "2");
    EXPECT_EQ(rows[0]["kjskrc"], "2");
    EXPECT_EQ(rows[0]["sre"], "31500");
    EXPECT_EQ(rows[0]["ynse"], "5355");
    EXPECT_EQ(rows[0]["yjse"], "0");
    EXPECT_EQ(rows[0]["sl1"], "0.2");
    EXPECT_EQ(rows[0]["yzpzzlDm"], "BDA0610137");
}

TEST_F(XSGZRReport, IncomeItemsOfOneLevyCodeRateAndRegistrationTypeMakeOneLine) {
    AddRow({.Sdxm = "0800"});
    AddRow({.Nsrid = "P2", .Xm = "李四", .Zzhm = "110101199202022345", .Shares = 2000, .Sdxm = "0899"});
    TReportFileGenerator generator;
    ASSERT_TRUE(Generate(0, generator)) << Error(generator);
    const json rows = taxsim::CertificateJson(LoadStringFromFile(generator.ReportFiles()[1]))["rows"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["zspmDm"], "101060899");
    EXPECT_EQ(rows[0]["zfsrrc"], "2");
    EXPECT_EQ(rows[0]["ynse"], "5355");
}

TEST_F(XSGZRReport, ZeroIncomeLinesLeftOutStillLeaveTheLastLine) {
    ASSERT_TRUE(hub_->GetSubAppInfo()->WriteSysConfigValue("SysConfig", "KICKOUTZEROINCOME", "1"));
    hub_->GetSysConfig()->Init("", "");
    ASSERT_TRUE(hub_->GetSysConfig()->GetisKickOutZeroIncome());
    AddRow({.Sre = "0", .Yzsfhj = "0", .Ynssde = "0", .Ynse = "0"});
    AddRow({.Nsrid = "P2", .Xm = "李四", .Zzlx = "208", .Zzhm = "H12345678", .Sre = "0", .Yzsfhj = "0",
            .Ynssde = "0", .Ynse = "0"});
    TReportFileGenerator generator;
    Generate(0, generator);
    ASSERT_EQ(generator.ReportFiles().size(), 2u) << Error(generator);
    const json rows = taxsim::CertificateJson(LoadStringFromFile(generator.ReportFiles()[1]))["rows"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["xh"], "1");
}

TEST_F(XSGZRReport, AMonthWithoutCertificateLinesIsNotPackaged) {
    IPtr<IARU_DeclareInfo> made = manager_->NewDeclareInfo();
    made->SetKJYWRID(7);
    made->SetSDYF("202103");
    TReportFileGenerator generator;
    IPtr<IStringList> files = GetListService()->NewStringList();
    EXPECT_FALSE(generator.GenerateReportFile(Supports<IARU_XSGZR_DeclareInfo>(made).get(), files.get(), nullptr));
    EXPECT_EQ(Error(generator), "统计应征凭证信息失败。原因：没有统计到有效的数据。");
    EXPECT_EQ(files->Count(), 0);
}

TEST_F(XSGZRReport, TotalsAboveTheLimitAreRefusedExactlyTheLimitPasses) {
    AddRow({.Sre = "9999999999999", .Yzsfhj = "9999999999999", .Ynssde = "0", .Ynse = "0"});
    AddRow({.Nsrid = "P2", .Xm = "李四", .Zzhm = "110101199202022345", .Sre = "1", .Yzsfhj = "0.9999",
            .Ynssde = "0", .Ynse = "0"});
    {
        TReportFileGenerator generator;
        EXPECT_TRUE(Generate(1, generator)) << Error(generator);
    }
    AddRow({.Nsrid = "P2", .Xm = "李四", .Zzhm = "110101199202022345", .Sre = "1", .Yzsfhj = "0.0001",
            .Ynssde = "0", .Ynse = "0"});
    manager_->ReSet();
    TReportFileGenerator generator;
    EXPECT_FALSE(Generate(1, generator));
    EXPECT_EQ(Error(generator),
              "当前月份【限售股转让所得报告表】【小计项】合计值超上限，本系统暂不支持申报，请至税局办税服务厅处理。");
    EXPECT_FALSE(fs::exists(hub_->GetSubAppInfo()->GetTempPath() + "TaxMLBd_BDA0610137.xml")) << "no file";
}

TEST_F(XSGZRReport, ARowWithoutRateOrIdentityStopsTheReturn) {
    AddRow({.Sl = "0"});
    TReportFileGenerator generator;
    EXPECT_FALSE(Generate(1, generator));
    EXPECT_EQ(Error(generator), "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。");

    install_->Exec("UPDATE ARU_FLSD_XSGZRSDB SET SL = 20, ZZHM = ''");
    manager_->ReSet();
    TReportFileGenerator second;
    EXPECT_FALSE(Generate(1, second));
    EXPECT_EQ(Error(second), "存在异常数据，请联系主管税务机关。");
}

TEST_F(XSGZRReport, TheQueryFileIsSealedUnderTheFilingSerial) {
    AddRow({});
    IPtr<IARU_DeclareInfo> r = Record();
    r->SetSBLSH("1202103000123");
    std::string file;
    ASSERT_TRUE(manager_->GenerateQueryFile(r.get(), file, 0)) << Error();
    EXPECT_EQ(file, hub_->GetSubAppInfo()->GetQueryDataPath() + "1202103000123.dat");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(hub_->GetSubAppInfo()->GetTempPath() + "TaxMLBd_BDA0610137.xml"));
}

}  // namespace
}  // namespace kv::test
