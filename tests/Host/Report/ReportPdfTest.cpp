// The host's print engine: a filing form's layout filled with an in-memory
// table and parameters, drawn into a PDF whose text pdftotext reads back.
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Installation.h"
#include "PdfText.h"
#include "Report/ReportPrinter.h"
#include "UI/HeadlessUI.h"
#include "f_BaseFuncsIntf.h"
#include "f_PlatformManagerIntf.h"
#include "ViewTestSupport.h"
#include "f_ServiceIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class ReportPdf : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnsureViewApplication();
        data_ = GetBaseFuncs()->NewMemTable();
        params_ = GetListService()->NewStringList();
        pictures_ = GetListService()->NewStringList();
        reports_ = std::string(KV_SOURCE_DATA) + "/AppModules/ARUKHD/Report/";
        job_.TemplateFile = reports_ + "rpt_FQBAGQJL.rav";
        job_.Table = data_.get();
        job_.Params = params_.get();
        job_.Pictures = pictures_.get();
        kvhost::ClearUIRecords();
        pdf_ = (fs::temp_directory_path() / ("kv_report_" + std::to_string(::getpid()) + ".pdf")).string();
    }
    void TearDown() override { fs::remove(pdf_); }
    void AwardRows() {
        for (const char* f : {"XH", "XM", "ZZLX", "ZZHM", "GQJLSJ", "JXJNSJ_1", "JXJNSJ_2", "CGBL"})
            data_->AddField(f, kMemFieldText, 100, 0);
        for (const char* f : {"JSJG", "YNSSDE", "JXJNSE_1", "JXJNSE_2"}) data_->AddField(f, kMemFieldDecimal, 0, 2);
        data_->AddField("QM", kMemFieldText, 2, 0);
        ASSERT_TRUE(data_->CreateTable());
        const char* names[] = {"张三", "李四", "欧阳娜娜"};
        for (int i = 0; i < 3; ++i) {
            data_->Append();
            data_->SetFieldText("XH", std::to_string(i + 1));
            data_->SetFieldText("XM", names[i]);
            data_->SetFieldText("ZZLX", "居民身份证");
            data_->SetFieldText("ZZHM", "11010519491231002" + std::to_string(i));
            data_->SetFieldText("GQJLSJ", "2024-02-01");
            data_->SetFieldCurrency("JXJNSE_1", Currency::FromRaw(6000000 + i * 10000));
            data_->SetFieldText("JXJNSJ_1", "2024-12-31");
            data_->Post();
        }
        params_->SetValue("NSRMC", "北京示例科技有限公司");
        params_->SetValue("NSRSBH", "91110105MA01ABCD2X");
        params_->SetValue("GQJGQDFFXX", "净资产法");
    }

    IPtr<IMemTable> data_;
    IPtr<IStringList> params_, pictures_;
    kvhost::TReportData job_;
    std::string reports_, pdf_;
};

TEST_F(ReportPdf, AnAwardFilingPrintsTheAgentThePersonsAndThePlan) {
    AwardRows();
    std::string error;
    ASSERT_TRUE(kvhost::RenderReport(job_, pdf_, error)) << error;
    const std::string text = PdfText(pdf_);
    for (const char* expected : {"股权奖励分期缴纳个人所得税备案表", "北京示例科技有限公司", "91110105MA01ABCD2X", "张三", "李四",
                                 "欧阳娜娜", "110105194912310020", "110105194912310022", "600.00", "601.00", "602.00",
                                 "2024-12-31", "净资产法", "谨声明"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(ReportPdf, ALongFilingGoesOnOverPagesAndAMissingLayoutIsRefused) {
    data_->AddField("XH", kMemFieldText, 10, 0);
    data_->AddField("XM", kMemFieldText, 40, 0);
    ASSERT_TRUE(data_->CreateTable());
    for (int i = 1; i <= 120; ++i) {
        data_->Append();
        data_->SetFieldText("XH", std::to_string(i));
        data_->SetFieldText("XM", "人员" + std::to_string(i));
        data_->Post();
    }
    std::string error;
    ASSERT_TRUE(kvhost::RenderReport(job_, pdf_, error)) << error;
    const std::string text = PdfText(pdf_);
    EXPECT_NE(text.find("人员120"), std::string::npos);
    EXPECT_NE(text.find("\f"), std::string::npos);  // more than one page
    // Every page's table begins with the header again.
    size_t pages = 0, headers = 0;
    for (size_t at = 0; (at = text.find('\f', at)) != std::string::npos; ++at) ++pages;
    for (size_t at = 0; (at = text.find("姓名", at)) != std::string::npos; ++at) ++headers;
    EXPECT_GE(headers, pages) << text;
    EXPECT_NE(text.find("谨声明"), std::string::npos);

    job_.TemplateFile = reports_ + "rpt_Missing.rav";
    EXPECT_FALSE(kvhost::RenderReport(job_, pdf_ + "2", error));
    EXPECT_EQ(error, "报表格式文件【" + reports_ + "rpt_Missing.layout.json】不存在。");
}

TEST_F(ReportPdf, AHostWithoutAWindowWritesTheFormIntoTheOutputFolder) {
    AwardRows();
    std::string error;
    ASSERT_TRUE(GetPlatformManager()->PrintReport(job_.TemplateFile, reports_ + "rpt_FQBAGQJL.xml",
                                                  reports_ + "PrinterSet.xml", 1, 0, nullptr, data_.get(),
                                                  params_.get(), error, pictures_.get()))
        << error;
    std::vector<fs::path> written;
    for (const auto& e : fs::directory_iterator(fs::path(kvhost::InstallationFolder()) / "Output"))
        if (e.path().filename().string().rfind("rpt_FQBAGQJL_", 0) == 0) written.push_back(e.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].extension(), ".pdf");
    EXPECT_NE(PdfText(written[0].string()).find("欧阳娜娜"), std::string::npos);
    // The file is told to whoever shows it (here written down).
    std::string told;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == "Platform.PrintReport") told = r.Text;
    EXPECT_EQ(told, written[0].string());
    fs::remove(written[0]);
}

TEST_F(ReportPdf, TheTableKeepsValuesAsTheReportShowsThem) {
    EXPECT_TRUE(data_->AddField("A", kMemFieldText, 3, 0));
    EXPECT_TRUE(data_->AddField("B", kMemFieldDecimal, 0, 2));
    EXPECT_TRUE(data_->AddField("C", kMemFieldFloat, 0, 0));
    EXPECT_FALSE(data_->AddField("a", kMemFieldText, 3, 0));
    EXPECT_FALSE(data_->AddField("D", 4, 3, 0));
    EXPECT_FALSE(data_->Append());  // not made yet
    ASSERT_TRUE(data_->CreateTable());
    EXPECT_FALSE(data_->AddField("E", kMemFieldText, 3, 0));
    ASSERT_TRUE(data_->Append());
    EXPECT_TRUE(data_->SetFieldText("A", "欧阳娜娜"));
    EXPECT_TRUE(data_->SetFieldCurrency("B", Currency::FromRaw(12345678)));
    EXPECT_TRUE(data_->SetFieldCurrency("C", Currency::FromRaw(35000)));
    EXPECT_FALSE(data_->SetFieldText("Z", "x"));
    EXPECT_TRUE(data_->Post());
    EXPECT_FALSE(data_->SetFieldText("A", "x"));  // nothing being edited
    EXPECT_EQ(data_->FieldText(0, "A"), "欧阳娜");
    EXPECT_EQ(data_->FieldText(0, "B"), "1234.57");
    EXPECT_EQ(data_->FieldText(0, "C"), "3.5");
    EXPECT_EQ(data_->FieldText(1, "A"), "");
    ASSERT_TRUE(data_->Append());
    EXPECT_TRUE(data_->SetFieldFloat("B", 2.5));
    EXPECT_TRUE(data_->SetFieldFloat("C", 0.1));
    EXPECT_TRUE(data_->Post());
    EXPECT_EQ(data_->FieldText(1, "b"), "2.50");
    EXPECT_EQ(data_->FieldText(1, "C"), "0.1");
    // Whole and large numbers keep their digits.
    for (const auto& [value, text] : {std::pair{300.0, "300"}, {1200.5, "1200.5"}, {1e7, "10000000"}, {-0.25, "-0.25"}}) {
        ASSERT_TRUE(data_->Append());
        EXPECT_TRUE(data_->SetFieldFloat("C", value));
        EXPECT_TRUE(data_->Post());
        EXPECT_EQ(data_->FieldText(data_->RecordCount() - 1, "C"), text) << value;
    }
}

}  // namespace
}  // namespace kv::test
