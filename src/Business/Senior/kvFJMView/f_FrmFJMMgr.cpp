#include "f_FrmFJMMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_FJMEditPictures.h"
#include "f_FJMPublic.h"
#include "f_FJMViewManager.h"
#include "f_FrmFeedbackWaiting.h"
#include "f_KitFont.h"
#include "f_PopMenuControl.h"
#include "f_QtText.h"
#include "f_ViewGridKit.h"
#include "f_frmInvitationConfirmation.h"

namespace kv {
namespace {

const TReturnFormLook kLook = {"TFrmFJMMgr", "frmFJMMgr", TFJMMainLogic::kCaption, 493, 463};

constexpr int kEntryWidths[] = {240, 98, 98, 98, 120, 98};
constexpr const char* kEntryCaptions[] = {"报表名称", "申报人数", "收入合计", "应纳税额", "应补（退）税额", "是否可申报"};

const bool kRegistered = (RegisterFJMEntryRoutine("ShowFJMMgr", [](QWidget*, const std::string&) {
                               return ShowReturnForm<TFrmFJMMgr>("ShowFJMMgr");
                           }),
                           true);

}  // namespace

TFrmFJMMgr::TFrmFJMMgr() : TFrmReturnMgr(kLook) {
    new TFJMEditPictures(this);
    Build(BuildFilingStep());
    tmrFK.setSingleShot(true);
    tmrFK.setInterval(1000);
    connect(&tmrFK, &QTimer::timeout, this, [this] {
        filing_.TimerFired();
        ShowAll();
    });
}

QWidget* TFrmFJMMgr::BuildFilingStep() {
    auto* pnlSent = new QWidget;
    pnlSent->setObjectName("pnlSent");
    auto* layout = new QVBoxLayout(pnlSent);
    layout->setContentsMargins(20, 12, 20, 10);
    TitleRow(pnlSent, lbl_NY, "申报表报送", layout);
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
    entries.Columns = TFJMFilingLogic::kTreeColumns;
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

void TFrmFJMMgr::EnterFilingStep() {
    filing_.Enter();
    ShowFilingStep();
    tmrFK.start();
}

void TFrmFJMMgr::RebuildFilingStep() {
    filing_.Init(false);
    ShowFilingStep();
}

void TFrmFJMMgr::ShowInvitations(IInvitationList* list, const std::string& time) {
    TVSTItemList persons;
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (IPtr<IBusinessObject> p = list->GetItem(i)) persons.push_back(p.get());
    ShowInvitationConfirmation(TFJMFilingLogic::kReportCode, persons, time);
}

int TFrmFJMMgr::WaitForFeedback(const std::string& serialNumber) { return ShowFeedbackWaiting(serialNumber, "获取反馈"); }

bool TFrmFJMMgr::eventFilter(QObject* watched, QEvent* e) {
    const auto entryLink = [](const QModelIndex& index, const QPoint&) { return index.column() == 0; };
    WatchGridPointer(entryGrid_, watched, e, entryLink, [this](const QPoint& pos) {
        const QModelIndex index = entryGrid_->indexAt(pos);
        if (index.isValid() && index.column() == 0) filing_.ClickEntry(index.row());
    });
    return TFrmReturnMgr::eventFilter(watched, e);
}

void TFrmFJMMgr::ShowFilingPage() {
    if (logic_.DownStep() == 3) ShowFilingStep();
}

void TFrmFJMMgr::ShowFilingStep() {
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
    for (const TFJMFilingButton& b : filing_.Buttons()) {
        if (b.Tag < 0) {
            auto* pop = new TPopControl(pnlOperaterRight);
            pop->setObjectName("btnExport");
            pop->SetText(Q(b.Caption));
            pop->setFixedSize(120, 32);
            for (const auto& [caption, command] : {std::pair{"标准表样", TFJMFilingLogic::kExportStandard},
                                                   std::pair{"大厅申报表样", TFJMFilingLogic::kExportHall}}) {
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
