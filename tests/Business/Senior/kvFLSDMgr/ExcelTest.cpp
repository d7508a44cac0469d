// The income rows in workbooks, written and read back by openpyxl: the
// import through the clerk's column mapping with its cell checks, the row
// map, the duplicate persons and the import again; the import of the kind's
// template with its header fingerprint and report; the exports of rows and
// of the rows an import refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "ColumnAssignment.h"
#include "FLSDTestEnv.h"
#include "PythonPeer.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_IncomeExcel.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxItemCommon.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const char* const kReadRows = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([[c.value for c in row] for row in ws.iter_rows()], ensure_ascii=False))
)";

class FLSDExcel : public FLSDTest {
protected:
    void SetUp() override {
        FLSDTest::SetUp();
        install_->Hub()->GetSystemBusinessInfo()->SetKJYF("202104");
        lgh_ = New<TARU_FLSD_TaxItemManagerLGH>();
        ASSERT_EQ(lgh_->Init(), 0) << Error();
        id_ = GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode("201").Text();
        dir_ = fs::temp_directory_path() / ("kv_flsdxl_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        lgh_ = nullptr;
        fs::remove_all(dir_);
        FLSDTest::TearDown();
    }

    static std::string Item(const char* code) { return Items()->GetNameByCode(code).Text(); }
    std::string Error() { return lgh_->GetLastError()->GetErrorMsg(); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Workbook(const std::string& name, const json& rows) {
        kvtest::WriteRowsWorkbook(Path(name), rows.dump());
        return Path(name);
    }
    static json ReadRows(const std::string& file) { return json::parse(kvtest::RunPython(kReadRows, {file})); }

    // The mapping a clerk makes of the headings, the ratio column too.
    IPtr<IExcelColumnInfoRecs> Mapping(const std::vector<std::string>& heads,
                                       const std::vector<std::string>& leaveOut = {}) {
        IPtr<IExcelColumnInfoRecs> m = AssignByCaption(*lgh_->GetColunms(), heads, leaveOut);
        for (size_t h = 0; h < heads.size(); ++h)
            if (heads[h] == "减计比例") m->Add(NewExcelColumnInfoRec("JJBL", "减计比例", "减计比例", int(h)).get());
        return m;
    }

    struct TImport {
        IPtr<IARU_FLSD_TaxItems> Ok, Errors;
        std::string RowMap;
        int Result = 0;
    };
    TImport Import(IARU_FLSD_TaxItemManager& m, const std::string& file, IExcelColumnInfoRecs& mapping,
                   TImport* again = nullptr) {
        TImport out;
        if (again) out = *again;
        if (!out.Ok) out.Ok = m.NewTaxItems();
        if (!out.Errors) out.Errors = m.NewTaxItems();
        out.Result = m.ImportExcelObjects(file, out.Ok.get(), out.Errors.get(), &mapping, out.RowMap, nullptr);
        return out;
    }
    // "<row>:<message>" of each finding; the import's own carry the row as
    // a number, the checks' as a text.
    static std::vector<std::string> Findings(IARU_FLSD_TaxItem& r) {
        std::vector<std::string> texts;
        for (const json& e : json::parse(r.GetErrorMsg().empty() ? "[]" : r.GetErrorMsg())) {
            const json& row = e["RowId"];
            texts.push_back((row.is_string() ? row.get<std::string>() : row.dump()) + ":" +
                            e["ErrorMsg"].get<std::string>());
        }
        return texts;
    }

    IPtr<TARU_FLSD_TaxItemManagerLGH> lgh_;
    std::string id_;
    fs::path dir_;
    const std::vector<std::string> heads_{"工号", "*姓名", "*证件类型", "*证件号码", "*所得项目", "*收入额", "减计比例"};
};

// ---- the clerk's column mapping -------------------------------------------------------

TEST_F(FLSDExcel, AMappedRowIsCheckedCellByCellAndLandsInOneList) {
    const std::string file = Workbook(
        "mapped.xlsx",
        json::array({json::array({"分类所得收入明细"}), json::array({"说明：金额单位为元"}), heads_,
                     {"", "张三", id_, "110101199001011234", Item("0701"), "1,234.50", nullptr},
                     {"", "张三", id_, "110101199001011234", Item("0702"), 99.995, nullptr},
                     {"", "李四", id_, "110101199202022345", Item("0799"), 1000, 50},
                     {"", "李四", id_, "110101199202022345", Item("0708"), 10, nullptr},
                     {"", "无名", id_, nullptr, Item("0701"), 10, nullptr}}));
    TImport r = Import(*lgh_, file, *Mapping(heads_));
    ASSERT_EQ(r.Result, 0) << Error();

    ASSERT_EQ(r.Ok->GetCount(), 2) << "the title rows are not read, the row without a number is dropped";
    IPtr<IARU_FLSD_TaxItem> halves = r.Ok->GetTaxItem(0), other = r.Ok->GetTaxItem(1);
    EXPECT_EQ(halves->GetSRE(), Money("100")) << "99.995 rounds to two decimals";
    EXPECT_EQ(halves->GetPropAsTextByName("JJBL"), "100.00") << "an empty ratio of 0702 is 100";
    EXPECT_EQ(halves->GetTagValue(kTagSaveType), "INSERT");
    EXPECT_EQ(other->GetSDXM(), "0799");
    EXPECT_EQ(other->GetPropAsTextByName("JJBL"), "100.00") << "0799 takes no ratio from the sheet";
    const std::vector<std::string> cells = CellRecordValues(other->GetExcelContent());
    EXPECT_NE(std::find(cells.begin(), cells.end(), "李四"), cells.end()) << "the cells read are kept";

    ASSERT_EQ(r.Errors->GetCount(), 2);
    EXPECT_EQ(Findings(*r.Errors->GetTaxItem(0)), std::vector<std::string>{"4:数据格式不正确"});
    EXPECT_EQ(Findings(*r.Errors->GetTaxItem(1)),
              std::vector<std::string>{"7:不支持的所得项目[税收递延型商业养老金（已失效）]！"});
    const std::vector<std::string> lines = SplitRowList(r.RowMap);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], "P1");
    EXPECT_EQ(lines[5], "P2");
    EXPECT_EQ(lines[3] + lines[6] + lines[7], "");
}

TEST_F(FLSDExcel, EveryBadCellOfAMappedRowIsNamedOnItsOwnColumn) {
    std::vector<std::string> heads = heads_;
    heads.insert(heads.end(), {"所得期间起", "所得期间止"});
    // A row's identity type, income and dates; its findings in the kind's
    // column order.
    struct Case {
        const char *Type, *Start, *End;
        json Income;
        std::vector<std::pair<std::string, std::string>> Findings;
    };
    const std::string date = "不是正确的日期，请按“年-月-日”填写，如2021-03-01。";
    const std::vector<Case> cases{
        {"火星证", "2021/13/01", "30.11.2021", "abc",
         {{"ZZLX", "[火星证]为不支持的证件类型。"}, {"QSRQ", "【所得期间起】" + date},
          {"ZZRQ", "【所得期间止】" + date}, {"SRE", "数据格式不正确"}}},
        {nullptr, "20210401", "20211331", 100, {{"ZZRQ", "【所得期间止】" + date}}},
    };
    json rows = json::array({heads});
    for (const Case& c : cases)
        rows.push_back({"", "张三", c.Type ? c.Type : id_, "110101199001011234", Item("0701"), c.Income, nullptr,
                        c.Start, c.End});
    const TImport r = Import(*lgh_, Workbook("bad.xlsx", rows), *Mapping(heads));
    ASSERT_EQ(r.Result, 0) << Error();
    EXPECT_EQ(r.Ok->GetCount(), 0);
    ASSERT_EQ(r.Errors->GetCount(), int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        IPtr<IARU_FLSD_TaxItem> row = r.Errors->GetTaxItem(int(i));
        std::vector<std::pair<std::string, std::string>> findings;
        for (const json& e : json::parse(row->GetErrorMsg())) {
            EXPECT_EQ(e["RowId"], int(i) + 2);
            findings.emplace_back(e["PropName"], e["ErrorMsg"]);
        }
        EXPECT_EQ(findings, cases[i].Findings);
    }
    EXPECT_EQ(r.Errors->GetTaxItem(1)->GetSRE(), Money("100")) << "the good cells of a bad row are read";
    EXPECT_EQ(r.Errors->GetTaxItem(1)->GetPropAsTextByName("QSRQ"), "2021-04-01") << "a date typed as yyyymmdd";

    // The kind's template names each bad cell of a row in its report.
    const json templ = ReadRows(lgh_->TemplateFile())[0];
    json row = json::array();
    for (const json& h : templ) {
        const std::string c = StringReplace(h.get<std::string>(), "*", "");
        row.push_back(c == "姓名"         ? json("张三")
                      : c == "证件类型"   ? json(id_)
                      : c == "证件号码"   ? json("110101199001011234")
                      : c == "所得项目"   ? json(Item("0701"))
                      : c == "收入额"     ? json("abc")
                      : c == "所得期间止" ? json("2021/13/01")
                                          : json(nullptr));
    }
    IPtr<IARU_FLSD_TaxItems> list = lgh_->NewTaxItems();
    ASSERT_EQ(lgh_->ImportObjects(list, Workbook("filled.xlsx", json::array({templ, row})), nullptr), 0) << Error();
    const std::string reportFile = Error();
    const std::string report = GbkToUtf8(LoadStringFromFile(reportFile));
    fs::remove(reportFile);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_NE(report.find("列名:[收入额]\r\n数据格式不正确"), std::string::npos) << report;
    EXPECT_NE(report.find("列名:[所得期间止]\r\n【所得期间止】" + date), std::string::npos) << report;
}

TEST_F(FLSDExcel, AMappedImportStopsOnWhatNoRowCanMend) {
    const std::string file = Workbook("stops.xlsx", json::array({heads_, {"", "张三", id_, "110101199001011234",
                                                                          Item("1003"), 100, nullptr}}));
    std::vector<std::string> withoutNumber = heads_;
    withoutNumber[3] = "证件编号";  // a heading the mapping does not know: the column maps to no sheet column
    TImport none = Import(*lgh_, file, *Mapping(withoutNumber));
    EXPECT_EQ(none.Result, -1);
    EXPECT_EQ(lgh_->GetLastError()->GetErrorCode(), 2002021);
    EXPECT_EQ(Error(), "[证件号码]为必导入列，请重新选择。");

    IPtr<TARU_FLSD_TaxItemManagerCCZL> cczl = New<TARU_FLSD_TaxItemManagerCCZL>();
    ASSERT_EQ(cczl->Init(), 0);
    IPtr<IExcelColumnInfoRecs> mapping = AssignByCaption(*cczl->GetColunms(), heads_);
    TImport other = Import(*cczl, file, *mapping);
    EXPECT_EQ(other.Result, -1);
    EXPECT_EQ(cczl->GetLastError()->GetErrorMsg(), "不支持的所得项目[见义勇为奖金]！");
    EXPECT_EQ(other.RowMap, "") << "the row map stays as it was";
}

TEST_F(FLSDExcel, APersonOnTwoRowsFailsOnBothAndTheImportAgainReadsOnlyTheFailedRows) {
    lgh_->SetCheckRepeatNsr(true);
    const auto person = [&](const char* name, const char* number, int sre) {
        return json::array({"", name, id_, number, Item("0701"), sre, nullptr});
    };
    const json blank = json::array({"", "无号", id_, nullptr, Item("0701"), 1, nullptr});
    json rows = json::array({heads_, blank, blank, blank, person("张三", "110101199001011234", 100), blank, blank,
                             blank, blank, person("张三", "110101199001011234", 200),
                             person("李四", "110101199202022345", 300)});
    TImport first = Import(*lgh_, Workbook("twice.xlsx", rows), *Mapping(heads_));
    ASSERT_EQ(first.Result, 0) << Error();
    ASSERT_EQ(first.Errors->GetCount(), 2);
    EXPECT_EQ(Findings(*first.Errors->GetTaxItem(0)),
              std::vector<std::string>{"5:模板中该人员存在多条数据，请检查后重新导入。"});
    EXPECT_EQ(Findings(*first.Errors->GetTaxItem(1)),
              std::vector<std::string>{"10:模板中该人员存在多条数据，请检查后重新导入。"});
    ASSERT_EQ(first.Ok->GetCount(), 1);
    std::vector<std::string> lines = SplitRowList(first.RowMap);
    EXPECT_EQ(lines[4] + lines[9], "");
    EXPECT_EQ(lines[10], "P2");

    // The clerk mends row 9; the row of 李四 changed too but is not read again.
    rows[9] = blank;
    rows[10] = person("李四", "110101199202022345", 999);
    TImport again = Import(*lgh_, Workbook("mended.xlsx", rows), *Mapping(heads_), &first);
    ASSERT_EQ(again.Result, 0) << Error();
    EXPECT_EQ(again.Errors->GetCount(), 0);
    ASSERT_EQ(again.Ok->GetCount(), 2);
    EXPECT_EQ(again.Ok->GetTaxItem(0)->GetNSRID(), "P1") << "in sheet order";
    EXPECT_EQ(again.Ok->GetTaxItem(0)->GetSRE(), Money("100"));
    EXPECT_EQ(again.Ok->GetTaxItem(1)->GetSRE(), Money("300"));
    lines = SplitRowList(again.RowMap);
    EXPECT_EQ(lines[4], "P1");
    EXPECT_EQ(lines[10], "P2");
}

// ---- the kind's template --------------------------------------------------------------

TEST_F(FLSDExcel, TheTemplateImportKeepsThePassingRowsAndReportsTheOthers) {
    const std::string templ = lgh_->TemplateFile();
    ASSERT_TRUE(fs::exists(templ)) << templ;
    const json heads = ReadRows(templ)[0];
    const auto row = [&](const char* name, const char* number, const std::string& item, const json& sre) {
        json r = json::array();
        for (const json& h : heads) {
            const std::string c = StringReplace(h.get<std::string>(), "*", "");
            r.push_back(c == "姓名"       ? json(name)
                        : c == "证件类型" ? json(id_)
                        : c == "证件号码" ? json(number)
                        : c == "所得项目" ? json(item)
                        : c == "收入额"   ? sre
                                          : json(nullptr));
        }
        return r;
    };
    const std::string file =
        Workbook("filled.xlsx", json::array({heads, row("张三", "110101199001011234", Item("0701"), 100), json::array(),
                                             row("李四", "110101199202022345", Item("0702"), 200),
                                             row("李四", "110101199202022345", Item("1001"), 300),
                                             row("张三", "110101199001011234", Item("0701"), "abc")}));
    IPtr<IARU_FLSD_TaxItems> list = lgh_->NewTaxItems();
    ASSERT_EQ(lgh_->ImportObjects(list, file, nullptr), 0) << Error();
    ASSERT_EQ(lgh_->GetLastError()->GetErrorCode(), 2);
    const std::string reportFile = Error();
    const std::string report = GbkToUtf8(LoadStringFromFile(reportFile));
    fs::remove(reportFile);
    EXPECT_NE(report.find("共读取[4]条信息，其中[2]条信息正确，可以导入。"), std::string::npos) << report;
    EXPECT_NE(report.find("不支持的所得项目[" + Item("1001") + "]！"), std::string::npos) << report;
    EXPECT_NE(report.find("数据格式不正确"), std::string::npos) << report;
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetTaxItem(1)->GetSDXM(), "0702");
    EXPECT_EQ(list->GetTaxItem(1)->GetSRE(), Money("200"));

    std::string message;
    json changed = json::array({heads});
    changed[0][0] = "员工编号";
    EXPECT_FALSE(lgh_->IsSystemTemplate(Workbook("changed.xlsx", changed), message));
    EXPECT_EQ(message, "您选择的文件非系统模板，请下载系统导入模板进行收入信息填写。");
    EXPECT_TRUE(lgh_->IsSystemTemplate(file, message)) << "the rows below do not count";

    const std::string csv = Path("rows.csv");
    SaveStringToFile("a,b\n", csv);
    EXPECT_EQ(lgh_->ImportObjects(list, csv, nullptr), -1);
    EXPECT_EQ(Error(), "不支持该类型文件的导入。");
    SaveStringToFile("not a workbook", Path("wps.et"));
    EXPECT_EQ(lgh_->ImportObjects(list, Path("wps.et"), nullptr), -1);
    EXPECT_NE(Error().find("WPS"), std::string::npos) << Error();

    fs::remove(templ);
    EXPECT_FALSE(lgh_->IsSystemTemplate(file, message));
    EXPECT_EQ(message, "系统模板文件[利息、股息、红利所得]不存在，导入失败");
}

TEST_F(FLSDExcel, TheChecksOfARowNameTheFailingColumn) {
    IPtr<IARU_FLSD_TaxItem> item;
    ASSERT_EQ(lgh_->NewTaxItem(item), 0);
    ASSERT_EQ(lgh_->UpdateNsrInfo("P1", item.get(), true, 0, -1), 0);
    item->SetSRE(Money("100"));
    ASSERT_EQ(item->CalcTax(""), 0);
    std::string caption = "stale";
    EXPECT_EQ(lgh_->VerifyObject(item.get(), caption, "SAVETYPE=INSERT;"), 0);
    EXPECT_EQ(caption, "");
    item->SetSRE(Money("-1"));
    EXPECT_EQ(lgh_->VerifyObject(item.get(), caption, "SAVETYPE=INSERT;"), -1);
    const json last = json::parse(item->GetErrorMsg()).back();
    IPtr<IColumnInfos> columns = lgh_->GetColunms();
    const int at = columns->IndexOfPropName(last["PropName"].get<std::string>());
    ASSERT_GE(at, 0) << item->GetErrorMsg();
    EXPECT_EQ(caption, columns->GetItem(at)->GetCaption()) << "the column the record names: its last finding's";
}

TEST_F(FLSDExcel, EveryKindHasItsTemplateWithAStarBeforeTheRequiredColumns) {
    const std::vector<IPtr<TARU_FLSD_TaxItemManager>> kinds = {
        lgh_, New<TARU_FLSD_TaxItemManagerCCZL>(), New<TARU_FLSD_TaxItemManagerCCZRSD>(),
        New<TARU_FLSD_TaxItemManagerORSD>()};
    for (const IPtr<TARU_FLSD_TaxItemManager>& m : kinds) {
        ASSERT_EQ(m->Init(), 0);
        SCOPED_TRACE(m->GetKindName());
        const std::string templ = m->TemplateFile();
        ASSERT_TRUE(fs::exists(templ)) << templ;
        std::string message;
        EXPECT_TRUE(m->IsSystemTemplate(templ, message)) << message;
        const json heads = ReadRows(templ)[0];
        EXPECT_NE(std::find(heads.begin(), heads.end(), "*证件号码"), heads.end()) << heads.dump();
        EXPECT_NE(std::find(heads.begin(), heads.end(), "*收入额"), heads.end()) << heads.dump();
    }
}

TEST_F(FLSDExcel, ADeclaredMonthTakesNoImport) {
    IPtr<IARU_FLSD_TaxItem> item;
    ASSERT_EQ(lgh_->NewTaxItem(item), 0);
    ASSERT_EQ(lgh_->UpdateNsrInfo("P1", item.get(), true, 0, -1), 0);
    item->SetSRE(Money("100"));
    ASSERT_EQ(item->CalcTax(""), 0);
    IPtr<IARU_FLSD_TaxItems> rows = lgh_->NewTaxItems();
    rows->AddTaxItem(item.get());
    ASSERT_EQ(lgh_->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0) << Error();
    install_->Exec("UPDATE ARU_FLSD_SBZB SET SBBZ = 2, SBFKBZ = 3, KKFKBZ = 1, ZFBZ = -2 WHERE KJYWRID = 7");
    IPtr<IARU_DeclareManager> declare = GetFLSDCategoryManager()->GetDeclareManager();
    declare->ReSet();
    ASSERT_EQ(declare->Init(), 0);
    ASSERT_TRUE(declare->IsDeclared());
    IPtr<IARU_FLSD_TaxItems> list = lgh_->NewTaxItems();
    EXPECT_EQ(lgh_->ImportObjects(list, Path("never-opened.xlsx"), nullptr), -1);
    EXPECT_EQ(lgh_->GetLastError()->GetErrorCode(), 2002003);
    EXPECT_EQ(Error(), "发放月份[202103]的数据已经正常申报，不能再重新生成数据！");
}

// ---- exports --------------------------------------------------------------------------

TEST_F(FLSDExcel, RowsExportUnderTheHeaderWithAmountsAsNumbers) {
    IPtr<IARU_FLSD_TaxItems> rows = lgh_->NewTaxItems();
    for (int i = 0; i < 12; ++i) {
        IPtr<IARU_FLSD_TaxItem> item;
        ASSERT_EQ(lgh_->NewTaxItem(item), 0);
        ASSERT_EQ(lgh_->UpdateNsrInfo(i % 2 ? "P2" : "P1", item.get(), true, 0, -1), 0);
        item->SetSRE(Money(std::to_string(100 + i) + ".5"));
        rows->AddTaxItem(item.get());
    }
    IPtr<IExportInfo> info = GetTaxNsrManager()->NewExportInfo();
    info->SetFileName(Path("rows.xlsx"));
    info->SetItems(rows.get());
    info->SetFileType(0);
    EXPECT_EQ(lgh_->ExportObjects(info.get(), nullptr), -1);
    EXPECT_EQ(Error(), "不支持该类型文件的导出。");

    info->SetFileType(1);
    ASSERT_EQ(lgh_->ExportObjects(info.get(), nullptr), 0) << Error();
    EXPECT_EQ(Error(), "成功导出12条信息。");
    const json sheet = ReadRows(Path("rows.xlsx"));
    ASSERT_EQ(sheet.size(), 13u);
    const json& heads = sheet[0];
    const auto col = [&](const char* caption) {
        for (size_t c = 0; c < heads.size(); ++c)
            if (heads[c] == caption) return c;
        return size_t(-1);
    };
    ASSERT_NE(col("收入额"), size_t(-1));
    EXPECT_EQ(sheet[1][col("姓名")], "张三");
    EXPECT_EQ(sheet[12][col("姓名")], "李四");
    EXPECT_EQ(sheet[12][col("收入额")], 111.5) << "an amount is a number";
}

TEST_F(FLSDExcel, RefusedRowsExportWithTheirNumberedFindingsBesideTheirCells) {
    IPtr<IARU_FLSD_TaxItem> item;
    ASSERT_EQ(lgh_->NewTaxItem(item), 0);
    item->SetErrorMsg(R"([{"RowId":3,"ErrorMsg":"收入额不能为空。","PropName":"SRE","Type":"Error"},)"
                      R"({"RowId":3,"ErrorMsg":"姓名不能为空。","PropName":"XM","Type":"Error"}])");
    item->SetExcelContent(R"([{"RowId":2,"ColId":0,"Value":"张三"},{"RowId":2,"ColId":1,"Value":"1,0"}])");
    IPtr<IARU_FLSD_TaxItems> rows = lgh_->NewTaxItems();
    rows->AddTaxItem(item.get());
    IPtr<IExportInfo> info = GetTaxNsrManager()->NewExportInfo();
    info->SetFileName(Path("refused.xlsx"));
    info->SetItems(rows.get());
    info->SetFileType(1);
    IPtr<IExcelColumnInfoRecs> mapping = NewExcelColumnInfoRecs();
    mapping->Add(NewExcelColumnInfoRec("XM", "*姓名", "姓名", 0).get());
    mapping->Add(NewExcelColumnInfoRec("SRE", "*收入额", "收入", 1).get());
    ASSERT_EQ(lgh_->ExportErrorObjects(info.get(), mapping.get(), nullptr), 0) << Error();
    const json sheet = ReadRows(Path("refused.xlsx"));
    EXPECT_EQ(sheet[0], json::array({"错误详情", "姓名", "收入"}));
    EXPECT_EQ(sheet[1], json::array({"1、收入额不能为空。;2、姓名不能为空。;", "张三", "1,0"}));
}

}  // namespace
}  // namespace kv::test
