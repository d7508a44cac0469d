// The payment records view's logic against the simulator: the downloads
// the cache spares, the search boxes over the registered staff, the text
// order of the amounts, the hint over an investor missing from the
// register, the export read back with openpyxl and the certificates.
#include <filesystem>

#include "PythonPeer.h"
#include "ScjyPayViewTestUtil.h"
#include "f_JKJLCXLogic.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class ScjyPayRecordsView : public ScjyPayViewTest {
protected:
    // Investors 1..3 registered (4 in the staff list without an archive
    // number), assessed and filed in 2023Q1; payments of 1 and 2 (one each
    // and the amounts given), and one of an investor the register lacks.
    void SetUp() override {
        ScjyPayViewTest::SetUp();
        Staff(1, 4);
        install_->Exec(FormatSQL("UPDATE ARU_NSRJCXXZB SET ZRRDZDAH='' WHERE NSRID=%q", {InvestorId(4)}));
        install_->Exec(FormatSQL("UPDATE ARU_NSRJCXXZB SET GH='' WHERE NSRID=%q", {InvestorId(3)}));
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        Assessed(3);
        json peer = json::array();
        for (int i = 1; i <= 3; ++i) {
            Filed(i);
            peer.push_back(Investor(i, json::array()));
        }
        Peer(peer);
        Payments({Payment(1, "20"), Payment(2, "100.5"), Payment(99, "3")});
    }
    static json Payment(int i, const std::string& amount) {
        return {{"zrrdah", ArchiveNo(i)}, {"xm", InvestorName(i)}, {"skssqq", "2023-01-01"}, {"skssqz", "2023-03-31"},
                {"sbxh", Serial(i)},      {"bblxDm", "1"},         {"ybtse", amount},         {"jsje", amount},
                {"znj", "0"},             {"ddbh", "P" + IntToStr(i)}, {"jsrq", "2023-04-10"}, {"images", 1}};
    }
    void Payments(const json& payments) {
        int status = 0;
        sim_.Control("scjypay", {{"djxh", kDjxh}, {"payments", payments}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    size_t Downloads() { return Sent("/dkdj/NR015").size(); }
    static std::vector<std::string> Told(const std::string& kind) {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) out.push_back(r.Text);
        return out;
    }
    static int ColumnOf(const std::string& key) {
        const auto columns = TJKJLCXLogic::Columns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (key == columns[i].Key) return int(i);
        return -1;
    }
    static std::vector<std::string> Names(const TJKJLCXLogic& view) {
        std::vector<std::string> out;
        for (int r = 0; r < view.Count(); ++r) out.push_back(view.CellText(r, ColumnOf("XM")));
        return out;
    }
    static INsrItem* Person(const std::vector<TPersonEntry>& entries, const std::string& text) {
        for (const TPersonEntry& e : entries)
            if (e.Text == text) return e.Person.get();
        return nullptr;
    }
    fs::path Folder(const std::string& name) {
        const fs::path folder = fs::path(install_->Root()) / name;
        fs::create_directories(folder);
        return folder;
    }
};

TEST_F(ScjyPayRecordsView, TheCacheSparesRequestsWhileOnlyTheInvestorChanges) {
    TJKJLCXLogic view;
    view.InitSearchCondition();
    ASSERT_TRUE(view.CheckQuery());
    view.Load();
    view.Load();
    EXPECT_EQ(Downloads(), 1u) << "the same conditions twice";
    EXPECT_EQ(view.Count(), 3);
    EXPECT_TRUE(view.ButtonsEnabled());

    // Another investor filters what is kept; one without kept records is asked for.
    view.CompleteSelect(Person(view.NameEntries(), InvestorName(2) + "[2]"));
    view.Load();
    EXPECT_EQ(Downloads(), 1u);
    EXPECT_EQ(Names(view), (std::vector<std::string>{InvestorName(2)}));
    view.CompleteSelect(Person(view.NumberEntries(), IdNumber(3) + "[" + InvestorName(3) + "]"));
    view.Load();
    ASSERT_EQ(Downloads(), 2u);
    EXPECT_EQ(Sent("/dkdj/NR015").back()["zrrdahList"], json::array({ArchiveNo(3)}));
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(Told("ShowInfo").back(), "没有符合查询条件的缴款记录！");
    EXPECT_FALSE(view.ButtonsEnabled());

    // Back to everyone after "重置": what was kept for one investor is not all.
    view.InitSearchCondition();
    view.Load();
    EXPECT_EQ(Downloads(), 3u);
    EXPECT_EQ(view.Count(), 3);

    // Another report type always asks.
    view.ReportType = 1;
    view.Load();
    EXPECT_EQ(Downloads(), 4u);
}

TEST_F(ScjyPayRecordsView, TheBoxesListRegisteredStaffAndTheAmountsSortAsText) {
    TJKJLCXLogic view;
    view.InitSearchCondition();
    std::vector<std::string> names, numbers;
    for (const TPersonEntry& e : view.NameEntries()) names.push_back(e.Text);
    for (const TPersonEntry& e : view.NumberEntries()) numbers.push_back(e.Text);
    EXPECT_EQ(names, (std::vector<std::string>{InvestorName(1) + "[1]", InvestorName(2) + "[2]", InvestorName(3)}));
    EXPECT_EQ(numbers, (std::vector<std::string>{IdNumber(1) + "[" + InvestorName(1) + "]",
                                                 IdNumber(2) + "[" + InvestorName(2) + "]",
                                                 IdNumber(3) + "[" + InvestorName(3) + "]"}));

    view.Load();
    ASSERT_EQ(view.Count(), 3);
    const int amount = ColumnOf("ZFJE");
    view.Sort(amount, true);
    std::vector<std::string> amounts;
    for (int r = 0; r < view.Count(); ++r) amounts.push_back(view.CellText(r, amount));
    EXPECT_EQ(amounts, (std::vector<std::string>{"100.50", "20.00", "3.00"}));
    view.Sort(amount, false);
    EXPECT_EQ(view.CellText(0, amount), "3.00");
    EXPECT_EQ(view.CellText(0, ColumnOf("ZNJ")), "0.00");

    // The record of an investor missing from the register: no ID, and the hint over its ID cell only.
    int missing = -1;
    for (int r = 0; r < view.Count(); ++r)
        if (view.Row(r)->GetNSRID().empty()) missing = r;
    ASSERT_GE(missing, 0);
    EXPECT_EQ(view.CellText(missing, ColumnOf("ZZHM")), "");
    EXPECT_EQ(view.IdNumberHint(missing, ColumnOf("ZZHM")),
              "该投资者信息未在【人员信息采集】功能中采集，无法显示完整的证件号码。");
    EXPECT_EQ(view.IdNumberHint(missing, ColumnOf("XM")), "");
    EXPECT_EQ(view.IdNumberHint((missing + 1) % 3, ColumnOf("ZZHM")), "");
}

TEST_F(ScjyPayRecordsView, TheExportKeepsAnXlsxNameAndOpenpyxlReadsIt) {
    TJKJLCXLogic view;
    view.InitSearchCondition();
    view.Export();
    EXPECT_EQ(Told("ShowInfo"), (std::vector<std::string>{"没有需要导出的数据。"}));
    view.Load();
    struct TCase {
        const char* Typed;
        const char* Written;
    };
    for (const TCase& c : {TCase{"a.XLSX", "a.XLSX"}, TCase{"a.txt", "a.txt.xlsx"}}) {
        const std::string typed = (Folder("exports") / c.Typed).string();
        kvhost::ClearUIRecords();
        kvhost::QueueUIAnswer(typed);
        view.Export();
        const std::vector<std::string> asked = Told("SaveFileDialog");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("缴款记录导出"), std::string::npos);
        EXPECT_NE(asked[0].find("2023年01月01日-2023年03月01日的缴款记录"), std::string::npos) << asked[0];
        const fs::path written = Folder("exports") / c.Written;
        ASSERT_TRUE(fs::exists(written)) << c.Typed;
        const std::string rows = kvtest::RunPython(R"(
import sys, openpyxl
for row in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True):
    print("|".join("" if v is None else str(v) for v in row))
)",
                                                   {written.string()});
        EXPECT_NE(rows.find(InvestorName(2)), std::string::npos) << rows;
        EXPECT_NE(rows.find("100.5"), std::string::npos) << rows;
    }
}

TEST_F(ScjyPayRecordsView, CertificatesAreAskedForTheTickedRowsAndSavedIntoTheDatedFolder) {
    TJKJLCXLogic view;
    view.InitSearchCondition();
    view.Load();
    view.OpenCertificates({});
    EXPECT_EQ(Told("ShowInfo"), (std::vector<std::string>{"请先勾选需要开具完税证明的记录。"}));

    int first = -1, second = -1;
    for (int r = 0; r < view.Count(); ++r) {
        if (view.Row(r)->GetNSRID() == InvestorId(1)) first = r;
        if (view.Row(r)->GetNSRID() == InvestorId(2)) second = r;
    }
    // A refused ticket: its reason under the result title, no folder asked.
    view.Row(first)->SetDZSPHM("P404");
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes");
    view.OpenCertificates({first});
    std::vector<std::string> results = Told("ShowResultText");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].rfind("完税证明开具结果|", 0), 0u) << results[0];
    EXPECT_NE(results[0].find("P404"), std::string::npos) << results[0];
    EXPECT_TRUE(Told("ChooseFolder").empty());

    const fs::path chosen = Folder("certificates");
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer("");
    kvhost::QueueUIAnswer(chosen.string());
    view.OpenCertificates({second});
    EXPECT_EQ(Told("ShowInfo"), (std::vector<std::string>{"完税证明已保存到指定目录，请自行获取。"}));
    const fs::path dated = chosen / fs::u8path("经营所得个人所得税完税证明_20230210");
    ASSERT_TRUE(fs::is_directory(dated));
    EXPECT_EQ(std::distance(fs::directory_iterator(dated), {}), 1);
}

}  // namespace
}  // namespace kv::test
