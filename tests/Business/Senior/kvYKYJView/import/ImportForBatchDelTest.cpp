// The batch delete by an imported list: workbooks written by openpyxl, the
// rows kept to the month, return and item, resolved against a register in
// memory, and the ticked persons' rows deleted through a scripted manager.
#include <QScopeGuard>
#include <filesystem>

#include "PythonPeer.h"
#include "YKYJImportTestUtil.h"
#include "f_CodeDictIntf.h"
#include "f_FrmImportForBatchDel.h"
#include "f_ImportForBatchDelLogic.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"

namespace kv::test {
namespace {

const char* const kHeader = R"(["*姓名","*证件类型","*证件号码","自然人档案号","*税款所属月份","*申报表类型","*所得项目"])";

class ImportForBatchDel : public YKYJImportFixture {
protected:
    void SetUp() override {
        YKYJImportFixture::SetUp();
        wage_ = GetSDXMCodeDict()->GetNameByCode("0101").Text();
        type_ = GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode("201").Text();
        ASSERT_FALSE(wage_.empty());
        ASSERT_FALSE(type_.empty());
        zhang_ = NewPerson("P1", "张三", "110101199001011234", "DA001");
        li_ = NewPerson("P2", "李四", "110101199001015678");
        register_ = TImportWageManager::List({zhang_, li_});
        logic_.UseRegister(register_.get());
        file_ = (std::filesystem::temp_directory_path() / ("kv_batchdel_" + std::to_string(::getpid()) + ".xlsx")).string();
    }
    void TearDown() override {
        std::filesystem::remove(file_);
        YKYJImportFixture::TearDown();
    }
    std::string Row(const std::string& xm, const std::string& zzhm, const std::string& dzdah,
                    const std::string& month = "202403", const std::string& kind = "综合所得预扣预缴申报",
                    const std::string& item = {}) {
        return "[\"" + xm + "\",\"" + type_ + "\",\"" + zzhm + "\",\"" + dzdah + "\",\"" + month + "\",\"" + kind +
               "\",\"" + (item.empty() ? wage_ : item) + "\"]";
    }
    void Write(const std::vector<std::string>& rows, const char* header = kHeader) {
        std::string json = std::string("[") + header;
        for (const std::string& r : rows) json += "," + r;
        kvtest::WriteRowsWorkbook(file_, json + "]");
    }

    std::string wage_, type_, file_;
    IPtr<INsrItem> zhang_, li_;
    IPtr<INsrItems> register_;
    TImportForBatchDelLogic logic_{"202403", manager_.get()};
};

TEST_F(ImportForBatchDel, AMissingRequiredColumnIsNamed) {
    Write({}, R"(["姓名","证件类型","证件号码","税款所属月份","申报表类型"])");
    EXPECT_FALSE(logic_.ReadExcelFile(file_));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"模板中没有匹配到所得项目列，请下载标准模板后重新导入。"});
    kvhost::ClearUIRecords();
    Write({}, R"(["证件类型","所得项目"])");
    EXPECT_FALSE(logic_.ReadExcelFile(file_));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"模板中没有匹配到姓名，证件号码，所得月份，申报表类型列，请下载标准模板后重新导入。"});
}

TEST_F(ImportForBatchDel, RowsAreKeptToTheMonthReturnAndItemAndResolvedToPersons) {
    Write({Row("张三", "999", "DA001"),                       // row 2: by the archive number
           Row("", "110101199001015678", ""),                 // row 3: no name
           Row("李四", "110101199001015678", "DA404"),       // row 4: an unknown archive number
           Row("李四", "110101199001015678", "", "202402"),  // other month
           Row("李四", "110101199001015678", "", "202403", "分类所得代扣代缴申报"),
           Row("李四", "110101199001015678", "", "202403", "综合所得预扣预缴申报", "稿酬所得"),
           R"([null,null,null,null,null,null,null])",
           Row("李四", "000", "")});  // row 9: unknown type and number
    kvhost::QueueUIAnswer("2");
    EXPECT_TRUE(logic_.ReadExcelFile(file_));
    EXPECT_EQ(logic_.ErrorLines(),
              (std::vector<std::string>{" 3行 错误原因：必填信息不完整。", " 4行 错误原因：通过自然人档案号找不到该自然人。",
                                        " 9行 错误原因：通过证件类型和证件号码找不到该自然人。"}));
    ASSERT_EQ(Shown("ShowResultText").size(), 1u);
    EXPECT_EQ(Shown("ShowResultText")[0], "结果|以下数据格式有误：\r\n" + logic_.ErrorLines()[0] + "\r\n" +
                                              logic_.ErrorLines()[1] + "\r\n" + logic_.ErrorLines()[2] +
                                              "\r\n是否继续导入。|继续导入;关闭");
    EXPECT_EQ(logic_.Imported()->GetCount(), 0) << "关闭 keeps none";
    EXPECT_EQ(Shown("ShowInfo").back(),
              "您导入的数据中，未找到符合当前税款所属期当前申报表或当前所得项目的有效数据，请核对后重新导入。");

    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("1");
    EXPECT_TRUE(logic_.ReadExcelFile(file_));
    ASSERT_EQ(logic_.Imported()->GetCount(), 1) << "继续导入 keeps the valid ones";
    EXPECT_EQ(logic_.Imported()->GetNsrItem(0).get(), zhang_.get());
    EXPECT_EQ(Shown("ShowInfo").back(), "已根据当前税款所属期、当前申报表和所得项目为您筛选出需要导入的数据。");
}

TEST_F(ImportForBatchDel, DroppedRowsAloneFindNothingAndAskNothing) {
    Write({Row("李四", "110101199001015678", "", "2024-02"), Row("李四", "110101199001015678", "", "2024-03"),
           Row("李四", "110101199001015678", "", "202403", "综合所得预扣预缴申报", "稿酬所得")});
    EXPECT_TRUE(logic_.ReadExcelFile(file_));
    EXPECT_TRUE(Shown("ShowResultText").empty());
    ASSERT_EQ(logic_.Imported()->GetCount(), 1) << "2024-03 is the month";
    EXPECT_EQ(logic_.Imported()->GetNsrItem(0).get(), li_.get());
    EXPECT_EQ(TImportForBatchDelLogic::MonthOf("2024年3月"), "202403");
    EXPECT_EQ(TImportForBatchDelLogic::MonthOf("2024/03/01"), "202403");
    EXPECT_EQ(TImportForBatchDelLogic::MonthOf("2024-13"), "");
}

TEST_F(ImportForBatchDel, ATickedPersonLosesEveryRowAndOneWithoutRowsIsListed) {
    AddRow("P1");
    AddRow("P1", Currency(2000));
    AddRow("P9");
    Write({Row("张三", "999", "DA001"), Row("李四", "110101199001015678", "")});
    ASSERT_TRUE(logic_.ReadExcelFile(file_));
    ASSERT_EQ(logic_.Imported()->GetCount(), 2);

    kvhost::ClearUIRecords();
    EXPECT_FALSE(logic_.DeleteTicked({}));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请先勾选要批量删除的数据。"});
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(logic_.DeleteTicked({zhang_.get()}));
    EXPECT_TRUE(manager_->Saves.empty());

    install_->Exec("DELETE FROM RZB");
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer("2");
    EXPECT_TRUE(logic_.DeleteTicked({zhang_.get(), li_.get()}));
    EXPECT_EQ(manager_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=DELETE;", 2}})) << "both rows of 张三";
    EXPECT_EQ(manager_->GetTaxItems()->GetCount(), 1);
    EXPECT_EQ(manager_->GetTaxItems()->GetTaxItem(0)->GetNSRID(), "P9");
    EXPECT_EQ(logic_.Imported()->GetCount(), 1) << "张三 leaves the list";
    EXPECT_TRUE(logic_.Deleted());
    EXPECT_EQ(Shown("ShowResultText").back(),
              "结果|您总共选择了2条数据，已经将1条人员的【" + manager_->GetCaption() +
                  "】数据删除，以下人员的数据不存在，请核实。\r\n李四（" + type_ + " 110101199001015678）|导出结果;确定");
    EXPECT_EQ(install_->Value("SELECT CZNR FROM RZB ORDER BY rowid DESC LIMIT 1"),
              "[Tfrm_ImportForBatchDel.DeleteTaxItems]本次待删除总数：2，删除成功：2。");

    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(logic_.DeleteTicked({li_.get()}));
    EXPECT_EQ(Shown("ShowInfo").back(), "没有找到申报记录，无法进行批量删除，若确实进行过申报的可前往办税服务厅进行更正。");

    AddRow("P2");
    manager_->Fail("删除失败：数据库忙");
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(logic_.DeleteTicked({li_.get()}));
    EXPECT_EQ(Shown("ShowInfo").back(), "删除失败：数据库忙");
    EXPECT_EQ(install_->Value("SELECT CZNR FROM RZB ORDER BY rowid DESC LIMIT 1"),
              "[Tfrm_ImportForBatchDel.DeleteTaxItems]本次待删除总数：1，删除操作失败。");
}

TEST_F(ImportForBatchDel, TheTemplateIsCopiedWithItsSevenHeadersAndGetsItsExtension) {
    ASSERT_TRUE(std::filesystem::exists(TImportForBatchDelLogic::TemplateSource())) << TImportForBatchDelLogic::TemplateSource();
    const std::string target = (std::filesystem::temp_directory_path() / ("kv_batchdel_template_" + std::to_string(::getpid()))).string();
    auto cleanup = qScopeGuard([&] { std::filesystem::remove(target + ".xlsx"); });
    kvhost::QueueUIAnswer(target);
    logic_.DownloadTemplate();
    EXPECT_EQ(Shown("ShowInfo").back(), "模板下载成功");
    ASSERT_TRUE(std::filesystem::exists(target + ".xlsx")) << "the extension is added";
    EXPECT_EQ(kvtest::RunPython(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print("|".join(str(c.value) for c in ws[1] if c.value is not None))
)", {target + ".xlsx"}),
              "*姓名|*证件类型|*证件号码|自然人档案号|*税款所属月份|*申报表类型|*所得项目\n");
    kvhost::QueueUIAnswer("");
    logic_.DownloadTemplate();
    EXPECT_EQ(Shown("ShowInfo").size(), 1u) << "cancelled: nothing said";
}

TEST_F(ImportForBatchDel, TheDialogListsTheImportedPersonsWithCheckBoxes) {
    AddRow("P2");
    Write({Row("李四", "110101199001015678", "")});
    Tfrm_ImportForBatchDel dialog("202403", manager_.get());
    dialog.Logic().UseRegister(register_.get());
    EXPECT_EQ(dialog.lblTitle->text().toStdString(), "2024年03月  " + manager_->GetCaption());
    kvhost::QueueUIAnswer(file_);
    dialog.PopupClick("pmImportFile");
    ASSERT_EQ(dialog.Grid()->Items().size(), 1u);
    dialog.resize(798, 560);
    dialog.show();
    dialog.Grid()->Model()->setData(dialog.Grid()->Model()->RootIndex(0), Qt::Checked, Qt::CheckStateRole);
    kvhost::QueueUIAnswer("yes");
    dialog.btnDeleteClick();
    EXPECT_EQ(manager_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=DELETE;", 1}}));
    EXPECT_TRUE(dialog.Logic().Deleted());
    EXPECT_TRUE(dialog.Grid()->Items().empty()) << "the deleted person leaves the grid";
}

}  // namespace
}  // namespace kv::test
