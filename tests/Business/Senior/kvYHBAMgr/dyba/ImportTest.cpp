// Deferred-tax detail rows imported from the system's templates, written by
// openpyxl: the header check, the person checks, the chosen incentive
// kinds, the limit of persons, the report, and the saving of the accepted
// rows one by one.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "PythonPeer.h"
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBAItemManager.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// argv: template, target, first data row (from 0), the rows as JSON arrays
// of cells (null for an empty one); argv 5, when given, replaces the header
// cell "col,row,text".
const char* kFillTemplate = R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.worksheets[0]
first = int(sys.argv[3])
for r, row in enumerate(json.loads(sys.argv[4])):
    for c, v in enumerate(row):
        if v is not None: ws.cell(row=first + r + 1, column=c + 1, value=v)
if len(sys.argv) > 5:
    c, r, t = sys.argv[5].split(',', 2)
    ws.cell(row=int(r) + 1, column=int(c) + 1, value=t)
wb.save(sys.argv[2])
)";

const char* kP1 = "110105194912310025";
const char* kP2 = "110105194912310041";
const char* kP3 = "110105194912310068";
const char* kId = "居民身份证";

// An FSSGS Excel row: the person, then the options, restricted shares and
// award cells (empty texts stay empty cells).
json FssgsRow(const char* name, const char* number, std::vector<const char*> options,
              std::vector<const char*> restricted = {}, std::vector<const char*> award = {}) {
    json row = json::array({"001", name, kId, number});
    auto put = [&](std::vector<const char*> cells, size_t width) {
        cells.resize(width, "");
        for (const char* c : cells) row.push_back(*c ? json(c) : json(nullptr));
    };
    put(std::move(options), 6), put(std::move(restricted), 6), put(std::move(award), 4);
    return row;
}

const std::vector<const char*> kGoodOptions{"2021-01-01", "2022-01-01", "2024-06-01", "1200.55555", "1000", "10"};

class DYBAImport : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        manager_ = ARU_YHBA_DYBAManager();
        ASSERT_TRUE(manager_);
        folder_ = fs::path(install_->Root()) / "in";
        fs::create_directories(folder_);
    }
    void TearDown() override {
        manager_ = nullptr;
        YHBATest::TearDown();
    }
    IPtr<IARU_YHBA_DYBAItemManager> Kind(const char* balb) { return manager_->GetItemManager(balb); }
    // A head stored with the filing, so its rows can be saved.
    IPtr<IARU_YHBA_DYBADeclareItem> Head(const char* balb, std::initializer_list<const char*> flags, int nsrs = 0,
                                         int lypjrs = 100) {
        IPtr<IARU_YHBA_DYBADeclareItem> head;
        Kind(balb)->NewDeclareInfo(head);
        head->SetWYID(std::string("W-") + balb);
        head->SetNSRS(nsrs);
        for (const char* flag : flags) EXPECT_TRUE(head->SetPropText(flag, "1")) << flag;
        if (IPtr<IARU_YHBA_DYBAFSSGSDeclareInfo> h = Supports<IARU_YHBA_DYBAFSSGSDeclareInfo>(head.get()))
            h->SetLYPJRS(lypjrs);
        return head;
    }
    std::string Workbook(const char* balb, int first, const json& rows, const std::string& header = {}) {
        std::string layout;
        Kind(balb)->GetImportTemplatesFile(layout);
        EXPECT_TRUE(fs::exists(layout)) << layout;
        const std::string file = (folder_ / (std::string(balb) + ".xlsx")).string();
        std::vector<std::string> args{layout, file, std::to_string(first), rows.dump()};
        if (!header.empty()) args.push_back(header);
        kvtest::RunPython(kFillTemplate, args);
        return file;
    }
    int Import(const char* balb, const std::string& file, IARU_YHBA_DYBADeclareItem* head,
               IPtr<IARU_YHBA_DYBAImportRows>& rows) {
        return Kind(balb)->ImportDYBAsFromFile(file, head, rows, nullptr);
    }
    // The report the last operation wrote (error code 2).
    std::string Report(const char* balb) {
        IPtr<IErrorInfo> error = Kind(balb)->GetLastError();
        EXPECT_EQ(error->GetErrorCode(), 2) << error->GetErrorMsg();
        const std::string path = error->GetErrorMsg();
        const std::string text = GbkToUtf8(LoadStringFromFile(path));
        fs::remove(path);
        return text;
    }
    std::string Error(const char* balb) { return Kind(balb)->GetLastError()->GetErrorMsg(); }

    IPtr<IARU_YHBA_DYBAManager> manager_;
    fs::path folder_;
};

TEST_F(DYBAImport, AnAlteredHeaderIsRefusedAndNothingIsRead) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head("DYBA01", {"GQJLFSGPQQ"});
    const std::string file = Workbook("DYBA01", 2, json::array({FssgsRow("张三", kP1, kGoodOptions)}), "4,1,授予日");
    IPtr<IARU_YHBA_DYBAImportRows> rows;
    EXPECT_EQ(Import("DYBA01", file, head.get(), rows), -1);
    EXPECT_EQ(Kind("DYBA01")->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Error("DYBA01"),
              "您选择的文件非系统模板，请下载系统导入模板进行非上市公司股权激励个人所得税递延纳税备案表填写。");
    EXPECT_TRUE(!rows || rows->GetCount() == 0);

    EXPECT_EQ(Import("DYBA01", (folder_ / "none.xlsx").string(), head.get(), rows), -1);
    EXPECT_EQ(Error("DYBA01"), "您选择的导入文件[" + (folder_ / "none.xlsx").string() + "]不存在！");
    EXPECT_EQ(Import("DYBA01", file, Head("DYBA02", {}).get(), rows), -1) << "a head of another kind";
}

TEST_F(DYBAImport, EachExcelRowIsCheckedAndTheReportCountsThem) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head("DYBA01", {"GQJLFSGPQQ"});
    const std::string file = Workbook(
        "DYBA01", 2,
        json::array({FssgsRow("张三", kP1, kGoodOptions),
                     FssgsRow("张三", kP1, {"2021-01-01", "2022-01-01", "2024-06-01", "", "", "10"}),
                     FssgsRow("李四", kP2, {}, {"2021-01-01", "2022-01-01", "2024-06-01", "", "", "10"}),
                     json::array(), FssgsRow("李四", kP2, {"2021-01-01", "2022-01-01", "2024-06-01", "", "1.5", "10"}),
                     FssgsRow("王五", kP3, kGoodOptions), FssgsRow("李四", kP2, kGoodOptions)}));
    IPtr<IARU_YHBA_DYBAImportRows> rows;
    ASSERT_EQ(Import("DYBA01", file, head.get(), rows), 0) << Error("DYBA01");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->GetCount(), 3);
    IPtr<IARU_YHBA_DYBAFSSGSGPQQItem> first = Supports<IARU_YHBA_DYBAFSSGSGPQQItem>(rows->GetRows(0)->GetDYBAItem(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetNSR().get(), Staff("P1").get());
    EXPECT_EQ(first->GetQDCB(), Amount("1200.5556")) << "rounded to four places";
    EXPECT_EQ(first->GetGS(), 1000);
    EXPECT_EQ(IsoDate(first->GetXQR()), "2022-01-01");
    IPtr<IARU_YHBA_DYBAFSSGSGPQQItem> bare = Supports<IARU_YHBA_DYBAFSSGSGPQQItem>(rows->GetRows(1)->GetDYBAItem(0));
    EXPECT_TRUE(bare->GetQDCB().IsZero());
    EXPECT_EQ(bare->GetGS(), 0);

    const std::string report = Report("DYBA01");
    const std::string sep(51, '=');
    EXPECT_EQ(report.rfind(sep + "\r\n非上市公司股权激励个人所得税递延纳税备案表 导入信息\r\n" + sep + "\r\n", 0), 0u) << report;
    EXPECT_NE(report.find("共读取[6]条信息，其中[3]条信息正确，可以导入。"), std::string::npos) << report;
    EXPECT_NE(report.find("错误信息如下：\r\n\r\n行:5 未填写任何激励方式数据，不允许保存，请检查。\r\n"), std::string::npos)
        << "restricted-share cells are not read when the head does not choose them\n" << report;
    EXPECT_NE(report.find(std::string("行:7 【李四：") + kP2 + "】股票(权)期权【股数】项数据不合法，无法导入，请检查。"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(std::string("行:8 【王五：") + kP3 + "】为【非正常】状态，无法导入"), std::string::npos) << report;
}

TEST_F(DYBAImport, AFailingKindDropsTheWholeExcelRow) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head("DYBA01", {"GQJLFSGPQQ", "GQJLFSXZXGP"});
    const std::string file = Workbook(
        "DYBA01", 2,
        json::array({FssgsRow("张三", kP1, kGoodOptions, {"2021-01-01", "2022-01-01", "2024-06-01", "", "", "150"}),
                     FssgsRow("李四", kP2, kGoodOptions, {"2021-01-01", "2022-01-01", "2024-06-01", "", "", "20"})}));
    IPtr<IARU_YHBA_DYBAImportRows> rows;
    ASSERT_EQ(Import("DYBA01", file, head.get(), rows), 0);
    ASSERT_EQ(rows->GetCount(), 1);
    EXPECT_EQ(rows->GetRows(0)->GetCount(), 2) << "options and restricted shares of one Excel row";
    const std::string report = Report("DYBA01");
    EXPECT_NE(report.find(std::string("行:3 【张三：") + kP1 + "】限制性股票【持股比例%】不能大于100。"), std::string::npos)
        << report;
}

TEST_F(DYBAImport, TheLimitOfPersonsStopsTheImport) {
    // 30 % of 20 is 6: with 4 persons filed, two more pass.
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head("DYBA01", {"GQJLFSGPQQ"}, 4, 20);
    const std::string file = Workbook(
        "DYBA01", 2,
        json::array({FssgsRow("张三", kP1, kGoodOptions), FssgsRow("李四", kP2, kGoodOptions),
                     FssgsRow("张三", kP1, kGoodOptions)}));
    IPtr<IARU_YHBA_DYBAImportRows> rows;
    EXPECT_EQ(Import("DYBA01", file, head.get(), rows), -1);
    EXPECT_EQ(Kind("DYBA01")->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Error("DYBA01"), "[股权奖励人数]不能大于[近6个月平均人数]的30%。");
    EXPECT_EQ(rows->GetCount(), 2) << "rows accepted before the stop stay";
}

TEST_F(DYBAImport, OtherKindsReadTheirOwnColumns) {
    IPtr<IARU_YHBA_DYBADeclareItem> listed = Head("DYBA02", {"GQJLFSGQJL"});
    const std::string ssgs = Workbook(
        "DYBA02", 2,
        json::array({json::array({"001", "张三", kId, kP1, "36", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, "2023-06-01", "8.5", "90"}),
                     json::array({"002", "李四", kId, kP2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, "2023-06-01", "8.5", "90"})}));
    IPtr<IARU_YHBA_DYBAImportRows> rows;
    ASSERT_EQ(Import("DYBA02", ssgs, listed.get(), rows), 0) << Error("DYBA02");
    ASSERT_EQ(rows->GetCount(), 1);
    IPtr<IARU_YHBA_DYBASSGSGQJLItem> award = Supports<IARU_YHBA_DYBASSGSGQJLItem>(rows->GetRows(0)->GetDYBAItem(0));
    ASSERT_TRUE(award);
    EXPECT_EQ(award->GetRZSGYS(), 36);
    EXPECT_EQ(award->GetJLGPS(), 90);
    EXPECT_NE(Report("DYBA02").find(std::string("行:4 【李四：") + kP2 + "】【任职受雇月数】项为空，无法导入，请检查。"),
              std::string::npos);

    const std::string jsrg = Workbook(
        "DYBA03", 1,
        json::array({json::array({"001", "张三", kId, kP1, "北京", "010-1", "10", "0.5"}),
                     json::array({"002", "李四", kId, kP2, "上海", nullptr, nullptr, "0.5"})}));
    IPtr<IARU_YHBA_DYBAImportRows> shares;
    ASSERT_EQ(Import("DYBA03", jsrg, Head("DYBA03", {}).get(), shares), 0) << Error("DYBA03");
    ASSERT_EQ(shares->GetCount(), 1);
    IPtr<IARU_YHBA_DYBAJSRGItem> share = Supports<IARU_YHBA_DYBAJSRGItem>(shares->GetRows(0)->GetDYBAItem(0));
    EXPECT_EQ(share->GetLXDZ(), "北京");
    EXPECT_EQ(share->GetGS(), 10);
    EXPECT_NE(Report("DYBA03").find(std::string("行:3 【李四：") + kP2 + "】【股数】项为空，无法导入，请检查。"),
              std::string::npos);

    // The annual report has no import.
    std::string layout = "x";
    Kind("DYBA04")->GetImportTemplatesFile(layout);
    EXPECT_EQ(layout, "");
    IPtr<IARU_YHBA_DYBAImportRows> none;
    EXPECT_EQ(Import("DYBA04", jsrg, Head("DYBA04", {}).get(), none), 0);
    EXPECT_FALSE(none);
}

TEST_F(DYBAImport, EachAcceptedRowIsSavedByItselfAndTheReportCountsThem) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head("DYBA01", {"GQJLFSGPQQ"});
    ASSERT_EQ(manager_->SaveObjects(HeadList(*manager_, {head}).get(), "SAVETYPE=INSERT;", nullptr), 0)
        << manager_->GetLastError()->GetErrorMsg();
    const std::string file = Workbook(
        "DYBA01", 2,
        json::array({FssgsRow("张三", kP1, kGoodOptions), FssgsRow("李四", kP2, kGoodOptions),
                     FssgsRow("李四", kP2, kGoodOptions)}));
    IPtr<IARU_YHBA_DYBAImportRows> rows;
    ASSERT_EQ(Import("DYBA01", file, head.get(), rows), 0);
    Report("DYBA01");
    ASSERT_EQ(rows->GetCount(), 3);
    // Two rows of one kind for one person in one batch share a number: the
    // second element is refused as a whole.
    IPtr<IARU_YHBA_DYBAItems> second = rows->GetRows(1);
    second->AddDYBAItem(rows->GetRows(2)->GetDYBAItem(0).get());
    IPtr<IARU_YHBA_DYBAImportRows> batch = manager_->NewImportRows();
    batch->AddRows(rows->GetRows(0).get());
    batch->AddRows(second.get());
    IPtr<IARU_YHBA_DYBAItems> third = manager_->NewItems();
    IPtr<IARU_YHBA_DYBAItem> again;
    Kind("DYBA01")->NewItem(head.get(), "DYBA0101", again);
    again->SetNSR(Staff("P2").get());
    for (const auto& [name, text] : {std::pair{"SYR", "2021-02-01"}, {"XQR", "2022-02-01"}, {"KCSR", "2024-06-01"},
                                     {"CGBL", "5"}})
        EXPECT_TRUE(again->SetPropValue(name, text)) << name;
    third->AddDYBAItem(again.get());
    batch->AddRows(third.get());

    ASSERT_EQ(Kind("DYBA01")->SaveImportObjects(batch.get(), "SAVETYPE=INSERT;", nullptr), 0);
    EXPECT_NE(Report("DYBA01").find("共保存【3】条信息，其中【2】条成功，【1】条失败。"), std::string::npos);
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_DYBA_FSSGS_GPQQMXB WHERE NSRID = 'P1'"), "1");
    EXPECT_EQ(install_->Value("SELECT count(*) FROM ARU_DYBA_FSSGS_GPQQMXB WHERE NSRID = 'P2'"), "1")
        << "only the third element's row of P2";
}

}  // namespace
}  // namespace kv::test
