// The host's print engine: a filing form's layout filled with an in-memory
// table and parameters, drawn into a PDF whose text pdftotext reads back;
// every shipped form's cells, filled with the longest values of their
// kind, fit their boxes where pdftotext finds the glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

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

// The longest value a column of the forms holds, by its caption; the first
// rule whose word the caption has. Values of one word print on one line.
struct TColumnValue {
    const char* Word;
    const char* Value;
};
constexpr TColumnValue kColumnValues[] = {
    {"号码", "11010519491231002X"}, {"序号", "128"}, {"工号", "G0012345"}, {"姓名", "欧阳娜娜"},
    {"类型", "外国人永久居留身份证"}, {"地址", "浙江省宁波市鄞州区某某路123号某某大厦15楼"}, {"电话", "0574-87654321"},
    {"修改时间", "2024-02-01 12:34:56"}, {"价", "1234567.89"}, {"金额", "1234567.89"}, {"税额", "1234567.89"},
    {"成本", "1234567.89"}, {"保费", "123456.78"}, {"所得额", "12345678.90"}, {"总额", "12345678.90"},
    {"比例", "12.3456"}, {"月数", "120"}, {"月份", "2024-02"}, {"股数", "12345678"}, {"份数", "12345678"},
    {"数量", "12345678"}, {"时间", "2024-02-01"}, {"日", "2024-02-01"}, {"期起", "2024-02"}, {"期止", "2024-02"},
    {"证券代码", "600000"}, {"校验码", "A1B2C3D4"}, {"识别码", "Y2024123100000123456"}, {"编码", "P2024123100000123456"},
    {"状态", "已抵扣"}, {"国籍", "中华人民共和国"}, {"税种", "个人所得税"},
};

std::string ColumnValue(const std::string& caption) {
    for (const TColumnValue& v : kColumnValues)
        if (caption.find(v.Word) != std::string::npos) return v.Value;
    return "某某科技股份有限公司";
}

bool OneWord(const std::string& text) {
    for (unsigned char c : text)
        if (c == ' ' || c >= 0x80) return false;
    return true;
}

// The problems pdftotext finds with the one-word values of a layout's
// table drawn in the PDF: a value not found whole in its column (wrapped),
// or whose glyphs reach past the column's lines (cut by them).
std::vector<std::string> CutCells(const nlohmann::json& table, const std::string& pdf) {
    constexpr double kPoints = 72 / 25.4, kSlack = 0.3;
    const std::vector<TPdfWord> words = PdfWords(pdf);
    std::vector<std::string> problems;
    double left = table.value("x", 0.0);
    for (const nlohmann::json& c : table["columns"]) {
        const double right = left + c.value("width", 30.0);
        const std::string value = ColumnValue(c.value("caption", ""));
        bool found = false;
        for (const TPdfWord& w : words) {
            if (w.Page != 1 || w.Text != value || w.XMin < left * kPoints - kSlack || w.XMin > right * kPoints) continue;
            found = true;
            if (w.XMax > right * kPoints + kSlack)
                problems.push_back(c.value("caption", "") + "：" + value + " 伸出格子 " +
                                   std::to_string((w.XMax - right * kPoints) / kPoints) + "mm");
        }
        if (!found && OneWord(value)) problems.push_back(c.value("caption", "") + "：" + value + " 不是一整行");
        left = right;
    }
    return problems;
}

class ReportForms : public ReportPdf {
protected:
    // The layout's table filled with three rows of the longest values, and
    // every parameter of its texts; the texts cut by their boxes.
    std::vector<std::string> Print(const std::string& layoutFile, nlohmann::json& table) {
        const nlohmann::json layout = nlohmann::json::parse(std::ifstream(layoutFile));
        for (const nlohmann::json& item : layout["items"])
            if (item.value("kind", "") == "table") table = item;
        if (table.is_null()) return {};
        for (const nlohmann::json& c : table["columns"]) data_->AddField(c["field"].get<std::string>(), kMemFieldText, 200, 0);
        EXPECT_TRUE(data_->CreateTable());
        for (int r = 0; r < 3; ++r) {
            data_->Append();
            for (const nlohmann::json& c : table["columns"])
                data_->SetFieldText(c["field"].get<std::string>(), ColumnValue(c.value("caption", "")));
            data_->Post();
        }
        for (const nlohmann::json& item : layout["items"]) {
            const std::string text = item.value("text", "");
            for (size_t at = text.find("${"); at != std::string::npos; at = text.find("${", at + 2))
                params_->SetValue(text.substr(at + 2, text.find('}', at) - at - 2), "某某科技股份有限公司");
        }
        std::vector<std::string> overflows;
        job_.TemplateFile = (fs::path(layoutFile).parent_path() / fs::path(layoutFile).stem().stem()).string() + ".rav";
        job_.Overflows = &overflows;
        std::string error;
        EXPECT_TRUE(kvhost::RenderReport(job_, pdf_, error)) << error;
        return overflows;
    }
};

TEST_F(ReportForms, EveryShippedFormsCellsFitTheirBoxes) {
    int forms = 0;
    for (const auto& entry : fs::directory_iterator(reports_)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 12 || name.substr(name.size() - 12) != ".layout.json") continue;
        SCOPED_TRACE(name);
        data_ = GetBaseFuncs()->NewMemTable();
        job_.Table = data_.get();
        params_->Clear();
        nlohmann::json table;
        const std::vector<std::string> overflows = Print(entry.path().string(), table);
        for (const std::string& o : overflows) ADD_FAILURE() << "cut: " << o;
        if (table.is_null()) continue;
        ++forms;
        for (const std::string& p : CutCells(table, pdf_)) ADD_FAILURE() << p;
    }
    EXPECT_GE(forms, 12);
}

// The check itself: a column too narrow for an ID number is told by the
// engine and found by pdftotext's boxes.
TEST_F(ReportForms, AnIdNumberTooWideForItsColumnIsFound) {
    const std::string layout = (fs::temp_directory_path() / ("rpt_Narrow_" + std::to_string(::getpid()) + ".layout.json")).string();
    std::ofstream(layout) << R"({"page": {"width": 210, "height": 297, "margin": 10}, "items": [
        {"kind": "table", "x": 10, "y": 20, "rowHeight": 6, "size": 7, "columns": [
          {"field": "XM", "caption": "姓名", "width": 20}, {"field": "ZZHM", "caption": "证件号码", "width": 16},
          {"field": "RQ", "caption": "缴税时间", "width": 9}]},
        {"kind": "text", "x": 10, "y": 60, "w": 20, "h": 1.5, "size": 10, "text": "${NAME}"}]})";
    nlohmann::json table;
    const std::vector<std::string> overflows = Print(layout, table);
    fs::remove(layout);
    ASSERT_EQ(overflows.size(), 7u) << "three rows of two columns and the text";
    EXPECT_NE(overflows[0].find("第1行［证件号码］：11010519491231002X"), std::string::npos) << overflows[0];
    EXPECT_NE(overflows.back().find("文字：某某科技股份有限公司"), std::string::npos) << overflows.back();
    const std::vector<std::string> cut = CutCells(table, pdf_);
    ASSERT_EQ(cut.size(), 6u) << "two columns of three rows";
    EXPECT_NE(cut[0].find("证件号码：11010519491231002X 伸出格子"), std::string::npos) << cut[0];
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
