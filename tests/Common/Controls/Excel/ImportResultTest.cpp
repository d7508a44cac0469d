// The import's result: the grid managers of the four record kinds over list
// doubles, the viewer's paging, tabs and actions, and the viewer on screen.
#include <QAbstractItemModel>
#include <QPushButton>

#include "ARUTabControl.h"
#include "ExcelTestSupport.h"
#include "UI/HeadlessUI.h"
#include "f_FrmShowExcelContent.h"
#include "f_VstGridView.h"

namespace kv::test {

KV_PUBLISH(TResultRecord) {
    using C = TResultRecord;
    p.Prop("ErrorMsg", &C::FErrorMsg);
    p.Prop("ExcelContent", &C::FExcelContent);
    p.Prop("ZZHM", &C::FZZHM);
}

namespace {

using json = nlohmann::json;

IPtr<IColumnInfos> ResultColumns() {
    IPtr<IColumnInfos> columns = CreateColumnInfos();
    for (const auto& [caption, prop, type] : std::vector<std::tuple<const char*, const char*, int>>{
             {"姓名", "XM", 0}, {"证件号码", "ZZHM", 0}, {"收入", "SRE", 10}}) {
        IPtr<IColumnInfo> c = CreateColumnInfo();
        c->Init(caption, true, false, false, true, true, type, prop, prop, 0, {}, 0, false, 120, true, "");
        columns->Add(c.get());
    }
    return columns;
}

// A record with an error on the field (none when empty) and the three cells.
IPtr<TResultRecord> Record(int n, const std::string& errorField = "") {
    json errors = json::array();
    if (!errorField.empty()) errors.push_back({{"PropName", errorField}, {"ErrorMsg", "第" + IntToStr(n) + "行有误"}});
    const json cells = {{{"ColId", 0}, {"Value", "人员" + IntToStr(n)}},
                        {{"ColId", 1}, {"Value", "1101051949123100" + IntToStr(n % 100)}},
                        {{"ColId", 2}, {"Value", IntToStr(n * 10)}}};
    return New<TResultRecord>(errors.empty() ? "" : errors.dump(), cells.dump(), cells[1]["Value"]);
}

template <class List>
IPtr<List> Records(int count, int first, const std::string& errorField = "") {
    IPtr<List> list = New<List>();
    for (int i = 0; i < count; ++i) list->Add(Record(first + i, errorField).get());
    return list;
}

IPtr<IBaseVSTMgr> Manager(IInterface* list) {
    IPtr<IBaseVSTMgr> mgr;
    TBaseVSTMgrClass::CreateBaseVSTMgr(list, ResultColumns().get(), mgr);
    return mgr;
}

TBaseVSTMgr& Impl(IBaseVSTMgr* mgr) { return *mgr->GetObject(); }

class ImportResult : public ExcelImportTest {
protected:
    void SetUp() override {
        ExcelImportTest::SetUp();
        kvhost::ClearUIRecords();
    }
    void Open(int ok, int wrong) {
        okMgr_ = Manager(Records<TFLSDList>(ok, 1).get());
        errMgr_ = Manager(Records<TFLSDList>(wrong, 1000000, "ZZHM").get());
        logic_.Init("file.xlsx", okMgr_.get(), errMgr_.get(), nullptr, "", Callbacks());
        logic_.RefreshData();
    }
    TImportResultCallbacks Callbacks() {
        TImportResultCallbacks c;
        c.OnSave = [this](IItems* items) { return saved_ = items->GetCount(), saveResult_; };
        c.OnExport = [this](IItems* items, IColumnInfos*) { return exported_ = items->GetCount(), 0; };
        c.OnReload = [this](const std::string&, IItems* ok, std::string&, IExcelColumnInfoRecs*, IItems* err) {
            for (int i = 0; i < err->GetCount(); ++i) ok->Add(err->GetItem(i).get());
            err->Clear();
            return 0;
        };
        return c;
    }

    IPtr<IBaseVSTMgr> okMgr_, errMgr_;
    TShowExcelContentLogic logic_;
    int saved_ = -1, exported_ = -1, saveResult_ = 0;
};

TEST_F(ImportResult, EachRecordKindGetsItsManager) {
    EXPECT_STREQ(Impl(Manager(New<TFJMList>().get()).get()).Kind().ClassName, "TFJMTaxVSTMgr");
    EXPECT_STREQ(Impl(Manager(New<TFLSDList>().get()).get()).Kind().ClassName, "TFLSDTaxVSTMgr");
    EXPECT_STREQ(Impl(Manager(New<TYKYJList>().get()).get()).Kind().ClassName, "TTaxVSTMgr");
    EXPECT_TRUE(Impl(Manager(New<TFJMList>().get()).get()).Kind().HideHintOnScroll);
    IPtr<IBaseVSTMgr> none;
    EXPECT_FALSE(TBaseVSTMgrClass::CreateBaseVSTMgr(New<TItems>().get(), ResultColumns().get(), none));
    EXPECT_FALSE(none);
    IPtr<IBaseVSTMgr> fjm = Manager(Records<TFJMList>(3, 1).get());
    EXPECT_EQ(fjm->GetItems()->GetCount(), 3);
    EXPECT_EQ(fjm->GetColumns()->Count(), 3);
    EXPECT_EQ(fjm->GetPageInfo()->GetPageSize(), 1000);
}

TEST_F(ImportResult, CellsShowWhatWasReadAndMarkTheFirstError) {
    IPtr<TYKYJList> list = New<TYKYJList>();
    const json errors = {{{"PropName", "SRE"}, {"ErrorMsg", "收入不能为负"}}, {{"PropName", "SRE"}, {"ErrorMsg", "第二条"}}};
    const json cells = {{{"ColId", 0}, {"Value", "张三"}}, {{"ColId", 2}, {"Value", "-5"}}};
    list->Add(New<TResultRecord>(errors.dump(), cells.dump()).get());
    list->Add(New<TResultRecord>("not json", "[{\"ColId\":0,\"Value\":\"李四\"}]").get());
    list->Add(New<TResultRecord>("", "{broken").get());
    list->Add(New<TResultRecord>(R"([{"PropName":"","ErrorMsg":"人员已经存在"}])", "[]").get());
    IPtr<IBaseVSTMgr> mgr = Manager(list.get());
    TBaseVSTMgr& m = Impl(mgr.get());
    IBusinessObject* first = m.PageRecord(0);
    EXPECT_EQ(m.CellText(first, 0, 0), "1");
    EXPECT_EQ(m.CellText(first, 0, 1), "张三");
    EXPECT_EQ(m.CellText(first, 0, 2), "") << "no cell read for the column";
    EXPECT_EQ(m.CellText(first, 0, 3), "  -5") << "room for the mark";
    std::string error;
    EXPECT_TRUE(m.CellError(first, 3, &error));
    EXPECT_EQ(error, "收入不能为负");
    EXPECT_FALSE(m.CellError(first, 1));
    // Invalid JSON: a plain cell, logged.
    IBusinessObject* second = m.PageRecord(1);
    EXPECT_FALSE(m.CellError(second, 1));
    EXPECT_EQ(m.CellText(second, 1, 1), "李四");
    EXPECT_FALSE(TraceLines("[TTaxVSTMgr.IsErrorItem]").empty());
    EXPECT_EQ(m.CellText(m.PageRecord(2), 2, 1), "");
    EXPECT_FALSE(TraceLines("[TTaxVSTMgr.VSTGetText]").empty());
    // An error no shown column holds marks the row number.
    EXPECT_FALSE(m.CellError(first, 0)) << "the income column shows its error";
    EXPECT_TRUE(m.CellError(m.PageRecord(3), 0, &error));
    EXPECT_EQ(error, "人员已经存在");
    EXPECT_EQ(m.CellText(m.PageRecord(3), 3, 0), "  4");
}

TEST_F(ImportResult, PagesOfAThousand) {
    Open(100, 2500);
    ASSERT_TRUE(logic_.ShowErrors());
    TBaseVSTMgr& err = Impl(errMgr_.get());
    EXPECT_EQ(err.PageRowCount(), 1000);
    EXPECT_EQ(logic_.PageInfoText(), "1/3");
    EXPECT_EQ(logic_.PageRecCountText(), "共2500条记录");
    EXPECT_EQ(logic_.TitleText(), "共读取【2600】条信息,其中【100】信息正确,【2500】条信息有误");
    logic_.NextPage();
    EXPECT_EQ(err.PageRowCount(), 1000);
    EXPECT_EQ(err.CellText(err.PageRecord(0), 0, 1), "人员1001000") << "the 1001st wrong row";
    logic_.NextPage();
    EXPECT_EQ(err.PageRowCount(), 500);
    EXPECT_EQ(logic_.PageInfoText(), "3/3");
    logic_.NextPage();
    EXPECT_EQ(logic_.PageInfoText(), "3/3");
    logic_.PriorPage();
    EXPECT_EQ(logic_.PageInfoText(), "2/3");
    logic_.ChooseErrors(false);
    EXPECT_EQ(logic_.PageInfoText(), "1/1");
    EXPECT_EQ(logic_.PageRecCountText(), "共100条记录");
}

TEST_F(ImportResult, PageSizeAboveTenThousandIsRefused) {
    Open(100, 2500);
    EXPECT_EQ(logic_.PageSizeTyped("20000"), "1000");
    ASSERT_FALSE(kvhost::UIRecords().empty());
    EXPECT_EQ(kvhost::UIRecords().back().Text, "每页最多显示10000条！");
    EXPECT_EQ(logic_.PageSizeTyped("500"), "500");
    logic_.ApplyPageSize("500");
    EXPECT_EQ(logic_.PageInfoText(), "1/5");
    EXPECT_EQ(okMgr_->GetPageInfo()->GetPageSize(), 500) << "both lists";
    for (const char* bad : {"", "0", "-3", "abc"}) {
        logic_.ApplyPageSize(bad);
        EXPECT_EQ(logic_.PageSizeText(), "1000") << bad;
    }
}

TEST_F(ImportResult, WithoutWrongRowsTheCorrectTabStandsAloneAndFinishCloses) {
    Open(3, 0);
    EXPECT_FALSE(logic_.ShowErrors());
    EXPECT_FALSE(logic_.FailTabVisible());
    EXPECT_TRUE(logic_.SuccTabInFailPlace());
    EXPECT_FALSE(logic_.OverPanelVisible());
    saveResult_ = 1;
    EXPECT_FALSE(logic_.Submit()) << "a failed save changes nothing";
    EXPECT_FALSE(logic_.Submitted());
    saveResult_ = 0;
    EXPECT_TRUE(logic_.Submit());
    EXPECT_EQ(saved_, 3);
    EXPECT_TRUE(logic_.OverPanelVisible());
    EXPECT_EQ(logic_.OverText(), "数据提交成功：共保存【3】条信息，涉及【3】名人员。");
    EXPECT_TRUE(logic_.Finish());
}

// After the submit the page says what was saved: two rows of one person
// are one person; the wrong rows left are named.
TEST_F(ImportResult, TheClosingPageSaysWhatWasSaved) {
    IPtr<TFLSDList> ok = New<TFLSDList>();
    for (const char* person : {"110105194912310025", "110105194912310025", "110105194912310041", ""})
        ok->Add(New<TResultRecord>("", "[]", person).get());
    okMgr_ = Manager(ok.get());
    errMgr_ = Manager(Records<TFLSDList>(2, 50, "ZZHM").get());
    logic_.Init("file.xlsx", okMgr_.get(), errMgr_.get(), nullptr, "", Callbacks());
    logic_.ChooseErrors(false);
    ASSERT_TRUE(logic_.Submit());
    EXPECT_EQ(logic_.OverText(),
              "数据提交成功：共保存【4】条信息，涉及【3】名人员。\n另有【2】条信息有误，未导入，点击【完成】查看。");
}

TEST_F(ImportResult, ReloadLeavingAllCorrectHidesTheWrongTab) {
    Open(2, 3);
    EXPECT_TRUE(logic_.FailTabVisible());
    logic_.Export();
    EXPECT_EQ(exported_, 3);
    EXPECT_TRUE(logic_.Reload());
    EXPECT_FALSE(logic_.ShowErrors());
    EXPECT_FALSE(logic_.FailTabVisible());
    EXPECT_EQ(logic_.OkCount(), 5);
    EXPECT_EQ(logic_.TitleText(), "共读取【5】条信息,其中【5】信息正确,【0】条信息有误");
}

TEST_F(ImportResult, FinishWithWrongRowsLeftGoesBackToThem) {
    Open(2, 3);
    logic_.ChooseErrors(false);
    ASSERT_TRUE(logic_.Submit());
    EXPECT_TRUE(logic_.OverPanelVisible());
    EXPECT_FALSE(logic_.Finish());
    EXPECT_TRUE(logic_.ShowErrors());
    EXPECT_FALSE(logic_.Submitted());
    const auto guide = logic_.GuideEntries();
    EXPECT_NE(std::find(guide.begin(), guide.end(), std::pair<std::string, std::string>{"XXYW", "信息有误(3)"}),
              guide.end());
}

TEST_F(ImportResult, ViewerShowsThePagesOnScreen) {
    QWidget host;
    host.resize(1100, 640);
    IPtr<IBaseVSTMgr> ok = Manager(Records<TFLSDList>(100, 1).get());
    IPtr<IBaseVSTMgr> err = Manager(Records<TFLSDList>(2500, 1000000, "ZZHM").get());
    TfrmShowExcelContent* viewer =
        ShowImportExcelResult(&host, "file.xlsx", ok.get(), err.get(), nullptr, "", Callbacks());
    host.show();
    ProcessPostedEvents();
    EXPECT_EQ(viewer->lblPageInfo->text().toStdString(), "1/3");
    EXPECT_EQ(viewer->lblPageRecCount->text().toStdString(), "共2500条记录");
    EXPECT_EQ(viewer->edtPageNum->text().toStdString(), "1000");
    EXPECT_EQ(viewer->btnFail->Caption().toStdString(), "信息有误(2500)");
    EXPECT_EQ(viewer->btnFail->width(), 104 + 8 * 4);
    QAbstractItemModel* model = viewer->FailGrid()->vstMain()->model();
    EXPECT_EQ(model->rowCount(), 1000);
    EXPECT_EQ(model->data(model->index(0, 1)).toString().toStdString(), "人员1000000");
    EXPECT_EQ(model->data(model->index(0, 2)).toString().toStdString(), "  11010519491231000");
    viewer->btnPageNext->click();
    EXPECT_EQ(viewer->lblPageInfo->text().toStdString(), "2/3");
    viewer->btnSucc->Click();
    EXPECT_TRUE(viewer->pnlSucc->isVisible());
    viewer->btnSaveData->click();
    EXPECT_EQ(saved_, 100);
    EXPECT_TRUE(viewer->pnlOver->isVisible());
    EXPECT_TRUE(viewer->lblOver->isVisible());
    EXPECT_TRUE(viewer->lblOver->text().startsWith(QStringLiteral("数据提交成功：共保存【100】条信息")));
    viewer->btnFinish->click();
    EXPECT_TRUE(viewer->pnlResult->isVisible()) << "wrong rows remain: back to them";
    EXPECT_TRUE(viewer->pnlFail->isVisible());
    delete viewer;
}

}  // namespace
}  // namespace kv::test
