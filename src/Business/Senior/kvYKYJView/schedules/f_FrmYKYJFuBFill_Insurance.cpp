#include "f_FrmYKYJFuBFill_Insurance.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_FrmExportFBInfo.h"
#include "f_QtText.h"
#include "f_ScheduleViewKit.h"
#include "f_YKYJMainViewLogic.h"
#include "f_YKYJViewManager.h"

namespace kv {
namespace {

constexpr int kWidths[TInsuranceScheduleLogic::kColumns] = {80, 100, 120, 277, 120, 80, 100};
constexpr const char* kCaptions[TInsuranceScheduleLogic::kColumns] = {"工号", "姓名", "证件类型", "证件号码", "",
                                                                     "填写状态", "操作"};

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

const bool kRegistered =
    (RegisterEntryRoutine("ShowSYJKBXFuBInfoExt", ScheduleViewEntry<Tfrm_YKYJFuBFill_SYJKBX>("ShowSYJKBXFuBInfoExt")),
     RegisterEntryRoutine("ShowSYYLBXFuBInfoExt", ScheduleViewEntry<Tfrm_YKYJFuBFill_SYYLBX>("ShowSYYLBXFuBInfoExt")), true);

}  // namespace

TInsuranceEditorRoutine RegisterInsuranceEditor(TInsuranceEditorRoutine routine) {
    return std::exchange(EditorRoutine(), std::move(routine));
}

// The logic's lines as the grid reads them; no copies.
class TInsuranceScheduleModel : public TCellsModel {
public:
    TInsuranceScheduleModel(const TInsuranceScheduleLogic& logic, QObject* parent)
        : TCellsModel(ScheduleCells(
                          TInsuranceScheduleLogic::kColumns, TInsuranceScheduleLogic::kAmountColumn,
                          TInsuranceScheduleLogic::kOperationColumn, [&logic] { return logic.RowCount(); },
                          [&logic](int row, int column) { return logic.CellText(row, column); },
                          [&logic](int row) { return logic.RowColor(row); },
                          [&logic](int section) {
                              return QString::fromUtf8(section == TInsuranceScheduleLogic::kAmountColumn
                                                           ? logic.Texts().AmountCaption
                                                           : kCaptions[section]);
                          }),
                      parent) {}
};

TFrmInsuranceSchedule::TFrmInsuranceSchedule(TInsuranceKind kind, QWidget* parent, TWindowHandle mainForm)
    : Tfrm_CustomedViewer(parent), kind_(kind), logic_(kind, *this), mainForm_(mainForm) {
    const TInsuranceKindTexts& texts = logic_.Texts();
    setObjectName(texts.FormName);
    ApplyFormLook(this, clWhite);

    QWidget* pnlHead = NewViewHead(this, QString::fromUtf8(texts.Title), lbl_NY);
    auto* lblRSCaption = NewScheduleLabel(QStringLiteral("填写人数："), pnlHead);
    lblRSCaption->setToolTip(QStringLiteral("总人数是指在职的境内人员和境外人员的合计人数，不包括离职（非正常）人员"));
    lblRS = NewScheduleLabel(QStringLiteral("0"), pnlHead, 13, true);
    lblRS->setObjectName("lblRS");
    lblBQKCJE = NewScheduleLabel(QStringLiteral("0.00"), pnlHead, 13, true);
    lblBQKCJE->setObjectName("lblBQKCJE");
    auto* head = static_cast<QHBoxLayout*>(pnlHead->layout());
    head->addWidget(lblRSCaption);
    head->addWidget(lblRS);
    head->addWidget(NewScheduleLabel(QStringLiteral(" 人"), pnlHead));
    head->addSpacing(24);
    head->addWidget(NewScheduleLabel(QString::fromUtf8(texts.TotalLabel), pnlHead));
    head->addWidget(lblBQKCJE);
    head->addWidget(NewScheduleLabel(QStringLiteral("元"), pnlHead));

    commands_ = NewScheduleCommands(this, logic_, [this] { EditFocused(); });

    model_ = new TInsuranceScheduleModel(logic_, this);
    VSTMain = NewViewGrid(this, "VSTMain", model_, kWidths, TInsuranceScheduleLogic::kColumns, this);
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
    layout->addWidget(commands_.Strip);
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
    // The template stays offered in a filed month.
    commands_.Edit->setEnabled(logic_.Editable());
    commands_.ImportFile->setEnabled(logic_.Editable());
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
    if (ReleaseOpensLine(VSTMain, pos, TInsuranceScheduleLogic::kOperationColumn)) EditFocused();
}

bool TFrmInsuranceSchedule::eventFilter(QObject* watched, QEvent* e) {
    WatchGridPointer(
        VSTMain, watched, e,
        [](const QModelIndex& index, const QPoint&) { return index.column() == TInsuranceScheduleLogic::kOperationColumn; },
        [this](const QPoint& pos) { ClickAt(pos); });
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

QImage TFrmInsuranceSchedule::EditorPicture() {
    if (logic_.RowCount() == 0) return {};
    return GrabModalDialog([this] { OpenEditor(0); });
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
