// The host's print engine: a filing form's layout filled with a data set and
// parameters, drawn into a PDF whose text pdftotext reads back.
#include <gtest/gtest.h>

#include <filesystem>

#include "BaseFuncs/PrintDataSet.h"
#include "Platform/Installation.h"
#include "PdfPeer.h"
#include "ReportPdf.h"
#include "f_PlatformManagerIntf.h"
#include "ViewTestSupport.h"
#include "f_ServiceIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

using kvtest::PdfText;

class ReportPdf : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EnsureViewApplication();
        data_ = New<kvhost::TPrintDataSet>();
        params_ = GetListService()->NewStringList();
        extra_ = GetListService()->NewStringList();
        const std::string reports = std::string(KV_SOURCE_DATA) + "/AppModules/ARUKHD/Report/";
        job_.TemplateFile = reports + "rpt_FQBAGQJL.rav";
        job_.DescriptionFile = reports + "rpt_FQBAGQJL.xml";
        job_.PrinterFile = reports + "PrinterSet.xml";
        job_.Data = data_.get();
        job_.Params = params_.get();
        job_.Extra = extra_.get();
        pdf_ = (fs::temp_directory_path() / ("kv_report_" + std::to_string(::getpid()) + ".pdf")).string();
    }
    void TearDown() override { fs::remove(pdf_); }
    void AwardRows() {
        for (const char* f : {"XH", "XM", "ZZLX", "ZZHM", "GQJLSJ", "JXJNSJ_1", "JXJNSJ_2", "CGBL"})
            data_->AddField(f, kPrintFieldText, 100);
        for (const char* f : {"JSJG", "YNSSDE", "JXJNSE_1", "JXJNSE_2"}) data_->AddField(f, kPrintFieldDecimal, 2);
        data_->AddField("QM", kPrintFieldText, 2);
        ASSERT_TRUE(data_->Open());
        const char* names[] = {"张三", "李四", "欧阳娜娜"};
        for (int i = 0; i < 3; ++i) {
            data_->Append();
            data_->SetText("XH", std::to_string(i + 1));
            data_->SetText("XM", names[i]);
            data_->SetText("ZZLX", "居民身份证");
            data_->SetText("ZZHM", "11010519491231002" + std::to_string(i));
            data_->SetText("GQJLSJ", "2024-02-01");
            data_->SetCurrency("JXJNSE_1", Currency::FromRaw(6000000 + i * 10000));
            data_->SetText("JXJNSJ_1", "2024-12-31");
            data_->Post();
        }
        params_->SetValue("NSRMC", "北京示例科技有限公司");
        params_->SetValue("NSRSBH", "91110105MA01ABCD2X");
        params_->SetValue("GQJGQDFFXX", "净资产法");
    }

    IPtr<kvhost::TPrintDataSet> data_;
    IPtr<IStringList> params_, extra_;
    kvhost::TPrintJob job_;
    std::string pdf_;
};

TEST_F(ReportPdf, AnAwardFilingPrintsTheAgentThePersonsAndThePlan) {
    AwardRows();
    std::string error;
    ASSERT_TRUE(kvhost::RenderReportPdf(job_, pdf_, error)) << error;
    const std::string text = PdfText(pdf_);
    for (const char* expected : {"股权奖励分期缴纳个人所得税备案表", "北京示例科技有限公司", "91110105MA01ABCD2X", "张三", "李四",
                                 "欧阳娜娜", "110105194912310020", "110105194912310022", "600.00", "601.00", "602.00",
                                 "2024-12-31", "净资产法", "谨声明"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(ReportPdf, ALongFilingGoesOnOverPagesAndAMissingLayoutIsRefused) {
    data_->AddField("XH", kPrintFieldText, 10);
    data_->AddField("XM", kPrintFieldText, 40);
    ASSERT_TRUE(data_->Open());
    for (int i = 1; i <= 120; ++i) {
        data_->Append();
        data_->SetText("XH", std::to_string(i));
        data_->SetText("XM", "人员" + std::to_string(i));
        data_->Post();
    }
    std::string error;
    ASSERT_TRUE(kvhost::RenderReportPdf(job_, pdf_, error)) << error;
    const std::string text = PdfText(pdf_);
    EXPECT_NE(text.find("人员120"), std::string::npos);
    EXPECT_NE(text.find("\f"), std::string::npos);  // more than one page

    job_.DescriptionFile += ".missing";
    EXPECT_FALSE(kvhost::RenderReportPdf(job_, pdf_ + "2", error));
    EXPECT_EQ(error, "读取报表文件[" + job_.DescriptionFile + "]失败。");
}

TEST_F(ReportPdf, AHostWithoutAWindowWritesTheFormIntoTheOutputFolder) {
    AwardRows();
    kvhost::UseHeadlessPdfPrinting();
    std::string error;
    const bool printed = GetPlatformManager()->PrintReport(job_.TemplateFile, job_.DescriptionFile, job_.PrinterFile, 1,
                                                           0, nullptr, data_.get(), params_.get(), error, extra_.get());
    kvhost::SetPlatformHooks({});
    ASSERT_TRUE(printed) << error;
    std::vector<fs::path> written;
    for (const auto& e : fs::directory_iterator(fs::path(kvhost::InstallationFolder()) / "Output"))
        if (e.path().filename().string().rfind("rpt_FQBAGQJL_", 0) == 0) written.push_back(e.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].extension(), ".pdf");
    EXPECT_NE(PdfText(written[0].string()).find("欧阳娜娜"), std::string::npos);
    fs::remove(written[0]);
    // Without an engine the print is refused with the reason.
    EXPECT_FALSE(GetPlatformManager()->PrintReport(job_.TemplateFile, job_.DescriptionFile, job_.PrinterFile, 1, 0,
                                                   nullptr, data_.get(), params_.get(), error, extra_.get()));
    EXPECT_EQ(error, "没有可用的打印程序。");
}

TEST_F(ReportPdf, TheDataSetKeepsValuesAsTheReportShowsThem) {
    EXPECT_TRUE(data_->AddField("A", kPrintFieldText, 3));
    EXPECT_TRUE(data_->AddField("B", kPrintFieldDecimal, 2));
    EXPECT_TRUE(data_->AddField("C", kPrintFieldFloat, 0));
    EXPECT_FALSE(data_->AddField("a", kPrintFieldText, 3));
    EXPECT_FALSE(data_->AddField("D", 4, 3));
    EXPECT_FALSE(data_->Append());  // not open yet
    ASSERT_TRUE(data_->Open());
    EXPECT_FALSE(data_->AddField("E", kPrintFieldText, 3));
    ASSERT_TRUE(data_->Append());
    EXPECT_TRUE(data_->SetText("A", "欧阳娜娜"));
    EXPECT_TRUE(data_->SetCurrency("B", Currency::FromRaw(12345678)));
    EXPECT_TRUE(data_->SetCurrency("C", Currency::FromRaw(35000)));
    EXPECT_FALSE(data_->SetText("Z", "x"));
    EXPECT_TRUE(data_->Post());
    EXPECT_FALSE(data_->SetText("A", "x"));  // nothing being edited
    EXPECT_EQ(data_->GetText(0, "A"), "欧阳娜");
    EXPECT_EQ(data_->GetText(0, "B"), "1234.57");
    EXPECT_EQ(data_->GetText(0, "C"), "3.5");
    EXPECT_EQ(data_->GetText(1, "A"), "");
}

}  // namespace
}  // namespace kv::test
