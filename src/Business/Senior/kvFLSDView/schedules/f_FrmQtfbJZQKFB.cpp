#include "f_FrmQtfbJZQKFB.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "f_QtText.h"
#include "MorvGridPanel.h"
#include "morvScrollBar.h"
#include "f_BusinessIntf.h"
#include "f_FLSDViewManager.h"
#include "f_FieldCellsGrid.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"
#include "f_frmCustomedDlg.h"

namespace kv {
namespace {

// Relative widths of the information grid's six columns.
constexpr double kInfoWidths[] = {12, 23, 12, 18, 14, 21};

QLabel* InfoLabel(const QString& text, QWidget* parent, bool value, const char* name = "") {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(KitFont(13, value));
    l->setAlignment((value ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return l;
}

void Settle(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        QThread::msleep(30);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

TWindowHandle ShowJZQKList(QWidget*, const std::string&) {
    TLogScope trace("ShowJZQKList");
    try {
        auto* view = new Tfrm_QtfbJZQKFB;
        view->ShowListPage();
        return HandleOf(view);
    } catch (const std::exception& e) {
        LogError(std::string("[ShowJZQKList]:") + e.what());
        return -1;
    }
}

const bool kRegistered = (RegisterFLSDEntryRoutine("ShowJZQKList", &ShowJZQKList), true);

// ---- the error dialog --------------------------------------------------------------------

class Tfrm_QtfbJZQKErrorInfo : public Tfrm_CustomedDlg {
public:
    explicit Tfrm_QtfbJZQKErrorInfo(const std::string& sdyf) : logic_(sdyf) {
        setObjectName("Tfrm_QtfbJZQKErrorInfo");
        SetModuleCode("frm_QtfbJZQKErrorInfo");
        setWindowTitle(QStringLiteral("捐赠情况表错误提示"));
        SetTitle(QStringLiteral("错误提示"));
        QWidget* client = ClientArea();
        client->setMinimumSize(774, 324);
        auto* pnlVst = new QWidget(client);
        pnlVst->setObjectName("pnlVst");
        auto* gridLayout = new QVBoxLayout(pnlVst);
        gridLayout->setContentsMargins(16, 12, 16, 0);
        grid_ = std::make_unique<TVSTGridViewer>(pnlVst);
        gridLayout->addWidget(grid_->Frame());
        TVstUtils::InitVst(grid_.get(), false, false);
        TVstUtils::InitVstHeaderFromFile(grid_.get(), TJZQKErrorInfoLogic::kLayout, {}, true);
        grid_->BuildColumns();
        grid_->Events().OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
            TVSTColumn* c = grid_->Columns().GetItem(column);
            for (int r = 0; c && r < logic_.RowCount(); ++r)
                if (logic_.Row(r) == item) text = logic_.Cell(r, c->FieldName);
        };
        btnOK = NewKitButton(QStringLiteral("立即清除"), client, true);
        btnOK->setObjectName("btnOK");
        auto* btnCancel = NewKitButton(QStringLiteral("关闭"), client);
        btnCancel->setObjectName("btnCancel");
        connect(btnOK, &QPushButton::clicked, this, [this] { logic_.Clear(); });
        connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(16, 8, 16, 12);
        buttons->addStretch(1);
        buttons->addWidget(btnOK);
        buttons->addWidget(btnCancel);
        auto* layout = new QVBoxLayout(client);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pnlVst, 1);
        layout->addLayout(buttons);
        tmrInit = new QTimer(this);
        tmrInit->setInterval(1);
        tmrInit->setSingleShot(true);
        connect(tmrInit, &QTimer::timeout, this, [this] { Fill(); });
    }
    ~Tfrm_QtfbJZQKErrorInfo() override { grid_.reset(); }

    void Fill() {
        logic_.Fill();
        grid_->BeginUpdate();
        grid_->Items().clear();
        for (int r = 0; r < logic_.RowCount(); ++r) grid_->Items().push_back(logic_.Row(r));
        grid_->LoadData();
        grid_->EndUpdate();
        QTimer::singleShot(0, this, [this] { FitWidth(); });
    }

private:
    // The reasons are sentences: the dialog widens to show them whole, up
    // to the main window's width (a longer reason is read by scrolling).
    void FitWidth() {
        constexpr int kWidest = 1280;
        TVSTTree* tree = grid_->vstMain();
        const int missing = tree->header()->length() - tree->viewport()->width();
        if (missing > 0) resize(std::min(width() + missing, std::max(width(), kWidest)), height());
    }

protected:
    void showEvent(QShowEvent* e) override {
        Tfrm_CustomedDlg::showEvent(e);
        if (!shown_) {
            shown_ = true;
            tmrInit->start();
        }
    }

private:
    TJZQKErrorInfoLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    QPushButton* btnOK = nullptr;
    QTimer* tmrInit = nullptr;
    bool shown_ = false;
};

}  // namespace

int ShowJZQKErrorInfo(const std::string& sdyf) {
    try {
        Tfrm_QtfbJZQKErrorInfo dialog(sdyf);
        dialog.ShowModal();
    } catch (const std::exception& e) {
        LogMethodError("ShowJZQKErrorInfo", e);
    }
    return 1;
}

QImage JZQKErrorInfoPicture(const std::string& sdyf) {
    Tfrm_QtfbJZQKErrorInfo dialog(sdyf);
    dialog.show();
    Settle(4);
    QImage image = dialog.grab().toImage();
    image.setText("Name", dialog.objectName());
    dialog.hide();
    return image;
}

// ---- the edit frame ----------------------------------------------------------------------

Tfra_JZQKEdit::Tfra_JZQKEdit(QWidget* owner) : QWidget(owner) {
    setObjectName("Tfra_JZQKEdit");
    auto* tools = new QWidget(this);
    auto* bar = new QHBoxLayout(tools);
    bar->setContentsMargins(20, 8, 20, 8);
    btnBack = NewKitButton(QStringLiteral("返回"), tools);
    btnBack->setObjectName("btnBack");
    btnSave = NewKitButton(QStringLiteral("保存"), tools, true);
    btnSave->setObjectName("btnSave");
    bar->addWidget(btnBack);
    bar->addWidget(btnSave);
    bar->addStretch(1);
    connect(btnBack, &QPushButton::clicked, this, &Tfra_JZQKEdit::Back);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        grid_->EndEdit();
        if (logic_.Save()) ShowLines();
    });

    gpInfo = new TMorvGridPanel(this);
    gpInfo->setObjectName("gpInfo");
    gpInfo->setFixedHeight(72);
    gpInfo->Table().ClearColumns();
    gpInfo->Table().ClearRows();
    for (double w : kInfoWidths) gpInfo->Table().AddColumn(ssPercent, w);
    gpInfo->Table().AddRow(ssPercent, 50);
    gpInfo->Table().AddRow(ssPercent, 50);
    // Each label fills its cell.
    const auto pair = [this](int column, int row, const char* caption, QLabel*& value, const char* name) {
        QLabel* label = InfoLabel(QString::fromUtf8(caption), gpInfo, false);
        value = InfoLabel({}, gpInfo, true, name);
        SetControlAlign(label, alClient);
        SetControlAlign(value, alClient);
        gpInfo->AddControl(label, column, row);
        gpInfo->AddControl(value, column + 1, row);
    };
    pair(0, 0, "姓名：", pnlXM, "pnlXM");
    pair(2, 0, "证件类型：", pnlZZLX, "pnlZZLX");
    pair(4, 0, "证件号码：", pnlZZHM, "pnlZZHM");
    pair(0, 1, "捐赠类型：", pnlJZLX, "pnlJZLX");
    pair(2, 1, "实际捐赠额：", pnlSJJZE, "pnlSJJZE");
    pair(4, 1, "允许扣除的捐赠额：", pnlYXKCDJZE, "pnlYXKCDJZE");

    pnlVst = new QWidget(this);
    pnlVst->setObjectName("pnlVst");
    auto* gridLayout = new QVBoxLayout(pnlVst);
    gridLayout->setContentsMargins(20, 4, 20, 12);
    grid_ = std::make_unique<TVSTGridViewer>(pnlVst);
    gridLayout->addWidget(grid_->Frame());

    auto* infoLine = new QHBoxLayout;
    infoLine->setContentsMargins(20, 0, 20, 0);
    infoLine->addWidget(gpInfo);
    infoLine->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addLayout(infoLine);
    layout->addWidget(pnlVst, 1);
}

Tfra_JZQKEdit::~Tfra_JZQKEdit() {
    grid_->vstMain()->viewport()->removeEventFilter(this);
    grid_.reset();
}

void Tfra_JZQKEdit::Setup() {
    TVstUtils::InitVst(grid_.get(), false, false);
    // The layout says which cells open an editor on a click.
    TVstUtils::InitVstHeaderFromFile(
        grid_.get(), TJZQKEditLogic::kLayout,
        [](IColumnInfo* info, TVSTColumn* column, int) { column->Editable = info->GetEditable(); }, true);
    grid_->BuildColumns();
    int width = 0;
    for (int c = 0; c < grid_->Columns().Count(); ++c)
        if (grid_->Columns().GetItem(c)->Visible) width += grid_->Columns().GetItem(c)->Width;
    gpInfo->setFixedWidth(std::max(width, 600));
    BindFieldCells(*grid_, logic_, [this](TVSTItem item) { return RowOf(item); });
    grid_->vstMain()->viewport()->installEventFilter(this);
    grid_->vstMain()->viewport()->setMouseTracking(true);
    grid_->Refresh();
}

void Tfra_JZQKEdit::SetEditable(bool editable) {
    logic_.SetEditable(editable);
    grid_->SetEditable(editable);
    btnSave->setEnabled(editable);
}

void Tfra_JZQKEdit::ShowSummary(IARU_FLSD_JZXXSummery* summary) {
    logic_.Show(summary);
    pnlXM->setText(Q(logic_.PersonName()));
    pnlZZLX->setText(Q(logic_.DocumentType()));
    pnlZZHM->setText(Q(logic_.DocumentNumber()));
    pnlJZLX->setText(Q(logic_.TypeText()));
    pnlSJJZE->setText(Q(logic_.ActualText()));
    pnlYXKCDJZE->setText(Q(logic_.AllowedText()));
    btnSave->setEnabled(logic_.Editable());
    ShowLines();
}

void Tfra_JZQKEdit::ShowLines() {
    grid_->BeginUpdate();
    grid_->Items().clear();
    for (int i = 0; i < logic_.RowCount(); ++i) grid_->Items().push_back(logic_.Line(i).get());
    grid_->LoadData();
    grid_->EndUpdate();
}

void Tfra_JZQKEdit::Back() {
    grid_->EndEdit();
    bool saved = false;
    if (!logic_.Leave(saved)) return;
    if (OnBack) OnBack(saved);
}

std::string Tfra_JZQKEdit::FieldOf(int column) const { return FieldOfColumn(*grid_, column); }

int Tfra_JZQKEdit::RowOf(IBusinessObject* item) const {
    for (int i = 0; i < logic_.RowCount(); ++i)
        if (static_cast<IBusinessObject*>(logic_.Line(i).get()) == item) return i;
    return -1;
}

void Tfra_JZQKEdit::MouseUp(const QPoint& pos) {
    TVSTTree* tree = grid_->vstMain();
    const QModelIndex index = tree->indexAt(pos);
    if (!index.isValid() || !logic_.Editable()) return;
    const std::string field = FieldOf(index.column());
    if (field == "CZ") {
        const std::string word = TJZQKEditLogic::OperationWordAt(logic_.Cell(index.row(), "CZ"), pos.x(),
                                                                 tree->columnViewportPosition(index.column()),
                                                                 tree->columnWidth(index.column()));
        const int row = index.row();
        // After the release: the question's loop must not run inside the grid's mouse handling.
        QTimer::singleShot(0, this, [this, row, word] {
            logic_.RunOperation(row, word);
            ShowLines();
        });
    }
    // An editable column's cell opens its editor through the grid itself.
}

bool Tfra_JZQKEdit::eventFilter(QObject* watched, QEvent* e) {
    if (grid_ && watched == grid_->vstMain()->viewport()) {
        TVSTTree* tree = grid_->vstMain();
        switch (e->type()) {
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) MouseUp(static_cast<QMouseEvent*>(e)->pos());
                break;
            case QEvent::MouseMove: {
                const QModelIndex index = tree->indexAt(static_cast<QMouseEvent*>(e)->pos());
                if (index.isValid() && logic_.HandCursorOver(FieldOf(index.column())))
                    tree->viewport()->setCursor(Qt::PointingHandCursor);
                else
                    tree->viewport()->unsetCursor();
                break;
            }
            case QEvent::ToolTip: {
                auto* help = static_cast<QHelpEvent*>(e);
                const QModelIndex index = tree->indexAt(help->pos());
                const std::string field = index.isValid() ? FieldOf(index.column()) : std::string();
                const std::string text = index.isValid() ? logic_.Cell(index.row(), field) : std::string();
                const std::string hint = text.empty() ? "" : logic_.ClippedTextHint(index.row(), field,
                                                                                    tree->fontMetrics().horizontalAdvance(Q(text)),
                                                                                    tree->columnWidth(index.column()));
                if (hint.empty()) QToolTip::hideText();
                else QToolTip::showText(help->globalPos(), Q(hint), tree->viewport(), tree->visualRect(index));
                return true;
            }
            default: break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---- the view ------------------------------------------------------------------------------

Tfrm_QtfbJZQKFB::Tfrm_QtfbJZQKFB() {
    setObjectName("Tfrm_QtfbJZQKFB");
    setWindowTitle(QStringLiteral("捐赠情况附表"));
    SetModuleCode("frm_QtfbJZQKFB");
    lblBBInfo->setText(QStringLiteral("捐赠情况附表"));
    // Nothing to export in this schedule.
    btn_Export->hide();
    SetupView();
    connect(btnSearch, &QPushButton::clicked, this, &Tfrm_QtfbJZQKFB::Load);
    tmrInit = new QTimer(this);
    tmrInit->setInterval(1);
    tmrInit->setSingleShot(true);
    connect(tmrInit, &QTimer::timeout, this, [this] {
        const bool noDeduction = logic_.Start(SearchFields());
        ShowRows();
        if (noDeduction) ShowJZQKErrorInfo(logic_.Period());
    });
}

Tfrm_QtfbJZQKFB::~Tfrm_QtfbJZQKFB() = default;

void Tfrm_QtfbJZQKFB::FormShow() {
    Tfrm_QtfbBase::FormShow();
    if (!started_) {
        started_ = true;
        tmrInit->start();
    }
}

void Tfrm_QtfbJZQKFB::Load() {
    if (logic_.Load(SearchFields())) ShowRows();
}

IPtr<IBusinessObject> Tfrm_QtfbJZQKFB::RowAt(int row) const { return logic_.SummaryAt(row); }

std::string Tfrm_QtfbJZQKFB::GetCellText(int row, const std::string& field) const { return logic_.Cell(row, field); }

void Tfrm_QtfbJZQKFB::CellMouseUp(const QPoint& pos) {
    const QModelIndex index = Grid()->vstMain()->indexAt(pos);
    if (!index.isValid() || FieldOf(index.column()) != "CZ") return;
    const int row = RowOf(Grid()->ItemOf(index));
    QTimer::singleShot(0, this, [this, row] { OpenRow(row); });
}

void Tfrm_QtfbJZQKFB::OpenRow(int row) {
    IPtr<IARU_FLSD_JZXXSummery> summary = logic_.SummaryAt(row);
    if (!summary) return;
    ShowEditPage();
    if (!frame_) {
        frame_ = new Tfra_JZQKEdit(pnlFrame);
        pnlFrame->layout()->addWidget(frame_);
        frame_->Setup();
        frame_->OnBack = [this](bool saved) { DoBackList(saved); };
    }
    frame_->show();
    frame_->SetEditable(logic_.Editable());
    frame_->ShowSummary(summary.get());
}

void Tfrm_QtfbJZQKFB::DoBackList(bool saved) {
    ShowListPage();
    if (saved) Load();
    else Grid()->Refresh();
}

QImage Tfrm_QtfbJZQKFB::FramePicture() {
    if (logic_.RowCount() == 0) return {};
    OpenRow(0);
    Settle(3);
    QImage image = grab().toImage();
    image.setText("Name", "Tfra_JZQKEdit");
    ShowListPage();
    return image;
}

QImage Tfrm_QtfbJZQKFB::ErrorInfoPicture() {
    IPtr<IARU_FLSD_JZXXSummerys> useless = logic_.Manager().GetUseLessJZXXSummerys();
    if (!useless) return {};
    bool sample = false;
    if (useless->GetCount() == 0 && logic_.RowCount() > 0) {
        IPtr<IARU_FLSD_JZXXSummery> s = logic_.Manager().NewJZXXSummery();
        s->Assign(logic_.SummaryAt(0).get());
        s->SetZYKCJZEHZ(Currency());
        useless->Add(s.get());
        sample = true;
    }
    QImage image = useless->GetCount() > 0 ? JZQKErrorInfoPicture(logic_.Period()) : QImage();
    if (sample) useless->Delete(useless->GetCount() - 1);
    return image;
}

}  // namespace kv
