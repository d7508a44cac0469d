// Bank-side vouchers saved as workbooks: the file channel's "6060" answer
// one voucher a sheet, the cloud channel's answer on the first sheet, one
// workbook per voucher of the list, the numbers stored only after a save.
#include <gtest/gtest.h>

#include <filesystem>

#include "PaymentVoucherBookEnv.h"
#include "TaxSimVouchers.h"
#include "f_TaxPayG3VoucherBook.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class VoucherExport : public PaymentVoucherBooks {
protected:
    // A file-channel return of the month whose lines make `vouchers`
    // vouchers; the first holds the items A, B, C (A twice).
    void FileReturn(const std::string& wysbh, int vouchers, const std::string& sdyf = {}) {
        FileDeclaration(wysbh, sdyf.empty() ? month_ : sdyf);
        json lines = json::array({{{"ybtse", "100.00"}, {"zsxmMc", "A"}, {"zspmMc", "甲"}},
                                  {{"ybtse", "20.00"}, {"zsxmMc", "B"}, {"zspmMc", "乙"}},
                                  {{"ybtse", "1000.00"}, {"zsxmMc", "C"}, {"zspmMc", "丙"}},
                                  {{"ybtse", "114.50"}, {"zsxmMc", "A"}, {"zspmMc", "甲"}}});
        for (int i = 2; i <= vouchers; ++i)
            lines.push_back({{"ybtse", "5.00"}, {"pzxh", std::to_string(i)}, {"zsxmMc", "D"}, {"zspmMc", "丁"}});
        SeedReturns(json::array({Return(wysbh, sdyf.empty() ? month_ : sdyf, "YZ-" + wysbh, lines)}));
    }
    // Vouchers of the named declarations of any month, never issued.
    IPtr<ITaxPayYHDJKPZItems> OfDeclarations(std::initializer_list<const char*> wysbhs) {
        IPtr<IARU_DeclareInfos> infos;
        EXPECT_EQ(manager_->LoadDeclareInfos(nullptr, infos), 0) << Error();
        IPtr<ITaxPayYHDJKPZItems> out = manager_->NewYHDJKPZItems();
        for (const char* w : wysbhs) {
            const int i = infos ? infos->IndexOfWYSBH(w) : -1;
            EXPECT_GE(i, 0) << w;
            if (i < 0) continue;
            IPtr<ITaxPayYHDJKPZItem> v;
            out->AddNew(v);
            v->SetDeclareInfo(infos->GetDeclareInfo(i).get());
            v->SetDYSJ(TDateTime(kEmptyDate));
        }
        return out;
    }
    std::vector<std::string> Issued() {
        std::vector<std::string> out;
        const json desk = BankDesk();
        for (const json& v : desk["vouchers"]) out.push_back(v["dzsphm"]);
        return out;
    }
    IPtr<IKjywrInfo> Agent() { return hub_->GetKjywrInfo(); }
};

TEST_F(VoucherExport, ThreeVouchersKeepThreeSheetsWithTheItemsInReverseAboveTheTotals) {
    FileReturn("F-1", 3);
    IPtr<ITaxPayYHDJKPZItems> list = Only({"F-1"});
    ASSERT_EQ(manager_->ExportYHJKPZ(list.get(), Target("凭证.xls"), nullptr), 0) << Error();
    const std::vector<std::string> numbers = Issued();
    ASSERT_EQ(numbers.size(), 3u);
    ASSERT_FALSE(fs::exists(Target("凭证.xls")));
    const json book = ReadBook(Target("凭证.xlsx"));
    EXPECT_EQ(book["names"], json::array({"凭证1", "凭证2", "凭证3"}));

    const json s = book["sheets"]["凭证1"];
    EXPECT_EQ(Cell(s, "C2"), numbers[0]);
    EXPECT_EQ(Cell(s, "F2"), VoucherDate(Now()));
    EXPECT_EQ(Cell(s, "B3"), Agent()->GetKJYWRBM());
    EXPECT_EQ(Cell(s, "G3"), Agent()->GetZGSWJG());
    EXPECT_EQ(Cell(s, "B4"), Agent()->GetKJYWRMC());
    EXPECT_EQ(Cell(s, "G4"), Agent()->GetZGSWJGMC());
    EXPECT_EQ(Cell(s, "B5"), "");  // no bank information: the template's empty cells
    EXPECT_FALSE(Cell(s, "G6").empty());
    // Rows 7.. (Excel 8..): C, B, A, each merged as the layout's.
    const char* const rows[][3] = {{"C", "丙", "1000.00"}, {"B", "乙", "20.00"}, {"A", "甲", "214.50"}};
    for (int i = 0; i < 3; ++i) {
        const std::string r = std::to_string(8 + i);
        EXPECT_EQ(Cell(s, "A" + r), rows[i][0]) << r;
        EXPECT_EQ(Cell(s, "D" + r), rows[i][1]) << r;
        EXPECT_EQ(Cell(s, "G" + r), rows[i][2]) << r;
    }
    for (const char* m : {"A8:C8", "D8:F8", "A9:C9", "D9:F9", "A10:C10", "D10:F10", "A12:G12", "A13:G13"})
        EXPECT_NE(std::find(s["merged"].begin(), s["merged"].end(), m), s["merged"].end()) << m;
    EXPECT_EQ(Cell(s, "A12"), "金额合计（小写）：￥1,234.50");
    EXPECT_EQ(Cell(s, "A13"), "金额合计（大写）：" + taxsim::CapitalAmount(123450));
    EXPECT_EQ(Cell(s, "G21"), "第 1 次打印");  // (6, 17) pushed down by three rows
    EXPECT_EQ(Cell(s, "G18"), "");
    EXPECT_EQ(Cell(book["sheets"]["凭证3"], "C2"), numbers[2]);
    EXPECT_EQ(Cell(book["sheets"]["凭证3"], "A8"), "D");

    // The template's other cells, widths and merged ranges stay.
    const json t = Template(kVoucherTemplate)["sheets"]["凭证1"];
    EXPECT_EQ(s["widths"], t["widths"]);
    for (const char* ref : {"A1", "A3", "E3", "A7", "D7", "G7"}) EXPECT_EQ(Cell(s, ref), Cell(t, ref)) << ref;
    EXPECT_EQ(Cell(s, "A18"), Cell(t, "A15"));
    EXPECT_EQ(s["merged"].size(), t["merged"].size() + 6);

    // Stored after the save, as the print stores them.
    EXPECT_EQ(History("YHDZSPHM", "F-1"), numbers[0] + "," + numbers[1] + "," + numbers[2]);
    EXPECT_EQ(History("DYCS", "F-1"), "1");
    EXPECT_EQ(Declared("YHDZSPHM", "F-1"), numbers[0] + "," + numbers[1] + "," + numbers[2]);
}

TEST_F(VoucherExport, TwoVouchersOfTheListWriteTwoWorkbooksAndStoreBothNumbers) {
    FileReturn("F-1", 1);
    FileReturn("F-2", 1, GetBaseFuncs()->PriorPeriod(month_));
    IPtr<ITaxPayYHDJKPZItems> list = OfDeclarations({"F-1", "F-2"});
    ASSERT_EQ(manager_->ExportYHJKPZ(list.get(), Target("两张.xlsx"), nullptr), 0) << Error();
    const std::vector<std::string> numbers = Issued();
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(Cell(ReadBook(Target("两张.xlsx"))["sheets"]["凭证1"], "C2"), numbers[0]);
    EXPECT_EQ(Cell(ReadBook(Target("两张_2.xlsx"))["sheets"]["凭证1"], "C2"), numbers[1]);
    EXPECT_EQ(History("YHDZSPHM", "F-1"), numbers[0]);
    EXPECT_EQ(History("YHDZSPHM", "F-2"), numbers[1]);
}

TEST_F(VoucherExport, AFailedSaveOrTooManyVouchersStoreNothing) {
    FileReturn("F-1", 1);
    IPtr<ITaxPayYHDJKPZItems> list = Only({"F-1"});
    // A folder that cannot be made: a file stands where it should be.
    WriteFileBytes(Target("占用"), "x");
    EXPECT_EQ(manager_->ExportYHJKPZ(list.get(), Target("占用/凭证.xlsx"), nullptr), -1);
    EXPECT_FALSE(Error().empty());
    EXPECT_EQ(HistoryRows(), 0);
    EXPECT_EQ(Declared("YHDZSPHM", "F-1"), "");

    FileReturn("F-11", 11, GetBaseFuncs()->PriorPeriod(month_));
    list = OfDeclarations({"F-11"});
    EXPECT_EQ(manager_->ExportYHJKPZ(list.get(), Target("十一张.xlsx"), nullptr), -1);
    EXPECT_NE(Error().find("11张"), std::string::npos) << Error();
    EXPECT_FALSE(fs::exists(Target("十一张.xlsx")));
    EXPECT_EQ(HistoryRows(), 0);
}

TEST_F(VoucherExport, ACloudVoucherFillsTheFirstSheetAndItsNumberIsKept) {
    Declaration("C-1", month_, 2, 3, 0, "7001");
    Owes(json::array({MainLine("7001", "150.00", "1.50")}));
    IPtr<ITaxPayG3PCItems> batches = Arrears(month_, month_);
    IPtr<ITaxPayYHDJKPZItems> list = Only({"C-1"});
    ASSERT_EQ(manager_->ExportYHJKPZ_Cloud(list.get(), batches.get(), Target("云.xlsx"), nullptr), 0) << Error();
    const std::string number = History("YHDZSPHM", "C-1");
    ASSERT_FALSE(number.empty());
    const json book = ReadBook(Target("云.xlsx"));
    EXPECT_EQ(book["names"], json::array({"凭证1"}));
    const json s = book["sheets"]["凭证1"];
    EXPECT_EQ(Cell(s, "C2"), number);
    EXPECT_EQ(Cell(s, "A8"), "个人所得税");
    EXPECT_EQ(Cell(s, "G8"), "151.50");
    EXPECT_EQ(Cell(s, "A10"), "金额合计（小写）：￥151.50");
    EXPECT_EQ(Cell(s, "A11"), "金额合计（大写）：壹佰伍拾壹元伍角整");
    EXPECT_EQ(Cell(s, "G19"), "");  // no print count on this channel
    EXPECT_EQ(History("DYCS", "C-1"), "1");
}

TEST_F(VoucherExport, AStoredCloudAnswerWithoutItemsKeepsAllTenSheetsAndZeroTotals) {
    Declaration("C-2", month_, 2, 3, 0, "7002");
    StoredIssue("C-2", "3000000000000000000009", 1, kPayAgent,
                R"({"data":{"dzsphm":"3000000000000000000009","sjzje":"0","spXjqx":"2023-03-15"}})");
    IPtr<ITaxPayYHDJKPZItems> list = Only({"C-2"});
    IPtr<ITaxPayG3PCItems> none = manager_->NewPCItems();
    ASSERT_EQ(manager_->ExportYHJKPZ_Cloud(list.get(), none.get(), Target("存.xlsx"), nullptr), 0) << Error();
    const json book = ReadBook(Target("存.xlsx"));
    EXPECT_EQ(book["names"].size(), 10u);
    const json s = book["sheets"]["凭证1"];
    EXPECT_EQ(Cell(s, "C2"), "3000000000000000000009");
    EXPECT_EQ(Cell(s, "F2"), "2023年02月10日");  // the stored print time
    EXPECT_EQ(Cell(s, "B5"), "宁波测试有限公司");
    EXPECT_EQ(Cell(s, "G5"), "工商银行");
    EXPECT_EQ(Cell(s, "B6"), "6222001");
    EXPECT_EQ(Cell(s, "G6"), "2023-03-15");
    EXPECT_EQ(Cell(s, "A9"), "金额合计（小写）：￥0.00");
    EXPECT_EQ(Cell(s, "A10"), "金额合计（大写）：零元整");
    EXPECT_EQ(HistoryRows(), 1);  // the same number: nothing new
    EXPECT_TRUE(Sent("/dkdj/NM006").empty());
}

}  // namespace
}  // namespace kv::test
