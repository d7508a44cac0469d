#include "f_FrmFLSDSent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_BaseFuncsIntf.h"
#include "f_CallerWindow.h"
#include "f_FrmFeedbackWaiting.h"
#include "f_GripSplitter.h"
#include "f_KitFont.h"
#include "f_PopMenuControl.h"
#include "f_QtText.h"
#include "f_ViewGridKit.h"
#include "f_frmInvitationConfirmation.h"

namespace kv {
namespace {

constexpr int kWidths[] = {460, 80, 110, 110, 110, 115, 88};
constexpr const char* kCaptions[] = {"报表名称", "申报人数", "收入合计", "应纳税额", "已缴税额", "应补（退）税额", "是否可申报"};

// The value label under its caption; trailing, when given, follows the
// value 4 pixels to its right.
QLabel* Labelled(QWidget* parent, QHBoxLayout* row, const char* caption, const char* name,
                 QWidget* trailing = nullptr) {
    auto* box = new QVBoxLayout;
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setFont(KitFont(12));
    auto* value = new QLabel(parent);
    value->setObjectName(name);
    value->setFont(KitFont(14, true));
    box->addWidget(label);
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(value);
    if (trailing) line->addWidget(trailing);
    line->addStretch(1);
    box->addLayout(line);
    row->addLayout(box);
    row->addSpacing(40);
    return value;
}

// The log's share of the area while it holds lines: 40 % less 12 pixels.
int LogHeight(int area) { return std::max(0, area * 4 / 10 - 12); }

}  // namespace

void DockFLSDSent(QWidget* parent, const std::string& params, Tfrm_FLSDSent*& sent) {
    TLogScope trace("DockFLSDSent");
    try {
        if (sent) {
            sent->ShowAgain();
            return;
        }
        sent = new Tfrm_FLSDSent(parent);
        sent->SetMainWindow(CallerWindowOf(params, "Handle"));
        sent->setGeometry(0, 0, parent ? parent->width() : 800, parent ? parent->height() : 600);
        sent->show();
    } catch (const std::exception& e) {
        LogError(std::string("[DockFLSDSent]:") + e.what());
    }
}

Tfrm_FLSDSent::Tfrm_FLSDSent(QWidget* parent) : Tfrm_CustomedViewer(parent) {
    setObjectName("Tfrm_FLSDSent");
    setWindowTitle(QString::fromUtf8(TFLSDSendLogic::kCaption));
    SetModuleCode("frm_FLSDSent");
    ApplyFormLook(this, clWhite);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 10);
    auto* pnlTopBar = new QHBoxLayout;
    lbl_NY = new QLabel(this);
    lbl_NY->setObjectName("lbl_NY");
    lbl_NY->setFont(KitFont(16, true));
    auto* lblBBInfo = new QLabel(QStringLiteral("申报表报送"), this);
    lblBBInfo->setFont(KitFont(16));
    pnlTopBar->addWidget(lbl_NY);
    pnlTopBar->addSpacing(12);
    pnlTopBar->addWidget(lblBBInfo);
    pnlTopBar->addStretch(1);
    layout->addLayout(pnlTopBar);
    auto* pnlStatus = new QHBoxLayout;
    lblSblx = Labelled(this, pnlStatus, "申报类型", "lblSblx");
    lblUpdate = new QLabel(QStringLiteral("<a href='#'>(更新)</a>"), this);
    lblUpdate->setObjectName("lblUpdate");
    lblUpdate->setFont(KitFont(12));
    lblUpdate->hide();
    connect(lblUpdate, &QLabel::linkActivated, this, [this] { Run(&TFLSDSendLogic::lblUpdateClick); });
    lblSbzt = Labelled(this, pnlStatus, "申报状态", "lblSbzt", lblUpdate);
    connect(lblSbzt, &QLabel::linkActivated, this, [this] { logic_.lblSbztClick(); });
    pnlStatus->addStretch(1);
    pnlUpdate = new QWidget(this);
    pnlUpdate->setObjectName("pnlUpdate");
    buttons_ = new QHBoxLayout(pnlUpdate);
    buttons_->setContentsMargins(0, 0, 20, 0);
    buttons_->setSpacing(10);
    pnlStatus->addWidget(pnlUpdate);
    layout->addLayout(pnlStatus);
    TCellsModel::TCells cells;
    cells.Columns = TFLSDSendLogic::kTreeColumns;
    cells.Rows = [this] { return int(logic_.Rows().size()); };
    cells.Text = [this](int row, int column) {
        const std::string text = logic_.CellText(row, column);
        return column == 0 ? std::string(size_t(logic_.Rows()[row].Level) * 4, ' ') + text : text;
    };
    cells.Foreground = [this](int row, int column) { return logic_.CellColor(row, column); };
    cells.Align = [](int column) {
        return column >= 1 && column <= 5 ? Qt::AlignRight | Qt::AlignVCenter
               : column == 6             ? Qt::AlignCenter
                                         : Qt::AlignLeft | Qt::AlignVCenter;
    };
    cells.Header = [](int section) { return QString::fromUtf8(kCaptions[section]); };
    model_ = new TCellsModel(cells, this);
    // The area: the tree over the log, the splitter between them.
    splBottom = new TGripSplitter(Qt::Vertical, this);
    splBottom->setObjectName("splBottom");
    splBottom->setChildrenCollapsible(false);
    splBottom->setHandleWidth(8);
    layout->addWidget(splBottom, 1);
    VSTFLSDGrid = NewViewGrid(splBottom, "VSTFLSDGrid", model_, kWidths, TFLSDSendLogic::kTreeColumns, this);
    splBottom->addWidget(VSTFLSDGrid);
    splBottom->setStretchFactor(0, 1);
    pnlLogInfo = new QWidget(splBottom);
    pnlLogInfo->setObjectName("pnlLogInfo");
    auto* log = new QVBoxLayout(pnlLogInfo);
    log->setContentsMargins(0, 0, 0, 0);
    log->setSpacing(4);
    pnlStreamInfo = new QLabel(QStringLiteral("<a href='#'>导出结果</a>"), pnlLogInfo);
    pnlStreamInfo->setObjectName("pnlStreamInfo");
    pnlStreamInfo->setAlignment(Qt::AlignRight);
    connect(pnlStreamInfo, &QLabel::linkActivated, this, [this] { logic_.pnlStreamInfoClick(); });
    log->addWidget(pnlStreamInfo);
    mmoJyjg = new QPlainTextEdit(pnlLogInfo);
    mmoJyjg->setObjectName("mmoJyjg");
    mmoJyjg->setReadOnly(true);
    mmoJyjg->setFont(KitFont(12));
    // The border is the log's background colour until the mouse is over it.
    mmoJyjg->setAttribute(Qt::WA_Hover);
    mmoJyjg->setStyleSheet("QPlainTextEdit { background: #F4F6F9; border: 1px solid #F4F6F9; }"
                           "QPlainTextEdit:hover { border: 1px solid #4285F4; }");
    log->addWidget(mmoJyjg, 1);
    splBottom->addWidget(pnlLogInfo);
    splBottom->setStretchFactor(1, 0);
    FitLog();
    tmrInit.setSingleShot(true);
    tmrInit.setInterval(1);
    connect(&tmrInit, &QTimer::timeout, this, [this] {
        logic_.InitTimer();
        ShowAll();
    });
    tmrVerify.setSingleShot(true);
    tmrVerify.setInterval(10);
    connect(&tmrVerify, &QTimer::timeout, this, [this] { logic_.VerifyTimer(); });
}

void Tfrm_FLSDSent::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    logic_.FormShow();
    ShowAll();
}

bool Tfrm_FLSDSent::ViewMessage(TViewMessageEvent& message) {
    const bool handled = Tfrm_CustomedViewer::ViewMessage(message);
    if (message.Msg != TFLSDSendLogic::kMsgDataChanged) return handled;
    logic_.DataChanged(message.WParam, message.LParam);
    return true;
}

void Tfrm_FLSDSent::PostToMain(uint32_t msg, intptr_t wparam) {
    if (main_) PostViewMessage(main_, msg, wparam);
}

void Tfrm_FLSDSent::ShowInvitations(IInvitationList* list, const std::string& time) {
    TVSTItemList persons;
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (IPtr<IBusinessObject> p = list->GetItem(i)) persons.push_back(p.get());
    ShowInvitationConfirmation(TFLSDSendLogic::kReportCode, persons, time);
}

int Tfrm_FLSDSent::WaitForFeedback(const std::string& serialNumber) { return ShowFeedbackWaiting(serialNumber, ""); }

void Tfrm_FLSDSent::Run(void (TFLSDSendLogic::*action)()) {
    (logic_.*action)();
    ShowAll();
}

bool Tfrm_FLSDSent::eventFilter(QObject* watched, QEvent* e) {
    const auto link = [this](const QModelIndex& index, const QPoint&) {
        return index.column() == 0 && logic_.IsLink(index.row());
    };
    WatchGridPointer(VSTFLSDGrid, watched, e, link, [this](const QPoint& pos) {
        const QModelIndex index = VSTFLSDGrid->indexAt(pos);
        if (index.isValid() && index.column() == 0) logic_.ClickRow(index.row(), HandleOf(main_ ? main_.data() : this));
    });
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

void Tfrm_FLSDSent::ShowAll() {
    lbl_NY->setText(Q(logic_.MonthText()));
    lblSblx->setText(Q(logic_.TypeText()));
    lblSblx->setStyleSheet(QString("color: %1;").arg(ToQColor(logic_.TypeColor()).name()));
    // A failed filing's state opens its feedback.
    lblSbzt->setText(logic_.StatusLink() ? QString("<a href='#'>%1</a>").arg(Q(logic_.StatusText()).toHtmlEscaped())
                                         : Q(logic_.StatusText()));
    lblSbzt->setStyleSheet(QString("color: %1;").arg(ToQColor(logic_.StatusColor()).name()));
    lblUpdate->setVisible(logic_.UpdateVisible());
    while (QLayoutItem* item = buttons_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    static const std::map<int, const char*> kNames = {{daDeclare, "btnSent"},      {daRevokeAmend, "btnCancel"},
                                                      {daStartAmend, "btnUpdate"}, {daCancel, "btnDelete"},
                                                      {daFeedback, "btnFeedback"}};
    static const std::map<int, void (TFLSDSendLogic::*)()> kActions = {
        {daDeclare, &TFLSDSendLogic::btnSentClick},     {daRevokeAmend, &TFLSDSendLogic::btnCancelClick},
        {daStartAmend, &TFLSDSendLogic::btnUpdateClick}, {daCancel, &TFLSDSendLogic::btnDeleteClick},
        {daFeedback, &TFLSDSendLogic::btnFeedbackClick}};
    for (const TFLSDSendButton& b : logic_.Buttons()) {
        if (b.Tag < 0) {
            auto* pop = new TPopControl(pnlUpdate);
            pop->setObjectName("ppGenerateReport");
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
                if (entry) logic_.ExportSelect(entry->Command);
                ShowAll();
            };
            buttons_->addWidget(pop);
            continue;
        }
        auto* button = new QPushButton(Q(b.Caption), pnlUpdate);
        button->setObjectName(kNames.at(b.Tag));
        button->setFixedSize(88, 32);
        button->setEnabled(b.Enabled);
        button->setStyleSheet("QPushButton:disabled { color: #BBBBBB; }");
        button->setCursor(Qt::PointingHandCursor);
        const auto action = kActions.at(b.Tag);
        connect(button, &QPushButton::clicked, this, [this, action] { Run(action); });
        buttons_->addWidget(button);
    }
    model_->Reset();
    ShowLog();
}

void Tfrm_FLSDSent::ShowLog() {
    const bool empty = logic_.Memo().empty();
    mmoJyjg->setPlainText(Q(logic_.MemoText()));
    mmoJyjg->setVerticalScrollBarPolicy(empty ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    mmoJyjg->verticalScrollBar()->setValue(mmoJyjg->verticalScrollBar()->maximum());
    if (empty == logCollapsed_) return;
    logCollapsed_ = empty;
    FitLog();
}

void Tfrm_FLSDSent::FitLog() {
    const int area = splBottom->height() > 0 ? splBottom->height() : height();
    const int total = std::max(0, area - splBottom->handleWidth());
    // Without lines only the link to the exported files shows, and there is
    // no splitter to drag.
    const int link = pnlStreamInfo->sizeHint().height();
    mmoJyjg->setVisible(!logCollapsed_);
    if (QSplitterHandle* handle = splBottom->handle(1)) handle->setEnabled(!logCollapsed_);
    if (logCollapsed_) {
        pnlLogInfo->setFixedHeight(link);
        splBottom->setSizes({std::max(0, total - link), link});
        return;
    }
    pnlLogInfo->setMinimumHeight(link + 48);
    pnlLogInfo->setMaximumHeight(QWIDGETSIZE_MAX);
    const int wanted = std::max(link + 48, LogHeight(area));
    splBottom->setSizes({std::max(0, total - wanted), wanted});
}

void Tfrm_FLSDSent::FormResize() {
    Tfrm_CustomedViewer::FormResize();
    if (!logCollapsed_) FitLog();
}

}  // namespace kv
