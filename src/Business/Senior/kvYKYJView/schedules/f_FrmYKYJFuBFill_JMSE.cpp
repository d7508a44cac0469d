#include "f_FrmYKYJFuBFill_JMSE.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_FrmExportFBInfo.h"
#include "f_FrmYKYJFuBFill_Insurance.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_VSTPublic.h"
#include "f_ScheduleViewKit.h"
#include "f_YKYJMainViewLogic.h"
#include "f_YKYJViewManager.h"

namespace kv {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kWidths[TReductionScheduleLogic::kColumns] = {80, 100, 120, 200, 160, 110, 80, 80};
constexpr TColor kLinkColor = 16024898;  // #4285F4
constexpr TColor kTextColor = 0x333333;

TReductionEditorRoutine& EditorRoutine() {
    static auto* routine = new TReductionEditorRoutine;
    return *routine;
}

TWindowHandle ShowJMFuBInfoExt(QWidget* parent, const std::string&, const std::string& params) {
    TLogScope trace("ShowJMFuBInfoExt");
    try {
        auto* view = new Tfrm_YKYJFuBFill_JMSE(parent, MainFormHandleOf(params));
        view->setAttribute(Qt::WA_DeleteOnClose);
        return HandleOf(view);
    } catch (const std::exception& e) {
        LogMethodError("ShowJMFuBInfoExt", e);
        return -1;
    }
}

const bool kRegistered = (RegisterEntryRoutine("ShowJMFuBInfoExt", &ShowJMFuBInfoExt), true);

QLabel* NewLabel(const QString& text, QWidget* parent, int size = 13, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(size, bold));
    return l;
}

}  // namespace

TReductionEditorRoutine RegisterReductionEditor(TReductionEditorRoutine routine) {
    TReductionEditorRoutine before = std::move(EditorRoutine());
    EditorRoutine() = std::move(routine);
    return before;
}

class TReductionModel : public QAbstractTableModel {
public:
    TReductionModel(const TReductionScheduleLogic& logic, TReductionTab tab, QObject* parent)
        : QAbstractTableModel(parent), logic_(logic), tab_(tab) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : logic_.RowCount(tab_); }
    int columnCount(const QModelIndex&) const override { return TReductionScheduleLogic::kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const bool operation = index.column() == TReductionScheduleLogic::kOperationColumn;
        switch (role) {
            case Qt::DisplayRole:
                return operation ? QStringLiteral("✎") : Q(logic_.CellText(tab_, index.row(), index.column()));
            case Qt::ForegroundRole: return ToQColor(operation ? kLinkColor : kTextColor);
            case Qt::BackgroundRole: return ToQColor(logic_.RowColor(tab_, index.row()));
            case Qt::TextAlignmentRole: {
                const Qt::Alignment h = index.column() == TReductionScheduleLogic::kAmountColumn ? Qt::AlignRight
                                                                                                  : Qt::AlignLeft;
                return QVariant::fromValue(h | Qt::AlignVCenter);
            }
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        static const char* const captions[] = {"工号", "姓名", "证件类型", "证件号码", "所得项目", "", "填写状态", "操作"};
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= TReductionScheduleLogic::kColumns)
            return {};
        if (section == TReductionScheduleLogic::kAmountColumn)
            return tab_ == TReductionTab::Reductions ? QStringLiteral("减免税额") : QStringLiteral("免税收入");
        return QString::fromUtf8(captions[section]);
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const TReductionScheduleLogic& logic_;
    TReductionTab tab_;
};

Tfrm_YKYJFuBFill_JMSE::Tfrm_YKYJFuBFill_JMSE(QWidget* parent, TWindowHandle mainForm)
    : Tfrm_CustomedViewer(parent), logic_(*this), mainForm_(mainForm) {
    setObjectName("Tfrm_YKYJFuBFill_JMSE");
    ApplyFormLook(this, clWhite);

    QWidget* pnlHead = NewScheduleHead(this, QStringLiteral("个人所得税减免事项报告表"), lbl_NY);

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
        l->setContentsMargins(20, 0, 0, 0);
        persons = NewLabel(QStringLiteral("0"), panel, 13, true);
        amount = NewLabel(QStringLiteral("0.00"), panel, 13, true);
        l->addWidget(NewLabel(QStringLiteral("填写人数："), panel));
        l->addWidget(persons);
        l->addWidget(NewLabel(QStringLiteral(" 人"), panel));
        l->addSpacing(24);
        l->addWidget(NewLabel(QString::fromUtf8(amountCaption), panel));
        l->addWidget(amount);
        l->addWidget(NewLabel(QStringLiteral(" 元"), panel));
        l->addStretch(1);
    };
    totals(pnlJSTotal, "减免税额：", lbJSRS, lbJSJE);
    totals(pnlMSTotal, "免税收入：", lbMSRS, lbMSJE);

    auto* pnlOperate = new QWidget(this);
    auto* ops = new QHBoxLayout(pnlOperate);
    ops->setContentsMargins(20, 6, 20, 6);
    btnBack = NewKitButton(QStringLiteral("返回"), pnlOperate);
    connect(btnBack, &QPushButton::clicked, this, &QWidget::close);
    pcImport = NewKitButton(QStringLiteral("导入"), pnlOperate, true);
    auto* importMenu = new QMenu(pcImport);
    pmImportFile = importMenu->addAction(QStringLiteral("导入数据"));
    pmImportFile->setObjectName("pmImportFile");
    connect(pmImportFile, &QAction::triggered, this, [this] { logic_.Import(); });
    QAction* pmDownload = importMenu->addAction(QStringLiteral("模板下载"));
    pmDownload->setObjectName("pmDownload");
    connect(pmDownload, &QAction::triggered, this, [this] { logic_.DownloadTemplate(); });
    pcImport->setMenu(importMenu);
    btnEdit = NewKitButton(QStringLiteral("修改"), pnlOperate);
    connect(btnEdit, &QPushButton::clicked, this, &Tfrm_YKYJFuBFill_JMSE::EditFocused);
    btnFind = NewKitButton(QStringLiteral("展开查询条件"), pnlOperate, false, 110);
    btnFind->setCheckable(true);
    btnExport = NewKitButton(QStringLiteral("导出"), pnlOperate);
    connect(btnExport, &QPushButton::clicked, this, [this] { logic_.Export(); });
    for (QPushButton* b : {btnBack, pcImport, btnEdit}) ops->addWidget(b);
    ops->addStretch(1);
    ops->addWidget(btnFind);
    ops->addWidget(btnExport);

    pnlSearchPanel = new QWidget(this);
    pnlSearchPanel->setObjectName("pnlSearchPanel");
    auto* search = new QHBoxLayout(pnlSearchPanel);
    search->setContentsMargins(20, 4, 20, 4);
    auto edit = [&](const QString& caption, QLineEdit*& e) {
        search->addWidget(NewLabel(caption, pnlSearchPanel));
        e = new QLineEdit(pnlSearchPanel);
        e->setMaxLength(40);
        e->setFixedWidth(140);
        search->addWidget(e);
    };
    edit(QStringLiteral("工号："), edtGH);
    edit(QStringLiteral("姓名："), edtXM);
    edit(QStringLiteral("证件号码："), edtZZHM);
    search->addWidget(NewLabel(QStringLiteral("填写状态："), pnlSearchPanel));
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
        QTreeView* grid = NewScheduleGrid(stack, tab == TReductionTab::Reductions ? "VSTJS" : "VSTMS", model, kWidths,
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
    layout->addWidget(pnlOperate);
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
    btnEdit->setEnabled(logic_.Editable());
    pcImport->setEnabled(logic_.Editable());
    pmImportFile->setEnabled(logic_.Editable());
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
    QTreeView* grid = grids_[size_t(tab)];
    const QModelIndex index = grid->indexAt(pos);
    if (!index.isValid()) {
        const QModelIndex focused = grid->currentIndex();
        grid->selectionModel()->clearSelection();
        if (focused.isValid())
            grid->selectionModel()->select(focused, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return;
    }
    if (index.column() != TReductionScheduleLogic::kOperationColumn) return;
    grid->setCurrentIndex(index);
    grid->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EditFocused();
}

bool Tfrm_YKYJFuBFill_JMSE::eventFilter(QObject* watched, QEvent* e) {
    for (TReductionTab tab : {TReductionTab::Reductions, TReductionTab::Exemptions}) {
        QTreeView* grid = grids_[size_t(tab)];
        if (!grid || watched != grid->viewport()) continue;
        if (e->type() == QEvent::MouseButtonRelease) {
            ClickAt(tab, static_cast<QMouseEvent*>(e)->position().toPoint());
        } else if (e->type() == QEvent::MouseMove) {
            const QModelIndex index = grid->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            const bool link = index.isValid() && index.column() == TReductionScheduleLogic::kOperationColumn;
            grid->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    return Tfrm_CustomedViewer::eventFilter(watched, e);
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
