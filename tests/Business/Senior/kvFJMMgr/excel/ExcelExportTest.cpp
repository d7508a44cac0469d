// The FJM manager's exports, the failed rows' export and the download of
// the kind's import template, read back by openpyxl.
#include "FJMExcelTestEnv.h"
#include "UI/HeadlessUI.h"

namespace kv::test {
namespace {

class FJMExport : public FJMExcel {
protected:
    IPtr<IExportInfo> Info(const std::string& file, const std::vector<IPtr<IARU_FJM_TaxItem>>& records,
                           int type = 1) {
        IPtr<IExportInfo> info = manager_->NewExportInfo();
        info->SetFileName(file);
        info->SetFileType(type);
        for (const auto& r : records) info->GetItems()->Add(r.get());
        return info;
    }
    static std::string LastInfo() {
        std::string shown;
        for (const auto& r : kvhost::UIRecords())
            if (r.Kind == "ShowInfo") shown = r.Text;
        return shown;
    }
};

TEST_F(FJMExport, TheExportWritesTheExportColumnsWithAmountsAsNumbers) {
    std::vector<IPtr<IARU_FJM_TaxItem>> records{Pension("P1", "2000"), Pension("P2", "100.5"), Pension("P1", "0")};
    for (const auto& r : records) ASSERT_EQ(r->CalcTax(""), 0);
    const std::string file = Path("out");
    ASSERT_EQ(manager_->ExportObjects(Info(file, records).get(), nullptr), 0) << Error();
    EXPECT_EQ(Error(), "成功导出3条信息。");
    const json rows = ReadRows(file + ".xlsx");
    ASSERT_EQ(rows.size(), 4u);
    IPtr<IColumnInfos> cols = manager_->GetColunms();
    int exported = 0, sre = -1;
    for (int i = 0; i < cols->Count(); ++i) {
        if (!cols->GetItem(i)->GetIsExport()) continue;
        EXPECT_EQ(rows[0][size_t(exported)], cols->GetItem(i)->GetCaption());
        if (cols->GetItem(i)->GetPropName() == "SRE") sre = exported;
        ++exported;
    }
    EXPECT_EQ(rows[0].size(), size_t(exported));
    ASSERT_GE(sre, 0);
    EXPECT_EQ(rows[1][size_t(sre)], 2000.0);
    EXPECT_EQ(rows[2][size_t(sre)], 100.5);
    EXPECT_EQ(rows[1][1], "John Smith");

    // The caller's visible columns, matched by property.
    IPtr<IColumnInfos> mine = manager_->GetColunms();
    for (int i = 0; i < mine->Count(); ++i) mine->GetItem(i)->SetVisible(mine->GetItem(i)->GetPropName() == "SRE");
    ASSERT_EQ(manager_->ExportObjectsWithColumns(Info(Path("some.xlsx"), records).get(), mine.get(), nullptr), 0);
    for (int i = 0; i < mine->Count(); ++i) mine->GetItem(i)->SetVisible(true);
    EXPECT_EQ(ReadRows(Path("some.xlsx")), json::parse(R"([["税收递延型商业养老金"],[2000],[100.5],[0]])"));
}

TEST_F(FJMExport, NothingToExportOrAnotherFileTypeWritesNoFile) {
    struct Case {
        bool withRecord;
        int type;
        const char* message;
    } cases[] = {{false, 1, "没有可处理的数据！"}, {true, 2, "不支持该类型文件的导出。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<IPtr<IARU_FJM_TaxItem>> records;
        if (c.withRecord) records.push_back(Pension("P1", "1"));
        const std::string file = Path("none.xlsx");
        EXPECT_EQ(manager_->ExportObjects(Info(file, records, c.type).get(), nullptr), -1);
        EXPECT_EQ(Error(), c.message);
        EXPECT_EQ(manager_->ExportErrorObjects(Info(file, records, c.type).get(), Assign(heads_).get(), nullptr), -1);
        EXPECT_EQ(Error(), c.message);
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(FJMExport, TheFailedRowsAreWrittenWithTheirFindingsUnderTheWorkbooksHeadings) {
    const json rows = json::array({
        json(heads_),
        json::array({"2", "Nobody", passport_, "E99887766", 100}),
        json::array({"3", "Anna Berg", passport_, "E87654321", "12,5"}),
    });
    const TImport r = Import(Workbook("in.xlsx", rows), heads_);
    ASSERT_EQ(r.Errors->GetCount(), 2);
    r.Errors->GetTaxItem(1)->AddVerifyInfo("BZ", "备注过长", false, "3");
    std::vector<IPtr<IARU_FJM_TaxItem>> failed{r.Errors->GetTaxItem(0), r.Errors->GetTaxItem(1)};
    const std::string file = Path("errors.xlsx");
    ASSERT_EQ(manager_->ExportErrorObjects(Info(file, failed).get(), Assign(heads_).get(), nullptr), 0) << Error();
    EXPECT_EQ(Error(), "成功导出2条信息。");
    const json out = ReadRows(file);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0][0], "错误详情");
    // The assignment's headings: the workbook's, empty for a column it lacks.
    IPtr<IExcelColumnInfoRecs> assigned = Assign(heads_);
    for (int k = 0; k < assigned->Count(); ++k) {
        const std::string head = assigned->GetItem(k)->GetFileCaption();
        const json cell = size_t(k) + 1 < out[0].size() ? out[0][size_t(k) + 1] : json();
        EXPECT_EQ(cell.is_null() ? std::string() : cell.get<std::string>(), head) << k;
    }
    EXPECT_EQ(out[1][0], "1、当前企业没有证件号码为[E99887766]的人员信息，请检查。;");
    EXPECT_EQ(out[2][0], "1、数据格式不正确;2、备注过长;");
    EXPECT_EQ(out[1][4], "E99887766");
    EXPECT_EQ(out[2][8], "12,5");
}

TEST_F(FJMExport, TheTemplateIsTheKindsOwnWorkbookAndImportsFilledIn) {
    const std::string file = manager_->GetTempletFileName();
    EXPECT_EQ(fs::path(file).filename().string(), "非居民税收递延型商业养老金.xlsx");
    ASSERT_TRUE(fs::exists(file)) << file;
    const json rows = ReadRows(file);
    std::vector<std::string> heads;
    for (const auto& h : rows[0]) heads.push_back(h.get<std::string>());
    // One heading per importable column, "*" before the required ones.
    IPtr<IColumnInfos> cols = manager_->GetColunms();
    std::vector<std::string> expected;
    for (int i = 0; i < cols->Count(); ++i)
        if (cols->GetItem(i)->GetIsImport())
            expected.push_back((cols->GetItem(i)->GetIsMust() ? "*" : "") + cols->GetItem(i)->GetCaption());
    EXPECT_EQ(heads, expected);
    json filled = json::array({rows[0], json::array()});
    for (size_t i = 0; i < heads.size(); ++i) {
        const std::string h = heads[i];
        filled[1].push_back(h == "*姓名" ? json("John Smith") : h == "*证件类型" ? json(passport_)
                            : h == "*证件号码" ? json("E12345678") : h == "*税收递延型商业养老金" ? json(80)
                            : h == "所得项目" ? json(item_) : json());
    }
    const TImport r = Import(Workbook("filled.xlsx", filled), heads);
    ASSERT_EQ(r.Result, 0) << Error();
    ASSERT_EQ(r.Items->GetCount(), 1) << (r.Errors->GetCount() ? r.Errors->GetTaxItem(0)->GetErrorMsg() : "");
    EXPECT_EQ(r.Items->GetTaxItem(0)->GetSRE(), Money("80"));
}

TEST_F(FJMExport, TheTemplateIsCopiedWhereTheClerkChooses) {
    const std::string templ = manager_->GetTempletFileName();
    // Cancelled: nothing written.
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("");
    EXPECT_EQ(manager_->DownLoadTemplet(), 0);
    EXPECT_EQ(LastInfo(), "");

    // A new name gets the extension; a copy that openpyxl opens.
    kvhost::QueueUIAnswer(Path("mine"));
    EXPECT_EQ(manager_->DownLoadTemplet(), 0);
    EXPECT_EQ(LastInfo(), "模板下载成功");
    EXPECT_EQ(ReadRows(Path("mine.xlsx")), ReadRows(templ));

    // An existing file is moved aside, not lost.
    SaveStringToFile("mine", Path("old.xlsx"));
    kvhost::QueueUIAnswer(Path("old.xlsx"));
    EXPECT_EQ(manager_->DownLoadTemplet(), 0);
    EXPECT_EQ(LoadStringFromFile(Path("old.xlsx")), LoadStringFromFile(templ));
    EXPECT_EQ(LoadStringFromFile(Path("old.xlsx.bak")), "mine");

    // A file held open by an office suite is left alone.
    SaveStringToFile("held", Path("held.xlsx"));
    SaveStringToFile("", Path(".~lock.held.xlsx#"));
    kvhost::QueueUIAnswer(Path("held.xlsx"));
    EXPECT_EQ(manager_->DownLoadTemplet(), -1);
    EXPECT_EQ(LastInfo(), "\"" + Path("held.xlsx") + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
    EXPECT_EQ(LoadStringFromFile(Path("held.xlsx")), "held");

    // No template installed.
    fs::remove(templ);
    kvhost::ClearUIRecords();
    EXPECT_EQ(manager_->DownLoadTemplet(), -1);
    EXPECT_EQ(Error(), "模板文件不存在！");
    EXPECT_TRUE(kvhost::UIRecords().empty());
}

}  // namespace
}  // namespace kv::test
