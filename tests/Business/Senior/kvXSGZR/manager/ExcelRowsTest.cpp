// The XSGZR rows and workbooks: the import from workbooks that openpyxl
// writes on the module's template (refusals, rejected rows with the log and
// the error list, only good rows stored), the cell texts both ways, and the
// export of the month's rows read back by openpyxl.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "PythonPeer.h"
#include "XSGZRTestEnv.h"
#include "f_ARU_XSGZR_DeclareIntf.h"
#include "f_ServiceIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The first row of the import template.
const json kHeader = json::array({"工号", "姓名", "*证件类型", "*证件号码", "所得期间起", "所得期间止", "证券账户号",
                                  "股票名称", "股票代码", "每股计税价格", "转让股数", "限售股原值", "合理税费",
                                  "减免税额", "免税收入", "备注"});

// A data row of the template: the person's ID type name and number, the price and shares.
json TemplateRow(const std::string& number, const json& price, int shares = 1000) {
    return json::array({nullptr, nullptr, "居民身份证", number, nullptr, nullptr, "A123456789", "测试股份", "600000",
                        price, shares, nullptr, nullptr, nullptr, nullptr, "备注"});
}

const char* kReadSheet = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([[c.value for c in r] for r in ws.iter_rows()], ensure_ascii=False, default=str))
)";

class XSGZRExcelRows : public XSGZRTest {
protected:
    void SetUp() override {
        XSGZRTest::SetUp();
        m_ = Manager();
        ASSERT_EQ(m_->Init(), 0) << m_->GetLastError()->GetErrorMsg();
        folder_ = fs::path(install_->Root()) / "工作簿";
        fs::create_directories(folder_);
    }
    TARU_FLSD_XSGMgr& Impl() { return *dynamic_cast<TARU_FLSD_XSGMgr*>(m_.get()); }

    std::string Book(const json& rows, const std::string& name = "限售股.xlsx") {
        const std::string file = (folder_ / name).string();
        kvtest::WriteRowsWorkbook(file, rows.dump());
        return file;
    }
    // The import of the file; the message of the result in error_.
    int Import(const std::string& file) {
        const int result = m_->ImportObjects(file, good_, nullptr, "", errors_, bad_);
        error_ = m_->GetLastError()->GetErrorMsg();
        return result;
    }
    // The import log of a result of code 2.
    std::string Log() { return GbkToUtf8(LoadStringFromFile(error_)); }
    int Stored() { return install_->Count("ARU_FLSD_XSGZRSDB"); }
    void SaveRows(std::initializer_list<IPtr<IARU_FLSD_XSGItem>> rows) {
        IPtr<IARU_FLSD_XSGItems> list = m_->NewTaxItems();
        for (const IPtr<IARU_FLSD_XSGItem>& r : rows) list->AddTaxItem(r.get());
        ASSERT_EQ(m_->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr), 0) << m_->GetLastError()->GetErrorMsg();
    }
    json ReadSheet(const std::string& file) { return json::parse(kvtest::RunPython(kReadSheet, {file})); }

    IPtr<IARU_FLSD_XSGMgr> m_;
    fs::path folder_;
    IPtr<IErrorList> errors_;
    int good_ = -1, bad_ = -1;
    std::string error_;
};

TEST_F(XSGZRExcelRows, RefusedFilesStoreNothing) {
    json offByOne = kHeader;
    offByOne[15] = "备住";
    const std::string wrongHeader =
        Book(json::array({offByOne, TemplateRow("110101199001011234", 10.5)}), "表头不符.xlsx");
    const std::string csv = (folder_ / "限售股.csv").string();
    fs::copy_file(Book(json::array({kHeader, TemplateRow("110101199001011234", 10.5)})), csv);
    struct {
        std::string File;
        const char* Message;
    } cases[] = {
        {wrongHeader, "您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。"},
        {csv, "不支持该类型文件的导入。"},
        {(folder_ / "没有.xlsx").string(), "不存在！"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Import(c.File), -1) << c.File;
        EXPECT_NE(error_.find(c.Message), std::string::npos) << error_;
    }
    EXPECT_EQ(Stored(), 0);
}

TEST_F(XSGZRExcelRows, WorkbooksOfTheThreeExtensionsAreReadByTheirContent) {
    const std::string book = Book(json::array({kHeader, TemplateRow("110101199001011234", 10.5)}));
    for (const char* name : {"限售股.xls", "限售股.ET", "限售股.XLSX"}) {
        const std::string file = (folder_ / name).string();
        fs::copy_file(book, file, fs::copy_options::overwrite_existing);
        install_->Exec("DELETE FROM ARU_FLSD_XSGZRSDB");
        ASSERT_EQ(Import(file), 0) << name << ": " << error_;
        EXPECT_EQ(Stored(), 1) << name;
    }
}

TEST_F(XSGZRExcelRows, ADeclaredMonthTakesNoImport) {
    install_->Exec(
        "INSERT INTO ARU_FLSD_XSGZR_SBZB (KJYWRID, SDYF, SBCS, SBLX, SBBZ, SBFKBZ, YNSE, YKJSE, YBTSE, WYSBH) VALUES "
        "(7, '202103', 1, 0, 2, 3, 50, 0, 0, 'B')");
    GetXSGZRDeclareManager()->ReSet();
    EXPECT_EQ(Import(Book(json::array({kHeader, TemplateRow("110101199001011234", 10.5)}))), -1);
    EXPECT_EQ(error_, "发放月份[202103]的数据已经正常申报，不能再重新生成数据！");
    EXPECT_EQ(Stored(), 0);
}

TEST_F(XSGZRExcelRows, GoodRowsAreStoredAndTheOthersListedUnderTheirSheetRows) {
    const std::string file = Book(json::array({kHeader, TemplateRow("110101199001011234", 10.5),
                                               TemplateRow("999999199001010000", 10.5), json::array(),
                                               TemplateRow("110101199202022345", "abc")}));
    ASSERT_EQ(Import(file), 0) << error_;
    EXPECT_EQ(good_, 1);
    EXPECT_EQ(bad_, 2) << "the empty row is not counted";
    ASSERT_EQ(install_->Count("ARU_FLSD_XSGZRSDB", "NSRID='P1' AND SDYF='202103' AND ZRGS=1000"), 1);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(install_->Value("SELECT SRE FROM ARU_FLSD_XSGZRSDB"), "10500") << "1000 shares at 10.5";

    ASSERT_EQ(errors_->GetCount(), 2);
    IPtr<IErrorInfo> unknown = errors_->GetErrorItem(0), price = errors_->GetErrorItem(1);
    EXPECT_EQ(unknown->GetErrorCode(), 2);
    EXPECT_NE(unknown->GetErrorMsg().find("当前企业没有证件号码为[999999199001010000]的人员信息，请检查。"),
              std::string::npos)
        << unknown->GetErrorMsg();
    EXPECT_NE(unknown->GetErrorMsg().find("行:3,证件类型:居民身份证,证件号码:999999199001010000"), std::string::npos);
    EXPECT_EQ(price->GetErrorCode(), 4);
    EXPECT_NE(price->GetErrorMsg().find("项目[转让收入额]不能小于等于0！"), std::string::npos) << price->GetErrorMsg();
    EXPECT_NE(price->GetErrorMsg().find("行:5 姓名：李四"), std::string::npos) << price->GetErrorMsg();
}

TEST_F(XSGZRExcelRows, AnImportWithoutAGoodRowLeavesItsLogAndStoresNothing) {
    ASSERT_EQ(Import(Book(json::array({kHeader, TemplateRow("110101199001011234", "abc")}))), 0) << error_;
    EXPECT_EQ(good_, 0);
    EXPECT_EQ(bad_, 1);
    EXPECT_EQ(m_->GetLastError()->GetErrorCode(), 2);
    const std::string log = Log();
    EXPECT_EQ(log.rfind(std::string(51, '=') + "\r\n限售股转让所得 导入信息\r\n", 0), 0u) << log;
    EXPECT_NE(log.find("共读取[1]条信息，其中[0]条信息正确，不可以导入。"), std::string::npos) << log;
    EXPECT_NE(log.find("项目[转让收入额]不能小于等于0！"), std::string::npos) << log;
    EXPECT_EQ(Stored(), 0);
}

TEST_F(XSGZRExcelRows, CellTextsBecomeStoredValues) {
    IPtr<IARU_FLSD_XSGItem> item = Row("P1");
    struct {
        const char* Caption;
        const char* Text;
        const char* Prop;
        const char* Stored;  // nullptr: refused with the message
        const char* Message;
    } cases[] = {
        {"所得月份", "2021年03月", "SDYF", "202103", ""},
        {"所得月份", "202102", "SDYF", "202102", ""},
        {"所得月份", "2021/3", "SDYF", nullptr, "[2021/3]不是正确的月份数据格式。"},
        {"所得月份", "202113", "SDYF", nullptr, "[202113]不是正确的月份数据格式。"},
        {"证件类型", "居民身份证", "ZZLX", "201", ""},
        {"证件类型", "没有的证件", "ZZLX", nullptr, "[没有的证件]为不支持的证件类型。"},
        {"所得期间起", "20210305", "QSRQ", "2021-03-05", ""},
        {"备注", "限售股解禁", "BZ", "限售股解禁", ""},
    };
    for (const auto& c : cases) {
        if (c.Stored) {
            Impl().SetPropByCaption(*item, c.Caption, c.Text);
            EXPECT_EQ(item->GetPropAsTextByName(c.Prop), c.Stored) << c.Text;
            continue;
        }
        try {
            Impl().SetPropByCaption(*item, c.Caption, c.Text);
            ADD_FAILURE() << c.Text << " was taken";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
}

TEST_F(XSGZRExcelRows, StoredValuesBecomeTheTextsAPersonReads) {
    IPtr<IARU_FLSD_XSGItem> item = Row("P1", 1000, "12.345678");
    IPtr<IColumnInfos> columns = m_->GetColunms();
    auto text = [&](const char* prop) { return Impl().GetExportText(*item, columns->IndexOfPropName(prop)); };
    EXPECT_EQ(text("SDYF"), "2021年03月");
    EXPECT_EQ(text("KJYF"), "2021年04月");
    EXPECT_EQ(text("SL"), "20%");
    EXPECT_EQ(text("ZZLX"), "居民身份证");
    EXPECT_EQ(text("SDXM"), "限售股转让所得");
    EXPECT_EQ(Impl().GetExportText(*item, -1), "");
    EXPECT_EQ(Impl().GetExportText(*item, columns->Count()), "");
}

// A row of the special document type exports no document type on the two
// share items; on any other item, and any other type, the type's name.
TEST_F(XSGZRExcelRows, TheSpecialDocumentTypeIsLeftEmptyOnTheShareItemsOnly) {
    IPtr<IARU_FLSD_XSGItem> item = Row("P1", 1000, "12.345678");
    IPtr<IColumnInfos> columns = m_->GetColunms();
    const int zzlx = columns->IndexOfPropName("ZZLX");
    struct Case {
        const char *type, *sdxm, *text;
    };
    const Case cases[] = {
        {"50", "0903", ""}, {"50", "0901", ""}, {"50", "0905", "特殊证件类型"}, {"201", "0903", "居民身份证"},
    };
    for (const Case& c : cases) {
        item->SetPropAsTextByName("ZZLX", c.type);
        item->SetPropAsTextByName("SDXM", c.sdxm);
        EXPECT_EQ(Impl().GetExportText(*item, zzlx), c.text) << c.type << " " << c.sdxm;
    }
}

TEST_F(XSGZRExcelRows, ExportWritesTheVisibleColumnsOfTheRowsAsked) {
    IPtr<IARU_FLSD_XSGItem> first = Row("P1", 1000, "12.345678"), second = Row("P2", 200, "8");
    SaveRows({first, second});
    const std::string all = (folder_ / "全部.xlsx").string();
    ASSERT_EQ(m_->ExportObjects(all, "all", nullptr, "", nullptr), 0) << m_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "成功导出2条信息。");
    const json rows = ReadSheet(all);
    ASSERT_EQ(rows.size(), 3u);
    const json& head = rows[0];
    auto col = [&](const char* caption) {
        for (size_t c = 0; c < head.size(); ++c)
            if (head[c] == caption) return c;
        ADD_FAILURE() << caption;
        return size_t(0);
    };
    EXPECT_EQ(rows[1][col("姓名")], "张三");
    EXPECT_EQ(rows[1][col("证件类型")], "居民身份证");
    EXPECT_EQ(rows[1][col("每股计税价格")], "12.345678");
    EXPECT_EQ(rows[1][col("税率")], "20%");
    EXPECT_EQ(rows[1][col("转让收入额")], 12345.68);
    EXPECT_EQ(rows[2][col("姓名")], "李四");
    EXPECT_EQ(rows[2][col("每股计税价格")], "8");

    IPtr<IStringList> wyids = GetListService()->NewStringList();
    wyids->Add(second->GetWYID());
    const std::string picked = (folder_ / "选中.xlsx").string();
    ASSERT_EQ(m_->ExportObjects(picked, "lists", nullptr, "", wyids.get()), 0) << m_->GetLastError()->GetErrorMsg();
    const json one = ReadSheet(picked);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[1][col("姓名")], "李四");
}

// The import reads the figures the record makes and the export writes them:
// a row without an original value takes 15 % of its income for it and the
// fees, the fees entered kept beside it; a row with one takes it and the fees.
TEST_F(XSGZRExcelRows, ImportAndExportCarryTheDeemedShareOrTheValueAndTheFees) {
    json deemed = TemplateRow("110101199001011234", 10.5), valued = TemplateRow("110101199202022345", 10.5);
    deemed[12] = 500;
    valued[11] = 3000;
    valued[12] = 200;
    ASSERT_EQ(Import(Book(json::array({kHeader, deemed, valued}))), 0) << error_;
    ASSERT_EQ(good_, 2) << error_;
    EXPECT_EQ(install_->Value("SELECT GROUP_CONCAT(NSRID || ' ' || XSGYZ || ' ' || HLSF || ' ' || YZSFHJ || ' ' || "
                              "YNSSDE, ';') FROM (SELECT * FROM ARU_FLSD_XSGZRSDB ORDER BY NSRID)"),
              "P1 0 500 1575 8925;P2 3000 200 3200 7300");
    const std::string file = (folder_ / "导出.xlsx").string();
    ASSERT_EQ(m_->ExportObjects(file, "all", nullptr, "", nullptr), 0) << m_->GetLastError()->GetErrorMsg();
    const json rows = ReadSheet(file);
    ASSERT_EQ(rows.size(), 3u);
    auto col = [&](const char* caption) {
        for (size_t c = 0; c < rows[0].size(); ++c)
            if (rows[0][c] == caption) return c;
        ADD_FAILURE() << caption;
        return size_t(0);
    };
    for (const auto& [row, value, fees, subtotal] : {std::tuple{1, 0.0, 500.0, 1575.0}, {2, 3000.0, 200.0, 3200.0}}) {
        EXPECT_EQ(rows[row][col("限售股原值")], value) << row;
        EXPECT_EQ(rows[row][col("合理税费")], fees) << row;
        EXPECT_EQ(rows[row][col("小计")], subtotal) << row;
    }
}

TEST_F(XSGZRExcelRows, ExportOfRowsOfAnotherMonthWritesNothing) {
    SaveRows({Row("P1")});
    install_->Exec("UPDATE ARU_FLSD_XSGZRSDB SET SDYF='202102', WYID='OTHER'");
    IPtr<IStringList> wyids = GetListService()->NewStringList();
    wyids->Add("OTHER");
    const std::string file = (folder_ / "空.xlsx").string();
    EXPECT_EQ(m_->ExportObjects(file, "lists", nullptr, "", wyids.get()), -1);
    EXPECT_EQ(m_->GetLastError()->GetErrorMsg(), "没有可处理的数据！");
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace kv::test
