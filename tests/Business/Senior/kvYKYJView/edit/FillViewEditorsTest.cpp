// The editors from the filling view offscreen: add, modify and a double
// click open the detail or the summary editor of the row, and a cell typed
// into in the grid is saved at once, the totals following, Enter and Tab
// walking on to the next editable cell.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ReportEditTestUtil.h"
#include "YKYJFillTestUtil.h"
#include "f_FrmYKYJReportFill.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"
#include "f_DBIntf.h"
#include "f_IntelligentSearch.h"
#include "f_YKYJPropertyEditLink.h"
#include "f_YKYJViewManager.h"

namespace kv::test {
namespace {

class FillViewEditors : public ReportEditFixture {
protected:
    void SetUp() override {
        ReportEditFixture::SetUp();
        SetKitModalRunner([this](QDialog& d) {
            opened_.push_back(d.objectName().toStdString() + "|" + d.windowTitle().toStdString());
            return int(QDialog::Rejected);
        });
        const TWindowHandle h =
            InternalViewCenter(nullptr, "06-02-01-00", "SDXM=0101;NbFuncCode=06-02-01-00;FYKYJMainForm=0;");
        view_.reset(qobject_cast<TFrm_YKYJView_ReportFill*>(WidgetOf(h)));
        ASSERT_TRUE(view_);
        view_->setAttribute(Qt::WA_DeleteOnClose, false);
        view_->resize(1280, 720);
        view_->show();
        view_->LoadDataOnTimer();
        ProcessPostedEvents();
        // The view over managers the test scripts, with two rows of its staff.
        wages_ = Manager<TARU_YKYJ_TaxItemManagerGZXJ>();
        view_->Logic().Attach(wages_.get(), TSDXMKind::GZXJ, summary_.get());
        for (int i = 0; i < 2; ++i) {
            IPtr<IARU_YKYJ_TaxItem> row = Row(*wages_, "0101", wages_->Staff->GetNsrItem(i).get());
            row->SetSRE(Currency(1000));
            wages_->GetTaxItems()->AddTaxItem(row.get());
        }
        view_->Logic().ShowGridData(true, false);
        view_->Logic().ShowTSLHZInfo(false);
        ProcessPostedEvents();
    }
    void TearDown() override {
        // An editor still open closes with the view.
        view_.reset();
        ReportEditFixture::TearDown();
    }
    TVSTTree* Tree() const { return view_->Grid()->vstMain(); }
    int ColumnOf(const std::string& field) const {
        const TVSTColumns& columns = view_->Grid()->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns.GetItem(i)->FieldName == field) return i;
        return -1;
    }
    // The editable columns of the grid, in order.
    std::vector<int> EditableColumns() const {
        std::vector<int> editable;
        const TVSTColumns& columns = view_->Grid()->Columns();
        for (int i = 0; i < columns.Count(); ++i) {
            TVSTColumn* c = columns.GetItem(i);
            IPtr<IColumnInfo> info = c->Caption.empty() ? nullptr
                : wages_->GetColunms()->GetItem(wages_->GetColunms()->IndexOfCaption(c->Caption));
            if (c->Visible && info && info->GetEnable()) editable.push_back(i);
        }
        return editable;
    }
    QLineEdit* Edit(int row, int column) {
        const QModelIndex cell = view_->Grid()->Model()->RootIndex(row, column);
        Tree()->setCurrentIndex(cell);
        Tree()->edit(cell);
        ProcessPostedEvents();
        return Editor();
    }
    // The cell editor open now.
    QLineEdit* Editor() const {
        if (!Tree()->IsEditing()) return nullptr;
        for (QLineEdit* e : Tree()->findChildren<QLineEdit*>("TaxBaseCellEdit"))
            if (e->isVisible()) return e;
        return nullptr;
    }
    void Key(QWidget* w, Qt::Key key) {
        QTest::keyClick(w, key);
        ProcessPostedEvents();
    }
    // The record editors opened (the view's reminders left out).
    std::vector<std::string> Editors() const {
        std::vector<std::string> editors;
        for (const std::string& d : opened_)
            if (d.starts_with("TFrm_YJYKReport")) editors.push_back(d);
        return editors;
    }
    IARU_YKYJ_TaxItem* GridRow(int i) const { return dynamic_cast<IARU_YKYJ_TaxItem*>(view_->Grid()->Items()[size_t(i)]); }

    std::unique_ptr<TFrm_YKYJView_ReportFill> view_;
    IPtr<TScripted<TARU_YKYJ_TaxItemManagerGZXJ>> wages_;
    IPtr<TScriptedSummary> summary_ = New<TScriptedSummary>();
    std::vector<std::string> opened_;
};

TEST_F(FillViewEditors, AddModifyAndADoubleClickOpenTheRowsEditor) {
    const std::string caption = wages_->GetCaption();
    for (QPushButton* b : view_->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("添加") && b->isVisible()) b->click();
    ProcessPostedEvents();
    ASSERT_EQ(Editors(), std::vector<std::string>{"TFrm_YJYKReportEdit|" + caption + " 新增"});
    const QModelIndex first = view_->Grid()->Model()->RootIndex(0, 1);
    Tree()->setCurrentIndex(first);
    Tree()->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QMetaObject::invokeMethod(Tree(), "doubleClicked", Q_ARG(QModelIndex, first));
    ProcessPostedEvents();
    view_->Commands().DoModify(view_->ChosenRows());
    EXPECT_EQ(Editors(), (std::vector<std::string>{"TFrm_YJYKReportEdit|" + caption + " 新增",
                                                 "TFrm_YJYKReportEdit|" + caption + " 编辑",
                                                 "TFrm_YJYKReportEdit|" + caption + " 编辑"}))
        << "the double click and modify";
    // A summary-declared row opens the summary editor.
    opened_.clear();
    IPtr<IARU_YKYJ_TaxItem> summary = summary_->AddRow("0101", "汇总", Currency(5000));
    view_->Commands().DoModify({summary.get()});
    EXPECT_EQ(Editors(), std::vector<std::string>{"TFrm_YJYKReportHzEdit|" + caption + " 编辑"});
}

TEST_F(FillViewEditors, NextInTheEditorShowsTheNextRowAndMovesTheGridToIt) {
    std::vector<std::string> names;
    SetKitModalRunner([&](QDialog& d) {
        if (d.objectName() != "TFrm_YJYKReportEdit") return int(QDialog::Rejected);
        auto* name = d.findChild<TIntelligentSearch*>("edtXM");
        names.push_back(name->Text().toStdString());
        d.findChild<QPushButton*>("btnBtnNext")->click();
        names.push_back(name->Text().toStdString());
        EXPECT_FALSE(d.findChild<QPushButton*>("btnBtnNext")->isEnabled()) << "the last row";
        EXPECT_TRUE(d.findChild<QPushButton*>("btnBtnPrev")->isEnabled());
        return int(QDialog::Rejected);
    });
    view_->Commands().DoModify({GridRow(0)});
    EXPECT_EQ(names, (std::vector<std::string>{"张三", "约翰"}));
    EXPECT_EQ(Tree()->currentIndex().row(), 1);
}

TEST_F(FillViewEditors, ASummaryRowNextIsRefusedAndTheEditorAndTheGridStayOnTheirRow) {
    IPtr<IARU_YKYJ_TaxItem> total = summary_->AddRow("0101", "汇总", Currency(5000));
    summary_->GetTaxItems()->AddTaxItem(total.get());
    view_->Logic().ShowGridData(true, false);
    ProcessPostedEvents();
    ASSERT_EQ(GridRow(2), total.get());
    Tree()->setCurrentIndex(view_->Grid()->Model()->RootIndex(1, 1));
    std::vector<std::string> names;
    std::vector<int> gridRows;
    SetKitModalRunner([&](QDialog& d) {
        if (d.objectName() != "TFrm_YJYKReportEdit") return int(QDialog::Rejected);
        auto* name = d.findChild<TIntelligentSearch*>("edtXM");
        for (const char* button : {"btnBtnNext", "btnBtnPrev"}) {
            d.findChild<QPushButton*>(button)->click();
            names.push_back(name->Text().toStdString());
            gridRows.push_back(Tree()->currentIndex().row());
        }
        return int(QDialog::Rejected);
    });
    view_->Commands().DoModify({GridRow(1)});
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"下一条数据是汇总申报明细，不能在本页面编辑。"});
    EXPECT_EQ(names, (std::vector<std::string>{"约翰", "张三"})) << "the previous row is the one before the refused";
    EXPECT_EQ(gridRows, (std::vector<int>{1, 0}));
}

TEST_F(FillViewEditors, ACellTypedIntoIsSavedAndTheTotalsFollow) {
    EXPECT_EQ(view_->TotalsLabel(1)->text(), QStringLiteral("收入总额：2000.00"));
    const int income = ColumnOf("SRE");
    ASSERT_GE(income, 0);
    QLineEdit* edit = Edit(0, income);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("1000.00"));
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), QStringLiteral("1000.00")) << "an amount takes no letters";
    edit->setText(QStringLiteral("5000"));
    Key(edit, Qt::Key_Return);
    EXPECT_EQ(GridRow(0)->GetSRE(), Currency(5000));
    EXPECT_EQ(wages_->Saves, std::vector<std::string>{"SAVETYPE=UPDATE;x1"});
    EXPECT_EQ(view_->TotalsLabel(1)->text(), QStringLiteral("收入总额：6000.00"));
    EXPECT_EQ(view_->Grid()->Model()->data(view_->Grid()->Model()->RootIndex(0, income), Qt::DisplayRole).toString(),
              QStringLiteral("5000.00"));
}

TEST_F(FillViewEditors, TabWalksToTheNextEditableCellThenTheNextRowAndEndsAtTheLast) {
    const std::vector<int> editable = EditableColumns();
    ASSERT_GE(editable.size(), 2u);
    QLineEdit* edit = Edit(0, editable[0]);
    ASSERT_TRUE(edit);
    Key(edit, Qt::Key_Tab);
    ASSERT_TRUE(Editor()) << "the next editable cell of the row";
    EXPECT_EQ(Tree()->currentIndex().row(), 0);
    EXPECT_EQ(Tree()->currentIndex().column(), editable[1]);
    // From the row's last editable cell to the next row's first.
    Key(Editor(), Qt::Key_Escape);
    ASSERT_FALSE(Tree()->IsEditing());
    edit = Edit(0, editable.back());
    ASSERT_TRUE(edit);
    Key(edit, Qt::Key_Tab);
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Tree()->currentIndex().row(), 1);
    EXPECT_EQ(Tree()->currentIndex().column(), editable[0]);
    // The last row's last editable cell just ends the edit.
    Key(Editor(), Qt::Key_Escape);
    edit = Edit(1, editable.back());
    ASSERT_TRUE(edit);
    Key(edit, Qt::Key_Tab);
    EXPECT_FALSE(Tree()->IsEditing());
    EXPECT_TRUE(wages_->Saves.empty()) << "nothing was changed";
}

TEST_F(FillViewEditors, ARefusedSpecialDeductionKeepsTheEditorOpenAndTheRowUnchanged) {
    const int education = ColumnOf("LJZXFJKC.ZNJYZC");
    ASSERT_GE(education, 0);
    QLineEdit* edit = Edit(0, education);
    ASSERT_TRUE(edit);
    edit->setText(QStringLiteral("1000"));
    kvhost::QueueUIAnswer("no");
    Key(edit, Qt::Key_Return);
    ASSERT_EQ(Shown("AskYesNo").size(), 1u);
    EXPECT_TRUE(Tree()->IsEditing()) << "the editor stays for a correction";
    EXPECT_EQ(Editor()->text(), QStringLiteral("1000"));
    EXPECT_EQ(Supports<IARU_YKYJ_TaxItemGZXJ>(GridRow(0))->GetLJZXFJKC()->GetZNJYZC(), Currency(0));
    EXPECT_TRUE(wages_->Saves.empty());
}

// ---- over the stored month ------------------------------------------------------------------

// The month's stored wage rows of a person: income and the count.
std::pair<std::string, int> StoredWage(IARU_YKYJ_TaxItemManager& wages, const std::string& nsrid) {
    IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
    const std::string sql = FormatSQL("SELECT SRE FROM %s WHERE KJYWRID = %d AND SDYF = %q AND NSRID = %q",
                                      {wages.GetTableName(), GetGlobalVars()->GetKjywrInfo()->GetKJYWRID(),
                                       std::string("202103"), nsrid});
    if (!q->OpenSQL(sql)) return {q->GetLastError(), -1};
    int rows = 0;
    std::string income;
    for (; !q->Eof(); q->Next(), ++rows) income = q->GetFields()->GetField(0)->AsCurrency().ToString(2);
    return {income, rows};
}

TEST_F(ReportEditFixture, AWageRowAddedForAnEmployeeIsStoredAndACellEditOfItUpdatesIt) {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    ASSERT_EQ(staff->Init(nullptr, nullptr), 0);
    IPtr<INsrItem> person = staff->NewNsrItem();
    person->SetZZLX("201");
    person->SetZZHM(GetGlobalBaseFuncs()->IDNumber15To18("330203800101123"));
    person->SetXM("王伟");
    person->SetGH("501");
    person->SetGJ("156");
    person->SetXB(1);
    person->SetCSNY(TDate(EncodeDate(1980, 1, 1)));
    person->SetRZSGLX(10);
    person->SetRZSGRQ(TDate(EncodeDate(2021, 1, 1)));
    person->SetLXDH("13800000501");
    IPtr<INsrItems> list = staff->NewNsrItems();
    list->AddNsr(person.get());
    ASSERT_EQ(staff->SaveObjects(list.get(), "SAVETYPE=INSERT;", false, nullptr), 0) << staff->GetLastError()->GetErrorMsg();

    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
    ASSERT_EQ(wages->Init(), 0);
    TReportEditLogic logic(host_, wages.get(), nullptr, 0, "06-02-01-00");
    ASSERT_TRUE(logic.Open());
    std::string nsrid;
    for (const TEditPerson& p : logic.Persons("edtXM"))
        if (p.Text.rfind("王伟", 0) == 0) nsrid = p.NSRID;
    ASSERT_FALSE(nsrid.empty()) << "the employee is offered";
    logic.PersonPicked(nsrid);
    logic.FieldChanged("edtSRE_GZXJ", "12000");
    logic.FieldChanged("edtJBYLAOBXF", "960");
    ASSERT_TRUE(logic.DoSave()) << ::testing::PrintToString(kvhost::UIRecords().size()) << " "
                                << ::testing::PrintToString(Shown("ShowInfo")) << ::testing::PrintToString(Shown("ShowError"));
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"新增成功！"});
    EXPECT_EQ(StoredWage(*wages, nsrid), std::pair(std::string("12000.00"), 1));

    // The row in the grid's list, edited in its income cell.
    IPtr<IARU_YKYJ_TaxItems> loaded = wages->GetTaxItems();
    IPtr<IARU_YKYJ_TaxItem> row;
    for (int i = 0; loaded && i < loaded->GetCount(); ++i)
        if (loaded->GetTaxItem(i)->GetNSRID() == nsrid) row = loaded->GetTaxItem(i);
    ASSERT_TRUE(row);
    int saved = 0;
    TTaxBaseCellLogic cell(wages.get(), [&](int n) { saved += n; });
    IPtr<IColumnInfo> income = wages->GetColunms()->GetItem(wages->GetColunms()->IndexOfPropName("SRE"));
    ASSERT_TRUE(cell.End(row.get(), income->GetCaption(), "12000.00", "15000"));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(StoredWage(*wages, nsrid), std::pair(std::string("15000.00"), 1));
    EXPECT_EQ(row->GetSRE(), Currency(15000));
}

}  // namespace
}  // namespace kv::test
