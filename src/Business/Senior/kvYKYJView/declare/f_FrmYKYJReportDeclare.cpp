#include "f_FrmYKYJReportDeclare.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "f_FrmFeedbackWaiting.h"
#include "f_GripSplitter.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_PlatformManagerIntf.h"
#include "f_PopMenuControl.h"
#include "f_QtText.h"
#include "f_ShareDataIntf.h"
#include "f_VSTPublic.h"
#include "f_VarConstIntf.h"
#include "f_YKYJMainViewLogic.h"
#include "f_YKYJViewManager.h"
#include "f_frmInvitationConfirmation.h"

namespace kv {
namespace {

TFeedbackWaitingDialog& WaitingDialog() {
    static TFeedbackWaitingDialog dialog;
    return dialog;
}

TInvitationDialog& InvitationDialog() {
    static TInvitationDialog dialog;
    return dialog;
}

constexpr const char* kColumns[] = {"报表名称", "申报人数", "本期收入", "累计收入",
                                    "应纳税额", "已缴税额", "应补（退）税额", "是否可申报"};
constexpr int kWidths[] = {188, 120, 120, 120, 120, 120, 120, 80};

QLabel* Label(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

void SetColour(QLabel* label, TColor colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ToQColor(colour));
    label->setPalette(p);
}

// The 20x20 marks of the last column: a green tick, a red cross.
QIcon Mark(bool yes) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(yes ? QColor(0x31, 0xC3, 0x7C) : QColor(0xFC, 0x55, 0x41));
    p.drawEllipse(1, 1, 18, 18);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (yes) p.drawPolyline(QPolygonF({QPointF(5.5, 10), QPointF(8.8, 13.5), QPointF(14.5, 6.5)}));
    else p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5)), p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    return QIcon(pixmap);
}

TWindowHandle ShowReportDeclare(QWidget* panel, QWidget*& view) {
    TLogScope trace("ShowReportDeclare");
    try {
        view = new Tfrm_YKYJReportDeclare(panel, panel ? panel->parentWidget() : nullptr);
        return HandleOf(view);
    } catch (const std::exception& e) {
        LogError(std::string("[ShowReportDeclare]") + e.what());
        view = nullptr;
        return -1;
    }
}

const bool kRegistered = (RegisterEmbeddedView(TYKYJEmbeddedKind::ReportDeclare,
                                               [](QWidget*, QWidget* panel, const std::string&) -> QWidget* {
                                                   QWidget* view = nullptr;
                                                   ShowReportDeclare(panel, view);
                                                   return view;
                                               }),
                          true);

std::string InstallationFolder() {
    IPtr<IPlatformManager> platform = GetGlobalPlatformManager();
    const std::string root = platform ? platform->GetPlatformPath() : std::string();
    return root.empty() ? root : IncludeTrailingPathDelimiter(root);
}

}  // namespace

void SetFeedbackWaitingDialog(TFeedbackWaitingDialog dialog) { WaitingDialog() = std::move(dialog); }
void SetInvitationDialog(TInvitationDialog dialog) { InvitationDialog() = std::move(dialog); }

Tfrm_YKYJReportDeclare::Tfrm_YKYJReportDeclare(QWidget* parent, QWidget* notify)
    : Tfrm_CustomedViewer(parent), logic_(*this, TUsageReport(InstallationFolder())), notify_(notify) {
    setObjectName("Tfrm_YKYJReportDeclare");
    setWindowTitle(QString::fromUtf8(TReportDeclareLogic::kCaption));
    SetModuleCode(TReportDeclareLogic::kModuleCode);
    ApplyFormLook(this, clWhite);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    BuildHead();
    splBottom = new TGripSplitter(Qt::Vertical, this);
    splBottom->setObjectName("splBottom");
    splBottom->setChildrenCollapsible(false);
    splBottom->setHandleWidth(8);
    layout->addWidget(splBottom, 1);
    BuildGrid();
    BuildBottom();
    tmrFK.setSingleShot(true);
    tmrFK.setInterval(1000);
    connect(&tmrFK, &QTimer::timeout, this, &Tfrm_YKYJReportDeclare::FeedbackTimerFired);
    logic_.Create();
    lbl_NY->setText(Q(logic_.MonthText()));
}

Tfrm_YKYJReportDeclare::~Tfrm_YKYJReportDeclare() = default;

void Tfrm_YKYJReportDeclare::BuildHead() {
    pnlHead = new QWidget(this);
    pnlHead->setObjectName("pnlHead");
    auto* head = new QVBoxLayout(pnlHead);
    head->setContentsMargins(0, 0, 0, 0);
    auto* unit = new QHBoxLayout;
    lbl_NY = Label(pnlHead, "lbl_NY");
    lbl_NY->setFont(KitFont(16, true));
    lblBBInfo = Label(pnlHead, "lblBBInfo", QString::fromUtf8(TReportDeclareLogic::kCaption));
    lblBBInfo->setFont(KitFont(16, true));
    unit->addWidget(lbl_NY);
    unit->addSpacing(12);
    unit->addWidget(lblBBInfo);
    unit->addStretch(1);
    head->addLayout(unit);

    auto* operater = new QHBoxLayout;
    const auto state = [&](const char* caption, QLabel*& value, const char* name) {
        auto* box = new QWidget(pnlHead);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 4, 24, 4);
        v->addWidget(new QLabel(QString::fromUtf8(caption), box));
        auto* row = new QHBoxLayout;
        value = Label(box, name);
        value->setFont(KitFont(14, true));
        row->addWidget(value);
        v->addLayout(row);
        operater->addWidget(box);
        return std::pair{box, row};
    };
    state("申报类型", lblSBLX, "lblSBLX");
    auto [status, statusRow] = state("申报状态", lblStatus, "lblStatus");
    pnlStatus2 = status;
    lblStatus->installEventFilter(this);
    lblUpdate = Label(pnlStatus2, "lblUpdate", QString::fromUtf8("(更新)"));
    lblUpdate->setStyleSheet("color:#4285F4; text-decoration: underline;");
    lblUpdate->setCursor(Qt::PointingHandCursor);
    lblUpdate->installEventFilter(this);
    lblUpdate->hide();
    statusRow->addSpacing(4);
    statusRow->addWidget(lblUpdate);
    statusRow->addStretch(1);
    operater->addStretch(1);
    pnlOperaterRight = new QWidget(pnlHead);
    pnlOperaterRight->setObjectName("pnlOperaterRight");
    auto* right = new QHBoxLayout(pnlOperaterRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(12);
    export_ = new TPopControl(pnlOperaterRight);
    export_->setObjectName("SJDC");
    export_->SetButtonKind(bkUnUsually);
    export_->SetText(QString::fromUtf8("导出申报表"));
    export_->AddItem(std::make_unique<TPopRec>(TPopRec{"标准表样", TReportDeclareLogic::kExportStandard}));
    export_->AddItem(std::make_unique<TPopRec>(TPopRec{"大厅申报表样", TReportDeclareLogic::kExportHall}));
    export_->setFixedSize(120, 32);
    export_->OnPopSelect = [this](QObject*, PPopRec entry) {
        if (!entry) return;
        logic_.ExportPopSelect(entry->Command);
        Sync();
    };
    right->addWidget(export_);
    operater->addWidget(pnlOperaterRight);
    head->addLayout(operater);
    layout()->addWidget(pnlHead);
}

void Tfrm_YKYJReportDeclare::BuildGrid() {
    auto* pnlClientPanel = new QWidget(this);
    pnlClientPanel->setObjectName("pnlClientPanel");
    auto* box = new QVBoxLayout(pnlClientPanel);
    box->setContentsMargins(0, 0, 0, 0);
    VSTMain = new QTreeWidget(pnlClientPanel);
    VSTMain->setObjectName("VSTMain");
    VSTMain->setColumnCount(8);
    QStringList captions;
    for (const char* c : kColumns) captions << QString::fromUtf8(c);
    VSTMain->setHeaderLabels(captions);
    for (int i = 0; i < 8; ++i) VSTMain->setColumnWidth(i, kWidths[i]);
    for (int i = 1; i < 7; ++i) VSTMain->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    VSTMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSTMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VSTMain->header()->setStretchLastSection(false);
    VSTMain->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    VSTMain->setIconSize(QSize(20, 20));
    TVstUtils::InitVstStyle(VSTMain);
    box->addWidget(VSTMain);
    splBottom->addWidget(pnlClientPanel);
    splBottom->setStretchFactor(0, 1);
}

void Tfrm_YKYJReportDeclare::BuildBottom() {
    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName("pnlBottom");
    auto* v = new QVBoxLayout(pnlBottom);
    v->setContentsMargins(0, 6, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    pnlStreamInfo = Label(pnlBottom, "pnlStreamInfo", QString::fromUtf8("导出结果"));
    pnlStreamInfo->setStyleSheet("color:#4285F4; text-decoration: underline;");
    pnlStreamInfo->setCursor(Qt::PointingHandCursor);
    pnlStreamInfo->installEventFilter(this);
    bar->addWidget(pnlStreamInfo);
    v->addLayout(bar);
    mmoInfo = new QPlainTextEdit(pnlBottom);
    mmoInfo->setObjectName("mmoInfo");
    mmoInfo->setReadOnly(true);
    mmoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mmoInfo->setStyleSheet("QPlainTextEdit { border: 1px solid #F4F6F9; color: #333333; }"
                           "QPlainTextEdit:hover { border: 1px solid #4285F4; }");
    v->addWidget(mmoInfo, 1);
    splBottom->addWidget(pnlBottom);
    splBottom->setStretchFactor(1, 0);
}

void Tfrm_YKYJReportDeclare::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    if (shown_) return;
    shown_ = true;
    logic_.Show();
    Sync();
    tmrFK.start();
}

void Tfrm_YKYJReportDeclare::FeedbackTimerFired() {
    tmrFK.stop();
    // The logic takes no command while it fetches the feedback: the
    // buttons say so until Sync makes them again.
    for (QPushButton* b : actions_) b->setEnabled(false);
    logic_.ShowTimer();
    Sync();
}

void Tfrm_YKYJReportDeclare::Sync() {
    ShowState();
    ShowButtons();
    ShowRows();
    ShowMemo();
    UpdateCurrentModule();
}

void Tfrm_YKYJReportDeclare::ShowState() {
    lblSBLX->setText(Q(logic_.TypeText()));
    SetColour(lblSBLX, logic_.TypeColor());
    lblStatus->setText(Q(logic_.StatusText()));
    SetColour(lblStatus, logic_.StatusColor());
    QFont f = lblStatus->font();
    f.setUnderline(logic_.StatusLink());
    lblStatus->setFont(f);
    lblStatus->setCursor(logic_.StatusLink() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    lblUpdate->setVisible(logic_.UpdateVisible());
}

void Tfrm_YKYJReportDeclare::ShowButtons() {
    auto* row = static_cast<QHBoxLayout*>(pnlOperaterRight->layout());
    // The clicked button may still be in its signal: it goes once that is over.
    for (QPushButton* b : actions_) {
        row->removeWidget(b);
        b->hide();
        b->deleteLater();
    }
    actions_.clear();
    int place = 0;
    for (const TDeclareButton& b : logic_.Buttons()) {
        if (b.Tag == TReportDeclareLogic::kExportKey) {
            ++place;
            continue;
        }
        QPushButton* button = NewKitButton(Q(b.Caption), pnlOperaterRight, b.Tag == "Declare", 88);
        button->setObjectName(Q(b.Tag));
        button->setProperty("ExtraTag", Q(b.Tag));
        button->setFixedSize(88, 32);
        button->setCursor(Qt::PointingHandCursor);
        button->setEnabled(b.Enabled);
        const std::string tag = b.Tag;
        connect(button, &QPushButton::clicked, this, [this, tag] {
            logic_.ActionButtonClick(tag);
            Sync();
        });
        row->insertWidget(place++, button);
        actions_.push_back(button);
    }
}

QPushButton* Tfrm_YKYJReportDeclare::ActionButton(const std::string& tag) const {
    for (QPushButton* b : actions_)
        if (b->objectName() == Q(tag)) return b;
    return nullptr;
}

void Tfrm_YKYJReportDeclare::ShowRows() {
    static const QIcon yes = Mark(true), no = Mark(false);
    VSTMain->clear();
    const auto fill = [](QTreeWidgetItem* item, const TReportItem& row) {
        for (int c = 0; c < 7; ++c) {
            item->setText(c, Q(TReportDeclareLogic::CellText(row, c)));
            if (c > 0) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        item->setIcon(7, row.CanDeclare ? yes : no);
    };
    for (const TReportItem& row : logic_.Rows()) {
        auto* item = new QTreeWidgetItem(VSTMain);
        fill(item, row);
        for (const TReportItem& child : row.Children) fill(new QTreeWidgetItem(item), child);
    }
    VSTMain->expandAll();
}

void Tfrm_YKYJReportDeclare::ShowMemo() {
    mmoInfo->setPlainText(Q(logic_.MemoText()).trimmed());
    ResizeResultPanel();
}

void Tfrm_YKYJReportDeclare::ResizeResultPanel() {
    // The head's share of the view is known before the splitter is laid out.
    const int total = std::max(splBottom->height(), height() - pnlHead->height() - 16) - splBottom->handleWidth();
    // Without messages only the export link shows, unclipped, and there is
    // no splitter to drag.
    const bool empty = logic_.Memo().empty();
    const int link = pnlStreamInfo->sizeHint().height() + 12;
    mmoInfo->setVisible(!empty);
    splBottom->handle(1)->setEnabled(!empty);
    if (empty) {
        pnlBottom->setFixedHeight(link);
        splBottom->setSizes({std::max(0, total - link), link});
        return;
    }
    pnlBottom->setMinimumHeight(link + 48);
    pnlBottom->setMaximumHeight(QWIDGETSIZE_MAX);
    const int wanted = std::max(106, ((height() - pnlHead->height()) * 4) / 10 - 12);
    splBottom->setSizes({std::max(0, total - wanted), wanted});
}

void Tfrm_YKYJReportDeclare::FormResize() {
    Tfrm_CustomedViewer::FormResize();
    if (!logic_.Memo().empty()) ResizeResultPanel();
}

bool Tfrm_YKYJReportDeclare::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease) return Tfrm_CustomedViewer::eventFilter(watched, e);
    if (watched == lblUpdate) {
        logic_.lblUpdateClick();
        Sync();
    } else if (watched == lblStatus && logic_.StatusLink()) {
        logic_.lblStatusClick();
    } else if (watched == pnlStreamInfo) {
        logic_.pnlStreamInfoClick();
    }
    return false;
}

void Tfrm_YKYJReportDeclare::PostRefreshMain() {
    if (notify_) PostViewMessage(notify_, kMsgYKYJRefresh, 0, 0);
}

void Tfrm_YKYJReportDeclare::PostCalculationStep() {
    if (notify_) PostViewMessage(notify_, kMsgYKYJStartCalc, 2, 0);
}

void Tfrm_YKYJReportDeclare::ShowInvitations(IInvitationList* list, const std::string& time) {
    if (InvitationDialog()) {
        InvitationDialog()(list, time);
        return;
    }
    TVSTItemList persons;
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (IPtr<IBusinessObject> p = list->GetItem(i)) persons.push_back(p.get());
    ShowInvitationConfirmation(TReportDeclareLogic::kReportCode, persons, time);
}

int Tfrm_YKYJReportDeclare::WaitForFeedback(const std::string& serialNumber) {
    return WaitingDialog() ? WaitingDialog()(serialNumber) : ShowFeedbackWaiting(serialNumber, "获取反馈");
}

bool Tfrm_YKYJReportDeclare::UpdateCurrentModule() {
    IPtr<IShareDataInf> share = GetGlobalWorkState();
    if (share) share->WriteTrace("Tfrm_YKYJReportDeclare.UpdateCurrentModule in");
    if (Tfrm_CustomedViewer::UpdateCurrentModule()) return true;
    if (!share) return false;
    IPtr<IShareCurrentModule> module = share->GetCurrentModule();
    module->SetCaption(TReportDeclareLogic::kCaption);
    UpdateParentView("Tfrm_YKYJView_Main");
    const auto place = [&](const char* key, QWidget* w, const std::string& caption) {
        const QRect r = w->geometry();
        module->AddModuleControl(key, w, 0, caption, r.left(), r.top(), r.width(), r.height());
    };
    module->SetControlText("lblSBLX", logic_.TypeText());
    module->SetControlText("lblStatus", logic_.StatusText());
    for (QPushButton* b : actions_) place(b->objectName().toStdString().c_str(), b, b->text().toStdString());
    place(TReportDeclareLogic::kExportKey, export_, "导出申报表");
    place("ExportResult", pnlStreamInfo, "导出结果");
    if (!share->CommitModule()) LogError("Tfrm_YKYJReportDeclare.UpdateCurrentModule 失败");
    share->WriteTrace("Tfrm_YKYJReportDeclare.UpdateCurrentModule out");
    return false;
}

}  // namespace kv
