#include "f_FrmYKYJFuBFill_JMSE.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_FrmExportFBInfo.h"
#include "f_FrmYKYJFuBFill_Insurance.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_ScheduleViewKit.h"
#include "f_YKYJMainViewLogic.h"
#include "f_YKYJViewManager.h"

namespace kv {
namespace {

constexpr int kWidths[TReductionScheduleLogic::kColumns] = {80, 100, 120, 200, 160, 110, 80, 80};

TReductionEditorRoutine& EditorRoutine() {
    static auto* routine = new TReductionEditorRoutine;
    return *routine;
}

const bool kRegistered =
    (RegisterEntryRoutine("ShowJMFuBInfoExt", ScheduleViewEntry<Tfrm_YKYJFuBFill_JMSE>("ShowJMFuBInfoExt")), true);

}  // namespace

TReductionEditorRoutine RegisterReductionEditor(TReductionEditorRoutine routine) {
    return std::exchange(EditorRoutine(), std::move(routine));
}

// The lines of a tab as its grid reads them; no copies.
class TReductionModel : public TCellsModel {
public:
    TReductionModel(const TReductionScheduleLogic& logic, TReductionTab tab, QObject* parent)
        : TCellsModel(ScheduleCells(
                          TReductionScheduleLogic::kColumns, TReductionScheduleLogic::kAmountColumn,
                          TReductionScheduleLogic::kOperationColumn, [&logic, tab] { return logic.RowCount(tab); },
                          [&logic, tab](int row, int column) { return logic.CellText(tab, row, column); },
                          [&logic, tab](int row) { return logic.RowColor(tab, row); },
                          [tab](int section) {
                              static const char* const captions[] = {"工号",     "姓名", "证件类型", "证件号码",
                                                                     "所得项目", "",     "填写状态", "操作"};
                              if (section == TReductionScheduleLogic::kAmountColumn)
                                  return tab == TReductionTab::Reductions ? QStringLiteral("减免税额")
                                                                          : QStringLiteral("免税收入");
                              return QString::fromUtf8(captions[section]);
                          }),
                      parent) {}
};

Tfrm_YKYJFuBFill_JMSE::Tfrm_YKYJFuBFill_JMSE(QWidget* parent, TWindowHandle mainForm)
    : Tfrm_CustomedViewer(parent), logic_(*this), mainForm_(mainForm) {
    setObjectName("Tfrm_YKYJFuBFill_JMSE");
    ApplyFormLook(this, clWhite);

    QWidget* pnlHead = NewViewHead(this, QStringLiteral("个人所得税减免事项报告表"), lbl_NY);

    pnlSDXM = new QWidget(this);
    pnlSDXM->setObjectName("pnlSDXM");
    auto* tabs = new QHBoxLayout(pnlSDXM);
    tabs->setContentsMargins(20, 0, 20, 0);
    btnJS = NewKitButton(QStringLiteral("减免税额"), pnlSDXM, false, 110);
    btnMS = NewKitButton(QStringLiteral("免税收入"), pnlSDXM, false, 110);
    for (QPushButton* b : {btnJS, btnMS}) {
        b->setCheckable(true);
        // The active tab in the kit's blue.
        b->setStyleSheet("QPushButton { background: white; color: #333333; border: 1px solid #E3E4E8; border-radius: 3px; }"
                         " QPushButton:checked { background: #4185F2; color: white; border: none; }");
        tabs->addWidget(b);
    }
    tabs->addStretch(1);
    connect(btnJS, &QPushButton::clicked, this, [this] { ShowTab(TReductionTab::Reductions); });
    connect(btnMS, &QPushButton::clicked, this, [this] { ShowTab(TReductionTab::Exemptions); });

    auto totals = [&](QWidget*& panel, const char* amountCaption, QLabel*& persons, QLabel*& amount) {
        panel = new QWidget(this);
        panel->setFixedWidth(600);
        auto* l = new QHBoxLayout(panel);
        l->setContentsMargins(20, 8, 0, 4);
        persons = NewScheduleLabel(QStringLiteral("0"), panel, 13, true);
        amount = NewScheduleLabel(QStringLiteral("0.00"), panel, 13, true);
        l->addWidget(NewScheduleLabel(QStringLiteral("填写人数："), panel));
        l->addWidget(persons);
        l->addWidget(NewScheduleLabel(QStringLiteral(" 人"), panel));
        l->addSpacing(24);
        l->addWidget(NewScheduleLabel(QString::fromUtf8(amountCaption), panel));
        l->addWidget(amount);
        l->addWidget(NewScheduleLabel(QStringLiteral(" 元"), panel));
        l->addStretch(1);
    };
    totals(pnlJSTotal, "减免税额：", lbJSRS, lbJSJE);
    totals(pnlMSTotal, "免税收入：", lbMSRS, lbMSJE);

    commands_ = NewScheduleCommands(this, logic_, [this] { EditFocused(); });
    btnFind = NewKitButton(QStringLiteral("展开查询条件"), commands_.Strip, false, 110);
    btnFind->setCheckable(true);
    commands_.Layout->insertWidget(commands_.Layout->indexOf(commands_.Export), btnFind);

    pnlSearchPanel = new QWidget(this);
    pnlSearchPanel->setObjectName("pnlSearchPanel");
    auto* search = new QHBoxLayout(pnlSearchPanel);
    search->setContentsMargins(20, 4, 20, 4);
    auto edit = [&](const QString& caption, QLineEdit*& e) {
        search->addWidget(NewScheduleLabel(caption, pnlSearchPanel));
        e = new QLineEdit(pnlSearchPanel);
        e->setMaxLength(40);
        e->setFixedWidth(140);
        search->addWidget(e);
    };
    edit(QStringLiteral("工号："), edtGH);
    edit(QStringLiteral("姓名："), edtXM);
    edit(QStringLiteral("证件号码："), edtZZHM);
    search->addWidget(NewScheduleLabel(QStringLiteral("填写状态："), pnlSearchPanel));
    cbxTXZT = new QComboBox(pnlSearchPanel);
    search->addWidget(cbxTXZT);
    auto* btnSearch = NewKitButton(QStringLiteral("查询"), pnlSearchPanel, true);
    auto* btnClear = NewKitButton(QStringLiteral("重置"), pnlSearchPanel);
    search->addWidget(btnSearch);
    search->addWidget(btnClear);
    search->addStretch(1);
    pnlSearchPanel->hide();
    connect(btnSearch, &QPushButton::clicked, this, &Tfrm_YKYJFuBFill_JMSE::Search);
    connect(btnClear, &QPushButton::clicked, this, [this] {
        edtGH->clear();
        edtXM->clear();
        edtZZHM->clear();
        cbxTXZT->setCurrentIndex(0);
        logic_.Reset();
    });
    connect(btnFind, &QPushButton::toggled, this, [this](bool shown) {
        pnlSearchPanel->setVisible(shown);
        btnFind->setText(shown ? QStringLiteral("收折查询条件") : QStringLiteral("展开查询条件"));
    });

    auto* stack = new QStackedWidget(this);
    stack->setObjectName("pnlGrids");
    for (TReductionTab tab : {TReductionTab::Reductions, TReductionTab::Exemptions}) {
        auto* model = new TReductionModel(logic_, tab, this);
        QTreeView* grid = NewViewGrid(stack, tab == TReductionTab::Reductions ? "VSTJS" : "VSTMS", model, kWidths,
                                          TReductionScheduleLogic::kColumns, this);
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid->header()->setSectionsClickable(true);
        connect(grid->header(), &QHeaderView::sectionClicked, this, [this, tab](int section) { logic_.SortBy(tab, section); });
        connect(grid, &QTreeView::doubleClicked, this, [this, grid] {
            if (grid->selectionModel()->hasSelection()) EditFocused();
        });
        stack->addWidget(grid);
        grids_[size_t(tab)] = grid;
        models_[size_t(tab)] = model;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlHead);
    layout->addWidget(pnlSDXM);
    layout->addWidget(pnlJSTotal);
    layout->addWidget(pnlMSTotal);
    layout->addWidget(commands_.Strip);
    layout->addWidget(pnlSearchPanel);
    layout->addWidget(stack, 1);

    tmrInit = new QTimer(this);
    tmrInit->setInterval(10);
    tmrInit->setSingleShot(true);
    connect(tmrInit, &QTimer::timeout, this, [this] {
        logic_.LoadData();
        ShowTab(logic_.Tab());
    });
}

Tfrm_YKYJFuBFill_JMSE::~Tfrm_YKYJFuBFill_JMSE() = default;

void Tfrm_YKYJFuBFill_JMSE::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    lbl_NY->setText(Q(logic_.MonthTitle()));
    // A filed month offers neither import entry.
    commands_.Edit->setEnabled(logic_.Editable());
    commands_.Import->setEnabled(logic_.Editable());
    commands_.ImportFile->setEnabled(logic_.Editable());
    cbxTXZT->clear();
    for (const char* s : {"全部", "未填写", "已填写", "待完善"}) cbxTXZT->addItem(QString::fromUtf8(s));
    cbxTXZT->setCurrentIndex(0);
    pnlSDXM->setVisible(logic_.TabsShown());
    if (!logic_.TabsShown()) logic_.SetTab(TReductionTab::Reductions);
    ShowTab(logic_.Tab());
    tmrInit->start();
}

void Tfrm_YKYJFuBFill_JMSE::ShowTab(TReductionTab tab) {
    logic_.SetTab(tab);
    const bool reductions = tab == TReductionTab::Reductions;
    btnJS->setChecked(reductions);
    btnMS->setChecked(!reductions);
    qobject_cast<QStackedWidget*>(grids_[0]->parentWidget())->setCurrentWidget(grids_[size_t(tab)]);
    RowsChanged();
}

void Tfrm_YKYJFuBFill_JMSE::RowsChanged() {
    try {
        // The focused lines stay focused across a reload (the editor moves on from them).
        for (size_t t = 0; t < models_.size(); ++t)
            if (TReductionModel* model = models_[t]) ResetKeepingFocus(grids_[t], [model] { model->Reset(); });
        if (!lbJSRS) return;
        lbJSRS->setText(QString::number(logic_.Persons(TReductionTab::Reductions)));
        lbJSJE->setText(Q(logic_.Amount(TReductionTab::Reductions).ToString(2)));
        lbMSRS->setText(QString::number(logic_.Persons(TReductionTab::Exemptions)));
        lbMSJE->setText(Q(logic_.Amount(TReductionTab::Exemptions).ToString(2)));
        pnlJSTotal->setVisible(logic_.Tab() == TReductionTab::Reductions);
        pnlMSTotal->setVisible(logic_.Tab() == TReductionTab::Exemptions);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJFuBFill_JMSE.RefreshTSL", e);
    }
}

void Tfrm_YKYJFuBFill_JMSE::Search() {
    logic_.Search({edtGH->text().toStdString(), edtXM->text().toStdString(), edtZZHM->text().toStdString(),
                   cbxTXZT->currentText().toStdString()});
}

void Tfrm_YKYJFuBFill_JMSE::EditFocused() {
    QTreeView* grid = grids_[size_t(logic_.Tab())];
    const QModelIndex focused = grid->currentIndex();
    logic_.Edit(focused.isValid() ? focused.row() : -1, grid->selectionModel()->hasSelection());
}

void Tfrm_YKYJFuBFill_JMSE::ClickAt(TReductionTab tab, const QPoint& pos) {
    if (ReleaseOpensLine(grids_[size_t(tab)], pos, TReductionScheduleLogic::kOperationColumn)) EditFocused();
}

bool Tfrm_YKYJFuBFill_JMSE::eventFilter(QObject* watched, QEvent* e) {
    for (TReductionTab tab : {TReductionTab::Reductions, TReductionTab::Exemptions})
        WatchGridPointer(
            grids_[size_t(tab)], watched, e,
            [](const QModelIndex& index, const QPoint&) { return index.column() == TReductionScheduleLogic::kOperationColumn; },
            [this, tab](const QPoint& pos) { ClickAt(tab, pos); });
    return Tfrm_CustomedViewer::eventFilter(watched, e);
}

QImage Tfrm_YKYJFuBFill_JMSE::EditorPicture() {
    if (logic_.RowCount(logic_.Tab()) == 0) return {};
    return GrabModalDialog([this] { OpenEditor(logic_.Tab(), 0); });
}

void Tfrm_YKYJFuBFill_JMSE::OpenEditor(TReductionTab tab, int line) {
    if (EditorRoutine()) EditorRoutine()(logic_, tab, grids_[size_t(tab)], line);
}

bool Tfrm_YKYJFuBFill_JMSE::ChooseExport(IPtr<IExportInfo>& info) {
    return ShowExportFBOption("减免信息保存", info, "导出EXCEL文件（*.xlsx）|*.xlsx") == 0;
}

void Tfrm_YKYJFuBFill_JMSE::NotifyMainView() {
    if (QWidget* main = WidgetOf(mainForm_)) PostViewMessage(main, kMsgYKYJRefresh);
}

}  // namespace kv
