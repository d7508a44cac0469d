// The staff service's Excel import and its exports, against openpyxl as the
// independent reader and writer of the workbooks.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "NsrTestUtil.h"
#include "PythonPeer.h"
#include "f_ExcelColumnIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using kvtest::RunPython;

const char* kWriteRows = R"(
import sys, json, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
for r, row in enumerate(json.loads(sys.argv[2])):
    for c, v in enumerate(row):
        if v is not None: ws.cell(row=r + 1, column=c + 1, value=v)
wb.save(sys.argv[1])
)";

// The cells of a sheet and the widths its columns were given.
const char* kReadSheet = R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1], read_only=sys.argv[3] == "fast")
ws = wb.worksheets[int(sys.argv[2])]
rows = [[c.value for c in row] for row in ws.iter_rows()]
widths = {} if sys.argv[3] == "fast" else {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
print(json.dumps({"rows": rows, "widths": widths, "count": len(rows)}, ensure_ascii=False))
)";

class NsrExcel : public NsrInstallation {
protected:
    void SetUp() override {
        NsrInstallation::SetUp();
        WaitForAddresses();
        manager_ = InitManager();
        dir_ = fs::temp_directory_path() / ("kv_nsrxl_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        NsrInstallation::TearDown();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Workbook(const std::string& name, const json& rows) {
        RunPython(kWriteRows, {Path(name), rows.dump()});
        return Path(name);
    }
    json Sheet(const std::string& file, int index = 0, bool fast = false) {
        return json::parse(RunPython(kReadSheet, {file, std::to_string(index), fast ? "fast" : "full"}));
    }
    // Each staff column headed so in the workbook, by its caption.
    IPtr<IExcelColumnInfoRecs> Assign(const std::vector<std::string>& headers) {
        IPtr<IExcelColumnInfoRecs> recs = NewExcelColumnInfoRecs();
        IPtr<IColumnInfos> cols = manager_->GetColunms();
        for (int i = 0; i < cols->Count(); ++i) {
            IPtr<IColumnInfo> c = cols->GetItem(i);
            for (size_t h = 0; h < headers.size(); ++h)
                if (headers[h] == c->GetCaption())
                    recs->Add(NewExcelColumnInfoRec(c->GetPropName(), c->GetCaption(), headers[h], int(h)).get());
        }
        return recs;
    }
    static std::vector<std::string> Messages(INsrItem& n) {
        std::vector<std::string> out;
        for (const json& e : json::parse(n.GetErrorMsg().empty() ? "[]" : n.GetErrorMsg()))
            out.push_back(e.value("errorMsg", ""));
        return out;
    }
    static int RowOf(INsrItem& n) { return json::parse(n.GetErrorMsg())[0]["rowId"].get<int>(); }
    IPtr<INsrItems> Persons(int count) {
        IPtr<INsrItems> list = New<TNsrItems>();
        for (int i = 0; i < count; ++i) {
            IPtr<TNsrItem> n = ValidPerson("员工" + std::to_string(i), "1101054912" + std::to_string(10000 + i));
            n->SetNSRID("N" + std::to_string(i));
            list->AddNsr(n.get());
        }
        return list;
    }

    IPtr<TTaxNsrManager> manager_;
    fs::path dir_;
    const std::vector<std::string> heads_{"姓名", "证件类型", "证件号码", "国籍(地区)", "性别", "出生日期",
                                          "任职受雇从业类型", "手机号码", "任职受雇从业日期"};
};

TEST_F(NsrExcel, TwoRowsOfOnePersonAreBothRefusedWithTheSheetsRowNumbers) {
    const std::string one = ResidentNumber(), two = ResidentNumber("110105491231004");
    const json rows = json::array({
        json::array({"人员信息采集表"}),
        json::array({"填表日期：2021-03-01"}),
        json(heads_),
        json::array(),
        json::array({"张三", "居民身份证", one, "中国", "男", "1949-12-31", "雇员", "13800000000", "2020-01-01"}),
        json::array({"张三", "居民身份证", one, "中国", "男", "1949-12-31", "雇员", "13800000000", "2020-01-01"}),
        json::array({"李四", "居民身份证", two, "中国", "女", "1949-12-31", "雇员", "13800000001", "2021-13-01"}),
    });
    IPtr<INsrItems> items = New<TNsrItems>(), errors = New<TNsrItems>();
    errors->SetUseHash(false);
    std::string rowIds;
    ASSERT_EQ(manager_->ImportExcelObjects(Workbook("staff.xlsx", rows), items.get(), errors.get(),
                                           Assign(heads_).get(), rowIds, nullptr),
              0)
        << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(items->GetCount(), 0);
    ASSERT_EQ(errors->GetCount(), 3);
    const char* duplicate = "模板中该人员存在多条数据，请检查后重新导入。";
    std::vector<int> duplicateRows;
    for (int i = 0; i < errors->GetCount(); ++i) {
        IPtr<INsrItem> n = errors->GetNsrItem(i);
        const auto msgs = Messages(*n);
        if (n->GetXM() == "张三") {
            EXPECT_NE(std::find(msgs.begin(), msgs.end(), duplicate), msgs.end()) << n->GetErrorMsg();
            duplicateRows.push_back(RowOf(*n));
        } else {
            EXPECT_EQ(std::count(msgs.begin(), msgs.end(), "不是有效的[任职受雇从业日期]。"), 1) << n->GetErrorMsg();
            EXPECT_EQ(msgs.size(), 1u) << n->GetErrorMsg();
            EXPECT_EQ(RowOf(*n), 7);
        }
    }
    std::sort(duplicateRows.begin(), duplicateRows.end());
    EXPECT_EQ(duplicateRows, (std::vector<int>{5, 6}));
    EXPECT_EQ(rowIds.find_first_not_of("\r\n"), std::string::npos) << "no row keeps an id: " << rowIds;
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_NSRJCXXZB"), "0") << "the import saves nothing";
}

TEST_F(NsrExcel, AnAcceptedRowKeepsItsRowIdAndItsCells) {
    const json rows = json::array({json(heads_), json::array({"张三", "居民身份证", ResidentNumber(), "中国", "男",
                                                              "1949-12-31", "雇员", "13800000000", "2020-01-01"})});
    IPtr<INsrItems> items = New<TNsrItems>(), errors = New<TNsrItems>();
    std::string rowIds;
    ASSERT_EQ(manager_->ImportExcelObjects(Workbook("one.xlsx", rows), items.get(), errors.get(), Assign(heads_).get(),
                                           rowIds, nullptr),
              0);
    ASSERT_EQ(items->GetCount(), 1) << (errors->GetCount() ? errors->GetNsrItem(0)->GetErrorMsg() : "");
    IPtr<INsrItem> n = items->GetNsrItem(0);
    EXPECT_EQ(rowIds, "\r\n" + n->GetNSRID());
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", n->GetRZSGRQ()), "2020-01-01");
    const json content = json::parse(n->GetExcelContent());
    EXPECT_EQ(content[0], json({{"rowId", 1}, {"colId", 0}, {"value", "张三"}}));
}

// A record keeps the cells of its row as read (untrimmed, escaped in the
// text, empty for a column the workbook lacks; a column of no staff property
// has none), accepted or refused, and a copy or a text set from outside
// reads back as it is.
TEST_F(NsrExcel, EveryRecordReadsBackTheCellRecordsOfItsRow) {
    const json rows = json::array(
        {json(heads_),
         json::array({" 张三 ", "居民身份证", ResidentNumber(), "中国", "男", "1949-12-31", "雇员", "13800000000 ", "2020-01-01"}),
         json::array({"李\"四\\", "火星证件", "ABC123", "中国", "男", "1949-12-31", "雇员", "13800000000", "2020-01-01"})});
    IPtr<IExcelColumnInfoRecs> recs = Assign(heads_);
    recs->Add(NewExcelColumnInfoRec("NOSUCH", "无此列", "姓名", 0).get());
    recs->Add(NewExcelColumnInfoRec("BZ", "备注", "", -1).get());
    IPtr<INsrItems> items = New<TNsrItems>(), errors = New<TNsrItems>();
    std::string rowIds;
    ASSERT_EQ(manager_->ImportExcelObjects(Workbook("cells.xlsx", rows), items.get(), errors.get(), recs.get(), rowIds,
                                           nullptr),
              0);
    ASSERT_EQ(items->GetCount(), 1) << (errors->GetCount() ? errors->GetNsrItem(0)->GetErrorMsg() : "");
    ASSERT_EQ(errors->GetCount(), 1);
    auto expected = [&](int row) {
        json content = json::array();
        for (int k = 0; k < recs->Count(); ++k) {
            if (manager_->GetColunms()->IndexOfPropName(recs->GetItem(k)->GetPropName()) < 0) continue;
            const int col = recs->GetItem(k)->GetColIndex();
            const json& cell = col < 0 ? json() : rows[size_t(row)][size_t(col)];
            content.push_back({{"rowId", row}, {"colId", k}, {"value", cell.is_string() ? cell.get<std::string>() : ""}});
        }
        return content.dump();
    };
    const std::pair<IPtr<INsrItem>, int> records[] = {{items->GetNsrItem(0), 1}, {errors->GetNsrItem(0), 2}};
    for (const auto& [item, row] : records) {
        SCOPED_TRACE(row);
        EXPECT_EQ(item->GetExcelContent(), expected(row));
        EXPECT_EQ(item->GetPropAsTextByName("ExcelContent"), expected(row));
        IPtr<INsrItem> copy = New<TNsrItem>();
        copy->AssignFrom(item.get());
        EXPECT_EQ(copy->GetExcelContent(), expected(row));
    }
    IPtr<INsrItem> item = items->GetNsrItem(0);
    for (const char* text : {"[]", "not a cell list", ""}) {
        item->SetExcelContent(text);
        EXPECT_EQ(item->GetExcelContent(), text);
    }
}

TEST_F(NsrExcel, ARowThatCannotBeReadIsRefusedNotDropped) {
    const json rows = json::array({json(heads_), json::array({"张三", "火星证件", "ABC123", "中国", "男", "1949-12-31",
                                                              "雇员", "13800000000", "2020-01-01"})});
    IPtr<INsrItems> items = New<TNsrItems>(), errors = New<TNsrItems>();
    std::string rowIds;
    ASSERT_EQ(manager_->ImportExcelObjects(Workbook("bad.xlsx", rows), items.get(), errors.get(), Assign(heads_).get(),
                                           rowIds, nullptr),
              0);
    EXPECT_EQ(items->GetCount(), 0);
    ASSERT_EQ(errors->GetCount(), 1);
    EXPECT_EQ(RowOf(*errors->GetNsrItem(0)), 2);
    EXPECT_FALSE(Messages(*errors->GetNsrItem(0)).empty());
}

TEST_F(NsrExcel, WithoutTheIdColumnsTheImportIsRefused) {
    const json rows = json::array({json(heads_)});
    struct Case {
        std::vector<std::string> heads;
        const char* message;
    } cases[] = {{{"姓名", "证件类型"}, "[证件号码]为必导入列，请重新选择。"},
                 {{"姓名", "证件号码"}, "[证件类型]为必导入列，请重新选择。"}};
    for (const Case& c : cases) {
        IPtr<INsrItems> items = New<TNsrItems>(), errors = New<TNsrItems>();
        std::string rowIds = "kept";
        EXPECT_EQ(manager_->ImportExcelObjects(Workbook("h.xlsx", rows), items.get(), errors.get(),
                                               Assign(c.heads).get(), rowIds, nullptr),
                  -1);
        EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
        EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), c.message);
        EXPECT_EQ(rowIds, "kept");
    }
}

TEST_F(NsrExcel, TheListExportTakesTheRangeAndTheFileType) {
    IPtr<INsrItems> list = Persons(3);
    list->GetNsrItem(1)->SetNSRZT(1);
    IPtr<IExportInfo> info = manager_->NewExportInfo();
    info->SetItems(list.get());
    info->SetExportRange(2);
    info->SetFileType(1);
    info->SetFileName(Path("staff.xls"));
    ASSERT_EQ(manager_->ExprotObjects(info.get(), nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "成功导出2条信息。");
    EXPECT_EQ(list->GetCount(), 2) << "the range filter works on the caller's list";
    const json sheet = Sheet(Path("staff.xlsx"));
    EXPECT_EQ(sheet["rows"][0][0], "工号");
    EXPECT_EQ(sheet["rows"][0][1], "姓名");
    EXPECT_EQ(sheet["rows"][1][1], "员工0");
    EXPECT_EQ(sheet["rows"][2][1], "员工2");
    EXPECT_EQ(sheet["count"], 3);

    info->SetFileType(0);
    info->SetFileName(Path("staff.txt"));
    ASSERT_EQ(manager_->ExprotObjects(info.get(), nullptr), 0);
    const std::string text = LoadStringFromFile(Path("staff.txt"));
    EXPECT_EQ(text.substr(0, text.find('\t')), "工号");
    EXPECT_NE(text.find("\r\n\t员工0\t"), std::string::npos);

    info->SetFileType(2);
    EXPECT_EQ(manager_->ExprotObjects(info.get(), nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000001);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "不支持该类型文件的导出。");
}

TEST_F(NsrExcel, RefusedRowsExportWithTheirFindingsInFront) {
    IPtr<INsrItems> list = Persons(1);
    list->GetNsrItem(0)->SetErrorMsg(R"([{"rowId":2,"errorMsg":"第一条","propName":"XM"},{"rowId":2,"errorMsg":"第二条","propName":""}])");
    IPtr<IColumnInfos> cols = CreateColumnInfos();
    cols->Add(manager_->GetColunms()->GetItem(manager_->GetColunms()->IndexOfPropName("XM")).get());
    cols->Add(manager_->GetColunms()->GetItem(manager_->GetColunms()->IndexOfPropName("GRTZE")).get());
    ASSERT_EQ(manager_->ExportExcelObjects(Path("errors.xlsx"), list.get(), cols.get(), nullptr), 0)
        << manager_->GetLastError()->GetErrorMsg();
    const json sheet = Sheet(Path("errors.xlsx"));
    EXPECT_EQ(sheet["rows"][0], json::array({"错误详情", "姓名", "个人投资额"}));
    EXPECT_EQ(sheet["rows"][1], json::array({"1、第一条;2、第二条;", "员工0", 0}));
    EXPECT_EQ(manager_->ExportExcelObjects(Path("none.xlsx"), New<TNsrItems>().get(), cols.get(), nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "没有可处理的数据！");
}

TEST_F(NsrExcel, TheTaxHallTableIsSplitIntoFilesOf5000) {
    install_->Hub()->GetKjywrInfo()->SetKJYWRBM("91110108MA01TEST9X");
    IPtr<INsrItems> list = Persons(10001);
    IPtr<TNsrItem> summary = ValidPerson("汇总", "110105491231099");
    summary->SetSBFS(2);
    list->AddNsr(summary.get());
    IPtr<IExportInfo> info = manager_->NewExportInfo();
    info->SetItems(list.get());
    info->SetFileName(Path("hall.xls"));
    ASSERT_EQ(manager_->ExprotObjects_BSDT(info.get(), nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "成功导出10001条信息，共3个文件。");
    for (const char* part : {"hall_1.xlsx", "hall_2.xlsx", "hall_3.xlsx"}) EXPECT_TRUE(fs::exists(Path(part))) << part;
    EXPECT_FALSE(fs::exists(Path("hall.xlsx")));

    const json last = Sheet(Path("hall_3.xlsx"), 1);
    EXPECT_EQ(last["count"], 8) << "the template's seven rows and one person";
    EXPECT_EQ(last["rows"][2][2], "扣缴义务人编码：") << "the template's own cells stay";
    EXPECT_EQ(last["rows"][2][3], "91110108MA01TEST9X");
    EXPECT_EQ(last["rows"][6][1], "姓名");
    EXPECT_EQ(last["rows"][7][1], "员工10000");
    EXPECT_EQ(last["rows"][7][3], "__201__居民身份证");
    EXPECT_EQ(last["rows"][7][7], "__156__中国");
    EXPECT_EQ(last["widths"]["B"], 14);
    EXPECT_EQ(Sheet(Path("hall_1.xlsx"), 1, true)["count"], 5007);
}

TEST_F(NsrExcel, ATaxHallPartThatCannotBeWrittenFailsTheExport) {
    IPtr<IExportInfo> info = manager_->NewExportInfo();
    info->SetItems(Persons(2).get());
    // A name that leaves no room for the temporary file beside it.
    const std::string name = std::string(240, 'h') + ".xlsx";
    info->SetFileName(Path(name));
    EXPECT_EQ(manager_->ExprotObjects_BSDT(info.get(), nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "\"" + name + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
}

TEST_F(NsrExcel, ATaxHallTemplateWithoutItsDataSheetIsRefused) {
    const std::string templ = GetGlobalSubAppInfo()->GetTemplatesPath() + "个人所得税基础信息A表采集模板.xlsx";
    RunPython("import sys, openpyxl\nwb = openpyxl.Workbook(); wb.active['A1'] = 'only'; wb.save(sys.argv[1])\n",
              {templ});
    IPtr<IExportInfo> info = manager_->NewExportInfo();
    info->SetItems(Persons(2).get());
    info->SetFileName(Path("hall.xlsx"));
    EXPECT_EQ(manager_->ExprotObjects_BSDT(info.get(), nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "个人所得税基础信息A表采集模板读取失败");
    fs::remove(templ);
    EXPECT_EQ(manager_->ExprotObjects_BSDT(info.get(), nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "个人所得税基础信息A表采集模板不存在");
}

TEST_F(NsrExcel, TheShortListFillsItsTemplate) {
    IPtr<INsrItems> list = Persons(1);
    IPtr<IExportInfo> info = manager_->NewExportInfo();
    info->SetItems(list.get());
    info->SetFileName(Path("short.xls"));
    ASSERT_EQ(manager_->ExportObjects_JZSB(info.get(), nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    const json sheet = Sheet(Path("short.xlsx"));
    EXPECT_EQ(sheet["rows"][0][0], "姓名");
    EXPECT_EQ(sheet["rows"][0][5], "是否雇员") << "the template's heading stays";
    EXPECT_EQ(sheet["rows"][1][0], "员工0");
    EXPECT_EQ(sheet["rows"][1][1], "居民身份证");
    EXPECT_EQ(sheet["rows"][1][10], "正常");
}

}  // namespace
}  // namespace kv::test
