#include "f_FrmYKYJFuBFill_Insurance.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_FrmExportFBInfo.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_ScheduleViewKit.h"
#include "f_YKYJMainViewLogic.h"
#include "f_YKYJViewManager.h"

namespace kv {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kWidths[TInsuranceScheduleLogic::kColumns] = {80, 100, 120, 277, 120, 80, 100};
constexpr const char* kCaptions[TInsuranceScheduleLogic::kColumns] = {"工号", "姓名", "证件类型", "证件号码", "",
                                                                     "填写状态", "操作"};
constexpr TColor kLinkColor = 16024898;  // #4285F4

TInsuranceEditorRoutine& EditorRoutine() {
    static auto* routine = new TInsuranceEditorRoutine;
    return *routine;
}

}  // namespace

TWindowHandle MainFormHandleOf(const std::string& params) {
    const std::string text = GetBaseFuncs()->GetParamValue(params, "FYKYJMainForm");
    try {
        size_t used = 0;
        const long long v = std::stoll(text, &used);
        return used == text.size() ? TWindowHandle(v) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

namespace {

template <class View>
TEntryRoutine EntryOf(const char* trace) {
    return [trace](QWidget* parent, const std::string&, const std::string& params) -> TWindowHandle {
        TLogScope scope(trace);
        try {
            auto* view = new View(parent, MainFormHandleOf(params));
            view->setAttribute(Qt::WA_DeleteOnClose);
            return HandleOf(view);
        } catch (const std::exception& e) {
            LogMethodError(trace, e);
            return -1;
        }
    };
}

const bool kRegistered =
    (RegisterEntryRoutine("ShowSYJKBXFuBInfoExt", EntryOf<Tfrm_YKYJFuBFill_SYJKBX>("ShowSYJKBXFuBInfoExt")),
     RegisterEntryRoutine("ShowSYYLBXFuBInfoExt", EntryOf<Tfrm_YKYJFuBFill_SYYLBX>("ShowSYYLBXFuBInfoExt")), true);

QLabel* NewLabel(const QString& text, QWidget* parent, int size = 13, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(size, bold));
    return l;
}

}  // namespace

TInsuranceEditorRoutine RegisterInsuranceEditor(TInsuranceEditorRoutine routine) {
    TInsuranceEditorRoutine before = std::move(EditorRoutine());
    EditorRoutine() = std::move(routine);
    return before;
}

// The logic's lines as the grid reads them; no copies.
class TInsuranceScheduleModel : public QAbstractTableModel {
public:
    TInsuranceScheduleModel(const TInsuranceScheduleLogic& logic, QObject* parent)
        : QAbstractTableModel(parent), logic_(logic) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : logic_.RowCount(); }
    int columnCount(const QModelIndex&) const override { return TInsuranceScheduleLogic::kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const bool operation = index.column() == TInsuranceScheduleLogic::kOperationColumn;
        switch (role) {
            case Qt::DisplayRole:
                return operation ? QStringLiteral("✎") : Q(logic_.CellText(index.row(), index.column()));
            case Qt::ForegroundRole:
                return ToQColor(operation ? kLinkColor : TInsuranceScheduleLogic::kTextColor);
            case Qt::BackgroundRole: return ToQColor(logic_.RowColor(index.row()));
            case Qt::TextAlignmentRole: {
                const Qt::Alignment h = operation ? Qt::AlignHCenter
                                        : index.column() == TInsuranceScheduleLogic::kAmountColumn ? Qt::AlignRight
                                                                                                    : Qt::AlignLeft;
                return QVariant::fromValue(h | Qt::AlignVCenter);
            }
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= TInsuranceScheduleLogic::kColumns) return {};
        if (role != Qt::DisplayRole) return {};
        if (section == TInsuranceScheduleLogic::kAmountColumn) return QString::fromUtf8(logic_.Texts().AmountCaption);
        return QString::fromUtf8(kCaptions[section]);
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const TInsuranceScheduleLogic& logic_;
};

TFrmInsuranceSchedule::TFrmInsuranceSchedule(TInsuranceKind kind, QWidget* parent, TWindowHandle mainForm)
    : Tfrm_CustomedViewer(parent), kind_(kind), logic_(kind, *this), mainForm_(mainForm) {
    const TInsuranceKindTexts& texts = logic_.Texts();
    setObjectName(texts.FormName);
    ApplyFormLook(this, clWhite);

    QWidget* pnlHead = NewScheduleHead(this, QString::fromUtf8(texts.Title), lbl_NY);
    auto* lblRSCaption = NewLabel(QStringLiteral("填写人数："), pnlHead);
    lblRSCaption->setToolTip(QStringLiteral("总人数是指在职的境内人员和境外人员的合计人数，不包括离职（非正常）人员"));
    lblRS = NewLabel(QStringLiteral("0"), pnlHead, 13, true);
    lblRS->setObjectName("lblRS");
    lblBQKCJE = NewLabel(QStringLiteral("0.00"), pnlHead, 13, true);
    lblBQKCJE->setObjectName("lblBQKCJE");
    auto* head = static_cast<QHBoxLayout*>(pnlHead->layout());
    head->addWidget(lblRSCaption);
    head->addWidget(lblRS);
    head->addWidget(NewLabel(QStringLiteral(" 人"), pnlHead));
    head->addSpacing(24);
    head->addWidget(NewLabel(QString::fromUtf8(texts.TotalLabel), pnlHead));
    head->addWidget(lblBQKCJE);
    head->addWidget(NewLabel(QStringLiteral("元"), pnlHead));

    auto* pnlOperate = new QWidget(this);
    pnlOperate->setObjectName("pnlOperate");
    auto* ops = new QHBoxLayout(pnlOperate);
    ops->setContentsMargins(20, 6, 20, 6);
    btnBack = NewKitButton(QStringLiteral("返回"), pnlOperate);
    btnBack->setObjectName("btnBack");
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
    pcImport = NewKitButton(QStringLiteral("导入"), pnlOperate, true);
    pcImport->setObjectName("pcImport");
    auto* importMenu = new QMenu(pcImport);
    pmImportFile = importMenu->addAction(QStringLiteral("导入数据"));
    pmImportFile->setObjectName("pmImportFile");
    connect(pmImportFile, &QAction::triggered, this, [this] { logic_.Import(); });
    QAction* pmDownload = importMenu->addAction(QStringLiteral("模板下载"));
    pmDownload->setObjectName("pmDownload");
    connect(pmDownload, &QAction::triggered, this, [this] { logic_.DownloadTemplate(); });
    pcImport->setMenu(importMenu);
    btnEdit = NewKitButton(QStringLiteral("修改"), pnlOperate);
    btnEdit->setObjectName("btnEdit");
    connect(btnEdit, &QPushButton::clicked, this, &TFrmInsuranceSchedule::EditFocused);
    btnExport = NewKitButton(QStringLiteral("导出"), pnlOperate);
    btnExport->setObjectName("btnExport");
    connect(btnExport, &QPushButton::clicked, this, [this] { logic_.Export(); });
    ops->addWidget(btnBack);
    ops->addWidget(pcImport);
    ops->addWidget(btnEdit);
    ops->addStretch(1);
    ops->addWidget(btnExport);

    model_ = new TInsuranceScheduleModel(logic_, this);
    VSTMain = NewScheduleGrid(this, "VSTMain", model_, kWidths, TInsuranceScheduleLogic::kColumns, this);
    VSTMain->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VSTMain->header()->setSectionsClickable(true);
    VSTMain->setColumnWidth(3, texts.IdNumberWidth);
    connect(VSTMain->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        logic_.SortBy(section);
        VSTMain->header()->setSortIndicatorShown(true);
        VSTMain->header()->setSortIndicator(section, logic_.SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    connect(VSTMain, &QTreeView::doubleClicked, this, [this] {
        if (VSTMain->selectionModel()->hasSelection()) EditFocused();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlHead);
    layout->addWidget(pnlOperate);
    layout->addWidget(VSTMain, 1);

    tmrInit = new QTimer(this);
    tmrInit->setInterval(10);
    tmrInit->setSingleShot(true);
    connect(tmrInit, &QTimer::timeout, this, [this] { logic_.LoadData(); });
}

TFrmInsuranceSchedule::~TFrmInsuranceSchedule() = default;

void TFrmInsuranceSchedule::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    lbl_NY->setText(Q(logic_.MonthTitle()));
    btnEdit->setEnabled(logic_.Editable());
    pmImportFile->setEnabled(logic_.Editable());
    tmrInit->start();
}

void TFrmInsuranceSchedule::RowsChanged() {
    try {
        // The focused line stays focused across a reload (the editor moves on from it).
        ResetKeepingFocus(VSTMain, [this] { model_->Reset(); });
        lblRS->setText(Q(logic_.PersonsText()));
        lblBQKCJE->setText(Q(logic_.TotalText()));
    } catch (const std::exception& e) {
        LogMethodError((std::string(logic_.Texts().FormName) + ".RefreshUI").c_str(), e);
    }
}

void TFrmInsuranceSchedule::EditFocused() {
    const QModelIndex focused = VSTMain->currentIndex();
    logic_.Edit(focused.isValid() ? focused.row() : -1, VSTMain->selectionModel()->hasSelection());
}

void TFrmInsuranceSchedule::ClickAt(const QPoint& pos) {
    const QModelIndex index = VSTMain->indexAt(pos);
    if (!index.isValid()) {
        // A release beside the lines keeps only the focused one selected.
        const QModelIndex focused = VSTMain->currentIndex();
        VSTMain->selectionModel()->clearSelection();
        if (focused.isValid())
            VSTMain->selectionModel()->select(focused, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return;
    }
    if (index.column() != TInsuranceScheduleLogic::kOperationColumn) return;
    VSTMain->setCurrentIndex(index);
    VSTMain->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EditFocused();
}

bool TFrmInsuranceSchedule::eventFilter(QObject* watched, QEvent* e) {
    if (watched == VSTMain->viewport()) {
        if (e->type() == QEvent::MouseButtonRelease) {
            ClickAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        } else if (e->type() == QEvent::MouseMove) {
            const QModelIndex index = VSTMain->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            const bool link = index.isValid() && index.column() == TInsuranceScheduleLogic::kOperationColumn;
            VSTMain->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

void TFrmInsuranceSchedule::OpenEditor(int line) {
    if (EditorRoutine()) EditorRoutine()(kind_, logic_, VSTMain, line);
}

bool TFrmInsuranceSchedule::ChooseExport(const std::string& title, IPtr<IExportInfo>& info) {
    // The schedule's title is the name proposed for the file.
    if (!info) info = CreateExportInfo();
    if (info) info->SetFileName(title);
    return ShowExportFBOption("保存", info, "导出EXCEL文件（*.xlsx）|*.xlsx") == 0;
}

void TFrmInsuranceSchedule::NotifyMainView() {
    if (QWidget* main = WidgetOf(mainForm_)) PostViewMessage(main, kMsgYKYJRefresh);
}

}  // namespace kv
