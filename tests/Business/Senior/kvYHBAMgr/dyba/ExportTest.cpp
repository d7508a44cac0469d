// The deferred-tax filings written into their forms, read back by openpyxl:
// the head cells of each kind, person entries merged onto one sheet row,
// rows inserted below the first, and the refusals that leave no workbook.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "PythonPeer.h"
#include "UI/HeadlessUI.h"
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBAItem.h"
#include "f_ARU_YHBA_DYBAItemManager.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The cells asked for as [column, row] (from 0): each its value and the
// type openpyxl reads ("str", "int", "float", "NoneType").
const char* kReadCells = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
out = []
for c, r in json.loads(sys.argv[2]):
    v = ws.cell(row=r + 1, column=c + 1).value
    out.append([v, type(v).__name__])
print(json.dumps(out, ensure_ascii=False, default=str))
)";

const char* kDeclaration = "谨声明：此表是根据国家税收法律法规及相关规定填报的，是真实的、可靠的、完整的。";

class DYBAExport : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
        agent->SetKJYWRMC("北京示例科技有限公司");
        agent->SetSWDJZH("110105000000001");
        manager_ = ARU_YHBA_DYBAManager();
        ASSERT_TRUE(manager_);
        folder_ = fs::path(install_->Root()) / "out";
        fs::create_directories(folder_);
    }
    void TearDown() override {
        manager_ = nullptr;
        YHBATest::TearDown();
    }
    std::string Target(const std::string& name) const { return (folder_ / name).string(); }
    IPtr<IARU_YHBA_DYBAItemManager> Kind(const char* balb) { return manager_->GetItemManager(balb); }
    IPtr<IARU_YHBA_DYBADeclareItem> Head(const char* balb) {
        IPtr<IARU_YHBA_DYBADeclareItem> head;
        Kind(balb)->NewDeclareInfo(head);
        head->SetDYBABH("BA2024001");
        head->SetLXR("王会计");
        head->SetLXDH("010-12345678");
        return head;
    }
    // A row of the person with the values as the editors give them.
    static IPtr<IARU_YHBA_DYBAItem> Row(const char* bblb, const char* nsrid, int xh,
                                        std::initializer_list<std::pair<const char*, const char*>> values) {
        IPtr<IARU_YHBA_DYBAItem> row = NewDYBAItem(bblb);
        row->SetNSR(Staff(nsrid).get());
        row->SetXH(xh);
        for (const auto& [name, text] : values) EXPECT_TRUE(row->SetPropValue(name, text)) << name;
        return row;
    }
    int Export(const char* balb, IARU_YHBA_DYBADeclareItem* head, std::initializer_list<IPtr<IARU_YHBA_DYBAItem>> rows,
               const std::string& target) {
        IPtr<IExportInfo> info = manager_->NewExportInfo();
        IPtr<IARU_YHBA_DYBAItems> list = Supports<IARU_YHBA_DYBAItems>(info->GetItems());
        for (const auto& r : rows) list->AddDYBAItem(r.get());
        info->SetFileName(target);
        return Kind(balb)->ExportObject(head, info.get(), nullptr);
    }
    std::string Error(const char* balb) { return Kind(balb)->GetLastError()->GetErrorMsg(); }
    static json Cells(const std::string& file, const json& cells) {
        return json::parse(kvtest::RunPython(kReadCells, {file, cells.dump()}));
    }
    // The row's cells from column first to last as [value, type] pairs.
    static json Line(const std::string& file, int row, int first, int last) {
        json cells = json::array();
        for (int c = first; c <= last; ++c) cells.push_back({c, row});
        return Cells(file, cells);
    }

    IPtr<IARU_YHBA_DYBAManager> manager_;
    fs::path folder_;
};

json V(const char* text) { return {text, "str"}; }
json V(int value) { return {value, "int"}; }
json V(double value) { return {value, "float"}; }
const json kEmpty = {nullptr, "NoneType"};

TEST_F(DYBAExport, AnEquityIncentiveEntryFillsOneSheetRowAndTheNextPersonAnInsertedOne) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head("DYBA01");
    IPtr<IARU_YHBA_DYBAFSSGSDeclareInfo> fssgs = Supports<IARU_YHBA_DYBAFSSGSDeclareInfo>(head.get());
    fssgs->SetGQJLFSGPQQ(1), fssgs->SetGQJLFSGQJL(1), fssgs->SetNSRS(2), fssgs->SetLYPJRS(20);
    fssgs->SetBGSSFXZXHY(0), fssgs->SetBDGSMC("示例标的有限公司"), fssgs->SetBDGSSFXZXHY(1);
    fssgs->SetBDGSNSRSBH("91110105MA01XXXX1X");
    const std::string file = Target("fssgs.xlsx");
    ASSERT_EQ(Export("DYBA01", head.get(),
                     {Row("DYBA0103", "P2", 1, {{"SYR", "2023-01-10"}, {"GS", "50"}}),
                      Row("DYBA0101", "P1", 1,
                          {{"SYR", "2023-05-01"}, {"XQR", "2024-05-01"}, {"KCSR", "2025-05-01"}, {"QDCB", "1200.5"},
                           {"GS", "1000"}, {"CGBL", "12.5"}}),
                      Row("DYBA0102", "P1", 1, {{"SYR", "2023-06-01"}, {"GS", "300"}, {"CGBL", "2"}})},
                     file),
              0)
        << Error("DYBA01");

    EXPECT_EQ(Cells(file, {{0, 1}, {3, 3}, {9, 3}, {14, 3}, {18, 3}, {3, 5}, {12, 5}, {18, 5}, {6, 6}, {15, 6},
                           {6, 7}, {15, 7}}),
              json::array({V(" 备案编号（主管税务机关填写）：BA2024001"), V("北京示例科技有限公司"), V("110105000000001"),
                    V("王会计"), V("010-12345678"), V("■股票（权）期权 □限制性股票 ■股权奖励 "), V(2), V(20),
                    V("□是 ■否"), V("示例标的有限公司"), V("■是 □否"), V("91110105MA01XXXX1X")}));
    // P1 (…0025) sorts before P2 (…0041): its options and award share row 11;
    // the award's empty sale date stays empty.
    EXPECT_EQ(Line(file, 11, 0, 19),
              json::array({V("001"), V("张三"), V("居民身份证"), V("110105194912310025"), V("2023-05-01"), V("2024-05-01"),
                    V("2025-05-01"), V(1200.5), V(1000), V("12.5"), kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
                    V("2023-06-01"), kEmpty, V(300), V("2")}));
    EXPECT_EQ(Line(file, 12, 0, 1), json::array({V("002"), V("李四")}));
    EXPECT_EQ(Cells(file, {{10, 12}, {11, 12}, {14, 12}}), json::array({V("2023-01-10"), kEmpty, V(50)}));
    EXPECT_EQ(Cells(file, {{0, 13}}), json::array({V(kDeclaration)})) << "the declaration moved down by the inserted row";
}

TEST_F(DYBAExport, AListedCompanysEntryTakesItsMonthsFromItsFirstRowOnly) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head("DYBA02");
    IPtr<IARU_YHBA_DYBASSGSDeclareInfo> ssgs = Supports<IARU_YHBA_DYBASSGSDeclareInfo>(head.get());
    ssgs->SetGPDM("600000"), ssgs->SetGQJLFSXZXGP(1);
    const std::string file = Target("ssgs.xlsx");
    ASSERT_EQ(Export("DYBA02", head.get(),
                     {Row("DYBA0201", "P1", 1, {{"RZSGYS", "36"}, {"XQR", "2024-03-05"}, {"XQRSJ", "8.25"},
                                                {"XQJ", "3.5"}, {"XQGS", "1000"}}),
                      Row("DYBA0203", "P1", 1, {{"RZSGYS", "12"}, {"ZGPS", "700"}}),
                      Row("DYBA0202", "P1", 1, {{"RZSGYS", "5"}, {"SYR", "2024-01-02"}, {"JLGPS", "90"}})},
                     file),
              0)
        << Error("DYBA02");
    EXPECT_EQ(Cells(file, {{4, 3}, {7, 3}, {12, 3}, {15, 3}, {18, 3}, {4, 5}}),
              json::array({V("北京示例科技有限公司"), V("110105000000001"), V("600000"), V("王会计"), V("010-12345678"),
                    V("□股票期权 ■限制性股票 □股权奖励 ")}));
    EXPECT_EQ(Line(file, 9, 3, 8),
              json::array({V("110105194912310025"), V(36), V("2024-03-05"), V(8.25), V(3.5), V(1000)}));
    EXPECT_EQ(Cells(file, {{15, 9}, {16, 9}, {18, 9}, {0, 10}}),
              json::array({V(700), V("2024-01-02"), V(90), V(kDeclaration)}));
}

TEST_F(DYBAExport, RowPerRowKindsFillConsecutiveRows) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head("DYBA03");
    IPtr<IARU_YHBA_DYBAJSRGDeclareInfo> jsrg = Supports<IARU_YHBA_DYBAJSRGDeclareInfo>(head.get());
    jsrg->SetJSCGMC("一种电池"), jsrg->SetJSCGLX(999), jsrg->SetPGJ(Amount("100000.5"));
    const std::string file = Target("jsrg.xlsx");
    ASSERT_EQ(Export("DYBA03", head.get(),
                     {Row("DYBA0301", "P1", 1, {{"LXDZ", "北京"}, {"GS", "10"}, {"CGBL", "0.5"}}),
                      Row("DYBA0301", "P2", 1, {{"LXDZ", "上海"}, {"GS", "20"}}),
                      Row("DYBA0301", "P3", 1, {{"LXDZ", "广州"}, {"GS", "30"}})},
                     file),
              0)
        << Error("DYBA03");
    EXPECT_EQ(Cells(file, {{1, 3}, {5, 3}, {1, 5}, {3, 7}}),
              json::array({V("北京示例科技有限公司"), V("王会计"), V("一种电池"), V(100000.5)}));
    const json type = Cells(file, {{3, 5}})[0][0];
    EXPECT_TRUE(type.is_null() || type == "") << "an unknown achievement type leaves its cell empty: " << type;
    EXPECT_EQ(Cells(file, {{1, 10}, {4, 10}, {7, 10}, {4, 11}, {6, 11}, {4, 12}, {0, 13}}),
              json::array({V("张三"), V("北京"), V("0.5"), V("上海"), V(20), V("广州"), V(kDeclaration)}));

    IPtr<IARU_YHBA_DYBADeclareItem> report = Head("DYBA04");
    report->SetSDYF("202112");
    const std::string annual = Target("ndbgb.xlsx");
    ASSERT_EQ(Export("DYBA04", report.get(),
                     {Row("DYBA0401", "P1", 1, {{"ZTQK_ZRGS", "40"}, {"ZTQK_ZRCGBL", "1.25"}, {"SE", "88.8"},
                                                {"JSRG_SYCGBL", "3"}})},
                     annual),
              0)
        << Error("DYBA04");
    EXPECT_EQ(Cells(annual, {{0, 1}, {13, 3}, {4, 10}, {5, 10}, {8, 10}, {24, 10}}),
              json::array({V("报告所属年 2021 年"), V("110105000000001"), V(40), V("1.25"), V(88.8), V("3")}));
}

TEST_F(DYBAExport, RefusalsSayWhyAndLeaveNoWorkbook) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head("DYBA01");
    IPtr<IARU_YHBA_DYBAItem> row = Row("DYBA0101", "P1", 1, {{"GS", "1"}});
    const std::string file = Target("d.xlsx");
    EXPECT_EQ(Export("DYBA01", head.get(), {}, file), -1);
    EXPECT_EQ(Error("DYBA01"), "没有可处理的数据！");
    EXPECT_EQ(Kind("DYBA01")->ExportObject(nullptr, manager_->NewExportInfo().get(), nullptr), -1);
    EXPECT_EQ(Error("DYBA01"), "没有可处理的数据！");

    // A head of another kind: the kind's text and no workbook.
    EXPECT_EQ(Export("DYBA01", Head("DYBA02").get(), {row}, file), -1);
    EXPECT_EQ(Error("DYBA01"), "非上市公司递延备案接口转换失败！");
    EXPECT_FALSE(fs::exists(file));

    // A target held open elsewhere: the clerk is told, nothing is written.
    const std::string held = Target("held.xlsx");
    kvtest::WriteRowsWorkbook(held, R"([["keep"]])");
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    kvhost::ClearUIRecords();
    EXPECT_EQ(Export("DYBA01", head.get(), {row}, held), -1);
    ::close(fd);
    EXPECT_EQ(Error("DYBA01"), "");
    ASSERT_FALSE(kvhost::UIRecords().empty());
    EXPECT_EQ(kvhost::UIRecords().back().Text, "\"held.xlsx\"文件正在被使用，请先关闭该文件，再进行本操作。");
    EXPECT_EQ(Cells(held, {{0, 0}}), json::array({V("keep")}));

    std::string layout;
    dynamic_cast<TARU_YHBA_DYBAItemManager*>(Kind("DYBA01")->GetObject())->GetExportTemplateFile(layout);
    ASSERT_TRUE(fs::exists(layout)) << layout;
    fs::remove(layout);
    EXPECT_EQ(Export("DYBA01", head.get(), {row}, file), -1);
    EXPECT_EQ(Error("DYBA01"), "递延备案导出模板不存在！");
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace kv::test
