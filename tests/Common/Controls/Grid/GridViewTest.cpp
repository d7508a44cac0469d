// The grid facade: virtual rows read only where painted, the footer
// summary and its formats, fixed columns, check boxes and header sorts.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QPointer>

#include <QKeyEvent>
#include <QScrollBar>

#include "GridTestRows.h"
#include "f_FloatFormat.h"
#include "f_VstFixedColumns.h"
#include "f_VstGridLooks.h"
#include "f_VstGridModel.h"

namespace kv::test {
namespace {

class GridView : public ViewTest {};

// The pixels where the grid's own drawing of its cells differs from the
// style's (-1 when the two pictures differ in size).
int PixelsApartFromTheStyle(TGridOnHost& g) {
    ProcessPostedEvents();
    const QImage own = g.grid->Frame()->grab().toImage();
    TVSTGridDelegate::DrawsCellsItself = false;
    const QImage styled = g.grid->Frame()->grab().toImage();
    TVSTGridDelegate::DrawsCellsItself = true;
    if (own.size() != styled.size()) return -1;
    int differing = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) differing += own.pixel(x, y) != styled.pixel(x, y);
    return differing;
}

TEST_F(GridView, LoadingManyItemsReadsTheVisibleCellsAndEachSummedCellOnce) {
    TGridOnHost g;
    auto reader = IPtr<TCountingReader>::Adopt(new TCountingReader);
    g.grid->SetPropValueObject(reader.get());
    for (int i = 0; i < 12; ++i) g.Column("列" + std::to_string(i), i % 2 ? "Number" : "Name", 60);
    for (int i : {1, 3, 5}) g.grid->Columns().GetItem(i)->GetFooterColumn()->SetSumType(smSum);
    g.grid->BuildColumns();
    constexpr int kItems = 100000;
    TRows rows;
    for (int i = 0; i < kItems; ++i) rows.Add("人" + std::to_string(i), 1);
    g.Load(rows);
    // The sums, and the first screen of rows the columns are fitted to (50 rows).
    EXPECT_LE(reader->Reads, 3 * kItems + 50 * 12) << "loading reads nothing but the sums and the fitted rows";
    const int loaded = reader->Reads;
    g.Show();
    g.grid->Frame()->grab();
    const int visibleRows = g.grid->vstMain()->viewport()->height() / g.grid->GetRowHeight() + 2;
    EXPECT_GT(reader->Reads, loaded) << "painting asked for cells";
    EXPECT_LE(reader->Reads, loaded + 2 * visibleRows * 12) << "only painted cells are read";
    EXPECT_EQ(g.Footer(1), "100000.00");
}

struct FooterCase {
    const char* name;
    uint8_t sumType;
    const char* field;
    const char* format;
    std::vector<double> numbers;
    const char* expected;
};
void PrintTo(const FooterCase& c, std::ostream* os) { *os << c.name; }
class FooterText : public ViewTest, public ::testing::WithParamInterface<FooterCase> {};

TEST_P(FooterText, Of) {
    const FooterCase& c = GetParam();
    TGridOnHost g;
    g.Column("数", c.field)->GetFooterColumn()->SetSumType(c.sumType);
    g.grid->Columns().GetItem(0)->GetFooterColumn()->SetDisplayFormat(c.format);
    g.grid->BuildColumns();
    TRows rows;
    for (double n : c.numbers) rows.Add("x", n);
    g.Load(rows);
    EXPECT_EQ(g.Footer(0), c.expected);
    EXPECT_EQ(g.grid->vstFooter()->model()->index(0, 0).data().toString().toStdString(), c.expected);
}

const std::vector<double> kTwelve(12, 1.0);
INSTANTIATE_TEST_SUITE_P(
    Cases, FooterText,
    ::testing::Values(FooterCase{"CountInText", smCount, "Name", "记录数：0", kTwelve, "记录数：12"},
                      FooterCase{"LiteralText", smCount, "Name", "合计", kTwelve, "合计"},
                      FooterCase{"CountOfNone", smCount, "Name", "记录数：0", {}, "记录数：0"},
                      FooterCase{"NoSum", smNone, "Number", "", {1, 2}, "--"},
                      FooterCase{"SumOfAMissingField", smSum, "Missing", "", {1, 2}, "0.00"},
                      FooterCase{"Sum", smSum, "Number", "", {1234.5, 0.25}, "1234.75"},
                      FooterCase{"SumOwnFormat", smSum, "Number", ",0.0", {1234567.25}, "1,234,567.3"},
                      FooterCase{"Minimum", smMin, "Number", "", {5, 7, 9}, "MIN=5.00"},
                      FooterCase{"Maximum", smMax, "Number", "", {-5, -7}, "MAX=-5.00"},
                      FooterCase{"Average", smAvg, "Number", "", {1, 2}, "AVG=1.50"},
                      FooterCase{"MinimumOfNone", smMin, "Number", "", {}, "--"},
                      FooterCase{"MaximumOfNone", smMax, "Number", "", {}, "--"},
                      FooterCase{"AverageOfNone", smAvg, "Number", "", {}, "--"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridView, EverySummedColumnOfOneFooterIsFiguredOverItsOwnFieldBeforeAndAfterASortAndAFilter) {
    TGridOnHost g;
    auto reader = IPtr<TCountingReader>::Adopt(new TCountingReader);
    g.grid->SetPropValueObject(reader.get());
    const std::vector<std::pair<const char*, uint8_t>> summed = {
        {"Amount", smSum}, {"Number", smSum}, {"Number", smAvg}, {"Count", smMin}, {"Count", smMax},
        {"Name", smSum},   {"Name", smCount}, {"Flag", smMax},   {"Day", smSum},   {"Number", smNone}};
    for (const auto& [field, sumType] : summed) g.Column(field, field)->GetFooterColumn()->SetSumType(sumType);
    g.grid->BuildColumns();
    TRows rows;
    TGridRow* r = rows.Add("2.5", 1.5);
    r->Amount = Currency::FromDouble(100.25), r->Count = 3;
    r = rows.Add("", -4);  // an empty text adds nothing
    r->Amount = Currency::FromDouble(-300.5), r->Count = -7;
    rows.Add("-1", 0);
    g.Load(rows);
    const auto footer = [&] {
        std::vector<std::string> texts;
        for (size_t c = 0; c < summed.size(); ++c) texts.push_back(g.Footer(int(c)));
        return texts;
    };
    const std::vector<std::string> all = {"-￥200.25", "-2.50", "AVG=-0.83", "MIN=-7.00", "MAX=3.00",
                                          "1.50",     "3",     "--",        "0.00",      "--"};
    EXPECT_EQ(footer(), all);
    EXPECT_EQ(reader->Reads, 8 * 3 + 50 * 0 + 3 * 10) << "each summed cell read once, and the fitted rows";
    g.grid->HeaderClick(1);
    g.grid->Refresh();
    EXPECT_EQ(footer(), all) << "a sort moves rows, not sums";
    g.grid->BeginUpdate();
    g.grid->Items() = {rows.Rows[1].get(), rows.Rows[2].get()};
    g.grid->LoadData();
    g.grid->EndUpdate();
    EXPECT_EQ(footer(), (std::vector<std::string>{"-￥300.50", "-4.00", "AVG=-2.00", "MIN=-7.00", "MAX=0.00", "-1.00",
                                                  "2", "--", "0.00", "--"}))
        << "the rows left after a filter";
}

// A row of another class whose fields of the same names lie elsewhere.
class TPaddedGridRow : public TBusinessObject {
    KV_BUSINESS_CLASS(TPaddedGridRow, TBusinessObject)
public:
    char Padding[200] = {};
    double Number = 0;
    std::string Name;
    Currency Amount;
};

KV_PUBLISH(TPaddedGridRow) {
    p.Prop("Amount", &TPaddedGridRow::Amount);
    p.Prop("Name", &TPaddedGridRow::Name);
    p.Prop("Number", &TPaddedGridRow::Number);
}

TEST_F(GridView, RowsOfTwoClassesInRunsAreSummedAndSortedByEachRowsOwnFields) {
    TGridOnHost g;
    g.Column("名", "Name")->SortType = stText;
    g.Column("数", "Number")->SortType = stNumeric;
    g.Column("额", "Amount")->GetFooterColumn()->SetSumType(smSum);
    g.grid->Columns().GetItem(1)->GetFooterColumn()->SetSumType(smSum);
    g.grid->BuildColumns();
    // Runs of each class, shorter and longer than the rows read ahead.
    std::vector<IPtr<IBusinessObject>> kept;
    double numbers = 0;
    int64_t cents = 0;
    for (int i = 0, run = 1; i < 200; ++run)
        for (int k = 0; k < run % 23 && i < 200; ++k, ++i) {
            const double number = (i * 37) % 101;
            const Currency amount = Currency::FromDouble(i * 0.25);
            numbers += number;
            cents += i * 25;
            if (run % 2) {
                IPtr<TGridRow> r = New<TGridRow>();
                r->Name = "甲" + std::to_string(i), r->Number = number, r->Amount = amount;
                kept.push_back(r);
            } else {
                IPtr<TPaddedGridRow> r = New<TPaddedGridRow>();
                r->Name = "乙" + std::to_string(i), r->Number = number, r->Amount = amount;
                kept.push_back(r);
            }
        }
    g.grid->BeginUpdate();
    for (const auto& r : kept) g.grid->Items().push_back(r.get());
    g.grid->LoadData();
    g.grid->EndUpdate();
    EXPECT_EQ(g.Footer(1), FormatFloat("0.00", numbers));
    EXPECT_EQ(g.Footer(2), "￥" + FormatFloat(",0.00", double(cents) / 100));
    g.grid->HeaderClick(1);
    double last = -1;
    for (int r = 0; r < g.grid->Model()->rowCount(); ++r) {
        const double shown = g.Text(r, 1).toDouble();
        ASSERT_LE(last, shown) << "row " << r;
        last = shown;
    }
    EXPECT_EQ(last, 100);
}

TEST_F(GridView, AMoneySumTakesTheClientsCurrencyPattern) {
    TGridOnHost g;
    g.Column("金额", "Amount")->GetFooterColumn()->SetSumType(smSum);
    g.grid->BuildColumns();
    TRows rows;
    rows.Add("a")->Amount = Currency::FromDouble(12345.6);
    rows.Add("b")->Amount = Currency::FromDouble(-0.1);
    g.Load(rows);
    EXPECT_EQ(g.Footer(0), "￥12,345.50");
    EXPECT_EQ(FormatFloat(kCurrencyPattern + std::string(";-") + kCurrencyPattern, -3.005), "-￥3.01");
}

TEST_F(GridView, AFooterValueOfTheViewWinsAndAnUnaddableValueIsSkipped) {
    TGridOnHost g;
    g.Column("名", "Name")->GetFooterColumn()->SetSumType(smSum);
    g.Column("数", "Number")->GetFooterColumn()->SetSumType(smSum);
    g.grid->Events().OnFooterValue = [](TVSTFooterColumn* f, TVariant& v, bool& handled) {
        if (f->Column->FieldName != "Number") return;
        v.VType = TVariant::Type::Int;
        v.I = 42;
        handled = true;
    };
    g.grid->BuildColumns();
    TRows rows;
    rows.Add("3");
    rows.Add("不是数");
    g.Load(rows);
    EXPECT_EQ(g.Footer(0), "3.00") << "the text that is no number is skipped (and logged)";
    EXPECT_EQ(g.Footer(1), "42.00");
}

TEST_F(GridView, ABooleanColumnShowsYesOrNo) {
    TGridOnHost g;
    g.Column("是否", "Flag")->DataKind = dkBoolean;
    g.grid->BuildColumns();
    TRows rows;
    for (const char* flag : {"1", "TRUE", "是", "0", "", "no"}) rows.Add("x")->Flag = flag;
    g.Load(rows);
    const char* expected[] = {"是", "是", "是", "否", "否", "否"};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(g.Text(r, 0), QString::fromUtf8(expected[r])) << r;
}

// A column is at least as wide as its caption and its texts (an identity
// number, "基本养老保险费"), never narrower than its layout says.
TEST_F(GridView, ColumnsFitTheirCaptionsAndTextsAndKeepTheirLayoutsWidth) {
    TGridOnHost g;
    g.Column("证件号码", "Name", 60);
    g.Column("基本养老保险费基本医疗保险费", "Number", 60);
    g.Column("工号", "Flag", 300);
    g.grid->BuildColumns();
    TRows rows;
    rows.Add("330203197001011001", 1)->Flag = "1";
    g.Load(rows);
    QHeaderView* header = g.grid->vstMain()->header();
    const QFontMetrics cells(g.grid->vstMain()->font()), captions(header->font());
    EXPECT_GT(header->sectionSize(0), cells.horizontalAdvance(QStringLiteral("330203197001011001")));
    EXPECT_GT(header->sectionSize(1), captions.horizontalAdvance(QStringLiteral("基本养老保险费基本医疗保险费")));
    EXPECT_EQ(header->sectionSize(2), 300) << "a wide column stays as wide";
}

TEST_F(GridView, OnlyTheLeadingRunOfFixedColumnsIsFixedAndItStaysPutWhenScrolling) {
    TGridOnHost g;
    for (int i = 0; i < 3; ++i) g.Column("c" + std::to_string(i), "Name", 300)->Fixed = i != 1;
    for (int i = 3; i < 8; ++i) g.Column("c" + std::to_string(i), "Name", 300);
    g.grid->BuildColumns();
    EXPECT_EQ(g.grid->MainViewer().FixedCount, 1);
    TRows rows;
    rows.Add("甲");
    g.Load(rows);
    g.Show();
    QTreeView* fixed = g.grid->vstMain()->findChild<QTreeView*>("vstFixed");
    ASSERT_TRUE(fixed);
    EXPECT_TRUE(fixed->isVisible());
    EXPECT_EQ(fixed->width(), 300);
    EXPECT_FALSE(fixed->isColumnHidden(0));
    EXPECT_TRUE(fixed->isColumnHidden(1));
    g.grid->vstMain()->horizontalScrollBar()->setValue(500);
    QApplication::processEvents();
    EXPECT_EQ(fixed->x(), g.grid->vstMain()->frameWidth()) << "the fixed column does not move";
    EXPECT_EQ(fixed->indexAt(QPoint(10, 5)).data().toString(), QStringLiteral("甲"));
}

// The cell painter keeps a look's font and its coloured palette from cell
// to cell: a grid painted before in another look, palette and selection
// paints as a grid that never was.
TEST_F(GridView, CellsPaintAsAFreshGridsWhateverTheGridPaintedBefore) {
    TRows rows;
    for (int i = 0; i < 6; ++i) rows.Add("职工" + std::to_string(i), i * 1.5);
    const auto setUp = [&rows](TGridOnHost& g) {
        g.Column("姓名", "Name", 120);
        g.Column("数", "Number", 120);
        g.grid->BuildColumns();
        g.Load(rows);
        g.Show();
    };
    const auto select = [](TGridOnHost& g, int row) {
        g.grid->vstMain()->setCurrentIndex(g.grid->Model()->index(row, 0));
    };
    const auto painted = [](TGridOnHost& g) {
        ProcessPostedEvents();
        return g.grid->vstMain()->viewport()->grab().toImage();
    };
    for (int style : {2, 3, 4}) {
        TGridOnHost before, fresh;
        setUp(before);
        select(before, 0);
        painted(before);  // the first look, row 0 selected
        QPalette other = before.grid->vstMain()->palette();
        other.setColor(QPalette::Text, Qt::red);
        other.setColor(QPalette::Base, Qt::yellow);
        before.grid->vstMain()->setPalette(other);
        painted(before);
        before.grid->SetStyle(style);
        select(before, 3);
        setUp(fresh);
        fresh.grid->vstMain()->setPalette(other);
        fresh.grid->SetStyle(style);
        select(fresh, 3);
        EXPECT_TRUE(painted(before) == painted(fresh)) << "look " << style;
    }
}

// A row the grid draws asks its texts at once where the view gives them
// so, and paints as the same texts asked cell by cell do; a column past the
// row's texts, and a cell asked outside a drawing, ask the cell's own.
TEST_F(GridView, ADrawnRowsTextsAreAskedAtOnceAndPaintAsCellByCell) {
    TRows rows;
    for (int i = 0; i < 60; ++i) rows.Add("行" + std::to_string(i), i);
    const auto text = [](TVSTItem item, int column) {
        return static_cast<TGridRow*>(item->GetObject())->Name + "·" + std::to_string(column);
    };
    int cellCalls = 0, rowCalls = 0;
    const auto setUp = [&](TGridOnHost& g) {
        for (const char* caption : {"甲", "乙", "丙"}) g.Column(caption, "Name", 120);
        g.grid->BuildColumns();
        g.grid->Events().SetOnGetText([&](TVSTItem, TVSTItem item, int, int column, std::string& t) {
            ++cellCalls;
            t = text(item, column);
        });
    };
    TGridOnHost byCell, byRow;
    setUp(byCell);
    setUp(byRow);
    byRow.grid->Events().SetOnGetRowTexts([&](TVSTItem, TVSTItem item, int, std::vector<std::string>& texts) {
        ++rowCalls;
        texts = {text(item, 0), text(item, 1)};  // the third column's asked of the cell
    });
    byCell.Load(rows);
    byRow.Load(rows);
    byCell.Show();
    byRow.Show();
    const auto painted = [](TGridOnHost& g) {
        ProcessPostedEvents();
        return g.grid->vstMain()->viewport()->grab().toImage();
    };
    const QImage cellByCell = painted(byCell);
    cellCalls = rowCalls = 0;
    const QImage rowAtOnce = painted(byRow);
    EXPECT_TRUE(cellByCell == rowAtOnce) << "the same texts paint the same";
    const int visibleRows = byRow.grid->vstMain()->viewport()->height() / byRow.grid->GetRowHeight();
    EXPECT_GE(rowCalls, visibleRows - 1);
    EXPECT_LE(rowCalls, visibleRows + 2) << "once a drawn row";
    EXPECT_EQ(cellCalls, rowCalls) << "only the column past the row's texts, once a row";
    cellCalls = rowCalls = 0;
    EXPECT_EQ(byRow.Text(4, 1).toStdString(), "行4·1");
    EXPECT_EQ(cellCalls, 1);
    EXPECT_EQ(rowCalls, 0) << "a cell asked outside a drawing asks its own";
}

TEST_F(GridView, EveryColumnHiddenGivesNoRowsNoHeaderAndNoFooterRow) {
    TGridOnHost g;
    g.Column("a", "Name")->Visible = false;
    g.grid->BuildColumns();
    TRows rows;
    rows.Add("x");
    g.grid->BeginUpdate();
    rows.Into(g.grid->Items());
    g.grid->EndUpdate();
    EXPECT_EQ(g.grid->Model()->rowCount(), 0);
    EXPECT_TRUE(g.grid->vstMain()->isHeaderHidden());
    EXPECT_EQ(g.grid->vstFooter()->model()->rowCount(), 0);
}

// A view opened and closed all day frees its grids whole: the rows' model,
// the footer's and the delegates go with the grid.
TEST_F(GridView, AGridFreesItsModelsAndDelegatesWithIt) {
    TGridOnHost g;
    g.Column("名", "Name")->GetFooterColumn()->SetSumType(smCount);
    g.grid->BuildColumns();
    const QPointer<QAbstractItemModel> rows = g.grid->vstMain()->model(), footer = g.grid->vstFooter()->model();
    const QPointer<QAbstractItemDelegate> cells = g.grid->vstMain()->itemDelegate(),
                                          sums = g.grid->vstFooter()->itemDelegate();
    ASSERT_TRUE(rows && footer && cells && sums);
    g.grid.reset();
    EXPECT_FALSE(rows);
    EXPECT_FALSE(footer);
    EXPECT_FALSE(cells);
    EXPECT_FALSE(sums);
}

TEST_F(GridView, AnEmptyListGivesNoRowsAndAnUncheckedSelectAllBox) {
    TGridOnHost g;
    g.grid->Options().SetShowCheckBox(true);
    g.grid->Options().SetShowSelectAll(true);
    g.Column("", "", 30);
    g.Column("名", "Name")->GetFooterColumn()->SetSumType(smCount);
    g.grid->BuildColumns();
    g.grid->SetSelectAllChecked(true);
    g.Load(TRows{});
    EXPECT_EQ(g.grid->Model()->rowCount(), 0);
    EXPECT_FALSE(g.grid->Frame()->chkSelectAll()->isChecked());
    EXPECT_EQ(g.Footer(0), "--");
    EXPECT_EQ(g.Footer(1), "0");
}

TEST_F(GridView, TheContentHeightCountsAFlatGridsRowsAndATreesExpandedRows) {
    TGridOnHost g;
    g.Column("名", "Name");
    g.grid->BuildColumns();
    TRows rows;
    for (const char* name : {"a", "b", "c"}) rows.Add(name);
    g.Load(rows);
    g.grid->Frame()->UpdateScrollBars();
    const int row = g.grid->Frame()->NodeHeight() + 2;  // a row and its lines
    EXPECT_EQ(g.grid->Frame()->ContentHeight(), 3 * row) << "a flat grid";
    // Tree mode: the first root row has two children, counted once it is expanded.
    g.grid->Events().SetOnInitNode([](TVSTItem, TVSTItem&, int level, int index, bool& children) {
        children = level == 0 && index == 0;
    });
    g.grid->Events().SetOnInitChildren([](TVSTItem, TVSTItem, int& count) { count = 2; });
    g.Load(rows);
    g.grid->Frame()->UpdateScrollBars();
    EXPECT_EQ(g.grid->Frame()->ContentHeight(), 3 * row) << "collapsed";
    g.grid->vstMain()->expand(g.grid->Model()->RootIndex(0));
    g.grid->Frame()->UpdateScrollBars();
    EXPECT_EQ(g.grid->Frame()->ContentHeight(), 5 * row) << "expanded";
}

class GridSort : public ViewTest {
protected:
    TGridOnHost g;
    TRows rows;
    void SetUp() override {
        ViewTest::SetUp();
        g.Column("", "", 30);
        g.Column("名", "Name")->SortType = stText;
        g.Column("数", "Number")->SortType = stNumeric;
        g.Column("不排", "Number")->SortType = stNone;
        g.grid->BuildColumns();
        rows.Add("b", 2);
        rows.Add("C", 10);
        rows.Add("a", -1);
        g.Load(rows);
    }
    QString Column(int c) const {
        QStringList out;
        for (int r = 0; r < g.grid->Model()->rowCount(); ++r) out << g.Text(r, c);
        return out.join(",");
    }
};

TEST_F(GridSort, AHeaderClickReordersTheRowsNotTheItemsAndASecondClickDescends) {
    const TVSTItemList before = g.grid->Items();
    g.grid->HeaderClick(2);
    EXPECT_EQ(Column(2), "-1,2,10") << "numbers as numbers";
    EXPECT_EQ(g.grid->Items(), before) << "the item list keeps its order";
    g.grid->HeaderClick(2);
    EXPECT_EQ(Column(2), "10,2,-1");
    std::string field;
    bool ascending = true;
    EXPECT_EQ(g.grid->GetDataSetAndColInfo(field, ascending), 0);
    EXPECT_EQ(field, "Number");
    EXPECT_FALSE(ascending);
    g.grid->HeaderClick(1);
    EXPECT_EQ(Column(1), "a,b,C") << "text without case";
}

TEST_F(GridSort, SortType3AndTheCheckBoxColumnNeverSort) {
    g.grid->HeaderClick(3);
    EXPECT_EQ(Column(1), "b,C,a");
    g.grid->Options().SetShowCheckBox(true);
    g.grid->Columns().GetItem(0)->FieldName = "Number";
    g.grid->HeaderClick(0);
    EXPECT_EQ(Column(1), "b,C,a");
    EXPECT_EQ(g.grid->MainViewer().SortField, "");
}

TEST_F(GridSort, AViewThatOrdersItsItemsGetsOnSort) {
    TVSTColumn* asked = nullptr;
    bool direction = true;
    g.grid->Events().OnSort = [&](TVSTColumn* c, bool ascending) {
        asked = c;
        direction = ascending;
        std::reverse(g.grid->Items().begin(), g.grid->Items().end());
        g.grid->LoadData();
    };
    g.grid->HeaderClick(1);
    EXPECT_EQ(asked, g.grid->Columns().GetItem(1));
    EXPECT_TRUE(direction);
    EXPECT_EQ(Column(1), "a,C,b");
}

TEST_F(GridSort, CheckBoxesFollowTheSelectionAndCtrlAChecksAll) {
    EXPECT_TRUE(g.grid->GetCheckedItems().empty()) << "no check boxes";
    g.grid->Options().SetShowCheckBox(true);
    g.grid->Options().SetShowSelectAll(true);
    g.Show();
    QTest::keyClick(g.grid->vstMain(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(g.grid->GetCheckedItems().size(), 3u);
    EXPECT_EQ(g.grid->GetSelectedItems().size(), 3u);
    EXPECT_TRUE(g.grid->Frame()->chkSelectAll()->isChecked());
    g.grid->Model()->setData(g.grid->Model()->RootIndex(1), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(g.grid->GetCheckedItems(), (TVSTItemList{rows.Rows[0].get(), rows.Rows[2].get()}));
    EXPECT_EQ(g.grid->GetSelectedItems().size(), 2u) << "an unchecked row is unselected";
    EXPECT_FALSE(g.grid->Frame()->chkSelectAll()->isChecked());
    g.grid->Options().SetShowCheckBox(false);
    EXPECT_TRUE(g.grid->GetCheckedItems().empty()) << "checked before, but check boxes are off";
}

TEST_F(GridSort, IteratorAndBookmarkMoveTheFocus) {
    g.Show();
    TVSTIteator& it = g.grid->Iterator();
    it.First();
    EXPECT_EQ(it.GetCurrentItem(), rows.Rows[0].get());
    EXPECT_TRUE(it.Next());
    EXPECT_FALSE(it.Next()) << "the last row: none follows";
    EXPECT_FALSE(it.Next()) << "and no move";
    EXPECT_EQ(it.GetCurrentItem(), rows.Rows[2].get());
    EXPECT_EQ(g.grid->GetBookmark(), "Bookmark");
    it.First();
    g.grid->GotoBookmark();
    EXPECT_EQ(g.grid->GetFocusedItem(), rows.Rows[2].get());
}

TEST_F(GridView, CaptionsAreFoundWithCaseAndAutoSizeByNameWithout) {
    TGridOnHost g;
    g.Column("Name", "XM", 80);
    g.Column("Amount", "SRE", 90);
    EXPECT_EQ(g.grid->Columns().IndexOfCaption("name"), -1);
    EXPECT_EQ(g.grid->Columns().IndexOfCaption("Amount"), 1);
    g.grid->BuildColumns();
    g.Show();
    g.grid->SetAutoSizeColumnByName("sre");
    EXPECT_EQ(g.grid->vstMain()->header()->sectionResizeMode(1), QHeaderView::Stretch);
    EXPECT_EQ(g.grid->Columns().GetItem(0)->Width, 80);
}

TEST_F(GridView, ACaptionWiderThanItsColumnKeepsItsStartAndEndsInAnEllipsis) {
    TGridOnHost g;
    g.Column("基本养老保险费", "JBYLAOBXF", 60)->Alignment = vaRight;
    g.Column("收入", "SRE", 100);
    g.grid->BuildColumns();
    g.Show();
    // Fitted to its caption at the load; the clerk narrows it.
    g.grid->vstMain()->header()->resizeSection(0, 60);
    const QString cut = g.grid->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_TRUE(cut.startsWith(QStringLiteral("基本"))) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_EQ(g.grid->Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("收入"));
    g.grid->vstMain()->header()->resizeSection(0, 200);
    EXPECT_EQ(g.grid->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("基本养老保险费"));
}

TEST_F(GridView, AClickOnAnEditableCellOfAnEditableGridOpensItsEditor) {
    TGridOnHost g;
    g.Column("名", "Name")->Editable = true;
    g.grid->BuildColumns();
    TRows rows;
    rows.Add("张三");
    g.Load(rows);
    g.Show();
    int clicks = 0;
    g.grid->Events().SetOnClick([&](TVSTItem item, int level) {
        EXPECT_EQ(item, rows.Rows[0].get());
        EXPECT_EQ(level, 0);
        ++clicks;
    });
    const QModelIndex cell = g.grid->Model()->RootIndex(0, 0);
    const QPoint at = g.grid->vstMain()->visualRect(cell).center();
    QTest::mouseClick(g.grid->vstMain()->viewport(), Qt::LeftButton, {}, at);
    ProcessPostedEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(g.grid->vstMain()->IsEditing()) << "the grid is not editable";
    g.grid->SetEditable(true);
    QTest::mouseClick(g.grid->vstMain()->viewport(), Qt::LeftButton, {}, at);
    ProcessPostedEvents();
    EXPECT_TRUE(g.grid->vstMain()->IsEditing());
    EXPECT_TRUE(g.grid->EndEdit());
    EXPECT_FALSE(g.grid->vstMain()->IsEditing());
}

// The overlay of fixed columns takes the tree's columns, header and look
// when a column becomes fixed after loads with none fixed, and goes again.
TEST_F(GridView, AColumnFixedAfterLoadsWithNoneFixedShowsWithTheTreesLook) {
    TGridOnHost g;
    for (int i = 0; i < 4; ++i) g.Column("c" + std::to_string(i), "Name", 200);
    g.grid->BuildColumns();
    TRows rows;
    rows.Add("甲");
    rows.Add("乙");
    g.Load(rows);
    g.grid->SetStyle(4);
    g.Load(rows);
    g.Show();
    QTreeView* fixed = g.grid->vstMain()->findChild<QTreeView*>("vstFixed");
    EXPECT_TRUE(!fixed || !fixed->isVisible()) << "nothing fixed shows no overlay";
    g.grid->Columns().GetItem(0)->Fixed = true;
    g.grid->BuildColumns();
    g.Load(rows);
    ProcessPostedEvents();
    fixed = g.grid->vstMain()->findChild<QTreeView*>("vstFixed");
    ASSERT_TRUE(fixed);
    EXPECT_TRUE(fixed->isVisible());
    EXPECT_EQ(fixed->width(), 200);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(fixed->isColumnHidden(i)) << i;
    EXPECT_EQ(fixed->header()->styleSheet(), g.grid->vstMain()->header()->styleSheet());
    EXPECT_EQ(fixed->header()->font(), g.grid->vstMain()->header()->font());
    EXPECT_EQ(fixed->header()->height(), g.grid->vstMain()->header()->height());
    EXPECT_EQ(fixed->styleSheet(), g.grid->vstMain()->styleSheet());
    EXPECT_EQ(fixed->indexAt(QPoint(10, 5)).data().toString(), QStringLiteral("甲"));
    g.grid->Columns().GetItem(0)->Fixed = false;
    g.grid->BuildColumns();
    EXPECT_FALSE(fixed->isVisible());
}

// A column first fixed after the grid was set up, loaded and shown (its
// look, row and footer heights, check boxes and selection changed before)
// shows as the grid that had it fixed from the start, and its overlay
// answers clicks, double-clicks, check-box presses and header sorts alike.
TEST_F(GridView, AColumnFixedAfterTheGridWasSetUpShowsAndAnswersAsOneFixedBefore) {
    TRows rows;
    for (int i = 0; i < 30; ++i) rows.Add("职工" + std::to_string(29 - i), i * 10.5)->Flag = i % 3 ? "甲" : "乙";
    struct TSetUp {
        TGridOnHost g;
        std::vector<std::string> clicks;
        explicit TSetUp(bool fixedFirst, const TRows& rows) {
            g.grid->Options().SetShowCheckBox(true);
            g.Column("", "", 40)->Fixed = fixedFirst;
            TVSTColumn* name = g.Column("姓名", "Name", 120);
            name->Fixed = fixedFirst;
            name->SetSortType(stText);
            g.Column("数", "Number", 110)->SetAlignment(vaRight);
            for (int i = 0; i < 6; ++i) g.Column("标记" + std::to_string(i), "Flag", 150);
            g.grid->Columns().GetItem(2)->GetFooterColumn()->SetSumType(smSum);
            g.grid->Events().SetOnClick([this](TVSTItem item, int) { clicks.push_back("click " + Name(item)); });
            g.grid->Events().SetOnDblClick([this](TVSTItem item, int) { clicks.push_back("double " + Name(item)); });
            g.grid->BuildColumns();
            g.grid->SetStyle(4);
            g.grid->SetRowHeight(26);
            g.grid->SetFooterHeight(30);
            g.grid->Colors().SetHeaderColor(0xE8E0D0);
            g.Load(rows);
            g.Show();
            if (!fixedFirst) {
                for (int i : {0, 1}) g.grid->Columns().GetItem(i)->Fixed = true;
                g.grid->BuildColumns();
                g.Load(rows);
                ProcessPostedEvents();
            }
            g.grid->vstMain()->selectionModel()->select(
                g.grid->Model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        static std::string Name(TVSTItem item) { return item ? static_cast<TGridRow*>(item->GetObject())->Name : "-"; }
        QTreeView* Fixed() const { return g.grid->vstMain()->findChild<QTreeView*>("vstFixed"); }
        QImage Picture() {
            ProcessPostedEvents();
            return g.grid->Frame()->grab().toImage();
        }
    };
    TSetUp before(true, rows), after(false, rows);
    ASSERT_TRUE(before.Fixed() && after.Fixed());
    EXPECT_EQ(before.g.grid->MainViewer().FixedCount, 2);
    EXPECT_EQ(after.g.grid->MainViewer().FixedCount, 2);
    EXPECT_TRUE(after.Fixed()->isVisible());
    EXPECT_EQ(after.Fixed()->geometry(), before.Fixed()->geometry());
    EXPECT_EQ(after.Fixed()->selectionMode(), after.g.grid->vstMain()->selectionMode());
    EXPECT_TRUE(after.Picture() == before.Picture()) << "the same picture, pixel for pixel";
    // Scrolled sideways and down: the overlay stays and follows the rows.
    for (TSetUp* s : {&before, &after}) {
        s->g.grid->Frame()->RangeBar2()->setValue(300);
        s->g.grid->Frame()->RangeBar1()->setValue(5 * 26);
    }
    EXPECT_TRUE(after.Picture() == before.Picture()) << "scrolled";
    for (TSetUp* s : {&before, &after}) {
        QWidget* overlay = s->Fixed()->viewport();
        const QPoint name(60, s->Fixed()->visualRect(s->g.grid->Model()->index(5, 1)).center().y());
        QTest::mouseClick(overlay, Qt::LeftButton, {}, name);
        QTest::mouseDClick(overlay, Qt::LeftButton, {}, name);
        const QPoint box(20, s->Fixed()->visualRect(s->g.grid->Model()->index(7, 0)).center().y());
        QTest::mouseClick(overlay, Qt::LeftButton, {}, box);
        emit s->Fixed()->header()->sectionClicked(1);  // the name column's caption, on the overlay
        ProcessPostedEvents();
    }
    EXPECT_EQ(after.clicks, before.clicks);
    EXPECT_EQ(after.g.grid->GetCheckedItems(), before.g.grid->GetCheckedItems());
    std::vector<std::string> checked;
    for (TVSTItem i : after.g.grid->GetCheckedItems()) checked.push_back(TSetUp::Name(i));
    EXPECT_EQ(checked, (std::vector<std::string>{"职工22", "职工24"}))
        << "the clicked row, and the row whose box was pressed with the selection kept";
    EXPECT_EQ(after.clicks, (std::vector<std::string>{"click 职工24", "double 职工24"}));
    EXPECT_EQ(after.g.grid->MainViewer().SortColumn, 1);
    EXPECT_EQ(after.g.Text(0, 1), before.g.Text(0, 1));
    EXPECT_EQ(after.g.Text(0, 1), QStringLiteral("职工0"));
    EXPECT_TRUE(after.Picture() == before.Picture()) << "after the clicks and the sort";
}

// The overlay shares the main tree's selection: it selects as the main
// tree does, also where the view chose single selection before fixing.
TEST_F(GridView, AFixedColumnSelectsAsTheMainTreeDoes) {
    TGridOnHost g;
    g.grid->vstMain()->setSelectionMode(QAbstractItemView::SingleSelection);
    g.Column("姓名", "Name", 120)->Fixed = true;
    g.Column("数", "Number", 120);
    g.grid->BuildColumns();
    TRows rows;
    for (int i = 0; i < 4; ++i) rows.Add("职工" + std::to_string(i));
    g.Load(rows);
    g.Show();
    QTreeView* fixed = g.grid->vstMain()->findChild<QTreeView*>("vstFixed");
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->selectionMode(), QAbstractItemView::SingleSelection);
    for (int row : {0, 2}) {
        const QPoint at(10, fixed->visualRect(g.grid->Model()->index(row, 0)).center().y());
        QTest::mouseClick(fixed->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    }
    EXPECT_EQ(g.grid->GetSelectedItems().size(), 1u) << "one row selected, as the main tree allows";
}

// The painter draws a plain cell's text itself (one layout instead of the
// style's three) and its grid lines as fills: the grid's picture is the
// style's and the pen's, pixel for pixel, in
// every look, selected or not, left, right and centred, elided or not,
// with a column's own font, a view's own text colour, a fixed column, the
// footer and check boxes (the cells the style still draws).
TEST_F(GridView, CellsTheGridDrawsItselfLookAsTheStyleDrawsThem) {
    TRows rows;
    for (int i = 0; i < 8; ++i) {
        TGridRow* r = rows.Add(i % 3 ? "职工" + std::to_string(i) : "", i * 1234.5);
        r->Flag = i % 2 ? "一个放不下这一格的很长很长的名称" : "短";
        r->Day = i % 4 ? "2026-12-31" : "2026-12-31 至 2027-12-31 的很长的期间";
    }
    struct Case {
        int style;
        bool checkBoxes;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, false}, Case{4, false}, Case{1, true}, Case{4, true}}) {
        TGridOnHost g;
        if (c.checkBoxes) g.grid->Options().SetShowCheckBox(true);
        g.Column("姓名", "Name", 120)->Fixed = true;
        g.Column("数", "Number", 110)->SetAlignment(vaRight);
        g.Column("日", "Day", 110)->SetAlignment(vaCenter);
        TVSTColumn* narrow = g.Column("长名称", "Flag", 60);
        narrow->FitsTexts = false;
        narrow->Editable = true;
        TVSTColumn* narrowRight = g.Column("右", "Flag", 70);
        narrowRight->FitsTexts = false;
        narrowRight->SetAlignment(vaRight);
        g.grid->Columns().GetItem(2)->FitsTexts = false;
        g.Column("宽", "Flag", 400)->GetFont().setBold(true);
        g.Column("空", "Missing", 80);
        g.grid->Columns().GetItem(1)->GetFooterColumn()->SetSumType(smSum);
        g.grid->Columns().GetItem(0)->GetFooterColumn()->SetSumType(smCount);
        g.grid->Events().SetOnPaintText([](TVSTItem item, int column, QStyleOptionViewItem& o) {
            if (item && column == 2) o.palette.setColor(QPalette::Text, Qt::darkGreen);
        });
        g.grid->BuildColumns();
        if (c.style > 1) g.grid->SetStyle(c.style);
        g.grid->SetEditable(c.style == 3);
        g.Load(rows);
        g.Show();
        g.grid->vstMain()->selectionModel()->select(
            g.grid->Model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        g.grid->vstMain()->selectionModel()->select(
            g.grid->Model()->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        EXPECT_EQ(PixelsApartFromTheStyle(g), 0) << "look " << c.style << (c.checkBoxes ? " with check boxes" : "");
    }
}

TEST_F(GridView, TextsDrawnAgainAtOtherPlacesInOtherRoomsAndFontsLookAsTheStyleDrawsThem) {
    // The grid keeps the texts it laid out: the same few texts in every row,
    // in columns of other widths, alignments and fonts, scrolled by whole rows
    // and by a few pixels, and after the look's font changed.
    const char* const kTexts[] = {"甲", "乙公司", "一个放不下这一格的很长很长的名称", "12,345.50"};
    TRows rows;
    for (int i = 0; i < 60; ++i) {
        TGridRow* r = rows.Add(kTexts[i % 4], 0);
        r->Flag = kTexts[(i + 1) % 4];
    }
    TGridOnHost g;
    g.Column("名", "Name", 120);
    g.Column("窄", "Name", 50)->FitsTexts = false;
    g.Column("右", "Flag", 90)->SetAlignment(vaRight);
    g.grid->Columns().GetItem(2)->FitsTexts = false;
    g.Column("中", "Name", 200)->SetAlignment(vaCenter);
    g.Column("粗", "Name", 120)->GetFont().setBold(true);  // as the first but in bold
    g.grid->BuildColumns();
    g.Load(rows);
    g.Show();
    const auto sameAsStyled = [&g](const std::string& when) {
        EXPECT_EQ(PixelsApartFromTheStyle(g), 0) << when;
    };
    QScrollBar* bar = g.grid->vstMain()->verticalScrollBar();
    for (int style : {1, 4}) {
        if (style > 1) g.grid->SetStyle(style);
        for (int offset : {0, 7, 33, 200, 3}) {
            bar->setValue(offset);
            sameAsStyled("look " + std::to_string(style) + " scrolled " + std::to_string(offset));
        }
    }
}

TEST_F(GridView, ANilHostIsRefused) {
    try {
        TVSTGridViewer grid(nullptr);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "AParent can not nil!");
    }
}

}  // namespace
}  // namespace kv::test
