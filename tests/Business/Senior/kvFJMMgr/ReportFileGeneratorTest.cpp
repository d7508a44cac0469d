// The non-resident return's main document as the generator writes it: read
// by xmllint and by the simulator's checks of the peer, the columns of the
// two income tables, texts that need escaping or lie outside GBK, the rows
// of a virtual taxpayer, a thousand rows and more, the month in stored
// order found along its index, the refused rows, the
// handler's name, and the sealed query file.
#include <cstdlib>
#include <filesystem>

#include "FJMDeclareTestEnv.h"
#include "QueryPlan.h"
#include "TaxSimTaxML.h"
#include "f_ARU_FJM_GenerateDeclareFile.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJCompanyManagerIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

const std::string kOutsideGbk = "\xF0\xA0\x80\x80\xE6\x9E\x97";  // U+20000 and 林

class FJMReport : public FJMFilingTest {
protected:
    std::string MoreStaff() override {
        return ",(7, 'P3', 'G03', '208', 'E33333333', 'A&B<', '840', 10, 0, 2, 'S3', 'D3', 'A3'),"
               "(7, 'P4', 'G04', '208', 'E44444444', '" + kOutsideGbk + "?', '840', 10, 0, 2, 'S4', 'D4', 'A4'),"
               "(7, 'P6', 'G06', '208', 'E66666666', '  Padded Name\t', '840', 10, 0, 2, 'S6', 'D6', 'A6'),"
               "(7, 'P7', 'G07', '213', 'T77777777', 'Tai Seven', '158', 10, 0, 2, 'S7', 'D7', 'A7')";
    }
    bool Generate(TReportFileGenerator& generator) {
        IPtr<IStringList> files = GetListService()->NewStringList();
        const bool done = generator.GenerateReportFile(Supports<IFJMDeclareInfo>(Record()).get(), files.get(), nullptr);
        if (done) {
            EXPECT_EQ(files->Count(), 1);
            EXPECT_TRUE(fs::exists(files->Get(0)));
            EXPECT_NE(files->Get(0).find("_FJM.zip"), std::string::npos) << files->Get(0);
        }
        return done;
    }
    std::string Document() { return LoadStringFromFile(hub_->GetSubAppInfo()->GetTempPath() + kFJMMainDocument); }
    static bool XmllintReads(const std::string& path) {
        return std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()) == 0;
    }
    taxsim::TFilingKeys Keys() const { return {kDjxh, kAgentCode, "0", "", "2021-03-01", "2021-03-31"}; }
    // The document as the peer reads it; null when the peer refuses it.
    json Read(size_t rows) {
        const std::string xml = Document();
        taxsim::TFjmFacts facts;
        std::string reason;
        EXPECT_TRUE(taxsim::CheckFjmReturn(xml, Keys(), facts, reason)) << reason;
        EXPECT_EQ(facts.Rows, rows);
        return taxsim::FjmReturnJson(xml);
    }
    // Many rows of one table in one statement.
    void AddRows(const char* table, int count) {
        install_->Exec(Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                              "INSERT INTO %s (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSE, YBTSE) "
                              "SELECT 7, 'M' || i, 'P1', '202103', '0402', '202103', 10, 20, 2, 2 FROM n",
                              {count, std::string(table)}));
    }
    using FJMFilingTest::Error;
    std::string Error(TReportFileGenerator& g) { return g.GetLastError()->GetErrorMsg(); }
};

TEST_F(FJMReport, TheDocumentIsReadByXmllintAndThePeerWithTheColumnsOfBothTables) {
    AddRow({.Sdxm = "0402", .Sre = "1000", .Fy = "800", .Ljxqsr = "250.5", .Xdsl = "10", .Jmse = "5", .Xdjm = "2"});
    AddRow({.Nsrid = "P3", .Sdxm = "0101", .Fy = "99", .Xdsl = "-1"});
    AddRow({.Nsrid = "P4", .Sdxm = "0500", .Fy = "70"});
    AddRow({.Nsrid = "P6", .Sdxm = "0400", .Fy = "0"});
    AddRow({.Labour = false, .Nsrid = "P2", .Sdxm = "0701", .Sre = "500", .Ynse = "100", .Ybtse = "100", .Jjbl = "50"});
    // A row of a virtual taxpayer: no staff record behind it.
    const std::string virtualId = GetZZLXCodeDict()->GetNCXYSKey();
    AddRow({.Labour = false, .Nsrid = virtualId, .Sdxm = "0702", .Sre = "10", .Ynse = "2", .Ybtse = "2"});
    TReportFileGenerator generator;
    ASSERT_TRUE(Generate(generator)) << Error(generator);
    ASSERT_EQ(generator.ReportFiles().size(), 2u) << "the main document and the treaty record of XDJM";
    EXPECT_TRUE(XmllintReads(generator.ReportFiles()[0]));
    const json doc = Read(6);
    const json& rows = doc["rows"];
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]["xh"], std::to_string(i + 1));

    const json& labour = rows[0];
    EXPECT_EQ(labour["nsrxm"], "John Smith");
    EXPECT_EQ(labour["zrrdah"], "A1");
    EXPECT_EQ(labour["sre"], "1250.5") << "the income already counted is added";
    EXPECT_EQ(labour["fy"], "800");
    EXPECT_EQ(labour["qtje"], "3.75") << "QT and ZYCB";
    EXPECT_EQ(labour["jmse"], "7") << "XDJM and JMSE";
    EXPECT_EQ(labour["ccyz"], "0");
    EXPECT_EQ(labour["sl1"], "0.2");
    EXPECT_EQ(labour["xdsl"], "0.1");
    EXPECT_EQ(labour["jjbl"], "");
    EXPECT_EQ(labour["bz"], "A&B");
    EXPECT_EQ(rows[1]["fy"], "") << "a wage-type row carries no fee";
    EXPECT_EQ(rows[1]["xdsl"], "") << "-1: no reduced rate";
    EXPECT_EQ(rows[1]["nsrxm"], "A&B<");
    EXPECT_EQ(rows[2]["fy"], "70") << "author's remuneration";
    EXPECT_EQ(rows[2]["nsrxm"], kOutsideGbk + "?") << "a name outside GBK goes as stored";
    EXPECT_EQ(rows[3]["nsrxm"], "Padded Name");
    EXPECT_EQ(rows[3]["sdxmdm"], "0401");
    EXPECT_EQ(rows[4]["jjbl"], "0.5");
    EXPECT_EQ(rows[4]["fy"], "");
    EXPECT_EQ(rows[4]["ccyz"], "100");
    EXPECT_EQ(rows[4]["sskcs"], "0");
    EXPECT_EQ(rows[4]["xdsl"], "") << "NULL: no reduced rate";
    EXPECT_EQ(rows[5]["nsrxm"], "");
    EXPECT_EQ(rows[5]["sfzjhm"], "");
    EXPECT_EQ(rows[5]["jjbl"], "0") << "a dividend row without a share";

    EXPECT_EQ(doc["totals"]["hjSre"], "4760.50");
    EXPECT_EQ(doc["totals"]["hjFy"], "870.00") << "only the fees written";
    EXPECT_EQ(doc["totals"]["hjYbtse"], "902.00");
    EXPECT_EQ(doc["head"]["jbrxm"], "王会计") << "the identity login's name";
    EXPECT_EQ(doc["head"]["slswjgMc"], "宁波市税务局&第一分局");
    EXPECT_EQ(doc["head"]["kjywrmc"], "宁波测试有限公司");
    EXPECT_EQ(Document().find("[xm"), std::string::npos) << "no name markers";
}

// The names of a row's document type, country and item are the row's own
// where they change from one row to the next and back.
TEST_F(FJMReport, EachRowNamesItsOwnDocumentTypeCountryAndItem) {
    const char* persons[] = {"P1", "P7", "P7", "P1", "P2"};
    const char* items[] = {"0402", "0101", "0402", "0402", "0101"};
    for (size_t i = 0; i < std::size(persons); ++i) AddRow({.Nsrid = persons[i], .Sdxm = items[i]});
    TReportFileGenerator generator;
    ASSERT_TRUE(Generate(generator)) << Error(generator);
    const json rows = Read(std::size(persons))["rows"];
    ASSERT_EQ(rows.size(), std::size(persons));
    IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
    IPtr<IGJDQCodeDict> countries = GetGJDQCodeDict();
    IPtr<ISDXMCodeDict> kinds = GetSDXMCodeDict();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        IPtr<INsrItem> p = GetTaxNsrManager()->GetNsrItemByNsrid(persons[i]);
        ASSERT_TRUE(p);
        const std::string type = types->GetNameByCode(p->GetZZLX()).Text();
        const std::string country = countries->GetNameByCode(p->GetGJ()).Text();
        ASSERT_FALSE(type.empty());
        ASSERT_FALSE(country.empty());
        EXPECT_EQ(rows[i]["sfzjlxmc"], type);
        EXPECT_EQ(rows[i]["gjhdqmc"], country);
        EXPECT_EQ(rows[i]["sdxmmc"], kinds->GetNameByCode(items[i]).Text());
    }
    EXPECT_NE(rows[0]["sfzjlxmc"], rows[1]["sfzjlxmc"]);
    EXPECT_NE(rows[3]["gjhdqmc"], rows[4]["gjhdqmc"]);
}

TEST_F(FJMReport, WithoutIdentityLoginAndFilerTheHandlerIsUnnamed) {
    AddRow({});
    GetDKDJCompanyManager()->SetLoginState(0);
    hub_->GetKjywrInfo()->SetBSRXM("");
    TReportFileGenerator generator;
    ASSERT_TRUE(Generate(generator)) << Error(generator);
    EXPECT_EQ(Read(1)["head"]["jbrxm"], "未实名");
}

TEST_F(FJMReport, AThousandRowsOfATableReadASecondEmptyPageAndAllAreWritten) {
    AddRows("ARU_FJM_LDSDB", 1000);
    AddRows("ARU_FJM_FLDSDB", 1001);
    TReportFileGenerator generator;
    ASSERT_TRUE(Generate(generator)) << Error(generator);
    EXPECT_EQ(generator.DetailRowCount(), 2001);
    const json doc = Read(2001);
    EXPECT_EQ(doc["rows"][2000]["xh"], "2001");
    EXPECT_EQ(doc["totals"]["hjSre"], "20010.00");
}

// The month is written in the order stored, whatever other months and
// agents lie between its rows; one statement finds it along its index
// (it is sorted once, not once a page).
TEST_F(FJMReport, TheMonthIsWrittenInStoredOrderFoundAlongItsIndex) {
    const char* const incomes[] = {"1", "2", "3"};
    for (int i = 1; i <= 3; ++i) {
        AddRow({.Sre = incomes[i - 1]});
        install_->Exec(Format("INSERT INTO ARU_FJM_LDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL) VALUES "
                              "(7, 'O%d', 'P1', '202102', '0402', '202102', 99, 20), "
                              "(8, 'A%d', 'P1', '202103', '0402', '202103', 98, 20)",
                              {i, i}));
    }
    TReportFileGenerator generator;
    ASSERT_TRUE(Generate(generator)) << Error(generator);
    const json rows = Read(3)["rows"];
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rows[i]["sre"], incomes[i]);
    for (size_t t = 0; t < TReportFileGenerator::kDetailTableCount; ++t) {
        const std::string sql = TReportFileGenerator::DetailSQL(t);
        EXPECT_TRUE(TableScans(*install_->DB(), sql).empty()) << sql << ": " << QueryPlan(*install_->DB(), sql)[0];
    }
}

TEST_F(FJMReport, AZeroRateOrAnUnknownPersonStopsTheDocumentWithoutAPackage) {
    AddRow({.Sl = "0"});
    TReportFileGenerator generator;
    EXPECT_FALSE(Generate(generator));
    EXPECT_EQ(Error(generator), "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。");
    EXPECT_TRUE(LogHas("姓名：John Smith，证件类型：208，证件号码：E12345678人员存在税率为：0的异常数据。"));
    for (const auto& e : fs::directory_iterator(hub_->GetSubAppInfo()->GetTempPath()))
        EXPECT_NE(e.path().extension(), ".zip") << e.path();

    install_->Exec("DELETE FROM ARU_FJM_LDSDB");
    AddRow({.Nsrid = "NOBODY"});
    TReportFileGenerator again;
    EXPECT_FALSE(Generate(again));
    EXPECT_EQ(Error(again), "组织申报文件失败，明细数据中查询不到对应的人员信息。");
}

TEST_F(FJMReport, TheQueryFileIsSealedUnderTheFilingSerialAndTheCopyKept) {
    AddRow({});
    IPtr<IARU_DeclareInfo> r = Record();
    r->SetSBLSH("10010021030000001");
    std::string file;
    ASSERT_TRUE(manager_->GenerateQueryFile(r.get(), file, 0)) << Error();
    EXPECT_EQ(file, hub_->GetSubAppInfo()->GetQueryDataPath() + "10010021030000001.dat");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(fs::exists(hub_->GetSubAppInfo()->GetPath() + "Logs/Reports/" + r->GetWYSBH() + ".zip"));
    EXPECT_FALSE(fs::exists(hub_->GetSubAppInfo()->GetTempPath() + kFJMMainDocument)) << "temp emptied";

    r->SetSBLSH("../escape");
    EXPECT_FALSE(manager_->GenerateQueryFile(r.get(), file, 0));
    EXPECT_EQ(Error(), "申报流水号【../escape】不能用作文件名。");
    IPtr<TARU_DeclareInfo> other = New<TARU_DeclareInfo>();
    EXPECT_FALSE(manager_->GenerateQueryFile(other.get(), file, 0));
}

// The query file and the kept copy are sealed under their own keys and
// hold the same zip: the document the generator wrote, as it was written.
TEST_F(FJMReport, TheQueryFileAndTheCopyUnsealToTheWrittenDocument) {
    AddRow({});
    AddRow({.Nsrid = "P3"});
    IPtr<IARU_DeclareInfo> r = Record();
    r->SetSBLSH("10010021030000002");
    std::string file;
    ASSERT_TRUE(manager_->GenerateQueryFile(r.get(), file, 0)) << Error();
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string copy = hub_->GetSubAppInfo()->GetPath() + "Logs/Reports/" + r->GetWYSBH() + ".zip";
    const std::string unpacked = hub_->GetSubAppInfo()->GetPath() + "unsealed/";
    std::vector<std::string> documents;
    for (const auto& [sealed, key] : {std::pair{file, GetGlobalVars()->GetDataFileKey()},
                                      std::pair{copy, GetGlobalQueryFileKey()}}) {
        SCOPED_TRACE(sealed);
        const std::string zip = unpacked + "document.zip";
        fs::create_directories(unpacked);
        ASSERT_TRUE(funcs->UnsealFile(sealed, zip, key));
        std::string list;
        ASSERT_TRUE(funcs->UnzipFile(zip, unpacked + "out", list));
        ASSERT_EQ(list, unpacked + "out/" + kFJMMainDocument + "\r\n");
        documents.push_back(LoadStringFromFile(unpacked + "out/" + kFJMMainDocument));
        fs::remove_all(unpacked);
    }
    EXPECT_EQ(documents[0], documents[1]);
    taxsim::TFjmFacts facts;
    std::string reason;
    EXPECT_TRUE(taxsim::CheckFjmReturn(documents[0], Keys(), facts, reason)) << reason;
    EXPECT_EQ(facts.Rows, 2u);
}

}  // namespace
}  // namespace kv::test
