// The staff import through the kit: the clerk's own workbook matched to
// the staff template's columns, confirmed, read by the staff manager into
// its two lists and shown by the result grids; files the Excel service
// cannot read stop before anything is stored.
#include <QPushButton>

#include "ExcelTestSupport.h"
#include "UI/HeadlessUI.h"
#include "f_ImportExcelResultVST.h"
#include "f_KitDialog.h"
#include "f_TaxNsrIntf.h"
#include "f_frmImportExcelRole.h"

namespace kv::test {
namespace {

using json = nlohmann::json;

class StaffImport : public ExcelImportTest {
protected:
    void SetUp() override {
        ExcelImportTest::SetUp();
        static bool started = false;
        if (!started) install_->InitHub();
        started = true;
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(kTestAgent);
        staff_ = GetTaxNsrManager();
        ASSERT_TRUE(staff_);
        ASSERT_EQ(staff_->Init(nullptr, nullptr), 0);
        section_ = std::string("NSRExcel_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        SetKitModalRunner([](QDialog& d) {
            auto& dialog = static_cast<TfrmImportExcelRole&>(d);
            dialog.btnNext->click();
            if (!d.result()) ADD_FAILURE() << dialog.Logic().CaptionText() << dialog.Logic().FieldsText();
            return d.result();
        });
    }
    void TearDown() override {
        SetKitModalRunner({});
        ExcelImportTest::TearDown();
    }
    bool Roles(const std::string& file, IPtr<IExcelColumnInfoRecs>& roles, std::string& error) {
        return GetExcelRoleText(file, section_, staff_->GetColunms().get(), roles, error, nullptr, "");
    }
    static std::vector<std::string> Links(IExcelColumnInfoRecs* roles) {
        std::vector<std::string> out;
        for (int i = 0; roles && i < roles->Count(); ++i)
            if (roles->GetItem(i)->GetColIndex() >= 0)
                out.push_back(roles->GetItem(i)->GetPropName() + "@" + IntToStr(roles->GetItem(i)->GetColIndex()));
        return out;
    }
    int StaffRows() { return install_->Count("ARU_NSRJCXXZB"); }

    IPtr<ITaxNsrManager> staff_;
    std::string section_;
};

TEST_F(StaffImport, OwnWorkbookIsMatchedReadAndShown) {
    const TSheetRows rows = {
        {"2024年员工花名册"},
        {},
        {"员工姓名", "国籍", "身份证号", "证件类型", "员工编号", "入职日期", "任职受雇从业类型", "人员状态", "联系电话"},
        {"王晓明", "中国", "110105198001010016", "居民身份证", "001", "2015-03-01", "雇员", "正常", "13800000001"},
        {"张伟", "中国", "310115199005120031", "居民身份证", "003", "2020-01-06", "雇员", "正常", "13800000001"},
    };
    const std::string file = Book("own.xlsx", {rows});
    IPtr<IExcelColumnInfoRecs> roles;
    std::string error;
    ASSERT_TRUE(Roles(file, roles, error)) << error;
    const std::vector<std::string> links = Links(roles.get());
    for (const char* expected : {"XM@0", "GJ@1", "ZZHM@2", "ZZLX@3", "GH@4", "RZSGRQ@5", "RZSGLX@6", "NSRZT@7", "LXDH@8"})
        EXPECT_NE(std::find(links.begin(), links.end(), expected), links.end()) << expected;

    IPtr<INsrItems> ok = staff_->NewNsrItems(), wrong = staff_->NewNsrItems();
    std::string rowIds;
    ASSERT_EQ(staff_->ImportExcelObjects(file, ok.get(), wrong.get(), roles.get(), rowIds, nullptr), 0)
        << staff_->GetLastError()->GetErrorText();
    ASSERT_EQ(ok->GetCount(), 1);
    ASSERT_EQ(wrong->GetCount(), 1);
    EXPECT_EQ(ok->GetNsrItem(0)->GetXM(), "王晓明");

    IPtr<IColumnInfos> columns = ImportResultColumns(staff_->GetColunms().get(), roles.get());
    EXPECT_EQ(columns->Count(), roles->Count());
    IPtr<IBaseVSTMgr> mgr;
    ASSERT_TRUE(TBaseVSTMgrClass::CreateBaseVSTMgr(wrong.get(), columns.get(), mgr));
    TBaseVSTMgr& grid = *mgr->GetObject();
    EXPECT_STREQ(grid.Kind().ClassName, "TNsrVSTMgr");
    const int zzhm = columns->IndexOfPropName("ZZHM") + 1;
    EXPECT_TRUE(grid.CellError(grid.PageRecord(0), zzhm));
    EXPECT_EQ(grid.CellText(grid.PageRecord(0), 0, zzhm), "  310115199005120031");
    EXPECT_EQ(grid.CellText(grid.PageRecord(0), 0, columns->IndexOfPropName("XM") + 1), "张伟");
    EXPECT_EQ(StaffRows(), 0) << "nothing stored before the clerk submits";
}

TEST_F(StaffImport, FilesTheServiceCannotReadStopWithTheReason) {
    const std::string good = Book("good.xlsx", {{{"姓名", "证件类型", "证件号码"}, {"王晓明", "居民身份证", "110105198001010016"}}});
    std::ofstream(Path("text.xlsx")) << "姓名,证件号码\n";
    {
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(Path("truncated.xlsx"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    kvtest::RunPython(R"(
import sys, zipfile
src = zipfile.ZipFile(sys.argv[1]); dst = zipfile.ZipFile(sys.argv[2], "w")
for n in src.namelist():
    data = src.read(n)
    if n.startswith("xl/worksheets/"): data = data[: len(data) // 2]
    dst.writestr(n, data)
dst.close()
)",
                      {good, Path("malformed.xlsx")});
    // An encrypted workbook is an OLE compound file, not a zip.
    std::ofstream(Path("encrypted.xlsx"), std::ios::binary)
        << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(504, '\0');
    for (const char* name : {"missing.xlsx", "text.xlsx", "truncated.xlsx", "malformed.xlsx", "encrypted.xlsx"}) {
        IPtr<IExcelColumnInfoRecs> roles;
        std::string error;
        EXPECT_FALSE(Roles(Path(name), roles, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        if (std::string(name) != "missing.xlsx") {
            EXPECT_NE(error.find(Path(name)), std::string::npos) << error;
        }
        EXPECT_EQ(Setting(section_, "LastImportExcel"), "") << name;
    }
    EXPECT_EQ(StaffRows(), 0);
}

}  // namespace
}  // namespace kv::test
