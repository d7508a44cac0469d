// The host's print of vouchers: amounts in capital numerals, the in-memory
// table, and the print engine drawing a layout to a PDF that a reader of
// its own (pdftotext) reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "HostApi.h"
#include "PdfText.h"
#include "UI/HeadlessUI.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_ServiceIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

IPtr<IBaseFuncs> Funcs() {
    kvhost::ServiceFactory();
    return GetBaseFuncs();
}

Currency Amount(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

TEST(AmountInWords, WritesYuanJiaoAndFenWithTheZerosSaidOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.01", "壹分"},
        {"0.10", "壹角整"},
        {"0.00", "零元整"},
        {"10.00", "壹拾元整"},
        {"10.05", "壹拾元零伍分"},
        {"1001.50", "壹仟零壹元伍角整"},
        {"1234.56", "壹仟贰佰叁拾肆元伍角陆分"},
        {"100000000.00", "壹亿元整"},
        {"100010000.00", "壹亿零壹万元整"},
        {"120000.00", "壹拾贰万元整"},
        {"1000000000000.00", "壹万亿元整"},
        {"0.005", "壹分"},  // rounded half away from zero first
        {"-3.20", "负叁元贰角整"},
        // The written-amount rules of the People's Bank: a zero in the yuan
        // place before jiao is said, a zero in the wan place is not.
        {"1409.50", "壹仟肆佰零玖元伍角整"},
        {"6007.14", "陆仟零柒元壹角肆分"},
        {"107000.53", "壹拾万柒仟元零伍角叁分"},
        {"325.04", "叁佰贰拾伍元零肆分"},
        {"1000", "壹仟元整"},
        {"20.30", "贰拾元零叁角整"},
    };
    IPtr<IBaseFuncs> f = Funcs();
    for (const auto& [amount, words] : cases) EXPECT_EQ(f->AmountInWords(Amount(amount)), words) << amount;
}

TEST(MemTable, KeepsPostedRowsInOrderAndRefusesUnknownFields) {
    IPtr<IMemTable> t = Funcs()->NewMemTable();
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->CreateTable());  // no field yet
    t->AddField("A", 1, 10, 0);
    t->AddField("B", 1, 10, 0);
    ASSERT_TRUE(t->CreateTable());
    t->AddField("C", 1, 10, 0);  // too late: the table is made
    EXPECT_EQ(t->FieldCount(), 2);
    EXPECT_FALSE(t->SetFieldText("A", "x"));  // no open row
    for (const char* v : {"1", "2"}) {
        t->Append();
        EXPECT_TRUE(t->SetFieldText("A", v));
        EXPECT_FALSE(t->SetFieldText("C", v));
        t->Post();
    }
    t->Append();  // never posted: not a row
    ASSERT_EQ(t->RecordCount(), 2);
    EXPECT_EQ(t->FieldText(0, "A"), "1");
    EXPECT_EQ(t->FieldText(1, "A"), "2");
    EXPECT_EQ(t->FieldText(1, "B"), "");
    EXPECT_EQ(t->FieldText(2, "A"), "");
}

class ReportPrint : public ::testing::Test {
protected:
    void SetUp() override {
        Funcs();
        folder_ = fs::temp_directory_path() / ("kvreport_" + GetBaseFuncs()->NewUniqueID());
        fs::create_directories(folder_);
        kvhost::ClearUIRecords();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Layout(const std::string& json) {
        SaveStringToFile(json, (folder_ / "rpt_Test.layout.json").string());
        return (folder_ / "rpt_Test.rav").string();
    }
    static std::string PrintedFile() {
        std::string file;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "Platform.PrintReport") file = r.Text;
        return file;
    }

    fs::path folder_;
};

TEST_F(ReportPrint, DrawsTheParametersAndEveryRowToAPdf) {
    const std::string report = Layout(R"({"page": {"width": 210, "height": 148, "margin": 8}, "items": [
        {"kind": "text", "x": 10, "y": 10, "w": 190, "h": 8, "size": 14, "text": "凭证 ${DZSPHM} ${MISSING}"},
        {"kind": "picture", "name": "BmpQRCode", "x": 180, "y": 5, "w": 15, "h": 15},
        {"kind": "table", "x": 10, "y": 30, "rowHeight": 7, "columns": [
            {"field": "ZSXMMC", "caption": "税种", "width": 60}, {"field": "YJSE", "caption": "金额", "width": 40}]},
        {"kind": "text", "x": 10, "y": 2, "w": 100, "h": 6, "afterTable": true, "text": "合计 ${JEHJXX}"}]})");
    IPtr<IMemTable> table = GetBaseFuncs()->NewMemTable();
    table->AddField("ZSXMMC", 1, 64, 0);
    table->AddField("YJSE", 1, 32, 0);
    table->CreateTable();
    for (int i = 1; i <= 20; ++i) {  // more rows than one page holds
        table->Append();
        table->SetFieldText("ZSXMMC", "个人所得税" + std::to_string(i));
        table->SetFieldText("YJSE", std::to_string(i) + ".00");
        table->Post();
    }
    IPtr<IStringList> params = GetListService()->NewStringList();
    params->SetValue("DZSPHM", "320000000000000001");
    params->SetValue("JEHJXX", "￥210.00");
    IPtr<IStringList> pictures = GetListService()->NewStringList();
    pictures->SetValue("BmpQRCode", folder_.string());  // a folder: no picture
    std::string error;
    ASSERT_TRUE(GetPlatformManager()->PrintReport(report, "", "", 1, 0, nullptr, table.get(), params.get(), error,
                                                  pictures.get()))
        << error;
    const std::string pdf = PrintedFile();
    ASSERT_FALSE(pdf.empty());
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("凭证 320000000000000001"), std::string::npos) << text;
    for (const char* s : {"税种", "个人所得税1 ", "个人所得税20", "20.00", "合计 ￥210.00"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2) << "the rows go on to a second page";
    fs::remove(pdf);
}

TEST_F(ReportPrint, ATemplateWithoutItsLayoutIsRefusedWithTheReason) {
    std::string error;
    IPtr<IStringList> params = GetListService()->NewStringList();
    EXPECT_FALSE(GetPlatformManager()->PrintReport((folder_ / "rpt_None.rav").string(), "", "", 1, 0, nullptr,
                                                   nullptr, params.get(), error, nullptr));
    EXPECT_NE(error.find("rpt_None.layout.json"), std::string::npos) << error;
    SaveStringToFile("{not json", (folder_ / "rpt_Bad.layout.json").string());
    EXPECT_FALSE(GetPlatformManager()->PrintReport((folder_ / "rpt_Bad.rav").string(), "", "", 1, 0, nullptr, nullptr,
                                                   params.get(), error, nullptr));
    EXPECT_NE(error.find("不是合法的JSON"), std::string::npos) << error;
    EXPECT_TRUE(PrintedFile().empty());
}

}  // namespace
}  // namespace kv::test
