// The income managers' Excel import, exports and batch column change over a
// scratch installation; workbooks are made and read back by openpyxl, and
// the wage template saved again by LibreOffice imports.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "ColumnAssignment.h"
#include "OfficePeer.h"
#include "PythonPeer.h"
#include "UI/HeadlessUI.h"
#include "TestInstallation.h"
#include "YKYJTestEnv.h"
#include "f_ARU_YKYJ_CategoryMgrImpl.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_PersonsMet.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using kvtest::RunPython;

constexpr int kAgent = 7;
const char* kP1 = "110105194912310025";
const char* kP2 = "110105194912310041";

// Writes rows (lists of cells; None for an empty cell) to the first sheet.
const char* kWriteRows = R"(
import sys, json, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
for r, row in enumerate(json.loads(sys.argv[2])):
    for c, v in enumerate(row):
        if v is not None: ws.cell(row=r + 1, column=c + 1, value=v)
wb.save(sys.argv[1])
)";

const char* kReadRows = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([[c.value for c in row] for row in ws.iter_rows()], ensure_ascii=False))
)";

class TDeclaredMonth : public TYKYJDeclareManager {
public:
    bool IsDeclared() override { return true; }
    std::string GetSDYF() override { return "202103"; }
};

class YKYJExcel : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(kAgent);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '156', 10, 0, '2020-01-01'),"
            "(7, 'P2', '201', '110105194912310041', '李四', '156', 10, 0, '2020-01-01')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        dir_ = fs::temp_directory_path() / ("kv_ykyjxl_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        FacadeEntry(TFacadeSlot::Declare) = nullptr;
        fs::remove_all(dir_);
        install_.reset();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Workbook(const std::string& name, const json& rows) {
        RunPython(kWriteRows, {Path(name), rows.dump()});
        return Path(name);
    }
    json ReadRows(const std::string& file) { return json::parse(RunPython(kReadRows, {file})); }

    // The assignment a clerk makes: each importable column of the manager to
    // the workbook column headed by its caption (with or without "*").
    IPtr<IExcelColumnInfoRecs> Assign(IARU_YKYJ_TaxItemManager& m, const std::vector<std::string>& headers,
                                      const std::vector<std::string>& leaveOut = {}) {
        return AssignByCaption(*m.GetColunms(), headers, leaveOut);
    }
    IPtr<IARU_YKYJ_TaxItemManager> Wages() {
        IPtr<IARU_YKYJ_TaxItemManager> m = GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
        EXPECT_EQ(m->Init(), 0) << m->GetLastError()->GetErrorMsg();
        return m;
    }
    IPtr<IARU_YKYJ_TaxItemManager> Labour() {
        IPtr<IARU_YKYJ_TaxItemManager> m = GetYKYJCategoryManager()->GetTaxItemManagerLWBC();
        EXPECT_EQ(m->Init(), 0) << m->GetLastError()->GetErrorMsg();
        return m;
    }
    static std::vector<std::string> Lines(const std::string& rowIds) {
        std::vector<std::string> lines = SplitString(StringReplace(rowIds, "\r\n", "\n"), '\n');
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    static std::vector<std::string> Messages(IARU_YKYJ_TaxItem& item) {
        std::vector<std::string> out;
        for (const json& e : json::parse(item.GetErrorMsg().empty() ? "[]" : item.GetErrorMsg()))
            out.push_back(e.value("ErrorMsg", ""));
        return out;
    }
    static std::string RowOf(IARU_YKYJ_TaxItem& item) {
        const json e = json::parse(item.GetErrorMsg())[0]["RowId"];
        return e.is_string() ? e.get<std::string>() : std::to_string(e.get<int>());
    }

    std::unique_ptr<TTestInstallation> install_;
    fs::path dir_;
    const std::vector<std::string> wageHeads_{"工号", "*姓名", "*证件类型", "*证件号码", "*收入"};
};

TEST_F(YKYJExcel, WageRowsAreReadBelowTheHeadingWithTheSheetsRowNumbers) {
    IPtr<IARU_YKYJ_TaxItemManager> m = Wages();
    const json rows = json::array({
        json::array({"2021年3月工资表"}),
        json::array({"单位：元"}),
        json(wageHeads_),
        json::array({"001", "张三", "居民身份证", kP1, 12.346}),
        json::array(),
        json::array({"002", "李四", "居民身份证", kP2, "abc"}),
        json::array({"003", "王五", "居民身份证", nullptr, 100}),
        json::array({"004", "赵六", "居民身份证", "110105194912310068", 100}),
    });
    IPtr<IARU_YKYJ_TaxItems> items = m->NewTaxItems(), errors = m->NewTaxItems();
    std::string rowIds;
    ASSERT_EQ(m->ImportExcelObjects(Workbook("wages.xlsx", rows), items.get(), errors.get(),
                                    Assign(*m, wageHeads_).get(), rowIds, nullptr),
              0)
        << m->GetLastError()->GetErrorMsg();
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetTaxItem(0)->GetNSRID(), "P1");
    EXPECT_EQ(items->GetTaxItem(0)->GetSRE(), Currency::FromRaw(123500));
    EXPECT_EQ(items->GetTaxItem(0)->GetTagValue("EDITSTATE"), "3");
    EXPECT_EQ(items->GetTaxItem(0)->GetTagValue("COL_USERCHANGE"), "|GH|XM|ZZLX|ZZHM|SRE|");
    EXPECT_EQ(Lines(rowIds), (std::vector<std::string>{"", "", "", "P1", "", "", "", ""}));

    ASSERT_EQ(errors->GetCount(), 3);
    struct Case {
        const char* row;
        const char* message;
    } cases[] = {{"6", "数据格式不正确"},
                 {"7", "证件类型[或证件号码]不符合校验规则，请检查。"},
                 {"8", "当前企业没有证件号码为[110105194912310068]的人员信息，请检查。"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].message);
        EXPECT_EQ(RowOf(*errors->GetTaxItem(i)), cases[i].row);
        EXPECT_EQ(Messages(*errors->GetTaxItem(i)).at(0), cases[i].message);
    }
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_YKYJ_GZXJB"), "0") << "the import saves nothing";
}

TEST_F(YKYJExcel, ReadingAgainTakesOnlyTheRowsInError) {
    IPtr<IARU_YKYJ_TaxItemManager> m = Wages();
    json rows = json::array({json(wageHeads_), json::array({"001", "张三", "居民身份证", kP1, 100}),
                             json::array({"002", "李四", "居民身份证", kP2, "abc"})});
    IPtr<IARU_YKYJ_TaxItems> items = m->NewTaxItems(), errors = m->NewTaxItems();
    std::string rowIds;
    const std::string file = Workbook("w.xlsx", rows);
    ASSERT_EQ(m->ImportExcelObjects(file, items.get(), errors.get(), Assign(*m, wageHeads_).get(), rowIds, nullptr), 0);
    ASSERT_EQ(errors->GetCount(), 1);
    rows[2][4] = 200;
    rows[1][4] = 999;  // not read again: the row was accepted
    Workbook("w.xlsx", rows);
    ASSERT_EQ(m->ImportExcelObjects(file, items.get(), errors.get(), Assign(*m, wageHeads_).get(), rowIds, nullptr), 0);
    EXPECT_EQ(errors->GetCount(), 0);
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(items->GetTaxItem(0)->GetSRE(), Currency(100));
    EXPECT_EQ(items->GetTaxItem(1)->GetSRE(), Currency(200));
    EXPECT_EQ(Lines(rowIds), (std::vector<std::string>{"", "P1", "P2"}));
}

// Each bad cell of a row is named on its own column, in the clerk's words,
// and the row's findings (a negative income) beside them.
TEST_F(YKYJExcel, EveryBadCellOfARowIsNamedOnItsOwnColumn) {
    IPtr<IARU_YKYJ_TaxItemManager> m = Wages();
    const std::vector<std::string> heads{"*姓名", "*证件类型", "*证件号码", "所得期间起", "所得期间止", "*收入", "免税收入"};
    const json rows = json::array({
        json(heads),
        json::array({"张三", "居民身份证", kP1, "2021/13/01", "30.11.2021", 100, "abc"}),
        json::array({"李四", "居民身份证", kP2, "2021-03-01", "20211331", -500, nullptr}),
    });
    IPtr<IARU_YKYJ_TaxItems> items = m->NewTaxItems(), errors = m->NewTaxItems();
    std::string rowIds;
    ASSERT_EQ(m->ImportExcelObjects(Workbook("bad.xlsx", rows), items.get(), errors.get(), Assign(*m, heads).get(),
                                    rowIds, nullptr),
              0)
        << m->GetLastError()->GetErrorMsg();
    EXPECT_EQ(items->GetCount(), 0);
    ASSERT_EQ(errors->GetCount(), 2);
    const auto findings = [](IARU_YKYJ_TaxItem& item) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const json& e : json::parse(item.GetErrorMsg())) out.emplace_back(e.value("PropName", ""), e.value("ErrorMsg", ""));
        return out;
    };
    using F = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(findings(*errors->GetTaxItem(0)),
              (F{{"QSRQ", "【所得期间起】不是正确的日期，请按“年-月-日”填写，如2021-03-01。"},
                 {"ZZRQ", "【所得期间止】不是正确的日期，请按“年-月-日”填写，如2021-03-01。"},
                 {"MSSD", "数据格式不正确"}}));
    EXPECT_EQ(findings(*errors->GetTaxItem(1)),
              (F{{"ZZRQ", "【所得期间止】不是正确的日期，请按“年-月-日”填写，如2021-03-01。"},
                 {"SRE", "收入不能小于零，请检查。"},
                 {"MSSD", "免税收入不能大于收入，请检查。"}}));
    EXPECT_EQ(RowOf(*errors->GetTaxItem(1)), "3");
}

TEST_F(YKYJExcel, TwoWageRowsOfOnePersonAreBothInErrorTwoLabourRowsAreNot) {
    const char* duplicate = "模板中该人员存在多条数据，请检查后重新导入。";
    IPtr<IARU_YKYJ_TaxItemManager> wages = Wages();
    IPtr<IARU_YKYJ_TaxItems> items = wages->NewTaxItems(), errors = wages->NewTaxItems();
    std::string rowIds;
    const json rows = json::array({json(wageHeads_), json::array({"001", "张三", "居民身份证", kP1, 100}),
                                   json::array({"001", "张三", "居民身份证", kP1, 200})});
    ASSERT_EQ(wages->ImportExcelObjects(Workbook("w.xlsx", rows), items.get(), errors.get(),
                                        Assign(*wages, wageHeads_).get(), rowIds, nullptr),
              0);
    EXPECT_EQ(items->GetCount(), 0);
    ASSERT_EQ(errors->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::string> msgs = Messages(*errors->GetTaxItem(i));
        EXPECT_NE(std::find(msgs.begin(), msgs.end(), duplicate), msgs.end()) << i;
    }
    EXPECT_EQ(Lines(rowIds), (std::vector<std::string>{"", "", ""}));

    IPtr<IARU_YKYJ_TaxItemManager> labour = Labour();
    const std::vector<std::string> heads{"*姓名", "*证件类型", "*证件号码", "*所得项目", "*收入"};
    IPtr<IARU_YKYJ_TaxItems> li = labour->NewTaxItems(), le = labour->NewTaxItems();
    rowIds.clear();
    const json labourRows = json::array({json(heads), json::array({"张三", "居民身份证", kP1, "一般劳务报酬所得", 300}),
                                         json::array({"张三", "居民身份证", kP1, "一般劳务报酬所得", 400}),
                                         json::array({"张三", "居民身份证", kP1, "", 500}),
                                         json::array({"张三", "居民身份证", kP1, "稿酬所得", 500})});
    ASSERT_EQ(labour->ImportExcelObjects(Workbook("l.xlsx", labourRows), li.get(), le.get(),
                                         Assign(*labour, heads).get(), rowIds, nullptr),
              0)
        << labour->GetLastError()->GetErrorMsg();
    ASSERT_EQ(li->GetCount(), 2) << (le->GetCount() ? le->GetTaxItem(0)->GetErrorMsg() : "");
    EXPECT_EQ(li->GetTaxItem(0)->GetSRE(), Currency(300));
    EXPECT_EQ(li->GetTaxItem(1)->GetSRE(), Currency(400));
    ASSERT_EQ(le->GetCount(), 2);
    EXPECT_EQ(Messages(*le->GetTaxItem(0)), (std::vector<std::string>{"所得项目不能为空。"}));
    EXPECT_EQ(Messages(*le->GetTaxItem(1)), (std::vector<std::string>{"所得项目选择错误，请检查。"}));
}

// The two rows of one person, another's between them and the number once
// with spaces around it: both are refused, each with the message, the
// earlier one taken back from the accepted; the other person's row stays.
TEST_F(YKYJExcel, TwoWageRowsOfOnePersonApartAreBothInErrorTheRowBetweenIsNot) {
    const char* duplicate = "模板中该人员存在多条数据，请检查后重新导入。";
    IPtr<IARU_YKYJ_TaxItemManager> wages = Wages();
    IPtr<IARU_YKYJ_TaxItems> items = wages->NewTaxItems(), errors = wages->NewTaxItems();
    std::string rowIds;
    const json rows = json::array({json(wageHeads_), json::array({"001", "张三", "居民身份证", kP1, 100}),
                                   json::array({"002", "李四", "居民身份证", kP2, 100}),
                                   json::array({"001", "张三", "居民身份证", std::string(" ") + kP1 + " ", 200})});
    ASSERT_EQ(wages->ImportExcelObjects(Workbook("apart.xlsx", rows), items.get(), errors.get(),
                                        Assign(*wages, wageHeads_).get(), rowIds, nullptr),
              0);
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetTaxItem(0)->GetNSRID(), "P2");
    ASSERT_EQ(errors->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(errors->GetTaxItem(i)->GetNSRID(), "P1") << i;
        const std::vector<std::string> msgs = Messages(*errors->GetTaxItem(i));
        EXPECT_NE(std::find(msgs.begin(), msgs.end(), duplicate), msgs.end()) << i;
    }
    EXPECT_EQ(Lines(rowIds), (std::vector<std::string>{"", "", "P2", ""}));
}

// Rows matched to staff records are one person exactly when matched to one
// record; a row without a record is one person with those whose
// "ZZLX_ZZHM" it has, whether they came before it or after.
TEST_F(YKYJExcel, ThePersonsMetAreTheirRecordsOrTheirTexts) {
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    IPtr<INsrItem> p1 = staff->GetNsrItem(staff->IndexOfNSRID("P1")), p2 = staff->GetNsrItem(staff->IndexOfNSRID("P2"));
    ASSERT_TRUE(p1 && p2);
    const std::string t1 = std::string("201_") + kP1, t2 = std::string("201_") + kP2;
    struct Step {
        INsrItem* person;
        std::string text;
        bool metBefore;
    };
    const std::vector<std::vector<Step>> runs = {
        {{p1.get(), t1, false}, {p2.get(), t2, false}, {p1.get(), t1, true}, {p2.get(), t2, true}},
        {{p1.get(), t1, false}, {nullptr, t1, true}, {nullptr, "201_X", false}, {nullptr, "201_X", true},
         {p2.get(), t2, false}, {p2.get(), t2, true}},
        {{nullptr, t2, false}, {p1.get(), t1, false}, {p2.get(), t2, true}, {p1.get(), t1, true}},
    };
    for (size_t run = 0; run < runs.size(); ++run) {
        TPersonsMet met(4);
        for (size_t i = 0; i < runs[run].size(); ++i) {
            const Step& s = runs[run][i];
            EXPECT_EQ(met.Meet(s.person, s.text), s.metBefore) << "run " << run << " step " << i;
        }
    }
}

// A record keeps the cells of its row as read (untrimmed, escaped in the
// text, empty for a column the workbook lacks), whether accepted or refused,
// and a copy or a text set from outside reads back as it is.
TEST_F(YKYJExcel, EveryRecordReadsBackTheCellRecordsOfItsRow) {
    IPtr<IARU_YKYJ_TaxItemManager> m = Wages();
    const json rows = json::array({json(wageHeads_), json::array({"0\"1\\", " 张三 ", "居民身份证", kP1, "100"}),
                                   json::array({nullptr, "李四", "居民身份证", kP2, "abc"}),
                                   json::array({"003", "王五", "居民身份证", "110105194912310068", "5"})});
    IPtr<IARU_YKYJ_TaxItems> items = m->NewTaxItems(), errors = m->NewTaxItems();
    IPtr<IExcelColumnInfoRecs> recs = Assign(*m, wageHeads_);
    std::string rowIds;
    ASSERT_EQ(m->ImportExcelObjects(Workbook("cells.xlsx", rows), items.get(), errors.get(), recs.get(), rowIds,
                                    nullptr),
              0);
    ASSERT_EQ(items->GetCount(), 1);
    ASSERT_EQ(errors->GetCount(), 2);
    auto expected = [&](int row) {
        json content = json::array();
        for (int k = 0; k < recs->Count(); ++k) {
            const int col = recs->GetItem(k)->GetColIndex();
            const json& cell = col < 0 ? json() : rows[size_t(row)][size_t(col)];
            content.push_back({{"RowId", row}, {"ColId", k}, {"Value", cell.is_string() ? cell.get<std::string>() : ""}});
        }
        return content.dump();
    };
    const std::pair<IPtr<IARU_YKYJ_TaxItem>, int> records[] = {
        {items->GetTaxItem(0), 1}, {errors->GetTaxItem(0), 2}, {errors->GetTaxItem(1), 3}};
    for (const auto& [item, row] : records) {
        SCOPED_TRACE(row);
        EXPECT_EQ(item->GetExcelContent(), expected(row));
        EXPECT_EQ(item->GetPropAsTextByName("ExcelContent"), expected(row));
        IPtr<IARU_YKYJ_TaxItem> copy;
        ASSERT_EQ(m->NewTaxItem(copy, item->GetSDXM()), 0);
        copy->AssignFrom(item.get());
        EXPECT_EQ(copy->GetExcelContent(), expected(row));
    }
    IPtr<IARU_YKYJ_TaxItem> item = items->GetTaxItem(0);
    for (const char* text : {"[]", "not a cell list", ""}) {
        item->SetExcelContent(text);
        EXPECT_EQ(item->GetExcelContent(), text);
    }
}

TEST_F(YKYJExcel, BadWorkbooksAndAssignmentsFailBeforeAnyRecord) {
    IPtr<IARU_YKYJ_TaxItemManager> m = Wages();
    const json rows = json::array({json(wageHeads_), json::array({"001", "张三", "居民身份证", kP1, 100})});
    const std::string good = Workbook("good.xlsx", rows);
    std::string bytes = LoadStringFromFile(good);
    SaveStringToFile(bytes.substr(0, bytes.size() / 2), Path("cut.xlsx"));
    SaveStringToFile("姓名\t证件号码\r\n", Path("text.xlsx"));
    RunPython(R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w")
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
z.writestr("_rels/.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r" Type="' + rel + '/officeDocument" Target="xl/workbook.xml"/></Relationships>')
z.writestr("xl/workbook.xml", '<workbook ' + ns + ' xmlns:r="' + rel + '"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
z.writestr("xl/_rels/workbook.xml.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="' + rel + '/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
z.writestr("xl/worksheets/sheet1.xml", '<worksheet ' + ns + '><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>' + "x" * 32768 + '</t></is></c></row></sheetData></worksheet>')
z.close()
)",
              {Path("long.xlsx")});
    struct Case {
        std::string name, file;
        IPtr<IExcelColumnInfoRecs> columns;
        int code;
        std::string message;
    };
    IPtr<IExcelColumnInfoRecs> noNumber = Assign(*m, {"工号", "*姓名", "*证件类型", "号码", "*收入"});
    const std::vector<Case> cases = {
        {"truncated zip", Path("cut.xlsx"), Assign(*m, wageHeads_), 1, "文件已损坏或不完整"},
        {"text named .xlsx", Path("text.xlsx"), Assign(*m, wageHeads_), 1, "不是Excel文件"},
        {"cell over 32767", Path("long.xlsx"), Assign(*m, wageHeads_), 1, "超过32767个字符"},
        {"ID number not assigned", good, noNumber, 2002021, "[证件号码]为必导入列，请重新选择。"},
        {"a required column missing", good, Assign(*m, wageHeads_, {"SRE"}), 1,
         "您选择的文件非系统模板，请下载系统导入模板进行信息填写。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IPtr<IARU_YKYJ_TaxItems> items = m->NewTaxItems(), errors = m->NewTaxItems();
        IPtr<IARU_YKYJ_TaxItem> kept;
        m->NewTaxItem(kept, "0101");
        errors->AddTaxItem(kept.get());
        std::string rowIds = "untouched";
        EXPECT_EQ(m->ImportExcelObjects(c.file, items.get(), errors.get(), c.columns.get(), rowIds, nullptr), -1);
        EXPECT_EQ(m->GetLastError()->GetErrorCode(), c.code);
        EXPECT_NE(m->GetLastError()->GetErrorMsg().find(c.message), std::string::npos) << m->GetLastError()->GetErrorMsg();
        EXPECT_EQ(items->GetCount(), 0);
        EXPECT_EQ(errors->GetCount(), 1);
        EXPECT_EQ(rowIds, "untouched");
    }
}

TEST_F(YKYJExcel, StockPricesOfEquityIncentivesKeepFourDecimals) {
    struct Case {
        bool equity;
        const char* prop;
        int decimals;
    } cases[] = {{true, "GPQQXQGPMGJG", 4}, {true, "XZXGPJJZJG", 4}, {true, "SRE", 2}, {false, "GPQQXQGPMGJG", 2}};
    for (const auto& c : cases) EXPECT_EQ(ImportAmountDecimals(c.equity, c.prop), c.decimals) << c.prop;
    Currency price;
    ASSERT_TRUE(Currency::TryParse("1.23456", price));
    EXPECT_EQ(price.Round(ImportAmountDecimals(true, "GPQQXQGPMGJG")), Currency::FromRaw(12346));
    EXPECT_EQ(price.Round(ImportAmountDecimals(true, "SRE")), Currency::FromRaw(12300));
}

TEST_F(YKYJExcel, TheTemplateIsTheKindsOwnWorkbook) {
    IPtr<IARU_YKYJ_TaxItemManager> m = Wages();
    const std::string file = m->GetTempletFileName();
    EXPECT_EQ(fs::path(file).filename().string(), "正常工资薪金所得.xlsx");
    ASSERT_TRUE(fs::exists(file)) << file;
    const json rows = ReadRows(file);
    EXPECT_EQ(rows[0][1], "*姓名");
    EXPECT_EQ(rows[0][0], "工号");
    // The template's headings are the assignment the import expects.
    std::vector<std::string> heads;
    for (const auto& h : rows[0]) heads.push_back(h.get<std::string>());
    const json data = json::array({rows[0], json::array({nullptr, "张三", "居民身份证", kP1})});
    json filled = data;
    for (size_t i = 0; i < heads.size(); ++i)
        if (heads[i] == "*收入") filled[1][i] = 50;
    IPtr<IARU_YKYJ_TaxItems> items = m->NewTaxItems(), errors = m->NewTaxItems();
    std::string rowIds;
    ASSERT_EQ(m->ImportExcelObjects(Workbook("t.xlsx", filled), items.get(), errors.get(), Assign(*m, heads).get(),
                                    rowIds, nullptr),
              0);
    EXPECT_EQ(items->GetCount(), 1);
}

// The wage template as a clerk's office suite leaves it: filled by openpyxl
// under its own headings, saved again by LibreOffice, imported.
TEST_F(YKYJExcel, TheTemplateFilledAndSavedByLibreOfficeImportsItsRows) {
    KV_SKIP_WITHOUT_OFFICE();
    IPtr<IARU_YKYJ_TaxItemManager> m = Wages();
    RunPython(R"(
import sys, openpyxl
templ, out, p1, p2 = sys.argv[1:5]
wb = openpyxl.load_workbook(templ); ws = wb.worksheets[0]
col = {str(c.value).lstrip("*"): c.column for c in ws[1] if c.value}
for r, (name, zzhm, income) in enumerate((("张三", p1, 12345.67), ("李四", p2, 8000)), start=2):
    ws.cell(r, col["姓名"], name); ws.cell(r, col["证件类型"], "居民身份证")
    ws.cell(r, col["证件号码"], zzhm); ws.cell(r, col["收入"], income)
wb.save(out)
)",
              {m->GetTempletFileName(), Path("填好的.xlsx"), kP1, kP2});
    ASSERT_TRUE(kvtest::OfficeConvert({Path("填好的.xlsx")}, "xlsx", Path("saved")));
    const std::string saved = Path("saved/填好的.xlsx");
    const json rows = ReadRows(saved);
    std::vector<std::string> heads;
    for (const auto& h : rows[0]) heads.push_back(h.is_string() ? h.get<std::string>() : std::string());
    IPtr<IARU_YKYJ_TaxItems> items = m->NewTaxItems(), errors = m->NewTaxItems();
    std::string rowIds;
    ASSERT_EQ(m->ImportExcelObjects(saved, items.get(), errors.get(), Assign(*m, heads).get(), rowIds, nullptr), 0)
        << m->GetLastError()->GetErrorMsg();
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(errors->GetCount(), 0);
    EXPECT_EQ(items->GetTaxItem(0)->GetNSRID(), "P1");
    EXPECT_EQ(items->GetTaxItem(0)->GetSRE(), Currency::FromRaw(123456700));
    EXPECT_EQ(items->GetTaxItem(1)->GetNSRID(), "P2");
    EXPECT_EQ(items->GetTaxItem(1)->GetSRE(), Currency(8000));
}

TEST_F(YKYJExcel, TheTemplateIsCopiedWhereTheClerkChooses) {
    IPtr<IARU_YKYJ_TaxItemManager> m = Wages();
    struct Case {
        std::string answer;  // the name chosen in the save dialog; empty cancels
        std::string written;
        int result;
        const char* info;
    } cases[] = {{Path("mine"), Path("mine.xlsx"), 0, "模板下载成功"},
                 {Path("other.xlsx"), Path("other.xlsx"), 0, "模板下载成功"},
                 {"", "", 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        kvhost::ClearUIRecords();
        kvhost::QueueUIAnswer(c.answer);
        EXPECT_EQ(m->DownLoadTemplet(), c.result);
        if (!c.written.empty()) {
            EXPECT_EQ(LoadStringFromFile(c.written), LoadStringFromFile(m->GetTempletFileName()));
        }
        std::string shown;
        for (const auto& r : kvhost::UIRecords())
            if (r.Kind == "ShowInfo") shown = r.Text;
        EXPECT_EQ(shown, c.info ? c.info : "");
    }
    fs::remove(m->GetTempletFileName());
    kvhost::ClearUIRecords();
    EXPECT_EQ(m->DownLoadTemplet(), -1);
    ASSERT_FALSE(kvhost::UIRecords().empty());
    EXPECT_EQ(kvhost::UIRecords().back().Text, "模板文件不存在！");
}

TEST_F(YKYJExcel, EveryKindsImportTemplateIsInstalled) {
    IPtr<IARU_YKYJ_CategoryManager> c = GetYKYJCategoryManager();
    const std::vector<IPtr<IARU_YKYJ_TaxItemManager>> kinds = {
        c->GetTaxItemManagerGZXJ(),        c->GetTaxItemManagerLWBC(),   c->GetTaxItemManagerAccumulateLWBC(),
        c->GetTaxItemManagerGCSD(),        c->GetTaxItemManagerTXQSYFSD(), c->GetTaxItemManagerQNJ(),
        c->GetTaxItemManagerNJLQ(),        c->GetTaxItemManagerTQTX(),   c->GetTaxItemManagerJCLDHTYCXBC(),
        c->GetTaxItemManagerGQJL(),        c->GetTaxItemManagerYQFZRSR(), c->GetTaxItemManagerDWDJXZGSF(),
        c->GetTaxItemManagerNTBC(),        c->GetTaxItemManagerSSDYXSYYLJ()};
    for (const IPtr<IARU_YKYJ_TaxItemManager>& m : kinds) {
        ASSERT_TRUE(m);
        EXPECT_TRUE(fs::exists(m->GetTempletFileName())) << m->GetCaption() << ": " << m->GetTempletFileName();
    }
    // The labour kinds' templates are named as the return's items, not as their captions.
    EXPECT_EQ(fs::path(c->GetTaxItemManagerLWBC()->GetTempletFileName()).filename().string(),
              "劳务报酬所得（一般劳务、其他非连续劳务）.xlsx");
    EXPECT_EQ(fs::path(c->GetTaxItemManagerAccumulateLWBC()->GetTempletFileName()).filename().string(),
              "劳务报酬所得（保险营销员、证券经纪人、其他连续劳务）.xlsx");
    EXPECT_EQ(c->GetTaxItemManagerLWBC()->GetCaption(), "劳务报酬(一般劳务、其他非连续劳务)");
}

TEST_F(YKYJExcel, ExportsWriteCaptionsTextsAndNumbersAndTheFindings) {
    IPtr<IARU_YKYJ_TaxItemManager> m = Wages();
    IPtr<IARU_YKYJ_TaxItems> rows = m->NewTaxItems();
    for (auto [nsrid, sre] : {std::pair{"P1", 125000}, std::pair{"P2", 0}}) {
        IPtr<IARU_YKYJ_TaxItem> item;
        m->NewTaxItem(item, "0101");
        item->SetNSRID(nsrid);
        item->SetSRE(Currency::FromRaw(sre));
        rows->AddTaxItem(item.get());
    }
    rows->GetTaxItem(0)->AddVerifyInfo("SRE", "第一条", "2", false, false);
    rows->GetTaxItem(0)->AddVerifyInfo("XM", "第二条", "2", true, false);

    IPtr<IExportInfo> info = m->NewExportInfo();
    info->SetItems(rows.get());
    info->SetFileType(1);
    info->SetFileName(Path("caller.xls"));
    IPtr<IColumnInfos> callerColumns = CreateColumnInfos();
    struct Col {
        const char* caption;
        const char* prop;
        int type;
        bool visible;
    } cols[] = {{"姓名", "XM", 0, true}, {"收入", "SRE", 2, true}, {"姓名当数", "XM", 2, true},
                {"未知", "NOPE", 2, true}, {"隐藏", "ZZHM", 0, false}};
    for (const Col& c : cols) {
        IPtr<IColumnInfo> ci = CreateColumnInfo();
        ci->SetCaption(c.caption);
        ci->SetPropName(c.prop);
        ci->SetColumnType(c.type);
        ci->SetVisible(c.visible);
        callerColumns->Add(ci.get());
    }
    ASSERT_EQ(m->ExportObjectsWithColumns(info.get(), callerColumns.get(), nullptr), 0)
        << m->GetLastError()->GetErrorMsg();
    EXPECT_EQ(m->GetLastError()->GetErrorMsg(), "成功导出2条信息。");
    EXPECT_FALSE(fs::exists(Path("caller.xls")));
    EXPECT_EQ(ReadRows(Path("caller.xlsx")),
              json::parse(R"([["姓名","收入","姓名当数","未知"],["张三",12.5,0,0],["李四",0,0,0]])"));

    info->SetFileName(Path("errors.xlsx"));
    ASSERT_EQ(m->ExportErrorObjects(info.get(), nullptr), 0) << m->GetLastError()->GetErrorMsg();
    const json errorRows = ReadRows(Path("errors.xlsx"));
    EXPECT_EQ(errorRows[0][0], "错误详情");
    EXPECT_EQ(errorRows[1][0], "1、第一条;2、第二条;");
    EXPECT_EQ(errorRows[2][0], nullptr);
    EXPECT_EQ(errorRows[0][2], "姓名");

    struct Refusal {
        int fileType;
        bool empty;
        const char* message;
    } refusals[] = {{0, false, "不支持该类型文件的导出。"}, {1, true, "没有可处理的数据！"}};
    for (const Refusal& r : refusals) {
        info->SetFileType(r.fileType);
        info->SetItems(r.empty ? m->NewTaxItems().get() : rows.get());
        info->SetFileName(Path("refused.xlsx"));
        EXPECT_EQ(m->ExportObjects(info.get(), nullptr), -1);
        EXPECT_EQ(m->GetLastError()->GetErrorMsg(), r.message);
        EXPECT_FALSE(fs::exists(Path("refused.xlsx")));
    }
}

TEST_F(YKYJExcel, AmountOperatorsRoundToFourDecimalsTiesToEven) {
    struct Case {
        const char* op;
        int64_t old, v, result;  // raw four-decimal units
    } cases[] = {{"＋", 12345600, 1000000, 13345600}, {"－", 12345600, 1000000, 11345600},
                 {"×", 1, 5000, 0},                   {"×", 1, 15000, 2},
                 {"×", 3, 5000, 2},                   {"÷", 100000, 30000, 33333},
                 {"÷", -1, 20000, 0},                 {"×", -3, 5000, -2}};
    for (const Case& c : cases) {
        Currency out;
        ASSERT_TRUE(AmountColumnResult(c.op, Currency::FromRaw(c.old), Currency::FromRaw(c.v), out)) << c.op;
        EXPECT_EQ(out.Raw(), c.result) << c.op << " " << c.old << " " << c.v;
    }
    Currency out;
    EXPECT_FALSE(AmountColumnResult("+", Currency(1), Currency(1), out));
}

TEST_F(YKYJExcel, ABatchChangeAddsToEveryRowAndRefusesWhatItCannotDo) {
    IPtr<IARU_YKYJ_TaxItemManager> m = Wages();
    auto rows = [&] {
        IPtr<IARU_YKYJ_TaxItems> list = m->NewTaxItems();
        for (const char* nsrid : {"P1", "P2"}) {
            IPtr<IARU_YKYJ_TaxItem> item;
            m->NewTaxItem(item, "0101");
            item->SetNSRID(nsrid);
            item->SetSRE(Currency::FromRaw(12345600));
            list->AddTaxItem(item.get());
        }
        return list;
    };
    IPtr<IARU_YKYJ_TaxItems> list = rows();
    std::string insert = "SAVETYPE=INSERT;";
    ASSERT_EQ(m->SaveObjects(list.get(), insert, nullptr), 0) << m->GetLastError()->GetErrorMsg();
    ASSERT_EQ(m->ModifyEntireColumn(list.get(), "＋", "收入", "100", nullptr), 0) << m->GetLastError()->GetErrorMsg();
    EXPECT_EQ(list->GetTaxItem(0)->GetSRE(), Currency::FromRaw(13345600));
    EXPECT_EQ(list->GetTaxItem(1)->GetSRE(), Currency::FromRaw(13345600));
    ASSERT_EQ(m->GetLastError()->GetErrorCode(), 2);
    const std::string report = GbkToUtf8(LoadStringFromFile(m->GetLastError()->GetErrorMsg()));
    EXPECT_NE(report.find("修改[收入]信息"), std::string::npos) << report;
    EXPECT_NE(report.find("共处理[2]条信息，其中成功编辑[2]条。"), std::string::npos) << report;
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_YKYJ_GZXJB WHERE SRE=1334.56"), "2");

    list = rows();
    // No row is kept, so nothing is saved: the save's "nothing to save" makes it -1.
    EXPECT_EQ(m->ModifyEntireColumn(list.get(), "+", "收入", "100", nullptr), -1);
    ASSERT_EQ(m->GetLastError()->GetErrorCode(), 2);
    const std::string refused = GbkToUtf8(LoadStringFromFile(m->GetLastError()->GetErrorMsg()));
    EXPECT_NE(refused.find("纳税人[张三]：不支持的操作[+]。"), std::string::npos) << refused;
    EXPECT_NE(refused.find("纳税人[李四]：不支持的操作[+]。"), std::string::npos) << refused;
    EXPECT_EQ(list->GetTaxItem(0)->GetSRE(), Currency::FromRaw(12345600));

    struct Failure {
        const char* op;
        const char* caption;
        const char* value;
        int result, code;
        const char* message;
    } failures[] = {{"÷", "收入", "0", -1, 1, "除数不能为0。"},
                    {"÷", "收入", "0.00", -1, 1, "除数不能为0。"},
                    {"=", "没有的列", "1", -1, 2002041, "列[没有的列]不存在，请检查。"}};
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.message);
        list = rows();
        EXPECT_EQ(m->ModifyEntireColumn(list.get(), f.op, f.caption, f.value, nullptr), f.result);
        EXPECT_EQ(m->GetLastError()->GetErrorCode(), f.code);
        EXPECT_EQ(m->GetLastError()->GetErrorMsg(), f.message);
        EXPECT_EQ(list->GetTaxItem(0)->GetSRE(), Currency::FromRaw(12345600)) << "no row changed";
    }
    EXPECT_EQ(m->ModifyEntireColumn(m->NewTaxItems().get(), "=", "收入", "1", nullptr), 6);

    FacadeEntry(TFacadeSlot::Declare) = IPtr<IYKYJDeclareManager>(New<TDeclaredMonth>());
    list = rows();
    EXPECT_EQ(m->ModifyEntireColumn(list.get(), "＋", "收入", "100", nullptr), -1);
    EXPECT_EQ(m->GetLastError()->GetErrorCode(), 2002004);
    EXPECT_EQ(list->GetTaxItem(0)->GetSRE(), Currency::FromRaw(12345600));
}

}  // namespace
}  // namespace kv::test
