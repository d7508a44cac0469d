// The basic-data check result list: its rows and error texts, "清除" with
// the user's answer and the manager's outcome, and the dialog offscreen.
#include <QDialog>
#include <QPushButton>

#include "YKYJFillTestUtil.h"
#include "f_FrmErrorTaxItemList.h"
#include "f_FrmYKYJReportFill.h"
#include "f_TaxNsrIntf.h"
#include "f_YKYJViewManager.h"
#include "f_VstGridView.h"

namespace kv::test {
namespace {

constexpr const char* kTwoErrorsAndAHint =
    R"([{"PropName":"ZZLX","RowId":"1","ErrorMsg":"证件类型不允许","Type":"Error"},)"
    R"({"PropName":"CSNY","RowId":"1","ErrorMsg":"请核实年龄","Type":"Hint"},)"
    R"({"PropName":"GJ","RowId":"1","ErrorMsg":"国籍不允许","Type":"Error"}])";

class ErrorTaxItemList : public YKYJFillFixture {
protected:
    void SetUp() override {
        YKYJFillFixture::SetUp();
        items_ = wages_->NewTaxItems();
        items_->AddTaxItem(NewWageRow("000001", "张三", kTwoErrorsAndAHint).get());
        items_->AddTaxItem(NewWageRow("000002", "李四", "[]").get());
    }
    IPtr<IARU_YKYJ_TaxItems> items_;
};

TEST_F(ErrorTaxItemList, ShowsTheErrorsOfARowOneALineWithoutItsHints) {
    EXPECT_EQ(TErrorTaxItemListLogic::ListCaption(wages_.get()), "正常工资薪金") << "the item's name, not the view's";
    TErrorTaxItemListLogic list("正常工资薪金", wages_.get(), items_.get());
    EXPECT_EQ(list.Title(), "正常工资薪金_纳税基础信息校验结果");
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.CellText(0, "ERRORMSG"), "证件类型不允许\r\n国籍不允许");
    EXPECT_EQ(list.CellText(0, "XM"), "张三");
    EXPECT_EQ(list.CellText(1, "ERRORMSG"), "");
    EXPECT_EQ(list.CellText(2, "XM"), "") << "past the rows";
    std::vector<std::string> fields;
    for (const TErrorRowsColumn& c : TErrorTaxItemListLogic::Columns()) fields.push_back(c.Prop);
    EXPECT_EQ(fields, (std::vector<std::string>{"", "GH", "XM", "ZZLX", "ZZHM", "SDXM", "SRE", "ERRORMSG"}));
}

TEST_F(ErrorTaxItemList, ClearDeletesOnlyWhenTheUserAgreesAndClosesOnlyOnSuccess) {
    TErrorTaxItemListLogic list("正常工资薪金", wages_.get(), items_.get());
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(list.Clear());
    EXPECT_TRUE(wages_->Saves.empty()) << "\"no\" deletes nothing";
    EXPECT_EQ(Shown("AskYesNo"), (std::vector<std::string>{"确定清除校验结果数据吗"}));

    kvhost::QueueUIAnswer("yes");
    wages_->Fail("删除失败：数据库忙");
    EXPECT_FALSE(list.Clear()) << "a failed delete keeps the list open";
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"删除失败：数据库忙"}));
    EXPECT_EQ(list.RowCount(), 2);

    kvhost::QueueUIAnswer("yes");
    wages_->Succeed();
    EXPECT_TRUE(list.Clear());
    ASSERT_EQ(wages_->Saves.size(), 2u);
    EXPECT_EQ(wages_->Saves.back(), (TSavedCall{"SAVETYPE=DELETE;", 2}));
}

TEST_F(ErrorTaxItemList, OpensOnlyForRowsShowsThemAndClosesAfterClearing) {
    int opened = 0, result = -1;
    size_t gridRows = 0;
    std::string title;
    SetKitModalRunner([&](QDialog& d) {
        ++opened;
        d.show();
        title = d.windowTitle().toStdString();
        auto& list = dynamic_cast<Tfrm_ErrorTaxItemList&>(d);
        gridRows = list.Grid()->Items().size();
        EXPECT_FALSE(list.btnBtnSave->isVisible());
        kvhost::QueueUIAnswer("yes");
        list.btnClear->click();
        result = d.result();
        return result;
    });
    ShowErrorTaxItemList("正常工资薪金", wages_.get(), nullptr);
    IPtr<IARU_YKYJ_TaxItems> empty = wages_->NewTaxItems();
    ShowErrorTaxItemList("正常工资薪金", wages_.get(), empty.get());
    EXPECT_EQ(opened, 0) << "no list, or an empty one, opens nothing";
    ShowErrorTaxItemList("正常工资薪金", wages_.get(), items_.get());
    SetKitModalRunner(nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(title, "正常工资薪金_纳税基础信息校验结果");
    EXPECT_EQ(gridRows, 2u);
    EXPECT_EQ(result, QDialog::Accepted) << "a successful clear closes the list";
    EXPECT_EQ(wages_->Saves, (std::vector<TSavedCall>{{"SAVETYPE=DELETE;", 2}}));
}

// The month's wage rows stored for agent 7: one of a registered person, one
// whose person the register does not hold.
class ErrorListAfterLoad : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        install_->Exec(Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, GH, XM, GJ, RZSGLX, RZSGRQ, "
                              "NSRZT, SBZT, SFKCJCFY) VALUES (%d, 'NREG', '201', '110105198001010011', '001', "
                              "'张三', '156', 10, '2018-01-01', 0, 2, 1)",
                              {kAgent}));
        for (const char* nsrid : {"NREG", "NGONE"})
            install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, GXBZ, "
                                  "WYID) VALUES (%d, '%s', '2021-03-01', '2021-03-31', '202103', '0101', '202104', "
                                  "8000, 1, 'W%s')",
                                  {kAgent, nsrid, nsrid}));
        GetTaxNsrManager()->ReSet();
        GetTaxNsrManager()->Init(nullptr, nullptr);
    }
    void TearDown() override {
        SetKitModalRunner(nullptr);
        install_->Exec(Format("DELETE FROM ARU_YKYJ_GZXJB WHERE KJYWRID = %d", {kAgent}));
        install_->Exec(Format("DELETE FROM ARU_NSRJCXXZB WHERE KJYWRID = %d", {kAgent}));
        YKYJViewFixture::TearDown();
    }
    // The wage view opened and loaded; the list's title and rows, when it opened.
    void LoadWages(const char* answer) {
        SetKitModalRunner([this, answer](QDialog& d) -> int {
            auto& list = dynamic_cast<Tfrm_ErrorTaxItemList&>(d);
            title_ = d.windowTitle().toStdString();
            rows_ = list.Logic().RowCount();
            errors_ = list.Logic().CellText(0, "ERRORMSG");
            if (std::string(answer) == "close") return QDialog::Rejected;
            kvhost::QueueUIAnswer(answer);
            list.btnClear->click();
            return d.result();
        });
        std::unique_ptr<TFrm_YKYJView_ReportFill> view(qobject_cast<TFrm_YKYJView_ReportFill*>(
            WidgetOf(InternalViewCenter(nullptr, "06-02-01-00", "SDXM=0101;NbFuncCode=06-02-01-00;"))));
        ASSERT_TRUE(view);
        view->setAttribute(Qt::WA_DeleteOnClose, false);
        view->LoadDataOnTimer();
        view->Logic().Manager()->GetTaxItems()->Clear();
    }
    int StoredRows(const char* nsrid) {
        return install_->Count("ARU_YKYJ_GZXJB", Format("KJYWRID = %d AND NSRID = '%s'", {kAgent, nsrid}));
    }

    std::string title_, errors_;
    int rows_ = 0;
};

TEST_F(ErrorListAfterLoad, ARowWithoutItsPersonIsListedAndClearedFromTheMonth) {
    LoadWages("close");
    EXPECT_EQ(title_, "正常工资薪金_纳税基础信息校验结果");
    EXPECT_EQ(rows_, 1) << "only the row whose person is missing";
    EXPECT_FALSE(errors_.empty()) << "the list says why";
    EXPECT_EQ(StoredRows("NGONE"), 1) << "closing deletes nothing";
    LoadWages("yes");
    EXPECT_EQ(StoredRows("NGONE"), 0);
    EXPECT_EQ(StoredRows("NREG"), 1);
}

TEST_F(ErrorListAfterLoad, AFiledMonthListsNothing) {
    services_->Declared = true;
    services_->Declare = {true, 2, 0, 0};
    LoadWages("yes");
    EXPECT_EQ(rows_, 0) << "no list once the month is filed";
    EXPECT_EQ(StoredRows("NGONE"), 1);
}

}  // namespace
}  // namespace kv::test
