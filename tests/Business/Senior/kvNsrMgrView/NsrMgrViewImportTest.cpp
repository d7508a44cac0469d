// The staff import from the list view: a clerk's workbook written by
// openpyxl, matched, read into the two lists and saved with the last row of
// each document kept; the list then shows the new persons.
#include <QDialog>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ExcelTestSupport.h"
#include "NsrMgrViewTestUtil.h"
#include "f_KitDialog.h"
#include "f_frmImportExcelRole.h"

namespace kv::test {
namespace {

class NsrMgrViewImport : public NsrViewFixture {
protected:
    void SetUp() override {
        NsrViewFixture::SetUp();
        std::ifstream dict(std::string(KV_SOURCE_DATA) + "/AppModules/ARUKHD/Configs/DKDJInfoDict.xml");
        std::stringstream text;
        text << dict.rdbuf();
        install_->WriteFile("AppModules/ARUKHD/Configs/DKDJInfoDict.xml", text.str());
        SetKitModalRunner([](QDialog& d) {
            static_cast<TfrmImportExcelRole&>(d).btnNext->click();
            return d.result();
        });
    }
    void TearDown() override {
        SetKitModalRunner({});
        NsrViewFixture::TearDown();
    }
};

TEST_F(NsrMgrViewImport, AWorkbookIsReadSavedAndListed) {
    const std::string file = install_->Root() + "staff.xlsx";
    WriteSheets(file, {{
                          {"员工姓名", "国籍", "身份证号", "证件类型", "员工编号", "入职日期", "任职受雇从业类型",
                           "人员状态", "联系电话"},
                          {"王晓明", "中国", "110105198001010016", "居民身份证", "001", "2015-03-01", "雇员", "正常",
                           "13800000001"},
                          {"张伟", "中国", "310115199005120031", "居民身份证", "002", "2020-01-06", "雇员", "正常",
                           "13800000002"},
                          {"李四", "中国", "310115199005120031", "居民身份证", "003", "2020-01-06", "雇员", "正常",
                           "13800000003"},
                      }});
    auto logic = NewLogic();
    logic->FirstLoad();
    TNsrImport read;
    ASSERT_TRUE(logic->ImportFile(file, read)) << ::testing::PrintToString(Shown("ShowInfo"));
    ASSERT_EQ(read.Ok->GetCount(), 1) << "the staff service refuses a document met twice";
    EXPECT_GE(read.Wrong->GetCount(), 1);
    EXPECT_GT(read.Columns->Count(), 5);
    EXPECT_EQ(logic->SaveImportedNsr(read.Ok.get()), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT XM FROM ARU_NSRJCXXZB"), "王晓明");
    EXPECT_EQ(read.Ok->GetCount(), 0) << "the accepted list is emptied";
    EXPECT_EQ(logic->PageRows().size(), 1u);
}

TEST_F(NsrMgrViewImport, TheDownloadedTemplateFilledInImportsWithoutTheMatchingDialog) {
    auto logic = NewLogic();
    logic->FirstLoad();
    const std::string file = install_->Root() + "我的模板";
    kvhost::QueueUIAnswer(file);  // no extension: the template's is added
    logic->ModuleDownload();
    ASSERT_FALSE(Shown("ShowInfo").empty());
    EXPECT_EQ(Shown("ShowInfo").back(), "人员信息采集导入模板下载成功！");
    ASSERT_TRUE(std::filesystem::exists(file + ".xlsx"));
    // The clerk fills a row under the template's own headings.
    kvtest::RunPython(R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.active
heads = [c.value for c in ws[1]]
for k, v in json.loads(sys.argv[2]).items():
    ws.cell(row=2, column=heads.index(k) + 1, value=v)
wb.save(sys.argv[1])
)",
                      {file + ".xlsx", nlohmann::json{{"*姓名", "王晓明"},
                                                      {"*证件类型", "居民身份证"},
                                                      {"*证件号码", "110105198001010016"},
                                                      {"*国籍(地区)", "中国"},
                                                      {"*人员状态", "正常"},
                                                      {"*任职受雇从业类型", "雇员"},
                                                      {"手机号码", "13800000001"},
                                                      {"任职受雇从业日期", "2015-03-01"}}
                                           .dump()});
    SetKitModalRunner([](QDialog&) {
        ADD_FAILURE() << "the template's own headings need no matching";
        return 0;
    });
    TNsrImport read;
    ASSERT_TRUE(logic->ImportFile(file + ".xlsx", read)) << ::testing::PrintToString(Shown("ShowInfo"));
    ASSERT_EQ(read.Ok->GetCount(), 1) << (read.Wrong->GetCount() ? read.Wrong->GetNsrItem(0)->GetErrorMsg() : "");
    EXPECT_EQ(logic->SaveImportedNsr(read.Ok.get()), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT XM FROM ARU_NSRJCXXZB"), "王晓明");
}

TEST_F(NsrMgrViewImport, TwoAcceptedRowsOfOneDocumentSaveTheLast) {
    auto logic = NewLogic();
    IPtr<INsrItems> accepted = manager_->NewNsrItems();
    accepted->SetUseHash(false);  // as a list that holds both rows
    for (const char* name : {"王晓明", "王小明"}) {
        IPtr<TNsrItem> n = ValidPerson(name);
        accepted->AddNsr(n.get());
    }
    ASSERT_EQ(accepted->GetCount(), 2);
    EXPECT_EQ(logic->SaveImportedNsr(accepted.get()), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 1);
    EXPECT_EQ(install_->Value("SELECT XM FROM ARU_NSRJCXXZB"), "王小明");
}

}  // namespace
}  // namespace kv::test
