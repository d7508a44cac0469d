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

#include "f_FLSDEditPictures.h"
#include "f_FLSDPublic.h"
#include "f_FLSDViewManager.h"
#include "f_FrmFeedbackWaiting.h"
#include "f_GuideButton.h"
#include "f_KitFont.h"
#include "f_PopMenuControl.h"
#include "f_ViewGridKit.h"
#include "f_frmInvitationConfirmation.h"

namespace kv {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kPaddingLeft = 20, kPaddingTop = 16, kPaddingRight = 20, kSplitterWidth = 46, kButtonHeight = 38;
constexpr int kIncomeWidths[] = {493, 80, 80, 100, 100, 120, 120};
constexpr const char* kIncomeCaptions[] = {"所得项目名称", "填写状态", "填写人数", "收入合计", "应纳税额", "应补（退）税额", "操作"};
constexpr int kScheduleWidths[] = {463, 150, 150, 150};
constexpr const char* kScheduleCaptions[] = {"附表名称", "填写状态", "填写人数", "操作"};
constexpr int kEntryWidths[] = {240, 98, 98, 98, 120, 98};
constexpr const char* kEntryCaptions[] = {"报表名称", "申报人数", "收入合计", "应纳税额", "应补（退）税额", "是否可申报"};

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
    setWindowTitle(QString::fromUtf8(TFLSDMainLogic::kCaption));
    SetModuleCode("frmFLSDMgr");
    new TFLSDEditPictures(this);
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
    pages_->addWidget(BuildFilingStep());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTop);
    layout->addWidget(pages_, 1);
    tmrFK.setSingleShot(true);
    tmrFK.setInterval(1000);
    connect(&tmrFK, &QTimer::timeout, this, [this] {
        filing_.TimerFired();
        ShowAll();
    });
}

QWidget* TFrmFLSDMgr::BuildSteps() {
    auto* pnlMain = new QStackedWidget;
    pnlMain->setObjectName("pnlMain");
    // Step 1: the income kinds.
    auto* pnlFLSDMain = new QWidget;
    pnlFLSDMain->setObjectName("pnlFLSDMain");
    auto* main = new QVBoxLayout(pnlFLSDMain);
    main->setContentsMargins(20, 12, 20, 16);
    Title(pnlFLSDMain, lblSDYF, "非居民代扣代缴申报", main);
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

QWidget* TFrmFLSDMgr::BuildFilingStep() {
    auto* pnlSent = new QWidget;
    pnlSent->setObjectName("pnlSent");
    auto* layout = new QVBoxLayout(pnlSent);
    layout->setContentsMargins(20, 12, 20, 10);
    Title(pnlSent, lbl_NY, "申报表报送", layout);
    auto* pnl_Operater = new QHBoxLayout;
    const auto status = [&](const char* caption, QLabel*& value) {
        auto* box = new QVBoxLayout;
        auto* label = new QLabel(QString::fromUtf8(caption), pnlSent);
        label->setFont(KitFont(12));
        value = new QLabel(pnlSent);
        value->setFont(KitFont(14, true));
        box->addWidget(label);
        box->addWidget(value);
        pnl_Operater->addLayout(box);
        pnl_Operater->addSpacing(40);
    };
    status("申报类型", lblSBLX);
    status("申报状态", lblStatus);
    connect(lblStatus, &QLabel::linkActivated, this, [this] { filing_.lblStatusClick(); });
    lblUpdate = new QLabel(QStringLiteral("<a href='#'>(更新)</a>"), pnlSent);
    lblUpdate->setObjectName("lblUpdate");
    connect(lblUpdate, &QLabel::linkActivated, this, [this] {
        filing_.lblUpdateClick();
        ShowAll();
    });
    pnl_Operater->addWidget(lblUpdate);
    pnl_Operater->addStretch(1);
    pnlOperaterRight = new QWidget(pnlSent);
    pnlOperaterRight->setObjectName("pnlOperaterRight");
    operations_ = new QHBoxLayout(pnlOperaterRight);
    operations_->setContentsMargins(0, 0, 0, 0);
    operations_->setSpacing(12);
    pnl_Operater->addWidget(pnlOperaterRight);
    layout->addLayout(pnl_Operater);
    TCellsModel::TCells entries;
    entries.Columns = TFLSDSendLogic::kTreeColumns;
    entries.Rows = [this] { return int(filing_.Rows().size()); };
    entries.Text = [this](int row, int column) {
        const std::string text = filing_.CellText(row, column);
        return column == 0 ? std::string(size_t(filing_.Rows()[row].Level) * 4, ' ') + text : text;
    };
    entries.Align = [](int column) { return column >= 1 && column <= 4 ? RightFrom(1, 1) : RightFrom(0, 1); };
    entries.Header = [](int section) { return QString::fromUtf8(kEntryCaptions[section]); };
    entryModel_ = new TCellsModel(entries, this);
    entryGrid_ = NewViewGrid(pnlSent, "VSTEntry", entryModel_, kEntryWidths, 6, this);
    layout->addWidget(entryGrid_, 1);
    auto* pnlStreamInfo = new QLabel(QStringLiteral("<a href='#'>导出结果</a>"), pnlSent);
    pnlStreamInfo->setObjectName("pnlStreamInfo");
    pnlStreamInfo->setAlignment(Qt::AlignRight);
    connect(pnlStreamInfo, &QLabel::linkActivated, this, [this] { filing_.pnlStreamInfoClick(); });
    layout->addWidget(pnlStreamInfo);
    mmoInfo = new QPlainTextEdit(pnlSent);
    mmoInfo->setObjectName("mmoInfo");
    mmoInfo->setReadOnly(true);
    mmoInfo->setFont(KitFont(12));
    mmoInfo->setStyleSheet("QPlainTextEdit { background: #F4F6F9; border: 1px solid #F4F6F9; }");
    mmoInfo->setFixedHeight(120);
    layout->addWidget(mmoInfo);
    return pnlSent;
}

void TFrmFLSDMgr::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    ArrangeButtons();
    logic_.Show();
    filing_.Reset();
    ShowAll();
}

void TFrmFLSDMgr::EnterFilingStep() {
    filing_.Enter();
    ShowFilingStep();
    tmrFK.start();
}

void TFrmFLSDMgr::RebuildFilingStep() {
    filing_.Init(false);
    ShowFilingStep();
}

void TFrmFLSDMgr::ShowInvitations(IInvitationList* list, const std::string& time) {
    TVSTItemList persons;
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (IPtr<IBusinessObject> p = list->GetItem(i)) persons.push_back(p.get());
    ShowInvitationConfirmation(TFLSDSendLogic::kReportCode, persons, time);
}

int TFrmFLSDMgr::WaitForFeedback(const std::string& serialNumber) { return ShowFeedbackWaiting(serialNumber, "获取反馈"); }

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
    const auto entryLink = [](const QModelIndex& index, const QPoint&) { return index.column() == 0; };
    WatchGridPointer(entryGrid_, watched, e, entryLink, [this](const QPoint& pos) {
        const QModelIndex index = entryGrid_->indexAt(pos);
        if (index.isValid() && index.column() == 0) filing_.ClickEntry(index.row());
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
    if (logic_.DownStep() == 3) ShowFilingStep();
}

void TFrmFLSDMgr::ShowFilingStep() {
    lbl_NY->setText(Q(filing_.MonthText()));
    lblSBLX->setText(Q(filing_.TypeText()));
    lblSBLX->setStyleSheet(QString("color: %1;").arg(ToQColor(filing_.TypeColor()).name()));
    // A failed filing's state opens its feedback.
    lblStatus->setText(filing_.StatusLink() ? QString("<a href='#'>%1</a>").arg(Q(filing_.StatusText()).toHtmlEscaped())
                                            : Q(filing_.StatusText()));
    lblStatus->setStyleSheet(QString("color: %1;").arg(ToQColor(filing_.StatusColor()).name()));
    lblUpdate->setVisible(filing_.UpdateVisible());
    while (QLayoutItem* item = operations_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const TFLSDSendButton& b : filing_.Buttons()) {
        if (b.Tag < 0) {
            auto* pop = new TPopControl(pnlOperaterRight);
            pop->setObjectName("btnExport");
            pop->SetText(Q(b.Caption));
            pop->setFixedSize(120, 32);
            for (const auto& [caption, command] : {std::pair{"标准表样", TFLSDSendLogic::kExportStandard},
                                                   std::pair{"大厅申报表样", TFLSDSendLogic::kExportHall}}) {
                auto entry = std::make_unique<TPopRec>();
                entry->Caption = caption;
                entry->Command = command;
                pop->AddItem(std::move(entry));
            }
            pop->OnPopSelect = [this](QObject*, PPopRec entry) {
                if (entry) filing_.Export(entry->Command);
                ShowAll();
            };
            operations_->addWidget(pop);
            continue;
        }
        auto* button = new QPushButton(Q(b.Caption), pnlOperaterRight);
        button->setFixedSize(88, 32);
        button->setEnabled(b.Enabled);
        button->setStyleSheet("QPushButton:disabled { color: #BBBBBB; }");
        button->setCursor(Qt::PointingHandCursor);
        const int tag = b.Tag;
        connect(button, &QPushButton::clicked, this, [this, tag] {
            filing_.Operation(tag);
            ShowAll();
        });
        operations_->addWidget(button);
    }
    entryModel_->Reset();
    mmoInfo->setPlainText(Q(filing_.MemoText()));
    mmoInfo->setVisible(!filing_.Memo().empty());
}

}  // namespace kv
