// The home page's cell model, the cell painting with its hit-testing, and
// what the cells run when clicked.
#include <QImage>
#include <QPainter>

#include "ShellTestEnv.h"
#include "f_FlowCellPainter.h"
#include "f_MainViewCell.h"
#include "f_MainViewData.h"
#include "f_MenuManagerIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using namespace kv::appmain;

std::vector<std::string> FunctionsRun() {
    std::vector<std::string> codes;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == "Platform.CallFunction") codes.push_back(r.Text.substr(0, r.Text.find('|')));
    return codes;
}

// Paints the cell into an image of the size; the image.
QImage Painted(IFlowCell* cell, QSize size, bool wide = false) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    TFlowCellPainter(cell, false, wide).Paint(p, image.rect());
    return image;
}

TEST(HomeCellModel, DefaultsAndTheListsBounds) {
    IPtr<IFlowCell> cell = NewFlowCell();
    ASSERT_TRUE(cell->GetSubItems());
    EXPECT_EQ(cell->GetSubItems()->Count(), 0);
    EXPECT_TRUE(cell->GetFramed());
    EXPECT_TRUE(cell->GetHandCursor());
    EXPECT_TRUE(cell->GetAutoRefresh());
    IPtr<ISubList> list = cell->GetSubItems();
    EXPECT_FALSE(list->Items(0)) << "empty list";
    IPtr<ISubElement> e = NewSubElement();
    EXPECT_TRUE(e->GetVisible());
    EXPECT_EQ(e->GetFontColor(), 0xC2C2C2u);
    EXPECT_EQ(e->GetFontSize(), 9);
    EXPECT_EQ(e->GetFontStyle(), 0);
    EXPECT_TRUE(e->GetHoverFrame());
    list->Add(e.get());
    EXPECT_TRUE(list->Items(0));
    EXPECT_FALSE(list->Items(-1));
    EXPECT_FALSE(list->Items(list->Count()));
    for (auto [set, kept] : {std::pair{0, 9}, {8, 9}, {12, 12}}) {
        e->SetFontSize(uint8_t(set));
        EXPECT_EQ(e->GetFontSize(), kept) << set;
    }
}

class HomeCells : public ShellTest {};

TEST_F(HomeCells, BusinessCellsRunTheirFunctionFromAnywhereInTheCell) {
    // The sub-application's own code is not the menus' prefix: a cell runs
    // the menu item of its table.
    ASSERT_TRUE(InitSubApp(0, 0));
    ASSERT_EQ(GetMenuManager()->InitMenus("00"), 0);
    const std::string code = GetGlobalSubAppInfo()->GetCode();
    GetGlobalSubAppInfo()->SetCode("57");
    TIntegratedDeclareCell declare;
    declare.resize(300, 120);
    Painted(declare.Cell(), declare.size());
    for (QPoint at : {QPoint(10, 10), QPoint(150, 60), QPoint(290, 110)}) declare.ClickAt(at);
    EXPECT_EQ(FunctionsRun(), std::vector<std::string>(3, "M9300-06-01-00-00"));
    kvhost::ClearUIRecords();
    TDeductionCollectionCell deduction;
    TNonResidentDeclareCell nonResident;
    TClassifiedDeclareCell classified;
    for (TFlowGridCell* cell : std::initializer_list<TFlowGridCell*>{&deduction, &nonResident, &classified}) {
        cell->resize(300, 120);
        Painted(cell->Cell(), cell->size());
        cell->ClickAt(QPoint(150, 60));
    }
    EXPECT_EQ(FunctionsRun(), (std::vector<std::string>{"M9300-08-00-00-00", "M9300-09-01-00-00", "M9300-05-01-00-00"}));
    kvhost::ClearUIRecords();
    TTitleCell title;
    TPlainCell plain;
    title.ClickAt(QPoint(5, 5));
    plain.ClickAt(QPoint(5, 5));
    EXPECT_TRUE(FunctionsRun().empty()) << "title and spacer cells do nothing";
    GetGlobalSubAppInfo()->SetCode(code);
}

TEST_F(HomeCells, ThePaymentCellFollowsThePaymentType) {
    ASSERT_TRUE(InitSubApp(0, 0));  // the settings of this suite's installation, not an earlier one's
    ASSERT_EQ(GetMenuManager()->InitMenus("00"), 0);
    TPayTaxCell pay;
    kvhost::ClearUIRecords();
    GetGlobalSysConfig()->SetPayType(1);
    pay.ClickAt(QPoint(5, 5));
    GetGlobalSysConfig()->SetPayType(0);
    pay.ClickAt(QPoint(5, 5));
    std::string menuCode;
    ASSERT_TRUE(GetMenuManager()->GetPayTaxFuncCode(menuCode));
    EXPECT_EQ(FunctionsRun(), (std::vector<std::string>{"M9300-20-00-00-00", menuCode}));
}

TEST_F(HomeCells, TheCountProviderFillsOnlyLinesOneAndTwo) {
    std::string text = "unchanged";
    StaffCountText(0, "%d人未报送", text);
    EXPECT_EQ(text, "unchanged");
    StaffCountText(3, "%d人未报送", text);
    EXPECT_EQ(text, "unchanged");
    StaffCountText(2, "%d人未报送", text);
    EXPECT_EQ(text, "0人未报送") << "an empty register";
}

TEST_F(HomeCells, WideGridsDrawVerticalLinesAtTenPoints) {
    IPtr<ISubElement> e = NewSubElement();
    e->SetFontSize(14);
    IPtr<IFlowCell> cell = NewFlowCell();
    EXPECT_EQ(TFlowCellPainter(cell.get(), false, true).ElementFont(*e, false).pixelSize(), 13);
    EXPECT_EQ(TFlowCellPainter(cell.get(), false, false).ElementFont(*e, false).pixelSize(), 19);
    EXPECT_EQ(TFlowCellPainter(cell.get(), false, true).ElementFont(*e, true).pixelSize(), 15) << "horizontal: 11";
}

TEST_F(HomeCells, AnIconBelowTheContentStopsTheLinesAndCannotBeClicked) {
    IPtr<IFlowCell> cell = NewFlowCell();
    cell->SetCaption("人员信息采集");
    int clicked = 0;
    std::vector<IPtr<ISubElement>> lines;
    for (int i = 0; i < 5; ++i) {
        IPtr<ISubElement> e = NewSubElement();
        e->SetText("第" + std::to_string(i) + "行说明文字");
        e->SetOnDrawIcon([](QPainter&, bool, QRect&) {});
        e->SetOnClick([&](QWidget*) { ++clicked; });
        e->SetPaintedRect(QRect(0, 0, 5, 5));
        cell->GetSubItems()->Add(e.get());
        lines.push_back(e);
    }
    Painted(cell.get(), QSize(300, 90));
    // The content is 90 - 16 high: the caption and three lines fit, the
    // fourth line's icon would reach below it.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(lines[size_t(i)]->GetPaintedRect().isEmpty()) << i;
    EXPECT_TRUE(lines[3]->GetPaintedRect().isEmpty()) << "a line whose icon would reach below the content is cleared";
    EXPECT_TRUE(lines[4]->GetPaintedRect().isEmpty()) << "nor can the lines after it, not painted either";
    const QRect first = lines[0]->GetPaintedRect();
    TFlowCellMouse::Click(*cell, first.center(), nullptr);
    EXPECT_EQ(clicked, 1);
    TFlowCellMouse::Click(*cell, QPoint(2, 2), nullptr);
    EXPECT_EQ(clicked, 1) << "outside every painted line";
}

TEST_F(HomeCells, AnUnframedCellIsInsetOnlyAtTheSides) {
    EXPECT_EQ(TFlowCellPainter::ContentRect(QRect(0, 0, 100, 50), false), QRect(8, 4, 84, 42));
    EXPECT_EQ(TFlowCellPainter::ContentRect(QRect(0, 0, 100, 50), true), QRect(8, 8, 84, 34));
    const QFontMetrics m(TFlowCellPainter::CaptionFont());
    EXPECT_TRUE(TFlowCellPainter::Wrap("常用功能", m, 3).empty()) << "narrower than a character";
    EXPECT_EQ(TFlowCellPainter::Wrap("常用功能", m, m.horizontalAdvance("常用") + 1).size(), 2u);
}

TEST_F(HomeCells, TheHoverFrameFollowsTheMouse) {
    IPtr<IFlowCell> cell = NewFlowCell();
    cell->SetHandCursor(false);
    IPtr<ISubElement> e = NewSubElement();
    e->SetPaintedRect(QRect(10, 10, 40, 12));
    cell->GetSubItems()->Add(e.get());
    bool hand = false;
    EXPECT_TRUE(TFlowCellMouse::Move(*cell, QPoint(20, 15), hand));
    EXPECT_TRUE(e->GetHovered());
    EXPECT_TRUE(hand);
    EXPECT_FALSE(TFlowCellMouse::Move(*cell, QPoint(21, 15), hand)) << "no change inside";
    EXPECT_TRUE(TFlowCellMouse::Move(*cell, QPoint(80, 40), hand));
    EXPECT_FALSE(e->GetHovered());
    EXPECT_FALSE(hand);
}

}  // namespace
}  // namespace kv::test
