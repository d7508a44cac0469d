#include "f_FrmFLSDMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_FLSDPublic.h"
#include "f_BaseFuncsIntf.h"
#include "f_FLSDListPictures.h"
#include "f_FLSDViewManager.h"
#include "f_FrmFLSDSent.h"
#include "f_GuideButton.h"
#include "f_KitFont.h"
#include "f_ViewGridKit.h"

namespace kv {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kPaddingLeft = 20, kPaddingTop = 16, kPaddingRight = 20, kSplitterWidth = 46, kButtonHeight = 38;
constexpr int kIncomeWidths[] = {455, 80, 80, 100, 100, 120, 120};
constexpr const char* kIncomeCaptions[] = {"所得项目名称", "填写状态", "填写人数", "收入合计", "应纳税额", "应补（退）税额", "操作"};
constexpr int kScheduleWidths[] = {425, 150, 150, 150};
constexpr const char* kScheduleCaptions[] = {"附表名称", "填写状态", "填写人数", "操作"};

// The arrow between two guide buttons.
class TStepArrow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ToQColor(0xC8C8C8), 2));
        const QPointF c = QRectF(rect()).center();
        p.drawPolyline(QPolygonF({c + QPointF(-4, -8), c + QPointF(4, 0), c + QPointF(-4, 8)}));
    }
};

Qt::Alignment RightFrom(int column, int first) { return column >= first ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter; }

QLabel* Title(QWidget* parent, QLabel*& month, const char* text, QVBoxLayout* layout) {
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

TWindowHandle ShowFLSDMgr(QWidget*, const std::string&) {
    TLogScope trace("ShowFLSDMgr");
    try {
        return HandleOf(new TFrmFLSDMgr);
    } catch (const std::exception& e) {
        LogError(std::string("[ShowFLSDMgr]:") + e.what());
        return -1;
    }
}

const bool kRegistered = (RegisterFLSDEntryRoutine("ShowFLSDMgr", &ShowFLSDMgr), true);

}  // namespace

TFrmFLSDMgr::TFrmFLSDMgr() {
    setObjectName("TFrmFLSDMgr");
    new TFLSDListPictures(this);  // the host's screenshots of the lists and editors
    setWindowTitle(QString::fromUtf8(TFLSDMainLogic::kCaption));
    SetModuleCode("frmFLSDMgr");
    ApplyFormLook(this, clWhite);
    pnlTop = new QWidget(this);
    pnlTop->setObjectName("pnlTop");
    pnlTop->setFixedHeight(kPaddingTop + kButtonHeight);
    static const char* const names[] = {"btnTXBB", "btnTXFB", "btnSBBBS"};
    for (int i = 0; i < TFLSDMainLogic::kSteps; ++i) {
        buttons_[i] = new TGuideButton(pnlTop);
        buttons_[i]->setObjectName(names[i]);
        connect(buttons_[i], &TGuideButton::clicked, this, [this, i] {
            logic_.ClickStep(i + 1);
            ShowAll();
        });
        if (i < 2) splitters_[i] = new TStepArrow(pnlTop);
    }
    pages_ = new QStackedWidget(this);
    pages_->addWidget(BuildSteps());
    pnlSent = new QWidget;
    pnlSent->setObjectName("pnlSent");
    pages_->addWidget(pnlSent);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTop);
    layout->addWidget(pages_, 1);
}

QWidget* TFrmFLSDMgr::BuildSteps() {
    auto* pnlMain = new QStackedWidget;
    pnlMain->setObjectName("pnlMain");
    // Step 1: the income kinds.
    auto* pnlFLSDMain = new QWidget;
    pnlFLSDMain->setObjectName("pnlFLSDMain");
    auto* main = new QVBoxLayout(pnlFLSDMain);
    main->setContentsMargins(20, 12, 20, 16);
    Title(pnlFLSDMain, lblSDYF, "一般分类所得代扣代缴申报", main);
    TCellsModel::TCells income;
    income.Columns = TFLSDMainLogic::kIncomeColumns;
    income.Rows = [this] { return int(logic_.IncomeRows().size()); };
    income.Text = [this](int row, int column) {
        const std::string text = logic_.IncomeCell(row, column);
        return column == 0 && logic_.IncomeRows()[row].Level > 0 ? "    " + text : text;
    };
    income.Foreground = [this](int row, int column) { return logic_.IncomeColor(row, column); };
    // The operation texts are centred, as the hit test of their words reckons.
    income.Align = [](int column) {
        return column == 6 ? Qt::AlignCenter : column >= 2 ? RightFrom(column, 2) : RightFrom(column, 99);
    };
    income.Header = [](int section) { return QString::fromUtf8(kIncomeCaptions[section]); };
    incomeModel_ = new TCellsModel(income, this);
    VSTFLSDGrid = NewViewGrid(pnlFLSDMain, "VSTFLSDGrid", incomeModel_, kIncomeWidths, 7, this);
    main->addWidget(VSTFLSDGrid, 1);
    // Step 2: the schedules.
    auto* pnlFLSDFB = new QWidget;
    pnlFLSDFB->setObjectName("pnlFLSDFB");
    auto* fb = new QVBoxLayout(pnlFLSDFB);
    fb->setContentsMargins(20, 12, 20, 16);
    Title(pnlFLSDFB, lblSDYF2, "其他附表", fb);
    TCellsModel::TCells schedules;
    schedules.Columns = TFLSDMainLogic::kScheduleColumns;
    schedules.Rows = [this] { return int(logic_.ScheduleRows().size()); };
    schedules.Text = [this](int row, int column) {
        const std::string text = logic_.ScheduleCell(row, column);
        return text;
    };
    schedules.Foreground = [this](int row, int column) { return logic_.ScheduleColor(row, column); };
    schedules.Align = [](int column) {
        return column == 2 ? Qt::AlignRight | Qt::AlignVCenter : column == 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    };
    schedules.Header = [](int section) { return QString::fromUtf8(kScheduleCaptions[section]); };
    scheduleModel_ = new TCellsModel(schedules, this);
    VSTFLSDFBGrd = NewViewGrid(pnlFLSDFB, "VSTFLSDFBGrd", scheduleModel_, kScheduleWidths, 4, this);
    fb->addWidget(VSTFLSDFBGrd, 1);
    pnlMain->addWidget(pnlFLSDMain);
    pnlMain->addWidget(pnlFLSDFB);
    return pnlMain;
}

void TFrmFLSDMgr::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    ArrangeButtons();
    logic_.Show();
    ShowAll();
}

void TFrmFLSDMgr::EnterFilingStep() {
    pages_->setCurrentIndex(1);
    std::string params;
    GetBaseFuncs()->SetParamValue(params, "Handle", std::to_string(HandleOf(this)));
    DockFLSDSent(pnlSent, params, sent_);
    if (sent_ && !pnlSent->layout()) {
        auto* fill = new QVBoxLayout(pnlSent);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(sent_);
    }
}

bool TFrmFLSDMgr::ViewMessage(TViewMessageEvent& message) {
    if (!logic_.ViewMessage(message.Msg, message.WParam)) return Tfrm_CustomedViewer::ViewMessage(message);
    ShowAll();
    return true;
}

void TFrmFLSDMgr::resizeEvent(QResizeEvent* e) {
    Tfrm_CustomedViewer::resizeEvent(e);
    ArrangeButtons();
}

std::string TFrmFLSDMgr::OperationWord(const QModelIndex& index, const QPoint& pos) const {
    const QString text = index.data().toString();
    const QFontMetrics m(VSTFLSDGrid->font());
    const QRect cell = VSTFLSDGrid->visualRect(index);
    const QString first = text.section("  ", 0, 0);
    return TFLSDMainLogic::OperationWordAt(text.toStdString(), pos.x(), cell.left(), cell.width(),
                                          m.horizontalAdvance(text), m.horizontalAdvance(first),
                                          m.horizontalAdvance("  "));
}

bool TFrmFLSDMgr::eventFilter(QObject* watched, QEvent* e) {
    const auto incomeLink = [this](const QModelIndex& index, const QPoint& pos) {
        if (logic_.IncomeRows()[index.row()].IsCategory) return false;
        return index.column() == 0 || (index.column() == 6 && !OperationWord(index, pos).empty());
    };
    WatchGridPointer(VSTFLSDGrid, watched, e, incomeLink, [this](const QPoint& pos) {
        const QModelIndex index = VSTFLSDGrid->indexAt(pos);
        if (!index.isValid()) return;
        logic_.ClickIncome(index.row(), index.column(), index.column() == 6 ? OperationWord(index, pos) : "");
        ShowAll();
    });
    const auto scheduleLink = [](const QModelIndex& index, const QPoint&) {
        return index.column() == 0 || index.column() == 3;
    };
    WatchGridPointer(VSTFLSDFBGrd, watched, e, scheduleLink, [this](const QPoint& pos) {
        const QModelIndex index = VSTFLSDFBGrd->indexAt(pos);
        if (!index.isValid()) return;
        logic_.ClickSchedule(index.row(), index.column());
        ShowAll();
    });
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

void TFrmFLSDMgr::ArrangeButtons() {
    const int width = TFLSDMainLogic::StepWidth(pnlTop->width(), kPaddingLeft, kPaddingRight, 2 * kSplitterWidth);
    int x = kPaddingLeft;
    for (int i = 0; i < TFLSDMainLogic::kSteps; ++i) {
        const int w = i == 2 ? pnlTop->width() - kPaddingRight - x : width;
        buttons_[i]->setGeometry(x, kPaddingTop, w, kButtonHeight);
        x += w;
        if (i < 2) {
            splitters_[i]->setGeometry(x, kPaddingTop, kSplitterWidth, kButtonHeight);
            x += kSplitterWidth;
        }
    }
}

void TFrmFLSDMgr::ShowAll() {
    for (int i = 0; i < TFLSDMainLogic::kSteps; ++i) {
        const TFLSDStepButton& b = logic_.Buttons()[i];
        buttons_[i]->SetGuideStyleIndex(b.StyleIndex);
        buttons_[i]->SetText(Q(b.Text));
        buttons_[i]->SetTextEx(Q(b.Hint));
        buttons_[i]->SetDown(b.Down);
        buttons_[i]->setVisible(b.Visible);
    }
    splitters_[1]->setVisible(logic_.Buttons()[2].Visible);
    lblSDYF->setText(Q(logic_.MonthText()));
    lblSDYF2->setText(Q(logic_.MonthText()));
    incomeModel_->Reset();
    scheduleModel_->Reset();
    auto* steps = static_cast<QStackedWidget*>(pages_->widget(0));
    steps->setCurrentIndex(logic_.DownStep() == 2 ? 1 : 0);
    pages_->setCurrentIndex(logic_.DownStep() == 3 ? 1 : 0);
}

}  // namespace kv
