#include "f_FrmReturnMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_GuideButton.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_StepArrow.h"
#include "f_ViewGridKit.h"

namespace kv {
namespace {

constexpr int kPaddingLeft = 20, kPaddingTop = 16, kPaddingRight = 20, kSplitterWidth = 46, kButtonHeight = 38;
constexpr const char* kIncomeCaptions[] = {"所得项目名称", "填写状态", "填写人数", "收入合计", "应纳税额", "应补（退）税额", "操作"};
constexpr const char* kScheduleCaptions[] = {"附表名称", "填写状态", "填写人数", "操作"};

}  // namespace

Qt::Alignment TFrmReturnMgr::RightFrom(int column, int first) {
    return column >= first ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
}

QLabel* TFrmReturnMgr::TitleRow(QWidget* parent, QLabel*& month, const char* text, QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    month = new QLabel(parent);
    month->setFont(KitFont(16, true));
    auto* title = new QLabel(QString::fromUtf8(text), parent);
    title->setFont(KitFont(16));
    row->addWidget(month);
    row->addSpacing(12);
    row->addWidget(title);
    row->addStretch(1);
    layout->addLayout(row);
    return title;
}

TFrmReturnMgr::TFrmReturnMgr(const TReturnFormLook& look) : look_(look) {
    setObjectName(look.ObjectName);
    setWindowTitle(QString::fromUtf8(look.Caption));
    SetModuleCode(look.ModuleCode);
}

void TFrmReturnMgr::Build(QWidget* filingPage) {
    ApplyFormLook(this, clWhite);
    pnlTop = new QWidget(this);
    pnlTop->setObjectName("pnlTop");
    pnlTop->setFixedHeight(kPaddingTop + kButtonHeight);
    static const char* const names[] = {"btnTXBB", "btnTXFB", "btnSBBBS"};
    for (int i = 0; i < TReturnMainLogic::kSteps; ++i) {
        buttons_[i] = new TGuideButton(pnlTop);
        buttons_[i]->setObjectName(names[i]);
        connect(buttons_[i], &TGuideButton::clicked, this, [this, i] {
            MainLogic().ClickStep(i + 1);
            ShowAll();
        });
        if (i < 2) splitters_[i] = new TStepArrow(pnlTop);
    }
    pages_ = new QStackedWidget(this);
    pages_->addWidget(BuildSteps());
    pages_->addWidget(filingPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTop);
    layout->addWidget(pages_, 1);
}

QWidget* TFrmReturnMgr::BuildSteps() {
    auto* pnlMain = new QStackedWidget;
    pnlMain->setObjectName("pnlMain");
    // Step 1: the income kinds.
    auto* pnlFLSDMain = new QWidget;
    pnlFLSDMain->setObjectName("pnlFLSDMain");
    auto* main = new QVBoxLayout(pnlFLSDMain);
    main->setContentsMargins(20, 12, 20, 16);
    TitleRow(pnlFLSDMain, lblSDYF, look_.Caption, main);
    TCellsModel::TCells income;
    income.Columns = TReturnMainLogic::kIncomeColumns;
    income.Rows = [this] { return int(MainLogic().IncomeRows().size()); };
    income.Text = [this](int row, int column) {
        const std::string text = MainLogic().IncomeCell(row, column);
        return column == 0 && MainLogic().IncomeRows()[row].Level > 0 ? "    " + text : text;
    };
    income.Foreground = [this](int row, int column) { return MainLogic().IncomeColor(row, column); };
    // The operation texts are centred, as the hit test of their words reckons.
    income.Align = [](int column) {
        return column == 6 ? Qt::AlignCenter : column >= 2 ? RightFrom(column, 2) : RightFrom(column, 99);
    };
    income.Header = [](int section) { return QString::fromUtf8(kIncomeCaptions[section]); };
    incomeModel_ = new TCellsModel(income, this);
    const int incomeWidths[] = {look_.IncomeNameWidth, 80, 80, 100, 100, 120, 120};
    VSTFLSDGrid = NewViewGrid(pnlFLSDMain, "VSTFLSDGrid", incomeModel_, incomeWidths, 7, this);
    main->addWidget(VSTFLSDGrid, 1);
    // Step 2: the schedules.
    auto* pnlFLSDFB = new QWidget;
    pnlFLSDFB->setObjectName("pnlFLSDFB");
    auto* fb = new QVBoxLayout(pnlFLSDFB);
    fb->setContentsMargins(20, 12, 20, 16);
    TitleRow(pnlFLSDFB, lblSDYF2, "其他附表", fb);
    TCellsModel::TCells schedules;
    schedules.Columns = TReturnMainLogic::kScheduleColumns;
    schedules.Rows = [this] { return int(MainLogic().ScheduleRows().size()); };
    schedules.Text = [this](int row, int column) { return MainLogic().ScheduleCell(row, column); };
    schedules.Foreground = [this](int row, int column) { return MainLogic().ScheduleColor(row, column); };
    schedules.Align = [](int column) {
        return column == 2 ? Qt::AlignRight | Qt::AlignVCenter : column == 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    };
    schedules.Header = [](int section) { return QString::fromUtf8(kScheduleCaptions[section]); };
    scheduleModel_ = new TCellsModel(schedules, this);
    const int scheduleWidths[] = {look_.ScheduleNameWidth, 150, 150, 150};
    VSTFLSDFBGrd = NewViewGrid(pnlFLSDFB, "VSTFLSDFBGrd", scheduleModel_, scheduleWidths, 4, this);
    fb->addWidget(VSTFLSDFBGrd, 1);
    pnlMain->addWidget(pnlFLSDMain);
    pnlMain->addWidget(pnlFLSDFB);
    return pnlMain;
}

void TFrmReturnMgr::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    ArrangeButtons();
    MainLogic().Show();
    LogicShown();
    ShowAll();
}

bool TFrmReturnMgr::ViewMessage(TViewMessageEvent& message) {
    if (!MainLogic().ViewMessage(message.Msg, message.WParam)) return Tfrm_CustomedViewer::ViewMessage(message);
    ShowAll();
    return true;
}

void TFrmReturnMgr::resizeEvent(QResizeEvent* e) {
    Tfrm_CustomedViewer::resizeEvent(e);
    ArrangeButtons();
}

std::string TFrmReturnMgr::OperationWord(const QModelIndex& index, const QPoint& pos) const {
    const QString text = index.data().toString();
    const QFontMetrics m(VSTFLSDGrid->font());
    const QRect cell = VSTFLSDGrid->visualRect(index);
    const QString first = text.section("  ", 0, 0);
    return TReturnMainLogic::OperationWordAt(text.toStdString(), pos.x(), cell.left(), cell.width(),
                                             m.horizontalAdvance(text), m.horizontalAdvance(first),
                                             m.horizontalAdvance("  "));
}

bool TFrmReturnMgr::eventFilter(QObject* watched, QEvent* e) {
    const auto incomeLink = [this](const QModelIndex& index, const QPoint& pos) {
        if (MainLogic().IncomeRows()[index.row()].IsCategory) return false;
        return index.column() == 0 || (index.column() == 6 && !OperationWord(index, pos).empty());
    };
    WatchGridPointer(VSTFLSDGrid, watched, e, incomeLink, [this](const QPoint& pos) {
        const QModelIndex index = VSTFLSDGrid->indexAt(pos);
        if (!index.isValid()) return;
        MainLogic().ClickIncome(index.row(), index.column(), index.column() == 6 ? OperationWord(index, pos) : "");
        ShowAll();
    });
    const auto scheduleLink = [](const QModelIndex& index, const QPoint&) {
        return index.column() == 0 || index.column() == 3;
    };
    WatchGridPointer(VSTFLSDFBGrd, watched, e, scheduleLink, [this](const QPoint& pos) {
        const QModelIndex index = VSTFLSDFBGrd->indexAt(pos);
        if (!index.isValid()) return;
        MainLogic().ClickSchedule(index.row(), index.column());
        ShowAll();
    });
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

void TFrmReturnMgr::ArrangeButtons() {
    const int width = TReturnMainLogic::StepWidth(pnlTop->width(), kPaddingLeft, kPaddingRight, 2 * kSplitterWidth);
    int x = kPaddingLeft;
    for (int i = 0; i < TReturnMainLogic::kSteps; ++i) {
        const int w = i == 2 ? pnlTop->width() - kPaddingRight - x : width;
        buttons_[i]->setGeometry(x, kPaddingTop, w, kButtonHeight);
        x += w;
        if (i < 2) {
            splitters_[i]->setGeometry(x, kPaddingTop, kSplitterWidth, kButtonHeight);
            x += kSplitterWidth;
        }
    }
}

void TFrmReturnMgr::ShowAll() {
    TReturnMainLogic& logic = MainLogic();
    for (int i = 0; i < TReturnMainLogic::kSteps; ++i) {
        const TReturnStepButton& b = logic.Buttons()[i];
        buttons_[i]->SetGuideStyleIndex(b.StyleIndex);
        buttons_[i]->SetText(Q(b.Text));
        buttons_[i]->SetTextEx(Q(b.Hint));
        buttons_[i]->SetDown(b.Down);
        buttons_[i]->setVisible(b.Visible);
    }
    splitters_[1]->setVisible(logic.Buttons()[2].Visible);
    lblSDYF->setText(Q(logic.MonthText()));
    lblSDYF2->setText(Q(logic.MonthText()));
    incomeModel_->Reset();
    scheduleModel_->Reset();
    auto* steps = static_cast<QStackedWidget*>(pages_->widget(0));
    steps->setCurrentIndex(logic.DownStep() == 2 ? 1 : 0);
    pages_->setCurrentIndex(logic.DownStep() == 3 ? 1 : 0);
    ShowFilingPage();
}

}  // namespace kv
