// The failed-rows list of a kind: nothing shown without rows, "清除" that
// fails keeps the list with the reason, one that succeeds deletes the rows,
// the cells' names of item and document type, and the text file of "保存".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FLSDListTestEnv.h"
#include "f_FLSDErrorTaxItemListLogic.h"
#include "f_FrmFLSDErrorTaxItemList.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class FLSDErrorListTest : public FLSDViewRows {
protected:
    IPtr<IARU_FLSD_TaxItems> Failing() {
        IPtr<IARU_FLSD_TaxItems> rows = lgh_->NewTaxItems();
        rows->AddTaxItem(Saved(*lgh_, "P1", "0799", "100").get());
        rows->GetTaxItem(0)->SetErrorMsg(R"([{"PropName":"ZZLX","ErrorMsg":"人员状态为非正常。","Type":"Error"}])");
        return rows;
    }
};

TEST_F(FLSDErrorListTest, AnEmptyListShowsNothing) {
    EXPECT_EQ(ShowErrorTaxItems("利息股息红利所得", lgh_.get(), lgh_->NewTaxItems().get()), 0);
    EXPECT_EQ(ShowErrorTaxItems("利息股息红利所得", lgh_.get(), nullptr), 0);
    EXPECT_TRUE(kvhost::UIRecords().empty());
}

TEST_F(FLSDErrorListTest, TheCellsNameTheItemAndTheDocumentType) {
    IPtr<IARU_FLSD_TaxItems> rows = Failing();
    TFLSDErrorTaxItemListLogic list("利息股息红利所得", lgh_.get(), rows.get());
    EXPECT_EQ(list.Title(), "利息股息红利所得_纳税基础信息校验结果");
    EXPECT_EQ(list.CellText(0, "SDXM"), Items()->GetNameByCode("0799").Text());
    EXPECT_EQ(list.CellText(0, "ZZLX"), GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode("201").Text());
    EXPECT_NE(list.CellText(0, "ERRORMSG").find("人员状态为非正常。"), std::string::npos);
    const fs::path file = fs::temp_directory_path() / ("kv_flsd_err_" + TGUID::NewGUID().ToString() + ".txt");
    ASSERT_TRUE(list.SaveText(file.string()));
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    fs::remove(file);
    EXPECT_EQ(text.str().substr(0, text.str().find("\r\n")), "工号\t姓名\t证件类型\t证件号码\t所得项目\t收入\t应补（退）税额\t错误信息");
    EXPECT_NE(text.str().find("\t张三\t"), std::string::npos) << text.str();
}

TEST_F(FLSDErrorListTest, AFailedClearKeepsTheListAndASucceededOneDeletesTheRows) {
    IPtr<IARU_FLSD_TaxItems> rows = Failing();
    TFLSDErrorTaxItemListLogic list("利息股息红利所得", lgh_.get(), rows.get());
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(list.Clear());
    EXPECT_EQ(StoredRows(), 1);
    // The table gone: the manager refuses the deletion.
    install_->Exec("ALTER TABLE ARU_FLSD_MXB RENAME TO kv_away");
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(list.Clear());
    EXPECT_FALSE(kvhost::UIRecords().back().Text.empty()) << "the reason is shown";
    install_->Exec("ALTER TABLE kv_away RENAME TO ARU_FLSD_MXB");
    EXPECT_EQ(StoredRows(), 1);
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(list.Clear());
    EXPECT_EQ(StoredRows(), 0);
    EXPECT_EQ(Shown("AskYesNo").back(), "确定清除校验结果数据吗");
}

}  // namespace
}  // namespace kv::test
