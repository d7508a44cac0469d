// The payment views' lists saved as workbooks (read back by openpyxl): the
// batches with their levied items for printing, the batch history and the
// levied items of one batch, with the notice as a result file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PaymentTestEnv.h"
#include "PythonPeer.h"
#include "f_TaxPayG3Lists.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class ListExport : public PaymentTest {
protected:
    std::string Target(const std::string& name) {
        const fs::path folder = fs::path(install_->Root()) / "exports";
        fs::create_directories(folder);
        return (folder / name).string();
    }
    IPtr<ITaxPayG3PCItem> NewBatch(ITaxPayG3PCItems& list, const std::string& sdyf, const std::string& kkfhdm,
                                   const char* ybtse, const char* sjse) {
        IPtr<ITaxPayG3PCItem> b;
        list.AddNew(b);
        b->SetSDYF(sdyf);
        b->SetBBLB("SB0701");
        b->SetKKFHDM(kkfhdm);
        b->SetYBTSE(Money(ybtse));
        b->SetSJSE(Money(sjse));
        b->SetJKQX(TDate(EncodeDate(2019, 11, 15)));
        b->SetJKRQ(TDate(EncodeDate(2019, 11, 10)));
        b->SetJKZT(kkfhdm == "000" ? 1 : 0);
        return b;
    }
    static IPtr<ITaxPayG3ZSPMItem> NewItem(ITaxPayG3ZSPMItems& list, const char* name, const char* ybtse,
                                           const char* sjse = "0", const std::string& yzpzxh = "") {
        IPtr<ITaxPayG3ZSPMItem> item;
        list.AddNew(item);
        item->SetZSPMMC(name);
        item->SetSL(Money("3"));
        item->SetSKSSQ_Q(TDate(EncodeDate(2019, 10, 1)));
        item->SetSKSSQ_Z(TDate(EncodeDate(2019, 10, 31)));
        item->SetYBTSE(Money(ybtse));
        item->SetSJSE(Money(sjse));
        item->SetJKQX(TDate(EncodeDate(2019, 11, 15)));
        item->SetYZPZXH(yzpzxh);
        return item;
    }
    static Currency Money(const char* text) {
        Currency c;
        Currency::TryParse(text, c);
        return c;
    }
    int Export(const std::string& kind, IItems* list, const std::string& file) {
        IPtr<IExportInfo> info = CreateExportInfo();
        info->SetFileName(file);
        info->SetExtraText(kind);
        info->SetItems(list);
        return manager_->ExprotObjects(info.get(), nullptr);
    }
    // The first sheet's cells by Excel name, and the merged ranges.
    static json Read(const std::string& file) {
        const std::string out = kvtest::RunPython(R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
cells = {c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None}
widths = {k: d.width for k, d in ws.column_dimensions.items() if d.width}
print(json.dumps({"cells": cells, "merged": sorted(str(m) for m in ws.merged_cells.ranges), "widths": widths}, ensure_ascii=False))
)",
                                                  {file});
        json parsed = json::parse(out, nullptr, false);
        if (parsed.is_discarded()) ADD_FAILURE() << out;
        return parsed;
    }
    static std::string Row(const json& book, int excelRow, const char* cols) {
        std::string out;
        for (const char* c = cols; *c; ++c) {
            const std::string ref = std::string(1, *c) + std::to_string(excelRow);
            out += (c == cols ? "" : "|") + book["cells"].value(ref, std::string());
        }
        return out;
    }
    std::string Notice() {
        EXPECT_EQ(ErrorCode(), 2);
        std::ifstream in(ErrorText(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return GbkToUtf8(s.str());
    }
};

TEST_F(ListExport, BatchesAndTheirItemsFillConsecutiveRowsUnderThePeriodsOfTheList) {
    IPtr<ITaxPayG3PCItems> list = manager_->NewPCItems();
    IPtr<ITaxPayG3PCItem> later = NewBatch(*list, "201910", "000", "100.00", "0");
    NewItem(*later->GetZSPMItems(), "工资薪金所得", "100.00");
    IPtr<ITaxPayG3PCItem> earlier = NewBatch(*list, "201908", "", "80.50", "0");
    NewItem(*earlier->GetZSPMItems(), "工资薪金所得", "60.50");
    NewItem(*earlier->GetZSPMItems(), "劳务报酬所得", "20.00");
    NewBatch(*list, "201909", "", "1234567.8", "0");
    const std::string file = Target("缴款明细.xls");
    ASSERT_EQ(Export("JKMX", list.get(), file), 0) << ErrorText();
    EXPECT_EQ(Notice(), "保存成功。文件路径：" + file);

    const json book = Read(Target("缴款明细.xlsx"));
    EXPECT_EQ(Row(book, 2, "CGI"), install_->Hub()->GetKjywrInfo()->GetKJYWRMC() + "|2019年08月|2019年10月");
    EXPECT_EQ(Row(book, 4, "ABCDEFGHI"), "1|2019年10月|综合所得预扣预缴表|||||100.00|2019-11-15");
    EXPECT_EQ(Row(book, 5, "ABCDEFGHI"), "|||工资薪金所得|3.00%|2019-10-01|2019-10-31|100.00|2019-11-15");
    EXPECT_EQ(Row(book, 6, "ABCH"), "2|2019年08月|综合所得预扣预缴表|80.50");
    EXPECT_EQ(Row(book, 7, "DH"), "工资薪金所得|60.50");
    EXPECT_EQ(Row(book, 8, "DH"), "劳务报酬所得|20.00");
    EXPECT_EQ(Row(book, 9, "AH"), "3|1234567.80");
    EXPECT_EQ(Row(book, 10, "AH"), "|");
    // The template's title, headings, widths and merges stay.
    const json templ = Read(GetGlobalSubAppInfo()->GetTemplatesPath() + "缴款明细打印.xlsx");
    EXPECT_EQ(Row(book, 1, "A"), Row(templ, 1, "A"));
    EXPECT_EQ(Row(book, 3, "ABCDEFGHI"), Row(templ, 3, "ABCDEFGHI"));
    EXPECT_EQ(book["widths"], templ["widths"]);
    EXPECT_EQ(book["merged"], templ["merged"]);
}

TEST_F(ListExport, TheBatchHistoryShowsPaidAmountsAndStates) {
    IPtr<ITaxPayG3PCItems> list = manager_->NewPCItems();
    NewBatch(*list, "201910", "000", "100.00", "0");   // deducted, nothing reported: what it owed
    NewBatch(*list, "201909", "000", "100.00", "80");  // deducted in part
    NewBatch(*list, "201908", "002", "50.00", "0");
    ASSERT_EQ(Export("LSCX_PC", list.get(), Target("批次.xlsx")), 0) << ErrorText();
    const json book = Read(Target("批次.xlsx"));
    EXPECT_EQ(Row(book, 2, "ABCDEFG"), "1|2019年10月|综合所得预扣预缴表|100.00|100.00|2019-11-10|缴款成功");
    EXPECT_EQ(Row(book, 3, "DE"), "100.00|80.00");
    EXPECT_EQ(Row(book, 4, "DEG"), "50.00|0.00|未缴款");
    EXPECT_EQ(Row(book, 1, "A"), "序号");
}

TEST_F(ListExport, TheItemsOfABatchTakeThePaidRuleOfTheBatchOfTheFirstItem) {
    rows_->Batch("W1", "201910", "000");
    rows_->Batch("W2", "201910", "002");
    for (const auto& [yzpzxh, paid] : {std::pair<const char*, const char*>{"YZ-W1", "100.00"}, {"YZ-W2", "0.00"},
                                       {"YZ-NONE", "0.00"}}) {
        IPtr<ITaxPayG3ZSPMItems> items(New<TTaxPayG3ZSPMItems>());
        NewItem(*items, "工资薪金所得", "100.00", "0", yzpzxh);
        NewItem(*items, "利息", "5.00", "5", "YZ-W2");
        ASSERT_EQ(Export("LSCX_MX", items.get(), Target("明细.xlsx")), 0) << ErrorText();
        const json book = Read(Target("明细.xlsx"));
        EXPECT_EQ(Row(book, 2, "ABCDEFG"),
                  std::string("工资薪金所得|3.00%|2019-10-01|2019-10-31|100.00|") + paid + "|2019-11-15")
            << yzpzxh;
        EXPECT_EQ(Row(book, 3, "AF"), "利息|5.00") << yzpzxh;
    }
}

TEST_F(ListExport, WrongDescriptionsAreRefusedWithTheirReason) {
    IPtr<ITaxPayG3ZSPMItems> items(New<TTaxPayG3ZSPMItems>());
    NewItem(*items, "工资薪金所得", "1");
    EXPECT_EQ(manager_->ExprotObjects(nullptr, nullptr), -1);
    EXPECT_EQ(ErrorText(), "参数[AInfo]为空)");
    EXPECT_EQ(Export("JKMX", nullptr, Target("x.xlsx")), -1);
    EXPECT_EQ(ErrorText(), "数据集对象为空。");
    EXPECT_EQ(Export("JKMX", items.get(), Target("x.xlsx")), -1);
    EXPECT_EQ(ErrorText(), "数据集对象不正确。");
    IPtr<ITaxPayG3PCItems> batches = manager_->NewPCItems();
    EXPECT_EQ(Export("LSCX_MX", batches.get(), Target("x.xlsx")), -1);
    EXPECT_EQ(ErrorText(), "数据集对象不正确。");
    manager_->GetLastError()->SetError(7, "旧的错误");
    EXPECT_EQ(Export("HZ", items.get(), Target("x.xlsx")), -1);
    EXPECT_EQ(ErrorCode(), 7);
    EXPECT_EQ(ErrorText(), "旧的错误");
    // An empty list writes nothing.
    EXPECT_EQ(Export("LSCX_PC", batches.get(), Target("x.xlsx")), -1);
    EXPECT_FALSE(fs::exists(Target("x.xlsx")));
}

}  // namespace
}  // namespace kv::test
